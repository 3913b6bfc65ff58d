/*
 * Runs the tracing of a question's letters, one after another, with stars as the points to touch.
 * After the scene transition _doQuestion() leads, through an optional demonstration, to
 * _viewNextMojiGuide(), which lays out one letter and calls the reward once none is left. Touches
 * are passed to trace_, and the step it returns decides whether stars light up, the next stroke
 * begins or the stroke is undone. strokeStars_ and linkStars_ share the stroke and point numbers
 * of trace_ and hold plain pointers to children of starBatch_, so they must be filled and cleared
 * together with it.
 */
#include "games/eta/trace_screen.hpp"

#include "app/data_store.hpp"
#include "app/util/common_util.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/random.hpp"
#include "games/eta/select_screen.hpp"
#include "games/eta/title_screen.hpp"
#include "games/kit/sound_set.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "eta_mj_background.png";
constexpr const char* kItems = "eta_mj_items.png";
constexpr const char* kTitleSheet = "eta_tc_title.png";
constexpr const char* kPlayBack = "eta_mj_play_back.png";
constexpr const char* kStarSheet = "eta_mj_star.png";
constexpr const char* kSkySheet = "eta_tc_star_background.png";

constexpr const char* kTheme = "eta_mj_theme.mp3";
constexpr const char* kButtonSound = "eta_buttonclick.mp3";
constexpr const char* kMeteorSound = "eta_mj_meteor.mp3";
constexpr const char* kShineSound = "eta_mj_shinestar.mp3";
constexpr const char* kConstellationSound = "eta_mj_constellation.mp3";
constexpr std::array kEffects{kButtonSound, kMeteorSound, kShineSound, kConstellationSound};

// kMeteor is cut from the title sheet, the other three from the items sheet.
constexpr Rect kPanel{0, 0, 130, 125}, kMascot{0, 125, 66, 70}, kCaption{280, 0, 120, 24},
    kMeteor{163, 400, 23, 23};
constexpr Rect kPauseNormal{0, 230, 49, 50}, kPausePressed{50, 230, 49, 50};
constexpr Rect kMiddleStar{417, 0, 43, 43}, kMiniStar{36, 36, 1, 1};
// The big stars stand in one column, 72 apart: colour 2 gives the square at (216, 144). The colour
// is not checked against the sheet's height.
constexpr Rect bigStar(int colour) {
  return {216, 72.0f * colour, 72, 72};
}
constexpr int kSkyStars = 25;
constexpr float kSkyBottom = 75, kSkyHeight = 370;

// The demonstration's rhythm: one star every 0.075 s, a rest, then the fade.
constexpr float kDemoStep = 0.075f, kDemoFadeIn = 0.25f, kDemoRest = 1.25f, kDemoFadeOut = 1.0f;
constexpr float kQuestionWait = 0.5f, kGuideWait = 1.0f, kLetterSoundWait = 0.5f, kNextLetterWait = 1.5f;
constexpr float kShineLength = 0.5f;
constexpr float kLeaveWait = 0.2f, kLeaveFade = 0.2f;

ETASoundManager& sounds() {
  return *ETASoundManager::instance();
}
bool musicOn() {
  return ETADataStore::instance()->getIsPlayBGMOn();
}
// musicOn is handed over as a function because the set is a compile-time constant, while the
// player's setting is known only at run time.
constexpr kit::SoundSet<ETASoundManager> kSounds{kTheme, kEffects, ETAUtil::sound, musicOn};
}  // namespace

// The vectors do not own their stars, so they are emptied before the batches let the stars go.
// Either batch can be null if init() failed early.
ETAMojiLayer::~ETAMojiLayer() {
  strokeStars_.clear();
  linkStars_.clear();
  previewStars_.clear();
  if (skyStarBatch_) skyStarBatch_->removeAllChildren(true);
  if (starBatch_) starBatch_->removeAllChildren(true);
}

// The code is checked before anything is built, so a wrong one costs no loading. _initWith() can
// still refuse a letter that has no question definition.
engine::Ptr<engine::Scene> ETAMojiLayer::sceneWith(int mode, int level, int isSmall, int code) {
  if (!eta::isLetter(code)) return nullptr;
  auto layer = kit::createScreen<ETAMojiLayer>();
  if (!layer || !layer->_initWith(mode, level, isSmall, code)) return nullptr;
  return kit::sceneOf(layer);
}

