/*
 * Holds the app's settings as text in one sorted map, loaded from an XML file by open() and
 * written back by flush(). Typed setters turn their value into text and pass it through set();
 * typed getters parse the text on each read. One mutex guards these accesses to the map, while
 * reading, parsing and writing the file happen without holding it. Changes live in memory until
 * flush() is called.
 */
#include "engine/settings.hpp"

#include <tinyxml2.h>

#include <cctype>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/value.hpp"

namespace engine {
namespace {

constexpr const char* kRoot = "settings";
constexpr const char* kEntry = "entry";
constexpr const char* kKey = "key";

}  // namespace

Settings& Settings::instance() {
  // Never destroyed: other threads may set values while the program exits.
  static auto* settings = new Settings;
  return *settings;
}

bool Settings::open(std::string path) {
  std::map<std::string, std::string, std::less<>> loaded;
  bool ok = true;
  auto text = Files::instance().readText(path);
  if (text) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = nullptr;
    // The file always ends with its root's closing tag; anything shorter was cut off while written.
    std::string_view body(*text);
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back()))) body.remove_suffix(1);
    // The short form counts too: it is how the printer writes a root without entries.
    bool whole = body.ends_with("</settings>") || body.ends_with("<settings/>");
    if (whole && doc.Parse(text->data(), text->size()) == tinyxml2::XML_SUCCESS)
      root = doc.FirstChildElement(kRoot);
    if (!root) {
      log("settings file {} is damaged ({}); starting from defaults", path,
          doc.Error() ? doc.ErrorStr() : "incomplete");
      ok = false;
    } else {
      for (auto* e = root->FirstChildElement(kEntry); e; e = e->NextSiblingElement(kEntry)) {
        const char* key = e->Attribute(kKey);
        if (!key) continue;
        const char* value = e->GetText();
        // An element without text gives null and is kept as an empty string, so has() still finds
        // the key. Of two entries with the same key the later one wins.
        loaded[key] = value ? value : "";
      }
    }
  }
  // The store is swapped here, after the slow work and whether or not the file was damaged: the
  // old values go, and flush() writes to the new path.
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  values_ = std::move(loaded);
  return ok;
}

// The fallback is only for an absent key; text that is there goes through Value whatever it holds.
bool Settings::getBool(std::string_view key, bool fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? fallback : Value(it->second).asBool();
}

int Settings::getInt(std::string_view key, int fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? fallback : Value(it->second).asInt();
}

float Settings::getFloat(std::string_view key, float fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? fallback : Value(it->second).asFloat();
}

double Settings::getDouble(std::string_view key, double fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? fallback : Value(it->second).asDouble();
}

std::string Settings::getString(std::string_view key, std::string fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Settings::has(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

// The typed setters all end here and leave the locking to it; std::mutex is not recursive, so a
// caller must not hold it already.
void Settings::set(std::string_view key, std::string text) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::move(text));
}

void Settings::setBool(std::string_view key, bool value) {
  set(key, value ? "true" : "false");
}
void Settings::setInt(std::string_view key, int value) {
  set(key, std::to_string(value));
}
void Settings::setFloat(std::string_view key, float value) {
  set(key, Value(value).asString());
}
void Settings::setDouble(std::string_view key, double value) {
  set(key, Value(value).asString());
}
void Settings::setString(std::string_view key, std::string value) {
  set(key, std::move(value));
}

void Settings::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

// path_ stays, so a flush() after this writes a file without entries.
void Settings::clear() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

bool Settings::flush() {
  std::string path;
  tinyxml2::XMLDocument doc;
  {
    // The lock covers only the copying into doc, which keeps its own strings. The slow write then
    // blocks no other thread, and values set meanwhile wait for the next flush().
    std::lock_guard lock(mutex_);
    if (path_.empty()) return false;
    path = path_;
    doc.InsertEndChild(doc.NewDeclaration());
    auto* root = doc.NewElement(kRoot);
    doc.InsertEndChild(root);
    for (const auto& [key, value] : values_) {
      auto* e = doc.NewElement(kEntry);
      e->SetAttribute(kKey, key.c_str());
      e->SetText(value.c_str());
      root->InsertEndChild(e);
    }
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize() counts the closing null, which must not go into the file.
  return Files::instance().writeText(path, std::string_view(printer.CStr(), printer.CStrSize() - 1));
}

}  // namespace engine
