// The text-window toolkit: boxes, frames, windows, saved screens, timed key
// waits, pick lists, the menu and input fields, all on the cell screen.
// Places are cells of the screen counted from 1 (toolkit/screen_area.h);
// colours are a foreground and background pair of named PC colours. Texts
// are in the PC character set.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_code.h"
#include "platform/pc_glyph.h"
#include "toolkit/colour_pair.h"
#include "toolkit/frame_style.h"
#include "toolkit/menu_record.h"
#include "toolkit/screen_area.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

// Rectangles are clipped at the screen's edges by the fills; frames drop
// what lies off the screen.
void FillArea(ToolkitContext& ctx, Rect area, ColourPair colours, PcGlyph glyph);
void ClearArea(ToolkitContext& ctx, Rect area, ColourPair colours);
void DrawFrame(ToolkitContext& ctx, Rect box, ColourPair colours, FrameStyle style);
void ClearFramedArea(ToolkitContext& ctx, Rect box, ColourPair colours, FrameStyle style);
// Like ClearFramedArea; on the PC the box grows from its centre, here it
// simply appears (the growth was too quick to see).
void DrawFilledBox(ToolkitContext& ctx, Rect box, ColourPair colours, FrameStyle style);
// Starts at column 40 - length / 2, or at column 1 for a text wider than the
// screen; cut at the right edge.
void WriteCentered(ToolkitContext& ctx, int row, ColourPair colours, std::string_view text);
void WriteCenteredBetween(ToolkitContext& ctx, ColumnSpan span, int row, ColourPair colours,
                          std::string_view text);
void WriteAt(ToolkitContext& ctx, ScreenPos at, ColourPair colours, std::string_view text);

// The console's own writing: a cursor and current text colours.
void MoveCursor(ToolkitContext& ctx, ScreenPos at);
void SetTextBackground(ToolkitContext& ctx, pc_colour::PcColour bg);
// Writes at the cursor in the current colours and moves the cursor on.
void ConsoleWrite(ToolkitContext& ctx, std::string_view text);
// Blanks the screen in the current text colours; the cursor goes to 1,1.
void ClearScreen(ToolkitContext& ctx);

// Windows nest up to 10 deep; each remembers what it covers and the cursor.
void OpenWindow(ToolkitContext& ctx, Rect box, ColourPair colours, FrameStyle style);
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
// Shows the menu with entry `highlighted` lit first (brought into the
// entries) and gives the entry chosen or lit when Escape ended it; a menu of
// no entries gives entry 0 at once. As a window the menu casts a shadow and
// the screen under it comes back when it ends; in place it stays drawn.
MenuResult ShowMenu(ToolkitContext& ctx, MenuRecord& menu, MenuShown shown, int highlighted);

// Prompt at `at`, then the field, framed unless the frame is blank. Enter
// stores the text typed and gives 13; Escape keeps the old text and gives 27.
KeyCode ReadTextField(ToolkitContext& ctx, ScreenPos at, int width, std::string_view prompt,
                      FrameStyle frame, std::string& text);
// Digits and a leading sign (reals: one point). The field opens on the
// stored value, even one outside [min, max]; the value ends in [min, max],
// or unchanged after Escape or an empty field.
KeyCode ReadIntegerField(ToolkitContext& ctx, ScreenPos at, int width, std::string_view prompt,
                         FrameStyle frame, int& value, int min, int max);
KeyCode ReadRealField(ToolkitContext& ctx, ScreenPos at, int width, std::string_view prompt,
                      FrameStyle frame, double& value, double min, double max);

}  // namespace spokepad
