// Touches, keys and named events. Touch listeners bound to a node are asked front-most first, in the
// order the scene draws; a listener that swallows a touch it began keeps it from those behind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/ref.hpp"

namespace engine {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;  // design points of the scene
  Vec2 startLocation;
  Vec2 previousLocation;
  Vec2 getLocation() const { return location; }
  Vec2 getDelta() const { return location - previousLocation; }
};

enum class KeyCode { Back, Menu, Other };

struct CustomEvent {
  std::string name;
  void* userData = nullptr;
};

class EventListener {
 public:
  virtual ~EventListener() = default;
  bool enabled = true;
  Node* node = nullptr;  // bound to a node's scene-graph order, or null for a fixed priority
  int fixedPriority = 0;
  bool paused = false;
  bool removed = false;
};

// One touch at a time: began decides whether this listener follows that touch.
class TouchOneByOneListener : public EventListener {
 public:
  std::function<bool(Touch&)> onTouchBegan;
  std::function<void(Touch&)> onTouchMoved, onTouchEnded, onTouchCancelled;
  bool swallowTouches = false;
  std::vector<int> claimed;  // ids of touches this listener follows
};

// All touches of a step together.
class TouchAllAtOnceListener : public EventListener {
 public:
  std::function<void(std::vector<Touch*>&)> onTouchesBegan, onTouchesMoved, onTouchesEnded,
      onTouchesCancelled;
};

class KeyboardListener : public EventListener {
 public:
  std::function<void(KeyCode)> onKeyPressed, onKeyReleased;
};

class CustomListener : public EventListener {
 public:
  std::string eventName;
  std::function<void(CustomEvent&)> onEvent;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
 public:
  // Listeners are owned by the dispatcher; the returned pointer names them for removal.
  EventListener* addWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
  EventListener* addWithFixedPriority(std::shared_ptr<EventListener> listener, int priority);
  CustomListener* addCustomListener(const std::string& name, std::function<void(CustomEvent&)> fn);
  void remove(EventListener* listener);
  void removeForTarget(Node* node);
  void removeCustomListeners(const std::string& name);
  void removeAll();
  void pauseForTarget(Node* node, bool recursive = false);
  void resumeForTarget(Node* node, bool recursive = false);
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  void dispatchTouch(TouchPhase phase, int id, Vec2 location);
  void cancelAllTouches();
  void dispatchKey(KeyCode key, bool pressed);
  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

  std::size_t activeTouchCount() const { return touches_.size(); }

 private:
  std::vector<EventListener*> orderedTouchListeners();
  void collect();

  std::vector<std::shared_ptr<EventListener>> listeners_;
  std::vector<Touch> touches_;
  bool enabled_ = true;
  int dispatching_ = 0;
};

}  // namespace engine
