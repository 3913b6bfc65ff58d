/*
 * Shows the title and leads from a group of ranges to one mode, which is left in the store before
 * the play scene opens. On a first visit init only places hidden sprites and onEnter2 plays the
 * opening; once isTitleShown is set, init builds the finished picture instead. Each button handler
 * starts with _press, which takes the busy flag, and a later step gives it back. The menus are
 * replaced in turn: one fades out and is removed before the next is built.
 */
#include "games/ehmb/title_screen.hpp"

#include "app/data_store.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/ehmb/count_screen.hpp"
#include "games/ehmb/parents_page.hpp"
#include "games/kit/frames.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;
namespace a = engine;

namespace {
constexpr const char* kBackground = "ehmb_title_back.png";
constexpr const char* kSheet = "ehmb_title.png";
constexpr const char* kRainbow = "ehmb_nizi.png";
constexpr const char* kLogo = "ehmb_approgo.png";
constexpr const char* kStartSheet = "ehmb_start_syabon.png";
constexpr const char* kSmallBubbles = "ehmb_awa_hoso.png";
constexpr const char* kMusic = "ehmb_tc_bgm.mp3";
constexpr const char* kTitleCall = "ehmb_v_titlecall.mp3";
constexpr const char* kClick = "ehmb_buttonclick.mp3";
constexpr const char* kFallSound = "ehmb_rakka.mp3";
constexpr float kEnterWait = 0.2f, kPressWait = 0.7f, kHelpWait = 0.5f, kFade = 0.5f, kSlide = 0.3f;
constexpr float kFirstFade = 1.0f, kSecondFade = 0.3f, kSwitchFade = 0.3f;

Rect cell(float x, float y, float w, float h) {
  return {x, y, w, h};
}
std::string sound(const char* f) {
  return EHMBUtil::sound(f);
}
EHMBSoundManager& sounds() {
  return *EHMBSoundManager::instance();
}

// The range buttons of each group, with the mode each starts.
struct RangeButton {
  // The group is compared with selectedGroup, the tag of the tapped group bubble; the mode becomes
  // the tag of the range button.
  int group, mode;
  Rect normal, pressed;
  Vec2 at;
};
// The pressed picture lies to the right of the normal one in groups 1 and 3 and below it in group
// 2. The sheet does not follow the order of the modes: mode 5 starts at y 212, mode 6 at 106.
const RangeButton kRanges[] = {
    {1, 1, {0, 246, 82, 82}, {82, 246, 82, 82}, {72, 121}},
    {1, 2, {0, 328, 82, 82}, {82, 328, 82, 82}, {162, 121}},
    {1, 3, {0, 410, 82, 82}, {82, 410, 82, 82}, {252, 121}},
    {2, 4, {164, 0, 132, 53}, {164, 53, 132, 53}, {90, 145}},
    {2, 5, {164, 212, 132, 53}, {164, 265, 132, 53}, {230, 145}},
    {2, 6, {164, 106, 132, 53}, {164, 159, 132, 53}, {90, 92}},
    {2, 7, {164, 318, 132, 53}, {164, 371, 132, 53}, {230, 92}},
    {3, 8, {494, 374, 130, 130}, {624, 374, 130, 130}, {91, 105}},
    {3, 9, {757, 374, 130, 130}, {887, 374, 130, 130}, {229, 105}},
};

// A group bubble rocks for ever; the three step times differ a little so that they drift apart.
Ptr<a::Action> rocking(float step, float first) {
  // The four turns add up to zero, so the rocking never creeps to one side: with -10 first the
  // angle goes to -10, 0, 10 and back to 0. At 0.5 s a step one round takes 2 s.
  return a::repeatForever(a::sequence({a::rotateBy(step, first), a::rotateBy(step, -first),
                                       a::rotateBy(step, -first), a::rotateBy(step, first)}));
}
}  // namespace

Ptr<a::Scene> EHMBTopLayer::scene() {
  auto layer = a::make<EHMBTopLayer>();
  return kit::sceneOf(layer->init() ? layer : nullptr);
}

