// The versions of downloaded content packs: the server's published records, the versions this app
// recorded for each pack (kept in one small XML file under the downloaded-resources directory), and the
// decisions made from them: is a pack current, and which record must be downloaded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/loader/xml_loader.hpp"
#include "engine/node.hpp"
#include "engine/ref.hpp"

class VResMetadata : public engine::Ref {
 public:
  VResMetadata(std::string appCode, std::string clientVersion, int updateYN, std::string fileUrl,
               std::string clientVersionZeroSuppress, std::string sortKey)
      : appCode_(std::move(appCode)),
        clientVersion_(std::move(clientVersion)),
        updateYN_(updateYN),
        fileUrl_(std::move(fileUrl)),
        clientVersionZeroSuppress_(std::move(clientVersionZeroSuppress)),
        sortKey_(std::move(sortKey)) {}
  // Works out the padded version and the sort key from the published values.
  static engine::Ptr<VResMetadata> create(std::string appCode, std::string clientVersion,
                                          std::string updateYN, std::string fileUrl);

  std::string getAppCode() const { return appCode_; }
  std::string getClientVersion() const { return clientVersion_; }
  int getUpdateYN() const { return updateYN_; }
  std::string getFileUrl() const { return fileUrl_; }
  std::string getClientVersionZeroSuppress() const { return clientVersionZeroSuppress_; }
  const std::string& sortKey() const { return sortKey_; }

 private:
  std::string appCode_, clientVersion_;
  int updateYN_;
  std::string fileUrl_, clientVersionZeroSuppress_, sortKey_;
};

struct VResVersionBean {
  std::string appCode, clientVersion, fileUrl;
  friend bool operator==(const VResVersionBean&, const VResVersionBean&) = default;
};

bool resMetadataCompare(const VResMetadata* a, const VResMetadata* b);

// Reads and writes "dlversionv2.xml".
class VResVersionInfoAccessor : public VXMLLoader {
 public:
  using VXMLLoaderSync::startElement;
  void startElement(void* context, const std::string& name,
                    const std::vector<std::string>& attributes) override;
  std::map<std::string, VResVersionBean> getVersionInfos() const { return versionInfos_; }
  // The whole file at once, written beside the old one and renamed into place. An empty map writes
  // nothing. False when the file could not be written; the old file is then as it was.
  bool writeToFile(const std::string& path, std::map<std::string, VResVersionBean> records);
  static std::string fileText(const std::map<std::string, VResVersionBean>& records);
  static std::string _createAttributeString(const std::string& name, const std::string& value);
  // One line and its line feed, added to the file or starting it afresh; false when it could not be
  // written. The whole-file write above does not go line by line, so that a failure cannot leave half a
  // file behind.
  static bool _writeRecord(const std::string& path, const std::string& text, bool append);

 private:
  std::map<std::string, VResVersionBean> versionInfos_;
};

class VResManager : public engine::Node {
 public:
  static constexpr const char* kFileName = "dlversionv2.xml";
  VResManager();
  ~VResManager() override;

  void xmlloaded(engine::Ref* sender);
  void xmlloadedfailure(engine::Ref* sender);
  static std::string getSaveDirPath();
  static std::string getSaveFilePath();

  // The records are the caller's; it keeps them alive while it asks.
  void setServerMetadatas(std::vector<VResMetadata*> records);
  bool isExecutable(const std::string& appCode, const std::string& version) const;
  VResVersionBean getResourceURL(const std::string& appCode, const std::string& appVersion) const;
  // Records the bean and rewrites the file; false when the file could not be written (the record is
  // kept in memory all the same).
  bool saveInfo(VResVersionBean bean);
  // Drops the record of a pack whose files were found damaged, so that it counts as never recorded and
  // its newest pack is fetched; the file is rewritten, or removed when no record is left.
  bool forgetInfo(const std::string& appCode);

  const std::map<std::string, VResVersionBean>& savedVersions() const { return savedVersions_; }

 private:
  std::map<std::string, VResVersionBean> savedVersions_;
  std::vector<VResMetadata*> serverMetadatas_;
  engine::Ptr<VResVersionInfoAccessor> versionAccessor_;
};
