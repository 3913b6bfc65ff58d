/*
 * Runs one story from its pages to the scoring and ending shows. sceneWith builds the layer, gives
 * it its pattern and story and preloads the sounds; the pages are made only when the entering
 * transition is over. From there _pageStep and _doNextPageLater follow each other through the
 * page's fade, while on a recording page the recorder's ticks decide when the page may turn. At
 * most two page sprites stand ready, the next under the current, so that a fade uncovers it. The
 * buttons that leave the screen unload its sounds first, and onExit ends a recording that still
 * runs.
 */
#include "games/egr/story_screen.hpp"

#include <cstdio>

#include "app/layers.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/egr/mic_sprite.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr float kLeaveWait = 0.5f;
// The next page must lie below the current one for the fade to show it. The show lies above both,
// and the dimming layer and the buttons above the show.
constexpr int kZNext = 1, kZCurrent = 2, kZShow = 3, kZDim = 9, kZButtons = 10;
constexpr const char* kButtonsSheet = "egr_buttons.png";
constexpr const char* kAnalysisSheet = "egr_saiten_lumeko1.png";
bool musicOn() {
  return EGRDataStore::instance()->getIsPlayBGMOn();
}
void showButton(engine::MenuItem* item, bool on) {
  if (!item) return;
  item->setEnabled(on);
  item->setVisible(on);
}
}  // namespace

namespace egr {
// The number is padded to two digits: 3 gives egr_tension_se_03.mp3. Numbers 0 to 20 are used, and
// their names fit the buffer with room left.
std::string tensionSound(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "egr_tension_se_%02d.mp3", n);
  return name;
}
}  // namespace egr

engine::Ptr<EGRMainLayer> EGRMainLayer::create() {
  return kit::createScreen<EGRMainLayer>();
}

// Null for a pattern or story outside the library, or when the layer cannot be built. init runs
// inside create and so cannot know the story; what depends on it has to wait until the two fields
// are set.
engine::Ptr<engine::Scene> EGRMainLayer::sceneWith(int pattern, int story) {
  if (!egr::isPattern(pattern) || !egr::isStory(story)) return nullptr;
  auto layer = create();
  if (!layer) return nullptr;
  layer->pattern_ = pattern;
  layer->story_ = story;
  // Needs pattern_ and story_, from which the sound paths are made.
  layer->_preLoadSounds();
  return kit::sceneOf(layer);
}

EGRMainLayer::~EGRMainLayer() = default;

