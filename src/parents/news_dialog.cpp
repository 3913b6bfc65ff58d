#include "parents/news_dialog.hpp"

#include <fmt/format.h>

#include "app/app_common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/plist.hpp"
#include "engine/settings.hpp"
#include "engine/sprite.hpp"
#include "parents/hosts.hpp"
#include "parents/news_common.hpp"
#include "parents/number_lock.hpp"

using namespace engine;
namespace news = parents::news;

namespace {

constexpr int kIdleConnect = 30, kIdleRead = 60, kMetaTimeout = 5, kImageTimeout = 10;
constexpr float kFadeSeconds = 0.3f;
constexpr float kDotStep = 0.375f, kDotCycle = 1.5f;
constexpr int kLockZ = 10000;

VLib::VDeviceBridgeEngine* device() {
  return VLib::VDeviceBridgeEngine::sharedEngine();
}

VNewsDialogManager* gManager = nullptr;

struct LoadingLook {
  Rect character, dot;
  Vec2 firstDot;
  float step;
};
LoadingLook loadingLook(int gen) {
  if (gen == 3) return {Rect(0, 0, 70, 90), Rect(70, 0, 6, 6), {71, 39}, 6};
  if (gen == 4) return {Rect(0, 0, 164, 190), Rect(166, 0, 14, 14), {166, 70}, 14};
  return {};
}

struct DialogLook {
  Rect panel, shown, hidden, close, closePressed;
  Vec2 picture, toggle, closeAt;
};
DialogLook dialogLook(int gen) {
  if (gen == 3)
    return {Rect(0, 0, 320, 320),
            Rect(0, 320, 230, 30),
            Rect(230, 320, 230, 30),
            Rect(0, 350, 50, 50),
            Rect(50, 350, 50, 50),
            {160, 160},
            {160, 30},
            {295, 295}};
  if (gen == 4)
    return {Rect(0, 0, 768, 768),
            Rect(0, 768, 540, 70),
            Rect(540, 768, 540, 70),
            Rect(0, 838, 136, 136),
            Rect(136, 838, 136, 136),
            {384, 384},
            {384, 78},
            {700, 700}};
  return {};
}

Ptr<Sprite> cut(const Ptr<Texture>& sheet, Rect rect) {
  if (sheet && rect.size.width > 0) return Sprite::createWithTexture(sheet, rect);
  return Sprite::createBox(rect.size, colors::kWhite);
}

Vec2 visibleCentre() {
  auto& d = Director::instance();
  Size vs = d.getVisibleSize();
  Vec2 o = d.getVisibleOrigin();
  return {o.x + vs.width / 2, o.y + vs.height / 2};
}

bool isHidden(int newsNumber) {
  return Settings::instance().getBool(VNewsDialogManager::hideKey(newsNumber), false);
}

}  // namespace

// --- the manager

VNewsDialogManager* VNewsDialogManager::getInstance() {
  if (!gManager) {
    gManager = new VNewsDialogManager();
    gManager->retain();
  }
  return gManager;
}

void VNewsDialogManager::purgeInstance() {
  if (gManager) gManager->release();
  gManager = nullptr;
}

Ptr<Scene> VNewsDialogManager::getNewsDialogScene(const std::string& code, int generation,
                                                  std::function<void()> cb) {
  appCode = code;
  gen = generation;
  setCallback(std::move(cb));
  metaExists = false;
  imageExists = false;
  meta.clear();
  return VNewsDialogSyncLayer::scene();
}

std::string VNewsDialogManager::getSyncDialogImageDirectoryPath() {
  return news::cacheDirectory(kCacheFolder);
}

std::string VNewsDialogManager::hideKey(int newsNumber) {
  return fmt::format(kHideKeyFormat, newsNumber);
}

int VNewsDialogManager::newsNumber() const {
  return news::intKey(meta, "news_number").value_or(0);
}
int VNewsDialogManager::entryGen() const {
  return news::intKey(meta, "gen").value_or(0);
}
std::string VNewsDialogManager::linkUrl() const {
  return news::stringKey(meta, "link_url").value_or("");
}

