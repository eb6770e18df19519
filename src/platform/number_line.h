// A line of numbers and words made in a buffer of its own and appended to
// its text in one piece, with the same texts as AppendIntegerText and
// AppendRealText: a long report makes millions of lines of a dozen pieces,
// and a copy into the text for each piece costs more than making it.
#pragma once
#include <cstring>
#include <string>
#include <string_view>

#include "platform/extended_real.h"
#include "platform/number_text.h"

namespace spokepad {

class NumberLine {
 public:
  explicit NumberLine(std::string& out) : out_(out) {}
  ~NumberLine() { Flush(); }
  NumberLine(const NumberLine&) = delete;
  NumberLine& operator=(const NumberLine&) = delete;

  void Char(char c) {
    Make(1);
    *at_++ = c;
  }
  void Spaces(int count) {
    if (count <= 0) return;
    if (count > kPieceRoom) {
      Flush();
      out_.append(static_cast<size_t>(count), ' ');
      return;
    }
    Make(kPieceRoom);
    std::memset(at_, ' ', static_cast<size_t>(count));
    at_ += count;
  }
  void Text(std::string_view text) {
    if (text.size() > static_cast<size_t>(buffer_ + kBufferSize - at_)) {
      Flush();
      if (text.size() > static_cast<size_t>(kBufferSize)) {
        out_.append(text);
        return;
      }
    }
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void Integer(long long value, int width) {
    Make(kPieceRoom);
    // A date or a time of at most two digits, written here.
    if (value >= 0 && value < 10 && width == 2) {
      at_[0] = ' ';
      at_[1] = static_cast<char>('0' + value);
      at_ += 2;
      return;
    }
    if (char* end = WriteIntegerText(at_, value, width)) {
      at_ = end;
      return;
    }
    Flush();
    AppendIntegerText(out_, value, width);
  }
  void Real(const ExtendedParts& value, int width, int decimals) {
    Make(kPieceRoom);
    if (char* end = WriteRealTextQuickly(at_, value, width, decimals)) {
      at_ = end;
      return;
    }
    Flush();
    AppendRealText(out_, value, width, decimals);
  }
  void Real(long double value, int width, int decimals) {
    Real(ExtendedParts::Of(value), width, decimals);
  }

  // Hands what is made so far to the text; the destructor does it too.
  void Flush() {
    out_.append(buffer_, static_cast<size_t>(at_ - buffer_));
    at_ = buffer_;
  }

 private:
  static constexpr int kPieceRoom = kQuickRealTextRoom;
  static constexpr int kBufferSize = 256;

  // Room for a piece of up to kPieceRoom characters (or `count`).
  void Make(int count) {
    if (buffer_ + kBufferSize - at_ < count) Flush();
  }

  std::string& out_;
  char buffer_[kBufferSize];
  char* at_ = buffer_;
};

}  // namespace spokepad
