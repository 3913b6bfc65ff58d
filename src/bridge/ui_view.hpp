#pragma once
// The Java side's inner views (web page, movie, movie with seek bar, mail form) and the media-folder
// picker. Each kind keeps the one receiver that waits for the Java side to report back.

#include <string>

#include "bridge/delegates.hpp"
#include "engine/ref.hpp"

class VUIView : public engine::Ref {
 public:
  static VUIView* instance();

  void viewBrowser(VDeviceBridgeBrowserDelegate* receiver, std::string url);
  void viewMovie(VDeviceBridgeMovieDelegate* receiver, std::string path, bool flag);
  void viewMovieWithSeek(VDeviceBridgeMovieWithSeekDelegate* receiver, std::string path, bool flag);
  void viewMail(VDeviceBridgeMailDelegate* receiver, std::string a, std::string b, std::string c,
                std::string d);
  void viewMediaFolder(VDeviceBridgeMediaFolderDelegate* receiver);

  void callBackviewBrowser();
  void callBackviewMovie();
  void callBackviewMovieWithSeek();
  void callBackviewMail();
  // Copies the picked picture into the download cache and reports the copy's path, or "" on any failure.
  void callBackviewMediaFolder(std::string path);

  VDeviceBridgeBrowserDelegate* browserDelegate() const { return browserDelegate_; }
  VDeviceBridgeMediaFolderDelegate* mediaFolderDelegate() const { return mediaFolderDelegate_; }

 private:
  VDeviceBridgeBrowserDelegate* browserDelegate_ = nullptr;
  VDeviceBridgeMovieDelegate* movieDelegate_ = nullptr;
  VDeviceBridgeMovieWithSeekDelegate* movieWithSeekDelegate_ = nullptr;
  VDeviceBridgeMailDelegate* mailDelegate_ = nullptr;
  VDeviceBridgeMediaFolderDelegate* mediaFolderDelegate_ = nullptr;
};
