// Scripted devices for unit tests: keys in, screens out, a virtual clock so
// timed waits cost nothing, and recorders for the speaker, printer and display.
#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace spokepad::test {

// Thrown when the program waits without limit for a key the script lacks:
// the operation under test is then stuck where a user would have to act.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited") {}
};

class VirtualClock : public Clock {
 public:
  int64_t NowMs() override { return now; }
  void SleepMs(int ms) override {
    if (ms > 0) now += ms;
  }
  CalendarDate Today() override { return today; }

  int64_t now = 1'000'000;
  CalendarDate today{2026, 12, 22};
};

class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(VirtualClock& clock) : clock_(clock) {}

  void Present(const CellScreen& screen) override {
    shown = screen;
    ++presentCount;
  }
  std::optional<InputEvent> Poll(int timeoutMs) override;
  bool HasColour() const override { return colour; }

  // The script. Each event may wait a while (virtual time) before it arrives.
  ScriptedConsole& Key(KeyCode key);
  ScriptedConsole& Keys(std::initializer_list<KeyCode> keys);
  ScriptedConsole& Type(std::string_view text);  // one key per byte (PC characters)
  // UTF-8 text as a terminal sends it, read by the program's own key decoder:
  // a letter the PC set lacks arrives as the terminal would deliver it.
  ScriptedConsole& TypeFromTerminal(std::string_view utf8);
  ScriptedConsole& Click(int col, int row);
  ScriptedConsole& Wheel(bool up);
  ScriptedConsole& Resize();
  ScriptedConsole& After(int ms);  // delay before the next event
  // Runs `action` just before the next event is delivered (to fix a file, say).
  ScriptedConsole& Then(std::function<void()> action);
  bool ScriptDone() const { return script_.empty(); }
  size_t Pending() const { return script_.size(); }

  // The screen the program was showing when it took each event, in order.
  std::vector<CellScreen> screensAtEvents;
  CellScreen shown;
  int presentCount = 0;
  // Every wait for input the program made, so a test can tell a wait from
  // a loop of short ones.
  int pollCount = 0;
  bool colour = true;

 private:
  struct Scripted {
    InputEvent event;
    int delayMs = 0;
    std::function<void()> action;
  };
  void Push(InputEvent event);
  VirtualClock& clock_;
  std::deque<Scripted> script_;
  int pendingDelay_ = 0;
  std::function<void()> pendingAction_;
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(VirtualClock& clock) : clock_(clock) {}
  struct Sound {
    int hertz;  // 0 for silence
    int ms;
  };
  void Tone(int hertz, int ms) override {
    sounds.push_back({hertz, ms});
    clock_.SleepMs(ms);
  }
  void Silence(int ms) override {
    sounds.push_back({0, ms});
    clock_.SleepMs(ms);
  }
  void Beep() override { ++beeps; }
  std::vector<int> Tones() const;  // the frequencies, silences left out

  std::vector<Sound> sounds;
  int beeps = 0;

 private:
  VirtualClock& clock_;
};

class FakePrinter : public PrinterPort {
 public:
  uint8_t Status() override {
    ++statusQueries;
    return status;
  }
  bool Write(std::string_view bytes) override {
    if (failWrites) return false;
    current.append(bytes);
    return true;
  }
  bool EndJob() override {
    if (failWrites) return false;
    jobs.push_back(current);
    current.clear();
    return true;
  }
  void AbandonJob() override {
    current.clear();
    ++abandonedJobs;
  }
  // Printer codes go into the job like any bytes, and are noted as such.
  bool WritePrinterCodes(std::string_view bytes) override {
    if (!Write(bytes)) return false;
    printerCodes.emplace_back(bytes);
    return true;
  }
  std::vector<std::string> printerCodes;
  std::string AllPrinted() const;

  uint8_t status = kPrinterReady;
  bool failWrites = false;
  int statusQueries = 0;
  int abandonedJobs = 0;
  std::string current;
  std::vector<std::string> jobs;
};

class FakePictureDisplay : public PictureDisplay {
 public:
  Capability Probe() override { return capability; }
  void ShowPicture(const Framebuffer& frame) override {
    lastFrame = frame;
    ++shown;
  }
  void HidePicture() override { ++hidden; }

  Capability capability = Capability::Pixels;
  Framebuffer lastFrame;
  int shown = 0;
  int hidden = 0;
};

}  // namespace spokepad::test
