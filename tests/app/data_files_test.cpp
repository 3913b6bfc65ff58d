// Property-list values and files, the XML loader and the versions file: good files read back, garbage
// gives errors and never a crash, and the versions decisions follow the recorded and published versions.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/loader/plist_loader.hpp"
#include "app/loader/res_versions.hpp"
#include "app_fixture.hpp"
#include "engine/files.hpp"
#include "engine/plist.hpp"
#include "engine/random.hpp"
#include "engine/sax.hpp"
#include "engine/tasks.hpp"

namespace fs = std::filesystem;

TEST(PlistValues, ConversionsAndDeepCopies) {
  // Text is read up to the first character that is not part of a number, and text without a
  // leading number gives 0; fractions are cut toward zero.
  EXPECT_EQ(VPValue("12abc").asInt(), 12);
  EXPECT_EQ(VPValue("abc").asInt(), 0);
  EXPECT_EQ(VPValue(2.9).asInt(), 2);
  EXPECT_EQ(VPValue(-2.9f).asInt(), -2);
  // Only the exact texts "false" and "0" are false. Case and length matter, so "FALSE" and "00"
  // are true, and so is the empty string.
  for (const char* falsy : {"false", "0"}) EXPECT_FALSE(VPValue(falsy).asBool()) << falsy;
  for (const char* truthy : {"no", "FALSE", "00", ""}) EXPECT_TRUE(VPValue(truthy).asBool()) << truthy;
  // A value that holds nothing is true as well, so asBool cannot be used to ask whether a value is
  // present.
  EXPECT_TRUE(VPValue().asBool());
  EXPECT_EQ(VPValue().asString(), "");
  EXPECT_EQ(VPValue(true).asString(), "true");
  // Floats and doubles are formatted by their own precision: 0.1f gives "0.1" without the stray
  // digits of its double form, and 1e10 is written differently for the two types.
  EXPECT_EQ(VPValue(0.1f).asString(), "0.1");
  EXPECT_EQ(VPValue(100.0).asString(), "100");
  EXPECT_EQ(VPValue(1e10f).asString(), "1e+10");
  EXPECT_EQ(VPValue(1e10).asString(), "10000000000");
  EXPECT_EQ(VPValue(1.0 / 3).asString(), "0.3333333333333333");

  VPValue a(VPValueMap{{"k", VPValue(1)}});
  VPValue b = a;
  // Writes through the copy; the original keeps 1 only if the copy got its own map.
  b.asVPValueMap()["k"] = 2;
  EXPECT_EQ(a.asVPValueMap().at("k").asInt(), 1);
  VPValue array(VPValueVector{VPValue(1)});
  // Assigning a number replaces the vector, and asking the number for a vector then gives an empty
  // one.
  array = 5;
  EXPECT_TRUE(array.asVPValueVector().empty());
  // Being const, this goes through the read-only accessor, which must also give an empty map for a
  // value of another type.
  const VPValue text("s");
  EXPECT_TRUE(text.asVPValueMap().empty());
}

// The right-hand side lives inside the value being assigned, so an assignment that freed the old
// content first would read freed memory. The tree goes from a map to its vector child, then to the
// 7 inside that vector.
TEST(PlistValues, AssigningAValueItsOwnChildIsSafe) {
  VPValue tree(VPValueMap{{"child", VPValue(VPValueVector{VPValue("deep"), VPValue(7)})}});
  tree = tree.asVPValueMap()["child"];
  ASSERT_EQ(tree.getType(), VPValue::kVector);
  EXPECT_EQ(tree.asVPValueVector()[0].asString(), "deep");
  tree = tree.asVPValueVector()[1];
  EXPECT_EQ(tree.asInt(), 7);
  VPValue list(VPValueVector{VPValue(VPValueVector{VPValue("x")})});
  // The same hazard with a move: the source is an element of the vector that the assignment
  // replaces.
  list = std::move(list.asVPValueVector()[0]);
  EXPECT_EQ(list.asVPValueVector().at(0).asString(), "x");
}

