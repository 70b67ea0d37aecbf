/*
** The database-server client: the file operations of files that lie on a
** ZOLM-Server (SERVER statement) go to it through one request routine.
**
** Method. __srv_anfrage binds to the file's server (a binding per server,
** one used at a time, the others kept with their connections open, since a
** server ends the session of a client that closes its connection; a new
** binding first checks the server's version), sends the engine call
** as the server's file request (procedure 1), answers the server's callbacks
** while the call runs, waits and asks again every 200 ms while another
** program holds the record (with a notice on the message line and the abort
** key), reacts to a connection the server ended or lost, and ends the
** session on a server when the last file there is closed. Timer 7 of the
** main window keeps the sessions alive between requests. Everything runs on
** the program's one thread: a call blocks, and the callbacks run inside it;
** a request started meanwhile (from a callback or a message) is refused.
**
** A server that comes back. The client keeps the open of every file as it
** was sent. A request that was cut off (the connection broke while it ran)
** is reported and never sent again, since the server may have run it. The
** next request connects again (the transport replaces a connection that the
** server closed before anything was sent on it). When the server then no
** longer knows the session (1251: it was restarted, or the session's
** process ended with the connection), the client opens a new session: the
** server's files are opened again with the arguments of their opens, and
** the request, which the server did not run, goes out in it. A session that
** the server ended while the connection stayed (the user removal) is
** reported as the server ended it; the next request opens a new session the
** same way. Positions and record locks of the lost session are gone: a READ
** NEXT first needs a READ or START, and a change is checked against the
** record as stored (the re-read before DELETE and WRITE).
**
** Every failure leaves a text for ERRORTEXT$ (the file layer's own error
** text): the message the client shows, the server's refusal of the secret.
**
** CONNECTION_SERVER and KILL_USER_ON_SERVER ask a server that need not hold
** any of the program's files: each composes and binds its own string binding
** from the triple it is given, calls the connection test (procedure 3) or
** the user removal (procedure 4) and frees the binding again, leaving the
** files' binding alone. Their results are the Java bridge's: 0 (connection
** test passed) or the removal's answer, the number of sessions the server
** ended; else the status of the step that failed (1700 and up: the triple
** makes no string binding; 1722 and up: the server was not reached or the
** call failed).
**
** The server is outside input: its answers are cut to the buffers they come
** back into (platform/rpc), the lock holder's name is taken only up to the
** record length, and the files it writes on this machine are confined to the
** download folder or to the output file that the request itself named.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/dfile.h"
#include "core/filescreen.h"
#include "core/registry.h"
#include "files/filetab.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/rpc.h"
#include "platform/user.h"
#include "values/zstring.h"
#include "zolm.h"

extern "C" {

char* srv_protseq[251];
char* srv_adresse[251];
char* srv_endpoint[251];
long srv_dateiwert[251];
long srv_session[251];
int srv_aus = 0;
int srv_anfrage_aktiv = 0;
int srv_lebenszeichen_sek = 10;

}  // extern "C"

namespace zfile {

namespace {

/* ---------------------------------------------------------------- state */

struct Bound {
  rpc::Binding handle = nullptr;
  char* triple[3] = {nullptr, nullptr, nullptr};
  int file = 0;
};
Bound g_bound;
/* The bindings of the other servers while the program works with one: kept
** with their connections, since a server ends the session of a client that
** closes its connection. */
std::vector<Bound> g_parked;
std::string g_identity;
bool g_timer = false;
uint64_t g_last_alive = 0;
std::string g_output; /* the output file that the running request named */
int g_status_window = 0;

/* The open of a file as it was sent to its server, to open it again in a
** new session when the server lost the old one. */
struct Oeffnung {
  bool offen = false;  /* open on its server */
  bool wieder = false; /* the session was lost: open it again first */
  int a = 0, value = 0, b = 0, c = 0, d = 0, e = 0;
  std::string text1, text2, puffer;
};
/* (made at their first use: a program without a server does not build
** them at its start) */
Oeffnung* oeffnungen() {
  static const std::unique_ptr<Oeffnung[]> t = std::make_unique<Oeffnung[]>(251);
  return t.get();
}
/* Whether a file may wait to be opened again: set with the first such file,
** cleared by a pass that leaves none, so that a call in a session that was
** never lost does not look through every file for one. */
bool g_wieder_moeglich = false;
/* The connection to the file's server broke (or was replaced) since its
** session last answered: a 1251 then means that the server lost the
** session, not that it ended it. */
bool g_getrennt[251];

