/*
 * Converts between property-list XML and Value trees, with a tinyxml2 document as the step in
 * between. Reading finds the root container and descends through readValue, readDict and
 * readArray, which call one another; an error at any depth fails the whole read and leaves the
 * caller's container empty. Writing mirrors this: documentText builds the element tree through
 * writeValue and its helpers, then prints it. The public functions at the end only choose the
 * container type and the source or target.
 */
#include "engine/plist.hpp"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/files.hpp"
#include "engine/log.hpp"

namespace engine::plist {
namespace {

using tinyxml2::XMLElement;

bool is(const XMLElement* e, const char* name) {
  return std::strcmp(e->Name(), name) == 0;
}

// GetText returns null for an element without text, and a std::string must not be built from null.
std::string textOf(const XMLElement* e) {
  const char* t = e->GetText();
  return t ? t : "";
}

// Picks the first type that holds the number: int, then unsigned, then double. 3000000000 becomes
// unsigned, while 5000000000 and -3000000000 become doubles. Text without digits reads as zero.
Value integerValue(const std::string& text) {
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise count against this number.
  errno = 0;
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == 0 && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
    return Value(static_cast<int>(v));
  if (errno == 0 && v >= 0 && v <= static_cast<long long>(std::numeric_limits<unsigned>::max()))
    return Value(static_cast<unsigned>(v));
  return Value(std::strtod(text.c_str(), nullptr));
}

bool readValue(const XMLElement* e, Value& out, int depth);

// Keys and values are siblings in the XML, so the loop takes them in pairs. A key followed by
// another key, or by nothing, is an error. On failure, out may hold the pairs read so far;
// readFromBytes clears them.
bool readDict(const XMLElement* e, ValueMap& out, int depth) {
  // Bounds the recursion, so very deep nesting returns false instead of using up the stack. The
  // root container counts as depth 0.
  if (depth > kMaxDepth) return false;
  for (const XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
    if (!is(k, "key")) return false;
    const XMLElement* v = k->NextSiblingElement();
    if (!v || is(v, "key")) return false;
    Value value;
    if (!readValue(v, value, depth + 1)) return false;
    // When a key occurs twice, the later value wins.
    out.insert_or_assign(textOf(k), std::move(value));
    // Moves onto the value, so that the loop's own step lands on the next key.
    k = v;
  }
  return true;
}

bool readArray(const XMLElement* e, ValueVector& out, int depth) {
  if (depth > kMaxDepth) return false;
  for (const XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
    Value value;
    if (!readValue(v, value, depth + 1)) return false;
    out.push_back(std::move(value));
  }
  return true;
}

bool readValue(const XMLElement* e, Value& out, int depth) {
  // Dates and data stay as their raw text; data is not decoded.
  if (is(e, "string") || is(e, "date") || is(e, "data")) {
    out = textOf(e);
  } else if (is(e, "integer")) {
    out = integerValue(textOf(e));
  } else if (is(e, "real")) {
    out = std::strtod(textOf(e).c_str(), nullptr);
  } else if (is(e, "true")) {
    out = true;
  } else if (is(e, "false")) {
    out = false;
  } else if (is(e, "dict")) {
    // Filled locally and moved only on success, so a failed nested container leaves out untouched.
    ValueMap map;
    if (!readDict(e, map, depth)) return false;
    out = std::move(map);
  } else if (is(e, "array")) {
    ValueVector vector;
    if (!readArray(e, vector, depth)) return false;
    out = std::move(vector);
  } else {
    // An unknown tag fails the whole document rather than being skipped.
    return false;
  }
  return true;
}

// The root container element: the single child of "plist", or a bare dict or array.
const XMLElement* rootContainer(tinyxml2::XMLDocument& doc, std::string_view bytes) {
  // The returned element belongs to doc, so the caller must keep doc alive while using it.
  if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) return nullptr;
  const XMLElement* root = doc.RootElement();
  if (root && is(root, "plist")) root = root->FirstChildElement();
  return root;
}

template <class Container>
bool readFromBytes(std::string_view bytes, Container& out, const char* rootName) {
  out.clear();
  tinyxml2::XMLDocument doc;
  const XMLElement* root = rootContainer(doc, bytes);
  // Rejects an empty plist, a root of the other container type and a second element beside the
  // root.
  if (!root || !is(root, rootName) || root->NextSiblingElement()) return false;
  bool ok;
  // Chosen at compile time because each reader accepts only its own container type; with a plain
  // if, both calls would have to compile.
  if constexpr (std::is_same_v<Container, ValueMap>)
    ok = readDict(root, out, 0);
  else
    ok = readArray(root, out, 0);
  if (!ok) out.clear();
  return ok;
}

template <class Container>
bool readFromFile(std::string_view path, Container& out, const char* rootName) {
  out.clear();
  auto text = Files::instance().readText(path);
  // An unreadable file returns false without a log line; only content that fails to parse is
  // logged.
  if (!text) return false;
  if (!readFromBytes(*text, out, rootName)) {
    log("property list {} is not a valid {}", path, rootName);
    return false;
  }
  return true;
}

void writeValue(tinyxml2::XMLDocument& doc, XMLElement* parent, const Value& value);

void writeText(tinyxml2::XMLDocument& doc, XMLElement* parent, const char* name, const std::string& text) {
  auto* e = doc.NewElement(name);
  e->SetText(text.c_str());
  parent->InsertEndChild(e);
}

void writeDict(tinyxml2::XMLDocument& doc, XMLElement* parent, const ValueMap& map) {
  auto* dict = doc.NewElement("dict");
  parent->InsertEndChild(dict);
  for (const auto& [key, value] : map) {
    // The key must go with its null value, since readDict rejects a key that has no value after
    // it.
    if (value.isNull()) continue;
    writeText(doc, dict, "key", key);
    writeValue(doc, dict, value);
  }
}

void writeIntKeyDict(tinyxml2::XMLDocument& doc, XMLElement* parent, const ValueMapIntKey& map) {
  auto* dict = doc.NewElement("dict");
  parent->InsertEndChild(dict);
  for (const auto& [key, value] : map) {
    if (value.isNull()) continue;
    // Keys are text in the XML, so key 7 is read back as the string "7" in an ordinary ValueMap.
    writeText(doc, dict, "key", std::to_string(key));
    writeValue(doc, dict, value);
  }
}

void writeArray(tinyxml2::XMLDocument& doc, XMLElement* parent, const ValueVector& vector) {
  auto* array = doc.NewElement("array");
  parent->InsertEndChild(array);
  // Dropping nulls closes the gap: a, null, b is written as a, b, and b moves from index 2 to 1.
  for (const auto& value : vector)
    if (!value.isNull()) writeValue(doc, array, value);
}

void writeValue(tinyxml2::XMLDocument& doc, XMLElement* parent, const Value& value) {
  using T = Value::Type;
  // Several types share a tag, so the exact one is not kept: a Float written as "real" is read
  // back through strtod as a double.
  switch (value.type()) {
    case T::None:
      break;
    case T::Byte:
    case T::Integer:
    case T::UnsignedInteger:
      writeText(doc, parent, "integer", value.asString());
      break;
    case T::Float:
    case T::Double:
      writeText(doc, parent, "real", value.asString());
      break;
    case T::Boolean:
      parent->InsertEndChild(doc.NewElement(value.asBool() ? "true" : "false"));
      break;
    case T::String:
      writeText(doc, parent, "string", value.asString());
      break;
    case T::Vector:
      writeArray(doc, parent, value.asValueVector());
      break;
    case T::Map:
      writeDict(doc, parent, value.asValueMap());
      break;
    case T::IntKeyMap:
      writeIntKeyDict(doc, parent, value.asIntKeyMap());
      break;
  }
}

template <class Container>
std::string documentText(const Container& container) {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  auto* plist = doc.NewElement("plist");
  plist->SetAttribute("version", "1.0");
  doc.InsertEndChild(plist);
  if constexpr (std::is_same_v<Container, ValueMap>)
    writeDict(doc, plist, container);
  else
    writeArray(doc, plist, container);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminating zero, which must not become part of the string.
  return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

}  // namespace

bool readMap(std::string_view path, ValueMap& out) {
  return readFromFile(path, out, "dict");
}
bool readVector(std::string_view path, ValueVector& out) {
  return readFromFile(path, out, "array");
}
bool readMapFromBytes(std::string_view bytes, ValueMap& out) {
  return readFromBytes(bytes, out, "dict");
}
bool readVectorFromBytes(std::string_view bytes, ValueVector& out) {
  return readFromBytes(bytes, out, "array");
}

// A failed read gives an empty map, just as an empty dict does; call readMap where the difference
// matters.
ValueMap mapFromFile(std::string_view path) {
  ValueMap map;
  readMap(path, map);
  return map;
}

ValueVector vectorFromFile(std::string_view path) {
  ValueVector vector;
  readVector(path, vector);
  return vector;
}

std::string toXml(const ValueMap& map) {
  return documentText(map);
}
std::string toXml(const ValueVector& vector) {
  return documentText(vector);
}

bool writeMap(const ValueMap& map, const std::string& path) {
  return Files::instance().writeText(path, documentText(map));
}

bool writeVector(const ValueVector& vector, const std::string& path) {
  return Files::instance().writeText(path, documentText(vector));
}

}  // namespace engine::plist
