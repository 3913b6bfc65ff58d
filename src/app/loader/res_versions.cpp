/*
 * Keeps a record of the pack version saved for each app code and picks the server record to
 * download. The manager's constructor loads the saved XML file through the accessor, whose
 * startElement() collects the records; xmlloaded() then takes them over into savedVersions_.
 * isExecutable() and getResourceURL() read that map, and saveInfo() and forgetInfo() change it
 * first and then bring the file into line. The choice of a download also relies on the order that
 * setServerMetadatas() gives the server's list.
 */
#include "app/loader/res_versions.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/util/vutil.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/files.hpp"

// The converted version and the sort key are built first because the strings are moved away in the
// call below. updateYN is read as a number, so text without leading digits gives 0.
engine::Ptr<VResMetadata> VResMetadata::create(std::string appCode, std::string clientVersion,
                                               std::string updateYN, std::string fileUrl) {
  std::string padded = VUtil::suppressVersionZero(clientVersion);
  std::string key = appCode + "_" + padded;
  return engine::make<VResMetadata>(std::move(appCode), std::move(clientVersion), std::atoi(updateYN.c_str()),
                                    std::move(fileUrl), std::move(padded), std::move(key));
}

// Sorts by app code and then by the converted version. Raw version text would not do, since "1.10"
// sorts before "1.9" as text.
bool resMetadataCompare(const VResMetadata* a, const VResMetadata* b) {
  return a->sortKey() < b->sortKey();
}

void VResVersionInfoAccessor::startElement(void*, const std::string& name,
                                           const std::vector<std::string>& attributes) {
  if (name != "version" || attributes.empty()) return;
  VResVersionBean bean;
  // Attributes come as a flat list of names and values in turn: with app_code, EEK3,
  // client_version, 1.2 the loop looks at names 0 and 2. The bound skips a last name that has no
  // value.
  for (std::size_t i = 0; i + 1 < attributes.size(); i += 2) {
    if (attributes[i] == "app_code") bean.appCode = attributes[i + 1];
    if (attributes[i] == "client_version") bean.clientVersion = attributes[i + 1];
  }
  // When an app code appears twice, the later element wins.
  versionInfos_[bean.appCode] = bean;
}

std::string VResVersionInfoAccessor::_createAttributeString(const std::string& name,
                                                            const std::string& value) {
  return " " + name + "=\"" + value + "\"";
}

// The element and attribute names must stay the ones startElement() looks for, or saved records
// would not be found at the next load.
std::string VResVersionInfoAccessor::fileText(const std::map<std::string, VResVersionBean>& records) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
  for (const auto& [code, record] : records)
    text += "<version" + _createAttributeString("app_code", record.appCode) +
            _createAttributeString("client_version", record.clientVersion) + " />\n";
  text += "</root>\n";
  return text;
}

bool VResVersionInfoAccessor::_writeRecord(const std::string& path, const std::string& text, bool append) {
  std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
  out << text << '\n';
  // Flushed before the state is tested, so that a failed write shows in the result instead of
  // passing unnoticed when the stream closes.
  out.flush();
  return static_cast<bool>(out);
}

bool VResVersionInfoAccessor::writeToFile(const std::string& path,
                                          std::map<std::string, VResVersionBean> records) {
  if (records.empty()) return true;
  return engine::Files::instance().writeText(path, fileText(records));
}

VResManager::VResManager() : versionAccessor_(engine::make<VResVersionInfoAccessor>()) {
  // The listeners are set before loading because the records reach savedVersions_ only through
  // xmlloaded(). With no file yet, the map stays empty.
  versionAccessor_->setCallbackTarget(this);
  versionAccessor_->setCompleteEventListener(&VResManager::xmlloaded);
  versionAccessor_->setErrorEventListener(&VResManager::xmlloadedfailure);
  std::string path = getSaveFilePath();
  if (VLib::VDeviceBridgeEngine::sharedEngine()->fileExists(path)) versionAccessor_->xmlload(path);
}

VResManager::~VResManager() = default;

void VResManager::xmlloaded(engine::Ref*) {
  savedVersions_ = versionAccessor_->getVersionInfos();
}

// Leaves savedVersions_ as it was, so after a failed first load no pack counts as executable.
void VResManager::xmlloadedfailure(engine::Ref*) {}

std::string VResManager::getSaveDirPath() {
  return VLib::VDeviceBridgeEngine::sharedEngine()->getCachesDirectoryPath() + "/apps_resource/";
}

std::string VResManager::getSaveFilePath() {
  return getSaveDirPath() + "/" + kFileName;
}

void VResManager::setServerMetadatas(std::vector<VResMetadata*> records) {
  // Null entries go first, as both the comparison and getResourceURL() follow each pointer
  // unchecked. The manager keeps plain pointers, so the caller must keep the records alive.
  std::erase(records, nullptr);
  std::sort(records.begin(), records.end(), resMetadataCompare);
  serverMetadatas_ = std::move(records);
}

bool VResManager::isExecutable(const std::string& appCode, const std::string& version) const {
  auto it = savedVersions_.find(appCode);
  // Compares the raw text for equality: a saved "1.2" does not match "1.02".
  return it != savedVersions_.end() && it->second.clientVersion == version;
}

// Returns an empty bean when no server record is later than the saved version. With nothing saved,
// or the saved record set aside, every record of the app qualifies.
VResVersionBean VResManager::getResourceURL(const std::string& appCode, const std::string& appVersion) const {
  VResVersionBean result;
  std::string savedVersion, savedPadded;
  if (auto it = savedVersions_.find(appCode); it != savedVersions_.end()) {
    savedVersion = it->second.clientVersion;
    savedPadded = VUtil::suppressVersionZero(savedVersion);
    // An app older than the version recorded for the pack sets the record aside.
    if (VUtil::suppressVersionZero(appVersion) < savedPadded) savedVersion.clear();
  }
  // Runs to the end on purpose: the list is sorted upwards, so the last match is the newest. If
  // version 2 is saved and the server offers 1, 2 and 3, only 3 is taken; with nothing saved each
  // replaces the one before, and 3 remains.
  for (const VResMetadata* record : serverMetadatas_) {
    if (record->getAppCode() != appCode) continue;
    if (savedVersion.empty() || savedPadded < record->getClientVersionZeroSuppress())
      result = {record->getAppCode(), record->getClientVersion(), record->getFileUrl()};
  }
  return result;
}

// The map changes before the file is written, so false means the record holds for this run but was
// not saved.
bool VResManager::saveInfo(VResVersionBean bean) {
  savedVersions_[bean.appCode] = bean;
  return versionAccessor_->writeToFile(getSaveFilePath(), savedVersions_);
}

bool VResManager::forgetInfo(const std::string& appCode) {
  // Nothing recorded for the code counts as success, and the file is not touched.
  if (!savedVersions_.erase(appCode)) return true;
  // An empty map writes nothing, which would leave the forgotten record in the old file.
  if (savedVersions_.empty()) return engine::Files::instance().remove(getSaveFilePath());
  return versionAccessor_->writeToFile(getSaveFilePath(), savedVersions_);
}
