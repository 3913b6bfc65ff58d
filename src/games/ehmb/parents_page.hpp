// The bubble game's page for parents: the kit's page with this game's pictures, sound and top screen.
#pragma once

#include "games/ehmb/game.hpp"
#include "games/kit/ouchi_page.hpp"

struct EHMBOuchiTraits {
  using Util = EHMBUtil;
  using Sounds = EHMBSoundManager;
  static constexpr const char* kPrefix = "ehmb";
  static engine::Ptr<engine::Scene> top();
};

class EHMBOuchiLayer : public kit::OuchiPage<EHMBOuchiLayer, EHMBOuchiTraits> {};
