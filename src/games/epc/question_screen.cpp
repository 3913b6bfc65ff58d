/*
 * Runs each question as a chain of steps in which the end of an animation or delay starts the next
 * step. init deals the questions and builds the lasting nodes; once the sign has dropped,
 * goNextMondai opens a question and goNextMondai3 starts its timer. A tap leads through the
 * selectHako steps to selectHako5, which branches: the machigaiAction pair returns to the same
 * question, while the seikaiAction steps clear the board for the next one or leave for the clear
 * screen. isButtonBusy, set by goNextMondai and cleared when the boxes wait for a tap, also holds
 * the timer's count.
 */
#include "games/epc/question_screen.hpp"

#include "app/data_store.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/random.hpp"
#include "engine/texture.hpp"
#include "games/epc/catalogue.hpp"
#include "games/epc/clear_screen.hpp"
#include "games/epc/top_screen.hpp"
#include "games/kit/frames.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;
namespace a = engine;

namespace {
constexpr const char* kPlay1 = "epc_play1.png";
constexpr const char* kPlay2 = "epc_play2.png";
constexpr const char* kTitleSheet = "epc_title.png";
constexpr const char* kBackground = "epc_title_bg.png";
constexpr const char* kDialogSheet = "epc_dialog_back.png";
constexpr const char* kMusic = "epc_bgm_02.mp3";
constexpr const char* kSignDown = "epc_se_03.mp3";
constexpr const char* kLeadIn = "epc_na_odai_maeoki.mp3";
constexpr const char* kBoxTap = "epc_se_02.mp3";
constexpr const char* kFriendDown = "epc_se_08.mp3";
constexpr const char* kWrong = "epc_se_07.mp3";
constexpr const char* kRight = "epc_se_maru.mp3";
constexpr const char* kClick = "epc_buttonclick.mp3";
// init preloads from this list and onExit unloads from it, so an effect added here gets both.
constexpr const char* kEffects[] = {kLeadIn, kRight, kBoxTap, kSignDown, kWrong, kFriendDown};
constexpr const char* kTimer = "question_timer";

constexpr float kBoardWidth = 320;
constexpr float kSignDrop = 1.5f, kSignRest = 0.4f, kFlip = 0.7f, kSettle = 0.6f, kHintFade = 0.3f;
constexpr float kLift = 143, kFriendTop = 459;
constexpr float kClearFade = 0.5f;
constexpr Vec2 kPictureInBox{52, 52};
constexpr Rect kBoxNormal{702, 0, 105, 105}, kBoxPressed{702, 105, 105, 105};
constexpr Rect kLumekoIdle[] = {{0, 0, 312, 240}, {0, 240, 312, 240}};
constexpr Rect kLumekoPoint[] = {{0, 480, 312, 240}, {312, 480, 312, 240}, {624, 480, 312, 240}};
constexpr Rect kLumekoSad{624, 720, 312, 240}, kLumekoHappy{0, 720, 312, 240},
    kLumekoCheer{312, 720, 312, 240};
constexpr Rect kFriendIdle{312, 0, 130, 315}, kFriendGrab{442, 0, 130, 315}, kFriendSad{572, 0, 130, 315};
// The friend's x for box 0, 1 and 2, within two points of the box centres that boxX gives: 59, 159
// and 259.
constexpr float kFriendAbove[] = {57, 158, 258};
constexpr Rect kRightSign[] = {{256, 0, 325, 76}, {256, 76, 325, 76}};
constexpr Rect kWrongSign[] = {{581, 0, 325, 76}, {581, 76, 325, 76}};
constexpr Rect kRightBanner{256, 152, 165, 43}, kWrongBanner{256, 195, 165, 43};
// The shakes of a lifted box and of a wrong one on its way down, one 0.2 s turn each.
constexpr float kTurn = 0.2f;
// The turns are relative and add up to 0, so a lifted box ends upright: -15, 15, -15 and so on,
// then swings of 4 either way that the last -4 closes.
constexpr float kLiftShake[] = {-15, 30, -30, 30, -30, 30, -30, 19, -8, 8, -8, 8, -8, 8, -8, 8, -4};
// These add up to 4, not 0; the rotateTo that follows them in machigaiAction takes out the rest.
constexpr float kWrongShake[] = {-15, 30, -30, 30, -30, 19, -8, 8};

EPCSoundManager& sounds() {
  return *EPCSoundManager::instance();
}
std::string sound(const char* file) {
  return EPCUtil::sound(file);
}
float boxX(int i) {
  return 59 + 100 * float(i);
}
Ptr<a::ActionInterval> turns(const float* degrees, std::size_t n) {
  std::vector<a::ActionPtr> steps;
  for (std::size_t k = 0; k < n; ++k) steps.push_back(a::rotateBy(kTurn, degrees[k]));
  return a::sequence(std::move(steps));
}
template <std::size_t N>
Ptr<a::ActionInterval> turns(const float (&degrees)[N]) {
  return turns(degrees, N);
}
// The game draws from the app's one generator, so that a seed replays the same questions.
int drawNumber() {
  // The shift clears the top bit of a 32-bit draw, so the int is not negative; the deal takes
  // remainders of it and needs values from 0 up.
  return static_cast<int>(a::randomEngine()() >> 1);
}
}  // namespace

