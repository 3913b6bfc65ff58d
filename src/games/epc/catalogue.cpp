/*
 * Turns an item and colour number into a place on a sheet or a file name, and from these cuts the
 * sprites. The cell functions count from 1 and answer with an empty rectangle for a number out of
 * range; cut takes that as its sign to return null, and placed passes the null on.
 */
#include "games/epc/catalogue.hpp"

#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/epc/game.hpp"

namespace epc {

engine::Rect colourWordCell(int colour) {
  if (!isColour(colour)) return {};
  // Cells are numbered from 0, left to right and then down: colour 5 gives k = 4, so column 0 of
  // row 1, at (0, 31).
  int k = colour - 1;
  return {kWordW * float(k % 4), kWordH * float(k / 4), kWordW, kWordH};
}

engine::Rect itemWordCell(int item) {
  if (!isItem(item)) return {};
  int k = item - 1;
  // The items start below three rows of colours, 3 * 31 = 93. Item 8 gives k = 7, so the cell at
  // (333, 124).
  return {kWordW * float(k % 4), kItemWordsTop + kWordH * float(k / 4), kWordW, kWordH};
}

engine::Rect itemPictureCell(int colour) {
  if (!isColour(colour)) return {};
  int k = colour - 1;
  // Colour 7 gives k = 6: column 1 of row 1, at (95, 95).
  return {kPictureSide * float(k % kPicturesPerRow), kPictureSide * float(k / kPicturesPerRow), kPictureSide,
          kPictureSide};
}

engine::Rect answerLabelCell(int colour) {
  if (!isColour(colour)) return {};
  int k = colour - 1;
  // Colour 9 gives k = 8: column 2 of row 2, at (604, 110).
  return {kLabelW * float(k % kLabelsPerRow), kLabelH * float(k / kLabelsPerRow), kLabelW, kLabelH};
}

std::string itemPictureFile(int item) {
  return "epc_item_" + std::to_string(item) + ".png";
}
std::string answerLabelFile(int item) {
  return "epc_S_item_" + std::to_string(item) + ".png";
}
std::string narrationFile(int item, int colour) {
  return "epc_na_item_" + std::to_string(item) + "_" + std::to_string(colour) + ".mp3";
}

}  // namespace epc

namespace {
constexpr float kColourWordX = 79, kItemWordX = 239, kWordsBelowTop = 35;

engine::Ptr<engine::Sprite> cut(const std::string& file, engine::Rect cell) {
  // Tested before the file is touched, so a number out of range loads no sheet.
  if (cell.size.width <= 0) return nullptr;
  auto sheet = engine::Director::instance().textureCache().addImage(EPCUtil::image(file));
  return sheet ? engine::Sprite::createWithTexture(sheet, cell) : nullptr;
}

engine::Ptr<engine::Sprite> placed(engine::Ptr<engine::Sprite> sprite, float x) {
  if (sprite) sprite->setPosition(x, engine::Director::instance().getVisibleSize().height - kWordsBelowTop);
  return sprite;
}
}  // namespace

engine::Ptr<engine::Sprite> EPCItemManager::getColorMoziSp(int colour) {
  return placed(cut(epc::kWordSheet, epc::colourWordCell(colour)), kColourWordX);
}

engine::Ptr<engine::Sprite> EPCItemManager::getItemMoziSp(int item) {
  return placed(cut(epc::kWordSheet, epc::itemWordCell(item)), kItemWordX);
}

engine::Ptr<engine::Sprite> EPCItemManager::getItemSp(int item, int colour) {
  // Only the colour is checked by the cell; the item goes into the file name as it is.
  return cut(epc::itemPictureFile(item), epc::itemPictureCell(colour));
}

engine::Ptr<engine::Sprite> EPCItemManager::getItemSeikaiMoziSp(int item, int colour) {
  return cut(epc::answerLabelFile(item), epc::answerLabelCell(colour));
}

std::string EPCItemManager::getItemSoundPath(int item, int colour) {
  return EPCUtil::sound(epc::narrationFile(item, colour));
}
