/*
 * Runs a round of five questions in which the player pulls the asked animal out of its hiding
 * place. Timed callbacks carry it forward: _doQuestion() places the animals, two delayed calls
 * open the input, and a release after a long enough pull goes to _doSelect(), which leads to the
 * right or the wrong branch. A wrong pick reopens the same question; a right one brings the next
 * button or, at the end, the end buttons. isInputEnabled, isButtonBusy and the mascot's voice
 * together gate the touches, and isAnswered tells whether a touch pulls a hidden animal or plays
 * with the found one.
 */
#include "games/ewta/search_screen.hpp"

#include "app/layers.hpp"
#include "app/util/common_util.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/random.hpp"
#include "games/ewta/title_screen.hpp"
#include "games/kit/sound_set.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "ewta_sa_haikei.png";
constexpr const char* kAtlas = "ewta_sa_background.png";
constexpr const char* kDialog = "ewta_sa_dialog_back.png";
constexpr const char* kTheme = "ewta_sa_theme.mp3";
constexpr const char* kButtonSound = "ewta_buttonclick.mp3";
constexpr const char* kRightSound = "ewta_sa_maru.mp3";
constexpr const char* kWrongSound = "ewta_sa_batsu.mp3";
constexpr std::array kEffects{kButtonSound, kRightSound, kWrongSound};

constexpr Rect kMascot{480, 203, 132, 141}, kCircle{481, 0, 206, 203}, kCross{687, 0, 207, 203};
constexpr Rect kDot{326, 321, 20, 20}, kLitDot{346, 321, 20, 20};
constexpr Rect kNext{894, 0, 90, 90}, kNextPressed{894, 90, 90, 90};
constexpr Rect kBack{876, 416, 50, 50}, kBackPressed{926, 416, 50, 50};
constexpr Rect kRetry{0, 321, 163, 65}, kRetryPressed{0, 386, 163, 65};
constexpr Rect kTitle{163, 321, 163, 65}, kTitlePressed{163, 386, 163, 65};
constexpr Rect kPause{0, 230, 49, 50}, kPausePressed{50, 230, 49, 50};

constexpr float kMarkSmall = 0.1f;
constexpr float kPeekWait = 2.0f, kOpenWait = 0.5f, kJudgeWait = 0.5f, kLeaveWait = 0.5f;
// After the last answer the found animal and its card go down below the end buttons: the card's bottom
// edge this far above the screen's, the animal's art this far below the buttons, in this time.
constexpr float kEndCardBottom = 4, kEndGap = 4, kEndMove = 0.3f;

EWTASoundManager& sounds() {
  return *EWTASoundManager::instance();
}
bool musicOn() {
  return EWTADataStore::instance()->getIsPlayBGMOn();
}
// One constant holds the theme, the effects, the path function and the music switch, and the four
// sound methods below share it.
constexpr kit::SoundSet<EWTASoundManager> kSounds{kTheme, kEffects, EWTAUtil::sound, musicOn};
void click() {
  sounds().playEffect(EWTAUtil::sound(kButtonSound));
}
// The first touch of a list, when it is the first finger; no other finger plays.
engine::Touch* firstFinger(const std::vector<engine::Touch*>& touches) {
  // Only the front entry is looked at, so a list led by another finger gives null even when finger
  // 0 follows it.
  if (touches.empty() || !touches.front() || touches.front()->id != 0) return nullptr;
  return touches.front();
}
}  // namespace

Ptr<engine::Scene> EWTASearchAnimalLayer::scene() {
  return kit::sceneOf(kit::createScreen<EWTASearchAnimalLayer>());
}

