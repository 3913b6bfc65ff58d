#include "games/eek/card_table.hpp"

#include <string>
#include <vector>

#include "engine/director.hpp"

engine::Ptr<EEKTableCard> EEKTableCard::createWithTexture(engine::Ptr<engine::Texture> texture,
                                                          engine::Rect rect) {
  return kit::spriteOf<EEKTableCard>(std::move(texture), rect);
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
    auto card = EEKTableCard::createWithTexture(texture, kCardFace);
    if (texture) cache.removeTexture(texture.get());
    if (!card) continue;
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
