/*
** The session side of the database server: one file request of a client
** becomes one call of the Zolmtree engine (bt_call), on a call handle of
** the session's own.
**
** The request brings everything the call needs: the operation letter and its
** numbers, the texts and the record, the client's switches (the flags text:
** read-step, NUL refusal, record reading, lock wait, READLOCK, HOLDLOCK,
** share mode, write permission, UNLOCK) and the file's key kinds. They are
** put in force for the file number, the engine runs, and its answers go back
** in the request. Around the call the service does what only a server has
** to: it confines file names to its folder, creates a missing file on an
** open that may write, fetches a dBASE file's fields and the reorganisation
** switches from the client (callbacks 2 and 3), hands engine messages and
** questions to the client (callback 0), sends a search's output file to the
** client (callback 1), and turns a record lock of another program into the
** client's lock answer 1299/1299 with the holder's identity, which the
** session table of the transport knows.
*/
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "values/message.h"
#include "files/btree.h"
#include "files/srvdienst.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace zfile {

namespace {

constexpr int kKeyBuf = 2069;   /* room for a returned key */
constexpr int kFieldName = 20;  /* room for a dBASE field name */

struct DbField {
  std::string name;
  char type = 'C';
  int length = 0, decimals = 0;
};

struct FileState {
  std::string keytyp;
  std::vector<DbField> fields; /* dBASE files: the fields as the client described them */
};

ServerFaults g_faults;
int g_fake_left = 0;
FileState g_file[251];
rpc::CallbackChannel* g_ch = nullptr; /* the running request's callbacks */
int32_t g_slot = 0;
std::vector<rpc::FileKey> g_published;

/* ---------------------------------------------------------------- names */

/* The client's path and name as a path inside the data folder; false when it
** leaves the folder. */
bool confined(const std::string& in, std::string* out) {
  std::string p = in;
  if (p.size() >= 2 && p[1] == ':') p = p.substr(2);
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  std::string result;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = p.substr(i, j - i);
    if (part == "..") return false;
    if (!part.empty() && part != ".") result += (result.empty() ? "" : "/") + part;
    i = j + 1;
  }
  if (result.empty()) return false;
  /* the folders on the way must lie inside too, links followed (the files
  ** themselves are opened only inside it: win::confine_relative_paths) */
  if (win::folder_leads_outside(result)) return false;
  *out = result;
  return true;
}

/* ---------------------------------------------------------------- the client's side */

/* The flags text into the run time's switches for file n; false when it is
** not nine digits (the last three may be "/" for an unset value). */
bool apply_flags(const std::string& f, int n, int* wait_for_locks) {
  if (f.size() != 9) return false;
  int v[9];
  for (int i = 0; i < 9; ++i) {
    if (f[i] >= '0' && f[i] <= '9') v[i] = f[i] - '0';
    else if (f[i] == '/') v[i] = -1;
    else return false;
  }
  readstep_fl = v[0];
  chr0_fl = v[1];
  read_record_fl = v[2];
  *wait_for_locks = v[3];
  lockmess_fl = 0; /* the session never waits: its client does */
  readlock[n] = v[4];
  holdlock[n] = v[5];
  /* v[6], the share mode, is the engine's own since the open */
  schreibrecht[n] = v[7];
  autounlock[n] = v[8];
  return true;
}

/* The dBASE fields of file n from the client (callback 2): the first answer
** gives the count (the highest field index), then each field; a field the
** client does not describe (its length stays unanswered) ends the list. */
void fetch_fields(int n, int32_t server_file) {
  FileState& st = g_file[n];
  st.fields.clear();
  int32_t count = -1, length = -1, decimals = 0;
  std::string type = " ", name(kFieldName, ' ');
  if (rpc::cb_feldinfo(*g_ch, &count, 0, type, name, &length, &decimals, server_file, g_slot) != 0) return;
  if (count < 0 || count >= zo_dblen) return;
  for (int32_t i = 0; i <= count; ++i) {
    int32_t c = count, len = -1, dec = 0;
    std::string t = " ", nm(kFieldName, ' ');
    if (rpc::cb_feldinfo(*g_ch, &c, i, t, nm, &len, &dec, server_file, g_slot) != 0 || len < 0) return;
    size_t end = nm.find_last_not_of(' ');
    DbField f;
    f.name = end == std::string::npos ? "" : nm.substr(0, end + 1);
    f.type = t.empty() ? 'C' : t[0];
    f.length = len > 255 ? 255 : len;
    f.decimals = dec < 0 ? 0 : dec > 15 ? 15 : dec;
    st.fields.push_back(f);
  }
}