Ptr<a::Scene> EPCGameLayer::scene() {
  auto layer = a::make<EPCGameLayer>();
  return kit::sceneOf(layer->init() ? layer : nullptr);
}

bool EPCGameLayer::init() {
  if (!EPCLayer::init()) return false;
  mondaiNo_ = 0;
  mondaiArr_.clear();
  sounds().preloadBackgroundMusic(sound(kMusic));
  for (auto* f : kEffects) sounds().preloadEffect(sound(f));
  auto& director = Director::instance();
  auto& cache = director.textureCache();
  cache.addImage(EPCUtil::image(kTitleSheet));  // kept for the top screen
  play1_ = cache.addImage(EPCUtil::image(kPlay1));
  play2_ = cache.addImage(EPCUtil::image(kPlay2));
  // Without either play sheet there is no game, so init fails here; a missing background is merely
  // left out.
  if (!play1_ || !play2_) return false;
  auto size = director.getVisibleSize();
  float W = size.width, H = size.height;
  Vec2 d = VDataStore::instance()->getTouchDiff();

  if (auto back = kit::BaseLayer::createSprite(EPCUtil::image(kBackground), Vec2{W / 2, H / 2}))
    addChild(back, 0);
  // What belongs to play hangs on this board, so the positions below are in its own coordinates
  // and d.x shifts them all at once.
  auto board = a::Layer::create();
  board->setContentSize({kBoardWidth, H});
  board->setPosition(d.x, 0);
  board_ = board.get();
  addChild(board, 0);

  auto sprite = [this](const Ptr<a::Texture>& sheet, Rect cell, Vec2 at) {
    return kit::BaseLayer::createSprite(sheet, cell, at);
  };
  auto lumeko = sprite(play1_, kLumekoIdle[0], {160, 33});
  auto norvik = sprite(play1_, {312, 0, 130, 317}, {160, kFriendTop});
  // The sign's centre waits 37 above the top edge. The drop of 75 brings it to H - 38, where the
  // answer sign at H - 39, added at a higher z, covers it.
  auto sign = sprite(play1_, {312, 317, 325, 76}, {158, H + 37});
  auto signBack = sprite(play1_, {637, 317, 325, 76}, {162, 38});
  auto plate = sprite(play1_, {312, 393, 325, 76}, {162, 38});
  auto digit = sprite(play1_, {702, 210, 30, 22}, {276, 10 + d.y});
  // These three are only created here and join the board when an answer is given. The members hold
  // them, so they outlive each removal and serve every question; each may be null, which the steps
  // that use them check.
  answerSign_ = sprite(play2_, kRightSign[0], {158, H - 39});
  resultBanner_ = sprite(play2_, kRightBanner, {113, H - 37});
  maruSprite_ = sprite(play2_, {0, 0, 256, 256}, {166, 283});
  if (!lumeko || !norvik || !sign || !signBack || !plate || !digit) return false;
  // Plain pointers are enough for these: the board owns the nodes once they are added, and no
  // later step takes them off.
  lumekoSprite_ = lumeko.get(), norvikSprite_ = norvik.get(), signSprite_ = sign.get(),
  signPlate_ = plate.get();
  counterDigit_ = digit.get();
  board->addChild(lumeko, 2);
  board->addChild(norvik, 3);
  if (auto top = sprite(play1_, {807, 0, 130, 50}, {65, 339})) norvik->addChild(top, 0);
  board->addChild(sign, 4);
  sign->addChild(signBack, 0);
  sign->addChild(plate, 1);
  // The board stands at the design area's left edge already; the counter follows it up and down only.
  board->addChild(digit, 1);

  _createMondaiArr();
  auto pause = kit::BaseLayer::createMenuItem(EPCUtil::image(kDialogSheet), Rect{-1, 230, 50, 50},
                                              EPCUtil::image(kDialogSheet), Rect{49, 230, 50, 50},
                                              Vec2{24, 25}, [this](a::MenuItem* i) { btnPauseCallback(i); });
  auto menu = kit::menuOf({pause});
  pauseMenu_ = menu.get();
  addChild(menu, 3);
  return true;
}