// Converting an out-of-range double to int is undefined in C++, so the limits have to be applied
// explicitly. Infinity goes to the nearest limit and NaN to 0, while -2147483648.9 is cut toward
// zero and lands exactly on the smallest int. Comparing with engine::Value keeps the two value
// types in step.
TEST(PlistValues, NumbersBeyondAnIntegerSaturateAsTheEnginesValuesDo) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    VPValue value;
    engine::Value same;  // the engine's value of the same number
    int asInt;
  } cases[] = {
      {VPValue(1e10), engine::Value(1e10), kMax},
      {VPValue(-1e10), engine::Value(-1e10), kMin},
      {VPValue(inf), engine::Value(inf), kMax},
      {VPValue(std::nan("")), engine::Value(std::nan("")), 0},
      {VPValue(-2147483648.9), engine::Value(-2147483648.9), kMin},
      {VPValue(3e9f), engine::Value(3e9f), kMax},
      {VPValue(-3e9f), engine::Value(-3e9f), kMin},
      {VPValue("99999999999"), engine::Value("99999999999"), kMax},
      {VPValue("-99999999999"), engine::Value("-99999999999"), kMin},
      {VPValue("123456789012345678901234567890"), engine::Value("123456789012345678901234567890"), kMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.same.asString());
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_EQ(c.value.asInt(), c.same.asInt());
    float f = c.value.asFloat(), g = c.same.asFloat();
    // NaN is not equal to itself, so two NaN results need their own test.
    EXPECT_TRUE(f == g || (std::isnan(f) && std::isnan(g))) << f << " " << g;
  }
  // 1e300 fits a double but not a float, and 1e999 does not fit even a double; both overflow to
  // infinity with the sign kept.
  EXPECT_EQ(VPValue(1e300).asFloat(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(VPValue("-1e999").asDouble(), -inf);
}

TEST_F(AppTest, PropertyListsRoundTripWithAWellFormedDocumentType) {
  // One entry for each kind of value, with & and < in the string so that the writer has to escape
  // them.
  VPValueMap map{{"s", VPValue("a & <b>")},
                 {"i", VPValue(3)},
                 {"r", VPValue(0.5)},
                 {"f", VPValue(0.1f)},
                 {"t", VPValue(true)},
                 {"d", VPValue(VPValueMap{{"x", VPValue("y")}})},
                 {"a", VPValue(VPValueVector{VPValue("p"), VPValue("q")})},
                 {"skipped", VPValue(VPValueMapIntKey{{1, VPValue(1)}})}};
  std::string path = (root / "out.plist").string();
  ASSERT_TRUE(VPValuePlistLoader::writeToFile(map, path));
  auto text = *engine::Files::instance().readText(path);
  EXPECT_NE(text.find("<!DOCTYPE plist>"), std::string::npos) << text;
  struct Count : engine::SaxDelegate {
    int elements = 0;
    void startElement(std::string_view, const engine::SaxAttributes&) override { ++elements; }
    void endElement(std::string_view) override {}
    void text(std::string_view) override {}
  } count;
  // Parses the written text with the plain XML parser, so well-formedness is checked apart from
  // what the property-list reader accepts.
  engine::SaxParser parser;
  EXPECT_TRUE(parser.parse(text, count)) << parser.error();

  // Starts false, so a true result must come from the reader.
  bool ok = false;
  auto back = VPValuePlistLoader::getValueMapFromFile(path, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(back.at("s").asString(), "a & <b>");
  EXPECT_EQ(back.at("i").getType(), VPValue::kInteger);
  EXPECT_EQ(back.at("r").asDouble(), 0.5);
  // The file has no separate float type. 0.1f is written as 0.1 and comes back as the double 0.1,
  // not as the float's widened value 0.10000000149.
  EXPECT_EQ(back.at("f").getType(), VPValue::kDouble);
  EXPECT_DOUBLE_EQ(back.at("f").asDouble(), 0.1);
  EXPECT_TRUE(back.at("t").asBool());
  EXPECT_EQ(back.at("d").asVPValueMap().at("x").asString(), "y");
  EXPECT_EQ(back.at("a").asVPValueVector().size(), 2u);
  // The integer-keyed map leaves its key with no value: the reader stores nothing under it.
  EXPECT_EQ(back.count("skipped"), 0u);
  // The root is a dictionary, so asking for a vector finds nothing.
  EXPECT_TRUE(VPValuePlistLoader::getValueVectorFromFile(path).empty());
  // The writer does not create missing parent directories; it reports failure.
  EXPECT_FALSE(VPValuePlistLoader::writeToFile(map, (root / "missing" / "dir" / "x.plist").string()));
}

TEST_F(AppTest, EveryLoadOnOneLoaderAddsToTheSameRoot) {
  writeFile(root / "one.plist",
            "<plist><dict><key>a</key><integer>1</integer><key>b</key>"
            "<string>old</string></dict></plist>");
  writeFile(root / "two.plist",
            "<plist><dict><key>b</key><string>new</string><key>c</key>"
            "<dict><key>x</key><true/></dict></dict></plist>");
  writeFile(root / "list1.plist", "<plist><array><string>p</string></array></plist>");
  writeFile(root / "list2.plist", "<plist><array><string>q</string><array/></array></plist>");
  auto loader = engine::make<VPValuePlistLoader>();
  loader->initdictionaryWithContentsOfFile((root / "one.plist").string());
  // The loader keeps its root between calls, so this map holds a from the first file, b from both
  // and c from the second.
  auto& map = loader->initdictionaryWithContentsOfFile((root / "two.plist").string());
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("a").asInt(), 1);
  EXPECT_EQ(map.at("b").asString(), "new");  // the later file wins a key both have
  EXPECT_TRUE(map.at("c").asVPValueMap().at("x").asBool());

  auto lists = engine::make<VPValuePlistLoader>();
  lists->initarrayWithContentsOfFile((root / "list1.plist").string());
  auto& vector = lists->initarrayWithContentsOfFile((root / "list2.plist").string());
  // Arrays are appended, not replaced: p from the first file, then q and the empty array from the
  // second.
  ASSERT_EQ(vector.size(), 3u);
  EXPECT_EQ(vector[0].asString(), "p");
  EXPECT_EQ(vector[1].asString(), "q");
  EXPECT_EQ(vector[2].getType(), VPValue::kVector);
}

TEST_F(AppTest, GarbagePropertyListsAndXmlGiveErrorsNotCrashes) {
  // The text with an embedded zero byte needs its length given, 7 + 1 + 6 = 14, because a plain
  // literal would end at the zero.
  const std::vector<std::string> garbage = {
      "",
      "not xml at all",
      "<plist><dict><key>a</key><string>unterminated",
      "<plist><dict><key>a</key></array></dict></plist>",
      "<plist><array><dict><key>k</key><array><string>x</string></array></dict></array></plist>",
      "<plist><dict><key>a</key><dict><key>a</key><array></array></dict></dict><key>a</key><string>z</string>"
      "<array><string>after</string></array><string>more</string></plist>",
      "<plist><dict></dict></dict></plist>",
      "<plist><integer>12abc</integer><real>1e3</real><date>2020</date></plist>",
      "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"&e;\">]><plist>&e;</plist>",
      std::string("<plist>\0<dict>", 14),
      "<plist><dict><key>\xff\xfe</key><string>\xc3</string></dict></plist>",
  };
  int index = 0;
  for (const auto& text : garbage) {
    std::string path = (root / ("g" + std::to_string(index++) + ".plist")).string();
    std::ofstream(path, std::ios::binary) << text;
    // Starts true, so a false result must come from the reader.
    bool ok = true;
    VPValuePlistLoader::getValueMapFromFile(path, &ok);
    VPValuePlistLoader::getValueVectorFromFile(path);
    // The index has already been advanced, so this covers the first four texts: empty, not XML,
    // unterminated and wrongly closed. The others only have to return without a crash.
    if (index <= 4) {
      EXPECT_FALSE(ok) << text;
    }
  }
  // Random bytes and random tag soup, for the stack machine's sake.
  engine::seedRandom(7);
  const char* pieces[] = {"<dict>",
                          "</dict>",
                          "<array>",
                          "</array>",
                          "<key>k</key>",
                          "<key>j</key>",
                          "<string>s</string>",
                          "<integer>1</integer>",
                          "<true/>",
                          "<real>2</real>"};
  // The fixed seed gives the same 200 documents on each run, so a failure can be repeated. Each
  // piece is whole in itself; what varies is the order and nesting, and the plist element is never
  // closed. Results are not checked, only survival.
  for (int round = 0; round < 200; ++round) {
    std::string soup = "<plist>";
    int n = engine::randomInt(1, 30);
    // The upper bound is the last index of pieces and must follow when a piece is added.
    for (int i = 0; i < n; ++i) soup += pieces[engine::randomInt(0, 9)];
    std::string path = (root / "soup.plist").string();
    std::ofstream(path, std::ios::binary) << soup;
    VPValuePlistLoader::getValueMapFromFile(path);
    VPValuePlistLoader::getValueVectorFromFile(path);
  }

  // The XML loader reports a broken document through its error listener.
  struct Owner : engine::Ref {
    // One string collects both kinds of event, so the final comparison checks their number and
    // their order.
    std::string heard;
    void ok(engine::Ref*) { heard += "complete "; }
    void bad(engine::Ref*) { heard += "error "; }
  };
  auto owner = engine::make<Owner>();
  auto loader = engine::make<VXMLLoader>();
  loader->setCallbackTarget(owner.get());
  loader->setCompleteEventListener(&Owner::ok);
  loader->setErrorEventListener(&Owner::bad);
  const char good[] = "<a><b/></a>";
  // Leaves out the literal's terminating zero, so the parser gets the 11 bytes of the document.
  loader->xmlload(good, sizeof good - 1);
  loader->xmlload("<a><b></a>", 10);
  loader->xmlload((root / "nowhere.xml").string());
  // This is the empty file written as the first garbage text. The result arrives through a
  // background task, so the text in owner can be compared only after the wait below.
  loader->xmlloadAsync((root / "g0.plist").string());
  engine::TaskPool::instance().waitIdle();
  EXPECT_EQ(owner->heard, "complete error error error ");
}

TEST_F(AppTest, PropertyListsNestedPastTheDepthLimitAreDamagedNotACrash) {
  // A downloaded pack may hold any document: one nested hundreds of thousands deep would take the stack
  // with it when its values are copied or freed.
  auto nested = [](int depth) {
    // The key k comes before the arrays, so the test can tell whether entries read before the
    // damage are kept.
    std::string text = "<plist><dict><key>k</key><integer>1</integer><key>a</key>";
    for (int i = 0; i < depth; ++i) text += "<array>";
    text += "<string>x</string>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</dict></plist>";
  };
  const int limit = engine::plist::kMaxDepth;
  // Checks both sides of the limit, then a depth far beyond it.
  for (int depth : {limit, limit + 1, 300000}) {
    SCOPED_TRACE(depth);
    const bool allowed = depth <= limit;
    std::string text = nested(depth);
    std::string path = (root / "nested.plist").string();
    std::ofstream(path, std::ios::binary) << text;
    // Starts as the opposite of the expected result, so a reader that leaves it untouched fails.
    bool ok = !allowed;
    auto map = VPValuePlistLoader::getValueMapFromFile(path, &ok);
    EXPECT_EQ(ok, allowed);
    EXPECT_EQ(map.at("k").asInt(), 1);  // read before the nesting began
    if (allowed) {
      const VPValue* inner = &map.at("a");
      // Starts at 1 because inner already points at the outermost array: with depth 2 a single
      // step reaches the array that holds "x".
      for (int i = 1; i < depth; ++i) inner = &inner->asVPValueVector().at(0);
      EXPECT_EQ(inner->asVPValueVector().at(0).asString(), "x");
    }
  }
}

TEST_F(AppTest, PropertyListNumbersBeyondAnIntegerSaturate) {
  std::string path = (root / "numbers.plist").string();
  std::ofstream(path, std::ios::binary)
      << "<plist><dict><key>big</key><integer>99999999999</integer><key>small</key>"
         "<integer>-99999999999</integer><key>far</key><real>1e999</real></dict></plist>";
  // The same saturation as for values built in code, but reached through the file reader: the
  // digits must not wrap or make the load fail on the way.
  auto map = VPValuePlistLoader::getValueMapFromFile(path);
  EXPECT_EQ(map.at("big").asInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(map.at("small").asInt(), std::numeric_limits<int>::min());
  EXPECT_EQ(map.at("far").asDouble(), std::numeric_limits<double>::infinity());
}

namespace {
// The tests compare the saved file with this text character by character, so the declaration, line
// breaks and closing tag are part of the expected format.
std::string versionsFile(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n" + body + "</root>\n";
}
}  // namespace

TEST_F(AppTest, VersionsFileIsReadLenientlyAndRewrittenWholeAndAtomically) {
  fs::create_directories(fs::path(caches()) / "apps_resource");
  std::string path = VResManager::getSaveFilePath();
  // Four lines leave one record: the entry without attributes and the element with another name
  // are skipped, the unknown attribute is ignored, and the second EEK entry replaces the first.
  writeFile(path, versionsFile("<version app_code=\"EEK\" client_version=\"3.0.0\" />\n"
                               "<version />\n"
                               "<version app_code=\"EEK\" client_version=\"3.1.0\" extra=\"x\" />\n"
                               "<other app_code=\"EGR\" client_version=\"9\" />\n"));
  auto manager = engine::make<VResManager>();
  ASSERT_EQ(manager->savedVersions().size(), 1u);
  EXPECT_TRUE(manager->isExecutable("EEK", "3.1.0"));
  // "3.1" does not stand for the recorded "3.1.0".
  EXPECT_FALSE(manager->isExecutable("EEK", "3.1"));

  EXPECT_TRUE(manager->saveInfo({"EGR", "3.1.0", "http://example.invalid/EGR.zip"}));
  // The rewrite comes from the records, not from the old text, so the duplicate, the empty entry,
  // the extra attribute and the foreign element are gone.
  EXPECT_EQ(*engine::Files::instance().readText(path),
            versionsFile("<version app_code=\"EEK\" client_version=\"3.1.0\" />\n"
                         "<version app_code=\"EGR\" client_version=\"3.1.0\" />\n"));
  auto again = engine::make<VResManager>();
  // The address is not written to the file, so a manager that reads it back has none.
  EXPECT_EQ(again->savedVersions().at("EGR").fileUrl, "");

  // Garbage versions files read as nothing recorded.
  for (const char* garbage : {"", "<root><version app_code=\"EEK\"", "\x01\x02\x03", "<root></wrong>"}) {
    writeFile(path, garbage);
    // The truncated text names EEK before it breaks off, so either outcome is accepted for it; the
    // other texts must give no records.
    EXPECT_TRUE(engine::make<VResManager>()->savedVersions().empty() ||
                std::string(garbage).find("EEK") != std::string::npos)
        << garbage;
  }

  // A write that cannot happen is reported, and the old file stays.
  writeFile(path, versionsFile(""));
  fs::permissions(fs::path(path).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  bool canWrite = ::access(fs::path(path).parent_path().c_str(), W_OK) == 0;  // root ignores permissions
  if (!canWrite) {
    EXPECT_FALSE(manager->saveInfo({"EHMB", "3.1.0", ""}));
    EXPECT_EQ(*engine::Files::instance().readText(path), versionsFile(""));
  }
  // Write access has to come back, or the removal below and the one in TearDown would fail.
  fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
  fs::remove_all(fs::path(caches()) / "apps_resource");
  // This obstacle does not depend on permissions, so the failure is also tested when running as
  // root.
  writeFile(fs::path(caches()) / "apps_resource", "a file where the directory should be");
  EXPECT_FALSE(manager->saveInfo({"EHMB", "3.1.0", ""}));
  // The record stays in memory although the write failed, so the return value tells only about the
  // file.
  EXPECT_EQ(manager->savedVersions().count("EHMB"), 1u);
}

TEST_F(AppTest, ResourceToDownloadFollowsTheRecordedAndPublishedVersions) {
  struct Case {
    const char* saved;  // empty: nothing recorded
    const char* app;
    std::vector<const char*> published;
    const char* expected;  // empty: the empty bean
  };
  // A newer published version than the saved one wins, even below the app's own: 3.9.5 for app
  // 3.10.0. A saved 3.2.0 that is ahead of app 3.1.0 is still answered with the published 3.2.0.
  // Parts compare as numbers, so 3.10.0 beats 3.9.0, and with nothing newer or nothing published
  // the bean is empty.
  const Case cases[] = {
      {"3.1.0", "3.1.0", {"3.0.0", "3.1.0", "3.2.0"}, "3.2.0"},
      {"3.1.0", "3.1.0", {"3.0.0", "3.1.0"}, ""},
      {"3.9.0", "3.10.0", {"3.9.0", "3.9.5"}, "3.9.5"},
      {"3.2.0", "3.1.0", {"3.0.0", "3.2.0"}, "3.2.0"},
      {"", "3.1.0", {"3.10.0", "3.9.0"}, "3.10.0"},
      {"", "3.1.0", {}, ""},
  };
  for (const auto& c : cases) {
    // Removes the versions file of the previous case, so each manager starts without records.
    fs::remove_all(fs::path(caches()) / "apps_resource");
    fs::create_directories(fs::path(caches()) / "apps_resource");
    auto manager = engine::make<VResManager>();
    if (*c.saved) manager->saveInfo({"EEK", c.saved, ""});
    std::vector<engine::Ptr<VResMetadata>> records;
    for (const char* v : c.published)
      records.push_back(VResMetadata::create("EEK", v, "1", std::string("u-") + v));
    // A higher version under a longer code with the same beginning: it would win if codes were
    // matched by prefix.
    records.push_back(VResMetadata::create("EEK3", "9.9.9", "1", "other pack"));
    // These pointers do not own anything; records keeps the objects alive until the lookup is
    // done.
    std::vector<VResMetadata*> raw;
    for (auto& r : records) raw.push_back(r.get());
    manager->setServerMetadatas(raw);
    auto bean = manager->getResourceURL("EEK", c.app);
    EXPECT_EQ(bean.clientVersion, c.expected) << c.saved << " " << c.app;
    if (*c.expected) {
      // The address carries the version, which shows that both fields come from the same published
      // record.
      EXPECT_EQ(bean.fileUrl, std::string("u-") + c.expected);
    }
  }
}
