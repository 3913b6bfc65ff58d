/*
 * Declares the calls through which C++ code reaches the Java classes named below. Results return
 * directly, while the end of a view is reported later through a separate callback, as VUIView
 * does. A default can equal a real result, so bridge::lastCallAnswered(), read on the same thread
 * before another call, tells a missing method from an answer. C linkage leaves parameter types out
 * of the symbol, so a declaration that disagrees with its definition can still link; change both
 * together.
 */
#pragma once
// The native wrappers of the Java side's static methods: one plain function for each Java method, each
// one typed call with the method's class path, name, signature and default. They keep C linkage because
// their names are part of the bridge's interface.

#include <string>

namespace bridge {
// The status text a download method gives when it is missing: status 0 and four fields of -1.
inline constexpr const char* kDownloadFailed = "0:-1:-1:-1:-1";
// Class paths use slashes, as JNI class lookup expects. TableTransport compares them character by
// character, so a changed path no longer finds entries stored under the old one.
inline constexpr const char* kDeviceBridge = "com/brunelt/lumeko/lib/devicebridge/DeviceBridge";
inline constexpr const char* kNoiseManager = "com/brunelt/lumeko/lib/devicebridge/sound/NoiseManager";
inline constexpr const char* kVBridge = "com/brunelt/divovadizirarerorav/VBridge";
inline constexpr const char* kEBridge = "com/brunelt/divovadizirarerorav/EBridge";
}  // namespace bridge

extern "C" {
void enableNativeIndicatorJNI();
void disableNativeIndicatorJNI();
void enableAutoSleepJNI();
void disableAutoSleepJNI();
bool openURIJNI(const std::string& a0, const std::string& a1, const std::string& a2);
bool canOpenURIJNI(const std::string& a0, const std::string& a1);
std::string getVersionNameJNI();
std::string getUUIDJNI();
std::string getOSVerJNI();
std::string getDeviceNameJNI();
std::string getPlatformJNI();
std::string getAppPackageNameJNI();
void changeOrientationJNI(int a0);
std::string getSurfaceFrameSizeJNI();
std::string getVisibleFrameSizeJNI();
void setClipboardTextJNI(const std::string& a0);
std::string getClipboardTextJNI();
int getDeviceNativeOrientationJNI();
void showStatusBarJNI();
void hideStatusBarJNI();
bool regexCheckJNI(const std::string& a0, const std::string& a1);
// The pointer carries no length of its own, and the transport reads byte arguments during the
// call, so a2 has to stay valid until this returns.
bool writeDataToPngJNI(int a0, int a1, const unsigned char* a2, long long a3, const std::string& a4);
bool imageResizeJNI(const std::string& a0, const std::string& a1, int a2, int a3);
// Gives no outcome itself: VUIView stores its receiver first, then calls this and checks
// lastCallAnswered() to decide whether the receiver keeps waiting.
void viewInnerWebViewJni(const std::string& a0);
void viewInnerMovieViewJni(const std::string& a0, bool a1);
// Needs a name of its own because functions with C linkage cannot be overloaded, and its
// parameters equal those of the wrapper above.
void viewInnerMovieViewJniWithSeek(const std::string& a0, bool a1);
void viewInnerMailViewJni(const std::string& a0, const std::string& a1, const std::string& a2,
                          const std::string& a3);
void viewMediaFolderJni();
void showMessageJNI(const std::string& a0);
void setIsHandleBackKeyForAppExitJNI(bool a0);
bool isRunOnTVJNI();
void showDialogRenzokuJni(const std::string& a0, const std::string& a1);
void showDialogWithTitleJni(const std::string& a0, const std::string& a1, const std::string& a2,
                            const std::string& a3, const std::string& a4);
void viewInputFormTextJni(int a0, const std::string& a1, const std::string& a2, int a3);
void viewInputFormDateYmdJni(int a0, const std::string& a1, const std::string& a2, const std::string& a3);
int mbStrLenJNI(const std::string& a0);
std::string mbSubStrJNI(const std::string& a0, int a1, int a2);
int getSoundTimeJNI(const std::string& a0);
void shortVibrateJNI();
void callMediaScanJni(const std::string& a0, const std::string& a1);
std::string copyToMediaFolderJNI(const std::string& a0, const std::string& a1, const std::string& a2,
                                 const std::string& a3);
std::string getDocumentDirectoryPathJNI();
std::string getPreferencePanesDirectoryPathJNI();
std::string getCachesDirectoryPathJNI();
std::string getTemporaryDirectoryPathJNI();
std::string __old__getAndroidFilesDirJNI();
std::string __old__getAndroidCacheDirJNI();
bool isFileExistsJNI(const std::string& a0);
bool deleteDirectoryOrFileJNI(const std::string& a0);
// The result is an int and callJava accepts only the exact reply type, so a table handler that
// answers true instead of 1 yields the default.
int renameJNI(const std::string& a0, const std::string& a1);
int fileCopyJNI(const std::string& a0, const std::string& a1);
std::string downloadURLGetJNI(const std::string& a0, const std::string& a1);
std::string downloadURLPostJNI(const std::string& a0, const std::string& a1, const std::string& a2);
std::string downloadURLWithFileJNI(const std::string& a0, const std::string& a1, const std::string& a2,
                                   const std::string& a3);
int getNaturalOrientationJNI();
bool checkNetworkConnectJNI();
bool isExternalMediaMountedJNI();
// Reply has no 64-bit alternative, so a size cannot exceed 2147483647 in whatever unit the Java
// side uses.
int getFreeMemorySizeJNI();
int getFreeStorageSizeJNI();
bool isExistAppJNI(const std::string& a0);
bool openAppJNI(const std::string& a0);
void recordStartJNI();
void recordStopJNI();
void recordEndJNI();
bool isTalkingJNI();
bool isStartJNI();
bool isRecordJNI();
void setRecordFileNameJNI(const std::string& a0);
void setRecordSoundRateJNI(float a0);
float getRecordLevelJNI();
void addFuchiViewJNI();
void removeFuchiViewJNI();
void hideSystemUIJNI();
bool isTabletJNI();
void checkPermissionJNI();
// A table handler may answer a dialog in place, before this returns, so whatever takes the answer
// has to be set up before the call.
void showBackDialogJNI(const std::string& a0, const std::string& a1, const std::string& a2,
                       const std::string& a3, const std::string& a4);
bool isOldKiyakuAgreeJNI();
}
