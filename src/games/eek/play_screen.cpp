/*
 * Runs a round as a chain of timed steps: _doQuestion shows and speaks the word round_ asks for, a
 * tap is marked, judged against it and leads to the next question, another try or the end of the
 * round. canTouchCard is the gate: it opens when the word is spoken, closes at a tap and reopens
 * after a mistake that does not lose. Hints run beside this chain and drop out when the question
 * they were started for is past. _initWith must come before the transition ends, since that is
 * when the first question starts.
 */
#include "games/eek/play_screen.hpp"

#include "app/util/common_util.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "games/eek/title_screen.hpp"
#include "games/kit/sound_set.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "eek_tc_background.png";
constexpr const char* kItems = "eek_ma_items.png";
constexpr const char* kDialog = "eek_ma_dialog_back.png";

constexpr const char* kTheme = "eek_ma_theme.mp3";
constexpr const char* kButtonSound = "eek_buttonclick.mp3";
constexpr const char* kListenSound = "eek_ma_listen.mp3";
constexpr const char* kChime = "eek_se_05.mp3";
constexpr const char* kBoardSound = "eek_se_06.mp3";
constexpr const char* kTapSound = "eek_se_01.mp3";
constexpr const char* kRightSound = "eek_se_07.mp3";
constexpr const char* kFlySound = "eek_se_02.mp3";
constexpr const char* kWrongSound = "eek_se_08.mp3";
constexpr const char* kClearSound = "eek_ma_stageclear.mp3";
constexpr const char* kGameOverSound = "eek_ma_gameover.mp3";
// Includes the clear and game-over sounds, which the end of the round plays, so the whole set is
// loaded and unloaded together.
constexpr std::array kEffects{kButtonSound, kClearSound, kGameOverSound, kListenSound, kTapSound,
                              kFlySound,    kChime,      kBoardSound,    kRightSound,  kWrongSound};

// Pictures of the items sheet.
constexpr Rect kBanner{325, 284, 360, 70}, kListen{321, 0, 163, 53}, kBoard{360, 108, 287, 77},
    kHolder{647, 108, 45, 77}, kBoardEnd{340, 108, 20, 78}, kClosedEnd{320, 108, 20, 78},
    kMarker{320, 186, 84, 84}, kCorrect{404, 186, 93, 93}, kMistake{497, 186, 93, 93}, kSlot{485, 0, 33, 33},
    kCrossedSlot{518, 0, 33, 33}, kFace{321, 53, 55, 55}, kHappyFace{376, 53, 55, 55},
    kSadFace{431, 53, 55, 55};
// Digits stand in a row 18 apart: digit 9 starts at 485 + 162 = 647 and ends at 665, where the
// colon begins.
constexpr Rect clockDigit(int d) {
  return {485.0f + 18 * d, 33, 18, 18};
}
// The clock's colon, a picture of its own: the banner under the clock also heads the memorize table,
// which has no clock. It stands in the middle of the gap between the minute and the second digits.
constexpr Rect kClockColon{665, 33, 13, 18};
// Halfway between the digit centres at -76 and -45; the 18 wide digits leave a gap from -67 to
// -54, just the colon's 13.
constexpr float kClockColonX = -60.5f;
constexpr Rect kPauseNormal{0, 230, 49, 50}, kPausePressed{50, 230, 49, 50};

// The question's timeline, seconds after the one before.
constexpr float kToListen = 1.0f, kToChime = 1.0f, kToWord = 1.2f, kToListenOff = 2.0f;
// Each counts from the hint before it: after the word is first spoken, the repeat comes at 3.5 s,
// the board at 7 s and the picture at 13.5 s.
constexpr float kVoiceRepeat = 3.5f, kToBoard = 3.5f, kToPicture = 6.5f;
constexpr float kBoardSlide = 1.0f, kPictureFade = 0.5f;
constexpr float kToMarker = 0.1f, kToJudge = 0.3f, kMarkShown = 0.7f, kFlight = 0.2f, kFaceBack = 0.8f;
constexpr float kClockInterval = 0.5f, kLeaveWait = 0.2f, kFade = 0.2f;
constexpr const char* kClockKey = "eek_clock";

