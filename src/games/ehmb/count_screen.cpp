/*
 * Runs the counting scene from the blow request to the last bubble. The steps form a chain of
 * timers, in which one method does its part and books the next with after(). First the mascot asks
 * for a blow, which the microphone or a tap on its face can satisfy; then stages are built above
 * the view, scrolled in and popped, with count_ judging the pops. sceneState says which input
 * counts at the moment, isEntering and isButtonBusy hold back buttons, and isTapEnabled spaces out
 * the pops. Stage bubbles are kept as plain pointers, valid while their container lives.
 */
#include "games/ehmb/count_screen.hpp"

#include "app/data_store.hpp"
#include "app/util/common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/random.hpp"
#include "engine/texture.hpp"
#include "games/ehmb/title_screen.hpp"
#include "games/kit/frames.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kLv10 = "ehmb_lumeko_lv10.png";
constexpr const char* kNorvik = "ehmb_lumeko_norvik.png";
constexpr const char* kTitleSheet = "ehmb_title.png";
constexpr const char* kBubbleSheet = "ehmb_awa.png";
constexpr const char* kSmallBubbles = "ehmb_awa_hoso.png";
constexpr const char* kDialogSheet = "ehmb_dialog_back.png";
constexpr const char* kMusic = "ehmb_gp_bgm.mp3";
constexpr const char* kBurstSound = "ehmb_awatobi.mp3";
constexpr const char* kPopSound = "ehmb_awa1.mp3";
constexpr const char* kJoySound = "ehmb_seikai.mp3";
constexpr const char* kComicSound = "ehmb_machigai.mp3";
constexpr const char* kFallSound = "ehmb_rakka.mp3";
constexpr const char* kClick = "ehmb_buttonclick.mp3";
constexpr const char* kBlowRequest = "ehmb_v_huhu_shitene.mp3";
constexpr const char* kCheckKey = "checkVolume";

constexpr float kDesignW = 320, kDesignH = 480, kTileHeight = 568;
constexpr float kFrameW = 140, kFrameH = 125;
constexpr Rect kHintMark{0, 375, 91, 98}, kPrompt{182, 375, 196, 136}, kSmallBubble{164, 0, 57, 57};
constexpr Rect kRider{345, 95, 115, 95};
constexpr float kEnterWait = 0.3f, kFade = 0.5f, kCountPause = 0.8f, kStageWait = 1.8f;
constexpr float kBuildToScroll = 0.5f, kScroll = 1.5f, kFirstStageWait = 1.0f, kVoiceUnload = 3.0f;
constexpr int kPauseZ = 1500, kDialogZ = 10000, kStageZ = 1000;

Rect lv10(float x, float y) {
  return {x, y, kFrameW, kFrameH};
}

EHMBSoundManager& sounds() {
  return *EHMBSoundManager::instance();
}
VLib::VDeviceBridgeEngine& device() {
  return *VLib::VDeviceBridgeEngine::sharedEngine();
}
std::string sound(const char* file) {
  return EHMBUtil::sound(file);
}
}  // namespace

// --- the mode's numbers, read afresh from the store at every call

int EHMBCountLayer::getDefaultCount() {
  return ehmb::modeOf(EHMBDataStore::instance()->mode).first;
}
int EHMBCountLayer::getFinalNum() {
  return ehmb::modeOf(EHMBDataStore::instance()->mode).last;
}
int EHMBCountLayer::getLastStage() {
  return ehmb::modeOf(EHMBDataStore::instance()->mode).stages;
}
engine::ValueVector EHMBCountLayer::createAwaHaichiTable() {
  return EHMBAwaHaichi::createTable();
}

Ptr<engine::Scene> EHMBCountLayer::scene() {
  auto layer = engine::make<EHMBCountLayer>();
  return kit::sceneOf(layer->init() ? layer : nullptr);
}

Ptr<engine::Texture> EHMBCountLayer::_picture(const char* file) {
  return Director::instance().textureCache().addImage(EHMBUtil::image(file));
}

