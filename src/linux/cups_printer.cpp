#include "linux/cups_printer.h"

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "linux/report_pdf.h"
#include "platform/pc_charset.h"
#include "platform/pc_text.h"
#include "platform/shown_text.h"
#include "platform/utf8.h"

namespace spokepad {

namespace {

// IPP's printer-state values for a queue that can print; StatusByteFor reports any other, such as
// 5 for stopped, as kPrinterStopped.
constexpr int kStateIdle = 3;
constexpr int kStateProcessing = 4;

// A connection and a destination that the library frees, through its own
// table.
class Connection {
 public:
  Connection(const CupsLibrary& lib, http_t* http) : lib_(lib), http_(http) {}
  // With copying deleted the handle is closed once; Connect can still return one by value because
  // the object is built directly in the caller's variable.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (http_ != nullptr) lib_.httpClose(http_);
  }
  http_t* get() const { return http_; }
  explicit operator bool() const { return http_ != nullptr; }

 private:
  const CupsLibrary& lib_;
  http_t* http_;
};

class Destination {
 public:
  Destination(const CupsLibrary& lib, cups_dest_t* dest) : lib_(lib), dest_(dest) {}
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;
  ~Destination() {
    if (dest_ != nullptr) lib_.cupsFreeDests(1, dest_);
  }
  const cups_dest_t* operator->() const { return dest_; }
  cups_dest_t* get() const { return dest_; }
  const cups_dest_t& operator*() const { return *dest_; }
  explicit operator bool() const { return dest_ != nullptr; }

 private:
  const CupsLibrary& lib_;
  cups_dest_t* dest_;
};

// An explicit connection, so that a service that is away or hung costs a
// bounded wait instead of the library's minute-long default.
Connection Connect(const CupsLibrary& lib, const CupsPrinter::Timeouts& timeouts) {
  // The null address list leaves the host lookup to the library. The connect limit is in
  // milliseconds, the reply limit below in seconds.
  http_t* http = lib.httpConnect2(lib.cupsServer(), lib.ippPort(), nullptr, AF_UNSPEC,
                                  lib.cupsEncryption(), 1, timeouts.connectMs, nullptr);
  // Without a callback to extend the wait, a request fails once this time runs out.
  if (http != nullptr) lib.httpSetTimeout(http, timeouts.replySeconds, nullptr, nullptr);
  return Connection(lib, http);
}

// The default destination with its state read afresh from the service.
Destination DefaultDestination(const CupsLibrary& lib, http_t* http) {
  // A null name and instance ask for the default.
  return Destination(lib, lib.cupsGetNamedDest(http, nullptr, nullptr));
}

DestinationState StateOf(const CupsLibrary& lib, const cups_dest_t& dest) {
  DestinationState state;
  state.serviceReachable = true;
  state.destinationFound = true;
  if (const char* value = lib.cupsGetOption("printer-state", dest.num_options, dest.options))
    state.printerState = std::atoi(value);
  if (const char* value =
          lib.cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options))
    state.acceptingJobs = std::string_view(value) == "true";
  if (const char* value =
          lib.cupsGetOption("printer-state-reasons", dest.num_options, dest.options))
    state.paused = std::string_view(value).find("paused") != std::string_view::npos;
  return state;
}

// The printer's state message, in one request for that attribute alone (the
// destination's options lack it), on the connection already bounded by the
// timeouts. Nothing when the service does not say or cannot be asked: the
// reason is then shown alone.
std::string StateMessageOf(const CupsLibrary& lib, http_t* http, const cups_dest_t& dest) {
  const char* uri = lib.cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
  if (uri == nullptr) return {};
  ipp_t* request = lib.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  if (request == nullptr) return {};
  lib.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  lib.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                   "printer-state-message");
  // The library frees the request, whatever the answer.
  ipp_t* response = lib.cupsDoRequest(http, request, "/");
  if (response == nullptr) return {};
  std::string message;
  if (ipp_attribute_t* attribute =
          lib.ippFindAttribute(response, "printer-state-message", IPP_TAG_ZERO)) {
    if (const char* text = lib.ippGetString(attribute, 0, nullptr)) message = text;
  }
  lib.ippDelete(response);
  return message;
}

// The reason for a status byte, in full and in the short form that leaves a
// state message room in the box.
struct ReasonWords {
  std::string_view full;
  std::string_view brief;
};