// Runs after createScreen(), so init() must not touch questionDef_ or mojiDefs_. The first use is
// in the question steps after the transition.
bool ETAMojiLayer::_initWith(int mode, int level, int isSmall, int code) {
  mode_ = mode, level_ = level, isSmall_ = isSmall, mojiCode_ = code;
  questionDef_ = ETASetting::getQuestionDef(code);
  mojiDefs_ = engine::make<ETAMojiDefs>();
  return questionDef_ != nullptr;
}

bool ETAMojiLayer::init() {
  if (!ETABaseLayer::init()) return false;
  _preLoadSounds();
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  cache.prefetch({ETAUtil::image(kBackground), ETAUtil::image(kItems), ETAUtil::image(kTitleSheet),
                  ETAUtil::image(kPlayBack), ETAUtil::image(kStarSheet), ETAUtil::image(kSkySheet)});
  auto background = cache.addImage(ETAUtil::image(kBackground));
  auto items = cache.addImage(ETAUtil::image(kItems));
  auto title = cache.addImage(ETAUtil::image(kTitleSheet));
  auto playBack = cache.addImage(ETAUtil::image(kPlayBack));
  if (!background || !items || !title || !playBack) return false;

  if (auto s = createSprite(background, Vec2{W / 2, 284})) addChild(s, 0);
  if (auto s = createSprite(items, kPanel, {65, H - 62})) {
    s->setOpacity(0);
    cornerPanel_ = s.get();
    addChild(s, 2);
  }
  if (auto s = _eta_mj_Lumeko::createLumeko(items, kMascot)) {
    s->setPosition(W / 2 + 116, 57);
    mascotSprite_ = s.get();
    addChild(s, 2);
  }
  if (auto s = createSprite(items, kCaption, {W / 2, H - 88})) {
    s->setVisible(false);
    previewCaption_ = s.get();
    addChild(s, 2);
  }
  // The three meteors wait beyond the left edge. With H = 480 their heights are 300, 400 and 200.
  const std::array<float, 3> meteorY{H / 2 + 60, H / 2 + 160, H / 2 - 40};
  for (int i = 0; i < 3; ++i)
    if (auto s = createSprite(title, kMeteor, {-20, meteorY[i]})) {
      meteors_[i] = s.get();
      addChild(s, 1);
    }
  _addResultMenu(items, W, H);
  auto pause = kit::menuOf({createMenuItem(playBack, kPauseNormal, kPausePressed, {25, 25},
                                           [this](engine::MenuItem* i) { _btnPauseCallback(i); })});
  // Hidden until the transition is over, and hidden again when the last letter is done.
  pause->setVisible(false);
  pauseMenu_ = pause.get();
  addChild(pause, 4);

  // Drops the cache entries only; the sprites and menu items made above keep using their textures.
  for (auto* t : {background.get(), items.get(), title.get(), playBack.get()}) cache.removeTexture(t);

  // starBatch_ is made here but not added to the layer: _preview() or _doQuestionCallback() does
  // that. Until then the member Ptr is what keeps it alive.
  starBatch_ = engine::SpriteBatchNode::create(ETAUtil::image(kStarSheet));
  skyStarBatch_ = engine::SpriteBatchNode::create(ETAUtil::image(kSkySheet));
  if (!starBatch_->getTexture() || !skyStarBatch_->getTexture()) return false;
  eta::scatterSkyStars(skyStarBatch_.get(), skyStarBatch_->getTexture(), kSkyStars, kSkyBottom, kSkyHeight);
  addChild(skyStarBatch_, 1);
  return true;
}

void ETAMojiLayer::onEnterTransitionDidFinish() {
  ETABaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  if (cornerPanel_) cornerPanel_->runAction(engine::fadeIn(0.5f));
  // _doQuestion() locks the trace before the layer starts to listen, and targetStar_ is still
  // null, so an early touch advances nothing.
  _doQuestion();
  kit::listenToAllTouches(this);
  if (pauseMenu_) pauseMenu_->setVisible(true);
  isEntering = false;
}

