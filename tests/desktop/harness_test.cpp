// The desktop host: options, headless state and touches, native dialogs, and a real window clicked by a
// real mouse (run under a virtual X server).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "desktop/harness.hpp"
#include "desktop/native_dialog.hpp"
#include "desktop/window_loop.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sdl/device.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"

namespace fs = std::filesystem;

namespace {

// This test program's own screens: one big button on a green ground that counts its presses, and a
// dialog on demand.
std::atomic<int> presses = 0;
std::optional<desktop::Dialog> shownDialog;
std::vector<int> answers;

}  // namespace

namespace desktop {
void compose(Harness& h) {
  auto& hooks = h.hooks();
  hooks.launch = [] {
    presses = 0;
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({40, 160, 90, 255}), -1);
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    auto button = engine::MenuItemSprite::create(engine::Sprite::createBox({200, 200}, {250, 180, 60}),
                                                 engine::Sprite::createBox({200, 200}, {200, 120, 30}),
                                                 [](engine::MenuItem*) { ++presses; });
    layer->addChild(engine::Menu::create({button}));  // the menu's origin is the screen's centre
    engine::Director::instance().runWithScene(scene);
    return true;
  };
  hooks.openDialog = [] { return shownDialog; };
  hooks.answerDialog = [](int n) {
    answers.push_back(n);
    shownDialog.reset();
    return true;
  };
}
}  // namespace desktop

