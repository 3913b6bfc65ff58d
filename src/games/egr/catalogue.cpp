/*
 * Fills the per-page tables of the stories and builds the names and paths of their files. Each
 * table starts at zero, takes values shared by all stories and then the exceptions of single ones,
 * laid out as the header's cell() reads them. The story number ties everything together: it
 * indexes the names, the table rows and the entries of PatternStories, so a change of order has to
 * be made in all of them.
 */
#include "games/egr/catalogue.hpp"

#include <cstdio>
#include <initializer_list>

namespace {
using egr::kColumns;
using egr::kStories;

// Indexed by pattern number, in the order of PatternStories. A name left out would leave a null
// pointer at the end, which getPatternName cannot turn into a string.
constexpr const char* kPatternNames[egr::kPatterns] = {
    "hello",        "happyday", "selfintroduction", "howareyou1", "merrychristmas", "howareyou2",
    "happynewyear", "weather",  "howdoyoudo",       "like1",      "like2",          "have1",
    "have2",        "thankyou",
};

// Indexed by story number. These names go into folder and file names, so changing one changes
// which files are looked for.
constexpr const char* kStoryNames[kStories] = {
    "goodmorning",   "hello",       "goodevening",       "happythanksgiving",
    "happybirthday", "imlumeko",    "imfouryearsold",    "imgood",
    "imhappy",       "imsad",       "merrychristmas",    "imhungry",
    "imok",          "imsleepy",    "happynewyear",      "itssunny",
    "itsrainy",      "itssnowy",    "howdoyoudo",        "nicetomeetyou",
    "seeyoulater",   "ilike",       "iliketoo",          "idontlike",
    "doyoulikeyes",  "doyoulikeno", "doyoulikeyesandno", "ihave",
    "ihavetoo",      "idonthave",   "doyouhave1",        "doyouhave2",
    "doyouhave3",    "thankyou",    "yourewelcome",      "itsmypleasure",
};

// Builder for one table. Cells that are not set stay 0, and a later row call overwrites an earlier
// one, so shared values must be written before the exceptions.
template <class T>
struct Rows {
  std::array<T, kStories * kColumns> cells{};
  // Page 8 of story 11 lands in cell 11 * 12 + 8 = 140. Pages must stay below 12: page 12 of story
  // 0 would be column 0 of story 1.
  constexpr void row(int story, std::initializer_list<std::pair<int, T>> pages) {
    for (auto [page, value] : pages) cells[story * kColumns + page] = value;
  }
  constexpr void everyRow(std::initializer_list<std::pair<int, T>> pages) {
    for (int s = 0; s < kStories; ++s) row(s, pages);
  }
};

// Pages that an exception leaves out keep the shared value: story 1 gets 3, 1, 0.5, 0.5, 1, 0.2,
// 0.2, 0.2 for pages 1 to 8. Stories from 7 on use the shared row unchanged.
constexpr EGRUtil::Table delays() {
  Rows<float> t;
  t.everyRow({{1, 3.f}, {2, 1.f}, {3, 1.5f}, {4, 1.f}, {5, 1.f}, {6, .2f}, {7, .2f}, {8, .2f}});
  t.row(0, {{2, 1.5f}, {3, 1.5f}, {4, 1.f}});
  for (int s : {1, 2}) t.row(s, {{2, 1.f}, {3, .5f}, {4, .5f}});
  for (int s : {3, 4}) t.row(s, {{2, 1.f}, {3, 3.f}, {4, 1.f}});
  for (int s : {5, 6}) t.row(s, {{2, 1.5f}, {3, 3.f}, {4, 1.f}});
  return t.cells;
}

constexpr EGRUtil::Table fades() {
  Rows<float> t;
  t.everyRow({{1, .5f}, {2, .5f}, {3, .5f}, {4, .5f}, {5, .5f}, {6, .1f}, {7, .1f}, {8, .1f}});
  for (int s : {1, 2}) t.row(s, {{2, .1f}, {3, .1f}, {4, .1f}});
  return t.cells;
}

// Only story 11 has effects, on its first and last page; the other rows stay 0.
constexpr EGRUtil::Flags effects() {
  Rows<int> t;
  t.row(11, {{1, 1}, {8, 1}});
  return t.cells;
}

constexpr EGRUtil::Flags voices() {
  Rows<int> t;
  t.everyRow({{2, 1}, {6, 1}});
  return t.cells;
}

constexpr EGRUtil::Flags recordings() {
  Rows<int> t;
  t.everyRow({{egr::kRecordingPage, 1}});
  return t.cells;
}

// Ticks of heard talking that each story's recording page waits for, by the length of its greeting.
constexpr EGRUtil::Flags recordingLengths() {
  // Every story must stand in exactly one group, as one left out would wait for 0 ticks. Story 29,
  // for example, gets 18 in cell 29 * 12 + 5 = 353.
  Rows<int> t;
  struct Group {
    int ticks;
    std::initializer_list<int> stories;
  };
  for (const Group& g :
       {Group{4, {15, 16, 17}}, Group{5, {1, 7, 9, 12, 20, 33}}, Group{6, {8, 13, 18, 21, 26}},
        Group{7, {5, 19}}, Group{8, {0, 2, 3, 11, 22, 34}}, Group{10, {4, 6, 10, 14, 23, 27, 35}},
        Group{12, {24, 28}}, Group{14, {25}}, Group{15, {30, 31, 32}}, Group{18, {29}}})
    for (int s : g.stories) t.row(s, {{egr::kRecordingPage, g.ticks}});
  return t.cells;
}

// Pads the page to two digits: story 1, "page", 3 and ".png" give "egr_hello_page_03.png". A story
// outside the library leaves its name empty instead of failing.
std::string storyFile(int story, const char* kind, int page, const char* extension) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d", page);
  return "egr_" + EGRUtil::getStoryName(story) + "_" + kind + "_" + number + extension;
}
}  // namespace