bool EHMBCountLayer::init() {
  if (!EHMBLayer::init()) return false;
  sceneState = kSetUp;
  sounds().preloadBackgroundMusic(sound(kMusic));
  for (auto* effect : {kBurstSound, kPopSound, kJoySound, kComicSound, kFallSound, kClick, kBlowRequest})
    sounds().preloadEffect(sound(effect));
  std::vector<std::string> pictures;
  for (const char* file : {kLv10, kNorvik, kTitleSheet, kBubbleSheet, kSmallBubbles})
    pictures.push_back(EHMBUtil::image(file));
  for (int i = 1; i <= ehmb::kBackgroundTiles; ++i)
    pictures.push_back(EHMBUtil::image(ehmb::backgroundTileFile(i)));
  Director::instance().textureCache().prefetch(pictures);
  lv10_ = _picture(kLv10);
  norvik_ = _picture(kNorvik);
  _picture(kTitleSheet);
  _picture(kBubbleSheet);
  auto smallBubbles = _picture(kSmallBubbles);
  // This sheet is a must: the mascot, the hint marks and the prompt are cut from it. norvik_ may
  // be missing and is tested before the rider is made.
  if (!lv10_) return false;

  auto& director = Director::instance();
  auto size = director.getVisibleSize();
  float W = size.width, H = size.height;
  auto& cache = director.textureCache();

  lastBubbleMascot_ = nullptr;
  auto strip = engine::make<engine::Sprite>();
  strip->setPosition(0, 0);
  for (int i = 1; i <= ehmb::kBackgroundTiles; ++i) {
    auto file = EHMBUtil::image(ehmb::backgroundTileFile(i));
    if (auto tile = engine::Sprite::create(file)) {
      // The place comes from the index, so a tile that fails to load leaves its gap and does not
      // shift the others. Ten tiles of 568 make 5680, enough for the nine scrolls of 480 in the
      // longest mode.
      tile->setPosition(W / 2, H / 2 + kTileHeight * float(i - 1));
      strip->addChild(tile);
    }
    cache.removeTextureForKey(file);
  }
  backgroundStrip_ = strip.get();
  addChild(strip, 0);

  auto front = engine::Layer::create();
  front->setContentSize({kDesignW, kDesignH});
  front->setPosition(VDataStore::instance()->getTouchDiff());
  frontLayer_ = front.get();
  addChild(front, 0);

  auto left = engine::Sprite::createWithTexture(lv10_, kHintMark);
  auto right = engine::Sprite::createWithTexture(lv10_, kHintMark);
  right->setFlippedX(true);
  left->setPosition(60, 90), right->setPosition(260, 90);
  left->setVisible(false), right->setVisible(false);
  hintMarkLeftSprite_ = left.get(), hintMarkRightSprite_ = right.get();
  front->addChild(left, 4);
  front->addChild(right, 4);

  auto mascot = engine::Sprite::createWithTexture(lv10_, lv10(0, 0));
  mascot->setPosition(150, 120);
  mascotSprite_ = mascot.get();
  front->addChild(mascot, 3);

  // The hidden spot on the mascot's face: a see-through button for a child who cannot blow.
  auto spotNormal = engine::Sprite::createBox({38, 22}, {0, 255, 0});
  auto spotSelected = engine::Sprite::createBox({38, 22}, {0, 255, 0});
  spotNormal->setOpacity(0), spotSelected->setOpacity(0);
  auto spot =
      engine::MenuItemSprite::create(spotNormal, spotSelected, [this](engine::MenuItem* i) { huhuTouch(i); });
  spot->setPosition(kDesignW / 2 + 5, 152);
  hiddenSpot_ = spot.get();
  auto spotMenu = kit::menuOf({spot});
  front->addChild(spotMenu, 4);

  left->setRotation(45), left->setScale(0.7f);
  right->setRotation(-45), right->setScale(0.7f);

  auto prompt = engine::Sprite::createWithTexture(lv10_, kPrompt);
  prompt->setPosition(160, kDesignH - 108 - 68);
  // Starts at a hundredth because huhuStart multiplies it by 100 to reach full size, and huhuOk by
  // 0.01 to shrink it again; zero could not be scaled up that way.
  prompt->setScale(0.01f);
  prompt->setOpacity(0);
  blowPromptSprite_ = prompt.get();
  front->addChild(prompt, 4);

  auto dialog = _picture(kDialogSheet);
  Ptr<engine::MenuItem> pause;
  if (dialog)
    pause = engine::MenuItemSprite::create(engine::Sprite::createWithTexture(dialog, {99, 230, 50, 50}),
                                           engine::Sprite::createWithTexture(dialog, {149, 230, 50, 50}),
                                           engine::Sprite::createWithTexture(dialog, {149, 230, 50, 50}),
                                           [this](engine::MenuItem* i) { btnPauseCallback(i); });
  if (pause) pause->setPosition(24, H - 25);
  auto pauseMenu = kit::menuOf({pause});
  // Closed until there is something to pause; huhuTime3 opens it, and it closes again while stages
  // change.
  pauseMenu->setEnabled(false);
  pauseMenu_ = pauseMenu.get();
  addChild(pauseMenu, kPauseZ);
  (void)smallBubbles;
  return true;
}

