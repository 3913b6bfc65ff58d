// What every game's play-through needs before its screens: a data folder of its own, the game's packs
// unpacked there as the shelf's download leaves them, and a search of the scene for a screen's class.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/node.hpp"
#include "engine/zip.hpp"

namespace game_test {

namespace fs = std::filesystem;

// A folder for this test process and this game.
inline fs::path root(const std::string& game) {
  return fs::temp_directory_path() / ("lumeko-" + game + "-" + std::to_string(::getpid()));
}

// Unpacks build/packs/<code>.zip under <root>/Caches/apps_resource; false when the pack is missing or bad.
inline bool unpack(const fs::path& root, const std::string& code) {
  fs::path zip = fs::path(LUMEKO_SOURCE_DIR) / "build" / "packs" / (code + ".zip");
  std::ifstream in(zip, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto reader = engine::ZipReader::open(std::move(bytes));
  if (!reader) return false;
  fs::path target = root / "Caches" / "apps_resource";
  for (const auto& name : reader->names()) {
    if (name.empty() || name.back() == '/') continue;
    auto data = reader->read(name);
    if (!data) return false;
    fs::create_directories((target / name).parent_path());
    std::ofstream(target / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data->data()), data->size());
  }
  return true;
}

// The first node of class T at or below `node`, depth first.
template <class T>
T* find(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* t = dynamic_cast<T*>(node)) return t;
  for (const auto& c : node->getChildren())
    if (auto* t = find<T>(c.get())) return t;
  return nullptr;
}

// Files of an unpacked pack put aside for one test and put back when it ends, with the missing
// pictures that their absence recorded forgotten: the later tests of the process share the packs.
class PutAside {
 public:
  explicit PutAside(fs::path folder) : folder_(std::move(folder)) {}
  PutAside(const PutAside&) = delete;
  PutAside& operator=(const PutAside&) = delete;
  ~PutAside() {
    for (const auto& f : files_) fs::rename(folder_ / (f + ".away"), folder_ / f);
    engine::clearMissingAssets();
  }
  // False when the pack has no such file.
  bool add(const std::string& file) {
    if (!fs::exists(folder_ / file)) return false;
    fs::rename(folder_ / file, folder_ / (file + ".away"));
    files_.push_back(file);
    return true;
  }

 private:
  fs::path folder_;
  std::vector<std::string> files_;
};

}  // namespace game_test
