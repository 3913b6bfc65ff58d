#pragma once
// A cloud database kept in one local JSON file: paths are "/"-separated keys into nested objects, and a
// read answers with the map text of the node's children. Every change is written to a temporary file
// and renamed, so a failed write never leaves half a file.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace desktop {

class LocalStore {
 public:
  explicit LocalStore(std::filesystem::path file);

  // The node's children as map text; "" for a missing node. A scalar node is one entry under its key.
  std::string read(const std::string& path) const;
  // Each returns the status the entry point passes on: 0 for done, -1 for a failure.
  int set(const std::string& path, nlohmann::json value);
  int setJson(const std::string& path, const std::string& json);
  int merge(const std::string& path, const std::string& mapText);
  int remove(const std::string& path);

  const nlohmann::json& data() const { return data_; }

 private:
  int save();
  std::filesystem::path file_;
  nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace desktop
