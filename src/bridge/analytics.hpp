#pragma once
// The native half of the app's usage analytics: events with or without parameters, screens, user
// properties and the collection switch, each one static call of the Java side's analytics class.

#include <map>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/value.hpp"

namespace analytics {
inline constexpr const char* kScreenPrefix = "showScreen_";
// The analytics service's predefined event and parameter names.
extern const std::vector<std::string> kEventNames;
extern const std::vector<std::string> kParameterNames;
inline constexpr const char* kEventSelectContent = "select_content";
inline constexpr const char* kEventUnlockAchievement = "unlock_achievement";
inline constexpr const char* kParamContentType = "content_type";
inline constexpr const char* kParamItemId = "item_id";
inline constexpr const char* kParamAchievementId = "achievement_id";
inline constexpr const char* kParamValue = "value";
}  // namespace analytics

class VFIRAnalyticsManager : public engine::Ref {
 public:
  static constexpr const char* kClassPath = "com/brunelt/lumeko/lib/firebase/VFIRAnalyticsManager";

  static VFIRAnalyticsManager* instance();
  static void purgeInstance();

  void logEvent(std::string name);
  // An empty map sends the event name alone.
  void logEvent(std::string name, std::map<std::string, int> params);
  void logEvent(std::string name, std::map<std::string, float> params);
  void logEvent(std::string name, std::map<std::string, std::string> params);
  void logEvent(std::string name, engine::ValueMap params);
  void screenView(std::string first, std::string second = "");
  void showScreen(std::string screen);
  void showScreen(std::string screen, std::map<std::string, int> params);
  void showScreen(std::string screen, std::map<std::string, float> params);
  void showScreen(std::string screen, std::map<std::string, std::string> params);
  static std::string bindInt(std::string prefix, std::vector<int> numbers);
  static std::string bindStr(std::string prefix, std::vector<std::string> texts);
  void setUserProperty(std::string name, std::string value);
  void setAnalyticsCollection(bool on);
};

extern "C" {
void VFIRAnalyticsManager_logEventJNI1(const std::string& name);
void VFIRAnalyticsManager_logEventJNI2(const std::string& name, const std::string& mapText);
void VFIRAnalyticsManager_screenViewJNI(const std::string& first, const std::string& second);
void VFIRAnalyticsManager_setUserPropertyJNI(const std::string& name, const std::string& value);
void VFIRAnalyticsManager_setAnalyticsCollectionJNI(bool on);
}
