#include "shell/download_dialog.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/data_store.hpp"
#include "bridge/alert_dialog_manager.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/plist.hpp"
#include "engine/random.hpp"
#include "engine/tasks.hpp"
#include "shell/frame.hpp"
#include "shell/packs.hpp"
#include "shell/util.hpp"

using namespace engine;

namespace {
constexpr float kStartDelay = 0.5f, kProgressEvery = 0.2f;
constexpr int kMaxTransfers = 10, kTransferTimeout = 7200;
constexpr const char* kProgressKey = "ECMResourceDownloadLayer.progress";
constexpr const char* kMarkerText = "downloaded\n";

std::string& serverOverride() {
  static std::string url;
  return url;
}

VLib::VDeviceBridgeEngine* device() {
  return VLib::VDeviceBridgeEngine::sharedEngine();
}

// Parent codes whose contents each have a pack of their own beside the family's.
bool hasOwnPacks(const std::string& parent) {
  return parent == "EIST" || parent == "EEK" || parent == "EGR" || parent == "EPS";
}

}  // namespace

void ECMResourceDownloadLayer::setServerOverride(std::string url) {
  serverOverride() = std::move(url);
}

std::string ECMResourceDownloadLayer::failMessage(int code) {
  return fmt::format("データ通信に失敗しました。\n電波の良いところで再度お試しください。\nコード:{}", code);
}

std::string ECMResourceDownloadLayer::installFailMessage(int code) {
  return fmt::format(
      "ダウンロードしたデータが壊れていたため、コンテンツをインストールできませんでした。\nもう一度お試しくだ"
      "さい。\nコード:{}",
      code);
}

std::string ECMResourceDownloadLayer::takeContentToFetchAgain() {
  auto* store = VDataStore::instance();
  std::string code = std::exchange(store->unopenedContent, std::string());
  if (code.empty()) return code;
  if (store->freshlyFetchedContent == code) {
    store->freshlyFetchedContent.clear();
    forgetPacksOf(code);  // the next tap fetches them again, in case the server has mended them
    device()->showDialog(kInstallFailTitle, installFailMessage(kPackIncomplete));
    return {};
  }
  store->refetchContent = code;
  return code;
}

void ECMResourceDownloadLayer::forgetPacksOf(const std::string& content) {
  auto info = ECMUtil::getGameInfoByName(content);
  if (!info) return;
  auto manager = packs::newManager();
  _forget(*manager, info->getGameCodeParent());
  if (hasOwnPacks(info->getGameCodeParent())) _forget(*manager, info->getUGameName());
}

void ECMResourceDownloadLayer::_forget(VResManager& manager, const std::string& code) {
  std::string directory = VAppCommonUtil::getAppResourcesDirectoryPath();
  packs::forget(manager, code);
  Files::instance().remove(directory + "/" + code + ".dat");
  Files::instance().remove(directory + "/" + app::manifest::fileName(code));
}

std::string ECMResourceDownloadLayer::progressText(std::int64_t received, std::int64_t expected) {
  // A server that announces no size gets no percentage rather than an infinite one.
  if (expected <= 0) return "downloading...";
  float p = static_cast<float>(received) / static_cast<float>(expected) * 100.0f;
  p = std::clamp(p, 0.0f, 100.0f);
  return fmt::format("downloading...{:3.0f}%", p);
}

Ptr<ECMResourceDownloadLayer> ECMResourceDownloadLayer::create(const std::string& code, Node* target,
                                                               DialogListener complete, void* completeData,
                                                               DialogListener close, void* closeData) {
  auto dialog = make<ECMResourceDownloadLayer>();
  dialog->closeOnOutsideTap = false;
  dialog->setGameName(code);
  dialog->setProtocol(target, std::move(complete), completeData, std::move(close), closeData);
  dialog->init();
  return dialog;
}

ECMResourceDownloadLayer::ECMResourceDownloadLayer() = default;

ECMResourceDownloadLayer::~ECMResourceDownloadLayer() {
  *alive = false;
  resManager = nullptr;
  downloadState = kDestroyed;
  downloader.reset();  // ends its transfers; none of their callbacks arrives after this
}

