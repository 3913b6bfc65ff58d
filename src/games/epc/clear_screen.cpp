/*
 * Plays the closing celebration and then offers three ways on. init places everything in its
 * starting pose, with the stars, curtain and menu transparent, the letter tiles out to the right
 * and the plate high up. After the transition onEnter2 to onEnter5 follow one another: stars and
 * tiles, the falling plate, the dimming with the menu, and at last the release of the buttons. The
 * later steps use the pointers that init stored, so a missing main sprite makes init fail, while
 * the background, tiles and stars may be absent.
 */
#include "games/epc/clear_screen.hpp"

#include "app/data_store.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/epc/question_screen.hpp"
#include "games/epc/top_screen.hpp"
#include "games/kit/frames.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;
namespace a = engine;

namespace {
constexpr const char* kClearSheet = "epc_clear.png";
constexpr const char* kPlay1 = "epc_play1.png";
constexpr const char* kPlay2 = "epc_play2.png";
constexpr const char* kTitleSheet = "epc_title.png";
constexpr const char* kBackground = "epc_title_bg.png";
// Named like music but played with playEffect, so it is preloaded and unloaded as an effect, and
// stopBackgroundMusic is not the call that ends it.
constexpr const char* kFanfare = "epc_bgm_03.mp3";
constexpr const char* kPlateLands = "epc_se_06.mp3";
constexpr const char* kClick = "epc_buttonclick.mp3";

constexpr int kTiles = 16;
// The slide lasts as long as the wait between two tiles, so each tile comes to rest just as the
// next sets off.
constexpr float kTileWait = 0.15f, kTileSlide = 0.15f, kTileShift = -339;
constexpr float kPressWait = 0.5f, kFade = 0.5f;
constexpr std::uint8_t kCurtainOpacity = 110;

// The stars in their order: the cell of the clear sheet and the place on the design area.
struct Star {
  Rect cell;
  Vec2 at;
};
const Star kStars[18] = {
    {{649, 103, 32, 32}, {33, 317}},  {{681, 103, 28, 28}, {55, 304}},  {{709, 103, 22, 22}, {71, 294}},
    {{649, 135, 32, 32}, {70, 355}},  {{681, 135, 28, 28}, {86, 336}},  {{709, 135, 22, 22}, {98, 321}},
    {{649, 167, 32, 32}, {120, 380}}, {{681, 167, 28, 28}, {128, 355}}, {{709, 167, 22, 22}, {134, 337}},
    {{731, 103, 32, 32}, {200, 380}}, {{763, 103, 28, 28}, {192, 355}}, {{791, 103, 22, 22}, {186, 337}},
    {{731, 135, 32, 32}, {250, 355}}, {{763, 135, 28, 28}, {234, 336}}, {{791, 135, 22, 22}, {222, 321}},
    {{731, 167, 32, 32}, {287, 317}}, {{763, 167, 28, 28}, {265, 304}}, {{791, 167, 22, 22}, {249, 294}},
};
// Every third star shares a rhythm: dark for the first time, lit for the second.
constexpr float kBlink[3][2] = {{0.9f, 0.3f}, {0.6f, 0.6f}, {0.3f, 0.9f}};

// All three rhythms last 1.2 seconds, so the stars stay in step. In each group of three the
// smallest and innermost lights after 0.3 seconds, the middle one after 0.6 and the outermost
// after 0.9, and all go dark together: the light runs outward.
void twinkle(a::Sprite* star, const float (&rhythm)[2]) {
  if (!star) return;
  star->runAction(
      a::repeatForever(a::sequence({a::delay(rhythm[0]), a::callFunc([star] { star->setOpacity(255); }),
                                    a::delay(rhythm[1]), a::callFunc([star] { star->setOpacity(0); })})));
}

EPCSoundManager& sounds() {
  return *EPCSoundManager::instance();
}
std::string sound(const char* file) {
  return EPCUtil::sound(file);
}
}  // namespace

Ptr<a::Scene> EPCClearLayer::scene() {
  auto layer = a::make<EPCClearLayer>();
  // A layer whose init failed is handed on as null and never shown half built.
  return kit::sceneOf(layer->init() ? layer : nullptr);
}

