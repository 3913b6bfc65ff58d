// Drawing into a picture: nodes drawn between begin and end land in a texture that can be shown,
// read back pixel by pixel, or saved; and the stencil mask, which shows its children only where a
// stencil node is opaque (or, inverted, only where it is not).
#pragma once

#include <memory>
#include <string>

#include "engine/node.hpp"
#include "engine/sprite.hpp"

namespace engine {

class RenderTexture : public Node {
 public:
  RenderTexture(float widthPoints, float heightPoints);
  static Ptr<RenderTexture> create(float w, float h) { return make<RenderTexture>(w, h); }
  void beginWithClear(Color4B colour);
  void begin();
  // Draws a node now, as placed in the picture's own space (origin lower left).
  void drawNode(Node* node);
  void end();
  void clear(Color4B colour);
  Sprite* getSprite() const { return sprite_.get(); }
  const Image& image() const { return texture_->image(); }
  Color4B pixelAt(int x, int y) const;  // pixels, origin top left
  bool saveToFile(const std::string& path) const { return encodePng(texture_->image(), path); }

 private:
  void ensureTarget();
  Ptr<Texture> texture_;
  Ptr<Sprite> sprite_;
  std::unique_ptr<DeviceTexture> target_;
  GraphicsDevice* device_ = nullptr;
  int pw_, ph_;
  float scale_;
  bool open_ = false;
};

class ClippingNode : public Node {
 public:
  explicit ClippingNode(Ptr<Node> stencil);
  static Ptr<ClippingNode> create(Ptr<Node> stencil = nullptr) {
    return make<ClippingNode>(std::move(stencil));
  }
  void setStencil(Ptr<Node> stencil);
  Node* getStencil() const { return stencil_.get(); }
  // Stencil pixels with alpha above this count as opaque (1 keeps every drawn pixel of a plain shape).
  void setAlphaThreshold(float t) { threshold_ = t; }
  void setInverted(bool on) { inverted_ = on; }
  bool isInverted() const { return inverted_; }
  void visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) override;
  void onEnter() override;
  void onExit() override;

 private:
  Ptr<Node> stencil_;
  float threshold_ = 1;
  bool inverted_ = false;
  std::unique_ptr<DeviceTexture> content_, mask_, result_;
  int w_ = 0, h_ = 0;
};

}  // namespace engine
