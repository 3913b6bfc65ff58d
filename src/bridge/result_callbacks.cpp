#include "bridge/result_callbacks.hpp"

#include "bridge/singleton.hpp"

VFIRUtilCallbackManager* VFIRUtilCallbackManager::instance() {
  return bridge::singleton<VFIRUtilCallbackManager>();
}

void VFIRUtilCallbackManager::purgeInstance() {
  bridge::purgeSingleton<VFIRUtilCallbackManager>();
}

void VFIRUtilCallbackManager::addFunc(std::string name, Func func) {
  auto& slot = slots_[std::move(name)];
  slot.clear();
  slot.push_back(std::move(func));
}

void VFIRUtilCallbackManager::queueFunc(std::string name, Func func) {
  slots_[std::move(name)].push_back(std::move(func));
}

void VFIRUtilCallbackManager::dropNewest(const std::string& name) {
  auto it = slots_.find(name);
  if (it != slots_.end() && !it->second.empty()) it->second.pop_back();
}

void VFIRUtilCallbackManager::removeFunc(std::string name) {
  auto it = slots_.find(name);
  if (it != slots_.end()) it->second.clear();
}

void VFIRUtilCallbackManager::executeFunc(std::string name, Result result) {
  auto& slot = slots_[name];
  if (slot.empty()) return;
  // Taken out before the call, so that the function may register again under its own name.
  Func func = std::move(slot.front());
  slot.pop_front();
  if (func) func(std::move(result));
}

std::size_t VFIRUtilCallbackManager::waiting(const std::string& name) const {
  auto it = slots_.find(name);
  return it == slots_.end() ? 0 : it->second.size();
}
