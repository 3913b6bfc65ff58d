/*
 * Renders a string and its style into one texture that the sprite base shows. Text, font, size,
 * box, alignment and spacing all go through rebuild(), which renders the whole text anew, so
 * changing several of them costs a rendering for each. Colour and opacity are node properties
 * outside the texture and need none.
 */
#include "engine/label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/director.hpp"

namespace engine {

Label::Label() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

Ptr<Label> Label::create(const std::string& text, const std::string& font, float size, Size dimensions,
                         TextHAlign h, TextVAlign v) {
  auto l = make<Label>();
  l->text_ = text;
  l->font_ = font;
  l->fontSize_ = size;
  l->dimensions_ = dimensions;
  l->h_ = h;
  l->v_ = v;
  l->rebuild();
  return l;
}

void Label::setString(const std::string& text) {
  // An unchanged text is skipped only while a texture exists, so after a failed rendering the same
  // string is tried again.
  if (text == text_ && texture_) return;
  text_ = text;
  rebuild();
}
void Label::setFont(const std::string& font) {
  font_ = font;
  rebuild();
}
void Label::setFontSize(float points) {
  fontSize_ = points;
  rebuild();
}
void Label::setDimensions(float w, float h) {
  dimensions_ = {w, h};
  rebuild();
}
void Label::setAlignment(TextHAlign h, TextVAlign v) {
  h_ = h;
  v_ = v;
  rebuild();
}
void Label::setTextColor(Color4B c) {
  setColor({c.r, c.g, c.b});
  setOpacity(c.a);
}
void Label::setLineSpacing(float points) {
  lineSpacing_ = points;
  rebuild();
}

void Label::rebuild() {
  // Set at the screen's own pixel density so that text is sharp whatever the design size.
  float scale = std::max(1.f, Director::instance().pixelsPerPoint());
  TextStyle style;
  style.font = font_;
  style.pixelSize = fontSize_ * scale;
  style.maxWidth = static_cast<int>(std::lround(dimensions_.width * scale));
  style.boxHeight = static_cast<int>(std::lround(dimensions_.height * scale));
  style.hAlign = h_;
  style.vAlign = v_;
  style.lineSpacing = lineSpacing_ * scale;
  auto image = renderText(text_.empty() ? std::string() : text_, style);
  if (!image) {
    // Without an image the label has no texture and takes the size of its box, so layout around a
    // fixed box stays put.
    texture_ = nullptr;
    setContentSize(dimensions_);
    return;
  }
  texture_ = make<Texture>(std::move(*image), "label:" + text_);
  texture_->setPointScale(scale);
  Size size = texture_->contentSize();
  rect_ = {0, 0, size.width, size.height};
  setContentSize(size);
}

}  // namespace engine
