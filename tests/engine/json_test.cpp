/*
 * Gives the JSON parser five malformed texts that must each yield no value and a message, then
 * looks up members that exist, are missing, or have the wrong type.
 */
#include "engine/json.hpp"

#include <gtest/gtest.h>

TEST(Json, BadTextIsAnErrorAndMembersFallBack) {
  std::string error;
  for (const char* bad : {"", "{", "{\"version\": }", "\xff", "[1, 2,]"}) {
    // Cleared each round, so a message left by the previous text cannot pass the check.
    error.clear();
    EXPECT_FALSE(engine::json::parse(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty());
  }
  auto doc = engine::json::parse(R"({"version": "3.2.0", "count": 4, "list": []})");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(engine::json::stringMember(*doc, "version"), "3.2.0");
  EXPECT_EQ(engine::json::stringMember(*doc, "count", "0.1"), "0.1");  // not a string
  EXPECT_EQ(engine::json::stringMember(*doc, "missing", "0.1"), "0.1");
  EXPECT_EQ(engine::json::numberMember(*doc, "count"), 4.0);
  EXPECT_EQ(engine::json::stringMember((*doc)["list"], "version", "x"), "x");  // not an object
}
