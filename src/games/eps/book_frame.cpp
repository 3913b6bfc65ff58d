/*
 * Draws the frame around a picture book's pages, with doors, banner, page dots and a menu each for
 * title, reading and ending, and passes the reader's presses on to storyLayer_. initWith must run
 * before init, which reads the number of pages with the story code. The opening and the ending are
 * chains of delays and callbacks, and the last step of each clears isEntering. isButtonBusy is
 * cleared by a later step or a dismissed dialog, or at once when a dialog or page cannot be built.
 */
#include "games/eps/book_frame.hpp"

#include <vector>

#include "app/util/common_util.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/eps/rules.hpp"
#include "games/eps/story_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;
using namespace engine;  // actions

namespace {
constexpr const char* kOverlay = "eps_play_bg.png";
constexpr const char* kSheet = "eps_frame_item.png";
constexpr const char* kLeftDoor = "eps_frame_door_l.png";
constexpr const char* kRightDoor = "eps_frame_door_r.png";

constexpr int kDialogZ = 10000;
constexpr float kDoorH = 320;
// The door strips: closed, second closed picture, then the opening steps, the last one open. The
// left strip's pictures after the first are a pixel narrower.
constexpr Rect kRightClosed{0, 0, 240, kDoorH}, kRightSecond{240, 0, 240, kDoorH};
constexpr Rect kRightOpening[] = {{481, 0, 240, kDoorH}, {721, 0, 240, kDoorH}, {961, 0, 240, kDoorH}};
constexpr Rect kLeftClosed{0, 0, 240, kDoorH}, kLeftSecond{240, 0, 239, kDoorH};
constexpr Rect kLeftOpening[] = {{480, 0, 239, kDoorH}, {720, 0, 239, kDoorH}, {960, 0, 239, kDoorH}};
constexpr Rect kStampUp{326, 320, 88, 80}, kStampDown{414, 320, 88, 80};

// Timings of the opening and the ending, in seconds.
constexpr float kOpeningWait = 0.5f, kRattle = 0.4f, kBeforeOpening = 1.0f, kOpening = 2.0f;
constexpr float kToDoorsOpen = 1.4f, kToJingle = 2.1f, kToTitleNarration = 3.0f, kToTitleButtons = 2.0f;
constexpr float kStartWait = 1.0f, kSlideAway = 0.5f, kReplayWait = 2.0f, kToTitleWait = 0.5f;
constexpr float kHomeWait = 1.0f, kBeforeShut = 2.0f, kShut = 0.1f, kAfterShut = 1.0f, kDoorChange = 0.2f;

// Makes one action that shows the cells in turn. The animation itself has a delay of 0, and the
// length goes to ccAnimate as total. With restore the sprite returns to the picture it had before;
// without it the last cell stays, as the opening and shutting doors need.
Ptr<ActionInterval> frames(Texture* texture, std::vector<Rect> rects, float total, bool restore) {
  std::vector<Ptr<SpriteFrame>> list;
  for (const Rect& r : rects) list.push_back(make<SpriteFrame>(Ptr<Texture>(texture), r));
  auto animation = Animation::create(list, 0);
  animation->setRestoreOriginalFrame(restore);
  return VCommonUtil::ccAnimate(total, animation, restore);
}
}  // namespace

