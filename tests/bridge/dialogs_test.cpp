#include <filesystem>
#include <fstream>

#include "bridge/entry_points.hpp"
#include "bridge/ui_view.hpp"
#include "bridge_fixture.hpp"

namespace {
constexpr const char* kFiveTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I";

struct Receiver : VDeviceBridgeDialogDelegate {
  std::vector<std::pair<int, int>> answers;
  std::function<void()> onAnswer;
  void dialogButtonCallback(int tag, int index) override {
    answers.emplace_back(tag, index);
    if (onAnswer) onAnswer();
  }
};

struct Dialogs : BridgeTest {
  std::vector<std::vector<std::string>> opened;
  void javaShowsDialogs() { answer("showDialogWithTitle", kFiveTexts, std::int32_t(0), &opened); }
  VLib::VDeviceBridgeEngine* f = nullptr;
  void SetUp() override {
    BridgeTest::SetUp();
    f = VLib::VDeviceBridgeEngine::sharedEngine();
  }
};
}  // namespace

TEST(ReplaceReturn, NormalisesLineBreaks) {
  const std::pair<std::string, std::string> cases[] = {{"a\\nb", "a\nb"},   {"a\n\rb", "a\nb"},
                                                       {"a\\n\rb", "a\nb"}, {"a\\n\\rb", "a\n\\rb"},
                                                       {"plain", "plain"},  {"\\", "\\"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(VAlertDialogManager::replaceReturn(in), out) << in;
}

TEST_F(Dialogs, OneWaitingDialogAtATimeAndTheAnswerCarriesTheTag) {
  javaShowsDialogs();
  Receiver r;
  f->showDialogWithTarget(&r, 7, "題\\n名", "本文");
  f->showDialogWithTarget(&r, 8, "second", "dropped");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (std::vector<std::string>{"題\n名", "本文", "OK", "", ""}));
  f->showDialog("message", "opens while one waits");
  bridge::entry::showDialogWithTitleCallback(0);
  bridge::entry::showDialogWithTitleCallback(1);  // nobody waits any more
  EXPECT_EQ(r.answers, (std::vector<std::pair<int, int>>{{7, 0}}));
  f->showDialogWithTarget(&r, 9, "third", "opens", "はい", "いいえ");
  bridge::entry::showDialogWithTitleCallback(1);
  EXPECT_EQ(r.answers.back(), (std::pair<int, int>{9, 1}));
}

TEST_F(Dialogs, DialogThatCouldNotOpenBlocksNothing) {
  Receiver r;
  f->showDialogWithTarget(&r, 1, "no Java side", "m");
  EXPECT_FALSE(VAlertDialogManager::sharedManager()->isShowing());
  javaShowsDialogs();
  f->showDialogWithTarget(&r, 2, "now", "m");
  EXPECT_EQ(opened.size(), 1u);
  bridge::entry::showDialogWithTitleCallback(0);
  EXPECT_EQ(r.answers, (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST_F(Dialogs, DialogAskedForInsideAnAnswerOpens) {
  javaShowsDialogs();
  Receiver r;
  r.onAnswer = [&] {
    if (r.answers.size() == 1) f->showDialogWithTarget(&r, 2, "follow-up", "m", "はい", "いいえ");
  };
  f->showDialogWithTarget(&r, 1, "first", "m");
  bridge::entry::showDialogWithTitleCallback(0);
  EXPECT_TRUE(VAlertDialogManager::sharedManager()->isShowing());
  bridge::entry::showDialogWithTitleCallback(1);
  EXPECT_EQ(r.answers, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
  // A dialog with no button text at all still gets one, so it can be answered.
  f->showDialogWithTarget(&r, 3, "t", "m", "");
  EXPECT_EQ(opened.back()[2], "OK");
}

TEST_F(Dialogs, InputFormAnswerGoesToTheLastReceiverOnce) {
  struct Form : VDeviceBridgeInputformDelegate {
    std::vector<std::string> got;
    void inputformCallbackText(int tag, bool ok, std::string text) override {
      got.push_back(std::to_string(tag) + (ok ? "+" : "-") + text);
    }
    void inputformCallbackDateYmd(int, bool, std::string y, std::string m, std::string d) override {
      got.push_back(y + m + d);
    }
  } a, b;
  answer("viewInputFormText", "(ILjava/lang/String;Ljava/lang/String;I)I", std::int32_t(0));
  f->viewInputFormText(&a, 1, "x", "y", 3);
  f->viewInputFormText(&b, 2, "x", "y", 3);
  bridge::entry::viewInputFormTextCallback(true, 5, "なまえ");
  bridge::entry::viewInputFormTextCallback(true, 6, "late");
  EXPECT_TRUE(a.got.empty());
  EXPECT_EQ(b.got, (std::vector<std::string>{"5+なまえ"}));
  f->viewInputFormDateYmd(&a, 1, "2024", "1", "2");  // no Java side: nothing waits
  EXPECT_EQ(VInputForm::instance()->delegate(), nullptr);
}

TEST_F(Dialogs, ViewsReportOnceToTheLatestReceiver) {
  struct Browser : VDeviceBridgeBrowserDelegate {
    int calls = 0;
    std::function<void()> then;
    void browserCallback() override {
      ++calls;
      if (then) then();
    }
  } first, second;
  answer("viewInnerWebView", "(Ljava/lang/String;)I", std::int32_t(0));
  auto* views = VUIView::instance();
  views->viewBrowser(&first, "https://a");
  views->viewBrowser(&second, "https://b");
  second.then = [&] { views->viewBrowser(&first, "https://c"); };  // a view asked for in a report opens
  bridge::entry::viewInnerWebViewCallback();
  bridge::entry::viewInnerWebViewCallback();
  bridge::entry::viewInnerWebViewCallback();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  table.clear();
  views->viewBrowser(&first, "https://d");  // could not open: nothing waits
  EXPECT_EQ(views->browserDelegate(), nullptr);
}

TEST_F(Dialogs, PickedPictureIsCopiedWithALowerCaseExtension) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "lumeko_media_pick";
  fs::remove_all(root);
  fs::create_directories(root);
  std::ofstream(root / "IMG.PNG") << "png";
  answer("getTemporaryDirectoryPath", "()Ljava/lang/String;", (root / "tmp").string());
  answer("getUUID", "()Ljava/lang/String;", std::string("dev"));
  answer("viewMediaFolder", "()I", std::int32_t(0));
  table.set(bridge::kDeviceBridge, "isFileExists", "(Ljava/lang/String;)Z", [](auto args) {
    return bridge::Reply{fs::exists(std::string(bridge::argAt<std::string_view>(args, 0)))};
  });
  struct Picker : VDeviceBridgeMediaFolderDelegate {
    std::vector<std::string> paths;
    void mediaFolderCallback(std::string path) override { paths.push_back(path); }
  } picker;
  auto* views = VUIView::instance();
  for (const std::string& picked :
       {(root / "IMG.PNG").string(), std::string(), (root / "gone.jpg").string()}) {
    views->viewMediaFolder(&picker);
    bridge::entry::viewMediaFolderCallback(picked);
    EXPECT_EQ(views->mediaFolderDelegate(), nullptr);
  }
  const std::string copy = (root / "tmp/downloadcache/dev.png").string();
  EXPECT_EQ(picker.paths, (std::vector<std::string>{copy, "", ""}));
  EXPECT_TRUE(fs::exists(copy));
  fs::remove_all(root);
}

TEST_F(Dialogs, ReceiverThatGoesAwayWhileItsDialogIsOpenHearsNothingAndBlocksNothing) {
  javaShowsDialogs();
  {
    Receiver gone;
    f->showDialogWithTarget(&gone, 1, "asked by a screen that is replaced", "m", "はい", "いいえ");
  }
  EXPECT_EQ(VAlertDialogManager::sharedManager()->delegate(), nullptr);
  bridge::entry::showDialogWithTitleCallback(0);  // would reach the freed screen
  EXPECT_FALSE(VAlertDialogManager::sharedManager()->isShowing());
  Receiver next;
  f->showDialogWithTarget(&next, 2, "the next screen's", "m");
  EXPECT_EQ(opened.size(), 2u);
  bridge::entry::showDialogWithTitleCallback(0);
  EXPECT_EQ(next.answers, (std::vector<std::pair<int, int>>{{2, 0}}));
}
