/*
 * Builds the grown-ups' page in two steps: init makes the frame and its close button, which are
 * the same for every pattern, and initWith then adds the picture, whose file depends on the
 * pattern. Closing returns to the title of that same pattern.
 */
#include "games/egr/parents_page.hpp"

#include "engine/director.hpp"
#include "games/egr/title_screen.hpp"
#include "games/kit/picture_page.hpp"

using engine::Director;

namespace {
constexpr float kFade = 0.2f;
}  // namespace

engine::Ptr<engine::Scene> EGROuchiLayer::sceneWith(int pattern) {
  auto page = kit::createScreen<EGROuchiLayer>();
  if (page) page->initWith(pattern);
  return kit::sceneOf(page);
}

bool EGROuchiLayer::init() {
  if (!EGRBaseLayer::init()) return false;
  kit::addPageFrame(*this, &EGRUtil::commonImage, "egr", [this](engine::MenuItem* i) { close(i); });
  return true;
}

void EGROuchiLayer::initWith(int pattern) {
  pattern_ = pattern;
  auto size = Director::instance().getVisibleSize();
  // The pattern picks both the folder and the file name, so pattern_ must be set before this line.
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
  // A tap that beginPress refuses neither clicks nor starts a second change of scene.
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  leaveFor(EGRTitleCreditLayer::sceneWith(pattern_, true), kFade);
}