bool EPSFrameLayer::init() {
  if (!EPSBaseLayer::init()) return false;
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  cx_ = size.width / 2, cy_ = size.height / 2;
  float cx = cx_, cy = cy_;
  cache.prefetch({EPSUtil::commonImage(kOverlay), EPSUtil::commonImage(kSheet),
                  EPSUtil::commonImage(kLeftDoor), EPSUtil::commonImage(kRightDoor)});
  auto overlay = cache.addImage(EPSUtil::commonImage(kOverlay));
  auto sheet = cache.addImage(EPSUtil::commonImage(kSheet));
  // Every button of the book is cut from the sheet: without it (recorded as missing) there would be
  // no way out but the back key, so the frame is not built at all.
  if (!sheet) {
    if (overlay) cache.removeTexture(overlay.get());
    return false;
  }

  // Returns null for a sprite that could not be made, so the members set from it can be null. The
  // pointers are plain ones: the node tree holds the sprites.
  auto add = [this](Ptr<Sprite> s, int z, bool shown) -> Sprite* {
    if (!s) return nullptr;
    s->setVisible(shown);
    addChild(s, z);
    return s.get();
  };
  add(createSprite(overlay, Vec2{cx, cy}), 9, true);
  swipeFinger_ = add(createSprite(sheet, Rect{806, 100, 67, 58}, {cx + 120, cy + 20}), 2, false);
  // place puts the finger back after its move of 50 to the left; without it each round would start
  // 50 further left. The jump happens while the finger is faded out, and a round takes 0.5 + 0.1 +
  // 1.0 + 0.1 = 1.7 s.
  if (swipeFinger_)
    swipeFinger_->runAction(repeatForever(sequence(
        {moveBy(0.5f, {-50, 0}), fadeOut(0.1f), place({cx + 120, cy + 20}), delay(1.0f), fadeIn(0.1f)})));
  pageFrame_ = add(createSprite(sheet, Rect{0, 0, 480, 320}, {cx, cy}), 2, true);
  leftDoor_ = add(createSprite(EPSUtil::commonImage(kLeftDoor), kLeftClosed, {cx - 120, cy}), 6, true);
  // The left door lies at depth 6, the stamp at 7 and the right door at 8, so in the ending the
  // stamp slides out from behind the right door and over the left one.
  rightDoor_ = add(createSprite(EPSUtil::commonImage(kRightDoor), kRightClosed, {cx + 120, cy}), 8, true);
  titleBanner_ = add(createSprite(sheet, Rect{481, 95, 296, 55}, {cx, cy - 128}), 4, true);
  // Pages count from 1 and each gets a plain dot. currentPageDot_ is added afterwards at the same
  // depth, so it covers the plain dot of its page.
  for (int i = 1; i <= EPSUtil::getMaxPageNo(storyCode_); ++i)
    add(createSprite(sheet, Rect{698, 150, 18, 18}, _getPagerPos(i)), 3, true);
  currentPageDot_ = add(createSprite(sheet, Rect{680, 150, 18, 18}, {0, 0}), 3, false);
  stamp_ = add(createSprite(sheet, kStampUp, {cx + 37, cy - 114}), 7, false);

  auto button = [&](Rect normal, Rect pressed, Vec2 at, void (EPSFrameLayer::*handler)(engine::Ref*)) {
    return createMenuItem(sheet, normal, pressed, at, [this, handler](MenuItem* i) { (this->*handler)(i); });
  };
  auto start = button({481, 0, 163, 65}, {644, 0, 163, 65}, {cx, cy - 64}, &EPSFrameLayer::_btnStartCallback);
  auto home =
      button({806, 0, 50, 50}, {856, 0, 50, 50}, {cx - 210, cy - 130}, &EPSFrameLayer::_btnHomeCallback);
  auto settings =
      button({806, 50, 50, 50}, {856, 50, 50, 50}, {cx + 210, cy - 130}, &EPSFrameLayer::_btnConfigCallback);
  auto parents = button({481, 65, 148, 30}, {629, 65, 148, 30}, {cx - 140, cy + 128},
                        &EPSFrameLayer::_btnForParentCallback);
  startItem_ = start.get(), homeItem_ = home.get(), settingsItem_ = settings.get(),
  forParentsItem_ = parents.get();
  auto titleMenu = kit::menuOf({start, home, settings, parents});
  titleMenu->setPosition(0, 0);
  titleMenu->setVisible(false);
  titleMenu_ = titleMenu.get();
  addChild(titleMenu, 5);

  // Pause and replay stand exactly where home and settings stand, one depth lower, so they come
  // into view as the title buttons slide away.
  auto pause =
      button({481, 150, 50, 50}, {531, 150, 50, 50}, {cx - 210, cy - 130}, &EPSFrameLayer::_btnPauseCallback);
  auto replay = button({580, 150, 50, 50}, {630, 150, 50, 50}, {cx + 210, cy - 130},
                       &EPSFrameLayer::_btnPlayVoiceCallback);
  pauseItem_ = pause.get(), replayItem_ = replay.get();
  auto playMenu = kit::menuOf({pause, replay});
  playMenu->setPosition(0, 0);
  playMenu->setVisible(false);
  playMenu_ = playMenu.get();
  addChild(playMenu, 4);

  auto backToTitle =
      button({502, 321, 163, 65}, {502, 386, 163, 65}, {cx, cy}, &EPSFrameLayer::_btnGoTitleFromEndCallback);
  auto endHome =
      button({806, 0, 50, 50}, {856, 0, 50, 50}, {cx - 210, cy - 130}, &EPSFrameLayer::_btnHomeCallback);
  backToTitleItem_ = backToTitle.get(), endHomeItem_ = endHome.get();
  auto endMenu = kit::menuOf({backToTitle, endHome});
  endMenu->setPosition(0, 0);
  endMenu->setVisible(false);
  endMenu_ = endMenu.get();
  addChild(endMenu, 10);

  // The textures can leave the cache once the parts are cut, because the sprites hold them. The
  // stamp's later frames take the texture from the sprite for the same reason.
  if (overlay) cache.removeTexture(overlay.get());
  if (sheet) cache.removeTexture(sheet.get());
  return true;
}

