/*
** File operations of own ('E') and dBASE ('D') files: the functions that a
** generated file table enters into the fifteen operation tables, and the
** statements PATH, NEWNAME, BUFFERS and SEARCH.
**
** Each operation decides per call where the file lies. A file that lies on
** a database server goes to the server client (its table server_client,
** filetab.h); every other file goes to the Zolmtree engine through the
** pointer xzolmtre. Both take the same fourteen arguments and leave the
** result pair in ok1/ok2. Until the server client fills its table, no file
** lies on a server and a request answers 1031/919, as for a file type that
** is not available.
**
** The read operations keep a copy of the record they read (lesekopie) when
** the file is in shared operation with the default lock switches; DELETE and
** WRITE compare it with the stored record to notice changes that another
** program made meanwhile (records.cpp).
**
** Only open and close show messages; every other failure is left in the
** result pair for the record statements and the program.
*/
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/filescreen.h"
#include "values/memory.h"
#include "files/btree.h"
#include "files/filetab.h"
#include "files/results.h"
#include "platform/kernel.h"
#include "zolm.h"

using namespace zres;

namespace zfile {

int changed_kind[251] = {0};

namespace {

int g_remote_share[251];
int g_copy_size[251]; /* bytes allocated for lesekopie[n] */

bool in_range(int n) { return n >= 1 && n <= 250; }

int bad_number() {
  ok1 = kArgument;
  ok2 = kBadFileNumber;
  return 1;
}

std::string path_of(int n) { return datei_pfad[n] ? datei_pfad[n] : ""; }

/* The text of ifilename[n] without trailing blanks. */
std::string logical_name(int n) {
  if (!ifilename[n] || !ifilename[n]->p) return "";
  std::string s(ifilename[n]->p, static_cast<size_t>(ifilename[n]->len > 0 ? ifilename[n]->len : 0));
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  return s;
}

/* A remote read gets its buffers prepared: the record as blanks of the
** record length, the returned key as blanks of the key buffer size. */
void blank_buffers(int n, char* record, char* retkey) {
  if (record) {
    int L = record_length(n);
    std::memset(record, ' ', static_cast<size_t>(L));
    record[L] = 0;
  }
  if (retkey && zo_suchkeylen > 1) {
    std::memset(retkey, ' ', static_cast<size_t>(zo_suchkeylen - 1));
    retkey[zo_suchkeylen - 1] = 0;
  }
}

void show_error(const char* what, int n) {
  const std::string name = path_of(n) + iopenname[n];
  std::string t = std::string(what) + name + " " + std::to_string(ok1) + " " + std::to_string(ok2) + ".";
  std::vector<char> buf(t.size() + 512, 0);
  std::memcpy(buf.data(), t.data(), t.size());
  zolm::file_screen.bell();
  __fehlertext(buf.data(), ok1, ok2);
  /* the text of a damaged header names its file where the table's text
  ** has a place for it, and the repair where the program has a tool for it */
  std::string shown(buf.data());
  if (const size_t at = shown.find("<datei>"); at != std::string::npos)
    shown.replace(at, 7, zt::bt_lower_base(name));
  if (ok1 == kOpen && (ok2 == kHeaderDefect || ok2 == kIndexDefect)) shown += zt::repair_hint.satz(name);
  __mess_fehler(shown.data());
}

}  // namespace

namespace {

bool auf_keinem_server(int) { return false; }

int kein_server(int, int, int, int*, int, int, char*, char*, char*, int, int, int* r1, int* r2) {
  *r1 = 1031;
  *r2 = 919;
  return 1;
}

}  // namespace

ServerClient server_client_defaults() { return {auf_keinem_server, kein_server}; }

ServerClient server_client = server_client_defaults();

namespace {
int keine_tabelle(int) { return -1; }
}  // namespace

OdbcFamily odbc_family_defaults() { return {keine_tabelle}; }

OdbcFamily odbc_family = odbc_family_defaults();

int remote(int n) { return in_range(n) && server_client.on_server(n) ? 1 : 0; }

int share_mode(int n) {
  if (!in_range(n)) return 0;
  if (remote(n)) return g_remote_share[n];
  if (const int o = odbc_family.share_mode(n); o >= 0) return o;
  const zt::Slot* s = zt::bt_file.used(n);
  return !s || s->name.empty() ? 0 : s->share;
}

int record_length(int n) {
  const zt::Slot* s = in_range(n) && !remote(n) ? zt::bt_file.used(n) : nullptr;
  if (s && !s->name.empty() && s->reclen > 0) return s->reclen;
  if (in_range(n) && datensatz_laenge[n] > 0) return datensatz_laenge[n];
  return daten ? static_cast<int>(std::strlen(daten)) + 1 : 1;
}

int engine(int op, int n, int p3, int p5, int p6, char* p7, char* p8, char* p9, int p10, int p11) {
  char e7[1] = {0}, e8[1] = {0}, e9[1] = {0};
  if (!p7) p7 = e7;
  if (!p8) p8 = e8;
  if (!p9) p9 = e9;
  akt_dateinr = n;
  eigener_fehler_loeschen();
  const int r = remote(n) ? server_client.anfrage(op, n, p3, &dat_wert, p5, p6, p7, p8, p9, p10, p11, &ok1, &ok2)
                          : (*xzolmtre)(op, n, p3, &dat_wert, p5, p6, p7, p8, p9, p10, p11, &ok1, &ok2, 0);
  fehlertext_setzen();
  return r;
}

}  // namespace zfile