EEKSoundManager& sounds() {
  return *EEKSoundManager::instance();
}
// Passed to kSounds as a function because the setting is known only at run time, while kSounds is
// a compile-time constant.
bool musicOn() {
  return EEKDataStore::instance()->isBgmOn;
}
constexpr kit::SoundSet<EEKSoundManager> kSounds{kTheme, kEffects, EEKUtil::commonSound, musicOn};
}  // namespace

engine::Ptr<engine::Scene> EEKMainLayer::sceneWith(int category) {
  return eek::tableScene<EEKMainLayer>(category);
}

// Returns a raw pointer that stays good while the node is a child of this layer; a sprite that
// could not be made gives null, hence the null checks on the sprite members.
engine::Sprite* EEKMainLayer::addSprite(engine::Ptr<engine::Sprite> s, int z, bool shown) {
  if (!s) return nullptr;
  s->setVisible(shown);
  addChild(s, z);
  return s.get();
}

bool EEKMainLayer::init() {
  if (!EEKBaseLayer::init()) return false;
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  cache.prefetch(
      {EEKUtil::commonImage(kBackground), EEKUtil::commonImage(kItems), EEKUtil::commonImage(kDialog)});
  auto background = cache.addImage(EEKUtil::commonImage(kBackground));
  auto items = cache.addImage(EEKUtil::commonImage(kItems));
  auto dialog = cache.addImage(EEKUtil::commonImage(kDialog));
  if (!background || !items || !dialog) return false;

  background_ = addSprite(createSprite(background, Vec2{W / 2, H / 2}), 0, true);
  banner_ = addSprite(createSprite(items, kBanner, {W / 2, H - 35}), 1, true);
  listen_ = addSprite(createSprite(items, kListen, {W / 2 + 9, H / 2 + 141}), 1, false);
  // The pieces given {0, 0} here are hidden and get their real place before they are shown.
  board_ = addSprite(createSprite(items, kBoard, {0, 0}), 1, false);
  holder_ = addSprite(createSprite(items, kHolder, {W / 2 - 166, H / 2 + 133}), 2, true);
  boardEnd_ = addSprite(createSprite(items, kBoardEnd, {W / 2 - 140, H / 2 + 144}), 3, false);
  closedEnd_ = addSprite(createSprite(items, kClosedEnd, {W / 2 - 140, H / 2 + 144}), 3, false);
  marker_ = addSprite(createSprite(items, kMarker, {0, 0}), 4, false);
  correct_ = addSprite(createSprite(items, kCorrect, {0, 0}), 5, false);
  mistake_ = addSprite(createSprite(items, kMistake, {0, 0}), 5, false);
  const std::array<float, 4> clockX{W / 2 - 100, W / 2 - 76, W / 2 - 45, W / 2 - 20};
  for (int i = 0; i < 4; ++i)
    clock_[i] = addSprite(createSprite(items, clockDigit(0), {clockX[i], H - 24}), 1, true);
  colon_ = addSprite(createSprite(items, kClockColon, {W / 2 + kClockColonX, H - 24}), 1, true);
  // Four slots are made, centred from W/2 + 23 to W/2 + 125, but only the first kMarks of them are
  // visible.
  for (int i = 0; i < 4; ++i)
    if (auto* slot =
            addSprite(createSprite(items, kSlot, {W / 2 + 23 + 34 * i, H - 22}), 1, i < eek::Round::kMarks))
      slots_.push_back(slot);
  face_ = addSprite(createSprite(items, kFace, {W / 2 + 132, H - 24}), 1, true);

  auto menu = kit::menuOf({createMenuItem(dialog, kPauseNormal, kPausePressed, {25, H - 25},
                                          [this](engine::MenuItem* i) { _btnPauseCallback(i); })});
  // Hidden until the transition has finished, so the round cannot be paused before it starts.
  menu->setVisible(false);
  pauseMenu_ = menu.get();
  addChild(menu, 4);

  cache.removeTexture(background.get());
  cache.removeTexture(items.get());
  cache.removeTexture(dialog.get());
  return true;
}

