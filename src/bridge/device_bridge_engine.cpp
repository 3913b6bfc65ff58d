#include "bridge/device_bridge_engine.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "bridge/alert_dialog_manager.hpp"
#include "bridge/download_cache.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/map_text.hpp"
#include "bridge/ui_view.hpp"
#include "engine/director.hpp"
#include "engine/settings.hpp"

namespace fs = std::filesystem;

namespace VLib {
namespace {

// The holder itself is never destroyed: the facade lives to the end of the process, past the engine's
// own shut-down, as every module may reach it until then.
engine::Ptr<VDeviceBridgeEngine>& instancePointer() {
  static auto* holder = new engine::Ptr<VDeviceBridgeEngine>();
  return *holder;
}

constexpr const char* kAssetsPrefix = "assets/";
constexpr const char* kExternalDirKey = "externalDir";
constexpr const char* kGalleryHome = "/mnt/sdcard/lumeko";
constexpr int kNoPolicyYet = 5;
constexpr int kShowAll = 2;

bool isLandscape(int mask) {
  return mask == 1 || mask == 2 || mask == 4;
}

// "W:H" as a size; anything but exactly two pieces is (0, 0).
bridge::Size parseSize(const std::string& text) {
  auto pieces = bridge::splitAll(text, ":");
  if (pieces.size() != 2) return {0, 0};
  return {float(bridge::leadingInteger(pieces[0])), float(bridge::leadingInteger(pieces[1]))};
}

}  // namespace

VDeviceBridgeEngine* VDeviceBridgeEngine::sharedEngine() {
  auto& engine = instancePointer();
  if (!engine) engine = new VDeviceBridgeEngine();
  return engine.get();
}

void VDeviceBridgeEngine::resetForTesting() {
  instancePointer() = nullptr;
}

void VDeviceBridgeEngine::enableNativeIndicator() {
  enableNativeIndicatorJNI();
}
void VDeviceBridgeEngine::disableNativeIndicator() {
  disableNativeIndicatorJNI();
}
void VDeviceBridgeEngine::enableAutoSleep() {
  enableAutoSleepJNI();
}
void VDeviceBridgeEngine::disableAutoSleep() {
  disableAutoSleepJNI();
}
bool VDeviceBridgeEngine::openURI(std::string a, std::string b, std::string c) {
  return openURIJNI(a, b, c);
}
bool VDeviceBridgeEngine::canOpenURI(std::string a, std::string b) {
  return canOpenURIJNI(a, b);
}
std::string VDeviceBridgeEngine::getUUID() {
  return getUUIDJNI();
}
std::string VDeviceBridgeEngine::getAppVer() {
  return getVersionNameJNI();
}
std::string VDeviceBridgeEngine::getOSVer() {
  return getOSVerJNI();
}
std::string VDeviceBridgeEngine::getDeviceName() {
  return getDeviceNameJNI();
}
std::string VDeviceBridgeEngine::getPlatform() {
  return getPlatformJNI();
}
std::string VDeviceBridgeEngine::getAppPackageName() {
  return getAppPackageNameJNI();
}
void VDeviceBridgeEngine::setClipboardText(std::string text) {
  setClipboardTextJNI(text);
}
std::string VDeviceBridgeEngine::getClipboardText() {
  return getClipboardTextJNI();
}
int VDeviceBridgeEngine::getDeviceNativeOrientation() {
  return getDeviceNativeOrientationJNI();
}
void VDeviceBridgeEngine::showStatusBar() {
  showStatusBarJNI();
}
void VDeviceBridgeEngine::hideStatusBar() {
  hideStatusBarJNI();
}
void VDeviceBridgeEngine::showMessage(std::string text) {
  showMessageJNI(text);
}
bool VDeviceBridgeEngine::isRunOnTV() {
  return isRunOnTVJNI();
}
bool VDeviceBridgeEngine::regexCheck(std::string pattern, std::string text) {
  return regexCheckJNI(pattern, text);
}
bool VDeviceBridgeEngine::writeDataToPng(int width, int height, const unsigned char* bytes, long long count,
                                         std::string path) {
  if (!bytes && count > 0) return false;
  return writeDataToPngJNI(width, height, bytes, count < 0 ? 0 : count, path);
}
bool VDeviceBridgeEngine::imageResize(std::string source, std::string destination, bridge::Size size) {
  return imageResizeJNI(source, destination, int(size.width), int(size.height));
}
int VDeviceBridgeEngine::mbStrLen(std::string text) {
  return mbStrLenJNI(text);
}
std::string VDeviceBridgeEngine::mbSubStr(std::string text, int start, int length) {
  return mbSubStrJNI(text, start, length);
}
void VDeviceBridgeEngine::shortVibrate() {
  shortVibrateJNI();
}
void VDeviceBridgeEngine::recordStart() {
  recordStartJNI();
}
void VDeviceBridgeEngine::recordStop() {
  recordStopJNI();
}
void VDeviceBridgeEngine::recordEnd() {
  recordEndJNI();
}
bool VDeviceBridgeEngine::isTalking() {
  return isTalkingJNI();
}
bool VDeviceBridgeEngine::isStart() {
  return isStartJNI();
}
bool VDeviceBridgeEngine::isRecord() {
  return isRecordJNI();
}
void VDeviceBridgeEngine::setRecordFileName(std::string name) {
  setRecordFileNameJNI(name);
}
void VDeviceBridgeEngine::setRecordSoundRate(float rate) {
  setRecordSoundRateJNI(rate);
}
float VDeviceBridgeEngine::getRecordLevel() {
  return getRecordLevelJNI();
}
void VDeviceBridgeEngine::callMediaScan(std::string a, std::string b) {
  callMediaScanJni(a, b);
}
bool VDeviceBridgeEngine::fileExists(std::string path) {
  return isFileExistsJNI(path);
}
std::string VDeviceBridgeEngine::copyToMediaFolder(std::string a, std::string b, std::string c,
                                                   std::string d) {
  return copyToMediaFolderJNI(a, b, c, d);
}
bool VDeviceBridgeEngine::deleteDirectoryOrFile(std::string path) {
  return deleteDirectoryOrFileJNI(path);
}
std::string VDeviceBridgeEngine::__old__getAndroidFilesDir() {
  return __old__getAndroidFilesDirJNI();
}
std::string VDeviceBridgeEngine::__old__getAndroidCacheDir() {
  return __old__getAndroidCacheDirJNI();
}
int VDeviceBridgeEngine::rename(std::string from, std::string to) {
  return renameJNI(from, to);
}
int VDeviceBridgeEngine::fileCopy(std::string from, std::string to) {
  return fileCopyJNI(from, to);
}
int VDeviceBridgeEngine::getNaturalOrientation() {
  return getNaturalOrientationJNI();
}
bool VDeviceBridgeEngine::checkNetworkConnect() {
  return checkNetworkConnectJNI();
}
bool VDeviceBridgeEngine::isExternalMediaMounted() {
  return isExternalMediaMountedJNI();
}
int VDeviceBridgeEngine::getFreeMemorySize() {
  return getFreeMemorySizeJNI();
}
int VDeviceBridgeEngine::getFreeStorageSize() {
  return getFreeStorageSizeJNI();
}
bool VDeviceBridgeEngine::isExistApp(std::string, std::string id) {
  return isExistAppJNI(id);
}
bool VDeviceBridgeEngine::openApp(std::string, std::string id) {
  return openAppJNI(id);
}

void VDeviceBridgeEngine::openURL(std::string url) {
  bridge::hostHooks().openURL(url);
}

void VDeviceBridgeEngine::changeOrientation(int mask) {
  changeOrientationJNI(mask);
  auto& view = engine::Director::instance();
  bridge::Size frame = view.getFrameSize(), design = view.getDesignResolutionSize();
  float frameLong = std::max(frame.width, frame.height), frameShort = std::min(frame.width, frame.height);
  float designLong = std::max(design.width, design.height),
        designShort = std::min(design.width, design.height);
  bridge::Size newFrame{frameShort, frameLong}, newDesign{designShort, designLong};
  if (isLandscape(mask)) {
    newFrame = {frameLong, frameShort};
    newDesign = {designLong, designShort};
  }
  int policy = static_cast<int>(view.getResolutionPolicy());
  if (policy == kNoPolicyYet) policy = kShowAll;
  view.setFrameSize(newFrame);
  view.setDesignResolutionSize(newDesign.width, newDesign.height,
                               static_cast<engine::ResolutionPolicy>(policy));
}

void VDeviceBridgeEngine::setOrientation(int mask) {
  if (!(isOrientationSet_ && mask == orientation_)) {
    orientation_ = mask;
    changeOrientation(mask);
  }
  isOrientationSet_ = true;
}

bridge::Size VDeviceBridgeEngine::getSurfaceFrameSize() {
  return parseSize(getSurfaceFrameSizeJNI());
}
bridge::Size VDeviceBridgeEngine::getVisibleFrameSize() {
  return parseSize(getVisibleFrameSizeJNI());
}

int VDeviceBridgeEngine::getStatusBarHeight() {
  auto& view = engine::Director::instance();
  float ratio = view.getFrameSize().height / view.getContentScaleFactor() / view.getVisibleSize().height;
  float height = 25.0f / ratio;
  return static_cast<int>(height);
}

void VDeviceBridgeEngine::setIsHandleBackKeyForAppExit(bool flag) {
  backKeyDelegate_ = nullptr;
  setIsHandleBackKeyForAppExitJNI(flag);
}

void VDeviceBridgeEngine::setBackKeyDelegate(VDeviceBridgeBackKeyDelegate* receiver) {
  backKeyDelegate_ = nullptr;
  setIsHandleBackKeyForAppExitJNI(false);
  backKeyDelegate_ = receiver;
}

void VDeviceBridgeEngine::deviceBackKeyCallback() {
  if (backKeyDelegate_) backKeyDelegate_->backKeyCallback();
}

void VDeviceBridgeEngine::showDialog(std::string title, std::string message) {
  VAlertDialogManager::sharedManager()->showDialogWithTitle(std::move(title), std::move(message));
}

void VDeviceBridgeEngine::showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag,
                                               std::string title, std::string message) {
  showDialogWithTarget(receiver, tag, std::move(title), std::move(message), "OK", "", "");
}
void VDeviceBridgeEngine::showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag,
                                               std::string title, std::string message, std::string first) {
  showDialogWithTarget(receiver, tag, std::move(title), std::move(message), std::move(first), "", "");
}
void VDeviceBridgeEngine::showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag,
                                               std::string title, std::string message, std::string first,
                                               std::string second) {
  showDialogWithTarget(receiver, tag, std::move(title), std::move(message), std::move(first),
                       std::move(second), "");
}
void VDeviceBridgeEngine::showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag,
                                               std::string title, std::string message, std::string first,
                                               std::string second, std::string third) {
  VAlertDialogManager::sharedManager()->showDialogWithTarget(receiver, tag, std::move(title),
                                                             std::move(message), std::move(first),
                                                             std::move(second), std::move(third));
}