bool ECMResourceDownloadLayer::init() {
  if (!ECMBaseDialogLayer::init()) return false;
  _preLoadSounds();
  Vec2 vs = visibleSize();
  addChild(LayerColor::create({0, 0, 0, kDimAlpha}, vs.x, vs.y), 0);
  DownloaderHints hints;
  hints.countOfMaxProcessingTasks = kMaxTransfers;
  hints.timeoutInSeconds = kTransferTimeout;
  hints.tempFileNameSuffix = ".tmp";
  downloader = std::make_unique<Downloader>(hints);
  auto label =
      Label::createWithTTF("", "fonts/arial.ttf", 14, {vs.x, 30}, TextHAlign::Center, TextVAlign::Top);
  label->setTextColor({255, 255, 255, 255});
  label->setPosition(vs.x / 2, vs.y / 2 - 40);
  progressLabel = label.get();
  addChild(label, 1);
  return true;
}

void ECMResourceDownloadLayer::onEnterTransitionDidFinish() {
  ECMBaseDialogLayer::onEnterTransitionDidFinish();
  after(kStartDelay, [this] { _onEnterLater(); });
}

void ECMResourceDownloadLayer::_onEnterLater() {
  _playTheme();
  _startDownload();
}

void ECMResourceDownloadLayer::onExit() {
  ECMBaseDialogLayer::onExit();
}

std::string ECMResourceDownloadLayer::_packPath(const std::string& code, const char* extension) const {
  return VAppCommonUtil::getAppResourcesDirectoryPath() + "/" + code + extension;
}

void ECMResourceDownloadLayer::_startDownload() {
  Ptr<Node> keep(this);
  device()->enableNativeIndicator();
  downloadIndex = 0;
  auto info = ECMUtil::getGameInfoByName(getGameName());
  if (!info) {
    _returnPreviousScene();
    return;
  }
  contentCode = info->getUGameName();
  parentCode = info->getGameCodeParent();
  auto* store = VDataStore::instance();
  // Sent by a shelf after this content's game could not open: its packs come again, whatever is recorded.
  bool fetchAgain = store->refetchContent == getGameName();
  if (fetchAgain) store->refetchContent.clear();
  std::string appVersion = device()->getAppVer();
  if (!_readShippedLists(appVersion)) {
    _dlSeqEndNg(kShippedListBad);
    return;
  }
  std::vector<std::string> published;
  for (auto& record : metadataRecords) published.push_back(record->getAppCode());
  if (int left = packs::removeLeftovers(VAppCommonUtil::getAppResourcesDirectoryPath(), published))
    log("downloaded resources: {} files left by an earlier run removed", left);
  if (fetchAgain) {
    _forget(*resManager, parentCode);
    if (hasOwnPacks(parentCode)) _forget(*resManager, contentCode);
  }
  downloadCodes.clear();
  downloadUrls.clear();
  _checkNeedToDL(parentCode, appVersion);
  if (hasOwnPacks(parentCode)) _checkNeedToDL(contentCode, appVersion);
  store->freshlyFetchedContent = fetchAgain || !downloadCodes.empty() ? getGameName() : std::string();
  if (downloadCodes.empty()) {
    device()->disableNativeIndicator();
    completedCallback();
    return;
  }
  _dlSeq1();
}

bool ECMResourceDownloadLayer::_readShippedLists(const std::string&) {
  if (!serverOverride().empty()) {
    serverUrl = serverOverride();
  } else {
    ValueVector servers = plist::vectorFromFile(VUtil::getResourcesPathByLocal("plists/", kServerListFile));
    if (servers.empty()) return false;  // nowhere to fetch from
    serverUrl =
        servers[static_cast<std::size_t>(randomInt(0, static_cast<int>(servers.size()) - 1))].asString();
  }
  resManager = packs::newManager();
  ValueVector records = plist::vectorFromFile(VUtil::getResourcesPathByLocal("plists/", kMetadataFile));
  metadataRecords.clear();
  for (const Value& v : records) {
    if (v.type() != Value::Type::Map) return false;
    auto record = packs::metadataFrom(v.asValueMap());
    if (!record) return false;  // a record without all four keys
    metadataRecords.push_back(record);
  }
  packs::setServerRecords(*resManager, metadataRecords);
  return true;
}

