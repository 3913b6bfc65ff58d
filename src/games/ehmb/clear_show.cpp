// The end of the counting scene: the numbers fade, the mascot's show plays (its own in mode 1, one
// of four falling shows drawn at random in the others), then the end menu fades in.
#include "app/data_store.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/ehmb/count_screen.hpp"
#include "games/ehmb/title_screen.hpp"
#include "games/kit/frames.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;
namespace a = engine;

namespace {
constexpr const char* kTitleSheet = "ehmb_title.png";
constexpr const char* kJoySound = "ehmb_seikai.mp3";
constexpr const char* kComicSound = "ehmb_machigai.mp3";
constexpr const char* kFallSound = "ehmb_rakka.mp3";
constexpr const char* kClick = "ehmb_buttonclick.mp3";
constexpr float kLeadIn = 0.8f, kFlight = 1.4f, kNumbersGone = 1.8f, kMenuWait = 0.3f, kMenuFade = 0.6f;
// kStripBack equals the 2.4 seconds of the four falls, so the background comes to rest as the
// mascot lands; change them together.
constexpr float kPressWait = 0.7f, kFade = 0.5f, kStripBack = 2.4f;
constexpr Vec2 kFlightEnd{160, 340};
constexpr int kEndMenuZ = 1500;

Rect lv10(float x, float y) {
  return {x, y, 140, 125};
}
Rect norvik(float x, float y) {
  return {x, y, 115, 95};
}
std::string sound(const char* file) {
  return EHMBUtil::sound(file);
}
EHMBSoundManager& sounds() {
  return *EHMBSoundManager::instance();
}
Ptr<a::Texture> picture(const char* file) {
  return Director::instance().textureCache().addImage(EHMBUtil::image(file));
}

// Three joyful hops: four frames of one cell then one of another, each hop with a jump in place.
Ptr<a::ActionInterval> joy(const Ptr<a::Texture>& sheet, Rect hop, Rect land, float perFrame, float height) {
  // Five cells share one hop, the last being the landing, and the jump takes the same time, so
  // cell and height stay in step. At 0.14 per frame a hop lasts 0.7 seconds and the three take
  // 2.1.
  float hopTime = perFrame * 5;
  return a::repeat(a::spawn({kit::framesFor(sheet, {hop, hop, hop, hop, land}, hopTime),
                             a::jumpBy(hopTime, {0, 0}, height, 1)}),
                   3);
}
}  // namespace

void EHMBCountLayer::sonobadeClearAction() {
  after(kLeadIn, [this] { sonobadeClearActionCallback(); });
}

void EHMBCountLayer::lumekoBatabataClearAction() {
  after(kLeadIn, [this] { lumekoBatabataClearActionCallback(); });
}

void EHMBCountLayer::sonobadeClearActionCallback() {
  for (auto* bubble : stageBubbles_) bubble->doFadeOut();
  after(kNumbersGone, [this] { gameClear(); });
}

void EHMBCountLayer::lumekoBatabataClearActionCallback() {
  for (auto* bubble : stageBubbles_) bubble->doFadeOut();
  if (!lastBubbleMascot_) {
    // Without a mascot to fly, waiting out the flight's time starts the show at the same moment as
    // with one.
    after(kFlight, [this] { gameClear(); });
    return;
  }
  // Moved, not rebuilt: it keeps the float it shared with its bubble while it flaps and flies.
  Ptr<a::Sprite> rider(lastBubbleMascot_);
  // The local pointer holds the sprite while it has no parent. The stage's container came to rest
  // at 0, 0 of the front layer, so the same position means the same spot under the new parent and
  // nothing jumps.
  rider->removeFromParent(false);
  frontLayer_->addChild(rider, 3);
  rider->runAction(a::repeatForever(kit::framesFor(norvik_, {norvik(0, 95), norvik(115, 95)}, 0.2f)));
  rider->runAction(a::sequence({
      a::spawn({a::moveTo(kFlight, kFlightEnd), a::scaleTo(kFlight, 1.0f)}),
      a::callFunc([this] { gameClear(); }),
  }));
}

void EHMBCountLayer::gameClear() {
  mainToClear();
}