bool EWTASearchAnimalLayer::init() {
  if (!EWTABaseLayer::init()) return false;
  animalCatalogue = engine::make<_ewta_sa_AnimalDefineManager>();
  questionOrder = _getRandomValues(animalCatalogue->getAnimalNum());
  _preLoadSounds();
  auto& cache = Director::instance().textureCache();
  auto background = cache.addImage(EWTAUtil::image(kBackground));
  auto atlas = cache.addImage(EWTAUtil::image(kAtlas));
  auto dialog = cache.addImage(EWTAUtil::image(kDialog));
  if (!background || !atlas || !dialog) return false;  // recorded; a scene without its pieces is not shown
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;

  // Drawing order: background 0, mascot, dots and animals 1, marks 2, word card 3, buttons 4,
  // pause button 6, pause dialog 10000. The members set below are plain pointers to nodes that the
  // layer's tree holds.
  addChild(createSprite(background, {W / 2, H / 2}), 0);
  auto lumeko = _ewta_sa_LumekoSprite::createWithTexture(atlas, kMascot);
  lumeko->setup();
  mascot = lumeko.get();
  addChild(lumeko, 1);
  // The marks start at a tenth of their size because _markShow() grows them from there and shrinks
  // them back to it.
  for (auto [rect, field] : {std::pair{kCircle, &correctMark}, std::pair{kCross, &wrongMark}}) {
    auto mark = createSprite(atlas, rect, {W / 2, H / 2});
    mark->setVisible(false);
    mark->setScale(kMarkSmall);
    *field = mark.get();
    addChild(mark, 2);
  }
  // Each lit dot is added after its dim twin at the same spot and so covers it when visible. The
  // last one, i = 4, sits at x = 21 + 92 = 113.
  for (int i = 0; i < ewta::kQuestions; ++i) {
    Vec2 at{21.0f + 23 * i, H - 18};
    addChild(createSprite(atlas, kDot, at), 1);
    auto lit = createSprite(atlas, kLitDot, at);
    lit->setVisible(false);
    litDots.push_back(lit.get());
    addChild(lit, 1);
  }
  auto next =
      createMenuItem(atlas, kNext, kNextPressed, {W - 45, 45}, [this](engine::MenuItem* i) { _doNext(i); });
  auto back = createMenuItem(atlas, kBack, kBackPressed, {31, 31},
                             [this](engine::MenuItem* i) { _btnBackMenuCallback(i); });
  auto retry = createMenuItem(atlas, kRetry, kRetryPressed, {W / 2 - 93, H / 2 + 20},
                              [this](engine::MenuItem* i) { _btnRetryCallback(i); });
  auto title = createMenuItem(atlas, kTitle, kTitlePressed, {W / 2 + 92, H / 2 + 20},
                              [this](engine::MenuItem* i) { _btnTitleCallback(i); });
  nextItem = next.get(), backMenuItem = back.get(), retryItem = retry.get(), titleItem = title.get();
  // These stay hidden until _doCorrectLater3() shows either the next button or the other three.
  for (auto* item : {nextItem, backMenuItem, retryItem, titleItem}) item->setVisible(false);
  addChild(kit::menuOf({next, back, retry, title}), 4);
  auto pause = kit::menuOf({createMenuItem(dialog, kPause, kPausePressed, {25, 25},
                                           [this](engine::MenuItem* i) { _btnPauseCallback(i); })});
  pause->setVisible(false);
  pauseMenu = pause.get();
  addChild(pause, 6);

  cache.removeTexture(background.get());
  cache.removeTexture(dialog.get());
  return true;
}

void EWTASearchAnimalLayer::onEnterTransitionDidFinish() {
  EWTABaseLayer::onEnterTransitionDidFinish();
  // Touches and the first question wait for the transition to end; begun in init(), the first cry
  // would run before the screen is in place.
  kit::listenToAllTouches(this);
  _playTheme();
  _doQuestion();
  isEntering = false;
}

std::vector<int> EWTASearchAnimalLayer::_getRandomValues(int n) {
  return ewta::randomValues(n, engine::randomEngine()());
}

std::vector<int> EWTASearchAnimalLayer::_getRandomValues(int n, int without) {
  return ewta::randomValuesWithout(n, without, engine::randomEngine()());
}

// --- sounds

void EWTASearchAnimalLayer::_preLoadSounds() {
  kSounds.preload();
}

void EWTASearchAnimalLayer::_unLoadSounds() {
  kSounds.unload();
}

void EWTASearchAnimalLayer::_playTheme() {
  kSounds.playTheme();
}

void EWTASearchAnimalLayer::_stopTheme() {
  kSounds.stopTheme();
}

// --- a question

