// The app's stored settings: a small key-value store kept in one XML file. Values are kept as text and
// read back leniently, so a key written as an integer can be read as a string and the other way round.
// Safe to use from any thread (the Java side sets values from its own).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  static Settings& instance();

  // Reads the file at `path` and makes it the file that flush() writes. A missing file is an empty store;
  // a damaged one is logged once and read as empty (returns false), never a crash.
  bool open(std::string path);
  const std::string& path() const { return path_; }

  bool getBool(std::string_view key, bool fallback = false) const;
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  double getDouble(std::string_view key, double fallback = 0.0) const;
  std::string getString(std::string_view key, std::string fallback = {}) const;
  bool has(std::string_view key) const;

  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setDouble(std::string_view key, double value);
  void setString(std::string_view key, std::string value);
  void remove(std::string_view key);
  void clear();

  // Writes every value to the file, atomically. False when no file is open or the write fails.
  bool flush();

 private:
  Settings() = default;
  void set(std::string_view key, std::string text);

  mutable std::mutex mutex_;
  std::string path_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
