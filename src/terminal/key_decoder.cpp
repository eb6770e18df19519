#include "terminal/key_decoder.h"

#include <vector>

#include "platform/cell_screen.h"
#include "terminal/key_meanings.h"
#include "terminal/key_sequences.h"

namespace spokepad {
namespace {

constexpr uint8_t kEsc = 0x1b;
constexpr uint8_t kBel = 0x07;
constexpr uint8_t kCan = 0x18;
constexpr uint8_t kSub = 0x1a;

// Longer parameter strings come from no key; what follows is dropped up to
// the sequence's end.
constexpr size_t kMaxParams = 32;
// No key or report has numbers this large.
constexpr int kMaxNumber = 9999;

bool IsFinal(uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7e;
}
bool IsParamOrIntermediate(uint8_t byte) {
  return byte >= 0x20 && byte <= 0x3f;
}

// The numbers of a parameter string "1;5", empty ones as 0; nothing when it
// holds anything but digits and semicolons or a number out of range.
std::optional<std::vector<int>> Numbers(std::string_view params) {
  std::vector<int> numbers;
  if (params.empty()) return numbers;
  int value = 0;
  for (char c : params) {
    if (c == ';') {
      numbers.push_back(value);
      value = 0;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > kMaxNumber) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  numbers.push_back(value);
  return numbers;
}

}  // namespace

void TerminalKeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) Take(static_cast<uint8_t>(c));
}

std::optional<InputEvent> TerminalKeyDecoder::Next() {
  if (ready_.empty()) return std::nullopt;
  InputEvent event = ready_.front();
  ready_.pop_front();
  return event;
}

int TerminalKeyDecoder::WaitLimitMs() const {
  switch (state_) {
    case State::Ground:
      return -1;
    case State::Escape:
    case State::AltEscape:
      return loneEscapeMs_;
    default:
      return loneEscapeMs_ > kStalledSequenceMs ? loneEscapeMs_ : kStalledSequenceMs;
  }
}

void TerminalKeyDecoder::Expire() {
  // ESC ESC alone is Alt+Escape, which does nothing like any Alt key.
  if (state_ == State::Escape) EmitKey(keys::kEscape);
  Reset();
}

void TerminalKeyDecoder::Reset() {
  state_ = State::Ground;
  alt_ = false;
  params_.clear();
  mouse_.clear();
  utf8Left_ = 0;
}

void TerminalKeyDecoder::EmitKey(int key) {
  if (!alt_) ready_.push_back(InputEvent::Key(key));
}

void TerminalKeyDecoder::EmitCharacter(char32_t ch) {
  std::optional<KeyCode> key = KeyOfTypedCharacter(ch);
  if (!key) return;
  // The character itself goes with it: a name field keeps a letter the PC
  // set lacks in the form the set has (Ł as L).
  if (*key == keys::kNotAPcCharacter) {
    if (!alt_) ready_.push_back(InputEvent::NotAPcCharacter(ch));
    return;
  }
  EmitKey(*key);
}

void TerminalKeyDecoder::Take(uint8_t byte) {
  switch (state_) {
    case State::Ground:
      TakeGround(byte);
      return;
    case State::Escape:
    case State::AltEscape:
      TakeEscape(byte);
      return;
    case State::Csi:
    case State::CsiIgnore:
      TakeCsi(byte);
      return;
    case State::LinuxFunction:
      if (byte >= 'A' && byte <= 'E') EmitKey(keys::kF1 + (byte - 'A'));
      Reset();
      return;
    case State::Ss3:
      if (byte == kEsc) {
        Reset();
        state_ = State::Escape;
      } else if (byte >= '0' && byte <= ';') {
        if (params_.size() < kMaxParams) {
          params_ += static_cast<char>(byte);
        } else {
          state_ = State::CsiIgnore;
        }
      } else if (IsFinal(byte)) {
        FinishSs3(byte);
      } else {
        Reset();
        TakeGround(byte);
      }
      return;
    case State::String:
      if (byte == kEsc) {
        state_ = State::StringEscape;
      } else if (byte == kBel || byte == kCan || byte == kSub) {
        Reset();
      }
      return;
    case State::StringEscape:
      // ESC \ ends the string; ESC and anything else ends it too and begins
      // a new sequence.
      Reset();
      if (byte != '\\') {
        state_ = State::Escape;
        TakeEscape(byte);
      }
      return;
    case State::MouseX10:
      mouse_ += static_cast<char>(byte);
      if (mouse_.size() == 3) FinishMouseX10();
      return;
    case State::Utf8:
      TakeUtf8(byte);
      return;
  }
}

void TerminalKeyDecoder::TakeGround(uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::Escape;
    return;
  }
  if (byte < 0x80 || !utf8_) {
    EmitCharacter(byte);
    alt_ = false;
    return;
  }
  // The lead byte of a UTF-8 character says how many follow.
  if ((byte & 0xe0) == 0xc0) {
    utf8Char_ = byte & 0x1f;
    utf8Left_ = 1;
  } else if ((byte & 0xf0) == 0xe0) {
    utf8Char_ = byte & 0x0f;
    utf8Left_ = 2;
  } else if ((byte & 0xf8) == 0xf0) {
    utf8Char_ = byte & 0x07;
    utf8Left_ = 3;
  } else {
    alt_ = false;  // a stray continuation byte or no UTF-8 at all: nothing
    return;
  }
  state_ = State::Utf8;
}

