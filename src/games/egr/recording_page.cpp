// The recording page: the music stops, the microphone slides up and the child's greeting is recorded
// until talking has been heard for more ticks than the story's greeting needs.
#include <filesystem>

#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"
#include "games/egr/mic_sprite.hpp"
#include "games/egr/story_screen.hpp"

namespace {
constexpr float kTick = 0.1f, kListenAfter = 1.0f, kAnalysisAfter = 0.5f;
constexpr const char* kTickKey = "egr_record_step";
VLib::VDeviceBridgeEngine& recorder() {
  return *VLib::VDeviceBridgeEngine::sharedEngine();
}
// The recording and the analysis result of an earlier try, which a failed recording or a failed
// analysis must never pass off as this one's.
void forgetEarlierRecording() {
  std::string caches = recorder().getCachesDirectoryPath();
  std::error_code ignored;
  std::filesystem::remove(caches + "/Records/" + egr::kRecordFile, ignored);
  std::filesystem::remove(caches + "/tension_out.txt", ignored);
}
void showHome(engine::MenuItem* home, bool on) {
  if (!home) return;
  home->setEnabled(on);
  home->setVisible(on);
}
}  // namespace

void EGRMainLayer::_recordInit() {
  isHomeLocked_ = true;
  showHome(homeButton_, false);
  isRecording_ = true;
  auto mic = EGRUtil::commonImage(egr::kMicrophone);
  auto sprite = EGRMicSprite::spriteWithAsset(mic, mic);
  sprite->setPosition({engine::Director::instance().getVisibleSize().width / 2, 0});
  micSprite_ = sprite.get();
  addChild(sprite, 3);
  forgetEarlierRecording();
  recorder().setRecordFileName(egr::kRecordFile);
  recorder().recordInit();
}

void EGRMainLayer::_recordStart() {
  _recordStartLater();
}

void EGRMainLayer::_recordStop() {
  isHomeLocked_ = true;
  showHome(homeButton_, false);
  if (micSprite_) micSprite_->finisheffect();
  unschedule(kTickKey);
  recorder().recordStop();
}

void EGRMainLayer::_recordEnd() {
  recorder().recordEnd();
  isRecording_ = false;
  showHome(homeButton_, true);
  isHomeLocked_ = false;
}

void EGRMainLayer::_talkingStep() {
  ++talkCount_;
}

void EGRMainLayer::_recordStartLater() {
  if (micSprite_) micSprite_->starteffect();
  after(kListenAfter, [this] { _recordStartLater2(); });
}

void EGRMainLayer::_recordStartLater2() {
  recorder().recordStart();
  schedule([this](float dt) { _recordStep(dt); }, kTickKey, kTick);
  showHome(homeButton_, true);
  isHomeLocked_ = false;
}

void EGRMainLayer::_recordStep(float) {
  if (isRecordFinished_) return;
  if (egr::stillListening(talkCount_, EGRUtil::getRecVoiceLength(story_, pageNo_))) {
    if (recorder().isTalking()) {
      if (micSprite_) micSprite_->recordeffect();
      _talkingStep();
    } else if (micSprite_) {
      micSprite_->unrecordeffect();
    }
    return;
  }
  _recordFinish();
  if (EGRDataStore::instance()->getIsSaitenOn())
    after(kAnalysisAfter, [this] { _doKaiseki(); });
  else
    _doNextPage();
}

// The end of the recording, as the last tick and the home button both do it. A screen records once.
void EGRMainLayer::_recordFinish() {
  isRecordFinished_ = true;
  isHomeLocked_ = true;
  showHome(homeButton_, false);
  if (micSprite_) micSprite_->finisheffect();
  unschedule(kTickKey);
  _endRecording();
  showHome(homeButton_, true);
  isHomeLocked_ = false;
}

void EGRMainLayer::_endRecording() {
  unschedule(kTickKey);
  recorder().recordStop();
  recorder().recordEnd();
  isRecording_ = false;
}
