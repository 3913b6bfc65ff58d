// A line or a block of text, set in a font file or a system font, sharp at the screen's scale.
#pragma once

#include <string>

#include "engine/sprite.hpp"
#include "engine/text.hpp"

namespace engine {

class Label : public Sprite {
 public:
  Label();
  // `font` is a .ttf asset or a system font name; size in points; dimensions 0 fit the text.
  static Ptr<Label> create(const std::string& text, const std::string& font, float size, Size dimensions = {},
                           TextHAlign h = TextHAlign::Left, TextVAlign v = TextVAlign::Top);
  static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size,
                                         Size dimensions = {}, TextHAlign h = TextHAlign::Left,
                                         TextVAlign v = TextVAlign::Top) {
    return create(text, font, size, dimensions, h, v);
  }
  static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                  Size dimensions = {}, TextHAlign h = TextHAlign::Left,
                                  TextVAlign v = TextVAlign::Top) {
    return create(text, fontFile, size, dimensions, h, v);
  }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFont(const std::string& font);
  void setFontSize(float points);
  float getFontSize() const { return fontSize_; }
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setAlignment(TextHAlign h, TextVAlign v = TextVAlign::Top);
  void setTextColor(Color4B c);
  void setLineSpacing(float points);

 private:
  void rebuild();
  std::string text_, font_;
  float fontSize_ = 24, lineSpacing_ = 0;
  Size dimensions_;
  TextHAlign h_ = TextHAlign::Left;
  TextVAlign v_ = TextVAlign::Top;
};

}  // namespace engine
