/*
 * Connects the app to the host platform: the bridge singletons forward calls to JNI wrappers and
 * host hooks, and two managers queue callbacks for results that arrive later. Callers add entries
 * to a manager's queue, and each executeFunc call runs the oldest one with the delivered value and
 * then drops it. Results are therefore matched to entries purely by order, so entries must be
 * added in the order their results will arrive. An execute call on an empty queue does nothing.
 */
#include "bridge/activity_bridge.hpp"

#include <algorithm>

#include "bridge/device_bridge_engine.hpp"
#include "bridge/download_cache.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/map_text.hpp"
#include "bridge/singleton.hpp"

namespace {

// Runs the oldest entry and removes that very entry afterwards, wherever it now stands; holding a
// reference keeps it alive even when it removes itself while it runs.
template <class Entry, class Run>
void runOldest(std::deque<engine::Ptr<Entry>>& funcs, Run run) {
  if (funcs.empty()) return;
  engine::Ptr<Entry> front = funcs.front();
  run(*front);
  // The entry is looked up again because its callback may have added or removed entries, which
  // invalidates deque iterators and can shift positions. Only the first match is erased, so an
  // entry queued twice keeps its second turn.
  auto it = std::find(funcs.begin(), funcs.end(), front);
  if (it != funcs.end()) funcs.erase(it);
}

}  // namespace

VBridge* VBridge::instance() {
  return bridge::singleton<VBridge>();
}
void VBridge::purgeInstance() {
  bridge::purgeSingleton<VBridge>();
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
// The shorter overloads all end here, with empty strings for the texts they lack. Only the five
// strings go on to the JNI wrapper; the receiver and tag do not.
void VBridge::showBackDialogWithTarget(void*, int, std::string title, std::string message, std::string first,
                                       std::string second, std::string third) {
  showBackDialogJNI(title, message, first, second, third);
}

EBridge* EBridge::instance() {
  return bridge::singleton<EBridge>();
}
void EBridge::purgeInstance() {
  bridge::purgeSingleton<EBridge>();
}
bool EBridge::isOldKiyakuAgree() {
  return isOldKiyakuAgreeJNI();
}

// Runs the detector on the saved recording, then reads the number from the file whose path it was
// given. A negative detector code is returned as it is, and the output file is then not read.
int EBridge::analyzeTensionFromStorage() {
  std::string caches = VLib::VDeviceBridgeEngine::sharedEngine()->getCachesDirectoryPath();
  std::string wav = caches + "/Records/recording_save.wav";
  std::string out = caches + "/tension_out.txt";
  int rc = bridge::hostHooks().tensionDetect(wav, out);
  if (rc < 0) return rc;
  return readTensionOutputFile(out);
}

// The result is the number after the last comma, cut toward zero: "12,3.7" gives 3. Text without a
// comma, including empty text, gives kBadResultFile.
int EBridge::readTensionOutputFile(std::string path) {
  std::string text = bridge::readTextFile(path);
  std::size_t comma = text.rfind(',');
  if (comma == std::string::npos) return kBadResultFile;
  double value = bridge::leadingDouble(text.substr(comma + 1));
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  // Converting a double outside the int range would be undefined.
  if (!(value > -2147483648.0 && value < 2147483648.0)) return kBadResultFile;
  return static_cast<int>(value);
}

engine::Ptr<VBridgeCallbackFunc> VBridgeCallbackFunc::create(Func func) {
  return engine::make<VBridgeCallbackFunc>(std::move(func));
}

VBridgeCallbackManager* VBridgeCallbackManager::instance() {
  return bridge::singleton<VBridgeCallbackManager>();
}
void VBridgeCallbackManager::purgeInstance() {
  bridge::purgeSingleton<VBridgeCallbackManager>();
}

void VBridgeCallbackManager::addFunc(engine::Ptr<VBridgeCallbackFunc> func) {
  if (func) funcs_.push_back(std::move(func));
}

// Compares by pointer and removes each occurrence, unlike a run, which uses up one.
void VBridgeCallbackManager::removeFunc(const engine::Ptr<VBridgeCallbackFunc>& func) {
  funcs_.erase(std::remove(funcs_.begin(), funcs_.end(), func), funcs_.end());
}

// The argument is handed over as a raw pointer, so the caller must keep it alive for the whole
// call. An entry with an empty function is still used up.
void VBridgeCallbackManager::executeFunc(bridge::Object* argument) {
  runOldest(funcs_, [&](VBridgeCallbackFunc& entry) {
    if (entry.func) entry.func(argument);
  });
}

void VBridgeCallbackManager::executeFunc(int value) {
  // A new boxed integer, held here while the entry runs; the entry may keep it.
  engine::Ptr<bridge::Integer> boxed = engine::make<bridge::Integer>(value);
  executeFunc(boxed.get());
}

// The target is held as a raw pointer, so it must stay alive until the entry has run or been
// removed. The argument is held by reference count.
engine::Ptr<EBridgeCallbackFunc> EBridgeCallbackFunc::create(bridge::Object* target, Selector selector,
                                                             engine::Ptr<bridge::Object> argument) {
  auto func = engine::make<EBridgeCallbackFunc>();
  func->target = target;
  func->selector = selector;
  func->argument = std::move(argument);
  return func;
}

EBridgeCallbackManager* EBridgeCallbackManager::instance() {
  return bridge::singleton<EBridgeCallbackManager>();
}
void EBridgeCallbackManager::purgeInstance() {
  bridge::purgeSingleton<EBridgeCallbackManager>();
}

void EBridgeCallbackManager::addFunc(engine::Ptr<EBridgeCallbackFunc> func) {
  if (func) funcs_.push_back(std::move(func));
}

void EBridgeCallbackManager::removeFunc(const engine::Ptr<EBridgeCallbackFunc>& func) {
  funcs_.erase(std::remove(funcs_.begin(), funcs_.end(), func), funcs_.end());
}

void EBridgeCallbackManager::executeFunc(int value) {
  runOldest(funcs_, [&](EBridgeCallbackFunc& entry) {
    // Replaces any argument given at creation, so the selector receives the boxed value. Storing
    // it in the entry keeps the box alive during the call.
    entry.argument = engine::make<bridge::Integer>(value);
    // With no target or selector the call is skipped, yet the entry still leaves the queue.
    if (entry.target && entry.selector) (entry.target->*entry.selector)(entry.argument.get());
  });
}
