// The colour-and-item game's page for parents: the kit's page with this game's pictures, sound and top
// screen.
#pragma once

#include "games/epc/game.hpp"
#include "games/kit/ouchi_page.hpp"

struct EPCOuchiTraits {
  using Util = EPCUtil;
  using Sounds = EPCSoundManager;
  static constexpr const char* kPrefix = "epc";
  static constexpr bool kSecondPicture = true;
  static engine::Ptr<engine::Scene> top();
};

class EPCOuchiLayer : public kit::OuchiPage<EPCOuchiLayer, EPCOuchiTraits> {};
