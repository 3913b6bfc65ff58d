/*
 * Stages the title as a timed chain: each _onEnterLater step plays a sound or changes the stage
 * and books the next one through _next, until _onEnterLater9 shows the menu and lets presses in.
 * Before that, init builds the sprites with their first visibility and _initWith adds what depends
 * on the category; the chain starts once the scene transition has ended. With isSkipOpening set,
 * the stage is set at once and joins the chain at its last step. The sprite pointers are shared by
 * all steps and stay null where a picture is missing.
 */
#include "games/eist/title_screen.hpp"

#include <cstdio>

#include "app/layers.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/eist/parents_page.hpp"
#include "games/eist/quiz_screen.hpp"
#include "games/kit/frames.hpp"

using eist::setShown;
using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kClick = "eist_buttonclick.mp3";
// _unLoadSounds walks this list, while _preLoadSounds names the same seven files itself, so a new
// effect has to go into both. The subtitle's voice is handled apart because its name depends on
// the category.
constexpr const char* kEffects[] = {"eist_title01.mp3", "eist_title02.mp3", kClick,          "eist_se_01.mp3",
                                    "eist_se_02.mp3",   "eist_se_03.mp3",   "eist_se_06.mp3"};
constexpr const char* kMusic = "eist_bgm_01.mp3";
constexpr Rect kLumekoStand{110, 0, 110, 115}, kLumekoBow{0, 0, 110, 115}, kLumekoWalk{0, 115, 110, 115};
constexpr float kPressWait = 0.2f, kFade = 0.2f;

EISTSoundManager& sounds() {
  return *EISTSoundManager::instance();
}
std::string common(const char* file) {
  return EISTUtil::commonSound(file);
}
Vec2 centre() {
  auto s = Director::instance().getVisibleSize();
  return {s.width / 2, s.height / 2};
}

// One pass of a spotlight's roaming: a curve to an end point through two control points.
Ptr<engine::Action> roaming(float seconds, Vec2 end, Vec2 c1, Vec2 c2) {
  // The end point is absolute. The first pass therefore runs from wherever the sprite stands, and
  // each later pass leaves the end point and returns to it, which makes a closed loop.
  return engine::repeatForever(engine::bezierTo(seconds, {c1, c2, end}));
}
}  // namespace

Ptr<engine::Scene> EISTTitleCreditLayer::sceneWith(int category, bool skipOpening) {
  auto scene = engine::Scene::create();
  auto holder = engine::Layer::create();
  scene->addChild(holder);
  if (auto title = kit::createScreen<EISTTitleCreditLayer>()) {
    // init takes no arguments, so the category comes in here, before the title joins the scene and
    // its opening can ask for the subtitle's voice. If no title could be made, the scene is
    // returned with an empty holder.
    title->_initWith(category, skipOpening);
    holder->addChild(title);
  }
  return scene;
}

Ptr<engine::Scene> EISTTitleCreditLayer::sceneWithSkipTitle(int category) {
  // No title layer is built on this way; the quiz comes up directly.
  return EISTMainLayer::sceneWith(category);
}

