/*
 * Turns the constant tables into what the game asks for while it runs: the picture cell of a
 * bubble size, the file names of voices and tiles, and the layouts as nested value lists that the
 * stage builder reads by index.
 */
#include "games/ehmb/catalogue.hpp"

#include <cstdio>

namespace ehmb {

engine::Rect bubbleRect(int size) {
  switch (size) {
    case 1:
    case 4:
      return {164, 0, 57, 57};
    case 2:
      return {92, 0, 72, 72};
    case 3:
      return {0, 0, 92, 92};
    default:
      return {};
  }
}

std::string numberVoiceFile(int number) {
  return "ehmb_v_" + std::to_string(number) + ".mp3";
}

std::string backgroundTileFile(int tile) {
  char name[32];
  std::snprintf(name, sizeof name, "ehmb_sean_%02d.png", tile);
  return name;
}

}  // namespace ehmb

engine::ValueVector EHMBAwaHaichi::setAwaHaitiTableWithInt2(int size, int x, int y) {
  return {engine::Value(size), engine::Value(x), engine::Value(y)};
}

engine::ValueVector EHMBAwaHaichi::setAwaHaitiTableWithInt1(const std::array<int, 30>& n) {
  engine::ValueVector layout;
  for (std::size_t k = 0; k < n.size(); k += 3)
    layout.emplace_back(setAwaHaitiTableWithInt2(n[k], n[k + 1], n[k + 2]));
  return layout;
}

engine::ValueVector EHMBAwaHaichi::createTable() {
  engine::ValueVector table;
  for (const auto& layout : ehmb::kLayoutTable) {
    std::array<int, 30> numbers{};
    for (std::size_t i = 0; i < layout.size(); ++i) {
      // Flattens an entry into three neighbours: entry 1 of the first layout, {1, 50, 350}, fills
      // places 3 to 5, and setAwaHaitiTableWithInt1 cuts the run back into threes.
      numbers[3 * i] = layout[i].size;
      numbers[3 * i + 1] = layout[i].x;
      numbers[3 * i + 2] = layout[i].y;
    }
    table.emplace_back(setAwaHaitiTableWithInt1(numbers));
  }
  return table;
}
