/*
 * Changes nodes over time: the manager hands each update's seconds to an action's step, an
 * interval turns its elapsed time into a share from 0 to 1, and update(share) sets the node.
 * Composite actions pass a share on to their parts through update, while the endless and speed
 * wrappers pass seconds on through step. An action must be started on a target before it is
 * updated, since that is when starting values are read, and is stopped once at its end or removal.
 * Progress lives inside the action object, so one object must not run in two places at once; clone
 * it instead. Actions may add or remove others in the middle of an update, so the manager empties
 * slots at once and tidies its lists later.
 */
#include "engine/actions.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/node.hpp"
#include "engine/step_guard.hpp"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

// The clock may run past the end, but the share is clamped: 1.2 s into a 1 s action still gives
// exactly 1, so the last update lands on the end value. A length of zero or less goes straight to
// 1 and avoids the division.
void ActionInterval::step(float dt) {
  elapsed_ += dt;
  update(duration_ <= 0 ? 1.f : std::clamp(elapsed_ / duration_, 0.f, 1.f));
}

namespace {

// An interval whose update is a lambda over (target, t), set up at start.
class Tween : public ActionInterval {
 public:
  using Start = std::function<std::function<void(Node*, float)>(Node*)>;
  // The start function runs at every start and returns a fresh closure holding the values read
  // then. A clone therefore copies the recipe, never the progress.
  Tween(float d, Start start, std::function<Ptr<ActionInterval>()> reverser = {})
      : ActionInterval(d), start_(std::move(start)), reverser_(std::move(reverser)) {}
  void startWithTarget(Node* t) override {
    ActionInterval::startWithTarget(t);
    apply_ = start_(t);
  }
  void update(float t) override {
    // An empty closure is allowed, and delay relies on it: time passes and the node is left alone.
    if (target_ && apply_) apply_(target_, t);
  }
  Ptr<Action> clone() const override { return make<Tween>(duration_, start_, reverser_); }
  // Without a reverser, as in moveTo or fadeTo, the reverse is a plain copy that plays the same
  // way round.
  Ptr<Action> reverse() const override { return reverser_ ? Ptr<Action>(reverser_()) : clone(); }

 private:
  Start start_;
  std::function<Ptr<ActionInterval>()> reverser_;
  std::function<void(Node*, float)> apply_;
};

class Instant : public ActionInstant {
 public:
  explicit Instant(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  void update(float) override {
    // A call that was stopped before it came due has no target and does nothing.
    if (!target_) return;
    StepGuard::instance().enter("callFunc", target_);  // counted; a call once due is never dropped
    fn_(target_);
  }
  Ptr<Action> clone() const override { return make<Instant>(fn_); }

 private:
  std::function<void(Node*)> fn_;
};

// Runs two parts one after the other by cutting the share at split_. With 1 s then 3 s the cut is
// at 0.25, so a share of 0.5 puts the second part at (0.5 - 0.25) / 0.75, a third of its way.
// Longer sequences are nested pairs.
class Sequence2 : public ActionInterval {
 public:
  Sequence2(ActionPtr a, ActionPtr b) : ActionInterval(a->getDuration() + b->getDuration()), a_(a), b_(b) {
    split_ = duration_ > 0 ? a_->getDuration() / duration_ : 0;
  }
  void startWithTarget(Node* t) override {
    ActionInterval::startWithTarget(t);
    // Which part is running: -1 for neither yet, 0 for the first, 1 for the second, and 2 once a
    // zero-length sequence has run.
    last_ = -1;
    lastT_ = 0;
  }
  void stop() override {
    // Only the part in progress is stopped; the first was already stopped when the second took
    // over.
    if (last_ == 0) a_->stop();
    if (last_ == 1) b_->stop();
    ActionInterval::stop();
  }
  void step(float dt) override {
    // A zero-length sequence still runs both parts once.
    if (duration_ <= 0) {
      // With split_ at 0, a share of 1 falls in the second part, and run first plays the skipped
      // first part whole. Both thus take effect within this one step.
      if (last_ < 0) run(1);
      elapsed_ = 0;
      last_ = 2;
      return;
    }
    ActionInterval::step(dt);
  }
  bool isDone() const override { return duration_ <= 0 ? last_ == 2 : ActionInterval::isDone(); }
  void update(float t) override { run(t); }
  Ptr<Action> clone() const override {
    // The temporary returned by clone lives to the end of the full expression, so the object still
    // exists when the new ActionPtr takes hold of it.
    return make<Sequence2>(ActionPtr(static_cast<FiniteTimeAction*>(a_->clone().get())),
                           ActionPtr(static_cast<FiniteTimeAction*>(b_->clone().get())));
  }
  Ptr<Action> reverse() const override {
    // Backward order needs the parts swapped as well as reversed: the last thing done is the first
    // undone.
    return make<Sequence2>(ActionPtr(static_cast<FiniteTimeAction*>(b_->reverse().get())),
                           ActionPtr(static_cast<FiniteTimeAction*>(a_->reverse().get())));
  }

