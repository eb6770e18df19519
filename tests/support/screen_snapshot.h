// Whole-screen snapshots: every cell of the 80x25 screen, its character and
// both colours, as text a reviewer can read in a diff. Each screen's golden is
// a committed file of its own in tests/app/golden_screens/; a screen that
// differs from it fails with the rows that changed. SPOKEPAD_UPDATE_GOLDENS=1
// records the screens instead of comparing (then commit the files).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cell_screen.h"

namespace spokepad::test {

// The screen as text: the cursor, then 25 rows of characters (the PC
// characters as UTF-8), then 25 rows of foreground and 25 of background
// colours, one hex digit per cell. Every row is framed by bars, so trailing
// spaces show.
std::string ScreenSnapshot(const CellScreen& screen);

// Empty when the two snapshots are the same; otherwise each line that
// differs, as the golden has it and as it is now, with a marker under the
// cells that changed.
std::string SnapshotDifference(std::string_view golden, std::string_view now);

// Compares the screen with the golden of that name (or records it).
::testing::AssertionResult MatchesGoldenScreen(std::string_view name, const CellScreen& screen);

}  // namespace spokepad::test
