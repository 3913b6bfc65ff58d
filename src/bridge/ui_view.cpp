/*
 * Opens the Java side's views and tells the waiting receiver when one is done. Each kind of view
 * has its own field with room for one receiver, so different kinds can wait at once, but a second
 * open of the same kind replaces the first receiver uncalled. The fields hold plain pointers, so a
 * receiver has to stay alive until its callback.
 */
#include "bridge/ui_view.hpp"

#include <algorithm>
#include <cctype>

#include "bridge/device_bridge_engine.hpp"
#include "bridge/download_cache.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/singleton.hpp"
#include "bridge/transport.hpp"

namespace {

// Opens one view: the receiver waits in its field unless the Java side could not open the view.
template <class Delegate, class Open>
void openView(Delegate*& field, Delegate* receiver, Open open) {
  // Stored before opening, because the answer may arrive while open() is still running and
  // report() would otherwise find nobody.
  field = receiver;
  open();
  // The comparison spares a different receiver that a callback during open() may have stored.
  if (!bridge::lastCallAnswered() && field == receiver) field = nullptr;
}

// Reports back: the field is cleared before the receiver runs, so that it may open the next view.
template <class Delegate, class Call>
void report(Delegate*& field, Call call) {
  // A repeated or late callback finds the field empty and does nothing.
  if (!field) return;
  Delegate* receiver = field;
  field = nullptr;
  call(receiver);
}

}  // namespace

VUIView* VUIView::instance() {
  return bridge::singleton<VUIView>();
}

void VUIView::viewBrowser(VDeviceBridgeBrowserDelegate* receiver, std::string url) {
  openView(browserDelegate_, receiver, [&] { viewInnerWebViewJni(url); });
}

void VUIView::viewMovie(VDeviceBridgeMovieDelegate* receiver, std::string path, bool flag) {
  openView(movieDelegate_, receiver, [&] { viewInnerMovieViewJni(path, flag); });
}

void VUIView::viewMovieWithSeek(VDeviceBridgeMovieWithSeekDelegate* receiver, std::string path, bool flag) {
  openView(movieWithSeekDelegate_, receiver, [&] { viewInnerMovieViewJniWithSeek(path, flag); });
}

void VUIView::viewMail(VDeviceBridgeMailDelegate* receiver, std::string a, std::string b, std::string c,
                       std::string d) {
  openView(mailDelegate_, receiver, [&] { viewInnerMailViewJni(a, b, c, d); });
}

void VUIView::viewMediaFolder(VDeviceBridgeMediaFolderDelegate* receiver) {
  openView(mediaFolderDelegate_, receiver, [&] { viewMediaFolderJni(); });
}

void VUIView::callBackviewBrowser() {
  report(browserDelegate_, [](auto* r) { r->browserCallback(); });
}
void VUIView::callBackviewMovie() {
  report(movieDelegate_, [](auto* r) { r->movieCallback(); });
}
void VUIView::callBackviewMovieWithSeek() {
  report(movieWithSeekDelegate_, [](auto* r) { r->movieCallback(); });
}
void VUIView::callBackviewMail() {
  report(mailDelegate_, [](auto* r) { r->mailCallback(); });
}

void VUIView::callBackviewMediaFolder(std::string path) {
  // Checked before the file work, so nothing is copied when nobody waits.
  if (!mediaFolderDelegate_) return;
  std::string copy;
  if (!path.empty() && VLib::VDeviceBridgeEngine::sharedEngine()->fileExists(path)) {
    std::string ext = bridge::fileExtension(path);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string candidate = bridge::downloadCacheFileNameWithoutExt() + "." + ext;
    if (bridge::copyFile(path, candidate)) copy = candidate;
  }
  // The receiver is called on failure too: an empty path, a missing file or a failed copy all
  // arrive as "".
  report(mediaFolderDelegate_, [&](auto* r) { r->mediaFolderCallback(copy); });
}
