/*
 * Keeps a lazily created manager and runs the pause or resume half of its held callback pairs in
 * list order.
 */
#include "app/resume_manager.hpp"

#include <algorithm>

namespace {
VResumeManager*& managerPointer() {
  static VResumeManager* manager = nullptr;
  return manager;
}
}  // namespace

VResumeManager* VResumeManager::instance() {
  auto& m = managerPointer();
  if (!m) {
    m = new VResumeManager();
    m->retain();
  }
  return m;
}

void VResumeManager::purgeInstance() {
  auto& m = managerPointer();
  if (m) m->release();
  // Cleared so that the next instance() builds a new manager with an empty list.
  m = nullptr;
}

void VResumeManager::addFunc(VResumeFunc* func) {
  if (func) funcs_.emplace_back(func);
}

void VResumeManager::removeFunc(VResumeFunc* func) {
  // Drops every entry with this pointer, so a pair added twice goes with one call.
  std::erase_if(funcs_, [func](const engine::Ptr<VResumeFunc>& f) { return f.get() == func; });
}

void VResumeManager::removeAllFunc() {
  funcs_.clear();
}

void VResumeManager::pause() {
  for (std::size_t i = 0; i < funcs_.size(); ++i) {
    engine::Ptr<VResumeFunc> f = funcs_[i];  // held: the callback may remove it
    if (f->pauseSelector) f->pauseSelector(f->pauseArgument);
  }
}

void VResumeManager::resume() {
  for (std::size_t i = 0; i < funcs_.size(); ++i) {
    engine::Ptr<VResumeFunc> f = funcs_[i];
    // An empty selector is skipped, since calling an empty std::function throws.
    if (f->resumeSelector) f->resumeSelector(f->resumeArgument);
  }
}