// --- stars

engine::Ptr<_eta_mj_Star> ETAMojiLayer::_createStar(Vec2 position) {
  int colour = eta::starColourFor(engine::random01());
  auto star = _eta_mj_Star::createStar(starBatch_->getTexture(), bigStar(colour));
  star->setup(_eta_mj_Star::kBig, colour);
  star->setPosition(position);
  star->lightUp(_eta_mj_Star::kOff);
  return star;
}

engine::Ptr<_eta_mj_Star> ETAMojiLayer::_createMiddleStar(Vec2 position) {
  auto star = _eta_mj_Star::createStar(starBatch_->getTexture(), kMiddleStar);
  star->setup(_eta_mj_Star::kMiddle, 0);
  star->setPosition(position);
  star->lightUp(_eta_mj_Star::kOff);
  return star;
}

engine::Ptr<_eta_mj_Star> ETAMojiLayer::_createMiniStar(Vec2 position) {
  auto star = _eta_mj_Star::createStar(starBatch_->getTexture(), kMiniStar);
  star->setup(_eta_mj_Star::kMini, 0);
  star->setPosition(position);
  star->lightUp(_eta_mj_Star::kOff);
  return star;
}

engine::Ptr<_eta_mj_BackgroundStar> ETAMojiLayer::_createBackgroundStar(Vec2 position) {
  return eta::createBackgroundStar(skyStarBatch_ ? skyStarBatch_->getTexture() : nullptr, position);
}

// Everything that points into the batch is dropped in one go, because a pointer left behind would
// dangle. The null target also makes the began and moved handlers return at once.
void ETAMojiLayer::_clearStars() {
  starBatch_->removeAllChildren(true);
  strokeStars_.clear();
  linkStars_.clear();
  previewStars_.clear();
  targetStar_ = nullptr;
}

// --- the question

void ETAMojiLayer::_doQuestion() {
  trace_.lock();
  // _viewNextMojiGuide() counts up before it reads, so -1 makes the first letter number 0.
  charIndex_ = -1;
  after(kQuestionWait, [this] { _doQuestionCallback(); });
}

void ETAMojiLayer::_doQuestionCallback() {
  // Takes away the thumbnail of an earlier run, so that asking again does not stack a second one
  // on top.
  if (thumbnail_) thumbnail_->removeFromParent(true);
  thumbnail_ = nullptr;
  if (auto thumb = _createItemThumbnail()) {
    thumbnail_ = thumb.get();
    addChild(thumb, 2);
    thumb->runAction(engine::fadeIn(0.5f));
  }
  charSoundNames_.clear();
  auto defs = mojiDefs_->getAllDefs();
  for (int code : questionDef_->getCharsVec())
    if (eta::isLetter(code)) charSoundNames_.push_back(defs[code]->getSoundFileName());
  wordSoundName_ = questionDef_->getSoundFileName();
  sounds().preloadEffect(ETAUtil::sound(wordSoundName_));
  auto chars = questionDef_->getCharsVec();
  // A question without letters takes the other branch, where _viewNextMojiGuide() finds 0 >= 0 and
  // goes straight to the constellation.
  if (ETADataStore::instance()->getIsDispOtehon() && !chars.empty()) {
    if (previewCaption_) {
      previewCaption_->setVisible(true);
      previewCaption_->setOpacity(0);
      // One pulse lasts 2.4 s and repeats until _previewCallback() stops it after the last letter.
      previewCaption_->runAction(engine::repeatForever(engine::sequence(
          {engine::fadeIn(1.0f), engine::delay(0.2f), engine::fadeOut(1.0f), engine::delay(0.2f)})));
    }
    _preview(0, chars[0]);
  } else {
    addChild(starBatch_, 1);
    _viewNextMojiGuide();
  }
}

