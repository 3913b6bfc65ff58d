#include "app/back_key.hpp"

#include "app/game_timer.hpp"
#include "app/resume_manager.hpp"
#include "app/scene_switch.hpp"
#include "app/util/common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"

void VBackKeyDelegateObj::backKeyCallback() {
  VLib::VDeviceBridgeEngine::sharedEngine()->showDialogWithTarget(this, kDialogTag, "", kMessage, kYes, kNo);
}

void VBackKeyDelegateObj::dialogButtonCallback(int, int buttonIndex) {
  if (buttonIndex == kNoButton) return;
  auto& director = engine::Director::instance();
  director.pause();
  director.scheduler().unscheduleAll();
  // And its actions: a delayed step of the game due in this same step would open its next screen over
  // the menu asked for here.
  VCommonUtil::stopAllActionAllChildWithNode(director.getRunningScene());
  VLib::VDeviceBridgeEngine::sharedEngine()->recordStop();
  VResumeManager::instance()->removeAllFunc();
  engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
  director.textureCache().removeAllTextures();
  auto& audio = engine::Audio::instance();
  audio.stopAllEffects();
  audio.stopMusic();
  director.replaceScene(VSceneSwitchLayer::sceneWithSwitch(app::scene_code::kMainMenu));
  // Clearing the schedules also took the play-time tick, and a stopped animation would leave the child
  // on the game's last frame: the count goes on and the menu opens.
  VGameTimer::instance()->resumeTicking();
  director.resume();
}
