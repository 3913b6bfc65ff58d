/*
 * Runs the cloud database, analytics and activity bridges against a table of Java doubles.
 * Outgoing calls are recorded by the doubles, so the tests can compare the exact arguments Java
 * would get. Answers come in the other way, through the functions in bridge::entry, as if Java had
 * called them. A read result is not delivered at once but waits 0.1 s on the director's scheduler,
 * so tests of reads must step the clock before they look. The realtime database and the document
 * store share the waiting requester.
 */
#include "bridge/activity_bridge.hpp"
#include "bridge/analytics.hpp"
#include "bridge/cloud_database.hpp"
#include "bridge/entry_points.hpp"
#include "bridge/map_text.hpp"
#include "bridge_fixture.hpp"
#include "engine/events.hpp"
#include "engine/scene.hpp"

using engine::Value;

namespace {
constexpr const char* kDb = VFIRDatabaseManager::kClassPath;
constexpr const char* kStore = VFIRFireStoreManager::kClassPath;

// The getData doubles note the path and answer nothing. Each test decides itself when a result
// arrives, by calling getDataDidFinish.
struct Cloud : BridgeTest {
  std::vector<std::string> paths;
  void SetUp() override {
    // The base class must run first: it resets the engine, drops old callback managers and
    // installs the table as transport.
    BridgeTest::SetUp();
    for (const char* cls : {kDb, kStore}) {
      table.set(cls, "getData", "(Ljava/lang/String;)V", [this](auto args) {
        paths.emplace_back(bridge::argAt<std::string_view>(args, 0));
        return bridge::Reply{};
      });
    }
  }
};
}  // namespace

TEST_F(Cloud, ReadResultArrivesAfterATenthOfASecond) {
  std::vector<std::pair<int, engine::ValueMap>> got;
  VFIRDatabaseManager::instance()->getData("users/1",
                                           [&](int status, auto data) { got.emplace_back(status, data); });
  EXPECT_EQ(paths, (std::vector<std::string>{"users/1"}));
  bridge::entry::getDataDidFinish(0,
                                  VFIRUtil::convertParamsToString(std::map<std::string, int>{{"score", 12}}));
  step(0.05);
  EXPECT_TRUE(got.empty());
  // The two steps add up to the 0.1 s, and the text form of the map has become a ValueMap again,
  // with 12 as an integer.
  step(0.05);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, 0);
  EXPECT_EQ(got[0].second, (engine::ValueMap{{"score", Value(12)}}));
}

TEST_F(Cloud, ANewRequestReplacesTheWaitingOne) {
  std::vector<std::string> got;
  auto* db = VFIRDatabaseManager::instance();
  db->getData("a", [&](int s, auto) { got.push_back("first:" + std::to_string(s)); });
  // There is one waiting place for reads, so this request pushes out the first handler, which is
  // never told. Status 1 goes to the second handler although it may answer the first request.
  db->getData("b", [&](int s, auto) { got.push_back("second:" + std::to_string(s)); });
  bridge::entry::getDataDidFinish(1, "");
  bridge::entry::getDataDidFinish(2, "");  // nobody waits any more: dropped
  step(0.1);
  EXPECT_EQ(got, (std::vector<std::string>{"second:1"}));
}

TEST_F(Cloud, ALostDeliveryLeavesNoRequesterInTheWay) {
  // The in-game back key's "yes" clears every schedule, and with it a result waiting its 0.1 s.
  std::vector<std::string> got;
  auto* db = VFIRDatabaseManager::instance();
  db->getData("a", [&](int s, auto) { got.push_back("old:" + std::to_string(s)); });
  bridge::entry::getDataDidFinish(1, "");
  step(0.05);
  // The result had 0.05 s left to wait. Clearing the scheduler drops its delivery, so the old
  // handler is not called even after the full time.
  engine::Director::instance().scheduler().unscheduleAll();
  step(0.1);
  EXPECT_TRUE(got.empty());
  // The next requester gets the next result, and every one after that its own.
  for (int status : {2, 3}) {
    // If the lost request still held the waiting place, status 2 would go to "old" or be dropped.
    // Two rounds show that results don't lag one request behind either.
    db->getData("b", [&](int s, auto) { got.push_back("new:" + std::to_string(s)); });
    bridge::entry::getDataDidFinish(status, "");
    step(0.1);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"new:2", "new:3"}));
}

TEST_F(Cloud, StoresShareSlotsAndDeliveryOutlivesTheScene) {
  // A document-store result reaches a handler the realtime database registered.
  int status = -1;
  VFIRDatabaseManager::instance()->getData("p", [&](int s, auto) { status = s; });
  VFIRFireStoreManager_getDataJNI("q");
  // The wait belongs to no scene: the scene that ran when the result came is gone when it is due.
  auto& director = engine::Director::instance();
  director.runWithScene(engine::Scene::create());
  step(0);
  bridge::entry::getDataDidFinish(4, "");
  step(0.05);
  // The scene is replaced halfway through the wait. A delay that hung on the old scene would end
  // with it, and status would stay -1.
  director.replaceScene(engine::Scene::create());
  step(0.05);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(paths, (std::vector<std::string>{"p", "q"}));
}

