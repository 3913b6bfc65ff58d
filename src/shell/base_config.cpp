/*
 * One number, the page type, decides how a page looks and what it reports: init takes the header
 * and corner button from lookOf, and the end of the enter transition takes the screen name from
 * it. A press on the corner button passes the shared guard, waits kLaterDelay, unloads the page's
 * sounds and only then calls the close listener.
 */
#include "shell/base_config.hpp"

using namespace engine;

namespace {
constexpr Color4B kCream{245, 240, 225, 255};
// The corner button lies above the header, and page content added below z 10 passes under both.
constexpr int kHeaderZ = 10, kCornerZ = 11;
}  // namespace

ECMBaseConfigLayer::ECMBaseConfigLayer(int type) : pageType(type) {}

ECMBaseConfigLayer::Look ECMBaseConfigLayer::lookOf(int type) {
  switch (type) {
    case 1:
      return {"ecm_ouchi_header_ouchinokatae.png", false, "ouchi"};
    case 2:
      return {"ecm_ouchi_header_lumekonitsuite.png", true, "ouchi_aboutlumeko"};
    case 3:
      return {"ecm_ouchi_header_apurinitsuite.png", true, "ouchi_aboutapp"};
    case 4:
      return {"ecm_ouchi_header_contents.png", true, "ouchi_aboutstore"};
    case 5:
      return {"ecm_ouchi_header_asobikata.png", true, "ouchi_howtoplay"};
    case 20:
      return {"ecm_news_header.png", false, "news"};
    case 30:
      return {"ecm_settings_header_settei.png", false, "settings"};
    case 31:
      return {"ecm_settings_header_playjikan.png", true, "settings_alert"};
    default:
      // Types 10 to 17 share one look, and their null screen name means no view is tracked. Type
      // 12 gets the back button, for example, while 18 falls through to the settings header with
      // the close button.
      if (type >= 10 && type <= 17) return {"ecm_ouchi_header_asobikata.png", true, nullptr};
      return {"ecm_settings_header_settei.png", false, nullptr};
  }
}

// Calling the grandparent's init directly also leaves closeOnOutsideTap at false.
bool ECMBaseConfigLayer::init() {
  // Pages are opaque and full-screen; they skip the dialog's dimmed tap-catcher.
  if (!ECMBaseLayer::init()) return false;
  Vec2 vs = visibleSize();
  Look look = lookOf(pageType);
  addChild(LayerColor::create(kCream, vs.x, vs.y), 0);
  std::string header = ecmImage(look.header);
  if (auto s = createSprite(header, Vec2{vs.x / 2, vs.y - 21})) addChild(s, kHeaderZ);
  std::string normal = ecmImage(look.backButton ? "ecm_config_btn_modoru.png" : "ecm_config_btn_tojiru.png");
  std::string pressed =
      ecmImage(look.backButton ? "ecm_config_btn_modoru_on.png" : "ecm_config_btn_tojiru_on.png");
  auto corner =
      createMenuItem(normal, pressed, Vec2{20, vs.y - 20}, [this](Ref* s) { _btnTojiruCallback(s); });
  auto menu = Menu::create({corner});
  menu->setPosition(0, 0);
  addChild(menu, kCornerZ);
  uncacheTextures({header, normal, pressed});
  return true;
}

void ECMBaseConfigLayer::onEnterTransitionDidFinish() {
  ECMBaseLayer::onEnterTransitionDidFinish();
  if (const char* screen = lookOf(pageType).screen) trackView(screen);
}

void ECMBaseConfigLayer::onExit() {
  ECMBaseLayer::onExit();
}

void ECMBaseConfigLayer::_btnTojiruCallback(Ref*) {
  // The busy flag set here is not cleared in this class, so a second press during the delay is
  // refused.
  if (!acceptPress()) return;
  after(kLaterDelay, [this] { _btnTojiruCallbackLater(); });
}

void ECMBaseConfigLayer::_btnTojiruCallbackLater() {
  // The close listener may release the last reference to this page, so `keep` holds it until the
  // method returns.
  Ptr<Node> keep(this);
  _unLoadSounds();
  closeCallback();
}
