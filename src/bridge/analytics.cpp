/*
 * Passes analytics calls straight on to static methods of one Java class and keeps no state
 * between them. Parameter maps of four value types meet in one template, which flattens them to a
 * single text, so the Java side needs just two forms of `logEvent`. `showScreen` is an ordinary
 * event with a prefixed name and takes that same path, while `screenView` has a Java method of its
 * own.
 */
#include "bridge/analytics.hpp"

#include <memory>

#include "bridge/map_text.hpp"
#include "bridge/singleton.hpp"
#include "bridge/transport.hpp"

namespace analytics {
// Kept in alphabetical order. The `extern` declaration in the header is what makes this list
// visible elsewhere, as a namespace-level `const` is otherwise private to its file. It is filled
// during static initialisation, so initialisers of globals in other files must not rely on it.
// `logEvent` does not check names against it, and other names are sent as they are.
const std::vector<std::string> kEventNames = {"add_payment_info",
                                              "add_to_cart",
                                              "add_to_wishlist",
                                              "app_open",
                                              "begin_checkout",
                                              "ecommerce_purchase",
                                              "generate_lead",
                                              "join_group",
                                              "level_up",
                                              "login",
                                              "post_score",
                                              "present_offer",
                                              "purchase_refund",
                                              "search",
                                              "select_content",
                                              "share",
                                              "sign_up",
                                              "spend_virtual_currency",
                                              "tutorial_begin",
                                              "tutorial_complete",
                                              "unlock_achievement",
                                              "view_item",
                                              "view_item_list",
                                              "view_search_results"};
// Also alphabetical. The `kParam` constants in the header repeat four of these names as separate
// literals, so a changed spelling has to be made in both places.
const std::vector<std::string> kParameterNames = {"achievement_id",
                                                  "character",
                                                  "content_type",
                                                  "coupon",
                                                  "currency",
                                                  "destination",
                                                  "end_date",
                                                  "flight_number",
                                                  "group_id",
                                                  "item_category",
                                                  "item_id",
                                                  "item_location_id",
                                                  "item_name",
                                                  "level",
                                                  "location",
                                                  "number_of_nights",
                                                  "number_of_passengers",
                                                  "number_of_rooms",
                                                  "origin",
                                                  "price",
                                                  "quantity",
                                                  "score",
                                                  "search_term",
                                                  "shipping",
                                                  "sign_up_method",
                                                  "start_date",
                                                  "tax",
                                                  "transaction_id",
                                                  "travel_class",
                                                  "value",
                                                  "virtual_currency_name"};
}  // namespace analytics

namespace {
// JNI signatures: one or two Java strings in, nothing returned. The signature selects between the
// two Java overloads of `logEvent`, so it must agree with the number of arguments passed.
constexpr const char* kOneText = "(Ljava/lang/String;)V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";

// Works for any map that has `empty()` and a matching `convertParamsToString` overload. A further
// parameter type therefore needs a conversion there and a `logEvent` overload here, but no new
// Java call.
template <class Map>
void sendEvent(const std::string& name, const Map& params) {
  if (params.empty())
    VFIRAnalyticsManager_logEventJNI1(name);
  else
    VFIRAnalyticsManager_logEventJNI2(name, VFIRUtil::convertParamsToString(params));
}
}  // namespace

extern "C" {
// Functions with C linkage cannot be overloaded, hence the numbered names for the two forms of one
// Java method. The `std::string` references still limit them to C++ callers.
void VFIRAnalyticsManager_logEventJNI1(const std::string& name) {
  bridge::callJavaVoid(VFIRAnalyticsManager::kClassPath, "logEvent", kOneText, name);
}
void VFIRAnalyticsManager_logEventJNI2(const std::string& name, const std::string& mapText) {
  bridge::callJavaVoid(VFIRAnalyticsManager::kClassPath, "logEvent", kTwoTexts, name, mapText);
}
// The second text is passed even when the caller left it at its empty default, because the Java
// method takes two strings.
void VFIRAnalyticsManager_screenViewJNI(const std::string& first, const std::string& second) {
  bridge::callJavaVoid(VFIRAnalyticsManager::kClassPath, "screenView", kTwoTexts, first, second);
}
void VFIRAnalyticsManager_setUserPropertyJNI(const std::string& name, const std::string& value) {
  bridge::callJavaVoid(VFIRAnalyticsManager::kClassPath, "setUserProperty", kTwoTexts, name, value);
}
// `Z` is the JNI code for a boolean, so the argument has to stay a `bool` and not become an
// integer.
void VFIRAnalyticsManager_setAnalyticsCollectionJNI(bool on) {
  bridge::callJavaVoid(VFIRAnalyticsManager::kClassPath, "setAnalyticsCollection", "(Z)V", on);
}
}

