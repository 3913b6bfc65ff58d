/*
 * Builds the home screen in init: a seasonal background, three shelf buttons and a badge on the
 * shelves flagged as new. Once the entering transition is over, it starts the theme and, on a
 * first visit, lays the tutorial over the menu. A shelf button passes through _onShelfButton,
 * which stores the app version for a badged shelf and schedules the matching "Later" method, and
 * that method replaces the scene through _openShelf. isThemeContinuing, set while sounds are
 * preloaded, later decides whether the theme is started.
 */
#include "shell/menu_layer.hpp"

#include <fmt/format.h>

#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"
#include "engine/settings.hpp"
#include "shell/base_dialog.hpp"
#include "shell/frame.hpp"
#include "shell/tutorial_dialog.hpp"
#include "shell/util.hpp"

using namespace engine;

namespace {
// Scene codes handed to VSceneSwitchLayer::sceneWithSwitch by the "Later" methods.
constexpr int kExercisesScene = 4, kGamesScene = 5, kLibraryScene = 6;
// Positions inside the button, not on the screen, because addBadge makes the badge a child of its
// button.
constexpr Vec2 kBadgeOnExercises{228, 125}, kBadgeOnOthers{228, 67};

std::string appVersion() {
  return VLib::VDeviceBridgeEngine::sharedEngine()->getAppVer();
}
}  // namespace

Ptr<Scene> ECMMenuLayer::scene() {
  return sceneWithLayer<ECMMenuLayer>();
}

// A key never stored reads as empty and so counts as new. Any difference counts, not just a higher
// version: with "1.2" stored, both "1.3" and "1.1" give true.
bool ECMMenuLayer::_isNewSubmenu(Settings& store, const std::string& key, const std::string& version) {
  return store.getString(key, "") != version;
}

bool ECMMenuLayer::init() {
  if (!ECMBaseMenuLayer::init()) return false;
  _preLoadSounds();
  // Has to be set before the badges are added below; the other two flags are used with the value
  // they already hold.
  hasNewExercise = _isNewSubmenu(Settings::instance(), kExerciseVersionKey, appVersion());
  Vec2 vs = visibleSize();
  std::string badgeFile = ecmImage("ecm_menu_icon_new.png");
  auto badge = Director::instance().textureCache().addImage(badgeFile);
  std::string background =
      ecmImage(fmt::format("seasonal/ecm_menu_haikei_{}.png", ECMUtil::getCurrentSeasonStr()));
  if (auto bg = createSprite(background, Vec2{vs.x / 2, 284})) addChild(bg, 0);

  // The number is padded to two digits, so 1 gives "ecm_menu_btn_exercise_01.png".
  std::string exercise = ecmImage(fmt::format("monthly/ecm_menu_btn_exercise_{:02d}.png", 1));
  std::string exerciseOn = ecmImage(fmt::format("monthly/ecm_menu_btn_exercise_{:02d}_on.png", 1));
  auto addBadge = [&](MenuItem* button, bool show, Vec2 at) {
    // Without the badge picture the buttons are still built, just unbadged.
    if (!show || !badge) return;
    auto s = Sprite::createWithTexture(badge);
    s->setPosition(at);
    button->addChild(s, 10);
  };
  auto ex =
      createMenuItem(exercise, exerciseOn, Vec2{vs.x / 2, 299}, [this](Ref* s) { _btnExerciseCallback(s); });
  addBadge(ex.get(), hasNewExercise, kBadgeOnExercises);
  auto games = createMenuItem(ecmImage("ecm_menu_btn_games.png"), ecmImage("ecm_menu_btn_games_on.png"),
                              Vec2{vs.x / 2, 194}, [this](Ref* s) { _btnGamesCallback(s); });
  addBadge(games.get(), hasNewGames, kBadgeOnOthers);
  auto library = createMenuItem(ecmImage("ecm_menu_btn_readinglibrary.png"),
                                ecmImage("ecm_menu_btn_readinglibrary_on.png"), Vec2{vs.x / 2, 117},
                                [this](Ref* s) { _btnReadingLibraryCallback(s); });
  addBadge(library.get(), hasNewReadingLibrary, kBadgeOnOthers);
  auto menu = Menu::create({ex, games, library});
  menu->setPosition(0, 0);
  addChild(menu, 2);
  uncacheTextures({badgeFile, background, exercise, exerciseOn});
  return true;
}