 private:
  void run(float t) {
    // Kept aside because ending the first part can run a callback that removes this very action
    // and clears target_.
    Node* target = target_;
    int found;
    float newT;
    if (t < split_) {
      found = 0;
      // A share below 0, which an easing such as backIn can give, reaches here even when split_ is
      // 0; the test avoids dividing by it.
      newT = split_ != 0 ? t / split_ : 1;
    } else {
      found = 1;
      // When the second part has no length, split_ is 1 and the divisor would be 0. The part is
      // simply given its end.
      newT = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    }
    if (found == 1) {
      if (last_ == -1) {  // jumped straight over the first part: run it whole
        a_->startWithTarget(target);
        a_->update(1);
        a_->stop();
      } else if (last_ == 0) {
        // The first part rarely gets a share of exactly 1 by itself, so it is brought to its end
        // before the second part starts and reads the node's state.
        a_->update(1);
        a_->stop();
      }
    }
    if (!target_) return;  // the first part's end stopped us
    if (found != last_) {
      // The share can move backward, under ReverseTime or an overshooting curve, and then the
      // first part is started again.
      if (found == 0 && last_ == 1) b_->stop();
      (found == 0 ? a_ : b_)->startWithTarget(target);
    }
    (found == 0 ? a_ : b_)->update(newT);
    last_ = found;
    lastT_ = t;
  }
  ActionPtr a_, b_;
  float split_ = 0, lastT_ = 0;
  int last_ = -1;
};

// Runs two parts side by side on the same share. The shorter is padded with a delay to the
// longer's length: for 1 s beside 3 s, the first becomes a sequence of itself and a 2 s wait, so
// each still plays at its own speed.
class Spawn2 : public ActionInterval {
 public:
  Spawn2(ActionPtr a, ActionPtr b) : ActionInterval(std::max(a->getDuration(), b->getDuration())) {
    float da = a->getDuration(), db = b->getDuration();
    a_ = da < duration_ ? ActionPtr(sequence({a, delay(duration_ - da)}).get()) : a;
    b_ = db < duration_ ? ActionPtr(sequence({b, delay(duration_ - db)}).get()) : b;
  }
  void startWithTarget(Node* t) override {
    ActionInterval::startWithTarget(t);
    // Both parts start before either is updated, so both read the node as it was before the spawn.
    a_->startWithTarget(t);
    b_->startWithTarget(t);
    ran_ = false;
  }
  void stop() override {
    a_->stop();
    b_->stop();
    ActionInterval::stop();
  }
  void step(float dt) override {
    if (duration_ <= 0) {
      // A zero-length spawn has no elapsed time to judge by, so one pass runs both parts and ran_
      // marks the end.
      update(1);
      ran_ = true;
      return;
    }
    ActionInterval::step(dt);
  }
  bool isDone() const override { return duration_ <= 0 ? ran_ : ActionInterval::isDone(); }
  void update(float t) override {
    a_->update(t);
    b_->update(t);
  }
  Ptr<Action> clone() const override {
    return make<Spawn2>(ActionPtr(static_cast<FiniteTimeAction*>(a_->clone().get())),
                        ActionPtr(static_cast<FiniteTimeAction*>(b_->clone().get())));
  }

 private:
  ActionPtr a_, b_;
  bool ran_ = false;
};

// An action that drives one inner action: it starts and stops with it, and is cloned with a clone of it.
template <class Base, class Inner>
class Wrapping : public Base {
 public:
  void startWithTarget(Node* t) override {
    // The base goes first so that target_ is set before the inner action starts; stop undoes the
    // two in the opposite order.
    Base::startWithTarget(t);
    inner_->startWithTarget(t);
  }
  void stop() override {
    inner_->stop();
    Base::stop();
  }

 protected:
  template <class... BaseArgs>
  explicit Wrapping(Ptr<Inner> inner, BaseArgs... baseArgs) : Base(baseArgs...), inner_(std::move(inner)) {}
  Ptr<Inner> innerClone() const { return Ptr<Inner>(static_cast<Inner*>(inner_->clone().get())); }