std::string VNewsDialogManager::imagePath() const {
  std::string dir = getSyncDialogImageDirectoryPath();
  if (dir.empty()) return {};
  return dir + "/" + news::safeFileName(fmt::format("vnewsdialog_{}_{}.png", entryGen(), newsNumber()));
}

void VNewsDialogManager::finish() {
  if (callback) {
    auto cb = callback;  // the continuation may start a new round
    cb();
  }
}

// --- the loading scene

Ptr<Scene> VNewsDialogSyncLayer::scene() {
  auto scene = Scene::create();
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

Ptr<VNewsDialogSyncLayer> VNewsDialogSyncLayer::create() {
  auto layer = make<VNewsDialogSyncLayer>();
  if (!layer->init()) return nullptr;
  return layer;
}

VNewsDialogSyncLayer::~VNewsDialogSyncLayer() {
  syncStatus = kFinished;
  news::setTimeouts(kIdleConnect, kIdleRead);
}

bool VNewsDialogSyncLayer::init() {
  Size vs = Director::instance().getVisibleSize();
  Vec2 centre = visibleCentre();
  auto white = Sprite::createBox(vs, colors::kWhite);
  white->setPosition(centre);
  addChild(white);
  const std::string sheetFile = "images/vnewsdialog_loading.png";
  auto& cache = Director::instance().textureCache();
  auto sheet = Files::instance().exists(sheetFile) ? cache.addImage(sheetFile) : nullptr;
  LoadingLook look = loadingLook(VNewsDialogManager::getInstance()->getGen());
  auto character = cut(sheet, look.character);
  character->setPosition(centre);
  addChild(character);
  for (int k = 1; k <= 3; ++k) {
    auto dot = cut(sheet, look.dot);
    dot->setPosition(look.firstDot.x + static_cast<float>(k - 1) * look.step, look.firstDot.y);
    dot->setOpacity(0);
    Sprite* raw = dot.get();
    float on = static_cast<float>(k) * kDotStep;
    dot->runAction(repeatForever(sequence({delay(on), callFunc([raw] { raw->setOpacity(255); }),
                                           delay(kDotCycle - on), callFunc([raw] { raw->setOpacity(0); })})));
    character->addChild(dot);
  }
  cache.removeTextureForKey(sheetFile);
  return true;
}

void VNewsDialogSyncLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  device()->disableAutoSleep();
  loadMeta();
}

void VNewsDialogSyncLayer::onExit() {
  // A response that arrives after the loading scene has gone changes nothing.
  if (syncStatus != kFinished) {
    syncStatus = kFinished;
    news::setTimeouts(kIdleConnect, kIdleRead);
    device()->enableAutoSleep();
  }
  Layer::onExit();
}

void VNewsDialogSyncLayer::loadMeta() {
  syncStatus = kMetaRequested;
  std::string server = parents::newsServer();
  if (server.empty()) {
    syncStatus = kFinished;
    return endSync();
  }
  news::setTimeouts(kMetaTimeout, kMetaTimeout);
  Ptr<VNewsDialogSyncLayer> self(this);
  HttpClient::instance().get(server + kMetaPath,
                             [self](const HttpResponse& r) { self->onHttpRequestCompletedForMetadata(r); });
}

void VNewsDialogSyncLayer::onHttpRequestCompletedForMetadata(const HttpResponse& response) {
  if (syncStatus != kMetaRequested) return;
  auto* manager = VNewsDialogManager::getInstance();
  if (response.status == 0 || response.status >= 400 || !response.succeeded) {
    syncStatus = kFinished;
    return endSync();
  }
  syncStatus = kMetaReceived;
  ValueMap dict;
  if (!plist::readMapFromBytes(response.body, dict) || dict.empty()) {
    syncStatus = kFinished;
    return endSync();
  }
  auto root = dict.find("root");
  if (root != dict.end() && root->second.type() == Value::Type::Vector) {
    // The last whole entry of our app code wins; entries that cannot be shown are passed over.
    for (const auto& element : root->second.asValueVector()) {
      if (element.type() != Value::Type::Map) continue;
      const ValueMap& entry = element.asValueMap();
      if (news::stringKey(entry, "app_code") != manager->getAppCode()) continue;
      auto fileUrl = news::stringKey(entry, "file_url");
      auto number = news::intKey(entry, "news_number");
      auto gen = news::intKey(entry, "gen");
      auto link = news::stringKey(entry, "link_url");
      if (!fileUrl || !number || !gen || !link || !news::isOfferableLink(*link)) continue;
      if (news::pictureAddress(*fileUrl, parents::newsServer()).empty()) continue;
      manager->setMeta(entry);
      manager->setMetaExsits(true);
    }
  }
  loadImage();
}

