package com.brunelt.divovadizirarerorav;

public final class VBridge {
  public static boolean isTablet() { return true; }

  public static void showBackDialog(String title, String message, String first, String second, String third) {
    showDialogWithTitleCallback(title.equals("おわる？") && first.isEmpty() ? 1 : 0);
  }

  public static native void showDialogWithTitleCallback(int index);
}
