/*
 * Holds the screen table, built with two entries on first use, and opens screens from it by code.
 */
#include "app/screens.hpp"

#include "app/debug_start_layer.hpp"
#include "app/layers.hpp"

namespace app {

ScreenTable& screens() {
  static ScreenTable table = [] {
    ScreenTable t;
    t.scenes[scene_code::kSplash] = [] { return VSplashLayer::scene(); };
    t.scenes[scene_code::kDebugChooser] = [] { return VDebugStartLayer::scene(); };
    return t;
  }();
  return table;
}

engine::Ptr<engine::Scene> makeScreen(int code) {
  auto& table = screens().scenes;
  auto it = table.find(code);
  // find() adds no row for an unknown code, as operator[] would.
  if (it == table.end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace app
