/*
 * Answers every question about how stories differ from three constant tables, all indexed by story
 * code, the two per-page ones also by page number. The name in the first table is the word from
 * which the file name builders make the picture and sound names. The shared range check turns a
 * bad code into a neutral answer, so most lookups never read past a table. The row order ties the
 * tables together: a story moved in one has to move in the other two.
 */
#include "games/eps/catalogue.hpp"

#include <cstdio>

using eps::kStories;
using eps::kTableColumns;

// A story's code is its place here: "go" stands fourth, so it is code 3, and its 2 and 3.0f mean
// the chime, 3 seconds after the last page's narration starts.
const std::array<eps::Story, kStories> EPSUtil::Stories{{
    {"myphone", 1.6f, 2, 3.0f},   {"abusyman", 2.0f, 1, -1},    {"ricecake", 1.5f, 2, 4.0f},
    {"go", 6.0f, 2, 3.0f},        {"have", 6.0f, 2, 3.0f},      {"take", 4.0f, 1, -1},
    {"dandelion", 1.6f, 1, -1},   {"antenna", 1.4f, 2, 3.7f},   {"get", 4.2f, 3, 3.5f},
    {"set", 4.3f, 2, 4.4f},       {"summerday", 1.4f, 2, 3.3f}, {"gentleman", 1.0f, 2, 4.0f},
    {"shorttrip", 1.4f, 2, 1.6f}, {"make", 4.4f, 2, 5.5f},      {"put", 3.8f, 2, 4.0f},
    {"sportsday", 1.4f, 2, 2.9f}, {"awindyday", 1.6f, 1, -1},   {"seasonaldelicacies", 2.3f, 1, -1},
    {"see", 4.3f, 2, 7.0f},
}};

// Subtitle lines of pages 1 to 8; the title, the closing picture and the unused columns have none.
#define EPS_LINES(a, b, c, d, e, f, g, h) \
  { 0, a, b, c, d, e, f, g, h, 0, 0, 0, 0, 0, 0, 0, 0, 0 }
// The column is the page number, so the leading 0 of the macro is the title. Row 3 ("go") has a 2
// at page 6, which gives that page the taller subtitle strip.
const int EPSUtil::SubtitleLines[kStories][kTableColumns] = {
    EPS_LINES(1, 1, 2, 1, 1, 1, 1, 1), EPS_LINES(1, 1, 1, 1, 1, 1, 1, 1), EPS_LINES(1, 1, 1, 1, 1, 1, 1, 1),
    EPS_LINES(1, 1, 1, 1, 1, 2, 1, 1), EPS_LINES(1, 1, 1, 1, 1, 1, 1, 1), EPS_LINES(1, 1, 1, 2, 2, 1, 2, 2),
    EPS_LINES(1, 1, 2, 2, 2, 1, 2, 1), EPS_LINES(1, 2, 2, 1, 2, 2, 1, 1), EPS_LINES(1, 1, 1, 1, 1, 1, 2, 1),
    EPS_LINES(2, 1, 1, 1, 1, 1, 1, 1), EPS_LINES(1, 2, 1, 2, 1, 1, 2, 1), EPS_LINES(1, 1, 2, 2, 2, 2, 1, 1),
    EPS_LINES(1, 1, 2, 1, 1, 1, 1, 1), EPS_LINES(2, 1, 1, 1, 1, 1, 2, 2), EPS_LINES(1, 1, 1, 1, 1, 1, 1, 1),
    EPS_LINES(1, 1, 1, 1, 1, 1, 1, 1), EPS_LINES(1, 1, 2, 1, 1, 1, 1, 1), EPS_LINES(1, 2, 1, 2, 1, 1, 2, 1),
    EPS_LINES(2, 2, 2, 1, 2, 2, 1, 2),
};
#undef EPS_LINES

// Narration files of pages 0 to 9 (the closing picture's 1 is never played); 2 marks a page told in
// two parts.
#define EPS_VOICES(p1, p2, p3, p4, p5, p6, p7, p8) \
  { 1, p1, p2, p3, p4, p5, p6, p7, p8, 1, 0, 0, 0, 0, 0, 0, 0, 0 }
// Row 6 ("dandelion") has 2 at pages 3, 4 and 5, so those pages have files numbered by part and
// the rest have one file each.
const int EPSUtil::VoiceNum[kStories][kTableColumns] = {
    EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1), EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1),
    EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1), EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1),
    EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1), EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1),
    EPS_VOICES(1, 1, 2, 2, 2, 1, 1, 1), EPS_VOICES(1, 1, 2, 1, 1, 2, 1, 1),
    EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1), EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1),
    EPS_VOICES(1, 1, 1, 2, 1, 1, 1, 1), EPS_VOICES(1, 1, 2, 1, 2, 2, 1, 1),
    EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1), EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1),
    EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1), EPS_VOICES(1, 1, 1, 1, 1, 1, 1, 1),
    EPS_VOICES(1, 1, 2, 1, 1, 1, 1, 1), EPS_VOICES(1, 2, 1, 1, 1, 1, 2, 1),
    EPS_VOICES(2, 2, 2, 1, 1, 1, 1, 2),
};
#undef EPS_VOICES

namespace {
// Negative codes fail too: they wrap to large unsigned numbers.
bool known(int code) {
  // -1 becomes 4294967295, which is not below 19, so one comparison covers both ends of the range.
  return static_cast<unsigned>(code) < static_cast<unsigned>(kStories);
}
// Pads to two digits, 3 giving "03"; 16 bytes hold any 32-bit int with its sign and terminator.
std::string twoDigits(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}
}  // namespace

std::string EPSUtil::getStoryName(int code) {
  return known(code) ? Stories[code].name : "";
}
// The code is ignored because all stories have the same length; the page layer ends the book once
// the page number exceeds this.
int EPSUtil::getMaxPageNo(int) {
  return eps::kPages;
}
float EPSUtil::getStoryNameSoundTime(int code) {
  return known(code) ? Stories[code].titleSoundTime : 0;
}
int EPSUtil::getLastPageSoundType(int code) {
  return known(code) ? Stories[code].lastPageSoundType : static_cast<int>(eps::LastPageSound::None);
}
float EPSUtil::getLastPageSoundTime(int code) {
  return known(code) ? Stories[code].lastPageSoundTime : 0;
}
// The page is checked against the 18 table columns, not the 8 story pages, so the title and the
// closing picture can be asked for too.
int EPSUtil::voiceCount(int code, int page) {
  if (!known(code) || page < 0 || page >= kTableColumns) return 0;
  return VoiceNum[code][page];
}

std::string EPSUtil::pageImageFile(int code, int page) {
  return "eps_" + getStoryName(code) + "_page_" + twoDigits(page) + ".png";
}
std::string EPSUtil::voiceFile(int code, int page) {
  return "eps_" + getStoryName(code) + "_voice_" + twoDigits(page) + ".mp3";
}
std::string EPSUtil::voiceFile(int code, int page, int part) {
  return "eps_" + getStoryName(code) + "_voice_" + twoDigits(page) + "_" + int2string(part) + ".mp3";
}
std::string EPSUtil::parentsPictureFile(int code) {
  return "eps_ouchi_bg_" + getStoryName(code) + ".png";
}
