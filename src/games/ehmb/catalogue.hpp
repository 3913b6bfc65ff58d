// The bubble game's constant tables: the nine counting modes and their groups, the three bubble
// layouts, the bubble and digit cells of the pictures, and the files of the pack.
#pragma once

#include <array>
#include <string>

#include "engine/geometry.hpp"
#include "engine/ref.hpp"
#include "engine/value.hpp"

namespace ehmb {

// One counting mode: the title's group that offers it, the first and final number shown, the count
// step and the number of stages. Every stage shows ten bubbles except the first stage of modes 6 and 7,
// which shows eleven.
struct Mode {
  int group = 0, first = 0, last = 0, step = 1, stages = 0;
};
inline constexpr int kModes = 9;
inline constexpr std::array<Mode, kModes> kModeTable{{
    {1, 1, 10, 1, 1},
    {1, 1, 20, 1, 2},
    {1, 1, 30, 1, 3},
    {2, 1, 50, 1, 5},
    {2, 1, 100, 1, 10},
    {2, 30, 50, 1, 2},
    {2, 50, 100, 1, 5},
    {3, 1, 99, 2, 5},
    {3, 2, 100, 2, 5},
}};
// Modes outside 1 to 9 (the full menu's code 100 among them) count nothing, one at a time.
inline constexpr Mode modeOf(int mode) {
  return mode >= 1 && mode <= kModes ? kModeTable[mode - 1] : Mode{};
}
// The modes whose first stage carries an eleventh bubble.
inline constexpr bool hasExtraBubble(int mode) {
  return mode == 6 || mode == 7;
}

// A bubble of a layout: its size (1 small, 2 middle, 3 large) and its place in the 320x480 design
// frame. Its index in the layout, from 1, is its tag.
struct Placing {
  int size, x, y;
};
inline constexpr int kBubblesPerStage = 10;
using Layout = std::array<Placing, kBubblesPerStage>;
inline constexpr int kLayouts = 3;
inline constexpr std::array<Layout, kLayouts> kLayoutTable{{
    {{{2, 40, 420},
      {1, 50, 350},
      {1, 70, 130},
      {1, 100, 270},
      {1, 140, 390},
      {2, 150, 310},
      {1, 210, 400},
      {2, 240, 320},
      {2, 260, 430},
      {3, 280, 220}}},
    {{{1, 35, 320},
      {1, 50, 200},
      {1, 80, 430},
      {2, 105, 270},
      {2, 130, 390},
      {1, 160, 310},
      {3, 220, 230},
      {1, 270, 360},
      {1, 290, 300},
      {1, 200, 420}}},
    {{{1, 25, 320},
      {1, 50, 130},
      {1, 80, 430},
      {2, 100, 190},
      {2, 120, 360},
      {1, 160, 250},
      {1, 220, 350},
      {1, 270, 280},
      {2, 280, 130},
      {1, 225, 440}}},
}};
// The eleventh bubble of modes 6 and 7: small, at a fixed place, tag 11.
inline constexpr Placing kExtraBubble{1, 220, 140};
inline constexpr int kExtraBubbleTag = 11;
// The bubble that carries the small mascot on the last stage of modes 2 to 9.
inline constexpr int kRiderTag = 10;

// The cell of "ehmb_awa.png" that draws a bubble of a size; empty for a size no picture has.
engine::Rect bubbleRect(int size);

// A digit of "ehmb_number.png": its cell starts at x, is `width` wide and 59 high; `onesX` is where
// the digit sits as the ones of a two-digit number.
struct DigitCell {
  int x, width, onesX;
};
inline constexpr int kDigitHeight = 59;
inline constexpr std::array<DigitCell, 10> kDigitCells{{{0, 46, 26},
                                                        {46, 33, 13},
                                                        {79, 47, 27},
                                                        {126, 46, 26},
                                                        {172, 48, 28},
                                                        {220, 46, 26},
                                                        {266, 47, 27},
                                                        {313, 47, 27},
                                                        {360, 46, 26},
                                                        {406, 47, 27}}};
inline constexpr float kTensX = -15;
inline constexpr float kNumberScale = 0.7f;

// The spoken number: "ehmb_v_<n>.mp3".
std::string numberVoiceFile(int number);
// The ten background tiles, "ehmb_sean_01.png" to "ehmb_sean_10.png".
inline constexpr int kBackgroundTiles = 10;
std::string backgroundTileFile(int tile);

}  // namespace ehmb

// The three layouts as the engine's value lists: [layout][entry][size, x, y].
class EHMBAwaHaichi : public engine::Ref {
 public:
  static engine::ValueVector setAwaHaitiTableWithInt2(int size, int x, int y);
  static engine::ValueVector setAwaHaitiTableWithInt1(const std::array<int, 30>& numbers);
  static engine::ValueVector createTable();
};