void EPCGameLayer::_createMondaiArr() {
  mondaiArr_ = epc::dealQuestions(EPCDataStore::instance()->level, drawNumber);
}

void EPCGameLayer::onEnterTransitionDidFinish() {
  EPCLayer::onEnterTransitionDidFinish();
  if (EPCDataStore::instance()->isPlayBGMOn) sounds().playBackgroundMusic(sound(kMusic), true);
  lumekoPatapata();
  norvikYurayura();
  sounds().playEffect(sound(kSignDown));
  // The first question opens after 1.5 s of falling and 0.4 s of rest. Until then mondaiNo_ is 0
  // and _current() has nothing to refer to.
  signSprite_->runAction(a::sequence(
      {a::moveBy(kSignDrop, {0, -75}), a::delay(kSignRest), a::callFunc([this] { onEnter2(); })}));
}

void EPCGameLayer::onEnter2() {
  goNextMondai();
}

void EPCGameLayer::lumekoPatapata() {
  // The loop is started again after every answer, so the old actions must go first or two loops
  // would change the same picture.
  lumekoSprite_->stopAllActions();
  lumekoSprite_->runAction(a::repeatForever(kit::framesFor(play1_, {kLumekoIdle[0], kLumekoIdle[1]}, 1.2f)));
}

void EPCGameLayer::norvikYurayura() {
  norvikSprite_->stopAllActions();
  norvikSprite_->setTexture(play1_);
  norvikSprite_->setTextureRect(kFriendIdle);
  // The moves are relative, so the sway centres on where the friend stands at the call: from x 160
  // it goes to 175, then swings between 145 and 175.
  norvikSprite_->runAction(
      a::sequence({a::moveBy(0.4f, {15, 0}), a::callFunc([this] { norvikYurayura2(); })}));
}

void EPCGameLayer::norvikYurayura2() {
  norvikSprite_->runAction(
      a::repeatForever(a::sequence({a::moveBy(0.8f, {-30, 0}), a::moveBy(0.8f, {30, 0})})));
}