bool EISTTitleCreditLayer::init() {
  if (!EISTBaseLayer::init()) return false;
  auto& cache = Director::instance().textureCache();
  auto img = [&](const char* file) { return cache.addImage(EISTUtil::commonImage(file)); };
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  Vec2 M{W / 2, H / 2};
  // Adds a sprite and hands back a plain pointer, which stays good because the layer keeps the
  // child. A missing picture gives null, so whoever uses the result has to allow for that. With
  // topLeft, the given position means the upper left corner instead of the middle.
  auto add = [this](Ptr<engine::Sprite> s, int z, bool shown, bool topLeft = false) -> engine::Sprite* {
    if (!s) return nullptr;
    if (topLeft) s->setAnchorPoint({0, 1});
    s->setVisible(shown);
    addChild(s, z);
    return s.get();
  };
  // These are the same thirteen pictures that the code below fetches one by one; a picture added
  // there belongs in this list too.
  EISTUtil::prefetchCommonImages({"eist_curtain.png", "eist_lumeko_opning.png", "eist_audience_middle.png",
                                  "eist_mike.png", "eist_spotlight_sita.png", "eist_spotlight_maru.png",
                                  "eist_botten.png", "eist_title.png", "eist_haikei_01.png",
                                  "eist_haikei_02.png", "eist_haikei_03.png", "eist_curtain_side.png",
                                  "eist_curtain_top.png"});
  auto curtain = img("eist_curtain.png");
  // This sheet and the audience's are members because the later steps cut more cells from them,
  // long after the cache has let both go.
  lumekoSheet_ = img("eist_lumeko_opning.png");
  audienceSheet_ = img("eist_audience_middle.png");
  auto mike = img("eist_mike.png");
  auto spot = img("eist_spotlight_sita.png");
  auto maru = img("eist_spotlight_maru.png");
  auto buttons = img("eist_botten.png");
  auto title = img("eist_title.png");

  haikei01Sprite_ = add(createSprite(img("eist_haikei_01.png"), M), 3, true);
  // At opacity 200 of 255 and depth 3 this picture veils everything at depths 0 to 2: the
  // backdrop, the back lumeko and the back mike. _onEnterLater2 takes it away to light the stage.
  if (haikei01Sprite_) haikei01Sprite_->setOpacity(200);
  haikei02Sprite_ = add(createSprite(img("eist_haikei_02.png"), M), 0, true);
  haikei03Sprite_ = add(createSprite(img("eist_haikei_03.png"), M), 0, false);
  add(createSprite(img("eist_curtain_side.png"), M), 4, true);
  curtainLeftSprite_ = add(createSprite(curtain, Rect{0, 0, 270, 422}, M + Vec2{-128, 61}), 4, true);
  curtainRightSprite_ = add(createSprite(curtain, Rect{270, 0, 270, 422}, M + Vec2{125, 61}), 4, true);
  add(createSprite(img("eist_curtain_top.png"), M), 5, true);
  audienceSprite_ = add(createSprite(audienceSheet_, Rect{0, 0, 360, 124}, M + Vec2{0, -222}), 7, true);
  // lumeko and the mike each exist twice at the same place. The back copies, at depths 1 and 2,
  // stand behind the veil and the curtains at 4; the front copies, at 9, stand before these and
  // the audience at 7. The steps swap which copy is visible instead of changing depths.
  lumekoBackSprite_ = add(createSprite(lumekoSheet_, kLumekoStand, M + Vec2{-56, -21}), 1, true, true);
  lumekoFrontSprite_ = add(createSprite(lumekoSheet_, kLumekoStand, M + Vec2{-56, -21}), 9, false, true);
  mikeBackSprite_ = add(createSprite(mike, M + Vec2{-13, -96}), 2, true, true);
  mikeFrontSprite_ = add(createSprite(mike, M + Vec2{-13, -96}), 9, false, true);
  spotlightSitaSprite_ = add(createSprite(spot, Rect{0, 60, 320, 60}, M + Vec2{-160, -110}), 5, true, true);
  spotlightMaru1Sprite_ = add(createSprite(maru, Rect{0, 0, 128, 128}, M + Vec2{110, 0}), 5, false);
  spotlightMaru2Sprite_ = add(createSprite(maru, Rect{0, 0, 128, 128}, M + Vec2{-110, 120}), 5, false);
  for (auto* s : {spotlightMaru1Sprite_, spotlightMaru2Sprite_})
    if (s) s->setOpacity(200);
  add(createSprite(buttons, Rect{100, 130, 55, 40}, {W - 27, H - 20}), 8, true);
  titleSprite_ = add(createSprite(title, Rect{0, 0, 230, 240}, M + Vec2{-115, 148}), 8, false, true);

  auto start = createMenuItem(buttons, Rect{0, 0, 163, 65}, Rect{0, 65, 163, 65}, M + Vec2{-78, -140},
                              [this](engine::MenuItem* i) { _btnStartCallback(i); });
  // With this anchor the position given above is the button's upper left corner, as for the title
  // picture.
  if (start) start->setAnchorPoint({0, 1});
  auto menu = kit::menuOf({
      start,
      createMenuItem(buttons, Rect{0, 130, 50, 50}, Rect{50, 130, 50, 50}, Vec2{32, 32},
                     [this](engine::MenuItem* i) { _btnHomeCallback(i); }),
      createMenuItem(buttons, Rect{0, 180, 50, 50}, Rect{50, 180, 50, 50}, Vec2{W - 32, 32},
                     [this](engine::MenuItem* i) { _btnConfigCallback(i); }),
      createMenuItem(buttons, Rect{318, 130, 148, 30}, Rect{318, 160, 148, 30}, Vec2{80, H - 19},
                     [this](engine::MenuItem* i) { _btnHelpCallback(i); }),
  });
  // The menu waits unseen until _onEnterLater9. Depth 10 puts it above the front copies at 9.
  menu->setVisible(false);
  titleMenu_ = menu.get();
  addChild(menu, 10);

  for (const char* file : {"eist_haikei_01.png", "eist_haikei_02.png", "eist_haikei_03.png",
                           "eist_curtain_side.png", "eist_curtain_top.png", "eist_mike.png"})
    cache.removeTextureForKey(EISTUtil::commonImage(file));
  // With the six names above this clears all thirteen pictures out of the cache. It has to come
  // after the last sprite is cut, and a sheet that failed to load is null and is passed over.
  for (const auto& t : {curtain, lumekoSheet_, audienceSheet_, spot, maru, buttons, title})
    if (t) cache.removeTexture(t.get());
  // Without the buttons' sheet the title would offer nothing to press (and only the back key would
  // leave it): it is not shown, and the child goes back to the shelf. Every other picture may be
  // missing; the show plays on without it.
  return buttons != nullptr;
}