/* The reorganisation switches of the client (callback 3). */
void fetch_switches() {
  int32_t a = autoreorg_fl, b = reorg_abfrage;
  if (rpc::cb_werte(*g_ch, &a, &b, g_slot) == 0) {
    autoreorg_fl = a != 0 ? 1 : 0;
    reorg_abfrage = b != 0 ? 1 : 0;
  }
}

/* The engine's yes/no question goes to the client's question box. */
int ask_client(char* text1, char* text2) {
  if (!g_ch) return 78;
  int32_t code = 1;
  std::string t1 = text1 ? text1 : "", t2 = text2 ? text2 : "";
  if (rpc::cb_abfrage(*g_ch, &code, t1, t2, 0) != 0) return 78;
  return code == 1 ? 74 : 78;
}

/* Engine messages: the message line and error boxes of the client. */
void tell_client(int code, const char* text, int len) {
  if (!g_ch) return;
  int32_t c = code;
  std::string t1(text ? text : "", text ? static_cast<size_t>(len) : 0), t2;
  rpc::cb_abfrage(*g_ch, &c, t1, t2, 0);
}
void line_to_client(int, const char* text, int len, int, int) { tell_client(3, text, len); }
void window_line_to_client(int, const char* text, int len, int) { tell_client(3, text, len); }
int box_to_client(const char* text) {
  tell_client(2, text, text ? static_cast<int>(std::strlen(text)) : 0);
  return 0;
}
int no_key() { return -1; }
int no_bell() { return 0; }

/* ---------------------------------------------------------------- answers */

/* The files on which this session holds record locks, for the session table. */
void publish_locks() {
  std::vector<rpc::FileKey> keys;
  for (int i = 0; i <= lotabakt && i <= lotabmax; ++i) {
    if (lotab_fh[i] < 0) continue;
    rpc::FileKey k = rpc::file_key(lotab_fh[i]);
    bool seen = false;
    for (const rpc::FileKey& o : keys) seen = seen || o == k;
    if (!seen) keys.push_back(k);
  }
  if (keys != g_published) {
    rpc::session_locks(keys);
    g_published = keys;
  }
}

/* The record array answers the lock holder's name. */
void holder_answer(rpc::Anfrage& a, const std::string& holder) {
  a.ok1 = 1299;
  a.ok2 = 1299;
  if (a.record.empty()) return;
  std::string h = holder.substr(0, a.record.size() - 1);
  std::memcpy(a.record.data(), h.c_str(), h.size() + 1);
}

/* A search's output file (a file of the session) goes to the client's file
** of the same name, in pieces. */
void send_output(const std::string& local, const std::string& name) {
  std::FILE* f = std::fopen(local.c_str(), "rb");
  if (!f) return;
  char buf[32768];
  int mode = 1;
  for (;;) {
    size_t got = std::fread(buf, 1, sizeof buf, f);
    for (size_t i = 0; i < got; ++i) {
      if (buf[i] == 0) buf[i] = ' ';
    }
    if (rpc::cb_datei(*g_ch, name, mode, std::string(buf, got)) != 0) break;
    mode = 2;
    if (got < sizeof buf) break;
  }
  std::fclose(f);
  rpc::cb_datei(*g_ch, name, 0, "");
}

/* A text or record into a buffer that keeps at least `room` bytes (it only
** grows), terminated. */
void load(std::vector<char>& buffer, const std::string& from, size_t room) {
  size_t need = std::max(from.size() + 1, room);
  if (buffer.size() < need) buffer.resize(need);
  std::memcpy(buffer.data(), from.data(), from.size());
  buffer[from.size()] = 0;
}

/* One engine call of operation op on the request's file, on a call handle
** of the session's own, with the request's values as its arguments; the
** result pair goes to the request. */
void engine_call(rpc::Anfrage& a, int op, char* p7, char* p8, char* p9) {
  int value = a.value;
  zt::Call cl(op, a.n, &a.ok1, &a.ok2);
  zt::bt_call(cl, zt::Args{a.a, &value, a.b, a.c, p7, p8, p9, a.d, a.e});
  a.value = value;
}

/* Closes every file the session has open. */
void close_all() {
  for (int n = 1; n <= 250; ++n) {
    if (!zt::bt_file.used(n) || zt::bt_file.used(n)->name.empty()) continue;
    int r1 = 0, r2 = 0, v = 0;
    zt::Call cl('K', n, &r1, &r2);
    zt::bt_call(cl, zt::Args{0, &v});
  }
}

bool valid_op(char op) { return op && std::strchr("ODKUNLPSHRGIEVA", op) != nullptr; }

/* ---------------------------------------------------------------- the request */

