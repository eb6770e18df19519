// Finding out what pictures the terminal can show, by asking it
// (terminal/picture_probe_answers.h has the questions and reads the answers).
// Must run before curses reads keys, or the answers arrive as keys.
#pragma once
#include <string_view>

#include "terminal/picture_probe_answers.h"

namespace spokepad {

// Asks the terminal on inFd/outFd (both must be the terminal) and waits at
// most waitMs for the answers: a terminal that says nothing in that time is
// taken to show symbols only (or nothing, without UTF-8). The terminal mode
// is put back before returning.
TerminalPictureSupport ProbeTerminalPictures(int inFd, int outFd, int waitMs = 400);

}  // namespace spokepad