void EEKMainLayer::_initWith(int category) {
  category_ = category;
  _preLoadSounds();
  // Round and table are both filled from one deal: its questions go to round_, its layout and lies
  // to the cards.
  deal_ = eek::deal();
  round_ = eek::Round(deal_.questions);
  cards_ = eek::layCards(*this, category_, deal_.layout, deal_.lies);
}

void EEKMainLayer::onEnterTransitionDidFinish() {
  EEKBaseLayer::onEnterTransitionDidFinish();
  auto listener = std::make_shared<engine::TouchOneByOneListener>();
  listener->onTouchBegan = [this](engine::Touch& t) { return onTouchBegan(t); };
  Director::instance().eventDispatcher().addWithSceneGraphPriority(listener, this);
  _doQuestion();
  _startTimer();
  _playTheme();
  if (pauseMenu_) pauseMenu_->setVisible(true);
  isEntering = false;
}

// --- the question cycle

void EEKMainLayer::_doQuestion() {
  // Only the voice of the word now asked is loaded; _doCorrect unloads it.
  _preLoadVoice();
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto texture = cache.addImage(
      EEKUtil::categoryImage(category_, EEKUtil::createCardImgFileName(category_, round_.asked())));
  // The old strip and hint are removed before their pointers are overwritten; a sprite that cannot
  // be made leaves its pointer null and the hints skip it.
  if (strip_) strip_->removeFromParent(true);
  strip_ = addSprite(createSprite(texture, eek::kCardWord, {W / 2 + 6, H / 2 + 142}), 2, false);
  if (hint_) hint_->removeFromParent(true);
  auto hint = createSprite(texture, eek::kCardFace, {W / 2 + 120, H / 2 + 142});
  if (hint) {
    hint->setScale(0.5f);
    // Starts transparent because _doHintC fades it in.
    hint->setOpacity(0);
  }
  hint_ = addSprite(hint, 2, false);
  if (texture) cache.removeTexture(texture.get());
  if (boardEnd_) boardEnd_->setVisible(false);
  if (closedEnd_) closedEnd_->setVisible(true);
  if (board_) {
    // The next question can begin 0.9 s after a right answer, while a slide begun just before that
    // answer lasts 1 s; without the stop the board would keep moving after being put back.
    board_->stopAllActions();
    board_->setPosition(W / 2 - 294, H / 2 + 147);
    board_->setVisible(false);
  }
  using namespace engine;
  // From the start of the question: listen sign at 1 s, chime at 2 s, word at 3.2 s, sign off at
  // 5.2 s.
  runAction(sequence({delay(kToListen), callFunc([this] { _doQuestionLater(); }), delay(kToChime),
                      callFunc([this] { _doQuestionLater2(); }), delay(kToWord),
                      callFunc([this] { _doQuestionLater3(); }), delay(kToListenOff),
                      callFunc([this] { _doQuestionLater4(); })}));
}

void EEKMainLayer::_doQuestionLater() {
  if (listen_) listen_->setVisible(true);
  sounds().playEffect(EEKUtil::commonSound(kListenSound));
}

void EEKMainLayer::_doQuestionLater2() {
  sounds().playEffect(EEKUtil::commonSound(kChime));
}

void EEKMainLayer::_doQuestionLater3() {
  _playVoice();
  // q marks the question these hints belong to. A right answer does not cancel the sequence; each
  // hint compares q with the current count and gives up when it has moved on.
  int q = round_.answered();
  using namespace engine;
  runAction(sequence({delay(kVoiceRepeat), callFunc([this, q] { _doHintA(q); }), delay(kToBoard),
                      callFunc([this, q] { _doHintB(q); }), delay(kToPicture),
                      callFunc([this, q] { _doHintC(q); })}));
  canTouchCard = true;
}

void EEKMainLayer::_doQuestionLater4() {
  if (listen_) listen_->setVisible(false);
}

void EEKMainLayer::_doHintA(int question) {
  if (!_checkDoHint(question)) return;
  _playVoice();
  // Repeats itself every 3.5 s until the question is answered or the game has ended.
  after(kVoiceRepeat, [this, question] { _doHintA(question); });
}

