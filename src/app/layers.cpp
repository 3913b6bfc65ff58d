/*
 * Shows the splash, runs the start-up work and leads on to the title. The splash's scene() makes
 * the layer and init() puts a white box and the logo on it. Once the entering transition has
 * finished, a timed sequence ends in onEnterCallback(), which calls appInit() before it replaces
 * the scene. The home layer adds nothing of its own to the screen: its scene() sets the back-key
 * flag and returns what VSceneSwitchLayer builds.
 */
#include "app/layers.hpp"

#include <map>

#include "app/app_common_util.hpp"
#include "app/game_timer.hpp"
#include "app/scene_switch.hpp"
#include "app/sound_manager.hpp"
#include "app/util/common_util.hpp"
#include "bridge/analytics.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/settings.hpp"

engine::Ptr<engine::Scene> VSplashLayer::scene() {
  auto scene = engine::Scene::create();
  auto layer = engine::make<VSplashLayer>();
  if (layer->init()) scene->addChild(layer);
  return scene;
}

bool VSplashLayer::init() {
  auto visible = engine::Director::instance().getVisibleSize();
  float w = visible.width, h = visible.height;
  auto background = engine::Sprite::createBox({w, h}, engine::colors::kWhite);
  background->setPosition(w / 2, h / 2);
  addChild(background);
  // Until the picture is built it is recorded as missing; the splash then times its wait on itself.
  if (auto logo = engine::Sprite::create(kLogoFile)) {
    logo->setPosition(w / 2, h / 2);
    float logoHeight = logo->getContentSize().height;
    // Fitted by height: a logo 1280 high on a view 640 high gets 640 / 1280 = 0.5. A height of
    // zero takes 1, so nothing is divided by it.
    float s = logoHeight > 0 ? h / logoHeight : 1;
    if (s < 1) logo->setScale(s);  // shrunk to fit, never enlarged
    addChild(logo);
    logo_ = logo.get();
  }
  return true;
}

void VSplashLayer::onEnterTransitionDidFinish() {
  VLayer::onEnterTransitionDidFinish();
  engine::Node* target = logo_ ? static_cast<engine::Node*>(logo_) : this;
  // The steps run one after another, so the callback comes about 1.6 + 0.5 = 2.1 seconds after the
  // transition.
  target->runAction(engine::sequence({engine::delay(kLogoWait), engine::fadeOut(kLogoFade),
                                      engine::callFunc([this] { onEnterCallback(); })}));
}

void VSplashLayer::onEnterCallback() {
  appInit();
  engine::Director::instance().replaceScene(VSceneSwitchLayer::sceneWithSwitch(app::scene_code::kTitle));
}

void VSplashLayer::appInit() {
  auto* device = VLib::VDeviceBridgeEngine::sharedEngine();
  device->enableNativeIndicator();
  VFIRAnalyticsManager::instance()->logEvent(
      analytics::kEventSelectContent,
      std::map<std::string, std::string>{{analytics::kParamContentType, "app_start"},
                                         {analytics::kParamItemId, "ios_v3"}});
  VGameTimer::instance()->timerStart();
  VAppCommonUtil::getAppResourcesDirectoryPath();
  device->cleanTemporaryDirectory();
  ECMSoundManager::instance();
  VCommonUtil::makeDir(device->getDocumentDirectoryPath() + "/ECM");
  auto& settings = engine::Settings::instance();
  // A counter not stored yet reads as 0, so the first launch saves 1.
  settings.setInt(kLaunchCountKey, settings.getInt(kLaunchCountKey, 0) + 1);
  // Closes what enableNativeIndicator() opened; an early return added in between would skip it.
  device->disableNativeIndicator();
}

engine::Ptr<engine::Scene> VHomeLayer::scene() {
  VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
  return VSceneSwitchLayer::sceneWithSwitch(app::scene_code::kPreviousShelf);
}