// Wraps a member function as the item's callback. The item can be null, so callers that tag it or
// run actions on it test it first.
Ptr<a::MenuItem> EHMBTopLayer::_item(Rect normal, Rect pressed, Vec2 at,
                                     void (EHMBTopLayer::*handler)(a::Ref*)) {
  return kit::BaseLayer::createMenuItem(sheet_, normal, pressed, at,
                                        [this, handler](a::MenuItem* i) { (this->*handler)(i); });
}

bool EHMBTopLayer::init() {
  if (!EHMBLayer::init()) return false;
  sounds().preloadBackgroundMusic(sound(kMusic));
  sounds().preloadEffect(sound(kClick));
  sounds().preloadEffect(sound(kTitleCall));
  auto& director = Director::instance();
  auto& cache = director.textureCache();
  // Kept in a member because the menus and the mascot's frames built later still cut their cells
  // from it.
  sheet_ = cache.addImage(EHMBUtil::image(kSheet));
  auto rainbow = cache.addImage(EHMBUtil::image(kRainbow));
  auto background = cache.addImage(EHMBUtil::image(kBackground));
  start_ = cache.addImage(EHMBUtil::image(kStartSheet));
  auto size = director.getVisibleSize();
  float W = size.width, H = size.height;

  // The background and the small mark may be missing without harm; the four front sprites tested
  // further down may not, since later steps use their pointers unchecked.
  if (auto back = kit::BaseLayer::createSprite(background, {W / 2, H / 2})) addChild(back);
  if (auto mark = kit::BaseLayer::createSprite(sheet_, cell(730, 0, 42, 28), {W - 24, H - 17}))
    addChild(mark);
  auto front = a::Layer::create();
  front->setContentSize({320, 480});
  front->setPosition(VDataStore::instance()->getTouchDiff());
  frontLayer_ = front.get();
  addChild(front);
  auto mascot = kit::BaseLayer::createSprite(sheet_, cell(497, 140, 82, 88), {-70, 320});
  auto bow = kit::BaseLayer::createSprite(rainbow, cell(87, 0, 850, 852), {160, -80});
  auto logo = kit::BaseLayer::createSprite(EHMBUtil::image(kLogo), Vec2{160, 270});
  auto caption = kit::BaseLayer::createSprite(sheet_, cell(319, 140, 177, 26), {160, 190});
  if (!mascot || !bow || !logo || !caption) return false;
  // Hidden until the opening fades them in; the caption stays hidden until a range menu is shown.
  bow->setOpacity(0), logo->setOpacity(0), caption->setOpacity(0);
  mascotSprite_ = mascot.get(), rainbowSprite_ = bow.get(), logoSprite_ = logo.get(),
  rangeCaption_ = caption.get();
  front->addChild(mascot);
  front->addChild(bow);
  front->addChild(logo);
  front->addChild(caption);

  if (EHMBDataStore::instance()->isTitleShown) {
    createMenuEtc();
    showMenuStart1st1();
    for (auto* menu : {firstMenu_, headerMenu_}) {
      // Stopping the fade also drops the showMenuStart1st2 call at its end, so isEntering stays
      // true. onEnter2 clears it instead, and until then taps are ignored. The rocking runs on the
      // items, not on the menu, and goes on.
      menu->stopAllActions();
      menu->setOpacity(255);
    }
    // This is where the opening's flight ends: from {-70, 320} by {230, 67} gives {160, 387}.
    // Change one and the other must follow.
    mascotSprite_->setPosition(160, 387);
    mascotSprite_->setTextureRect(cell(579, 228, 82, 88));
    rainbowSprite_->setOpacity(255);
    rainbowSprite_->setRotation(360);
    logoSprite_->setOpacity(255);
  }
  // The logo sprite is already made and nothing later asks for this file, so the cache need not
  // keep it.
  cache.removeTextureForKey(EHMBUtil::image(kLogo));
  return true;
}

void EHMBTopLayer::onEnterTransitionDidFinish() {
  EHMBLayer::onEnterTransitionDidFinish();
  after(kEnterWait, [this] { onEnter2(); });
}

