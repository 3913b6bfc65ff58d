/*
 * Builds sprites from pictures, sheet frames or plain colour, draws them as quads and plays frame
 * animations on them. The factories and setters come down to the same state: a texture or none, a
 * rectangle in it, whether it is stored turned, and a content size. draw() reads that state anew
 * on each call and fills a coloured rectangle when there is no texture. Animate changes a sprite
 * through setSpriteFrame() and can put its earlier look back with setLook().
 */
#include "engine/sprite.hpp"

#include <cmath>

#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace engine {

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::create(const std::string& file) {
  auto t = Director::instance().textureCache().addImage(file);
  if (!t) return nullptr;
  auto s = createWithTexture(t);
  s->file_ = file;
  return s;
}

Ptr<Sprite> Sprite::create(const std::string& file, Rect rect) {
  auto t = Director::instance().textureCache().addImage(file);
  if (!t) return nullptr;
  auto s = createWithTexture(t, rect);
  s->file_ = file;
  return s;
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture) {
  if (!texture) return nullptr;
  Size size = texture->contentSize();
  return createWithTexture(texture, {0, 0, size.width, size.height});
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture, Rect rect, bool rotated) {
  if (!texture) return nullptr;
  auto s = make<Sprite>();
  s->texture_ = texture;
  s->file_ = texture->key();
  s->setTextureRect(rect, rotated);
  return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(Ptr<SpriteFrame> frame) {
  if (!frame) return nullptr;
  auto s = make<Sprite>();
  s->setSpriteFrame(frame);
  return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
  auto frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
  if (!frame) {
    reportMissing(name);
    return nullptr;
  }
  return createWithSpriteFrame(frame);
}

Ptr<Sprite> Sprite::createBox(Size size, Color3B colour) {
  auto s = make<Sprite>();
  s->setTextureRect({0, 0, size.width, size.height});
  s->setColor(colour);
  return s;
}

// A null texture leaves rect_, file_ and the content size as they were, and the sprite then draws
// as a coloured rectangle.
void Sprite::setTexture(Ptr<Texture> texture) {
  texture_ = std::move(texture);
  frame_ = nullptr;
  if (texture_) {
    file_ = texture_->key();
    Size size = texture_->contentSize();
    setTextureRect({0, 0, size.width, size.height});
  }
}

void Sprite::setTexture(const std::string& file) {
  if (auto t = Director::instance().textureCache().addImage(file)) setTexture(t);
}

void Sprite::setTextureRect(Rect rect, bool rotated) {
  rect_ = rect;
  rotated_ = rotated;
  // The rectangle is as stored in the sheet, so a turned one has its sides swapped: 30 by 50 in
  // the sheet shows as 50 by 30.
  setContentSize(rotated ? Size{rect.size.height, rect.size.width} : rect.size);
}

void Sprite::setSpriteFrame(Ptr<SpriteFrame> frame) {
  if (!frame) return;
  frame_ = frame;
  texture_ = frame->texturePtr();
  if (texture_) file_ = texture_->key();
  rect_ = frame->rect();
  rotated_ = frame->rotated();
  setContentSize(rotated_ ? Size{rect_.size.height, rect_.size.width} : rect_.size);
}

// Sets the fields directly, without the other setters, so that a look with no texture or with a
// content size of its own comes back exactly.
void Sprite::setLook(const Look& look) {
  texture_ = look.texture;
  frame_ = look.frame;
  rect_ = look.rect;
  rotated_ = look.rotated;
  file_ = look.file;
  setContentSize(look.size);
}

void Sprite::setSpriteFrame(const std::string& name) {
  auto frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
  if (!frame) {
    reportMissing(name);
    return;
  }
  setSpriteFrame(frame);
}

std::uint8_t Sprite::alphaAt(Vec2 local) const {
  if (!texture_ || local.x < 0 || local.y < 0 || local.x >= size_.width || local.y >= size_.height) return 0;
  float s = texture_->pointScale();
  float u = flipX_ ? size_.width - local.x : local.x;
  float v = flipY_ ? local.y : size_.height - local.y;  // pictures are stored top row first
  // Points become pixels of the picture: in a sprite 20 high, with its rectangle at (100, 40) and
  // a scale of 2, the point (3, 5) lies 15 below the top and gives px 206, py 110.
  int px = static_cast<int>((rect_.origin.x + u) * s), py = static_cast<int>((rect_.origin.y + v) * s);
  const Image& img = texture_->image();
  if (px < 0 || py < 0 || px >= img.width || py >= img.height) return 0;
  return img.alphaAt(px, py);
}

void Sprite::draw(RenderContext& ctx, const Affine& world) {
  if (!ctx.device) return;
  Color4B c{displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
  if (c.a == 0) return;
  if (!texture_) {
    drawColouredRect(ctx, world, size_, c, blend_);
    return;
  }
  DeviceTexture* dt = texture_->deviceTexture(ctx.device);
  if (!dt) return;
  Affine t = ctx.view * world;
  float s = texture_->pointScale();
  float W = static_cast<float>(texture_->pixelsWide()), H = static_cast<float>(texture_->pixelsHigh());
  // Texture coordinates run from 0 to 1: a rectangle from x 16 to 48 at scale 2 in a picture 256
  // pixels wide gives 0.125 to 0.375.
  float u0 = rect_.minX() * s / W, u1 = rect_.maxX() * s / W;
  float v0 = rect_.minY() * s / H, v1 = rect_.maxY() * s / H;  // v0 is the picture's top row
  // Corners in node space, lower left first, each with the texture point it shows.
  Vec2 uvLL{u0, v1}, uvLR{u1, v1}, uvUR{u1, v0}, uvUL{u0, v0};
  if (rotated_) {  // the sheet stores the picture turned a quarter clockwise
    uvLL = {u0, v0}, uvLR = {u0, v1}, uvUR = {u1, v1}, uvUL = {u1, v0};
  }
  // Flipping comes after the turn, so it swaps the sprite's own sides and not those of the sheet.
  if (flipX_) std::swap(uvLL, uvLR), std::swap(uvUL, uvUR);
  if (flipY_) std::swap(uvLL, uvUL), std::swap(uvLR, uvUR);
  Vertex v[4] = {{t.apply({0, 0}), c, uvLL},
                 {t.apply({size_.width, 0}), c, uvLR},
                 {t.apply({size_.width, size_.height}), c, uvUR},
                 {t.apply({0, size_.height}), c, uvUL}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  ctx.device->drawTriangles(dt, v, kQuad, blend_);
}

// Unlike Sprite::create(), this returns a node even when the picture did not load; texture_ is
// then null.
Ptr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file) {
  auto n = make<SpriteBatchNode>();
  n->texture_ = Director::instance().textureCache().addImage(file);
  return n;
}

namespace {

class Animate : public ActionInterval {
 public:
  Animate(Ptr<Animation> a, bool reversed)
      : ActionInterval(a->duration()), animation_(a), reversed_(reversed) {}
  void startWithTarget(Node* t) override {
    ActionInterval::startWithTarget(t);
    // What the sprite showed before, whether a frame, a rectangle of a texture or nothing at all: a
    // sprite made empty to host the animation goes back to showing nothing.
    auto* sprite = dynamic_cast<Sprite*>(t);
    if (sprite) original_ = sprite->look();
    // -1 is no index, so the first update() sets a frame even when the action is run again.
    shown_ = -1;
  }
  void stop() override {
    // The look is put back before the base class's stop() runs, so the restore does not depend on
    // what that does to target_.
    if (animation_->restoreOriginalFrame())
      if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setLook(original_);
    ActionInterval::stop();
  }
  void update(float t) override {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    std::size_t n = frames.size();
    // Each frame gets an equal share of the time: with 4 frames and 2 loops, t 0.7 gives 5.6,
    // which is index 1 of the second loop, or 2 when reversed.
    double units = static_cast<double>(t) * n * animation_->loops();
    auto index = static_cast<std::size_t>(units) % n;
    // At the end units is a whole number of loops, and the remainder would fall back to 0, the
    // first frame.
    if (t >= 1) index = n - 1;
    if (reversed_) index = n - 1 - index;
    if (static_cast<long>(index) != shown_) {
      sprite->setSpriteFrame(frames[index]);
      shown_ = static_cast<long>(index);
    }
  }
  // The copy shares the animation but has its own original_ and shown_, so both can run on
  // different sprites.
  Ptr<Action> clone() const override { return make<Animate>(animation_, reversed_); }
  Ptr<Action> reverse() const override { return make<Animate>(animation_, !reversed_); }

 private:
  Ptr<Animation> animation_;
  Sprite::Look original_;
  bool reversed_;
  long shown_ = -1;
};

}  // namespace

Ptr<ActionInterval> animate(Ptr<Animation> animation, bool reversed) {
  return make<Animate>(animation, reversed);
}

// Sets the flip to f and does not toggle it; a node that is not a sprite is left alone.
Ptr<ActionInstant> flipX(bool f) {
  return callFuncN([f](Node* n) {
    if (auto* s = dynamic_cast<Sprite*>(n)) s->setFlippedX(f);
  });
}
Ptr<ActionInstant> flipY(bool f) {
  return callFuncN([f](Node* n) {
    if (auto* s = dynamic_cast<Sprite*>(n)) s->setFlippedY(f);
  });
}

}  // namespace engine
