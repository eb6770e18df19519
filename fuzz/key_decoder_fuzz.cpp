// Any bytes from the terminal, in any split between reads and with the waits
// running out anywhere: the decoder never crashes, gives only inputs the
// program knows (keys it has codes for, clicks inside the screen), and a
// well-formed sequence after the garbage is still read right.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/cell_screen.h"
#include "platform/key_code.h"
#include "terminal/key_decoder.h"

using namespace spokepad;

namespace {

void CheckInput(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Key:
      // A character the PC cannot show is a key of its own, which fields refuse.
      if (event.key <= 0 || (event.key > 511 && event.key != keys::kNotAPcCharacter)) std::abort();
      break;
    case InputEvent::Kind::MouseClick:
      if (!CellScreen::InRange(event.col, event.row)) std::abort();
      break;
    case InputEvent::Kind::WheelUp:
    case InputEvent::Kind::WheelDown:
      break;
    default:
      std::abort();  // the decoder never makes resizes
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says where reads end and waits run out: bit n of it set
  // means the wait ends after chunk n.
  const uint8_t plan = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  TerminalKeyDecoder decoder(plan & 1);
  size_t chunk = 1 + (plan >> 4);
  int n = 0;
  while (!bytes.empty()) {
    std::string_view part = bytes.substr(0, chunk);
    bytes.remove_prefix(part.size());
    decoder.Feed(part);
    if (plan & (1u << (n++ % 8))) {
      if (decoder.WaitLimitMs() >= 0) decoder.Expire();
    }
    while (std::optional<InputEvent> event = decoder.Next()) CheckInput(*event);
  }
  if (decoder.WaitLimitMs() >= 0) decoder.Expire();
  while (std::optional<InputEvent> event = decoder.Next()) CheckInput(*event);
  if (decoder.WaitLimitMs() != -1) std::abort();
  // Whatever came before, the decoder is back at rest: a cursor key reads right.
  decoder.Feed("\x1b[B");
  std::optional<InputEvent> down = decoder.Next();
  if (!down || !down->IsKey() || down->key != keys::kDown || decoder.Next()) std::abort();
  return 0;
}
