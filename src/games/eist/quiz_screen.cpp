/*
 * Runs the quiz as a chain of timed steps with the player's answer as the link in the middle.
 * _doQuestion prepares hidden sprites behind the closed curtain, the _doQuestionLater steps open
 * it and admit an answer, and _btnAnswer branches into _doCorrect or _doMistake. Both branches
 * meet in _doNextQuestion, which starts the next round or hands the score to the result scene. The
 * steps share questionIndex, the current sprites and the two voice paths, so two chains must not
 * run at once.
 */
#include "games/eist/quiz_screen.hpp"

#include "app/util/common_util.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/eist/result_screen.hpp"
#include "games/eist/title_screen.hpp"
#include "games/kit/sound_set.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kMusic = "eist_bgm_02.mp3";
constexpr const char* kClick = "eist_buttonclick.mp3";
constexpr const char* kReveal = "eist_se_04.mp3";
constexpr const char* kAnswered = "eist_se_05.mp3";
constexpr const char* kRightShow = "eist_se_06.mp3";
constexpr const char* kWrongShow = "eist_se_07.mp3";
constexpr const char* kWrongAfter = "eist_se_08.mp3";
constexpr const char* kFirstQuestion = "eist_se_next_01.mp3";
constexpr const char* kLastQuestion = "eist_se_next_04.mp3";
constexpr std::array kEffects{kClick, kReveal, kAnswered, kRightShow, kWrongShow, kWrongAfter};
constexpr const char* kVoiceKey = "_playVoice";
constexpr int kDialogZ = 10000;
constexpr Rect kLumekoCells[] = {{0, 0, 95, 110}, {95, 0, 95, 110}, {190, 0, 95, 110}, {285, 0, 95, 110}};
constexpr Rect kSpotOff{0, 60, 320, 60}, kSpotOn{0, 0, 320, 60};
constexpr Rect kRightMark{0, 0, 250, 78}, kWrongMark{0, 78, 250, 78};

EISTSoundManager& sounds() {
  return *EISTSoundManager::instance();
}
std::string common(const char* file) {
  return EISTUtil::commonSound(file);
}
bool musicOn() {
  return EISTDataStore::instance()->getIsPlayBGMOn();
}
// Receives the function musicOn, not its result, because the option can change while the app runs
// and this object is a compile-time constant.
constexpr kit::SoundSet<EISTSoundManager> kSounds{kMusic, kEffects, EISTUtil::commonSound, musicOn};
Vec2 centre() {
  auto s = Director::instance().getVisibleSize();
  return {s.width / 2, s.height / 2};
}
engine::TextureCache& cache() {
  return Director::instance().textureCache();
}
Ptr<engine::Texture> image(const char* file) {
  return cache().addImage(EISTUtil::commonImage(file));
}
}  // namespace

Ptr<engine::Scene> EISTMainLayer::sceneWith(int category) {
  auto scene = engine::Scene::create();
  if (auto layer = create()) {
    // Drawing the questions waits until create has succeeded, so a layer whose init failed never
    // gets a category or a game.
    layer->_initWith(category);
    scene->addChild(layer);
  }
  return scene;
}

Ptr<EISTMainLayer> EISTMainLayer::create() {
  return kit::createScreen<EISTMainLayer>();
}

void EISTMainLayer::_after(float seconds, void (EISTMainLayer::*step)()) {
  // The delayed steps of a question go through here, which lets stopRunning in
  // dismissPauseWithReturn cut off whatever part of the chain is still waiting.
  after(seconds, [this, step] { (this->*step)(); });
}

Ptr<engine::Sprite> EISTMainLayer::_sheetSprite(const Ptr<engine::Texture>& sheet, Rect cell, Vec2 at,
                                                bool topLeft) {
  auto sprite = createSprite(sheet, cell, at);
  // With this anchor the given point is the sprite's top left corner instead of its centre. The
  // spotlight is 320 wide and placed at x -160 from the middle, so it reaches 160 to either side.
  if (sprite && topLeft) sprite->setAnchorPoint({0, 1});
  return sprite;
}