const EGRUtil::Table EGRUtil::PageDelayTimes = delays();
const EGRUtil::Table EGRUtil::PageTransitionTimes = fades();
const EGRUtil::Flags EGRUtil::IsPlaySE = effects();
const EGRUtil::Flags EGRUtil::IsPlayVoice = voices();
const EGRUtil::Flags EGRUtil::IsRecVoice = recordings();
const EGRUtil::Flags EGRUtil::RecVoiceLength = recordingLengths();

// Each story belongs to one pattern, and kNoStory fills the unused places at the end of a row.
const std::array<std::array<int, egr::kItemsPerPattern>, egr::kPatterns> EGRUtil::PatternStories = {{
    {0, 1, 2},
    {3, 4, egr::kNoStory},
    {5, 6, egr::kNoStory},
    {7, 8, 9},
    {10, egr::kNoStory, egr::kNoStory},
    {11, 12, 13},
    {14, egr::kNoStory, egr::kNoStory},
    {15, 16, 17},
    {18, 19, 20},
    {21, 22, 23},
    {24, 25, 26},
    {27, 28, 29},
    {30, 31, 32},
    {33, 34, 35},
}};

std::string EGRUtil::getPatternName(int pattern) {
  return egr::isPattern(pattern) ? kPatternNames[pattern] : "";
}

std::string EGRUtil::getStoryName(int story) {
  return egr::isStory(story) ? kStoryNames[story] : "";
}

// Adds 1 for each place that holds a story, so pattern 1 with {3, 4, kNoStory} gives 2.
int EGRUtil::storyCount(int pattern) {
  if (!egr::isPattern(pattern)) return 0;
  int n = 0;
  for (int story : PatternStories[pattern]) n += story != egr::kNoStory;
  return n;
}

// The folder is joined as it is, so it must bring its own closing slash. The pattern number is not
// checked.
std::string EGRUtil::getPatternResourcesPathByLocal(int pattern, std::string folder, std::string file) {
  return std::string(kWord) + int2string(pattern) + "/" + folder + file;
}
// Puts the story's name as one more folder before the file, then leaves the rest to the pattern's
// path.
std::string EGRUtil::getResourcesPathByLocal(int pattern, std::string folder, int story, std::string file) {
  return getPatternResourcesPathByLocal(pattern, std::move(folder), getStoryName(story) + "/" + file);
}
std::string EGRUtil::getPatternResourcesPathByDownload(int pattern, std::string folder, std::string file) {
  return kit::downloadedRoot() + "/" +
         getPatternResourcesPathByLocal(pattern, std::move(folder), std::move(file));
}
std::string EGRUtil::getResourcesPathByDownload(int pattern, std::string folder, int story,
                                                std::string file) {
  return kit::downloadedRoot() + "/" +
         getResourcesPathByLocal(pattern, std::move(folder), story, std::move(file));
}

std::string EGRUtil::pageImageFile(int story, int page) {
  return storyFile(story, "page", page, ".png");
}
std::string EGRUtil::voiceFile(int story, int page) {
  return storyFile(story, "voice", page, ".mp3");
}
std::string EGRUtil::effectFile(int story, int page) {
  return storyFile(story, "se", page, ".mp3");
}
std::string EGRUtil::themeFile(int story) {
  return "egr_" + getStoryName(story) + "_theme.mp3";
}