// Queues the whole demonstration of one letter at once: each star gets its own delay, and a single
// callback at the end moves on to the next letter.
void ETAMojiLayer::_preview(int index, int code) {
  previewing_ = true;
  if (!starBatch_->getParent()) addChild(starBatch_, 1);
  auto demo =
      eta::demonstrationOf(ETASetting::getMojiStrokeDef(code), VDataStore::instance()->getTouchDiff());
  float t = 0;
  // t is captured by reference and grows with each star, so the order of the calls is the order of
  // appearance.
  auto appear = [&](engine::Ptr<_eta_mj_Star> star, bool big) {
    starBatch_->addChild(star);
    star->runAction(engine::sequence({engine::delay(t), engine::fadeIn(kDemoFadeIn)}));
    t += kDemoStep;
    if (big) star->twincle(true);
    previewStars_.push_back(star.get());
  };
  for (std::size_t s = 0; s < demo.big.size(); ++s)
    for (std::size_t p = 0; p < demo.big[s].size(); ++p) {
      // links[s][p] holds the small stars that lead up to big star p, so they appear before it.
      for (const auto& small : demo.links[s][p]) appear(_createMiddleStar(small.position), false);
      appear(_createStar(demo.big[s][p]), true);
    }
  t += kDemoRest;
  // These sequences start now, side by side with the fade-ins, and t is measured from the same
  // moment. All stars therefore fade out together, whenever they appeared.
  for (auto* star : previewStars_)
    star->runAction(engine::sequence({engine::delay(t), engine::fadeOut(kDemoFadeOut)}));
  after(t + kDemoFadeOut, [this, index] { _previewCallback(index); });
}

// With two letters, index 0 starts the preview of letter 1, and index 1 ends the demonstration and
// queues the guide.
void ETAMojiLayer::_previewCallback(int index) {
  _clearStars();
  // The batch must leave its parent here, since both paths add it again: _preview() when it finds
  // no parent, and the end of the demonstration below. The Ptr member keeps it alive in between.
  starBatch_->removeFromParent(true);
  auto chars = questionDef_->getCharsVec();
  if (index < static_cast<int>(chars.size()) - 1) {
    _preview(index + 1, chars[index + 1]);
    return;
  }
  addChild(starBatch_, 1);
  after(kGuideWait, [this] { _viewNextMojiGuide(); });
  if (previewCaption_) {
    previewCaption_->stopAllActions();
    previewCaption_->setVisible(false);
  }
  previewing_ = false;
}

// Serves the first letter as well as the later ones. The old stars have to go first, because the
// vectors are filled by appending.
void ETAMojiLayer::_viewNextMojiGuide() {
  _clearStars();
  ++charIndex_;
  auto chars = questionDef_->getCharsVec();
  // Returning here leaves the last letter's sound loaded, and onTouchesEnded() plays it when the
  // text of the constellation is tapped.
  if (charIndex_ >= static_cast<int>(chars.size())) {
    starBatch_->removeFromParent(true);
    if (pauseMenu_) pauseMenu_->setVisible(false);
    if (mascotSprite_) mascotSprite_->startPleasure();
    _viewConstellation();
    return;
  }
  auto guide =
      eta::guideOf(ETASetting::getMojiStrokeDef(chars[charIndex_]), VDataStore::instance()->getTouchDiff());
  std::vector<int> points;
  for (std::size_t s = 0; s < guide.big.size(); ++s) {
    std::vector<_eta_mj_Star*> big;
    std::vector<std::vector<_eta_mj_Star*>> links;
    for (std::size_t p = 0; p < guide.big[s].size(); ++p) {
      // One list per big star, even when it is empty, so that linkStars_[s][p] always belongs to
      // strokeStars_[s][p].
      std::vector<_eta_mj_Star*> between;
      for (const auto& small : guide.links[s][p]) {
        auto star = small.middle ? _createMiddleStar(small.position) : _createMiniStar(small.position);
        starBatch_->addChild(star);
        star->lightUp(_eta_mj_Star::kDim);
        between.push_back(star.get());
      }
      auto star = _createStar(guide.big[s][p]);
      starBatch_->addChild(star);
      star->lightUp(_eta_mj_Star::kDim);
      big.push_back(star.get());
      links.push_back(std::move(between));
    }
    // The trace knows only the number of big stars in each stroke: strokes of 3 and 2 stars give
    // {3, 2}. Small stars are never targets.
    points.push_back(static_cast<int>(big.size()));
    strokeStars_.push_back(std::move(big));
    linkStars_.push_back(std::move(links));
  }
  trace_ = eta::Trace(points);
  targetStar_ = strokeStars_.empty() ? nullptr : strokeStars_[0][0];
  _blinkFirstStar();
  if (mascotSprite_) mascotSprite_->startYurayura();
  // Frees the voice of the previous letter before the next is loaded. Before the first letter the
  // name is empty and there is nothing to free.
  if (!charSoundName_.empty()) sounds().unloadEffect(ETAUtil::sound(charSoundName_));
  charSoundName_ = charSoundNames_[charIndex_];
  sounds().preloadEffect(ETAUtil::sound(charSoundName_));
  // Comes last, when the stars, the target and the voice of the new letter are in place.
  trace_.unlock();
}