void EPSFrameLayer::initWith(EPSMainLayer* story) {
  storyLayer_ = story;
  storyCode_ = story->getStoryCode();
}

// Used for the plain dots and for the current one, so that both land on the same spot for a page.
Vec2 EPSFrameLayer::_getPagerPos(int page) const {
  return Vec2{cx_, cy_} + eps::pagerOffset(page, EPSUtil::getMaxPageNo(storyCode_));
}

// --- the opening

void EPSFrameLayer::onEnterTransitionDidFinish() {
  EPSBaseLayer::onEnterTransitionDidFinish();
  if (storyLayer_->getIsSkipOpening()) return _onEnterWithoutAnimation();
  after(kOpeningWait, [this] { _onEnterLater(); });
}

void EPSFrameLayer::onExit() {
  EPSBaseLayer::onExit();
}

void EPSFrameLayer::_onEnterLater() {
  if (titleBanner_) {
    titleBanner_->setPosition(cx_, cy_ - 128);
    titleBanner_->setVisible(true);
  }
  if (rightDoor_) {
    Texture* t = rightDoor_->getTexture();
    // The door rattles for 0.4 s, stays closed for 1.0 s and opens over 2.0 s. The rattle gives
    // the closed picture back; the opening does not, so the door keeps its open picture until
    // _onEnterLater6 hides it.
    rightDoor_->runAction(sequence(
        {frames(t, {kRightSecond, kRightClosed, kRightSecond, kRightClosed}, kRattle, true),
         delay(kBeforeOpening),
         frames(t, {kRightClosed, kRightOpening[0], kRightOpening[1], kRightOpening[2]}, kOpening, false)}));
  }
  if (leftDoor_) {
    Texture* t = leftDoor_->getTexture();
    leftDoor_->runAction(sequence(
        {frames(t, {kLeftSecond, kLeftClosed, kLeftSecond, kLeftClosed}, kRattle, true),
         delay(kBeforeOpening),
         frames(t, {kLeftClosed, kLeftOpening[0], kLeftOpening[1], kLeftOpening[2]}, kOpening, false)}));
  }
  eps::playCommon(eps::kDoorsRattle);
  // The rest of the opening is one chain on the frame, each wait counted from the step before it.
  float titleSound = EPSUtil::getStoryNameSoundTime(storyCode_);
  // The first wait of 1.4 s is the rattle plus the pause, 0.4 + 1.0, so the sound falls on the
  // first opening pictures. The jingle follows at 3.5 s and the narration at 6.5 s; with a title
  // sound of 3 s the chime comes at 9.5 s and the buttons at 11.5 s.
  runAction(sequence({delay(kToDoorsOpen), callFunc([this] { _onEnterLater2(); }), delay(kToJingle),
                      callFunc([this] { _onEnterLater3(); }), delay(kToTitleNarration),
                      callFunc([this] { _onEnterLater4(); }), delay(titleSound),
                      callFunc([this] { _onEnterLater5(); }), delay(kToTitleButtons),
                      callFunc([this] { _onEnterLater6(); })}));
}

