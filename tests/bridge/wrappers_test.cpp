#include <filesystem>
#include <fstream>

#include "bridge/download_cache.hpp"

#include "bridge_fixture.hpp"

namespace {
constexpr const char* S1 = "(Ljava/lang/String;)I";
}

using Wrappers = BridgeTest;
using Facade = BridgeTest;

TEST_F(Wrappers, MissingMethodsGiveTheirDefaults) {
  EXPECT_EQ(getSoundTimeJNI("a.mp3"), -1);
  EXPECT_EQ(mbStrLenJNI("あ"), 0);
  EXPECT_EQ(getRecordLevelJNI(), 0.0f);
  EXPECT_EQ(getUUIDJNI(), "");
  EXPECT_FALSE(isTabletJNI());
  EXPECT_FALSE(isOldKiyakuAgreeJNI());
  EXPECT_EQ(renameJNI("a", "b"), -1);
  EXPECT_EQ(getFreeStorageSizeJNI(), -1);
  EXPECT_EQ(downloadURLGetJNI("u", "f"), "0:-1:-1:-1:-1");
  EXPECT_EQ(downloadURLWithFileJNI("a", "b", "c", "d"), "0:-1:-1:-1:-1");
  // An answer of the wrong type, or a handler that throws, is as good as missing.
  answer("getSoundTime", S1, std::string("1500"));
  table.set(bridge::kDeviceBridge, "mbStrLen", S1,
            [](auto) -> bridge::Reply { throw std::runtime_error("boom"); });
  EXPECT_EQ(getSoundTimeJNI("a.mp3"), -1);
  EXPECT_EQ(mbStrLenJNI("x"), 0);
}

TEST_F(Wrappers, ArgumentsPassInOrderAndEachCallLooksUpAgain) {
  std::vector<std::vector<std::string>> calls;
  answer("showDialogWithTitle",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I",
         std::int32_t(0), &calls);
  showDialogWithTitleJni("題", "本文", "はい", "", "いいえ");
  EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"題", "本文", "はい", "", "いいえ"}}));
  answer("getSoundTime", S1, std::int32_t(1500));
  EXPECT_EQ(getSoundTimeJNI("x"), 1500);
  table.remove(bridge::kDeviceBridge, "getSoundTime", S1);
  EXPECT_EQ(getSoundTimeJNI("x"), -1);

  std::vector<std::uint8_t> seen;
  std::int64_t count = 0;
  table.set(bridge::kDeviceBridge, "writeDataToPng", "(II[BJLjava/lang/String;)Z", [&](auto args) {
    auto bytes = bridge::argAt<bridge::Bytes>(args, 2);
    seen.assign(bytes.data, bytes.data + bytes.size);
    count = bridge::argAt<std::int64_t>(args, 3);
    return bridge::Reply{true};
  });
  const unsigned char pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_TRUE(VLib::VDeviceBridgeEngine::sharedEngine()->writeDataToPng(2, 1, pixels, 8, "p.png"));
  EXPECT_EQ(seen, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(count, 8);
}

TEST_F(Facade, OneEngineNodeOutsideTheSceneGraphThatOutlivesAnEngineReset) {
  auto* f = VLib::VDeviceBridgeEngine::sharedEngine();
  engine::Node* node = f;
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(f->referenceCount(), 1u);  // the facade's own hold, and nobody else's
  f->setOrientation(4);
  engine::Director::reset();
  EXPECT_EQ(VLib::VDeviceBridgeEngine::sharedEngine(), f);
  EXPECT_EQ(f->getOrientation(), 4);
}

TEST_F(Facade, SoundTimeDropsTheAssetsPrefixOnly) {
  std::vector<std::vector<std::string>> calls;
  answer("getSoundTime", S1, std::int32_t(1500), &calls);
  auto* f = VLib::VDeviceBridgeEngine::sharedEngine();
  EXPECT_DOUBLE_EQ(f->getSoundTime("assets/se/a.mp3"), 1.5);
  f->getSoundTime("assets/");
  f->getSoundTime("x/assets/b.mp3");
  EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"se/a.mp3"}, {"assets/"}, {"x/assets/b.mp3"}}));
  table.clear();
  EXPECT_DOUBLE_EQ(f->getSoundTime("a.mp3"), -0.001);
}

TEST_F(Facade, FrameSizesNeedExactlyTwoPieces) {
  const std::pair<std::string, bridge::Size> cases[] = {
      {"1080:1920", {1080, 1920}}, {"1080", {0, 0}}, {"1:2:3", {0, 0}}, {"", {0, 0}}, {"x:-5", {0, -5}}};
  for (const auto& [text, size] : cases) {
    answer("getVisibleFrameSize", "()Ljava/lang/String;", text);
    EXPECT_EQ(VLib::VDeviceBridgeEngine::sharedEngine()->getVisibleFrameSize(), size) << text;
  }
}

