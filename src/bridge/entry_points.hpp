#pragma once
// What each native entry point of the Java side does, apart from reading its JNI arguments. The JNI
// library's exported functions convert their arguments and call these; the desktop host calls them
// directly when it plays the Java side's part.

#include <string>

namespace bridge::entry {

// Device bridge.
void viewInnerWebViewCallback();
void viewInnerMovieViewCallback();
void viewInnerMovieViewWithSeekCallback();
void viewInnerMailViewCallback();
void viewMediaFolderCallback(std::string path);
void showDialogWithTitleCallback(int buttonIndex);
void viewInputFormTextCallback(bool result, int tag, std::string text);
void viewInputFormDateYmdCallback(bool result, int tag, std::string year, std::string month, std::string day);
void userDefaultsSetStringForKey(std::string key, std::string value);
void userDefaultsSetBoolForKey(std::string key, bool value);
void userDefaultsSetIntegerForKey(std::string key, int value);
void userDefaultsFlush();
std::string getDocumentDirectoryPath();
std::string getPreferencePanesDirectoryPath();
std::string getCachesDirectoryPath();
std::string getTemporaryDirectoryPath();
std::string getDownloadCacheDirPath();
std::string getDownloadCacheFileNameWithoutExt();
std::string getDownloadCacheFileName();
// Hands the key to the main thread and returns at once.
void deviceBackKeyCallback();

// Activity bridge.
void appexit();
void backDialogCallback(int buttonIndex);
void requestPermissionCallback();
void returnCpp(int value);

// The cloud databases' results; both stores deliver into the same slots.
void getDataDidFinish(int status, std::string data);
void updateDataDidFinish(int status);
void updateDataJsonDidFinish(int status);
void updateDataDicDidFinish(int status);
void deleteDataDidFinish(int status);

}  // namespace bridge::entry