bool EISTMainLayer::init() {
  if (!EISTBaseLayer::init()) return false;
  EISTUtil::prefetchCommonImages({"eist_curtain.png", "eist_curtain_top_play.png", "eist_botten.png",
                                  "eist_dialogue.png", "eist_lumeko_play.png", "eist_right_wrong.png",
                                  "eist_next_question.png", "eist_mondai.png", "eist_spotlight_sita.png",
                                  "eist_haikei_04.png", "eist_haikei_03.png", "eist_haikei_02.png",
                                  "eist_curtain_side.png", "eist_keijiban.png", "eist_item_shadow.png",
                                  "eist_haikei_under_play.png", "eist_btn_black.png"});
  auto curtain = image("eist_curtain.png");
  auto curtainTop = image("eist_curtain_top_play.png");
  auto buttons = image("eist_botten.png");
  auto dialogue = image("eist_dialogue.png");
  lumeko_ = image("eist_lumeko_play.png");
  rightWrong_ = image("eist_right_wrong.png");
  auto next = image("eist_next_question.png");
  mondai_ = image("eist_mondai.png");
  spotlight_ = image("eist_spotlight_sita.png");
  Vec2 M = centre();
  float H = M.y * 2;

  // Returns a plain pointer that stays usable because the layer holds the sprite as its child. A
  // picture that could not be loaded passes through as null, which setShown and setCell accept.
  auto add = [this](Ptr<engine::Sprite> s, int z, bool shown) -> engine::Sprite* {
    if (!s) return nullptr;
    s->setVisible(shown);
    addChild(s, z);
    return s.get();
  };
  auto whole = [](const char* file, Vec2 at) { return createSprite(EISTUtil::commonImage(file), at); };
  dimSprite_ = add(whole("eist_haikei_04.png", M), 2, false);
  if (dimSprite_) dimSprite_->setOpacity(127);
  stageSprite_ = add(whole("eist_haikei_03.png", M), 0, true);
  wrongStageSprite_ = add(whole("eist_haikei_02.png", M), 0, false);
  add(whole("eist_curtain_side.png", M), 4, true);
  // The depths carry the staging: the curtain halves at 4 hide the stage at 0 and the item at 1,
  // while the board at 5 and the captions at 6 stay in front of them even when the curtain is
  // closed.
  curtainLeftSprite_ = add(createSprite(curtain, Rect{0, 0, 270, 422}, M + Vec2{-128, 61}), 4, true);
  curtainRightSprite_ = add(createSprite(curtain, Rect{270, 0, 270, 422}, M + Vec2{125, 61}), 4, true);
  curtainTopSprite_ = add(createSprite(curtainTop, M), 7, true);
  mascotSprite_ = add(_sheetSprite(lumeko_, kLumekoCells[0], M + Vec2{-156, -52}, true), 8, true);
  spotlightSprite_ = add(_sheetSprite(spotlight_, kSpotOff, M + Vec2{-160, -110}, true), 10, true);
  boardSprite_ =
      add(_sheetSprite(image("eist_keijiban.png"), {0, 0, 320, 80}, M + Vec2{-160, 240}, true), 5, false);
  nextQuestionSprite_ = add(_sheetSprite(next, {0, 0, 267, 33}, M + Vec2{-134, 208}, true), 6, false);
  itemShadowSprite_ =
      add(_sheetSprite(image("eist_item_shadow.png"), {0, 0, 135, 30}, M + Vec2{-67, -101}, true), 1, true);
  judgeMarkSprite_ = add(createSprite(rightWrong_, kRightMark, M), 3, false);
  add(createSprite(image("eist_haikei_under_play.png"), Rect{0, 0, 360, 124}, M + Vec2{0, -222}), 11, true);

  auto match = createMenuItem(buttons, Rect{163, 0, 155, 52}, Rect{163, 52, 155, 52}, M + Vec2{-156, -184},
                              [this](engine::MenuItem* i) { _btnAnswer(i); });
  auto noMatch = createMenuItem(buttons, Rect{163, 104, 155, 52}, Rect{163, 156, 155, 52}, M + Vec2{1, -184},
                                [this](engine::MenuItem* i) { _btnAnswer(i); });
  for (auto* item : {match.get(), noMatch.get()})
    if (item) item->setAnchorPoint({0, 1});
  // The tags are how _btnAnswer tells the two buttons apart, since both share one handler.
  if (match) match->setTag(eist::kMatchTag);
  if (noMatch) noMatch->setTag(eist::kNoMatchTag);
  auto back = createMenuItem(dialogue, Rect{0, 230, 49, 50}, Rect{50, 230, 50, 50}, Vec2{25, H - 25},
                             [this](engine::MenuItem* i) { _btnBack(i); });
  auto answers = kit::menuOf({match, noMatch, back});
  answerMenu_ = answers.get();
  addChild(answers, 12);
  // An item without a handler that lies over the answer buttons, at depth 20 against 12, until an
  // answer is allowed. With a visible height of 480 it reaches from below the screen up to 62, and
  // the buttons occupy 4 to 56. The back button at the top stays uncovered.
  auto cover = createMenuItem(image("eist_btn_black.png"), Rect{0, 0, 360, 106}, Rect{0, 0, 360, 106},
                              M + Vec2{0, -231}, nullptr);
  auto covers = kit::menuOf({cover});
  answerCoverMenu_ = covers.get();
  addChild(covers, 20);
  add(_sheetSprite(mondai_, {0, 0, 92, 120}, M + Vec2{68, -47}, true), 9, true);
  questionNumberSprite_ =
      add(_sheetSprite(mondai_, eist::questionNumberCell(0), M + Vec2{90, -66}, true), 9, true);

  // The sprites keep working after this: later steps still switch their cells. Dropping the
  // entries has to come after the last image call for these files, or they would be loaded twice.
  for (const char* file :
       {"eist_haikei_04.png", "eist_haikei_03.png", "eist_haikei_02.png", "eist_curtain_side.png",
        "eist_curtain.png", "eist_botten.png", "eist_dialogue.png", "eist_lumeko_play.png",
        "eist_right_wrong.png", "eist_next_question.png", "eist_spotlight_sita.png", "eist_keijiban.png",
        "eist_item_shadow.png", "eist_haikei_under_play.png", "eist_btn_black.png"})
    cache().removeTextureForKey(EISTUtil::commonImage(file));
  return buttons != nullptr;  // no answer buttons, no quiz: the screen is not shown
}