void EISTTitleCreditLayer::_initWith(int category, bool skipOpening) {
  categoryCode = category;
  isSkipOpening = skipOpening;
  // Must follow the assignment of categoryCode, since the name of the voice to preload contains
  // it.
  _preLoadSounds();
  std::string file = EISTUtil::categoryImage(categoryCode, _createSubtitleImgFileName());
  // The file name already carries the category, and the row is chosen by it as well: category 2
  // reads its own file at y = 80, while category 3 and above read theirs at y = 0.
  int row = categoryCode < 3 ? categoryCode : 0;
  Vec2 M = centre();
  if (auto subtitle = createSprite(file, Rect{0, 40.0f * float(row), 190, 40}, M + Vec2{-95, -82})) {
    subtitle->setAnchorPoint({0, 1});
    subtitle->setVisible(false);
    subtitleSprite_ = subtitle.get();
    addChild(subtitle, 5);
  }
  Director::instance().textureCache().removeTextureForKey(file);
}

std::string EISTTitleCreditLayer::_createSubtitleImgFileName() const {
  char name[48];
  // The longest int takes 11 characters, so the name needs at most 13 + 11 + 13 = 37 and the
  // closing zero, which fits into 48.
  std::snprintf(name, sizeof name, "eist_category%d_subtitle.png", categoryCode);
  return name;
}

std::string EISTTitleCreditLayer::_createSubtitleVoiceFileName() const {
  char name[48];
  std::snprintf(name, sizeof name, "eist_category%d_subtitle.mp3", categoryCode);
  return name;
}

void EISTTitleCreditLayer::_preLoadSounds() {
  auto& s = sounds();
  s.preloadEffect(common("eist_title01.mp3"));
  s.preloadEffect(common("eist_title02.mp3"));
  s.preloadEffect(common(kClick));
  s.preloadEffect(EISTUtil::categorySound(categoryCode, _createSubtitleVoiceFileName()));
  for (const char* file : {"eist_se_01.mp3", "eist_se_02.mp3", "eist_se_03.mp3", "eist_se_06.mp3"})
    s.preloadEffect(common(file));
  s.preloadBackgroundMusic(common(kMusic));
}

void EISTTitleCreditLayer::_unLoadSounds() {
  auto& s = sounds();
  // Everything is silenced before it is unloaded, so no effect is dropped while it still plays.
  s.stopBackgroundMusic();
  s.stopAllEffects();
  for (const char* file : kEffects) s.unloadEffect(common(file));
  s.unloadEffect(EISTUtil::categorySound(categoryCode, _createSubtitleVoiceFileName()));
}