void EHMBCountLayer::onEnterTransitionDidFinish() {
  EHMBLayer::onEnterTransitionDidFinish();
  after(kEnterWait, [this] { onEnterCallback(); });
}

void EHMBCountLayer::onExit() {
  // However the scene is left, the microphone does not go on recording behind the next one.
  _stopRecording();
  EHMBLayer::onExit();
}

void EHMBCountLayer::_stopRecording() {
  // The flag lets several ways out share this: huhuOk, the return to the title and onExit end
  // here, and the device is told once per recording.
  if (!isRecording_) return;
  isRecording_ = false;
  device().recordStop();
  device().recordEnd();
}

void EHMBCountLayer::onEnterCallback() {
  huhuStart();
}

// --- the blow request: the mascot acts it out, a voice asks, the balloon grows, then we listen

void EHMBCountLayer::huhuStart() {
  // Four timelines run side by side from here: the mascot's act, the voice at 1.8, the prompt at
  // 3.0, fully grown at 3.3, and the move to listening at 4.0. They are tied by these numbers
  // alone, so a longer voice or act needs the later ones moved.
  mascotSprite_->runAction(engine::sequence({
      kit::framesFor(lv10_, {lv10(0, 0), lv10(140, 0)}, 0.6f, 3),
      kit::framesFor(lv10_,
                     {lv10(280, 0), lv10(420, 0), lv10(560, 0), lv10(700, 0), lv10(840, 0), lv10(0, 125),
                      lv10(140, 125), lv10(280, 125), lv10(420, 125)},
                     1.6f),
  }));
  playEffectWithDelay(1.8f, sound(kBlowRequest));
  blowPromptSprite_->runAction(engine::sequence({
      engine::delay(3.0f),
      engine::callFunc([this] { blowPromptSprite_->setOpacity(255); }),
      engine::scaleBy(0.3f, 100),
  }));
  after(4.0f, [this] { huhuTime(); });
}

void EHMBCountLayer::huhuTime() {
  // Silence comes first, so that the game's own voice and music are not what the microphone picks
  // up as a blow.
  sounds().stopAllEffects();
  sounds().stopBackgroundMusic();
  mascotSprite_->stopAllActions();
  mascotSprite_->setTextureRect(lv10(560, 125));
  for (auto* mark : {hintMarkLeftSprite_, hintMarkRightSprite_}) {
    mark->setVisible(true);
    mark->runAction(engine::repeatForever(engine::blink(1.0f, 1)));
  }
  after(0.2f, [this] { huhuTime2(); });
}

void EHMBCountLayer::huhuTime2() {
  device().recordInit();
  device().recordStart();
  isRecording_ = true;
  after(1.0f, [this] { huhuTime3(); });
}

void EHMBCountLayer::huhuTime3() {
  schedule([this](float dt) { checkVolume(dt); }, kCheckKey, kCheckEvery);
  pauseMenu_->setEnabled(true);
  // From here on the volume check and the hidden spot can accept a blow; clearing isEntering also
  // lets the pause button and the back key respond.
  sceneState = kWaitingForBlow;
  isEntering = false;
}

void EHMBCountLayer::checkVolume(float) {
  // An open pause dialog sets isEntering, so a check that still fires then does not count as a
  // blow.
  if (isEntering || sceneState != kWaitingForBlow) return;
  switch (blow_.hear(device().isTalking())) {
    case ehmb::Blow::Heard::Accepted:
      // The state moves on before huhuOk runs, so neither a later check nor a tap can accept a
      // second time; huhuOk clears the hint marks' pointers and must run once.
      sceneState = kBlown;
      huhuOk();
      break;
    case ehmb::Blow::Heard::AlmostThere:
      huhuOshii();
      break;
    default:
      break;
  }
}