ReasonWords ReasonWordsFor(uint8_t status, bool paused) {
  switch (status) {
    case kPrinterUnreachable:
      return {"The print service is not running", {}};
    case kPrinterNotDefined:
      return {"No default printer is set", {}};
    case kPrinterRefusingJobs:
      return {"The printer is not accepting jobs", "Rejecting jobs"};
    case kPrinterStopped:
      return paused ? ReasonWords{"The printer is paused", "Paused"}
                    : ReasonWords{"The printer is stopped", "Stopped"};
    default:
      return {};
  }
}

// The message as the box can show it: outside text with its control
// characters made visible, in PC characters, without the spaces around it.
std::string ShownMessage(std::string_view utf8) {
  FoldedPcText pc = FoldToPcText(ShownText(utf8));
  if (pc.problem) return {};
  std::string& text = pc.pcText;
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The service fills in a message of its own for a queue stopped or closed
// without one ("Paused", "Rejecting Jobs"); it says no more than the reason.
bool OnlyRepeats(const ReasonWords& words, std::string_view message) {
  return SameLetters(message, words.brief) || SameLetters(message, words.full);
}

// The name the print service gives a queue that has no driver.
constexpr std::string_view kRawMakeAndModel = "Local Raw Printer";

}  // namespace

bool IsRawDestination(std::string_view makeAndModel) {
  // Compares the beginning only, so text after the name does not matter; a shorter or empty string
  // is simply unequal.
  return makeAndModel.substr(0, kRawMakeAndModel.size()) == kRawMakeAndModel;
}

