// The common library's static helpers: conversions and text, files and directories, time, the design
// resolutions of each layout generation, node walks and pixels, and the asynchronous unzip.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/ref.hpp"
#include "engine/value.hpp"

namespace engine {
class Node;
class Animation;
class ActionInterval;
class Sprite;
struct Image;
}  // namespace engine

struct VPathInfo {
  std::string fullPath, dirName, baseName, extension;
};

struct VTimestampYMDHMSW {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, weekday = 0;
  std::int64_t unixTime = 0;
};

struct VTimestampDHMS {
  std::int64_t days = 0;
  int hours = 0, minutes = 0, seconds = 0;
  std::int64_t totalSeconds = 0;
};

// A blend function as two GL enumeration values, source factor first.
struct VBlendFunc {
  std::uint32_t src = 1, dst = 0;
  friend bool operator==(const VBlendFunc&, const VBlendFunc&) = default;
};

class VCommonUtil {
 public:
  // --- conversions
  static std::string const_u_char2string(const unsigned char* text);
  static std::string char2string(const char* text);
  static std::string int2string(int v);
  static std::string long2string(std::int64_t v);
  static std::string float2string(float v);
  static std::string double2string(double v);
  static char* string2char(const std::string& s);  // malloc'd; the caller frees it
  static int void2int(const void* p);
  static void* int2void(int v);
  static std::string getClassName(const engine::Ref* object);

  // --- split, join, replace. An empty delimiter or searched text splits nothing and replaces nothing.
  static void vec_split(std::string text, std::string delimiter, std::vector<std::string>* out);
  static void split(std::string text, std::string delimiter, std::vector<std::string>* out) {
    vec_split(std::move(text), std::move(delimiter), out);
  }
  static void vec_join(const std::vector<std::string>* fields, std::string delimiter, std::string* out);
  static void join(std::vector<std::string> fields, std::string delimiter, std::string* out) {
    vec_join(&fields, std::move(delimiter), out);
  }
  static void vec_replace(std::string text, std::string find, std::string with, std::string* out);
  static void replace(std::string text, std::string find, std::string with, std::string& out) {
    vec_replace(std::move(text), std::move(find), std::move(with), &out);
  }
  static std::string replaceAll(std::string text, std::string find, std::string with);

  // --- the map string
  static constexpr const char* kMapKeySeparator = "__1Xsm3::OIxA__";
  static constexpr const char* kMapEntrySeparator = "__1Xs:m3O:IxA__";
  static std::string map2string(std::map<std::string, std::string> map);
  // Entries without a key separator are skipped, so the empty text gives the empty map.
  static std::map<std::string, std::string> string2map(std::string text);

  // --- characters and case
  static int lenByte(unsigned char lead);
  // One string per UTF-8 character; a byte that begins no character, or a character cut short by the
  // end of the text, is taken as one byte so that the walk always moves on.
  static std::vector<std::string> multitext2strlist(const std::string& text);
  static std::string str2upper(std::string text);
  static std::string str2lower(std::string text);

  // --- URL coding
  static std::string urlencode(const std::string& text);
  static std::string charToHex(unsigned char c);
  static std::string urldecode(const std::string& text);  // throws std::runtime_error on %zz
  static unsigned char hexToChar(const std::string& text);

  // --- whole-file text; the writes are atomic and report failure, leaving the old file as it was
  static std::string fullPath2Text(std::string path);
  static bool text2FullPath(std::string path, std::string text);
  static bool fullPath2Value(std::string path, const engine::Value* value);

  // --- files and directories
  static std::string removeLastSlashByPathString(std::string path);
  static std::string getFileExt(std::string path);
  static VPathInfo getPathInfo(std::string path);
  static bool fileCopy(std::string from, std::string to);
  static bool fileBond(std::vector<std::string> sources, std::string destination);
  static bool makeDir(std::string path);
  static bool makeDirs(std::string path) { return makeDir(std::move(path)); }
  static bool deleteAllFileInDirectory(std::string path);
  static std::vector<std::string> getFileList(std::string directory);
  static std::vector<std::string> getFileListWithExt(std::string directory, std::string extension);
  static std::string getDownloadCacheDirPath();
  static std::string getDownloadCacheFileNameWithoutExt();
  static std::string getDownloadCacheFileName();

