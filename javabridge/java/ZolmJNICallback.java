/* The callback of ZolmJNIServer. While a request runs, the library calls the
** static method
**
**     public static int jniAbfrageClient(int code, int session, String text1, String text2)
**
** of the program's class ZolmIndexFile (no package), found by that name: a
** Java program on the bridge defines that class and method, and may hand the
** calls to an object of this interface. session is the program's id of the
** session, the texts are the library's or the server's; the int answered
** goes back (to the server for the codes it sends, unchanged). The codes the
** library itself sends are below; the server's codes reach the method as
** the server sends them. */
public interface ZolmJNICallback {
  /** Show an error box with text1. */
  int ERROR_BOX = 2;
  /** Show text1 in the status line, or clear it when text1 is empty. */
  int STATUS_TEXT = 3;
  /** Show the message text1; ";" separates its lines. */
  int MESSAGE = 9;
  /** End the program. */
  int END_PROGRAM = 10;
  /** Poll the keyboard: answer the key code, ESC cancels a lock wait. */
  int KEY_POLL = 11;
  /** The key code of Esc. */
  int ESC = 27;

  int jniAbfrageClient(int code, int session, String text1, String text2);
}