  Ptr<Inner> inner_;
};

// Plays the inner action a fixed number of times, with one share spanning all of them. Three times
// a 2 s action lasts 6 s; at 5 s the share is 0.833 and cycles is 2.5, so two rounds are finished
// and the third stands at its half.
class Repeat : public Wrapping<ActionInterval, FiniteTimeAction> {
 public:
  Repeat(ActionPtr inner, unsigned times) : Wrapping(inner, inner->getDuration() * times), times_(times) {}
  void startWithTarget(Node* t) override {
    done_ = 0;
    Wrapping::startWithTarget(t);
  }
  // The end is judged by finished rounds, not by the clock, so it comes only when the last round
  // has been played out.
  bool isDone() const override { return done_ >= times_; }
  void step(float dt) override {
    if (inner_->getDuration() <= 0) {  // instant inner actions: all repetitions at once
      // target_ is tested again before each round because a callback in the inner action may stop
      // the repeat.
      for (; done_ < times_ && target_; ++done_) {
        inner_->startWithTarget(target_);
        inner_->update(1);
      }
      return;
    }
    ActionInterval::step(dt);
  }
  void update(float t) override {
    float cycles = t * times_;
    // A long frame may cross several rounds. Each is brought to its full end and stopped before
    // the next starts, so no callback is skipped and relative moves add up exactly.
    while (done_ < times_ && cycles >= done_ + 1 && target_) {
      inner_->update(1);
      inner_->stop();
      ++done_;
      // After the last round the inner action stays stopped, and the update below is skipped too.
      if (done_ < times_) inner_->startWithTarget(target_);
    }
    if (done_ < times_ && target_) inner_->update(cycles - done_);
  }
  Ptr<Action> clone() const override { return make<Repeat>(innerClone(), times_); }
  Ptr<Action> reverse() const override {
    return make<Repeat>(ActionPtr(static_cast<FiniteTimeAction*>(inner_->reverse().get())), times_);
  }

 private:
  unsigned times_, done_ = 0;
};

// Restarts its inner action each time it ends, and never reports itself done, so only a removal or
// an enclosing stop ends it. It has no length and is not an interval, so it cannot be given to the
// builders that need one.
class RepeatForever : public Wrapping<Action, ActionInterval> {
 public:
  explicit RepeatForever(Ptr<ActionInterval> inner) : Wrapping(inner) {}
  bool isDone() const override { return false; }
  void step(float dt) override {
    float d = inner_->getDuration();
    // An inner action without length would be done at once every time and keep the catch-up loop
    // below spinning; it gets one round per step instead.
    if (d <= 0) {
      inner_->step(dt);
      if (target_) inner_->startWithTarget(target_);
      return;
    }
    // Carry the time past the end of one cycle into the next, so a long step stays on the beat.
    float over = inner_->getElapsed() + dt - d;
    inner_->step(dt);
    // With a 1 s cycle at 0.9 s and a step of 2.35 s, 2.25 s are over: two whole cycles are
    // played, then a third gets 0.25 s. The guard can cut this catching up short, and a callback
    // that removes the action clears target_.
    while (inner_->isDone() && target_ && !StepGuard::instance().over()) {
      inner_->startWithTarget(target_);
      float part = std::min(over, d);
      inner_->step(part);
      float left = over - d;
      // A cycle shorter than the clock's precision takes no time off: what is left is one cycle.
      if (left < 0 || left == over) break;
      over = left;
    }
  }
  Ptr<Action> clone() const override { return make<RepeatForever>(innerClone()); }
};

// Scales the seconds, not the share: at a rate of 2, a step of 0.1 s counts as 0.2 s for the inner
// action. This wrapper is not an interval itself, so it has no length to offer a sequence.
class Speed : public Wrapping<Action, ActionInterval> {
 public:
  Speed(Ptr<ActionInterval> inner, float rate) : Wrapping(inner), rate_(rate) {}
  bool isDone() const override { return inner_->isDone(); }
  void step(float dt) override { inner_->step(dt * rate_); }
  Ptr<Action> clone() const override { return make<Speed>(innerClone(), rate_); }

 private:
  float rate_;
};

// Bends the share on its way to the inner action. The clamp in ActionInterval::step comes before
// the curve, so back and elastic curves can hand the inner action shares below 0 or above 1, and
// every inner update must cope with them.
class Eased : public Wrapping<ActionInterval, ActionInterval> {
 public:
  Eased(Ptr<ActionInterval> inner, std::function<float(float)> curve)
      : Wrapping(inner, inner->getDuration()), curve_(std::move(curve)) {}
  void update(float t) override { inner_->update(curve_(t)); }
  Ptr<Action> clone() const override { return make<Eased>(innerClone(), curve_); }

