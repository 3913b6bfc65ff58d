/*
 * Plays the end of a game as a chain of timed steps. sceneWith creates the layer and only then
 * hands it the category and score through _initWith, which chooses the audience and the mascot's
 * first frame. Once the transition is over, onEnterLater1 to onEnterLater4 each start the next
 * with a delay: curtains, then score, music and animations, then the band's sound, then the
 * buttons. Either button plays a closing voice, waits, unloads the sounds and changes the scene.
 * The score picks nearly everything shown or heard, so it must stay unchanged from _initWith until
 * the sounds are unloaded.
 */
#include "games/eist/result_screen.hpp"

#include "app/layers.hpp"
#include "app/util/common_util.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/random.hpp"
#include "engine/texture.hpp"
#include "games/eist/title_screen.hpp"
#include "games/kit/frames.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kMusic = "eist_bgm_03.mp3";
constexpr const char* kClick = "eist_buttonclick.mp3";
constexpr const char* kCurtainSound = "eist_se_04.mp3";
constexpr const char* kEndVoice = "eist_se_end_01.mp3";
constexpr const char* kBandSounds[] = {"eist_se_09.mp3", "eist_se_10.mp3", "eist_se_11.mp3"};
constexpr const char* kAudience[] = {"eist_audience_high.png", "eist_audience_middle.png",
                                     "eist_audience_low.png"};
constexpr float kThemeVolume = 0.5f;
// The first fall covers 480 to -480 in 10 s; each later one starts at 160, so it covers 640 in the
// same time and is slower.
constexpr float kConfettiFall = 10, kConfettiTop = 480, kConfettiRestart = 160;

EISTSoundManager& sounds() {
  return *EISTSoundManager::instance();
}
std::string common(const char* file) {
  return EISTUtil::commonSound(file);
}
engine::TextureCache& cache() {
  return Director::instance().textureCache();
}
Ptr<engine::Texture> image(const char* file) {
  return cache().addImage(EISTUtil::commonImage(file));
}
// The result indexes kBandSounds and kAudience, so both arrays must keep the order of eist::Band:
// High, Middle, Low.
int bandIndex(int score) {
  return static_cast<int>(eist::bandOf(score));
}
}  // namespace

// If the layer cannot be created, the scene is still returned, but empty.
Ptr<engine::Scene> EISTClearLayer::sceneWith(int category, int score) {
  auto scene = engine::Scene::create();
  if (auto layer = kit::createScreen<EISTClearLayer>()) {
    layer->_initWith(category, score);
    scene->addChild(layer);
  }
  return scene;
}

// The sheet is a grid of 110 x 115 cells, four across and two down. High uses the whole top row,
// Middle the left pair of the bottom row and Low the right pair.
std::vector<Rect> EISTClearLayer::_mascotFrames() const {
  switch (eist::bandOf(score)) {
    case eist::Band::High:
      return {{0, 0, 110, 115}, {110, 0, 110, 115}, {220, 0, 110, 115}, {330, 0, 110, 115}};
    case eist::Band::Middle:
      return {{0, 115, 110, 115}, {110, 115, 110, 115}};
    default:
      return {{220, 115, 110, 115}, {330, 115, 110, 115}};
  }
}

const char* EISTClearLayer::_bandSound() const {
  return kBandSounds[bandIndex(score)];
}

