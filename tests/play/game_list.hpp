// The contents the app ships, as its game list names them: each content's code and its family.
#pragma once

#include <string>
#include <vector>

#include "engine/plist.hpp"

namespace play {

struct Content {
  std::string code, family;
};

// The build's game list, in its own order; empty when the content has not been built.
inline std::vector<Content> shippedContents() {
  std::vector<Content> all;
  for (const auto& entry : engine::plist::vectorFromFile(LUMEKO_GAME_LIST)) {
    const auto& fields = entry.asValueMap();
    auto code = fields.find("u_game_name"), family = fields.find("game_code_parent");
    if (code != fields.end() && family != fields.end())
      all.push_back({code->second.asString(), family->second.asString()});
  }
  return all;
}

}  // namespace play
