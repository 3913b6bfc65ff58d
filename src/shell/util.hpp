// The shell's static helpers: names of its shipped files, game-list look-ups, icon families, the
// fixed season and exercises, the navigation state kept in the data store, and the monthly
// back-number catalogue with its completion badges.
#pragma once

#include <string>
#include <vector>

#include "engine/ref.hpp"

class EGameInfo;

class ECMUtil {
 public:
  static std::string getResourcesPathByLocal(const std::string& directory, const std::string& file);
  static std::string getResourcesPathByDownload(const std::string& folder, const std::string& file);

  static engine::Ptr<EGameInfo> getGameInfoByName(const std::string& code);
  static engine::Ptr<EGameInfo> getGameInfoByCode(int gameCode);
  static int convertGameNameToCode(const std::string& code);
  static std::string convertGameCodeToName(int gameCode);
  static std::string getGameNameForIcon(const std::string& code);
  static std::string getCurrentSeasonStr();
  static std::vector<std::string> getCurrentMonthExercises();
  static std::string toLowerCase(std::string text);

  static int getPreviousMenu();
  static void setPreviousMenu(int menu);
  static std::string getSelectedGameName();
  static void setSelectedGameName(const std::string& code);
  static int getLastSelectedQzMenuIndex();
  static void setLastSelectedQzMenuIndex(int index);

  // The monthly catalogue, newest month first.
  static std::vector<int> getTolvBacknumberYYYYMMList();
  static std::vector<int> getTolvBacknumberMMList();
  // The six slots of a month number; empty for a month without a panel.
  static std::vector<std::string> getTolvBacknumber(int month);
  static void addTolvBadge(int yearMonth, int slot);
  static bool isExistTolvBadge(int yearMonth, int slot);
  static std::string tolvBadgeFilePath();
};

// Previous-menu codes that scene code 7 reopens.
namespace previous_menu {
inline constexpr int kExercises = 1;
inline constexpr int kGames = 2;
inline constexpr int kReadingLibrary = 3;
inline constexpr int kMonthly = 4;
}  // namespace previous_menu