void EPCGameLayer::goNextMondai() {
  if (mondaiNo_ >= int(mondaiArr_.size())) return;  // a level that dealt no questions asks nothing
  isButtonBusy = true;
  sounds().playEffect(sound(kLeadIn));
  // The digit is chosen before the count goes up: the first question passes 0 and gets x 852, the
  // fifth passes 4 and gets 732. _current() reads the entry before mondaiNo_, so it may be used
  // only after the increment.
  counterDigit_->setTextureRect({epc::counterCellX(mondaiNo_), 210, 30, 22});
  ++mondaiNo_;
  const auto& question = _current();
  auto* items = EPCItemManager::instance();
  std::vector<Ptr<a::MenuItem>> built;
  for (int i = 0; i < epc::kBoxes; ++i) {
    // The pressed picture also serves as the disabled one, so the chosen box keeps its pressed
    // look while selectHako has it disabled.
    auto box = a::MenuItemSprite::create(
        a::Sprite::createWithTexture(play1_, kBoxNormal), a::Sprite::createWithTexture(play1_, kBoxPressed),
        a::Sprite::createWithTexture(play1_, kBoxPressed), [this](a::MenuItem* b) { selectHako(b); });
    // selectHako reads the box's index back from this tag.
    box->setTag(i);
    // A box without a picture still plays: every later step checks for null. The picture is a
    // child of the box and so moves with it until seikaiAction takes it out.
    itemPictures_[i] = items->getItemSp(question[i].item, question[i].colour);
    if (itemPictures_[i]) {
      itemPictures_[i]->setPosition(kPictureInBox);
      box->addChild(itemPictures_[i], 3);
    }
    box->setAnchorPoint({0, 0});
    box->setPosition(7 + 100 * float(i), 87);
    boxes_[i] = box.get();
    built.push_back(box);
  }
  auto menu = a::Menu::create(built);
  menu->setPosition(0, 0);
  boxMenu_ = menu.get();
  board_->addChild(menu, 1);
  const auto& answer = question[epc::answerIndex(question)];
  colourWord_ = items->getColorMoziSp(answer.colour);
  itemWord_ = items->getItemMoziSp(answer.item);
  // The words wait on the board at opacity 0, which is how _timerStep knows that the hint has not
  // been shown yet.
  for (auto& word : {colourWord_, itemWord_})
    if (word) {
      word->setOpacity(0);
      board_->addChild(word, 4);
    }
  // The flips last equally long, so only the last box carries the callback; on every box it would
  // start goNextMondai2 three times.
  for (int i = 0; i < epc::kBoxes; ++i) {
    auto flip = a::cameraFlip(kFlip, 269.9f, 90);
    if (i == epc::kBoxes - 1)
      boxes_[i]->runAction(a::sequence({flip, a::callFunc([this] { goNextMondai2(); })}));
    else
      boxes_[i]->runAction(flip);
  }
}

void EPCGameLayer::goNextMondai2() {
  for (int i = 0; i < epc::kBoxes; ++i) {
    // Moves the anchor from the corner to the middle, so the later shakes turn each box about its
    // centre. The position changes with it to keep the box in place: box 0, 105 wide with its
    // corner at (7, 87), has its centre at (59.5, 139.5), and is set to (59, 140).
    boxes_[i]->setAnchorPoint({0.5f, 0.5f});
    boxes_[i]->setPosition(boxX(i), 140);
  }
  after(kSettle, [this] { goNextMondai3(); });
}

void EPCGameLayer::goNextMondai3() {
  // The count starts anew for each question but not after a wrong answer. The timer stays
  // scheduled then and _timerStep returns early, so a tap at 4 s that proves wrong leaves about 2
  // s to the hint once play goes on.
  timer_.elapsed = 0;
  schedule([this](float dt) { _timerStep(dt); }, kTimer, epc::QuestionTimer::kTick);
  isButtonBusy = false;
  isEntering = false;
}

void EPCGameLayer::_timerStep(float) {
  if (isButtonBusy || isEntering) return;
  auto tick = timer_.tick();
  if (tick.narrate) {
    const auto& answer = _current()[epc::answerIndex(_current())];
    sounds().playEffect(EPCItemManager::instance()->getItemSoundPath(answer.item, answer.colour));
  }
  // The opacity test starts the fade once, although hintDue stays true on every tick from six
  // seconds on. The colour word stands for both words here, as they fade in together.
  if (tick.hintDue && colourWord_ && colourWord_->getOpacity() == 0) {
    colourWord_->runAction(a::fadeIn(kHintFade));
    if (itemWord_) itemWord_->runAction(a::fadeIn(kHintFade));
  }
}

