#include "shell/base_submenu.hpp"

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "shell/base_dialog.hpp"
#include "shell/download_dialog.hpp"
#include "shell/frame.hpp"
#include "shell/parent_detail_dialog.hpp"
#include "shell/scroll_list.hpp"
#include "shell/util.hpp"

using namespace engine;

namespace {
constexpr float kCloseInset = 27;
constexpr int kCloseZ = 10, kBannerZ = 2, kListZ = 1;
constexpr float kBannerBand = 55, kBarBand = 60;

void replaceWith(Ptr<Scene> scene) {
  if (scene) Director::instance().replaceScene(scene);
}
}  // namespace

bool ECMBaseSubMenuLayer::init() {
  if (!ECMBaseMenuLayer::init()) return false;
  Vec2 vs = visibleSize();
  std::string normal = ecmImage("ecm_submenu_common_btn_close.png");
  std::string pressed = ecmImage("ecm_submenu_common_btn_close_on.png");
  auto close = createMenuItem(normal, pressed, Vec2{kCloseInset, vs.y - kCloseInset},
                              [this](Ref* s) { _btnCloseCallback(s); });
  auto menu = Menu::create({close});
  menu->setPosition(0, 0);
  addChild(menu, kCloseZ);
  uncacheTextures({normal, pressed});
  return true;
}

void ECMBaseSubMenuLayer::onEnterTransitionDidFinish() {
  ECMBaseMenuLayer::onEnterTransitionDidFinish();
  // Once the shelf is ready for input: a game that could not open has its packs fetched again here,
  // and starts, as if its icon had been tapped.
  after(0, [this] {
    if (isButtonBusy) return;
    std::string code = ECMResourceDownloadLayer::takeContentToFetchAgain();
    if (code.empty()) return;
    isButtonBusy = true;
    selectedGameName = code;
    goGameApp();
  });
}
void ECMBaseSubMenuLayer::onExit() {
  ECMBaseMenuLayer::onExit();
}

void ECMBaseSubMenuLayer::_setPosOnScrollView(Node* node) {
  float h = node->getContentSize().height;
  node->setPosition(layoutX, layoutY - h / 2);
  layoutY -= h;
}

Ptr<MenuItemSprite> ECMBaseSubMenuLayer::_createParentBtn(const std::string& normal,
                                                          const std::string& pressed, ItemCallback cb) {
  auto item = createMenuItem(normal, pressed, std::move(cb));
  _setPosOnScrollView(item.get());
  uncacheTextures({normal, pressed});
  return item;
}

Ptr<Sprite> ECMBaseSubMenuLayer::_createWoodPanel(Ptr<Texture> texture) {
  Ptr<Sprite> board = texture ? Sprite::createWithTexture(texture) : Sprite::createBox({0, 0}, {0, 0});
  _setPosOnScrollView(board.get());
  return board;
}

Ptr<MenuItemSprite> ECMBaseSubMenuLayer::_createAppBtn(int column, const std::string& code) {
  std::string normal = ecmImage("appicon/normal/ecm_appicon_" + code + ".png");
  std::string pressed = ecmImage("appicon/normal/ecm_appicon_" + code + "_on.png");
  auto item = createMenuItem(normal, pressed, Vec2{layoutX + column * kColumnStep, layoutY - kIconDrop},
                             [this](Ref* s) { _btnAppCallback(s); });
  item->setTag(ECMUtil::convertGameNameToCode(code));
  uncacheTextures({normal, pressed});
  return item;
}

void ECMBaseSubMenuLayer::_btnAppCallback(Ref* sender) {
  int tag = static_cast<Node*>(sender)->getTag();
  // An icon whose content is not in the game list has nothing to start: the press is ignored, rather
  // than starting an empty code that can only fail.
  if (tag < 0) return;
  if (!acceptPress()) return;
  tappedGameCode = tag;
  after(kLaterDelay, [this] { _btnAppCallbackLater(); });
}

void ECMBaseSubMenuLayer::_btnAppCallbackLater() {
  selectedGameName = ECMUtil::convertGameCodeToName(tappedGameCode);
  goGameApp();
}

void ECMBaseSubMenuLayer::goGameApp() {
  ECMUtil::setSelectedGameName(selectedGameName);
  auto dialog = ECMResourceDownloadLayer::create(
      selectedGameName, this, [this](Node* d, void* p) { _downloadComplete(d, p); }, nullptr,
      [this](Node* d, void* p) { _downloadCancel(d, p); }, nullptr);
  addChild(dialog, dialog_z::kDialog);
}

