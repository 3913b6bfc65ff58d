// The game's catalogue: 8 items and 9 colours, known to the code by number only. Every picture, word
// and narration of a pair (item, colour) is found from the two numbers: the cells of the word sheet,
// of an item's picture sheet and of its answer labels, and the name of the spoken answer. What each
// number shows and says is drawn and spoken by the pack.
#pragma once

#include <string>

#include "engine/geometry.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "games/kit/singleton.hpp"

namespace epc {

inline constexpr int kItems = 8;
inline constexpr int kColours = 9;
inline constexpr bool isItem(int n) {
  return n >= 1 && n <= kItems;
}
inline constexpr bool isColour(int n) {
  return n >= 1 && n <= kColours;
}

// The word sheet: four words a row, three rows of colours, then two rows of items.
inline constexpr const char* kWordSheet = "epc_keijiban.png";
inline constexpr float kWordW = 111, kWordH = 31;
inline constexpr float kItemWordsTop = 93;
// An item's pictures, five colours a row, and its answer labels, three a row.
inline constexpr float kPictureSide = 95;
inline constexpr int kPicturesPerRow = 5;
inline constexpr float kLabelW = 302, kLabelH = 55;
inline constexpr int kLabelsPerRow = 3;

// Cells, empty (zero size) for a number the sheet has no cell for.
engine::Rect colourWordCell(int colour);
engine::Rect itemWordCell(int item);
engine::Rect itemPictureCell(int colour);
engine::Rect answerLabelCell(int colour);

// File names: "epc_item_<n>.png", "epc_S_item_<n>.png", "epc_na_item_<n>_<c>.mp3".
std::string itemPictureFile(int item);
std::string answerLabelFile(int item);
std::string narrationFile(int item, int colour);

}  // namespace epc

// Hands out the catalogue's sprites and sounds by number. The sheets stay in the texture cache; every
// sprite is new and belongs to whoever adds it.
class EPCItemManager : public kit::Singleton<EPCItemManager> {
 public:
  // The written hint, placed where the sign shows it; null for a number without a word.
  engine::Ptr<engine::Sprite> getColorMoziSp(int colour);
  engine::Ptr<engine::Sprite> getItemMoziSp(int item);
  // The item in a colour, and the written answer; not placed. Null for a colour outside 1 to 9.
  engine::Ptr<engine::Sprite> getItemSp(int item, int colour);
  engine::Ptr<engine::Sprite> getItemSeikaiMoziSp(int item, int colour);
  std::string getItemSoundPath(int item, int colour);
};