void EWTASearchAnimalLayer::_doQuestion() {
  // touchedIndex points into questionAnimals, which is refilled below, so a finger still held down
  // must not carry over to the new animals.
  _forgetTouch();
  const int i = questionIndex;
  mascot->moveInitialPosition(false);
  if (i >= 1) {
    // Blinking switches visibility on and off, so a dot may be stopped while dark; it is set
    // visible to stay lit for a finished question.
    litDots[i - 1]->stopAllActions();
    litDots[i - 1]->setVisible(true);
  }
  litDots[i]->setVisible(true);
  litDots[i]->runAction(engine::repeatForever(engine::blink(10, 10)));

  // The asked animal: the next of the order whose pictures can be had.
  Ptr<_ewta_sa_AnimalSprite> asked;
  // orderCursor_ moves on even when an animal cannot be created, so it can run ahead of
  // questionIndex. With the order 4, 0, 2 and no pictures for 4, the first question asks 0 and the
  // second starts from 2. No key of the order is asked twice in a round.
  int place = ewta::kTop;
  while (!asked && orderCursor_ < questionOrder.size()) {
    targetKey = questionOrder[orderCursor_++];
    auto* def = animalCatalogue->getAnimalDef(targetKey);
    place = ewta::placeFor(def->getIsUseTop(), def->getIsUseSide(), engine::random01());
    asked = animalCatalogue->createAnimalByKey(targetKey, place);
  }
  if (!asked) {  // the pack has no animal left to show: back to the title rather than a blank question
    isButtonBusy = true;
    _btnTitleCallbackLater();
    return;
  }
  // The two places left over, in random order, so that no two animals share one: place 1 gives {0,
  // 2} or {2, 0}.
  auto others = _getRandomValues(3, place);
  // The keys passed along keep the asked animal, and for the third also the second one, from
  // appearing twice. Either result may be null; the question then goes on with fewer animals,
  // which is why the loops over the slots test each pointer.
  auto second = animalCatalogue->createRandomAnimal(others[0], targetKey, -1);
  auto third =
      animalCatalogue->createRandomAnimal(others[1], targetKey, second ? second->getAnimalKey() : -1);
  // The asked animal has to be in slot 0, since a replay through the mascot plays the cry of that
  // slot.
  questionAnimals = {asked.get(), second.get(), third.get()};
  for (auto& a : {asked, second, third})
    if (a) addChild(a, 1);

  mascot->startActionBark();
  asked->playBarkSound();
  // The cry comes first and the animals peek two seconds later; input opens another half second
  // after that, 2.5 seconds into the question.
  after(kPeekWait, [this] { _doQuestionCallback(); });
}

void EWTASearchAnimalLayer::_doQuestionCallback(engine::Node*) {
  for (auto* a : questionAnimals)
    if (a) a->moveInitialPosition();
  mascot->startActionWait();
  after(kOpenWait, [this] { _doQuestionCallback2(); });
}

void EWTASearchAnimalLayer::_doQuestionCallback2(engine::Node*) {
  for (auto* a : questionAnimals)
    if (a) a->startShakeTail();
  // The answer state, the input and the buttons are released together, once the animals have had
  // kOpenWait to come out to their peeking places.
  isAnswered = 0;
  isInputEnabled = true;
  pauseMenu->setVisible(true);
  isButtonBusy = false;
}

// --- touches

bool EWTASearchAnimalLayer::_touchAllowed() const {
  return !isButtonBusy && isInputEnabled && !mascot->isPlayingVoice();
}

void EWTASearchAnimalLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  auto* touch = firstFinger(touches);
  if (!touch || !_touchAllowed()) return;
  int hit = -1;
  // The loop does not stop at the first hit, so where two boxes overlap the higher slot wins.
  for (int k = 0; k < 3; ++k)
    if (questionAnimals[k] && questionAnimals[k]->containsTouchLocation(*touch)) hit = k;
  touchedIndex = hit;
  isTouchMoved = false;
  if (hit >= 0) touchStartPosition = touchLastPosition = touch->getLocation();
  // performTap() changes the mascot, so it may run only after the position test. The mascot
  // supplies the movement and slot 0 the cry. From here isPlayingVoice() refuses touches for a
  // second, which includes a quick release of this same tap.
  if (mascot->containsTouchLocation(*touch) && mascot->performTap(*touch) && questionAnimals[0])
    questionAnimals[0]->playBarkSound();
}

void EWTASearchAnimalLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
  if (touches.empty() || !_touchAllowed() || touchedIndex < 0) return;
  // Any finger that moves makes the held touch a drag, so its release is no longer a tap.
  isTouchMoved = true;
  auto* touch = firstFinger(touches);
  if (!touch) return;
  auto* animal = questionAnimals[touchedIndex];
  Vec2 at = touch->getLocation();
  if (isAnswered == 1) {
    Vec2 d = at - touchStartPosition;
    // Squared lengths spare a root: a drag of (20, 20) gives 800 and is too short, (25, 20) gives
    // 1025 and is enough. Forgetting the touch afterwards lets one touch start the joy only once.
    if (d.x * d.x + d.y * d.y > ewta::kJoyDragSquared) {
      animal->startPleasure();
      _forgetTouch();
    }
    return;
  }
  // The result is ignored while the finger moves; whether the animal is out is decided on release.
  animal->performDragBeforeFrom(touchLastPosition, at, touchStartPosition);
  touchLastPosition = at;
}

void EWTASearchAnimalLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
  auto* touch = firstFinger(touches);
  if (!touch) return;
  // Copied before _forgetTouch() clears them, because the branches below still need them.
  const int touched = touchedIndex;
  const bool moved = isTouchMoved;
  _forgetTouch();  // whatever this release does, the next touch starts afresh
  if (!_touchAllowed()) {
    // A drag that the pause (or anything else) interrupted must not leave its animal half out.
    if (moved && touched >= 0 && isAnswered == 0) questionAnimals[touched]->moveInitialPosition();
    return;
  }
  if (moved) {
    if (touched >= 0 && isAnswered == 0) {
      auto* animal = questionAnimals[touched];
      // This also applies the stretch between the last move and the release, and the answer picks
      // between judging the animal and sending it back to peek.
      if (animal->performDragBeforeFrom(touchLastPosition, touch->getLocation(), touchStartPosition)) {
        selectedIndex = touched;
        _doSelect();
      } else {
        animal->moveInitialPosition();
      }
    }
    return;
  }
  for (auto* a : questionAnimals)
    if (a && a->containsTouchLocation(*touch)) a->performTap(*touch);
}

// Tests isInputEnabled rather than _touchAllowed(), so a pulled animal also goes back when the
// cancel comes during a button press or the mascot's replay.
void EWTASearchAnimalLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
  if (!firstFinger(touches)) return;
  const int touched = touchedIndex;
  _forgetTouch();
  // The system took the finger away: the animal it was pulling goes back to peeking.
  if (touched >= 0 && isAnswered == 0 && isInputEnabled) questionAnimals[touched]->moveInitialPosition();
}

void EWTASearchAnimalLayer::_forgetTouch() {
  touchedIndex = -1;
  isTouchMoved = false;
}

// --- judging

void EWTASearchAnimalLayer::_doSelect() {
  // Input and the pause button close here and stay closed until _doCorrectLater3() or
  // _doMistakeLater() opens them again, so neither a second pick nor a pause can break into the
  // chain of timed calls.
  isInputEnabled = false;
  pauseMenu->setVisible(false);
  for (int k = 0; k < 3; ++k)
    if (auto* a = questionAnimals[k]) {
      if (k == selectedIndex)
        a->moveCenterPosition();
      else
        a->moveHidePosition();
    }
  mascot->moveHidePosition();
  after(kJudgeWait, [this] { _doSelectLater(); });
}

void EWTASearchAnimalLayer::_doSelectLater() {
  // The slot cannot be null: selectedIndex is taken from a touched index, which is set only when
  // an existing animal was hit.
  if (questionAnimals[selectedIndex]->getAnimalKey() == targetKey)
    _doCorrect();
  else
    _doMistake();
}

void EWTASearchAnimalLayer::_doJudge() {
  _doSelectLater();
}

Ptr<engine::ActionInterval> EWTASearchAnimalLayer::_markShow(std::function<void()> then) {
  // The mark grows, stands and shrinks in 0.4 + 0.8 + 0.1 = 1.3 seconds before `then` runs. Ending
  // at kMarkSmall leaves it ready for its next showing.
  return engine::sequence({engine::ease::bounceOut(engine::scaleTo(0.4f, 1)), engine::delay(0.8f),
                           engine::scaleTo(0.1f, kMarkSmall), engine::callFunc(std::move(then))});
}

void EWTASearchAnimalLayer::_doCorrect() {
  // Only a right pick changes its status; a mistaken animal keeps its own, as _doMistakeLater()
  // sends it back to peek.
  questionAnimals[selectedIndex]->changeStatusCenter();
  sounds().playEffect(EWTAUtil::sound(kRightSound));
  correctMark->setVisible(true);
  correctMark->runAction(_markShow([this] { _doCorrectLater(); }));
}

