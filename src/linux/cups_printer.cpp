#include "linux/cups_printer.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>

#include "platform/pc_charset.h"
#include "platform/utf8.h"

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

// The name the print service gives a queue that has no driver.
constexpr std::string_view kRawMakeAndModel = "Local Raw Printer";

}  // namespace

bool IsRawDestination(std::string_view makeAndModel) {
  return makeAndModel.substr(0, kRawMakeAndModel.size()) == kRawMakeAndModel;
}

std::string PrintableText(std::string_view pcBytes) {
  std::string text;
  text.reserve(pcBytes.size());
  for (char c : pcBytes) {
    const auto byte = static_cast<uint8_t>(c);
    // Line ends and page breaks keep their meaning; every other byte is the
    // PC character it stands for.
    if (byte == '\r' || byte == '\n' || byte == '\f') {
      text += c;
    } else {
      AppendUtf8(text, UnicodeOfPcChar(byte));
    }
  }
  return text;
}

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
  rawJob_.append(bytes);
  textJob_ += PrintableText(bytes);
  return true;
}

bool CupsPrinter::WritePrinterCodes(std::string_view bytes) {
  rawJob_.append(bytes);
  return true;
}

bool CupsPrinter::EndJob() {
  bool sent = rawJob_.empty() || SendJob();
  AbandonJob();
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
  const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
  const bool raw = IsRawDestination(model != nullptr ? model : "");
  int numOptions = 0;
  cups_option_t* options = nullptr;
  if (!raw) {
    for (const JobOption& option : kTextLayout)
      numOptions = cupsAddOption(option.name, option.value, numOptions, &options);
  }
  int jobId = cupsCreateJob(http.get(), dest->name, "SPOKEPAD report", numOptions, options);
  cupsFreeOptions(numOptions, options);
  if (jobId == 0) {
    lastProblem_ = cupsLastErrorString();
    return false;
  }
  const std::string& job = raw ? rawJob_ : textJob_;
  const char* format = raw ? CUPS_FORMAT_RAW : "text/plain;charset=utf-8";
  bool sent = cupsStartDocument(http.get(), dest->name, jobId, "report", format, 1) ==
                  HTTP_STATUS_CONTINUE &&
              cupsWriteRequestData(http.get(), job.data(), job.size()) == HTTP_STATUS_CONTINUE;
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
