// The quiz show's content table: three categories of items (picture sheet, word voice, group), the
// cells cut from an item's sheet, the voices of right and wrong answers and of the next question, and
// the cells of the question number and the score.
#pragma once

#include <array>
#include <string>

#include "engine/geometry.hpp"

namespace eist {
inline constexpr int kCategories = 3;
inline constexpr int kRowSize = 50;
inline constexpr int kQuestions = 10;
}  // namespace eist

// One item of a category; copied by value wherever it is used.
struct ITEMDATA {
  std::string imageFile;
  std::string voiceFile;
  int group = 0;
};

namespace eist {

// The number of items of each category; the rest of a row is empty and never read.
inline constexpr std::array<int, kCategories> kQuestionNum{50, 32, 35};
inline constexpr bool isCategory(int c) {
  return c >= 0 && c < kCategories;
}
using ContentsRow = std::array<ITEMDATA, kRowSize>;
extern const std::array<ContentsRow, kCategories> kContentsData;

// "eist_category<c>_item_<nnn>.png" and "eist_category<c>_<nnn>.mp3", nnn the item's number from 1.
std::string itemImageFile(int category, int index);
std::string itemVoiceFile(int category, int index);

// Cells of an item's sheet: its picture, the caption of the word under test, and its own word.
inline constexpr engine::Rect kPictureCell{0, 0, 180, 180};
inline constexpr engine::Rect kCaptionCell{180, 0, 267, 33};
inline constexpr engine::Rect kOwnWordCell{180, 33, 267, 60};

inline constexpr std::array<const char*, 10> kSoundRight{
    "eist_se_right_01.mp3", "eist_se_right_02.mp3", "eist_se_right_03.mp3", "eist_se_right_04.mp3",
    "eist_se_right_05.mp3", "eist_se_right_06.mp3", "eist_se_right_07.mp3", "eist_se_right_08.mp3",
    "eist_se_right_09.mp3", "eist_se_right_10.mp3"};
inline constexpr std::array<const char*, 5> kSoundWrong{"eist_se_wrong_01.mp3", "eist_se_wrong_02.mp3",
                                                        "eist_se_wrong_03.mp3", "eist_se_wrong_04.mp3",
                                                        "eist_se_wrong_05.mp3"};
inline constexpr std::array<const char*, 2> kSoundNext{"eist_se_next_02.mp3", "eist_se_next_03.mp3"};

}  // namespace eist
