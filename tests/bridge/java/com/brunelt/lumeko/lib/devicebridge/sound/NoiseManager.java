package com.brunelt.lumeko.lib.devicebridge.sound;

public final class NoiseManager {
  public static float getRecordLevel() { return 0.75f; }
  public static boolean isTalking() { return true; }
}