void VDeviceBridgeEngine::viewInnerWebView(VDeviceBridgeBrowserDelegate* receiver, std::string url) {
  VUIView::instance()->viewBrowser(receiver, std::move(url));
}
void VDeviceBridgeEngine::viewInnerMovieView(VDeviceBridgeMovieDelegate* receiver, std::string path,
                                             bool flag) {
  VUIView::instance()->viewMovie(receiver, std::move(path), flag);
}
void VDeviceBridgeEngine::viewInnerMovieViewWithSeek(VDeviceBridgeMovieWithSeekDelegate* receiver,
                                                     std::string path, bool flag) {
  VUIView::instance()->viewMovieWithSeek(receiver, std::move(path), flag);
}
void VDeviceBridgeEngine::viewInnerMailView(VDeviceBridgeMailDelegate* receiver, std::string a, std::string b,
                                            std::string c, std::string d) {
  VUIView::instance()->viewMail(receiver, std::move(a), std::move(b), std::move(c), std::move(d));
}
void VDeviceBridgeEngine::choiceMediaFolderImage(VDeviceBridgeMediaFolderDelegate* receiver) {
  VUIView::instance()->viewMediaFolder(receiver);
}
void VDeviceBridgeEngine::viewInputFormText(VDeviceBridgeInputformDelegate* receiver, int tag, std::string a,
                                            std::string b, int n) {
  VInputForm::instance()->viewInputFormText(receiver, tag, std::move(a), std::move(b), n);
}
void VDeviceBridgeEngine::viewInputFormDateYmd(VDeviceBridgeInputformDelegate* receiver, int tag,
                                               std::string year, std::string month, std::string day) {
  VInputForm::instance()->viewInputFormDateYmd(receiver, tag, std::move(year), std::move(month),
                                               std::move(day));
}

