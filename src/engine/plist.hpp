// XML property lists: a dict or an array of strings, integers, reals, booleans and nested containers,
// read into values and written back. Dates and data are read as their text. Bad input of any kind is an
// error result (false and an empty container), never a crash.
#pragma once

#include <string>
#include <string_view>

#include "engine/value.hpp"

namespace engine::plist {

// Containers nested deeper than this below the root are refused as bad input rather than risk the stack.
inline constexpr int kMaxDepth = 128;

// `path` is found through the engine's file lookup. The container is emptied first.
bool readMap(std::string_view path, ValueMap& out);
bool readVector(std::string_view path, ValueVector& out);
bool readMapFromBytes(std::string_view bytes, ValueMap& out);
bool readVectorFromBytes(std::string_view bytes, ValueVector& out);

// Conveniences for trusted files: the container, empty when the file is missing or bad.
ValueMap mapFromFile(std::string_view path);
ValueVector vectorFromFile(std::string_view path);

// The document's text. Entries of kind none are left out; integer keys are written as decimal text.
std::string toXml(const ValueMap& map);
std::string toXml(const ValueVector& vector);

// Written atomically (temporary name, then rename). False when the file could not be written.
bool writeMap(const ValueMap& map, const std::string& path);
bool writeVector(const ValueVector& vector, const std::string& path);

}  // namespace engine::plist
