/*
** The entry points of ZolmJNIServer: the native methods of the Java class
** ZolmJNIServer, and the table of sessions they share.
**
** Every file method checks its arguments, looks its session up (the open
** takes a new slot for a new id), marks the session busy, copies the Java
** arrays, runs one request (anfrage.cpp) and answers a short text of
** numbers separated by ";". Arrays are copied before the request and a
** record read goes back into Java only when the request answered 0.
*/
#include <cstdio>
#include <cstring>
#include <new>

#include "javabridge/bridge.h"

namespace zjni {

// A slot is free when its id is not above 0. The table is read and changed under g_mutex, which
// the file methods take first and hand on as a lock to the request.
Session g_session[kSessions];
std::mutex g_mutex;

namespace {

// Goes up whenever a slot is taken or released. A file method compares it before and after its
// request to learn whether the slot still holds the same session, which the id alone cannot tell
// when the same id was opened again.
uint32_t g_generation[kSessions];

std::string nums(std::initializer_list<int32_t> v) {
  std::string out;
  // The separator goes before each number but the first: 0, 0 and 4 give "0;0;4".
  for (int32_t x : v) out += (out.empty() ? "" : ";") + std::to_string(x);
  return out;
}

/* The whole array region (a record may hold NUL bytes); empty for null. */
std::string bytes_raw(JNIEnv* env, jbyteArray a) {
  if (!a) return "";
  jsize n = env->GetArrayLength(a);
  std::string t(static_cast<size_t>(n), '\0');
  if (n > 0) env->GetByteArrayRegion(a, 0, n, reinterpret_cast<jbyte*>(t.data()));
  return t;
}

// Null counts as length 0, so a null array passes the length checks only with a record length of
// 0.
jsize array_length(JNIEnv* env, jbyteArray a) { return a ? env->GetArrayLength(a) : 0; }

// A null array, an empty one and one that starts with NUL are alike: the text is empty and set is
// false.
Maybe maybe(JNIEnv* env, jbyteArray a) {
  Maybe m;
  m.text = bytes_text(env, a);
  m.set = !m.text.empty();
  return m;
}

/* A file method: the checks, the busy mark and the out-of-memory notice
** around its body. `three` answers carry a third number. */
template <class Body>
jstring file_method(JNIEnv* env, jint sid, jint file, bool open, bool three, Body&& body) {
  // Error answers must have as many numbers as the method's normal answer, so callers with three
  // numbers get ";0" added.
  const std::string tail = three ? ";0" : "";
  try {
    // The lock lives inside the try block, so it is released before the handler below runs. The
    // handler calls into Java, which may enter a native method that needs g_mutex.
    std::unique_lock<std::mutex> lock(g_mutex);
    if (sid <= 0) return result_text(env, open ? "1252;0;0" : "1251;0" + tail);
    // Checked before the session lookup, so an open with a bad file number takes no slot. The
    // range also keeps the later index into the session's files valid.
    if (file < 1 || file > 250) return result_text(env, "1041;919" + tail);
    int slot = find_session(sid, open);
    // For the open, no slot means that the table is full (1252); for the other methods it means
    // that the id is unknown (1251).
    if (slot < 0) return result_text(env, open ? "1252;0;0" : "1251;0" + tail);
    Session& s = g_session[slot];
    // A second call for a session whose request is still running is turned away with 1205 instead
    // of waiting.
    if (s.busy) return result_text(env, "1205;0" + tail);
    s.busy = true;
    // Remembered before the body runs, because the request may release the session, and another
    // open may then take the slot.
    const uint32_t generation = g_generation[slot];
    std::string out = body(lock, slot);
    // Clears the mark only if the slot still holds the session that set it. With generation 5
    // before, a release makes it 6 and a new open 7; the busy mark then belongs to the new session
    // and must stay.
    if (g_generation[slot] == generation && g_session[slot].id == sid) g_session[slot].busy = false;
    return result_text(env, out);
  } catch (const std::bad_alloc&) {
    kein_speicher(env, sid);
    return result_text(env, "1041;919" + tail);
  }
}

/* A request with the common arguments of the file methods. */
Request request(JNIEnv* env, char op, int file, jbyteArray switches, jbyteArray identity, int record_length) {
  Request r;
  r.op = op;
  r.file = file;
  r.switches = bytes_text(env, switches);
  r.identity = bytes_text(env, identity);
  // The record is blanks for its whole length plus a closing NUL, so length 30 gives 31 bytes. The
  // length must not be negative, as the cast would make it huge; callers check it or pass 0.
  r.record.assign(static_cast<size_t>(record_length), ' ');
  r.record.push_back('\0');
  return r;
}

/* The methods with nothing but the file: close, count, reorganise, locks, users. */
jstring simple(JNIEnv* env, jint sid, jint file, char op, jbyteArray sw, jbyteArray id, bool three) {
  return file_method(env, sid, file, false, three, [&](std::unique_lock<std::mutex>& lock, int slot) {
    Request r = request(env, op, file, sw, id, 0);
    anfrage(lock, slot, env, r);
    // The third number is the request's recno, which the callers with three numbers use for their
    // result.
    return three ? nums({r.result, r.detail, r.recno}) : nums({r.result, r.detail});
  });
}

/* A read or a step: the record goes into Java only on success. */
jstring read_like(JNIEnv* env, jint sid, jint file, char op, jint key, jint keysize, jint value_a, jbyteArray keytext,
                  jint reclen, jbyteArray record, jbyteArray sw, jbyteArray id) {
  // Checked before any session is looked up, so a bad length answers 1041 even for an unknown
  // session. A record length above the array's would make the copy back into Java throw an
  // exception.
  if (reclen < 0 || reclen > array_length(env, record) || keysize < 0 || keysize > 65535)
    return result_text(env, "1041;919");
  return file_method(env, sid, file, false, false, [&](std::unique_lock<std::mutex>& lock, int slot) {
    Request r = request(env, op, file, sw, id, reclen);
    // Java counts keys from 0, the request from 1: key 0 becomes 1.
    r.key = key + 1;
    r.a = value_a;
    r.text_a = bytes_text(env, keytext);
    /* The returned-key buffer goes as key-size blanks, not as an empty
    ** text: the server's answer to an in/out text is cut to the length that
    ** was sent, so the length sent is the room for the key that comes back.
    ** Trailing blanks take no room on the wire. */
    r.text_b.assign(static_cast<size_t>(keysize), ' ');
    anfrage(lock, slot, env, r);
    // On failure the Java array keeps its old contents and the answer has two numbers without a
    // key.
    if (r.result != 0) return nums({r.result, r.detail});
    // Copies the record without its closing NUL; the check at the start ensures that the array has
    // room for it.
    env->SetByteArrayRegion(record, 0, reclen, reinterpret_cast<const jbyte*>(r.record.data()));
    // The key ends at its first NUL, or takes the whole buffer if there is none. It follows the
    // three numbers as the fourth part of the answer.
    std::string key_text = r.text_b.substr(0, r.text_b.find('\0'));
    return nums({r.result, r.detail, r.recno}) + ";" + key_text;
  });
}

/* The connection test or the user removal with the texts from Java. */
jint probe(JNIEnv* env, jint sid, jbyteArray protseq, jbyteArray address, jbyteArray endpoint, bool remove,
           jint value, jbyteArray text) {
  // The probe does not go through file_method: it sets no busy mark and looks up no session
  // itself, but passes the held lock and the id on.
  std::unique_lock<std::mutex> lock(g_mutex);
  return server_probe(lock, sid, bytes_text(env, protseq), bytes_text(env, address), bytes_text(env, endpoint),
                      remove, value, bytes_text(env, text));
}

/* A record from Java: record-length bytes of the array and a NUL. */
bool record_from(JNIEnv* env, jbyteArray a, jint reclen, Request& r) {
  if (reclen < 0 || reclen > array_length(env, a)) return false;
  // Reads the raw bytes, since a record may hold NUL bytes at which bytes_text would stop. The
  // result replaces the record that request() made and is one byte longer than reclen.
  r.record = bytes_raw(env, a).substr(0, static_cast<size_t>(reclen));
  r.record.push_back('\0');
  return true;
}

}  // namespace

// Call with g_mutex held. Returns the slot of the id, or -1; with take set, an unknown id gets a
// free slot.
int find_session(int32_t id, bool take) {
  if (id <= 0) return -1;
  // The whole table is searched for the id before a free slot is taken. In a single pass, an id
  // held in slot 3 would be given a second session if slot 1 were free.
  for (int i = 0; i < kSessions; ++i) {
    if (g_session[i].id == id) return i;
  }
  if (!take) return -1;
  for (int i = 0; i < kSessions; ++i) {
    Session& s = g_session[i];
    if (s.id > 0) continue;
    // Resets everything the slot's last session left behind before the new id and an empty file
    // table go in.
    s = Session();
    s.id = id;
    s.files = std::make_unique<FileEntry[]>(kFiles);
    ++g_generation[i];
    return i;
  }
  return -1;
}

void release_session(int slot) {
  Session& s = g_session[slot];
  // The bindings are freed before the list that holds them is cleared, as their handles would be
  // lost otherwise.
  for (auto& h : s.handles) rpc::binding_free(&h.second);
  s.handles.clear();
  s.files.reset();
  // With the id at -1 and the file table gone, running() returns null for this slot, and
  // find_session may give it out again.
  s.id = -1;
  s.busy = false;
  s.env = nullptr;
  // Tells a file method whose request released the session that the busy mark is no longer its own
  // to clear.
  ++g_generation[slot];
}

}  // namespace zjni