void EISTMainLayer::_initWith(int category) {
  categoryCode = category;
  _preLoadSounds();
  questionItems_ = eist::drawGame(category);
}

// Music and the first step start here and not in init, so the clock of the first question does not
// run during the scene transition.
void EISTMainLayer::onEnterTransitionDidFinish() {
  EISTBaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  sounds().playEffect(common(kFirstQuestion));
  _after(1.0f, &EISTMainLayer::_doQuestion);
  isEntering = false;
}

void EISTMainLayer::onExit() {
  EISTBaseLayer::onExit();
}

// --- one question

void EISTMainLayer::_doQuestion() {
  // Indexing past the end of the drawn list would be undefined behaviour. Returning here also
  // schedules nothing more.
  if (questionIndex >= int(questionItems_.size())) return;
  const ITEMDATA& item = questionItems_[questionIndex];
  std::string sheetPath = EISTUtil::categoryImage(categoryCode, item.imageFile);
  auto sheet = cache().addImage(sheetPath);
  // Puts back what the previous answer changed: both branches switch the mascot's cell, a right
  // answer leaves the spotlight on, and a mistake also swaps the stage and shows the dimming
  // picture.
  eist::setCell(mascotSprite_, kLumekoCells[0]);
  eist::setShown(dimSprite_, false);
  eist::setShown(stageSprite_, true);
  eist::setShown(wrongStageSprite_, false);
  eist::setCell(spotlightSprite_, kSpotOff);
  Vec2 M = centre();
  auto picture = _sheetSprite(sheet, eist::kPictureCell, M + Vec2{-90, 98}, true);
  auto ownWord = _sheetSprite(sheet, eist::kOwnWordCell, M + Vec2{-133, 160}, true);

  // On a match, the word asked belongs to the item shown. Otherwise the caption and the spoken
  // question come from another item, question.word, while the picture and ownWord still come from
  // this one.
  auto question = eist::drawQuestion(categoryCode, item);
  isMatchQuestion = question.isMatch;
  word_ = question.word;
  Ptr<engine::Texture> wordSheet = sheet;
  // The word's caption is cut from its own item's sheet, so a question that does not match needs a
  // second picture file.
  if (!question.isMatch) wordSheet = cache().addImage(EISTUtil::categoryImage(categoryCode, word_.imageFile));
  auto caption = _sheetSprite(wordSheet, eist::kCaptionCell, M + Vec2{-133, 208}, true);
  questionVoicePath_ = EISTUtil::categorySound(categoryCode, "Question/" + word_.voiceFile);

  // Cleared first so that a sprite which cannot be made leaves null behind, and not a pointer to a
  // sprite of an earlier question.
  questionWordSprite_ = itemWordSprite_ = itemPictureSprite_ = nullptr;
  for (auto [sprite, field, z] :
       {std::tuple{caption, &questionWordSprite_, 6}, std::tuple{ownWord, &itemWordSprite_, 1},
        std::tuple{picture, &itemPictureSprite_, 1}}) {
    if (!sprite) continue;
    // All three start hidden and appear at different times: the picture just before the curtain
    // opens, the caption after the first voice interval or on the answer, the item's own word on
    // the answer.
    sprite->setVisible(false);
    addChild(sprite, z);
    *field = sprite.get();
  }
  cache().removeTextureForKey(sheetPath);
  if (!question.isMatch) cache().removeTextureForKey(EISTUtil::categoryImage(categoryCode, word_.imageFile));
  _after(1.5f, &EISTMainLayer::_doQuestionLater);
}