void EWTASearchAnimalLayer::_doCorrectLater() {
  correctMark->setVisible(false);
  // Counted from the moment the mark goes, the card comes after 0.2 seconds, the narration after
  // 0.5, the joy after 1.5 and the controls after 2.5.
  runAction(engine::sequence({engine::delay(0.2f), engine::callFunc([this] { _doCorrectLater2A(); }),
                              engine::delay(0.3f), engine::callFunc([this] { _doCorrectLater2B(); }),
                              engine::delay(1.0f), engine::callFunc([this] { _doCorrectLater2C(); })}));
}

void EWTASearchAnimalLayer::_doCorrectLater2A() {
  // Without a card wordCard stays null and the round goes on, so later users test it.
  if (auto card = animalCatalogue->createAnimalEnglishName(questionAnimals[selectedIndex]->getAnimalKey())) {
    wordCard = card.get();
    addChild(card, 3);
  }
}

void EWTASearchAnimalLayer::_doCorrectLater2B() {
  questionAnimals[selectedIndex]->playNarration();
}

void EWTASearchAnimalLayer::_doCorrectLater2C() {
  questionAnimals[selectedIndex]->startPleasureWithBark();
  after(1.0f, [this] { _doCorrectLater3(); });
}

void EWTASearchAnimalLayer::_doCorrectLater3() {
  // From here a drag on the animal shows its joy instead of pulling it, and a release no longer
  // selects anything.
  isAnswered = 1;
  isInputEnabled = true;
  pauseMenu->setVisible(true);
  if (questionIndex < ewta::kQuestions - 1) {
    // The turns of the sway add up to zero (-10 + 10 + 10 - 10), but _doNext() may stop it
    // halfway, so each showing starts from 0 again.
    nextItem->setRotation(0);
    nextItem->setVisible(true);
    nextItem->runAction(
        engine::repeatForever(engine::sequence({engine::rotateBy(0.5f, -10), engine::rotateBy(0.5f, 10),
                                                engine::rotateBy(0.5f, 10), engine::rotateBy(0.5f, -10)})));
    return;
  }
  // Reached only at index 4, the last question; there is no next _doQuestion() to settle this dot,
  // so it is done here.
  litDots[questionIndex]->stopAllActions();
  litDots[questionIndex]->setVisible(true);
  pauseMenu->setVisible(false);
  for (auto* item : {backMenuItem, titleItem, retryItem}) item->setVisible(true);
  _standClearOfEndButtons();
}

// The end buttons stand across the middle of the screen, where the found animal's face is: the animal
// and its card go down below them, the animal drawn smaller where the room is short.
void EWTASearchAnimalLayer::_standClearOfEndButtons() {
  auto* animal = questionAnimals[selectedIndex];
  auto size = Director::instance().getVisibleSize();
  // The ceiling starts at the top of the screen and drops to just below the lower of the two
  // buttons.
  float ceiling = size.height;
  for (auto* item : {retryItem, titleItem})
    if (item) ceiling = std::min(ceiling, item->getBoundingBox().minY() - kEndGap);
  // 4 + 29 - 3 = 30: the feet stand 3 points inside the plate of a card whose bottom edge is at 4.
  const float floor = kEndCardBottom + ewta::kPlateTop - ewta::kStandSink;
  auto art = animal->artBox();
  // The scale only ever shrinks: under a ceiling of 140 the room is 110, so art 220 high is drawn
  // at half size and art 80 high keeps scale 1.
  float scale = std::min(1.0f, (ceiling - floor) / art.size.height);
  Vec2 at =
      ewta::standingAt(art, animal->getContentSize(), animal->isFlippedX(), scale, size.width / 2, floor);
  animal->runAction(engine::spawn({engine::moveTo(kEndMove, at), engine::scaleTo(kEndMove, scale)}));
  if (wordCard)
    wordCard->runAction(
        engine::moveTo(kEndMove, {size.width / 2, kEndCardBottom + ewta::kWordCard.size.height / 2}));
}

void EWTASearchAnimalLayer::_doMistake() {
  sounds().playEffect(EWTAUtil::sound(kWrongSound));
  wrongMark->setVisible(true);
  wrongMark->runAction(_markShow([this] { _doMistakeLater(); }));
}

void EWTASearchAnimalLayer::_doMistakeLater() {
  // The same question goes on with isAnswered still 0 and no limit on tries. The mistaken animal
  // comes back with the others, and the mascot shows its hint at once instead of after kHintWait.
  wrongMark->setVisible(false);
  for (auto* a : questionAnimals)
    if (a) a->moveInitialPosition();
  mascot->moveInitialPosition(true);
  mascot->startActionWait();
  isInputEnabled = true;
  pauseMenu->setVisible(true);
}

