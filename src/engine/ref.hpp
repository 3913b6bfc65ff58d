// Reference counting for everything that lives in the scene graph: a node stays alive while any Ptr
// holds it, so a node may remove itself, or replace the scene, from inside its own callback.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() const { ++count_; }
  void release() const {
    if (--count_ == 0) delete this;
  }
  std::size_t referenceCount() const { return count_; }

 private:
  mutable std::size_t count_ = 0;
};

// An owning pointer to a Ref; copies share ownership.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* p) : p_(p) {  // NOLINT: implicit on purpose, `Ptr<Node> n = new Sprite` reads naturally
    if (p_) p_->retain();
  }
  Ptr(const Ptr& o) : Ptr(o.p_) {}
  Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ptr(const Ptr<U>& o) : Ptr(o.get()) {}
  ~Ptr() {
    if (p_) p_->release();
  }
  Ptr& operator=(Ptr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  friend bool operator==(const Ptr& a, const Ptr& b) { return a.p_ == b.p_; }
  friend bool operator==(const Ptr& a, const T* b) { return a.p_ == b; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
Ptr<T> make(Args&&... args) {
  return Ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
