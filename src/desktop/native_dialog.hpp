// The desktop's native dialog: drawn over the scene in the device's own style, Japanese text, a message
// that scrolls when it is long, one button for each answer. Touches go to it while it is open.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/harness.hpp"
#include "engine/graphics.hpp"

namespace desktop {

// Where a dialog's parts stand, in pixels of the frame, origin top left. The panel is as tall as its
// title, message and buttons need, up to a limit beyond which the message scrolls.
struct DialogLayout {
  engine::Rect panel, title, message;
  std::vector<engine::Rect> buttons;
  float scrollLimit = 0;  // how far the message scrolls: its height beyond its box
};

// One layout serves drawing and touches alike, so a dialog is pressed where it is drawn.
DialogLayout layoutDialog(const Dialog& dialog, int frameWidth, int frameHeight);
// The button under a pixel of the frame, if any.
std::optional<int> dialogButtonAt(const Dialog& dialog, int frameWidth, int frameHeight, engine::Vec2 pixel);

// Draws dialogs, keeping each dialog's texts set as pictures while it stays open at one frame size.
class DialogPainter {
 public:
  DialogPainter();
  ~DialogPainter();
  void draw(engine::GraphicsDevice& device, const Dialog& dialog, int frameWidth, int frameHeight,
            float scroll);

 private:
  struct Pictures;
  std::unique_ptr<Pictures> pictures_;
};

}  // namespace desktop
