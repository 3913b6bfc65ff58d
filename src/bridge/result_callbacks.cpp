#include "bridge/result_callbacks.hpp"

#include "bridge/singleton.hpp"

VFIRUtilCallbackManager* VFIRUtilCallbackManager::instance() {
  return bridge::singleton<VFIRUtilCallbackManager>();
}

void VFIRUtilCallbackManager::purgeInstance() {
  bridge::purgeSingleton<VFIRUtilCallbackManager>();
}

void VFIRUtilCallbackManager::addFunc(std::string name, Func func) {
  // Move-assigned after the old one is gone, so that a function the old one held is destroyed first.
  auto& slot = slots_[std::move(name)];
  Func old = std::move(slot);
  slot = std::move(func);
}

void VFIRUtilCallbackManager::removeFunc(std::string name) {
  auto it = slots_.find(name);
  if (it != slots_.end()) it->second = nullptr;
}

void VFIRUtilCallbackManager::executeFunc(std::string name, Result result) {
  auto& slot = slots_[name];
  if (!slot) return;
  // Taken out before the call, so that the function may register again under its own name.
  Func func = std::move(slot);
  slot = nullptr;
  func(std::move(result));
}

std::size_t VFIRUtilCallbackManager::waiting(const std::string& name) const {
  auto it = slots_.find(name);
  return it == slots_.end() || !it->second ? 0 : 1;
}
