// What the news banner and the news dialog share: reading typed keys of server metadata, turning a
// server's picture address into one that may be fetched, and the picture cache, which only ever holds
// files that decode as pictures, written whole.
#pragma once

#include <optional>
#include <string>

#include "engine/value.hpp"

namespace parents::news {

// A key of a metadata entry, when it is there with the right kind; integers written as whole reals
// count as integers.
std::optional<int> intKey(const engine::ValueMap& entry, const char* key);
std::optional<std::string> stringKey(const engine::ValueMap& entry, const char* key);

// A picture address from the server: an https address as it is, or a safe path relative to the news
// server. Empty when it is neither (another scheme, a path that climbs out, blanks).
std::string pictureAddress(const std::string& fileUrl, const std::string& server);
// A link from the server that may be offered: empty, or a web address.
bool isOfferableLink(const std::string& link);

// The directory `name` under the caches directory, made when missing; empty when there is no caches
// directory or it cannot be made.
std::string cacheDirectory(const std::string& name);
// A file name made from our own format; names that would leave the folder are replaced by a hash.
std::string safeFileName(const std::string& name);

// True when the file decodes as a picture.
bool isUsablePicture(const std::string& path);
// Decodes the bytes first; only a picture is written, under a temporary name and then renamed.
bool storePicture(const std::string& bytes, const std::string& path);

// The client-wide time-outs of the news requests.
void setTimeouts(int connectSeconds, int readSeconds);

}  // namespace parents::news
