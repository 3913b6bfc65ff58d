// After the recording: the analysis show with its filling meter, then, after the last page, the scoring
// show (panel, rising bars, the score in two digits, a reacting character and comment, the scoring
// music), the ending menu and the replay screen of the story's spoken lines.
#include "bridge/activity_bridge.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/egr/story_screen.hpp"
#include "games/egr/title_screen.hpp"
#include "games/kit/frames.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr float kMeterSeconds = 3.0f, kAfterMeter = 0.5f;
constexpr float kLastPageStays = 3.0f, kPanelFade = 1.0f, kBeforeBars = 3.0f, kReactionStays = 3.0f;
constexpr float kCharacterFrame = 0.5f, kLeaveWait = 0.5f, kThumbnailScale = 0.38f;
constexpr int kZShow = 3, kZReplay = 8, kZThumbnails = 9;
constexpr const char* kPanel = "egr_saiten_haikei.png";
constexpr const char* kScoringSheet = "egr_saiten_lumeko2.png";
constexpr const char* kReplayBackground = "egr_replay_haikei.png";

Rect rectOf(egr::Cell c) {
  return {c.x, c.y, c.w, c.h};
}
void hide(engine::Node* n) {
  if (n) n->setVisible(false);
}
void show(engine::Node* n) {
  if (n) n->setVisible(true);
}
bool scoringOn() {
  return EGRDataStore::instance()->getIsSaitenOn();
}
}  // namespace

// Starts the fill and the walking figure together, both for three seconds. What follows hangs on
// the figure's action, whose last step calls _doKaisekiLater.
void EGRMainLayer::_doKaiseki() {
  show(kaisekiLabel_);
  show(kaisekiMeter_);
  if (kaisekiMeterFill_) kaisekiMeterFill_->runAction(engine::scaleTo(kMeterSeconds, 1, 1));
  // Without the figure there is no action to end the wait, so a timer of the same length carries
  // the show on.
  if (!kaisekiMeterIcon_) return after(kMeterSeconds, [this] { _doKaisekiLater(); });
  // Six pictures of a sixth of a second, run three times, last the same three seconds as the walk
  // along the meter.
  auto walk = kit::animationOf(
      engine::Ptr<engine::Texture>(kaisekiMeterIcon_->getTexture()),
      {{40, 0, 40, 40}, {80, 0, 40, 40}, {40, 0, 40, 40}, {0, 0, 40, 40}, {40, 0, 40, 40}, {80, 0, 40, 40}},
      1.0f / 6, 3);
  kaisekiMeterIcon_->runAction(engine::sequence({
      engine::spawn({engine::moveTo(kMeterSeconds, {247, 17}), engine::animate(walk)}),
      engine::callFunc([this] { _doKaisekiLater(); }),
  }));
}

void EGRMainLayer::_doKaisekiLater() {
  show(kaisekiMeterEnd_);
  after(kAfterMeter, [this] { _doKaisekiLater2(); });
}

// The analysis runs here, on the main thread, while the full meter stays on the screen.
void EGRMainLayer::_doKaisekiLater2() {
  // The raw result waits in score_ until the last page has been shown; only _doSaitenLater turns
  // it into a score.
  score_ = EBridge::instance()->analyzeTensionFromStorage();
  hide(kaisekiLabel_);
  hide(kaisekiMeter_);
  _doNextPage();
}

// The last page does not pass through _pageStep, so its voice and effect are started here. After
// three seconds the scoring setting decides between the scoring show and going straight to the
// ending menu.
void EGRMainLayer::_doSaiten() {
  _playVoice();
  _playSE();
  after(kLastPageStays, [this] {
    if (scoringOn())
      _doSaitenLater();
    else
      _doEnding();
  });
}