// --- buttons

void EWTASearchAnimalLayer::_removeAnimals() {
  if (wordCard) wordCard->removeFromParent();
  wordCard = nullptr;
  // Taken by reference so that the slot itself is emptied; the slots do not own the nodes and must
  // not outlive them.
  for (auto*& a : questionAnimals) {
    if (a) a->removeFromParent();
    a = nullptr;
  }
}

void EWTASearchAnimalLayer::_doNext(engine::Ref*) {
  if (!beginPress()) return;
  nextItem->setVisible(false);
  pauseMenu->setVisible(false);
  nextItem->stopAllActions();
  click();
  // The old animals have to go before _doQuestion() fills the slots, or they would stay on screen
  // with nothing pointing at them. The index is raised in between because _doQuestion() reads it;
  // as the next button is shown only up to index 3, it reaches 4 at most and stays within litDots.
  _removeAnimals();
  ++questionIndex;
  _doQuestion();
}

// The shared start of the three exits. `later` runs after kLeaveWait, which gives the click half a
// second before the sounds are unloaded.
void EWTASearchAnimalLayer::_leave(void (EWTASearchAnimalLayer::*later)()) {
  if (!beginPress()) return;
  click();
  _stopTheme();
  after(kLeaveWait, [this, later] { (this->*later)(); });
}

void EWTASearchAnimalLayer::_btnBackMenuCallback(engine::Ref*) {
  _leave(&EWTASearchAnimalLayer::_btnBackMenuCallbackLater);
}
void EWTASearchAnimalLayer::_btnRetryCallback(engine::Ref*) {
  _leave(&EWTASearchAnimalLayer::_btnRetryCallbackLater);
}
void EWTASearchAnimalLayer::_btnTitleCallback(engine::Ref*) {
  _leave(&EWTASearchAnimalLayer::_btnTitleCallbackLater);
}

void EWTASearchAnimalLayer::_btnBackMenuCallbackLater() {
  // This exit leaves the whole game, so the sound manager and the cached textures go too. The
  // sounds are unloaded first, while their manager still exists.
  _unLoadSounds();
  EWTASoundManager::purgeInstance();
  Director::instance().textureCache().removeAllTextures();
  Director::instance().replaceScene(VHomeLayer::scene());
}

void EWTASearchAnimalLayer::_btnRetryCallbackLater() {
  // Unloading has to come before scene(): the new layer preloads the same sounds in its init(),
  // and a later unload would throw them out again.
  _unLoadSounds();
  leaveFor(scene());
}

void EWTASearchAnimalLayer::_btnTitleCallbackLater() {
  _unLoadSounds();
  leaveFor(EWTATitleCreditLayer::sceneWith(true));
}

void EWTASearchAnimalLayer::stayAfterFailedLeave() {
  EWTABaseLayer::stayAfterFailedLeave();
  // _leave() has already stopped the theme by the time a departure fails, so a screen that stays
  // needs it started again.
  _playTheme();
}

void EWTASearchAnimalLayer::_btnPauseCallback(engine::Ref*) {
  if (!beginPress()) return;
  click();
  auto dialog = EWTAPauseLayer::create(this);
  if (!dialog) {  // its sheet is missing (recorded): play goes on rather than freeze
    // With no dialog to dismiss, nothing else would clear this flag, and touches would stay
    // refused.
    isButtonBusy = false;
    return;
  }
  // The children are paused before the dialog is added, so the dialog is not paused along with
  // them.
  VCommonUtil::pauseAllChildWithNode(this);
  addChild(dialog, 10000);
}

void EWTASearchAnimalLayer::dismissPauseWithCancel() {
  click();
  VCommonUtil::resumeAllChildWithNode(this);
  isButtonBusy = false;
}

void EWTASearchAnimalLayer::dismissPauseWithReturn() {
  click();
  // Resuming comes first so that the delayed call below can run, and that call is set up after
  // stopRunning() so that it is not stopped with the rest. Unlike a cancel, this leaves
  // isButtonBusy alone, so touches stay refused until the screen has gone.
  VCommonUtil::resumeAllChildWithNode(this);
  stopRunning();  // no animal cries or moves on while the screen leaves
  after(kLeaveWait, [this] { _btnTitleCallbackLater(); });
}