char** triple_of(int n, int i) { return i == 0 ? &srv_protseq[n] : i == 1 ? &srv_adresse[n] : &srv_endpoint[n]; }

bool same_text(const char* a, const char* b) { return (!a && !b) || (a && b && std::strcmp(a, b) == 0); }

/* Whether a binding leads to the server of file n. */
bool leads_to(const Bound& b, int n) {
  for (int k = 0; k < 3; ++k) {
    if (!same_text(b.triple[k], *triple_of(n, k))) return false;
  }
  return true;
}

void release(Bound& b) {
  rpc::binding_free(&b.handle);
  for (char*& t : b.triple) {
    std::free(t);
    t = nullptr;
  }
  b.file = 0;
}

std::string server_text(int n) {
  if (n < 1 || n > 250) return "";
  return srv_adresse[n] ? srv_adresse[n] : srv_protseq[n] ? srv_protseq[n] : "";
}

/* "%s Fehler %d(k) ZOLM-Server=%s" with the text of an interrupted connection. */
std::string interrupted(int k, int code, int n) {
  char buf[600];
  std::snprintf(buf, sizeof buf, "%s Fehler %d(%d) ZOLM-Server=%s", "Die Verbindung zum ZOLM-Server ist unterbrochen.",
                code, k, server_text(n).c_str());
  return buf;
}

/* Calls f(j) for every file j on the server of file n, n included. */
template <typename F>
void fuer_server(int n, F f) {
  for (int j = 1; j <= 250; ++j) {
    if (j == n || __srv_gleich(j, n)) f(j);
  }
}

/* The session of another file on the server of file n: that of the file
** with the highest number among those that have one, 0 when none has. A
** program holds few files on servers, so most of the 250 numbers are 0:
** they are looked at eight at a time before any servers are compared. */
long session_of_server(int n) {
  for (int high = 250; high >= 1; high -= 8) {
    const int low = std::max(1, high - 7);
    long any = 0;
    for (int j = low; j <= high; ++j) any |= srv_session[j];
    if (any == 0) continue;
    for (int j = high; j >= low; --j) {
      if (j != n && srv_session[j] != 0 && __srv_gleich(j, n)) return srv_session[j];
    }
  }
  return 0;
}

/* Every call on a server says whether it got through, so the files whose
** flag already holds the answer are passed over before their servers are
** compared: memchr finds the next flag that differs, without a step per
** file. */
void getrennt_setzen(int n, bool wert) {
  if (n < 1 || n > 250) return;
  const bool* end = g_getrennt + 251;
  for (const bool* p = g_getrennt + 1; p < end; ++p) {
    p = static_cast<const bool*>(std::memchr(p, wert ? 0 : 1, static_cast<size_t>(end - p)));
    if (!p) return;
    const int j = static_cast<int>(p - g_getrennt);
    if (j == n || __srv_gleich(j, n)) g_getrennt[j] = wert;
  }
}

/* The text of a failure for ERRORTEXT$ (and the error text of the pair):
** one line, the lines of the box joined by a blank. The ";" that breaks
** the lines of a box would stand in it as a character, also in the
** run-time error box of the failed statement, which keeps ";" as it is. */
void fehlertext(int code, int detail, std::string text_oem) {
  std::replace(text_oem.begin(), text_oem.end(), ';', ' ');
  eigener_fehler(code, detail, " " + text_oem);
}

/* Whether the status of a call says that the server refused this program
** (its secret, or the lack of one), rather than that it was not reached. */
bool abgelehnt(int status) { return status == rpc::RPC_S_ACCESS_DENIED; }

/* A refusal of the secret as a second line of the message. */
std::string mit_ablehnung(std::string t, rpc::Binding h, int status) {
  if (status == rpc::RPC_S_ACCESS_DENIED) {
    std::string why = rpc::refusal_text(h);
    if (!why.empty()) t += ";" + win::utf8_to_oem(why);
  }
  return t;
}

