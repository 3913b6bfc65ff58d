// Version and path strings: the zero padding that makes dotted versions compare as text, the builders
// of shipped and downloaded resource paths, and forwards to the common helpers.
#pragma once

#include <string>
#include <vector>

#include "app/util/common_util.hpp"

class VUtil {
 public:
  static std::string char2string(const char* text) { return VCommonUtil::char2string(text); }
  static std::string int2string(int v) { return VCommonUtil::int2string(v); }
  static std::string float2string(float v) { return VCommonUtil::float2string(v); }
  static char* string2char(const std::string& s) { return VCommonUtil::string2char(s); }
  static void split(std::string text, std::string delimiter, std::vector<std::string>* out) {
    VCommonUtil::split(std::move(text), std::move(delimiter), out);
  }
  static void join(std::vector<std::string> fields, std::string delimiter, std::string* out) {
    VCommonUtil::join(std::move(fields), std::move(delimiter), out);
  }
  static std::string replaceAll(std::string text, std::string find, std::string with) {
    return VCommonUtil::replaceAll(std::move(text), std::move(find), std::move(with));
  }
  static std::string removeLastSlashByPathString(std::string path) {
    return VCommonUtil::removeLastSlashByPathString(std::move(path));
  }

  static std::string getResourcesPathByLocal(const std::string& dir, const std::string& file) {
    return dir + file;
  }
  static std::string getResourcesPathByDownload(const std::string& dir, const std::string& file);
  // "3.1.0" → "003.001.000", "3.10" → "003.010.000"; other shapes come back unchanged.
  static std::string suppressVersionZero(std::string version);
};