void EHMBCountLayer::huhuTouch(engine::Ref*) {
  if (isEntering || sceneState != kWaitingForBlow) return;
  if (blow_.tap() == ehmb::Blow::Heard::Accepted) {
    sceneState = kBlown;
    huhuOk();
  } else {
    huhuOshii();
  }
}

// The earlier animation is stopped so that two do not set cells on one sprite. The last cell is
// the one huhuTime put up, so the mascot ends in its waiting pose.
void EHMBCountLayer::huhuOshii() {
  mascotSprite_->stopAllActions();
  mascotSprite_->runAction(
      kit::framesFor(lv10_, {lv10(700, 125), lv10(840, 125), lv10(700, 125), lv10(560, 125)}, 0.6f, 2));
}

// --- the accepted blow: the mascot blows a cloud of small bubbles

void EHMBCountLayer::huhuOk() {
  unschedule(kCheckKey);
  _stopRecording();
  pauseMenu_->setEnabled(false);
  hintMarkLeftSprite_->removeFromParent(true);
  hintMarkRightSprite_->removeFromParent(true);
  hintMarkLeftSprite_ = hintMarkRightSprite_ = nullptr;
  blowPromptSprite_->runAction(engine::sequence({
      engine::scaleBy(0.3f, 0.01f),
      engine::callFunc([this] { blowPromptSprite_->setOpacity(0); }),
  }));
  after(0.2f, [this] { huhuOk2(); });
}

void EHMBCountLayer::huhuOk2() {
  mascotSprite_->stopAllActions();
  mascotSprite_->runAction(kit::framesFor(lv10_, {lv10(0, 250), lv10(140, 250)}, 2.4f, 8));
  playEffectWithDelay(0.2f, sound(kBurstSound));
  // Whole-number division groups the bubbles: 1 to 4 leave at once, 5 to 9 after 0.1 seconds, 10
  // to 14 after 0.2.
  for (int i = 1; i <= kBurstBubbles; ++i) after(float(i / 5) / 10, [this] { huhuAwaDashi(); });
  // The extra 8 tenths are the flight time in huhuAwaDashi, so the last group has arrived before
  // the sheet is dropped.
  after(float(kBurstBubbles / 5 + 8) / 10, [this] { huhuOk3(); });
}

void EHMBCountLayer::huhuAwaDashi() {
  // Gives -160 to 160, so the flight from x 160 ends somewhere between 0 and 320. The tilt follows
  // the direction: dx 120 turns the bubble by 20 degrees.
  int dx = engine::randomInt(0, int(kDesignW)) - int(kDesignW / 2);
  auto texture = _picture(kSmallBubbles);
  if (!texture) return;
  auto bubble = engine::Sprite::createWithTexture(texture, kSmallBubble);
  bubble->setPosition(160, 180);
  float rise = 350 + VDataStore::instance()->getTouchDiff().y;
  bubble->runAction(engine::sequence({
      engine::spawn({engine::rotateBy(0, float(dx / 6)), engine::moveBy(0.8f, {float(dx), rise})}),
      engine::removeSelf(),
  }));
  frontLayer_->addChild(bubble, kStageZ);
}

void EHMBCountLayer::huhuOk3() {
  huhuToMain();
}

void EHMBCountLayer::huhuToMain() {
  sounds().unloadEffect(sound(kBlowRequest));
  sounds().unloadEffect(sound(kBurstSound));
  Director::instance().textureCache().removeTextureForKey(EHMBUtil::image(kSmallBubbles));
  stageBubbles_.clear();
  layoutTable_ = createAwaHaichiTable();
  count_ = std::make_unique<ehmb::Count>(EHMBDataStore::instance()->mode);
  // An empty container stands in for a stage before the first, so that scrolling out and swapping
  // need no special case.
  auto container = engine::make<engine::Sprite>();
  stageContainer_ = container.get();
  addChild(container, kStageZ);
  mascotSprite_->runAction(
      engine::repeatForever(kit::framesFor(lv10_, {lv10(280, 250), lv10(420, 250)}, 0.5f)));
  sounds().playBackgroundMusic(sound(kMusic), true);
  after(kFirstStageWait, [this] { mainNextStageCallback(); });
}

// --- stages

