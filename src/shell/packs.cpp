/*
 * Wraps the version manager, the pack manifests and the zip loader for the content download. A
 * pack's archive is checked, unpacked by unpackNextTo, and confirmed by keepManifest, which leaves
 * a manifest in the resources folder. Later starts read that manifest back in installedWhole to
 * decide whether a recorded pack is still whole. Version records live in the manager passed in by
 * the caller, while the file checks work on the folder alone, so the two have to be kept in step
 * by the caller.
 */
#include "shell/packs.hpp"

#include <memory>
#include <set>
#include <utility>

#include "engine/files.hpp"
#include "engine/node.hpp"

using namespace engine;

namespace packs {

namespace {
const char* const kKeys[] = {"app_code", "client_version", "update_yn", "file_url"};

// Searches subfolders too and stops at the first file. An empty file (size 0) counts, but a tree
// of nothing except empty folders does not.
bool holdsFiles(const std::string& folder) {
  auto& files = Files::instance();
  for (const std::string& name : files.listFiles(folder)) {
    std::string path = folder + "/" + name;
    if (files.isDirectory(path) ? holdsFiles(path) : files.fileSize(path) >= 0) return true;
  }
  return false;
}
}  // namespace

Ptr<VResManager> newManager() {
  return make<VResManager>();
}

Ptr<VResMetadata> metadataFrom(const ValueMap& d) {
  // Checked up front because at() throws on a missing key.
  for (const char* key : kKeys)
    if (!d.count(key)) return nullptr;
  return VResMetadata::create(d.at("app_code").asString(), d.at("client_version").asString(),
                              d.at("update_yn").asString(), d.at("file_url").asString());
}

// The manager gets plain pointers that hold no reference, so the caller keeps the records alive;
// the download dialog does so in metadataRecords.
void setServerRecords(VResManager& manager, const std::vector<Ptr<VResMetadata>>& records) {
  std::vector<VResMetadata*> raw;
  for (auto& r : records) raw.push_back(r.get());
  manager.setServerMetadatas(raw);
}

bool isCurrent(VResManager& manager, const std::string& code, const std::string& appVersion) {
  return manager.isExecutable(code, appVersion);
}

std::string newerPackUrl(VResManager& manager, const std::string& code, const std::string& appVersion) {
  return manager.getResourceURL(code, appVersion).fileUrl;
}

void record(VResManager& manager, const std::string& code, const std::string& version) {
  manager.saveInfo(VResVersionBean{code, version, ""});
}

void forget(VResManager& manager, const std::string& code) {
  manager.forgetInfo(code);
}

app::manifest::ArchiveCheck checkArchive(const std::string& zipPath, const std::string& code) {
  return app::manifest::checkArchive(zipPath, code);
}

// The manifest is written first and stays on disk even when a listed file turns out to be missing,
// so a false result must not be followed by recording the pack. `damaged` is written only on
// failure and must not be null; it names the manifest itself when that could not be written.
bool keepManifest(const std::string& directory, const std::string& code,
                  const std::vector<app::manifest::File>& files, std::string* damaged) {
  std::string path = directory + "/" + app::manifest::fileName(code);
  if (!Files::instance().writeText(path, app::manifest::text(code, files))) {
    *damaged = app::manifest::fileName(code);
    return false;
  }
  auto missing = app::manifest::firstDamaged(directory, files);
  if (!missing) return true;
  *damaged = *missing;
  return false;
}

// With a manifest, each listed file is compared by contents. Without one, a pack "abc" needs
// "abc.dat" and a folder "abc" holding at least one file; `damaged` then reads "abc.dat" or
// "abc/". A manifest that exists but cannot be read or parsed fails the pack and does not fall
// back to the marker check.
bool installedWhole(const std::string& directory, const std::string& code, std::string* damaged) {
  std::string path = directory + "/" + app::manifest::fileName(code);
  auto& files = Files::instance();
  if (!files.exists(path)) {
    if (!files.exists(directory + "/" + code + ".dat")) {
      *damaged = code + ".dat";
      return false;
    }
    if (!holdsFiles(directory + "/" + code)) {
      *damaged = code + "/";
      return false;
    }
    return true;
  }
  auto text = files.readText(path);
  auto listed = text ? app::manifest::parse(*text) : std::nullopt;
  if (!listed) {
    *damaged = app::manifest::fileName(code);
    return false;
  }
  auto missing = app::manifest::firstDamaged(directory, *listed, app::manifest::Compare::kContents);
  if (!missing) return true;
  *damaged = *missing;
  return false;
}

// Must not run while one of these packs is being transferred or unpacked, since its archive would
// be deleted. Only files actually removed are counted.
int removeLeftovers(const std::string& directory, const std::vector<std::string>& codes) {
  auto& files = Files::instance();
  int removed = 0;
  // An archive is deleted as soon as it is unpacked, and none is being fetched while a new run decides:
  // one still lying here was left by a run that ended early, or by a pack that could not be unpacked.
  for (const std::string& code : codes)
    for (const char* left : {".zip", ".zip.tmp"}) {
      std::string path = directory + "/" + code + left;
      if (files.exists(path) && files.remove(path)) ++removed;
    }
  // A killed run's temporaries are all there at the first look, so the folder's tree is walked once a
  // process.
  static std::set<std::string> swept;
  // insert reports true only the first time a directory is seen, so later calls for it skip the
  // walk.
  if (swept.insert(directory).second) removed += files.removeStaleTemporaries(directory);
  return removed;
}

Ptr<VZipLoader> unpackNextTo(const std::string& zipPath, const std::string& tag,
                             std::function<void(bool)> done) {
  // The loader reports to a small target of its own, and both are held until it has reported once.
  auto target = Node::create();
  auto loader = make<VZipLoader>(target.get());
  // The listeners hold this pair and the pair holds the loader, a deliberate cycle that keeps the
  // loader alive after the caller drops the returned pointer.
  auto self = std::make_shared<std::pair<Ptr<VZipLoader>, Ptr<Node>>>(loader, target);
  auto report = std::make_shared<std::function<void(bool)>>(std::move(done));
  auto finish = [self, report](bool ok) {
    // Moving the pair out breaks the cycle; the local then holds loader and target until `done`
    // has returned.
    auto keep = std::move(*self);
    auto fn = std::move(*report);
    if (fn) fn(ok);
  };
  // Both listeners are set before ziploadAsync starts, so neither outcome can be reported without
  // a receiver.
  loader->setCompleteEventListener(VZipLoader::Listener([finish](Ref*, Ref*) { finish(true); }));
  loader->setErrorEventListener(VZipLoader::Listener([finish](Ref*, Ref*) { finish(false); }));
  loader->setStrTag(tag);
  loader->ziploadAsync(zipPath, "");
  return loader;
}

}  // namespace packs