bool EPCClearLayer::init() {
  if (!EPCLayer::init()) return false;
  for (auto* f : {kClick, kFanfare, kPlateLands}) sounds().preloadEffect(sound(f));
  auto& director = Director::instance();
  auto& cache = director.textureCache();
  auto title = cache.addImage(EPCUtil::image(kTitleSheet));
  auto play1 = cache.addImage(EPCUtil::image(kPlay1));
  clear_ = cache.addImage(EPCUtil::image(kClearSheet));
  cache.addImage(EPCUtil::image(kPlay2));
  // These three sheets carry the main figures and the buttons, so without them there is no screen.
  if (!title || !play1 || !clear_) return false;
  auto size = director.getVisibleSize();
  float W = size.width, H = size.height;
  Vec2 d = VDataStore::instance()->getTouchDiff();
  auto sprite = [](const Ptr<a::Texture>& sheet, Rect cell, Vec2 at) {
    return kit::BaseLayer::createSprite(sheet, cell, at);
  };

  if (auto back = kit::BaseLayer::createSprite(EPCUtil::image(kBackground), Vec2{W / 2, H / 2}))
    addChild(back, 0);
  auto jumper = sprite(clear_, {564, 263, 216, 154}, {d.x + 165, 55});
  auto waver = sprite(clear_, {324, 263, 120, 241}, {d.x + 159, 360});
  auto sign = sprite(play1, {312, 317, 325, 76}, {d.x + 158, H - 38});
  auto face = sprite(clear_, {324, 0, 325, 76}, {d.x + 157, H - 38});
  auto plate = sprite(clear_, {649, 0, 315, 103}, {d.x + 162, 685});
  // onEnter3 uses the plate without a test, so a missing one has to be caught here.
  if (!jumper || !waver || !sign || !face || !plate) return false;
  jumperSprite_ = jumper.get(), waverSprite_ = waver.get(), signSprite_ = sign.get(),
  clearPlate_ = plate.get();
  jumper->runAction(
      a::repeatForever(a::sequence({a::jumpBy(0.5f, {0, 0}, 10, 1), a::jumpBy(0.3f, {0, 0}, 5, 1)})));
  addChild(jumper, 2);
  waver->runAction(
      a::repeatForever(kit::framesFor(clear_, {{324, 263, 120, 241}, {444, 263, 120, 241}}, 0.8f)));
  addChild(waver, 3);
  if (auto top = sprite(clear_, {818, 103, 120, 50}, {60, 263})) waver->addChild(top, 0);
  addChild(sign, 4);
  if (auto back = sprite(play1, {637, 317, 325, 76}, {162, 38})) sign->addChild(back, 0);
  face->runAction(a::repeatForever(
      kit::framesFor(clear_, {{324, 0, 325, 76}, {324, 76, 325, 76}, {324, 152, 325, 76}}, 0.6f)));
  addChild(face, 6);
  addChild(plate, 3);
  for (int k = 0; k < kTiles; ++k)
    if (auto tile = sprite(clear_, {324 + 22 * float(k), 228, 22, 35}, {d.x + 373 + 17 * float(k), H - 34})) {
      addChild(tile, 5);
      tiles_.push_back(tile);
    }
  auto curtain = a::Sprite::createBox({W, H}, {0, 0, 0});
  // The curtain is a black box over the whole view at depth 10, transparent for now; the menu at
  // 11 stays above it when it darkens.
  curtain->setOpacity(0);
  curtain->setPosition(W / 2, H / 2);
  curtain_ = curtain.get();
  addChild(curtain, 10);
  for (int s = 0; s < 18; ++s)
    if (auto star = sprite(clear_, kStars[s].cell, {d.x + kStars[s].at.x, kStars[s].at.y})) {
      // Dark from the start, since twinkle begins with its dark wait.
      star->setOpacity(0);
      stars_[s] = star.get();
      addChild(star, 6);
    }
  auto button = [&](Rect normal, Rect pressed, Vec2 at, const Ptr<a::Texture>& sheet,
                    void (EPCClearLayer::*handler)(a::Ref*)) {
    return kit::BaseLayer::createMenuItem(sheet, normal, pressed, at,
                                          [this, handler](a::MenuItem* i) { (this->*handler)(i); });
  };
  auto back = button({780, 263, 163, 65}, {780, 328, 163, 65}, {W / 2, d.y + 283}, clear_,
                     &EPCClearLayer::btnReturnCallback);
  auto again = button({564, 417, 163, 65}, {727, 417, 163, 65}, {W / 2, d.y + 203}, clear_,
                      &EPCClearLayer::btnOnemoreCallback);
  auto home =
      button({321, 406, 49, 50}, {371, 406, 49, 50}, {32, 32}, title, &EPCClearLayer::homeButtonCallback);
  auto menu = kit::menuOf({back, again, home});
  // Transparent is not hidden: the buttons are already in place, and it is isEntering that marks
  // them as not yet open until onEnter5.
  menu->setOpacity(0);
  clearMenu_ = menu.get();
  addChild(menu, 11);
  return true;
}

