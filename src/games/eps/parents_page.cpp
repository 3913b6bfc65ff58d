#include "games/eps/parents_page.hpp"

#include "engine/director.hpp"
#include "games/eps/story_screen.hpp"
#include "games/kit/picture_page.hpp"

using engine::Director;

namespace {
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
  close_ = kit::addPageFrame(*this, &EPSUtil::commonImage, "eps", [this](engine::MenuItem* i) { close(i); });
  // Without its close button (its picture missing, and recorded) the page could only be left by the
  // back key: it is not opened, and the title page it was asked from stays.
  return close_ != nullptr;
}

void EPSOuchiLayer::initWith(int story) {
  storyCode_ = story;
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
  leaveFor(EPSMainLayer::sceneWith(storyCode_, true), kFade);
}
