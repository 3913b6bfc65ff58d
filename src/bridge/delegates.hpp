#pragma once
// The small receiver interfaces through which the bridge reports what the Java side answered. Screens
// implement them beside their node base; the bridge keeps plain pointers, so a receiver must be
// replaced or cleared before it goes away. The dialog's and the input form's receivers clear
// themselves: a screen replaced while its dialog is open must not hear the answer.

#include <string>

namespace bridge {
// A rectangle of the engine's kind; the views' receivers carry one that nothing reads yet.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};
}  // namespace bridge

class VDeviceBridgeDialogDelegate {
 public:
  virtual void dialogButtonCallback(int tag, int buttonIndex) = 0;

 protected:
  ~VDeviceBridgeDialogDelegate();
};

class VDeviceBridgeBackKeyDelegate {
 public:
  virtual void backKeyCallback() = 0;

 protected:
  ~VDeviceBridgeBackKeyDelegate() {}
};

class VDeviceBridgeInputformDelegate {
 public:
  virtual void inputformCallbackText(int tag, bool result, std::string text) = 0;
  virtual void inputformCallbackDateYmd(int tag, bool result, std::string year, std::string month,
                                        std::string day) = 0;

 protected:
  ~VDeviceBridgeInputformDelegate();
};

class VDeviceBridgeBrowserDelegate {
 public:
  virtual void browserCallback() = 0;
  bridge::Rect viewRect;

 protected:
  ~VDeviceBridgeBrowserDelegate() {}
};

class VDeviceBridgeMovieDelegate {
 public:
  virtual void movieCallback() = 0;
  bridge::Rect viewRect;

 protected:
  ~VDeviceBridgeMovieDelegate() {}
};

class VDeviceBridgeMovieWithSeekDelegate {
 public:
  virtual void movieCallback() = 0;
  bridge::Rect viewRect;

 protected:
  ~VDeviceBridgeMovieWithSeekDelegate() {}
};

class VDeviceBridgeMailDelegate {
 public:
  virtual void mailCallback() = 0;
  bridge::Rect viewRect;

 protected:
  ~VDeviceBridgeMailDelegate() {}
};

class VDeviceBridgeMediaFolderDelegate {
 public:
  virtual void mediaFolderCallback(std::string path) = 0;
  bridge::Rect viewRect;

 protected:
  ~VDeviceBridgeMediaFolderDelegate() {}
};

// The recorder's state as the mini-games ask it; the device facade implements it.
class VDeviceBridgeRecordDelegate {
 public:
  virtual bool isTalking() = 0;
  virtual bool isStart() = 0;
  virtual bool isRecord() = 0;
  virtual void setTalkFlg(bool flag) = 0;
  virtual void setStartFlg(bool flag) = 0;
  virtual void setRecordFlg(bool flag) = 0;

 protected:
  ~VDeviceBridgeRecordDelegate() {}
};
