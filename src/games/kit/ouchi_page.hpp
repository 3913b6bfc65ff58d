// A game's page for parents: one information picture under a header, and a close button that fades
// back to the game's top screen. Written once; a game names its files, sounds and top screen in a
// small table of traits:
//   struct Traits { using Util = ...; using Sounds = ...; static constexpr const char* kPrefix = "ehmb";
//                   static engine::Ptr<engine::Scene> top(); };
#pragma once

#include <string>

#include "bridge/delegates.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "games/kit/base_layer.hpp"

namespace kit {

template <class Derived, class Traits>
class OuchiPage : public GuardedLayer, public VDeviceBridgeBackKeyDelegate {
 public:
  static engine::Ptr<engine::Scene> scene() {
    auto scene = engine::Scene::create();
    if (auto page = create()) scene->addChild(page);
    return scene;
  }
  static engine::Ptr<Derived> create() {
    auto page = engine::make<Derived>();
    if (!page->init()) return nullptr;
    return page;
  }

  bool init() {
    isButtonBusy = false;
    isEntering = true;
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    float W = visibleSize_.width, H = visibleSize_.height;
    Traits::Sounds::instance()->preloadEffect(Traits::Util::sound(file("buttonclick.mp3", false)));

    addChild(engine::LayerColor::create(kPaper, W, H));
    auto picture = engine::Sprite::create(Traits::Util::image(file("ouchi_img1.png")));
    int h = picture ? int(picture->getContentSize().height) : 0;
    auto content = engine::Layer::create();
    content->setContentSize({W, float(h)});
    auto view = engine::ScrollView::create({W, H}, content);
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setTouchEnabled(false);
    view->setPosition(0, 0);
    if (picture) {
      picture->setPosition(W / 2, float(h / 2));
      content->addChild(picture);
    }
    view->setContentOffset(view->minContainerOffset());
    addChild(view);
    if (auto header = engine::Sprite::create(Traits::Util::image(file("ouchi_header.png")))) {
      header->setPosition(W / 2, H - 23);
      addChild(header);
    }
    auto close = BaseLayer::createMenuItem(
        Traits::Util::image(file("ouchi_btn_close.png")), Traits::Util::image(file("ouchi_btn_close_on.png")),
        engine::Vec2{20, H - 20}, [this](engine::MenuItem* i) { btnReturnCallback(i); });
    addChild(menuOf({close}));
    auto& cache = director.textureCache();
    for (const char* name :
         {"ouchi_btn_close_on.png", "ouchi_btn_close.png", "ouchi_header.png", "ouchi_img1.png"})
      cache.removeTextureForKey(Traits::Util::image(file(name)));
    // A game whose pack holds a second, unshown information picture lets go of it too.
    if constexpr (requires { Traits::kSecondPicture; })
      if (Traits::kSecondPicture) cache.removeTextureForKey(Traits::Util::image(file("ouchi_img2.png")));
    return true;
  }

  void onEnterTransitionDidFinish() override {
    GuardedLayer::onEnterTransitionDidFinish();
    isEntering = false;
  }
  void btnReturnCallback(engine::Ref*) {
    if (isEntering || isButtonBusy) return;
    isButtonBusy = true;
    Traits::Sounds::instance()->playEffect(Traits::Util::sound(file("buttonclick.mp3", false)));
    runAction(
        engine::sequence({engine::delay(kCloseWait), engine::callFunc([this] { btnReturnCallback2(); })}));
  }
  void btnReturnCallback2() {
    engine::Director::instance().textureCache().removeUnusedTextures();
    leaveFor(Traits::top(), kFade);
  }
  void backKeyCallback() override {
    if (isButtonBusy || isEntering) return;
    VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
    btnReturnCallback(nullptr);
  }

 private:
  static constexpr float kCloseWait = 0.5f, kFade = 0.5f;
  static constexpr engine::Color4B kPaper{245, 240, 225, 255};
  // "ouchi/<game>_ouchi_img1.png" for pictures, "<game>_buttonclick.mp3" for the sound.
  static std::string file(const char* name, bool inOuchiFolder = true) {
    return std::string(inOuchiFolder ? "ouchi/" : "") + Traits::kPrefix + "_" + name;
  }
  engine::Size visibleSize_;
};

}  // namespace kit
