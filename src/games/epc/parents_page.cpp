/*
 * Supplies the top screen's scene to the kit's page for parents.
 */
#include "games/epc/parents_page.hpp"

#include "games/epc/top_screen.hpp"

engine::Ptr<engine::Scene> EPCOuchiTraits::top() {
  return EPCTopLayer::scene();
}
