// The table both of the game's screens show: its card, the scene a screen of the table opens in, and
// the laying of the sixteen cards, each by its number and its lie.
#pragma once

#include <array>
#include <vector>

#include "engine/events.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "games/eek/catalogue.hpp"
#include "games/eek/rules.hpp"
#include "games/kit/base_layer.hpp"

// A card of the table; its tag is its card number and its rotation its tilt.
class EEKTableCard : public engine::Sprite {
 public:
  ~EEKTableCard() override { stopAllActions(); }
  // Null without a texture (already recorded as missing).
  static engine::Ptr<EEKTableCard> createWithTexture(engine::Ptr<engine::Texture> texture, engine::Rect rect);
  // A card without a picture: a framed white face of a card's size.
  static engine::Ptr<EEKTableCard> createBlank();
  bool containsTouchLocationItem(const engine::Touch& touch) const;
};

namespace eek {

// A card's picture: the thing, above its written word.
inline constexpr engine::Rect kCardFace{0, 0, 59, 75}, kCardWord{0, 75, 255, 37};
// The edge of a card whose picture is missing.
inline constexpr engine::Color3B kBlankCardFrame{196, 202, 210};

// A screen of the table in its own scene, built and then given its category. Null for a category the
// game does not have or a screen that cannot be built.
template <class Screen>
engine::Ptr<engine::Scene> tableScene(int category) {
  if (!isCategory(category)) return nullptr;
  auto layer = kit::createScreen<Screen>();
  if (layer) layer->_initWith(category);
  return kit::sceneOf(layer);
}

// Lays card numbers[i] of the category at table position i, shifted and tilted by lies[i], on the
// screen's table (z 1), and returns the cards laid in position order. A card whose picture is missing
// (already recorded) lies there blank.
std::vector<EEKTableCard*> layCards(engine::Node& screen, int category,
                                    const std::array<int, kTableCards>& numbers,
                                    const std::array<Lie, kTableCards>& lies);
// The first visible card whose face the touch falls on; null when it falls on none.
EEKTableCard* cardAt(const std::vector<EEKTableCard*>& cards, const engine::Touch& touch);

}  // namespace eek