 private:
  std::function<float(float)> curve_;
};

// Feeds the shares from 1 down to 0, while the inner action still reads its starting values from
// the node as it is now. A moveBy of 10 thus begins near 10 away and slides back to where the node
// stood.
class ReverseTime : public Wrapping<ActionInterval, ActionInterval> {
 public:
  explicit ReverseTime(Ptr<ActionInterval> inner) : Wrapping(inner, inner->getDuration()) {}
  void update(float t) override { inner_->update(1 - t); }
  Ptr<Action> clone() const override { return make<ReverseTime>(innerClone()); }
};

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// Clamped before narrowing, since an overshooting curve may go past a byte: from 0 to 255 at a
// share of 1.1 rounds to 281, which would wrap to 25.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(lerp(a, b, t), 0.f, 255.f)));
}

// One coordinate of a cubic Bezier curve from a to d, pulled toward b and c. Halfway, the four
// points weigh 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

// Folds the list from the left, so a, b, c becomes ((a, b), c). The pointers must not be null, as
// each pair reads its parts' lengths when it is built.
Ptr<ActionInterval> sequence(std::vector<ActionPtr> actions) {
  if (actions.empty()) return delay(0);
  ActionPtr acc = actions[0];
  // A lone action may be an instant, which is no interval; pairing it with an empty delay makes
  // the cast at the end valid.
  if (actions.size() == 1) acc = ActionPtr(make<Sequence2>(acc, ActionPtr(delay(0).get())).get());
  for (std::size_t i = 1; i < actions.size(); ++i) acc = ActionPtr(make<Sequence2>(acc, actions[i]).get());
  return Ptr<ActionInterval>(static_cast<ActionInterval*>(acc.get()));
}

// Nested pairs as in sequence, each padded to its longer side, so the whole lasts as long as its
// longest action.
Ptr<ActionInterval> spawn(std::vector<ActionPtr> actions) {
  if (actions.empty()) return delay(0);
  ActionPtr acc = actions[0];
  if (actions.size() == 1) acc = ActionPtr(make<Spawn2>(acc, ActionPtr(delay(0).get())).get());
  for (std::size_t i = 1; i < actions.size(); ++i) acc = ActionPtr(make<Spawn2>(acc, actions[i]).get());
  return Ptr<ActionInterval>(static_cast<ActionInterval*>(acc.get()));
}

// The action is held, not copied: this wrapper and the ones below run the very object they are
// given, so the caller must not run it elsewhere at the same time.
Ptr<ActionInterval> repeat(ActionPtr action, unsigned times) {
  return make<Repeat>(action, times);
}
Ptr<Action> repeatForever(Ptr<ActionInterval> action) {
  return make<RepeatForever>(action);
}
Ptr<Action> speed(Ptr<ActionInterval> action, float rate) {
  return make<Speed>(action, rate);
}
Ptr<ActionInterval> delay(float seconds) {
  return make<Tween>(seconds, [](Node*) { return std::function<void(Node*, float)>{}; });
}
Ptr<ActionInterval> reverseTime(Ptr<ActionInterval> action) {
  return make<ReverseTime>(action);
}

Ptr<ActionInstant> callFunc(std::function<void()> fn) {
  return make<Instant>([fn = std::move(fn)](Node*) { fn(); });
}
Ptr<ActionInstant> callFuncN(std::function<void(Node*)> fn) {
  return make<Instant>(std::move(fn));
}
Ptr<ActionInstant> show() {
  return make<Instant>([](Node* n) { n->setVisible(true); });
}
Ptr<ActionInstant> hide() {
  return make<Instant>([](Node* n) { n->setVisible(false); });
}
Ptr<ActionInstant> toggleVisibility() {
  return make<Instant>([](Node* n) { n->setVisible(!n->isVisible()); });
}
Ptr<ActionInstant> removeSelf(bool cleanup) {
  // This can take the node out of its tree in the middle of an update; ActionManager::update holds
  // the node and the action until the step is over.
  return make<Instant>([cleanup](Node* n) { n->removeFromParent(cleanup); });
}
Ptr<ActionInstant> place(Vec2 p) {
  return make<Instant>([p](Node* n) { n->setPosition(p); });
}

Ptr<ActionInterval> moveBy(float d, Vec2 by) {
  return make<Tween>(
      d,
      [by](Node* n) {
        // Relative moves add up, so two moves on one node at once both take effect.
        auto previous = std::make_shared<Vec2>(n->getPosition());
        // Shared pointers let the closure change these values from one update to the next, even
        // though it captures them by value.
        auto start = std::make_shared<Vec2>(n->getPosition());
        return std::function<void(Node*, float)>([by, previous, start](Node* n, float t) {
          Vec2 now = n->getPosition();
          *start += now - *previous;
          // If something else shifted the node by 5 since the last update, the start has just
          // moved by 5 as well: a move by 100 ends 105 from where it began.
          Vec2 next = *start + by * t;
          n->setPosition(next);
          *previous = next;
        });
      },
      [d, by] { return moveBy(d, by * -1); });
}

Ptr<ActionInterval> moveTo(float d, Vec2 to) {
  return make<Tween>(d, [to](Node* n) {
    // The start is read once and the position is set outright, so other moves on the same node are
    // overwritten while this runs.
    Vec2 from = n->getPosition();
    return std::function<void(Node*, float)>(
        [from, to](Node* n, float t) { n->setPosition(from + (to - from) * t); });
  });
}

Ptr<ActionInterval> jumpBy(float d, Vec2 by, float height, int jumps) {
  return make<Tween>(
      d,
      [by, height, jumps](Node* n) {
        Vec2 start = n->getPosition();
        return std::function<void(Node*, float)>([=](Node* n, float t) {
          // How far the current hop has come. With 2 jumps and a share of 0.25 it is 0.5, where 4
          // * 0.5 * 0.5 is 1 and the hop is at full height; at the end it is 0, so the node lands.
          float frac = std::fmod(t * jumps, 1.0f);
          float y = height * 4 * frac * (1 - frac) + by.y * t;
          n->setPosition(start.x + by.x * t, start.y + y);
        });
      },
      [d, by, height, jumps] { return jumpBy(d, by * -1, height, jumps); });
}

Ptr<ActionInterval> jumpTo(float d, Vec2 to, float height, int jumps) {
  return make<Tween>(d, [to, height, jumps](Node* n) {
    // The distance is worked out when the action starts, so it fits wherever earlier actions have
    // left the node.
    Vec2 start = n->getPosition(), by = to - start;
    return std::function<void(Node*, float)>([=](Node* n, float t) {
      float frac = t >= 1 ? 0 : std::fmod(t * jumps, 1.0f);
      n->setPosition(start.x + by.x * t, start.y + height * 4 * frac * (1 - frac) + by.y * t);
    });
  });
}

// The control points and the end are offsets from the starting position; bezierTo takes them as
// positions in the parent's space.
Ptr<ActionInterval> bezierBy(float d, Bezier b) {
  return make<Tween>(d, [b](Node* n) {
    Vec2 start = n->getPosition();
    return std::function<void(Node*, float)>([=](Node* n, float t) {
      n->setPosition(start.x + bezierAt(0, b.control1.x, b.control2.x, b.end.x, t),
                     start.y + bezierAt(0, b.control1.y, b.control2.y, b.end.y, t));
    });
  });
}

Ptr<ActionInterval> bezierTo(float d, Bezier b) {
  return make<Tween>(d, [b](Node* n) {
    Vec2 s = n->getPosition();
    return std::function<void(Node*, float)>([=](Node* n, float t) {
      n->setPosition(bezierAt(s.x, b.control1.x, b.control2.x, b.end.x, t),
                     bezierAt(s.y, b.control1.y, b.control2.y, b.end.y, t));
    });
  });
}

Ptr<ActionInterval> scaleTo(float d, float sx, float sy) {
  return make<Tween>(d, [sx, sy](Node* n) {
    float fx = n->getScaleX(), fy = n->getScaleY();
    return std::function<void(Node*, float)>(
        [=](Node* n, float t) { n->setScale(lerp(fx, sx, t), lerp(fy, sy, t)); });
  });
}
Ptr<ActionInterval> scaleTo(float d, float s) {
  return scaleTo(d, s, s);
}
Ptr<ActionInterval> scaleBy(float d, float sx, float sy) {
  return make<Tween>(
      d,
      [sx, sy](Node* n) {
        // The factors multiply the scale found at the start: a node at 2 scaled by 3 ends at 6.
        // The reverse divides, so a factor of 0 has no usable reverse.
        float fx = n->getScaleX(), fy = n->getScaleY();
        return std::function<void(Node*, float)>(
            [=](Node* n, float t) { n->setScale(lerp(fx, fx * sx, t), lerp(fy, fy * sy, t)); });
      },
      [d, sx, sy] { return scaleBy(d, 1 / sx, 1 / sy); });
}
Ptr<ActionInterval> scaleBy(float d, float s) {
  return scaleBy(d, s, s);
}

Ptr<ActionInterval> rotateTo(float d, float degrees) {
  return make<Tween>(d, [degrees](Node* n) {
    // The shorter way round, as a turn to an angle is expected to look.
    float from = std::fmod(n->getRotation(), 360.f);
    // From 350 to 10 the difference is -340, which becomes +20: the node turns on to 370 rather
    // than back through 340 degrees.
    float diff = std::fmod(degrees - from, 360.f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return std::function<void(Node*, float)>([=](Node* n, float t) { n->setRotation(from + diff * t); });
  });
}

Ptr<ActionInterval> rotateBy(float d, float degrees) {
  return make<Tween>(
      d,
      [degrees](Node* n) {
        // The angle is not reduced here, so 720 makes two full turns.
        float from = n->getRotation();
        return std::function<void(Node*, float)>(
            [=](Node* n, float t) { n->setRotation(from + degrees * t); });
      },
      [d, degrees] { return rotateBy(d, -degrees); });
}

Ptr<ActionInterval> cameraFlip(float d, float fromDegrees, float deltaDegrees) {
  return make<Tween>(d, [=](Node*) {
    return std::function<void(Node*, float)>([=](Node* n, float t) {
      // The cosine gives the width of a card turning about its upright axis: 1 at 0 degrees, 0
      // edge on at 90, and -1, mirrored, at 180. The angles come from the caller, not from the
      // node.
      n->setCameraScaleX(std::cos(degreesToRadians(fromDegrees + deltaDegrees * t)));
    });
  });
}

Ptr<ActionInterval> fadeTo(float d, std::uint8_t opacity) {
  return make<Tween>(d, [opacity](Node* n) {
    std::uint8_t from = n->getOpacity();
    return std::function<void(Node*, float)>(
        [=](Node* n, float t) { n->setOpacity(lerpByte(from, opacity, t)); });
  });
}
// Starts from 0 whatever the node's opacity, whereas fadeOut starts from the current one. Each is
// the other's reverse, so reversing a fadeOut ends at 255, not at the opacity it began with.
Ptr<ActionInterval> fadeIn(float d) {
  return make<Tween>(
      d,
      [](Node*) {
        return std::function<void(Node*, float)>(
            [](Node* n, float t) { n->setOpacity(lerpByte(0, 255, t)); });
      },
      [d] { return fadeOut(d); });
}
Ptr<ActionInterval> fadeOut(float d) {
  return make<Tween>(
      d,
      [](Node* n) {
        std::uint8_t from = n->getOpacity();
        return std::function<void(Node*, float)>(
            [from](Node* n, float t) { n->setOpacity(lerpByte(from, 0, t)); });
      },
      [d] { return fadeIn(d); });
}

Ptr<ActionInterval> tintTo(float d, Color3B c) {
  return make<Tween>(d, [c](Node* n) {
    Color3B f = n->getColor();
    return std::function<void(Node*, float)>([=](Node* n, float t) {
      n->setColor({lerpByte(f.r, c.r, t), lerpByte(f.g, c.g, t), lerpByte(f.b, c.b, t)});
    });
  });
}
Ptr<ActionInterval> tintBy(float d, int dr, int dg, int db) {
  return make<Tween>(
      d,
      [=](Node* n) {
        Color3B f = n->getColor();
        auto channel = [](int from, int delta, float t) {
          // Computed in wide integers, then clamped: 200 plus 100 gives 255. The reverse subtracts
          // the full amount from there, so a channel that hit a limit comes back to 155, not 200.
          return static_cast<std::uint8_t>(std::clamp<long>(std::lround(from + delta * t), 0, 255));
        };
        return std::function<void(Node*, float)>([=](Node* n, float t) {
          n->setColor({channel(f.r, dr, t), channel(f.g, dg, t), channel(f.b, db, t)});
        });
      },
      [=] { return tintBy(d, -dr, -dg, -db); });
}

Ptr<ActionInterval> blink(float d, int blinks) {
  return make<Tween>(d, [blinks](Node* n) {
    bool original = n->isVisible();
    return std::function<void(Node*, float)>([=](Node* n, float t) {
      if (t >= 1) {
        n->setVisible(original);  // a blink ends as the node was
        return;
      }
      // Each blink is hidden for its first half and visible for its second. With 2 blinks the
      // slice is 0.5, so a share of 0.1 hides the node and 0.3 shows it. The count must be at
      // least 1.
      float slice = 1.0f / blinks;
      n->setVisible(std::fmod(t, slice) > slice / 2);
    });
  });
}

namespace ease {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Four parabolas that meet at height 1, with low points at 0, 0.75, 0.9375 and 0.984375, so each
// bounce is shallower than the last. At 1/2.75 the first two pieces both give 1.
float bounceTime(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
  if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float exponentialInOutCurve(float t) {
  // The powers only come near 0 and 1, so the ends are returned exactly and a tween starts and
  // lands where it should.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  t *= 2;
  return t < 1 ? 0.5f * std::pow(2.f, 10 * (t - 1)) : 0.5f * (-std::pow(2.f, -10 * (t - 1)) + 2);
}
float bounceOutCurve(float t) {
  return bounceTime(t);
}

Ptr<ActionInterval> with(Ptr<ActionInterval> inner, std::function<float(float)> curve) {
  return make<Eased>(inner, std::move(curve));
}
Ptr<ActionInterval> in(Ptr<ActionInterval> a, float r) {
  return with(a, [r](float t) { return std::pow(t, r); });
}
Ptr<ActionInterval> out(Ptr<ActionInterval> a, float r) {
  return with(a, [r](float t) { return std::pow(t, 1 / r); });
}
Ptr<ActionInterval> inOut(Ptr<ActionInterval> a, float r) {
  return with(a, [r](float t) {
    t *= 2;
    return t < 1 ? 0.5f * std::pow(t, r) : 1 - 0.5f * std::pow(2 - t, r);
  });
}
Ptr<ActionInterval> exponentialIn(Ptr<ActionInterval> a) {
  return with(a, [](float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1)) - 0.001f; });
}
Ptr<ActionInterval> exponentialOut(Ptr<ActionInterval> a) {
  return with(a, [](float t) { return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t); });
}
Ptr<ActionInterval> exponentialInOut(Ptr<ActionInterval> a) {
  return with(a, exponentialInOutCurve);
}
Ptr<ActionInterval> sineIn(Ptr<ActionInterval> a) {
  return with(a, [](float t) { return 1 - std::cos(t * kPi / 2); });
}
Ptr<ActionInterval> sineOut(Ptr<ActionInterval> a) {
  return with(a, [](float t) { return std::sin(t * kPi / 2); });
}
Ptr<ActionInterval> sineInOut(Ptr<ActionInterval> a) {
  return with(a, [](float t) { return -0.5f * (std::cos(kPi * t) - 1); });
}
Ptr<ActionInterval> backIn(Ptr<ActionInterval> a) {
  // Dips below 0 before it sets off: at 0.5 it gives about -0.088, a small move the wrong way.
  // backOut mirrors this and passes 1 before settling.
  return with(a, [](float t) { return t * t * ((1.70158f + 1) * t - 1.70158f); });
}
Ptr<ActionInterval> backOut(Ptr<ActionInterval> a) {
  return with(a, [](float t) {
    t -= 1;
    return t * t * ((1.70158f + 1) * t + 1.70158f) + 1;
  });
}
Ptr<ActionInterval> backInOut(Ptr<ActionInterval> a) {
  return with(a, [](float t) {
    const float s = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
  });
}
Ptr<ActionInterval> bounceIn(Ptr<ActionInterval> a) {
  // A bounce out played backward in both time and value.
  return with(a, [](float t) { return 1 - bounceTime(1 - t); });
}
Ptr<ActionInterval> bounceOut(Ptr<ActionInterval> a) {
  return with(a, bounceTime);
}
Ptr<ActionInterval> bounceInOut(Ptr<ActionInterval> a) {
  return with(a, [](float t) {
    return t < 0.5f ? (1 - bounceTime(1 - t * 2)) * 0.5f : bounceTime(t * 2 - 1) * 0.5f + 0.5f;
  });
}
Ptr<ActionInterval> elasticIn(Ptr<ActionInterval> a, float p) {
  return with(a, [p](float t) {
    if (t <= 0 || t >= 1) return t;
    // p is the length of one swing in shares and must not be 0. Shifting by a quarter of it puts
    // the sine at -1 when the share is 1, so the curve arrives at exactly 1.
    float s = p / 4;
    t -= 1;
    return -std::pow(2.f, 10 * t) * std::sin((t - s) * kPi * 2 / p);
  });
}
Ptr<ActionInterval> elasticOut(Ptr<ActionInterval> a, float p) {
  return with(a, [p](float t) {
    if (t <= 0 || t >= 1) return t;
    float s = p / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / p) + 1;
  });
}
Ptr<ActionInterval> elasticInOut(Ptr<ActionInterval> a, float p) {
  return with(a, [p](float t) {
    if (t <= 0 || t >= 1) return t;
    float s = p / 4;
    // Runs from -1 to 1, and both branches give 0.5 at the middle, so the halves join without a
    // jump.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * kPi * 2 / p);
    return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / p) * 0.5f + 1;
  });
}
Ptr<ActionInterval> quadIn(Ptr<ActionInterval> a) {
  return in(a, 2);
}
Ptr<ActionInterval> quadOut(Ptr<ActionInterval> a) {
  // A true parabola, giving 0.75 at 0.5, unlike out(a, 2), whose square root gives about 0.707.
  return with(a, [](float t) { return -t * (t - 2); });
}
Ptr<ActionInterval> quadInOut(Ptr<ActionInterval> a) {
  return with(a, [](float t) {
    t *= 2;
    if (t < 1) return t * t / 2;
    t -= 1;
    return -0.5f * (t * (t - 2) - 1);
  });
}
}  // namespace ease