void EISTMainLayer::_doQuestionLater() {
  // The curtain is still closed, so the picture does not pop into view. The opening takes 1.5 s
  // and the next step comes after 2.2 s, which leaves 0.7 s with the picture in full view before
  // the question is spoken.
  eist::setShown(itemPictureSprite_, true);
  const ITEMDATA& item = questionItems_[questionIndex];
  // Built from the item shown, not from word_, so the answer names what is in the picture even
  // when the question asked about something else.
  answerVoicePath_ = eist::answerVoiceOf(EISTUtil::categorySound(categoryCode, "Question/" + item.voiceFile));
  sounds().preloadEffect(questionVoicePath_);
  sounds().preloadEffect(answerVoicePath_);
  sounds().playEffect(common(kReveal));
  EISTUtil::openCurtain(curtainLeftSprite_, curtainRightSprite_);
  _after(2.2f, &EISTMainLayer::_doQuestionLater2);
}

void EISTMainLayer::_doQuestionLater2() {
  eist::setShown(nextQuestionSprite_, false);
  eist::setCell(spotlightSprite_, kSpotOn);
  eist::setShown(boardSprite_, true);
  eist::setCell(mascotSprite_, kLumekoCells[1]);
  eist::setShown(answerCoverMenu_, false);
  isAnswerEnabled = true;
  // The first reading is played directly and the timer brings the repeats, which go on until
  // _btnAnswer removes the timer by its key.
  _playVoice(0);
  schedule([this](float dt) { _playVoice(dt); }, kVoiceKey, kVoiceRepeat);
  // The written word is held back for one interval, so the player first has only the spoken
  // question to go by.
  _after(kVoiceRepeat, &EISTMainLayer::_doQuestionLater3);
}