void ECMBaseSubMenuLayer::_downloadComplete(Node* dialog, void*) {
  Ptr<Node> keep(this);
  // What starts is what the dialog fetched, whatever was selected since.
  if (auto* download = dynamic_cast<ECMResourceDownloadLayer*>(dialog))
    selectedGameName = download->getGameName();
  if (dialog) removeChild(dialog, true);
  _stopTheme();
  _unLoadSounds();
  trackEvent("contents_start", selectedGameName);
  replaceWith(VSceneSwitchLayer::sceneWithSwitch(selectedGameName));
}

void ECMBaseSubMenuLayer::_downloadCancel(Node* dialog, void*) {
  Ptr<Node> keep(this);
  if (dialog) removeChild(dialog, true);
  _stopTheme();
  _unLoadSounds();
  replaceWith(VSceneSwitchLayer::sceneWithSwitch(7));
}

void ECMBaseSubMenuLayer::_btnCloseCallback(Ref*) {
  if (!acceptPress()) return;
  after(kLaterDelay, [this] { _btnCloseCallbackLater(); });
}

void ECMBaseSubMenuLayer::_btnCloseCallbackLater() {
  _unLoadSounds();
  replaceWith(VSceneSwitchLayer::sceneWithSwitch(3));
}

void ECMBaseSubMenuLayer::_btnParentCommon(const std::string& family) {
  if (!acceptPress()) return;
  auto close = [this](Node* d, void* p) { _openParentDialogClose(d, p); };
  addChild(ECMParentDetailDialogLayer::create(family, this, close, nullptr, close, nullptr),
           dialog_z::kDialog);
}

void ECMBaseSubMenuLayer::_openParentDialogClose(Node* dialog, void*) {
  if (dialog) removeChild(dialog, true);
  isButtonBusy = false;
}

void ECMBaseSubMenuLayer::addFrame(const std::string& background, Vec2 backgroundAt,
                                   const std::string& banner) {
  Vec2 vs = visibleSize();
  if (auto bg = createSprite(background, backgroundAt)) addChild(bg, 0);
  auto bannerSprite = createSprite(banner, Vec2{vs.x / 2, vs.y - 30});
  Size bannerSize = bannerSprite ? bannerSprite->getContentSize() : Size{vs.x, kBannerBand};
  if (bannerSprite) addChild(bannerSprite, kBannerZ);
  // Presses on the banner reach nothing below it, also icons scrolled under it.
  auto cover = MenuItemSprite::create(
      Ptr<Node>(LayerColor::create({0, 0, 0, 0}, bannerSize.width, bannerSize.height)), nullptr, nullptr);
  cover->setPosition(vs.x / 2, vs.y - 30);
  auto menu = Menu::create({cover});
  menu->setPosition(0, 0);
  addChild(menu, kBannerZ);
}

void ECMBaseSubMenuLayer::addList(std::vector<Ptr<MenuItem>> items, std::vector<Ptr<Node>> boards,
                                  float innerHeight) {
  Vec2 vs = visibleSize();
  auto menu = ECMScrollMenu::createWithArray(std::move(items));
  menu->setContentSize({vs.x, innerHeight});
  menu->setPosition(0, 0);
  auto view = ECMScrollView::create(menu);
  view->setBounceable(false);
  view->setDirection(ScrollDirection::Vertical);
  view->setViewSize({vs.x, vs.y - kBannerBand - kBarBand});
  view->setPosition(0, kBarBand);
  for (auto& b : boards) view->getContainer()->addChild(b, 0);
  // The top of the list shows first.
  view->setContentOffset(view->minContainerOffset());
  addChild(view, kListZ);
}

void ECMBaseSubMenuLayer::preloadShelfSounds(std::initializer_list<std::string> effects) {
  auto* sound = ECMSoundManager::instance();
  if (sound->isBackgroundMusicPlaying()) isThemeContinuing = true;
  if (!isThemeContinuing) sound->preloadBackgroundMusic(ecmSound(kMenuMusic));
  sound->preloadEffect(ecmSound(kButtonSound));
  for (auto& e : effects) sound->preloadEffect(e);
}

void ECMBaseSubMenuLayer::unloadShelfSounds(std::initializer_list<std::string> effects) {
  auto* sound = ECMSoundManager::instance();
  sound->stopAllEffects();
  sound->unloadEffect(ecmSound(kButtonSound));
  for (auto& e : effects) sound->unloadEffect(e);
}

void ECMBaseSubMenuLayer::playShelfTheme() {
  if (!isThemeContinuing) ECMSoundManager::instance()->playBackgroundMusic(ecmSound(kMenuMusic), true);
}
