#include "desktop/harness.hpp"

#include "desktop/native_dialog.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/files.hpp"
#include "engine/label.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/menu.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sdl/device.hpp"
#include "engine/settings.hpp"
#include "engine/sprite.hpp"
#include "engine/tasks.hpp"
#include "engine/texture.hpp"

namespace desktop {

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kMouseFinger = 0;
// How long a step waits for background work to finish: a transfer that hangs longer is the network's
// fault, not the app's.
constexpr int kMaxWaitMs = 30000;
// How far a notch of the mouse wheel scrolls: a list by about a third of a shelf's row, a dialog's text
// by two of its lines (pixels of a 1280-pixel-high frame).
constexpr float kWheelPoints = 80;
constexpr float kWheelPixels = 72;

std::string programDir() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// Whether a file can be made in `dir`; the reason when not. Nothing is logged: the caller says it once.
bool canWriteIn(const std::string& dir, std::string& why) {
  std::string probe = dir + "/.lumeko-write-test";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

bool parseFrame(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  auto r1 = std::from_chars(text.data(), text.data() + x, w);
  auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() ||
      r2.ptr != text.data() + text.size() || w <= 0 || h <= 0 || w > 8192 || h > 8192)
    return false;
  width = w;
  height = h;
  return true;
}

Harness::Harness(Options options)
    : options_(std::move(options)),
      painter_(std::make_unique<DialogPainter>()),
      clockRandom_(options_.clock.seed) {
  // Screens decode their pictures on the task pool's threads, and the C library would give each thread a
  // heap of its own that keeps the freed pixels of every screen built so far: two heaps hold resident
  // memory to what is in use without slowing the decoding.
  mallopt(M_ARENA_MAX, 2);
}

Harness::~Harness() {
  // A device keeps what the app set when the app goes; here that is the settings file, written last.
  if (started_) engine::Settings::instance().flush();
  if (hooks_.shutdown) hooks_.shutdown();
  engine::StepGuard::instance().setLimits({}, {});
  engine::TaskPool::instance().shutdown();
  engine::Director::reset();
  engine::Audio::instance().end();
  painter_.reset();
  device_.reset();
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

bool Harness::start(std::string& error) {
  auto& files = engine::Files::instance();
  if (options_.dataDir.empty()) {
    error = "no data folder given";
    return false;
  }
  std::error_code ec;
  // Packs are unpacked and checked against their folder by its full path: a relative --data is made
  // whole here, or every download would fail to unpack.
  if (auto whole = fs::absolute(options_.dataDir, ec); !ec)
    options_.dataDir = whole.lexically_normal().string();
  fs::create_directories(options_.dataDir, ec);
  if (std::string why; !canWriteIn(options_.dataDir, why)) {
    error = "the data folder " + options_.dataDir + " cannot be written: " + why;
    return false;
  }
  // A microphone file that cannot be heard is a mistake in the command line, found before any window.
  if (!options_.micFile.empty()) {
    std::string why;
    readWavMono8k(options_.micFile, &why);
    if (!why.empty()) {
      error = "--mic " + options_.micFile + ": " + why;
      return false;
    }
  }
  files.setWritablePath(options_.dataDir + "/");
  files.setResourceRoot(options_.resourceDir.empty() ? programDir() + "/resources" : options_.resourceDir);

  if (options_.headless) {
    device_ = engine::sdl::Device::offscreen(options_.frameWidth, options_.frameHeight);
    if (!device_) {
      error = "no drawing surface could be made";
      return false;
    }
  } else if (!openWindow(error)) {
    return false;
  }

  engine::Settings::instance().open(options_.dataDir + "/settings.xml");
  engine::seedRandom(options_.seed);
  auto& director = engine::Director::instance();
  director.setGraphicsDevice(device_.get());
  director.setFrameSize({float(options_.frameWidth), float(options_.frameHeight)});
  director.addStepHook([](float dt) { engine::Audio::instance().step(dt); });

  compose(*this);
  if (hooks_.launch && !hooks_.launch()) {
    error.clear();  // the app has said why in its own line
    return false;
  }
  started_ = true;
  stepOnce(0);
  if (!options_.startScene.empty()) {
    const std::string& s = options_.startScene;
    bool numeric = std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool ok = numeric ? hooks_.openScene && hooks_.openScene(std::stoi(s))
                      : hooks_.startContent && hooks_.startContent(s);
    if (!ok) {
      error = "unknown scene " + s;
      return false;
    }
  }
  return true;
}

bool Harness::openWindow(std::string& error) {
  if (!engine::sdl::initVideo(&error)) {
    error = error.rfind("no display", 0) == 0 ? error : "no display: " + error;
    return false;
  }
  // The window shows the whole frame, scaled down to fit the desktop when it is taller.
  SDL_Rect usable{0, 0, options_.frameWidth, options_.frameHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  double scale = std::min({1.0, 0.9 * usable.w / options_.frameWidth, 0.9 * usable.h / options_.frameHeight});
  int w = std::max(1, int(options_.frameWidth * scale)), h = std::max(1, int(options_.frameHeight * scale));
  SDL_Window* win = SDL_CreateWindow("Lumeko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!win) {
    error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  window_ = win;
  landscape_ = options_.frameWidth > options_.frameHeight;
  device_ = engine::sdl::Device::forWindow(win);
  if (!device_) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return false;
  }
  device_->setFrameSize(options_.frameWidth, options_.frameHeight);
  return true;
}

void Harness::stepOnce(double dt) {
  // Background work that has started finishes first, so that a run replays the same way.
  for (int waited = 0; engine::backgroundWorkInFlight() && waited < kMaxWaitMs; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  engine::TaskPool::instance().waitWorkers();
  if (hooks_.advance) hooks_.advance(dt);
  engine::Director::instance().step(static_cast<float>(dt));
  followFrame();
}

double Harness::nextStepLength() {
  const StepClock& c = options_.clock;
  if (c.even()) return c.step;
  return std::uniform_real_distribution<double>(c.step, c.longest)(clockRandom_);
}

double Harness::tick() {
  double dt = nextStepLength();
  stepOnce(dt);
  return dt;
}

void Harness::advance(double seconds) {
  const StepClock& c = options_.clock;
  if (c.even() && c.step == kStep) {
    auto steps = static_cast<long>(std::llround(seconds / kStep));
    for (long i = 0; i < steps; ++i) stepOnce(kStep);
    return;
  }
  // A coarse or uneven clock steps only whole steps; what falls short waits for the next call.
  constexpr double kSlack = 1e-9;
  owed_ += seconds;
  if (nextStep_ <= 0) nextStep_ = nextStepLength();
  while (owed_ + kSlack >= nextStep_) {
    stepOnce(nextStep_);
    owed_ -= nextStep_;
    nextStep_ = nextStepLength();
  }
}

void Harness::guardSteps(engine::StepLimits limits, std::function<void(const std::string&)> fail) {
  engine::StepGuard::instance().setLimits(limits, [fail = std::move(fail)](const std::string& message) {
    if (fail) fail("on " + screenOf(engine::Director::instance().getRunningScene()) + ": " + message);
  });
}

Vec2 Harness::toDesign(Vec2 pixel) const {
  return engine::Director::instance().frameToDesign(pixel);
}

std::optional<Dialog> Harness::openDialog() const {
  return hooks_.openDialog ? hooks_.openDialog() : std::nullopt;
}

// While a native dialog is open it takes every touch, as a modal dialog of the device does.
void Harness::touchBegin(int id, Vec2 p) {
  if (openDialog()) {
    dialogTouch_ = p;
    return;
  }
  engine::Director::instance().eventDispatcher().dispatchTouch(engine::TouchPhase::Began, id, toDesign(p));
}
void Harness::touchMove(int id, Vec2 p) {
  if (auto dialog = openDialog()) {
    float limit = layoutDialog(*dialog, frameWidth(), frameHeight()).scrollLimit;
    dialogScroll_ = std::clamp(dialogScroll_ - (p.y - dialogTouch_.y), 0.f, std::max(0.f, limit));
    dialogTouch_ = p;
    return;
  }
  engine::Director::instance().eventDispatcher().dispatchTouch(engine::TouchPhase::Moved, id, toDesign(p));
}
void Harness::touchEnd(int id, Vec2 p) {
  if (auto dialog = openDialog()) {
    if (auto button = dialogButtonAt(*dialog, frameWidth(), frameHeight(), p)) answer(*button);
    return;
  }
  engine::Director::instance().eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, id, toDesign(p));
}

bool Harness::answer(int button) {
  auto dialog = openDialog();
  if (!dialog || button < 0 || button >= int(dialog->buttons.size()) || !hooks_.answerDialog) return false;
  dialogScroll_ = 0;
  bool ok = hooks_.answerDialog(button);
  tick();
  return ok;
}
void Harness::touchCancel(int id, Vec2 p) {
  engine::Director::instance().eventDispatcher().dispatchTouch(engine::TouchPhase::Cancelled, id,
                                                               toDesign(p));
}

// A finger keeps its own pace, a move every 60th of a second, whatever the clock: on a coarse clock
// several of its moves (or the whole tap) fall within one step. The step after it ends is always run.
void Harness::tap(Vec2 p) {
  touchBegin(kMouseFinger, p);
  advance(kStep);
  touchEnd(kMouseFinger, p);
  tick();
}

bool Harness::wheel(Vec2 p, float right, float down) {
  if (auto dialog = openDialog()) {
    float limit = std::max(0.f, layoutDialog(*dialog, frameWidth(), frameHeight()).scrollLimit);
    float before = dialogScroll_;
    dialogScroll_ = std::clamp(dialogScroll_ + down * kWheelPixels * frameHeight() / 1280.f, 0.f, limit);
    return dialogScroll_ != before;
  }
  engine::Node* scene = engine::Director::instance().getRunningScene();
  if (!scene) return false;
  // The list drawn last under the pointer is the one on top.
  Vec2 at = toDesign(p);
  engine::ScrollView* list = nullptr;
  engine::forEachInDrawOrder(scene, [&](engine::Node* n) {
    if (auto* view = dynamic_cast<engine::ScrollView*>(n); view && shownOnScreen(view) && view->hitTest(at))
      list = view;
  });
  if (!list || !list->getContainer()) return false;
  // The wheel moves the content as a finger dragging it up or to the left does; a list that scrolls
  // only across takes the wheel's turns down as turns to the right.
  Vec2 move;
  switch (list->getDirection()) {
    case engine::ScrollDirection::Vertical:
      move = {0, down};
      break;
    case engine::ScrollDirection::Horizontal:
      move = {-(right + down), 0};
      break;
    case engine::ScrollDirection::Both:
      move = {-right, down};
      break;
  }
  Vec2 from = list->getContentOffset(), lo = list->minContainerOffset(), hi = list->maxContainerOffset();
  Vec2 to = from + move * kWheelPoints;
  // Within the list's bounds as a drag comes to rest: content smaller than the view stays at its left
  // edge and hangs from its top.
  to = {std::clamp(to.x, std::min(lo.x, hi.x), hi.x), std::clamp(to.y, lo.y, std::max(lo.y, hi.y))};
  if (to == from) return false;
  list->getContainer()->stopAllActions();
  list->setContentOffset(to);
  return true;
}

void Harness::drag(const std::vector<Vec2>& path) {
  if (path.empty()) return;
  touchBegin(kMouseFinger, path.front());
  advance(kStep);
  for (std::size_t i = 1; i < path.size(); ++i) {
    // A finger moves through the points, not from one to the next in a jump.
    Vec2 from = path[i - 1], to = path[i];
    int pieces = std::max(1, int((to - from).length() / 20));
    for (int k = 1; k <= pieces; ++k) {
      touchMove(kMouseFinger, from + (to - from) * (float(k) / pieces));
      advance(kStep);
    }
  }
  touchEnd(kMouseFinger, path.back());
  tick();
}

void Harness::back() {
  if (hooks_.backKey) {
    hooks_.backKey();
    if (!openDialog()) dialogScroll_ = 0;  // a dialog the key closed leaves no scrolled text to the next
  } else {
    auto& e = engine::Director::instance().eventDispatcher();
    e.dispatchKey(engine::KeyCode::Back, true);
    e.dispatchKey(engine::KeyCode::Back, false);
  }
  tick();
}

int Harness::frameWidth() const {
  return int(engine::Director::instance().getFrameSize().width);
}
int Harness::frameHeight() const {
  return int(engine::Director::instance().getFrameSize().height);
}

void Harness::followFrame() {
  int w = frameWidth(), h = frameHeight();
  if (!device_) return;
  // The window turns when the app turns the screen, and only then: a window that someone has made
  // wide shows the upright frame between black bars, as it does any other shape.
  bool landscape = w > h;
  if (window_ && landscape != landscape_) {
    SDL_Window* win = static_cast<SDL_Window*>(window_);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    if ((ww > wh) != landscape) SDL_SetWindowSize(win, wh, ww);
  }
  landscape_ = landscape;
  device_->setFrameSize(w, h);
}

std::string Harness::rendererName() const {
  return device_ ? device_->rendererName() : std::string{};
}

void Harness::background() {
  if (background_) return;
  background_ = true;
  engine::Director::instance().eventDispatcher().cancelAllTouches();
  engine::Director::instance().enterBackground();
  // An app in the background may be ended without another word: what it set is written now.
  engine::Settings::instance().flush();
}
void Harness::foreground() {
  if (!background_) return;
  background_ = false;
  engine::Director::instance().enterForeground();
}

void Harness::draw() {
  engine::Director::instance().drawScene();
  if (auto dialog = openDialog())
    painter_->draw(*device_, *dialog, frameWidth(), frameHeight(), dialogScroll_);
}

bool Harness::shot(const std::string& path) {
  draw();
  return engine::encodePng(device_->readPixels(), path);
}

}  // namespace desktop