// Sets the scene for the show, then starts it. The end menu is built first and fully see-through,
// so that it is there when the show is over; a press before that does nothing, because isEntering
// stays true from the last pop until menuCallback.
void EHMBCountLayer::mainToClear() {
  clearShowNumber = ehmb::drawClearShow();
  Vec2 d = VDataStore::instance()->getTouchDiff();
  // The menu hangs on this layer and not on the shifted front layer, so the two middle buttons add
  // the offset themselves; the home button keeps to the corner.
  auto title = picture(kTitleSheet);
  auto button = [&](Rect normal, Rect pressed, Vec2 at, std::function<void(a::Ref*)> cb) {
    return kit::BaseLayer::createMenuItem(title, normal, pressed, at,
                                          [cb = std::move(cb)](a::MenuItem* i) { cb(i); });
  };
  auto menu = kit::menuOf({
      button({320, 166, 168, 68}, {320, 234, 168, 68}, {160 + d.x, 309 + d.y},
             [this](a::Ref* i) { onemoreButtonCallBack(i); }),
      button({320, 302, 168, 68}, {320, 370, 168, 68}, {160 + d.x, 231 + d.y},
             [this](a::Ref* i) { toTitleButtonCallBack(i); }),
      button({630, 0, 50, 50}, {680, 0, 50, 50}, {28, 28}, [this](a::Ref* i) { homeButtonCallback(i); }),
  });
  menu->setOpacity(0);
  endMenu_ = menu.get();
  addChild(menu, kEndMenuZ);

  pauseMenu_->setVisible(false);
  pauseMenu_->setEnabled(false);
  mascotSprite_->stopAllActions();
  // The main mascot now takes over from the flying one, so the flyer goes and the pointer is
  // cleared before it could dangle.
  if (lastBubbleMascot_) {
    lastBubbleMascot_->removeFromParent(true);
    lastBubbleMascot_ = nullptr;
  }
  // Mode 1 has one stage, so its mascot did not scroll away. In the longer modes it left the
  // screen with the first stage and is brought back at the end of the flight, at the place of the
  // flyer it replaces.
  if (count_->mode() == 1) {
    mascotSprite_->setTextureRect(lv10(280, 250));
    mascotSprite_->setPosition(150, 120);
  } else if (norvik_) {
    mascotSprite_->setTexture(norvik_);
    mascotSprite_->setTextureRect(norvik(115, 95));
    mascotSprite_->setPosition(kFlightEnd);
  }
  sounds().stopBackgroundMusic();
  if (count_->mode() == 1) {
    gameClear10();
    return;
  }
  switch (clearShowNumber) {
    case 1:
      gameClearR1();
      break;
    case 2:
      gameClearR2();
      break;
    case 3:
      gameClearR3();
      break;
    default:
      gameClearR4();
      break;
  }
}

void EHMBCountLayer::gameClear10() {
  sounds().playEffect(sound(kJoySound));
  mascotSprite_->runAction(a::sequence({
      joy(lv10_, lv10(700, 250), lv10(560, 250), 0.14f, 30),
      a::callFunc([this] { gameClear10Callback(); }),
  }));
}

// Every falling show starts the same way: the fall sound, and the scene scrolls back to its first
// background while the mascot falls.
void EHMBCountLayer::_startFallingShow() {
  playEffectWithDelay(0, sound(kFallSound));
  // The strip went down 480 for each stage after the first, so mode 5 with its ten stages has 4320
  // to scroll back, in the same time as the 480 of mode 2.
  backgroundStrip_->runAction(a::moveTo(kStripBack, {0, 0}));
}

void EHMBCountLayer::gameClearR1() {
  _startFallingShow();
  // The timed steps before the hops, 2.4 + 0.7 + 0.5, add up to 3.6 seconds, so the joyful sound
  // falls on the first hop; a changed step needs this delay changed too.
  playEffectWithDelay(3.6f, sound(kJoySound));
  auto title = picture(kTitleSheet);
  Rect landing{497, 228, 82, 88};
  mascotSprite_->runAction(a::sequence({
      a::spawn(
          {kit::framesFor(norvik_, {norvik(0, 95), norvik(115, 95)}, 2.4f, 12), a::moveBy(2.4f, {0, -220})}),
      kit::frameSwitch(title, landing),
      a::jumpBy(0.7f, {0, 0}, 5, 1),
      kit::frameSwitch(title, landing),
      a::delay(0.5f),
      joy(norvik_, norvik(575, 0), norvik(460, 0), 0.14f, 30),
      a::callFunc([this] { gameClearR1Callback(); }),
  }));
}

