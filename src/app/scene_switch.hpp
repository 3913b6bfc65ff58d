// The small empty scene every navigation passes through: given a scene code or a content code, it picks
// the resolution mode the next screen needs and then replaces itself with that screen.
#pragma once

#include <optional>
#include <string>

#include "app/screens.hpp"
#include "engine/scene.hpp"

namespace app {

// What a content code starts: a game family's loading scene with its arguments.
struct ContentLaunch {
  enum class Family { EEK, EGR, EHMB, EIST, EPC, EPCFree, EPS, ETA, EWTA };
  Family family = Family::EEK;
  int number = 0;     // category, pattern, mode, story, level: what the family's loading layer takes
  bool flag = false;  // skip-opening, or for EPC the free-mode flag
  friend bool operator==(const ContentLaunch&, const ContentLaunch&) = default;
};

// The launch a content code names; nothing for a code outside the table (exact, case-sensitive).
std::optional<ContentLaunch> contentLaunchFor(const std::string& code);
// Builds the loading scene through the screen table; null when the family has no factory.
engine::Ptr<engine::Scene> makeLoadingScene(const ContentLaunch& launch);

}  // namespace app

class VSceneSwitchLayer : public engine::Layer {
 public:
  static engine::Ptr<VSceneSwitchLayer> create(int sceneCode, std::string gameName);
  static engine::Ptr<engine::Scene> sceneWithSwitch(int sceneCode);
  static engine::Ptr<engine::Scene> sceneWithSwitch(const std::string& contentCode);
  static engine::Ptr<engine::Scene> sceneWithSwitch(const char* contentCode) {
    return sceneWithSwitch(std::string(contentCode));
  }
  static engine::Ptr<engine::Scene> sceneWithSwitch();

  bool init(int sceneCode, std::string gameName);
  virtual int getSceneCode() const { return sceneCode_; }
  virtual void setSceneCode(int code) { sceneCode_ = code; }
  virtual std::string getUGameName() const { return gameName_; }
  virtual void setUGameName(std::string name) { gameName_ = std::move(name); }
  int getGameIndex() const { return gameIndex_; }

  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void nextScene();
  void startScene();
  void startGame();

  // The switch's waits, in seconds.
  static constexpr float kFirstWait = 0.1f;
  static constexpr float kModeChangeWait = 0.3f;
  static constexpr float kGameWait = 0.5f;

 private:
  int sceneCode_ = 0;
  std::string gameName_;
  int gameIndex_ = 0;
};