void ETAMojiLayer::_blinkFirstStar() {
  // The tag check keeps a second glow from being laid over one that is still running.
  if (targetStar_ && !targetStar_->getActionByTag(_eta_mj_Star::kBlinkTag)) targetStar_->glowForever(true);
}

// --- the finger

bool ETAMojiLayer::_onTarget(const engine::Touch& touch) const {
  return targetStar_ && targetStar_->containsTouchLocationItem(touch);
}

void ETAMojiLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  if (touches.empty() || !targetStar_) return;
  // Only the first touch of the list is followed; further fingers in the same event are ignored.
  if (trace_.began(_onTarget(*touches.front())) == eta::Trace::Step::Advance) _goNextViewPoint();
}

void ETAMojiLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
  if (touches.empty() || !targetStar_) return;
  if (trace_.moved(_onTarget(*touches.front())) == eta::Trace::Step::Advance) _goNextViewPoint();
}

void ETAMojiLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
  if (touches.empty()) return;
  // Both finished cases go to _goNextStroke(), which asks the trace itself whether the letter is
  // complete.
  switch (trace_.ended()) {
    case eta::Trace::Step::NextStroke:
    case eta::Trace::Step::LetterDone:
      _goNextStroke();
      break;
    case eta::Trace::Step::Rollback:
      _rollbackStroke();
      break;
    default:
      break;
  }
  // The same lift of the finger also serves as a tap on the finished constellation: its figure
  // plays the word, its text the last letter.
  if (isResultShown && constellation_) {
    const engine::Touch& touch = *touches.front();
    if (constellation_->containsTouchLocationSeiza(touch))
      sounds().playEffect(ETAUtil::sound(wordSoundName_));
    if (constellation_->containsTouchLocationText(touch)) sounds().playEffect(ETAUtil::sound(charSoundName_));
  }
}

void ETAMojiLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
  if (touches.empty()) return;
  if (trace_.cancelled() == eta::Trace::Step::Rollback) _rollbackStroke();
}

// The star just reached is the one before the trace's new target (or the stroke's last one).
void ETAMojiLayer::_goNextViewPoint() {
  int s = trace_.stroke();
  // In a stroke of three stars, reaching the first moves the target to 1, so star 0 is lit.
  // Reaching the last leaves the target at 2, and subtracting one would light the wrong star.
  int reached = trace_.strokeDone() ? trace_.point() : trace_.point() - 1;
  _eta_mj_Star* star = strokeStars_[s][reached];
  star->lightUp(_eta_mj_Star::kLit);
  for (auto* small : linkStars_[s][reached]) {
    small->lightUp(_eta_mj_Star::kLit);
    small->twincle(true);
  }
  star->twincle(true);
  _playAvShinestar();
  if (trace_.strokeDone()) {
    // The first star has glowed since the stroke began and stops only when the stroke is complete.
    // The last star stays the target until the finger is lifted.
    strokeStars_[s][0]->glowForever(false);
    targetStar_ = strokeStars_[s].back();
  } else {
    targetStar_ = strokeStars_[s][trace_.point()];
  }
}

void ETAMojiLayer::_goNextStroke() {
  if (!trace_.letterDone()) {
    targetStar_ = strokeStars_[trace_.stroke()][0];
    _blinkFirstStar();
    return;
  }
  using namespace engine;
  // The voice comes 0.5 s after the finger is lifted and the next letter 1.5 s after that, which
  // leaves time to hear the voice before the stars change.
  runAction(sequence({delay(kLetterSoundWait), callFunc([this] { _goNextStrokeLater(); }),
                      delay(kNextLetterWait), callFunc([this] { _viewNextMojiGuide(); })}));
}

