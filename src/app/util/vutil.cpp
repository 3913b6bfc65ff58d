/*
 * Pads two- and three-part dotted versions to three digits per part, so text order follows number
 * order up to 999.
 */
#include "app/util/vutil.hpp"

#include <cstdio>
#include <cstdlib>

std::string VUtil::suppressVersionZero(std::string version) {
  std::vector<std::string> pieces;
  VCommonUtil::split(version, ".", &pieces);
  char buffer[128];
  if (pieces.size() == 3) {
    // atoi reads leading digits only, so a part without any counts as 0.
    std::snprintf(buffer, sizeof buffer, "%03d.%03d.%03d", std::atoi(pieces[0].c_str()),
                  std::atoi(pieces[1].c_str()), std::atoi(pieces[2].c_str()));
    return buffer;
  }
  if (pieces.size() == 2) {
    std::snprintf(buffer, sizeof buffer, "%03d.%03d.000", std::atoi(pieces[0].c_str()),
                  std::atoi(pieces[1].c_str()));
    return buffer;
  }
  return version;
}