TEST_F(Cloud, OneValueIsSpreadOverItsOwnArgument) {
  // Holds arguments 1 to 6 of updateData in the order of its signature; argument 0, the path, is
  // left out. The defaulted comparison lets whole lists be compared.
  struct Sent {
    int kind;
    std::string text;
    bool flag;
    int integer;
    float floating;
    double number;
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> sent;
  table.set(kDb, "updateData", "(Ljava/lang/String;ILjava/lang/String;ZIFD)V", [&](auto a) {
    sent.push_back({bridge::argAt<std::int32_t>(a, 1), std::string(bridge::argAt<std::string_view>(a, 2)),
                    bridge::argAt<bool>(a, 3), bridge::argAt<std::int32_t>(a, 4), bridge::argAt<float>(a, 5),
                    bridge::argAt<double>(a, 6)});
    return bridge::Reply{};
  });
  for (const Value& v : {Value(true), Value(engine::ValueVector{}), Value(-5), Value(0xFFFFFFFFu),
                         Value(1.5f), Value(2.25), Value("あ")})
    VFIRDatabaseManager_updateDataJNI("p", v);
  // The kind says which argument carries the value, and the others stay zero or empty. The
  // unsigned 0xFFFFFFFF arrives as -1 because Java's int is signed, and kind 3 instead of 2 keeps
  // it apart from a real negative number. A vector sends its kind 8 and no content.
  EXPECT_EQ(sent, (std::vector<Sent>{{6, "", true, 0, 0, 0},
                                     {8, "", false, 0, 0, 0},
                                     {2, "", false, -5, 0, 0},
                                     {3, "", false, -1, 0, 0},
                                     {4, "", false, 0, 1.5f, 0},
                                     {5, "", false, 0, 0, 2.25},
                                     {7, "あ", false, 0, 0, 0}}));
}

TEST_F(Cloud, AnalyticsChoosesTheFormByTheMap) {
  std::vector<std::vector<std::string>> one, two;
  // The two Java overloads share a name and differ by signature, so each gets its own list.
  answer("logEvent", "(Ljava/lang/String;)V", bridge::Reply{}, &one, VFIRAnalyticsManager::kClassPath);
  answer("logEvent", "(Ljava/lang/String;Ljava/lang/String;)V", bridge::Reply{}, &two,
         VFIRAnalyticsManager::kClassPath);
  auto* a = VFIRAnalyticsManager::instance();
  a->logEvent("e", std::map<std::string, int>{});
  a->showScreen("");
  a->logEvent("select_content",
              engine::ValueMap{{"item_id", Value("ios_v3")}, {"content_type", Value("app_start")}});
  // The map is not empty, so the two-argument form is used, but its sole value can't be written as
  // text and the second argument ends up empty.
  a->logEvent("only_skipped", engine::ValueMap{{"v", Value(engine::ValueVector{})}});
  a->showScreen("menu", std::map<std::string, float>{{"f", 1.5f}});
  EXPECT_EQ(one, (std::vector<std::vector<std::string>>{{"e"}, {"showScreen_"}}));
  const std::string C = VFIRUtil::kColumn, R = VFIRUtil::kEntryEnd;
  ASSERT_EQ(two.size(), 3u);
  // Each entry is key, kind and value with a column mark between them and an end mark after each.
  // The keys come out sorted, so content_type precedes item_id although it was given second.
  EXPECT_EQ(two[0],
            (std::vector<std::string>{"select_content", "content_type" + C + "7" + C + "app_start" + R +
                                                            "item_id" + C + "7" + C + "ios_v3" + R}));
  EXPECT_EQ(two[1], (std::vector<std::string>{"only_skipped", ""}));
  EXPECT_EQ(two[2], (std::vector<std::string>{"showScreen_menu", "f" + C + "4" + C + "1.500000" + R}));
  EXPECT_EQ(VFIRAnalyticsManager::bindInt("s", {3, -1}), "s_3_-1");
  EXPECT_EQ(VFIRAnalyticsManager::bindStr("s", {}), "s");
  // Each part adds an underscore and its text, so an empty part still leaves the underscore.
  EXPECT_EQ(VFIRAnalyticsManager::bindStr("s", {"a", ""}), "s_a_");
}

TEST_F(Cloud, ActivityBridgeAnswersBecomeCustomEvents) {
  std::vector<std::vector<std::string>> shown;
  answer("showBackDialog",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         bridge::Reply{}, &shown, bridge::kVBridge);
  std::vector<std::string> events;
  auto& dispatcher = engine::Director::instance().eventDispatcher();
  for (const char* name : {"backkeyDialogClosed_yes", "backkeyDialogClosed_no", "requestPermission"})
    dispatcher.addCustomListener(name, [&](engine::CustomEvent& e) { events.push_back(e.name); });
  VBridge::instance()->showBackDialogWithTarget(nullptr, 0, "おわる？", "m");
  // Just the title and the message were given; the three other texts are sent as empty strings.
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"おわる？", "m", "", "", ""}}));
  // Index 1 means yes, and the other values, including the out-of-range 2 and -1, count as no. The
  // events fire within the call, so no step is needed.
  for (int index : {1, 0, 2, -1}) bridge::entry::backDialogCallback(index);
  bridge::entry::requestPermissionCallback();
  EXPECT_EQ(events, (std::vector<std::string>{"backkeyDialogClosed_yes", "backkeyDialogClosed_no",
                                              "backkeyDialogClosed_no", "backkeyDialogClosed_no",
                                              "requestPermission"}));
}