using namespace zfile;

extern "C" {

int __satz_merken(int n, char* record) {
  if (!in_range(n) || !record) return 1;
  if (ok1 != 0 || read_record_fl != 1 || share_mode(n) != 1 || readlock[n] != 1 || holdlock[n] != 0 ||
      autounlock[n] != 1)
    return 1;
  /* The copy grows with the record length: a file number may be opened
  ** again on a file with longer records (NEWNAME, a changed structure). */
  int L = record_length(n);
  if (!lesekopie[n] || g_copy_size[n] < L + 1) {
    lesekopie[n] = static_cast<char*>(zolm::xrealloc(lesekopie[n], static_cast<size_t>(L) + 1));
    g_copy_size[n] = L + 1;
  }
  std::memcpy(lesekopie[n], record, static_cast<size_t>(L));
  lesekopie[n][L] = 0;
  return 1;
}

int __iopen(int create, int n, int kind, int nkeys, int blocksize, char* structure, char* keyflags, int rw) {
  ok1 = ok2 = 0;
  if (!in_range(n)) return bad_number();
  /* DONTOPEN: the file stays closed and the open counts as done (0/0), so
  ** that the program's open-all goes on with the next file; the program
  ** tests datopen to see that it is closed. */
  if (datopen[n] == -1) {
    datopen[n] = 0;
    return 1;
  }
  if (datopen[n] == 1) return 1;
  if (changed_kind[n]) kind = changed_kind[n] - 1; /* CHANGE_FILETYPE */
  dat_wert = openmode[n];
  std::string full = path_of(n) + iopenname[n];
  std::string lname = logical_name(n);
  int pgm = lname == "ZOLMPRGM" || lname == "ZOLMPRG2" || lname == "ZOLMPRG3" ? 1 : 0;
  if (schreibrecht[n] == -1) schreibrecht[n] = rw;
  else rw = schreibrecht[n];
  if (remote(n)) {
    g_remote_share[n] = dat_wert;
    dateiart[n] = kind;
    engine('O', n, pgm, nkeys, blocksize, full.data(), structure, keyflags, rw, kind);
  } else {
    engine('O', n, pgm, nkeys, 0, full.data(), structure, keyflags, rw, kind);
    if (zt::bt_create_follows(ok1, ok2, kind) && create == 1 && rw == 1) {
      dat_wert = openmode[n];
      engine('C', n, pgm, nkeys, blocksize, full.data(), structure, keyflags, rw, kind);
      /* another program made the file between the open and the create */
      if (ok1 == kOpen && ok2 == kHeaderExists) {
        dat_wert = openmode[n];
        engine('O', n, pgm, nkeys, 0, full.data(), structure, keyflags, rw, kind);
      }
    }
  }
  if (ok1 == 0) {
    datopen[n] = 1;
  } else if (create != 0 || ok2 != kNoFile) {
    show_error("Fehler bei Datei-OPEN ", n);
  } else {
    ok2 = 2;
  }
  return 1;
}

int __iclose(int n) {
  if (!in_range(n)) return bad_number();
  if (lesekopie[n]) lesekopie[n][0] = 0;
  engine('K', n, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  if (!remote(n) && ok1 != 0) show_error("Fehler bei Datei-CLOSE ", n);
  return 1;
}

int __unlok(int n) {
  if (!in_range(n)) return bad_number();
  if (remote(n)) autounlock[n] = 1;
  engine('U', n, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  return 1;
}

int __lok(int n) {
  if (!in_range(n)) return bad_number();
  if (remote(n)) {
    autounlock[n] = 0;
    return 1;
  }
  engine('L', n, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  return 1;
}

int __delete(int n, char* record, char* keys) {
  if (!in_range(n)) return bad_number();
  if (remote(n)) blank_buffers(n, record, nullptr);
  engine('D', n, 0, 0, puffer_fl, nullptr, keys, record, 0, 0);
  return 1;
}

static int step(int op, int n, char* record, int k, char* retkey) {
  if (!in_range(n)) return bad_number();
  if (remote(n)) blank_buffers(n, record, retkey);
  engine(op, n, k + 1, 0, 0, nullptr, retkey, record, 0, 0);
  __satz_merken(n, record);
  return 1;
}

int __next(int n, char* record, int k, char* retkey) { return step('N', n, record, k, retkey); }
int __prev(int n, char* record, int k, char* retkey) { return step('P', n, record, k, retkey); }

int __eread(int mode, int n, char* record, int k, char* key, char* retkey) {
  if (!in_range(n)) return bad_number();
  if (remote(n)) blank_buffers(n, record, retkey);
  engine('S', n, k + 1, mode, 0, key, retkey, record, 0, 0);
  if (mode != 3) __satz_merken(n, record);
  return 1;
}

int __search(int n, int x, STRING outname, char* text, long value, int a, int b, char* range, int* count,
             char* kindstr, int c, int d, int from, int to) {
  if (count) *count = 0;
  if (!in_range(n)) return bad_number();
  int mode = (x != 0 ? 1 : 0) + (d != 0 ? 2 : 0);
  std::snprintf(range, 32, "%d;%d", from, to);
  dat_wert = static_cast<int>(value);
  int hfrei = hilf_frei;
  if (outname) {
    int len = outname->len;
    while (len > 0 && (outname->p[len - 1] == ' ' || outname->p[len - 1] == 0)) --len;
    outname->len = len;
    outname->p[len] = 0;
    if (len == 0 && b != 1) {
      /* A name of our own that no other program can take meanwhile: the
      ** file is made (empty, readable by its owner only) before its name is
      ** handed on. When none can be made the search fails with the reason,
      ** instead of writing to a fixed name that another program may have
      ** prepared. A search that only counts (b 1) writes no file and gets
      ** none. */
      std::string made;
      int fh = win::make_temp_file(made, "tmp");
      if (fh < 0) {
        int e = win::last_error() != 0 ? win::last_error() : win::ERR_IO;
        hilf_frei = hfrei;
        ok1 = e + kIoBase;
        ok2 = e;
        return 1;
      }
      win::close(fh);
      __zuwc(outname, made.c_str());
    }
  }
  hilf_frei = hfrei;
  if (remote(n)) {
    int L = record_length(n);
    size_t used = std::strlen(range);
    if (used < static_cast<size_t>(L)) std::memset(range + used, ' ', static_cast<size_t>(L) - used);
    range[L] = 0;
  }
  engine('H', n, kindstr ? static_cast<unsigned char>(kindstr[0]) : 0, mode, c, outname ? outname->p : nullptr,
         text, range, a, b);
  if (count) *count = dat_wert;
  return 1;
}

int __replac(int n, char* record, char* oldkeys, char* newkeys) {
  if (!in_range(n)) return bad_number();
  engine('R', n, 0, 0, puffer_fl, oldkeys, newkeys, record, 0, 0);
  return 1;
}

int __strt(int n, char* record, int k, char* key, char* retkey) {
  if (!in_range(n)) return bad_number();
  if (remote(n)) blank_buffers(n, record, retkey);
  engine('G', n, k + 1, 0, 0, key, retkey, record, 0, 0);
  __satz_merken(n, record);
  return 1;
}

int __ewrite(int n, char* record, char* keys) {
  if (!in_range(n)) return bad_number();
  engine('I', n, 0, 0, puffer_fl, nullptr, keys, record, 0, 0);
  return 1;
}

int __reorg(int n) {
  if (!in_range(n)) return bad_number();
  engine('E', n, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  return 1;
}

int __users(int n) {
  if (!in_range(n)) {
    bad_number();
    return 0;
  }
  engine('V', n, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  return dat_wert;
}

int __recno(int n) {
  if (!in_range(n)) {
    bad_number();
    return 0;
  }
  engine('A', n, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  return dat_wert;
}

int __buffer(int count, int hfrei) {
  char e7[1] = {0}, e8[1] = {0}, e9[1] = {0};
  (*xzolmtre)('Z', 0, count, &dat_wert, 0, 0, e7, e8, e9, 0, 0, &ok1, &ok2, 0);
  hilf_frei = hfrei;
  return 1;
}

int __ipath(int flag, int n, const char* dir, int hfrei) {
  int from = n, to = n;
  if (n == 999) {
    from = 1;
    to = 250;
  } else if (!in_range(n)) {
    hilf_frei = hfrei;
    return 1;
  }
  std::string p = dir ? std::string(dir).substr(0, 511) : std::string();
  while (!p.empty() && p.back() == ' ') p.pop_back();
  /* The folder ends with its separator: a path written with "/" (a
  ** POSIX path) gets a "/", one written with "\\" a "\\", so that the
  ** names built from it show one kind of separator. */
  if (!p.empty() && p.back() != '\\' && p.back() != '/' && p.back() != ':')
    p += p.find('\\') == std::string::npos ? '/' : '\\';
  for (int i = from; i <= to; ++i) {
    if (flag == 0 && datei_pfad[i]) continue;
    std::free(datei_pfad[i]);
    datei_pfad[i] = static_cast<char*>(zolm::xmalloc(p.size() + 1));
    std::memcpy(datei_pfad[i], p.c_str(), p.size() + 1);
  }
  hilf_frei = hfrei;
  return 1;
}

int __newnam(int n, const char* name, int hfrei) {
  hilf_frei = hfrei;
  auto refuse = [] {
    ok1 = -1;
    return 0;
  };
  if (!in_range(n) || !name) return refuse();
  std::string s = name;
  if (s.size() > 32) {
    for (size_t i = 32; i < s.size(); ++i) {
      if (s[i] != ' ') return refuse();
    }
    s.resize(32);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty()) return refuse();
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return refuse();
  }
  std::memcpy(iopenname[n], s.c_str(), s.size() + 1);
  ok1 = 0;
  return 1;
}

int __dsearch(int n, int x, STRING text, long maximum, int a, int b, STRING outname, STRING kindstr, int c, int d,
              int from, int to) {
  if (!in_range(n)) {
    ok1 = kNotAvailable;
    ok2 = kBadFileNumber;
    return 0;
  }
  std::vector<char> range(static_cast<size_t>(record_length(n)) + 64, 0);
  int count = 0;
  (*__xsearch[n])(n, x, outname, text ? text->p : nullptr, maximum, a, b, range.data(), &count,
                  kindstr ? kindstr->p : nullptr, c, d, from, to);
  return count;
}

}  // extern "C"
