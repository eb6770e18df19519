#include "linux/cups_printer.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>

namespace spokepad {

namespace {

constexpr int kStateIdle = 3;
constexpr int kStateProcessing = 4;

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct DestFreer {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestFreer>;

// An explicit connection, so that a service that is away or hung costs a
// bounded wait instead of the library's minute-long default.
Connection Connect(const CupsPrinter::Timeouts& timeouts) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              timeouts.connectMs, nullptr);
  if (http != nullptr) httpSetTimeout(http, timeouts.replySeconds, nullptr, nullptr);
  return Connection(http);
}

// The default destination with its state read afresh from the service.
Destination DefaultDestination(http_t* http) {
  return Destination(cupsGetNamedDest(http, nullptr, nullptr));
}

DestinationState StateOf(const cups_dest_t& dest) {
  DestinationState state;
  state.serviceReachable = true;
  state.destinationFound = true;
  if (const char* value = cupsGetOption("printer-state", dest.num_options, dest.options))
    state.printerState = std::atoi(value);
  if (const char* value =
          cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options))
    state.acceptingJobs = std::string_view(value) == "true";
  return state;
}

}  // namespace

uint8_t StatusByteFor(const DestinationState& state) {
  if (!state.serviceReachable) return kPrinterUnreachable;
  if (!state.destinationFound) return kPrinterNotDefined;
  if (!state.acceptingJobs) return kPrinterRefusingJobs;
  if (state.printerState != kStateIdle && state.printerState != kStateProcessing)
    return kPrinterStopped;
  return kPrinterReady;
}

DestinationState CupsPrinter::ReadDestination() {
  Connection http = Connect(timeouts_);
  if (!http) {
    lastProblem_ = cupsLastErrorString();
    return {};
  }
  Destination dest = DefaultDestination(http.get());
  if (!dest) {
    lastProblem_ = cupsLastErrorString();
    DestinationState state;
    state.serviceReachable = true;
    return state;
  }
  return StateOf(*dest);
}

uint8_t CupsPrinter::Status() {
  return StatusByteFor(ReadDestination());
}

bool CupsPrinter::Write(std::string_view bytes) {
  job_.append(bytes);
  return true;
}

bool CupsPrinter::EndJob() {
  bool sent = job_.empty() || SendJob();
  job_.clear();
  return sent;
}

bool CupsPrinter::SendJob() {
  Connection http = Connect(timeouts_);
  if (!http) {
    lastProblem_ = cupsLastErrorString();
    return false;
  }
  Destination dest = DefaultDestination(http.get());
  if (!dest) {
    lastProblem_ = cupsLastErrorString();
    return false;
  }
  int jobId = cupsCreateJob(http.get(), dest->name, "SPOKEPAD report", 0, nullptr);
  if (jobId == 0) {
    lastProblem_ = cupsLastErrorString();
    return false;
  }
  bool sent = cupsStartDocument(http.get(), dest->name, jobId, "report", CUPS_FORMAT_RAW, 1) ==
                  HTTP_STATUS_CONTINUE &&
              cupsWriteRequestData(http.get(), job_.data(), job_.size()) == HTTP_STATUS_CONTINUE;
  // The document is finished even after a failed write, so that the request
  // ends cleanly and the half-sent job can be cancelled.
  bool finished = cupsFinishDocument(http.get(), dest->name) == IPP_STATUS_OK;
  if (!sent || !finished) {
    lastProblem_ = cupsLastErrorString();
    cupsCancelJob2(http.get(), dest->name, jobId, 0);
    return false;
  }
  lastJobId_ = jobId;
  return true;
}

}  // namespace spokepad
