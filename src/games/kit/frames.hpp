// Frame animations cut from one picture sheet, as the games' screens build them: a list of cells and
// a time per frame, and the one-frame switch of 0.01 s that a sequence uses to change a picture.
#pragma once

#include <vector>

#include "engine/actions.hpp"
#include "engine/sprite.hpp"

namespace kit {

// Frames of `sheet` in the order given; rectangles in points from the sheet's top left.
engine::Ptr<engine::Animation> animationOf(const engine::Ptr<engine::Texture>& sheet,
                                           const std::vector<engine::Rect>& cells, float perFrame,
                                           unsigned loops = 1);
// Runs the cells once in `seconds` and keeps the last one.
engine::Ptr<engine::ActionInterval> framesFor(const engine::Ptr<engine::Texture>& sheet,
                                              const std::vector<engine::Rect>& cells, float seconds,
                                              unsigned loops = 1);
inline constexpr float kFrameSwitch = 0.01f;
engine::Ptr<engine::ActionInterval> frameSwitch(const engine::Ptr<engine::Texture>& sheet, engine::Rect cell);

}  // namespace kit
