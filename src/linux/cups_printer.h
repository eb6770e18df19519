// The printer as the print service's default destination: each printing run
// becomes one raw job, so the bytes reach the printer unchanged.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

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
};

// Ready only when the destination exists, takes jobs and is idle or printing.
uint8_t StatusByteFor(const DestinationState& state);

class CupsPrinter : public PrinterPort {
 public:
  struct Timeouts {
    int connectMs = 3000;       // a missing service fails at once; a dead host waits this long
    double replySeconds = 5.0;  // a service that accepts but never answers
  };
  CupsPrinter() = default;
  explicit CupsPrinter(Timeouts timeouts) : timeouts_(timeouts) {}

  uint8_t Status() override;
  // Collects the bytes of the current job; the service sees them at EndJob.
  bool Write(std::string_view bytes) override;
  // Sends the collected bytes as one raw job to the default destination.
  bool EndJob() override;
  void AbandonJob() override { job_.clear(); }

  // The service's id of the last job sent (0 before any), and the service's
  // words for the last failure, for diagnosis.
  int lastJobId() const { return lastJobId_; }
  const std::string& lastProblem() const { return lastProblem_; }

 private:
  DestinationState ReadDestination();
  bool SendJob();

  Timeouts timeouts_;
  std::string job_;
  int lastJobId_ = 0;
  std::string lastProblem_;
};

}  // namespace spokepad
