#include "bridge/activity_bridge.hpp"

#include <algorithm>

#include "bridge/device_bridge_engine.hpp"
#include "bridge/download_cache.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/map_text.hpp"

namespace {

template <class T>
std::unique_ptr<T>& single() {
  static std::unique_ptr<T> instance;
  return instance;
}

template <class T>
T* instanceOf() {
  auto& p = single<T>();
  if (!p) p = std::make_unique<T>();
  return p.get();
}

// Runs the oldest entry and removes that very entry afterwards, wherever it now stands; holding a
// reference keeps it alive even when it removes itself while it runs.
template <class Entry, class Run>
void runOldest(std::deque<std::shared_ptr<Entry>>& funcs, Run run) {
  if (funcs.empty()) return;
  std::shared_ptr<Entry> front = funcs.front();
  run(*front);
  auto it = std::find(funcs.begin(), funcs.end(), front);
  if (it != funcs.end()) funcs.erase(it);
}

}  // namespace

VBridge* VBridge::instance() {
  return instanceOf<VBridge>();
}
void VBridge::purgeInstance() {
  single<VBridge>().reset();
}
void VBridge::addFuchiView() {
  addFuchiViewJNI();
}
void VBridge::removeFuchiView() {
  removeFuchiViewJNI();
}
void VBridge::hideSystemUI() {
  hideSystemUIJNI();
}
void VBridge::checkPermission() {
  checkPermissionJNI();
}
bool VBridge::isTablet() {
  return isTabletJNI();
}
void VBridge::showBackDialogWithTarget(void* receiver, int tag, std::string title, std::string message) {
  showBackDialogWithTarget(receiver, tag, std::move(title), std::move(message), "", "", "");
}
void VBridge::showBackDialogWithTarget(void* receiver, int tag, std::string title, std::string message,
                                       std::string first) {
  showBackDialogWithTarget(receiver, tag, std::move(title), std::move(message), std::move(first), "", "");
}
void VBridge::showBackDialogWithTarget(void* receiver, int tag, std::string title, std::string message,
                                       std::string first, std::string second) {
  showBackDialogWithTarget(receiver, tag, std::move(title), std::move(message), std::move(first),
                           std::move(second), "");
}
void VBridge::showBackDialogWithTarget(void*, int, std::string title, std::string message, std::string first,
                                       std::string second, std::string third) {
  showBackDialogJNI(title, message, first, second, third);
}

EBridge* EBridge::instance() {
  return instanceOf<EBridge>();
}
void EBridge::purgeInstance() {
  single<EBridge>().reset();
}
bool EBridge::isOldKiyakuAgree() {
  return isOldKiyakuAgreeJNI();
}

int EBridge::analyzeTensionFromStorage() {
  std::string caches = VLib::VDeviceBridgeEngine::sharedEngine()->getCachesDirectoryPath();
  std::string wav = caches + "/Records/recording_save.wav";
  std::string out = caches + "/tension_out.txt";
  int rc = bridge::hostHooks().tensionDetect(wav, out);
  if (rc < 0) return rc;
  return readTensionOutputFile(out);
}

int EBridge::readTensionOutputFile(std::string path) {
  std::string text = bridge::readTextFile(path);
  std::size_t comma = text.rfind(',');
  if (comma == std::string::npos) return kBadResultFile;
  double value = bridge::leadingDouble(text.substr(comma + 1));
  if (!(value > -2147483648.0 && value < 2147483648.0)) return kBadResultFile;
  return static_cast<int>(value);
}

std::shared_ptr<VBridgeCallbackFunc> VBridgeCallbackFunc::create(Func func) {
  return std::make_shared<VBridgeCallbackFunc>(std::move(func));
}

VBridgeCallbackManager* VBridgeCallbackManager::instance() {
  return instanceOf<VBridgeCallbackManager>();
}
void VBridgeCallbackManager::purgeInstance() {
  single<VBridgeCallbackManager>().reset();
}

void VBridgeCallbackManager::addFunc(std::shared_ptr<VBridgeCallbackFunc> func) {
  if (func) funcs_.push_back(std::move(func));
}

void VBridgeCallbackManager::removeFunc(const std::shared_ptr<VBridgeCallbackFunc>& func) {
  funcs_.erase(std::remove(funcs_.begin(), funcs_.end(), func), funcs_.end());
}

void VBridgeCallbackManager::executeFunc(bridge::Object* argument) {
  runOldest(funcs_, [&](VBridgeCallbackFunc& entry) {
    if (entry.func) entry.func(argument);
  });
}

void VBridgeCallbackManager::executeFunc(int value) {
  bridge::Integer boxed(value);
  executeFunc(&boxed);
}

std::shared_ptr<EBridgeCallbackFunc> EBridgeCallbackFunc::create(bridge::Object* target, Selector selector,
                                                                 std::shared_ptr<bridge::Object> argument) {
  auto func = std::make_shared<EBridgeCallbackFunc>();
  func->target = target;
  func->selector = selector;
  func->argument = std::move(argument);
  return func;
}

EBridgeCallbackManager* EBridgeCallbackManager::instance() {
  return instanceOf<EBridgeCallbackManager>();
}
void EBridgeCallbackManager::purgeInstance() {
  single<EBridgeCallbackManager>().reset();
}

void EBridgeCallbackManager::addFunc(std::shared_ptr<EBridgeCallbackFunc> func) {
  if (func) funcs_.push_back(std::move(func));
}

void EBridgeCallbackManager::removeFunc(const std::shared_ptr<EBridgeCallbackFunc>& func) {
  funcs_.erase(std::remove(funcs_.begin(), funcs_.end(), func), funcs_.end());
}

void EBridgeCallbackManager::executeFunc(int value) {
  runOldest(funcs_, [&](EBridgeCallbackFunc& entry) {
    entry.argument = std::make_shared<bridge::Integer>(value);
    if (entry.target && entry.selector) (entry.target->*entry.selector)(entry.argument.get());
  });
}
