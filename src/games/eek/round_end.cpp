// The end of a round, built by the play screen over itself: the clear screen with the round's time, or
// the game-over screen; a tap stops the animation and offers the title and home buttons.
#include "app/layers.hpp"
#include "engine/director.hpp"
#include "games/eek/play_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kClearSheet = "eek_ma_cleared.png";
constexpr const char* kClearBackground = "eek_ma_cleared_bg.png";
constexpr const char* kGameOverSheet = "eek_ma_gameover.png";
constexpr const char* kGameOverBackground = "eek_ma_gameover_bg.png";
constexpr const char* kClearSound = "eek_ma_stageclear.mp3";
constexpr const char* kGameOverSound = "eek_ma_gameover.mp3";
constexpr const char* kButtonSound = "eek_buttonclick.mp3";

constexpr Rect kBurst{320, 0, 480, 460}, kClearPicture{320, 460, 320, 450};
constexpr std::array<Rect, 2> kClearFrames{Rect{800, 0, 210, 187}, Rect{800, 187, 210, 187}};
constexpr std::array<Rect, 2> kGameOverFrames{Rect{640, 0, 278, 163}, Rect{640, 163, 278, 163}};
// Digits lie five to a row: digit 7 is column 2 of row 1, so x = 800 + 66 = 866 and y = 374 + 38 =
// 412.
constexpr Rect timeDigit(int d) {
  return {800.0f + 33 * (d % 5), 374.0f + 38 * (d / 5), 33, 38};
}

constexpr float kSettle = 0.5f, kToAnimation = 1.0f, kLeaveWait = 0.2f;
constexpr float kClearCycle = 0.7f, kGameOverCycle = 0.5f, kBurstTurn = 1.0f;
// About a quarter of full opacity: 64 of 255.
constexpr std::uint8_t kDimAlpha = 64;

// Fetched at each call instead of being kept, because going home purges the instance.
EEKSoundManager& sounds() {
  return *EEKSoundManager::instance();
}

// Loops the two frames without end, each shown for half the cycle: 0.35 s on the clear screen,
// 0.25 s on the game-over screen.
engine::Ptr<engine::Action> forever(engine::Ptr<engine::Texture> sheet, const std::array<Rect, 2>& frames,
                                    float cycle) {
  std::vector<engine::Ptr<engine::SpriteFrame>> list;
  for (const Rect& r : frames) list.push_back(engine::make<engine::SpriteFrame>(sheet, r));
  auto animation = engine::Animation::create(std::move(list), cycle / frames.size());
  return engine::repeatForever(engine::animate(animation));
}
}  // namespace

// Shared first step of both endings. isGameEnded makes hints still queued give up, the stopped
// timer freezes elapsed_ for the clear screen, and the pause button goes at once so the ending
// cannot be paused. The dim layer is only prepared here; the ending tap shows it.
void EEKMainLayer::_doGameEndCommon() {
  isGameEnded = true;
  _stopTimer();
  if (pauseMenu_) pauseMenu_->setVisible(false);
  auto size = Director::instance().getVisibleSize();
  auto dim = engine::LayerColor::create({0, 0, 0, kDimAlpha}, size.width, size.height);
  dim->setPosition(0, 0);
  dim->setVisible(false);
  dim_ = dim.get();
  addChild(dim, 4);
}

// Both endings use this with rectangles of their own sheet. The menu stays hidden until the tap
// that stops the animation, and at z 5 it lies above the dim layer at z 4, so the buttons are not
// darkened.
void EEKMainLayer::_addEndMenu(engine::Ptr<engine::Texture> sheet, Rect titleNormal, Rect titlePressed,
                               Rect homeNormal, Rect homePressed) {
  auto size = Director::instance().getVisibleSize();
  auto menu =
      kit::menuOf({createMenuItem(sheet, titleNormal, titlePressed, {size.width / 2 + 3, size.height / 2 + 8},
                                  [this](engine::MenuItem* i) { _btnTitleCallback(i); }),
                   createMenuItem(sheet, homeNormal, homePressed, {31, 31},
                                  [this](engine::MenuItem* i) { _btnHomeCallback(i); })});
  menu->setVisible(false);
  endMenu_ = menu.get();
  addChild(menu, 5);
}

void EEKMainLayer::_doStageClear() {
  _doGameEndCommon();
  _stopTheme();
  // The play screen stays as it is for a moment before the clear screen replaces it.
  after(kSettle, [this] { _doStageClearLater(); });
}

