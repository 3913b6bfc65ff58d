// The update checker's answer handler against the app's own version.
#include "app/app_update_checker.hpp"
#include "app/util/menu_nodes.hpp"
#include "app_fixture.hpp"

TEST_F(AppTest, UpdateCheckerComparesTheStoreVersionPieceByPiece) {
  // The app is 3.1.0 (the fixture's answer).
  struct Case {
    long status;
    bool succeeded;
    const char* body;
    bool appNew;
  };
  // The app counts as new unless the answer succeeded with status 200 and names a higher version:
  // 3.2.0 gives false, while 3.1 against 3.1.0 still gives true. Whatever can't be read, such as a
  // 404 page, a failed request or a body that is no JSON, also gives true, so a bad answer doesn't
  // ask for an update.
  const Case cases[] = {
      {200, true, R"({"version": "3.2.0"})", false}, {200, true, R"({"version": "3.1.0"})", true},
      {200, true, R"({"version": "3.0.9"})", true},  {200, true, R"({"version": "3.1"})", true},
      {200, true, R"({"other": 1})", true},          {200, true, "not json", true},
      {200, true, R"({"version": "4.0.0"})", false}, {404, true, R"({"version": "9.9.9"})", true},
      {200, false, R"({"version": "9.9.9"})", true},
  };
  auto* checker = VAppUpdateChecker::sharedEngine();
  for (const auto& c : cases) {
    checker->startAppCheck("id");
    engine::HttpResponse response;
    response.status = c.status;
    response.succeeded = c.succeeded;
    response.body = c.body;
    checker->appCheckCallback(&response);
    EXPECT_EQ(checker->isAppNew(), c.appNew) << c.body << " " << c.status;
  }
  // No expectation follows the null response; the call just has to return.
  checker->appCheckCallback(nullptr);
  std::string version;
  // JSON that breaks off leaves the text "0.0" in the output argument instead of an empty string.
  checker->jsondecode("[1,2", version);
  EXPECT_EQ(version, "0.0");
  VAppUpdateChecker::end();
}

TEST_F(AppTest, LabelFactoriesShareOneFontAndDifferOnlyInSize) {
  auto title = VLabelUtils::createTitleLabel("A"), etc = VLabelUtils::createEtcLabel("A");
  EXPECT_FLOAT_EQ(title->getFontSize(), 20);
  EXPECT_FLOAT_EQ(etc->getFontSize(), 16);
  engine::Ref* heard = nullptr;
  auto item = VLabelUtils::createMenuItemLabel("go", [&](engine::Ref* sender) { heard = sender; });
  item->activate();
  EXPECT_EQ(heard, item.get());
}
