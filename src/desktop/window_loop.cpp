#include "desktop/window_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop/harness.hpp"
#include "engine/director.hpp"
#include "engine/sdl/device.hpp"

namespace desktop {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kMouseFinger = 0;
constexpr int kAwayWaitMs = 250;  // how long a minimised window sleeps between its steps
constexpr double kLongestStep = 0.1;
// How many frames are drawn whatever they hold after the window is shown, exposed or resized: the
// display may clear the window again a little after it says so, and the software renderer draws the
// first frame after a resize into the window rather than into the frame it is given.
constexpr int kSettlingFrames = 15;

// The window's pixels are lost or laid out anew: what it shows is no longer the frame drawn last.
bool losesWhatItShows(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Every frame is stepped, so that timers, actions, sounds and background work keep the clock, and
// drawn as if it were to be shown; the device holds the drawing back and lets it through only when it
// differs from the frame on screen. A screen where nothing moves costs a step and a walk through its
// nodes a frame, not a frame's pixels; the first frame that differs is shown at once.
bool Harness::liveFrame(double dt) {
  if (hooks_.advance) hooks_.advance(dt);
  engine::Director::instance().step(static_cast<float>(dt));
  followFrame();
  device_->beginFrame();
  draw();
  bool shown = device_->endFrame();
  if (shown) device_->present();
  followFrame();
  return shown;
}

void Harness::forgetShownFrame() {
  if (device_) device_->forgetShownFrame();
}

int Harness::runWindow() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point origin = Clock::now();
  auto now = [origin] { return std::chrono::duration<double>(Clock::now() - origin).count(); };
  auto* win = static_cast<SDL_Window*>(window_);
  // Frames come a 60th of a second apart. Where the display paces them (vsync) they come at its
  // refresh, and the pacer only keeps a present that does not wait (a hidden window, some drivers)
  // from running the loop flat out.
  double period = kStep;
  if (SDL_DisplayMode mode{};
      device_->waitsForTheDisplay() && SDL_GetWindowDisplayMode(win, &mode) == 0 && mode.refresh_rate > 0)
    period = 0.5 / mode.refresh_rate;
  FramePacer pacer(period);
  double last = now();
  bool mouseDown = false;
  int unsettled = kSettlingFrames;
  while (!quit_) {
    double due = pacer.due(now());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          return 0;
        // The mouse is in the window's points; the app and its dialogs hear it in the frame's pixels.
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && !mouseDown) {
            mouseDown = true;
            touchBegin(kMouseFinger, device_->windowToFrame({float(e.button.x), float(e.button.y)}));
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseDown)
            touchMove(kMouseFinger, device_->windowToFrame({float(e.motion.x), float(e.motion.y)}));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            touchEnd(kMouseFinger, device_->windowToFrame({float(e.button.x), float(e.button.y)}));
          }
          break;
        // A notch of the wheel, turned to down and right positive whichever way the system counts it.
        case SDL_MOUSEWHEEL: {
          float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          wheel(device_->windowToFrame({float(x), float(y)}), flip * e.wheel.preciseX,
                -flip * e.wheel.preciseY);
          break;
        }
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) back();
          if (e.key.keysym.sym == SDLK_SPACE && hooks_.voiceKey) hooks_.voiceKey(true);
          break;
        case SDL_KEYUP:
          if (e.key.keysym.sym == SDLK_SPACE && hooks_.voiceKey) hooks_.voiceKey(false);
          break;
        // Out of sight or out of focus, the app is in the background, as on a phone; back, it goes on.
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            mouseDown = false;
            background();
          }
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
            foreground();
          if (losesWhatItShows(e.window)) unsettled = kSettlingFrames;
          break;
        default:
          break;
      }
    }
    // The app's clock follows the real one, up to a tenth of a second a frame: a long stall is not
    // played out at once.
    double at = now();
    double dt = std::min(kLongestStep, at - last);
    last = at;
    // A minimised window shows nothing: its frames are not drawn, and it wakes a few times a second
    // for the app's background work, or at once for an event (restored, closed).
    if (SDL_GetWindowFlags(win) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
      if (hooks_.advance) hooks_.advance(dt);
      engine::Director::instance().step(static_cast<float>(dt));
      followFrame();
      forgetShownFrame();
      SDL_WaitEventTimeout(nullptr, kAwayWaitMs);
      continue;
    }
    if (unsettled > 0) {
      --unsettled;
      forgetShownFrame();
    }
    liveFrame(dt);
    std::this_thread::sleep_until(
        origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due)));
  }
  return 0;
}

}  // namespace desktop