void EISTMainLayer::_doQuestionLater3() {
  eist::setShown(questionWordSprite_, true);
}

void EISTMainLayer::_btnAnswer(engine::Ref* sender) {
  if (!isAnswerEnabled) return;
  // Cleared before anything else: a second press getting through would start another chain of
  // steps, and questionIndex would advance twice for one question.
  isAnswerEnabled = false;
  eist::setShown(answerCoverMenu_, true);
  // Has to stop before the verdict, or the question would be spoken over it and its voice played
  // again after _unLoadVoice has released it.
  unschedule(kVoiceKey);
  sounds().playEffect(common(kAnswered));
  // An answer given within the first voice interval comes before _doQuestionLater3, so the caption
  // may still be hidden.
  eist::setShown(questionWordSprite_, true);
  int tag = static_cast<engine::Node*>(sender)->getTag();
  if (eist::isRightAnswer(isMatchQuestion, tag))
    _doCorrect();
  else
    _doMistake();
}

// The four delays all count from the answer, not from one another. The curtain starts closing at
// 4.2 s and needs 2.0 s, so it is shut at 6.2 s, just before _doNextQuestion removes the sprites
// at 6.4 s. Shortening that last delay below 6.2 s would let the item vanish in view.
void EISTMainLayer::_doCorrect() {
  eist::setCell(judgeMarkSprite_, kRightMark);
  eist::setShown(judgeMarkSprite_, true);
  eist::setShown(itemWordSprite_, true);
  eist::setCell(mascotSprite_, kLumekoCells[2]);
  _playRightVoice();
  _after(1.0f, &EISTMainLayer::_doCorrectLater);
  _after(3.2f, &EISTMainLayer::_doCorrectLater2);
  _after(4.2f, &EISTMainLayer::_doCorrectLater3);
  _after(6.4f, &EISTMainLayer::_doNextQuestion);
}

void EISTMainLayer::_doCorrectLater() {
  _unLoadVoice();
  sounds().playEffect(common(kRightShow));
  _rightAnimation();
}

void EISTMainLayer::_doCorrectLater2() {
  eist::setShown(judgeMarkSprite_, false);
  _playAnswerVoice();
}

void EISTMainLayer::_doCorrectLater3() {
  EISTUtil::closeCurtain(curtainLeftSprite_, curtainRightSprite_);
}

void EISTMainLayer::_doMistake() {
  // Just the mistakes are reported to the score; _doCorrect leaves it untouched.
  score_.mistake();
  eist::setCell(judgeMarkSprite_, kWrongMark);
  eist::setShown(judgeMarkSprite_, true);
  eist::setShown(itemWordSprite_, true);
  eist::setCell(mascotSprite_, kLumekoCells[3]);
  // The dimming picture at depth 2 darkens the stage and the item but not the verdict mark, which
  // lies above it at 3.
  eist::setShown(dimSprite_, true);
  eist::setShown(stageSprite_, false);
  eist::setShown(wrongStageSprite_, true);
  eist::setCell(spotlightSprite_, kSpotOff);
  _playWrongVoice();
  _after(1.0f, &EISTMainLayer::_doMistakeLater);
  _after(2.2f, &EISTMainLayer::_doMistakeLater2);
  _after(3.2f, &EISTMainLayer::_playAnswerVoice);
  // Closing at 4.2 s and moving on at 6.4 s match _doCorrect, so the curtain is shut in time here
  // as well and both answers take equally long.
  _after(4.2f, &EISTMainLayer::_doMistakeLater3);
  _after(6.4f, &EISTMainLayer::_doNextQuestion);
}

void EISTMainLayer::_doMistakeLater() {
  _unLoadVoice();
  sounds().playEffect(common(kWrongShow));
  _wrongAnimation();
}

void EISTMainLayer::_doMistakeLater2() {
  sounds().playEffect(common(kWrongAfter));
  eist::setShown(judgeMarkSprite_, false);
}

void EISTMainLayer::_doMistakeLater3() {
  EISTUtil::closeCurtain(curtainLeftSprite_, curtainRightSprite_);
}