// Builds what every story shares: the dimming layer, the analysis meter and the five buttons, all
// hidden until their step of the story shows them. The page pictures are left to
// onEnterTransitionDidFinish.
bool EGRMainLayer::init() {
  if (!EGRBaseLayer::init()) return false;
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto& cache = Director::instance().textureCache();
  auto titleFile = EGRUtil::commonImage("egr_title.png"), buttonsFile = EGRUtil::commonImage(kButtonsSheet),
       settingsFile = EGRUtil::commonImage("egr_settei.png");
  auto analysisFile = EGRUtil::commonImage(kAnalysisSheet);
  cache.prefetch({titleFile, buttonsFile, settingsFile, analysisFile});
  auto title = cache.addImage(titleFile), buttons = cache.addImage(buttonsFile),
       settings = cache.addImage(settingsFile);

  auto dim = engine::LayerColor::create({0, 0, 0, 64}, W, H);
  dim->setVisible(false);
  dimLayer_ = dim.get();
  addChild(dim, kZDim);

  // The analysis show: a label over a meter whose fill grows while a small figure walks along it.
  auto analysis = cache.addImage(analysisFile);
  if (auto label = createSprite(analysis, Rect{0, 124, 150, 28}, {W / 2, H / 2 + 10})) {
    label->setVisible(false);
    kaisekiLabel_ = label.get();
    addChild(label, kZShow);
  }
  if (auto meter = createSprite(analysis, Rect{0, 40, 255, 28}, {W / 2 - 1, H / 2 - 22})) {
    meter->setVisible(false);
    kaisekiMeter_ = meter.get();
    addChild(meter, kZShow);
    if (auto cap = createSprite(analysis, Rect{120, 0, 20, 28}, {10, 14})) meter->addChild(cap);
    if (auto fill = createSprite(analysis, Rect{15, 96, 225, 28}, {14, 14})) {
      // Anchored at its left end, the fill grows to the right when _doKaiseki scales it from a
      // hundredth to full width.
      fill->setAnchorPoint({0, 0.5f});
      fill->setScaleX(0.01f);
      kaisekiMeterFill_ = fill.get();
      meter->addChild(fill);
    }
    if (auto end = createSprite(analysis, Rect{140, 0, 20, 28}, {242, 14})) {
      end->setVisible(false);
      kaisekiMeterEnd_ = end.get();
      meter->addChild(end);
    }
    // Added after the fill and both ends so that it is drawn over them; the walking figure comes
    // last and stays on top.
    if (auto cover = createSprite(analysis, Rect{0, 68, 255, 28}, {127, 14})) meter->addChild(cover);
    if (auto icon = createSprite(analysis, Rect{0, 0, 40, 40}, {12, 17})) {
      kaisekiMeterIcon_ = icon.get();
      meter->addChild(icon);
    }
  }
  cache.removeTextureForKey(analysisFile);

  auto home = createMenuItem(title, Rect{0, 452, 50, 50}, Rect{50, 452, 50, 50}, Vec2{32, 32},
                             [this](engine::MenuItem* i) { _btnHomeCallback(i); });
  auto toTitle =
      createMenuItem(buttons, Rect{0, 0, 163, 65}, Rect{0, 65, 163, 65}, Vec2{W / 2 + 3, H / 2 - 3},
                     [this](engine::MenuItem* i) { _btnTitleCallback(i); });
  auto retry =
      createMenuItem(buttons, Rect{163, 0, 163, 65}, Rect{163, 65, 163, 65}, Vec2{W / 2 + 3, H / 2 + 74},
                     [this](engine::MenuItem* i) { _btnRetryCallback(i); });
  auto oboeru =
      createMenuItem(settings, Rect{0, 400, 163, 65}, Rect{163, 400, 163, 65}, Vec2{W / 2 + 3, H / 2 - 77},
                     [this](engine::MenuItem* i) { _btnOboeruCallback(i); });
  auto endReplay = createMenuItem(settings, Rect{260, 218, 36, 36}, Rect{296, 218, 36, 36}, Vec2{29, 41},
                                  [this](engine::MenuItem* i) { _btnEndReplayCallback(i); });
  homeButton_ = home.get(), titleButton_ = toTitle.get(), retryButton_ = retry.get();
  oboeruButton_ = oboeru.get(), endReplayButton_ = endReplay.get();
  // A button may be null when its picture is missing, so each is tested before it is hidden.
  for (auto* item : {homeButton_, titleButton_, retryButton_, oboeruButton_, endReplayButton_})
    if (item) item->setVisible(false);
  showButton(homeButton_, false);
  addChild(kit::menuOf({home, toTitle, retry, oboeru, endReplay}), kZButtons);

  for (const auto& file : {titleFile, buttonsFile, settingsFile}) cache.removeTextureForKey(file);
  return true;
}

void EGRMainLayer::onEnterTransitionDidFinish() {
  EGRBaseLayer::onEnterTransitionDidFinish();
  Director::instance().textureCache().prefetch({storyImage(pageNo_), storyImage(pageNo_ + 1)});
  // Both pages must exist before _pageStep, which may start the current page's fade at once.
  _createCurrentPage(pageNo_);
  _createNextPage(pageNo_ + 1);
  showButton(homeButton_, true);
  _pageStep();
  isEntering = false;
}

// The microphone is the child's: however the screen is left, a recording still running is ended.
void EGRMainLayer::onExit() {
  if (isRecording_) _endRecording();
  EGRBaseLayer::onExit();
}

std::string EGRMainLayer::storyImage(int page) const {
  return EGRUtil::getResourcesPathByDownload(pattern_, "images/", story_,
                                             EGRUtil::pageImageFile(story_, page));
}
std::string EGRMainLayer::storySound(const std::string& file) const {
  return EGRUtil::getResourcesPathByDownload(pattern_, "sounds/", story_, file);
}
// A story with a theme of its own plays it from its own folder; the others share the common one.
std::string EGRMainLayer::themePath() const {
  return EGRUtil::hasOriginalTheme(story_) ? storySound(EGRUtil::themeFile(story_))
                                           : EGRUtil::commonSound(egr::kTheme);
}