std::string PrintableText(std::string_view pcBytes) {
  std::string text;
  text.reserve(pcBytes.size());
  for (char c : pcBytes) {
    // Where char is signed, byte 0xC4 would otherwise be -60 instead of 196.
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

std::string NotReadyReasonFor(const DestinationState& state) {
  const ReasonWords words = ReasonWordsFor(StatusByteFor(state), state.paused);
  std::string line(words.full);
  const std::string message = ShownMessage(state.stateMessage);
  if (line.empty() || message.empty() || OnlyRepeats(words, message)) return line;
  line += ": " + message;
  if (line.size() > kReasonLineWidth && !words.brief.empty())
    line = std::string(words.brief) + ": " + message;
  return line;
}

// The order matters: each test means something only once those before it have passed. A queue both
// stopped and refusing jobs reports kPrinterRefusingJobs.
uint8_t StatusByteFor(const DestinationState& state) {
  if (!state.serviceReachable) return kPrinterUnreachable;
  if (!state.destinationFound) return kPrinterNotDefined;
  if (!state.acceptingJobs) return kPrinterRefusingJobs;
  if (state.printerState != kStateIdle && state.printerState != kStateProcessing)
    return kPrinterStopped;
  return kPrinterReady;
}

const CupsLibrary* CupsPrinter::Library() {
  // The first call settles the outcome, table or problem, and later calls reuse it, so a failed
  // opening is not tried again.
  if (std::holds_alternative<std::monostate>(library_)) {
    auto opened = OpenCupsLibrary(libraryName_.c_str());
    if (auto* lib = std::get_if<CupsLibrary>(&opened))
      library_ = *lib;
    else
      library_ = std::get<std::string>(opened);
  }
  if (const auto* lib = std::get_if<CupsLibrary>(&library_)) return lib;
  // Set on every call, since another failure may have replaced the words since.
  lastProblem_ = std::get<std::string>(library_);
  return nullptr;
}

DestinationState CupsPrinter::ReadDestination() {
  const CupsLibrary* lib = Library();
  if (lib == nullptr) {
    reason_ = "The print service cannot be used";
    return {};
  }
  Connection http = Connect(*lib, timeouts_);
  if (!http) {
    lastProblem_ = lib->cupsLastErrorString();
    return {};
  }
  Destination dest = DefaultDestination(*lib, http.get());
  if (!dest) {
    lastProblem_ = lib->cupsLastErrorString();
    DestinationState state;
    state.serviceReachable = true;
    return state;
  }
  DestinationState state = StateOf(*lib, *dest);
  if (StatusByteFor(state) != kPrinterReady)
    state.stateMessage = StateMessageOf(*lib, http.get(), *dest);
  return state;
}

uint8_t CupsPrinter::Status() {
  reason_.clear();
  const DestinationState state = ReadDestination();
  if (reason_.empty()) reason_ = NotReadyReasonFor(state);
  return StatusByteFor(state);
}

bool CupsPrinter::Write(std::string_view bytes) {
  rawJob_.append(bytes);
  plainJob_.append(bytes);
  return true;
}

// These bytes skip the text form, so a queue with a driver never gets them as characters.
bool CupsPrinter::WritePrinterCodes(std::string_view bytes) {
  rawJob_.append(bytes);
  return true;
}

bool CupsPrinter::EndJob() {
  // Both ways of writing add to rawJob_, so it alone tells whether there is anything to send; an
  // empty job counts as sent.
  bool sent = rawJob_.empty() || SendJob();
  AbandonJob();
  return sent;
}

namespace {

// Whether the destination takes PDF as it is (document-format-supported
// names it), and the sheet of its default media.
struct PdfTaking {
  bool takesPdf = false;
  PaperSize paper = PaperSize::A4;
};

PdfTaking PdfTakingOf(const CupsLibrary& lib, http_t* http, cups_dest_t* dest) {
  PdfTaking taking;
  cups_dinfo_t* info = lib.cupsCopyDestInfo(http, dest);
  if (info == nullptr) return taking;
  if (ipp_attribute_t* formats = lib.cupsFindDestSupported(http, dest, info, "document-format"))
    taking.takesPdf = lib.ippContainsString(formats, "application/pdf") != 0;
  if (ipp_attribute_t* media = lib.cupsFindDestDefault(http, dest, info, "media")) {
    if (const char* name = lib.ippGetString(media, 0, nullptr))
      taking.paper = PaperSizeOfMedia(name);
  }
  lib.cupsFreeDestInfo(info);
  return taking;
}

}  // namespace

bool CupsPrinter::SendJob() {
  reason_.clear();
  const CupsLibrary* lib = Library();
  if (lib == nullptr) {
    reason_ = "The print service cannot be used";
    return false;
  }
  Connection http = Connect(*lib, timeouts_);
  if (!http) {
    lastProblem_ = lib->cupsLastErrorString();
    reason_ = NotReadyReasonFor({});
    return false;
  }
  Destination dest = DefaultDestination(*lib, http.get());
  if (!dest) {
    lastProblem_ = lib->cupsLastErrorString();
    reason_ = NotReadyReasonFor({.serviceReachable = true});
    return false;
  }
  const char* model =
      lib->cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
  const bool raw = IsRawDestination(model != nullptr ? model : "");
  std::string job;
  const char* format = CUPS_FORMAT_RAW;
  int numOptions = 0;
  cups_option_t* options = nullptr;
  const PdfTaking taking = raw ? PdfTaking{} : PdfTakingOf(*lib, http.get(), dest.get());
  if (raw) {
    job = rawJob_;
  } else if (taking.takesPdf) {
    try {
      job = ReportPdf(LinesOfJob(plainJob_), taking.paper);
    } catch (const std::runtime_error& error) {
      lastProblem_ = error.what();
      reason_ = "The report's PDF could not be made";
      return false;
    }
    format = "application/pdf";
  } else {
    job = PrintableText(plainJob_);
    format = "text/plain;charset=utf-8";
    for (const JobOption& option : kTextLayout)
      numOptions = lib->cupsAddOption(option.name, option.value, numOptions, &options);
  }
  int jobId = lib->cupsCreateJob(http.get(), dest->name, "SPOKEPAD report", numOptions, options);
  lib->cupsFreeOptions(numOptions, options);
  if (jobId == 0) {
    lastProblem_ = lib->cupsLastErrorString();
    DestinationState state = StateOf(*lib, *dest);
    state.stateMessage = StateMessageOf(*lib, http.get(), *dest);
    reason_ = NotReadyReasonFor(state);
    if (reason_.empty()) reason_ = "The printer did not take the job";
    return false;
  }
  bool sent = lib->cupsStartDocument(http.get(), dest->name, jobId, "report", format, 1) ==
                  HTTP_STATUS_CONTINUE &&
              lib->cupsWriteRequestData(http.get(), job.data(), job.size()) == HTTP_STATUS_CONTINUE;
  // The document is finished even after a failed write, so that the request
  // ends cleanly and the half-sent job can be cancelled.
  bool finished = lib->cupsFinishDocument(http.get(), dest->name) == IPP_STATUS_OK;
  if (!sent || !finished) {
    lastProblem_ = lib->cupsLastErrorString();
    reason_ = "The printer did not take the job";
    lib->cupsCancelJob2(http.get(), dest->name, jobId, 0);
    return false;
  }
  lastJobId_ = jobId;
  return true;
}

}  // namespace spokepad