// Runs before the score is known, so it builds just the parts that are the same for every result;
// _initWith adds the audience and _makeScore the number.
bool EISTClearLayer::init() {
  if (!EISTBaseLayer::init()) return false;
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  Vec2 M{W / 2, H / 2};
  // Adds a sprite and returns a plain pointer to it, which the layer's child list keeps valid. A
  // missing sprite gives null, which is why the animation methods test their sprite first. With
  // topLeft the position means the upper left corner instead of the centre.
  auto add = [this](Ptr<engine::Sprite> s, int z, bool topLeft) -> engine::Sprite* {
    if (!s) return nullptr;
    if (topLeft) s->setAnchorPoint({0, 1});
    addChild(s, z);
    return s.get();
  };
  EISTUtil::prefetchCommonImages({"eist_haikei_score.png", "eist_haikei_score_spotlight.png",
                                  "eist_lumeko_score.png", "eist_mike.png", "eist_curtain_side.png",
                                  "eist_curtain.png", "eist_curtain_top.png", "eist_spotlight_sita.png",
                                  "eist_botten.png"});
  add(createSprite(image("eist_haikei_score.png"), M), 0, false);
  if (auto* light = add(createSprite(image("eist_haikei_score_spotlight.png"), M), 2, false))
    light->setOpacity(50);
  mascotSheet_ = image("eist_lumeko_score.png");
  mascotSprite_ = add(createSprite(mascotSheet_, Rect{0, 0, 110, 115}, M + Vec2{-56, -21}), 3, true);
  add(createSprite(image("eist_mike.png"), M + Vec2{-13, -96}), 3, true);
  add(createSprite(image("eist_curtain_side.png"), M), 4, false);
  // One picture holds both halves, 270 wide each. Their centres are 253 apart, so the closed
  // curtains overlap by 17 and leave no gap. At z 4 they hide the mascot at 3 and the score at 2.
  auto curtain = image("eist_curtain.png");
  curtainLeftSprite_ = add(createSprite(curtain, Rect{0, 0, 270, 422}, M + Vec2{-128, 61}), 4, false);
  curtainRightSprite_ = add(createSprite(curtain, Rect{270, 0, 270, 422}, M + Vec2{125, 61}), 4, false);
  curtainTopSprite_ = add(createSprite(image("eist_curtain_top.png"), M), 7, false);
  spotlightSitaSprite_ = add(
      createSprite(image("eist_spotlight_sita.png"), Rect{0, 60, 320, 60}, M + Vec2{-160, -110}), 10, true);
  auto buttons = image("eist_botten.png");
  auto back = createMenuItem(buttons, Rect{319, 0, 163, 65}, Rect{319, 65, 163, 65}, M + Vec2{-78, 30},
                             [this](engine::MenuItem* i) { _btnReturnCallback(i); });
  if (back) back->setAnchorPoint({0, 1});
  auto home = createMenuItem(buttons, Rect{0, 130, 50, 50}, Rect{50, 130, 50, 50}, Vec2{32, 32},
                             [this](engine::MenuItem* i) { _btnHomeCallback(i); });
  auto menu = kit::menuOf({back, home});
  // Stays hidden until onEnterLater4, so the show runs through before a button can be chosen.
  menu->setVisible(false);
  resultMenu_ = menu.get();
  addChild(menu, 12);
  // Drops the cache's entries once the sprites exist. mascotSheet_ holds its own reference,
  // because _lumekoAnimation builds its frames from that sheet later.
  for (const char* file : {"eist_haikei_score.png", "eist_curtain_side.png", "eist_mike.png",
                           "eist_spotlight_sita.png", "eist_haikei_score_spotlight.png", "eist_botten.png",
                           "eist_curtain_top.png", "eist_curtain.png", "eist_lumeko_score.png"})
    cache().removeTextureForKey(EISTUtil::commonImage(file));
  return buttons != nullptr;  // a result with no way on is not shown
}

// The score has to be stored first: bandIndex and _mascotFrames below both work from it.
void EISTClearLayer::_initWith(int category, int newScore) {
  categoryCode = category;
  score = newScore;
  auto size = Director::instance().getVisibleSize();
  audienceSheet_ = image(kAudience[bandIndex(score)]);
  if (auto audience =
          createSprite(audienceSheet_, Rect{0, 0, 360, 124}, {size.width / 2, size.height / 2 - 222})) {
    audienceSprite_ = audience.get();
    addChild(audience, 11);
  }
  // audienceSheet_ still holds the texture after this, for the second row of cells that
  // _audienceAnimation needs.
  cache().removeTextureForKey(EISTUtil::commonImage(kAudience[bandIndex(score)]));
  // The first frame of the band's animation is shown from the start, so the animation begins on it.
  eist::setCell(mascotSprite_, _mascotFrames().front());
}

// Counted from the end of the transition, the curtains open at 1.0 s, the score appears at 2.2 s,
// the band's sound plays at 6.0 s and the buttons show at 10.0 s. A score of 100 moves the last
// two to 9.2 s and 13.2 s.
void EISTClearLayer::onEnterTransitionDidFinish() {
  EISTBaseLayer::onEnterTransitionDidFinish();
  _preLoadSounds();
  after(1.0f, [this] { onEnterLater1(); });
}

void EISTClearLayer::onEnterLater1() {
  sounds().playEffect(common(kCurtainSound));
  EISTUtil::openCurtain(curtainLeftSprite_, curtainRightSprite_);
  after(1.2f, [this] { onEnterLater2(); });
}

void EISTClearLayer::onEnterLater2() {
  _makeScore();
  if (eist::bandOf(score) == eist::Band::High) _highScoreAnimation();
  // Stopping comes first because _stopTheme also sets the volume back to 1.0; in the other order
  // it would end the new music and undo its 0.5.
  _stopTheme();
  _playTheme();
  _playScoreVoice();
  _lumekoAnimation();
  _audienceAnimation();
  after(score == eist::Score::kStart ? 7.0f : 3.8f, [this] { onEnterLater3(); });
}

void EISTClearLayer::onEnterLater3() {
  sounds().playEffect(common(_bandSound()));
  after(4.0f, [this] { onEnterLater4(); });
}

void EISTClearLayer::onEnterLater4() {
  eist::setShown(resultMenu_, true);
  isEntering = false;
}

void EISTClearLayer::_makeScore() {
  auto cell = eist::scoreCell(score);
  auto size = Director::instance().getVisibleSize();
  Vec2 at{size.width / 2 + cell.offset, size.height / 2 + 85};
  Ptr<engine::Sprite> sprite;
  if (cell.cell.size.width > 0) sprite = createSprite(image("eist_score.png"), cell.cell, at);
  // A score without a cell, or a picture that fails to load, still gets a blank sprite, so
  // scoreSprite_ is set either way.
  if (!sprite) {
    sprite = engine::make<engine::Sprite>();
    sprite->setPosition(at);
  }
  scoreSprite_ = sprite.get();
  addChild(sprite, 2);
  cache().removeTextureForKey(EISTUtil::commonImage("eist_score.png"));
}

