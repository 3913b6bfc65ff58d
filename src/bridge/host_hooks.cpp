#include "bridge/host_hooks.hpp"

#include "engine/director.hpp"

namespace bridge {
namespace {

HostHooks makeDefaults() {
  HostHooks h;
  h.endMainLoop = [] {};
  h.openURL = [](const std::string&) {};
  h.tensionDetect = [](const std::string&, const std::string&) { return -1; };
  return h;
}

}  // namespace

HostHooks& hostHooks() {
  static HostHooks hooks = makeDefaults();
  return hooks;
}

void resetHostHooks() {
  hostHooks() = makeDefaults();
}

void runAfter(double seconds, std::function<void()> work) {
  // Every wait has a key of its own, so that one never replaces another; all belong to one owner that
  // no node shares, so pausing or cleaning up a scene leaves them alone.
  static const int owner = 0;
  static unsigned long long next = 0;
  engine::Director::instance().scheduler().scheduleOnce([work = std::move(work)](float) { work(); }, &owner,
                                                        static_cast<float>(seconds),
                                                        "bridge.after." + std::to_string(next++));
}

}  // namespace bridge