// Builds the whole scoring panel at once, with the parts that come later hidden, and the following
// steps only reveal them. The steps are linked by timers rather than by the panel's own action, so
// the show still reaches its ending when the panel picture cannot be made.
void EGRMainLayer::_doSaitenLater() {
  saiten_ = egr::saitenOf(score_);
  // From here on score_ holds the shown score: a result of 130 becomes 99, and 0 becomes kNoVoice,
  // for which scoreDigitCell gives no cell.
  score_ = saiten_->score;
  // No voice is kept as rank -1, since 0 is a real rank, the lowest.
  saitenRank_ = saiten_->rank().value_or(-1);
  auto size = Director::instance().getVisibleSize();
  auto& cache = Director::instance().textureCache();
  auto panelFile = EGRUtil::commonImage(kPanel), sheetFile = EGRUtil::commonImage(kScoringSheet);
  auto panel = createSprite(panelFile, {size.width / 2, size.height / 2});
  saitenSheet_ = cache.addImage(sheetFile);
  if (panel) {
    panel->setOpacity(0);
    addChild(panel, kZShow);
    // Cuts one piece from the scoring sheet and hangs it on the panel, so positions are the
    // panel's own and the piece moves and goes with it. The returned pointer is null when the
    // sprite could not be made, which is why its users test it.
    auto place = [&](Rect r, Vec2 at) {
      auto s = createSprite(saitenSheet_, r, at);
      if (s) panel->addChild(s);
      return s.get();
    };
    saitenCharacter_ = place(rectOf(egr::characterFirstCell()), {417, 105});
    if (saitenCharacter_) saitenCharacter_->setOpacity(0);
    // Cut first as the no-voice comment; the reaction sets the rank's own once the score is shown.
    saitenComment_ = place(rectOf(egr::reactionOf(egr::Saiten{egr::kNoVoice}).comment), {424, 192});
    // The digits are cut only for a score that has them: a no-voice result has no cells to show.
    if (auto tens = egr::scoreDigitCell(score_, false)) scoreTensDigit_ = place(rectOf(*tens), {145, 138});
    if (auto ones = egr::scoreDigitCell(score_, true)) scoreOnesDigit_ = place(rectOf(*ones), {180, 138});
    scoreUnit_ = place(rectOf(egr::unitCell()), {163, 106});
    for (auto* s : {saitenComment_, scoreTensDigit_, scoreOnesDigit_, scoreUnit_}) hide(s);
    for (int i = 0; i < egr::kBars; ++i) {
      // Bars are stacked nine points apart from the bottom: bar 0 sits at y 69 and bar 19 at y
      // 240.
      auto* bar = place(rectOf(egr::barCell(i)), {286, 69 + 9 * float(i)});
      hide(bar);
      // A bar that could not be made is still pushed, as null, so that the index in tensionBars_
      // stays the bar's number.
      tensionBars_.push_back(bar);
    }
    panel->runAction(engine::fadeIn(kPanelFade));
    if (saitenCharacter_) saitenCharacter_->runAction(engine::fadeIn(kPanelFade));
  }
  cache.removeTextureForKey(panelFile);
  // Only the cache's entry goes; saitenSheet_ is still needed in _doSaitenLater5 to cut the
  // reaction frames.
  cache.removeTextureForKey(sheetFile);
  after(kPanelFade, [this] { _doSaitenLater2(); });
}

void EGRMainLayer::_doSaitenLater2() {
  // The fade-in time has passed, so the story page can be hidden behind the panel. Tension sound 0
  // opens the show, three seconds before the first bar.
  hide(currentPageSprite_);
  _stopTheme();
  egr::playCommon(egr::tensionSound(0).c_str());
  after(kBeforeBars, [this] { _doSaitenLater3(); });
}

// Sets all the timers in one go instead of chaining bar to bar. A score of 42 has nine bars, shown
// from 0 to 2.4 seconds, and its reaction comes at 3.2. With no voice there are no bars and the
// reaction comes after half a second.
void EGRMainLayer::_doSaitenLater3() {
  int bars = saiten_->bars();
  for (int i = 0; i < bars; ++i) after(float(i) * egr::kBarStep, [this, i] { _doSaitenLater4(i); });
  after(saiten_->reactionDelay(), [this] { _doSaitenLater5(); });
}

void EGRMainLayer::_doSaitenLater4(int bar) {
  // Sound 0 belongs to the opening, so bar 0 plays sound 1 and bar 19 plays sound 20.
  egr::playCommon(egr::tensionSound(bar + 1).c_str());
  // tensionBars_ is empty when the panel could not be made; the sounds then play without pictures.
  if (bar >= 0 && bar < int(tensionBars_.size())) show(tensionBars_[bar]);
}

// Loops the scoring music if the music setting is on. Nothing in the show stops it again: it plays
// through the ending menu until _unLoadSounds.
void EGRMainLayer::_playSaitenBGM() {
  if (!EGRDataStore::instance()->getIsPlayBGMOn()) return;
  auto& s = egr::sounds();
  if (s.isBackgroundMusicPlaying()) _stopTheme();
  auto music = EGRUtil::commonSound(egr::kScoringMusic);
  s.preloadBackgroundMusic(music);
  s.playBackgroundMusic(music, true);
}

// Reveals the result: the music starts, the digits and their unit appear if there is a voice to
// score, and the character moves between the two frames of its rank until the screen is left.
void EGRMainLayer::_doSaitenLater5() {
  _playSaitenBGM();
  auto reaction = egr::reactionOf(*saiten_);
  if (!saiten_->noVoice())
    for (auto* s : {scoreUnit_, scoreTensDigit_, scoreOnesDigit_}) show(s);
  if (saitenCharacter_)
    saitenCharacter_->runAction(engine::repeatForever(kit::framesFor(
        saitenSheet_, {rectOf(reaction.frames[0]), rectOf(reaction.frames[1])}, 2 * kCharacterFrame)));
  if (saitenComment_) {
    saitenComment_->setTextureRect(rectOf(reaction.comment));
    show(saitenComment_);
  }
  after(kReactionStays, [this] { _doEnding(); });
}

