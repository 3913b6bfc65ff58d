// The shell's home screen: a seasonal background, the three shelf buttons with the "new" badge on the
// exercises until they are opened at this app version, and the first-run tutorial on the first visit.
#pragma once

#include <string>

#include "shell/base_menu.hpp"

namespace engine {
class Settings;
}

class ECMMenuLayer : public ECMBaseMenuLayer {
 public:
  static constexpr const char* kTutorialKey = "jux_is_tutorial";
  static constexpr const char* kExerciseVersionKey = "update_new_exercise_ver";
  static constexpr const char* kGamesVersionKey = "update_new_games_ver";
  static constexpr const char* kLibraryVersionKey = "update_new_readinglibrary_ver";

  static engine::Ptr<engine::Scene> scene();

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  static bool _isNewSubmenu(engine::Settings& store, const std::string& key, const std::string& appVersion);
  void _tutorialClose(engine::Node* dialog, void* data);
  void _btnExerciseCallback(engine::Ref* sender);
  void _btnGamesCallback(engine::Ref* sender);
  void _btnReadingLibraryCallback(engine::Ref* sender);

  bool hasNewExercise = false;
  bool hasNewGames = false;
  bool hasNewReadingLibrary = false;

 private:
  void _btnExerciseCallbackLater();
  void _btnGamesCallbackLater();
  void _btnReadingLibraryCallbackLater();
  // The three shelf buttons are one design: guard, sound, badge key, then `later` after the delay.
  void _onShelfButton(bool hasNew, const char* key, void (ECMMenuLayer::*later)());
  void _openShelf(int sceneCode);
};
