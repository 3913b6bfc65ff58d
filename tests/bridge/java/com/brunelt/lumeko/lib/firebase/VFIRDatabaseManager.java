package com.brunelt.lumeko.lib.firebase;

public final class VFIRDatabaseManager {
  private static final String C = "__1Xs:m3O:JxC__";
  private static final String R = "__1Xs:m3O:JxR__";

  public static void getData(String path) {
    new VFIRDatabaseManager().getDataDidFinishNative(0, "name" + C + "7" + C + path + "😀" + R);
  }

  public native void getDataDidFinishNative(int status, String data);
}
