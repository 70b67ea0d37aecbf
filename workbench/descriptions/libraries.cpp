/*
** The eleven description libraries: their table, record layouts, key
** building and record access through the engine entry.
**
** Method. A library's keys are given by its key descriptor (per key a list
** of letter, start and length); a key value is the concatenation of those
** slices of the record, converted for files 8..11. Record access saves the
** file table's lock switches of the file, sets the ones the call needs and
** restores them, so that the call's lock behaviour does not depend on what a
** program set: plain reads take no lock that outlives them (readlock 0), the
** read before a change keeps the record's lock until the change (holdlock 1,
** as the file layer's WRITE does), and the engine never waits with a notice
** (lockmess_fl 0): a locked record comes back as 1901 at once and is tried
** again here until the lock wait is over.
*/
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "files/btree.h"
#include "files/treecheck.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/recordcheck.h"
#include "workbench/descriptions/savelog.h"
#include "zolm.h"

namespace zdesc {

namespace {

/* ------------------------------------------------------------ layouts */

#define COUNT(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))

const Field kDlibFields[] = {
    {"file", 1, 8, 'A'},       {"item", 9, 20, 'A'},   {"sequence", 29, 3, 'N'},
    {"subnumber", 32, 3, 'N'}, {"type", 35, 1, 'A'},   {"length", 36, 3, 'N'},
    {"decimals", 39, 3, 'N'},  {"spare", 42, 20, 'A'}, {"text", 62, 35, 'A'},
};
/* "#LEN": the record length as five digits over length and decimals. */
const Field kDlibLenFields[] = {
    {"file", 1, 8, 'A'},  {"item", 9, 20, 'A'},   {"sequence", 29, 3, 'N'}, {"subnumber", 32, 3, 'N'},
    {"type", 35, 1, 'A'}, {"reclen", 36, 5, 'N'}, {"rest", 41, 21, 'A'},    {"text", 62, 35, 'A'},
};
/* Key records: nine 3-digit field sequence numbers and the case flag. */
const Field kDlibKeyFields[] = {
    {"file", 1, 8, 'A'},   {"item", 9, 20, 'A'},  {"sequence", 29, 3, 'N'}, {"subnumber", 32, 3, 'N'},
    {"part1", 35, 3, 'N'}, {"part2", 38, 3, 'N'}, {"part3", 41, 3, 'N'},    {"part4", 44, 3, 'N'},
    {"part5", 47, 3, 'N'}, {"part6", 50, 3, 'N'}, {"part7", 53, 3, 'N'},    {"part8", 56, 3, 'N'},
    {"part9", 59, 3, 'N'}, {"case", 62, 1, 'A'},  {"text", 63, 34, 'A'},
};

std::string_view slice(std::string_view r, int pos, int width) {
  if (static_cast<int>(r.size()) < pos - 1 + width) return {};
  return r.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(width));
}

bool is_len_record(std::string_view r) { return slice(r, 9, 20) == "#LEN                "; }
bool is_key_record(std::string_view r) {
  std::string_view item = slice(r, 9, 20);
  if (item.size() != 20 || item.substr(0, 2) != "#K") return false;
  if (item[2] < '0' || item[2] > '9' || item[3] < '0' || item[3] > '9') return false;
  return item.substr(4) == std::string_view("                ");
}

const View kDlibViews[] = {
    {"#LEN", is_len_record, kDlibLenFields, COUNT(kDlibLenFields)},
    {"#K", is_key_record, kDlibKeyFields, COUNT(kDlibKeyFields)},
};

const Field kMlibFields[] = {{"name", 1, 32, 'A'}, {"first", 33, 8, 'N'}, {"mark1", 41, 1, 'A'}, {"mark2", 42, 1, 'A'}};

/* The fields that every program description record has. */
// clang-format off
#define ZOLMPRG_HEAD                                                                       \
  {"number", 1, 3, 'N'}, {"type", 4, 2, 'A'}, {"sub", 6, 2, 'N'}, {"sub2", 8, 2, 'N'},     \
  {"fieldno", 10, 3, 'N'}, {"file", 13, 8, 'A'}, {"field", 21, 20, 'A'}
#define ZOLMPRG_TAIL {"more", 149, 60, 'A'}, {"line", 209, 3, 'N'}, {"last", 212, 20, 'A'}
// clang-format on

const Field kPrgmFields[] = {ZOLMPRG_HEAD, {"data", 41, 108, 'A'}, ZOLMPRG_TAIL};
const Field kPrg3Fields[] = {ZOLMPRG_HEAD, {"data", 41, 108, 'A'}, {"more", 149, 60, 'A'}, {"line", 209, 3, 'N'}};
/* Mask header: the data positions of the header's settings. */
const Field kPrgmUeFields[] = {
    ZOLMPRG_HEAD,           {"flag", 41, 1, 'A'},        {"showdate", 42, 1, 'A'}, {"heading", 43, 56, 'A'},
    {"window", 99, 1, 'A'}, {"background", 100, 1, 'A'}, {"border", 101, 1, 'A'},  {"bordercolour", 102, 1, 'A'},
    {"rows", 103, 2, 'A'},  {"columns", 105, 3, 'A'},    {"rest", 108, 41, 'A'},   ZOLMPRG_TAIL,
};
/* Additional index files: eight names of 8 characters. */
const Field kPrgmIxFields[] = {
    ZOLMPRG_HEAD,          {"name1", 41, 8, 'A'},  {"name2", 49, 8, 'A'}, {"name3", 57, 8, 'A'},
    {"name4", 65, 8, 'A'}, {"name5", 73, 8, 'A'},  {"name6", 81, 8, 'A'}, {"name7", 89, 8, 'A'},
    {"name8", 97, 8, 'A'}, {"rest", 105, 44, 'A'}, ZOLMPRG_TAIL,
};

bool is_ue_record(std::string_view r) { return slice(r, 4, 2) == "UE"; }
bool is_ix_record(std::string_view r) { return slice(r, 4, 2) == "IX"; }

const View kPrgmViews[] = {
    {"UE", is_ue_record, kPrgmUeFields, COUNT(kPrgmUeFields)},
    {"IX", is_ix_record, kPrgmIxFields, COUNT(kPrgmIxFields)},
};

const Field kRefFields[] = {{"name", 1, 32, 'A'}, {"kind", 33, 1, 'N'}, {"where", 34, 32, 'A'}};

const Field kHelpFields[] = {
    {"name", 1, 30, 'A'},      {"kind", 31, 1, 'A'},      {"line1", 32, 78, 'A'},    {"line2", 110, 78, 'A'},
    {"line3", 188, 78, 'A'},   {"line4", 266, 78, 'A'},   {"line5", 344, 78, 'A'},   {"line6", 422, 78, 'A'},
    {"line7", 500, 78, 'A'},   {"line8", 578, 78, 'A'},   {"line9", 656, 78, 'A'},   {"line10", 734, 78, 'A'},
    {"line11", 812, 78, 'A'},  {"line12", 890, 78, 'A'},  {"line13", 968, 78, 'A'},  {"line14", 1046, 78, 'A'},
    {"line15", 1124, 78, 'A'}, {"line16", 1202, 78, 'A'}, {"line17", 1280, 78, 'A'}, {"line18", 1358, 78, 'A'},
    {"line19", 1436, 78, 'A'}, {"line20", 1514, 78, 'A'}, {"line21", 1592, 78, 'A'},
};

const Field kMlokFields[] = {{"lock", 1, 1, 'N'}, {"spare", 2, 11, 'A'}};

const Field kHrepFields[] = {
    {"column", 1, 2, 'N'}, {"sequence", 3, 3, 'N'}, {"field", 6, 20, 'A'},
    {"sum", 26, 1, 'A'},   {"group", 27, 1, 'A'},   {"heading", 28, 40, 'A'},
};

/* The engine key strings as the workbench passes them; "~" stands for the
** byte 0x7F. */
std::string engine_string(const char* s) {
  std::string t = s;
  for (char& c : t) {
    if (c == '~') c = '\x7f';
  }
  return t;
}

const char kDlibDesc[] = "A,1,8,A,9,20;a,1,8,N,29,3,N,32,3;A,9,20,A,1,8;";
const char kDli2Desc[] = "a,1,8,a,9,20;a,1,8,N,29,3,N,32,3;A,9,20,A,1,8;";
const char kMlibDesc[] = "A,1,32;A,41,1,A,1,32;";
const char kPrgmDesc[] = "N,1,3,A,4,2,N,6,2,N,209,3;N,1,3,N,10,3;N,1,3,A,13,8,A,21,20;N,6,2,N,209,3,A,4,2,N,1,3;";
const char kPrg3Desc[] = "N,1,3,A,4,2,N,6,2,N,8,2;N,1,3,N,10,3;N,1,3,A,13,8,A,21,20;N,6,2,N,8,2,A,4,2,N,1,3;";
const char kDlibStruct[] = "96|28~1}28|14~1}8~29}6|28~9}20~1}8";
const char kMlibStruct[] = "42|32~1}32|33~41}1~1}32";
const char kPrgmStruct[] = "231|10~1}7~209}3|6~1}3~10}3|31~1}3~13}28|10~6}2~209}3~4}2~1}3";
const char kPrg3Struct[] = "211|9~1}9|6~1}3~10}3|31~1}3~13}28|9~6}4~4}2~1}3";
const char kAllX[] = "XXXXXXXXXXXXXXXXXXXXX";

const LibraryDef kDefs[kLibraries] = {
    {1, "ZOLMDLIB", "ZOLMDLIB", 96, 3, 512, kDlibDesc, "444", "NJNXXXXXXXXXXXXXXXXXX", engine_string(kDlibStruct),
     false, false, kDlibFields, COUNT(kDlibFields), "item", kDlibViews, COUNT(kDlibViews)},
    {2, "ZOLMMLIB", "ZOLMMLIB", 42, 2, 512, kMlibDesc, "44", "NNXXXXXXXXXXXXXXXXXXX", engine_string(kMlibStruct), false,
     false, kMlibFields, COUNT(kMlibFields), nullptr, nullptr, 0},
    {3, "ZOLMPRGM", nullptr, 231, 4, 512, kPrgmDesc, "1111", "NXNNXXXXXXXXXXXXXXXXX", engine_string(kPrgmStruct), true,
     false, kPrgmFields, COUNT(kPrgmFields), "type", kPrgmViews, COUNT(kPrgmViews)},
    {4, "ZOLMPRG3", nullptr, 211, 4, 512, kPrg3Desc, "1111", "NXNNXXXXXXXXXXXXXXXXX", engine_string(kPrg3Struct), true,
     false, kPrg3Fields, COUNT(kPrg3Fields), nullptr, nullptr, 0},
    {5, "ZOLMDLI2", "ZOLMDLIB", 96, 3, 512, kDli2Desc, "444", "JJNXXXXXXXXXXXXXXXXXX", engine_string(kDlibStruct),
     false, false, kDlibFields, COUNT(kDlibFields), "item", kDlibViews, COUNT(kDlibViews)},
    {6, "ZOLMMLI2", "ZOLMMLIB", 42, 2, 512, kMlibDesc, "44", "NNXXXXXXXXXXXXXXXXXXX", engine_string(kMlibStruct), false,
     false, kMlibFields, COUNT(kMlibFields), nullptr, nullptr, 0},
    {7, "ZOLMPRG2", nullptr, 231, 4, 512, kPrgmDesc, "1111", "NXNNXXXXXXXXXXXXXXXXX", engine_string(kPrgmStruct), true,
     false, kPrgmFields, COUNT(kPrgmFields), "type", kPrgmViews, COUNT(kPrgmViews)},
    {8, "ZOLMREF", "ZOLMREF", 65, 1, 1024, "A,1,32,N,33,1,A,34,32;", "2", "NXXXXXXXXXXXXXXXXXXXX",
     engine_string("65|65~1}65"), false, true, kRefFields, COUNT(kRefFields), nullptr, nullptr, 0},
    {9, "ZOLMHELP", "ZOLMHELP", 1669, 1, 1024, "A,1,30;", "2", "NXXXXXXXXXXXXXXXXXXXX", engine_string("1669|30~1}30"),
     false, true, kHelpFields, COUNT(kHelpFields), nullptr, nullptr, 0},
    {10, "ZOLMMLOK", "ZOLMMLOK", 12, 1, 1024, "N,1,1;", "1", kAllX, engine_string("12|1~1}1"), false, true, kMlokFields,
     COUNT(kMlokFields), nullptr, nullptr, 0},
    {11, "ZOLMHREP", "ZOLMHREP", 67, 1, 1024, "N,1,2;", "1", kAllX, engine_string("67|2~1}2"), false, true, kHrepFields,
     COUNT(kHrepFields), nullptr, nullptr, 0},
};

/* ------------------------------------------------------------ key parts */

struct Part {
  int start, len;
};

/* The parts of every key of a descriptor. */
std::vector<std::vector<Part>> parse_descriptor(std::string_view d) {
  std::vector<std::vector<Part>> keys;
  size_t pos = 0;
  while (pos < d.size()) {
    size_t end = d.find(';', pos);
    if (end == std::string_view::npos) end = d.size();
    std::string_view key = d.substr(pos, end - pos);
    std::vector<Part> parts;
    size_t p = 0;
    while (p < key.size()) {
      /* letter, start, length */
      size_t c1 = key.find(',', p);
      size_t c2 = c1 == std::string_view::npos ? c1 : key.find(',', c1 + 1);
      if (c2 == std::string_view::npos) break;
      size_t c3 = key.find(',', c2 + 1);
      std::string start(key.substr(c1 + 1, c2 - c1 - 1));
      std::string len(key.substr(c2 + 1, c3 == std::string_view::npos ? std::string_view::npos : c3 - c2 - 1));
      parts.push_back({std::atoi(start.c_str()), std::atoi(len.c_str())});
      p = c3 == std::string_view::npos ? key.size() : c3 + 1;
    }
    keys.push_back(parts);
    pos = end + 1;
  }
  return keys;
}

const std::vector<std::vector<Part>>& key_parts(const LibraryDef& def) {
  static std::vector<std::vector<Part>> cache[kLibraries + 1];
  std::vector<std::vector<Part>>& c = cache[def.number];
  if (c.empty()) c = parse_descriptor(def.keytyp2);
  return c;
}

/* ------------------------------------------------------------ open files */

struct OpenFile {
  const LibraryDef* def = nullptr;
  std::string path;
  std::string name; /* physical name, upper case */
};
/* rows made at the first open of their file number: a table made at the
** start costs every program that loads this module its clearing */
zfile::FirstUseTable<OpenFile, 251> g_open;
int g_lock_wait_ms = 10000;
/* Per file number: the library is refused as damaged (nothing is read from
** it or written into it until it is opened again), and what its box says. */
bool g_damaged[251];
zfile::FirstUseTable<DamageNote, 251> g_note;
/* Per file number: the whole check before the first change of this open is
** made (or left out: others have the library open). */
bool g_checked[251];
/* The libraries (their bases) whose box was shown since
** damage_boxes_again. */
std::vector<std::string> g_shown;
/* Boxes held back (DamageBoxesQuiet). */
bool g_quiet = false;

/* Per file number: key 1 of each record that lib_hold and lib_hold_also
** keep locked (none: empty), and the file table's readlock of the file
** before the first hold. */
struct Hold {
  std::vector<std::string> keys;
  int readlock = 1;
};
zfile::FirstUseTable<Hold, 251> g_hold;

/* Whether file n holds a record (lib_hold), and whether key1 is one of them. */
bool holding(int n) {
  const Hold* h = g_hold.used(n);
  return h && !h->keys.empty();
}
bool held_key(int n, const std::string& key1) {
  if (!holding(n)) return false;
  const std::vector<std::string>& k = g_hold.used(n)->keys;
  return std::find(k.begin(), k.end(), key1) != k.end();
}

/* The holds of file n given up (their locks are gone or going): the file
** table's readlock as it was. */
void forget_hold(int n) {
  if (!holding(n)) return;
  Hold& h = g_hold[n];
  readlock[n] = h.readlock;
  h.keys.clear();
}

/* One hold of file n given up (its record was deleted). */
void forget_key(int n, const std::string& key1) {
  if (!held_key(n, key1)) return;
  Hold& h = g_hold[n];
  std::erase(h.keys, key1);
  if (h.keys.empty()) readlock[n] = h.readlock;
}

/* The layout of open file n: the one it was opened with here, or, for a
** library the workbench's file table opened under its own number (its
** record statements open the same engine file), that library's row. */
const LibraryDef* open_def(int n) {
  if (n < 1 || n > 250) return nullptr;
  if (const OpenFile* o = g_open.used(n); o && o->def) return o->def;
  const LibraryDef* d = datopen[n] == 1 ? library_def(n) : nullptr;
  return d && d->number == n ? d : nullptr;
}

bool valid(int n) { return open_def(n) != nullptr; }

/* The file table's switches of file n for the time of one call. auto_unlock
** 0 keeps the program's other record locks of the file where the call would
** release them (a held record, lib_hold). */
class Switches {
 public:
  Switches(int n, int read_lock, int hold_lock, int auto_unlock = 1)
      : n_(n),
        readlock_(readlock[n]),
        holdlock_(holdlock[n]),
        autounlock_(autounlock[n]),
        mess_(lockmess_fl),
        rec_(read_record_fl),
        step_(readstep_fl) {
    readlock[n] = read_lock;
    holdlock[n] = hold_lock;
    autounlock[n] = auto_unlock;
    lockmess_fl = 0;
    read_record_fl = 1;
    readstep_fl = 1;
  }
  ~Switches() {
    readlock[n_] = readlock_;
    holdlock[n_] = holdlock_;
    autounlock[n_] = autounlock_;
    lockmess_fl = mess_;
    read_record_fl = rec_;
    readstep_fl = step_;
  }
  Switches(const Switches&) = delete;
  Switches& operator=(const Switches&) = delete;

