#include "bridge/jni_wrappers.hpp"

#include "bridge/transport.hpp"

using bridge::kDeviceBridge;
using bridge::kDownloadFailed;
using bridge::kEBridge;
using bridge::kNoiseManager;
using bridge::kVBridge;

extern "C" {
void enableNativeIndicatorJNI() {
  bridge::callJavaVoid(kDeviceBridge, "enableIndicator", "()V");
}
void disableNativeIndicatorJNI() {
  bridge::callJavaVoid(kDeviceBridge, "disableIndicator", "()V");
}
void enableAutoSleepJNI() {
  bridge::callJavaVoid(kDeviceBridge, "enableAutoSleep", "()V");
}
void disableAutoSleepJNI() {
  bridge::callJavaVoid(kDeviceBridge, "disableAutoSleep", "()V");
}
bool openURIJNI(const std::string& a0, const std::string& a1, const std::string& a2) {
  return bridge::callJava<bool>(kDeviceBridge, "openURI",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", false, a0, a1,
                                a2);
}
bool canOpenURIJNI(const std::string& a0, const std::string& a1) {
  return bridge::callJava<bool>(kDeviceBridge, "canOpenURI", "(Ljava/lang/String;Ljava/lang/String;)Z", false,
                                a0, a1);
}
std::string getVersionNameJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getVersionName", "()Ljava/lang/String;",
                                       std::string(""));
}
std::string getUUIDJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getUUID", "()Ljava/lang/String;", std::string(""));
}
std::string getOSVerJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getOSVer", "()Ljava/lang/String;", std::string(""));
}
std::string getDeviceNameJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getDeviceName", "()Ljava/lang/String;",
                                       std::string(""));
}
std::string getPlatformJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getPlatform", "()Ljava/lang/String;", std::string(""));
}
std::string getAppPackageNameJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getAppPackageName", "()Ljava/lang/String;",
                                       std::string(""));
}
void changeOrientationJNI(int a0) {
  bridge::callJavaVoid(kDeviceBridge, "changeOrientation", "(I)I", std::int32_t(a0));
}
std::string getSurfaceFrameSizeJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getSurfaceFrameSize", "()Ljava/lang/String;",
                                       std::string(""));
}
std::string getVisibleFrameSizeJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getVisibleFrameSize", "()Ljava/lang/String;",
                                       std::string(""));
}
void setClipboardTextJNI(const std::string& a0) {
  bridge::callJavaVoid(kDeviceBridge, "setClipboardText", "(Ljava/lang/String;)V", a0);
}
std::string getClipboardTextJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getClipboardText", "()Ljava/lang/String;",
                                       std::string(""));
}
int getDeviceNativeOrientationJNI() {
  return bridge::callJava<std::int32_t>(kDeviceBridge, "getDeviceNativeOrientation", "()I", -1);
}
void showStatusBarJNI() {
  bridge::callJavaVoid(kDeviceBridge, "showStatusBar", "()V");
}
void hideStatusBarJNI() {
  bridge::callJavaVoid(kDeviceBridge, "hideStatusBar", "()V");
}
bool regexCheckJNI(const std::string& a0, const std::string& a1) {
  return bridge::callJava<bool>(kDeviceBridge, "regexCheck", "(Ljava/lang/String;Ljava/lang/String;)Z", false,
                                a0, a1);
}
bool writeDataToPngJNI(int a0, int a1, const unsigned char* a2, long long a3, const std::string& a4) {
  return bridge::callJava<bool>(kDeviceBridge, "writeDataToPng", "(II[BJLjava/lang/String;)Z", false,
                                std::int32_t(a0), std::int32_t(a1), bridge::Bytes{a2, std::size_t(a3)},
                                std::int64_t(a3), a4);
}
bool imageResizeJNI(const std::string& a0, const std::string& a1, int a2, int a3) {
  return bridge::callJava<bool>(kDeviceBridge, "imageResize", "(Ljava/lang/String;Ljava/lang/String;II)Z",
                                false, a0, a1, std::int32_t(a2), std::int32_t(a3));
}
void viewInnerWebViewJni(const std::string& a0) {
  bridge::callJavaVoid(kDeviceBridge, "viewInnerWebView", "(Ljava/lang/String;)I", a0);
}
void viewInnerMovieViewJni(const std::string& a0, bool a1) {
  bridge::callJavaVoid(kDeviceBridge, "viewInnerMovieView", "(Ljava/lang/String;Z)I", a0, a1);
}
void viewInnerMovieViewJniWithSeek(const std::string& a0, bool a1) {
  bridge::callJavaVoid(kDeviceBridge, "viewInnerMovieViewWithSeek", "(Ljava/lang/String;Z)I", a0, a1);
}
void viewInnerMailViewJni(const std::string& a0, const std::string& a1, const std::string& a2,
                          const std::string& a3) {
  bridge::callJavaVoid(kDeviceBridge, "viewInnerMailView",
                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I", a0, a1,
                       a2, a3);
}
void viewMediaFolderJni() {
  bridge::callJavaVoid(kDeviceBridge, "viewMediaFolder", "()I");
}
void showMessageJNI(const std::string& a0) {
  bridge::callJavaVoid(kDeviceBridge, "showMessage", "(Ljava/lang/String;)V", a0);
}
void setIsHandleBackKeyForAppExitJNI(bool a0) {
  bridge::callJavaVoid(kDeviceBridge, "setIsHandleBackKeyForAppExit", "(Z)V", a0);
}
bool isRunOnTVJNI() {
  return bridge::callJava<bool>(kDeviceBridge, "isRunOnTV", "()Z", false);
}
void showDialogRenzokuJni(const std::string& a0, const std::string& a1) {
  bridge::callJavaVoid(kDeviceBridge, "showDialogRenzoku", "(Ljava/lang/String;Ljava/lang/String;)I", a0, a1);
}
void showDialogWithTitleJni(const std::string& a0, const std::string& a1, const std::string& a2,
                            const std::string& a3, const std::string& a4) {
  bridge::callJavaVoid(
      kDeviceBridge, "showDialogWithTitle",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I", a0, a1,
      a2, a3, a4);
}
void viewInputFormTextJni(int a0, const std::string& a1, const std::string& a2, int a3) {
  bridge::callJavaVoid(kDeviceBridge, "viewInputFormText", "(ILjava/lang/String;Ljava/lang/String;I)I",
                       std::int32_t(a0), a1, a2, std::int32_t(a3));
}
void viewInputFormDateYmdJni(int a0, const std::string& a1, const std::string& a2, const std::string& a3) {
  bridge::callJavaVoid(kDeviceBridge, "viewInputFormDateYmd",
                       "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)I", std::int32_t(a0), a1, a2,
                       a3);
}
int mbStrLenJNI(const std::string& a0) {
  return bridge::callJava<std::int32_t>(kDeviceBridge, "mbStrLen", "(Ljava/lang/String;)I", 0, a0);
}
std::string mbSubStrJNI(const std::string& a0, int a1, int a2) {
  return bridge::callJava<std::string>(kDeviceBridge, "mbSubStr", "(Ljava/lang/String;II)Ljava/lang/String;",
                                       std::string(""), a0, std::int32_t(a1), std::int32_t(a2));
}
int getSoundTimeJNI(const std::string& a0) {
  return bridge::callJava<std::int32_t>(kDeviceBridge, "getSoundTime", "(Ljava/lang/String;)I", -1, a0);
}
void shortVibrateJNI() {
  bridge::callJavaVoid(kDeviceBridge, "shortVibrate", "()I");
}
void callMediaScanJni(const std::string& a0, const std::string& a1) {
  bridge::callJavaVoid(kDeviceBridge, "callMediaScan", "(Ljava/lang/String;Ljava/lang/String;)I", a0, a1);
}
std::string copyToMediaFolderJNI(const std::string& a0, const std::string& a1, const std::string& a2,
                                 const std::string& a3) {
  return bridge::callJava<std::string>(
      kDeviceBridge, "copyToMediaFolder",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
      std::string(""), a0, a1, a2, a3);
}
std::string getDocumentDirectoryPathJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getDocumentDirectoryPath", "()Ljava/lang/String;",
                                       std::string(""));
}
std::string getPreferencePanesDirectoryPathJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getPreferencePanesDirectoryPath",
                                       "()Ljava/lang/String;", std::string(""));
}
std::string getCachesDirectoryPathJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;",
                                       std::string(""));
}
std::string getTemporaryDirectoryPathJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getTemporaryDirectoryPath", "()Ljava/lang/String;",
                                       std::string(""));
}
std::string __old__getAndroidFilesDirJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getFilesDir", "()Ljava/lang/String;", std::string(""));
}
std::string __old__getAndroidCacheDirJNI() {
  return bridge::callJava<std::string>(kDeviceBridge, "getCacheDir", "()Ljava/lang/String;", std::string(""));
}
bool isFileExistsJNI(const std::string& a0) {
  return bridge::callJava<bool>(kDeviceBridge, "isFileExists", "(Ljava/lang/String;)Z", false, a0);
}
bool deleteDirectoryOrFileJNI(const std::string& a0) {
  return bridge::callJava<bool>(kDeviceBridge, "deleteDirectoryOrFile", "(Ljava/lang/String;)Z", false, a0);
}
int renameJNI(const std::string& a0, const std::string& a1) {
  return bridge::callJava<std::int32_t>(kDeviceBridge, "rename", "(Ljava/lang/String;Ljava/lang/String;)I",
                                        -1, a0, a1);
}
int fileCopyJNI(const std::string& a0, const std::string& a1) {
  return bridge::callJava<std::int32_t>(kDeviceBridge, "fileCopy", "(Ljava/lang/String;Ljava/lang/String;)I",
                                        -1, a0, a1);
}
std::string downloadURLGetJNI(const std::string& a0, const std::string& a1) {
  return bridge::callJava<std::string>(kDeviceBridge, "downloadURLGet",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                       std::string(kDownloadFailed), a0, a1);
}
std::string downloadURLPostJNI(const std::string& a0, const std::string& a1, const std::string& a2) {
  return bridge::callJava<std::string>(
      kDeviceBridge, "downloadURLPost",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
      std::string(kDownloadFailed), a0, a1, a2);
}
std::string downloadURLWithFileJNI(const std::string& a0, const std::string& a1, const std::string& a2,
                                   const std::string& a3) {
  return bridge::callJava<std::string>(
      kDeviceBridge, "downloadURLWithFile",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
      std::string(kDownloadFailed), a0, a1, a2, a3);
}
int getNaturalOrientationJNI() {
  return bridge::callJava<std::int32_t>(kDeviceBridge, "getNaturalOrientation", "()I", -1);
}
bool checkNetworkConnectJNI() {
  return bridge::callJava<bool>(kDeviceBridge, "checkNetworkConnect", "()Z", false);
}
bool isExternalMediaMountedJNI() {
  return bridge::callJava<bool>(kDeviceBridge, "isExternalMediaMounted", "()Z", false);
}
int getFreeMemorySizeJNI() {
  return bridge::callJava<std::int32_t>(kDeviceBridge, "getFreeMemorySize", "()I", -1);
}
int getFreeStorageSizeJNI() {
  return bridge::callJava<std::int32_t>(kDeviceBridge, "getFreeStorageSize", "()I", -1);
}
bool isExistAppJNI(const std::string& a0) {
  return bridge::callJava<bool>(kDeviceBridge, "isExistApp", "(Ljava/lang/String;)Z", false, a0);
}
bool openAppJNI(const std::string& a0) {
  return bridge::callJava<bool>(kDeviceBridge, "openApp", "(Ljava/lang/String;)Z", false, a0);
}
void recordStartJNI() {
  bridge::callJavaVoid(kNoiseManager, "recordStart", "()V");
}
void recordStopJNI() {
  bridge::callJavaVoid(kNoiseManager, "recordStop", "()V");
}
void recordEndJNI() {
  bridge::callJavaVoid(kNoiseManager, "recordEnd", "()V");
}
bool isTalkingJNI() {
  return bridge::callJava<bool>(kNoiseManager, "isTalking", "()Z", false);
}
bool isStartJNI() {
  return bridge::callJava<bool>(kNoiseManager, "isStart", "()Z", false);
}
bool isRecordJNI() {
  return bridge::callJava<bool>(kNoiseManager, "isRecord", "()Z", false);
}
void setRecordFileNameJNI(const std::string& a0) {
  bridge::callJavaVoid(kNoiseManager, "setRecordFileName", "(Ljava/lang/String;)V", a0);
}
void setRecordSoundRateJNI(float a0) {
  bridge::callJavaVoid(kNoiseManager, "setRecordSoundRate", "(F)V", a0);
}
float getRecordLevelJNI() {
  return bridge::callJava<float>(kNoiseManager, "getRecordLevel", "()F", 0.0f);
}
void addFuchiViewJNI() {
  bridge::callJavaVoid(kVBridge, "addFuchiView", "()V");
}
void removeFuchiViewJNI() {
  bridge::callJavaVoid(kVBridge, "removeFuchiView", "()V");
}
void hideSystemUIJNI() {
  bridge::callJavaVoid(kVBridge, "hideSystemUI", "()V");
}
bool isTabletJNI() {
  return bridge::callJava<bool>(kVBridge, "isTablet", "()Z", false);
}
void checkPermissionJNI() {
  bridge::callJavaVoid(kVBridge, "checkPermission", "()V");
}
void showBackDialogJNI(const std::string& a0, const std::string& a1, const std::string& a2,
                       const std::string& a3, const std::string& a4) {
  bridge::callJavaVoid(
      kVBridge, "showBackDialog",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", a0, a1,
      a2, a3, a4);
}
bool isOldKiyakuAgreeJNI() {
  return bridge::callJava<bool>(kEBridge, "isOldKiyakuAgree", "()Z", false);
}
}
