/*
 * Turns a game-list value map into typed fields, or refuses it when a required key is absent.
 * create gives null on refusal, and missingKey can then name the absent key for an error message.
 */
#include "app/game_info.hpp"

#include <array>
#include <type_traits>

namespace {
// Every key an entry must hold, in the order they are read.
constexpr std::array<const char*, 11> kRequiredKeys = {
    "kanri_no", "game_code",  "game_code_parent", "u_game_name",   "j_title",   "detail",
    "policy",   "category_1", "category_2",       "and_available", "and_is_new"};
}  // namespace

// Checks in the same order as init reads, so the key named is the one at which init stopped.
std::string EGameInfo::missingKey(const engine::ValueMap& entry) {
  for (const char* key : kRequiredKeys)
    if (!entry.contains(key)) return key;
  return {};
}

engine::Ptr<EGameInfo> EGameInfo::create(const engine::ValueMap& entry) {
  auto info = engine::make<EGameInfo>();
  if (!info->init(entry)) return nullptr;
  return info;
}

engine::Ptr<EGameInfo> EGameInfo::createDummy() {
  auto info = engine::make<EGameInfo>();
  info->init();
  return info;
}

// On false, the fields before the missing key are already filled and the rest keep their old
// values, so create discards the object.
bool EGameInfo::init(const engine::ValueMap& entry) {
  isDummy_ = false;
  // Read in the list's key order, stopping at the first key the entry lacks.
  auto read = [&](const char* key, auto& field) {
    auto it = entry.find(key);
    if (it == entry.end()) return false;
    // The choice is made at compile time for each field type, since one lambda fills both strings
    // and ints and the unused assignment need not compile.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
      field = it->second.asString();
    else
      field = it->second.asInt();
    return true;
  };
  return read("kanri_no", kanriNo_) && read("game_code", gameCode_) &&
         read("game_code_parent", parentCode_) && read("u_game_name", contentCode_) &&
         read("j_title", title_) && read("detail", detail_) && read("policy", policy_) &&
         read("category_1", category1_) && read("category_2", category2_) &&
         read("and_available", available_) && read("and_is_new", isNew_);
}

bool EGameInfo::init() {
  kanriNo_ = -1;
  isDummy_ = true;
  gameCode_ = parentCode_ = contentCode_ = title_ = detail_ = "";
  policy_ = category1_ = category2_ = -1;
  // The placeholder counts as available, while its number, policy and categories are -1.
  available_ = 1;
  isNew_ = 0;
  return true;
}
