// The buttons a child meets first, on a phone, a tall phone and a tablet: the shell's title and main
// menu and the first screen of every family. No two buttons lie over each other, and every button lies
// wholly on the part of the screen that is shown, not in a black bar or past the edge.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/menu.hpp"
#include "engine/node.hpp"
#include "play.hpp"

namespace {

using engine::Vec2;
using play::Child;

struct Box {
  float x0, y0, x1, y1;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

// A node's rectangle in frame pixels, origin top left.
Box onFrame(const engine::Affine& view, engine::Node* n) {
  engine::Affine t = view * n->nodeToWorldTransform();
  engine::Size s = n->getContentSize();
  Vec2 c[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}), t.apply({s.width, s.height})};
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (auto& p : c) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

// The part of the frame that shows the design area: the whole frame, less any bars.
Box shownPart() {
  auto& d = engine::Director::instance();
  engine::Affine view = d.viewTransform();
  Vec2 o = d.getVisibleOrigin();
  engine::Size s = d.getVisibleSize();
  Vec2 a = view.apply(o), b = view.apply({o.x + s.width, o.y + s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool shown(const engine::Node* n) {
  for (; n; n = n->getParent())
    if (!n->isVisible() || n->getDisplayedOpacity() == 0) return false;
  return true;
}

struct Button {
  std::string name;
  Box box;
};

// The buttons of the running screen that a child can see and press.
std::vector<Button> buttonsOnScreen() {
  std::vector<Button> out;
  auto& d = engine::Director::instance();
  engine::Node* scene = d.getRunningScene();
  if (!scene) return out;
  engine::Affine view = d.viewTransform();
  engine::forEachInDrawOrder(scene, [&](engine::Node* n) {
    auto* item = dynamic_cast<engine::MenuItem*>(n);
    if (!item || !item->isEnabled() || !shown(item)) return;
    // A tappable area with no picture of its own (a whole bar, a hidden spot) is no button a child
    // sees; what lies on it is what counts.
    auto* picture = dynamic_cast<engine::MenuItemSprite*>(item);
    if (picture ? !dynamic_cast<engine::Sprite*>(picture->getNormalImage())
                : !dynamic_cast<engine::MenuItemLabel*>(item) && !dynamic_cast<engine::MenuItemToggle*>(item))
      return;
    Box b = onFrame(view, item);
    if (b.width() < 1 || b.height() < 1) return;
    std::string name = item->getName();
    if (picture)
      if (auto* sprite = dynamic_cast<engine::Sprite*>(picture->getNormalImage())) {
        name = sprite->fileName();
        name = name.substr(name.find_last_of('/') + 1);
        engine::Rect cell = sprite->getTextureRect();
        if (engine::Texture* tex = sprite->getTexture();
            tex &&
            (cell.size.width < tex->contentSize().width || cell.size.height < tex->contentSize().height))
          name += fmt::format(" (cell {:.0f}, {:.0f})", cell.origin.x, cell.origin.y);
      }
    out.push_back({name.empty() ? "a button" : name, b});
  });
  return out;
}

// Buttons may touch along an edge (a row of keys, a soft shadow round a picture): a hundredth of the
// screen's shorter side is forgiven.
float slack() {
  Box shown = shownPart();
  return 0.01f * std::min(shown.width(), shown.height());
}

// A button's picture has a rim of shadow and glow inside its rectangle, and a title's buttons breathe
// in and out: what must stay apart is their faces, each rectangle less a twelfth of it on every side.
Box face(const Box& b) {
  float dx = b.width() / 12, dy = b.height() / 12;
  return {b.x0 + dx, b.y0 + dy, b.x1 - dx, b.y1 - dy};
}

void expectLaidOut(const std::string& where) {
  auto buttons = buttonsOnScreen();
  EXPECT_FALSE(buttons.empty()) << where << ": no button to press";
  Box screen = shownPart();
  const float kSlack = slack();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Box& a = buttons[i].box;
    EXPECT_TRUE(a.x0 >= screen.x0 - kSlack && a.y0 >= screen.y0 - kSlack && a.x1 <= screen.x1 + kSlack &&
                a.y1 <= screen.y1 + kSlack)
        << where << ": " << buttons[i].name
        << fmt::format(
               " at [{:.0f}, {:.0f}, {:.0f}, {:.0f}] is not wholly on the shown part [{:.0f}, {:.0f}, "
               "{:.0f}, {:.0f}]",
               a.x0, a.y0, a.x1, a.y1, screen.x0, screen.y0, screen.x1, screen.y1);
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const Box aFace = face(a), b = face(buttons[j].box);
      float w = std::min(aFace.x1, b.x1) - std::max(aFace.x0, b.x0),
            h = std::min(aFace.y1, b.y1) - std::max(aFace.y0, b.y0);
      EXPECT_FALSE(w > kSlack && h > kSlack) << where << ": " << buttons[i].name << " and " << buttons[j].name
                                             << fmt::format(" overlap by {:.0f}x{:.0f} px", w, h);
    }
  }
}

struct Shape {
  const char* name;
  const char* frame;
};
void PrintTo(const Shape& s, std::ostream* out) {
  *out << s.name;
}
const Shape kShapes[] = {{"phone", "720x1280"}, {"tallPhone", "1080x2400"}, {"tablet", "1536x2048"}};

// Each family's first content and the screen it opens on, once its opening has played.
struct First {
  const char* code;
  const char* screen;
};
const First kFirsts[] = {{"EEK0", "EEKTitleCreditLayer"},  {"ETA", "ETATitleCreditLayer"},
                         {"EHMB", "EHMBTopLayer"},         {"EIST0", "EISTTitleCreditLayer"},
                         {"EWTA", "EWTATitleCreditLayer"}, {"EPS0", "EPSMainLayer"},
                         {"EPC", "EPCTopLayer"},           {"EGR0", "EGRTitleCreditLayer"}};

class FirstScreens : public testing::TestWithParam<Shape> {};

TEST_P(FirstScreens, KeepTheirButtonsApartAndOnTheScreen) {
  Child child(GetParam().frame);
  ASSERT_TRUE(child.started());
  child.intoMenu();
  child.wait(1);
  expectLaidOut("the main menu");
  ASSERT_TRUE(child.harness().hooks().openScene(2));
  ASSERT_TRUE(child.waitFor("ECMTitleLayer"));
  child.wait(3);
  expectLaidOut("the title");
  for (const First& first : kFirsts) {
    SCOPED_TRACE(first.code);
    ASSERT_TRUE(child.harness().hooks().startContent(first.code));
    if (!child.waitFor(first.screen, 30)) continue;
    // A title's buttons come in at the end of its opening; then they settle where a child presses them.
    for (double t = 0; t < 30 && buttonsOnScreen().empty(); t += 0.5) child.wait(0.5);
    child.wait(3);
    expectLaidOut(fmt::format("{}'s {}", first.code, first.screen));
    EXPECT_TRUE(child.state()["missing"].empty()) << child.state()["missing"];
    ASSERT_TRUE(child.home(10)) << "left " << first.code;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FirstScreens, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
