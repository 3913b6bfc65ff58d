// A list of pause-and-resume callback pairs, so that a set of objects can be paused and resumed with one
// call each.
#pragma once

#include <functional>
#include <vector>

#include "engine/ref.hpp"

class VResumeFunc : public engine::Ref {
 public:
  using Selector = std::function<void(engine::Ref* sender)>;
  VResumeFunc(engine::Ref* target, Selector pause, Selector resume, engine::Ref* pauseArgument,
              engine::Ref* resumeArgument)
      : target(target),
        pauseSelector(std::move(pause)),
        resumeSelector(std::move(resume)),
        pauseArgument(pauseArgument),
        resumeArgument(resumeArgument) {}
  static engine::Ptr<VResumeFunc> create(engine::Ref* target, Selector pause, Selector resume,
                                         engine::Ref* pauseArgument, engine::Ref* resumeArgument) {
    return engine::make<VResumeFunc>(target, std::move(pause), std::move(resume), pauseArgument,
                                     resumeArgument);
  }
  // Binds member functions of the target.
  template <class T>
  static engine::Ptr<VResumeFunc> create(T* target, void (T::*pause)(engine::Ref*),
                                         void (T::*resume)(engine::Ref*), engine::Ref* pauseArgument,
                                         engine::Ref* resumeArgument) {
    return create(
        target, [target, pause](engine::Ref* s) { (target->*pause)(s); },
        [target, resume](engine::Ref* s) { (target->*resume)(s); }, pauseArgument, resumeArgument);
  }

  engine::Ref* target;  // not held
  Selector pauseSelector, resumeSelector;
  engine::Ref* pauseArgument;  // not held
  engine::Ref* resumeArgument;
};

class VResumeManager : public engine::Ref {
 public:
  static VResumeManager* instance();
  static void purgeInstance();

  void addFunc(VResumeFunc* func);
  void removeFunc(VResumeFunc* func);
  void removeAllFunc();
  // Walk the list in order, reading its length anew after each call.
  void pause();
  void resume();
  std::size_t count() const { return funcs_.size(); }

 private:
  std::vector<engine::Ptr<VResumeFunc>> funcs_;
};