void EHMBCountLayer::gameClearR2() {
  _startFallingShow();
  playEffectWithDelay(3.0f, sound(kJoySound));
  mascotSprite_->runAction(a::sequence({
      a::spawn({kit::framesFor(norvik_, {norvik(0, 0), norvik(115, 0), norvik(230, 0)}, 2.4f, 12),
                a::moveBy(2.4f, {0, -220})}),
      kit::frameSwitch(norvik_, norvik(345, 0)),
      kit::frameSwitch(norvik_, norvik(345, 0)),
      a::delay(0.5f),
      joy(norvik_, norvik(575, 0), norvik(460, 0), 0.14f, 30),
      a::callFunc([this] { gameClearR2Callback(); }),
  }));
}

void EHMBCountLayer::gameClearR3() {
  _startFallingShow();
  playEffectWithDelay(4.6f, sound(kJoySound));
  mascotSprite_->runAction(a::sequence({
      a::spawn(
          {kit::framesFor(norvik_, {norvik(0, 95), norvik(115, 95)}, 2.4f, 12), a::moveBy(2.4f, {0, -235})}),
      kit::frameSwitch(norvik_, norvik(230, 95)),
      a::jumpBy(0.4f, {-40, 0}, 5, 5),
      a::delay(0.8f),
      kit::frameSwitch(norvik_, norvik(460, 0)),
      a::bezierBy(0.8f, {{0, 35}, {10, 45}, {38, 50}}),
      a::repeat(a::spawn({kit::framesFor(norvik_,
                                         {norvik(575, 0), norvik(575, 0), norvik(575, 0), norvik(575, 0),
                                          norvik(460, 0)},
                                         1.0f),
                          a::jumpBy(1.0f, {0, 0}, 50, 1)}),
                3),
      a::callFunc([this] { gameClearR3Callback(); }),
  }));
  // The mascot's sequence, which holds the call that ends the show, is already under way; the
  // friend and the prop are extras cut from the sheet.
  if (!norvik_) return;
  auto friendSprite = a::Sprite::createWithTexture(norvik_, Rect{0, 190, 145, 135});
  friendSprite->setPosition(520, 120);
  secondCharacterSprite_ = friendSprite.get();
  addChild(friendSprite, 2);
  // Timed against the mascot: 2.0 + 0.4 brings the friend from x 520 to 200 just as the 2.4 second
  // fall ends, and then both hop 40 to the left in the same 0.4 seconds.
  friendSprite->runAction(a::sequence({
      a::delay(2.0f),
      a::moveBy(0.4f, {-320, 0}),
      kit::frameSwitch(norvik_, {0, 320, 145, 130}),
      a::jumpBy(0.4f, {-40, 0}, 5, 5),
      a::delay(0.8f),
      kit::frameSwitch(norvik_, {290, 190, 145, 130}),
      a::delay(0.8f),
      a::jumpBy(3.0f, {0, 0}, 20, 3),
  }));
  auto prop = a::Sprite::createWithTexture(norvik_, Rect{690, 25, 59, 34});
  prop->setPosition(280, 120);
  prop->setOpacity(0);
  addChild(prop, 5);
  prop->runAction(a::sequence({
      a::delay(2.4f),
      a::fadeTo(0, 255),
      a::jumpBy(0.4f, {-40, 0}, 5, 5),
      a::hide(),
  }));
}

