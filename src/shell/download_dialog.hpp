// The content download dialog: before a content starts, it fetches the content packs that are missing
// or out of date, one after the other, shows the percentage, unpacks each, records its version, and
// tells its opener "complete"; after a failure it shows the coded message and tells it "close". A pack
// that arrives damaged or incomplete is never recorded: the message says it could not be installed and
// offers to try again, and a recorded pack whose files went missing since is fetched again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/delegates.hpp"
#include "engine/downloader.hpp"
#include "engine/label.hpp"
#include "shell/base_dialog.hpp"

#include "shell/packs.hpp"

class ECMResourceDownloadLayer : public ECMBaseDialogLayer, public VDeviceBridgeDialogDelegate {
 public:
  // Failure codes shown in the message.
  enum FailCode {
    kTransferFailed = 2,  // the downloader reported an error (network, server, time-out)
    kArchiveMissing = 3,  // success reported, but no file where it should be
    kShippedListBad = 4,  // the server list is empty or a metadata record lacks a key
    kUnpackFailed = 5,    // the archive is damaged or could not be unpacked
    kPackIncomplete = 6,  // a file the pack's manifest lists is missing or differs
  };
  static constexpr int kInstallDialogTag = 5513;
  enum InstallAnswer { kGiveUp = 0, kTryAgain = 1 };
  enum State { kIdle = -1, kTransferring = 1, kDestroyed = 9 };

  static constexpr const char* kServerListFile = "resource_server_list.plist";
  static constexpr const char* kMetadataFile = "apps_resource_metadata.plist";
  static constexpr const char* kFailTitle = "データ通信失敗";
  static constexpr const char* kInstallFailTitle = "インストール失敗";
  static constexpr const char* kGiveUpText = "やめる";
  static constexpr const char* kTryAgainText = "もう一度";

  static engine::Ptr<ECMResourceDownloadLayer> create(const std::string& code, engine::Node* target,
                                                      DialogListener complete, void* completeData,
                                                      DialogListener close, void* closeData);
  ECMResourceDownloadLayer();
  ~ECMResourceDownloadLayer() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  virtual std::string getGameName() const { return gameName; }
  virtual void setGameName(std::string name) { gameName = std::move(name); }

  // Where the content server is; a host may point it elsewhere (empty keeps the shipped list).
  static void setServerOverride(std::string url);
  static std::string failMessage(int code);
  // A pack that came whole over the network but cannot be installed: the signal is not to blame.
  static std::string installFailMessage(int code);
  static bool isInstallFailure(int code) { return code == kUnpackFailed || code == kPackIncomplete; }

  // For a shelf that the child came back to because a game could not open (files of its packs missing
  // or unreadable): the content whose packs the shelf must now fetch again by opening this dialog, or
  // empty. When those packs were fetched afresh just before, fetching again would only bring the same
  // ones: the message says the content could not be installed, and empty is returned.
  static std::string takeContentToFetchAgain();
  // Forgets the records of a content's packs with their markers and kept manifests, so that the next
  // start fetches them whatever their versions say.
  static void forgetPacksOf(const std::string& content);

  // The answer to the install failure: try again from the start, or give up and go back.
  void dialogButtonCallback(int tag, int buttonIndex) override;
  static std::string progressText(std::int64_t received, std::int64_t expected);

  void _startDownload();
  // Hides the busy indicator and reports completion.
  void _endDownload();
  // Stores a transfer's byte counts while one runs; the downloader's progress report does the same.
  int _dlSeq2Progres(void* client, double downloadTotal, double downloaded, double uploadTotal,
                     double uploaded);
  const std::vector<std::string>& queuedCodes() const { return downloadCodes; }
  const std::vector<std::string>& queuedUrls() const { return downloadUrls; }
  int state() const { return downloadState; }
  engine::Label* progress() const { return progressLabel; }

 private:
  void _onEnterLater();
  bool _readShippedLists(const std::string& appVersion);
  void _checkNeedToDL(const std::string& code, const std::string& appVersion);
  std::string _getNeedToDLUrl(const std::string& code);
  void _addKidouJisseki(const std::string& code, const std::string& version);
  static void _forget(VResManager& manager, const std::string& code);
  void _dlSeq1();
  void _dlSeq2dlFile();
  // The downloader's three reports for the pack under way.
  void downloadErrorLambda(const engine::DownloadTask& task, int code, int internalCode,
                           const std::string& text);
  void downloadProgressLambda(const engine::DownloadTask& task, std::int64_t step, std::int64_t total,
                              std::int64_t expected);
  void downloadSuccessLambda(const engine::DownloadTask& task);
  void _perKanshi();
  void _dlSeq2dlBarFull();
  void _dlSeq3zipExtract();
  void _dlSeq4AUnzipCompleted(const std::string& code);
  void _dlSeq4BUnzipError(const std::string& code, int failCode = kUnpackFailed);
  void _dlSeqEndOk();
  void _dlSeqEndNg(int code);
  void _returnPreviousScene();
  std::string _packPath(const std::string& code, const char* extension) const;

  std::string gameName;
  std::unique_ptr<engine::Downloader> downloader;
  int downloadState = kIdle;
  engine::Ptr<VResManager> resManager;
  std::vector<engine::Ptr<VResMetadata>> metadataRecords;  // kept alive while the manager is asked
  engine::Ptr<VZipLoader> zipLoader;
  std::vector<app::manifest::File> unpackedFiles;  // what the pack under way leaves on disk
  std::string serverUrl;
  std::string zipPath;
  std::string contentCode;
  std::string parentCode;
  std::vector<std::string> downloadCodes;
  std::vector<std::string> downloadUrls;
  int downloadIndex = 0;
  std::int64_t expectedBytes = 0, receivedBytes = 0;
  std::int64_t uploadTotalBytes = 0, uploadedBytes = 0;
  engine::Label* progressLabel = nullptr;
  // Work that finishes after this dialog is gone finds the flag false and does nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
