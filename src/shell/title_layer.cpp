/*
 * Runs the title screen as a chain of timed steps. Half a second after the transition the title
 * voice plays, the music is scheduled and the terms are checked; only accepted terms, now or on an
 * earlier run, make the start button visible. A refusal asks again after a pause. Pressing start
 * unloads the sounds and goes to the main menu, by way of the news page if one is offered.
 */
#include "shell/title_layer.hpp"

#include <algorithm>
#include <cmath>

#include "app/screens.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/label.hpp"
#include "engine/settings.hpp"
#include "shell/frame.hpp"
#include "shell/parents_pages.hpp"

using namespace engine;

namespace {
constexpr const char* kTitleCall = "ecm_na_lumeko.mp3";
constexpr const char* kTitleMusic = "ecm_bgm_start.mp3";
constexpr const char* kTermsFile = "eula_ver_3_0.txt";
constexpr const char* kTermsTitle = "「ルメコ！イングリッシュスクール！」利用規約";
constexpr const char* kRefuse = "同意しない";
constexpr const char* kAgree = "同意する";
// Index of the agree button, counted from 0 in the order the labels are passed to the dialog:
// refuse, then agree. Swapping the labels means changing this too.
constexpr int kAgreeIndex = 1;
constexpr const char* kAppCode = "jux_rb_and";  // the news server's name for this app
constexpr int kNewsDialogGen = 3;               // the menu's 320-point layout
// The music delay starts when the call is played, so the music comes 0.5 + 2.7 = 3.2 seconds after
// the transition.
constexpr float kCallDelay = 0.5f, kMusicDelay = 2.7f, kAskAgainDelay = 0.5f;
}  // namespace

Ptr<Scene> ECMTitleLayer::scene() {
  auto scene = Scene::create();
  auto layer = create();
  if (layer) scene->addChild(layer);
  // The news banner lies above the title; on a short screen its corner would cover the start button.
  Rect start = layer ? layer->startButtonArea() : Rect{};
  if (auto& banner = parentsPages().newsBanner)
    if (auto node = banner(kAppCode, 0, start)) scene->addChild(node);
  return scene;
}

