// Two small nodes of the common library: a menu that can be told whether its touches reach the nodes
// behind it, and a node that shows a mask through the alpha of a stencil, baked into a texture.
#pragma once

#include <vector>

#include "engine/menu.hpp"
#include "engine/node.hpp"

// A menu that lets touches through until it is told to swallow them.
class VMenu : public engine::Menu {
 public:
  ~VMenu() override = default;
  static engine::Ptr<VMenu> create() { return createWithArray({}); }
  // The items in order, up to the first empty one (a trailing nullptr ends the list).
  template <class... More>
  static engine::Ptr<VMenu> create(engine::Ptr<engine::MenuItem> first, More... more) {
    return createWithItems({std::move(first), engine::Ptr<engine::MenuItem>(std::move(more))...});
  }
  static engine::Ptr<VMenu> createWithItems(std::vector<engine::Ptr<engine::MenuItem>> items);
  static engine::Ptr<VMenu> createWithArray(std::vector<engine::Ptr<engine::MenuItem>> items);
  void setSwallowTouchesForListener(bool swallow) { setSwallowTouches(swallow); }
};

class VMaskNode : public engine::Node {
 public:
  static constexpr float kDefaultThreshold = 0.01f;
  static engine::Ptr<VMaskNode> create(engine::Ptr<engine::Node> stencil,
                                       float threshold = kDefaultThreshold);
  bool initWithStencil(engine::Ptr<engine::Node> stencil, float threshold);

  // Takes the mask (when it differs) and bakes it through the stencil again; each bake adds one child.
  void setMask(engine::Ptr<engine::Node> mask);
  virtual engine::Node* getStencil() const { return stencil_.get(); }
  virtual engine::Node* getMask() const { return mask_.get(); }
  virtual float getThreshold() const { return threshold_; }
  virtual void setThreshold(float t) { threshold_ = t; }
  virtual engine::Color4B getClearColor() const { return clearColor_; }
  virtual void setClearColor(engine::Color4B c) { clearColor_ = c; }
  void onExit() override;

 private:
  void render();
  engine::Ptr<engine::Node> stencil_, mask_;
  float threshold_ = kDefaultThreshold;
  engine::Color4B clearColor_{255, 255, 255, 0};
};