void EHMBTopLayer::onEnter2() {
  auto* store = EHMBDataStore::instance();
  if (store->isTitleShown) {
    // The shortcut built in init has no fade to unlock the buttons, so it is done here.
    isEntering = false;
    return;
  }
  // The store outlives this layer, so a later title in the same visit takes the shortcut in init.
  store->isTitleShown = true;
  sounds().playBackgroundMusic(sound(kMusic), true);
  Rect landing = cell(579, 228, 82, 88);
  // The delay and the flight put the landing at 2.2 s; the mascot then waits 0.3 s and jumps twice
  // on the spot. The title call below starts at 1.8 s, while it is still flying.
  mascotSprite_->runAction(a::sequence({
      a::delay(0.2f),
      a::spawn({kit::framesFor(sheet_,
                               {cell(497, 140, 82, 88), cell(579, 140, 82, 88), cell(661, 140, 82, 88),
                                cell(579, 140, 82, 88)},
                               1.8f, 3),
                a::bezierBy(2.0f, {{0, 1}, {0, 48}, {230, 67}})}),
      kit::frameSwitch(sheet_, landing),
      a::delay(0.3f),
      a::spawn({kit::frameSwitch(sheet_, cell(661, 228, 82, 93)), a::jumpBy(0.7f, {0, 0}, 30, 2)}),
      kit::frameSwitch(sheet_, landing),
  }));
  playEffectWithDelay(1.8f, sound(kTitleCall));
  // The first turn happens at zero opacity, so only the last 135 degrees are seen. 225 and 135
  // make the 360 that init sets in the shortcut.
  rainbowSprite_->runAction(a::sequence({a::rotateBy(0, 225), a::fadeTo(0, 255), a::rotateBy(1.2f, 135)}));
  logoSprite_->runAction(a::sequence({a::delay(2.0f), a::fadeIn(1.0f)}));
  // Has to come before the next line, which uses the headerMenu_ it creates.
  createMenuEtc();
  headerMenu_->runAction(a::sequence({a::delay(2.0f), a::fadeIn(1.0f)}));
  // The group menu starts its own 1 s fade at 2 s, so the buttons begin to answer about 3 s after
  // this step began.
  after(2.0f, [this] { showMenuStart1st1(); });
}

void EHMBTopLayer::createMenuEtc() {
  // The front layer is shifted by this same offset. Subtracting it cancels the shift: with d.x at
  // 20 the home button sits at x 8 in the layer and 28 on the screen. Adding it moves an item
  // further towards the top or the right.
  Vec2 d = VDataStore::instance()->getTouchDiff();
  auto menu = kit::menuOf({
      _item(cell(630, 0, 50, 50), cell(680, 0, 50, 50), {28 - d.x, 28 - d.y},
            &EHMBTopLayer::homeButtonCallback),
      _item(cell(320, 438, 148, 30), cell(320, 468, 148, 30), {77 - d.x, 462 + d.y},
            &EHMBTopLayer::btnHelpCallback),
      _item(cell(630, 50, 50, 50), cell(680, 50, 50, 50), {292 + d.x, 28 - d.y},
            &EHMBTopLayer::btnSettingsCallback),
  });
  // Whoever calls this has to make the menu visible: init sets the opacity directly, onEnter2
  // fades it in.
  menu->setOpacity(0);
  headerMenu_ = menu.get();
  frontLayer_->addChild(menu);
}

void EHMBTopLayer::showMenuStart1st1() {
  Ptr<a::Menu> menu;
  if (EHMBDataStore::instance()->isFullMenu) {
    std::vector<Ptr<a::MenuItem>> groupItems;
    const float steps[] = {0.5f, 0.51f, 0.49f}, turns[] = {-10, 10, -10};
    for (int g = 0; g < 3; ++g) {
      // The cells lie 82 apart and the tags count from 1: the last bubble has g 2, y 164, x 250
      // and tag 3, the group number used in kRanges.
      float y = 82.0f * float(g);
      auto item = _item(cell(0, y, 82, 82), cell(82, y, 82, 82), {70.0f + 90.0f * float(g), 99},
                        &EHMBTopLayer::menuStart1stCallback);
      if (!item) continue;
      item->setTag(g + 1);
      item->runAction(rocking(steps[g], turns[g]));
      groupItems.push_back(item);
    }
    menu = a::Menu::create(groupItems);
    menu->setPosition(0, 0);
  } else {
    // With a single start button nothing here changes the mode, so the game plays the one the
    // entry code put into the store.
    menu = kit::menuOf(
        {kit::BaseLayer::createMenuItem(start_, cell(0, 0, 134, 56), cell(0, 56, 134, 56), {160, 132},
                                        [this](a::MenuItem* i) { startButtonCallback(i); })});
  }
  menu->setOpacity(0);
  firstMenu_ = menu.get();
  frontLayer_->addChild(menu);
  // The buttons are unlocked only when the fade is over; until then isEntering or isButtonBusy
  // turns taps away.
  menu->runAction(a::sequence({a::fadeIn(kFirstFade), a::callFunc([this] { showMenuStart1st2(); })}));
}

