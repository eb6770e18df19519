/*
 * Finds, reads and creates data files, turning a failure into a problem box and another try. The
 * loops do not count tries: they end on success, or when Escape in the box throws
 * OperationAbandoned. The openers for writing text only word the problem and pass the work to the
 * general data file versions. ShowProblemBox clears the screen, so after a retry the caller's
 * drawing is gone.
 */
#include "toolkit/retrying_file_openers.h"

#include <string>
#include <utility>

#include "platform/runtime_error.h"
#include "toolkit/message_boxes.h"

namespace spokepad {

bool FileExists(const ToolkitContext& ctx, std::string_view name) {
  return FindDataFile(ctx.dataFolder, name).has_value();
}

void OpenTextForReading(ToolkitContext& ctx, TextReader& file, std::string_view name) {
  for (;;) {
    // Looked up again on each try, so a file put in place while the box was up is found.
    std::optional<std::filesystem::path> path = FindDataFile(ctx.dataFolder, name);
    if (path) {
      if (SystemResult<std::string> bytes =
              ReadWholeFile(ctx.dataFolder, *path, kMaxTextFileSize)) {
        // The caller's reader is replaced only after the whole file has been read; a failed try
        // leaves it as it was.
        file = TextReader(std::move(*bytes));
        return;
      }
    }
    ShowProblemBox(ctx, "can't open file " + std::string(name) + " file read-only");
  }
}

void BeginDataFile(ToolkitContext& ctx, AtomicFileWriter& file, std::string_view name,
                   std::string_view problemText) {
  for (;;) {
    auto begun = file.Begin(ctx.dataFolder, DataFilePath(ctx, name));
    if (begun) return;
    // Without a link the detail is empty, and the box then leaves its detail rows blank.
    const std::optional<LinkOutsideFolder>& link = begun.error().linkOutside;
    ShowProblemBox(ctx, problemText, link ? LinkOutsideLine(*link) : std::string());
  }
}

void OpenTextForWriting(ToolkitContext& ctx, AtomicFileWriter& file, std::string_view name) {
  // The joined text is a temporary, but it lives until this call returns and so outlasts all the
  // retries.
  BeginDataFile(ctx, file, name,
                "can't open file " + std::string(name) + " for output - disk write protected");
}

void AddTextFile(ToolkitContext& ctx, FileReplacement& replacement, std::string_view name,
                 std::string_view bytes) {
  AddDataFile(ctx, replacement, name, bytes,
              "can't open file " + std::string(name) + " for output - disk write protected");
}

void AddDataFile(ToolkitContext& ctx, FileReplacement& replacement, std::string_view name,
                 std::string_view bytes, std::string_view problemText) {
  for (;;) {
    auto added = replacement.Add(DataFilePath(ctx, name), bytes);
    if (added) return;
    // Only a file that cannot be created is the user's to mend; a write
    // that fails once the file is there is the run-time error.
    if (added.error().step == FileReplacement::AddFailure::Step::Write)
      RaiseFailedCall(added.error().error, FileAccess::Writing, "FileReplacement::Add");
    const std::optional<LinkOutsideFolder>& link = added.error().linkOutside;
    ShowProblemBox(ctx, problemText, link ? LinkOutsideLine(*link) : std::string());
  }
}

}  // namespace spokepad
