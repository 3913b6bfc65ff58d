#include "shell/packs.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <memory>

#include "app/app_common_util.hpp"
#include "app/util/vutil.hpp"
#include "engine/files.hpp"
#include "engine/sax.hpp"
#include "engine/tasks.hpp"
#include "engine/zip.hpp"

using namespace engine;

namespace packs {

namespace {
constexpr const char* kVersionsFile = "dlversionv2.xml";
const char* const kKeys[] = {"app_code", "client_version", "update_yn", "file_url"};

// A published record as the metadata list gives it.
class Metadata : public Ref {
 public:
  Records::Published record;
};

std::string attribute(const std::string& text, const std::string& name) {
  std::string key = " " + name + "=\"";
  auto at = text.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  auto end = text.find('"', at);
  return end == std::string::npos ? std::string() : text.substr(at, end - at);
}
}  // namespace

std::string Records::filePath() {
  return VAppCommonUtil::getAppResourcesDirectoryPath() + "/" + kVersionsFile;
}

Records::Records() {
  auto text = Files::instance().readText(filePath());
  if (!text) return;
  std::size_t at = 0;
  while ((at = text->find("<version", at)) != std::string::npos) {
    auto end = text->find("/>", at);
    if (end == std::string::npos) break;
    std::string element = text->substr(at, end - at);
    std::string code = attribute(element, "app_code");
    if (!code.empty()) saved[code] = attribute(element, "client_version");
    at = end;
  }
}

std::string Records::savedVersion(const std::string& code) const {
  auto it = saved.find(code);
  return it == saved.end() ? std::string() : it->second;
}

void Records::write() const {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
  for (auto& [code, version] : saved)
    text += fmt::format("<version app_code=\"{}\" client_version=\"{}\" />\n", code, version);
  text += "</root>\n";
  Files::instance().writeText(filePath(), text);
}

Ptr<Records> newManager() {
  return make<Records>();
}

Ptr<Ref> metadataFrom(const ValueMap& dictionary) {
  for (const char* key : kKeys)
    if (!dictionary.count(key)) return nullptr;
  auto m = make<Metadata>();
  m->record.code = dictionary.at("app_code").asString();
  m->record.version = dictionary.at("client_version").asString();
  m->record.fileUrl = dictionary.at("file_url").asString();
  m->record.padded = VUtil::suppressVersionZero(m->record.version);
  return m;
}

void setServerRecords(Records& records, const std::vector<Ptr<Ref>>& list) {
  records.published.clear();
  for (auto& r : list)
    if (auto* m = dynamic_cast<Metadata*>(r.get())) records.published.push_back(m->record);
  std::stable_sort(records.published.begin(), records.published.end(),
                   [](auto& a, auto& b) { return a.code + "_" + a.padded < b.code + "_" + b.padded; });
}

bool isCurrent(Records& records, const std::string& code, const std::string& appVersion) {
  return records.saved.count(code) && records.saved.at(code) == appVersion;
}

std::string newerPackUrl(Records& records, const std::string& code, const std::string& appVersion) {
  std::string savedVersion = records.savedVersion(code);
  std::string savedPadded = savedVersion.empty() ? std::string() : VUtil::suppressVersionZero(savedVersion);
  // An app older than the recorded version sets the record aside.
  if (!savedVersion.empty() && VUtil::suppressVersionZero(appVersion) < savedPadded) savedVersion.clear();
  std::string url;
  for (auto& p : records.published)
    if (p.code == code && (savedVersion.empty() || savedPadded < p.padded)) url = p.fileUrl;
  return url;
}

void record(Records& records, const std::string& code, const std::string& version) {
  records.saved[code] = version;
  records.write();
}

Ptr<Unpack> unpackNextTo(const std::string& zipPath, const std::string&, std::function<void(bool)> done) {
  auto job = make<Unpack>();
  std::string directory = zipPath.substr(0, zipPath.find_last_of('/'));
  auto ok = std::make_shared<bool>(false);
  auto cancelled = job->cancelled;
  TaskPool::instance().enqueue(
      "other",
      [zipPath, directory, ok] {
        auto& files = Files::instance();
        auto bytes = files.readBytes(zipPath);
        if (!bytes) return;
        auto zip = ZipReader::open(std::move(*bytes));
        if (!zip) return;
        for (std::size_t i = 0; i < zip->names().size(); ++i) {
          const std::string& name = zip->names()[i];
          if (!isSafeRelativePath(name)) return;  // an entry that would escape the folder spoils the pack
          std::string target = directory + "/" + name;
          if (name.back() == '/') {
            files.makeDirectories(target);
            continue;
          }
          auto data = zip->read(i);
          if (!data) return;
          files.makeDirectories(target.substr(0, target.find_last_of('/')));
          if (!files.writeBytes(target, data->data(), data->size())) return;
        }
        *ok = true;
      },
      [ok, cancelled, done = std::move(done)] {
        if (!*cancelled && done) done(*ok);
      });
  return job;
}

}  // namespace packs
