// The content download's view of the frame's pack records and unpacking: the saved versions, the
// published records and the unpacking of an archive beside itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/value.hpp"

namespace packs {

// The saved version of every pack ("dlversionv2.xml" under the downloaded-resources directory) and
// the published records of this run.
class Records : public engine::Ref {
 public:
  struct Published {
    std::string code, version, fileUrl, padded;
  };
  Records();
  std::string savedVersion(const std::string& code) const;
  std::vector<Published> published;  // sorted by code, then padded version
  std::map<std::string, std::string> saved;
  static std::string filePath();
  void write() const;
};
using VResManager = Records;
// An unpacking under way; dropping it silences its report.
class Unpack : public engine::Ref {
 public:
  std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
  ~Unpack() override { *cancelled = true; }
};
using VZipLoader = Unpack;

engine::Ptr<VResManager> newManager();
// One published record from a metadata dictionary; null when one of its four keys is missing.
engine::Ptr<engine::Ref> metadataFrom(const engine::ValueMap& dictionary);
void setServerRecords(VResManager& manager, const std::vector<engine::Ptr<engine::Ref>>& records);
// The pack was recorded at this app version.
bool isCurrent(VResManager& manager, const std::string& code, const std::string& appVersion);
// The relative address of the newer published pack, or empty when there is none.
std::string newerPackUrl(VResManager& manager, const std::string& code, const std::string& appVersion);
void record(VResManager& manager, const std::string& code, const std::string& version);
// Unpacks the archive into its own directory in the background; `done` runs once on the main thread.
engine::Ptr<VZipLoader> unpackNextTo(const std::string& zipPath, const std::string& tag,
                                     std::function<void(bool)> done);

}  // namespace packs
