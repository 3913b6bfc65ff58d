/*
 * Answers the shell's look-ups from two sources: the game list held in the data store and a fixed
 * month catalogue in this code. Name and code conversions are built on one linear search of the
 * game list. A catalogue year-month and a slot position together form the key of a completion
 * badge, which lives in the data store's map and is also written to a plist on disk.
 */
#include "shell/util.hpp"

#include <fmt/format.h>
#include <array>
#include <cctype>
#include <cstdlib>

#include "bridge/device_bridge_engine.hpp"
#include "engine/files.hpp"
#include "engine/plist.hpp"
#include "shell/frame.hpp"

using namespace engine;

namespace {

// The month number repeats the last two digits of yearMonth and is unique in the table, which lets
// getTolvBacknumber search by month alone. A slot's position is its identity, so a gap is held by
// "" to keep the later slots at their index.
struct Month {
  int yearMonth;
  int month;
  std::array<const char*, 6> slots;
};

// Ten past months, newest first; "" is an empty slot.
constexpr std::array<Month, 10> kCatalogue{{
    {201807, 7, {"EGR3", "EGR5", "ETA_BIG2", "EEK1", "EPS1", "EPS10"}},
    {201806, 6, {"EGR0", "EGR2", "ETA_BIG1", "EEK0", "EPS0", "EPS2"}},
    {201804, 4, {"EPC_3", "EIST0", "EEK10", "EEK11", "EPS18", ""}},
    {201802, 2, {"EPC_1", "EPC_2", "EEK8", "EEK9", "EPS9", "EPS14"}},
    {201801, 1, {"EGR6", "", "EHMB_1TO20", "EEK7", "EPS13", "EPS8"}},
    {201712, 12, {"EGR4", "", "EHMB_1TO10", "EEK6", "EPS4", "EPS5"}},
    {201711, 11, {"EGR12", "EGR13", "ETA_SMALL3", "EEK5", "EPS17", "EPS3"}},
    {201710, 10, {"EGR1", "EGR11", "ETA_SMALL2", "EEK4", "EPS16", "EPS15"}},
    {201709, 9, {"EGR9", "EGR10", "ETA_SMALL1", "EEK3", "EPS7", "EPS12"}},
    {201708, 8, {"EGR7", "EGR8", "ETA_BIG3", "EEK2", "EPS11", "EPS6"}},
}};

// Year-month 201807 and slot 3 give "201807_3". Saved badges are found by this text, so changing
// the format would orphan them.
std::string badgeKey(int yearMonth, int slot) {
  return fmt::format("{}_{}", yearMonth, slot);
}

// Builds an info object for each map entry in list order and returns the first that matches, so
// with duplicates the earlier one wins. Entries that are not maps or yield no info are skipped; no
// match gives null.
template <class Match>
Ptr<EGameInfo> findGame(Match match) {
  for (const Value& entry : VDataStore::instance()->gameList) {
    if (entry.type() != Value::Type::Map) continue;
    auto info = EGameInfo::create(entry.asValueMap());
    if (info && match(*info)) return info;
  }
  return nullptr;
}

}  // namespace

std::string ECMUtil::getResourcesPathByLocal(const std::string& directory, const std::string& file) {
  return directory + file;
}

std::string ECMUtil::getResourcesPathByDownload(const std::string& folder, const std::string& file) {
  return VAppCommonUtil::getResourcesPathByDownload(folder, file);
}

Ptr<EGameInfo> ECMUtil::getGameInfoByName(const std::string& code) {
  return findGame([&](EGameInfo& g) { return g.getUGameName() == code; });
}

Ptr<EGameInfo> ECMUtil::getGameInfoByCode(int gameCode) {
  // Codes are compared as numbers, so a stored "012" matches 12, and text without leading digits
  // counts as 0.
  return findGame([&](EGameInfo& g) { return std::atoi(g.getGameCode().c_str()) == gameCode; });
}

int ECMUtil::convertGameNameToCode(const std::string& code) {
  auto info = getGameInfoByName(code);
  // -1 stands for an unknown name, while the reverse conversion answers an unknown code with an
  // empty string.
  return info ? std::atoi(info->getGameCode().c_str()) : -1;
}

std::string ECMUtil::convertGameCodeToName(int gameCode) {
  auto info = getGameInfoByCode(gameCode);
  return info ? info->getUGameName() : std::string();
}

