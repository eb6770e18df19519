// FIT activity files, decoded after the published FIT protocol: the file
// header and its CRC, definition and data messages in either byte order,
// compressed-timestamp headers, the base types' invalid values, developer
// fields skipped by their size, several FIT files back to back. Of the
// messages, file_id, sport, session, lap, record and activity are read; one
// activity is made of each session, or, in a file without one, of its laps
// or else its records.
#pragma once
#include <cstdint>
#include <string_view>

#include "activities/activity.h"
#include "activities/fit_crc.h"
#include "platform/piece_source.h"

namespace spokepad {

// Seconds from 1970-01-01 to the FIT epoch, 1989-12-31 00:00 UTC.
inline constexpr int64_t kFitEpoch = 631065600;

// The activities of a FIT file read from its pieces, handed to `sink` once
// the whole file is read and sound; else its one problem, whose place is a
// byte offset. A file whose every message reads is sound though its CRC
// does not match, and so is the part before the cut of a file cut off
// between or inside its messages: each is told as a warning first. Memory stays bounded whatever
// the file holds: the bytes are held a message at a time, the laps only summed, and sessions and
// track points up to a bound far past any device's.
void DecodeFit(const PieceSource& pieces, ActivitySink& sink);

}  // namespace spokepad
