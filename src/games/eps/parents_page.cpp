#include "games/eps/parents_page.hpp"

#include "engine/director.hpp"
#include "games/eps/story_screen.hpp"

using engine::Director;
using engine::Vec2;

namespace {
constexpr const char* kHeader = "eps_ouchi_header.png";
constexpr const char* kClose = "eps_ouchi_btn_close.png";
constexpr const char* kClosePressed = "eps_ouchi_btn_close_on.png";
constexpr float kFade = 0.2f;
}  // namespace

engine::Ptr<engine::Scene> EPSOuchiLayer::sceneWith(int story) {
  auto page = kit::createScreen<EPSOuchiLayer>();
  if (page) page->initWith(story);
  return kit::sceneOf(page);
}

bool EPSOuchiLayer::init() {
  if (!EPSBaseLayer::init()) return false;
  _preLoadSounds();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  addChild(engine::LayerColor::create({245, 240, 225, 255}, W, H), 0);
  auto header = EPSUtil::commonImage(kHeader);
  auto closeNormal = EPSUtil::commonImage(kClose), closePressed = EPSUtil::commonImage(kClosePressed);
  if (auto s = createSprite(header, {W / 2, H - 23})) addChild(s, 2);
  auto close = createMenuItem(closeNormal, closePressed, Vec2{20, H - 20},
                              [this](engine::MenuItem* i) { this->close(i); });
  close_ = close.get();
  addChild(kit::menuOf({close}), 3);
  auto& cache = Director::instance().textureCache();
  for (const auto& file : {header, closeNormal, closePressed}) cache.removeTextureForKey(file);
  return true;
}

void EPSOuchiLayer::initWith(int story) {
  story_ = story;
  auto size = Director::instance().getVisibleSize();
  auto file = EPSUtil::storyImage(story, EPSUtil::parentsPictureFile(story));
  if (auto s = createSprite(file, {size.width / 2, size.height - 160})) addChild(s, 1);
  Director::instance().textureCache().removeTextureForKey(file);
}

void EPSOuchiLayer::onEnterTransitionDidFinish() {
  EPSBaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void EPSOuchiLayer::close(engine::Ref*) {
  if (!beginPress()) return;
  eps::playCommon(eps::kButtonSound);
  if (auto next = EPSMainLayer::sceneWith(story_, true))
    Director::instance().replaceScene(engine::TransitionScene::fade(kFade, next));
}