void EPCGameLayer::selectHako(a::Ref* sender) {
  auto* box = dynamic_cast<a::MenuItem*>(sender);
  // The sender is checked before beginPress, so a call that names no box does not use up the
  // press.
  if (!box || box->getTag() < 0 || box->getTag() >= epc::kBoxes) return;
  if (!beginPress()) return;
  sounds().playEffect(sound(kBoxTap));
  selectedIndex_ = box->getTag();
  selectedBox_ = boxes_[selectedIndex_];
  selectedBox_->setEnabled(false);
  lumekoSprite_->stopAllActions();
  lumekoSprite_->setTextureRect(kLumekoPoint[selectedIndex_]);
  // Ends the endless sway, which would otherwise pull against the move. The target is absolute, so
  // it does not matter where in the sway the tap came.
  norvikSprite_->stopAllActions();
  norvikSprite_->runAction(a::sequence({a::moveTo(0.5f, {kFriendAbove[selectedIndex_], kFriendTop}),
                                        a::delay(0.3f), a::callFunc([this] { selectHako2(); })}));
}

void EPCGameLayer::selectHako2() {
  sounds().playEffect(sound(kFriendDown));
  norvikSprite_->setTextureRect(kFriendGrab);
  norvikSprite_->runAction(
      a::sequence({a::moveBy(1.2f, {0, -kLift}), a::callFunc([this] { selectHako3(); })}));
}

void EPCGameLayer::selectHako3() {
  // Box and friend rise by the same 143 in the same 1.2 s, so the box seems to be carried. Its
  // centre goes from y 140 to 283, the height seikaiAction relies on.
  selectedBox_->runAction(a::spawn({turns(kLiftShake), a::moveBy(1.2f, {0, kLift})}));
  norvikSprite_->runAction(
      a::sequence({a::moveBy(1.2f, {0, kLift}), a::callFunc([this] { selectHako4(); })}));
}

void EPCGameLayer::selectHako4() {
  std::vector<a::ActionPtr> hops;
  // Eight hops of 10 to the left and right in turn cancel out, so the friend is back above the box
  // after 2 s.
  for (int k = 0; k < 8; ++k) hops.push_back(a::jumpBy(0.25f, {k % 2 == 0 ? -10.0f : 10.0f, 0}, 3, 1));
  hops.push_back(a::callFunc([this] { selectHako5(); }));
  norvikSprite_->runAction(a::sequence(std::move(hops)));
}

void EPCGameLayer::selectHako5() {
  if (!_current()[selectedIndex_].isAnswer) {
    machigaiAction();
    return;
  }
  // Only a right answer ends the timer; after a wrong one it must go on for the same question.
  unschedule(kTimer);
  seikaiAction();
}

void EPCGameLayer::_hideSign() {
  signPlate_->setVisible(false);
  // Works on visibility and leaves opacity alone, so _showSign brings back a hint that had faded
  // in, while one not yet due stays unseen at opacity 0.
  if (itemWord_ && itemWord_->isVisible()) {
    if (colourWord_) colourWord_->setVisible(false);
    itemWord_->setVisible(false);
  }
}

void EPCGameLayer::_showSign() {
  signPlate_->setVisible(true);
  if (itemWord_ && !itemWord_->isVisible()) {
    if (colourWord_) colourWord_->setVisible(true);
    itemWord_->setVisible(true);
  }
}

void EPCGameLayer::machigaiAction() {
  float H = Director::instance().getVisibleSize().height;
  lumekoSprite_->setTextureRect(kLumekoSad);
  norvikSprite_->setTextureRect(kFriendSad);
  _hideSign();
  if (answerSign_) {
    board_->addChild(answerSign_, 5);
    answerSign_->runAction(a::repeat(kit::framesFor(play2_, {kWrongSign[0], kWrongSign[1]}, 0.2f), 13));
  }
  sounds().playEffect(sound(kWrong));
  if (resultBanner_) {
    resultBanner_->setTextureRect(kWrongBanner);
    // The place is set each time because the steps below move the banner: 16 steps of -9 take it
    // from x 257 to 113, where the banner of a right answer stands.
    resultBanner_->setPosition(257, H - 37);
    board_->addChild(resultBanner_, 4);
    auto* banner = resultBanner_.get();
    resultBanner_->runAction(
        a::repeat(a::sequence({a::callFunc([banner] {
                                 banner->setPosition(banner->getPosition() + Vec2{-9, 0});
                               }),
                               a::delay(0.1f)}),
                  16));
  }
  // The shake takes 8 turns of 0.2 s and the closing rotateTo one more, 1.8 s in all. The friend's
  // delay below is as long, so it leaves when the box is down and upright.
  selectedBox_->runAction(
      a::spawn({a::sequence({turns(kWrongShake), a::rotateTo(kTurn, 0)}), a::moveBy(1.6f, {0, -kLift})}));
  norvikSprite_->runAction(
      a::sequence({a::delay(1.8f), a::moveTo(0.4f, {160, kFriendTop}), a::moveBy(0.4f, {15, 0}),
                   a::callFunc([this] { machigaiAction2(); })}));
}