  // --- time (of the system clock: for names and stamps, never for game logic)
  static std::string getTimeYmdHis();
  static double getUnixtimeMillis();
  static VTimestampYMDHMSW getTimestampYMDHMSWWithSecond(std::int64_t seconds);
  static VTimestampDHMS getTimestampDHMSWithSecond(std::int64_t seconds);

  // --- design resolutions of the layout generations; each returns the content offset
  static engine::Vec2 changeMultireso3rdTate() { return _changeMultireso3rd(1); }
  static engine::Vec2 changeMultireso3rdYoko() { return _changeMultireso3rd(0); }
  static engine::Vec2 changeMultireso4thTate() { return _changeMultireso4th(1); }
  static engine::Vec2 changeMultireso4thYoko() { return _changeMultireso4th(0); }
  static engine::Vec2 changeMultireso4thYoko_Showall();
  static engine::Vec2 changeMultireso5thTate() { return _changeMultireso5th(1); }
  static engine::Vec2 changeMultireso5thYoko() { return _changeMultireso5th(0); }
  static engine::Vec2 changeMultireso_16_9Tate() { return _changeMultireso_16_9(1); }
  static engine::Vec2 changeMultireso_16_9Yoko() { return _changeMultireso_16_9(0); }
  static engine::Vec2 changeMultireso3rdEx(bool portrait, engine::Size base, float maxLong, float maxShort);
  static engine::Vec2 _changeMultireso3rd(int portrait);
  static engine::Vec2 _changeMultireso4th(int portrait);
  static engine::Vec2 _changeMultireso5th(int portrait);
  static engine::Vec2 _changeMultireso_16_9(int portrait);

  // --- nodes and actions
  static void performSelectorAfterDelay(engine::Node* node, std::function<void()> call, float delay);
  static void setModalPriority(engine::Node* node);
  static engine::Ptr<engine::ActionInterval> ccAnimate(float duration,
                                                       engine::Ptr<engine::Animation> animation,
                                                       bool restoreOriginalFrame);
  static void pauseAllChildWithNode(engine::Node* node);
  static void resumeAllChildWithNode(engine::Node* node);
  static void stopAllActionAllChildWithNode(engine::Node* node);

  // --- pixels: a table of columns, each a vector of {"r","g","b","a"} maps, top row first
  static engine::ValueVector getPixcels(const engine::Image& image);
  static engine::Ptr<engine::Sprite> createSpriteWithPixcels(engine::ValueVector pixels, unsigned width,
                                                             unsigned height);
  static engine::Color4B checkSpritePixcelColor(engine::Sprite* sprite, engine::Vec2 point,
                                                engine::Color4B clear);
  // The colour comes later, on the main thread. Every request gets its own answer.
  static void checkSpritePixcelColor(engine::Sprite* sprite, engine::Vec2 point, engine::Color4B clear,
                                     std::function<void(engine::Color4B)> done);

  static VBlendFunc getBlendFuncParamKurinuki() { return {0, 0x0302}; }
  static VBlendFunc getBlendFuncParamAlphablend() { return {0x0302, 0x0303}; }
  static VBlendFunc getBlendFuncParamKasan() { return {0x0302, 1}; }
  static VBlendFunc getBlendFuncParamJouzan() { return {0, 0x0300}; }
  static VBlendFunc getBlendFuncParamHanten() { return {0x0307, 0}; }
  static VBlendFunc getBlendFuncParamScreen() { return {0x0307, 1}; }
  static VBlendFunc getBlendFuncParamHaitaRonriwa() { return {0x0307, 0x0301}; }
  static VBlendFunc getBlendFuncParamDefault() { return {1, 0}; }

  // --- asynchronous unzip (see loader/zip_loader.hpp for the rules of which entries are written)
  // Unpacks on the task pool and calls `done` once on the main thread after every write, with false when
  // the archive could not be read whole or any write failed.
  static void asyncUnzip(std::string zipPath, std::string destination, std::function<void(bool)> done,
                         bool useAllowList);
  // Writes `bytes` to `path` on the IO queue (making its directories); `done`, when set, gets the
  // outcome on the main thread. An empty path writes nothing and reports true.
  static void pushToWriteFile(std::function<void(bool)> done, std::string path,
                              std::vector<std::uint8_t> bytes);
};
