#include "app/util/mask_nodes.hpp"

#include <cmath>

#include "engine/render_texture.hpp"
#include "engine/sprite.hpp"

using engine::Color4B;
using engine::Ptr;

Ptr<VMenu> VMenu::createWithItems(std::vector<Ptr<engine::MenuItem>> items) {
  // The list ends at its first empty entry, and an empty first entry makes an empty menu.
  std::vector<Ptr<engine::MenuItem>> taken;
  for (auto& i : items) {
    if (!i) break;
    taken.push_back(i);
  }
  return createWithArray(std::move(taken));
}

Ptr<VMenu> VMenu::createWithArray(std::vector<Ptr<engine::MenuItem>> items) {
  auto menu = engine::make<VMenu>();
  for (auto& i : items)
    if (i) menu->addChild(i);
  menu->setSwallowTouchesForListener(false);
  return menu;
}

Ptr<VMaskNode> VMaskNode::create(Ptr<engine::Node> stencil, float threshold) {
  auto node = engine::make<VMaskNode>();
  if (!node->initWithStencil(std::move(stencil), threshold)) return nullptr;
  return node;
}

bool VMaskNode::initWithStencil(Ptr<engine::Node> stencil, float threshold) {
  threshold_ = threshold;
  stencil_ = std::move(stencil);
  setAnchorPoint({0.5f, 0.5f});
  if (stencil_) setContentSize(stencil_->getContentSize());
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

void VMaskNode::setMask(Ptr<engine::Node> mask) {
  if (mask != mask_) mask_ = std::move(mask);
  render();
}

void VMaskNode::onExit() {
  Node::onExit();
  stencil_ = nullptr;
  mask_ = nullptr;
}

namespace {

// The clear colour's bytes reach the render texture as floats of the same value, so any byte above 0
// clears its channel to full.
Color4B saturated(Color4B c) {
  auto full = [](std::uint8_t b) -> std::uint8_t { return b > 0 ? 255 : 0; };
  return {full(c.r), full(c.g), full(c.b), full(c.a)};
}

// Draws `node` into a w x h picture, centred by moving it half the picture up and right meanwhile.
engine::Image bake(engine::Node* node, float w, float h, Color4B clear) {
  engine::Vec2 p = node->getPosition();
  node->setPosition(w / 2 + p.x, h / 2 + p.y);
  auto rt = engine::RenderTexture::create(w, h);
  rt->beginWithClear(clear);
  rt->drawNode(node);
  rt->end();
  node->setPosition(p);
  return rt->image();
}

}  // namespace

void VMaskNode::render() {
  if (!stencil_ || !mask_) return;
  float w = std::trunc(getContentSize().width), h = std::trunc(getContentSize().height);
  if (w < 1 || h < 1) return;
  Color4B clear = saturated(clearColor_);
  engine::Image stencil = bake(stencil_.get(), w, h, clear);
  engine::Image mask = bake(mask_.get(), w, h, clear);
  // Every pixel whose stencil alpha is above the threshold shows the mask's pixel, laid over the clear
  // colour as a one-pixel sprite of that colour and opacity would be.
  engine::Image out{stencil.width, stencil.height,
                    std::vector<std::uint8_t>(std::size_t(stencil.width) * stencil.height * 4)};
  for (std::size_t i = 0; i + 3 < out.rgba.size() && i + 3 < mask.rgba.size(); i += 4) {
    std::uint8_t* o = &out.rgba[i];
    o[0] = clear.r, o[1] = clear.g, o[2] = clear.b, o[3] = clear.a;
    if (stencil.rgba[i + 3] / 255.0f <= threshold_) continue;
    float a = mask.rgba[i + 3] / 255.0f;
    for (int c = 0; c < 3; ++c)
      o[c] = static_cast<std::uint8_t>(std::lround(mask.rgba[i + c] * a + o[c] * (1 - a)));
    o[3] = static_cast<std::uint8_t>(std::lround(mask.rgba[i + 3] + o[3] * (1 - a)));
  }
  auto texture = engine::make<engine::Texture>(std::move(out), "mask-node");
  texture->setPointScale(stencil.width / w);
  auto sprite = engine::Sprite::createWithTexture(texture);
  sprite->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(sprite);
}