bool any_open(bool same_server_as, int n) {
  for (int j = 1; j <= 250; ++j) {
    if (j != n && datopen[j] == 1 && srv_protseq[j] && (!same_server_as || __srv_gleich(j, n))) return true;
  }
  return false;
}

/* ---------------------------------------------------------------- the box stand-in */

int box_stand_in(const char* text, const char* buttons, const char* values) {
  std::fprintf(stderr, "Achtung: %s\n", win::oem_to_utf8(text ? text : "").c_str());
  std::fflush(stderr);
  std::string v = values ? values : "";
  size_t semi = v.rfind(';');
  return std::atoi(v.substr(semi == std::string::npos ? 0 : semi + 1).c_str());
}

/* ---------------------------------------------------------------- callbacks */

void status_window(int code, const std::string& text) {
  const std::string blanks(70, ' ');
  std::string t = text.substr(0, 68);
  const zolm::FileScreen& fs = zolm::file_screen;
  switch (code) {
    case 4:
      if (!g_status_window) g_status_window = fs.fenster_auf(text.c_str());
      break;
    case 5:
      if (!g_status_window) break;
      fs.fenster_text(4, 1, blanks.c_str());
      fs.fenster_text(3, 2, blanks.substr(0, 69).c_str());
      if (!t.empty()) fs.fenster_text(3, 2, t.c_str());
      break;
    case 6:
      fs.fenster_zu(g_status_window);
      g_status_window = 0;
      break;
    case 7:
      if (!g_status_window) break;
      fs.fenster_text(2, 2, blanks.substr(0, 69).c_str());
      fs.fenster_text(2, 2, t.c_str());
      break;
  }
}

void cb_abfrage(void*, int32_t* code, std::string& text1, std::string& text2, int32_t) {
  const int hfrei = hilf_frei;
  switch (*code) {
    case 1:
      *code = server_box.achtung((text1 + ";" + text2).c_str(), "&Ja;&Nein", "1;2");
      break;
    case 2:
      __srv_meldung(text1.c_str());
      break;
    case 3:
    case 8:
      __mess(text1.c_str());
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      status_window(*code, text1);
      break;
    default:
      break;
  }
  hilf_frei = hfrei;
  zolm::file_screen.pumpen();
}

void cb_datei(void*, const std::string& name, int32_t mode, const std::string& text) {
  rpc::client_file(name, mode, text, g_output);
  if (mode != 0) zolm::file_screen.pumpen();
}

void cb_feldinfo(void*, int32_t* count, int32_t field, std::string& type, std::string& name, int32_t* length,
                 int32_t* decimals, int32_t, int32_t) {
  *count = dbanz;
  if (field < 0 || field > dbanz || field >= zo_dblen) return;
  if (!type.empty()) type[0] = dbtyp[field];
  name = dbname[field] ? dbname[field] : "";
  *length = dblaenge[field];
  *decimals = dbnks[field];
}

void cb_werte(void*, int32_t* a, int32_t* b, int32_t) {
  *a = autoreorg_fl;
  *b = reorg_abfrage;
}

const rpc::Callbacks kCallbacks = [] {
  rpc::Callbacks c;
  c.abfrage = cb_abfrage;
  c.datei = cb_datei;
  c.feldinfo = cb_feldinfo;
  c.werte = cb_werte;
  return c;
}();

/* ---------------------------------------------------------------- one call */

/* The flags text of file n: nine digits. */
std::string flags_text(int n) {
  int v[9] = {readstep_fl, chr0_fl, read_record_fl, lockmess_fl, readlock[n], holdlock[n], share_mode(n),
              schreibrecht[n], autounlock[n]};
  std::string f(9, '0');
  for (int i = 0; i < 9; ++i) f[i] = v[i] < 0 ? '/' : static_cast<char>('0' + (v[i] > 9 ? 9 : v[i]));
  return f;
}

