/*
 * Cuts cells out of one texture as sprite frames and wraps them in an animate action. Both action
 * builders go through animationOf and differ in how they choose the time per frame.
 */
#include "games/kit/frames.hpp"

#include "engine/texture.hpp"

namespace kit {

engine::Ptr<engine::Animation> animationOf(const engine::Ptr<engine::Texture>& sheet,
                                           const std::vector<engine::Rect>& cells, float perFrame,
                                           unsigned loops) {
  std::vector<engine::Ptr<engine::SpriteFrame>> frames;
  // Without a sheet the list stays empty, and an animation with no frames is still created.
  if (sheet)
    for (const auto& cell : cells) frames.push_back(engine::make<engine::SpriteFrame>(sheet, cell));
  return engine::Animation::create(std::move(frames), perFrame, loops);
}

engine::Ptr<engine::ActionInterval> framesFor(const engine::Ptr<engine::Texture>& sheet,
                                              const std::vector<engine::Rect>& cells, float seconds,
                                              unsigned loops) {
  // `seconds` is shared by all the loops: 4 cells, 2 loops and 2 s give 2 / 8 = 0.25 s a frame. An
  // empty list would divide by zero, so it takes kFrameSwitch.
  float per = cells.empty() ? kFrameSwitch : seconds / float(cells.size() * loops);
  return engine::animate(animationOf(sheet, cells, per, loops));
}

engine::Ptr<engine::ActionInterval> frameSwitch(const engine::Ptr<engine::Texture>& sheet,
                                                engine::Rect cell) {
  return engine::animate(animationOf(sheet, {cell}, kFrameSwitch));
}

}  // namespace kit