 private:
  int n_, readlock_, holdlock_, autounlock_, mess_, rec_, step_;
};

struct Call {
  Status st;
  int value = 0;
};

Call engine(int op, int n, int keyarg, int value, int mode, int b, const char* t1, char* t2, char* rec, int c, int d) {
  Call r;
  r.value = value;
  char e1[1] = {0}, e2[1] = {0}, e3[1] = {0};
  zolmtree(op, n, keyarg, &r.value, mode, b, t1 ? const_cast<char*>(t1) : e1, t2 ? t2 : e2, rec ? rec : e3, c, d,
           &r.st.a, &r.st.b, 0);
  return r;
}

/* Runs one attempt again while it reports a record locked by another
** program, until the lock wait is over. */
template <class F>
Status retry_locked(F attempt) {
  Status st = attempt();
  int waited = 0;
  while (st.locked() && waited < g_lock_wait_ms) {
    int step = waited < 200 ? 5 : 25;
    hooks.pause(step);
    waited += step;
    st = attempt();
  }
  return st;
}

struct Buffers {
  std::vector<char> rec;
  char key[256] = {0};
  explicit Buffers(int reclen) : rec(static_cast<size_t>(reclen) + 2, ' ') { rec[static_cast<size_t>(reclen)] = 0; }
};

void take(const Buffers& b, int reclen, std::string* rec, std::string* keyout) {
  if (rec) rec->assign(b.rec.data(), static_cast<size_t>(reclen));
  if (keyout) *keyout = b.key;
}

/* The path the engine was given for file n: at lib_open, or the file
** table's folder and name. */
std::string engine_path(int n) {
  const OpenFile* o = g_open.used(n);
  return o && o->def ? o->path : std::string(datei_pfad[n] ? datei_pfad[n] : "") + iopenname[n];
}

/* A path of the engine as the user can use it anywhere: a relative one
** (the current folder's) made whole. */
std::string whole_path(const std::string& p) {
  if (!p.empty() && (p[0] == '/' || p[0] == '\\')) return p;
  const std::string here = win::current_directory();
  return here.empty() ? p : here + (here.back() == '/' ? "" : "/") + p;
}

/* The library's folder and base name, as the repair command names it. */
std::string shown_base(int n) {
  std::string p = whole_path(engine_path(n));
  while (!p.empty() && p.back() == ' ') p.pop_back();
  const size_t slash = p.find_last_of("/\\");
  const size_t from = slash == std::string::npos ? 0 : slash + 1;
  for (size_t i = from; i < p.size(); ++i) {
    if (p[i] >= 'A' && p[i] <= 'Z') p[i] = static_cast<char>(p[i] - 'A' + 'a');
  }
  std::string nativ = win::native_path(p), t;
  for (char c : nativ) {
    if (!(c == '/' && !t.empty() && t.back() == '/')) t += c;
  }
  return t;
}

/* Whether a record read by key k is the one its index entry names: its own
** key k equals the key found. An index that points past the end of the
** data file (an emptied or shortened data file) gives a blank record, and
** one whose data file was overwritten gives other bytes; either way the
** record is not the stored one, and a program that took it would show, and
** then save, something the user never wrote. Keys that the workbench
** converts (files 8..11) are not compared. */
bool record_fits(int n, int k, const std::string& rec, const char* key) {
  const LibraryDef& def = *open_def(n);
  if (def.convert_keys) return true;
  const std::string own = key_of(def, rec, k);
  return std::strncmp(own.c_str(), key, own.size()) == 0 && std::strlen(key) == own.size();
}

/* The damage of an index whose entries lead to records that are not the
** ones they name (past the end of the data file, or other bytes). */
const char* kNotInData = OEM("ihr Index verweist auf Datensätze, die nicht in der Datendatei stehen");

/* A library found damaged: the user is told which it is and how it is
** repaired (once, see damage_box); reads and writes are refused from now
** on. The first damage found is the one named. */
Status damage(int n, DamageNote note = {}) {
  if (!g_damaged[n]) {
    g_damaged[n] = true;
    if (note.what.empty()) note = {shown_base(n), kNotInData, ""};
    g_note[n] = note;
  }
  return damage_box(g_note[n]);
}

/* The damage of a record that holds what the workbench never writes
** (recordcheck.h), named by its key. */
DamageNote record_note(int n, std::string_view rec) {
  return {shown_base(n), OEM("ihr Datensatz ") + record_name(*open_def(n), rec) + OEM(" ist beschädigt"), ""};
}

/* A record of open file n read by key k (the key found: key), judged
** before anything uses it: 0/0, or the library refused as damaged, when
** the record is not the one its index entry names or holds bytes that the
** workbench never writes there. */
Status read_check(int n, int k, std::string_view rec, const char* key) {
  if (!record_fits(n, k, std::string(rec), key)) return damage(n);
  if (!record_fault(*open_def(n), rec).empty()) return damage(n, record_note(n, rec));
  return {};
}

/* The repair of a library that the engine found damaged, added to its
** message: the command that rebuilds it. */
std::string repair_hint(const std::string& name) {
  std::string p = name;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  const std::string base = zfile::tree_base(win::native_path(whole_path(p)));
  return " Reparatur mit: zolmtree-check --repair " + win::utf8_to_oem(base);
}
/* Every program of the workbench's layer has this tool for its libraries. */
const bool g_hint_set = (zt::repair_hint.satz = repair_hint, true);

/* Whether programs other than this one have the library of base (the
** check's base, a system path) open now: a shared open of this program
** counts once in the user slots of the index, a single-user or exclusive
** open of its own is its own. */
bool others_have(const std::string& base) {
  const zt::FileUsers u = zfile::tree_users(base);
  if (!u.any()) return false;
  const std::string engine_base = zt::bt_lower_base(win::oem_path(base));
  int own_shared = 0;
  bool own_alone = false;
  for (int i = 1; i < zt::kFiles; ++i) {
    const zt::Slot* s = zt::bt_file.used(i);
    if (!s || s->name.empty() || s->base != engine_base) continue;
    if (s->share == 1 && s->user_slot >= 0) ++own_shared;
    if (s->share != 1 && s->fdat >= 0) own_alone = true;
  }
  return u.shared > own_shared || ((u.single || u.exclusive) && !own_alone);
}

/* The check's base of a library at path (folder and physical name, code
** page 850, as the engine is given it). */
std::string check_base(const std::string& path) {
  std::string p = whole_path(path);
  while (!p.empty() && p.back() == ' ') p.pop_back();
  return zfile::tree_base(win::native_path(p));
}

/* What a fault of the checks means for the library of base, in words of
** its box. */
DamageNote note_of(const std::string& base, zfile::Damage kind, const std::string& file, const std::string& fault) {
  DamageNote d{base, "", ""};
  /* the file by its name: its folder is the library's, named above it */
  const size_t slash = file.find_last_of('/');
  const std::string f = win::utf8_to_oem(file.substr(slash == std::string::npos ? 0 : slash + 1));
  const auto ends_in = [&file](const char* tail) {
    const size_t n = std::strlen(tail);
    return file.size() >= n && file.compare(file.size() - n, n, tail) == 0;
  };
  switch (kind) {
    case zfile::Damage::not_regular:
      d.what = f + (fault.find("folder") != std::string::npos
                        ? OEM(" ist ein Ordner, keine Datei")
                        : OEM(" ist keine Datei, sondern ein Gerät oder eine Pipe"));
      /* the index is built anew from the data file; the header and the
      ** data file hold what no repair can make up */
      if (!ends_in(".i1") && !ends_in(".pgi")) d.replace = file;
      break;
    case zfile::Damage::header:
      d.what = OEM("ihr Kopf ") + f + OEM(" ist leer oder beschädigt");
      break;
    case zfile::Damage::index:
      d.what = OEM("ihre Indexdatei ") + f + OEM(" ist abgeschnitten oder beschädigt");
      break;
    case zfile::Damage::data:
      d.what = fault.find("record 1") != std::string::npos ? OEM("ihre Datendatei ") + f + OEM(" ist leer")
                                                           : std::string(kNotInData);
      break;
    case zfile::Damage::torn:
      d.what = OEM("ihr letzter Datensatz ist unvollständig, die Datendatei ") + f + OEM(" ist abgeschnitten");
      break;
    case zfile::Damage::none:
      break;
  }
  return d;
}

/* The check of a library at path at its open (see libraries.h): a note
** with no words when it is sound. */
DamageNote open_check(const std::string& path) {
  const std::string base = check_base(path);
  zfile::OpenFault f = zfile::tree_open_check(base, false);
  /* who has the library open is asked only of one found faulty (the
  ** question costs a lock test per user slot): what the changes of other
  ** programs upset for a moment is theirs. A reorganisation replaces the
  ** header, index and data file one after the other: a header or an index
  ** read between two of those renames is read again (up to 200 ms). */
  for (int i = 0; i < 20 && (f.kind == zfile::Damage::header || f.kind == zfile::Damage::index) && others_have(base);
       ++i) {
    hooks.pause(10);
    f = zfile::tree_open_check(base, false);
  }
  if (!f.ok() && (f.kind == zfile::Damage::data || f.kind == zfile::Damage::torn) && others_have(base))
    f = zfile::tree_open_check(base, true);
  if (f.ok()) return {};
  return note_of(base, f.kind, f.file, f.fault);
}

/* The whole check of open file n (every tree, every entry against its
** record's key), once an open: 0/0, or the damage found (file n refused).
** Made of a library open in shared mode, where every change is on the
** disk when its call returns (single-user and exclusive opens keep blocks
** and the header in this program's memory; their files are the ones of
** loads and repairs, which check them themselves). What it finds while
** other programs have the library open is not taken: their changes
** would show as faults, and their own opens checked it. */
Status whole_check(int n) {
  if (g_checked[n]) return {};
  g_checked[n] = true;
  if (openmode[n] != 1) return {};
  const std::string base = check_base(engine_path(n));
  const LibraryDef& def = *open_def(n);
  /* the first record that holds what the workbench never writes is the
  ** one the box names */
  std::string unsound;
  const zfile::TreeReport r = zfile::tree_check(
      base, [&def](int k, std::string_view rec) { return key_of(def, rec, k); }, nullptr,
      [&def, &unsound](std::string_view rec) {
        std::string what = record_fault(def, rec);
        if (!what.empty() && unsound.empty()) unsound = rec;
        return what;
      });
  if (r.faults.empty() || others_have(base)) return {};
  if (!unsound.empty()) return damage(n, record_note(n, unsound));
  return damage(n, {shown_base(n), OEM("ihr Index stimmt nicht mit ihren Datensätzen überein"), ""});
}

/* One keyed read ('S' exact, 'G' start). */
Status keyed(int op, int n, int k, const std::string& key, int mode, int read_lock, int hold_lock, std::string* rec,
             std::string* keyout) {
  if (!valid(n)) return {1071, 902};
  if (g_damaged[n]) return damage(n);
  const int L = open_def(n)->reclen;
  Buffers b(L);
  Call c;
  Status st = retry_locked([&] {
    Switches sw(n, read_lock, hold_lock, mode == 2 && holding(n) ? 0 : 1);
    c = engine(op, n, k, 0, mode, 0, key.c_str(), b.key, b.rec.data(), 0, 0);
    return c.st;
  });
  if (st.ok()) {
    if (const Status d = read_check(n, k, std::string_view(b.rec.data(), static_cast<size_t>(L)), b.key); !d.ok()) {
      if (mode == 2) lib_unlock(n);
      return d;
    }
  }
  if (st.ok()) take(b, L, rec, keyout);
  /* the key of a record found locked, for the lists */
  if (st.locked() && keyout && b.key[0] != 0) *keyout = b.key;
  return st;
}

/* A step. When the record at the new place is locked by another program
** (it is being changed), it is read again by its key once the lock is gone;
** that read puts the position back on the first entry of the key value. */
Status step(int op, int n, int k, std::string* rec, std::string* keyout) {
  if (!valid(n)) return {1071, 902};
  if (g_damaged[n]) return damage(n);
  const int L = open_def(n)->reclen;
  Buffers b(L);
  Call c;
  {
    Switches sw(n, 0, 0);
    c = engine(op, n, k, 0, 0, 0, nullptr, b.key, b.rec.data(), 0, 0);
  }
  if (c.st.locked()) {
    const Status again = keyed('S', n, k, b.key, 0, 0, 0, rec, keyout);
    /* still locked: the caller learns whose key it is */
    if (again.locked() && keyout) *keyout = b.key;
    return again;
  }
  if (c.st.ok()) {
    if (const Status d = read_check(n, k, std::string_view(b.rec.data(), static_cast<size_t>(L)), b.key); !d.ok())
      return d;
  }
  if (c.st.ok()) take(b, L, rec, keyout);
  return c.st;
}

}  // namespace