void EPCGameLayer::machigaiAction2() {
  lumekoPatapata();
  norvikYurayura();
  // Both must leave the board here, since the next answer adds the same nodes again.
  if (answerSign_) answerSign_->removeFromParent(true);
  if (resultBanner_) resultBanner_->removeFromParent(true);
  _showSign();
  for (auto* box : boxes_) box->setEnabled(true);
  // Cleared last, when the scene is back as it was before the tap: this lets the timer count
  // again.
  isButtonBusy = false;
  isEntering = false;
}

void EPCGameLayer::seikaiAction() {
  lumekoSprite_->setTextureRect(kLumekoHappy);
  norvikSprite_->runAction(a::moveBy(1.5f, {0, 300}));
  _hideSign();
  if (answerSign_) {
    board_->addChild(answerSign_, 5);
    answerSign_->runAction(a::repeat(kit::framesFor(play2_, {kRightSign[0], kRightSign[1]}, 0.2f), 25));
  }
  if (resultBanner_) {
    resultBanner_->setTextureRect(kRightBanner);
    resultBanner_->setPosition(113, Director::instance().getVisibleSize().height - 37);
    board_->addChild(resultBanner_, 4);
    resultBanner_->runAction(a::blink(5, 25));
  }
  for (auto* box : boxes_) box->runAction(a::fadeOut(0.7f));
  for (int i = 0; i < epc::kBoxes; ++i) {
    auto& picture = itemPictures_[i];
    if (!picture) continue;
    if (i != selectedIndex_) {
      picture->runAction(a::fadeOut(0.7f));
      continue;
    }
    // The screen holds the picture while it changes parents, so it is never freed in between.
    Ptr<a::Sprite> moving = picture;
    moving->removeFromParent(false);
    // A position counts from the parent, so on the board the picture needs the lifted box's
    // centre, y 140 + 143 = 283, to stay where it was seen.
    moving->setPosition(boxX(i), 283);
    board_->addChild(moving, 6);
    moving->runAction(a::sequence({a::spawn({a::moveTo(0.7f, {166, 283}), a::scaleBy(0.7f, 1.8f)}),
                                   a::callFunc([this] { seikaiAction2(); })}));
  }
  // Stands in for the callback of a missing picture after the same 0.7 s. Just one of the two ways
  // runs, so seikaiAction2 starts once.
  if (!itemPictures_[selectedIndex_]) after(0.7f, [this] { seikaiAction2(); });
}

void EPCGameLayer::seikaiAction2() {
  sounds().playEffect(sound(kRight));
  if (!maruSprite_) {
    after(1.3f, [this] { seikaiAction3(); });
    return;
  }
  // seikaiAction3 fades the mark out at each right answer, so it has to be made opaque again.
  // scaleBy multiplies: 0.01 times 100 ends at full size, where a start at 0 would stay 0.
  maruSprite_->setOpacity(255);
  maruSprite_->setScale(0.01f);
  board_->addChild(maruSprite_, 7);
  maruSprite_->runAction(
      a::sequence({a::scaleBy(0.7f, 100), a::delay(0.6f), a::callFunc([this] { seikaiAction3(); })}));
}