void TerminalKeyDecoder::TakeUtf8(uint8_t byte) {
  if ((byte & 0xc0) != 0x80) {
    // The character is cut short: drop it and read this byte afresh.
    Reset();
    TakeGround(byte);
    return;
  }
  utf8Char_ = (utf8Char_ << 6) | (byte & 0x3f);
  if (--utf8Left_ > 0) return;
  const bool alt = alt_;
  Reset();
  alt_ = alt;
  if (utf8Char_ <= 0x10ffff && !(utf8Char_ >= 0xd800 && utf8Char_ <= 0xdfff)) {
    EmitCharacter(utf8Char_);
  }
  alt_ = false;
}

void TerminalKeyDecoder::TakeEscape(uint8_t byte) {
  const bool afterAlt = state_ == State::AltEscape;
  if (afterAlt) alt_ = true;
  switch (byte) {
    case '[':
      state_ = State::Csi;
      params_.clear();
      return;
    case 'O':
      state_ = State::Ss3;
      params_.clear();
      return;
    case ']':  // OSC
    case 'P':  // DCS
    case '_':  // APC (kitty's graphics answers)
    case '^':  // PM
    case 'X':  // SOS
      state_ = State::String;
      return;
    case kEsc:
      if (afterAlt) {
        // A third Escape: the first two were Alt+Escape.
        Reset();
        state_ = State::Escape;
      } else {
        state_ = State::AltEscape;
      }
      return;
    default:
      // Escape followed at once by a key is that key with Alt: dropped whole,
      // a multi-byte character included.
      Reset();
      alt_ = true;
      TakeGround(byte);
      return;
  }
}

void TerminalKeyDecoder::TakeCsi(uint8_t byte) {
  if (byte == kEsc) {
    Reset();
    state_ = State::Escape;
    return;
  }
  // rxvt ends Shift with an editing key in '$', which is no final byte: after
  // a lone number it ends the sequence (replies with '$' have two numbers).
  if (byte == '$' && state_ == State::Csi && !params_.empty() &&
      params_.find_first_not_of("0123456789") == std::string::npos) {
    FinishCsi(byte);
    return;
  }
  if (IsParamOrIntermediate(byte)) {
    if (state_ == State::Csi && params_.size() < kMaxParams) {
      params_ += static_cast<char>(byte);
    } else {
      state_ = State::CsiIgnore;
    }
    return;
  }
  if (IsFinal(byte)) {
    if (state_ == State::CsiIgnore) {
      Reset();
      return;
    }
    FinishCsi(byte);
    return;
  }
  // A control character or a byte above 127 cuts the sequence short; it is
  // read as itself.
  Reset();
  if (byte != kCan && byte != kSub) TakeGround(byte);
}

void TerminalKeyDecoder::FinishCsi(uint8_t final) {
  const std::string params = std::move(params_);
  const bool alt = alt_;
  Reset();
  alt_ = alt;

  if (params.empty() && final == 'M') {
    state_ = State::MouseX10;
    return;
  }
  if (params.empty() && final == '[') {
    state_ = State::LinuxFunction;
    return;
  }
  if (!params.empty() && params[0] == '<') {
    FinishSgrMouse(std::string_view(params).substr(1), final);
  } else if (std::optional<std::vector<int>> numbers = Numbers(params)) {
    FinishCsiNumbers(*numbers, final);
  }
  // Anything else (private forms, ESC [ ? ...: replies to questions) is no key.
  alt_ = false;
}

void TerminalKeyDecoder::FinishSgrMouse(std::string_view numbersText, uint8_t final) {
  // SGR mouse report: ESC [ < button ; col ; row M (press) or m (release).
  std::optional<std::vector<int>> n = Numbers(numbersText);
  if (!n || n->size() != 3 || (final != 'M' && final != 'm')) return;
  EmitMouse(InputOfMouseButton((*n)[0], (*n)[1], (*n)[2], final == 'M'));
}

void TerminalKeyDecoder::FinishCsiNumbers(const std::vector<int>& numbers, uint8_t final) {
  if (final == 'M' && numbers.size() == 3) {
    // rxvt's decimal mouse report: ESC [ button+32 ; col ; row M.
    EmitMouse(InputOfMouseButton(numbers[0] - 32, numbers[1], numbers[2], true));
    return;
  }
  if (std::optional<KeyCode> key = KeyOfSequence(SequenceIntroducer::kCsi, final, numbers)) {
    EmitKey(*key);
  }
}

void TerminalKeyDecoder::FinishSs3(uint8_t final) {
  std::optional<std::vector<int>> numbers = Numbers(params_);
  const bool alt = alt_;
  Reset();
  alt_ = alt;
  if (numbers) {
    if (std::optional<KeyCode> key = KeyOfSequence(SequenceIntroducer::kSs3, final, *numbers)) {
      EmitKey(*key);
    }
  }
  alt_ = false;
}

void TerminalKeyDecoder::FinishMouseX10() {
  const int button = static_cast<uint8_t>(mouse_[0]) - 32;
  const int col = static_cast<uint8_t>(mouse_[1]) - 32;
  const int row = static_cast<uint8_t>(mouse_[2]) - 32;
  const bool alt = alt_;
  Reset();
  // The X10 form tells a release by button 3.
  if (std::optional<InputEvent> event = InputOfMouseButton(button, col, row, (button & 3) != 3)) {
    if (!alt) ready_.push_back(*event);
  }
}

void TerminalKeyDecoder::EmitMouse(std::optional<InputEvent> event) {
  if (event && !alt_) ready_.push_back(*event);
}

}  // namespace spokepad
