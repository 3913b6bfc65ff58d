// The title screen's news banner. The loader fetches the banner list from the news server once an app
// run, picks the entry of our app code and makes sure its picture is in the picture cache; the banner
// layer waits for the loader and slides the picture in as a button that opens its link behind the lock.
#pragma once

#include <string>

#include "engine/http.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"

class VNSDKLoader : public engine::Node {
 public:
  enum Status { kNew = 1, kMetaRequested = 2, kImageRequested = 3, kReady = 4, kFailed = 5, kStopped = 6 };
  static constexpr const char* kMetaPath = "/news/lumeko_meta.php";
  static constexpr const char* kCacheFolder = "vnsdk";

  static engine::Ptr<VNSDKLoader> load(const std::string& appCode);

  virtual int getProccesStatus() const { return proccesStatus; }
  virtual void setProccesStatus(int s) { proccesStatus = s; }
  virtual bool getIsConnectionSuccess() const { return isConnectionSuccess; }
  virtual void setIsConnectionSuccess(bool b) { isConnectionSuccess = b; }
  virtual std::string getAppCode() const { return appCode; }
  virtual void setAppCode(std::string c) { appCode = std::move(c); }
  virtual int getNewsNumber() const { return newsNumber; }
  virtual void setNewsNumber(int n) { newsNumber = n; }
  virtual bool getIsAppStore() const { return isAppStore; }
  virtual void setIsAppStore(bool b) { isAppStore = b; }
  virtual std::string getLinkUrl() const { return linkUrl; }
  virtual void setLinkUrl(std::string u) { linkUrl = std::move(u); }
  virtual std::string getImagePath() const { return imagePath; }
  virtual void setImagePath(std::string p) { imagePath = std::move(p); }

  void _load();
  void _end();
  void onHttpRequestCompletedForMetadata(const engine::HttpResponse& response);
  void onHttpRequestCompletedForImage(const engine::HttpResponse& response);

 private:
  void fail();

  int proccesStatus = kNew;
  bool isConnectionSuccess = false;
  std::string appCode;
  int newsNumber = 0;
  bool isAppStore = false;
  std::string linkUrl;
  std::string imagePath;
};

// Keeps the one loader of the app run.
class VNSDKCommon : public engine::Ref {
 public:
  static VNSDKCommon* instance();
  static void purgeInstance();
  void preload(const std::string& appCode);
  VNSDKLoader* getLoader() const { return loader.get(); }

 private:
  engine::Ptr<VNSDKLoader> loader;
};

class VNSDKLayer : public engine::Layer {
 public:
  static constexpr float kPollSeconds = 0.1f;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr const char* kAppCode = "jux_rb_and";

  static engine::Ptr<VNSDKLayer> create(const std::string& appCode, float delay);
  bool initWithAppCode(const std::string& appCode, float delay);

  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void loadedListen();
  void btnLinkCallBack(engine::Ref* sender);
  void btnLinkCallBackNBLOK(engine::Node* lock, void* data);
  void btnLinkCallBackNBLNG(engine::Node* lock, void* data);
  void removeNewsView();

  engine::MenuItem* getLinkButton() const { return linkButton; }
  // A button of the screen below, in world points, that the banner must never cover. Where its own
  // place at the bottom right corner would cover it (the title's start button on a short screen), the
  // banner rests just above it instead, sliding in from the right edge.
  void setKeepClear(engine::Rect area) { keepClear = area; }
  static constexpr float kClearance = 4;  // points between the banner and what it keeps clear of

  bool isButtonBusy = false;
  bool isEntering = true;

 private:
  float pollDelay = 0;
  engine::Size visibleSize;
  std::string appCode;
  engine::MenuItem* linkButton = nullptr;
  engine::Rect keepClear;
};