void VNewsDialogSyncLayer::loadImage() {
  auto* manager = VNewsDialogManager::getInstance();
  if (!manager->getMetaExsits()) {
    syncStatus = kFinished;
    return endSync();
  }
  std::string path = manager->imagePath();
  if (path.empty()) {
    syncStatus = kFinished;
    return endSync();
  }
  if (news::isUsablePicture(path) && Director::instance().textureCache().addImage(path)) {
    syncStatus = kFinished;
    manager->setImageExsits(true);
    return endSync();
  }
  std::string address = news::pictureAddress(news::stringKey(manager->getMeta(), "file_url").value_or(""),
                                             parents::newsServer());
  syncStatus = kImageRequested;
  news::setTimeouts(kImageTimeout, kImageTimeout);
  Ptr<VNewsDialogSyncLayer> self(this);
  HttpClient::instance().get(address,
                             [self](const HttpResponse& r) { self->onHttpRequestCompletedForImage(r); });
}

void VNewsDialogSyncLayer::onHttpRequestCompletedForImage(const HttpResponse& response) {
  if (syncStatus != kImageRequested) return;
  auto* manager = VNewsDialogManager::getInstance();
  if (response.status > 0 && response.status < 400 && response.succeeded) {
    syncStatus = kImageReceived;
    std::string path = manager->imagePath();
    // A stale texture of the same name must not stand in for the new picture.
    Director::instance().textureCache().removeTextureForKey(path);
    manager->setImageExsits(!path.empty() && news::storePicture(response.body, path));
  }
  syncStatus = kFinished;
  endSync();
}

void VNewsDialogSyncLayer::endSync() {
  news::setTimeouts(kIdleConnect, kIdleRead);
  device()->enableAutoSleep();
  auto* manager = VNewsDialogManager::getInstance();
  if (manager->getMetaExsits() && manager->getImageExsits() && !isHidden(manager->newsNumber())) {
    Director::instance().replaceScene(TransitionScene::fade(kFadeSeconds, VNewsDialogShowLayer::scene()));
    return;
  }
  manager->finish();
}

// --- the dialog

Ptr<Scene> VNewsDialogShowLayer::scene() {
  auto scene = Scene::create();
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

Ptr<VNewsDialogShowLayer> VNewsDialogShowLayer::create() {
  auto layer = make<VNewsDialogShowLayer>();
  if (!layer->init()) return nullptr;
  return layer;
}

VNewsDialogShowLayer::~VNewsDialogShowLayer() {
  if (device()->getBackKeyDelegate() == this) device()->setIsHandleBackKeyForAppExit(true);
}

bool VNewsDialogShowLayer::init() {
  VAppCommonUtil::classTrack(this);
  isButtonBusy = false;
  isEntering = true;
  visibleSize = Director::instance().getVisibleSize();
  auto* manager = VNewsDialogManager::getInstance();
  DialogLook look = dialogLook(manager->getGen());
  Vec2 centre = visibleCentre();
  auto& cache = Director::instance().textureCache();

  const std::string bgFile = "images/vnewsdialog_bg.png", partsFile = "images/vnewsdialog_parts.png";
  if (auto bg = Sprite::create(bgFile)) {
    bg->setPosition(centre);
    addChild(bg);
  }
  cache.removeTextureForKey(bgFile);
  auto parts = cache.addImage(partsFile);
  auto panel = cut(parts, look.panel);
  panel->setPosition(centre);
  addChild(panel);

  auto picture = Sprite::create(manager->imagePath());
  Size pictureSize = picture ? picture->getContentSize() : Size{};
  if (picture) {
    picture->setPosition(look.picture);
    panel->addChild(picture);
  }

  auto shown =
      MenuItemSprite::create(cut(parts, look.shown), cut(parts, look.shown), cut(parts, look.shown), nullptr);
  auto hidden = MenuItemSprite::create(cut(parts, look.hidden), cut(parts, look.hidden),
                                       cut(parts, look.hidden), nullptr);
  auto toggle = MenuItemToggle::create({shown, hidden}, [this](MenuItem* s) { toggleCallback(s); });
  toggle->setPosition(look.toggle);
  toggle->setSelectedIndex(0);
  auto link = MenuItem::createInvisible(pictureSize, [this](MenuItem* s) { btnLinkCallBack(s); });
  link->setPosition(look.picture);
  auto closeButton = MenuItemSprite::create(cut(parts, look.close), cut(parts, look.closePressed),
                                            [this](MenuItem* s) { btnCloseCallback(s); });
  closeButton->setPosition(look.closeAt);
  hideToggle = toggle.get();
  linkItem = link.get();
  closeItem = closeButton.get();
  auto menu = Menu::create(std::vector<Ptr<MenuItem>>{toggle, link, closeButton});
  menu->setPosition(0, 0);
  panel->addChild(menu);

  device()->setBackKeyDelegate(this);
  return true;
}

void VNewsDialogShowLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  isEntering = false;
}

