#include "activities/xml_activities.h"

#include <expat.h>  // its types and constants; the functions come from Expat()

#include <algorithm>
#include <array>
#include <new>

#include "activities/expat_library.h"
#include "platform/shown_text.h"

namespace spokepad {

namespace {

// Past this, an element's text is no number or time of a track: it is cut,
// so a crafted file cannot make the reader grow without bound.
constexpr size_t kLongestText = 256;

// An open element's local name, kept in place so that an element costs no
// allocation. Only the names the dialects know are compared, all far
// shorter: a longer name is kept cut, and so still equals none of them.
class ElementName {
 public:
  void Keep(std::string_view name) {
    size_ = std::min(name.size(), text_.size());
    std::copy_n(name.data(), size_, text_.data());
  }
  std::string_view view() const { return {text_.data(), size_}; }

 private:
  std::array<char, 40> text_;
  size_t size_ = 0;
};

// The text of the element open, up to kLongestText bytes, in place.
class ElementText {
 public:
  void Append(std::string_view more) {
    const size_t taken = std::min(more.size(), text_.size() - size_);
    std::copy_n(more.data(), taken, text_.data() + size_);
    size_ += taken;
  }
  void clear() { size_ = 0; }
  std::string_view view() const { return {text_.data(), size_}; }

 private:
  std::array<char, kLongestText> text_;
  size_t size_ = 0;
};

class XmlReader {
 public:
  explicit XmlReader(ActivitySink& sink) : sink_(sink), parser_(Expat().ParserCreate(nullptr)) {
    // expat makes no parser only when it cannot have the memory for one.
    if (parser_ == nullptr) throw std::bad_alloc();
    Expat().SetUserData(parser_, this);
    Expat().SetElementHandler(parser_, &XmlReader::OnStart, &XmlReader::OnEnd);
    Expat().SetCharacterDataHandler(parser_, &XmlReader::OnText);
    // Whatever else the parser finishes (comments, declarations, processing
    // instructions) comes here, so that every finished piece of markup is
    // seen as the reader's progress; entities are still expanded.
    Expat().SetDefaultHandlerExpand(parser_, &XmlReader::OnOther);
  }
  ~XmlReader() { Expat().ParserFree(parser_); }
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  void Read(ImportInput& input) {
    std::string piece;
    bool ok = true;
    while (ok && !stopped_ && input.NextPiece(piece)) {
      ok = Expat().Parse(parser_, piece.data(), static_cast<int>(piece.size()), XML_FALSE) ==
           XML_STATUS_OK;
      // Bytes given since the parser last finished anything are one piece
      // of markup it is still holding.
      waiting_ += piece.size();
      if (ok && !stopped_ && waiting_ > kLongestXmlMarkup) {
        Stop({Line(), "a piece of markup longer than " + std::to_string(kLongestXmlMarkup >> 20) +
                          " MiB (a tag, a comment or a declaration without its end): no GPX or "
                          "TCX file holds one"});
      }
    }
    if (ok && !stopped_) ok = Expat().Parse(parser_, "", 0, XML_TRUE) == XML_STATUS_OK;
    if (!input.readable()) {
      sink_.TakeProblem({Line(), "the file cannot be read to its end"});
    } else if (stopped_) {
      sink_.TakeProblem(std::move(stopProblem_));
    } else if (!ok) {
      sink_.TakeProblem({Line(), std::string("not well-formed XML: ") +
                                     Expat().ErrorString(Expat().GetErrorCode(parser_))});
    } else if (!handler_) {
      sink_.TakeProblem({1, "an XML file without a root element"});
    }
  }

 private:
  int64_t Line() const { return XmlLine(parser_)(); }

  std::string_view Parent() const {
    return depth_ == 0 ? std::string_view() : path_[depth_ - 1].view();
  }

  // Ends the reading with the file's one problem.
  void Stop(ActivityProblem problem) {
    stopProblem_ = std::move(problem);
    stopped_ = true;
    Expat().StopParser(parser_, XML_FALSE);
  }

  static void OnOther(void* data, const char*, int) { static_cast<XmlReader*>(data)->waiting_ = 0; }

  static void OnStart(void* data, const char* name, const char** attributes) {
    auto* self = static_cast<XmlReader*>(data);
    self->waiting_ = 0;
    const std::string_view local = LocalName(name);
    if (!self->handler_) {
      if (local == "gpx") {
        self->handler_ = MakeGpxHandler(self->sink_);
      } else if (local == "TrainingCenterDatabase") {
        self->handler_ = MakeTcxHandler(self->sink_);
      } else {
        self->Stop({1, "an XML file that is neither GPX nor TCX (its root element is " +
                           ShownField(local) + ")"});
        return;
      }
    }
    if (self->depth_ == kDeepestXmlElements) {
      self->Stop({self->Line(), "elements nested more than " + std::to_string(kDeepestXmlElements) +
                                    " deep: no GPX or TCX file is so deep"});
      return;
    }
    const std::string_view parent = self->Parent();
    self->collecting_[self->depth_] =
        self->handler_->Start(local, parent, attributes, XmlLine(self->parser_));
    self->path_[self->depth_].Keep(local);
    ++self->depth_;
    self->text_.clear();
  }

  static void OnEnd(void* data, const char*) {
    auto* self = static_cast<XmlReader*>(data);
    self->waiting_ = 0;
    // Expat may still end the element whose start stopped the parser.
    if (self->stopped_ || self->depth_ == 0) return;
    --self->depth_;
    // The name as kept at the element's start, which is all a dialect
    // compares.
    const std::string_view local = self->path_[self->depth_].view();
    self->handler_->End(local, self->Parent(), self->text_.view(), XmlLine(self->parser_));
    self->text_.clear();
  }

  static void OnText(void* data, const char* text, int length) {
    auto* self = static_cast<XmlReader*>(data);
    self->waiting_ = 0;
    if (self->depth_ == 0 || !self->collecting_[self->depth_ - 1]) return;
    self->text_.Append({text, static_cast<size_t>(length)});
  }

  ActivitySink& sink_;
  XML_Parser parser_;
  std::unique_ptr<XmlActivityHandler> handler_;
  // The names of the elements open, the first depth_ of them.
  std::array<ElementName, kDeepestXmlElements> path_{};
  size_t depth_ = 0;
  std::array<bool, kDeepestXmlElements> collecting_{};
  ElementText text_;
  ActivityProblem stopProblem_;
  bool stopped_ = false;
  size_t waiting_ = 0;
};

}  // namespace

// One pass over the name, which expat ends with a NUL.
std::string_view LocalName(const char* name) {
  const char* local = name;
  const char* at = name;
  for (; *at != '\0'; ++at) {
    if (*at == ':') local = at + 1;
  }
  return {local, static_cast<size_t>(at - local)};
}

int64_t XmlLine::operator()() const {
  return static_cast<int64_t>(Expat().GetCurrentLineNumber(parser_));
}

std::string_view AttributeOf(const char** attributes, std::string_view name) {
  for (const char** a = attributes; a && *a; a += 2) {
    if (LocalName(a[0]) == name) return a[1];
  }
  return {};
}

void ReadXmlActivities(ImportInput& input, ActivitySink& sink) {
  XmlReader reader(sink);
  reader.Read(input);
}

}  // namespace spokepad
