/*
 * Turns UTF-8 text and a style into a size or a white picture whose alpha holds the letters'
 * coverage. setText() does the shared work of measureText() and renderText(): it picks a font,
 * breaks the text into lines and works out the box, so both give the same size. Fonts come from
 * one process-wide cache, which owns them. The cache and the system font paths have no lock, so
 * calls from several threads must not overlap.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/log.hpp"
#include "engine/text.hpp"
#include "engine/texture.hpp"

namespace engine {

namespace {

std::string systemJapanese = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
std::string systemLatin = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

struct FontFile {
  std::vector<std::uint8_t> bytes;  // TTF reads glyphs from this buffer for the font's life
};

// Files are kept apart from open fonts so that one file's bytes serve every pixel size. The
// destructor's body runs before the members go, so fonts are closed while their bytes still exist.
struct Fonts {
  std::map<std::string, std::shared_ptr<FontFile>> files;
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  ~Fonts() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
  // The cache goes on owning the font, so callers must not close it. A failure is not remembered:
  // the next call for that path and size tries again.
  TTF_Font* get(const std::string& path, int px) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_pair(path, px);
    if (auto it = open.find(key); it != open.end()) return it->second;
    auto& file = files[path];
    if (!file) {
      auto bytes = readAsset(path);
      if (!bytes) {
        files.erase(path);
        return nullptr;
      }
      file = std::make_shared<FontFile>(FontFile{std::move(*bytes)});
    }
    // The stream reads the bytes in place. The 1 passed to TTF_OpenFontRW hands the stream over to
    // TTF, which closes it with the font or when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (f) open[key] = f;
    return f;
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

bool isAsset(const std::string& font) {
  return font.size() > 4 && (font.ends_with(".ttf") || font.ends_with(".otf") || font.ends_with(".TTF"));
}

// Decodes one code point; advances i.
char32_t next(const std::string& s, std::size_t& i) {
  auto c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length; a byte that cannot lead counts as one character, so
  // decoding always moves on. For E3 81 82 the length is 3, the lead keeps its low 4 bits (3), and
  // two steps of six bits give 0x3042.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  char32_t cp = len == 1 ? c : c & (0x7f >> len);
  for (int k = 1; k < len && i + k < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  i += len;
  return cp;
}

bool covers(TTF_Font* f, const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = next(text, i);
    if (cp > ' ' && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return false;
  }
  return true;
}

int widthOf(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty()) return 0;
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

// Stops, closing brackets, small kana and the long mark: Japanese never starts a line with one.
bool startsNoLine(const std::string& text) {
  static const std::string kNoStart =
      "、。，．・：；？！ー」』）】〕〉》ゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ";
  std::size_t end = 0;
  if (text.empty()) return false;
  next(text, end);
  return end > 1 && kNoStart.find(text.substr(0, end)) != std::string::npos;
}

// Where the last character of a UTF-8 text starts.
std::size_t lastCharacterAt(const std::string& text) {
  std::size_t at = text.size();
  // Continuation bytes look like 10xxxxxx, so stepping back past them lands on the lead byte: 1
  // for the 4 bytes of "aあ". An empty text and a single character both give 0.
  while (at > 0 && (static_cast<unsigned char>(text[--at]) & 0xc0) == 0x80) {
  }
  return at;
}

// Breaks one paragraph at spaces where it can and between any two characters where it must (Japanese
// has no spaces), never before a character that cannot start a line: the one before it goes down with it.
void breakAnywhere(TTF_Font* f, const std::string& para, int maxWidth, std::vector<std::string>& lines) {
  std::string line;
  std::size_t lastSpace = std::string::npos;
  for (std::size_t i = 0; i < para.size();) {
    std::size_t from = i;
    next(para, i);
    std::string piece = para.substr(from, i - from);
    std::string trial = line + piece;
    // A line's first character is taken without a test, so one wider than maxWidth still gets
    // placed and the loop moves on.
    if (!line.empty() && widthOf(f, trial) > maxWidth) {
      // An overflowing space does not send the break back to an earlier one: the line before it
      // fits as it stands, and the space is dropped.
      if (piece != " " && lastSpace != std::string::npos) {
        lines.push_back(line.substr(0, lastSpace));
        line = line.substr(lastSpace + 1) + piece;
      } else {
        std::string carried = piece == " " ? "" : piece;
        // With "あい" full and "。" next, "い" moves down and the new line starts with "い。". The > 0
        // test leaves at least one character on the line above.
        while (startsNoLine(carried) && lastCharacterAt(line) > 0) {
          std::size_t at = lastCharacterAt(line);
          carried = line.substr(at) + carried;
          line.resize(at);
        }
        lines.push_back(line);
        line = carried;
      }
      lastSpace = std::string::npos;
    } else {
      line = trial;
    }
    // If the space was dropped at a break, line is empty and 0 - 1 wraps round to npos, which
    // again means no space.
    if (piece == " ") lastSpace = line.size() - 1;
  }
  lines.push_back(line);
}

constexpr char32_t kZeroWidthSpace = 0x200B;

bool isSpace(char32_t c) {
  return c == ' ' || c == 0x3000;
}
bool isAmong(char32_t c, std::u32string_view set) {
  return set.find(c) != std::u32string_view::npos;
}

// The words of a paragraph, each with the spaces after it; a zero-width space only marks where a word
// ends. A Japanese word runs from a break to the next: after a stop or a closing bracket, before an
// opening one, so that 「イングリッシュスクール」 stays whole.
std::vector<std::string> wordsOf(const std::string& para) {
  static constexpr std::u32string_view kEnds = U"、。，．・！？」』）】〕〉》";
  static constexpr std::u32string_view kOpens = U"「『（【〔〈《";
  std::vector<std::string> words(1);
  char32_t before = 0;
  bool marked = false;
  for (std::size_t i = 0; i < para.size();) {
    std::size_t from = i;
    char32_t c = next(para, i);
    if (c == kZeroWidthSpace) {
      marked = true;
      continue;
    }
    std::string piece = para.substr(from, i - from);
    // A word never ends before a space, so spaces stay with the word they follow. The two negated
    // tests keep runs such as 。」 and 「『 together. はい。「いいえ」です gives はい。 then 「いいえ」 then です.
    bool wordEnds = !words.back().empty() && !isSpace(c) &&
                    (marked || isSpace(before) || (isAmong(before, kEnds) && !startsNoLine(piece)) ||
                     (isAmong(c, kOpens) && !isAmong(before, kOpens)));
    if (wordEnds) words.emplace_back();
    words.back() += piece;
    before = c;
    marked = false;
  }
  return words;
}

std::string withoutTrailingSpaces(std::string s) {
  while (s.ends_with(" ")) s.pop_back();
  while (s.ends_with("\u3000")) s.resize(s.size() - 3);
  return s;
}

// Fills lines word by word; a word wider than a whole line is broken inside as a last resort.
void breakAtWords(TTF_Font* f, const std::string& para, int maxWidth, std::vector<std::string>& lines) {
  std::vector<std::string> set;
  std::string line;
  for (const std::string& word : wordsOf(para)) {
    // Trailing spaces are left out of the measure, so a word that just fits is not pushed down by
    // the space behind it.
    if (!line.empty() && widthOf(f, withoutTrailingSpaces(line + word)) > maxWidth) {
      set.push_back(withoutTrailingSpaces(line));
      line.clear();
    }
    line += word;
  }
  set.push_back(withoutTrailingSpaces(line));
  for (const std::string& l : set)
    if (widthOf(f, l) > maxWidth)
      breakAnywhere(f, l, maxWidth, lines);
    else
      lines.push_back(l);
}

std::vector<std::string> breakLines(TTF_Font* f, const std::string& text, int maxWidth, bool wholeWords) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= lets a text that is empty or ends in a line feed give a last empty line: "a\n" becomes
  // "a" and "".
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (maxWidth <= 0 || widthOf(f, para) <= maxWidth)
      lines.push_back(para);
    else if (wholeWords)
      breakAtWords(f, para, maxWidth, lines);
    else
      breakAnywhere(f, para, maxWidth, lines);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  if (wholeWords)  // the marks between words take no room and show nothing
    for (auto& l : lines)
      for (std::size_t at; (at = l.find("\u200b")) != std::string::npos;) l.erase(at, 3);
  return lines;
}

// The font that sets a text in a style, and its lines.
struct Setting {
  TTF_Font* font = nullptr;
  std::vector<std::string> lines;
  int width = 0, height = 0, textHeight = 0, lineHeight = 0;
};

std::optional<Setting> setText(const std::string& utf8, const TextStyle& style) {
  // Rounds to the nearest pixel, but never below 1: 11.5 gives 12, 0.3 gives 1.
  int px = std::max(1, static_cast<int>(style.pixelSize + 0.5f));
  std::string path = isAsset(style.font) ? style.font : systemJapanese;
  TTF_Font* f = fonts().get(path, px);
  if (!f) {
    reportMissing(path);
    f = fonts().get(systemJapanese, px);
  }
  // A face without the text's letters (an English face and Japanese words) gives way to the system's.
  if (f && !covers(f, utf8)) {
    if (TTF_Font* jp = fonts().get(systemJapanese, px)) f = jp;
  }
  if (!f) return std::nullopt;
  Setting s;
  s.font = f;
  s.lines = breakLines(f, utf8, style.maxWidth, style.wholeWords);
  // Spacing is cut to whole pixels and counts after the last line too: three lines with a skip of
  // 20 and a spacing of 4.7 make a textHeight of 72.
  s.lineHeight = TTF_FontLineSkip(f) + static_cast<int>(style.lineSpacing);
  int textWidth = 0;
  for (auto& l : s.lines) textWidth = std::max(textWidth, widthOf(f, l));
  // A given maxWidth is the box's width even when the text is narrower, so renderText() aligns
  // lines within the whole box.
  s.width = style.maxWidth > 0 ? style.maxWidth : std::max(1, textWidth);
  s.textHeight = std::max(1, s.lineHeight * static_cast<int>(s.lines.size()));
  s.height = style.boxHeight > 0 ? style.boxHeight : s.textHeight;
  return s;
}

}  // namespace

void setSystemFonts(std::string japanese, std::string latin) {
  systemJapanese = std::move(japanese);
  systemLatin = std::move(latin);
}

std::optional<Size> measureText(const std::string& utf8, const TextStyle& style) {
  auto set = setText(utf8, style);
  if (!set) return std::nullopt;
  return Size{float(set->width), float(set->height)};
}

std::optional<Image> renderText(const std::string& utf8, const TextStyle& style) {
  auto set = setText(utf8, style);
  if (!set) return std::nullopt;
  TTF_Font* f = set->font;
  const auto& lines = set->lines;
  int lineHeight = set->lineHeight, w = set->width, h = set->height, textHeight = set->textHeight;

  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(std::size_t(w) * h * 4, 0);
  // A text taller than its box starts at a negative row when centred or set at the bottom; the
  // range tests below cut what sticks out. With h 100 and textHeight 60, centring starts at 20,
  // and a second line of height 30 at 50.
  int y0 = style.vAlign == TextVAlign::Top      ? 0
           : style.vAlign == TextVAlign::Center ? (h - textHeight) / 2
                                                : h - textHeight;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    // An empty line draws nothing but still counts in li, so its gap stays.
    if (lines[li].empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[li].c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) continue;
    int x0 = style.hAlign == TextHAlign::Left     ? 0
             : style.hAlign == TextHAlign::Center ? (w - rgba->w) / 2
                                                  : w - rgba->w;
    int top = y0 + static_cast<int>(li) * lineHeight;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
      int ty = top + y;
      if (ty < 0 || ty >= h) continue;
      auto* row = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        int tx = x0 + x;
        if (tx < 0 || tx >= w) continue;
        std::uint8_t* d = &img.rgba[(std::size_t(ty) * w + tx) * 4];
        std::uint8_t a = row[x * 4 + 3];
        // Where lines overlap the stronger alpha wins, so a faint edge of 80 never thins a stroke
        // of 200.
        if (a > d[3]) d[0] = d[1] = d[2] = 255, d[3] = a;
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  return img;
}

}  // namespace engine
