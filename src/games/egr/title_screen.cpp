/*
 * Builds the opening screen of one greeting pattern and takes the child from it to a story, home
 * or the grown-ups' page. Construction has two steps: init places what is the same for any
 * pattern, then _initWith adds the pictures and sounds that depend on the pattern. Both leave the
 * title, the caption and the menus hidden. Once the scene transition is over, they are either
 * shown at once or revealed by a chain of timed _onEnterLater steps, whose last step clears
 * isEntering. Button callbacks first ask beginPress, and a refused press has no effect.
 */
#include "games/egr/title_screen.hpp"

#include "app/layers.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/egr/parents_page.hpp"
#include "games/egr/story_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
// kLeaveWait is the time between the button sound and leaving. _unLoadSounds stops all effects, so
// without the wait the sound would be cut off as it starts.
constexpr float kStoryFade = 0.5f, kHelpFade = 0.2f, kLeaveWait = 0.5f;
// Width of the small title's cell over that of the big one, about 0.56. The heights agree: 132 *
// 0.56 is about 74, so the shrunken big title can be swapped for the small one without a visible
// jump.
constexpr float kSmallTitleScale = 173.f / 308.f;
constexpr const char* kCommonBackground = "egr_haikei_common.png";

std::string patternImage(int pattern, const std::string& file) {
  return EGRUtil::getPatternResourcesPathByDownload(pattern, "images/", file);
}
std::string patternSound(int pattern, const std::string& file) {
  return EGRUtil::getPatternResourcesPathByDownload(pattern, "sounds/", file);
}

// Where the items stand, by how many the pattern has.
std::array<Vec2, egr::kItemsPerPattern> itemPlaces(int count, float W, float H) {
  // One or two items fill just the front of the array. Any count other than 1 or 2 gets the row of
  // three, 154 apart.
  switch (count) {
    case 1:
      return {Vec2{W / 2, H / 2 - 52}};
    case 2:
      return {Vec2{W / 2 - 104, H / 2 - 42}, Vec2{W / 2 + 90, H / 2 - 42}};
    default:
      return {Vec2{W / 2 - 154, H / 2 - 42}, Vec2{W / 2, H / 2 - 42}, Vec2{W / 2 + 154, H / 2 - 42}};
  }
}
}  // namespace

engine::Ptr<engine::Scene> EGRTitleCreditLayer::sceneWith(int pattern, bool skip) {
  // The pattern later indexes PatternStories, so an unknown one is turned away before anything is
  // built, and the caller gets null.
  if (!egr::isPattern(pattern)) return nullptr;
  auto layer = kit::createScreen<EGRTitleCreditLayer>();
  if (layer) layer->_initWith(pattern, skip);
  return kit::sceneOf(layer);
}

engine::Ptr<engine::Scene> EGRTitleCreditLayer::sceneWithSkipTitle(int pattern, int story) {
  return EGRMainLayer::sceneWith(pattern, story);
}

std::string EGRTitleCreditLayer::_createBackgroundImgFileName() const {
  return "egr_" + EGRUtil::getPatternName(pattern_) + "_background.png";
}
std::string EGRTitleCreditLayer::_createItemImgFileName() const {
  return "egr_item_" + EGRUtil::getPatternName(pattern_) + ".png";
}
std::string EGRTitleCreditLayer::_createSubtitleSoundFileName() const {
  return "egr_" + EGRUtil::getPatternName(pattern_) + "_subtitlecall.mp3";
}

bool EGRTitleCreditLayer::init() {
  if (!EGRBaseLayer::init()) return false;
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto& cache = Director::instance().textureCache();
  auto titleFile = EGRUtil::commonImage(egr::kTitleSheet),
       settingsFile = EGRUtil::commonImage(egr::kSettingsSheet);
  auto title = cache.addImage(titleFile), settings = cache.addImage(settingsFile);

  // Stands hidden at its final place from the start, because _onEnterLater2 reads this sprite's
  // position as the target of the big title's flight.
  if (auto s = createSprite(title, Rect{308, 321, 173, 74}, {W / 2 + 3, H / 2 + 109})) {
    s->setVisible(false);
    titleSprite_ = s.get();
    addChild(s, 1);
  }
  // Waits above the screen: half of its 132 height is 66, so at H + 70 its lower edge is 4 above
  // the top.
  if (auto s = createSprite(title, Rect{0, 321, 308, 132}, {W / 2 + 3, H + 70})) {
    s->setVisible(false);
    bigTitleSprite_ = s.get();
    addChild(s, 1);
  }
  if (auto s = createSprite(title, Rect{308, 454, 55, 35}, {W - 27, H - 17})) addChild(s, 1);

  auto home = createMenuItem(title, Rect{0, 452, 50, 50}, Rect{50, 452, 50, 50}, Vec2{32, 32},
                             [this](engine::MenuItem* i) { _btnHomeCallback(i); });
  auto help = createMenuItem(title, Rect{308, 394, 148, 30}, Rect{308, 424, 148, 30}, Vec2{80, H - 19},
                             [this](engine::MenuItem* i) { _btnHelpCallback(i); });
  auto config = createMenuItem(settings, Rect{260, 168, 50, 50}, Rect{310, 168, 50, 50}, Vec2{W - 32, 32},
                               [this](engine::MenuItem* i) { _btnConfigCallback(i); });
  auto menu = kit::menuOf({home, help, config});
  menu->setVisible(false);
  buttonMenu_ = menu.get();
  addChild(menu, 3);

  // The panel is cut from the settings sheet too, so it is built before both sheets are dropped
  // from the cache.
  _buildConfigPanel(settings);
  cache.removeTextureForKey(titleFile);
  cache.removeTextureForKey(settingsFile);
  return true;
}