void ECMMenuLayer::onEnterTransitionDidFinish() {
  ECMBaseMenuLayer::onEnterTransitionDidFinish();
  trackView("menu");
  _playTheme();
  isEntering = false;
  auto& store = Settings::instance();
  // Only a stored 1 skips the tutorial; a missing key reads as 0 and shows it.
  if (store.getInt(kTutorialKey, 0) == 1) return;
  // Stored before the tutorial shows, so closing the app during it does not show it again.
  store.setInt(kTutorialKey, 1);
  store.flush();
  // Completing and closing the tutorial both end the same way, by removing the dialog from this
  // menu.
  auto close = [this](Node* d, void* p) { _tutorialClose(d, p); };
  addChild(ECMTutorialDialogLayer::create(this, close, nullptr, close, nullptr), dialog_z::kAlert);
}

void ECMMenuLayer::onExit() {
  ECMBaseMenuLayer::onExit();
}

void ECMMenuLayer::_tutorialClose(Node* dialog, void*) {
  if (dialog) removeChild(dialog, true);
}

// The version is written at the press, before the shelf opens, so the next init finds it equal and
// shows no badge. An unbadged shelf writes nothing. Presses that acceptPress refuses neither store
// nor schedule anything.
void ECMMenuLayer::_onShelfButton(bool hasNew, const char* key, void (ECMMenuLayer::*later)()) {
  if (!acceptPress()) return;
  if (hasNew) {
    Settings::instance().setString(key, appVersion());
    Settings::instance().flush();
  }
  after(kLaterDelay, [this, later] { (this->*later)(); });
}

// Stays on the menu when no scene is made for the code.
void ECMMenuLayer::_openShelf(int sceneCode) {
  _unLoadSounds();
  if (auto next = VSceneSwitchLayer::sceneWithSwitch(sceneCode)) Director::instance().replaceScene(next);
}

void ECMMenuLayer::_btnExerciseCallback(Ref*) {
  _onShelfButton(hasNewExercise, kExerciseVersionKey, &ECMMenuLayer::_btnExerciseCallbackLater);
}
void ECMMenuLayer::_btnGamesCallback(Ref*) {
  _onShelfButton(hasNewGames, kGamesVersionKey, &ECMMenuLayer::_btnGamesCallbackLater);
}
void ECMMenuLayer::_btnReadingLibraryCallback(Ref*) {
  _onShelfButton(hasNewReadingLibrary, kLibraryVersionKey, &ECMMenuLayer::_btnReadingLibraryCallbackLater);
}
void ECMMenuLayer::_btnExerciseCallbackLater() {
  _openShelf(kExercisesScene);
}
void ECMMenuLayer::_btnGamesCallbackLater() {
  _openShelf(kGamesScene);
}
void ECMMenuLayer::_btnReadingLibraryCallbackLater() {
  _openShelf(kLibraryScene);
}

void ECMMenuLayer::_preLoadSounds() {
  auto* sound = ECMSoundManager::instance();
  // Music already playing when the menu is built is left to run on: the theme is then neither
  // preloaded here nor restarted in _playTheme.
  if (sound->isBackgroundMusicPlaying()) isThemeContinuing = true;
  if (!isThemeContinuing) sound->preloadBackgroundMusic(ecmSound(kMenuMusic));
  sound->preloadEffect(ecmSound(kButtonSound));
}

// Leaves the background music alone, so the theme can carry over into the shelf; stopping it is up
// to _stopTheme.
void ECMMenuLayer::_unLoadSounds() {
  auto* sound = ECMSoundManager::instance();
  sound->stopAllEffects();
  sound->unloadEffect(ecmSound(kButtonSound));
}

void ECMMenuLayer::_playTheme() {
  if (!isThemeContinuing) ECMSoundManager::instance()->playBackgroundMusic(ecmSound(kMenuMusic), true);
}

void ECMMenuLayer::_stopTheme() {
  ECMSoundManager::instance()->stopBackgroundMusic();
}
