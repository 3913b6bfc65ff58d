// The shell's analytics calls: a screen shown and a content chosen become named events for the
// analytics manager. Nothing comes back and nothing is stored.
#pragma once

#include <string>

class ECMTrackUtil {
 public:
  // "select_content" with "content_type" and "item_id", both strings (an empty one is still sent).
  static void fbTrackEvent(const std::string& contentType, const std::string& itemId);
  // "showScreen_" + name, without parameters.
  static void fbshowScreen(const std::string& screen);
  // The screen name, "_" and the number.
  static void fbshowScreen(const std::string& screen, int number);
  static void fbTrackEventWithItemParam(const std::string& event, int value);
  static void fbUnlockAchievement(const std::string& achievement);
  static void fbscreenTime(const std::string& screen, int seconds);
};