void EEKMainLayer::_doHintB(int question) {
  if (!_checkDoHint(question)) return;
  if (boardEnd_) boardEnd_->setVisible(true);
  if (closedEnd_) closedEnd_->setVisible(false);
  if (board_) {
    auto size = Director::instance().getVisibleSize();
    // Slides 300 to the right in 1 s, from W/2 - 294 to W/2 + 6; the word is shown only on
    // arrival, if the question is still open.
    board_->setVisible(true);
    board_->runAction(
        engine::sequence({engine::moveTo(kBoardSlide, {size.width / 2 + 6, size.height / 2 + 147}),
                          engine::callFunc([this, question] { _doHintBLater(question); })}));
  }
  sounds().playEffect(EEKUtil::commonSound(kBoardSound));
}

void EEKMainLayer::_doHintBLater(int question) {
  if (_checkDoHint(question) && strip_) strip_->setVisible(true);
}

void EEKMainLayer::_doHintC(int question) {
  if (!_checkDoHint(question) || !hint_) return;
  hint_->setVisible(true);
  hint_->runAction(engine::fadeIn(kPictureFade));
}

// --- touches and judging

bool EEKMainLayer::onTouchBegan(engine::Touch& touch) {
  // After the round a tap only serves the end screen. Until its animation runs neither flag is set
  // and canTouchCard is still false, so taps do nothing.
  if (isClearAnimating || isGameOverAnimating) {
    _endTap();
    return false;
  }
  if (!canTouchCard) return false;
  if (auto* card = eek::cardAt(cards_, touch)) _doTouchCard(card);
  return true;
}

void EEKMainLayer::_doTouchCard(_eek_ma_Card* card) {
  // Closed at once so tapped_ cannot change while the delayed steps below still read it.
  canTouchCard = false;
  tapped_ = card;
  using namespace engine;
  runAction(sequence({delay(kToMarker), callFunc([this] { _doTouchCardLater(); }), delay(kToJudge),
                      callFunc([this] { _doTouchCardLater2(); })}));
}

void EEKMainLayer::_doTouchCardLater() {
  if (marker_) {
    marker_->setPosition(tapped_->getPosition());
    marker_->setVisible(true);
  }
  sounds().playEffect(EEKUtil::commonSound(kTapSound));
}

void EEKMainLayer::_doTouchCardLater2() {
  if (tapped_->getTag() == round_.asked())
    _doCorrect();
  else
    _doMistake();
}

void EEKMainLayer::_doCorrect() {
  // Must precede judge: the voice name comes from round_.asked(), which judge moves on to the next
  // question.
  _unLoadVoice();
  round_.judge(tapped_->getTag());
  sounds().playEffect(EEKUtil::commonSound(kRightSound));
  _changeLumekoSprite(false);
  if (correct_) {
    correct_->setPosition(tapped_->getPosition());
    correct_->setVisible(true);
  }
  after(kMarkShown, [this] { _doCorrectLater(); });
}

void EEKMainLayer::_doCorrectLater() {
  if (correct_) correct_->setVisible(false);
  if (marker_) marker_->setVisible(false);
  tapped_->setLocalZOrder(2);
  auto size = Director::instance().getVisibleSize();
  tapped_->runAction(engine::sequence({engine::moveTo(kFlight, {size.width / 2 + 120, -40}),
                                       engine::callFunc([this] { _doCorrectLater2(); })}));
  sounds().playEffect(EEKUtil::commonSound(kFlySound));
}

void EEKMainLayer::_doCorrectLater2() {
  tapped_->setVisible(false);
  if (round_.cleared())
    _doStageClear();
  else
    _doQuestion();
}

void EEKMainLayer::_doMistake() {
  // judge comes before the face change, which asks round_.lost() to decide whether the sad face
  // stays.
  round_.judge(tapped_->getTag());
  sounds().playEffect(EEKUtil::commonSound(kWrongSound));
  _changeLumekoSprite(true);
  if (mistake_) {
    mistake_->setPosition(tapped_->getPosition());
    mistake_->setVisible(true);
  }
  after(kMarkShown, [this] { _doMistakeLater(); });
}

void EEKMainLayer::_doMistakeLater() {
  if (mistake_) mistake_->setVisible(false);
  if (marker_) marker_->setVisible(false);
  // The first miss crosses slot 0. The range check covers a slot sprite that could not be made,
  // which leaves slots_ shorter.
  int slot = round_.misses() - 1;
  if (slot >= 0 && slot < static_cast<int>(slots_.size())) _changeBatsuSprite(slots_[slot]);
  if (round_.lost())
    _doGameOver();
  else
    canTouchCard = true;
}

