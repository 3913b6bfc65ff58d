/*
 * Opens the title for the parents' page, keeping its header out of parents_page.hpp.
 */
#include "games/ehmb/parents_page.hpp"

#include "games/ehmb/title_screen.hpp"

engine::Ptr<engine::Scene> EHMBOuchiTraits::top() {
  return EHMBTopLayer::scene();
}