VFIRAnalyticsManager* VFIRAnalyticsManager::instance() {
  return bridge::singleton<VFIRAnalyticsManager>();
}
// The class has no fields, so purging it loses no analytics settings on the native side.
void VFIRAnalyticsManager::purgeInstance() {
  bridge::purgeSingleton<VFIRAnalyticsManager>();
}

void VFIRAnalyticsManager::logEvent(std::string name) {
  VFIRAnalyticsManager_logEventJNI1(name);
}
void VFIRAnalyticsManager::logEvent(std::string name, std::map<std::string, int> params) {
  sendEvent(name, params);
}
void VFIRAnalyticsManager::logEvent(std::string name, std::map<std::string, float> params) {
  sendEvent(name, params);
}
void VFIRAnalyticsManager::logEvent(std::string name, std::map<std::string, std::string> params) {
  sendEvent(name, params);
}
// The form for parameters of mixed types in one event; the other maps hold a single value type
// each.
void VFIRAnalyticsManager::logEvent(std::string name, engine::ValueMap params) {
  sendEvent(name, params);
}
void VFIRAnalyticsManager::screenView(std::string first, std::string second) {
  VFIRAnalyticsManager_screenViewJNI(first, second);
}
// `showScreen("Title")` logs the event `showScreen_Title`. It does not call `screenView`, so the
// two are reported through different Java methods.
void VFIRAnalyticsManager::showScreen(std::string screen) {
  logEvent(analytics::kScreenPrefix + screen);
}
// The map's value type picks the `logEvent` overload, and an empty map ends up as the plain event
// without parameters.
void VFIRAnalyticsManager::showScreen(std::string screen, std::map<std::string, int> params) {
  logEvent(analytics::kScreenPrefix + screen, std::move(params));
}
void VFIRAnalyticsManager::showScreen(std::string screen, std::map<std::string, float> params) {
  logEvent(analytics::kScreenPrefix + screen, std::move(params));
}
void VFIRAnalyticsManager::showScreen(std::string screen, std::map<std::string, std::string> params) {
  logEvent(analytics::kScreenPrefix + screen, std::move(params));
}

// Numbers become decimal text and are joined by `bindStr`: prefix `stage` with 3 and 12 gives
// `stage_3_12`, and -1 would add `_-1`.
std::string VFIRAnalyticsManager::bindInt(std::string prefix, std::vector<int> numbers) {
  std::vector<std::string> texts;
  for (int n : numbers) texts.push_back(std::to_string(n));
  return bindStr(std::move(prefix), std::move(texts));
}

// Each text brings its own leading underscore, so an empty list returns the prefix unchanged and
// an empty text still adds an underscore: `p` with `a`, an empty text and `b` gives `p_a__b`.
// Underscores inside a text are not escaped, so the result cannot be split back reliably.
std::string VFIRAnalyticsManager::bindStr(std::string prefix, std::vector<std::string> texts) {
  for (const auto& text : texts) prefix += "_" + text;
  return prefix;
}

void VFIRAnalyticsManager::setUserProperty(std::string name, std::string value) {
  VFIRAnalyticsManager_setUserPropertyJNI(name, value);
}
// The switch is only forwarded; no copy is kept here that could be asked for the current setting.
void VFIRAnalyticsManager::setAnalyticsCollection(bool on) {
  VFIRAnalyticsManager_setAnalyticsCollectionJNI(on);
}
