// The design resolutions of the three layout generations, worked out from the device's visible frame.
#include <algorithm>
#include <cmath>

#include "app/util/common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"

namespace {

using engine::ResolutionPolicy;

// The ratio is the long side over the short one, so turning the device does not change it: 1080 x
// 1920 and 1920 x 1080 both give about 1.78. A frame with no short side gets 0 and so counts as
// not tall.
struct Frame {
  float width, height, shortSide, longSide, ratio;
};

Frame deviceFrame() {
  auto size = VLib::VDeviceBridgeEngine::sharedEngine()->getVisibleFrameSize();
  float s = std::min(size.width, size.height), l = std::max(size.width, size.height);
  return {size.width, size.height, s, l, s > 0 ? l / s : 0};
}

void design(float w, float h, ResolutionPolicy policy) {
  engine::Director::instance().setDesignResolutionSize(w, h, policy);
}

engine::Size visible() {
  return engine::Director::instance().getVisibleSize();
}

constexpr float kTallRatio = 1.5f;
constexpr float kWideRatio = 16.0f / 9.0f;

}  // namespace

// The result is the offset that centres a 320 x 480 layout (480 x 320 in landscape) in the chosen
// resolution. It is worked out from the visible size, so design() has to run first: a visible
// height of 568 gives (568 - 480) / 2 = 44, and a visible width of 360 gives 20.
engine::Vec2 VCommonUtil::_changeMultireso3rd(int portrait) {
  bool tall = deviceFrame().ratio >= kTallRatio;
  if (portrait) {
    if (!tall) {
      design(360, 480, ResolutionPolicy::ShowAll);
      return {std::trunc((visible().width - 320) / 2), 0};
    }
    design(320, 568, ResolutionPolicy::ShowAll);
    return {0, std::trunc((visible().height - 480) / 2)};
  }
  if (!tall) {
    design(480, 360, ResolutionPolicy::ShowAll);
    return {0, std::trunc((visible().height - 320) / 2)};
  }
  design(568, 320, ResolutionPolicy::ShowAll);
  return {std::trunc((visible().width - 480) / 2), 0};
}

engine::Vec2 VCommonUtil::_changeMultireso4th(int portrait) {
  bool tall = deviceFrame().ratio >= kTallRatio;
  if (portrait) {
    if (!tall) {
      design(768, 1024, ResolutionPolicy::ShowAll);
      return {0, 0};
    }
    design(768, 1366, ResolutionPolicy::ShowAll);
    // Half of what the long side gains over 1024: (1366 - 1024) / 2 = 171. It must change together
    // with the 1366 above.
    return {0, 171};
  }
  if (!tall) {
    design(1024, 768, ResolutionPolicy::ShowAll);
    return {0, 0};
  }
  design(1366, 768, ResolutionPolicy::ShowAll);
  return {171, 0};
}

engine::Vec2 VCommonUtil::changeMultireso4thYoko_Showall() {
  constexpr int kLandscape = 4;
  // The orientation is set before the frame is measured, because the test below uses width over
  // height and not the orientation-free ratio.
  VLib::VDeviceBridgeEngine::sharedEngine()->setOrientation(kLandscape);
  Frame f = deviceFrame();
  float q = f.height > 0 ? f.width / f.height : 0;
  if (q < kTallRatio) {
    // The height follows the frame's own shape at a width of 1366: a 1280 x 960 frame gives
    // 1024.5.
    design(1366, f.height * 1366 / f.width, ResolutionPolicy::ShowAll);
    return {0, 0};
  }
  design(1366, 768, ResolutionPolicy::ShowAll);
  return {171, 0};
}

engine::Vec2 VCommonUtil::_changeMultireso5th(int portrait) {
  bool tall = deviceFrame().ratio >= kTallRatio;
  if (portrait) {
    if (!tall) {
      design(1024, 1664, ResolutionPolicy::FixedWidth);
    } else {
      design(768, 1664, ResolutionPolicy::FixedWidth);
      // FixedWidth leaves the height to the frame, so it can be checked only after the first call.
      // At a ratio of 1.5, 768 wide gives about 1152 high, which is under 1366, so the height is
      // pinned instead and the width grows.
      if (visible().height < 1366) design(768, 1366, ResolutionPolicy::FixedHeight);
    }
    return {0, 0};
  }
  if (!tall) {
    design(1664, 1024, ResolutionPolicy::FixedHeight);
  } else {
    design(1664, 768, ResolutionPolicy::FixedHeight);
    if (visible().width < 1366) design(1366, 768, ResolutionPolicy::FixedWidth);
  }
  return {0, 0};
}

engine::Vec2 VCommonUtil::_changeMultireso_16_9(int portrait) {
  Frame f = deviceFrame();
  float longSide, shortSide;
  // One side is fixed and the other follows the frame up to a cap. A 1024 x 768 frame gives 768 *
  // 1366 / 1024 = 1024.5, capped to 1024; a 2340 x 1080 frame gives 2340 * 768 / 1080 = 1664,
  // under the cap of 1804.
  if (f.ratio < kWideRatio) {
    longSide = 1366;
    shortSide = std::min(f.shortSide * 1366 / f.longSide, 1024.0f);
  } else {
    shortSide = 768;
    longSide = std::min(f.longSide * 768 / f.shortSide, 1804.0f);
  }
  if (portrait)
    design(shortSide, longSide, ResolutionPolicy::ShowAll);
  else
    design(longSide, shortSide, ResolutionPolicy::ShowAll);
  return {0, 0};
}

engine::Vec2 VCommonUtil::changeMultireso3rdEx(bool portrait, engine::Size base, float maxLong,
                                               float maxShort) {
  Frame f = deviceFrame();
  float b = std::min(base.width, base.height), B = std::max(base.width, base.height);
  float r = portrait ? f.height / f.width : f.width / f.height;
  constexpr float kNoLimit = -1;
  float s = b, l = B;
  // At most one side grows beyond the base, and the order of the tests matters. With a 320 x 480
  // base, maxShort 360 and maxLong 568, r = 1.4 widens the short side to floor(480 / 1.4) = 342, r
  // = 1.6 lengthens the long side to 512, and r = 2 stops at 568. A maxShort of -1 skips the first
  // two cases, so squatter frames keep the base size.
  if (maxShort != kNoLimit && r <= B / maxShort) {
    s = maxShort;
  } else if (maxShort != kNoLimit && r < B / b) {
    s = std::floor(B / r);
  } else if (r <= B / b) {
    s = b;
  } else if (r >= maxLong / b) {
    l = maxLong;
  } else {
    l = std::floor(b * r);
  }
  if (portrait) {
    design(s, l, ResolutionPolicy::ShowAll);
    // Half of the growth on each axis, which centres the base layout: a long side of 512 over a
    // base of 480 gives 16.
    return {(s - b) / 2, (l - B) / 2};
  }
  design(l, s, ResolutionPolicy::ShowAll);
  return {(l - B) / 2, (s - b) / 2};
}