/* ------------------------------------------------------------ table */

const LibraryDef* library_def(int n) { return n >= 1 && n <= kLibraries ? &kDefs[n - 1] : nullptr; }

const LibraryDef* library_by_name(std::string_view logical) {
  for (const LibraryDef& d : kDefs) {
    if (logical.size() != std::strlen(d.logical)) continue;
    bool same = true;
    for (size_t i = 0; i < logical.size() && same; ++i) {
      char c = logical[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      same = c == d.logical[i];
    }
    if (same) return &d;
  }
  return nullptr;
}

std::string structure_of(int reclen, std::string_view descriptor) {
  std::string s = std::to_string(reclen);
  for (const std::vector<Part>& key : parse_descriptor(descriptor)) {
    std::vector<Part> joined;
    int total = 0;
    for (const Part& p : key) {
      total += p.len;
      if (!joined.empty() && joined.back().start + joined.back().len == p.start)
        joined.back().len += p.len;
      else
        joined.push_back(p);
    }
    s += "|" + std::to_string(total);
    for (const Part& p : joined) s += "\x7f" + std::to_string(p.start) + "}" + std::to_string(p.len);
  }
  return s;
}

/* ------------------------------------------------------------ records */

std::string clear_record(const LibraryDef& def) { return clear_record(def, {def.fields, def.nfields, nullptr}); }

std::string clear_record(const LibraryDef& def, const Layout& l) {
  std::string r(static_cast<size_t>(def.reclen), ' ');
  for (int i = 0; i < l.nfields; ++i) {
    const Field& f = l.fields[i];
    if (f.type == 'N') r.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), f.width, '0');
  }
  return r;
}

