// An event-driven XML reader: the delegate hears each start tag with its attributes, each run of text and
// each end tag, in document order. For files that are read once into the caller's own structures.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Attribute names and values, in document order.
using SaxAttributes = std::vector<std::pair<std::string, std::string>>;

class SaxDelegate {
 public:
  virtual ~SaxDelegate() = default;
  virtual void startElement(std::string_view name, const SaxAttributes& attributes) = 0;
  virtual void endElement(std::string_view name) = 0;
  // The text between two tags, delivered whole (entities already replaced), never split.
  virtual void text(std::string_view chars) = 0;
};

class SaxParser {
 public:
  // True when the whole document was well formed. Events already delivered before an error stay
  // delivered; error() and errorLine() then say what went wrong and where.
  bool parse(std::string_view bytes, SaxDelegate& delegate);
  // Reads the file through the engine's file lookup first; a missing file is an error.
  bool parseFile(std::string_view path, SaxDelegate& delegate);

  const std::string& error() const { return error_; }
  int errorLine() const { return errorLine_; }

 private:
  std::string error_;
  int errorLine_ = 0;
};

}  // namespace engine
