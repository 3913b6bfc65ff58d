// Unpacking content packs. An entry is written only when its extension is on the allow-list and its
// file name does not begin with "."; an archive with an entry that would land outside the destination
// (a "..", an absolute path, a link) is refused whole, before anything is written; a damaged archive or
// a failed write is a failure, so that the pack is not recorded as unpacked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.hpp"

namespace app::zip {

// The 36 extensions that are unpacked, lower case, in their fixed order.
const std::vector<std::string>& allowList();
// The lower-cased text after the last ".", or empty for a name with no ".".
std::string extensionOf(const std::string& name);
// The first character of the part after the last "/", or empty for a name without "/".
std::string initialOf(const std::string& name);
bool isAccepted(const std::string& name, const std::vector<std::string>& allowList);

struct Entry {
  std::string name;
  bool directory = false;
  bool link = false;
};
// Why an entry makes the whole archive unsafe, or empty when it is safe to unpack.
std::string unsafeReason(const Entry& entry);

// The directory of an archive path: everything before its last "/" ("" when it has none).
std::string archiveDirectory(const std::string& zipPath);
// Where an archive unpacks when no destination is given: its own directory, "." for a bare file name.
std::string besideArchive(const std::string& zipPath);

// Unpacks `zipPath` into `destination` on the calling thread. `progress` hears whole percentages as they
// rise (never 100). False, with `error` set, on any failure.
bool unpack(const std::string& zipPath, const std::string& destination, bool useAllowList,
            const std::function<void(float)>& progress, std::string* error);

}  // namespace app::zip

class VZipLoader : public engine::Node {
 public:
  using Listener = std::function<void(engine::Ref* target, engine::Ref* loader)>;
  using ProgressListener = std::function<void(engine::Ref* target, float percent)>;

  explicit VZipLoader(engine::Ref* target) : callbackTarget_(target) {}
  static engine::Ptr<VZipLoader> create(engine::Ref* target) { return engine::make<VZipLoader>(target); }

  void setCompleteEventListener(Listener l) { completeListener_ = std::move(l); }
  void setErrorEventListener(Listener l) { errorListener_ = std::move(l); }
  void setProgressEventListener(ProgressListener l) { progressListener_ = std::move(l); }
  template <class T>
  void setCompleteEventListener(void (T::*fn)(engine::Ref*)) {
    completeListener_ = [fn](engine::Ref* t, engine::Ref* s) { (static_cast<T*>(t)->*fn)(s); };
  }
  template <class T>
  void setErrorEventListener(void (T::*fn)(engine::Ref*)) {
    errorListener_ = [fn](engine::Ref* t, engine::Ref* s) { (static_cast<T*>(t)->*fn)(s); };
  }
  template <class T>
  void setProgressEventListener(void (T::*fn)(float)) {
    progressListener_ = [fn](engine::Ref* t, float p) { (static_cast<T*>(t)->*fn)(p); };
  }
  void setStrTag(std::string tag) { strTag_ = std::move(tag); }
  std::string getStrTag() const { return strTag_; }
  std::string getDownloadZippath() const { return zipPath_; }
  std::string getDestinationPath() const { return destinationPath_; }
  bool getLoadResult() const { return loadResult_; }
  const std::string& getError() const { return error_; }

  // Unpacks on the engine's background queues; a listener runs on the main thread when every file has
  // been written: the complete listener on success, the error listener on failure.
  void ziploadAsync(const std::string& zipPath, const std::string& destination);
  bool zipload(const std::string& zipPath, const std::string& destination);
  bool innerzipload();
  void innerziploaded();
  static bool mkdirs(const std::string& path);

 private:
  bool loadResult_ = false;
  engine::Ref* callbackTarget_ = nullptr;  // not held
  Listener completeListener_, errorListener_;
  ProgressListener progressListener_;
  std::string destinationPath_, zipPath_, strTag_, error_;
};
