// The content download's few calls into the frame's pack versions and unpacking, in one place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/loader/pack_manifest.hpp"
#include "app/loader/res_versions.hpp"
#include "app/loader/zip_loader.hpp"
#include "engine/ref.hpp"
#include "engine/value.hpp"

namespace packs {

engine::Ptr<VResManager> newManager();
// One published record from a metadata dictionary; null when one of its four keys is missing.
engine::Ptr<VResMetadata> metadataFrom(const engine::ValueMap& dictionary);
void setServerRecords(VResManager& manager, const std::vector<engine::Ptr<VResMetadata>>& records);
// The pack was recorded at this app version.
bool isCurrent(VResManager& manager, const std::string& code, const std::string& appVersion);
// The relative address of the newer published pack, or empty when there is none.
std::string newerPackUrl(VResManager& manager, const std::string& code, const std::string& appVersion);
void record(VResManager& manager, const std::string& code, const std::string& version);
// The pack counts as never recorded, so that its newest pack is fetched again.
void forget(VResManager& manager, const std::string& code);

// A downloaded archive checked whole against its manifest before anything of it is unpacked; safe to
// run off the main thread.
app::manifest::ArchiveCheck checkArchive(const std::string& zipPath, const std::string& code);
// After unpacking: writes the pack's manifest beside the versions file and looks for every file it
// lists. False, with the first missing file in `damaged`, when one is not in place.
bool keepManifest(const std::string& directory, const std::string& code,
                  const std::vector<app::manifest::File>& files, std::string* damaged);
// A recorded pack's files are all still in place, each with the contents its manifest lists. A pack
// unpacked before manifests were kept has only its marker and its folder to go by: it counts as whole
// while both are there and the folder holds files.
bool installedWhole(const std::string& directory, const std::string& code, std::string* damaged);
// Takes away what an earlier run left in the downloaded-resources folder, names the app makes and
// nothing else: the archives of the given pack codes (and their partial transfers) that were never
// unpacked and deleted, and, once a process, the file writer's temporaries of a run that was killed.
// Returns how many files went.
int removeLeftovers(const std::string& directory, const std::vector<std::string>& codes);
// Unpacks the archive into its own directory in the background; `done` runs once on the main thread.
// The loader keeps itself alive until then.
engine::Ptr<VZipLoader> unpackNextTo(const std::string& zipPath, const std::string& tag,
                                     std::function<void(bool)> done);

}  // namespace packs
