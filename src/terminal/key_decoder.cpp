#include "terminal/key_decoder.h"

#include <vector>

#include "platform/cell_screen.h"
#include "terminal/key_meanings.h"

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

// The key of ESC [ n ~ (VT220, xterm, rxvt, the Linux console).
std::optional<KeyCode> KeyOfTildeNumber(int n) {
  switch (n) {
    case 1:
    case 7:
      return keys::kHome;
    case 2:
      return keys::kIns;
    case 3:
      return keys::kDel;
    case 4:
    case 8:
      return keys::kEnd;
    case 5:
      return keys::kPgUp;
    case 6:
      return keys::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return keys::kF1 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return keys::kF6 + (n - 17);
    case 23:
      return kF11;
    case 24:
      return kF12;
    default:
      return std::nullopt;
  }
}

// The key of a final letter shared by ESC [ and ESC O: cursor keys, Home,
// End and F1-F4.
std::optional<KeyCode> KeyOfLetter(uint8_t final) {
  switch (final) {
    case 'A':
      return keys::kUp;
    case 'B':
      return keys::kDown;
    case 'C':
      return keys::kRight;
    case 'D':
      return keys::kLeft;
    case 'H':
      return keys::kHome;
    case 'F':
      return keys::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return keys::kF1 + (final - 'P');
    default:
      return std::nullopt;
  }
}

// The modifier parameter of a key sequence: the number after the first (xterm's
// ESC [ 1 ; 5 A); 1 (none) when there is none.
int ModifierOf(const std::vector<int>& numbers) {
  return numbers.size() >= 2 ? numbers[1] : 1;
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
  if (std::optional<KeyCode> key = KeyOfTypedCharacter(ch)) EmitKey(*key);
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
    // SGR mouse report: ESC [ < button ; col ; row M (press) or m (release).
    std::optional<std::vector<int>> n = Numbers(std::string_view(params).substr(1));
    if (n && n->size() == 3 && (final == 'M' || final == 'm')) {
      if (std::optional<InputEvent> event =
              InputOfMouseButton((*n)[0], (*n)[1], (*n)[2], final == 'M')) {
        if (!alt_) ready_.push_back(*event);
      }
    }
    alt_ = false;
    return;
  }
  std::optional<std::vector<int>> numbers = Numbers(params);
  if (!numbers) {
    // Private forms (ESC [ ? ... : replies to questions) and anything else
    // that is no key.
    alt_ = false;
    return;
  }
  std::optional<KeyCode> key;
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    if (!numbers->empty()) {
      int modifier = ModifierOf(*numbers);
      // rxvt marks Ctrl with ^, Shift with $ and both with @.
      if (final == '^') modifier = 5;
      if (final == '$') modifier = 2;
      if (final == '@') modifier = 6;
      if (std::optional<KeyCode> plain = KeyOfTildeNumber((*numbers)[0])) {
        key = KeyWithModifiers(*plain, modifier);
      }
    }
  } else if (final == 'M' && numbers->size() == 3) {
    // rxvt's decimal mouse report: ESC [ button+32 ; col ; row M.
    if (std::optional<InputEvent> event =
            InputOfMouseButton((*numbers)[0] - 32, (*numbers)[1], (*numbers)[2], true)) {
      if (!alt_) ready_.push_back(*event);
    }
  } else if (final == 'Z' && numbers->size() <= 1) {
    key = KeyWithModifiers(keys::kTab, 2);
  } else if (final >= 'a' && final <= 'd' && numbers->empty()) {
    // rxvt's Shift with the cursor keys.
    key = KeyWithModifiers(KeyOfLetter(static_cast<uint8_t>(final - 'a' + 'A')).value(), 2);
  } else if (std::optional<KeyCode> plain = KeyOfLetter(final)) {
    // No numbers, or xterm's 1 ; modifier. A lone number is no key: a
    // cursor position report, say.
    const bool plainForm = numbers->empty();
    const bool modifiedForm = numbers->size() == 2 && (*numbers)[0] <= 1;
    if (plainForm || modifiedForm) key = KeyWithModifiers(*plain, ModifierOf(*numbers));
  }
  if (key) EmitKey(*key);
  alt_ = false;
}

void TerminalKeyDecoder::FinishSs3(uint8_t final) {
  std::optional<std::vector<int>> numbers = Numbers(params_);
  const bool alt = alt_;
  Reset();
  alt_ = alt;
  if (!numbers) {
    alt_ = false;
    return;
  }
  // Some terminals send the modifier alone (ESC O 5 A), others as xterm does.
  int modifier = numbers->empty() ? 1 : numbers->back();
  std::optional<KeyCode> key;
  if (std::optional<KeyCode> plain = KeyOfLetter(final)) {
    key = KeyWithModifiers(*plain, modifier);
  } else if (final >= 'a' && final <= 'd') {
    // rxvt's Ctrl with the cursor keys.
    key = KeyWithModifiers(KeyOfLetter(static_cast<uint8_t>(final - 'a' + 'A')).value(), 5);
  } else if (numbers->empty()) {
    // The keypad in application mode types what its keys show.
    if (final == 'M') key = keys::kEnter;
    if (final >= 'p' && final <= 'y') key = '0' + (final - 'p');
    static constexpr std::string_view kKeypadMarks = "*+,-./";
    if (final >= 'j' && final <= 'o') key = kKeypadMarks[static_cast<size_t>(final - 'j')];
    if (final == 'X') key = '=';
  }
  if (key) EmitKey(*key);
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

}  // namespace spokepad
