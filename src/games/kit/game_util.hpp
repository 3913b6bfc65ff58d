// The generic half of every game's helper class: string conversions over the common library, and the
// builders of the paths of a game's pictures and sounds in the unpacked content packs.
//
// Under the downloaded-resources root a game's common pack lies in the folder of its code ("EEK") and
// the pack of one category or story in the game word followed by the number ("EEK3"); the screens pass
// "images/" or "sounds/" as the folder and a file name.
#pragma once

#include <string>
#include <vector>

#include "app/util/common_util.hpp"

namespace kit {

// The downloaded-resources root, without a trailing slash, asked for afresh on every call.
std::string downloadedRoot();

struct StringHelpers {
  static std::string char2string(const char* text) { return VCommonUtil::char2string(text); }
  static std::string int2string(int v) { return VCommonUtil::int2string(v); }
  static std::string float2string(float v) { return VCommonUtil::float2string(v); }
  static char* string2char(std::string s) { return VCommonUtil::string2char(s); }
  static void split(std::string text, std::string delimiter, std::vector<std::string>* out) {
    VCommonUtil::split(std::move(text), std::move(delimiter), out);
  }
  static void join(std::vector<std::string>* fields, std::string delimiter, std::string* out) {
    VCommonUtil::join(*fields, std::move(delimiter), out);
  }
  static std::string replaceAll(std::string text, std::string find, std::string with) {
    return VCommonUtil::replaceAll(std::move(text), std::move(find), std::move(with));
  }
  static std::string removeLastSlashByPathString(std::string path) {
    return VCommonUtil::removeLastSlashByPathString(std::move(path));
  }
};

// A game whose common pack and per-number packs are both reached through it; Game::kWord names the
// per-number folders ("EEK" + 3), Game::kImages and Game::kSounds the common pack's ("EEK/images/").
template <class Game>
struct PackPaths : StringHelpers {
  static std::string commonImage(const std::string& file) {
    return getCommonResourcesPathByDownload(Game::kImages, file);
  }
  static std::string commonSound(const std::string& file) {
    return getCommonResourcesPathByDownload(Game::kSounds, file);
  }
  static std::string getCommonResourcesPathByLocal(std::string folder, std::string file) {
    return folder + file;
  }
  static std::string getCommonResourcesPathByDownload(std::string folder, std::string file) {
    return downloadedRoot() + "/" + folder + file;
  }
  static std::string getResourcesPathByLocal(std::string folder, int code, std::string file) {
    return std::string(Game::kWord) + int2string(code) + "/" + folder + file;
  }
  static std::string getResourcesPathByDownload(std::string folder, int code, std::string file) {
    return downloadedRoot() + "/" + Game::kWord + int2string(code) + "/" + folder + file;
  }
};

// A game with one pack: its files are reached by folder and name alone, its pictures and sounds in
// Game::kImages and Game::kSounds ("ETA/images/").
template <class Game>
struct FlatPaths : StringHelpers {
  static std::string getResourcesPathByLocal(std::string folder, std::string file) { return folder + file; }
  static std::string getResourcesPathByDownload(std::string folder, std::string file) {
    return downloadedRoot() + "/" + folder + file;
  }
  static std::string image(const std::string& file) {
    return getResourcesPathByDownload(Game::kImages, file);
  }
  static std::string sound(const std::string& file) {
    return getResourcesPathByDownload(Game::kSounds, file);
  }
};

}  // namespace kit
