/*
 * Compares the store's version with the installed one and keeps the verdict in a flag on one
 * shared object. startAppCheck sets the flag to true, appCheckCallback turns it false when the
 * store's version is higher, and isAppNew reads it. A failed response leaves the flag as it was.
 */
#include "app/app_update_checker.hpp"

#include <cstdlib>

#include "app/util/common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/json.hpp"

namespace {
VAppUpdateChecker*& checkerPointer() {
  static VAppUpdateChecker* checker = nullptr;
  return checker;
}
constexpr long kOk = 200;
}  // namespace

VAppUpdateChecker* VAppUpdateChecker::sharedEngine() {
  auto& c = checkerPointer();
  if (!c) {
    c = new VAppUpdateChecker();
    c->retain();
  }
  return c;
}

void VAppUpdateChecker::end() {
  auto& c = checkerPointer();
  if (c) c->release();
  c = nullptr;
}

void VAppUpdateChecker::startAppCheck(const std::string&) {
  appNew_ = true;
}

void VAppUpdateChecker::jsondecode(const std::string& answer, std::string& out) {
  auto document = engine::json::parse(answer);
  if (!document) {
    out = "0.0";
    return;
  }
  out = engine::json::stringMember(*document, "version", "0.1");
}

void VAppUpdateChecker::appCheckCallback(const engine::HttpResponse* response) {
  if (!response || response->status != kOk || !response->succeeded) return;
  std::string store;
  jsondecode(response->body, store);
  std::string app = VLib::VDeviceBridgeEngine::sharedEngine()->getAppVer();
  std::vector<std::string> storeParts, appParts;
  VCommonUtil::split(store, ".", &storeParts);
  VCommonUtil::split(app, ".", &appParts);
  if (storeParts.size() != appParts.size()) {
    appNew_ = true;
    return;
  }
  // Parts are compared as numbers from the left, and the first difference decides: store "1.10"
  // against app "1.9" gives 10 over 9, so the flag turns false. As text, "1.10" would sort lower.
  for (std::size_t i = 0; i < storeParts.size(); ++i) {
    int s = std::atoi(storeParts[i].c_str()), a = std::atoi(appParts[i].c_str());
    if (s == a) continue;
    if (s > a) appNew_ = false;
    return;
  }
}
