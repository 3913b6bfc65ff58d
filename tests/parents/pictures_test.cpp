// Every parents' page drawn headless with the built resources, at a phone's and a tablet's frame and
// the shell's own design size for each: each finds all its pictures (the play-throughs look at the
// pages as the app shows them), and the frames are kept as screenshots in the build folder.
#include <filesystem>

#include "app/util/common_util.hpp"
#include "engine/sdl/device.hpp"
#include "engine/texture.hpp"
#include "parents/alert_dialog.hpp"
#include "parents/news_page.hpp"
#include "parents/ouchi_pages.hpp"
#include "parents/settings_pages.hpp"
#include "parents_fixture.hpp"

using namespace engine;

namespace {

struct Frame {
  int w, h;
};

class PicturesTest : public ParentsTest, public ::testing::WithParamInterface<Frame> {
 protected:
  void SetUp() override {
    ParentsTest::SetUp();
    Frame f = GetParam();
    device_ = sdl::Device::offscreen(f.w, f.h);
    ASSERT_TRUE(device_);
    auto& d = Director::instance();
    d.setGraphicsDevice(device_.get());
    d.setFrameSize({float(f.w), float(f.h)});
    // The shell's own resolution mode: its design size is worked out from the device's frame.
    device.textAnswers["getVisibleFrameSize"] = std::to_string(f.w) + ":" + std::to_string(f.h);
    VCommonUtil::changeMultireso3rdTate();
    d.setContentScaleFactor(2);
    Files::instance().setResourceRoot(LUMEKO_RESOURCES);
    vs = d.getVisibleSize();
    EXPECT_EQ(vs.width, f.w * 3 < f.h * 2 ? 320 : 360) << "the shell's design width for this frame";
  }
  void TearDown() override {
    scene->removeAllChildren();
    Director::instance().setGraphicsDevice(nullptr);
    ParentsTest::TearDown();
    device_.reset();
  }
  // Shows the page, lets it settle, and keeps the frame; true when no picture or sound was missing.
  void shoot(Ptr<Node> page, const std::string& name) {
    clearMissingAssets();
    scene->removeAllChildren();
    scene->addChild(page);
    play(0.7f);
    Director::instance().drawScene();
    Frame f = GetParam();
    auto dir = std::filesystem::path(LUMEKO_SHOTS);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(
        encodePng(device_->readPixels(),
                  (dir / (name + "_" + std::to_string(f.w) + "x" + std::to_string(f.h) + ".png")).string()));
    auto missing = missingAssets();
    EXPECT_TRUE(missing.empty()) << name << " misses " << (missing.empty() ? "" : missing.front());
  }
  std::unique_ptr<sdl::Device> device_;
  Size vs;
};

}  // namespace

TEST_P(PicturesTest, EveryPageFindsItsPictures) {
  ASSERT_TRUE(std::filesystem::exists(LUMEKO_RESOURCES)) << "build the content first";
  shoot(VNumberLock3GeneLayer::create(nullptr, LockListener{}, nullptr, LockListener{}, nullptr),
        "lock_small");
  shoot(VNumberLockLayer::create(nullptr, LockListener{}, nullptr, LockListener{}, nullptr), "lock_large");
  shoot(ECMSettingsLayer::create(nullptr, {}, nullptr, {}, nullptr), "settings");
  shoot(ECMSettingsPlayjikanLayer::create(nullptr, {}, nullptr, {}, nullptr), "settings_playtime");
  shoot(ECMAlertDialogLayer::create(nullptr, {}, nullptr, {}, nullptr), "alert");
  shoot(ECMOuchiLayer::create(nullptr, {}, nullptr, {}, nullptr), "ouchi");
  shoot(ECMOuchiHowtoplayLayer::create(nullptr, {}, nullptr, {}, nullptr), "ouchi_howtoplay");
  for (int type : {2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17})
    shoot(ECMOuchiDetailLayer::create(type, nullptr, {}, nullptr, {}, nullptr),
          "ouchi_page_" + std::to_string(type));
  shoot(ECMNewsLayer::create(nullptr, {}, nullptr, {}, nullptr), "news_page");
}

TEST_P(PicturesTest, BothLocksCutTheirSheetsInsideAndEveryKeyIsOnScreenAndAnswers) {
  ASSERT_TRUE(std::filesystem::exists(LUMEKO_RESOURCES)) << "build the content first";
  for (const auto* style : {&VNumberLockBase::smallStyle(), &VNumberLockBase::largeStyle()}) {
    auto sheet = Director::instance().textureCache().addImage(style->sheet);
    ASSERT_TRUE(sheet) << style->sheet;
    Size size = sheet->contentSize();
    std::vector<Rect> cells = {style->panel, style->close, style->closePressed};
    for (const auto& c : style->cells)
      cells.insert(cells.end(), {c.keyRect, c.keyPressedRect, c.enteredRect, c.targetRect});
    for (const Rect& r : cells)
      EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= size.width &&
                  r.origin.y + r.size.height <= size.height)
          << style->sheet << " (" << size.width << "x" << size.height << " points) cell at " << r.origin.x
          << "," << r.origin.y;
  }

  Vec2 o = Director::instance().getVisibleOrigin();
  auto onScreen = [&](Node* n) {
    Size s = n->getContentSize();
    Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
    return a.x >= o.x - 0.5f && a.y >= o.y - 0.5f && b.x <= o.x + vs.width + 0.5f &&
           b.y <= o.y + vs.height + 0.5f;
  };
  int closed = 0;
  auto whenClosed = [&](Node*, void*) { ++closed; };
  std::vector<Ptr<VNumberLockBase>> locks = {
      VNumberLock3GeneLayer::create(nullptr, LockListener{}, nullptr, whenClosed, nullptr),
      VNumberLockLayer::create(nullptr, LockListener{}, nullptr, whenClosed, nullptr)};
  ASSERT_EQ(static_cast<VNumberLockLayer*>(locks[1].get())->getSheetPath(), "images/v_no_lock_4th.png");
  for (auto& lock : locks) {
    scene->removeAllChildren();
    scene->addChild(lock, 10000);
    play(0.7f);
    EXPECT_TRUE(onScreen(lock->panel())) << lock->style().sheet;
    for (int d = 0; d < 10; ++d) {
      MenuItem* key = lock->keyFor(d);
      EXPECT_TRUE(onScreen(key)) << lock->style().sheet << " key " << d;
      tapOn(key);
      EXPECT_EQ(lock->enteredCount(), 1) << lock->style().sheet << " key " << d;
      lock->changeNumber();
    }
    EXPECT_TRUE(onScreen(lock->closeButton())) << lock->style().sheet;
    int before = closed;
    tapOn(lock->closeButton());
    EXPECT_EQ(closed, before + 1) << lock->style().sheet;
  }
}

// Under the address sanitizer SDL's software triangle filler reads past its surface at the tablet
// frame, inside SDL; the phone frame is drawn there, both frames in the plain build.
#if defined(__SANITIZE_ADDRESS__)
#define LUMEKO_FRAMES ::testing::Values(Frame{720, 1280})
#else
#define LUMEKO_FRAMES ::testing::Values(Frame{720, 1280}, Frame{1080, 2400}, Frame{1536, 2048})
#endif
INSTANTIATE_TEST_SUITE_P(Frames, PicturesTest, LUMEKO_FRAMES, [](const auto& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});