void EGRMainLayer::_createCurrentPage(int page) {
  auto size = Director::instance().getVisibleSize();
  auto file = storyImage(page);
  if (auto s = createSprite(file, {size.width / 2, size.height / 2})) {
    currentPageSprite_ = s.get();
    addChild(s, kZCurrent);
  }
  Director::instance().textureCache().removeTextureForKey(file);
}

void EGRMainLayer::_createNextPage(int page) {
  auto size = Director::instance().getVisibleSize();
  auto file = storyImage(page);
  // Cleared first, so that a page whose picture is missing leaves null here and not the page
  // before it.
  nextPageSprite_ = nullptr;
  if (auto s = createSprite(file, {size.width / 2, size.height / 2})) {
    nextPageSprite_ = s.get();
    addChild(s, kZNext);
  }
  Director::instance().textureCache().removeTextureForKey(file);
}

// Starts the page pageNo_ stands on. A recording page silences the theme and returns, as its ticks
// call for the next page when the greeting has been heard. Any other page starts its sounds and
// its turning time together; the sounds are not waited for.
void EGRMainLayer::_pageStep() {
  if (EGRUtil::getIsRecVoice(story_, pageNo_)) {
    _stopTheme();
    _recordInit();
    _recordStartLater();
    return;
  }
  _playTheme();
  _playVoice();
  _playSE();
  _doNextPage();
}

void EGRMainLayer::_playVoice() {
  if (EGRUtil::getIsPlayVoice(story_, pageNo_))
    egr::sounds().playEffect(storySound(EGRUtil::voiceFile(story_, pageNo_)));
}

void EGRMainLayer::_playSE() {
  if (EGRUtil::getIsPlaySE(story_, pageNo_))
    egr::sounds().playEffect(storySound(EGRUtil::effectFile(story_, pageNo_)));
}

// The page stays its time, then fades and lets the next page under it show through.
void EGRMainLayer::_doNextPage() {
  auto next = [this] { _doNextPageLater(); };
  float stay = EGRUtil::getPageDelayTime(story_, pageNo_),
        fade = EGRUtil::getPageTransitionTime(story_, pageNo_);
  // A missing picture has nothing to fade, so a timer of the same total length keeps the story
  // moving at its usual pace.
  if (!currentPageSprite_) {
    after(stay + fade, next);
    return;
  }
  currentPageSprite_->runAction(
      engine::sequence({engine::delay(stay), engine::fadeOut(fade), engine::callFunc(next)}));
}

// Moves on by one page after the fade: the faded sprite is removed, the next one takes its place,
// and a new next page is laid under it.
void EGRMainLayer::_doNextPageLater() {
  ++pageNo_;
  if (auto* page = currentPageSprite_) {
    currentPageSprite_ = nullptr;
    page->removeAllChildren(false);
    page->removeFromParent(true);
  }
  currentPageSprite_ = nextPageSprite_;
  nextPageSprite_ = nullptr;
  // Raised from the lower layer to the upper one before another next page is added, or the two
  // would share a layer.
  if (currentPageSprite_) currentPageSprite_->setLocalZOrder(kZCurrent);
  // The last page goes to _doSaiten instead of _pageStep and has no next page. In a story of six
  // pages, the fade of page 5 makes pageNo_ 6 and ends the turning here.
  if (pageNo_ >= EGRUtil::getMaxPageNo(story_)) {
    _doSaiten();
    return;
  }
  _createNextPage(pageNo_ + 1);
  _pageStep();
}

