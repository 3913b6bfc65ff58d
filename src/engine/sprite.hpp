// A picture on screen: a whole texture, a rectangle of a sheet, or a plain coloured box; and the
// frame animations that swap its rectangle over time.
#pragma once

#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/node.hpp"
#include "engine/texture.hpp"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();
  // Null when the picture is missing (it is recorded as missing).
  static Ptr<Sprite> create(const std::string& file);
  static Ptr<Sprite> create(const std::string& file, Rect rectInPoints);
  static Ptr<Sprite> createWithTexture(Ptr<Texture> texture);
  static Ptr<Sprite> createWithTexture(Ptr<Texture> texture, Rect rectInPoints, bool rotated = false);
  static Ptr<Sprite> createWithSpriteFrame(Ptr<SpriteFrame> frame);
  static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);
  // An untextured sprite: a box of the given size drawn in the node's colour.
  static Ptr<Sprite> createBox(Size size, Color3B colour);

  void setTexture(Ptr<Texture> texture);
  void setTexture(const std::string& file);
  Texture* getTexture() const { return texture_.get(); }
  void setTextureRect(Rect rectInPoints, bool rotated = false);
  Rect getTextureRect() const { return rect_; }
  void setSpriteFrame(Ptr<SpriteFrame> frame);
  void setSpriteFrame(const std::string& name);
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendMode(BlendMode b) { blend_ = b; }
  BlendMode getBlendMode() const { return blend_; }
  const std::string& fileName() const { return file_; }

  // Everything that says which picture the sprite shows, so that a frame animation can put back
  // exactly what was there before it, a sprite with no picture included.
  struct Look {
    Ptr<Texture> texture;
    Ptr<SpriteFrame> frame;
    Rect rect;
    bool rotated = false;
    std::string file;
    Size size;
  };
  Look look() const { return {texture_, frame_, rect_, rotated_, file_, size_}; }
  void setLook(const Look& look);

  // The picture's alpha at a point of this node (0 outside or without a texture).
  std::uint8_t alphaAt(Vec2 local) const;

  void draw(RenderContext& ctx, const Affine& world) override;

 protected:
  Ptr<Texture> texture_;
  Ptr<SpriteFrame> frame_;
  Rect rect_;
  bool rotated_ = false, flipX_ = false, flipY_ = false;
  BlendMode blend_ = BlendMode::Normal;
  std::string file_;
};

// A node whose children are sprites of one sheet; it only groups them here.
class SpriteBatchNode : public Node {
 public:
  static Ptr<SpriteBatchNode> create(const std::string& file);
  Texture* getTexture() const { return texture_.get(); }

 private:
  Ptr<Texture> texture_;
};

class Animation : public Ref {
 public:
  Animation(std::vector<Ptr<SpriteFrame>> frames, float delayPerUnit, unsigned loops = 1)
      : frames_(std::move(frames)), delay_(delayPerUnit), loops_(loops) {}
  static Ptr<Animation> create(std::vector<Ptr<SpriteFrame>> frames, float delay, unsigned loops = 1) {
    return make<Animation>(std::move(frames), delay, loops);
  }
  const std::vector<Ptr<SpriteFrame>>& frames() const { return frames_; }
  float delayPerUnit() const { return delay_; }
  unsigned loops() const { return loops_; }
  void setRestoreOriginalFrame(bool r) { restore_ = r; }
  bool restoreOriginalFrame() const { return restore_; }
  float duration() const { return delay_ * frames_.size() * loops_; }

 private:
  std::vector<Ptr<SpriteFrame>> frames_;
  float delay_;
  unsigned loops_;
  bool restore_ = false;
};

// Shows an animation's frames in turn on a sprite; reversed plays them backwards.
Ptr<ActionInterval> animate(Ptr<Animation> animation, bool reversed = false);
Ptr<ActionInstant> flipX(bool flipped);
Ptr<ActionInstant> flipY(bool flipped);

}  // namespace engine