// --- manager

ActionManager::Entry* ActionManager::find(const Node* target) {
  // The index holds positions in entries_, not pointers, since the vector moves its elements as it
  // grows. The pointer returned is good only until entries_ changes.
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &entries_[it->second];
}
const ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

Action* ActionManager::add(Ptr<Action> action, Node* target, bool paused) {
  if (!action || !target) return nullptr;
  Entry* e = find(target);
  if (!e) {
    index_[target] = entries_.size();
    // paused counts only for a node not yet listed; one that already has an entry keeps its own
    // state. The stepped count of 0 keeps a new entry's actions out of an update in progress.
    entries_.push_back({target, {}, paused, 0});
    e = &entries_.back();
  }
  e->actions.push_back(action);
  action->startWithTarget(target);
  return action.get();
}

void ActionManager::remove(Action* action) {
  if (!action) return;
  Entry* e = find(action->getTarget());
  if (!e) return;
  for (auto& a : e->actions)
    if (a.get() == action) {
      a->stop();
      a = nullptr;  // the slot is dropped at compaction; iteration in progress skips it
    }
  if (!updating_) compact();
}

void ActionManager::removeAllFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (auto& a : e->actions)
    if (a) {
      Ptr<Action> keep = a;
      // The slot is emptied before stop runs, so code reached from stop no longer finds the
      // action; keep holds it alive until then.
      a = nullptr;
      keep->stop();
    }
  if (!updating_) compact();
}

