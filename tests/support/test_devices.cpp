/*
 * Plays a scripted user to the program and reads back what the recorders gathered. The builder
 * calls queue events through Push, which attaches the delay and action set beforehand, and Poll
 * hands them out in order. Waits only move the shared virtual clock on.
 */
#include "support/test_devices.h"

#include "terminal/key_decoder.h"

namespace spokepad::test {

// An event 250 ms away outlasts two polls of 100 ms, with 150 and then 50 ms left; the third poll
// delivers it after 50.
std::optional<InputEvent> ScriptedConsole::Poll(int timeoutMs) {
  ++pollCount;
  if (script_.empty()) {
    if (timeoutMs < 0) throw ScriptExhausted();
    clock_.SleepMs(timeoutMs);
    return std::nullopt;
  }
  Scripted& next = script_.front();
  if (timeoutMs >= 0 && next.delayMs > timeoutMs) {
    next.delayMs -= timeoutMs;
    clock_.SleepMs(timeoutMs);
    return std::nullopt;
  }
  clock_.SleepMs(next.delayMs);
  if (next.action) next.action();
  InputEvent event = next.event;
  script_.pop_front();
  screensAtEvents.push_back(shown);
  return event;
}

void ScriptedConsole::Push(InputEvent event) {
  script_.push_back({event, pendingDelay_, std::move(pendingAction_)});
  pendingDelay_ = 0;
  // A moved-from function may still hold its target, so clearing it keeps the action from running
  // again with the next event.
  pendingAction_ = nullptr;
}

ScriptedConsole& ScriptedConsole::Key(KeyCode key) {
  Push(InputEvent::Key(key));
  return *this;
}

ScriptedConsole& ScriptedConsole::Keys(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys) Key(k);
  return *this;
}

ScriptedConsole& ScriptedConsole::Type(std::string_view text) {
  for (unsigned char c : text) Key(KeyForPcChar(c));
  return *this;
}

// A pending delay or action goes to the first decoded event alone.
ScriptedConsole& ScriptedConsole::TypeFromTerminal(std::string_view utf8) {
  TerminalKeyDecoder decoder;
  decoder.Feed(utf8);
  while (std::optional<InputEvent> event = decoder.Next()) Push(*event);
  return *this;
}

ScriptedConsole& ScriptedConsole::Click(int col, int row) {
  Push(InputEvent::Click(col, row));
  return *this;
}

ScriptedConsole& ScriptedConsole::Wheel(bool up) {
  Push(InputEvent::Wheel(up));
  return *this;
}

ScriptedConsole& ScriptedConsole::Resize() {
  Push(InputEvent::Resized());
  return *this;
}

ScriptedConsole& ScriptedConsole::After(int ms) {
  // Delays add up, whereas a second Then replaces the first action.
  pendingDelay_ += ms;
  return *this;
}

ScriptedConsole& ScriptedConsole::Then(std::function<void()> action) {
  pendingAction_ = std::move(action);
  return *this;
}

std::vector<int> RecordingSpeaker::Tones() const {
  std::vector<int> tones;
  for (const Sound& s : sounds)
    if (s.hertz != 0) tones.push_back(s.hertz);
  return tones;
}

std::string FakePrinter::AllPrinted() const {
  std::string all;
  for (const std::string& job : jobs) all += job;
  return all + current;
}

}  // namespace spokepad::test