void EISTTitleCreditLayer::_next(float seconds, void (EISTTitleCreditLayer::*step)()) {
  // The step is kept as a member pointer and called on this title when the time is up, so every
  // step must be a method without arguments.
  after(seconds, [this, step] { (this->*step)(); });
}

// --- the opening

void EISTTitleCreditLayer::onEnterTransitionDidFinish() {
  EISTBaseLayer::onEnterTransitionDidFinish();
  // Both ways wait for the end of the transition, so neither sounds nor movement begin while the
  // scene is still coming in.
  if (isSkipOpening) {
    _onEnterWithoutAnimation();
    return;
  }
  sounds().playEffect(common("eist_se_02.mp3"));
  // From here the waits add up to 0.5 + 2 + 0.8 + 3.8 + 1 + 0.2 + 7.5 + 0.8 + 1 = 17.6 seconds
  // until the menu appears. Each step books only the next, so changing one wait moves everything
  // after it.
  _next(0.5f, &EISTTitleCreditLayer::_onEnterLater);
}

void EISTTitleCreditLayer::_onEnterLater() {
  sounds().playEffect(common("eist_se_01.mp3"));
  EISTUtil::openCurtain(curtainLeftSprite_, curtainRightSprite_);
  _next(2.0f, &EISTTitleCreditLayer::_onEnterLater2);
}

void EISTTitleCreditLayer::_onEnterLater2() {
  sounds().playEffect(common("eist_se_03.mp3"));
  // The stage lights up in one stroke: the veil and the first backdrop go, the third backdrop
  // comes, the floor light changes its cell and the front copies replace the back ones.
  setShown(haikei01Sprite_, false);
  setShown(haikei02Sprite_, false);
  setShown(haikei03Sprite_, true);
  eist::setCell(spotlightSitaSprite_, {0, 0, 320, 60});
  setShown(mikeBackSprite_, false);
  setShown(mikeFrontSprite_, true);
  setShown(lumekoBackSprite_, false);
  setShown(lumekoFrontSprite_, true);
  if (lumekoFrontSprite_)
    lumekoFrontSprite_->runAction(kit::framesFor(lumekoSheet_, {kLumekoStand, kLumekoBow}, 1.5f));
  _next(0.8f, &EISTTitleCreditLayer::_onEnterLater3);
}

void EISTTitleCreditLayer::_onEnterLater3() {
  sounds().playEffect(common("eist_title01.mp3"));
  _next(3.8f, &EISTTitleCreditLayer::_onEnterLater4);
}

void EISTTitleCreditLayer::_onEnterLater4() {
  sounds().playEffect(common("eist_title02.mp3"));
  _next(1.0f, &EISTTitleCreditLayer::_onEnterLater5);
}

void EISTTitleCreditLayer::_onEnterLater5() {
  for (auto* s : {titleSprite_, subtitleSprite_, spotlightMaru1Sprite_, spotlightMaru2Sprite_})
    setShown(s, true);
  setShown(mikeFrontSprite_, false);
  // Eight times the walking cell and then the standing one, so the figure finishes on its feet.
  // spawn runs the move beside the frames, and it ends where _onEnterWithoutAnimation puts her
  // directly.
  std::vector<Rect> walk(8, kLumekoWalk);
  walk.push_back(kLumekoStand);
  if (lumekoFrontSprite_)
    lumekoFrontSprite_->runAction(engine::spawn(
        {kit::framesFor(lumekoSheet_, walk, 2.2f), engine::moveTo(1.8f, centre() + Vec2{68, -21})}));
  _SpotLightAnimation();
  _next(0.2f, &EISTTitleCreditLayer::_onEnterLater6);
}

void EISTTitleCreditLayer::_onEnterLater6() {
  sounds().playBackgroundMusic(common(kMusic), false);
  _next(7.5f, &EISTTitleCreditLayer::_onEnterLater7);
}

void EISTTitleCreditLayer::_onEnterLater7() {
  sounds().playEffect(EISTUtil::categorySound(categoryCode, _createSubtitleVoiceFileName()));
  _next(0.8f, &EISTTitleCreditLayer::_onEnterLater8);
}