void EGRMainLayer::_btnHomeCallback(engine::Ref*) {
  // The lock is tested first, so a tap while the microphone is being opened or closed does not use
  // up the press.
  if (isHomeLocked_ || !beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  // Ends the recording now rather than after the wait, so no further tick can turn the page while
  // the screen is being left.
  if (isRecording_) _recordFinish();
  after(kLeaveWait, [this] { _btnHomeCallbackLater(); });
}

void EGRMainLayer::_btnHomeCallbackLater() {
  // The sounds are unloaded before the manager is purged, since unloading goes through that same
  // manager.
  _unLoadSounds();
  EGRSoundManager::purgeInstance();
  Director::instance().replaceScene(VHomeLayer::scene());
}

void EGRMainLayer::_initWith(int pattern, int story) {
  pattern_ = pattern;
  story_ = story;
  _preLoadSounds();
}

void EGRMainLayer::_btnHomeEnabled(bool on) {
  showButton(homeButton_, on);
}

std::string EGRMainLayer::_createThemeFileName() const {
  return EGRUtil::themeFile(story_);
}
std::string EGRMainLayer::_createSEFileName(int page) const {
  return EGRUtil::effectFile(story_, page);
}
std::string EGRMainLayer::_createVoiceFileName(int page) const {
  return EGRUtil::voiceFile(story_, page);
}
std::string EGRMainLayer::_createPageImgFileName(int page) const {
  return EGRUtil::pageImageFile(story_, page);
}

// Plays a page's spoken line and returns the length the device bridge reports for its file, or 0
// when the page has no line.
double EGRMainLayer::_playVoiceAtPageNo(int page) {
  if (!EGRUtil::getIsPlayVoice(story_, page)) return 0;
  auto path = storySound(_createVoiceFileName(page));
  egr::sounds().playEffect(path);
  return VLib::VDeviceBridgeEngine::sharedEngine()->getSoundTime(path);
}

// The screen's sounds are unloaded before the next screen is built, so that the next screen's own
// preloads (the same button click among them) stay loaded. Should the next screen fail to build, this
// one takes its sounds back and answers its buttons again.
void EGRMainLayer::_leaveFor(const std::function<engine::Ptr<engine::Scene>()>& build, bool& busy) {
  _unLoadSounds();
  // busy refers to the flag of whichever button asked to leave, isButtonBusy or isEndReplayBusy_,
  // so only that one is freed.
  if (!leaveFor(build(), kLeaveWait)) busy = false;
}

// Loads the story's sounds and those of the scoring show ahead, whatever the scoring setting is.
// The theme is loaded only with the music on. _unLoadSounds walks the same pages and files, so a
// sound added here needs its partner there.
void EGRMainLayer::_preLoadSounds() {
  auto& s = egr::sounds();
  if (musicOn()) s.preloadBackgroundMusic(themePath());
  s.preloadEffect(EGRUtil::commonSound(egr::kButtonSound));
  for (int page = 1; page <= EGRUtil::getMaxPageNo(story_); ++page) {
    if (EGRUtil::getIsPlaySE(story_, page)) s.preloadEffect(storySound(EGRUtil::effectFile(story_, page)));
    if (EGRUtil::getIsPlayVoice(story_, page)) s.preloadEffect(storySound(EGRUtil::voiceFile(story_, page)));
  }
  s.preloadEffect(EGRUtil::commonSound(egr::tensionSound(0)));
  // Emptied first so that a second call does not list the paths twice. The list holds sounds 1 to
  // 20; sound 0 is loaded and unloaded by itself.
  tensionSEPaths_.clear();
  for (int n = 1; n <= egr::kBars; ++n) {
    auto path = EGRUtil::commonSound(egr::tensionSound(n));
    s.preloadEffect(path);
    tensionSEPaths_.push_back(path);
  }
}

// Before any way out. The looped scoring music belongs to this screen's show, so it ends here too
// rather than running on under the title or the next try.
void EGRMainLayer::_unLoadSounds() {
  auto& s = egr::sounds();
  // Everything is stopped before anything is unloaded, so no effect is still playing from a file
  // being let go.
  s.stopAllEffects();
  s.stopBackgroundMusic();
  s.unloadEffect(EGRUtil::commonSound(egr::tensionSound(0)));
  for (const auto& path : tensionSEPaths_) s.unloadEffect(path);
  for (int page = 1; page <= EGRUtil::getMaxPageNo(story_); ++page) {
    if (EGRUtil::getIsPlaySE(story_, page)) s.unloadEffect(storySound(EGRUtil::effectFile(story_, page)));
    if (EGRUtil::getIsPlayVoice(story_, page)) s.unloadEffect(storySound(EGRUtil::voiceFile(story_, page)));
  }
  s.unloadEffect(EGRUtil::commonSound(egr::kButtonSound));
}

void EGRMainLayer::_playTheme() {
  // A theme already playing is left alone, so it runs on across pages instead of starting over at
  // each. After a recording page has stopped it, the next ordinary page starts it again from here.
  if (!musicOn() || egr::sounds().isBackgroundMusicPlaying()) return;
  egr::sounds().playBackgroundMusic(themePath(), true);
}

void EGRMainLayer::_stopTheme() {
  // With the music setting off this does nothing, as _playTheme and _playSaitenBGM start no music
  // then.
  if (musicOn()) egr::sounds().stopBackgroundMusic();
}