void EHMBCountLayer::gameClearR4() {
  _startFallingShow();
  playEffectWithDelay(5.6f, sound(kComicSound));
  mascotSprite_->runAction(a::sequence({
      a::spawn({kit::framesFor(norvik_, {norvik(0, 95), norvik(115, 95)}, 2.4f, 12),
                a::moveBy(2.4f, {0, -250}), a::rotateBy(2.4f, 920)}),
      kit::frameSwitch(norvik_, norvik(230, 95)),
      a::spawn({a::moveBy(0.5f, {0, 200}), a::rotateBy(0.5f, -20)}),
      a::spawn({a::moveBy(0.5f, {0, -180}), a::rotateBy(0.5f, 20)}),
      a::spawn({a::moveBy(0.3f, {20, -20}), a::rotateBy(0.3f, 160)}),
      kit::frameSwitch(norvik_, norvik(460, 95)),
      a::delay(1.2f),
      a::callFunc([this] { gameClearR4Callback(); }),
  }));
  if (!norvik_) return;
  auto friendSprite = a::Sprite::createWithTexture(norvik_, Rect{0, 190, 145, 135});
  friendSprite->setPosition(520, 100);
  secondCharacterSprite_ = friendSprite.get();
  addChild(friendSprite, 2);
  auto texture = norvik_;
  // This sequence takes 2.1 + 0.6 + 1.2 = 3.9 seconds and leaves the friend beyond the left edge
  // at x -260, which is where the second sequence below picks it up.
  friendSprite->runAction(a::sequence({
      a::delay(2.1f),
      a::moveBy(0.6f, {-320, 0}),
      kit::frameSwitch(texture, {145, 190, 145, 130}),
      a::moveBy(1.2f, {-460, 0}),
  }));
  // The surprise: a big figure jumps in from below the stage.
  friendSprite->runAction(a::sequence({
      a::delay(3.9f),
      a::callFunc([this, texture] {
        if (!secondCharacterSprite_) return;
        secondCharacterSprite_->stopAllActions();
        secondCharacterSprite_->setTextureRect({435, 190, 328, 258});
        // From about {-260, 100} this moves the sprite to {40, -300}, below the view; the rise of
        // 370 then stops at y 70.
        secondCharacterSprite_->setPosition(secondCharacterSprite_->getPosition() + Vec2{300, -400});
        secondCharacterSprite_->runAction(a::moveBy(1.0f, {0, 370}));
      }),
  }));
  auto prop = a::Sprite::createWithTexture(norvik_, Rect{690, 0, 54, 25});
  prop->setPosition(160, 60);
  prop->setOpacity(0);
  addChild(prop, 5);
  prop->runAction(a::sequence({
      a::delay(2.3f),
      a::fadeTo(0, 255),
      a::jumpBy(0.3f, {0, 0}, 3, 3),
      a::hide(),
  }));
}

void EHMBCountLayer::visibleMenu() {
  // endMenu_ was made in mainToClear, so this must run after it. The buttons are let loose when
  // the fade is complete, not when it starts.
  endMenu_->runAction(a::sequence({
      a::delay(kMenuWait),
      a::fadeIn(kMenuFade),
      a::callFunc([this] { menuCallback(); }),
  }));
}

void EHMBCountLayer::missionClearCallback(a::Node*) {
  endMenu_->runAction(a::sequence({a::fadeIn(kMenuFade), a::callFunc([this] { menuCallback(); })}));
}

void EHMBCountLayer::menuCallback() {
  isEntering = false;
}

void EHMBCountLayer::_leaveAfterClick(std::function<void()> next) {
  if (isButtonBusy || isEntering) return;
  // Set before the wait, so a second press on this or another button during the 0.7 seconds cannot
  // start a second leave. The flag stays set on the way out; stayAfterFailedLeave frees it if the
  // scene has to stay.
  isButtonBusy = true;
  sounds().playEffect(sound(kClick));
  after(kPressWait, std::move(next));
}

void EHMBCountLayer::onemoreButtonCallBack(a::Ref*) {
  _leaveAfterClick([this] { onemoreButtonCallBack2(); });
}

void EHMBCountLayer::onemoreButtonCallBack2() {
  // Clean-up comes before the new scene is made: its init preloads these same sounds, and
  // unloading afterwards would take them away from it again.
  sceneEndFunc();
  leaveFor(EHMBCountLayer::scene(), kFade);
}

void EHMBCountLayer::toTitleButtonCallBack(a::Ref*) {
  _leaveAfterClick([this] { toTitleButtonCallBack2(); });
}

void EHMBCountLayer::toTitleButtonCallBack2() {
  sceneEndFunc();
  leaveFor(EHMBTopLayer::scene(), kFade);
}

void EHMBCountLayer::homeButtonCallback(a::Ref*) {
  _leaveAfterClick([this] { homeButtonCallback2(); });
}

void EHMBCountLayer::homeButtonCallback2() {
  sceneEndFunc();
  goHome();
}
