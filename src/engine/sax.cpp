/*
 * Turns expat's callbacks into delegate calls. Text is collected in the Context and handed over
 * just before the next start or end tag, which gives the delegate whole runs in document order.
 * The Context lives on parse's stack, so it serves one parse only.
 */
#include "engine/sax.hpp"

#include <expat.h>

#include <algorithm>

#include "engine/files.hpp"

namespace engine {
namespace {

struct Context {
  SaxDelegate* delegate;
  std::string pendingText;
  SaxAttributes attributes;

  void flushText() {
    if (pendingText.empty()) return;
    delegate->text(pendingText);
    pendingText.clear();
  }
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
  auto* c = static_cast<Context*>(data);
  c->flushText();
  c->attributes.clear();
  // expat passes names and values alternately in one array that ends with a null.
  for (int i = 0; attrs && attrs[i] && attrs[i + 1]; i += 2)
    c->attributes.emplace_back(attrs[i], attrs[i + 1]);
  c->delegate->startElement(name, c->attributes);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
  auto* c = static_cast<Context*>(data);
  c->flushText();
  c->delegate->endElement(name);
}

void XMLCALL onText(void* data, const XML_Char* chars, int length) {
  // expat may report one run of text in several calls, for instance around an entity or a line
  // break, so the pieces are joined here.
  static_cast<Context*>(data)->pendingText.append(chars, static_cast<std::size_t>(length));
}

}  // namespace

bool SaxParser::parse(std::string_view bytes, SaxDelegate& delegate) {
  error_.clear();
  errorLine_ = 0;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (!parser) {
    error_ = "out of memory";
    return false;
  }
  Context context{&delegate, {}, {}};
  XML_SetUserData(parser, &context);
  XML_SetElementHandler(parser, onStart, onEnd);
  XML_SetCharacterDataHandler(parser, onText);

  bool ok = true;
  // Fed in pieces so that a length beyond int never wraps.
  constexpr std::size_t kPiece = 1 << 20;
  std::size_t offset = 0;
  // The body runs at least once, so empty input still reaches expat as a final piece and is
  // reported as an error rather than accepted.
  do {
    std::size_t n = std::min(kPiece, bytes.size() - offset);
    bool last = offset + n == bytes.size();
    if (XML_Parse(parser, bytes.data() + offset, static_cast<int>(n), last) != XML_STATUS_OK) {
      ok = false;
      error_ = XML_ErrorString(XML_GetErrorCode(parser));
      // The error text and line are taken before the parser is freed, since they come from its
      // state.
      errorLine_ = static_cast<int>(XML_GetCurrentLineNumber(parser));
      break;
    }
    offset += n;
  } while (offset < bytes.size());
  XML_ParserFree(parser);
  return ok;
}

bool SaxParser::parseFile(std::string_view path, SaxDelegate& delegate) {
  auto text = Files::instance().readText(path);
  if (!text) {
    error_ = "cannot read " + std::string(path);
    errorLine_ = 0;
    return false;
  }
  return parse(*text, delegate);
}

}  // namespace engine