void EISTTitleCreditLayer::_onEnterLater8() {
  sounds().playEffect(common("eist_se_06.mp3"));
  _next(1.0f, &EISTTitleCreditLayer::_onEnterLater9);
}

void EISTTitleCreditLayer::_onEnterLater9() {
  setShown(titleMenu_, true);
  if (audienceSprite_)
    audienceSprite_->runAction(engine::repeatForever(kit::framesFor(
        audienceSheet_, {{0, 0, 360, 124}, {0, 124, 360, 124}, {0, 0, 360, 124}, {0, 124, 360, 124}}, 1.6f)));
  // Opens the menu to presses for both ways in. Every path through the opening has to end in this
  // step, or the buttons would stay closed.
  isEntering = false;
}

void EISTTitleCreditLayer::_onEnterWithoutAnimation() {
  for (auto* s :
       {curtainLeftSprite_, curtainRightSprite_, haikei01Sprite_, haikei02Sprite_, lumekoBackSprite_})
    setShown(s, false);
  setShown(haikei03Sprite_, true);
  setShown(spotlightSitaSprite_, true);
  // No walk is played on this way, so the front copy is set down at the walk's end point.
  if (lumekoFrontSprite_) lumekoFrontSprite_->setPosition(centre() + Vec2{68, -21});
  setShown(lumekoFrontSprite_, true);
  for (auto* s : {titleSprite_, subtitleSprite_, spotlightMaru1Sprite_, spotlightMaru2Sprite_})
    setShown(s, true);
  _SpotLightAnimation();
  _onEnterLater9();
}

void EISTTitleCreditLayer::_SpotLightAnimation() {
  // The points are plain screen positions, not offsets from the centre like the sprites' places.
  // With 3 and 2.5 seconds a pass the two lights drift apart and meet in step again only every 15
  // seconds.
  if (spotlightMaru1Sprite_)
    spotlightMaru1Sprite_->runAction(roaming(3.0f, {210, 80}, {110, 80}, {160, 240}));
  if (spotlightMaru2Sprite_)
    spotlightMaru2Sprite_->runAction(roaming(2.5f, {50, 430}, {-370, 400}, {160, 190}));
}

// --- buttons

void EISTTitleCreditLayer::_btnStartCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(common(kClick));
  // The wait of 0.2 seconds lets the click be heard, because the later step begins by stopping all
  // effects.
  after(kPressWait, [this] { _btnStartCallbackLater(); });
}

void EISTTitleCreditLayer::_btnStartCallbackLater() {
  _unLoadSounds();
  leaveFor(EISTMainLayer::sceneWith(categoryCode), kFade);
}

void EISTTitleCreditLayer::_btnHomeCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(common(kClick));
  after(kPressWait, [this] { _btnHomeCallbackLater(); });
}

void EISTTitleCreditLayer::_btnHomeCallbackLater() {
  // Unloading works through the sound manager, so it has to be done before that manager is purged.
  _unLoadSounds();
  EISTSoundManager::purgeInstance();
  Director::instance().replaceScene(VHomeLayer::scene());
}

void EISTTitleCreditLayer::_btnHelpCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(common(kClick));
  // There is no wait as for start and home: this way does not call _unLoadSounds, so the click is
  // not cut off here.
  leaveFor(EISTOuchiLayer::sceneWith(categoryCode), kFade);
}

void EISTTitleCreditLayer::_btnConfigCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(common(kClick));
  // While the dialog is open the press taken above stays in force and keeps this menu closed;
  // dismissSettingWithCancel gives it back. If no dialog could be made, nobody would do so, hence
  // the branch below.
  if (auto dialog = EISTSettingDialogLayer::create(this))
    addChild(dialog, 10000);
  else
    isButtonBusy = false;
}

void EISTTitleCreditLayer::dismissSettingWithCancel() {
  // The dialog makes no sound of its own on closing, so the click is played here.
  sounds().playEffect(common(kClick));
  isButtonBusy = false;
}

void EISTTitleCreditLayer::dismissSettingWithReturn() {
  dismissSettingWithCancel();
}
