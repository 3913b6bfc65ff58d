// Node walks, delayed calls, the modal touch blocker, frame animations and pixel read-back.
#include <memory>

#include "app/util/common_util.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/render_texture.hpp"
#include "engine/sprite.hpp"

void VCommonUtil::performSelectorAfterDelay(engine::Node* node, std::function<void()> call, float delay) {
  if (!node) return;
  node->runAction(engine::sequence({engine::delay(delay), engine::callFunc(std::move(call))}));
}

void VCommonUtil::setModalPriority(engine::Node* node) {
  if (!node) return;
  auto listener = std::make_shared<engine::TouchOneByOneListener>();
  listener->swallowTouches = true;
  listener->onTouchBegan = [](engine::Touch&) { return true; };
  // Bound to the node, so it goes with the node; as the front-most node's listener it takes every touch
  // before anything behind the modal layer, while the layer's own children still come first.
  engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(listener, node);
}

engine::Ptr<engine::ActionInterval> VCommonUtil::ccAnimate(float duration,
                                                           engine::Ptr<engine::Animation> animation,
                                                           bool restoreOriginalFrame) {
  if (!animation) return nullptr;
  std::size_t frames = animation->frames().size();
  constexpr float kShortest = 0.01f;
  float perUnit = (duration == 0 || frames == 0) ? kShortest : duration / static_cast<float>(frames);
  auto timed = engine::Animation::create(animation->frames(), perUnit, animation->loops());
  timed->setRestoreOriginalFrame(restoreOriginalFrame);
  return engine::animate(timed);
}

namespace {
void walk(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
  if (!node) return;
  fn(node);
  auto children = node->getChildren();  // a copy: a callback may change the tree
  for (auto& child : children) walk(child.get(), fn);
}
}  // namespace

void VCommonUtil::pauseAllChildWithNode(engine::Node* node) {
  walk(node, [](engine::Node* n) { n->pause(); });
}
void VCommonUtil::resumeAllChildWithNode(engine::Node* node) {
  walk(node, [](engine::Node* n) { n->resume(); });
}
void VCommonUtil::stopAllActionAllChildWithNode(engine::Node* node) {
  walk(node, [](engine::Node* n) { n->stopAllActions(); });
}

engine::ValueVector VCommonUtil::getPixcels(const engine::Image& image) {
  engine::ValueVector columns;
  for (int x = 0; x < image.width; ++x) {
    engine::ValueVector column;
    for (int y = 0; y < image.height; ++y) {
      std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
      if (at + 3 >= image.rgba.size()) break;
      engine::ValueMap pixel{{"r", engine::Value(image.rgba[at])},
                             {"g", engine::Value(image.rgba[at + 1])},
                             {"b", engine::Value(image.rgba[at + 2])},
                             {"a", engine::Value(image.rgba[at + 3])}};
      column.emplace_back(std::move(pixel));
    }
    columns.emplace_back(std::move(column));
  }
  return columns;
}

engine::Ptr<engine::Sprite> VCommonUtil::createSpriteWithPixcels(engine::ValueVector pixels, unsigned width,
                                                                 unsigned height) {
  engine::Image image{static_cast<int>(width), static_cast<int>(height),
                      std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0)};
  for (unsigned x = 0; x < width && x < pixels.size(); ++x) {
    const auto& column = pixels[x].asValueVector();
    for (unsigned y = 0; y < height && y < column.size(); ++y) {
      const auto& p = column[y].asValueMap();
      auto channel = [&p](const char* key) -> std::uint8_t {
        auto it = p.find(key);
        return it == p.end() ? 0 : static_cast<std::uint8_t>(it->second.asInt());
      };
      std::size_t at = (std::size_t(y) * width + x) * 4;
      image.rgba[at] = channel("r");
      image.rgba[at + 1] = channel("g");
      image.rgba[at + 2] = channel("b");
      image.rgba[at + 3] = channel("a");
    }
  }
  auto texture = engine::make<engine::Texture>(std::move(image), "pixels");
  texture->setPointScale(engine::Director::instance().getContentScaleFactor());
  return engine::Sprite::createWithTexture(texture);
}

engine::Color4B VCommonUtil::checkSpritePixcelColor(engine::Sprite* sprite, engine::Vec2 point,
                                                    engine::Color4B clear) {
  if (!sprite) return clear;
  engine::Vec2 kept = sprite->getPosition();
  auto size = sprite->getContentSize();
  sprite->setPosition(size.width * 0.5f - point.x, size.height * 0.5f - point.y);
  // The clear takes each component as a value from 0 to 1 and is handed the byte itself, so any
  // component above 0 clears as full: the background under the sprite is that clamped colour.
  auto full = [](std::uint8_t c) { return static_cast<std::uint8_t>(c == 0 ? 0 : 255); };
  engine::Color4B background{full(clear.r), full(clear.g), full(clear.b), full(clear.a)};
  auto target = engine::RenderTexture::create(1, 1);
  target->beginWithClear(background);
  target->drawNode(sprite);
  target->end();
  sprite->setPosition(kept);
  return target->pixelAt(0, 0);
}

void VCommonUtil::checkSpritePixcelColor(engine::Sprite* sprite, engine::Vec2 point, engine::Color4B clear,
                                         std::function<void(engine::Color4B)> done) {
  // Each request is read at once and answered on the next step under a key of its own, so a second
  // request never takes the place of a first that is still waiting.
  static unsigned nextRequest = 0;
  engine::Color4B colour = checkSpritePixcelColor(sprite, point, clear);
  static int owner;
  engine::Director::instance().scheduler().scheduleOnce(
      [colour, done = std::move(done)](float) {
        if (done) done(colour);
      },
      &owner, 0, "pixel-colour-" + std::to_string(nextRequest++));
}

void VCommonUtil::cameraSetCenterXYZ(engine::Node* node, float x, float y, float /*z*/) {
  if (node) node->setPosition(node->getPosition() - engine::Vec2{x, y});
}