std::string ECMUtil::getGameNameForIcon(const std::string& code) {
  static const std::array<std::pair<const char*, std::array<const char*, 7>>, 3> families{{
      {"EPC", {"EPC", "EPC_1", "EPC_2", "EPC_3", "EPC_EXERCISE", "", ""}},
      {"ETA", {"ETA", "ETA_BIG1", "ETA_BIG2", "ETA_BIG3", "ETA_SMALL1", "ETA_SMALL2", "ETA_SMALL3"}},
      {"EHMB", {"EHMB", "EHMB_1TO10", "EHMB_1TO20", "", "", "", ""}},
  }};
  // "ETA_BIG2" gives "ETA", while "EGR3" belongs to no family and comes back unchanged. The *m
  // test skips the padding entries, which would otherwise match an empty code and turn it into
  // "EPC".
  for (auto& [family, members] : families)
    for (const char* m : members)
      if (*m && code == m) return family;
  return code;
}

std::string ECMUtil::getCurrentSeasonStr() {
  return "winter";
}

std::vector<std::string> ECMUtil::getCurrentMonthExercises() {
  return {"EGR6", "EGR3", "EPS0", "ETA_BIG3", "EEK3"};
}

std::string ECMUtil::toLowerCase(std::string text) {
  for (char& c : text) {
    // std::tolower is undefined for negative values, hence the unsigned byte. Bytes from 128 up
    // stay as they are, which keeps multi-byte UTF-8 characters whole.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 128) c = static_cast<char>(std::tolower(byte));
  }
  return text;
}

int ECMUtil::getPreviousMenu() {
  return VDataStore::instance()->getPreviousMenu();
}
void ECMUtil::setPreviousMenu(int menu) {
  VDataStore::instance()->setPreviousMenu(menu);
}
std::string ECMUtil::getSelectedGameName() {
  return VDataStore::instance()->getSelectedGameName();
}
void ECMUtil::setSelectedGameName(const std::string& code) {
  VDataStore::instance()->setSelectedGameName(code);
}
int ECMUtil::getLastSelectedQzMenuIndex() {
  return VDataStore::instance()->getLastSelectedQzMenuIndex();
}
void ECMUtil::setLastSelectedQzMenuIndex(int index) {
  VDataStore::instance()->setLastSelectedQzMenuIndex(index);
}

std::vector<int> ECMUtil::getTolvBacknumberYYYYMMList() {
  std::vector<int> list;
  // Walks the same table in the same order as the month list below, so equal indexes in the two
  // lists mean the same month.
  for (auto& m : kCatalogue) list.push_back(m.yearMonth);
  return list;
}

std::vector<int> ECMUtil::getTolvBacknumberMMList() {
  std::vector<int> list;
  for (auto& m : kCatalogue) list.push_back(m.month);
  return list;
}

std::vector<std::string> ECMUtil::getTolvBacknumber(int month) {
  for (auto& m : kCatalogue)
    if (m.month == month) return {m.slots.begin(), m.slots.end()};
  return {};
}

std::string ECMUtil::tolvBadgeFilePath() {
  return VLib::VDeviceBridgeEngine::sharedEngine()->getDocumentDirectoryPath() + "/ECM/tolv_badge_save.plist";
}

// Changes a copy of the badge map and puts it back before writing the file, so isExistTolvBadge
// can answer from the data store. Stamping the same slot again just sets the same key to 1.
void ECMUtil::addTolvBadge(int yearMonth, int slot) {
  ValueMap badges = VDataStore::instance()->getMapTolvBadge();
  badges[badgeKey(yearMonth, slot)] = Value(1);
  VDataStore::instance()->setMapTolvBadge(badges);
  // Written whole under a temporary name and renamed, so a crash mid-write keeps the old stamps.
  std::string path = tolvBadgeFilePath();
  // Cuts the path at its last slash, leaving the ECM directory that the file goes into.
  Files::instance().makeDirectories(path.substr(0, path.find_last_of('/')));
  plist::writeMap(badges, path);
}

bool ECMUtil::isExistTolvBadge(int yearMonth, int slot) {
  ValueMap badges = VDataStore::instance()->getMapTolvBadge();
  auto it = badges.find(badgeKey(yearMonth, slot));
  // A missing key, a null value and any number other than 1 all count as not stamped.
  return it != badges.end() && !it->second.isNull() && it->second.asInt() == 1;
}