// A which of 1 asks for the ones digit and any other value for the tens: 42 with 1 gives the cell
// of 2, at x 445, y 0.
Rect EGRMainLayer::_createSaitenNumberRect(int number, int which) {
  auto cell = egr::scoreDigitCell(number, which == 1);
  return cell ? rectOf(*cell) : Rect{};  // a number the sheet has no digits for cuts nothing
}

// Both roads end here, the scoring show and the plain last page, so the menu may stand over
// either.
void EGRMainLayer::_doEnding() {
  for (engine::Node* n :
       std::initializer_list<engine::Node*>{dimLayer_, titleButton_, retryButton_, oboeruButton_})
    show(n);
}

void EGRMainLayer::_btnTitleCallback(engine::Ref*) {
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  after(kLeaveWait, [this] { _btnTitleCallbackLater(); });
}

void EGRMainLayer::_btnTitleCallbackLater() {
  // The busy flag goes along so that _leaveFor can free the buttons if no title scene comes back.
  _leaveFor([this] { return EGRTitleCreditLayer::sceneWith(pattern_, true); }, isButtonBusy);
}

void EGRMainLayer::_btnRetryCallback(engine::Ref*) {
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  after(kLeaveWait, [this] { _btnRetryCallbackLater(); });
}

void EGRMainLayer::_btnRetryCallbackLater() {
  int pattern = pattern_, story = story_;
  // Must come before sceneWith, which preloads the new screen's sounds. Many are the same files,
  // and unloading afterwards would take them from the new screen.
  _unLoadSounds();
  leaveFor(EGRMainLayer::sceneWith(pattern, story), kLeaveWait);
}

// Opens the replay screen inside this scene: a background is laid over the story and the show,
// with up to two page pictures on it as buttons. The press taken here is kept while the replay
// screen is open.
void EGRMainLayer::_btnOboeruCallback(engine::Ref*) {
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  for (auto* b : {homeButton_, retryButton_, titleButton_, oboeruButton_}) hide(b);
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto& cache = Director::instance().textureCache();
  auto backgroundFile = EGRUtil::commonImage(kReplayBackground);
  if (auto s = createSprite(backgroundFile, {W / 2, H / 2})) addChild(s, kZReplay);
  cache.removeTextureForKey(backgroundFile);
  const Vec2 places[2] = {{W / 2 - 116, H / 2}, {W / 2 + 115, H / 2}};
  std::vector<engine::Ptr<engine::MenuItem>> thumbnails;
  // Takes the first two pages with a spoken line. A page whose button cannot be made is passed
  // over, and as the place is chosen by the number of buttons so far, the next page fills the gap.
  for (int page = 1; page <= EGRUtil::getMaxPageNo(story_) && thumbnails.size() < 2; ++page) {
    if (!EGRUtil::getIsPlayVoice(story_, page)) continue;
    auto file = EGRUtil::getResourcesPathByDownload(pattern_, "images/", story_,
                                                    EGRUtil::pageImageFile(story_, page));
    auto item = createMenuItem(file, file, places[thumbnails.size()],
                               [this](engine::MenuItem* m) { _btnReplayCallback(m); });
    cache.removeTextureForKey(file);
    if (!item) continue;
    // The tag carries the page number to _btnReplayCallback, which has only the sender to tell the
    // pages apart.
    item->setTag(page);
    item->setScale(kThumbnailScale);
    thumbnails.push_back(item);
  }
  auto menu = engine::Menu::create(thumbnails);
  menu->setPosition({0, 0});
  addChild(menu, kZThumbnails);
  show(endReplayButton_);
}

// Takes no press, so the lines can be heard as often as the child likes.
void EGRMainLayer::_btnReplayCallback(engine::MenuItem* sender) {
  if (!sender) return;
  egr::sounds().playEffect(storySound(EGRUtil::voiceFile(story_, sender->getTag())));
}

void EGRMainLayer::_btnEndReplayCallback(engine::Ref*) {
  // The end button has a flag of its own because the press that opened the replay screen has not
  // been given back.
  if (isEndReplayBusy_) return;
  isEndReplayBusy_ = true;
  egr::playCommon(egr::kButtonSound);
  after(kLeaveWait, [this] { _btnEndReplayCallbackLater(); });
}

void EGRMainLayer::_btnEndReplayCallbackLater() {
  _leaveFor([this] { return EGRTitleCreditLayer::sceneWith(pattern_, true); }, isEndReplayBusy_);
}
