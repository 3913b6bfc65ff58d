// The news dialog: a loading scene that fetches the dialog list and the news picture from the news
// server, then either shows the news full-screen (with a switch that hides this news for good and its
// link behind the lock) or hands over at once to whoever asked for it.
#pragma once

#include <functional>
#include <string>

#include "bridge/delegates.hpp"
#include "engine/http.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"
#include "engine/value.hpp"

class VNewsDialogManager : public engine::Ref {
 public:
  static constexpr const char* kCacheFolder = "v_newsdialog_sync";
  static constexpr const char* kHideKeyFormat = "vnewsdialog_hide__{}";

  static VNewsDialogManager* getInstance();
  static void purgeInstance();

  // Starts a new round: what an earlier round found is forgotten, so a list without our news never
  // shows an old one.
  engine::Ptr<engine::Scene> getNewsDialogScene(const std::string& appCode, int gen,
                                                std::function<void()> callback);
  static std::string getSyncDialogImageDirectoryPath();
  // The picture of the chosen entry in the cache.
  std::string imagePath() const;
  static std::string hideKey(int newsNumber);
  // Runs the opener's continuation, if it gave one.
  void finish();

  virtual bool getMetaExsits() const { return metaExists; }
  virtual void setMetaExsits(bool b) { metaExists = b; }
  virtual bool getImageExsits() const { return imageExists; }
  virtual void setImageExsits(bool b) { imageExists = b; }
  virtual engine::ValueMap getMeta() const { return meta; }
  virtual void setMeta(engine::ValueMap m) { meta = std::move(m); }
  virtual std::string getAppCode() const { return appCode; }
  virtual void setAppCode(std::string c) { appCode = std::move(c); }
  virtual int getGen() const { return gen; }
  virtual void setGen(int g) { gen = g; }
  virtual std::function<void()> getCallback() const { return callback; }
  virtual void setCallback(std::function<void()> c) { callback.swap(c); }

  // The chosen entry's keys; every one is checked when the entry is chosen.
  int newsNumber() const;
  int entryGen() const;
  std::string linkUrl() const;

 private:
  bool metaExists = false;
  bool imageExists = false;
  engine::ValueMap meta;
  std::string appCode;
  int gen = 0;
  std::function<void()> callback;
};

class VNewsDialogSyncLayer : public engine::Layer {
 public:
  enum Status {
    kConstructed = -1,
    kMetaRequested = 1,
    kMetaReceived = 2,
    kImageRequested = 3,
    kImageReceived = 4,
    kFinished = 9
  };
  static constexpr const char* kMetaPath = "/news/vnewsdialog_meta.php";

  static engine::Ptr<engine::Scene> scene();
  static engine::Ptr<VNewsDialogSyncLayer> create();
  ~VNewsDialogSyncLayer() override;
  virtual bool init();

  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void loadMeta();
  void loadImage();
  void endSync();
  void onHttpRequestCompletedForMetadata(const engine::HttpResponse& response);
  void onHttpRequestCompletedForImage(const engine::HttpResponse& response);

  int getSyncStatus() const { return syncStatus; }

 private:
  int syncStatus = kConstructed;
};

class VNewsDialogShowLayer : public engine::Layer, public VDeviceBridgeBackKeyDelegate {
 public:
  static constexpr float kCloseWait = 0.1f;
  static constexpr float kEndWait = 0.4f;

  static engine::Ptr<engine::Scene> scene();
  static engine::Ptr<VNewsDialogShowLayer> create();
  ~VNewsDialogShowLayer() override;
  virtual bool init();

  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void toggleCallback(engine::Ref* sender);
  void btnLinkCallBack(engine::Ref* sender);
  void btnLinkCallBackNBLOK(engine::Node* lock, void* data);
  void btnLinkCallBackNBLNG(engine::Node* lock, void* data);
  void btnCloseCallback(engine::Ref* sender);
  void btnCloseCallback2() { endView(); }
  void openLink();
  void endView();
  void endView2();
  void backKeyCallback() override;

  engine::MenuItemToggle* toggle() const { return hideToggle; }
  engine::MenuItem* link() const { return linkItem; }
  engine::MenuItem* close() const { return closeItem; }

  bool isButtonBusy = false;
  bool isEntering = true;

 private:
  engine::Size visibleSize;
  engine::MenuItemToggle* hideToggle = nullptr;
  engine::MenuItem* linkItem = nullptr;
  engine::MenuItem* closeItem = nullptr;
};
