// The window's loop: its pacing, and the frames it leaves undrawn while nothing on screen changes.
// The loop itself is Harness::runWindow, over Harness::liveFrame.
#pragma once

namespace desktop {

// When a window's frames are due: one a period, against a deadline clock rather than by sleeping a
// period less the last frame's work, which lets the sleeps and the work drift into each other. A frame
// that comes late moves the deadlines on from itself, so a slow frame is never made up for by a burst
// of quick ones. Seconds on any steady clock.
class FramePacer {
 public:
  explicit FramePacer(double period) : period_(period) {}
  double period() const { return period_; }
  // A frame starts at `now`: when the next one is due.
  double due(double now) {
    next_ = next_ < 0 || now - next_ >= period_ ? now + period_ : next_ + period_;
    return next_;
  }

 private:
  double period_;
  double next_ = -1;
};

}  // namespace desktop