void EHMBTopLayer::showMenuStart1st2() {
  // Two ways lead here: after the opening isEntering is still set, after the return button
  // isButtonBusy is. Clearing both serves either.
  isButtonBusy = isEntering = false;
}

void EHMBTopLayer::showMenuStart2nd1() {
  std::vector<Ptr<a::MenuItem>> items;
  if (auto back = _item(cell(164, 424, 36, 36), cell(200, 424, 36, 36), {48, 191},
                        &EHMBTopLayer::btnReturnMenuCallback))
    items.push_back(back);
  // Only the ranges of the chosen group get a button; group 1 gives modes 1 to 3, group 2 gives 4
  // to 7 and group 3 gives 8 and 9.
  for (const auto& r : kRanges) {
    if (r.group != selectedGroup) continue;
    auto item = _item(r.normal, r.pressed, r.at, &EHMBTopLayer::menuStart2ndCallback);
    if (!item) continue;
    item->setTag(r.mode);
    items.push_back(item);
  }
  auto menu = a::Menu::create(items);
  menu->setPosition(0, 0);
  menu->setOpacity(0);
  secondMenu_ = menu.get();
  frontLayer_->addChild(menu);
  // The caption belongs to the front layer, not to the menu, so it is faded separately here and
  // again in btnReturnMenuCallback.
  rangeCaption_->runAction(a::fadeIn(kSecondFade));
  menu->runAction(a::sequence({a::fadeIn(kSecondFade), a::callFunc([this] { showMenuStart2nd2(); })}));
}

void EHMBTopLayer::showMenuStart2nd2() {
  isButtonBusy = isEntering = false;
}

// Lets one action through at a time. A caller that gets false must do nothing; one that gets true
// owes a later step that clears isButtonBusy, unless the scene is left.
bool EHMBTopLayer::_press() {
  if (isButtonBusy || isEntering) return false;
  isButtonBusy = true;
  sounds().playEffect(sound(kClick));
  return true;
}

void EHMBTopLayer::startButtonCallback(a::Ref*) {
  if (!_press()) return;
  // goNextScene unloads the click sound, so the wait gives it time to be heard.
  after(kPressWait, [this] { goNextScene(); });
}

void EHMBTopLayer::menuStart1stCallback(a::Ref* item) {
  if (!_press()) return;
  // Must be set before the fade ends, because showMenuStart2nd1 picks its buttons by it.
  selectedGroup = static_cast<a::Node*>(item)->getTag();
  firstMenu_->runAction(
      a::sequence({a::fadeOut(kSwitchFade), a::callFunc([this] { menuStart1stCallback2(); })}));
}

void EHMBTopLayer::menuStart1stCallback2() {
  firstMenu_->removeFromParent(true);
  // The settings steps loop over both menu pointers and take null to mean that the menu is not on
  // screen.
  firstMenu_ = nullptr;
  showMenuStart2nd1();
}

void EHMBTopLayer::menuStart2ndCallback(a::Ref* item) {
  if (!_press()) return;
  // Stored ahead of the wait, so the mode is in place when goNextScene creates the play scene.
  EHMBDataStore::instance()->mode = static_cast<a::Node*>(item)->getTag();
  after(kPressWait, [this] { goNextScene(); });
}

