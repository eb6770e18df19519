// The text report's printout as UTF-8 text, as the command line writes it:
// the lines of each page with a line feed after each, the page breaks still
// form feeds. Each page is made straight into one text, handed on before the
// next is made, so that a report of a long diary is never held whole and no
// line is copied on its way out.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "reports/text_report_names.h"
#include "rides/display_choice.h"
#include "rides/ride_record.h"
#include "rides/ride_selection.h"
#include "rides/ride_table.h"

namespace spokepad {

// Appends a printed line to `text` in UTF-8 with a line feed after it. A
// line of printable ASCII alone (nearly every line of a report) is its own
// UTF-8 and is copied as it stands; so is the form feed that breaks the
// pages, which as PC text would be a symbol.
void AppendPrintedLineAsUtf8(std::string& text, std::string_view line);

// The rides a run at a time, each handed to `take` in file order: a long
// ride file as it is read, with no table of it.
using RideRuns = std::function<void(const std::function<void(std::span<const RideRecord>)>& take)>;

// The text of each page goes to `takePageText`, valid until it returns.
// Gives the number of pages.
int WriteTextReportText(const RideRuns& rides, const RideSelection& selection,
                        const TextReportNames& names, std::string_view pageCodes,
                        std::string_view title,
                        const std::function<void(std::string_view pageText)>& takePageText,
                        const DisplayChoice& shown = {});
// The same for the rides of a table.
int WriteTextReportText(const RideTable& rides, const RideSelection& selection,
                        const TextReportNames& names, std::string_view pageCodes,
                        std::string_view title,
                        const std::function<void(std::string_view pageText)>& takePageText,
                        const DisplayChoice& shown = {});

}  // namespace spokepad