Rect ECMTitleLayer::startButtonArea() const {
  if (!startMenu || startMenu->getChildren().empty()) return {};
  Node* item = startMenu->getChildren().front().get();
  Size size = item->getContentSize();
  // Two opposite corners are converted and then sorted, so the size never comes out negative.
  // Corners at (300, 40) and (100, 90) give the origin (100, 40) and a size of 200 by 50.
  Vec2 a = item->convertToWorldSpace({0, 0}), b = item->convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Ptr<ECMTitleLayer> ECMTitleLayer::create() {
  return createLayer<ECMTitleLayer>();
}

bool ECMTitleLayer::init() {
  if (!ECMBaseLayer::init()) return false;
  _preLoadSounds();
  Vec2 vs = visibleSize();
  std::string haikei = ecmImage("ecm_title_haikei.png"), logo = ecmImage("ecm_title_zup.png");
  std::string start = ecmImage("ecm_title_btn_hajimeru.png"),
              startOn = ecmImage("ecm_title_btn_hajimeru_on.png");
  if (auto s = createSprite(haikei, Vec2{vs.x / 2, vs.y / 2})) addChild(s, 0);
  if (auto s = createSprite(logo, Vec2{vs.x - 32, vs.y - 20})) addChild(s, 1);

  auto version = Label::createWithSystemFont("ver." + VLib::VDeviceBridgeEngine::sharedEngine()->getAppVer(),
                                             "Helvetica", 12, {}, TextHAlign::Left, TextVAlign::Center);
  version->setTextColor({0, 0, 0, 255});
  float w = version->getContentSize().width;
  // Half the width is added so that the left edge stays put however long the version text is. On a
  // screen 320 wide a label of 60 is centred at 40 and covers 10 to 70.
  version->setPosition(vs.x / 2 - 160 + 10 + w / 2, 30);
  addChild(version, 1);

  auto item = createMenuItem(start, startOn, Vec2{vs.x / 2 + 2, vs.y / 2 - 182},
                             [this](Ref* s) { _btnStartCallback(s); });
  auto menu = Menu::create({item});
  menu->setPosition(0, 0);
  menu->setVisible(false);
  // A plain pointer that owns nothing; the menu lives as a child of this layer. startButtonArea
  // takes the menu's first child for the start button, so that must stay first.
  startMenu = menu.get();
  addChild(menu, 2);
  uncacheTextures({haikei, logo, start, startOn});
  return true;
}

void ECMTitleLayer::onEnterTransitionDidFinish() {
  ECMBaseLayer::onEnterTransitionDidFinish();
  trackView("title");
  after(kCallDelay, [this] { _onEnterLater(); });
}

void ECMTitleLayer::onExit() {
  ECMBaseLayer::onExit();
}

void ECMTitleLayer::_onEnterLater() {
  ECMSoundManager::instance()->playEffect(ecmSound(kTitleCall));
  // Scheduled before the terms are looked at, so the music starts on time even while the dialog
  // waits for an answer.
  after(kMusicDelay, [this] { _onEnterLater2(); });
  _showKiyaku();
}

void ECMTitleLayer::_onEnterLater2() {
  _playTheme();
}

void ECMTitleLayer::_becomeReady() {
  startMenu->setVisible(true);
  isEntering = false;
}

void ECMTitleLayer::_showKiyaku() {
  if (Settings::instance().getInt(kTermsKey, 0) == 1) {
    _becomeReady();
    return;
  }
  // If the file cannot be read the dialog still opens, with no text. The answer arrives in
  // dialogButtonCallback.
  std::string terms = Files::instance().readText(kTermsFile).value_or("");
  VLib::VDeviceBridgeEngine::sharedEngine()->showDialogWithTarget(this, kTermsDialogTag, kTermsTitle, terms,
                                                                  kRefuse, kAgree);
}

// Any index but agree counts as a refusal and brings the dialog back after half a second, as often
// as it takes; the start button stays hidden meanwhile.
void ECMTitleLayer::dialogButtonCallback(int tag, int buttonIndex) {
  if (tag != kTermsDialogTag) return;
  if (buttonIndex == kAgreeIndex) {
    _agreeKiyaku(true);
    _becomeReady();
    return;
  }
  after(kAskAgainDelay, [this] { _showKiyaku(); });
}

void ECMTitleLayer::_agreeKiyaku(bool) {
  // 1 is the value _showKiyaku compares with. The flush writes it out at once instead of leaving
  // it to a later save.
  Settings::instance().setInt(kTermsKey, 1);
  Settings::instance().flush();
}

void ECMTitleLayer::_btnStartCallback(Ref*) {
  if (!acceptPress()) return;
  after(kLaterDelay, [this] { _btnStartCallbackLater(); });
}

void ECMTitleLayer::_btnStartCallbackLater() {
  _unLoadSounds();
  // Captures nothing on purpose of lifetime: the news scene may call it after replacing this one,
  // when the layer may no longer exist. If no menu scene can be made, the running scene stays.
  auto toMenu = [] {
    if (auto next = VSceneSwitchLayer::sceneWithSwitch(app::scene_code::kMainMenu))
      Director::instance().replaceScene(next);
  };
  // On the way to the menu the news of the day, if the news server has one that was not hidden for good,
  // is shown full-screen; its loading scene goes on to the menu when there is none.
  if (auto& newsDialog = parentsPages().newsDialog)
    if (auto news = newsDialog(kAppCode, kNewsDialogGen, toMenu)) {
      Director::instance().replaceScene(news);
      return;
    }
  toMenu();
}

void ECMTitleLayer::_preLoadSounds() {
  auto* sound = ECMSoundManager::instance();
  sound->preloadEffect(ecmSound(kTitleCall));
  sound->preloadEffect(ecmSound(kButtonSound));
  sound->preloadBackgroundMusic(ecmSound(kTitleMusic));
}

void ECMTitleLayer::_unLoadSounds() {
  auto* sound = ECMSoundManager::instance();
  // Music and effects are stopped before their sounds are unloaded, so nothing is released while
  // it plays.
  _stopTheme();
  sound->stopAllEffects();
  sound->unloadEffect(ecmSound(kTitleCall));
  sound->unloadEffect(ecmSound(kButtonSound));
}

void ECMTitleLayer::_playTheme() {
  ECMSoundManager::instance()->playBackgroundMusic(ecmSound(kTitleMusic), true);
}
void ECMTitleLayer::_stopTheme() {
  ECMSoundManager::instance()->stopBackgroundMusic();
}
