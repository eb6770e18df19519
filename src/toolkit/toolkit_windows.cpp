// Windows that remember what they cover, and whole-screen slots.
#include <stdexcept>
#include <string>

#include "platform/pc_colour_names.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

// Gives the slot itself, not a copy, so callers can fill or empty it. The check comes before the
// indexing because the array's own operator does not test its range.
std::optional<CellScreen>& Slot(ToolkitContext& ctx, int slot) {
  if (slot < 1 || slot > ToolkitState::kScreenSlots)
    throw std::out_of_range("screen slot " + std::to_string(slot) + " is not 1 to 10");
  return ctx.toolkit.slots[static_cast<size_t>(slot - 1)];
}

}  // namespace

void OpenWindow(ToolkitContext& ctx, Rect box, ColourPair colours, FrameStyle style) {
  // Checked before anything changes, so a refused window leaves the screen and the stack as they
  // were.
  if (static_cast<int>(ctx.toolkit.windows.size()) >= ToolkitState::kMaxWindows)
    throw std::logic_error("more than 10 windows open at once");
  SavedWindow saved;
  saved.area = box;
  saved.cursor = ctx.screen.cursor;
  saved.textFg = ctx.screen.textFg;
  saved.textBg = ctx.screen.textBg;
  // Cells off the screen are stored as default ones to keep the count whole: CloseWindow walks the
  // same rectangle in the same order and takes one stored cell per step. This copy must precede
  // ClearFramedArea, which overwrites the cells.
  for (int row = box.top; row <= box.bottom; ++row)
    for (int col = box.left; col <= box.right; ++col)
      saved.under.push_back(CellScreen::InRange(col, row) ? ctx.screen.At(col, row) : Cell{});
  ctx.toolkit.windows.push_back(std::move(saved));
  ClearFramedArea(ctx, box, colours, style);
}

// Closes the innermost window; with none open it does nothing.
void CloseWindow(ToolkitContext& ctx) {
  if (ctx.toolkit.windows.empty()) return;
  SavedWindow saved = std::move(ctx.toolkit.windows.back());
  ctx.toolkit.windows.pop_back();
  size_t i = 0;
  for (int row = saved.area.top; row <= saved.area.bottom; ++row)
    for (int col = saved.area.left; col <= saved.area.right; ++col)
      ctx.screen.PutCell(col, row, saved.under[i++]);
  ctx.screen.cursor = saved.cursor;
  ctx.screen.textFg = saved.textFg;
  ctx.screen.textBg = saved.textBg;
}

void SaveScreen(ToolkitContext& ctx, int slot) {
  Slot(ctx, slot) = ctx.screen;
}

// An empty slot leaves the screen unchanged. A filled one is copied and stays filled, so it can be
// restored again; the list of open windows is not touched.
void RestoreScreen(ToolkitContext& ctx, int slot) {
  auto& saved = Slot(ctx, slot);
  if (saved) ctx.screen = *saved;
}

void DisposeScreen(ToolkitContext& ctx, int slot) {
  Slot(ctx, slot).reset();
}

void RestoreStartupMode(ToolkitContext& ctx) {
  ctx.console.RestoreStartupMode();
  ctx.screen.cursor = ctx.toolkit.startupCursor;
  ctx.screen.textFg = pc_colour::kLightGray;
  ctx.screen.textBg = pc_colour::kBlack;
}

}  // namespace spokepad
