#include "games/eek/card_table.hpp"

#include <string>
#include <vector>

#include "engine/director.hpp"

engine::Ptr<EEKTableCard> EEKTableCard::createWithTexture(engine::Ptr<engine::Texture> texture,
                                                          engine::Rect rect) {
  return kit::spriteOf<EEKTableCard>(std::move(texture), rect);
}

engine::Ptr<EEKTableCard> EEKTableCard::createBlank() {
  // The card itself draws nothing (it only keeps a card's size for the touch); a frame and a white face
  // stand where a picture's card would be drawn.
  auto card = engine::make<EEKTableCard>();
  card->setTextureRect(eek::kCardFace);
  card->setOpacity(0);
  constexpr engine::Size kFrame{53, 66};
  constexpr float kEdge = 3;
  const engine::Vec2 middle{eek::kCardFace.size.width / 2, eek::kCardFace.size.height / 2 + 1.5f};
  auto frame = engine::Sprite::createBox(kFrame, eek::kBlankCardFrame);
  auto face =
      engine::Sprite::createBox({kFrame.width - 2 * kEdge, kFrame.height - 2 * kEdge}, {255, 255, 255});
  for (auto& box : {frame, face}) {
    box->setPosition(middle);
    card->addChild(box);
  }
  return card;
}

bool EEKTableCard::containsTouchLocationItem(const engine::Touch& touch) const {
  return eek::onCardFace(convertToNodeSpaceAR(touch.getLocation()), getContentSize());
}

namespace eek {

std::vector<EEKTableCard*> layCards(engine::Node& screen, int category,
                                    const std::array<int, kTableCards>& numbers,
                                    const std::array<Lie, kTableCards>& lies) {
  auto& cache = engine::Director::instance().textureCache();
  auto size = engine::Director::instance().getVisibleSize();
  std::vector<EEKTableCard*> cards;
  std::vector<std::string> pictures;
  for (int number : numbers)
    pictures.push_back(EEKUtil::categoryImage(category, EEKUtil::createCardImgFileName(category, number)));
  cache.prefetch(pictures);  // decoded side by side, then taken one by one below
  for (int i = 0; i < kTableCards; ++i) {
    auto texture = cache.addImage(
        EEKUtil::categoryImage(category, EEKUtil::createCardImgFileName(category, numbers[i])));
    // A card whose picture is missing (already recorded) still lies on the table as a blank card of the
    // same size: the round asks every card of the category, and the asked one must be there to tap.
    auto card = texture ? EEKTableCard::createWithTexture(texture, kCardFace) : EEKTableCard::createBlank();
    if (texture) cache.removeTexture(texture.get());
    engine::Vec2 place = tablePlace(i);
    const Lie& lie = lies[i];
    card->setPosition(size.width / 2 + place.x + lie.dx, size.height / 2 + place.y + lie.dy);
    card->setTag(numbers[i]);
    card->setRotation(static_cast<float>(lie.tilt));
    screen.addChild(card, 1);
    cards.push_back(card.get());
  }
  return cards;
}

EEKTableCard* cardAt(const std::vector<EEKTableCard*>& cards, const engine::Touch& touch) {
  for (auto* card : cards)
    if (card->isVisible() && card->containsTouchLocationItem(touch)) return card;
  return nullptr;
}

}  // namespace eek