void ActionManager::removeByTag(int tag, Node* target, bool all) {
  Entry* e = find(target);
  if (!e) return;
  for (auto& a : e->actions)
    if (a && a->getTag() == tag) {
      Ptr<Action> keep = a;
      a = nullptr;
      keep->stop();
      // Without all, just the first match in the order of adding goes.
      if (!all) break;
    }
  if (!updating_) compact();
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
  const Entry* e = find(target);
  if (!e) return nullptr;
  for (auto& a : e->actions)
    if (a && a->getTag() == tag) return a.get();
  return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
  const Entry* e = find(target);
  if (!e) return 0;
  // Emptied slots stay in the list until compaction and must not be counted.
  return std::count_if(e->actions.begin(), e->actions.end(), [](const Ptr<Action>& a) { return bool(a); });
}

void ActionManager::pauseTarget(Node* target) {
  // The pause belongs to the entry: a node without actions has nowhere to keep it, and it is lost
  // when the entry is dropped.
  if (Entry* e = find(target)) e->paused = true;
}
void ActionManager::resumeTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::removeAll() {
  for (std::size_t i = 0; i < entries_.size(); ++i) removeAllFromTarget(entries_[i].target);
  if (!updating_) compact();
}

// Drops emptied slots, then nodes left without actions, and rebuilds the index because the
// positions have shifted. It must not run inside an update, whose loops count on those positions
// staying put.
void ActionManager::compact() {
  for (auto& e : entries_) std::erase_if(e.actions, [](const Ptr<Action>& a) { return !a; });
  std::erase_if(entries_, [](const Entry& e) { return e.actions.empty(); });
  index_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].target] = i;
}