void ECMResourceDownloadLayer::_checkNeedToDL(const std::string& code, const std::string& appVersion) {
  // A recorded pack whose files went missing or were cut short since it was unpacked is fetched again,
  // as if it had never come: a content must not start with pictures missing.
  std::string damaged;
  bool published = std::any_of(metadataRecords.begin(), metadataRecords.end(),
                               [&](const Ptr<VResMetadata>& r) { return r->getAppCode() == code; });
  if (published && resManager->savedVersions().count(code) &&
      !packs::installedWhole(VAppCommonUtil::getAppResourcesDirectoryPath(), code, &damaged)) {
    log("pack {}: \"{}\" is missing or damaged, so the pack is fetched again", code, damaged);
    _forget(*resManager, code);
  }
  if (packs::isCurrent(*resManager, code, appVersion)) return;
  std::string relative = _getNeedToDLUrl(code);
  if (relative.empty()) {
    _addKidouJisseki(code, appVersion);
    return;
  }
  downloadCodes.push_back(code);
  downloadUrls.push_back(serverUrl + relative);
}

std::string ECMResourceDownloadLayer::_getNeedToDLUrl(const std::string& code) {
  return packs::newerPackUrl(*resManager, code, device()->getAppVer());
}

void ECMResourceDownloadLayer::_addKidouJisseki(const std::string& code, const std::string& version) {
  packs::record(*resManager, code, version);
}

void ECMResourceDownloadLayer::_dlSeq1() {
  if (downloadIndex < static_cast<int>(downloadCodes.size())) {
    _dlSeq2dlFile();
    return;
  }
  trackEvent("dl_done", getGameName());
  device()->disableNativeIndicator();
  completedCallback();
}

void ECMResourceDownloadLayer::_endDownload() {
  device()->disableNativeIndicator();
  completedCallback();
}

int ECMResourceDownloadLayer::_dlSeq2Progres(void*, double downloadTotal, double downloaded,
                                             double uploadTotal, double uploaded) {
  if (downloadState != kTransferring) return 0;
  expectedBytes = static_cast<std::int64_t>(downloadTotal);
  receivedBytes = static_cast<std::int64_t>(downloaded);
  uploadTotalBytes = static_cast<std::int64_t>(uploadTotal);
  uploadedBytes = static_cast<std::int64_t>(uploaded);
  return 0;
}

void ECMResourceDownloadLayer::_dlSeq2dlFile() {
  const std::string& code = downloadCodes[static_cast<std::size_t>(downloadIndex)];
  const std::string& url = downloadUrls[static_cast<std::size_t>(downloadIndex)];
  downloadState = kTransferring;
  zipPath = _packPath(code, ".zip");
  downloader->onTaskError = [this](const DownloadTask& task, int code, int internal,
                                   const std::string& text) {
    downloadErrorLambda(task, code, internal, text);
  };
  downloader->onTaskProgress = [this](const DownloadTask& task, std::int64_t step, std::int64_t total,
                                      std::int64_t expected) {
    downloadProgressLambda(task, step, total, expected);
  };
  downloader->onFileTaskSuccess = [this](const DownloadTask& task) { downloadSuccessLambda(task); };
  downloader->createDownloadFileTask(url, zipPath, "");
  schedule([this](float) { _perKanshi(); }, kProgressKey, kProgressEvery);
}

// The downloader's reports of success and failure are acted on at the next step, outside its own call,
// because acting may end the dialog and with it the downloader.
void ECMResourceDownloadLayer::downloadErrorLambda(const DownloadTask&, int, int, const std::string&) {
  after(0, [this] {
    // Only the transfer under way may fail the run; a late report of an old one is ignored.
    if (downloadState == kTransferring) _dlSeqEndNg(kTransferFailed);
  });
}

void ECMResourceDownloadLayer::downloadProgressLambda(const DownloadTask&, std::int64_t, std::int64_t total,
                                                      std::int64_t expected) {
  if (downloadState != kTransferring) return;
  expectedBytes = expected;
  receivedBytes = total;
}

void ECMResourceDownloadLayer::downloadSuccessLambda(const DownloadTask&) {
  after(0, [this] {
    if (downloadState != kTransferring) return;
    unschedule(kProgressKey);
    after(0, [this] { _dlSeq2dlBarFull(); });
    if (Files::instance().exists(zipPath))
      _dlSeq3zipExtract();
    else
      _dlSeqEndNg(kArchiveMissing);
  });
}

void ECMResourceDownloadLayer::_perKanshi() {
  if (receivedBytes >= 1 && progressLabel)
    progressLabel->setString(progressText(receivedBytes, expectedBytes));
}

