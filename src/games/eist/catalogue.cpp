/*
 * Fills the content table once, during static initialisation, from the item counts, the two file
 * name patterns and the group lists. Code that runs before this initialisation must not read the
 * table, as its strings are not built yet.
 */
#include "games/eist/catalogue.hpp"

#include <cstdio>
#include <initializer_list>

namespace eist {

std::string itemImageFile(int category, int index) {
  char name[48];
  std::snprintf(name, sizeof name, "eist_category%d_item_%03d.png", category, index + 1);
  return name;
}

std::string itemVoiceFile(int category, int index) {
  char name[48];
  std::snprintf(name, sizeof name, "eist_category%d_%03d.mp3", category, index + 1);
  return name;
}

namespace {

// The groups of category 0 by item number; every other item of it is in group 3. Categories 1 and 2
// are one group each.
constexpr std::initializer_list<int> kGroup1{1,  2,  5,  6,  9,  17, 20, 21, 25,
                                             26, 36, 38, 42, 45, 46, 47, 49, 50};
constexpr std::initializer_list<int> kGroup2{3, 7, 10, 13, 15, 19, 24, 28, 29, 31, 32, 33, 35, 41, 44, 48};

// Takes the item's number from 1, not its index. In category 0, number 3 gives group 2, and number
// 4 is in neither list and gives group 3.
int groupOf(int category, int number) {
  if (category != 0) return 1;
  for (int n : kGroup1)
    if (n == number) return 1;
  for (int n : kGroup2)
    if (n == number) return 2;
  return 3;
}

std::array<ContentsRow, kCategories> build() {
  // The braces leave cells past a category's count with empty names and group 0, such as 32 to 49
  // of category 1.
  std::array<ContentsRow, kCategories> table{};
  for (int c = 0; c < kCategories; ++c)
    for (int i = 0; i < kQuestionNum[c]; ++i)
      table[c][i] = {itemImageFile(c, i), itemVoiceFile(c, i), groupOf(c, i + 1)};
  return table;
}

}  // namespace

const std::array<ContentsRow, kCategories> kContentsData = build();

}  // namespace eist