Layout layout_of(const LibraryDef& def, std::string_view record) {
  for (int i = 0; i < def.nviews; ++i) {
    const View& v = def.views[i];
    if (v.matches(record)) return {v.fields, v.nfields, v.kind};
  }
  return {def.fields, def.nfields, nullptr};
}

Layout layout_named(const LibraryDef& def, std::string_view kind) {
  for (int i = 0; i < def.nviews && !kind.empty(); ++i) {
    if (kind == def.views[i].kind) return {def.views[i].fields, def.views[i].nfields, def.views[i].kind};
  }
  return {def.fields, def.nfields, nullptr};
}

const Field* find_field(const Layout& l, std::string_view name) {
  for (int i = 0; i < l.nfields; ++i) {
    if (name == l.fields[i].name) return &l.fields[i];
  }
  return nullptr;
}

std::string get_field(std::string_view record, const Field& f) { return std::string(slice(record, f.pos, f.width)); }

void set_field(std::string& record, const Field& f, std::string_view value) {
  if (static_cast<int>(record.size()) < f.pos - 1 + f.width)
    record.resize(static_cast<size_t>(f.pos - 1 + f.width), ' ');
  std::string v(value.substr(0, static_cast<size_t>(f.width)));
  if (f.type == 'N')
    v.insert(0, static_cast<size_t>(f.width) - v.size(), '0');
  else
    v.append(static_cast<size_t>(f.width) - v.size(), ' ');
  record.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), v);
}

