/*
 * Copies out a text in memory piece by piece, the returned callable keeping its own position.
 */
#include "platform/piece_source.h"

#include <algorithm>

namespace spokepad {

namespace {

constexpr size_t kPieceSize = size_t{1024} * 1024;

}  // namespace

PieceSource PiecesOf(std::string_view bytes) {
  // Only the view is captured, so the text must outlive the source.
  return [bytes, at = size_t{0}](std::string& piece) mutable {
    // At the end this is 0, which empties `piece`.
    const size_t count = std::min(kPieceSize, bytes.size() - at);
    piece.assign(bytes.substr(at, count));
    at += count;
    return count > 0;
  };
}

}  // namespace spokepad