/* Procedure 1 with the arguments of an engine call; the answers go back into
** them. 0 or the exception code. */
int send(int op, int n, int a, int* value, int b, int c, char* text1, char* text2, char* buffer, int size, int d,
         int e, const std::string& flags, int* r1, int* r2) {
  /* kept from call to call, so that its strings keep their memory: one
  ** request runs at a time (__srv_anfrage refuses a second one) */
  static rpc::Anfrage q;
  q.op = static_cast<char>(op);
  q.n = n;
  q.dateiwert = static_cast<int32_t>(srv_dateiwert[n]);
  q.a = a;
  q.value = *value;
  q.b = b;
  q.c = c;
  q.text1 = text1;
  q.text2 = text2;
  q.record.assign(buffer, static_cast<size_t>(size));
  q.d = d;
  q.e = e;
  q.session = static_cast<int32_t>(srv_session[n]);
  q.identity = g_identity;
  q.flags = flags;
  q.keytyp = keytyp[n] ? keytyp[n] : "";
  q.ok1 = *r1;
  q.ok2 = *r2;
  q.slot = 0;
  g_output = op == 'H' ? std::string(text1) : std::string();
  int r = rpc::call_anfrage(g_bound.handle, q, kCallbacks);
  g_output.clear();
  if (r != 0 || rpc::reconnected(g_bound.handle)) getrennt_setzen(n, true);
  if (r != 0) return r;
  srv_dateiwert[n] = q.dateiwert;
  *value = q.value;
  /* What the client takes back: the returned key of a key step or read, the
  ** record (or a lock holder's name) of the record operations. The other
  ** texts stay as they are - they may be constants of the program. */
  if (std::strchr("GNPS", op)) std::memcpy(text2, q.text2.c_str(), q.text2.size() + 1);
  if (!std::strchr("AEKLOUV-p", op)) std::memcpy(buffer, q.record.data(), q.record.size());
  srv_session[n] = q.session;
  *r1 = q.ok1;
  *r2 = q.ok2;
  return 0;
}

void set_session_of_server(int n, long value) {
  for (int j = 1; j <= 250; ++j) {
    if (j == n || __srv_gleich(j, n)) srv_session[j] = value;
  }
}

/* The server of file n lost the session: its number goes, and every file
** open there is to be opened again in the next one. */
void sitzung_verloren(int n) {
  fuer_server(n, [](int j) {
    srv_session[j] = 0;
    srv_dateiwert[j] = 0;
    if (oeffnungen()[j].offen) oeffnungen()[j].wieder = g_wieder_moeglich = true;
  });
}

/* Opens the files of n's server again whose session was lost (n itself
** only when op needs it open), in the server's present session or a new
** one. 0 when all went, else the exception code of the call that failed
** (*r1 and *r2 untouched), or -1 with *r1 and *r2 the server's answer for file n
** (its open failed, or the server ended the new session at once). */
int wieder_oeffnen(int n, int op, int* r1, int* r2) {
  if (!g_wieder_moeglich) return 0;
  for (int j = 1; j <= 250; ++j) {
    Oeffnung& o = oeffnungen()[j];
    if (!o.wieder || !(j == n || __srv_gleich(j, n))) continue;
    if (j == n && op == 'K') continue;
    if (const long s = session_of_server(j); s != 0) srv_session[j] = s;
    if (dateiart[j] == 1) __db(j);
    std::string t1 = o.text1, t2 = o.text2, puffer = o.puffer;
    int value = o.value, e1 = 0, e2 = 0;
    if (int x = send('O', j, o.a, &value, o.b, o.c, t1.data(), t2.data(), puffer.data(),
                     static_cast<int>(puffer.size()) + 1, o.d, o.e, flags_text(j), &e1, &e2);
        x != 0)
      return x;
    if (e1 == 0) {
      o.wieder = false;
      continue;
    }
    if (e1 == 1251) sitzung_verloren(j);
    if (j == n || e1 == 1251) {
      *r1 = e1;
      *r2 = e2;
      return -1;
    }
  }
  g_wieder_moeglich = std::any_of(oeffnungen() + 1, oeffnungen() + 251, [](const Oeffnung& o) { return o.wieder; });
  return 0;
}

/* The record buffer of file n while a request waits for a record that
** another program holds: the record that the request sends (kept, a WRITE's
** or REWRITE's, which the locked answer overwrote with the holder's name),
** else record-length blanks. */
void wait_buffer(char* buffer, int n, const std::string& kept) {
  if (!kept.empty()) {
    std::memcpy(buffer, kept.data(), kept.size());
    return;
  }
  int L = record_length(n);
  std::memset(buffer, ' ', static_cast<size_t>(L));
  buffer[L] = 0;
}