namespace {

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("lumeko-test-" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

TEST(Options, FramesParseOnlyWhenTheyArePositiveSizes) {
  struct Case {
    const char* text;
    bool ok;
  };
  for (auto [text, ok] :
       {Case{"720x1280", true}, Case{"1536x2048", true}, Case{"720", false}, Case{"x1280", false},
        Case{"0x100", false}, Case{"720x1280x3", false}, Case{"-5x10", false}, Case{"99999x9", false}}) {
    int w = 0, h = 0;
    EXPECT_EQ(desktop::parseFrame(text, w, h), ok) << text;
  }
}

TEST(Headless, AnUnwritableDataFolderOrAMicFileThatIsNoSoundIsOneClearError) {
  TempDir dir;
  std::ofstream(dir.path / "text.wav") << "words, not sound";
  struct Case {
    std::string dataDir, micFile, says;
  };
  for (const auto& c : {Case{"/proc/lumeko-cannot-be-here", "", "cannot be written"},
                        Case{dir.path.string(), (dir.path / "missing.wav").string(), "--mic "},
                        Case{dir.path.string(), (dir.path / "text.wav").string(), "not a WAV file"}}) {
    desktop::Options o;
    o.dataDir = c.dataDir;
    o.micFile = c.micFile;
    desktop::Harness h(o);
    std::string error;
    EXPECT_FALSE(h.start(error)) << c.micFile;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(Headless, TapsLandWhereTheScreenshotShowsTheButton) {
  TempDir dir;
  desktop::Options o;
  o.dataDir = dir.path.string();
  o.frameWidth = 360;
  o.frameHeight = 640;
  desktop::Harness h(o);
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  engine::Director::instance().setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
  auto state = h.state();
  ASSERT_EQ(state["sprites"].size(), 1u);
  auto rect = state["sprites"][0]["rect"];
  EXPECT_EQ(rect, nlohmann::json({130, 270, 100, 100}));  // 200 points at half scale, centred
  EXPECT_TRUE(state["sprites"][0]["button"].get<bool>());
  h.tap({135, 275});
  h.tap({120, 275});  // just outside
  EXPECT_EQ(presses, 1);
}

// A window's frames: one where nothing moves is neither drawn nor presented, one where something moves
// is drawn every frame, and whatever changes after a still stretch (a timer, a touch, a dialog, a
// picture's pixels) is on screen in the very next frame, as it would have been drawn.
TEST(Resting, AStillScreenDrawsNothingAMovingOneEveryFrameAndAChangeShowsInTheNextFrame) {
  constexpr double kStep = 1.0 / 60;
  TempDir dir;
  desktop::Options o;
  o.dataDir = dir.path.string();
  o.frameWidth = 360;
  o.frameHeight = 640;
  desktop::Harness h(o);
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  auto& director = engine::Director::instance();
  director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
  engine::Scene* scene = director.getRunningScene();
  auto drawnOf = [&](int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) drawn += h.liveFrame(kStep);
    return drawn;
  };
  // The frame on screen is the one that drawing it afresh gives; drawn outside a window's frame, it
  // is on screen whatever the next frame holds, and the one after that rests again.
  auto& device = *static_cast<engine::sdl::Device*>(director.graphicsDevice());
  auto asDrawnAfresh = [&] {
    auto shown = device.readPixels().rgba;
    h.draw();
    bool same = shown == device.readPixels().rgba;
    EXPECT_TRUE(h.liveFrame(0));
    return same;
  };

  EXPECT_TRUE(h.liveFrame(kStep)) << "the first frame";
  EXPECT_EQ(drawnOf(120), 0) << "frames drawn in 2 s of a still screen";

  auto spinner = engine::Sprite::createBox({300, 60}, {200, 40, 40});
  spinner->setPosition(360, 300);
  scene->addChild(spinner, 5);
  spinner->runAction(engine::repeatForever(engine::rotateBy(1, 90)));
  EXPECT_EQ(drawnOf(60), 60) << "frames drawn in 1 s of a turning bar";
  spinner->stopAllActions();
  EXPECT_EQ(drawnOf(60), 0) << "frames drawn once it stopped";
  EXPECT_TRUE(asDrawnAfresh());

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  bool fired = false;
  std::vector<Change> changes = {
      {"a timer",
       [&] {
         spinner->scheduleOnce([&](float) { fired = true, spinner->setColor({40, 40, 200}); }, 0.5f, "later");
       }},
      {"a finger on the button",
       [&] {
         h.touchBegin(0, {180, 320});
       }},
      {"the finger lifted",
       [&] {
         h.touchEnd(0, {180, 320});
       }},
      {"a dialog",
       [&] {
         shownDialog = desktop::Dialog{desktop::Dialog::Kind::Message, "", "おしらせ", {"OK"}, {}};
       }},
      {"the dialog gone", [&] { shownDialog.reset(); }},
      {"a new picture",
       [&] {
         auto image = engine::Image{4, 4, std::vector<std::uint8_t>(64, 255)};
         auto texture = engine::make<engine::Texture>(image, "");
         auto picture = engine::Sprite::createWithTexture(texture);
         picture->setPosition(100, 100);
         picture->setScale(20);
         picture->setName("picture");
         scene->addChild(picture, 6);
       }},
      {"the picture's pixels",
       [&] {
         auto* picture = static_cast<engine::Sprite*>(scene->getChildByName("picture"));
         picture->getTexture()->replaceImage(engine::Image{4, 4, std::vector<std::uint8_t>(64, 90)});
       }},
  };
  for (auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    // A timer is due some frames on: none is drawn before it, and the one it is due in is.
    int still = 0;
    bool shown = false;
    for (; still < 60 && !(shown = h.liveFrame(kStep)); ++still) {
    }
    EXPECT_TRUE(shown);
    if (std::string(c.what) == "a timer") {
      EXPECT_TRUE(fired);
      EXPECT_GE(still, 28);
    } else {
      EXPECT_EQ(still, 0) << "frames before it showed";
    }
    EXPECT_TRUE(asDrawnAfresh());
    EXPECT_EQ(drawnOf(30), 0) << "frames drawn after it";
  }
  EXPECT_EQ(presses, 1);
  // A window exposed or resized shows what it lost in the next frame, then rests again.
  h.forgetShownFrame();
  EXPECT_TRUE(h.liveFrame(kStep));
  EXPECT_EQ(drawnOf(30), 0);
}

TEST(Headless, AnOpenDialogTakesTouchesAndShowsItsButtons) {
  TempDir dir;
  desktop::Options o;
  o.dataDir = dir.path.string();
  desktop::Harness h(o);
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  shownDialog = desktop::Dialog{
      desktop::Dialog::Kind::Message, "確認", "ほんとうに やめますか？", {"はい", "いいえ"}, {}};
  auto state = h.state();
  EXPECT_EQ(state["dialog"]["buttons"], nlohmann::json({"はい", "いいえ"}));
  auto layout = desktop::layoutDialog(*shownDialog, 720, 1280);
  h.tap({360, 640});  // the button under the dialog does not hear it
  EXPECT_EQ(presses, 0);
  auto second = layout.buttons[1];
  h.tap({second.midX(), second.midY()});
  EXPECT_EQ(answers, (std::vector<int>{1}));
  EXPECT_TRUE(h.state()["dialog"].is_null());
  auto shot = dir.path / "dialog.png";
  shownDialog = desktop::Dialog{desktop::Dialog::Kind::Message, "おしらせ", std::string(40, 'a'), {"OK"}, {}};
  EXPECT_TRUE(h.shot(shot.string()));
  EXPECT_GT(fs::file_size(shot), 1000u);
  shownDialog.reset();
}

// A long text of the kind the terms of use are, for a dialog whose message scrolls.
std::string longText() {
  std::string text;
  for (int i = 0; i < 120; ++i)
    text += "本アプリは、小さなお子さまが絵と音で英語に親しむためのアプリです。\n";
  return text;
}

// A vertical list of 1000 points in a view of 400, its left edge at x 160 and its bottom at y 440 of the
// 720x1280 design (pixels 160-560 across and 440-840 down a 720x1280 frame), on top of the screen.
engine::ScrollView* addList() {
  auto content = engine::Node::create();
  content->setContentSize({400, 1000});
  auto list = engine::ScrollView::create({400, 400}, content);
  list->setDirection(engine::ScrollDirection::Vertical);
  list->setPosition(160, 440);
  engine::Director::instance().getRunningScene()->addChild(list, 10);
  list->setContentOffset(list->minContainerOffset());  // its top shows first
  return list.get();
}

// The mouse wheel scrolls what is under the pointer as a desktop's does: the list, down to its end and
// no further, back up to its top and no further; outside the list it moves nothing; with a dialog open
// it scrolls the dialog's long text, within its length, and leaves the list under it alone.
TEST(Headless, TheWheelScrollsTheListUnderThePointerOrTheOpenDialogsText) {
  TempDir dir;
  desktop::Options o;
  o.dataDir = dir.path.string();
  desktop::Harness h(o);
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  engine::Director::instance().setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
  engine::ScrollView* list = addList();
  const float top = list->minContainerOffset().y;  // -600: the content's top at the view's top
  const engine::Vec2 over{360, 640}, beside{80, 640};
  EXPECT_FALSE(h.wheel(beside, 0, 1));
  EXPECT_FLOAT_EQ(list->getContentOffset().y, top);
  EXPECT_FALSE(h.wheel(over, 0, -1)) << "the list's top is showing: up goes no further";
  EXPECT_TRUE(h.wheel(over, 0, 1));
  float oneNotch = list->getContentOffset().y - top;
  EXPECT_GT(oneNotch, 20);
  EXPECT_LT(oneNotch, 200);
  for (int i = 0; i < 50; ++i) h.wheel(over, 0, 1);
  EXPECT_FLOAT_EQ(list->getContentOffset().y, 0) << "down to the list's end and no further";
  h.tick();  // nothing springs back: the wheel leaves the list at rest within its bounds
  EXPECT_FLOAT_EQ(list->getContentOffset().y, 0);
  h.wheel(over, 0, -2);
  EXPECT_FLOAT_EQ(list->getContentOffset().y, -2 * oneNotch);

  shownDialog =
      desktop::Dialog{desktop::Dialog::Kind::Message, "利用規約", longText(), {"同意しない", "同意する"}, {}};
  float limit = desktop::layoutDialog(*shownDialog, 720, 1280).scrollLimit;
  ASSERT_GT(limit, 500);
  EXPECT_FALSE(h.wheel(over, 0, -1)) << "the text's start is showing";
  EXPECT_TRUE(h.wheel(over, 0, 3));
  float scrolled = h.state()["dialog"]["scrolled"].get<float>();
  EXPECT_GT(scrolled, 60);
  EXPECT_FLOAT_EQ(list->getContentOffset().y, -2 * oneNotch) << "the list under the dialog moved";
  h.wheel(beside, 0, 1000);  // a spin far past the text's end
  EXPECT_FLOAT_EQ(h.state()["dialog"]["scrolled"].get<float>(), limit);
  h.wheel(beside, 0, -1);
  EXPECT_LT(h.state()["dialog"]["scrolled"].get<float>(), limit);
  shownDialog.reset();
}

// Runs the window while `script` plays beside it, as a person at the mouse; the window closes when the
// script is over, or after twenty seconds whatever it does.
int runWhile(desktop::Harness& h, const std::function<void()>& script) {
  std::atomic<bool> over = false;
  std::thread person([&] {
    script();
    over = true;
  });
  std::thread watchdog([&] {
    for (int i = 0; i < 400 && !over; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  int rc = h.runWindow();
  person.join();
  watchdog.join();
  SDL_FlushEvent(SDL_QUIT);
  return rc;
}

void sh(const std::string& command) {
  int rc = std::system(command.c_str());
  (void)rc;
}

void hold(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

constexpr const char* kFindWindow = "xdotool search --sync --name '^Lumeko$'";

// A pixel of a PNG file, as ImageMagick reads it.
std::array<int, 3> pixelOf(const std::string& png, int x, int y) {
  std::string command = "convert '" + png + "' -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
                        " -depth 8 txt:- | tail -1";
  std::array<int, 3> rgb{-1, -1, -1};
  if (FILE* f = popen(command.c_str(), "r")) {
    char line[256] = {};
    if (std::fgets(line, sizeof line, f))
      if (const char* open = std::strchr(line, '('))
        std::sscanf(open, "(%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]);
    pclose(f);
  }
  return rgb;
}

desktop::Options windowOptions(const TempDir& dir, int w, int h) {
  desktop::Options o;
  o.dataDir = dir.path.string();
  o.frameWidth = w;
  o.frameHeight = h;
  o.headless = false;
  return o;
}

TEST(Window, TakesARealClick) {
  if (!std::getenv("LUMEKO_WINDOW_TEST")) GTEST_SKIP() << "runs under a virtual X server";
  TempDir dir;
  desktop::Harness h(windowOptions(dir, 360, 640));
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  // A virtual display has no graphics hardware: a GL there draws on the processor, many times slower.
  EXPECT_EQ(h.rendererName(), "software");
  engine::Director::instance().setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
  // The mouse moves onto the middle of the window, where the button is, and clicks.
  presses = 0;
  EXPECT_EQ(runWhile(h,
                     [] {
                       sh(std::string(kFindWindow) + " mousemove --window %1 180 320 sleep 0.3 click 1");
                       hold(0.5);
                     }),
            0);
  EXPECT_EQ(presses, 1);
}

// Made wide by hand, a window for an upright frame shows the whole frame, keeping its proportions,
// between black bars; a click on the bars presses nothing and a click in the frame lands where it shows.
TEST(Window, OfAnyShapeShowsTheWholeFrameBetweenBarsAndHearsClicksWhereItShowsThem) {
  if (!std::getenv("LUMEKO_WINDOW_TEST")) GTEST_SKIP() << "runs under a virtual X server";
  TempDir dir;
  desktop::Harness h(windowOptions(dir, 720, 1280));  // scaled down to fit the virtual screen
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  engine::Director::instance().setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
  // 600x300 shows the 720x1280 frame at 169x300, from x = 215: the 200-pixel button at 47 pixels.
  std::string shot = (dir.path / "wide.png").string();
  presses = 0;
  int onTheBars = -1;
  runWhile(h, [&] {
    sh(std::string(kFindWindow) + " windowsize --sync %1 600 300");
    hold(1);
    sh("import -window \"$(xdotool search --name '^Lumeko$' | head -1)\" '" + shot + "'");
    sh(std::string(kFindWindow) + " mousemove --window %1 30 150 sleep 0.2 click 1");
    hold(0.5);
    onTheBars = presses;
    sh(std::string(kFindWindow) + " mousemove --window %1 300 150 sleep 0.2 click 1");
    hold(0.5);
  });
  EXPECT_EQ(onTheBars, 0);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(pixelOf(shot, 30, 150), (std::array{0, 0, 0}));
  EXPECT_EQ(pixelOf(shot, 210, 150), (std::array{0, 0, 0}));
  EXPECT_EQ(pixelOf(shot, 220, 150), (std::array{40, 160, 90}));
  EXPECT_EQ(pixelOf(shot, 300, 150), (std::array{250, 180, 60}));
  EXPECT_EQ(pixelOf(shot, 380, 150), (std::array{40, 160, 90}));
  EXPECT_EQ(pixelOf(shot, 390, 150), (std::array{0, 0, 0}));
}

// Focus lost and regained, the window minimised and restored, in any order and at any moment: the app
// is in the background while it is away and goes on when it is back.
TEST(Window, GoesOnThroughFocusAndMinimisingAtAnyMoment) {
  if (!std::getenv("LUMEKO_WINDOW_TEST")) GTEST_SKIP() << "runs under a virtual X server";
  TempDir dir;
  desktop::Harness h(windowOptions(dir, 360, 640));
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  auto& director = engine::Director::instance();
  director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
  // What the app does on a phone: it stops in the background and goes on in the foreground.
  director.setLifecycleCallbacks([&] { director.pause(); }, [&] { director.resume(); });
  double before = director.totalTime();
  presses = 0;
  runWhile(h, [] {
    std::mt19937 random(14);
    const Uint8 kinds[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                           SDL_WINDOWEVENT_FOCUS_GAINED};
    auto send = [](Uint8 kind) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = kind;
      SDL_PushEvent(&e);
    };
    for (int i = 0; i < 40; ++i) {
      send(kinds[random() % 4]);
      hold(double(random() % 50) / 1000);
    }
    send(SDL_WINDOWEVENT_RESTORED);
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    hold(0.3);
    sh(std::string(kFindWindow) + " mousemove --window %1 180 320 sleep 0.2 click 1");
    hold(0.5);
  });
  EXPECT_FALSE(director.isPaused());
  EXPECT_GT(director.totalTime(), before + 0.5);
  EXPECT_EQ(presses, 1);
}

// A real mouse wheel over the window scrolls the open dialog's long text down, and back up.
TEST(Window, ARealWheelScrollsTheDialogsText) {
  if (!std::getenv("LUMEKO_WINDOW_TEST")) GTEST_SKIP() << "runs under a virtual X server";
  TempDir dir;
  desktop::Harness h(windowOptions(dir, 360, 640));
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  shownDialog =
      desktop::Dialog{desktop::Dialog::Kind::Message, "利用規約", longText(), {"同意しない", "同意する"}, {}};
  // Read between runs of the window: its state is the main thread's while it runs.
  runWhile(h, [&] {
    sh(std::string(kFindWindow) + " mousemove --window %1 180 320 sleep 0.2 click --repeat 3 5");
    hold(0.5);
  });
  float down = h.state()["dialog"]["scrolled"].get<float>();
  runWhile(h, [&] {
    sh(std::string(kFindWindow) + " mousemove --window %1 180 320 click 4");
    hold(0.5);
  });
  float up = h.state()["dialog"]["scrolled"].get<float>();
  shownDialog.reset();
  EXPECT_GT(down, 0);
  EXPECT_LT(up, down);
}

// A minimised (here: unmapped) window shows nothing and wakes only a few times a second, where a
// loop that sleeps a 60th less its work runs on at a frame a 60th or faster; mapped again, it goes on.
TEST(Window, MinimisedWakesOnlyAFewTimesASecond) {
  if (!std::getenv("LUMEKO_WINDOW_TEST")) GTEST_SKIP() << "runs under a virtual X server";
  TempDir dir;
  desktop::Harness h(windowOptions(dir, 360, 640));
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  auto& director = engine::Director::instance();
  unsigned away = 0, back = 0;
  runWhile(h, [&] {
    sh(std::string(kFindWindow) + " windowunmap --sync %1");
    hold(0.5);
    unsigned from = director.frameCount();
    hold(2);
    away = director.frameCount() - from;
    sh("xdotool search --sync --name '^Lumeko$' windowmap --sync %1");
    hold(0.5);
    from = director.frameCount();
    hold(1);
    back = director.frameCount() - from;
  });
  EXPECT_LE(away, 16u) << "steps in 2 s while minimised";
  EXPECT_GT(back, away / 2) << "steps in 1 s after being shown again";
}

// The window's frames are due a 60th of a second apart on a deadline clock, whatever each frame's work
// and however late each sleep wakes: the frames neither drift nor alternate short and long, and a frame
// that came late is followed by frames a period apart again, not by a burst that makes up for it.
TEST(Pacing, FramesComeAPeriodApartAndALateOneIsNotMadeUpFor) {
  constexpr double kPeriod = 1.0 / 60, kWake = 0.0008;
  struct Case {
    const char* name;
    double work;  // at most this many seconds of a frame's work, before it sleeps until the next is due
    int stallAt;  // the frame that takes 50 ms, or -1
  };
  for (auto c : {Case{"light frames", 0.002, -1}, Case{"heavy frames", 0.015, -1},
                 Case{"a stall among light frames", 0.002, 300}, Case{"a stall among heavy", 0.015, 300}}) {
    SCOPED_TRACE(c.name);
    desktop::FramePacer pacer(kPeriod);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> jitter(0, kWake);
    std::vector<double> starts;
    double t = 0;
    for (int i = 0; i < 600; ++i) {
      starts.push_back(t);
      double due = pacer.due(t);
      t += i == c.stallAt ? 0.05 : c.work * (0.5 + 0.5 * jitter(random) / kWake);
      t = std::max(t, due) + jitter(random);
    }
    for (std::size_t i = 1; i < starts.size(); ++i) {
      double gap = starts[i] - starts[i - 1];
      if (int(i) - 1 == c.stallAt) {
        EXPECT_GE(gap, 0.05);
        continue;
      }
      EXPECT_NEAR(gap, kPeriod, kWake + 1e-9) << "frame " << i;
    }
    double expected = 599 * kPeriod + (c.stallAt >= 0 ? 0.05 : 0);
    EXPECT_NEAR(starts.back(), expected, 2 * kPeriod);
  }
}

// The back key's question is a small panel, not a large empty box, and the same size on a turned frame;
// a long message fills the panel up to its limit and scrolls the rest.
TEST(Dialog, IsAsLargeAsItsContentUpToALimitBeyondWhichTheMessageScrolls) {
  desktop::Dialog question{
      desktop::Dialog::Kind::Back, "", "メニューへもどりますか？", {"はい", "いいえ"}, {}};
  auto upright = desktop::layoutDialog(question, 720, 1280),
       turned = desktop::layoutDialog(question, 1280, 720);
  EXPECT_LT(upright.panel.size.height, 1280 * 0.25f);
  EXPECT_EQ(upright.scrollLimit, 0);
  EXPECT_NEAR(turned.panel.size.width, upright.panel.size.width, 1);
  EXPECT_NEAR(turned.panel.size.height, upright.panel.size.height, 1);
  std::string terms;
  for (int i = 0; i < 200; ++i)
    terms += "本アプリは、小さなお子さまが絵と音で英語に親しむためのアプリです。\n";
  desktop::Dialog longOne{desktop::Dialog::Kind::Message, "利用規約", terms, {"同意しない", "同意する"}, {}};
  auto full = desktop::layoutDialog(longOne, 720, 1280);
  EXPECT_LE(full.panel.size.height, 1280 * 0.8f + 1);
  EXPECT_GT(full.scrollLimit, 1000);
  for (const auto* l : {&upright, &turned, &full}) {
    EXPECT_GE(l->message.minY(), l->title.maxY());
    for (const auto& b : l->buttons) {
      EXPECT_GE(b.minY(), l->message.maxY());
      EXPECT_LE(b.maxY(), l->panel.maxY());
    }
  }
}

// Drawn into a window of another size than the frame (scaled down to fit a screen), a dialog's buttons
// are where its layout says, in the frame's pixels: where the harness hears a press on them.
TEST(Dialog, IsDrawnInTheFramesPixelsWhateverTheOutputsSize) {
  desktop::Dialog question{
      desktop::Dialog::Kind::Message, "確認", "ほんとうに やめますか？", {"はい", "いいえ"}, {}};
  for (auto [ow, oh] : {std::pair{546, 972}, std::pair{720, 1280}, std::pair{1000, 600}}) {
    SCOPED_TRACE(std::to_string(ow) + "x" + std::to_string(oh));
    auto device = engine::sdl::Device::offscreen(ow, oh);
    ASSERT_TRUE(device);
    device->setFrameSize(720, 1280);
    ASSERT_EQ(device->width(), 720);
    device->clear({0, 0, 0, 255});
    desktop::DialogPainter().draw(*device, question, 720, 1280, 0);
    auto frame = device->readPixels();
    ASSERT_EQ(frame.width, 720);
    for (const auto& b : desktop::layoutDialog(question, 720, 1280).buttons) {
      const std::uint8_t* p = &frame.rgba[(std::size_t(b.minY() + 4) * 720 + std::size_t(b.minX() + 4)) * 4];
      EXPECT_EQ((std::array{p[0], p[1], p[2]}), (std::array<std::uint8_t, 3>{66, 133, 200}));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