void VNewsDialogShowLayer::onExit() {
  if (device()->getBackKeyDelegate() == this) device()->setIsHandleBackKeyForAppExit(true);
  Layer::onExit();
}

void VNewsDialogShowLayer::toggleCallback(Ref*) {
  int number = VNewsDialogManager::getInstance()->newsNumber();
  if (!isButtonBusy && !isEntering) {
    isButtonBusy = true;
    auto& settings = Settings::instance();
    std::string key = VNewsDialogManager::hideKey(number);
    settings.setBool(key, !settings.getBool(key, false));
    settings.flush();
    isButtonBusy = false;
  }
  // The switch has already turned its picture; it always shows what is stored, also after an ignored tap.
  hideToggle->setSelectedIndex(isHidden(number) ? 1 : 0);
}

void VNewsDialogShowLayer::btnLinkCallBack(Ref*) {
  if (isButtonBusy || isEntering) return;
  isButtonBusy = true;
  auto* manager = VNewsDialogManager::getInstance();
  if (manager->linkUrl().empty()) return endView();
  Ptr<Node> lock;
  if (manager->entryGen() == 3)
    lock = VNumberLock3GeneLayer::create(this, &VNewsDialogShowLayer::btnLinkCallBackNBLOK, nullptr,
                                         &VNewsDialogShowLayer::btnLinkCallBackNBLNG, nullptr);
  else
    lock = VNumberLockLayer::create(this, &VNewsDialogShowLayer::btnLinkCallBackNBLOK, nullptr,
                                    &VNewsDialogShowLayer::btnLinkCallBackNBLNG, nullptr);
  addChild(lock, kLockZ);
}

void VNewsDialogShowLayer::btnLinkCallBackNBLOK(Node* lock, void*) {
  Ptr<Node> keep(this);
  lock->removeFromParent(true);
  device()->setBackKeyDelegate(this);
  openLink();
  endView();
}

void VNewsDialogShowLayer::btnLinkCallBackNBLNG(Node* lock, void*) {
  Ptr<Node> keep(this);
  lock->removeFromParent(true);
  device()->setBackKeyDelegate(this);
  isButtonBusy = false;
}

void VNewsDialogShowLayer::openLink() {
  parents::openWebLink(VNewsDialogManager::getInstance()->linkUrl());
}

void VNewsDialogShowLayer::btnCloseCallback(Ref*) {
  if (isEntering || isButtonBusy) return;
  isButtonBusy = true;
  runAction(sequence({delay(kCloseWait), callFunc([this] { btnCloseCallback2(); })}));
}

void VNewsDialogShowLayer::endView() {
  runAction(sequence({delay(kEndWait), callFunc([this] { endView2(); })}));
}

void VNewsDialogShowLayer::endView2() {
  VNewsDialogManager::getInstance()->finish();
}

void VNewsDialogShowLayer::backKeyCallback() {
  device()->setIsHandleBackKeyForAppExit(true);
  btnCloseCallback(this);
}