void EISTMainLayer::_doNextQuestion() {
  // Counts from 0, so after the increment 1 to 8 are ordinary questions, 9 is the last one and 10
  // ends the quiz.
  ++questionIndex;
  for (auto** sprite : {&itemPictureSprite_, &itemWordSprite_, &questionWordSprite_}) {
    // Taking the sprite off the layer gives up the layer's hold on it, so the pointer is set to
    // null at once and no later step can reach a sprite that is gone.
    if (*sprite) (*sprite)->removeFromParent(false);
    *sprite = nullptr;
  }
  eist::setShown(judgeMarkSprite_, false);
  // Returns before _updateMondai, which therefore is not asked for the cell of an eleventh
  // question.
  if (questionIndex > eist::kQuestions - 1) {
    _after(0.8f, &EISTMainLayer::_doStageClear);
    return;
  }
  _updateMondai();
  if (questionIndex > eist::kQuestions - 2) {
    if (auto last = image("eist_last_question.png"); last && nextQuestionSprite_)
      nextQuestionSprite_->setTexture(last);
    eist::setCell(nextQuestionSprite_, {0, 0, 267, 33});
    cache().removeTextureForKey(EISTUtil::commonImage("eist_last_question.png"));
    sounds().playEffect(common(kLastQuestion));
  } else {
    // The divisor must not exceed the number of sounds in the list, or the index would run past
    // its end. The same goes for the 10 and the 5 in _playRightVoice and _playWrongVoice.
    sounds().playEffect(common(_SoundNext[std::size_t(eist::rand31() % 2)]));
  }
  eist::setShown(nextQuestionSprite_, true);
  // Together with the 1.5 s wait inside _doQuestion, the next picture is revealed 2.7 s after this
  // announcement.
  _after(1.2f, &EISTMainLayer::_doQuestion);
}

void EISTMainLayer::_doStageClear() {
  // Runs on both ways out, here and in _returnToTitle, ahead of the change of scene.
  _unLoadSounds();
  leaveFor(EISTClearLayer::sceneWith(categoryCode, score_.value()), 1.5f, engine::Color3B{255, 255, 255});
}

void EISTMainLayer::_updateMondai() {
  eist::setCell(questionNumberSprite_, eist::questionNumberCell(questionIndex));
}

// --- the two answer animations

void EISTMainLayer::_rightAnimation() {
  std::vector<Ptr<engine::SpriteFrame>> frames;
  // Two rounds of six pictures give 12 frames. A missing picture is left out of both rounds, so
  // one absent file leaves 10.
  for (int round = 0; round < 2; ++round)
    for (int i = 1; i <= 6; ++i) {
      std::string file = "eist_right" + std::to_string(i) + ".png";
      if (auto texture = image(file.c_str())) {
        auto s = texture->contentSize();
        frames.push_back(engine::make<engine::SpriteFrame>(texture, Rect{0, 0, s.width, s.height}));
      }
    }
  auto sprite = engine::make<engine::Sprite>();
  sprite->setPosition(centre() + Vec2{0, -132});
  addChild(sprite, 10);
  if (frames.empty()) return;
  auto animation = engine::Animation::create(std::move(frames), 1);
  sprite->runAction(VCommonUtil::ccAnimate(2.0f, animation, true));
}

void EISTMainLayer::_wrongAnimation() {
  auto sheet = image("eist_wrong.png");
  if (!sheet) return;
  std::vector<Ptr<engine::SpriteFrame>> frames;
  // Six cells of 320 by 200 in three columns and two rows, read row by row, so the sheet has to
  // measure at least 960 by 400.
  for (auto [x, y] : {std::pair{0, 0}, {320, 0}, {640, 0}, {0, 200}, {320, 200}, {640, 200}})
    frames.push_back(engine::make<engine::SpriteFrame>(sheet, Rect{float(x), float(y), 320, 200}));
  auto sprite = createSprite(sheet, Rect{640, 200, 320, 200}, centre() + Vec2{0, -110});
  addChild(sprite, 10);
  sprite->runAction(engine::sequence({
      VCommonUtil::ccAnimate(1.0f, engine::Animation::create(std::move(frames), 1), true),
      engine::fadeTo(1.0f, 0),
  }));
  cache().removeTextureForKey(EISTUtil::commonImage("eist_wrong.png"));
}

