#pragma once
// The two small bridges to the app's own Java classes (the activity's border view, system UI, tablet
// test, permission and back dialog; the earlier terms agreement and the tension of the stored
// recording) and the two queues of one-shot callbacks that an integer result from Java runs.

#include <deque>
#include <functional>
#include <string>

#include "bridge/delegates.hpp"
#include "engine/ref.hpp"

namespace bridge {
// What the callback queues carry: any engine object, and an integer result boxed as one.
using Object = engine::Ref;
class Integer : public engine::Ref {
 public:
  explicit Integer(int v) : value(v) {}
  int value;
};
}  // namespace bridge

class VBridge : public engine::Ref {
 public:
  static VBridge* instance();
  static void purgeInstance();

  void addFuchiView();
  void removeFuchiView();
  void hideSystemUI();
  void checkPermission();
  bool isTablet();
  bool is4inchDisplay() { return false; }
  void inquiry() {}
  // The answer comes back as the custom event "backkeyDialogClosed_yes" or "backkeyDialogClosed_no".
  void showBackDialogWithTarget(void* receiver, int tag, std::string title, std::string message);
  void showBackDialogWithTarget(void* receiver, int tag, std::string title, std::string message,
                                std::string first);
  void showBackDialogWithTarget(void* receiver, int tag, std::string title, std::string message,
                                std::string first, std::string second);
  void showBackDialogWithTarget(void* receiver, int tag, std::string title, std::string message,
                                std::string first, std::string second, std::string third);
};

class EBridge : public engine::Ref {
 public:
  static constexpr int kBadResultFile = -92;

  static EBridge* instance();
  static void purgeInstance();

  bool isOldKiyakuAgree();
  // The tension of the stored recording, or the analysis's negative code, or -92 for a bad result file.
  int analyzeTensionFromStorage();
  // A result line is the recording's path, a comma and the value; the value is what follows the last
  // comma, so a path that holds a comma still reads.
  int readTensionOutputFile(std::string path);
  bool isOpenNewiOSReview() { return false; }
  void openNewiOSReview() {}
};

class VBridgeCallbackFunc : public engine::Ref {
 public:
  using Func = std::function<void(bridge::Object*)>;
  static engine::Ptr<VBridgeCallbackFunc> create(Func func);
  explicit VBridgeCallbackFunc(Func f) : func(std::move(f)) {}
  Func func;
};

class VBridgeCallbackManager : public engine::Ref {
 public:
  static VBridgeCallbackManager* instance();
  static void purgeInstance();

  void addFunc(engine::Ptr<VBridgeCallbackFunc> func);
  void removeFunc(const engine::Ptr<VBridgeCallbackFunc>& func);
  // Runs the oldest entry with `argument` and then removes that entry. An empty queue does nothing; an
  // entry that removes itself, or adds others, while it runs leaves the queue consistent.
  void executeFunc(bridge::Object* argument);
  // The Java side's integer result: boxed, then run as above.
  void executeFunc(int value);
  std::size_t size() const { return funcs_.size(); }

 private:
  std::deque<engine::Ptr<VBridgeCallbackFunc>> funcs_;
};

class EBridgeCallbackFunc : public engine::Ref {
 public:
  using Selector = void (bridge::Object::*)(bridge::Object*);
  static engine::Ptr<EBridgeCallbackFunc> create(bridge::Object* target, Selector selector,
                                                 engine::Ptr<bridge::Object> argument);
  bridge::Object* target = nullptr;
  Selector selector = nullptr;
  engine::Ptr<bridge::Object> argument;
};

class EBridgeCallbackManager : public engine::Ref {
 public:
  static EBridgeCallbackManager* instance();
  static void purgeInstance();

  void addFunc(engine::Ptr<EBridgeCallbackFunc> func);
  void removeFunc(const engine::Ptr<EBridgeCallbackFunc>& func);
  void executeFunc(int value);
  std::size_t size() const { return funcs_.size(); }

 private:
  std::deque<engine::Ptr<EBridgeCallbackFunc>> funcs_;
};
