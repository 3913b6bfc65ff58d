/*
 * Computes where a dialog's parts stand and paints them over the scene. layoutDialog() measures
 * the texts with the same style helpers that later render them, so a measured box fits its
 * picture. Touch lookup computes that layout afresh, while DialogPainter keeps it together with
 * the rendered textures until the device, the frame size or a text changes. Scrolling only shifts
 * the finished message picture inside a clip.
 */
#include "desktop/native_dialog.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text.hpp"

namespace desktop {

using engine::Color4B;
using engine::Rect;

namespace {

constexpr Color4B kShade{0, 0, 0, 140};
constexpr Color4B kPanel{250, 248, 242, 255};
constexpr Color4B kButton{66, 133, 200, 255};
constexpr Color4B kTitle{40, 40, 40, 255};
constexpr Color4B kText{70, 70, 70, 255};
constexpr Color4B kLabel{255, 255, 255, 255};

// Sizes are in pixels of a 720-pixel-wide phone, scaled with the frame's shorter side, so that a turned
// frame (a landscape game) gets a dialog of the same size as an upright one.
constexpr float kWidthShare = 0.84f;  // of the shorter side
constexpr float kHeightShare = 0.8f;  // of the frame's height, at most; a longer message scrolls
constexpr float kMaxHeight = 1000;
constexpr float kPad = 28, kTop = 36, kTitleGap = 20, kButtonHeight = 84;
constexpr float kTitleSize = 34, kTextSize = 30, kLineGap = 6, kLabelSize = 32;

// The factor from design pixels to frame pixels: 720x1280 and 1280x720 both give 1, and 1080x1920
// gives 1.5.
float unit(int fw, int fh) {
  return float(std::min(fw, fh)) / 720.f;
}

engine::TextStyle titleStyle(float u, float width) {
  engine::TextStyle s;
  s.pixelSize = kTitleSize * u;
  s.maxWidth = int(width);
  s.hAlign = engine::TextHAlign::Center;
  s.wholeWords = true;  // a title never splits a word: 「イングリッシュスクール」 stays on one line
  return s;
}

engine::TextStyle bodyStyle(float u, float width) {
  engine::TextStyle s;
  s.pixelSize = kTextSize * u;
  s.maxWidth = int(width);
  s.lineSpacing = kLineGap * u;
  return s;
}

// The text box is the whole button with the text centred in it both ways, so draw() can place the
// picture at the button's top left corner.
engine::TextStyle labelStyle(float u, const Rect& button) {
  engine::TextStyle s;
  s.pixelSize = kLabelSize * u;
  s.maxWidth = int(button.size.width);
  s.boxHeight = int(button.size.height);
  s.hAlign = engine::TextHAlign::Center;
  s.vAlign = engine::TextVAlign::Center;
  return s;
}

// Empty text and a failed measurement both count as height 0, and for a title layoutDialog() then
// leaves out the gap below it too.
float heightOf(const std::string& text, const engine::TextStyle& style) {
  if (text.empty()) return 0;
  auto size = engine::measureText(text, style);
  return size ? size->height : 0;
}

// Two triangles sharing the diagonal from corner 0 to corner 2; the vertices must run round the
// rectangle in order, as fill() and show() list them.
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

void fill(engine::GraphicsDevice& d, const Rect& r, Color4B c) {
  engine::Vertex v[4] = {{{r.minX(), r.minY()}, c, {}},
                         {{r.maxX(), r.minY()}, c, {}},
                         {{r.maxX(), r.maxY()}, c, {}},
                         {{r.minX(), r.maxY()}, c, {}}};
  d.drawTriangles(nullptr, v, kQuad, engine::BlendMode::Normal);
}

// A text's picture (white on clear), tinted, with its top left at a pixel.
void show(engine::GraphicsDevice& d, engine::DeviceTexture* t, float x, float y, Color4B colour) {
  // picture() gives null for empty text or a failed rendering, so callers pass its result on
  // untested.
  if (!t) return;
  float w = float(t->width()), h = float(t->height());
  engine::Vertex v[4] = {{{x, y}, colour, {0, 0}},
                         {{x + w, y}, colour, {1, 0}},
                         {{x + w, y + h}, colour, {1, 1}},
                         {{x, y + h}, colour, {0, 1}}};
  d.drawTriangles(t, v, kQuad, engine::BlendMode::Normal);
}

std::unique_ptr<engine::DeviceTexture> picture(engine::GraphicsDevice& d, const std::string& text,
                                               const engine::TextStyle& style) {
  if (text.empty()) return nullptr;
  auto image = engine::renderText(text, style);
  return image ? d.createTexture(*image) : nullptr;
}

}  // namespace

DialogLayout layoutDialog(const Dialog& dialog, int fw, int fh) {
  float u = unit(fw, fh);
  float pad = kPad * u, buttonH = kButtonHeight * u;
  float w = kWidthShare * float(std::min(fw, fh)), inner = w - 2 * pad;
  float titleH = heightOf(dialog.title, titleStyle(u, inner));
  float textH = heightOf(dialog.message, bodyStyle(u, inner));
  // The message starts below the title, however many lines the title takes.
  float head = kTop * u + (titleH > 0 ? titleH + kTitleGap * u : 0);
  float foot = (dialog.buttons.empty() ? 0 : pad + buttonH) + pad;
  // For example, at 720x1280 with a 40-pixel title, a 1200-pixel message and one button, head is
  // 96, foot is 140 and the limit is 1000. The message box gets 764, and the other 436 become
  // scrollLimit.
  float most = std::min(fh * kHeightShare, kMaxHeight * u);
  // A short message keeps its own height, and the lower bound stops the box from going negative
  // when title and buttons already use up the limit.
  float shown = std::clamp(most - head - foot, 0.f, textH);
  float h = head + shown + foot;
  DialogLayout l;
  l.panel = Rect((float(fw) - w) / 2, (float(fh) - h) / 2, w, h);
  l.title = Rect(l.panel.minX() + pad, l.panel.minY() + kTop * u, inner, titleH);
  l.message = Rect(l.panel.minX() + pad, l.panel.minY() + head, inner, shown);
  l.scrollLimit = textH - shown;
  // At least 1, so that a dialog without buttons does not divide by zero below.
  std::size_t n = std::max<std::size_t>(1, dialog.buttons.size());
  // A row of n buttons has n + 1 gaps: at 720 wide, two buttons get (604.8 - 84) / 2 = 260.4 each.
  float bw = (w - pad * float(n + 1)) / float(n);
  for (std::size_t i = 0; i < dialog.buttons.size(); ++i)
    l.buttons.emplace_back(l.panel.minX() + pad + float(i) * (bw + pad), l.panel.maxY() - pad - buttonH, bw,
                           buttonH);
  return l;
}

std::optional<int> dialogButtonAt(const Dialog& dialog, int fw, int fh, engine::Vec2 p) {
  DialogLayout l = layoutDialog(dialog, fw, fh);
  // A touch on the shade, the panel or a gap between buttons hits none and gives nullopt.
  for (std::size_t i = 0; i < l.buttons.size(); ++i)
    if (l.buttons[i].contains(p)) return int(i);
  return std::nullopt;
}

// A long message set as a picture takes far longer than a frame: it is set once for the dialog.
struct DialogPainter::Pictures {
  // Textures belong to the device that created them, so draw() rebuilds the set when it is handed
  // another one.
  engine::GraphicsDevice* device = nullptr;
  std::string key;
  DialogLayout layout;
  std::unique_ptr<engine::DeviceTexture> title, message;
  std::vector<std::unique_ptr<engine::DeviceTexture>> labels;
};

DialogPainter::DialogPainter() : pictures_(std::make_unique<Pictures>()) {}
// Defined here because unique_ptr needs the complete Pictures type to destroy it, and the header
// only declares that type.
DialogPainter::~DialogPainter() = default;

void DialogPainter::draw(engine::GraphicsDevice& d, const Dialog& dialog, int fw, int fh, float scroll) {
  Pictures& p = *pictures_;
  // The separator keeps neighbouring texts apart, so "ab" with "c" differs from "a" with "bc". The
  // scroll position is left out on purpose: including it would set the texts again at each
  // scrolling step.
  std::string key =
      std::to_string(fw) + "x" + std::to_string(fh) + '\x1f' + dialog.title + '\x1f' + dialog.message;
  for (const auto& b : dialog.buttons) key += '\x1f' + b;
  if (p.device != &d || p.key != key) {
    float u = unit(fw, fh);
    p = Pictures{};
    p.device = &d;
    p.key = std::move(key);
    p.layout = layoutDialog(dialog, fw, fh);
    p.title = picture(d, dialog.title, titleStyle(u, p.layout.title.size.width));
    p.message = picture(d, dialog.message, bodyStyle(u, p.layout.message.size.width));
    // One entry is pushed for each button, null or not, so labels and layout buttons share an
    // index when drawn.
    for (std::size_t i = 0; i < dialog.buttons.size(); ++i)
      p.labels.push_back(picture(d, dialog.buttons[i], labelStyle(u, p.layout.buttons[i])));
  }
  const DialogLayout& l = p.layout;
  // Painted back to front: the shade, the panel, then the texts and buttons on top.
  fill(d, Rect(0, 0, float(fw), float(fh)), kShade);
  fill(d, l.panel, kPanel);
  show(d, p.title.get(), l.title.minX(), l.title.minY(), kTitle);
  // The clip hides the part of the message outside its box; its height is rounded up so that a
  // fractional last row still shows.
  d.pushClip(int(l.message.minX()), int(l.message.minY()), int(l.message.size.width),
             int(std::ceil(l.message.size.height)));
  // Clamped here as well, so any scroll value from the caller is allowed; a message that fits has
  // a limit of 0 and stays put.
  show(d, p.message.get(), l.message.minX(), l.message.minY() - std::clamp(scroll, 0.f, l.scrollLimit),
       kText);
  // Must come before the buttons, which lie outside the message box and would be cut away.
  d.popClip();
  for (std::size_t i = 0; i < l.buttons.size(); ++i) {
    fill(d, l.buttons[i], kButton);
    show(d, p.labels[i].get(), l.buttons[i].minX(), l.buttons[i].minY(), kLabel);
  }
}

}  // namespace desktop
