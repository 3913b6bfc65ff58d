// The reader's library: nineteen stories of eight pages, and what differs from story to story apart
// from the pictures and sounds themselves: the word in every file name, the subtitle lines and the
// narration parts of each page, when the opening's chime follows the title narration, and which
// closing sound the last page plays and when. The content packs EPS0 to EPS18 are written to fit.
#pragma once

#include <array>
#include <string>

#include "engine/ref.hpp"
#include "games/kit/game_util.hpp"

namespace eps {
inline constexpr int kStories = 19;
inline constexpr int kPages = 8;          // story pages 1 to 8; 0 is the title, 9 the closing picture
inline constexpr int kTableColumns = 18;  // page columns of the per-page tables
inline constexpr int kClosingPage = kPages + 1;
inline constexpr bool isStory(int code) {
  return code >= 0 && code < kStories;
}

// The sound the last page plays after its narration has started.
enum class LastPageSound { None = 1, Chime = 2, Fanfare = 3 };

struct Story {
  const char* name;
  float titleSoundTime;  // seconds from the title narration to the opening's chime
  int lastPageSoundType;
  float lastPageSoundTime;  // seconds from the last page's narration; -1 with no sound
};
}  // namespace eps

class EPSUtil : public engine::Ref, public kit::PackPaths<EPSUtil> {
 public:
  static constexpr const char* kWord = "EPS";
  static constexpr const char* kImages = "EPS/images/";
  static constexpr const char* kSounds = "EPS/sounds/";

  static const std::array<eps::Story, eps::kStories> Stories;
  static const int SubtitleLines[eps::kStories][eps::kTableColumns];
  static const int VoiceNum[eps::kStories][eps::kTableColumns];

  // Empty, 0, 1 (none) or 0 for a code outside the library.
  static std::string getStoryName(int code);
  static int getMaxPageNo(int code);
  // Unchecked: callers pass a story of the library and a page 1 to 8.
  static int getSubtitleLine(int code, int page) { return SubtitleLines[code][page]; }
  static float getStoryNameSoundTime(int code);
  static int getLastPageSoundType(int code);
  static float getLastPageSoundTime(int code);

  // Narration parts of a page: 1 for one file, 2 for two played one after the other; 0 outside the
  // tables, where nothing is narrated.
  static int voiceCount(int code, int page);
  // "eps_<name>_page_NN.png", "eps_<name>_voice_NN.mp3", "eps_<name>_voice_NN_<part>.mp3",
  // "eps_ouchi_bg_<name>.png".
  static std::string pageImageFile(int code, int page);
  static std::string voiceFile(int code, int page);
  static std::string voiceFile(int code, int page, int part);
  static std::string parentsPictureFile(int code);

  static std::string storyImage(int code, const std::string& file) {
    return getResourcesPathByDownload("images/", code, file);
  }
  static std::string storySound(int code, const std::string& file) {
    return getResourcesPathByDownload("sounds/", code, file);
  }
};