namespace {
const Field& base_field(const LibraryDef& def, std::string_view name) {
  const Field* f = find_field({def.fields, def.nfields, nullptr}, name);
  if (!f) {
    std::fprintf(stderr, "zdesc: %s has no field %.*s\n", def.logical, static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return *f;
}
}  // namespace

std::string get(const LibraryDef& def, std::string_view record, std::string_view name) {
  return get_field(record, base_field(def, name));
}

void set(const LibraryDef& def, std::string& record, std::string_view name, std::string_view value) {
  set_field(record, base_field(def, name), value);
}

void set_number(const LibraryDef& def, std::string& record, std::string_view name, long value) {
  set_field(record, base_field(def, name), std::to_string(value < 0 ? 0 : value));
}

namespace {

/* Appends key k of record to out (nothing for a key the library lacks). */
void append_key(const LibraryDef& def, std::string_view record, int k, std::string& out) {
  const auto& keys = key_parts(def);
  if (k < 1 || k > static_cast<int>(keys.size())) return;
  const size_t from = out.size();
  for (const Part& p : keys[static_cast<size_t>(k - 1)]) out += slice(record, p.start, p.len);
  if (def.convert_keys) {
    /* upper case (code page 850 umlauts included), then the collation table */
    for (size_t i = from; i < out.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(out[i]);
      if (c >= 'a' && c <= 'z')
        c = static_cast<unsigned char>(c - 32);
      else if (c == 132)
        c = 142;
      else if (c == 148)
        c = 153;
      else if (c == 129)
        c = 154;
      out[i] = static_cast<char>(sorttab[c]);
    }
  }
}

}  // namespace

std::string key_of(const LibraryDef& def, std::string_view record, int k) {
  std::string key;
  append_key(def, record, k, key);
  return key;
}

namespace {

/* Every key of record into keys, as all_keys gives them; keys keeps its
** room from one call to the next. */
void keys_into(const LibraryDef& def, std::string_view record, std::string& keys) {
  /* grown once: a key is never longer than the record */
  keys.clear();
  keys.reserve(static_cast<size_t>(def.nkeys) * (record.size() + 1));
  for (int k = 1; k <= def.nkeys; ++k) {
    if (k > 1) keys += '|';
    append_key(def, record, k, keys);
  }
}

/* The keys and the record buffer of a WRITE, kept from one WRITE to the
** next: a load writes thousands of records one after the other, and each
** would take both from the heap and give them back. A WRITE taken while
** another is under way finds the spare taken and uses buffers of its own. */
struct WriteScratch {
  std::string keys;
  std::vector<char> rec;
};
WriteScratch g_write_spare;

/* Takes the spare for one WRITE and gives it back at the WRITE's end. */
struct ScratchLease {
  WriteScratch s = std::move(g_write_spare);
  ~ScratchLease() { g_write_spare = std::move(s); }
};

}  // namespace

std::string all_keys(const LibraryDef& def, std::string_view record) {
  std::string keys;
  keys_into(def, record, keys);
  return keys;
}

/* ------------------------------------------------------------ access */

Status lib_open(int n, const LibraryDef& def, const std::string& dir, const OpenOptions& o) {
  if (n < 1 || n > 250) return {1041, 919};
  if (const OpenFile* f = g_open.used(n); (f && f->def) || datopen[n] == 1) return {1071, 901};
  std::string name = o.physical.empty() ? (def.physical ? def.physical : "") : o.physical;
  if (name.empty() || name.size() > 32) return {1041, 919};
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  std::string path = dir;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += name;
  std::string structure = def.structure;
  std::string flags = def.flags;
  const int wperm = o.write ? 1 : 0;
  /* a program description whose removal a program did not finish is gone */
  if (def.pgm) {
    std::string lower = dir;
    if (!lower.empty() && lower.back() != '/' && lower.back() != '\\') lower += '/';
    for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    prog_remove_finish(win::native_path(lower));
  }
  /* a damaged library is named and left closed, before the engine meets it */
  if (o.check) {
    if (const DamageNote note = open_check(path); !note.what.empty()) return damage_box(note);
  }
  Call c;
  /* another program may create the library at the same moment: its header
  ** then exists (1071/906) and the open is tried again */
  for (int attempt = 0; attempt < 50; ++attempt) {
    c = engine('O', n, def.pgm, o.share, def.nkeys, 0, path.c_str(), structure.data(), flags.data(), wperm, 0);
    if (!(c.st.a == 1071 && c.st.b == 904 && o.create && o.write)) break;
    c = engine('C', n, def.pgm, o.share, def.nkeys, def.blocksize, path.c_str(), structure.data(), flags.data(), wperm,
               0);
    if (!(c.st.a == 1071 && c.st.b == 906)) break;
    hooks.pause(10);
  }
  if (!c.st.ok()) return c.st;
  g_open[n] = {&def, path, name};
  g_damaged[n] = false;
  g_checked[n] = !o.check;
  std::snprintf(iopenname[n], sizeof iopenname[n], "%s", name.c_str());
  datei_typ[n] = 'E';
  datensatz_laenge[n] = def.reclen;
  keytyp[n] = const_cast<char*>(def.keytyp);
  keytyp2[n] = const_cast<char*>(def.keytyp2);
  openmode[n] = o.share;
  schreibrecht[n] = wperm;
  datopen[n] = 1;
  /* a program description is checked whole at once: it is one program's,
  ** and its users read it whole */
  if (def.pgm && o.check) {
    if (const Status st = whole_check(n); !st.ok()) {
      lib_close(n);
      return st;
    }
  }
  /* a save that a program did not finish is finished now (savelog.h) */
  if (o.write) savelog_recover(n);
  return {};
}

Status lib_precheck(int n, const std::string& path) {
  if (n < 1 || n > 250) return {1041, 919};
  const LibraryDef* def = library_def(n);
  if (OpenFile* o = g_open.used(n); o && o->def && datopen[n] != 1) *o = {};
  g_damaged[n] = false;
  g_checked[n] = false;
  const DamageNote note = def ? open_check(path) : DamageNote{};
  if (note.what.empty()) return {};
  /* refused: the layer answers for the closed file with its damage */
  const size_t slash = path.find_last_of("/\\");
  g_open[n] = {def, path, path.substr(slash == std::string::npos ? 0 : slash + 1)};
  g_damaged[n] = true;
  g_note[n] = note;
  return damage_box(note);
}

std::string damage_text(const DamageNote& d) {
  const std::string base = win::utf8_to_oem(d.base);
  std::string t = "Die Bibliothek;" + base + ";ist defekt: " + d.what + ".;";
  if (d.replace.empty())
    t += "Es wird nichts hineingeschrieben. Reparatur mit:;";
  else
    t += OEM("Es wird nichts hineingeschrieben. Sie ist durch die Datei;aus einer Sicherung zu ersetzen, dann:;");
  return t + "zolmtree-check --repair " + base;
}

Status damage_box(const DamageNote& d) {
  if (!g_quiet && std::find(g_shown.begin(), g_shown.end(), d.base) == g_shown.end()) {
    g_shown.push_back(d.base);
    hooks.error_box(damage_text(d).c_str());
  }
  return {1090, 912};
}

void damage_boxes_again() { g_shown.clear(); }

bool damage_boxes_shown() { return !g_shown.empty(); }

DamageBoxesQuiet::DamageBoxesQuiet() : before(g_quiet) { g_quiet = true; }

DamageBoxesQuiet::~DamageBoxesQuiet() { g_quiet = before; }

Status lib_damage(int n, bool again) {
  if (n < 1 || n > 250 || !g_damaged[n]) return {};
  if (again) std::erase(g_shown, g_note[n].base);
  return damage(n);
}

Status lib_recheck(int n) {
  if (!valid(n)) return {1071, 902};
  if (g_damaged[n]) return damage(n);
  if (openmode[n] != 1) return {};
  const DamageNote note = open_check(engine_path(n));
  if (note.what.empty()) return whole_check(n);
  g_damaged[n] = true;
  g_note[n] = note;
  return damage_box(note);
}

int lib_engine(int op, int n, int keyarg, int* value, int mode, int b, char* t1, char* t2, char* rec, int c, int d,
               int* res1, int* res2, int zero) {
  const LibraryDef* def = n >= 1 && n <= kLibraries ? open_def(n) : nullptr;
  /* a library found damaged while open: nothing more is read from it or
  ** written into it; opening, closing and unlocking go on */
  if (def && g_damaged[n] && datopen[n] == 1 && op != 'O' && op != 'C' && op != 'K' && op != 'U') {
    const Status st = damage(n);
    *res1 = st.a;
    *res2 = st.b;
    return 1;
  }
  const int r = zolmtree(op, n, keyarg, value, mode, b, t1, t2, rec, c, d, res1, res2, zero);
  /* the reads that hand on a record: finds always, steps with readstep_fl */
  const bool read = op == 'S' || op == 'G' || ((op == 'N' || op == 'P') && readstep_fl == 1);
  if (def && read && read_record_fl != 0 && *res1 == 0 && *res2 == 0 && rec && t2) {
    const Status st = read_check(n, keyarg, std::string_view(rec, static_cast<size_t>(def->reclen)), t2);
    if (!st.ok()) {
      /* a read that locked the record gives the lock back */
      if (mode == 2) zolmtree('U', n, 0, value, 0, 0, t1, t2, rec, 0, 0, res1, res2, 0);
      *res1 = st.a;
      *res2 = st.b;
    }
  }
  return r;
}

Status lib_close(int n) {
  if (!valid(n)) return {1071, 902};
  Call c = engine('K', n, 0, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  forget_hold(n);
  if (OpenFile* o = g_open.used(n)) *o = {};
  g_damaged[n] = false;
  g_checked[n] = false;
  datopen[n] = 0;
  return c.st;
}

void lib_close_all(int from) {
  for (int n = std::max(from, 1); n <= 250; ++n) {
    const OpenFile* o = g_open.used(n);
    if (o && o->def && datopen[n] == 1) lib_close(n);
  }
}

bool lib_is_open(int n) { return valid(n); }

void lib_opened(int n) {
  if (n < 1 || n > 250 || !valid(n)) return;
  g_damaged[n] = false;
  g_checked[n] = false;
  forget_hold(n);
  savelog_recover(n);
}
const LibraryDef* lib_def(int n) { return open_def(n); }
std::string lib_path(int n) { return valid(n) ? engine_path(n) : std::string(); }

Status lib_read(int n, int k, const std::string& key, std::string* rec, std::string* keyout) {
  return keyed('S', n, k, key, 0, 0, 0, rec, keyout);
}

Status lib_start(int n, int k, const std::string& key, std::string* rec, std::string* keyout) {
  return keyed('G', n, k, key, 0, 0, 0, rec, keyout);
}

Status lib_first(int n, int k, std::string* rec, std::string* keyout) {
  if (!valid(n)) return {1071, 902};
  const auto& keys = key_parts(*open_def(n));
  if (k < 1 || k > static_cast<int>(keys.size())) return {1041, 909};
  int len = 0;
  for (const Part& p : keys[static_cast<size_t>(k - 1)]) len += p.len;
  /* stored keys hold no NUL byte: 0x01 is below every one of them */
  return lib_start(n, k, std::string(static_cast<size_t>(len), '\x01'), rec, keyout);
}

Status lib_next(int n, int k, std::string* rec, std::string* keyout) { return step('N', n, k, rec, keyout); }
Status lib_prev(int n, int k, std::string* rec, std::string* keyout) { return step('P', n, k, rec, keyout); }

Status lib_all_records(int n, std::vector<std::string>* records) {
  records->clear();
  if (!valid(n)) return {1071, 902};
  if (g_damaged[n]) return damage(n);
  const size_t L = static_cast<size_t>(open_def(n)->reclen);
  std::string alle;
  Status st;
  const int r = zt::bt_all_records(n, &alle, &st.a, &st.b);
  if (r == 1) return {1901, 0};
  if (r != 0) return st.ok() ? Status{1090, 0} : st;
  records->reserve(alle.size() / L);
  for (size_t at = 0; at + L <= alle.size(); at += L) {
    const std::string_view rec(alle.data() + at, L);
    if (rec.find_first_not_of(' ') == std::string_view::npos) continue;
    if (!record_fault(*open_def(n), rec).empty()) {
      records->clear();
      return damage(n, record_note(n, rec));
    }
    records->emplace_back(rec);
  }
  return {};
}

Status lib_read_locked(int n, int k, const std::string& key, std::string* rec) {
  return keyed('S', n, k, key, 2, 1, 1, rec, nullptr);
}

Status lib_unlock(int n) {
  if (!valid(n)) return {1071, 902};
  Call c = engine('U', n, 0, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  forget_hold(n);
  return c.st;
}

/* The lock of the record of key 1 key1 taken at once or not at all and
** kept: the hold of lib_hold and lib_hold_also. */
Status hold(int n, const std::string& key1, std::string* rec) {
  const int wait = g_lock_wait_ms;
  g_lock_wait_ms = 0;
  std::string r;
  const Status st = keyed('S', n, 1, key1, 2, 1, 1, &r, nullptr);
  g_lock_wait_ms = wait;
  if (!st.ok()) return st;
  Hold& h = g_hold[n];
  if (h.keys.empty()) {
    h.readlock = readlock[n];
    readlock[n] = 0;
  }
  const std::string k = key_of(*open_def(n), r, 1);
  if (!held_key(n, k)) h.keys.push_back(k);
  if (rec) *rec = r;
  return st;
}

Status lib_hold(int n, const std::string& key1, std::string* rec) {
  if (!valid(n)) return {1071, 902};
  if (holding(n) && !(held_key(n, key1) && g_hold.used(n)->keys.size() == 1)) lib_unlock(n);
  return hold(n, key1, rec);
}

Status lib_hold_also(int n, const std::string& key1, std::string* rec) {
  if (!valid(n)) return {1071, 902};
  return hold(n, key1, rec);
}

std::vector<std::string> lib_held(int n) {
  return valid(n) && holding(n) ? g_hold.used(n)->keys : std::vector<std::string>{};
}

bool lib_holds(int n, const std::string& key1) { return valid(n) && held_key(n, key1); }

Status lib_write(int n, const std::string& rec) {
  if (!valid(n)) return {1071, 902};
  if (g_damaged[n]) return damage(n);
  if (const Status st = whole_check(n); !st.ok()) return st;
  const LibraryDef& def = *open_def(n);
  if (static_cast<int>(rec.size()) != def.reclen) return {1041, 903};
  ScratchLease lease;
  std::string& keys = lease.s.keys;
  keys_into(def, rec, keys);
  /* the record as the engine takes it: its bytes, then a zero byte */
  std::vector<char>& b = lease.s.rec;
  b.assign(static_cast<size_t>(def.reclen) + 2, ' ');
  b[static_cast<size_t>(def.reclen)] = 0;
  std::memcpy(b.data(), rec.data(), rec.size());
  Status st = retry_locked([&] {
    Switches sw(n, 1, 0);
    return engine('I', n, 0, 0, 0, puffer_fl, nullptr, keys.data(), b.data(), 0, 0).st;
  });
  if (st.a != 1061) return st;
  /* the primary key exists: replace the stored record, moving its keys */
  std::string old;
  st = keyed('S', n, 1, key_of(def, rec, 1), 2, 1, 1, &old, nullptr);
  if (!st.ok()) return st;
  std::string oldkeys = all_keys(def, old);
  std::memcpy(b.data(), rec.data(), rec.size());
  /* a held record stays locked after its rewrite */
  const int unlock = held_key(n, key_of(def, rec, 1)) ? 0 : 1;
  return retry_locked([&] {
    Switches sw(n, 1, 1, unlock);
    return engine('R', n, 0, 0, 0, puffer_fl, oldkeys.c_str(), keys.data(), b.data(), 0, 0).st;
  });
}

/* The records of lib_write_all handed to the engine in one call at most. */
constexpr size_t kWriteRun = 512;

Status lib_write_all(int n, std::string_view records, size_t* written) {
  *written = 0;
  if (!valid(n)) return {1071, 902};
  if (g_damaged[n]) return damage(n);
  if (const Status st = whole_check(n); !st.ok()) return st;
  const LibraryDef& def = *open_def(n);
  const size_t L = static_cast<size_t>(def.reclen);
  if (records.size() % L != 0) return {1041, 903};
  const size_t count = records.size() / L;
  /* the keys of a run, built as keys_into builds them, each key at its
  ** length without the separators; keys the workbench converts (files
  ** 8..11) go the way of lib_write alone */
  const auto& parts = key_parts(def);
  int lengths[zt::kMaxKeys] = {};
  size_t per = 0;
  bool appending = !def.convert_keys && def.nkeys <= zt::kMaxKeys;
  for (int k = 1; k <= def.nkeys && appending; ++k) {
    if (k <= static_cast<int>(parts.size())) {
      for (const Part& p : parts[static_cast<size_t>(k - 1)]) {
        appending = appending && p.start >= 1 && static_cast<size_t>(p.start - 1 + p.len) <= L;
        lengths[k - 1] += p.len;
      }
    }
    per += static_cast<size_t>(lengths[k - 1]);
  }
  /* kept from call to call: its room is filled once */
  static std::string keys;
  while (*written < count) {
    size_t taken = 0;
    if (appending) {
      const size_t run = std::min(kWriteRun, count - *written);
      const char* first = records.data() + *written * L;
      if (keys.size() < run * per) keys.resize(run * per);
      char* to = keys.data();
      for (size_t i = 0; i < run; ++i) {
        const char* rec = first + i * L;
        for (int k = 1; k <= def.nkeys && k <= static_cast<int>(parts.size()); ++k) {
          for (const Part& p : parts[static_cast<size_t>(k - 1)]) {
            std::memcpy(to, rec + p.start - 1, static_cast<size_t>(p.len));
            to += p.len;
          }
        }
      }
      Status st;
      taken = static_cast<size_t>(zt::bt_append_records(n, first, keys.data(), def.nkeys, lengths,
                                                        static_cast<int>(run), puffer_fl, &st.a, &st.b));
      *written += taken;
      if (!st.ok()) return st;
      /* a record the engine did not append ends the run for good */
      appending = taken == run;
    }
    if (taken == 0) {
      Status st = lib_write(n, std::string(records.substr(*written * L, L)));
      if (!st.ok()) return st;
      ++*written;
    }
  }
  return {};
}

Status lib_delete(int n, const std::string& key1) {
  if (!valid(n)) return {1071, 902};
  if (g_damaged[n]) return damage(n);
  if (const Status st = whole_check(n); !st.ok()) return st;
  const LibraryDef& def = *open_def(n);
  std::string old;
  Status st = keyed('S', n, 1, key1, 2, 1, 1, &old, nullptr);
  if (!st.ok()) return st;
  std::string keys = all_keys(def, old);
  Buffers b(def.reclen);
  /* the other records held stay locked */
  const int unlock = holding(n) ? 0 : 1;
  st = retry_locked([&] {
    Switches sw(n, 1, 1, unlock);
    return engine('D', n, 0, 0, 0, puffer_fl, nullptr, keys.data(), b.rec.data(), 0, 0).st;
  });
  /* the delete released the record's lock */
  if (st.ok()) forget_key(n, key_of(def, old, 1));
  return st;
}

Status lib_count(int n, int* count) {
  if (!valid(n)) return {1071, 902};
  if (g_damaged[n]) return damage(n);
  Call c = engine('A', n, 0, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  if (count) *count = c.value;
  return c.st;
}

Status lib_rebuild(int n) {
  if (!valid(n)) return {1071, 902};
  return engine('E', n, 0, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0).st;
}

Status journal_write(Journal& j, const std::string& rec) {
  if (!valid(j.n)) return {1071, 902};
  Journal::Change c{key_of(*open_def(j.n), rec, 1), false, {}};
  Status st = lib_read(j.n, 1, c.key, &c.old);
  if (!st.ok() && !st.missing()) return st;
  c.existed = st.ok();
  st = lib_write(j.n, rec);
  /* a failed write may still have changed the record (the replace after a
  ** duplicate key): it is taken back like a change that succeeded */
  j.changes.push_back(std::move(c));
  return st;
}

Status journal_delete(Journal& j, const std::string& key1) {
  Journal::Change c{key1, true, {}};
  Status st = lib_read(j.n, 1, key1, &c.old);
  if (st.missing()) return {};
  if (!st.ok()) return st;
  st = lib_delete(j.n, key1);
  j.changes.push_back(std::move(c));
  return st;
}

Status journal_undo(Journal& j) {
  Status first;
  for (size_t i = j.changes.size(); i-- > 0;) {
    const Journal::Change& c = j.changes[i];
    Status st;
    if (c.existed) {
      st = lib_write(j.n, c.old);
    } else {
      st = lib_delete(j.n, c.key);
      if (st.missing()) st = {};
    }
    if (first.ok() && !st.ok()) first = st;
  }
  j.changes.clear();
  return first;
}

void set_lock_wait(int ms) { g_lock_wait_ms = ms < 0 ? 0 : ms; }
int lock_wait() { return g_lock_wait_ms; }

std::string status_text(const Status& s) { return std::to_string(s.a) + "/" + std::to_string(s.b); }

}  // namespace zdesc