void EGRTitleCreditLayer::_initWith(int pattern, bool skip) {
  // Must be set before the calls below: the file names of the background, the item sheet and the
  // spoken caption are all made from pattern_.
  pattern_ = pattern;
  isSkipOpening_ = skip;
  _preLoadSounds();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto& cache = Director::instance().textureCache();
  auto background = EGRUtil::hasOriginalTitleBackground(pattern)
                        ? patternImage(pattern, _createBackgroundImgFileName())
                        : EGRUtil::commonImage(kCommonBackground);
  if (auto s = createSprite(background, {W / 2, H / 2})) addChild(s, 0);

  auto itemFile = patternImage(pattern, _createItemImgFileName());
  auto sheet = cache.addImage(itemFile);
  if (auto s = createSprite(sheet, Rect{0, 0, 312, 46}, {W / 2 - 6, H / 2 + 53})) {
    s->setVisible(false);
    subtitleSprite_ = s.get();
    addChild(s, 1);
  }
  int count = EGRUtil::storyCount(pattern);
  auto places = itemPlaces(count, W, H);
  std::vector<engine::Ptr<engine::MenuItem>> items;
  // Tops of the item rows in the sheet. The caption strip takes the first 46, and each row is 127
  // high: 46, 46 + 127 = 173, 173 + 127 = 300.
  constexpr float kRows[egr::kItemsPerPattern] = {46, 173, 300};
  for (int i = 0; i < egr::kItemsPerPattern; ++i) {
    // The slot i picks the picture row, while items.size() picks the place on screen and the
    // button pointer. With stories in slots 0 and 2 only, rows 46 and 300 are used but places 0
    // and 1, so no gap shows.
    int story = EGRUtil::PatternStories[pattern][i];
    if (story == egr::kNoStory) continue;
    auto item = createMenuItem(sheet, Rect{0, kRows[i], 156, 127}, Rect{156, kRows[i], 156, 127},
                               places[items.size()], [this](engine::MenuItem* m) { _btnSelectCallback(m); });
    if (!item) continue;
    // The tag carries the story number to _btnSelectCallback, which serves every item.
    item->setTag(story);
    *std::array{&itemButton1_, &itemButton2_, &itemButton3_}[items.size()] = item.get();
    items.push_back(item);
  }
  auto menu = engine::Menu::create(items);
  menu->setPosition({0, 0});
  menu->setVisible(false);
  itemMenu_ = menu.get();
  addChild(menu, 2);
  cache.removeTextureForKey(background);
  cache.removeTextureForKey(itemFile);
}

void EGRTitleCreditLayer::onEnterTransitionDidFinish() {
  EGRBaseLayer::onEnterTransitionDidFinish();
  _controllConfigButtons();
  // With the opening skipped, neither the jingle nor the timed steps are started.
  if (isSkipOpening_) return _onEnterWithoutAnimation();
  _playTheme();
  after(1.0f, [this] { _onEnterLater(); });
}

void EGRTitleCreditLayer::_onEnterWithoutAnimation() {
  _showFinished();
  isEntering = false;
}

// Brings the screen to the state in which the timed opening ends, so a sprite or menu newly
// revealed by the opening must be added here as well.
void EGRTitleCreditLayer::_showFinished() {
  for (engine::Node* n :
       std::initializer_list<engine::Node*>{titleSprite_, subtitleSprite_, buttonMenu_, itemMenu_})
    if (n) n->setVisible(true);
  if (bigTitleSprite_) bigTitleSprite_->setVisible(false);
}

// The big title drops in with a bounce and wobbles; the spoken title follows.
void EGRTitleCreditLayer::_onEnterLater() {
  auto size = Director::instance().getVisibleSize();
  if (bigTitleSprite_) {
    bigTitleSprite_->setVisible(true);
    bigTitleSprite_->runAction(engine::sequence({
        engine::ease::bounceOut(engine::moveTo(0.5f, {size.width / 2 + 3, size.height / 2 + 92})),
        engine::delay(1.0f),
        engine::rotateTo(0.1f, -5),
        engine::rotateTo(0.2f, 5),
        engine::rotateTo(0.1f, 0),
    }));
  }
  // The drop and wobble take 0.5 + 1.0 + 0.1 + 0.2 + 0.1 = 1.9 s, so the title call at 2.0 s finds
  // the title at rest. The flight starts a second later.
  after(2.0f, [this] {
    _onEnterLater4();
    after(1.0f, [this] { _onEnterLater2(); });
  });
}