double VDeviceBridgeEngine::getSoundTime(std::string path) {
  const std::string prefix = kAssetsPrefix;
  if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
    path.erase(0, prefix.size());
  int ms = getSoundTimeJNI(path);
  return ms / 1000.0;
}

std::string VDeviceBridgeEngine::externalDir() {
  return engine::Settings::instance().getString(kExternalDirKey, "");
}

void VDeviceBridgeEngine::deleteOldCaches() {
  if (!externalDir().empty()) deleteDirectoryOrFileJNI(__old__getCachesDirectoryPath());
}

std::string VDeviceBridgeEngine::getDocumentDirectoryPath() {
  if (!documentDirectoryPath_.empty()) return documentDirectoryPath_;
  std::string base = externalDir();
  if (!base.empty() && bridge::isDirectory(base + "/Documents"))
    return documentDirectoryPath_ = base + "/Documents";
  std::string path = getDocumentDirectoryPathJNI();
  if (path.empty()) return path;
  if (!bridge::isDirectory(path)) bridge::makeDirectories(path);
  return documentDirectoryPath_ = path;
}

std::string VDeviceBridgeEngine::getPreferencePanesDirectoryPath() {
  if (!preferencePanesDirectoryPath_.empty()) return preferencePanesDirectoryPath_;
  std::string base = __old__getAndroidFilesDirJNI();
  if (!base.empty() && bridge::isDirectory(base + "/Library/Preferences"))
    return preferencePanesDirectoryPath_ = base + "/Library/Preferences";
  std::string path = getPreferencePanesDirectoryPathJNI();
  if (path.empty()) return path;
  if (!bridge::isDirectory(path)) bridge::makeDirectories(path);
  return preferencePanesDirectoryPath_ = path;
}

