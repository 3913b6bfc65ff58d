// The scene graph's element: a transform, a colour and opacity, children ordered by z, and the timers,
// actions and touch listeners that belong to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/graphics.hpp"
#include "engine/ref.hpp"
#include "engine/scheduler.hpp"

namespace engine {

class Action;
class Scene;

// What a draw pass carries down the tree.
struct RenderContext {
  GraphicsDevice* device = nullptr;
  Affine view;  // design points of the world → pixels of the current target
  int clipDepth = 0;
};

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  Node();
  ~Node() override;
  static Ptr<Node> create() { return make<Node>(); }

  // Children
  virtual void addChild(Ptr<Node> child, int z, int tag);
  void addChild(Ptr<Node> child, int z = 0) { addChild(std::move(child), z, kInvalidTag); }
  void addChild(Ptr<Node> child, int z, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Ptr<Node>>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  void reorderChild(Node* child, int z);
  Scene* getScene() const;

  // Placement
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  virtual void setContentSize(Size s) { size_ = s; }
  Size getContentSize() const { return size_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degrees) { rotation_ = degrees; }  // clockwise, as on screen
  float getRotation() const { return rotation_; }
  void setSkew(float x, float y) { skewX_ = x, skewY_ = y; }
  // Horizontal squash of a turn about the vertical axis (1 flat, 0 edge-on, -1 seen from behind).
  void setCameraScaleX(float s) { cameraScaleX_ = s; }
  float getCameraScaleX() const { return cameraScaleX_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return z_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  void setUserObject(Ptr<Ref> object) { userObject_ = std::move(object); }
  Ref* getUserObject() const { return userObject_.get(); }

  // Colour and opacity; with cascading on, children are tinted and faded with this node.
  virtual void setColor(Color3B c);
  Color3B getColor() const { return color_; }
  Color3B getDisplayedColor() const { return displayedColor_; }
  virtual void setOpacity(std::uint8_t o);
  std::uint8_t getOpacity() const { return opacity_; }
  std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // Transforms: parent space, world (design points of the scene)
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
  Vec2 convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
  }
  Rect getBoundingBox() const;  // in the parent's space
  // True when a world point falls inside this node's content rectangle, however it is rotated or scaled.
  bool hitTest(Vec2 world) const;

  // Life cycle, as the node joins and leaves a running scene
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  virtual void cleanup();  // stops actions and timers; called when removed with cleanup
  bool isRunning() const { return running_; }

  // Timers and actions
  void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void scheduleUpdate(int priority = 0);  // calls update(dt) every step
  void unscheduleUpdate();
  void unscheduleAllCallbacks();
  virtual void update(float) {}
  Action* runAction(Ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;
  void pause();  // timers, actions and touch listeners of this node only
  void resume();

  // Drawing
  virtual void visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty = false);
  virtual void draw(RenderContext&, const Affine& /*world*/) {}
  // Draw order: children with z < 0, this node, then the others; equal z keeps arrival order.
  void sortChildren();

  std::uint64_t arrivalOrder() const { return arrival_; }

 protected:
  void updateDisplayedOpacity(std::uint8_t parentOpacity);
  void updateDisplayedColor(Color3B parentColor);
  void visitChildren(RenderContext& ctx, const Affine& world, bool before);

  Node* parent_ = nullptr;
  std::vector<Ptr<Node>> children_;
  bool childrenSorted_ = true;
  Vec2 position_, anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skewX_ = 0, skewY_ = 0, cameraScaleX_ = 1;
  int z_ = 0, tag_ = kInvalidTag;
  std::uint64_t arrival_ = 0;
  std::string name_;
  bool visible_ = true, ignoreAnchor_ = false, running_ = false;
  Color3B color_, displayedColor_;
  std::uint8_t opacity_ = 255, displayedOpacity_ = 255;
  bool cascadeOpacity_ = false, cascadeColor_ = false;
  void* userData_ = nullptr;
  Ptr<Ref> userObject_;
};

// Walks the whole subtree in draw order (visible or not), front-most last.
void forEachInDrawOrder(Node* root, const std::function<void(Node*)>& fn);

}  // namespace engine