/* The lock notice: "<holder> sperrt Datensatz in NAME seit N Sek. ...". */
void lock_notice(const char* buffer, int n, uint64_t since_ms) {
  int L = record_length(n);
  std::string holder(buffer, strnlen(buffer, static_cast<size_t>(L)));
  while (!holder.empty() && holder.back() == ' ') holder.pop_back();
  char head[1200];
  std::snprintf(head, sizeof head, "<%s> sperrt Datensatz in %s seit %d Sek. Abbruch mit ", holder.c_str(),
                iopenname[n], static_cast<int>((win::tick_count_ms() - since_ms) / 1000));
  std::string t = std::string(head) + (home_esc == 27 ? "Esc." : "HOME/Pos1.");
  __hinweis(t.c_str());
}

/* 200 ms between two attempts. After a notice the wait lets input in and
** looks for the abort key: true when it came. */
bool pause_200(bool watch_keys) {
  uint64_t until = win::tick_count_ms() + 200;
  if (!watch_keys) {
    win::sleep_ms(200);
    return false;
  }
  for (;;) {
    if (zolm::file_screen.abbruch()) return true;
    uint64_t now = win::tick_count_ms();
    if (now >= until) return false;
    zolm::file_screen.eingabe_abwarten(static_cast<int>(until - now));
  }
}

}  // namespace

ServerBox server_box_defaults() { return {box_stand_in}; }

ServerBox server_box = server_box_defaults();

namespace {

bool on_server(int n) { return n >= 1 && n <= 250 && srv_protseq[n] != nullptr; }

bool lebenszeichen_vom_timer() {
  g_timer = false;
  __lebenszeichen();
  return g_timer;
}

}  // namespace

void server_client_anmelden() {
  server_client.on_server = on_server;
  server_client.anfrage = __srv_anfrage;
  zolm::file_services.lebenszeichen = lebenszeichen_vom_timer;
}

}  // namespace zfile

using namespace zfile;

