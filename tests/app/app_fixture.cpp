/*
 * Builds a scratch directory tree and a table of Java answers before a test and removes the tree
 * after it. SetUp fills the table, then calls restartProcess, which purges the singletons and
 * points the bridge and the engine at the fixture. Bridge calls land in callStatic, which logs
 * them and finds the answer by method name, so a test can both steer the Java side and inspect
 * what was asked. The singletons and the screen table belong to the whole process, so setup and
 * teardown both clear them.
 */
#include "app_fixture.hpp"

#include <fstream>

#include "app/application.hpp"
#include "app/data_store.hpp"
#include "app/game_timer.hpp"
#include "app/resume_manager.hpp"
#include "app/screens.hpp"
#include "app/sound_manager.hpp"
#include "app/util/common_util.hpp"
#include "bridge/activity_bridge.hpp"
#include "bridge/analytics.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/host_hooks.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "engine/tasks.hpp"
#include "engine/texture.hpp"

namespace fs = std::filesystem;

std::optional<bridge::Reply> RecordingTransport::callStatic(std::string_view classPath,
                                                            std::string_view method, std::string_view,
                                                            std::span<const bridge::Arg> args) {
  JavaCall call{std::string(classPath), std::string(method), {}};
  for (const auto& a : args)
    if (auto* s = std::get_if<std::string_view>(&a)) call.texts.emplace_back(*s);
  // Logged before the lookup, so a method without an answer is still counted; it gets a default
  // Reply.
  calls.push_back(call);
  auto it = answers.find(call.method);
  if (it == answers.end()) return bridge::Reply{};
  return it->second(args);
}

std::vector<std::string> RecordingTransport::methods() const {
  std::vector<std::string> names;
  for (const auto& c : calls) names.push_back(c.method);
  return names;
}

int RecordingTransport::count(const std::string& method) const {
  int n = 0;
  for (const auto& c : calls) n += c.method == method;
  return n;
}

engine::Ptr<engine::Scene> namedScene(const std::string& name) {
  return engine::make<NamedScene>(name);
}

void AppTest::SetUp() {
  root = fs::temp_directory_path() / ("lumeko-app-" + std::to_string(::getpid()) + "-" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an earlier run with the same process id and test name may have left.
  fs::remove_all(root);
  for (auto* d : {"documents", "caches", "tmp", "resources"}) fs::create_directories(root / d);
  auto text = [](std::string s) { return bridge::Reply{std::move(s)}; };
  java.answers["getDocumentDirectoryPath"] = [this, text](auto) { return text(documents()); };
  java.answers["getCachesDirectoryPath"] = [this, text](auto) { return text(caches()); };
  java.answers["getTemporaryDirectoryPath"] = [this, text](auto) { return text(temporary()); };
  // Reads the director at call time, so a later setFrame shows up here; a frame of 320.5 by 480
  // gives "320:480".
  java.answers["getVisibleFrameSize"] = [text](auto) {
    auto f = engine::Director::instance().getFrameSize();
    return text(std::to_string(int(f.width)) + ":" + std::to_string(int(f.height)));
  };
  java.answers["isFileExists"] = [](std::span<const bridge::Arg> a) {
    return bridge::Reply{fs::exists(std::string(bridge::argAt<std::string_view>(a, 0)))};
  };
  java.answers["deleteDirectoryOrFile"] = [](std::span<const bridge::Arg> a) {
    std::error_code ec;
    fs::path p(std::string(bridge::argAt<std::string_view>(a, 0)));
    // Empties the directory but keeps the directory itself; a path that cannot be listed answers
    // false.
    for (auto& entry : fs::directory_iterator(p, ec)) fs::remove_all(entry.path(), ec);
    return bridge::Reply{!ec};
  };
  java.answers["getSoundTime"] = [this](auto) { return bridge::Reply{std::int32_t(soundSeconds * 1000)}; };
  java.answers["getVersionName"] = [text](auto) { return text("3.1.0"); };
  restartProcess();
}

void AppTest::restartProcess() {
  // Background tasks must finish first, or they could still use the singletons purged below.
  engine::TaskPool::instance().waitIdle();
  ECMSoundManager::purgeInstance();
  VSoundManager::purgeInstance();
  VGameTimer::purgeInstance();
  VDataStore::purgeInstance();
  VResumeManager::purgeInstance();
  engine::Director::reset();
  bridge::resetHostHooks();
  VLib::VDeviceBridgeEngine::resetForTesting();
  bridge::setTransport(&java);
  engine::Files::instance().setResourceRoot(resources());
  engine::Files::instance().setSearchPaths({});
  engine::setAssetReader([](const std::string& name) { return engine::Files::instance().readBytes(name); });
  // The path is the same on every call within a test, so a restart opens the settings file of the
  // previous run.
  engine::Settings::instance().open((root / "settings.xml").string());
  engine::clearMissingAssets();
  app::screens().scenes.erase(app::scene_code::kTitle);
  app::screens().loading = {};
}

void AppTest::TearDown() {
  engine::TaskPool::instance().waitIdle();
  ECMSoundManager::purgeInstance();
  VSoundManager::purgeInstance();
  VGameTimer::purgeInstance();
  VDataStore::purgeInstance();
  VResumeManager::purgeInstance();
  engine::Director::reset();
  // The transport is a member of this fixture, so the bridge must let go of it before the fixture
  // is destroyed.
  bridge::setTransport(nullptr);
  destroyApplicationDelegateHolder();
  for (int code : {2, 3, 4, 5, 6, 8}) app::screens().scenes.erase(code);
  app::screens().loading = {};
  std::error_code ec;
  fs::remove_all(root, ec);
}

void AppTest::writeFile(const fs::path& path, const std::string& text) const {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text can be read back on
  // return.
  std::ofstream(path, std::ios::binary) << text;
}

void AppTest::setFrame(float w, float h) {
  engine::Director::instance().setFrameSize({w, h});
}

void AppTest::run(float seconds) {
  constexpr float kFrame = 1.0f / 60;
  auto& director = engine::Director::instance();
  // The small tolerance absorbs float rounding in t: one second takes 60 steps, not a 61st. A part
  // of a frame counts as a whole one, so 0.02 s takes two steps.
  for (float t = 0; t < seconds - 1e-4f; t += kFrame) director.step(kFrame);
}

std::string AppTest::runningScreen() const {
  auto* scene = engine::Director::instance().getRunningScene();
  if (!scene) return "";
  // An unnamed scene is identified by the class of its first child.
  if (!scene->getName().empty()) return scene->getName();
  if (!scene->getChildren().empty()) return VCommonUtil::getClassName(scene->getChildren().front().get());
  return "empty";
}