void EPSFrameLayer::_onEnterLater2() {
  eps::playCommon(eps::kDoorsOpen);
}
void EPSFrameLayer::_onEnterLater3() {
  eps::playCommon(eps::kJingle);
}
// The title page's narration, whatever the narration switch says.
void EPSFrameLayer::_onEnterLater4() {
  storyLayer_->playVoice();
}
void EPSFrameLayer::_onEnterLater5() {
  eps::playCommon(eps::kTitleChime);
}

// The common end of the full and the skipped opening. It sets positions as well as visibility,
// because _btnStartCallbackLater moves the banner, home and settings down to -30.
void EPSFrameLayer::_showTitleButtons() {
  if (titleBanner_) {
    titleBanner_->setPosition(cx_, cy_ - 128);
    titleBanner_->setVisible(true);
  }
  if (startItem_) startItem_->setVisible(true);
  if (homeItem_) homeItem_->setPosition(cx_ - 210, cy_ - 130);
  if (settingsItem_) settingsItem_->setPosition(cx_ + 210, cy_ - 130);
  if (forParentsItem_) forParentsItem_->setVisible(true);
  titleMenu_->setVisible(true);
}

void EPSFrameLayer::_onEnterLater6() {
  _showTitleButtons();
  if (leftDoor_) leftDoor_->setVisible(false);
  if (rightDoor_) rightDoor_->setVisible(false);
  isEntering = false;
}

// Leaves the doors as the full opening does, on their last picture and hidden, so that the ending
// can start from the same state.
void EPSFrameLayer::_onEnterWithoutAnimation() {
  if (rightDoor_) {
    rightDoor_->setTextureRect(kRightOpening[2]);
    rightDoor_->setVisible(false);
  }
  if (leftDoor_) {
    leftDoor_->setTextureRect(kLeftOpening[2]);
    leftDoor_->setVisible(false);
  }
  _showTitleButtons();
  isEntering = false;
}

// --- buttons

void EPSFrameLayer::_btnStartCallback(engine::Ref*) {
  if (!beginPress()) return;
  eps::playCommon(eps::kStartSound);
  // The story starts 1 s after the press and isButtonBusy is cleared after 2 s. The slides begun
  // in the first step take 0.5 s, so they are over when the second step hides the title menu.
  runAction(sequence({delay(kStartWait), callFunc([this] { _btnStartCallbackLater(); }), delay(kStartWait),
                      callFunc([this] { _btnStartCallbackLater2(); })}));
}

void EPSFrameLayer::_btnStartCallbackLater() {
  playMenu_->setVisible(true);
  // The start button is hidden by itself and not with its menu, since home and settings are still
  // sliding in titleMenu_.
  if (startItem_) startItem_->setVisible(false);
  if (homeItem_) homeItem_->runAction(ease::exponentialIn(moveTo(kSlideAway, {cx_ - 210, -30})));
  if (settingsItem_) settingsItem_->runAction(ease::exponentialIn(moveTo(kSlideAway, {cx_ + 210, -30})));
  if (titleBanner_) titleBanner_->runAction(ease::exponentialIn(moveTo(kSlideAway, {cx_, -30})));
  if (forParentsItem_) forParentsItem_->setVisible(false);
  storyLayer_->startStory();
}