extern "C" {

int __srv_gleich(int i, int j) {
  if (i < 1 || i > 250 || j < 1 || j > 250) return 0;
  for (int k = 0; k < 3; ++k) {
    if (!same_text(*triple_of(i, k), *triple_of(j, k))) return 0;
  }
  return 1;
}

int __srv_loesen(void) {
  release(g_bound);
  /* a program that leaves the servers lets go of every one */
  if (srv_aus == 1) {
    for (Bound& b : g_parked) release(b);
    g_parked.clear();
  }
  return 1;
}

int __srv_meldung(const char* text) {
  server_box.achtung(text ? text : "", "&OK", "1");
  return 1;
}

/* The question after a connection to file n's server failed: no
** connection, or (refused) the server refused this program; Ja ends the
** program. */
static void trennung_fragen(int n, bool refused) {
  if (srv_aus == 1) return;
  const std::string t = (refused ? "Der ZOLM-Server " + server_text(n) + " hat die Verbindung abgelehnt."
                                 : "Es besteht keine Verbindung zum ZOLM-Server " + server_text(n) + ".") +
                        ";Soll das Programm beendet werden ?";
  if (server_box.achtung(t.c_str(), "&Ja;&Nein", "1;2") == 1) {
    srv_aus = 1;
    __srv_loesen();
    __indcl(1);
  }
}

int __srv_trennung(int n) {
  trennung_fragen(n, false);
  return 1;
}

int __srv_binden(int n) {
  if (srv_aus == 1 || n < 1 || n > 250) return 0;
  if (g_bound.handle) {
    if (leads_to(g_bound, n)) return 1;
    g_parked.push_back(g_bound);
    g_bound = Bound{};
  }
  for (size_t i = 0; i < g_parked.size(); ++i) {
    if (!leads_to(g_parked[i], n)) continue;
    /* the server's binding again: its version was checked when it was made */
    g_bound = g_parked[i];
    g_bound.file = n;
    g_parked.erase(g_parked.begin() + static_cast<long>(i));
    return 2;
  }
  std::string sb;
  if (int r = rpc::compose(srv_protseq[n], srv_adresse[n], srv_endpoint[n], &sb); r != 0) {
    ok1 = 1200;
    ok2 = r;
    return 0;
  }
  if (int r = rpc::binding_from_string(sb, &g_bound.handle); r != 0) {
    ok1 = 1201;
    ok2 = r;
    return 0;
  }
  for (int k = 0; k < 3; ++k) g_bound.triple[k] = *triple_of(n, k) ? __xstrdup(*triple_of(n, k)) : nullptr;
  g_bound.file = n;
  int32_t version = 0;
  if (int r = rpc::call_version(g_bound.handle, &version); r != 0) {
    getrennt_setzen(n, true);
    char t[200];
    std::snprintf(t, sizeof t, "Fehler %d %d beim Zugriff auf den ZOLM-Server.", 1202, r);
    const std::string text = mit_ablehnung(t, g_bound.handle, r);
    fehlertext(1202, r, text);
    __srv_meldung(text.c_str());
    trennung_fragen(n, abgelehnt(r));
    __srv_loesen();
    return 0;
  }
  if (version / 10 != servver / 10) {
    char t[400];
    std::snprintf(t, sizeof t, OEM("Dieses Programm benötigt ZOLM-Server Version %.1fx.;%s %.2f.;%s"),
                  servver / 10 / 10.0, "Der gefundene ZOLM-Server hat Version", version / 100.0,
                  "Das Programm wird beendet.");
    __srv_meldung(t);
    srv_aus = 1;
    __srv_loesen();
    __indcl(1);
    return 0;
  }
  return 2;
}

int __lebenszeichen_timer(int on) {
  if (!on) {
    if (g_timer) zolm::file_screen.lebenszeichen_takt(0);
    g_timer = false;
    return 1;
  }
  if (g_timer) return 1;
  if (srv_lebenszeichen_sek < 1) srv_lebenszeichen_sek = 1;
  g_timer = zolm::file_screen.lebenszeichen_takt(static_cast<unsigned>(srv_lebenszeichen_sek) * 1000u);
  return 1;
}

int __lebenszeichen(void) {
  if (srv_aus == 1) return 1;
  __lebenszeichen_timer(0);
  g_last_alive = win::tick_count_ms();
  const int before = g_bound.file;
  bool first = true;
  for (int i = 1; i <= 250 && srv_aus == 0; ++i) {
    if (datopen[i] != 1 || !srv_protseq[i] || !srv_adresse[i]) continue;
    int r = __srv_binden(i);
    if ((r == 2 || first) && g_bound.handle) {
      int x = rpc::call_lebenszeichen(g_bound.handle, static_cast<int32_t>(srv_session[i]));
      if (x != 0 || rpc::reconnected(g_bound.handle)) getrennt_setzen(i, true);
      if (x != 0) {
        int named = i == 1 && before ? before : i;
        __srv_meldung(interrupted(4, x, named).c_str());
        trennung_fragen(named, abgelehnt(x));
      }
    }
    first = false;
  }
  if (before && srv_aus == 0) __srv_binden(before);
  __lebenszeichen_timer(1);
  return 1;
}

int __srv_anfrage(int op, int n, int a, int* value, int b, int c, char* text1, char* text2, char* buffer, int d,
                  int e, int* r1, int* r2) {
  int size;
  if (std::strchr("AEKLOUV", op)) {
    size = static_cast<int>(std::strlen(buffer)) + 1;
  } else {
    size = record_length(n) + 1;
    buffer[size - 1] = 0;
  }
  if (srv_aus == 1 && op != 'K') {
    *r1 = 1203;
    *r2 = 0;
    return 1;
  }
  if (srv_anfrage_aktiv) {
    *r1 = 1205;
    *r2 = 0;
    return 1;
  }
  srv_anfrage_aktiv = 1;
  dateiop_fl = 1;
  auto finish = [] {
    srv_anfrage_aktiv = 0;
    dateiop_fl = 0;
    return 1;
  };
  if (g_identity.empty()) {
    std::string user = win::user_name().substr(0, 64), host = win::computer_name().substr(0, 127);
    std::string prog = e_progname && e_progname->p ? std::string(e_progname->p, static_cast<size_t>(e_progname->len)) : "";
    g_identity = host + " " + user + " " + prog;
    g_last_alive = win::tick_count_ms();
  }
  if (__srv_binden(n) == 0) {
    if (srv_aus == 0) {
      if (ok1 != 1202) fehlertext(ok1, ok2, "Fehler connect server");
      __srv_meldung("Fehler connect server");
    }
    *r1 = ok1;
    *r2 = ok2;
    return finish();
  }
  __lebenszeichen_timer(0);
  const std::string flags = flags_text(n);
  if (dateiart[n] == 1) __db(n);
  /* the open as it is sent, to open the file again in a new session */
  Oeffnung oeffnung;
  if (op == 'O') oeffnung = Oeffnung{true, false, a, *value, b, c, d, e, text1, text2, buffer};
  /* a close of a file whose session was lost: the server has it closed */
  bool ohne_anfrage = op == 'K' && oeffnungen()[n].wieder;
  bool shown = false, locked = false, nochmal = false;
  /* A change sends its record again after each locked answer: kept here
  ** (its room kept from request to request, which run one at a time) */
  static std::string kept;
  kept.clear();
  if (op == 'I' || op == 'R') kept.assign(buffer, static_cast<size_t>(size));
  uint64_t lock_start = 0, last_notice = 0;
  /* The exception of a call: reported, never sent again. */
  auto ausnahme = [&](int x) {
    *r1 = 1202;
    *r2 = x;
    char t[600];
    if (op == 'O')
      std::snprintf(t, sizeof t, "Fehler %d beim Aufbau der Verbindung zum ZOLM-Server: %s", x, server_text(n).c_str());
    else
      std::snprintf(t, sizeof t, "%s", interrupted(1, x, n).c_str());
    const std::string text = mit_ablehnung(t, g_bound.handle, x);
    fehlertext(1202, x, text);
    if (srv_aus == 0) {
      __srv_meldung(text.c_str());
      trennung_fragen(n, abgelehnt(x));
    }
    return finish();
  };
  for (;;) {
    *r1 = *r2 = 0;
    if (ohne_anfrage) break;
    if (win::tick_count_ms() - g_last_alive >= static_cast<uint64_t>(srv_lebenszeichen_sek < 1 ? 1 : srv_lebenszeichen_sek) * 1000u)
      __lebenszeichen();
    if (const long s = session_of_server(n); s != 0) srv_session[n] = s;
    if (!g_bound.handle && __srv_binden(n) == 0) {
      *r1 = ok1;
      *r2 = ok2;
      return finish();
    }
    if (int w = wieder_oeffnen(n, op, r1, r2); w > 0) {
      return ausnahme(w);
    } else if (w < 0) {
      if (*r1 == 1251 && srv_aus == 0) {
        std::string t = "Die Verbindung zum ZOLM-Server " + server_text(n) + " wurde getrennt.";
        fehlertext(*r1, *r2, t);
        __srv_meldung(t.c_str());
        __srv_trennung(n);
      }
      break;
    }
    const long gesendet = srv_session[n];
    if (int x = send(op, n, a, value, b, c, text1, text2, buffer, size, d, e, flags, r1, r2); x != 0) return ausnahme(x);
    if (read_record_fl == 0 && std::strchr("GNPS", op)) __zuwc(e_indexkey, buffer);
    if (*r1 == 1251 && gesendet != 0) {
      /* The server does not know the session (any more): it did not run
      ** the request. After a lost connection it lost the session (it was
      ** restarted): a new session takes the files and the request. */
      const bool verloren = g_getrennt[n];
      sitzung_verloren(n);
      getrennt_setzen(n, false);
      if (verloren && op == 'K') {
        /* the file went with the session: closed */
        ohne_anfrage = true;
        *r1 = *r2 = 0;
        break;
      }
      if (verloren && !nochmal && srv_aus == 0) {
        nochmal = true;
        continue;
      }
    } else if (*r1 != 1251) {
      getrennt_setzen(n, false);
    }
    if (*r1 == 1251 && srv_aus == 0) {
      std::string t = "Die Verbindung zum ZOLM-Server " + server_text(n) + " wurde getrennt.";
      fehlertext(*r1, *r2, t);
      __srv_meldung(t.c_str());
      __srv_trennung(n);
    }
    if (!(*r1 == 1299 && *r2 == 1299)) break;
    /* another program holds the record: ask again every 200 ms */
    uint64_t now = win::tick_count_ms();
    if (!locked) {
      locked = true;
      lock_start = last_notice = now;
    }
    /* A lock wait time of 0 shows the notice at the default interval, so
    ** that the user sees why the program waits and can end the wait. */
    uint64_t every = static_cast<uint64_t>(zolm::lock_wartezeit() > 0 ? zolm::lock_wartezeit() : 5) * 1000u;
    bool abort = false;
    if (now - last_notice >= every) {
      lock_notice(buffer, n, lock_start);
      shown = true;
      last_notice = now;
      wait_buffer(buffer, n, kept);
      abort = zolm::file_screen.abbruch() != 0;
    } else {
      abort = pause_200(shown);
      wait_buffer(buffer, n, kept);
    }
    if (abort) {
      __mess("");
      int v = *value;
      if (int x = send('p', n, a, &v, b, c, text1, text2, buffer, size, d, e, flags, r1, r2); x != 0) {
        if (srv_aus == 0) {
          __srv_meldung(interrupted(2, x, n).c_str());
          trennung_fragen(n, abgelehnt(x));
        }
        *r1 = 1901;
        *r2 = 13;
        return finish();
      }
      *r1 = 1901;
      *r2 = 13;
      __lebenszeichen_timer(1);
      return finish();
    }
  }
  if (shown) __mess("");
  if (op == 'O' && *r1 == 0) oeffnungen()[n] = oeffnung;
  if (op == 'K' || (op == 'O' && *r1 != 0)) {
    oeffnungen()[n] = Oeffnung{};
    datopen[n] = 0;
    if (any_open(true, n)) {
      __lebenszeichen_timer(1);
      return finish();
    }
    int v = 0, s1 = *r1, s2 = *r2, e1 = 0, e2 = 0;
    /* a session that the server lost needs no end */
    int x = g_bound.handle && !ohne_anfrage ? send('-', n, a, &v, b, c, text1, text2, buffer, size, d, e, flags, &e1, &e2) : 0;
    if (x != 0 && srv_aus == 0) {
      __srv_meldung(interrupted(3, x, n).c_str());
      trennung_fragen(n, abgelehnt(x));
    }
    __srv_loesen();
    set_session_of_server(n, 0);
    *r1 = s1;
    *r2 = s2;
    if (any_open(false, n)) __lebenszeichen_timer(1);
    return finish();
  }
  __lebenszeichen_timer(1);
  return finish();
}

/* The triple of a server statement: its texts without trailing blanks, as
** SERVER keeps them. */
static std::string triple_text(STRING s) {
  std::string t = zolm::text_of(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

/* Procedure 3 (remove false) or 4 on a binding of its own to the server of
** the triple: 0 or the answer of procedure 4, else the failed step's status. */
static int probe_server(STRING protseq, STRING address, STRING endpoint, bool remove, int number, STRING text) {
  std::string binding;
  int result = rpc::compose(triple_text(protseq).c_str(), triple_text(address).c_str(), triple_text(endpoint).c_str(),
                            &binding);
  rpc::Binding h = nullptr;
  if (result == 0) result = rpc::binding_from_string(binding, &h);
  if (result == 0) {
    int32_t answer = 0;
    int x = remove ? rpc::call_user_beenden(h, number, zolm::text_of(text), &answer) : rpc::call_verbindung(h, &answer);
    result = x != 0 ? x : remove ? answer : 0;
  }
  rpc::binding_free(&h);
  return result;
}

int __connection_server(STRING protseq, STRING address, STRING endpoint) {
  return probe_server(protseq, address, endpoint, false, 0, pnull);
}

int __kill_user_on_server(STRING protseq, STRING address, STRING endpoint, int number, STRING text) {
  return probe_server(protseq, address, endpoint, true, number, text);
}

int __iserver(int n, char* protseq, char* address, char* endpoint, int hfrei) {
  int from = n, to = n;
  if (n == 999) {
    from = 1;
    to = 250;
  }
  if (from >= 1 && to <= 250) {
    const char* in[3] = {protseq, address, endpoint};
    for (int i = from; i <= to; ++i) {
      for (int k = 0; k < 3; ++k) {
        std::string t = in[k] ? in[k] : "";
        while (!t.empty() && t.back() == ' ') t.pop_back();
        char** slot = triple_of(i, k);
        std::free(*slot);
        *slot = t.empty() ? nullptr : __xstrdup(t.c_str());
      }
    }
  }
  hilf_frei = hfrei;
  return 1;
}

}  // extern "C"
