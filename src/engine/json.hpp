// JSON from outside (servers, files) read without exceptions: a parse gives a document or an error text.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

using Json = nlohmann::json;

// The document, or nothing with `error` (when given) saying why.
inline std::optional<Json> parse(std::string_view text, std::string* error = nullptr) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// A member of an object as a string, or `fallback` when the document is no object, the member is missing
// or it is not a string.
inline std::string stringMember(const Json& object, std::string_view key, std::string fallback = {}) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

// A member of an object as a number, or `fallback` likewise.
inline double numberMember(const Json& object, std::string_view key, double fallback = 0.0) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return fallback;
  return it->get<double>();
}

}  // namespace engine::json
