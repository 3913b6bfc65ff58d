#include "bridge/entry_points.hpp"

#include "bridge/activity_bridge.hpp"
#include "bridge/alert_dialog_manager.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/download_cache.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/result_callbacks.hpp"
#include "bridge/ui_view.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/main_thread.hpp"
#include "engine/settings.hpp"

namespace bridge::entry {
namespace {

VLib::VDeviceBridgeEngine* facade() {
  return VLib::VDeviceBridgeEngine::sharedEngine();
}

// A cloud result reaches its requester 0.1 s later on the main thread. The wait does not belong to the
// running scene, so a scene change in between does not lose it.
constexpr double kResultDelay = 0.1;

void deliver(const char* slot, VFIRUtilCallbackManager::Result record) {
  engine::runOnMainThread([slot, record = std::move(record)]() mutable {
    bridge::runAfter(kResultDelay, [slot, record = std::move(record)]() mutable {
      VFIRUtilCallbackManager::instance()->executeFunc(slot, std::move(record));
    });
  });
}

void deliverStatus(const char* slot, int status) {
  deliver(slot, {{"resultStatus", std::to_string(status)}});
}

void dispatch(const char* name) {
  engine::Director::instance().eventDispatcher().dispatchCustomEvent(name);
}

void backKeyLambdaBody() {
  VLib::VDeviceBridgeEngine::sharedEngine()->deviceBackKeyCallback();
}

}  // namespace

void viewInnerWebViewCallback() {
  VUIView::instance()->callBackviewBrowser();
}
void viewInnerMovieViewCallback() {
  VUIView::instance()->callBackviewMovie();
}
void viewInnerMovieViewWithSeekCallback() {
  VUIView::instance()->callBackviewMovieWithSeek();
}
void viewInnerMailViewCallback() {
  VUIView::instance()->callBackviewMail();
}
void viewMediaFolderCallback(std::string path) {
  VUIView::instance()->callBackviewMediaFolder(std::move(path));
}
void showDialogWithTitleCallback(int buttonIndex) {
  VAlertDialogManager::sharedManager()->alertViewCallback(buttonIndex);
}
void viewInputFormTextCallback(bool result, int tag, std::string text) {
  VInputForm::instance()->callBackviewInputFormText(result, tag, std::move(text));
}
void viewInputFormDateYmdCallback(bool result, int tag, std::string year, std::string month,
                                  std::string day) {
  VInputForm::instance()->callBackviewInputFormDateYmd(result, tag, std::move(year), std::move(month),
                                                       std::move(day));
}
void userDefaultsSetStringForKey(std::string key, std::string value) {
  engine::Settings::instance().setString(key, std::move(value));
}
void userDefaultsSetBoolForKey(std::string key, bool value) {
  engine::Settings::instance().setBool(key, value);
}
void userDefaultsSetIntegerForKey(std::string key, int value) {
  engine::Settings::instance().setInt(key, value);
}
void userDefaultsFlush() {
  engine::Settings::instance().flush();
}
std::string getDocumentDirectoryPath() {
  return facade()->getDocumentDirectoryPath();
}
std::string getPreferencePanesDirectoryPath() {
  return facade()->getPreferencePanesDirectoryPath();
}
std::string getCachesDirectoryPath() {
  return facade()->getCachesDirectoryPath();
}
std::string getTemporaryDirectoryPath() {
  return facade()->getTemporaryDirectoryPath();
}
std::string getDownloadCacheDirPath() {
  return bridge::downloadCacheDirPath();
}
std::string getDownloadCacheFileNameWithoutExt() {
  return bridge::downloadCacheFileNameWithoutExt();
}
std::string getDownloadCacheFileName() {
  return bridge::downloadCacheFileName();
}
void deviceBackKeyCallback() {
  engine::runOnMainThread(backKeyLambdaBody);
}

void appexit() {
  bridge::hostHooks().endMainLoop();
}
void backDialogCallback(int buttonIndex) {
  dispatch(buttonIndex == 1 ? "backkeyDialogClosed_yes" : "backkeyDialogClosed_no");
}
void requestPermissionCallback() {
  dispatch("requestPermission");
}
void returnCpp(int value) {
  VBridgeCallbackManager::instance()->executeFunc(value);
}

void getDataDidFinish(int status, std::string data) {
  deliver("getDataDidFinish", {{"resultStatus", std::to_string(status)}, {"mapStr", std::move(data)}});
}
void updateDataDidFinish(int status) {
  deliverStatus("updateDataDidFinish", status);
}
void updateDataJsonDidFinish(int status) {
  deliverStatus("updateDataJsonDidFinish", status);
}
void updateDataDicDidFinish(int status) {
  deliverStatus("updateDataDicDidFinish", status);
}
void deleteDataDidFinish(int status) {
  deliverStatus("deleteDataDidFinish", status);
}

}  // namespace bridge::entry
