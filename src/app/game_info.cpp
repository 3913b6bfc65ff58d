#include "app/game_info.hpp"

#include <array>

namespace {
// Every key an entry must hold, in the order they are read.
constexpr std::array<const char*, 11> kRequiredKeys = {
    "kanri_no", "game_code",  "game_code_parent", "u_game_name",   "j_title",   "detail",
    "policy",   "category_1", "category_2",       "and_available", "and_is_new"};
}  // namespace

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

bool EGameInfo::init(const engine::ValueMap& entry) {
  isDummy_ = false;
  if (!missingKey(entry).empty()) return false;
  kanriNo_ = entry.at("kanri_no").asInt();
  gameCode_ = entry.at("game_code").asString();
  parentCode_ = entry.at("game_code_parent").asString();
  contentCode_ = entry.at("u_game_name").asString();
  title_ = entry.at("j_title").asString();
  detail_ = entry.at("detail").asString();
  policy_ = entry.at("policy").asInt();
  category1_ = entry.at("category_1").asInt();
  category2_ = entry.at("category_2").asInt();
  available_ = entry.at("and_available").asInt();
  isNew_ = entry.at("and_is_new").asInt();
  return true;
}

bool EGameInfo::init() {
  kanriNo_ = -1;
  isDummy_ = true;
  gameCode_ = parentCode_ = contentCode_ = title_ = detail_ = "";
  policy_ = category1_ = category2_ = -1;
  available_ = 1;
  isNew_ = 0;
  return true;
}
