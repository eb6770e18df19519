// The printer as the print service's default destination, one job for each
// printing run. A raw destination (a queue without a driver: a line printer
// or one that takes the bytes as they are) gets a raw job, the bytes
// unchanged, printer codes and all. Any other destination (a driver's queue,
// a driverless or PDF printer) gets the same lines without the printer
// codes: as a PDF of our own making where it takes PDF (linux/report_pdf.h),
// so that the text can be searched; otherwise as UTF-8 text/plain through the
// print service's filters, laid out so that 132 columns and a printed page
// fit one sheet, form feeds kept.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "linux/cups_library.h"
#include "platform/devices.h"

namespace spokepad {

// Status bytes in the BIOS printer service's bits (bit 7 not busy, bit 4
// selected, bit 3 I/O error, bit 0 time-out). Only kPrinterReady
// (platform/devices.h) means ready.
inline constexpr uint8_t kPrinterUnreachable = 0x09;   // no print service: time-out, I/O error
inline constexpr uint8_t kPrinterNotDefined = 0x08;    // no default destination: not selected
inline constexpr uint8_t kPrinterStopped = 0x10;       // selected but busy: paused
inline constexpr uint8_t kPrinterRefusingJobs = 0x18;  // selected, I/O error: rejects jobs

// What the print service said about its default destination.
struct DestinationState {
  bool serviceReachable = false;
  bool destinationFound = false;
  int printerState = 0;  // 3 idle, 4 processing, 5 stopped
  bool acceptingJobs = false;
  bool paused = false;  // printer-state-reasons names "paused"
  // The printer's own words on its state (printer-state-message, UTF-8 as
  // the service sends it): what the administrator gave when stopping or
  // closing the queue, or what the printer last reported. Empty when the
  // service had none or could not be asked.
  std::string stateMessage{};
};

// Ready only when the destination exists, takes jobs and is idle or printing.
uint8_t StatusByteFor(const DestinationState& state);

// The width the Check Printer box gives the reason line.
inline constexpr size_t kReasonLineWidth = 37;

// Why a destination in this state cannot print, in the rider's words and PC
// characters (each fits the Check Printer box); empty when it is ready. The
// printer's state message follows the reason ("The printer is stopped: Out
// of paper"), as text from outside is shown, with a shorter form of the
// reason ("Stopped: ...") where the longer would leave the message no room.
// The line may still be longer than the box; the box cuts it.
std::string NotReadyReasonFor(const DestinationState& state);

// Whether a destination of this make and model (the print service's
// printer-make-and-model) takes raw jobs: a queue without a driver.
bool IsRawDestination(std::string_view makeAndModel);

// The report's bytes (PC characters, CR LF line ends, form feeds) as UTF-8
// text for the print service's text filter.
std::string PrintableText(std::string_view pcBytes);

// The layout options of a text job: 132 columns and a printed page (title,
// heading and 56 rides) on one sheet of letter or A4, landscape.
struct JobOption {
  const char* name;
  const char* value;
};
inline constexpr JobOption kTextLayout[] = {
    {"landscape", "true"}, {"cpi", "13"},        {"lpi", "8.5"},
    {"page-left", "18"},   {"page-right", "18"}, {"page-top", "18"},
    {"page-bottom", "18"}, {"wrap", "false"},    {"prettyprint", "false"}};

class CupsPrinter : public PrinterPort {
 public:
  struct Timeouts {
    int connectMs = 3000;       // a missing service fails at once; a dead host waits this long
    double replySeconds = 5.0;  // a service that accepts but never answers
  };
  CupsPrinter() = default;
  // The service's library is opened by this name on the first status or job.
  explicit CupsPrinter(Timeouts timeouts, std::string libraryName = kCupsLibraryName)
      : timeouts_(timeouts), libraryName_(std::move(libraryName)) {}

  uint8_t Status() override;
  // Collects the bytes of the current job; the service sees them at EndJob.
  bool Write(std::string_view bytes) override;
  bool WritePrinterCodes(std::string_view bytes) override;
  std::string NotReadyReason() override { return reason_; }
  // Sends the collected job to the default destination: raw or as text.
  bool EndJob() override;
  void AbandonJob() override {
    rawJob_.clear();
    plainJob_.clear();
  }

  // The service's id of the last job sent (0 before any), and the service's
  // words for the last failure, for diagnosis.
  int lastJobId() const { return lastJobId_; }
  const std::string& lastProblem() const { return lastProblem_; }

 private:
  // The library's functions, opened on first use; null (the reason in
  // lastProblem_) when it cannot be loaded, which no later call changes.
  const CupsLibrary* Library();
  DestinationState ReadDestination();
  bool SendJob();

  Timeouts timeouts_;
  std::string libraryName_ = kCupsLibraryName;
  std::variant<std::monostate, CupsLibrary, std::string> library_;
  std::string rawJob_;    // every byte, for a raw destination
  std::string plainJob_;  // the lines in PC characters, without printer codes
  int lastJobId_ = 0;
  std::string lastProblem_;
  std::string reason_;
};

}  // namespace spokepad
