// The resolution table on phone and tablet frames: design size, policy, content offset, content scale,
// orientation and border view of each mode.
#include "app/app_common_util.hpp"
#include "app/data_store.hpp"
#include "app_fixture.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"

namespace {

using engine::ResolutionPolicy;
using P = ResolutionPolicy;

// One row of the table: the first three fields are what the test feeds in, the rest is what it
// expects to read back after the mode is set. Each row gives its frame upright, so a true
// landscape field means the mode itself has turned the frame. The offsets are compared with the
// store's touch difference.
struct Case {
  float frameW, frameH;
  int mode;
  float designW, designH;
  ResolutionPolicy policy;
  float offsetX, offsetY;
  float scale;
  bool landscape;
  bool border;
};

// Turns a policy into text so that a failed comparison prints a name instead of a number. Policies
// outside the three named ones all become "other" and would compare equal to each other.
const char* policyName(P p) {
  switch (p) {
    case P::ShowAll:
      return "show-all";
    case P::FixedWidth:
      return "fixed-width";
    case P::FixedHeight:
      return "fixed-height";
    default:
      return "other";
  }
}

}  // namespace

// Offsets are half of what the design size has beyond 320x480 or 768x1024: mode 3 on the 16:9
// phone gives (568 - 480) / 2 = 44, and on the tablet (360 - 320) / 2 = 20. Mode 8 on 1080x2400
// gives 768 * 2400 / 1080 = 1706.7, rounded up to 1707.
TEST_F(AppTest, ResolutionModesOnPhoneAndTabletFrames) {
  const Case cases[] = {
      // 16:9 phone
      {720, 1280, 3, 320, 568, P::ShowAll, 0, 44, 2, false, true},
      {720, 1280, 4, 568, 320, P::ShowAll, 44, 0, 2, true, true},
      {720, 1280, 5, 768, 1366, P::ShowAll, 0, 171, 1, false, true},
      {720, 1280, 6, 1366, 768, P::ShowAll, 171, 0, 1, true, true},
      {720, 1280, 7, 1366, 768, P::ShowAll, 171, 0, 1, true, true},
      // The fixed height keeps 768 and the width follows the frame: 1365.3, which the engine rounds up.
      {720, 1280, 8, 1366, 768, P::FixedHeight, 0, 0, 1, true, false},
      {720, 1280, 1, 320, 480, P::ShowAll, 0, 0, 2, false, true},
      {720, 1280, 2, 480, 320, P::ShowAll, 0, 0, 2, true, true},
      // 20:9 phone
      {1080, 2400, 3, 320, 568, P::ShowAll, 0, 44, 2, false, true},
      {1080, 2400, 5, 768, 1366, P::ShowAll, 0, 171, 1, false, true},
      {1080, 2400, 8, 1707, 768, P::FixedHeight, 0, 0, 1, true, false},
      // 4:3 tablet
      {1536, 2048, 3, 360, 480, P::ShowAll, 20, 0, 2, false, true},
      {1536, 2048, 4, 480, 360, P::ShowAll, 0, 20, 2, true, true},
      {1536, 2048, 5, 768, 1024, P::ShowAll, 0, 0, 1, false, true},
      {1536, 2048, 6, 1024, 768, P::ShowAll, 0, 0, 1, true, true},
      {1536, 2048, 7, 1366, 1024.5f, P::ShowAll, 0, 0, 1, true, true},
      {1536, 2048, 8, 1366, 1024, P::FixedHeight, 0, 0, 1, true, false},
  };
  for (const auto& c : cases) {
    // Each row needs a fresh start because state outlives a mode change: mode 1 leaves the offset
    // as it was, so its expected 0 holds only if no earlier row has stored one.
    restartProcess();
    setFrame(c.frameW, c.frameH);
    // Cleared after the frame is set, so the border counts below cover the mode change alone.
    java.calls.clear();
    VAppCommonUtil::setReso(c.mode);
    auto& d = engine::Director::instance();
    std::string where = std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH)) + " mode " +
                        std::to_string(c.mode);
    EXPECT_FLOAT_EQ(d.getDesignResolutionSize().width, c.designW) << where;
    EXPECT_FLOAT_EQ(d.getDesignResolutionSize().height, c.designH) << where;
    EXPECT_STREQ(policyName(d.getResolutionPolicy()), policyName(c.policy)) << where;
    auto offset = VDataStore::instance()->getTouchDiff();
    EXPECT_FLOAT_EQ(offset.x, c.offsetX) << where;
    EXPECT_FLOAT_EQ(offset.y, c.offsetY) << where;
    EXPECT_FLOAT_EQ(d.getContentScaleFactor(), c.scale) << where;
    auto frame = d.getFrameSize();
    EXPECT_EQ(frame.width > frame.height, c.landscape) << where;
    EXPECT_EQ(java.count(c.border ? "addFuchiView" : "removeFuchiView"), 1) << where;
    EXPECT_EQ(java.count(c.border ? "removeFuchiView" : "addFuchiView"), 0) << where;
    EXPECT_EQ(VDataStore::instance()->currentResolutionMode, c.mode) << where;
  }
}

TEST_F(AppTest, ModesOutsideTheTableOnlyStoreTheNumberAndAModeOneKeepsTheOffset) {
  setFrame(720, 1280);
  VAppCommonUtil::setReso(3);
  auto& d = engine::Director::instance();
  for (int outside : {0, 9}) {
    java.calls.clear();
    // The design height of 568 and the offset of 44 are left from mode 3, while the stored number
    // becomes 0 or 9. The border view is still requested once for each.
    VAppCommonUtil::setReso(outside);
    EXPECT_EQ(VDataStore::instance()->currentResolutionMode, outside);
    EXPECT_FLOAT_EQ(d.getDesignResolutionSize().height, 568);
    EXPECT_FLOAT_EQ(VDataStore::instance()->getTouchDiff().y, 44);
    EXPECT_EQ(java.count("addFuchiView"), 1);
  }
  VAppCommonUtil::setReso(1);
  EXPECT_FLOAT_EQ(VDataStore::instance()->getTouchDiff().y, 44);
}

// The frame's ratio decides the branch and the limit belongs to the tall side: 1200 / 800 is
// exactly 1.5 and gives 568, while 1199 / 800 = 1.49875 gives 480.
TEST_F(AppTest, ExactlyOneAndAHalfTakesTheTallBranch) {
  setFrame(800, 1200);
  VAppCommonUtil::setReso(3);
  EXPECT_FLOAT_EQ(engine::Director::instance().getDesignResolutionSize().height, 568);
  restartProcess();
  setFrame(800, 1199);
  VAppCommonUtil::setReso(3);
  EXPECT_FLOAT_EQ(engine::Director::instance().getDesignResolutionSize().height, 480);
}