using namespace zjni;

extern "C" {

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_iopenJNI(
    JNIEnv* env, jclass, jint sid, jbyteArray name, jint recno, jint, jint file, jint value_d, jint value_a,
    jint value_b, jbyteArray text_b, jbyteArray record, jint value_c, jint, jbyteArray open_text,
    jbyteArray identity, jbyteArray switches, jbyteArray protseq, jbyteArray address, jbyteArray endpoint,
    jint file_count, jint switch1, jint switch2, jint field_count, jbyteArray types, jbyteArray names,
    jbyteArray lengths, jbyteArray decimals) {
  return file_method(env, sid, file, true, true, [&](std::unique_lock<std::mutex>& lock, int slot) {
    Session& s = g_session[slot];
    // These values are set on every open, so a later open in the same session replaces them for
    // all its files. The two switches are what on_werte answers.
    s.file_count = file_count;
    s.env = env;
    s.switch1 = switch1;
    s.switch2 = switch2;
    FileEntry& f = s.files[file];
    // Starts from an empty entry, so nothing of an earlier open under this file number remains.
    f = FileEntry();
    // The field description must be stored before the request runs, because the server can ask for
    // it through on_feldinfo during the open.
    f.field_count = field_count;
    f.types = bytes_text(env, types);
    f.names = bytes_text(env, names);
    f.lengths = bytes_text(env, lengths);
    f.decimals = bytes_text(env, decimals);
    f.name = bytes_text(env, name);
    f.open_text = bytes_text(env, open_text);
    f.triple[0] = maybe(env, protseq);
    f.triple[1] = maybe(env, address);
    f.triple[2] = maybe(env, endpoint);
    Request r;
    r.op = 'O';
    r.file = file;
    r.recno = recno;
    r.a = value_a;
    r.b = value_b;
    r.c = value_c;
    r.d = value_d;
    r.text_a = f.name;
    r.text_b = bytes_text(env, text_b);
    // Unlike the other methods with a record, the open takes it as text up to the first NUL,
    // without a record length.
    r.record = bytes_text(env, record);
    r.record.push_back('\0');
    r.identity = bytes_text(env, identity);
    r.switches = bytes_text(env, switches);
    r.file_count = file_count;
    anfrage(lock, slot, env, r);
    // The request may have released the session, so the slot is looked at afresh instead of
    // through s or f, whose file table may be gone. Without the session the connection is answered
    // as 0.
    int32_t connection = g_session[slot].id == sid && g_session[slot].files ? g_session[slot].files[file].connection : 0;
    return nums({r.result, r.detail, connection});
  });
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_icloseJNI(JNIEnv* env, jclass, jint sid, jint file, jbyteArray sw,
                                                      jbyteArray id, jint, jint) {
  return simple(env, sid, file, 'K', sw, id, false);
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_deleteJNI(JNIEnv* env, jclass, jint sid, jint file, jint value_b,
                                                      jbyteArray text_b, jint reclen, jbyteArray record,
                                                      jbyteArray sw, jbyteArray id, jint) {
  return file_method(env, sid, file, false, false, [&](std::unique_lock<std::mutex>& lock, int slot) {
    Request r = request(env, 'D', file, sw, id, 0);
    // The body returns normally here, so file_method still clears the busy mark. As the check
    // comes after the session lookup, an unknown session answers 1251 first.
    if (!record_from(env, record, reclen, r)) return std::string("1041;919");
    r.b = value_b;
    r.text_b = bytes_text(env, text_b);
    anfrage(lock, slot, env, r);
    return nums({r.result, r.detail});
  });
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_readJNI(JNIEnv* env, jclass, jint sid, jint file, jint key,
                                                    jint keysize, jint mode, jint value_a, jbyteArray keytext,
                                                    jint reclen, jbyteArray record, jbyteArray sw, jbyteArray id,
                                                    jint) {
  // Mode 1 sends 'G' and drops value_a; every other mode sends 'S' with it.
  return read_like(env, sid, file, mode == 1 ? 'G' : 'S', key, keysize, mode == 1 ? 0 : value_a, keytext, reclen,
                   record, sw, id);
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_readNextJNI(JNIEnv* env, jclass, jint sid, jint direction, jint file,
                                                        jint key, jint keysize, jint reclen, jbyteArray record,
                                                        jbyteArray sw, jbyteArray id, jint) {
  // Direction 1 sends 'P', any other value 'N'. There is no key text: the null array becomes an
  // empty text.
  return read_like(env, sid, file, direction == 1 ? 'P' : 'N', key, keysize, 0, nullptr, reclen, record, sw, id);
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_recnoJNI(JNIEnv* env, jclass, jint sid, jint file, jint,
                                                     jbyteArray sw, jbyteArray id, jint) {
  return simple(env, sid, file, 'A', sw, id, true);
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_reorgJNI(JNIEnv* env, jclass, jint sid, jint file, jint,
                                                     jbyteArray sw, jbyteArray id, jint) {
  return simple(env, sid, file, 'E', sw, id, false);
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_lokJNI(JNIEnv* env, jclass, jint sid, jint file, jint, jbyteArray sw,
                                                   jbyteArray id, jint) {
  return simple(env, sid, file, 'L', sw, id, false);
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_unlokJNI(JNIEnv* env, jclass, jint sid, jint file, jint,
                                                     jbyteArray sw, jbyteArray id, jint) {
  return simple(env, sid, file, 'U', sw, id, false);
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_usersJNI(JNIEnv* env, jclass, jint sid, jint file, jint,
                                                     jbyteArray sw, jbyteArray id, jint) {
  return simple(env, sid, file, 'V', sw, id, true);
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_searchJNI(JNIEnv* env, jclass, jint sid, jint file,
                                                      jbyteArray selector, jint value_a, jint value_b,
                                                      jbyteArray text_a, jbyteArray text_b, jbyteArray record_text,
                                                      jint value_c, jint value_d, jint reclen, jbyteArray sw,
                                                      jbyteArray id, jint) {
  // The answer has three numbers, as a search answers three. The limit also keeps the cast to
  // size_t below from taking a negative length.
  if (reclen < 0 || reclen > 65535) return result_text(env, "1041;919;0");
  return file_method(env, sid, file, false, true, [&](std::unique_lock<std::mutex>& lock, int slot) {
    Request r = request(env, 'H', file, sw, id, reclen);
    std::string sel = bytes_text(env, selector);
    // The selector is the code of the first byte, so "A" gives 65 and an empty text 0. The cast
    // keeps bytes above 127 from becoming negative.
    r.key = sel.empty() ? 0 : static_cast<unsigned char>(sel[0]);
    std::string t = bytes_text(env, record_text);
    // Cut to reclen, so that the text and its NUL fit the reclen + 1 bytes of the record. With
    // reclen 10 and "abc", bytes 0 to 2 are the text, byte 3 is NUL and bytes 4 to 9 stay blank.
    t = t.substr(0, static_cast<size_t>(reclen));
    std::memcpy(r.record.data(), t.c_str(), t.size() + 1);
    r.a = value_a;
    r.b = value_b;
    r.c = value_c;
    r.d = value_d;
    r.text_a = bytes_text(env, text_a);
    r.text_b = bytes_text(env, text_b);
    anfrage(lock, slot, env, r);
    return nums({r.result, r.detail, r.recno});
  });
}

JNIEXPORT jstring JNICALL Java_ZolmJNIServer_writeJNI(JNIEnv* env, jclass, jint sid, jint mode, jint file,
                                                     jint value_b, jbyteArray text_a, jbyteArray text_b, jint reclen,
                                                     jbyteArray record, jbyteArray sw, jbyteArray id, jint) {
  return file_method(env, sid, file, false, false, [&](std::unique_lock<std::mutex>& lock, int slot) {
    // Mode 1 sends 'R', any other mode 'I'; text_a goes along only with 'R'. The length 0 is
    // enough because record_from puts in the record.
    Request r = request(env, mode == 1 ? 'R' : 'I', file, sw, id, 0);
    if (!record_from(env, record, reclen, r)) return std::string("1041;919");
    r.b = value_b;
    if (mode == 1) r.text_a = bytes_text(env, text_a);
    r.text_b = bytes_text(env, text_b);
    anfrage(lock, slot, env, r);
    return nums({r.result, r.detail});
  });
}

JNIEXPORT jint JNICALL Java_ZolmJNIServer_sendeLebenszeichen(JNIEnv*, jclass) {
  std::unique_lock<std::mutex> lock(g_mutex);
  // The answer is 1 whatever the call does; no result is passed to Java.
  lebenszeichen(lock);
  return 1;
}

JNIEXPORT jint JNICALL Java_ZolmJNIServer_connectionServerJNI(JNIEnv* env, jclass, jint sid, jbyteArray protseq,
                                                             jbyteArray address, jbyteArray endpoint) {
  // Shares probe() with the user removal; remove is false, so the value and text are just 0 and
  // empty.
  return probe(env, sid, protseq, address, endpoint, false, 0, nullptr);
}

JNIEXPORT jint JNICALL Java_ZolmJNIServer_killUserOnServerJNI(JNIEnv* env, jclass, jint sid, jbyteArray protseq,
                                                             jbyteArray address, jbyteArray endpoint, jint value,
                                                             jbyteArray text) {
  return probe(env, sid, protseq, address, endpoint, true, value, text);
}

}  // extern "C"
