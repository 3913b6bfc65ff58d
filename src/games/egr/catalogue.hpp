// The greeting game's library: fourteen greeting patterns of one to three stories, thirty-six stories
// of eight pages, and what differs from story to story apart from the pictures and sounds themselves:
// the names in the file names, how long each page stays and fades, which pages speak, play an effect
// or record, and how much talking the recording page waits for. The packs EGR0 to EGR13 are written
// to fit these tables.
#pragma once

#include <array>
#include <string>

#include "engine/ref.hpp"
#include "games/kit/game_util.hpp"

namespace egr {
inline constexpr int kPatterns = 14;
inline constexpr int kStories = 36;
inline constexpr int kPages = 8;
inline constexpr int kColumns = 12;  // page columns of the per-page tables; 1 to 8 are used
inline constexpr int kRecordingPage = 5;
inline constexpr int kItemsPerPattern = 3;
inline constexpr int kNoStory = -1;

inline constexpr bool isPattern(int p) {
  return p >= 0 && p < kPatterns;
}
inline constexpr bool isStory(int s) {
  return s >= 0 && s < kStories;
}
}  // namespace egr

class EGRUtil : public engine::Ref, public kit::PackPaths<EGRUtil> {
 public:
  static constexpr const char* kWord = "EGR";
  static constexpr const char* kImages = "EGR/images/";
  static constexpr const char* kSounds = "EGR/sounds/";

  using Table = std::array<float, egr::kStories * egr::kColumns>;
  using Flags = std::array<int, egr::kStories * egr::kColumns>;
  static const Table PageDelayTimes;
  static const Table PageTransitionTimes;
  static const Flags IsPlaySE;
  static const Flags IsPlayVoice;
  static const Flags IsRecVoice;
  static const Flags RecVoiceLength;
  // The title's items: the story of item 1, 2 and 3 of each pattern, kNoStory where it has none.
  static const std::array<std::array<int, egr::kItemsPerPattern>, egr::kPatterns> PatternStories;

  // Empty for a number outside the library.
  static std::string getPatternName(int pattern);
  static std::string getStoryName(int story);
  static bool hasOriginalTitleBackground(int pattern) { return pattern == 4 || pattern == 6; }
  static bool hasOriginalTheme(int story) { return story == 4 || story == 10; }
  // 8 for a story of the library, 10 otherwise.
  static int getMaxPageNo(int story) { return egr::isStory(story) ? egr::kPages : 10; }
  // Unchecked: callers pass a story of the library and a page 1 to 8.
  static float getPageDelayTime(int story, int page) { return PageDelayTimes[cell(story, page)]; }
  static float getPageTransitionTime(int story, int page) { return PageTransitionTimes[cell(story, page)]; }
  static int getIsPlaySE(int story, int page) { return IsPlaySE[cell(story, page)]; }
  static int getIsPlayVoice(int story, int page) { return IsPlayVoice[cell(story, page)]; }
  static int getIsRecVoice(int story, int page) { return IsRecVoice[cell(story, page)]; }
  static int getRecVoiceLength(int story, int page) { return RecVoiceLength[cell(story, page)]; }
  // How many stories the title offers for a pattern (1 to 3; 0 outside the library).
  static int storyCount(int pattern);

  // The downloaded pattern pack "EGR<n>/<folder><file>" and a story's "EGR<n>/<folder><story>/<file>".
  static std::string getPatternResourcesPathByDownload(int pattern, std::string folder, std::string file);
  static std::string getResourcesPathByDownload(int pattern, std::string folder, int story, std::string file);
  static std::string getPatternResourcesPathByLocal(int pattern, std::string folder, std::string file);
  static std::string getResourcesPathByLocal(int pattern, std::string folder, int story, std::string file);

  // "egr_<story>_page_NN.png", "egr_<story>_voice_NN.mp3", "egr_<story>_se_NN.mp3", "egr_<story>_theme.mp3".
  static std::string pageImageFile(int story, int page);
  static std::string voiceFile(int story, int page);
  static std::string effectFile(int story, int page);
  static std::string themeFile(int story);

 private:
  static constexpr int cell(int story, int page) { return story * egr::kColumns + page; }
};
