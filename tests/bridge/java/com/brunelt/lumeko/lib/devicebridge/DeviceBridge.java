package com.brunelt.lumeko.lib.devicebridge;

// A stand-in for the app's device bridge: each method answers so that the native side's conversions
// can be checked, and some call back into the native library.
public final class DeviceBridge {
  public static int indicatorCalls = 0;
  public static String clipboard = "";
  public static String lastDialog = "";

  static {
    System.load(System.getProperty("lumeko.bridge.library"));
  }

  public static void enableIndicator() { indicatorCalls++; }
  public static boolean isRunOnTV() { return true; }
  public static int getDeviceNativeOrientation() { return 3; }
  public static String getVersionName() { return "3.0.0"; }
  public static String getUUID() { return null; }
  public static void setClipboardText(String text) { clipboard = text; }
  public static String getClipboardText() { return clipboard; }
  public static int mbStrLen(String text) { return text.codePointCount(0, text.length()); }

  public static String mbSubStr(String text, int start, int length) {
    int from = text.offsetByCodePoints(0, start);
    return text.substring(from, text.offsetByCodePoints(from, length));
  }

  public static boolean writeDataToPng(int width, int height, byte[] bytes, long count, String path) {
    if (bytes.length != count || count != (long) width * height * 4 || !path.equals("え.png")) return false;
    for (int i = 0; i < bytes.length; i++) if (bytes[i] != (byte) (i * 37)) return false;
    return true;
  }

  public static int getSoundTime(String path) {
    if (path.equals("boom")) throw new IllegalStateException("no such sound");
    return path.equals("こえ/あ.mp3") ? 1500 : 0;
  }

  // Answers at once through the native entry point, as a tap on the dialog would later.
  public static int showDialogWithTitle(String title, String message, String first, String second, String third) {
    lastDialog = title + "|" + message + "|" + first + "|" + second + "|" + third;
    showDialogWithTitleCallback(second.isEmpty() ? 0 : 1);
    return 0;
  }

  // The native side's directory answers, asked from Java.
  public static String getTemporaryDirectoryPath() { return System.getProperty("lumeko.test.tmp"); }
  public static String getUUIDForCache() { return getDownloadCacheDirPath(); }

  public static native void showDialogWithTitleCallback(int index);
  public static native void userDefaultsSetStringForKey(String key, String value);
  public static native String getDownloadCacheDirPath();

  public static boolean storeSetting(String key, String value) {
    userDefaultsSetStringForKey(key, value);
    return true;
  }
}
