/* The native methods of the shared library ZolmJNIServer (libZolmJNIServer.so,
** found through java.library.path), through which a Java program reaches the
** files of a ZOLM-Server: each file method is one request to the server and
** answers its results as one text. While a request runs, the library calls
** back into the program (ZolmJNICallback). */
public class ZolmJNIServer {
  static {
    System.loadLibrary("ZolmJNIServer");
  }

  public static native String iopenJNI(int session, byte[] name, int recno, int unused4, int file, int valueD,
      int valueA, int valueB, byte[] textB, byte[] record, int valueC, int unused12, byte[] openText,
      byte[] identity, byte[] switches, byte[] protseq, byte[] address, byte[] endpoint, int fileCount,
      int switch1, int switch2, int fieldCount, byte[] types, byte[] names, byte[] lengths, byte[] decimals);
  public static native String icloseJNI(int session, int file, byte[] switches, byte[] identity, int fileCount,
      int unused);
  public static native String deleteJNI(int session, int file, int valueB, byte[] textB, int recordLength,
      byte[] record, byte[] switches, byte[] identity, int fileCount);
  public static native String readJNI(int session, int file, int key, int keySize, int mode, int valueA,
      byte[] keyText, int recordLength, byte[] record, byte[] switches, byte[] identity, int fileCount);
  public static native String readNextJNI(int session, int direction, int file, int key, int keySize,
      int recordLength, byte[] record, byte[] switches, byte[] identity, int fileCount);
  public static native String recnoJNI(int session, int file, int unused, byte[] switches, byte[] identity,
      int fileCount);
  public static native String reorgJNI(int session, int file, int unused, byte[] switches, byte[] identity,
      int fileCount);
  public static native String searchJNI(int session, int file, byte[] selector, int valueA, int valueB,
      byte[] textA, byte[] textB, byte[] recordText, int valueC, int valueD, int recordLength,
      byte[] switches, byte[] identity, int fileCount);
  public static native String lokJNI(int session, int file, int unused, byte[] switches, byte[] identity,
      int fileCount);
  public static native String unlokJNI(int session, int file, int unused, byte[] switches, byte[] identity,
      int fileCount);
  public static native String usersJNI(int session, int file, int unused, byte[] switches, byte[] identity,
      int fileCount);
  public static native String writeJNI(int session, int mode, int file, int valueB, byte[] textA, byte[] textB,
      int recordLength, byte[] record, byte[] switches, byte[] identity, int fileCount);
  public static native int sendeLebenszeichen();
  public static native int connectionServerJNI(int session, byte[] protseq, byte[] address, byte[] endpoint);
  public static native int killUserOnServerJNI(int session, byte[] protseq, byte[] address, byte[] endpoint,
      int value, byte[] text);
}
