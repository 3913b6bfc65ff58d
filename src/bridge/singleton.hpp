#pragma once
// The bridge's process-wide objects are engine objects held by the engine's own pointer: the first use
// makes the one instance, a purge releases it, and the next use makes a new one.

#include "engine/ref.hpp"

namespace bridge {

template <class T>
engine::Ptr<T>& singletonSlot() {
  static engine::Ptr<T> instance;
  return instance;
}

template <class T>
T* singleton() {
  auto& p = singletonSlot<T>();
  if (!p) p = new T();
  return p.get();
}

template <class T>
void purgeSingleton() {
  singletonSlot<T>() = nullptr;
}

}  // namespace bridge
