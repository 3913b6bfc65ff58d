/*
 * Works out drags, pager positions and narration files from plain numbers and the catalogue.
 */
#include "games/eps/rules.hpp"

#include "games/eps/catalogue.hpp"

namespace eps {

bool inDragArea(engine::Vec2 touch, engine::Vec2 d) {
  const auto& a = kDragArea;
  return touch.x >= d.x + a.origin.x && touch.x <= d.x + a.origin.x + a.size.width &&
         touch.y >= d.y + a.origin.y && touch.y <= d.y + a.origin.y + a.size.height;
}

// With rest at 240, the page flips below x 0; exactly 0 does not flip it.
std::optional<PageDrag::Move> PageDrag::move(float touchX) const {
  float x = pageX_ + (touchX - touchX_);
  if (x > restX_) return std::nullopt;
  return Move{x, x < restX_ - kTurnDistance};
}

engine::Vec2 pagerOffset(int page, int pages) {
  constexpr float kSpacing = 28, kHalfStep = 14, kBelowCentre = -131;
  // Centres the row: 8 pages give k 4 and offset 14, so dots run from -98 to 98; with 7, dot 4
  // stands at 0.
  int k = pages % 2 == 0 ? pages / 2 : (pages + 1) / 2 - 1;
  float offset = pages % 2 == 0 ? kHalfStep : 0;
  return {offset + float(page - k - 1) * kSpacing, kBelowCentre};
}

Narration narrationOf(int story, int page) {
  int count = EPSUtil::voiceCount(story, page);
  if (count <= 0) return {};
  if (count == 1) return {{EPSUtil::voiceFile(story, page)}};
  Narration n;
  for (int part = 1; part <= count; ++part) n.files.push_back(EPSUtil::voiceFile(story, page, part));
  return n;
}

}  // namespace eps
