// Timed changes of a node: moves, scales, fades, their sequences and repetitions, and easings. An
// interval action is a function of its progress t in [0, 1]; stepping only changes how far t has got.
#pragma once

#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/ref.hpp"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;
  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const = 0;
  virtual void step(float dt) = 0;
  virtual void update(float /*t*/) {}
  virtual Ptr<Action> clone() const = 0;
  virtual Ptr<Action> reverse() const { return clone(); }
  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(float d) : duration_(d) {}
  float duration_;
};

// Progress follows the sum of the steps exactly, the first step included.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return elapsed_ >= duration_; }
  void step(float dt) override;
  float getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float d) : FiniteTimeAction(d > 0 ? d : 0) {}
  float elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant() : FiniteTimeAction(0) {}
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    done_ = false;
  }
  void step(float) override {
    done_ = true;
    update(1);
  }

 private:
  bool done_ = false;
};

using ActionPtr = Ptr<FiniteTimeAction>;

// --- composition
Ptr<ActionInterval> sequence(std::vector<ActionPtr> actions);
Ptr<ActionInterval> spawn(std::vector<ActionPtr> actions);
Ptr<ActionInterval> repeat(ActionPtr action, unsigned times);
Ptr<Action> repeatForever(Ptr<ActionInterval> action);
Ptr<Action> speed(Ptr<ActionInterval> action, float rate);
Ptr<ActionInterval> delay(float seconds);
Ptr<ActionInterval> reverseTime(Ptr<ActionInterval> action);

// --- instants
Ptr<ActionInstant> callFunc(std::function<void()> fn);
Ptr<ActionInstant> callFuncN(std::function<void(Node*)> fn);
Ptr<ActionInstant> show();
Ptr<ActionInstant> hide();
Ptr<ActionInstant> toggleVisibility();
Ptr<ActionInstant> removeSelf(bool cleanup = true);
Ptr<ActionInstant> place(Vec2 position);

// --- intervals on the transform
Ptr<ActionInterval> moveTo(float d, Vec2 to);
Ptr<ActionInterval> moveBy(float d, Vec2 by);
Ptr<ActionInterval> jumpTo(float d, Vec2 to, float height, int jumps);
Ptr<ActionInterval> jumpBy(float d, Vec2 by, float height, int jumps);
struct Bezier {
  Vec2 control1, control2, end;
};
Ptr<ActionInterval> bezierTo(float d, Bezier b);
Ptr<ActionInterval> bezierBy(float d, Bezier b);
Ptr<ActionInterval> scaleTo(float d, float s);
Ptr<ActionInterval> scaleTo(float d, float sx, float sy);
Ptr<ActionInterval> scaleBy(float d, float s);
Ptr<ActionInterval> scaleBy(float d, float sx, float sy);
Ptr<ActionInterval> rotateTo(float d, float degrees);
Ptr<ActionInterval> rotateBy(float d, float degrees);
// A turn about the vertical axis as a camera would see it: the width follows the cosine of the angle.
Ptr<ActionInterval> cameraFlip(float d, float fromDegrees, float deltaDegrees);

// --- intervals on colour and visibility
Ptr<ActionInterval> fadeIn(float d);
Ptr<ActionInterval> fadeOut(float d);
Ptr<ActionInterval> fadeTo(float d, std::uint8_t opacity);
Ptr<ActionInterval> tintTo(float d, Color3B c);
Ptr<ActionInterval> tintBy(float d, int dr, int dg, int db);
Ptr<ActionInterval> blink(float d, int blinks);

// --- easings: a curve of progress wrapped round an action
namespace ease {
using Curve = float (*)(float);
Ptr<ActionInterval> with(Ptr<ActionInterval> inner, std::function<float(float)> curve);
Ptr<ActionInterval> in(Ptr<ActionInterval> a, float rate);
Ptr<ActionInterval> out(Ptr<ActionInterval> a, float rate);
Ptr<ActionInterval> inOut(Ptr<ActionInterval> a, float rate);
Ptr<ActionInterval> exponentialIn(Ptr<ActionInterval> a);
Ptr<ActionInterval> exponentialOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> exponentialInOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> sineIn(Ptr<ActionInterval> a);
Ptr<ActionInterval> sineOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> sineInOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> backIn(Ptr<ActionInterval> a);
Ptr<ActionInterval> backOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> backInOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> bounceIn(Ptr<ActionInterval> a);
Ptr<ActionInterval> bounceOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> bounceInOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> elasticIn(Ptr<ActionInterval> a, float period = 0.3f);
Ptr<ActionInterval> elasticOut(Ptr<ActionInterval> a, float period = 0.3f);
Ptr<ActionInterval> elasticInOut(Ptr<ActionInterval> a, float period = 0.3f);
Ptr<ActionInterval> quadIn(Ptr<ActionInterval> a);
Ptr<ActionInterval> quadOut(Ptr<ActionInterval> a);
Ptr<ActionInterval> quadInOut(Ptr<ActionInterval> a);
// The curves themselves, for tests and for code that eases by hand.
float exponentialInOutCurve(float t);
float bounceOutCurve(float t);
}  // namespace ease

// Owns the running actions of every node. A node that an action removes, or an action that stops its
// own node's actions, is safe: targets are held for the length of their step. An action run while the
// manager steps (by a callFunc, say) is first stepped in the next update, so that an action that runs
// another like itself cannot keep one update going for ever.
class ActionManager {
 public:
  Action* add(Ptr<Action> action, Node* target, bool paused);
  void remove(Action* action);
  void removeAllFromTarget(Node* target);
  void removeByTag(int tag, Node* target, bool all);
  Action* getByTag(int tag, const Node* target) const;
  std::size_t count(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void removeAll();
  void update(float dt);

 private:
  struct Entry {
    Node* target;
    std::vector<Ptr<Action>> actions;
    bool paused = false;
    std::size_t stepped = 0;  // how many of `actions` the running update steps: those it found there
  };
  Entry* find(const Node* target);
  const Entry* find(const Node* target) const;
  void compact();

  // Targets in the order they first ran an action, so that a replay updates them in the same order.
  std::vector<Entry> entries_;
  std::unordered_map<const Node*, std::size_t> index_;
  bool updating_ = false;
};

}  // namespace engine