void EPCGameLayer::seikaiAction3() {
  if (maruSprite_) maruSprite_->runAction(a::fadeOut(0.3f));
  lumekoSprite_->setTextureRect(kLumekoCheer);
  const auto& chosen = _current()[selectedIndex_];
  auto* items = EPCItemManager::instance();
  sounds().playEffect(items->getItemSoundPath(chosen.item, chosen.colour));
  answerLabel_ = items->getItemSeikaiMoziSp(chosen.item, chosen.colour);
  if (!answerLabel_) {
    // The same wait as the label's 0.3 s of growing and 3 s of rest, so the spoken answer has as
    // long without a written one.
    after(3.3f, [this] { seikaiAction4(); });
    return;
  }
  answerLabel_->setPosition(161, 188);
  answerLabel_->setScale(0.01f);
  board_->addChild(answerLabel_, 8);
  answerLabel_->runAction(
      a::sequence({a::scaleBy(0.3f, 100), a::delay(3), a::callFunc([this] { seikaiAction4(); })}));
}

void EPCGameLayer::seikaiAction4() {
  if (auto& picture = itemPictures_[selectedIndex_]) picture->runAction(a::fadeOut(0.3f));
  if (answerLabel_) answerLabel_->runAction(a::fadeOut(0.3f));
  for (auto* node : {answerSign_.get(), resultBanner_.get(), colourWord_.get(), itemWord_.get()})
    if (node) node->removeFromParent(true);
  // mondaiNo_ counts the questions begun, so at 5 the one just answered was the last.
  if (mondaiNo_ >= epc::kQuestions) {
    sounds().stopBackgroundMusic();
    stopRunning();
    leaveFor(EPCClearLayer::scene(), kClearFade);
    return;
  }
  // The friend went up by a relative move above the chosen box, so it is set back to the middle
  // before it comes down from 623 to 459.
  norvikSprite_->setPosition(160, 623);
  norvikSprite_->runAction(
      a::sequence({a::moveTo(1, {160, kFriendTop}), a::callFunc([this] { seikaiAction5(); })}));
}

void EPCGameLayer::seikaiAction5() {
  for (auto& picture : itemPictures_) {
    if (picture) picture->removeFromParent(true);
    picture = nullptr;
  }
  // The boxes leave with their menu, so the plain pointers to them are cleared in the same step.
  if (boxMenu_) boxMenu_->removeFromParent(true);
  boxMenu_ = nullptr;
  boxes_ = {};
  if (maruSprite_) maruSprite_->removeFromParent(true);
  if (answerLabel_) answerLabel_->removeFromParent(true);
  answerLabel_ = nullptr;
  signPlate_->setVisible(true);
  lumekoPatapata();
  norvikYurayura();
  goNextMondai();
}

void EPCGameLayer::btnPauseCallback(a::Ref*) {
  if (!beginPress()) return;
  auto dialog = EPCPauseLayer::create(this);
  if (!dialog) {  // without its dialog nothing could end the pause: the game goes on
    isButtonBusy = false;
    return;
  }
  sounds().playEffect(sound(kClick));
  pause();
  // The friend and lumeko run their loops on themselves, so each is paused apart from the layer.
  // dismissPauseWithCancel has to resume the same three.
  lumekoSprite_->pause();
  norvikSprite_->pause();
  addChild(dialog, 10000);
}

void EPCGameLayer::dismissPauseWithCancel() {
  sounds().playEffect(sound(kClick));
  resume();
  lumekoSprite_->resume();
  norvikSprite_->resume();
  isButtonBusy = false;
}

void EPCGameLayer::dismissPauseWithReturn() {
  sounds().playEffect(sound(kClick));
  sounds().stopBackgroundMusic();
  // The cache is emptied before the top screen is built, so pictures loaded by that screen are not
  // thrown out. play1_ and play2_ still hold the sheets on show.
  Director::instance().textureCache().removeAllTextures();
  stopRunning();
  leaveFor(EPCTopLayer::scene());
}

void EPCGameLayer::onExit() {
  for (auto* f : kEffects) sounds().unloadEffect(sound(f));
  unschedule(kTimer);
  EPCItemManager::purgeInstance();
  EPCLayer::onExit();
}