void EHMBCountLayer::mainNextStageCallback() {
  count_->nextStage();
  auto next = engine::make<engine::Sprite>();
  next->setPosition(0, kDesignH);
  nextStageContainer_ = next.get();
  frontLayer_->addChild(next, kStageZ);
  nextStageBubbles_.clear();

  const auto& layout = layoutTable_[engine::randomInt(0, ehmb::kLayouts - 1)].asValueVector();
  auto numbers = count_->numbersOfStage();
  for (int i = 1; i <= ehmb::kBubblesPerStage; ++i) {
    sounds().preloadEffect(EHMBUtil::sound(ehmb::numberVoiceFile(numbers[i - 1])));
    const auto& entry = layout[i - 1].asValueVector();
    int size = entry[0].asInt();
    Vec2 at{float(entry[1].asInt()), float(entry[2].asInt())};
    auto bubble = EHMBAwaSprite::createWithDelegate(this, ehmb::bubbleRect(size));
    if (!bubble) continue;
    // shabonAwaCallBack looks up tag i at stageBubbles_[i - 1], so tags and the order of push_back
    // have to agree.
    bubble->setTag(i);
    bubble->setPosition(at);
    if (count_->hasRider() && i == ehmb::kRiderTag && norvik_) {
      auto rider = engine::Sprite::createWithTexture(norvik_, kRider);
      rider->setScale(0.45f);
      rider->setPosition(at);
      lastBubbleMascot_ = rider.get();
      // Added under the container and not under the bubble, so it is no part of the bubble when
      // that pops and is left for the clear show. Joining first at the same depth, it is drawn
      // behind the bubble.
      next->addChild(rider, 0);
      bubble->setLastLumeko(rider.get());
    }
    nextStageBubbles_.push_back(bubble.get());
    next->addChild(bubble, 0);
  }
  if (count_->stage() == 1 && ehmb::hasExtraBubble(count_->mode())) {
    auto extra = EHMBAwaSprite::createWithDelegate(this, ehmb::bubbleRect(ehmb::kExtraBubble.size));
    if (extra) {
      extra->setTag(ehmb::kExtraBubbleTag);
      extra->setPosition(float(ehmb::kExtraBubble.x), float(ehmb::kExtraBubble.y));
      nextStageBubbles_.push_back(extra.get());
      next->addChild(extra, 10);
    }
  }
  after(kBuildToScroll, [this] { mainNextStageCallback2(); });
}

void EHMBCountLayer::mainNextStageCallback2() {
  Vec2 down{0, -kDesignH};
  stageContainer_->runAction(engine::moveBy(kScroll, down));
  nextStageContainer_->runAction(engine::moveBy(kScroll, down));
  // Stage 1 comes down while mascot and background stand still. With stage 2 the mascot goes off
  // with the first screen, from y 120 to -360, and stays there until the clear show.
  if (count_->stage() == 2) mascotSprite_->runAction(engine::moveBy(kScroll, down));
  if (count_->stage() >= 2) backgroundStrip_->runAction(engine::moveBy(kScroll, down));
  after(kScroll, [this] { mainNextStageCallback3(); });
}

void EHMBCountLayer::mainNextStageCallback3() {
  // Emptied before the old container is removed, since these pointers refer to its children.
  // Floating starts after the scroll, when the bubbles have come to their places.
  stageBubbles_.clear();
  for (auto* bubble : nextStageBubbles_) {
    bubble->doHuwahuwa();
    stageBubbles_.push_back(bubble);
  }
  stageContainer_->removeAllChildren(true);
  stageContainer_->removeFromParent(true);
  stageContainer_ = nextStageContainer_;
  nextStageContainer_ = nullptr;
  nextStageBubbles_.clear();
  pauseMenu_->setEnabled(true);
  isTapEnabled = true;
  sceneState = kPlaying;
  isEntering = false;
}

