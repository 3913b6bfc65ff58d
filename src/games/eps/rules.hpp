// The reader's rules as plain values: where a page can be taken hold of, how a drag moves it and
// when it flips away, where each page's dot of the pager stands, and the narration plan of a page.
// Nothing here knows the scene graph, so each rule is tested without the engine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace eps {

// The page rectangle of the 480 by 320 design area that a finger can take hold of, before the
// design area's offset inside the screen is added.
inline constexpr engine::Rect kDragArea{25, 65, 430, 240};
bool inDragArea(engine::Vec2 touch, engine::Vec2 touchDiff);

// A drag of the current page. The page never moves right of its resting place; once its centre is
// more than half a page left of it, the page flips away and the drag is over.
class PageDrag {
 public:
  static constexpr float kTurnDistance = 240;
  explicit PageDrag(float restX) : restX_(restX) {}

  // Holds the page at `pageX` from `touchX`.
  void begin(float touchX, float pageX) {
    touchX_ = touchX;
    pageX_ = pageX;
  }
  struct Move {
    float x;    // where the page goes
    bool turn;  // it has gone far enough to flip away
  };
  // Nothing when the move would take the page right of its resting place.
  std::optional<Move> move(float touchX) const;

 private:
  float restX_;
  float touchX_ = 0, pageX_ = 0;
};

// The centre of the pager's dot of page i (1 to n) relative to the screen centre.
engine::Vec2 pagerOffset(int page, int pages);

// What a page plays as its narration: its one file, or its parts one after the other.
struct Narration {
  std::vector<std::string> files;
};
Narration narrationOf(int story, int page);

}  // namespace eps
