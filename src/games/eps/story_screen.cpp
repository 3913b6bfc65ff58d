#include "games/eps/story_screen.hpp"

#include "app/layers.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "games/eps/book_frame.hpp"
#include "games/eps/page_body.hpp"
#include "games/eps/parents_page.hpp"
#include "games/kit/sound_set.hpp"

using engine::Director;

namespace eps {
EPSSoundManager& sounds() {
  return *EPSSoundManager::instance();
}
void playCommon(const char* file) {
  sounds().playEffect(EPSUtil::commonSound(file));
}
}  // namespace eps

namespace {
constexpr float kTitleFade = 0.5f, kHelpFade = 0.2f;
constexpr const char* kEffects[] = {
    eps::kButtonSound, eps::kJingle,       eps::kDoorsRattle, eps::kDoorsOpen,
    eps::kTitleChime,  eps::kStartSound,   eps::kPageTurn,    eps::kDoorsShut,
    eps::kDoorChange,  eps::kClosingChime, eps::kStamp,       eps::kClosingFanfare,
};
bool musicOn() {
  return EPSDataStore::instance()->getIsPlayBGMOn();
}
constexpr kit::SoundSet<EPSSoundManager> kSounds{eps::kTheme, kEffects, EPSUtil::commonSound, musicOn};
}  // namespace

engine::Ptr<engine::Scene> EPSMainLayer::sceneWith(int story, bool skipOpening) {
  if (!eps::isStory(story)) return nullptr;
  auto layer = kit::createScreen<EPSMainLayer>();
  if (layer && !layer->_initWith(story, skipOpening)) layer = nullptr;
  return kit::sceneOf(layer);
}

bool EPSMainLayer::init() {
  if (!EPSBaseLayer::init()) return false;
  _preLoadSounds();
  return true;
}

// A book opens only when every page of it can be shown: one that stopped at a missing page, its dot
// on the page before and no drag to turn it, would leave the child in front of a page that never
// turns. Every missing picture is recorded, and the entry goes back to the shelf.
bool EPSMainLayer::_hasEveryPage() const {
  bool all = true;
  for (int page = 0; page <= eps::kClosingPage; ++page) {
    auto path = EPSUtil::storyImage(storyCode_, EPSUtil::pageImageFile(storyCode_, page));
    if (engine::Files::instance().exists(path)) continue;
    engine::reportMissing(path);
    all = false;
  }
  return all;
}

bool EPSMainLayer::_initWith(int story, bool skipOpening) {
  storyCode_ = story;
  skipOpening_ = skipOpening;
  if (!_hasEveryPage()) return false;
  // The body goes first: it builds the title page and loads its narration before the frame opens.
  auto body = engine::make<EPSBodyLayer>();
  body->init();
  body->initWith(this);
  bodyLayer_ = body.get();
  addChild(body, 2);
  auto frame = engine::make<EPSFrameLayer>();
  if (!frame->init()) return false;  // without the frame's buttons the book could not be left
  frame->initWith(this);
  frameLayer_ = frame.get();
  addChild(frame, 3);
  return true;
}

void EPSMainLayer::startStory() {
  _playTheme();
  bodyLayer_->goFromTitleToFirst();
}
void EPSMainLayer::endStory() {
  _stopTheme();
  frameLayer_->closeDoorAndEnd();
}
void EPSMainLayer::playVoice() {
  bodyLayer_->playVoice();
}
void EPSMainLayer::controllPageScroll(bool enabled) {
  bodyLayer_->controllPageScroll(enabled);
}
void EPSMainLayer::setIsSwipeFingerVisible(bool visible) {
  frameLayer_->setIsSwipeFingerVisible(visible);
}
void EPSMainLayer::refreshPager() {
  frameLayer_->refreshPager();
}

void EPSMainLayer::goHome() {
  _unLoadSounds();
  EPSSoundManager::purgeInstance();
  Director::instance().replaceScene(VHomeLayer::scene());
}

bool EPSMainLayer::goTitle() {
  _unLoadSounds();
  EPSSoundManager::purgeInstance();
  return leaveFor(sceneWith(storyCode_, true), kTitleFade);
}

bool EPSMainLayer::moveToHelp() {
  return leaveFor(EPSOuchiLayer::sceneWith(storyCode_), kHelpFade);
}

void EPSMainLayer::_preLoadSounds() {
  kSounds.preload();
}
void EPSMainLayer::_unLoadSounds() {
  kSounds.unloadEffects();
}
void EPSMainLayer::_playTheme() {
  kSounds.playTheme();
}
void EPSMainLayer::_stopTheme() {
  kSounds.stopTheme();
}
