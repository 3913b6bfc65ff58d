#pragma once
// The one object through which every module reaches the device. Most operations forward to one Java
// method; the rest add the rules of directories, orientation, the back key, dialogs and sound lengths.
//
// It is an engine node, so that it can own timers and actions like any other, but it never joins the
// scene graph; the one instance is held by the facade itself and lives to the end of the process.

#include <cstdint>
#include <string>

#include "bridge/delegates.hpp"
#include "bridge/host_hooks.hpp"
#include "engine/node.hpp"

namespace VLib {

struct VHttpGetResult {
  bool isError = true;
  std::string errorMessage;
  std::int64_t part2Number = -1;
  std::int64_t part5Number = -1;
  std::string part3Text;
  std::int32_t part4Number = -1;
  std::string filePath;
};

class VDeviceBridgeEngine : public engine::Node, public VDeviceBridgeRecordDelegate {
 public:
  static VDeviceBridgeEngine* sharedEngine();
  // Forgets the instance so that a test, or the desktop's next launch in the same process, starts
  // afresh; the app never calls it.
  static void resetForTesting();
  ~VDeviceBridgeEngine() override = default;

  // Forwarded to Java as they are.
  void enableNativeIndicator();
  void disableNativeIndicator();
  void enableAutoSleep();
  void disableAutoSleep();
  bool openURI(std::string a, std::string b, std::string c);
  bool canOpenURI(std::string a, std::string b);
  std::string getUUID();
  std::string getAppVer();
  std::string getOSVer();
  std::string getDeviceName();
  std::string getPlatform();
  std::string getAppPackageName();
  void setClipboardText(std::string text);
  std::string getClipboardText();
  int getDeviceNativeOrientation();
  void showStatusBar();
  void hideStatusBar();
  void showMessage(std::string text);
  bool isRunOnTV();
  bool regexCheck(std::string pattern, std::string text);
  bool writeDataToPng(int width, int height, const unsigned char* bytes, long long count, std::string path);
  bool imageResize(std::string source, std::string destination, bridge::Size size);
  int mbStrLen(std::string text);
  std::string mbSubStr(std::string text, int start, int length);
  void shortVibrate();
  void recordStart();
  void recordStop();
  void recordEnd();
  bool isTalking() override;
  bool isStart() override;
  bool isRecord() override;
  void setRecordFileName(std::string name);
  void setRecordSoundRate(float rate);
  float getRecordLevel();
  void callMediaScan(std::string a, std::string b);
  bool fileExists(std::string path);
  std::string copyToMediaFolder(std::string a, std::string b, std::string c, std::string d);
  bool deleteDirectoryOrFile(std::string path);
  std::string __old__getAndroidFilesDir();
  std::string __old__getAndroidCacheDir();
  int rename(std::string from, std::string to);
  int fileCopy(std::string from, std::string to);
  int getNaturalOrientation();
  bool checkNetworkConnect();
  bool isExternalMediaMounted();
  int getFreeMemorySize();
  int getFreeStorageSize();
  bool isExistApp(std::string scheme, std::string id);
  bool openApp(std::string scheme, std::string id);

  // Answered here.
  void recordInit() {}
  void recordStep(float) {}
  bool isCameraAvailable() { return true; }
  int getOrientation() const { return orientation_; }
  void setTalkFlg(bool flag) override { talkFlg_ = flag; }
  void setStartFlg(bool flag) override { startFlg_ = flag; }
  void setRecordFlg(bool flag) override { recordFlg_ = flag; }

  void openURL(std::string url);
  void changeOrientation(int mask);
  void setOrientation(int mask);
  bridge::Size getSurfaceFrameSize();
  bridge::Size getVisibleFrameSize();
  int getStatusBarHeight();

  void setIsHandleBackKeyForAppExit(bool flag);
  void setBackKeyDelegate(VDeviceBridgeBackKeyDelegate* receiver);
  VDeviceBridgeBackKeyDelegate* getBackKeyDelegate() const { return backKeyDelegate_; }
  void deviceBackKeyCallback();

  void showDialog(std::string title, std::string message);
  void showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag, std::string title,
                            std::string message);
  void showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag, std::string title,
                            std::string message, std::string first);
  void showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag, std::string title,
                            std::string message, std::string first, std::string second);
  void showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag, std::string title,
                            std::string message, std::string first, std::string second, std::string third);

  void viewInnerWebView(VDeviceBridgeBrowserDelegate* receiver, std::string url);
  void viewInnerMovieView(VDeviceBridgeMovieDelegate* receiver, std::string path, bool flag);
  void viewInnerMovieViewWithSeek(VDeviceBridgeMovieWithSeekDelegate* receiver, std::string path, bool flag);
  void viewInnerMailView(VDeviceBridgeMailDelegate* receiver, std::string a, std::string b, std::string c,
                         std::string d);
  void choiceMediaFolderImage(VDeviceBridgeMediaFolderDelegate* receiver);
  void viewInputFormText(VDeviceBridgeInputformDelegate* receiver, int tag, std::string a, std::string b,
                         int n);
  void viewInputFormDateYmd(VDeviceBridgeInputformDelegate* receiver, int tag, std::string year,
                            std::string month, std::string day);

  // Seconds; a missing Java method gives -0.001.
  double getSoundTime(std::string path);

  std::string getDocumentDirectoryPath();
  std::string getPreferencePanesDirectoryPath();
  std::string getCachesDirectoryPath();
  std::string getTemporaryDirectoryPath();
  std::string __old__getCachesDirectoryPath();
  bool cleanTemporaryDirectory();
  std::string getLumekoGallaryHomeDirectoryPath();

  VHttpGetResult httpRequestGet(std::string url);

  // The flags as written; the queries above ask the recorder instead.
  bool recordFlg() const { return recordFlg_; }
  bool startFlg() const { return startFlg_; }
  bool talkFlg() const { return talkFlg_; }

 private:
  VDeviceBridgeEngine() = default;
  std::string externalDir();
  void deleteOldCaches();

  std::string documentDirectoryPath_;
  std::string preferencePanesDirectoryPath_;
  std::string cachesDirectoryPath_;
  std::string temporaryDirectoryPath_;
  int orientation_ = 0;
  bool isOrientationSet_ = false;
  bool recordFlg_ = false;
  bool startFlg_ = false;
  bool talkFlg_ = false;
  VDeviceBridgeBackKeyDelegate* backKeyDelegate_ = nullptr;
};

}  // namespace VLib

// Recursive removal without the Java side. Unlike a walk that changes the working directory and ends
// the process on an error, these leave the process as it was and report failure: 0 on success, -1 not.
// `delete_file` removes every file under `path` and keeps the directories; `delete_dir` then removes
// the emptied directories and `path` itself (it refuses to remove files).
int delete_file(const char* path);
int delete_dir(const char* path);
