// Which screen each code opens: the one place where the shell, the parents' corner and the games meet.
#include "desktop/harness.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"

namespace desktop {

void compose(Harness& harness) {
  auto& hooks = harness.hooks();
  hooks.launch = [] { engine::Director::instance().runWithScene(engine::Scene::create()); };
}

}  // namespace desktop