// Without the picture it returns early, confetti_ stays null and the rest of the show goes on.
void EISTClearLayer::_highScoreAnimation() {
  auto batch = engine::SpriteBatchNode::create(EISTUtil::commonImage("eist_kamihubuki.png"));
  if (!batch) return;
  batch->setPosition(0, kConfettiTop);
  if (!batch->getTexture()) return;
  auto texture = Ptr<engine::Texture>(batch->getTexture());
  for (int r = 0; r < kConfettiRows; ++r)
    for (int c = 0; c < kConfettiColumns; ++c) {
      // k runs from 0 to 9 and picks the cell, the shift and the rotation together: a draw of 2^30
      // gives k = 5, the cell at x = 75, a shift of 50 left and down, and 50 degrees. The division
      // is done in double because the largest draw would round up to 2^31 in float and give k =
      // 10.
      int k = int(10.0 * double(eist::rand31()) / 2147483648.0);
      auto piece = engine::Sprite::createWithTexture(texture, Rect{15.0f * float(k), 0, 15, 15});
      piece->setPosition(float(53 * c - 10 * k), float(33 * r - 10 * k));
      piece->setRotation(float(10 * k));
      batch->addChild(piece);
    }
  batch->runAction(engine::repeatForever(engine::sequence(
      {engine::moveTo(kConfettiFall, {0, -kConfettiTop}), engine::place({0, kConfettiRestart})})));
  confetti_ = batch.get();
  addChild(batch, 10);
}

void EISTClearLayer::_playScoreVoice() {
  sounds().playEffect(_createScoreVoicePath());
}

void EISTClearLayer::_lumekoAnimation() {
  if (!mascotSprite_) return;
  auto frames = _mascotFrames();
  mascotSprite_->runAction(engine::repeatForever(kit::framesFor(mascotSheet_, frames, 1.6f)));
}

void EISTClearLayer::_audienceAnimation() {
  if (!audienceSprite_) return;
  audienceSprite_->runAction(
      engine::repeatForever(kit::framesFor(audienceSheet_, {{0, 0, 360, 124}, {0, 124, 360, 124}}, 0.5f)));
}

// A score of 90 gives "eist_se_score_90.mp3". Preloading, playing and unloading all build the name
// here, so they agree as long as score does not change.
std::string EISTClearLayer::_createScoreVoicePath() const {
  return common(("eist_se_score_" + std::to_string(score) + ".mp3").c_str());
}

void EISTClearLayer::_playEndVoice() {
  sounds().playEffect(common(kEndVoice));
}

void EISTClearLayer::_btnReturnCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(common(kClick));
  _playEndVoice();
  // The wait leaves time for the closing voice, since _unLoadSounds stops every effect and would
  // cut it off.
  after(1.8f, [this] { _btnReturnCallbackLater(); });
}

void EISTClearLayer::_btnReturnCallbackLater() {
  _unLoadSounds();
  leaveFor(EISTTitleCreditLayer::sceneWith(categoryCode, true), 0.5f);
}

void EISTClearLayer::_btnHomeCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(common(kClick));
  _playEndVoice();
  after(1.5f, [this] { _btnHomeCallbackLater(); });
}

void EISTClearLayer::_btnHomeCallbackLater() {
  _unLoadSounds();
  Director::instance().replaceScene(VHomeLayer::scene());
}

void EISTClearLayer::_preLoadSounds() {
  sounds().preloadBackgroundMusic(common(kMusic));
  for (const char* file : {kClick, kCurtainSound, kBandSounds[0], kBandSounds[1], kBandSounds[2], kEndVoice})
    sounds().preloadEffect(common(file));
  sounds().preloadEffect(_createScoreVoicePath());
}

// Sounds are stopped before they are unloaded. The list must match the one in _preLoadSounds.
void EISTClearLayer::_unLoadSounds() {
  _stopTheme();
  sounds().stopAllEffects();
  for (const char* file : {kClick, kCurtainSound, kBandSounds[0], kBandSounds[1], kBandSounds[2], kEndVoice})
    sounds().unloadEffect(common(file));
  sounds().unloadEffect(_createScoreVoicePath());
}

void EISTClearLayer::_playTheme() {
  if (!EISTDataStore::instance()->getIsPlayBGMOn()) return;
  sounds().playBackgroundMusic(common(kMusic), true);
  sounds().setBackgroundMusicVolume(kThemeVolume);
}

// The volume belongs to the shared sound manager, so it goes back to full here rather than staying
// at this screen's 0.5.
void EISTClearLayer::_stopTheme() {
  if (!EISTDataStore::instance()->getIsPlayBGMOn()) return;
  sounds().stopBackgroundMusic();
  sounds().setBackgroundMusicVolume(1.0f);
}