TEST_F(Facade, OrientationTurnsOnceAndSwapsSides) {
  int javaCalls = 0;
  table.set(bridge::kDeviceBridge, "changeOrientation", "(I)I",
            [&](auto) { return bridge::Reply{++javaCalls}; });
  auto& view = engine::Director::instance();
  view.setFrameSize({1920, 1080});
  auto* f = VLib::VDeviceBridgeEngine::sharedEngine();
  f->setOrientation(0);
  EXPECT_EQ(view.getFrameSize(), (bridge::Size{1080, 1920}));
  EXPECT_EQ(view.getDesignResolutionSize(), (bridge::Size{720, 1280}));
  EXPECT_EQ(view.getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
  f->setOrientation(0);
  EXPECT_EQ(javaCalls, 1);
  // A policy the app has chosen is kept through the turn.
  view.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
  f->setOrientation(4);
  EXPECT_EQ(view.getFrameSize(), (bridge::Size{1920, 1080}));
  EXPECT_EQ(view.getDesignResolutionSize(), (bridge::Size{1280, 720}));
  EXPECT_EQ(view.getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
  EXPECT_EQ(f->getOrientation(), 4);
}

TEST_F(Facade, BackKeyReachesOnlyTheCurrentReceiver) {
  struct Receiver : VDeviceBridgeBackKeyDelegate {
    int presses = 0;
    void backKeyCallback() override { ++presses; }
  } receiver;
  std::vector<bool> exitFlags;
  table.set(bridge::kDeviceBridge, "setIsHandleBackKeyForAppExit", "(Z)V", [&](auto args) {
    exitFlags.push_back(bridge::argAt<bool>(args, 0));
    return bridge::Reply{};
  });
  auto* f = VLib::VDeviceBridgeEngine::sharedEngine();
  f->deviceBackKeyCallback();
  f->setBackKeyDelegate(&receiver);
  f->deviceBackKeyCallback();
  f->deviceBackKeyCallback();
  f->setIsHandleBackKeyForAppExit(false);
  f->deviceBackKeyCallback();
  EXPECT_EQ(receiver.presses, 2);
  EXPECT_EQ(exitFlags, (std::vector<bool>{false, false}));
}

TEST_F(Facade, DirectoriesAreWorkedOutOnceAndMadeWhenMissing) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "lumeko_bridge_dirs";
  fs::remove_all(root);
  int asked = 0;
  std::vector<std::vector<std::string>> deleted;
  table.set(bridge::kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;", [&](auto) {
    ++asked;
    return bridge::Reply{(root / "Caches").string()};
  });
  answer("deleteDirectoryOrFile", "(Ljava/lang/String;)Z", true, &deleted);
  auto* f = VLib::VDeviceBridgeEngine::sharedEngine();
  EXPECT_EQ(f->getCachesDirectoryPath(), (root / "Caches").string());
  EXPECT_TRUE(fs::is_directory(root / "Caches"));
  fs::remove_all(root);
  EXPECT_EQ(f->getCachesDirectoryPath(), (root / "Caches").string());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(deleted.empty());  // no old storage, nothing deleted

  // With old storage the old caches go; an empty Java answer is not kept, so it is asked again.
  engine::Settings::instance().setString("externalDir", (root / "old").string());
  VLib::VDeviceBridgeEngine::resetForTesting();
  answer("getTemporaryDirectoryPath", "()Ljava/lang/String;", std::string());
  f = VLib::VDeviceBridgeEngine::sharedEngine();
  EXPECT_EQ(f->getTemporaryDirectoryPath(), "");
  EXPECT_EQ(f->getTemporaryDirectoryPath(), "");
  EXPECT_EQ(deleted, (std::vector<std::vector<std::string>>{{(root / "old/Library/Caches").string()},
                                                            {(root / "old/Library/Caches").string()}}));
}

TEST_F(Facade, HttpGetReadsFiveFields) {
  answer("getTemporaryDirectoryPath", "()Ljava/lang/String;",
         std::filesystem::temp_directory_path().string());
  answer("getUUID", "()Ljava/lang/String;", std::string("id"));
  auto* f = VLib::VDeviceBridgeEngine::sharedEngine();
  auto missing = f->httpRequestGet("u");
  EXPECT_TRUE(missing.isError);
  EXPECT_EQ(missing.part2Number, -1);
  EXPECT_EQ(missing.part3Text, "-1");
  EXPECT_EQ(missing.filePath, "");
  answer("downloadURLGet", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
         std::string("1:200:ok:3:9000000000"));
  auto ok = f->httpRequestGet("u");
  EXPECT_FALSE(ok.isError);
  EXPECT_EQ(ok.part5Number, 9000000000LL);
  EXPECT_EQ(ok.filePath, bridge::downloadCacheFileName());
}

TEST(DeleteTree, ReportsFailureInsteadOfEndingTheProcess) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "lumeko_delete_tree";
  fs::remove_all(root);
  fs::create_directories(root / "a/b");
  std::ofstream(root / "a/b/f.txt") << "x";
  std::ofstream(root / "g.txt") << "y";
  auto cwd = fs::current_path();
  EXPECT_EQ(delete_dir(root.c_str()), -1);  // files still inside
  EXPECT_TRUE(fs::exists(root / "a/b/f.txt"));
  EXPECT_EQ(delete_file(root.c_str()), 0);
  EXPECT_TRUE(fs::is_directory(root / "a/b"));
  EXPECT_EQ(delete_dir(root.c_str()), 0);
  EXPECT_FALSE(fs::exists(root));
  EXPECT_EQ(delete_file((root / "missing").c_str()), -1);
  EXPECT_EQ(delete_dir(nullptr), -1);
  EXPECT_EQ(fs::current_path(), cwd);
}