void ECMResourceDownloadLayer::_dlSeq2dlBarFull() {}

void ECMResourceDownloadLayer::_dlSeq3zipExtract() {
  std::string code = downloadCodes[static_cast<std::size_t>(downloadIndex)];
  std::string path = zipPath;
  std::weak_ptr<bool> guard = alive;
  // A damaged or incomplete pack must never be recorded as current: the whole archive is checked
  // against the pack's manifest before anything of it is unpacked.
  auto check = std::make_shared<app::manifest::ArchiveCheck>();
  TaskPool::instance().enqueue(
      "other", [path, code, check] { *check = packs::checkArchive(path, code); },
      [this, guard, code, path, check] {
        auto live = guard.lock();
        if (!live || !*live || downloadState != kTransferring) return;
        if (check->outcome != app::manifest::ArchiveCheck::kIntact) {
          log("pack {}: {}", code, check->error);
          _dlSeq4BUnzipError(code, check->outcome == app::manifest::ArchiveCheck::kIncomplete
                                       ? kPackIncomplete
                                       : kUnpackFailed);
          return;
        }
        unpackedFiles = std::move(check->files);
        zipLoader = packs::unpackNextTo(path, code, [this, guard, code](bool ok) {
          auto stillLive = guard.lock();
          if (!stillLive || !*stillLive || downloadState != kTransferring) return;
          if (ok)
            _dlSeq4AUnzipCompleted(code);
          else
            _dlSeq4BUnzipError(code);
        });
      });
}

void ECMResourceDownloadLayer::_dlSeq4AUnzipCompleted(const std::string& code) {
  Ptr<Node> keep(this);
  device()->deleteDirectoryOrFile(_packPath(code, ".zip"));
  zipLoader = nullptr;
  // The files are looked for where the content will read them before the pack is marked and recorded.
  std::string damaged;
  std::string directory = VAppCommonUtil::getAppResourcesDirectoryPath();
  if (!packs::keepManifest(directory, code, unpackedFiles, &damaged)) {
    log("pack {}: \"{}\" is not in place after unpacking", code, damaged);
    Files::instance().remove(directory + "/" + app::manifest::fileName(code));
    _dlSeqEndNg(kPackIncomplete);
    return;
  }
  Files::instance().writeText(_packPath(code, ".dat"), kMarkerText);
  _addKidouJisseki(code, device()->getAppVer());
  _dlSeqEndOk();
}

void ECMResourceDownloadLayer::_dlSeqEndOk() {
  downloadState = kIdle;
  ++downloadIndex;
  _dlSeq1();
}

void ECMResourceDownloadLayer::_dlSeq4BUnzipError(const std::string& code, int failCode) {
  Ptr<Node> keep(this);
  Files::instance().remove(_packPath(code, ".zip"));
  zipLoader = nullptr;
  _dlSeqEndNg(failCode);
}

void ECMResourceDownloadLayer::_dlSeqEndNg(int code) {
  Ptr<Node> keep(this);
  downloadState = kIdle;
  unschedule(kProgressKey);
  if (isInstallFailure(code)) {
    // The pack came, but not whole: trying again fetches it afresh, and giving up goes back. The busy
    // indicator is off while the question is open.
    device()->showDialogWithTarget(this, kInstallDialogTag, kInstallFailTitle, installFailMessage(code),
                                   kGiveUpText, kTryAgainText);
    if (VAlertDialogManager::sharedManager()->delegate() == this) {
      device()->disableNativeIndicator();
      return;
    }
    // The question could not be put (the device opened no dialog): say so and go back, as for any
    // other failure, rather than wait for an answer that never comes.
    device()->showDialog(kInstallFailTitle, installFailMessage(code));
    _returnPreviousScene();
    return;
  }
  device()->showDialog(kFailTitle, failMessage(code));
  _returnPreviousScene();
}

void ECMResourceDownloadLayer::dialogButtonCallback(int tag, int buttonIndex) {
  if (tag != kInstallDialogTag) return;
  if (buttonIndex == kTryAgain) {
    _startDownload();
    return;
  }
  trackEvent("dl_failed", gameName);
  closeCallback();
}

void ECMResourceDownloadLayer::_returnPreviousScene() {
  trackEvent("dl_failed", gameName);
  device()->disableNativeIndicator();
  closeCallback();
}
