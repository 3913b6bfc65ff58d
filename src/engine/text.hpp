// Setting text into a picture: line breaking for English and Japanese, alignment, and the fonts.
#pragma once

#include <optional>
#include <string>

#include "engine/graphics.hpp"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
  std::string font;      // a .ttf asset, or a system font name (any other name)
  float pixelSize = 24;  // of the font, in pixels of the picture
  int maxWidth = 0;      // pixels; 0 lets a line run as long as it is
  int boxHeight = 0;     // pixels; 0 fits the text
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  float lineSpacing = 0;  // extra pixels between lines
  // Lines break only between words: at spaces, after a stop or a closing bracket, before an opening
  // bracket, and where the text marks a word's end with a zero-width space. A word wider than the line
  // is still broken, as a last resort. Titles use it; running text breaks between any two characters.
  bool wholeWords = false;
};

// The text in white on transparent (the label tints it); null when no font can set it.
std::optional<Image> renderText(const std::string& utf8, const TextStyle& style);
// The size renderText would give, without setting the text; null when no font can set it.
std::optional<Size> measureText(const std::string& utf8, const TextStyle& style);

// The fonts that system font names stand for; the host may point these elsewhere.
void setSystemFonts(std::string japanese, std::string latin);

}  // namespace engine
