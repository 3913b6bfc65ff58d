/*
 * Runs the book as a loop of page turns. A turn slides the current page away, raises the story
 * layer's page number, promotes the page beneath, and after a short settling time builds the
 * following page and starts the narration. Touches drag the current page and start the next turn
 * once it is far enough left. The page number lives in the story layer, and the sound and picture
 * choices here are read from it, so the order around its increase matters. Passing page 8 leaves
 * the loop and hands over to the story layer's ending.
 */
#include "games/eps/page_body.hpp"

#include "app/data_store.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/eps/story_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr Rect kPicture{0, 0, 480, 320};
// The subtitle strip lies under the 320 high picture in the same image, starting at 330.
constexpr float kStripTop = 330, kOneLine = 38, kTwoLines = 71, kStripAbovePageBottom = 65;

Vec2 centre() {
  auto size = Director::instance().getVisibleSize();
  return {size.width / 2, size.height / 2};
}
EPSDataStore& settings() {
  return *EPSDataStore::instance();
}
}  // namespace

void EPSBodyLayer::initWith(EPSMainLayer* story) {
  storyLayer_ = story;
  storyCode_ = story->getStoryCode();
  _createCurrentPage(0);
  _preLoadVoice();
}

// The listener's callbacks capture this layer, so it is removed before the layer leaves; it is
// null until the first turn is over.
void EPSBodyLayer::onExit() {
  if (listener_) Director::instance().eventDispatcher().remove(listener_.get());
  listener_.reset();
  EPSBaseLayer::onExit();
}

// The layer owns the sprite and the returned pointer is borrowed; it is null when no sprite could
// be made, which callers have to allow for.
engine::Sprite* EPSBodyLayer::_createPage(int page, int z) {
  auto& cache = Director::instance().textureCache();
  auto texture = cache.addImage(EPSUtil::storyImage(storyCode_, EPSUtil::pageImageFile(storyCode_, page)));
  auto sprite = createSprite(texture, kPicture, centre());
  if (!sprite) return nullptr;
  addChild(sprite, z);
  // Layer 1 is the page waiting underneath, so the subtitle switch is read one page ahead: a page
  // already built keeps its strip.
  bool strip = z == 1 && settings().getIsSubtitleOn() && page >= 1 && page <= eps::kPages;
  if (strip) {
    // Adding half the height keeps the strip's lower edge at 65: 38 puts the centre at 84, 71 puts
    // it at 100.5.
    float h = EPSUtil::getSubtitleLine(storyCode_, page) == 2 ? kTwoLines : kOneLine;
    if (auto subtitle = createSprite(texture, Rect{0, kStripTop, kPicture.size.width, h},
                                     {kPicture.size.width / 2, h / 2 + kStripAbovePageBottom}))
      sprite->addChild(subtitle, 1);
  }
  cache.removeTexture(texture.get());
  return sprite.get();
}

void EPSBodyLayer::_preLoadVoice() {
  for (const auto& file : eps::narrationOf(storyCode_, storyLayer_->getCurrentPageNo()).files)
    eps::sounds().preloadEffect(EPSUtil::storySound(storyCode_, file));
}
void EPSBodyLayer::_unLoadVoice() {
  for (const auto& file : eps::narrationOf(storyCode_, storyLayer_->getCurrentPageNo()).files)
    eps::sounds().unloadEffect(EPSUtil::storySound(storyCode_, file));
}

// --- narration

void EPSBodyLayer::playVoice() {
  int page = storyLayer_->getCurrentPageNo();
  if (EPSUtil::voiceCount(storyCode_, page) == 1) {
    eps::sounds().playEffect(EPSUtil::storySound(storyCode_, EPSUtil::voiceFile(storyCode_, page)));
    return;
  }
  // A replay during a two-part page must end the running chain first, or both chains would advance
  // the same part counter.
  stopActionByTag(kNarrationChainTag);
  narrationPart_ = 1;
  playMultipleVoice();
}

void EPSBodyLayer::playMultipleVoice() {
  int page = storyLayer_->getCurrentPageNo();
  // With two parts the counter goes 1, 2, 3 and the third call stops here; a page with no
  // narration stops at the first.
  if (EPSUtil::voiceCount(storyCode_, page) < narrationPart_) return;
  narrationPartPath_ = EPSUtil::storySound(storyCode_, EPSUtil::voiceFile(storyCode_, page, narrationPart_));
  float length =
      static_cast<float>(VLib::VDeviceBridgeEngine::sharedEngine()->getSoundTime(narrationPartPath_));
  // Each chain plays one part, waits its length and calls back for the next. The path is a member
  // because the callback reads it after this method has returned.
  auto chain = engine::sequence({engine::callFunc([this] { playMultipleVoiceLater(); }),
                                 engine::delay(length), engine::callFunc([this] { playMultipleVoice(); })});
  chain->setTag(kNarrationChainTag);
  runAction(chain);
}

void EPSBodyLayer::playMultipleVoiceLater() {
  eps::sounds().playEffect(narrationPartPath_);
  ++narrationPart_;
}

// --- turning

void EPSBodyLayer::goFromTitleToFirst() {
  // Turning until page 1 has settled: no drag may take hold of a page that is still arriving.
  turning_ = true;
  _createNextPage(1);
  _doNextPage(kFirstTurn);
  eps::playCommon(eps::kPageTurn);
  after(kFirstTurn, [this] { _goFromTitleToFirstLater(); });
}