void EEKMainLayer::_changeLumekoSprite(bool mistake) {
  if (!face_) return;
  face_->setTextureRect(mistake ? kSadFace : kHappyFace);
  if (mistake && round_.lost()) return;  // the losing face stays
  // Drops an earlier pending return so it cannot reset the newer face too soon.
  face_->stopAllActions();
  face_->runAction(
      engine::sequence({engine::delay(kFaceBack), engine::callFunc([this] { _changeLumekoSpriteLater(); })}));
}

void EEKMainLayer::_changeLumekoSpriteLater() {
  if (face_) face_->setTextureRect(kFace);
}

void EEKMainLayer::_changeBatsuSprite(engine::Sprite* slot) {
  slot->setTextureRect(kCrossedSlot);
}

// --- the clock

void EEKMainLayer::_startTimer() {
  schedule([this](float dt) { _timerStep(dt); }, kClockKey, kClockInterval);
}

void EEKMainLayer::_stopTimer() {
  unschedule(kClockKey);
}

void EEKMainLayer::_timerStep(float dt) {
  // Adds the time that really passed, not the 0.5 s interval, so late steps do not make the clock
  // slow.
  elapsed_ += dt;
  _showClock(eek::clockDigits(elapsed_));
}

// Every digit is worked out afresh and only those that changed get a new picture, so a long stall
// between two steps cannot leave a higher digit behind.
void EEKMainLayer::_showClock(const eek::ClockDigits& digits) {
  for (int i = 0; i < 4; ++i)
    if (digits.digits[i] != shownClock_.digits[i]) _changeTimeSpriteNum(clock_[i], digits.digits[i]);
  shownClock_ = digits;
}

void EEKMainLayer::_changeTimeSpriteNum(engine::Sprite* digit, int number) {
  if (digit) digit->setTextureRect(clockDigit(number));
}

// --- pause

void EEKMainLayer::_btnPauseCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  auto dialog = EEKPauseLayer::create(this);
  if (!dialog) {  // no dialog to answer: keep playing rather than freeze
    isButtonBusy = false;
    return;
  }
  // The dialog is added after the pause, as it would otherwise be among the children being paused
  // and could not answer.
  VCommonUtil::pauseAllChildWithNode(this);
  addChild(dialog, 10000);
}

void EEKMainLayer::dismissPauseWithCancel() {
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  VCommonUtil::resumeAllChildWithNode(this);
  isButtonBusy = false;
}

void EEKMainLayer::dismissPauseWithReturn() {
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  // Resumed even though the round is over, because the delayed leave below needs this layer
  // running.
  VCommonUtil::resumeAllChildWithNode(this);
  stopRunning();  // the round ends now: no card is asked or judged while the screen fades
  after(kLeaveWait, [this] { _btnTitleCallbackLater(); });
}

// Also the last step of the title button on the end screens.
void EEKMainLayer::_btnTitleCallbackLater() {
  _unLoadSounds();
  leaveFor(EEKTitleCreditLayer::sceneWith(category_, true), kFade);
}

// --- sounds

void EEKMainLayer::_preLoadSounds() {
  kSounds.preload();
}

void EEKMainLayer::_unLoadSounds() {
  kSounds.unload();
}

void EEKMainLayer::_playTheme() {
  kSounds.playTheme();
}

void EEKMainLayer::_stopTheme() {
  kSounds.stopTheme();
}

// Built anew from the open question at each call, so loading, playing and unloading match only
// while round_ has not moved on.
std::string EEKMainLayer::_voice() const {
  return EEKUtil::categorySound(category_, EEKUtil::createCardVoiceFileName(category_, round_.asked()));
}
void EEKMainLayer::_preLoadVoice() {
  sounds().preloadEffect(_voice());
}
void EEKMainLayer::_unLoadVoice() {
  sounds().unloadEffect(_voice());
}
void EEKMainLayer::_playVoice() {
  sounds().playEffect(_voice());
}