std::string VDeviceBridgeEngine::__old__getCachesDirectoryPath() {
  return externalDir() + "/Library/Caches";
}

std::string VDeviceBridgeEngine::getCachesDirectoryPath() {
  if (!cachesDirectoryPath_.empty()) return cachesDirectoryPath_;
  deleteOldCaches();
  std::string path = getCachesDirectoryPathJNI();
  if (path.empty()) return path;
  if (!bridge::isDirectory(path)) bridge::makeDirectories(path);
  return cachesDirectoryPath_ = path;
}

std::string VDeviceBridgeEngine::getTemporaryDirectoryPath() {
  if (!temporaryDirectoryPath_.empty()) return temporaryDirectoryPath_;
  deleteOldCaches();
  std::string path = getTemporaryDirectoryPathJNI();
  if (path.empty()) return path;
  if (!bridge::isDirectory(path)) bridge::makeDirectories(path);
  return temporaryDirectoryPath_ = path;
}

bool VDeviceBridgeEngine::cleanTemporaryDirectory() {
  return deleteDirectoryOrFileJNI(getTemporaryDirectoryPath());
}

std::string VDeviceBridgeEngine::getLumekoGallaryHomeDirectoryPath() {
  std::string path = kGalleryHome;
  if (!isFileExistsJNI(path)) bridge::makeDirectories(path);
  return path;
}

VHttpGetResult VDeviceBridgeEngine::httpRequestGet(std::string url) {
  std::string candidate = bridge::downloadCacheFileName();
  auto pieces = bridge::splitAll(downloadURLGetJNI(url, candidate), ":");
  VHttpGetResult result;
  if (pieces.size() == 5 && (pieces[0] == "1" || pieces[0] == "0")) {
    result.isError = pieces[0] != "1";
    result.part2Number = bridge::leadingInteger(pieces[1]);
    result.part3Text = pieces[2];
    result.part4Number = static_cast<std::int32_t>(bridge::leadingInteger(pieces[3]));
    result.part5Number = bridge::leadingInteger(pieces[4]);
    if (!result.isError) result.filePath = candidate;
  }
  return result;
}

}  // namespace VLib

namespace {
// Walks the tree below `root` without changing the working directory; links are removed, never followed.
int removeUnder(const char* path, bool files) {
  if (!path || !*path) return -1;
  std::error_code ec;
  fs::path root(path);
  if (!fs::is_directory(fs::symlink_status(root, ec))) return -1;
  std::vector<fs::path> entries;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    entries.push_back(it->path());
  if (ec) return -1;
  int failures = 0;
  if (files) {
    for (const auto& entry : entries)
      if (!fs::is_directory(fs::symlink_status(entry, ec)) && !fs::remove(entry, ec)) ++failures;
    return failures ? -1 : 0;
  }
  // Deepest first, so each directory is empty when its turn comes; a directory that still holds a file
  // is left and reported.
  std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
    return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
  });
  for (const auto& entry : entries)
    if (fs::is_directory(fs::symlink_status(entry, ec)) && !fs::remove(entry, ec)) ++failures;
  if (!fs::remove(root, ec)) ++failures;
  return failures ? -1 : 0;
}
}  // namespace

int delete_file(const char* path) {
  return removeUnder(path, true);
}
int delete_dir(const char* path) {
  return removeUnder(path, false);
}
