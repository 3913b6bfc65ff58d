#include "desktop/native_dialog.hpp"

#include <algorithm>
#include <memory>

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

void fill(engine::GraphicsDevice& d, const Rect& r, Color4B c) {
  engine::Vertex v[4] = {{{r.minX(), r.minY()}, c, {}},
                         {{r.maxX(), r.minY()}, c, {}},
                         {{r.maxX(), r.maxY()}, c, {}},
                         {{r.minX(), r.maxY()}, c, {}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  d.drawTriangles(nullptr, v, kQuad, engine::BlendMode::Normal);
}

// Draws white text as a tinted picture at a pixel position.
void text(engine::GraphicsDevice& d, const std::string& s, const engine::TextStyle& style, float x, float y,
          Color4B colour) {
  auto img = engine::renderText(s, style);
  if (!img) return;
  auto t = d.createTexture(*img);
  if (!t) return;
  float w = float(img->width), h = float(img->height);
  engine::Vertex v[4] = {{{x, y}, colour, {0, 0}},
                         {{x + w, y}, colour, {1, 0}},
                         {{x + w, y + h}, colour, {1, 1}},
                         {{x, y + h}, colour, {0, 1}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  d.drawTriangles(t.get(), v, kQuad, engine::BlendMode::Normal);
}

float unit(int frameWidth) {
  return frameWidth / 720.f;
}

engine::TextStyle titleStyle(int fw, float panelWidth) {
  engine::TextStyle title;
  title.pixelSize = 38 * unit(fw);
  title.maxWidth = int(panelWidth - 56 * unit(fw));
  title.hAlign = engine::TextHAlign::Center;
  return title;
}

}  // namespace

DialogLayout layoutDialog(const Dialog& dialog, int fw, int fh) {
  float u = unit(fw);
  DialogLayout l;
  float w = fw * 0.84f, h = std::min(fh * 0.6f, 640 * u);
  l.panel = Rect(float(fw - w) / 2, float(fh - h) / 2, w, h);
  float buttonH = 84 * u, pad = 28 * u;
  // The message starts below the title, however many lines the title takes.
  auto title = dialog.title.empty() ? std::nullopt : engine::renderText(dialog.title, titleStyle(fw, w));
  float top = 36 * u + (title ? float(title->height) + 20 * u : 0);
  l.message = Rect(l.panel.minX() + pad, l.panel.minY() + top, w - 2 * pad,
                   std::max(0.f, h - top - buttonH - 2 * pad));
  std::size_t n = std::max<std::size_t>(1, dialog.buttons.size());
  float bw = (w - pad * (n + 1)) / n;
  for (std::size_t i = 0; i < dialog.buttons.size(); ++i)
    l.buttons.emplace_back(l.panel.minX() + pad + i * (bw + pad), l.panel.maxY() - pad - buttonH, bw,
                           buttonH);
  return l;
}

void drawDialog(engine::GraphicsDevice& d, const Dialog& dialog, float scroll) {
  int fw = d.width(), fh = d.height();
  float u = unit(fw);
  DialogLayout l = layoutDialog(dialog, fw, fh);
  fill(d, Rect(0, 0, float(fw), float(fh)), kShade);
  fill(d, l.panel, kPanel);
  text(d, dialog.title, titleStyle(fw, l.panel.size.width), l.panel.minX() + 28 * u, l.panel.minY() + 36 * u,
       kTitle);
  engine::TextStyle body;
  body.pixelSize = 30 * u;
  body.maxWidth = int(l.message.size.width);
  body.lineSpacing = 6 * u;
  d.pushClip(int(l.message.minX()), int(l.message.minY()), int(l.message.size.width),
             int(l.message.size.height));
  text(d, dialog.message, body, l.message.minX(), l.message.minY() - scroll, kText);
  d.popClip();
  engine::TextStyle label;
  label.pixelSize = 32 * u;
  for (std::size_t i = 0; i < l.buttons.size(); ++i) {
    const Rect& b = l.buttons[i];
    fill(d, b, kButton);
    label.maxWidth = int(b.size.width);
    label.boxHeight = int(b.size.height);
    label.hAlign = engine::TextHAlign::Center;
    label.vAlign = engine::TextVAlign::Center;
    text(d, dialog.buttons[i], label, b.minX(), b.minY(), {255, 255, 255, 255});
  }
}

std::optional<int> dialogButtonAt(const Dialog& dialog, int fw, int fh, engine::Vec2 p) {
  DialogLayout l = layoutDialog(dialog, fw, fh);
  for (std::size_t i = 0; i < l.buttons.size(); ++i)
    if (l.buttons[i].contains(p)) return int(i);
  return std::nullopt;
}

}  // namespace desktop
