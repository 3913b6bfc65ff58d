/*
 * Feeds small inline documents to engine::SaxParser and checks the callbacks it makes. Recorder
 * flattens each callback into one string, so a whole parse compares with a single list that fixes
 * both order and text grouping. Failing input must return false, leave a message and give the
 * line.
 */
#include "engine/sax.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {

struct Recorder : engine::SaxDelegate {
  std::vector<std::string> events;
  void startElement(std::string_view name, const engine::SaxAttributes& attributes) override {
    std::string e = "<" + std::string(name);
    for (const auto& [k, v] : attributes) e += " " + k + "=" + v;
    events.push_back(e + ">");
  }
  void endElement(std::string_view name) override { events.push_back("</" + std::string(name) + ">"); }
  void text(std::string_view chars) override { events.push_back("'" + std::string(chars) + "'"); }
};

}  // namespace

TEST(Sax, EventsArriveInOrderWithTextWhole) {
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<root><version app_code="EEK" client_version="3.1.0" /><k>a&amp;b&lt;c&#x3042;</k></root>)";
  Recorder r;
  engine::SaxParser parser;
  ASSERT_TRUE(parser.parse(xml, r));
  // The self-closed element still reports an end, and the three references inside the text must
  // not split it into several events.
  EXPECT_EQ(r.events, (std::vector<std::string>{"<root>", "<version app_code=EEK client_version=3.1.0>",
                                                "</version>", "<k>", "'a&b<cあ'", "</k>", "</root>"}));
}

TEST(Sax, ErrorsSayWhatAndWhere) {
  struct Case {
    const char* xml;
    int line;
  };
  // Lines count from 1: the mismatched </b> follows two newlines, so it gives 3, and empty input
  // still gives 1.
  const Case cases[] = {
      {"<root>\n<a>\n</b>\n</root>", 3},
      {"<root>\n<a>", 2},
      {"", 1},
      {"\xff\xfe<", 1},
  };
  for (const auto& c : cases) {
    Recorder r;
    engine::SaxParser parser;
    EXPECT_FALSE(parser.parse(c.xml, r)) << c.xml;
    EXPECT_FALSE(parser.error().empty());
    EXPECT_EQ(parser.errorLine(), c.line) << c.xml;
  }
  engine::SaxParser parser;
  Recorder r;
  EXPECT_FALSE(parser.parseFile("/nonexistent/dlversionv2.xml", r));
  EXPECT_FALSE(parser.error().empty());
}
