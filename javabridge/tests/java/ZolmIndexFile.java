/* The Java side of the bridge's callback: every call is written to the
** output; key polls answer 27 (Esc) once escAfter polls have been made. */
public class ZolmIndexFile {
  public static int escAfter = -1;
  public static boolean quietPolls = false;
  static int polls = 0;

  public static int jniAbfrageClient(int code, int session, String text1, String text2) {
    if (code == ZolmJNICallback.KEY_POLL) {
      polls++;
      if (!quietPolls) BridgeTest.out.println("cb 11 " + session);
      return escAfter >= 0 && polls > escAfter ? ZolmJNICallback.ESC : 0;
    }
    BridgeTest.out.println("cb " + code + " " + session + " [" + text1 + "] [" + text2 + "]");
    return code == 1 ? 2 : 0;
  }
}