// Replaces the table within one call: the new pictures are added, then the old ones hidden, so no
// frame shows an empty screen. The digits are added hidden and appear with the animation.
void EEKMainLayer::_doStageClearLater() {
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto sheet = cache.addImage(EEKUtil::commonImage(kClearSheet));
  auto background = cache.addImage(EEKUtil::commonImage(kClearBackground));
  addSprite(createSprite(background, Vec2{W / 2, H / 2}), 0, true);
  burst_ = addSprite(createSprite(sheet, kBurst, {W / 2, H / 2 + 100}), 1, true);
  addSprite(createSprite(sheet, kClearPicture, {W / 2, H / 2 + 15}), 2, true);
  character_ = addSprite(createSprite(sheet, kClearFrames[0], {W / 2 + 63, H / 2 - 188}), 3, true);
  auto time = eek::clockDigits(elapsed());
  const std::array<float, 4> x{W / 2 - 60, W / 2 - 23, W / 2 + 23, W / 2 + 60};
  for (int i = 0; i < 4; ++i)
    timeDigits_[i] = addSprite(createSprite(sheet, timeDigit(time.digits[i]), {x[i], H / 2 - 90}), 4, false);
  // Without a sheet there is nothing to cut the buttons from, and endMenu_ stays null.
  if (sheet)
    _addEndMenu(sheet, {640, 460, 163, 65}, {640, 525, 163, 65}, {803, 460, 50, 50}, {853, 460, 50, 50});
  if (sheet) cache.removeTexture(sheet.get());
  if (background) cache.removeTexture(background.get());
  _hideAllNormalSprite();
  // Half a turn per second, so a full turn takes 2 s.
  if (burst_) burst_->runAction(engine::repeatForever(engine::rotateBy(kBurstTurn, 180)));
  using namespace engine;
  // Counted from _doStageClear, the sound comes at 1 s and the animation at 2 s, as the first 0.5
  // s has already passed.
  runAction(sequence({delay(kSettle), callFunc([this] { _doStageClearLater2(); }), delay(kToAnimation),
                      callFunc([this] { _doStageClearLater3(); })}));
}

void EEKMainLayer::_doStageClearLater2() {
  sounds().playEffect(EEKUtil::commonSound(kClearSound));
}

void EEKMainLayer::_doStageClearLater3() {
  // The sheet has already left the cache, so the frames take the texture from the sprite.
  if (character_ && character_->getTexture())
    character_->runAction(forever(character_->getTexture(), kClearFrames, kClearCycle));
  for (auto* d : timeDigits_)
    if (d) d->setVisible(true);
  // Only from here on does a tap end the animation; see onTouchBegan.
  isClearAnimating = true;
}

void EEKMainLayer::_doGameOver() {
  _doGameEndCommon();
  _stopTheme();
  // Played at once, unlike the clear sound, which waits a second.
  sounds().playEffect(EEKUtil::commonSound(kGameOverSound));
  after(kSettle, [this] { _doGameOverLater(); });
}

void EEKMainLayer::_doGameOverLater() {
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto sheet = cache.addImage(EEKUtil::commonImage(kGameOverSheet));
  auto background = cache.addImage(EEKUtil::commonImage(kGameOverBackground));
  addSprite(createSprite(background, Vec2{W / 2, H / 2}), 0, true);
  character_ = addSprite(createSprite(sheet, kGameOverFrames[0], {W / 2 - 2, H / 2 - 131}), 2, true);
  if (sheet)
    _addEndMenu(sheet, {641, 326, 163, 65}, {641, 391, 163, 65}, {803, 326, 50, 50}, {853, 326, 50, 50});
  if (sheet) cache.removeTexture(sheet.get());
  if (background) cache.removeTexture(background.get());
  _hideAllNormalSprite();
  using namespace engine;
  // With the settle before it, this also adds up to 2 s from the end of the round.
  runAction(sequence({delay(kSettle + kToAnimation), callFunc([this] { _doGameOverLater2(); })}));
}

void EEKMainLayer::_doGameOverLater2() {
  if (character_ && character_->getTexture())
    character_->runAction(forever(character_->getTexture(), kGameOverFrames, kGameOverCycle));
  isGameOverAnimating = true;
}

// The tap that ends an end screen's animation: it stops where it stands and the buttons come up.
void EEKMainLayer::_endTap() {
  if (isClearAnimating)
    _doStageClearLater4();
  else if (isGameOverAnimating)
    _doGameOverLater3();
}

void EEKMainLayer::_doStageClearLater4() {
  // With the flag down, further taps on the table do nothing and only the menu is left to answer.
  isClearAnimating = false;
  if (burst_) burst_->stopAllActions();
  if (character_) character_->stopAllActions();
  if (dim_) dim_->setVisible(true);
  if (endMenu_) endMenu_->setVisible(true);
}

void EEKMainLayer::_doGameOverLater3() {
  isGameOverAnimating = false;
  if (character_) character_->stopAllActions();
  if (dim_) dim_->setVisible(true);
  if (endMenu_) endMenu_->setVisible(true);
}

// Hides instead of removing, so the members keep pointing at live nodes. The pause menu is not
// listed because _doGameEndCommon has hidden it already.
void EEKMainLayer::_hideAllNormalSprite() {
  for (engine::Node* n : std::initializer_list<engine::Node*>{background_, banner_, listen_, holder_,
                                                              closedEnd_, boardEnd_, board_, strip_, hint_,
                                                              marker_, correct_, mistake_, colon_, face_})
    if (n) n->setVisible(false);
  for (auto* card : cards_) card->setVisible(false);
  for (auto* digit : clock_)
    if (digit) digit->setVisible(false);
  for (auto* slot : slots_) slot->setVisible(false);
}

void EEKMainLayer::_btnTitleCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  // The click gets 0.2 s before the sounds are unloaded.
  after(kLeaveWait, [this] { _btnTitleCallbackLater(); });
}

void EEKMainLayer::_btnHomeCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  after(kLeaveWait, [this] { _btnHomeCallbackLater(); });
}

void EEKMainLayer::_btnHomeCallbackLater() {
  // Unloading goes through the sound manager, so it comes before the purge. The home screen then
  // replaces this one without the fade used towards the title.
  _unLoadSounds();
  EEKSoundManager::purgeInstance();
  Director::instance().replaceScene(VHomeLayer::scene());
}