void ETAMojiLayer::_goNextStrokeLater() {
  sounds().playEffect(ETAUtil::sound(charSoundName_));
}

// Every star of the stroke goes back to dim and still: a dim star that kept twinkling would look as
// if it were still lit.
void ETAMojiLayer::_rollbackStroke() {
  int s = trace_.stroke();
  // The trace's stroke number can lie beyond the stars that exist, for example before any letter
  // has been laid out.
  if (s >= static_cast<int>(strokeStars_.size())) return;
  auto& stroke = strokeStars_[s];
  // The index is signed because the loop ends by going below 0, which an unsigned one never does.
  for (int i = static_cast<int>(stroke.size()) - 1; i >= 0; --i) {
    stroke[i]->stillTwinkle();
    stroke[i]->lightUp(_eta_mj_Star::kDim);
    for (auto* small : linkStars_[s][i]) {
      small->stillTwinkle();
      small->lightUp(_eta_mj_Star::kDim);
    }
  }
  // The whole stroke has to be traced again, from its first star.
  targetStar_ = stroke[0];
  _blinkFirstStar();
}

// Limits how many shine sounds overlap: each holds a slot for 0.5 s, and with no slot free the
// star, already lit by the caller, makes no sound.
void ETAMojiLayer::_playAvShinestar() {
  auto slot = shineSlots_.take();
  if (!slot) return;
  sounds().playEffect(ETAUtil::sound(kShineSound));
  using Callback = void (ETAMojiLayer::*)();
  // The position in this table is the slot number: slot 2 calls the third callback, which frees
  // slot 2. If kSlots grew without new entries here, the extra ones would be null pointers.
  static constexpr std::array<Callback, eta::ShineSlots::kSlots> kFree{
      &ETAMojiLayer::_playAvShinestar1Callback, &ETAMojiLayer::_playAvShinestar2Callback,
      &ETAMojiLayer::_playAvShinestar3Callback, &ETAMojiLayer::_playAvShinestar4Callback,
      &ETAMojiLayer::_playAvShinestar5Callback};
  Callback free = kFree[static_cast<std::size_t>(*slot)];
  after(kShineLength, [this, free] { (this->*free)(); });
}

// --- sounds

void ETAMojiLayer::_preLoadSounds() {
  kSounds.preload();
}

void ETAMojiLayer::_unLoadSounds() {
  kSounds.unload();
}

void ETAMojiLayer::_playTheme() {
  kSounds.playTheme();
}

void ETAMojiLayer::_stopTheme() {
  kSounds.stopTheme();
}

// --- pause

void ETAMojiLayer::_btnPauseCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  // The dialog is created before anything is paused, so a failure leaves the game running.
  auto dialog = ETAPauseLayer::create(this);
  if (!dialog) {  // its sheet is missing (recorded): go on playing rather than freeze
    isButtonBusy = false;
    return;
  }
  // Pausing comes before the dialog is added, or the dialog, as a child of this layer, would be
  // paused with the rest.
  VCommonUtil::pauseAllChildWithNode(this);
  addChild(dialog, 10000);
}

void ETAMojiLayer::dismissPauseWithCancel() {
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  VCommonUtil::resumeAllChildWithNode(this);
  isButtonBusy = false;
}

// isButtonBusy stays set, so the pause button cannot be pressed again during the wait.
void ETAMojiLayer::dismissPauseWithReturn() {
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  VCommonUtil::resumeAllChildWithNode(this);
  // The letter stops here, not after the wait: no star of it shines, no voice of it speaks on the way.
  stopRunning();
  // Queued after stopRunning(), so that the stop does not take this step with it. The wait lets
  // the click be heard before the sounds are unloaded.
  after(kLeaveWait, [this] {
    _unLoadSounds();
    // A chosen letter goes back to the letter choice with the same level and isSmall; a random one
    // goes to the title, where true skips the opening.
    auto next = mode_ == kChosenLetter ? ETASelectLayer::sceneWith(level_, isSmall_)
                                       : ETATitleCreditLayer::sceneWith(level_, true);
    leaveFor(next, kLeaveFade);
  });
}