// Steps each unpaused node's actions in the order they were added. An action may call back into
// the manager, even into update itself; only the outermost call sets the step limits, clears
// updating_ and compacts.
void ActionManager::update(float dt) {
  bool outer = !updating_;
  updating_ = true;
  auto& guard = StepGuard::instance();
  // Only what ran before this update is stepped: entries and actions added meanwhile wait for the next.
  std::size_t count = entries_.size();
  if (outer)
    for (auto& e : entries_) e.stepped = e.actions.size();
  // Positions are used rather than iterators because an action that adds to a new node can make
  // entries_ reallocate. Once the guard reports over, the remaining nodes are left for a later
  // update.
  for (std::size_t i = 0; i < count && i < entries_.size() && !guard.over(); ++i) {
    // Looked at once per node, so an action that pauses its own node does not hold back that
    // node's other actions in this update.
    if (entries_[i].paused) continue;
    Ptr<Node> keep(entries_[i].target);  // an action may remove its own node
    for (std::size_t j = 0; j < entries_[i].stepped && j < entries_[i].actions.size(); ++j) {
      // A copy, not a reference: the slot may be emptied or moved while the action is running, and
      // the copy keeps the object alive until its step returns.
      Ptr<Action> action = entries_[i].actions[j];
      if (!action) continue;
      if (!guard.enter("action", entries_[i].target)) break;
      action->step(dt);
      if (i >= entries_.size() || j >= entries_[i].actions.size()) break;
      // A different or empty slot means the action was removed during its own step and has already
      // been stopped, so it must not be stopped again.
      if (entries_[i].actions[j] == action && action->isDone()) {
        entries_[i].actions[j] = nullptr;
        action->stop();
      }
    }
  }
  if (outer) {
    updating_ = false;
    compact();
  }
}

}  // namespace engine