void EHMBTopLayer::btnReturnMenuCallback(a::Ref*) {
  if (!_press()) return;
  rangeCaption_->runAction(a::fadeOut(kSwitchFade));
  secondMenu_->runAction(
      a::sequence({a::fadeOut(kSwitchFade), a::callFunc([this] { btnReturnMenuCallback2(); })}));
}

void EHMBTopLayer::btnReturnMenuCallback2() {
  secondMenu_->removeFromParent(true);
  secondMenu_ = nullptr;
  // The group menu was removed when the range menu replaced it, so it is built anew and unlocks
  // the buttons after its fade.
  showMenuStart1st1();
}

void EHMBTopLayer::btnHelpCallback(a::Ref*) {
  if (!_press()) return;
  after(kHelpWait, [this] { btnHelpCallback2(); });
}

void EHMBTopLayer::btnHelpCallback2() {
  leaveFor(EHMBOuchiLayer::scene(), kFade);
}

void EHMBTopLayer::homeButtonCallback(a::Ref*) {
  if (!_press()) return;
  after(kHelpWait, [this] { homeButtonCallback2(); });
}

void EHMBTopLayer::homeButtonCallback2() {
  // The effects are unloaded first, since goHome is given the purge of the sound manager.
  for (auto* effect : {kClick, kFallSound, kTitleCall}) sounds().unloadEffect(sound(effect));
  goHome();
}

void EHMBTopLayer::btnSettingsCallback(a::Ref*) {
  if (!_press()) return;
  // At most one of the two is on screen, and the other pointer is null.
  for (auto* menu : {firstMenu_, secondMenu_})
    if (menu) menu->setEnabled(false);
  auto panel = EHMBSettingsLayer::create(this);
  if (panel) {
    float H = Director::instance().getVisibleSize().height;
    // Starts one screen height below the view, so the move to {0, 0} slides it up.
    panel->setPosition(0, -H);
    settingsPanel_ = panel.get();
    addChild(panel, 100);
    panel->runAction(a::moveTo(kSlide, {0, 0}));
  } else {  // its sheet is missing (recorded): the title stays as it was
    for (auto* menu : {firstMenu_, secondMenu_})
      if (menu) menu->setEnabled(true);
  }
  // Given back at once, with or without a panel; an open panel guards its buttons with a busy flag
  // of its own.
  isButtonBusy = false;
}

void EHMBTopLayer::closeSettingsCallBack() {
  // Without an open panel there is nothing to slide. The pointer stays set during the slide,
  // because closeSettingsCallBack2 still needs it.
  if (!settingsPanel_) return;
  float H = Director::instance().getVisibleSize().height;
  settingsPanel_->runAction(
      a::sequence({a::moveTo(kSlide, {0, -H}), a::callFunc([this] { closeSettingsCallBack2(); })}));
}

void EHMBTopLayer::closeSettingsCallBack2() {
  // Runs only after the slide, so the panel is not taken away while it is still visible.
  settingsPanel_->removeFromParent(true);
  settingsPanel_ = nullptr;
  for (auto* menu : {firstMenu_, secondMenu_})
    if (menu) menu->setEnabled(true);
  isButtonBusy = false;
}

void EHMBTopLayer::goNextScene() {
  auto& cache = Director::instance().textureCache();
  // Takes the title's sheets out of the cache before the play scene is created further down, so
  // the cache need not hold both screens' pictures at once.
  for (auto* file : {kSheet, kRainbow, kStartSheet, kSmallBubbles})
    cache.removeTextureForKey(EHMBUtil::image(file));
  sounds().stopBackgroundMusic();
  for (auto* effect : {kClick, kFallSound, kTitleCall}) sounds().unloadEffect(sound(effect));
  leaveFor(EHMBCountLayer::scene(), kFade);
}

// Takes back what goNextScene did to the sounds: loads the effects again and restarts the music.
// Without the last step _press would refuse every tap and the title would be stuck.
void EHMBTopLayer::stayAfterFailedLeave() {
  for (auto* effect : {kClick, kFallSound, kTitleCall}) sounds().preloadEffect(sound(effect));
  sounds().playBackgroundMusic(sound(kMusic), true);
  isButtonBusy = false;
}