void EPCClearLayer::onEnterTransitionDidFinish() {
  EPCLayer::onEnterTransitionDidFinish();
  after(0.3f, [this] { onEnterClearFanfareSE(); });
  after(0.6f, [this] { onEnter2(); });
}

void EPCClearLayer::onEnterClearFanfareSE() {
  sounds().playEffect(sound(kFanfare));
}

void EPCClearLayer::onEnter2() {
  for (int s = 0; s < 18; ++s) twinkle(stars_[s], kBlink[s % 3]);
  for (std::size_t k = 0; k < tiles_.size(); ++k)
    tiles_[k]->runAction(
        a::sequence({a::delay(kTileWait * float(k)), a::moveBy(kTileSlide, {kTileShift, 0})}));
  // The last tile sets off after 15 * 0.15 = 2.25 seconds and arrives at 2.4, when the plate may
  // fall. The count is kTiles and not the tiles made, so a missing one leaves the timing alone.
  after(kTileWait * float(kTiles - 1) + kTileSlide, [this] { onEnter3(); });
}

void EPCClearLayer::runHoshi1(a::Sprite* star) {
  twinkle(star, kBlink[0]);
}
void EPCClearLayer::runHoshi2(a::Sprite* star) {
  twinkle(star, kBlink[1]);
}
void EPCClearLayer::runHoshi3(a::Sprite* star) {
  twinkle(star, kBlink[2]);
}

void EPCClearLayer::onEnter3() {
  // The sound waits 0.4 seconds, the length of the plate's fall, so it is heard on landing; the
  // two numbers must change together.
  after(0.4f, [this] { onEnterClearRakkaSE(); });
  // The plate drops from 685 to 185 and then hops in place three times, 30, 15 and 5 high. With
  // the rest of 2 seconds, onEnter4 comes 3.35 seconds after the fall began.
  clearPlate_->runAction(
      a::sequence({a::moveBy(0.4f, {0, -500}), a::jumpBy(0.5f, {0, 0}, 30, 1), a::jumpBy(0.3f, {0, 0}, 15, 1),
                   a::jumpBy(0.15f, {0, 0}, 5, 1), a::delay(2), a::callFunc([this] { onEnter4(); })}));
}

void EPCClearLayer::onEnterClearRakkaSE() {
  sounds().playEffect(sound(kPlateLands));
}

void EPCClearLayer::onEnter4() {
  curtain_->runAction(a::fadeTo(0.5f, kCurtainOpacity));
  // onEnter5 hangs on the menu's own fade, so presses open only once the buttons can be fully
  // seen.
  clearMenu_->runAction(a::sequence({a::fadeIn(0.5f), a::callFunc([this] { onEnter5(); })}));
}

void EPCClearLayer::onEnter5() {
  isEntering = false;
}

void EPCClearLayer::btnReturnCallback(a::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(sound(kClick));
  // The half second lets the click sound before the music stops and the screen fades;
  // btnOnemoreCallback does the same.
  after(kPressWait, [this] { btnReturnCallback2(); });
}

void EPCClearLayer::btnReturnCallback2() {
  sounds().stopBackgroundMusic();
  leaveFor(EPCTopLayer::scene(), kFade);
}

void EPCClearLayer::btnOnemoreCallback(a::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(sound(kClick));
  after(kPressWait, [this] { btnOnemoreCallback2(); });
}

void EPCClearLayer::btnOnemoreCallback2() {
  sounds().stopBackgroundMusic();
  // Another round is a newly built game scene, not a return to the one just played.
  leaveFor(EPCGameLayer::scene(), kFade);
}

void EPCClearLayer::homeButtonCallback(a::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(sound(kClick));
  sounds().stopBackgroundMusic();
  goHome();
}

void EPCClearLayer::onExit() {
  sounds().unloadEffect(sound(kPlateLands));
  sounds().unloadEffect(sound(kFanfare));
  // The list is emptied before the base class leaves the stage, so no tile is kept through it.
  tiles_.clear();
  EPCLayer::onExit();
}