// --- voices

void EISTMainLayer::_playVoice(float) {
  sounds().playEffect(questionVoicePath_);
}
void EISTMainLayer::_playAnswerVoice() {
  sounds().playEffect(answerVoicePath_);
}
void EISTMainLayer::_playRightVoice() {
  sounds().playEffect(common(_SoundRight[std::size_t(eist::rand31() % 10)]));
}
void EISTMainLayer::_playWrongVoice() {
  sounds().playEffect(common(_SoundWrong[std::size_t(eist::rand31() % 5)]));
}
void EISTMainLayer::_preLoadVoice(const std::string& path) {
  sounds().preloadEffect(path);
}
void EISTMainLayer::_unLoadVoice() {
  sounds().unloadEffect(questionVoicePath_);
  sounds().unloadEffect(answerVoicePath_);
}

// --- sounds and music

void EISTMainLayer::_preLoadSounds() {
  // Covers the music and the six sounds of kEffects. The announcements and the two lists of
  // verdict voices are not part of that set and are loaded one by one.
  kSounds.preload();
  for (const char* file : {kFirstQuestion, "eist_se_next_02.mp3", "eist_se_next_03.mp3", kLastQuestion})
    sounds().preloadEffect(common(file));
  for (const char* file : _SoundRight) sounds().preloadEffect(common(file));
  for (const char* file : _SoundWrong) sounds().preloadEffect(common(file));
}

void EISTMainLayer::_unLoadSounds() {
  kSounds.unload();
  for (const char* file : _SoundRight) sounds().unloadEffect(common(file));
  for (const char* file : _SoundWrong) sounds().unloadEffect(common(file));
  // _rightAnimation leaves its six pictures in the cache so that further right answers can reuse
  // them; they are dropped when the quiz ends.
  for (int i = 1; i <= 6; ++i)
    cache().removeTextureForKey(EISTUtil::commonImage("eist_right" + std::to_string(i) + ".png"));
}

void EISTMainLayer::_playTheme() {
  kSounds.playTheme();
}

void EISTMainLayer::_stopTheme() {
  kSounds.stopTheme();
}

// --- pause

void EISTMainLayer::_btnBack(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(common(kClick));
  // Pausing comes before the dialog is added, so the dialog is not among the children that are
  // paused and can still take its buttons' presses.
  VCommonUtil::pauseAllChildWithNode(this);
  if (auto dialog = EISTPauseLayer::create(this))
    addChild(dialog, kDialogZ);
  else
    dismissPauseWithCancel();  // no dialog to answer: go on playing
}

void EISTMainLayer::dismissPauseWithCancel() {
  sounds().playEffect(common(kClick));
  VCommonUtil::resumeAllChildWithNode(this);
  // Cleared on this path because play goes on and the back button is needed again. The way back to
  // the title does not clear it, as the screen is about to be left.
  isButtonBusy = false;
}

void EISTMainLayer::dismissPauseWithReturn() {
  sounds().playEffect(common(kClick));
  // The order matters: the layer is resumed so that a new delay can run, the old steps are
  // stopped, and _returnToTitle is scheduled last. Scheduled any earlier, it would be stopped
  // along with them.
  VCommonUtil::resumeAllChildWithNode(this);
  stopRunning();  // from the yes on no step of the question runs and its voice does not come again
  _after(0.2f, &EISTMainLayer::_returnToTitle);
}

void EISTMainLayer::_returnToTitle() {
  _unLoadSounds();
  leaveFor(EISTTitleCreditLayer::sceneWith(categoryCode, true), 0.2f);
}
