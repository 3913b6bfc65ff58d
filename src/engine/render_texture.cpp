/*
 * Renders nodes into textures, for a picture that is kept and for masking by a stencil. A
 * RenderTexture holds its pixels twice: as the image of the texture its sprite shows, and as a
 * device target drawn to between begin and end. begin or beginWithClear opens the target, drawNode
 * adds to it, and end reads it back into the texture, so the sprite shows nothing new until end.
 * ClippingNode does its work in visit: it renders children and stencil to separate targets and
 * combines the two pixel by pixel on the CPU.
 */
#include "engine/render_texture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/director.hpp"

namespace engine {

RenderTexture::RenderTexture(float w, float h) {
  scale_ = std::max(1.f, Director::instance().pixelsPerPoint());
  pw_ = std::max(1, static_cast<int>(std::lround(w * scale_)));
  ph_ = std::max(1, static_cast<int>(std::lround(h * scale_)));
  Image blank{pw_, ph_, std::vector<std::uint8_t>(std::size_t(pw_) * ph_ * 4, 0)};
  texture_ = make<Texture>(std::move(blank), "render-texture");
  texture_->setPointScale(scale_);
  sprite_ = Sprite::createWithTexture(texture_);
  sprite_->setAnchorPoint({0, 0});
  setContentSize({w, h});
  addChild(sprite_);
}

// A target belongs to the device that made it, so a change of device drops the old one before a
// new one is made. With no device there is no target, and begin returns without opening.
void RenderTexture::ensureTarget() {
  GraphicsDevice* d = Director::instance().graphicsDevice();
  if (d != device_) {
    target_.reset();
    device_ = d;
  }
  if (device_ && !target_) target_ = device_->createTexture(Image{pw_, ph_, {}}, true);
}

void RenderTexture::begin() {
  ensureTarget();
  if (!target_) return;
  device_->beginTarget(target_.get());
  // Start from what the picture already holds, so that drawing adds to it.
  Ptr<Texture> old = make<Texture>(texture_->image(), "");
  DeviceTexture* src = old->deviceTexture(device_);
  device_->clear({0, 0, 0, 0});
  if (src) {
    Vertex v[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                   {{float(pw_), 0}, {255, 255, 255, 255}, {1, 0}},
                   {{float(pw_), float(ph_)}, {255, 255, 255, 255}, {1, 1}},
                   {{0, float(ph_)}, {255, 255, 255, 255}, {0, 1}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // Replace writes the old pixels over the cleared target as they are, alpha included, with no
    // blending.
    device_->drawTriangles(src, v, kQuad, BlendMode::Replace);
  }
  open_ = true;
}

void RenderTexture::beginWithClear(Color4B c) {
  ensureTarget();
  if (!target_) return;
  device_->beginTarget(target_.get());
  device_->clear(c);
  open_ = true;
}

void RenderTexture::drawNode(Node* node) {
  if (!open_ || !node) return;
  RenderContext ctx;
  ctx.device = device_;
  // Maps points with y up to pixels with y down. At scale 2 and a height of 200 pixels, y = 0
  // lands on 200, the bottom edge, and y = 100 on 0, the top.
  ctx.view = {scale_, 0, 0, -scale_, 0, static_cast<float>(ph_)};
  node->visit(ctx, {});
}

void RenderTexture::end() {
  if (!open_) return;
  open_ = false;
  // The pixels are read before endTarget, while this target is still the current one.
  Image pixels = device_->readPixels();
  device_->endTarget();
  texture_->replaceImage(std::move(pixels));
}

void RenderTexture::clear(Color4B c) {
  beginWithClear(c);
  end();
}

Color4B RenderTexture::pixelAt(int x, int y) const {
  const Image& img = texture_->image();
  // Outside the picture the answer is transparent black, not an error.
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
  const std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

ClippingNode::ClippingNode(Ptr<Node> stencil) {
  setStencil(std::move(stencil));
}

// The stencil is not added as a child, so nothing else passes it enter and exit calls. A swap
// while running has to exit the old one and enter the new one here.
void ClippingNode::setStencil(Ptr<Node> stencil) {
  if (stencil_ && running_) {
    stencil_->onExitTransitionDidStart();
    stencil_->onExit();
  }
  stencil_ = std::move(stencil);
  if (stencil_ && running_) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

void ClippingNode::onExit() {
  if (stencil_) {
    stencil_->onExitTransitionDidStart();
    stencil_->onExit();
  }
  Node::onExit();
}

void ClippingNode::visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) {
  if (!visible_) return;
  if (!ctx.device || !stencil_) {
    if (!stencil_ && !inverted_) return;  // nothing is opaque: nothing shows
    Node::visit(ctx, parentToWorld, parentDirty);
    return;
  }
  // Draw the children and the stencil each into a picture the size of the target, keep the
  // children's pixels where the stencil says so, and lay the result over the target.
  GraphicsDevice* d = ctx.device;
  int w = d->width(), h = d->height();
  // Both targets are kept from frame to frame and made again only when the output size changes.
  if (w != w_ || h != h_ || !content_) {
    content_ = d->createTexture(Image{w, h, {}}, true);
    mask_ = d->createTexture(Image{w, h, {}}, true);
    w_ = w, h_ = h;
  }
  if (!content_ || !mask_) return;
  Affine world = parentToWorld * nodeToParentTransform();

  d->beginTarget(content_.get());
  d->clear({0, 0, 0, 0});
  sortChildren();
  visitChildren(ctx, world, true);
  draw(ctx, world);
  visitChildren(ctx, world, false);
  Image content = d->readPixels();
  d->endTarget();

  d->beginTarget(mask_.get());
  d->clear({0, 0, 0, 0});
  stencil_->visit(ctx, world);
  Image mask = d->readPixels();
  d->endTarget();

  // A threshold of 0.5 gives limit 127: alpha 128 is opaque, 127 is not. At 1 the limit would be
  // 255, which no alpha exceeds, so that case takes any alpha above 0 instead.
  auto limit = static_cast<int>(std::clamp(threshold_, 0.f, 1.f) * 255);
  for (std::size_t i = 3; i < content.rgba.size(); i += 4) {
    int a = mask.rgba[i];
    bool opaque = threshold_ >= 1 ? a > 0 : a > limit;
    // Inverting swaps which side is dropped. Only the alpha byte is zeroed; the colour bytes stay.
    if (opaque == inverted_) content.rgba[i] = 0;
  }
  result_ = d->createTexture(content);
  if (!result_) return;
  Vertex v[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                 {{float(w), 0}, {255, 255, 255, 255}, {1, 0}},
                 {{float(w), float(h)}, {255, 255, 255, 255}, {1, 1}},
                 {{0, float(h)}, {255, 255, 255, 255}, {0, 1}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  d->drawTriangles(result_.get(), v, kQuad, BlendMode::Normal);
}

}  // namespace engine
