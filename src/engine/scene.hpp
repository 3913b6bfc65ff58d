// Scenes, layers and the colour layer; and the fade between two scenes.
#pragma once

#include "engine/node.hpp"

namespace engine {

class Scene : public Node {
 public:
  Scene();
  static Ptr<Scene> create() { return make<Scene>(); }
};

// A full-screen node placed by its lower left corner.
class Layer : public Node {
 public:
  Layer();
  static Ptr<Layer> create() { return make<Layer>(); }
};

// A layer filled with one colour.
class LayerColor : public Layer {
 public:
  explicit LayerColor(Color4B colour);
  LayerColor(Color4B colour, float width, float height);
  static Ptr<LayerColor> create(Color4B c) { return make<LayerColor>(c); }
  static Ptr<LayerColor> create(Color4B c, float w, float h) { return make<LayerColor>(c, w, h); }
  void draw(RenderContext& ctx, const Affine& world) override;
  void setBlendMode(BlendMode b) { blend_ = b; }

 private:
  BlendMode blend_ = BlendMode::Normal;
};

// Shows the old scene fading into a colour, then the new scene fading out of it.
class TransitionScene : public Scene {
 public:
  TransitionScene(float duration, Ptr<Scene> in, Color3B colour);
  // Null for a null scene (one that could not be built): a fade into nothing would end on a black screen
  // for good, and replacing with null leaves the running scene as it is.
  static Ptr<TransitionScene> fade(float duration, Ptr<Scene> in, Color3B colour = colors::kBlack) {
    if (!in) return nullptr;
    return make<TransitionScene>(duration, std::move(in), colour);
  }
  void onEnter() override;
  void onExit() override;
  void visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) override;
  Scene* inScene() const { return in_.get(); }
  // The scene that fades out; the director hands it over as the transition starts.
  void setOutScene(Ptr<Scene> out) { out_ = std::move(out); }
  void step(float dt);  // the director drives the fade
  // Another scene replaced this one before the fade ended: both scenes it holds leave as well.
  void abandon();

 private:
  void finish();
  float duration_, elapsed_ = 0;
  Ptr<Scene> in_, out_;
  Color3B colour_;
  bool finished_ = false;
};

// Draws a filled quad of a node's content rectangle (used by colour layers and untextured sprites).
void drawColouredRect(RenderContext& ctx, const Affine& world, Size size, Color4B colour, BlendMode blend);

}  // namespace engine
