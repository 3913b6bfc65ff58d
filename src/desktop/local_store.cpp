/*
 * Walks "/"-separated keys through one in-memory JSON tree and mirrors that tree to disk. The
 * constructor loads the tree, read() turns a node into map text, and the writers change data_
 * first and then finish in save(), which writes the whole tree again. The tree in memory therefore
 * already holds a change when save() reports -1. The root stays an object throughout, which the
 * path walks rely on.
 */
#include "desktop/local_store.hpp"

#include <cstdio>
#include <fstream>
#include <vector>

#include "bridge/map_text.hpp"

namespace desktop {
namespace {

// Empty pieces are dropped, so "/a//b/" gives a and b, while "" and "/" give an empty list, which
// the callers take as the root.
std::vector<std::string> keys(const std::string& path) {
  std::vector<std::string> out;
  for (auto& k : bridge::splitAll(path, "/"))
    if (!k.empty()) out.push_back(k);
  return out;
}

// One value as its map-text entry, by the kinds the reader knows; nulls are left out.
std::string entryOf(const std::string& key, const nlohmann::json& v) {
  using engine::Value;
  engine::ValueMap one;
  // The order of the tests matters: an integer also counts as a number, so the 32-bit case comes
  // first, and 3000000000 falls through to a double.
  if (v.is_boolean())
    one[key] = Value(v.get<bool>());
  else if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
    one[key] = Value(int(v.get<std::int32_t>()));
  else if (v.is_number())
    one[key] = Value(v.get<double>());
  else if (v.is_string())
    one[key] = Value(v.get<std::string>());
  else if (v.is_array() || v.is_object())
    return key + VFIRUtil::kColumn + (v.is_array() ? "8" : "9") + VFIRUtil::kColumn + v.dump() +
           VFIRUtil::kEntryEnd;
  return VFIRUtil::convertParamsToString(one);
}

// Kinds outside the list become null, which merge() takes as an order to erase the key.
nlohmann::json jsonOf(const engine::Value& v) {
  using Kind = engine::Value::Type;
  switch (v.type()) {
    case Kind::Integer:
      return v.asInt();
    case Kind::UnsignedInteger:
      return v.asUnsignedInt();
    case Kind::Float:
    case Kind::Double:
      return v.asDouble();
    case Kind::Boolean:
      return v.asBool();
    case Kind::String:
      return v.asString();
    default:
      return nullptr;
  }
}

}  // namespace

LocalStore::LocalStore(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  if (!in) return;
  // With exceptions turned off, malformed text yields a discarded value that fails the object test
  // below instead of throwing.
  auto parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_object())
    data_ = std::move(parsed);
  else
    std::fprintf(stderr, "lumeko: %s is not a JSON object; starting empty\n", file_.c_str());
}

std::string LocalStore::read(const std::string& path) const {
  const nlohmann::json* node = &data_;
  auto ks = keys(path);
  for (const auto& k : ks) {
    // The const operator[] below needs an existing key, so this check must come first.
    if (!node->is_object() || !node->contains(k)) return "";
    node = &(*node)[k];
  }
  if (!node->is_object()) return entryOf(ks.empty() ? "" : ks.back(), *node);
  std::string text;
  for (const auto& [k, v] : node->items()) text += entryOf(k, v);
  return text;
}

int LocalStore::set(const std::string& path, nlohmann::json value) {
  auto ks = keys(path);
  if (ks.empty()) {
    if (!value.is_object()) return -1;
    data_ = std::move(value);
    return save();
  }
  nlohmann::json* node = &data_;
  for (std::size_t i = 0; i + 1 < ks.size(); ++i) {
    // A scalar in the way gives place to an object: setting "a/b" while a is 5 loses the 5.
    if (!node->is_object()) *node = nlohmann::json::object();
    node = &(*node)[ks[i]];
  }
  if (!node->is_object()) *node = nlohmann::json::object();
  if (value.is_null())
    node->erase(ks.back());
  else
    (*node)[ks.back()] = std::move(value);
  return save();
}

int LocalStore::setJson(const std::string& path, const std::string& json) {
  auto value = nlohmann::json::parse(json, nullptr, false);
  // The text "null" parses to a real null, so it passes here and set() erases the key.
  if (value.is_discarded()) return -1;
  return set(path, std::move(value));
}

int LocalStore::merge(const std::string& path, const std::string& mapText) {
  nlohmann::json* node = &data_;
  for (const auto& k : keys(path)) {
    if (!node->is_object()) *node = nlohmann::json::object();
    node = &(*node)[k];
  }
  if (!node->is_object()) *node = nlohmann::json::object();
  for (const auto& [k, v] : VFIRUtil::convertStringToParams(mapText)) {
    auto j = jsonOf(v);
    if (j.is_null())
      node->erase(k);
    else
      (*node)[k] = std::move(j);
  }
  return save();
}

int LocalStore::remove(const std::string& path) {
  auto ks = keys(path);
  if (ks.empty()) {
    data_ = nlohmann::json::object();
    return save();
  }
  nlohmann::json* node = &data_;
  for (std::size_t i = 0; i + 1 < ks.size(); ++i) {
    // Nothing to remove counts as done, and the file is not rewritten.
    if (!node->is_object() || !node->contains(ks[i])) return 0;
    node = &(*node)[ks[i]];
  }
  if (node->is_object()) node->erase(ks.back());
  return save();
}

int LocalStore::save() {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  auto temp = file_;
  temp += ".part";
  {
    // The inner scope closes the stream before the rename. A failed open also shows up at the
    // flush check.
    std::ofstream out(temp, std::ios::trunc);
    out << data_.dump(2) << '\n';
    if (!out.flush()) {
      std::filesystem::remove(temp, ec);
      return -1;
    }
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return -1;
  }
  return 0;
}

}  // namespace desktop