void EGRTitleCreditLayer::_onEnterLater2() {
  if (!bigTitleSprite_ || !titleSprite_) {
    // Without the title's pictures nothing flies, but the stories and the buttons still come in their time.
    _onEnterLater3();
    after(0.5f, [this] {
      _onEnterLater5();
      after(2.0f, [this] { _onEnterLater6(); });
    });
    return;
  }
  // Move and shrink run together for 0.2 s, and only then are the titles swapped. Counted from the
  // start of the flight, the swap comes at 0.2 s, the stories at 0.7 s and the buttons at 2.7 s.
  bigTitleSprite_->runAction(engine::sequence({
      engine::spawn(
          {engine::moveTo(0.2f, titleSprite_->getPosition()), engine::scaleTo(0.2f, kSmallTitleScale)}),
      engine::callFunc([this] { _onEnterLater3(); }),
      engine::delay(0.5f),
      engine::callFunc([this] { _onEnterLater5(); }),
      engine::delay(2.0f),
      engine::callFunc([this] { _onEnterLater6(); }),
  }));
}

void EGRTitleCreditLayer::_onEnterLater3() {
  if (titleSprite_) titleSprite_->setVisible(true);
  if (bigTitleSprite_) bigTitleSprite_->setVisible(false);
  if (subtitleSprite_) subtitleSprite_->setVisible(true);
}

void EGRTitleCreditLayer::_onEnterLater4() {
  egr::playCommon(egr::kTitleCall);
}

void EGRTitleCreditLayer::_onEnterLater5() {
  egr::sounds().playEffect(_subtitleSound());
  if (itemMenu_) itemMenu_->setVisible(true);
}

// Last step of the opening. Both branches of _onEnterLater2 must reach it, or the buttons would
// stay hidden and isEntering would stay set.
void EGRTitleCreditLayer::_onEnterLater6() {
  if (buttonMenu_) buttonMenu_->setVisible(true);
  isEntering = false;
}

void EGRTitleCreditLayer::_btnSelectCallback(engine::MenuItem* sender) {
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  // The story is read now and captured by value, so the delayed call does not need the sender.
  // Without a sender, the pattern's first slot is taken.
  int story = sender ? sender->getTag() : EGRUtil::PatternStories[pattern_][0];
  after(kLeaveWait, [this, story] { _btnSelectCallbackLater(story); });
}

void EGRTitleCreditLayer::_btnSelectCallbackLater(int story) {
  // Unloading comes before the story screen is built, so it cannot drop sounds which that screen
  // loads while being built.
  _unLoadSounds();
  leaveFor(EGRMainLayer::sceneWith(pattern_, story), kStoryFade);
}

void EGRTitleCreditLayer::_btnHomeCallback(engine::Ref*) {
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  after(kLeaveWait, [this] { _btnHomeCallbackLater(); });
}

void EGRTitleCreditLayer::_btnHomeCallbackLater() {
  _unLoadSounds();
  // The purge comes after _unLoadSounds has made its last calls for this screen, and before the
  // home scene is created.
  EGRSoundManager::purgeInstance();
  Director::instance().replaceScene(VHomeLayer::scene());
}

// Unlike the story and home buttons, this one leaves at once, without kLeaveWait and without
// calling _unLoadSounds.
void EGRTitleCreditLayer::_btnHelpCallback(engine::Ref*) {
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  leaveFor(EGROuchiLayer::sceneWith(pattern_), kHelpFade);
}

std::string EGRTitleCreditLayer::_subtitleSound() const {
  return patternSound(pattern_, _createSubtitleSoundFileName());
}

void EGRTitleCreditLayer::_preLoadSounds() {
  auto& s = egr::sounds();
  s.preloadBackgroundMusic(EGRUtil::commonSound(egr::kJingle));
  s.preloadEffect(EGRUtil::commonSound(egr::kButtonSound));
  s.preloadEffect(EGRUtil::commonSound(egr::kTitleCall));
  s.preloadEffect(_subtitleSound());
}

// Stops the music and the effects first, then unloads the effects that _preLoadSounds loaded. An
// effect added there needs its line here too.
void EGRTitleCreditLayer::_unLoadSounds() {
  _stopTheme();
  auto& s = egr::sounds();
  s.stopAllEffects();
  s.unloadEffect(EGRUtil::commonSound(egr::kButtonSound));
  s.unloadEffect(EGRUtil::commonSound(egr::kTitleCall));
  s.unloadEffect(_subtitleSound());
}

void EGRTitleCreditLayer::_playTheme() {
  // The false means no looping: the jingle plays once.
  egr::sounds().playBackgroundMusic(EGRUtil::commonSound(egr::kJingle), false);
}

void EGRTitleCreditLayer::_stopTheme() {
  egr::sounds().stopBackgroundMusic();
}
