import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

/* A Java program on the server's files through ZolmJNIServer, the way a
** generated Java client calls it. Arguments: the server's socket, a
** scenario, the key it reads or starts with, and for "kunden" the record,
** its keys and its primary key that it writes (all keys in hex, converted
** as the program's key builder converts them). Every answer is written to
** the output, one line each. */
public class BridgeTest {
  static PrintStream out;
  static String socket;
  static final int S = 7;
  static final byte[] ID = b("javapc javauser bridge");
  static final byte[] SW = b("101110111");

  static byte[] b(String s) {
    return s.getBytes(StandardCharsets.ISO_8859_1);
  }

  static byte[] unhex(String h) {
    byte[] r = new byte[h.length() / 2];
    for (int i = 0; i < r.length; i++) r[i] = (byte) Integer.parseInt(h.substring(2 * i, 2 * i + 2), 16);
    return r;
  }

  static String hex(byte[] a) {
    StringBuilder s = new StringBuilder();
    for (byte x : a) s.append(String.format("%02x", x & 255));
    return s.toString();
  }

  /* The first n numbers of an answer. */
  static String first(String r, int n) {
    String[] p = r.split(";", -1);
    StringBuilder s = new StringBuilder();
    for (int i = 0; i < n && i < p.length; i++) s.append(i > 0 ? ";" : "").append(p[i]);
    return s.toString();
  }

  /* The key text that a read answered: what follows its third number. */
  static String key(String r) {
    String[] p = r.split(";", 4);
    return p.length == 4 ? p[3] : "(none)";
  }

  static String openKunden() {
    return ZolmJNIServer.iopenJNI(S, b("KUNDEN"), 1, 0, 1, 0, 2, 1024, b("30|6\u007f1}6|8\u007f7}4\u007f21}4"),
        b("NNXXXXXXXXXXXXXXXXXXX"), 1, 0, b("22"), ID, SW, b("ncalrpc"), b(""), b(socket), 2, 1, 0, 0, null,
        null, null, null);
  }

  static String read(byte[] key, byte[] rec) {
    return ZolmJNIServer.readJNI(S, 1, 0, 40, 0, 0, key, 30, rec, SW, ID, 2);
  }

  public static void main(String[] args) throws Exception {
    out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, "UTF-8");
    socket = args[0];
    String scenario = args[1];
    byte[] rec = new byte[30];
    byte[] key = unhex(args[2]);
    out.println("open " + first(openKunden(), 2));
    if (scenario.equals("kunden")) {
      String r = ZolmJNIServer.readJNI(S, 1, 0, 40, 1, 0, key, 30, rec, SW, ID, 2);
      out.println("start " + first(r, 2) + " " + hex(rec) + " " + key(r));
      for (;;) {
        r = ZolmJNIServer.readNextJNI(S, 0, 1, 0, 40, 30, rec, SW, ID, 2);
        if (!r.startsWith("0;")) break;
        out.println("next " + hex(rec) + " " + key(r));
      }
      out.println("end " + r);
      out.println("write " + ZolmJNIServer.writeJNI(S, 0, 1, 1, null, unhex(args[4]), 30, unhex(args[3]), SW, ID, 2));
      byte[] again = new byte[30];
      r = ZolmJNIServer.readJNI(S, 1, 0, 40, 0, 0, unhex(args[5]), 30, again, SW, ID, 2);
      out.println("read " + first(r, 2) + " " + hex(again) + " " + key(r));
      out.println("recno " + ZolmJNIServer.recnoJNI(S, 1, 0, SW, ID, 2));
      out.println("users " + ZolmJNIServer.usersJNI(S, 1, 0, SW, ID, 2));
      out.println("unknown " + ZolmJNIServer.readJNI(99, 1, 0, 40, 0, 0, b(""), 30, rec, SW, ID, 2));
      out.println("unknown " + ZolmJNIServer.recnoJNI(99, 1, 0, SW, ID, 2));
      out.println("bad file " + ZolmJNIServer.recnoJNI(S, 251, 0, SW, ID, 2));
      out.println("short array " + ZolmJNIServer.readJNI(S, 1, 0, 40, 0, 0, b(""), 31, rec, SW, ID, 2));
      out.println("search " + ZolmJNIServer.searchJNI(S, 1, b(""), 1, 0, b("treffer.txt"), b("huber"),
          b("0;0"), 0, 0, 30, SW, ID, 2));
      out.println("dbopen " + first(ZolmJNIServer.iopenJNI(S, b("ARTIKEL"), 0, 0, 2, 1, 2, 1024,
          b("27|10\u007f2}10|8\u007f12}8"), b("JNXXXXXXXXXXXXXXXXXXX"), 1, 0, b("31"), ID, SW, b("ncalrpc"),
          b(""), b(socket), 2, 1, 0, 3, b("CND"), b("BEZ;PREIS;DATUM"), b("10;8;8"), b("0;2;0")), 2));
      out.println("close " + ZolmJNIServer.icloseJNI(S, 2, SW, ID, 2, 0));
      out.println("close " + ZolmJNIServer.icloseJNI(S, 1, SW, ID, 2, 0));
      out.println("gone " + read(key, rec));
      out.println("probe " + ZolmJNIServer.connectionServerJNI(S, b("ncalrpc"), b(""), b(socket)));
      out.println("alive " + ZolmJNIServer.sendeLebenszeichen());
    } else if (scenario.equals("sperre")) {
      out.println("read " + first(read(key, rec), 2));
      out.println("close " + ZolmJNIServer.icloseJNI(S, 1, SW, ID, 2, 0));
    } else if (scenario.equals("abbruch")) {
      ZolmIndexFile.escAfter = 0;
      ZolmIndexFile.quietPolls = true;
      out.println("read " + read(key, rec));
      out.println("close " + ZolmJNIServer.icloseJNI(S, 1, SW, ID, 2, 0));
    } else {
      out.println("read " + read(key, rec));
      out.println("gone " + read(key, rec));
    }
  }
}
