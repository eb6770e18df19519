// Asking the terminal what it can show (on a real pseudo-terminal), and the
// display that sends pictures to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "linux/terminal_picture_display.h"
#include "linux/terminal_picture_probe.h"

namespace spokepad::test {
namespace {

Framebuffer Frame(int w, int h) {
  Framebuffer f;
  f.Resize(w, h);
  return f;
}

// A pseudo-terminal whose far end plays the terminal.
class Pty {
 public:
  Pty() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
      throw std::runtime_error("openpty");
  }
  ~Pty() {
    close(master_);
    close(slave_);
  }
  int master() const { return master_; }
  int slave() const { return slave_; }
  // Reads what the program sent, waiting up to ms for it.
  std::string ReadSent(int ms) const {
    // ms bounds each wait, not the whole read: bytes that arrive start a new wait. ESC [ c ends
    // the read early, because the thread that plays the terminal answers as soon as that question
    // is in.
    std::string sent;
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, ms) > 0) {
      char b[256];
      ssize_t n = read(master_, b, sizeof b);
      if (n <= 0) break;
      sent.append(b, static_cast<size_t>(n));
      if (sent.find("\x1b[c") != std::string::npos) break;
    }
    return sent;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST(ProbeOnATerminal, ATerminalThatNeverAnswersGetsSymbolsSoon) {
  Pty pty;
  const auto start = std::chrono::steady_clock::now();
  // No one answers on the master side, so the probe has to give up by its own 80 ms limit; the
  // two-second bound leaves room for a slow machine.
  TerminalPictureSupport support = ProbeTerminalPictures(pty.slave(), pty.slave(), 80);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(2));
  EXPECT_NE(support.form, PictureForm::Sixel);
  EXPECT_NE(support.form, PictureForm::Kitty);
  // The pseudo-terminal has buffered the questions, so they can be read without waiting after the
  // probe has returned.
  EXPECT_NE(pty.ReadSent(0).find("\x1b[c"), std::string::npos) << "the questions were sent";
}

TEST(ProbeOnATerminal, ASixelTerminalIsRecognisedAndItsModeRestored) {
  Pty pty;
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);
  // The probe waits for an answer, so the terminal's part needs a thread of its own. It answers
  // after the question has come, and leaves silently if none does, so that the probe runs into its
  // limit.
  std::thread terminal([&] {
    std::string asked = pty.ReadSent(2000);
    if (asked.find("\x1b[c") == std::string::npos) return;
    // The first reply gives the cell size as height then width, 17 and 8. The second is the device
    // attributes, where the 4 among the parameters stands for sixel graphics.
    const std::string answer = "\x1b[6;17;8t\x1b[?63;1;2;4;6;9;15;16;22;28c";
    ssize_t written = write(pty.master(), answer.data(), answer.size());
    (void)written;
  });
  TerminalPictureSupport support = ProbeTerminalPictures(pty.slave(), pty.slave(), 2000);
  // Joined before the ASSERT below can return from the test: destroying a thread that is still
  // joinable ends the process.
  terminal.join();
  EXPECT_EQ(support.form, PictureForm::Sixel);
  EXPECT_EQ(support.cellWidth, 8);
  EXPECT_EQ(support.cellHeight, 17);
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave(), &after), 0);
  // The local flags hold echo and line-by-line input, which a shell would miss if the probe
  // changed them and did not put them back.
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST(ProbeOnATerminal, NotATerminalAsksNothing) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  TerminalPictureSupport support = ProbeTerminalPictures(pipeFds[0], pipeFds[1], 1000);
  EXPECT_NE(support.form, PictureForm::Sixel);
  pollfd p{pipeFds[0], POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 0) << "nothing was written";
  close(pipeFds[0]);
  close(pipeFds[1]);
}

}  // namespace
}  // namespace spokepad::test

namespace spokepad::test {
namespace {

// Keeps what the display writes, one entry per Write call, so the tests count pictures by counting
// writes. The size fields are public so that a test can resize the window between two pictures.
class FakePictureTerminal : public PictureTerminal {
 public:
  int Cols() const override { return cols; }
  int Rows() const override { return rows; }
  bool PixelSize(int& w, int& h) const override {
    // At nine by nineteen pixels a cell, 100x32 cells are 900x608 pixels; a change of cols changes
    // the pixel width with it.
    w = cols * 9;
    h = rows * 19;
    return true;
  }
  SymbolColours Colours() const override { return SymbolColours::Sixteen; }
  void Write(std::string_view bytes) override { writes.emplace_back(bytes); }
  void SetPictureShown(bool shown) override { pictureShown = shown; }

  int cols = 100;
  int rows = 32;
  bool pictureShown = false;
  std::vector<std::string> writes;
};

TerminalPictureSupport Support(PictureForm form) {
  TerminalPictureSupport s;
  s.form = form;
  return s;
}

TEST(PictureDisplay, SendsAPictureOnlyWhenItOrTheTerminalChanged) {
  FakePictureTerminal terminal;
  TerminalPictureDisplay display(terminal, Support(PictureForm::Sixel));
  EXPECT_EQ(display.Probe(), PictureDisplay::Capability::Pixels);
  Framebuffer f = Frame(640, 480);
  display.ShowPicture(f);
  ASSERT_EQ(terminal.writes.size(), 1u);
  EXPECT_TRUE(terminal.pictureShown);
  EXPECT_TRUE(terminal.writes[0].starts_with("\x1b[0;40m\x1b[2J"))
      << "a clean screen first, black whatever the terminal's own background";
  for (int i = 0; i < 50; ++i) display.ShowPicture(f);  // five seconds of a key wait
  EXPECT_EQ(terminal.writes.size(), 1u);

  f.Set(10, 10, 4);
  display.ShowPicture(f);
  EXPECT_EQ(terminal.writes.size(), 2u);
  terminal.cols = 120;  // the window was resized
  display.ShowPicture(f);
  EXPECT_EQ(terminal.writes.size(), 3u);
}

TEST(PictureDisplay, HidingErasesThePictureAndHandsTheTerminalBack) {
  FakePictureTerminal terminal;
  TerminalPictureDisplay display(terminal, Support(PictureForm::Kitty));
  display.HidePicture();
  EXPECT_TRUE(terminal.writes.empty()) << "nothing shown, nothing to take away";
  display.ShowPicture(Frame(640, 480));
  display.HidePicture();
  ASSERT_EQ(terminal.writes.size(), 2u);
  // The Kitty delete command, whose capital A also frees the stored image data, has to come along
  // with the screen clear.
  EXPECT_NE(terminal.writes[1].find("\x1b_Ga=d,d=A\x1b\\"), std::string::npos);
  EXPECT_NE(terminal.writes[1].find("\x1b[2J"), std::string::npos);
  EXPECT_FALSE(terminal.pictureShown);
  // Shown again after hiding, even though the frame is the same.
  display.ShowPicture(Frame(640, 480));
  // Hiding must make the display forget the last frame; taking this one for unchanged would
  // suppress the third write and leave the screen empty.
  EXPECT_EQ(terminal.writes.size(), 3u);
}

TEST(PictureDisplay, ATerminalThatShowsNoPictureGetsNothing) {
  FakePictureTerminal terminal;
  TerminalPictureDisplay display(terminal, Support(PictureForm::None));
  EXPECT_EQ(display.Probe(), PictureDisplay::Capability::None);
  // ShowPicture may be called although Probe said None, and must then write no bytes, not even a
  // screen clear.
  display.ShowPicture(Frame(640, 480));
  EXPECT_TRUE(terminal.writes.empty());
}

}  // namespace
}  // namespace spokepad::test
