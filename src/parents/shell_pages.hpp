// The parents' side as the shell reaches it: fills the shell's table of factories with the number
// lock, the three pages, the play-time alert and the news banner. The app's composition calls it once
// at start-up.
#pragma once

#include "shell/parents_pages.hpp"

namespace parents {
void fillShellPages(ECMParentsPages& pages);
}
