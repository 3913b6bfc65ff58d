// Decides whether the installed app is the newest one, from a store-version lookup's JSON answer. No
// request is sent in this app: the answer handler is what a request's completion would call.
#pragma once

#include <string>

#include "engine/http.hpp"
#include "engine/ref.hpp"

class VAppUpdateChecker : public engine::Ref {
 public:
  static VAppUpdateChecker* sharedEngine();
  static void end();

  // The lookup's address; the application id is appended to it. The host is a setting.
  static constexpr const char* kDefaultBaseUrl = "http://localhost/api/market?app=";

  void setBaseUrl(std::string url) { baseUrl_ = std::move(url); }
  const std::string& baseUrl() const { return baseUrl_; }
  void startAppCheck(const std::string& applicationId);
  void appCheckCallback(const engine::HttpResponse* response);
  void callbackError() {}
  // The store's version from the answer: its "version", "0.1" without one, "0.0" for no JSON.
  virtual void jsondecode(const std::string& answer, std::string& out);
  bool isAppNew() const { return appNew_; }

 private:
  bool appNew_ = true;
  std::string baseUrl_ = kDefaultBaseUrl;
};
