// Wires the real devices together and runs the program. The terminal is put
// back before anything is printed on the way out.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/context.h"
#include "app/data_folder_startup.h"
#include "app/program.h"
#include "cli/run_command_line.h"
#include "linux/cups_printer.h"
#include "linux/descriptor_output.h"
#include "linux/posix_data_folder.h"
#include "linux/system_clock.h"
#include "linux/terminal_charset.h"
#include "linux/terminal_console.h"
#include "linux/terminal_description.h"
#include "linux/terminal_guard.h"
#include "linux/terminal_picture_display.h"
#include "linux/terminal_picture_probe.h"
#include "linux/terminal_port.h"
#include "platform/runtime_error.h"
#include "platform/shown_text.h"
#include "storage/folder_lock.h"
#include "terminal/bell_speaker.h"
#include "toolkit/leaving_the_program.h"
#include "toolkit/message_boxes.h"

namespace {

// No terminal to run on, or one curses cannot drive.
constexpr int kNoTerminalExit = 1;
// Ended by Ctrl-C, as a shell reports a program SIGINT ended (128 + 2).
constexpr int kInterruptedExit = 130;
// A problem box left with Escape before the main menu: the program cannot
// start without the file it names.
constexpr int kAbandonedAtStartExit = 1;

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cout << line << '\n';
  std::cout.flush();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace spokepad;
  // A write over the file-size limit (ulimit -f) fails with EFBIG, which is
  // told and cleaned up like any failed write, instead of ending the process
  // without a word (the terminal's guard keeps it so while it runs).
  std::signal(SIGXFSZ, SIG_IGN);
  std::setlocale(LC_ALL, "");
  // The screens are written in UTF-8 whatever the locale, unless it names
  // another character set.
  TakeUtf8ForTheScreens(stderr);
  // Numbers are written and read with a decimal point whatever the locale says.
  std::setlocale(LC_NUMERIC, "C");

  // Options, and the commands that need no terminal, come first.
  // The commands write standard output through a stream that keeps why a
  // write failed, for the line that tells it.
  std::filesystem::path dataDir;
  DisplayChoice shown;
  DescriptorOutputBuffer standardOutputBuffer(STDOUT_FILENO);
  std::ostream standardOutput(&standardOutputBuffer);
  if (std::optional<int> exitCode =
          RunCommandLine(std::vector<std::string>(argv, argv + argc),
                         CommandStreams{standardOutput, std::cerr, std::cin}, dataDir, shown)) {
    return *exitCode;
  }

  // The diary is this process's to write for the whole run, and a save that
  // a kill left half done is finished, before the terminal is touched: a
  // diary open elsewhere or a data folder that cannot be trusted is told in
  // one line on the terminal as it was found.
  PosixDataFolder dataFolder(dataDir);
  FolderLock writerLock;
  if (int refused = OpenDiaryForWriting(dataFolder, WriterOpening{.mayRunUnlocked = true},
                                        std::cerr, writerLock);
      refused != 0) {
    return refused;
  }

  // Opened without the lock only where the folder takes no change at all;
  // a folder that merely keeps no locks is still written.
  const bool diaryReadOnly = !writerLock.Holds() && !dataFolder.MayChangeEntries(dataFolder.path());

  // The guard comes first: its signal handlers must be in place before
  // curses starts, and it must note the terminal's mode before anything
  // changes it.
  // A guard that cannot be set up (no pipe to be had) is told like a
  // terminal that cannot be opened, instead of ending the process unwound.
  std::optional<TerminalGuard> guard;
  try {
    guard.emplace();
  } catch (const std::exception& e) {
    std::cerr << ShownText(e.what()) << '\n';
    return kNoTerminalExit;
  }
  TerminalPort port;
  try {
    port = OpenTerminalPort();
  } catch (const std::exception& e) {
    std::cerr << ShownText(e.what()) << '\n';
    return kNoTerminalExit;
  }
  // Nothing is sent to a terminal that cannot be driven, not even a probe.
  if (std::optional<std::string> problem = TerminalTypeProblem(port.outFd)) {
    std::cerr << ShownText(*problem) << '\n';
    return kNoTerminalExit;
  }
  guard->SaveStartupMode(port.outFd);

  // The picture display probes the terminal here, while no one else reads
  // from it: after curses starts, the answers would arrive as keys.
  const TerminalPictureSupport pictures = ProbeTerminalPictures(port.inFd, port.outFd);

  std::optional<TerminalConsole> console;
  try {
    console.emplace(port, *guard);
  } catch (const std::exception& e) {
    guard->RestoreNow();
    std::cerr << ShownText(e.what()) << '\n';
    return kNoTerminalExit;
  }

  console->ShowWindowTitle(std::filesystem::absolute(dataDir).lexically_normal().string());
  console->AskForScreenSize();
  TerminalPictureDisplay display(*console, pictures);
  SystemClock clock;
  TerminalSpeaker speaker([&console] { console->RingBell(); }, clock);
  CupsPrinter printer;
  Context ctx(Devices{*console, clock, speaker, printer, display}, dataFolder);
  ctx.display = shown;
  ctx.diaryReadOnly = diaryReadOnly;

  // Once the terminal is back: the lines the program leaves for it, and
  // what went wrong after a save had already taken effect.
  auto backOnTheTerminal = [&] {
    console->Shutdown();
    PrintLines(ctx.exitOutput);
    TellLateFailures(dataFolder, std::cerr);
  };
  int exitCode = 0;
  try {
    exitCode = RunProgram(ctx);
  } catch (const ProgramInterrupted&) {
    backOnTheTerminal();
    std::cerr << "spokepad: interrupted\n";
    return kInterruptedExit;
  } catch (const OperationAbandoned& abandoned) {
    backOnTheTerminal();
    std::cerr << "spokepad: " << ShownText(abandoned.what()) << '\n';
    return kAbandonedAtStartExit;
  } catch (const DiaryLockLost& lost) {
    // Not taken again: another writer may have saved meanwhile, and
    // anything more from here would be written over its work.
    try {
      ShowFinalProblemBox(ctx, "The diary's lock file SPOKEPAD.LCK was removed or replaced",
                          "Nothing was saved: another program may be writing the diary");
    } catch (const std::exception&) {
      // A terminal that fails now still gets the line below.
    }
    backOnTheTerminal();
    std::cerr << "spokepad: " << lost.Line("the program") << '\n';
    return kDiaryOpenElsewhereExit;
  } catch (const RuntimeError& error) {
    backOnTheTerminal();
    std::cerr << ShownText(error.what()) << '\n';
    return error.code();
  } catch (const std::exception& error) {
    backOnTheTerminal();
    std::cerr << "spokepad: " << ShownText(error.what()) << '\n';
    return kInternalFaultExit;
  }
  backOnTheTerminal();
  return exitCode;
}
