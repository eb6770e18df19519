// The text-window toolkit: boxes, frames, windows, saved screens, timed key
// waits, pick lists, the menu and input fields, all on the cell screen.
// Columns and rows count from 1; colours are foreground, background (0-15).
// Texts are in the PC character set.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_code.h"
#include "toolkit/menu_record.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

// Frame styles: 0 blank, 1 single line, 2 double, 3 double sides with single
// top and bottom, 4 single sides with double top and bottom; any other value
// draws the frame in that character.
void FillArea(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
              int ch);
void ClearArea(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg);
void DrawFrame(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
               int style);
void ClearFramedArea(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
                     int style);
// Like ClearFramedArea; on the PC the box grows from its centre, here it
// simply appears (the growth was too quick to see).
void DrawFilledBox(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
                   int style);
// Starts at column 40 - length / 2, or at column 1 for a text wider than the
// screen; cut at the right edge.
void WriteCentered(ToolkitContext& ctx, int row, int fg, int bg, std::string_view text);
void WriteCenteredBetween(ToolkitContext& ctx, int left, int right, int row, int fg, int bg,
                          std::string_view text);
void WriteAt(ToolkitContext& ctx, int col, int row, int fg, int bg, std::string_view text);

// The console's own writing: a cursor and current text colours.
void MoveCursor(ToolkitContext& ctx, int col, int row);
void SetTextColours(ToolkitContext& ctx, int fg, int bg);
void SetTextBackground(ToolkitContext& ctx, int bg);
// Writes at the cursor in the current colours and moves the cursor on.
void ConsoleWrite(ToolkitContext& ctx, std::string_view text);
// Blanks the screen in the current text colours; the cursor goes to 1,1.
void ClearScreen(ToolkitContext& ctx);

// Windows nest up to 10 deep; each remembers what it covers and the cursor.
void OpenWindow(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
                int style);
void CloseWindow(ToolkitContext& ctx);

// Whole-screen copies in slots 1 to 10.
void SaveScreen(ToolkitContext& ctx, int slot);
void RestoreScreen(ToolkitContext& ctx, int slot);
void DisposeScreen(ToolkitContext& ctx, int slot);

// The start-up text mode and cursor shape.
void RestoreStartupMode(ToolkitContext& ctx);

// Shows the screen and waits for the next key without limit; mouse clicks and
// size changes are handled inside and never returned.
KeyCode ReadKey(ToolkitContext& ctx);
// Returns at a key (dropped) or after ms / 100 - 1 pauses of 100 ms.
void WaitForKey(ToolkitContext& ctx, int ms);

struct PickResult {
  int index = 0;        // the highlighted item, 1-based
  KeyCode lastKey = 0;  // 13 for Enter or a mouse click, 27 for Escape
};

// A framed list of items, each shown `width` characters wide, placed by
// ctx.toolkit.pickList. Any number of items. The list stays drawn after it ends.
PickResult PickFromList(ToolkitContext& ctx, const std::vector<std::string>& items, int width);

void InitMenu(MenuRecord& menu);
// Shows the menu with entry `choice` highlighted; on return `choice` is the
// highlighted or chosen entry and endCode is 0 (chosen) or 1 (Escape).
void ShowMenu(ToolkitContext& ctx, MenuRecord& menu, bool window, int& choice, int& endCode);

// Prompt then field, framed unless frame is 0. Enter stores the text typed and
// gives 13; Escape keeps the old text and gives 27.
KeyCode ReadTextField(ToolkitContext& ctx, int col, int row, int width, std::string_view prompt,
                      int frame, std::string& text);
// Digits and a leading sign (reals: one point). The field opens on the
// stored value, even one outside [min, max]; the value ends in [min, max],
// or unchanged after Escape or an empty field.
KeyCode ReadIntegerField(ToolkitContext& ctx, int col, int row, int width, std::string_view prompt,
                         int frame, int& value, int min, int max);
KeyCode ReadRealField(ToolkitContext& ctx, int col, int row, int width, std::string_view prompt,
                      int frame, double& value, double min, double max);

}  // namespace spokepad
