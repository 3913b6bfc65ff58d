// The table through which the scene switch reaches every screen above this library. The app's
// composition fills it at start-up; the frame itself knows no shell screen and no game.
#pragma once

#include <functional>
#include <map>

#include "engine/ref.hpp"
#include "engine/scene.hpp"

namespace app {

using SceneFactory = std::function<engine::Ptr<engine::Scene>()>;

// Scene codes the switch understands.
namespace scene_code {
inline constexpr int kSplash = 1;
inline constexpr int kTitle = 2;
inline constexpr int kMainMenu = 3;
inline constexpr int kExercises = 4;
inline constexpr int kGames = 5;
inline constexpr int kReadingLibrary = 6;
inline constexpr int kPreviousShelf = 7;
inline constexpr int kMonthlyMenu = 8;
inline constexpr int kContent = 125;
inline constexpr int kDebugChooser = 999;
}  // namespace scene_code

// The loading scene of each game family, with the arguments that family's loading layer takes.
struct LoadingScenes {
  std::function<engine::Ptr<engine::Scene>(int category, bool skipOpening)> eek;
  std::function<engine::Ptr<engine::Scene>(int pattern, bool skipOpening)> egr;
  std::function<engine::Ptr<engine::Scene>(int mode, bool skipOpening)> ehmb;
  std::function<engine::Ptr<engine::Scene>(int category, bool skipOpening)> eist;
  std::function<engine::Ptr<engine::Scene>(bool freeMode, int level)> epc;
  SceneFactory epcFree;  // free mode, level 1
  std::function<engine::Ptr<engine::Scene>(int story, bool skipOpening)> eps;
  std::function<engine::Ptr<engine::Scene>(int level, bool skipOpening)> eta;
  std::function<engine::Ptr<engine::Scene>(bool skipOpening)> ewta;
};

struct ScreenTable {
  // Scene code → screen. The splash (1) and the debug chooser (999) are filled by this library; the
  // composition fills the shell's codes 2 to 6 and 8. Code 7 is worked out by the switch.
  std::map<int, SceneFactory> scenes;
  LoadingScenes loading;
};

// The one table; filled with this library's own screens on first use.
ScreenTable& screens();

// The screen of a scene code, or null when the code has no screen.
engine::Ptr<engine::Scene> makeScreen(int code);

}  // namespace app
