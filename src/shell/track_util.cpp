/*
 * Forwards the shell's events to the shared analytics manager under fixed event and parameter
 * names. The numbered screen overload first builds one combined name and then goes through the
 * plain one, so both kinds of screen share a single path.
 */
#include "shell/track_util.hpp"

#include <map>

#include "bridge/analytics.hpp"

namespace {
constexpr const char* kScreenTimePrefix = "screen_time_";
}

void ECMTrackUtil::fbTrackEvent(const std::string& contentType, const std::string& itemId) {
  std::map<std::string, std::string> params{{analytics::kParamContentType, contentType},
                                            {analytics::kParamItemId, itemId}};
  VFIRAnalyticsManager::instance()->logEvent(analytics::kEventSelectContent, std::move(params));
}

void ECMTrackUtil::fbshowScreen(const std::string& screen) {
  VFIRAnalyticsManager::instance()->showScreen(screen);
}

void ECMTrackUtil::fbshowScreen(const std::string& screen, int number) {
  fbshowScreen(VFIRAnalyticsManager::bindInt(screen, {number}));
}

void ECMTrackUtil::fbTrackEventWithItemParam(const std::string& event, int value) {
  // The map is spelled out as string to int, so the value goes out as a number and not as text.
  VFIRAnalyticsManager::instance()->logEvent(event,
                                             std::map<std::string, int>{{analytics::kParamValue, value}});
}

void ECMTrackUtil::fbUnlockAchievement(const std::string& achievement) {
  VFIRAnalyticsManager::instance()->logEvent(
      analytics::kEventUnlockAchievement,
      std::map<std::string, std::string>{{analytics::kParamAchievementId, achievement}});
}

void ECMTrackUtil::fbscreenTime(const std::string& screen, int seconds) {
  // The screen becomes part of the event name: "menu" with 12 seconds gives the event
  // "screen_time_menu" with the value 12.
  VFIRAnalyticsManager::instance()->logEvent(kScreenTimePrefix + screen,
                                             std::map<std::string, int>{{analytics::kParamValue, seconds}});
}