void EPSBodyLayer::_goFromTitleToFirstLater() {
  listener_ = std::make_shared<engine::TouchOneByOneListener>();
  listener_->onTouchBegan = [this](engine::Touch& t) { return onTouchBegan(t); };
  listener_->onTouchMoved = [this](engine::Touch& t) { onTouchMoved(t); };
  listener_->onTouchEnded = [this](engine::Touch& t) { onTouchEnded(t); };
  // A touch the system takes away ends the drag like a lifted finger, so the page is not left held.
  listener_->onTouchCancelled = [this](engine::Touch& t) { onTouchEnded(t); };
  Director::instance().eventDispatcher().addWithSceneGraphPriority(listener_, this);
  pageScrollEnabled_ = true;
}

void EPSBodyLayer::_doNextPage(float duration) {
  stopActionByTag(kNarrationChainTag);
  // The files to unload are found by the current page number, so this has to come before the
  // number is raised.
  _unLoadVoice();
  // With no page to slide, the turn goes straight on to its second half.
  if (!currentPage_) return _doNextPageLater();
  auto c = centre();
  currentPage_->runAction(engine::sequence({engine::moveTo(duration, {c.x - kPicture.size.width, c.y}),
                                            engine::callFunc([this] { _doNextPageLater(); })}));
}

void EPSBodyLayer::_doNextPageLater() {
  // Raised first, since the ending check, the preloading and the pager below all read the new
  // number.
  storyLayer_->increaseCurrentPageNo();
  if (currentPage_) currentPage_->removeFromParent(true);
  currentPage_ = nextPage_;
  nextPage_ = nullptr;
  // Lifted from 1 to 2 so that the next page can be put beneath it.
  if (currentPage_) currentPage_->setLocalZOrder(2);
  // Page 9, the closing picture, returns here with turning_ still set, so it is neither narrated
  // nor draggable.
  if (storyLayer_->getCurrentPageNo() > EPSUtil::getMaxPageNo(storyCode_)) return _doEnding();
  _preLoadVoice();
  storyLayer_->refreshPager();
  after(kSettle, [this] { _doNextPageLater2(); });
}

void EPSBodyLayer::_doNextPageLater2() {
  int page = storyLayer_->getCurrentPageNo();
  _createNextPage(page + 1);
  // The closing sound depends on this too: with narration off, the last page is silent.
  if (settings().getIsPlayNAOn() && page <= eps::kPages) {
    playVoice();
    float at = EPSUtil::getLastPageSoundTime(storyCode_);
    if (page == eps::kPages && EPSUtil::getLastPageSoundType(storyCode_) != int(eps::LastPageSound::None) &&
        at >= 0)
      after(at, [this] { _doNextPageLater3(); });
  }
  // The page number is captured so that a timer left over from a turned page finds a different
  // number and shows nothing.
  after(kFingerWait, [this, page] { _showGuideFinger(page); });
  // A finger lifted during the turn was ignored by onTouchEnded, so the flag is cleared here. A
  // finger still down is dropped as well, so one drag turns one page.
  touching_ = false;
  turning_ = false;
}

void EPSBodyLayer::_doEnding() {
  pageScrollEnabled_ = false;
  storyLayer_->endStory();
}

void EPSBodyLayer::_doNextPageLater3() {
  switch (static_cast<eps::LastPageSound>(EPSUtil::getLastPageSoundType(storyCode_))) {
    case eps::LastPageSound::Fanfare:
      eps::playCommon(eps::kClosingFanfare);
      break;
    case eps::LastPageSound::Chime:
      eps::playCommon(eps::kClosingChime);
      break;
    default:
      break;
  }
}

void EPSBodyLayer::_showGuideFinger(int page) {
  if (!touching_ && !turning_ && storyLayer_->getCurrentPageNo() == page)
    storyLayer_->setIsSwipeFingerVisible(true);
}

// --- dragging

bool EPSBodyLayer::onTouchBegan(engine::Touch& touch) {
  Vec2 at = touch.getLocation();
  if (turning_ || !pageScrollEnabled_ || !currentPage_ ||
      !eps::inDragArea(at, VDataStore::instance()->getTouchDiff()))
    return false;
  touching_ = true;
  drag_.emplace(centre().x);
  // The page stays where an earlier drag left it, so its present x is the start. A page at 200
  // touched at 300 and moved to 280 goes to 180.
  drag_->begin(at.x, currentPage_->getPosition().x);
  pageStart_ = currentPage_->getPosition();
  storyLayer_->setIsSwipeFingerVisible(false);
  return true;
}

void EPSBodyLayer::onTouchMoved(engine::Touch& touch) {
  if (!touching_ || turning_ || !pageScrollEnabled_ || !drag_ || !currentPage_) return;
  Vec2 at = touch.getLocation();
  // Moves outside the area leave the page where it is; the drag goes on when the finger comes
  // back.
  if (!eps::inDragArea(at, VDataStore::instance()->getTouchDiff())) return;
  auto move = drag_->move(at.x);
  if (!move) return;
  currentPage_->setPosition(move->x, pageStart_.y);
  if (move->turn) {
    // Set before the slide starts, so that further moves do not pull against it.
    turning_ = true;
    _doNextPage(kDragTurn);
    eps::playCommon(eps::kPageTurn);
  }
}

void EPSBodyLayer::onTouchEnded(engine::Touch&) {
  if (!turning_ && touching_) touching_ = false;
}
