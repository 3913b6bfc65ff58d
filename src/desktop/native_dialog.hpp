// The desktop's native dialog: drawn over the scene in the device's own style, Japanese text, a message
// that scrolls when it is long, one button for each answer. Touches go to it while it is open.
#pragma once

#include <optional>
#include <vector>

#include "desktop/harness.hpp"
#include "engine/graphics.hpp"

namespace desktop {

struct DialogLayout {
  engine::Rect panel, message;
  std::vector<engine::Rect> buttons;  // pixels of the frame, origin top left
};

DialogLayout layoutDialog(const Dialog& dialog, int frameWidth, int frameHeight);
void drawDialog(engine::GraphicsDevice& device, const Dialog& dialog, float scroll = 0);
// The button under a pixel, if any.
std::optional<int> dialogButtonAt(const Dialog& dialog, int frameWidth, int frameHeight, engine::Vec2 pixel);

}  // namespace desktop
