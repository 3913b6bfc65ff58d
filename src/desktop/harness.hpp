// The real app on the desktop, in a window or headless on a stepped clock. The window, the scripted
// driver and the whole play-throughs all run the app through this one class.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "desktop/desktop_host.hpp"
#include "engine/geometry.hpp"
#include "engine/step_guard.hpp"

namespace engine {
class Node;
}
namespace engine::sdl {
class Device;
}

namespace desktop {

// How a stepped clock is stepped: evenly by `step` seconds (a 60th by default), or, with `longest`
// above it, by steps drawn between the two (seeded), as a slow or busy machine steps its frames.
struct StepClock {
  double step = 1.0 / 60;
  double longest = 0;
  std::uint32_t seed = 1;
  bool even() const { return longest <= step; }
};

class DialogPainter;

struct Options {
  std::string dataDir;   // settings, saved files, downloaded packs
  int frameWidth = 720;  // pixels, portrait
  int frameHeight = 1280;
  std::uint32_t seed = 1;
  std::string micFile;      // a WAV file that stands in for the microphone
  std::string contentUrl;   // where packs come from (default: the build's own pack folder)
  std::string newsUrl;      // where news comes from (default: none)
  std::string caFile;       // certificates that https servers are checked against (default: the system's)
  std::string startScene;   // a scene code or a content code to open after start-up
  std::string resourceDir;  // the shipped resources (default: resources/ beside the program)
  bool headless = true;
  StepClock clock;  // the stepped clock's steps (headless)
};

// What the app's composition gives the harness: how to start, and the ways in that the driver uses.
struct AppHooks {
  std::function<bool()> launch;  // builds the first scene; false: the app stopped itself, saying why
  std::function<bool(int code)> openScene;                       // through the scene switch
  std::function<bool(const std::string& content)> startContent;  // download and start, as from a shelf
  std::function<std::optional<Dialog>()> openDialog;             // the dialog now shown, if any
  std::function<bool(int button)> answerDialog;
  std::function<void(double dt)> advance;   // host devices on the app's clock (mic)
  std::function<void(bool held)> voiceKey;  // Space held: a voice where there is no mic
  std::function<void()> backKey;            // the device back key; by default the engine hears it as a key
  std::function<void()> shutdown;
};

class Harness {
 public:
  explicit Harness(Options options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Sets up the data folder, the engine and the drawing surface or window, then launches the app.
  // False with one clear line in `error` when it cannot.
  bool start(std::string& error);
  const Options& options() const { return options_; }
  AppHooks& hooks() { return hooks_; }

  // The stepped clock: `advance` covers the time in steps of the options' clock, carrying what is
  // short of a step to the next call; `tick` is one step of that clock and returns its length. Background
  // work finishes before each step.
  void advance(double seconds);
  double tick();
  void stepOnce(double dt);
  // Fails a step that goes beyond the limits: `fail` hears, once a step, which screen it was on and
  // whose callback ran last or longest. Tests set this before start().
  void guardSteps(engine::StepLimits limits, std::function<void(const std::string&)> fail);

  // Input in pixels of the frame, origin top left.
  void touchBegin(int id, engine::Vec2 pixel);
  void touchMove(int id, engine::Vec2 pixel);
  void touchEnd(int id, engine::Vec2 pixel);
  void touchCancel(int id, engine::Vec2 pixel);
  void tap(engine::Vec2 pixel);
  // The mouse wheel at a pixel, in notches (down and right positive): it scrolls the open dialog's text,
  // or else the topmost scroll list under the pointer, as a desktop's wheel does. False when there is
  // nothing there to scroll.
  bool wheel(engine::Vec2 pixel, float right, float down);
  void drag(const std::vector<engine::Vec2>& path);
  void back();
  // Button N, from 0, of the open native dialog; false when there is none or no such button.
  bool answer(int button);
  std::optional<Dialog> openDialog() const;
  void background();
  void foreground();

  bool shot(const std::string& path);
  // The app asked to end (the back key on the title, say): the window closes.
  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }
  nlohmann::json state();
  // SDL's name of the renderer that draws the frames.
  std::string rendererName() const;
  void draw();

  // The window's own loop (not headless): real time, mouse as a finger, Esc as the back key.
  int runWindow();
  // One frame of a window: the app steps by `dt`, and the frame is drawn and presented only when it
  // differs from the one on screen. True when it was.
  bool liveFrame(double dt);
  // What the output shows is no longer the frame drawn last (a window exposed or resized).
  void forgetShownFrame();

 private:
  bool openWindow(std::string& error);
  engine::Vec2 toDesign(engine::Vec2 pixel) const;
  // The app turns the screen by changing the frame; the surface or window follows.
  void followFrame();
  double nextStepLength();
  int frameWidth() const;
  int frameHeight() const;

  Options options_;
  AppHooks hooks_;
  std::unique_ptr<engine::sdl::Device> device_;
  std::unique_ptr<DialogPainter> painter_;
  void* window_ = nullptr;
  engine::Vec2 dialogTouch_;
  float dialogScroll_ = 0;
  std::mt19937 clockRandom_;
  double owed_ = 0;  // time asked of the clock and not yet stepped
  double nextStep_ = 0;
  bool quit_ = false;
  bool started_ = false;
  bool landscape_ = false;   // the frame's orientation that the window last followed
  bool background_ = false;  // the window lost focus or was minimised; the app is told once
};

// The screen a scene shows: the class of its first layer of the app's own ("ECMTitleLayer").
std::string screenOf(engine::Node* scene);
// Whether a node shows, it and every node above it being visible.
bool shownOnScreen(const engine::Node* n);

// "720x1280" → width and height; false when it is not two positive numbers.
bool parseFrame(const std::string& text, int& width, int& height);

// Fills the hooks with the app's own screens; defined by the composition.
void compose(Harness& harness);

}  // namespace desktop
