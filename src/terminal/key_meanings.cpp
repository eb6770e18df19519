#include "terminal/key_meanings.h"

#include <algorithm>
#include <array>

#include "platform/cell_screen.h"
#include "platform/pc_charset.h"

namespace spokepad {
namespace {

// The scan codes of the PC's larger keyboard for the keys that change with
// Shift or Ctrl. Shift leaves the cursor and editing keys as they are.
constexpr std::array<PcKeyCombinations, 23> kCombinations{{
    {keys::kLeft, keys::kLeft, 128 + 115}, {keys::kRight, keys::kRight, 128 + 116},
    {keys::kEnd, keys::kEnd, 128 + 117},   {keys::kPgDn, keys::kPgDn, 128 + 118},
    {keys::kHome, keys::kHome, 128 + 119}, {keys::kPgUp, keys::kPgUp, 128 + 132},
    {keys::kUp, keys::kUp, 128 + 141},     {keys::kDown, keys::kDown, 128 + 145},
    {keys::kIns, keys::kIns, 128 + 146},   {keys::kDel, keys::kDel, 128 + 147},
    {keys::kF1, 128 + 84, 128 + 94},       {keys::kF1 + 1, 128 + 85, 128 + 95},
    {keys::kF1 + 2, 128 + 86, 128 + 96},   {keys::kF1 + 3, 128 + 87, 128 + 97},
    {keys::kF1 + 4, 128 + 88, 128 + 98},   {keys::kF6, 128 + 89, 128 + 99},
    {keys::kF6 + 1, 128 + 90, 128 + 100},  {keys::kF6 + 2, 128 + 91, 128 + 101},
    {keys::kF6 + 3, 128 + 92, 128 + 102},  {keys::kF10, 128 + 93, 128 + 103},
    {kF11, 128 + 135, 128 + 137},          {kF12, 128 + 136, 128 + 138},
    {keys::kTab, 128 + 15, std::nullopt},
}};

const PcKeyCombinations* CombinationsOf(KeyCode plain) {
  const auto* found =
      std::find_if(kCombinations.begin(), kCombinations.end(),
                   [plain](const PcKeyCombinations& c) { return c.plain == plain; });
  return found == kCombinations.end() ? nullptr : found;
}

}  // namespace

std::optional<KeyCode> KeyOfTypedCharacter(char32_t ch) {
  // Terminals send DEL (127) or BS (8) for Backspace, CR or LF for Enter.
  if (ch == 127 || ch == 8) return keys::kBackspace;
  if (ch == '\r' || ch == '\n') return keys::kEnter;
  if (ch == 0) return std::nullopt;  // Ctrl+Space: the PC gives no character
  if (ch < 32) return static_cast<KeyCode>(ch);
  // C1 controls are no characters one can type.
  if (ch >= 0x80 && ch < 0xa0) return std::nullopt;
  std::optional<uint8_t> pc = PcCharOfUnicode(ch);
  if (!pc) return keys::kNotAPcCharacter;
  return KeyForPcChar(*pc);
}

std::optional<KeyModifiers> ModifiersOfParameter(int modifierParameter) {
  const int bits = modifierParameter - 1;
  if (bits < 0 || bits > 15) return std::nullopt;
  return KeyModifiers{.shift = (bits & 1) != 0,
                      .alt = (bits & 2) != 0,
                      .ctrl = (bits & 4) != 0,
                      .meta = (bits & 8) != 0};
}

std::span<const PcKeyCombinations> PcKeyCombinationTable() {
  return kCombinations;
}

std::optional<KeyCode> KeyWithModifiers(KeyCode plain, KeyModifiers modifiers) {
  if (modifiers.alt || modifiers.meta) return std::nullopt;
  if (!modifiers.ctrl && !modifiers.shift) return plain;
  const PcKeyCombinations* combinations = CombinationsOf(plain);
  // Ctrl wins over Shift, as on the PC.
  if (modifiers.ctrl) return combinations ? combinations->withCtrl : std::nullopt;
  return combinations ? combinations->withShift : plain;
}

std::optional<KeyCode> KeyWithModifiers(KeyCode plain, int modifierParameter) {
  std::optional<KeyModifiers> modifiers = ModifiersOfParameter(modifierParameter);
  if (!modifiers) return std::nullopt;
  return KeyWithModifiers(plain, *modifiers);
}

std::optional<InputEvent> InputOfMouseButton(int button, int col, int row, bool press) {
  if (!press || button < 0) return std::nullopt;
  constexpr int kModifiers = 4 | 8 | 16;
  const int plain = button & ~kModifiers;
  if (plain == 64) return InputEvent::Wheel(true);
  if (plain == 65) return InputEvent::Wheel(false);
  if (plain != 0) return std::nullopt;  // other buttons, motion, releases
  if (!CellScreen::InRange(col, row)) return std::nullopt;
  return InputEvent::Click(col, row);
}

}  // namespace spokepad