void request(rpc::Anfrage& a, rpc::CallbackChannel& ch, bool* end_session) {
  g_ch = &ch;
  g_slot = a.slot;
  rpc::session_identity(a.identity);
  const int32_t client_value = a.dateiwert;
  a.dateiwert = a.n;
  int n = a.n;
  int wait_for_locks = 1;
  a.ok1 = a.ok2 = 0;
  if (a.op == '-' || a.op == 'p') {
    if (a.op == '-') {
      close_all();
      *end_session = true;
    }
  } else if (!valid_op(a.op) || n < 1 || n > 250 || !apply_flags(a.flags, n, &wait_for_locks)) {
    a.ok1 = 1041;
    a.ok2 = 919;
  } else if (g_faults.fail_op == a.op) {
    a.ok1 = g_faults.fail1;
    a.ok2 = g_faults.fail2;
  } else if (g_fake_left > 0 && std::strchr("SNPG", a.op)) {
    --g_fake_left;
    holder_answer(a, g_faults.fake_holder);
  } else {
    FileState& st = g_file[n];
    st.keytyp = a.keytyp;
    keytyp[n] = st.keytyp.data();
    /* the engine writes keys and records in place: buffers with room */
    static std::vector<char> t1, t2, rec;
    std::string path = a.text1;
    if (a.op == 'O' && !confined(a.text1, &path)) {
      a.ok1 = 1071;
      a.ok2 = 13;
    } else {
      std::string local;
      if (a.op == 'H') {
        /* the search writes into a file of the session first; one that
        ** only counts writes none */
        path.clear();
        if (a.e != 1) {
          int fh = win::make_temp_file(local, "zsrv");
          if (fh >= 0) win::close(fh);
          path = local;
        }
      }
      load(t1, path, kKeyBuf);
      load(t2, a.text2, kKeyBuf);
      load(rec, a.record, a.record.size() + zt::kMaxRecLen + 2);
      if (a.op == 'O' || a.op == 'E') fetch_switches();
      if (a.op == 'O') {
        /* the keys the engine builds itself (a repair, REORG, the index of
        ** another program's .dbf) go through the collation table as the
        ** client's key builders do for its own and dBASE files */
        datei_typ[n] = a.e == 1 ? 'D' : 'E';
        st.fields.clear();
        if (a.e == 1) fetch_fields(n, client_value);
        server_db(n);
      }
      int requested = a.value;
      engine_call(a, a.op, t1.data(), t2.data(), rec.data());
      if (a.op == 'O' && zt::bt_create_follows(a.ok1, a.ok2, a.e) && a.d == 1) {
        a.value = requested;
        engine_call(a, 'C', t1.data(), t2.data(), rec.data());
        /* another program made the file between the open and the create */
        if (a.ok1 == 1071 && a.ok2 == 906) {
          a.value = requested;
          engine_call(a, 'O', t1.data(), t2.data(), rec.data());
        }
      }
      if (a.op == 'H' && !local.empty()) {
        if (a.ok1 == 0) send_output(local, a.text1);
        win::remove_file(local);
      }
      if (a.op != 'O' && a.op != 'H') a.text1.assign(t1.data(), std::strlen(t1.data()));
      a.text2.assign(t2.data(), std::strlen(t2.data()));
      a.record.assign(rec.data(), a.record.size());
      if (a.ok1 == 1901 && wait_for_locks == 1) {
        std::string holder = rpc::lock_holder(rpc::file_key(zt::bt_file[n].fdat));
        holder_answer(a, holder.empty() ? std::string("?") : holder);
      }
    }
  }
  publish_locks();
  g_ch = nullptr;
}

void begin(int32_t) {
  g_fake_left = g_faults.fake_locks;
  __bt_frage = ask_client;
  zolm::message_screen.main_row = line_to_client;
  zolm::message_screen.window_row = window_line_to_client;
  zolm::message_screen.stopbox = box_to_client;
  zolm::message_screen.wait_key = no_key;
  zolm::message_screen.bell = no_bell;
}

void end() {
  close_all();
  publish_locks();
}

}  // namespace

rpc::Service file_service(const ServerFaults& faults) {
  g_faults = faults;
  rpc::Service s;
  s.begin = begin;
  s.request = request;
  s.end = end;
  return s;
}

int server_db(int n) {
  if (n < 1 || n > 250 || g_file[n].fields.empty()) return 0;
  const std::vector<DbField>& f = g_file[n].fields;
  int count = static_cast<int>(std::min<size_t>(f.size(), static_cast<size_t>(zo_dblen)));
  for (int i = 0; i < count; ++i) {
    if (dbname[i]) std::snprintf(dbname[i], kFieldName + 1, "%s", f[static_cast<size_t>(i)].name.c_str());
    dbtyp[i] = f[static_cast<size_t>(i)].type;
    dblaenge[i] = f[static_cast<size_t>(i)].length;
    dbnks[i] = f[static_cast<size_t>(i)].decimals;
  }
  dbanz = count - 1;
  return 1;
}

}  // namespace zfile
