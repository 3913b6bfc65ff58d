/*
 * Turns SAX parser callbacks into hook calls on a target object, then ends a load by calling one
 * listener. The parser's callbacks copy their views into strings and go through the virtual string
 * overloads, so a subclass that overrides one sees the event before any hook does. Without a
 * target nothing is parsed and no listener runs.
 */
#include "app/loader/xml_loader.hpp"

#include "engine/files.hpp"
#include "engine/tasks.hpp"

void VXMLLoaderSync::startElement(void* context, const std::string& name,
                                  const std::vector<std::string>& attributes) {
  if (!callbackTarget_ || !startElementHook_) return;
  VXMLEvent event{context, name, attributes, 0};
  startElementHook_(callbackTarget_, this, &event);
}

void VXMLLoaderSync::endElement(void* context, const std::string& name) {
  if (!callbackTarget_ || !endElementHook_) return;
  VXMLEvent event{context, name, {}, 0};
  endElementHook_(callbackTarget_, this, &event);
}

void VXMLLoaderSync::textHandler(void* context, const char* chars, int length) {
  if (!callbackTarget_ || !textHandlerHook_) return;
  // A negative length gives an empty text, while the event's length field still carries the number
  // as passed.
  VXMLEvent event{context, std::string(chars, static_cast<std::size_t>(length > 0 ? length : 0)), {}, length};
  textHandlerHook_(callbackTarget_, this, &event);
}

void VXMLLoaderSync::startElement(std::string_view name, const engine::SaxAttributes& attributes) {
  std::vector<std::string> flat;
  flat.reserve(attributes.size() * 2);
  for (const auto& [key, value] : attributes) {
    flat.push_back(key);
    flat.push_back(value);
  }
  startElement(nullptr, std::string(name), flat);
}
void VXMLLoaderSync::endElement(std::string_view name) {
  endElement(nullptr, std::string(name));
}
void VXMLLoaderSync::text(std::string_view chars) {
  textHandler(nullptr, chars.data(), static_cast<int>(chars.size()));
}

bool VXMLLoaderSync::innerxmlload() {
  // A failed lookup leaves the path as given, so the parser still tries it. A successful one
  // replaces filePath_, which filePath() then returns.
  std::string full = engine::Files::instance().fullPathFor(filePath_);
  if (!full.empty()) filePath_ = full;
  if (!callbackTarget_) return false;
  loadResult_ = parser_.parseFile(filePath_, *this);
  return loadResult_;
}

void VXMLLoaderSync::innerxmlloaded() {
  if (!callbackTarget_) return;
  auto& listener = loadResult_ ? completeListener_ : errorListener_;
  if (listener) listener(callbackTarget_, this);
}

void VXMLLoaderSync::xmlload(const std::string& path) {
  filePath_ = path;
  loadResult_ = false;
  innerxmlload();
  innerxmlloaded();
}

void VXMLLoaderSync::xmlload(const char* text, unsigned size) {
  if (!callbackTarget_) return;
  // A null text is parsed as empty whatever size says. filePath_ is left alone.
  loadResult_ = parser_.parse(std::string_view(text ? text : "", text ? size : 0), *this);
  innerxmlloaded();
}

void VXMLLoaderSync::mainCallback(float) {
  innerxmlloaded();
}

void VXMLLoader::xmlloadAsync(const std::string& path) {
  filePath_ = path;
  loadResult_ = false;
  // Both task steps capture this pointer, so the loader outlives the parse and the listener call.
  engine::Ptr<VXMLLoader> self(this);
  engine::TaskPool::instance().enqueue(
      "other", [self] { self->innerxmlload(); }, [self] { self->mainCallback(0); });
}