void EPSFrameLayer::_btnStartCallbackLater2() {
  titleMenu_->setVisible(false);
  if (titleBanner_) titleBanner_->setVisible(false);
  isButtonBusy = false;
}

void EPSFrameLayer::_btnHomeCallback(engine::Ref*) {
  if (!beginPress()) return;
  eps::playCommon(eps::kButtonSound);
  after(kHomeWait, [this] { _btnHomeCallbackLater(); });
}

void EPSFrameLayer::_btnHomeCallbackLater() {
  storyLayer_->goHome();
}

void EPSFrameLayer::_btnConfigCallback(engine::Ref*) {
  if (!beginPress()) return;
  eps::playCommon(eps::kButtonSound);
  // The dialog is given this frame to report to. isButtonBusy stays set while it is open, and
  // dismissSettingsWithCancel clears it.
  if (auto dialog = EPSSettingDialogLayer::create(this))
    addChild(dialog, kDialogZ);
  else
    isButtonBusy = false;  // no dialog could be built: the title page goes on answering
}

void EPSFrameLayer::_btnForParentCallback(engine::Ref*) {
  if (!beginPress()) return;
  eps::playCommon(eps::kButtonSound);
  if (!storyLayer_->moveToHelp()) isButtonBusy = false;  // the page could not be built: the title answers
}

void EPSFrameLayer::_btnPauseCallback(engine::Ref*) {
  if (!beginPress()) return;
  eps::playCommon(eps::kButtonSound);
  // Page turning is held and the finger hidden before the dialog opens. dismissPauseWithCancel
  // allows scrolling again; when no dialog could be built that call would not come, so the else
  // branch does it here.
  storyLayer_->controllPageScroll(false);
  storyLayer_->setIsSwipeFingerVisible(false);
  if (auto dialog = EPSPauseLayer::create(this)) {
    addChild(dialog, kDialogZ);
  } else {
    storyLayer_->controllPageScroll(true);
    isButtonBusy = false;
  }
}

void EPSFrameLayer::_btnPlayVoiceCallback(engine::Ref*) {
  if (!beginPress()) return;
  storyLayer_->playVoice();
  // isButtonBusy is cleared 2 s after the replay began, which spaces out repeated taps.
  after(kReplayWait, [this] { _btnPlayVoiceCallbackLater(); });
}

void EPSFrameLayer::_btnPlayVoiceCallbackLater() {
  isButtonBusy = false;
}

void EPSFrameLayer::_btnGoTitleFromEndCallback(engine::Ref*) {
  if (!beginPress()) return;
  eps::playCommon(eps::kButtonSound);
  after(kToTitleWait, [this] { _btnGoTitleLater(); });
}

// The last step of both ways back to the title, from the end menu and from the pause dialog.
void EPSFrameLayer::_btnGoTitleLater() {
  if (!storyLayer_->goTitle()) isButtonBusy = false;  // the title could not be built: the book stays open
}

// --- dialogs

void EPSFrameLayer::dismissSettingsWithCancel() {
  eps::playCommon(eps::kButtonSound);
  isButtonBusy = false;
}
void EPSFrameLayer::dismissSettingsWithReturn() {
  dismissSettingsWithCancel();
}
void EPSFrameLayer::dismissPauseWithCancel() {
  eps::playCommon(eps::kButtonSound);
  storyLayer_->controllPageScroll(true);
  isButtonBusy = false;
}
void EPSFrameLayer::dismissPauseWithReturn() {
  eps::playCommon(eps::kButtonSound);
  // The book stops here: no page turns, no line is read while the screen leaves.
  storyLayer_->stopRunning();
  stopRunning();
  // Unlike in dismissPauseWithCancel, scrolling is not allowed again, and isButtonBusy stays set
  // unless _btnGoTitleLater finds that the title could not be built.
  after(kToTitleWait, [this] { _btnGoTitleLater(); });
}