void EHMBCountLayer::shabonAwaCallBack(int tag) {
  if (sceneState != kPlaying || !isTapEnabled) return;
  if (tag < 1 || tag > int(stageBubbles_.size())) return;
  auto verdict = count_->pop(tag);
  if (verdict == ehmb::Count::Pop::Ignored) return;
  // Closed before anything is played, so one pop is finished before the next; after an ordinary
  // pop countupCallback opens it 0.8 seconds later.
  isTapEnabled = false;
  sounds().playEffect(sound(kPopSound));
  auto* bubble = stageBubbles_[tag - 1];
  int number = count_->current();
  seSuusyouPlay(number);
  bubble->doHazikeWithShabonCount(number);
  switch (verdict) {
    case ehmb::Count::Pop::GameClear:
      pauseMenu_->setEnabled(false);
      sceneState = kCleared;
      // No countup follows the final pop, so taps stay closed, and isEntering keeps the pause
      // button, the back key and the end menu out until menuCallback.
      isEntering = true;
      if (count_->mode() == 1)
        sonobadeClearAction();
      else
        lumekoBatabataClearAction();
      break;
    case ehmb::Count::Pop::StageClear:
      sceneState = kChangingStage;
      countup();
      // The 1.8 seconds are longer than the 0.8 of countup, so the count has advanced before
      // nextStage is called. The state keeps taps out in between, although countupCallback opens
      // isTapEnabled.
      after(kStageWait, [this] { shabonAwaCallBack2(); });
      break;
    default:
      countup();
      break;
  }
}

void EHMBCountLayer::shabonAwaCallBack2() {
  pauseMenu_->setEnabled(false);
  mainNextStageCallback();
}

void EHMBCountLayer::countup() {
  isTapEnabled = false;
  after(kCountPause, [this] { countupCallback(); });
}

void EHMBCountLayer::countupCallback() {
  count_->advance();
  isTapEnabled = true;
}

void EHMBCountLayer::seSuusyouPlay(int number) {
  auto* store = EHMBDataStore::instance();
  if (store->isNumberVoice) {
    std::string path = EHMBUtil::sound(ehmb::numberVoiceFile(number));
    sounds().playEffect(path);
    // The path is captured by value and the unloading is static, so the timer needs nothing else
    // of this call. The wait keeps the voice loaded while it is being spoken.
    after(kVoiceUnload, [path] { seSuusyouUnload(path); });
  }
  if (store->isVibrate) device().shortVibrate();
}

void EHMBCountLayer::seSuusyouUnload(const std::string& path) {
  sounds().unloadEffect(path);
}

// --- pause, back key, clean-up

void EHMBCountLayer::btnPauseCallback(engine::Ref*) {
  if (isButtonBusy || isEntering) return;
  // Without its dialog (its sheet is missing, and recorded) the game goes on rather than freeze.
  auto dialog = EHMBPauseLayer::create(this);
  if (!dialog) return;
  isButtonBusy = isEntering = true;
  sounds().playEffect(sound(kClick));
  // The pause goes through the tree before the dialog joins it, so the dialog itself keeps
  // running. The flags set above also hold back the volume check and the hidden spot.
  VCommonUtil::pauseAllChildWithNode(this);
  addChild(dialog, kDialogZ);
}

void EHMBCountLayer::dismissPauseWithCancel() {
  sounds().playEffect(sound(kClick));
  VCommonUtil::resumeAllChildWithNode(this);
  isButtonBusy = isEntering = false;
}

void EHMBCountLayer::dismissPauseWithReturn() {
  sounds().playEffect(sound(kClick));
  VCommonUtil::resumeAllChildWithNode(this);
  _stopRecording();
  stopRunning();  // nothing of the count goes on while the fade still shows it
  leaveFor(EHMBTopLayer::scene(), kFade);
}

void EHMBCountLayer::backKeyCallback() {
  if (isButtonBusy || isEntering) return;
  device().setIsHandleBackKeyForAppExit(true);
  dismissPauseWithReturn();
}

void EHMBCountLayer::stayAfterFailedLeave() {
  // sceneEndFunc may have unloaded these, so they are loaded again before the buttons are freed;
  // otherwise the scene would stay on without its effects.
  for (auto* effect : {kBurstSound, kPopSound, kJoySound, kComicSound, kFallSound, kClick, kBlowRequest})
    sounds().preloadEffect(sound(effect));
  isButtonBusy = false;
}

void EHMBCountLayer::sceneEndFunc() {
  // Sprites on screen hold their own textures, so the fade can still draw them. The number voices
  // are not in the list below, as they are unloaded by their own timers.
  Director::instance().textureCache().removeAllTextures();
  auto& s = sounds();
  s.stopBackgroundMusic();
  for (auto* effect : {kPopSound, kBurstSound, kJoySound, kComicSound, kFallSound, kBlowRequest})
    s.unloadEffect(sound(effect));
}
