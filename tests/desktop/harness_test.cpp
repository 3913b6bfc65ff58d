// The desktop host: options, headless state and touches, native dialogs, and a real window clicked by a
// real mouse (run under a virtual X server).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "desktop/harness.hpp"
#include "desktop/native_dialog.hpp"
#include "engine/director.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

namespace fs = std::filesystem;

namespace {

// This test program's own screens: one big button that counts its presses and a dialog on demand.
int presses = 0;
std::optional<desktop::Dialog> shownDialog;
std::vector<int> answers;

}  // namespace

namespace desktop {
void compose(Harness& h) {
  auto& hooks = h.hooks();
  hooks.launch = [] {
    presses = 0;
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    auto button = engine::MenuItemSprite::create(engine::Sprite::createBox({200, 200}, {250, 180, 60}),
                                                 engine::Sprite::createBox({200, 200}, {200, 120, 30}),
                                                 [](engine::MenuItem*) {
                                                   ++presses;
                                                   if (std::getenv("LUMEKO_WINDOW_TEST")) {
                                                     SDL_Event quit{};
                                                     quit.type = SDL_QUIT;
                                                     SDL_PushEvent(&quit);
                                                   }
                                                 });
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

TEST(Window, TakesARealClick) {
  if (!std::getenv("LUMEKO_WINDOW_TEST")) GTEST_SKIP() << "runs under a virtual X server";
  TempDir dir;
  desktop::Options o;
  o.dataDir = dir.path.string();
  o.frameWidth = 360;
  o.frameHeight = 640;
  o.headless = false;
  desktop::Harness h(o);
  std::string error;
  ASSERT_TRUE(h.start(error)) << error;
  // A virtual display has no graphics hardware: a GL there draws on the processor, many times slower.
  EXPECT_EQ(h.rendererName(), "software");
  engine::Director::instance().setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
  // The mouse moves onto the middle of the window, where the button is, and clicks.
  std::thread mouse([] {
    int rc = std::system(
        "xdotool search --sync --name '^Lumeko$' mousemove --window %1 180 320 sleep 0.3 "
        "click 1");
    (void)rc;
  });
  std::thread watchdog([] {
    std::this_thread::sleep_for(std::chrono::seconds(20));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  watchdog.detach();
  EXPECT_EQ(h.runWindow(), 0);
  mouse.join();
  EXPECT_EQ(presses, 1);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