// --- reading

void EPSFrameLayer::setIsSwipeFingerVisible(bool visible) {
  if (!swipeFinger_) return;
  // Hiding works at any time, but showing is refused while a press is being handled: a finger
  // asked for while the pause dialog is open stays hidden.
  if (visible && isButtonBusy) return;
  swipeFinger_->setVisible(visible);
}

// Reads the page number from the story, so it has to be called after the story has changed its
// page.
void EPSFrameLayer::refreshPager() {
  if (!currentPageDot_) return;
  currentPageDot_->setPosition(_getPagerPos(storyLayer_->getCurrentPageNo()));
  currentPageDot_->setVisible(true);
}

// --- the ending

void EPSFrameLayer::closeDoorAndEnd() {
  // Set again for the whole ending, from the wait before the doors move until
  // _closeDoorAndEndLater5.
  isEntering = true;
  after(kBeforeShut, [this] { _closeDoorAndEndLater(); });
}

void EPSFrameLayer::_closeDoorAndEndLater() {
  if (leftDoor_) {
    leftDoor_->setVisible(true);
    // The opening pictures in reverse, without the fully open one the door already shows: second
    // step, first step, closed, within 0.1 s.
    leftDoor_->runAction(
        frames(leftDoor_->getTexture(), {kLeftOpening[1], kLeftOpening[0], kLeftClosed}, kShut, false));
  }
  if (rightDoor_) {
    rightDoor_->setVisible(true);
    rightDoor_->runAction(sequence(
        {frames(rightDoor_->getTexture(), {kRightOpening[1], kRightOpening[0], kRightClosed}, kShut, false),
         delay(kAfterShut), callFunc([this] { _closeDoorAndEndLater2(); })}));
  }
  eps::playCommon(eps::kDoorsShut);
}

void EPSFrameLayer::_closeDoorAndEndLater2() {
  rightDoor_->runAction(frames(rightDoor_->getTexture(), {kRightSecond}, kDoorChange, false));
  eps::playCommon(eps::kDoorChange);
  // Without a stamp the ending goes straight on to the last door change, so that it still reaches
  // its menu.
  if (!stamp_) return _closeDoorAndEndLater4();
  stamp_->setVisible(true);
  Texture* t = stamp_->getTexture();
  // The steps take 0.3 + 0.2 + 0.5 + 0.6 + 0.5 + 0.2 + 0.2 = 2.5 s. The moves of -50 and 50 cancel
  // out, so the stamp ends where it began. Its sound is called just before the pictures and so
  // starts with them.
  stamp_->runAction(sequence({delay(0.3f), ease::exponentialIn(moveBy(0.2f, {-50, 0})), delay(0.5f),
                              callFunc([this] { _closeDoorAndEndLater3(); }),
                              frames(t, {kStampUp, kStampDown, kStampUp, kStampDown}, 0.6f, false),
                              delay(0.5f), ease::exponentialIn(moveBy(0.2f, {50, 0})), delay(0.2f),
                              callFunc([this] { _closeDoorAndEndLater4(); })}));
}

void EPSFrameLayer::_closeDoorAndEndLater3() {
  eps::playCommon(eps::kStamp);
}

void EPSFrameLayer::_closeDoorAndEndLater4() {
  // The end menu waits until the door has its closed picture back; with no right door it is shown
  // at once.
  if (rightDoor_)
    rightDoor_->runAction(sequence({frames(rightDoor_->getTexture(), {kRightClosed}, kDoorChange, false),
                                    callFunc([this] { _closeDoorAndEndLater5(); })}));
  else
    _closeDoorAndEndLater5();
  eps::playCommon(eps::kDoorChange);
}

void EPSFrameLayer::_closeDoorAndEndLater5() {
  // Pause and replay give way to the end menu, which at depth 10 lies above the shut doors at 6
  // and 8.
  playMenu_->setVisible(false);
  endMenu_->setVisible(true);
  isEntering = false;
}
