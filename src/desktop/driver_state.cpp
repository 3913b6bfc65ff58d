#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "desktop/harness.hpp"
#include "desktop/native_dialog.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/log.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"

// What the driver answers each command with: the screen, its visible pictures and texts, the open
// dialog, the sounds played and the pictures and sounds asked for and not found.
namespace desktop {

using engine::Vec2;

namespace {

std::string className(const engine::Node* n) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*n).name(), nullptr, nullptr, &status);
  std::string s = status == 0 && name ? name : typeid(*n).name();
  std::free(name);
  if (auto colon = s.rfind("::"); colon != std::string::npos) s = s.substr(colon + 2);
  return s;
}

}  // namespace

// The screen is the scene's first layer of the app's own; plain holder layers are looked through, and
// a transition shows the scene it leads to.
std::string screenOf(engine::Node* scene) {
  if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->inScene();
  if (!scene) return {};
  engine::Node* holder = scene;
  for (int depth = 0; depth < 4; ++depth) {
    engine::Node* next = nullptr;
    for (auto& child : holder->getChildren())
      if (dynamic_cast<engine::Layer*>(child.get())) {
        next = child.get();
        break;
      }
    if (!next) break;
    std::string name = className(next);
    if (name != "Layer" && name != "LayerColor") return name;
    holder = next;
  }
  return className(scene);
}

bool shownOnScreen(const engine::Node* n) {
  for (; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

namespace {

bool insideButton(const engine::Node* n) {
  for (; n; n = n->getParent())
    if (dynamic_cast<const engine::MenuItem*>(n)) return true;
  return false;
}

}  // namespace

nlohmann::json Harness::state() {
  using nlohmann::json;
  json out;
  auto& d = engine::Director::instance();
  engine::Node* scene = d.getRunningScene();
  if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->inScene();
  std::string screen = screenOf(scene);
  json sprites = json::array(), labels = json::array();
  if (scene) {
    engine::Affine view = d.viewTransform();
    engine::forEachInDrawOrder(scene, [&](engine::Node* n) {
      if (!shownOnScreen(n) || n->getDisplayedOpacity() == 0) return;
      if (auto* label = dynamic_cast<engine::Label*>(n)) {
        if (!label->getString().empty()) labels.push_back(label->getString());
        return;
      }
      auto* sprite = dynamic_cast<engine::Sprite*>(n);
      if (!sprite) return;  // an untextured sprite is a coloured box, listed with no file
      engine::Affine t = view * n->nodeToWorldTransform();
      engine::Size s = n->getContentSize();
      Vec2 c[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                   t.apply({s.width, s.height})};
      float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
      for (auto& p : c)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      if (x1 <= 0 || y1 <= 0 || x0 >= frameWidth() || y0 >= frameHeight()) return;
      json entry = {{"file", sprite->fileName()},
                    {"rect", {std::lround(x0), std::lround(y0), std::lround(x1 - x0), std::lround(y1 - y0)}},
                    {"button", insideButton(n)}};
      // A picture cut from a sheet says which cell of it, in the sheet's points.
      if (engine::Texture* tex = sprite->getTexture()) {
        engine::Rect cell = sprite->getTextureRect();
        engine::Size whole = tex->contentSize();
        if (std::abs(cell.size.width - whole.width) > 0.5f ||
            std::abs(cell.size.height - whole.height) > 0.5f)
          entry["cell"] = {std::lround(cell.origin.x), std::lround(cell.origin.y),
                           std::lround(cell.size.width), std::lround(cell.size.height)};
      }
      sprites.push_back(entry);
    });
  }
  out["screen"] = screen;
  out["quitting"] = quit_;
  out["size"] = {frameWidth(), frameHeight()};
  if (auto dialog = hooks_.openDialog ? hooks_.openDialog() : std::nullopt) {
    // Where each button is drawn, so that a mouse in a real window can be sent to it.
    nlohmann::json centres = nlohmann::json::array();
    for (auto& r : layoutDialog(*dialog, frameWidth(), frameHeight()).buttons)
      centres.push_back({r.midX(), r.midY()});
    out["dialog"] = {{"title", dialog->title},
                     {"message", dialog->message},
                     {"buttons", dialog->buttons},
                     {"centres", centres},
                     {"scrolled", dialogScroll_}};
  } else
    out["dialog"] = nullptr;
  out["sprites"] = sprites;
  out["labels"] = labels;
  out["sounds"] = engine::takePlayedSounds();
  out["missing"] = engine::missingAssets();
  return out;
}

}  // namespace desktop
