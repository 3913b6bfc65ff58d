// A game-wide object, such as a game's options store: made on first use and held until purged, when
// the next use makes a fresh one.
#pragma once

#include "engine/ref.hpp"

namespace kit {

template <class T>
class Singleton : public engine::Ref {
 public:
  static T* instance() {
    if (!instance_) {
      instance_ = new T();
      instance_->retain();
    }
    return instance_;
  }
  static void purgeInstance() {
    if (instance_) instance_->release();
    instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace kit
