#include "games/egr/parents_page.hpp"

#include "engine/director.hpp"
#include "games/egr/title_screen.hpp"

using engine::Director;
using engine::Vec2;

namespace {
constexpr const char* kHeader = "egr_ouchi_header.png";
constexpr const char* kClose = "egr_ouchi_btn_close.png";
constexpr const char* kClosePressed = "egr_ouchi_btn_close_on.png";
constexpr float kFade = 0.2f;
}  // namespace

engine::Ptr<engine::Scene> EGROuchiLayer::sceneWith(int pattern) {
  auto page = kit::createScreen<EGROuchiLayer>();
  if (page) page->initWith(pattern);
  return kit::sceneOf(page);
}

bool EGROuchiLayer::init() {
  if (!EGRBaseLayer::init()) return false;
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  addChild(engine::LayerColor::create({245, 240, 225, 255}, W, H), 0);
  auto header = EGRUtil::commonImage(kHeader);
  auto closeNormal = EGRUtil::commonImage(kClose), closePressed = EGRUtil::commonImage(kClosePressed);
  if (auto s = createSprite(header, {W / 2, H - 23})) addChild(s, 2);
  auto close = createMenuItem(closeNormal, closePressed, Vec2{20, H - 20},
                              [this](engine::MenuItem* i) { this->close(i); });
  addChild(kit::menuOf({close}), 3);
  auto& cache = Director::instance().textureCache();
  for (const auto& file : {header, closeNormal, closePressed}) cache.removeTextureForKey(file);
  return true;
}

void EGROuchiLayer::initWith(int pattern) {
  pattern_ = pattern;
  auto size = Director::instance().getVisibleSize();
  auto file = EGRUtil::getPatternResourcesPathByDownload(pattern, "images/", _createHelpImgFileName());
  if (auto s = createSprite(file, {size.width / 2, size.height - 160})) addChild(s, 1);
  Director::instance().textureCache().removeTextureForKey(file);
}

std::string EGROuchiLayer::_createHelpImgFileName() const {
  return "egr_ouchi_bg_" + EGRUtil::getPatternName(pattern_) + ".png";
}

void EGROuchiLayer::onEnterTransitionDidFinish() {
  EGRBaseLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void EGROuchiLayer::close(engine::Ref*) {
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  if (auto next = EGRTitleCreditLayer::sceneWith(pattern_, true))
    Director::instance().replaceScene(engine::TransitionScene::fade(kFade, next));
}
