/*
** The browse table in this process on the headless display with a main
** window, over a Zolmtree file of 100 articles (number 000001..000100, the
** name "Artikel n", a price with two decimals), each browse run on queued
** key codes. The tests bind their own routines to the browse's events
** (F1 looks at the window: the text of its rows, the cursor line, the field
** variables), as a program binds macros with ON SELECT(...).
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/buttonbar.h"
#include "core/drawlist.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/browse.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "testsupport/start.h"
#include "zolm.h"
#include "runtime/masks/tests/popupmenue.h"

using namespace zolm;

extern "C" {
extern int (*zolm_test_key)(int datnr, int keynr, char* keyfeld);
extern int (*zolm_test_wdaten)(int zugriff, int datnr);
extern int (*zolm_test_ldaten)(int zugriff, int datnr, char* datstr);
void zolm_test_program_init(int table_size);
}

namespace {

const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

/* ---------------------------------------------------------------- the file */

STRING d_1[4]; /* 1 number (6), 2 name (16), 3 price (7, 2 decimals) */

int lwdat1(int typ, int zugriff, char* datstr) {
  __mov(zugriff, 1, 29, typ, 0, 0, d_1, datstr, 3, 6, 16, 7);
  return 1;
}
int ldaten(int zugriff, int datnr, char* datstr) { return datnr == 1 ? lwdat1(1, zugriff, datstr) : 1; }
int wdaten(int zugriff, int datnr) { return datnr == 1 ? lwdat1(2, zugriff, daten) : 1; }
int key(int datnr, int keynr, char* keyfeld) {
  if (datnr != 1) return __dynkey(datnr, keynr, keyfeld);
  if (keynr != 0) return -1;
  _cat(keyfeld, d_1[1]->p, CHNULL);
  __konv(keyfeld, 1, 1);
  return 0;
}

std::string text(STRING v) { return std::string(v->p, static_cast<size_t>(v->len)); }
std::string nummer(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%06d", n);
  return b;
}

/* ---------------------------------------------------------------- looks */

struct Blick {
  int ebene = -1, pos = 0;
  int sperren = 0; /* record locks held when the macro began */
  std::vector<std::string> reihen;
  std::string kopf; /* row 1 of the header's window below the lines' window */
  std::string nr, name;
};
std::vector<Blick> blicke;
std::function<void()> im_makro;
int sprung = 0;
std::vector<int> endmakro_werte;



std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

int ansehen(int) {
  Blick b;
  b.sperren = lotabakt + 1;
  b.ebene = wtiefe;
  b.pos = zo_sel_pos;
  const int spalten = wlevel[wtiefe].spalten;
  for (int r = 1; r <= wlevel[wtiefe].zeilen; ++r) {
    std::string z(static_cast<size_t>(spalten), ' ');
    textzeile(wtiefe, r, z.data(), spalten);
    b.reihen.push_back(trim(z));
  }
  if (wtiefe >= 2 && wlevel[wtiefe].unteres) {
    const int unten = wlevel[wtiefe - 1].spalten;
    std::string z(static_cast<size_t>(unten), ' ');
    textzeile(wtiefe - 1, 1, z.data(), unten);
    b.kopf = trim(z);
  }
  __rdsel(&sprung);
  b.nr = text(d_1[1]);
  b.name = trim(text(d_1[2]));
  blicke.push_back(b);
  if (im_makro) im_makro();
  return 1;
}

int makros(int n) {
  endmakro_werte.push_back(n * 1000 + static_cast<int>(sel_ergebnis));
  return 1;
}

std::string verzeichnis;
const char* titel = "Artikel"; /* the browse's window title ("" the current window) */
int markfeld = 0;              /* the field whose non-blank value marks a line */

/* The number a table row begins with (the article number column). */
int erste_zahl(const std::string& reihe) { return std::atoi(reihe.c_str()); }

class Browse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    zolm_test::programm_einmal_starten("/opt/zolm/browsetest");
    char tmpl[] = "/tmp/zolm-browse-XXXXXX";
    verzeichnis = mkdtemp(tmpl);
    zolm_test_program_init(1000);
    zolm_test_key = key;
    zolm_test_ldaten = ldaten;
    zolm_test_wdaten = wdaten;
    daten = static_cast<char*>(std::calloc(256, 1));
    daten2 = static_cast<char*>(std::calloc(256, 1));
    zo_suchkey = static_cast<char*>(std::calloc(2069, 1));
    zo_retkey = static_cast<char*>(std::calloc(2069, 1));
    zo_hilfkey = static_cast<char*>(std::calloc(2069, 1));
    zo_datenlen = 256;
    datei_max = 1;
    __xiopen[1] = __iopen;
    __xiclose[1] = __iclose;
    __xunlok[1] = __unlok;
    __xlok[1] = __lok;
    __xdelete[1] = __delete;
    __xnext[1] = __next;
    __xprev[1] = __prev;
    __xread[1] = __eread;
    __xsearch[1] = __search;
    __xreplac[1] = __replac;
    __xstart[1] = __strt;
    __xwrite[1] = __ewrite;
    __xreorg[1] = __reorg;
    __xusers[1] = __users;
    __xrecno[1] = __recno;
    __dinit(0, d_1, 6, 16, -7, 0);
    __finit(1, 3);
    ginit = 1;
    std::strcpy(iopenname[1], "ARTIKEL");
    datei_typ[1] = 'E';
    _move(ifilename[1]->p, 0, 7, iopenname[1], 0);
    __ipath(0, 1, verzeichnis.c_str(), hilf_frei);
    datensatz_laenge[1] = 29;
    keytyp[1] = const_cast<char*>("1");
    keytyp2[1] = const_cast<char*>("A,1,6;");
    char st[] = "29|6\x7f" "1}6";
    char fl[] = "NXXXXXXXXXXXXXXXXXXXX";
    /* shared, with record locks on reads: the browse must hold none while
    ** it waits for a key */
    openmode[1] = 1;
    readlock[1] = 1;
    autounlock[1] = 1;
    (*__xiopen[1])(1, 1, 0, 1, 1024, st, fl, 1);
    ASSERT_EQ(ok1, 0) << ok2;
    datopen[1] = 1;
    for (int n = 1; n <= 100; ++n) {
      __zuwc(d_1[1], nummer(n).c_str());
      __zuwc(d_1[2], ("Artikel " + std::to_string(n) + std::string(16, ' ')).substr(0, 16).c_str());
      char preis[8];
      std::snprintf(preis, sizeof preis, "%07d", n * 125);
      __zuwc(d_1[3], preis);
      __dwr(0, 1);
      ASSERT_EQ(ok1, 0) << n << ": " << ok2;
    }
    /* opened again as a program finds it, shared */
    __iclose(1);
    datopen[1] = 0;
    (*__xiopen[1])(0, 1, 0, 1, 1024, st, fl, 1);
    ASSERT_EQ(ok1, 0) << ok2;
    datopen[1] = 1;
  }
  static void TearDownTestSuite() {
    if (datopen[1] == 1) __iclose(1);
    datopen[1] = 0;
    std::filesystem::remove_all(verzeichnis);
  }
  void SetUp() override {
    __wclear();
    clear_queues();
    __pump();
    clear_queues();
    hilf_frei = 0;
    blicke.clear();
    endmakro_werte.clear();
    im_makro = nullptr;
    wx = wy = 0;
    windowpos_fl = 1;
    windmax = 50;
    seldouble_fl = 1;
    select_search_fl = 1;
    select_ascending_fl = 1;
    select_vert_fl = 1;
    select_ymax = 0;
    zo_sel_fixcolumns = 0;
    sprung = 0;
    titel = "Artikel";
    markfeld = 0;
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
    binden(101);
    setzen(1, "", 0);
  }
  void TearDown() override {
    __wclear();
    __pump();
    clear_queues();
    im_makro = nullptr;
  }
  static void binden(int ev) {
    gfunkma[ev] = ansehen;
    gfunknr[ev] = 1;
  }
  static void setzen(int n, const char* name, int preis) {
    __zuwc(d_1[1], nummer(n).c_str());
    __zuwc(d_1[2], (std::string(name) + std::string(16, ' ')).substr(0, 16).c_str());
    char p[8];
    std::snprintf(p, sizeof p, "%07d", preis);
    __zuwc(d_1[3], p);
  }
  static void tasten(std::initializer_list<int> k) {
    for (int c : k) tast_code(c);
  }
  /* A WAIT browse of page 10 over number, name and price, from the key in
  ** the field variables. */
  static int browse(int wait = 1, int done_macro = 0, const char* header = "", int prefix = 0) {
    select_ymax = 10;
    return __sel(&sprung, makros, wait, done_macro, -1, 1, 1, d_1, 0, prefix, __konst(titel), __konst(header), 7,
                 __konst(""), 1, 3, const_cast<char*>(","), __konst(""), 0, markfeld, 2, 1, 0, 0, 2, -1, 0, 3, 2, 0, 0);
  }
};

}  // namespace

TEST_F(Browse, TypingFourTwoPutsTheFirstKeyNotBelow42OnLineOne) {
  /* With ZOLM_SNAPSHOTS set the screen is kept for a look at it. */
  if (const char* d = std::getenv("ZOLM_SNAPSHOTS")) {
    const std::string png = std::string(d) + "/browse42.png";
    im_makro = [png] { win::automation::snapshot_png(png.c_str()); };
  }
  tasten({'4', '2', 1059, 13});
  EXPECT_EQ(browse(), 1);
  ASSERT_EQ(blicke.size(), 1u);
  const Blick& b = blicke[0];
  EXPECT_EQ(b.ebene, 1);
  ASSERT_EQ(b.reihen.size(), 10u);
  EXPECT_EQ(erste_zahl(b.reihen[0]), 42) << b.reihen[0];
  EXPECT_NE(b.reihen[0].find("Artikel 42"), std::string::npos) << b.reihen[0];
  EXPECT_EQ(erste_zahl(b.reihen[9]), 51);
  EXPECT_NE(b.reihen[9].find("63,75"), std::string::npos) << "the price with the decimal comma: " << b.reihen[9];
  EXPECT_EQ(text(d_1[1]), "000042") << "Return loads the chosen record";
  EXPECT_EQ(trim(text(d_1[2])), "Artikel 42");
  EXPECT_EQ(wtiefe, 0) << "the browse's window is closed";
  EXPECT_EQ(sel_aktiv, 0);
  EXPECT_EQ(b.sperren, 0) << "no record lock is held while the browse waits for keys";
}

namespace {

/* A timer that fires while the browse waits for a key looks, through an
** open file description of its own, for any lock on the data file, then
** queues RETURN. -1: the data file was not found. */
int g_gesperrt = -2;

void sperre_pruefen(win::HWND w, win::UINT, win::UINT_PTR id, win::DWORD) {
  win::KillTimer(w, id);
  g_gesperrt = -1;
  for (const auto &e : std::filesystem::directory_iterator(verzeichnis)) {
    if (e.path().has_extension()) continue;
    const int fd = win::sopen(e.path().string(), win::OF_READ, win::SH_DENYNO);
    if (fd < 0) continue;
    g_gesperrt = win::range_locked(fd, 0, int64_t{1} << 40);
    win::close(fd);
  }
  tast_code(13);
}

}  // namespace

TEST_F(Browse, NoRecordLockIsSeenFromAnotherOpenWhileTheBrowseWaits) {
  struct Fall {
    const char *name;
    std::vector<int> keys;
    const char *gewaehlt;
  } faelle[] = {
      {"the first page", {}, "000001"},
      {"after a page down", {1081}, "000011"},
      {"after a move over the page end and back", {1081, 1081, 1080, 1072}, "000021"},
  };
  /* the settings under which a read keeps its record locked */
  struct Sperrart {
    int halten, auto_frei;
  } arten[] = {{1, 1}, {0, 0}};
  const int halten = holdlock[1], auto_frei = autounlock[1];
  for (const Sperrart &a : arten) {
    for (const Fall &f : faelle) {
      holdlock[1] = a.halten;
      autounlock[1] = a.auto_frei;
      g_gesperrt = -2;
      setzen(1, "", 0);
      for (int k : f.keys) tast_code(k);
      ASSERT_NE(win::SetTimer(haupt_hwnd, 4711, 30, sperre_pruefen), 0u);
      EXPECT_EQ(browse(), 1) << f.name;
      EXPECT_EQ(g_gesperrt, 0) << f.name << " (hold " << a.halten << ", auto-unlock " << a.auto_frei
                               << "): a record lock was held during the key wait";
      EXPECT_EQ(text(d_1[1]), f.gewaehlt) << f.name;
      __unlok(1);
      clear_queues();
    }
  }
  holdlock[1] = halten;
  autounlock[1] = auto_frei;
}

TEST_F(Browse, EscAnswersZeroAndPutsTheFieldsBack) {
  setzen(7, "vorher", 5);
  tasten({1080, 1080, 1059, 27});
  EXPECT_EQ(browse(), 0);
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_EQ(erste_zahl(blicke[0].reihen[0]), 7) << "the page starts at the key in the fields";
  EXPECT_EQ(blicke[0].pos, 3);
  EXPECT_EQ(blicke[0].nr, "000009") << "a macro sees the cursor line's record";
  EXPECT_EQ(text(d_1[1]), "000007");
  EXPECT_EQ(trim(text(d_1[2])), "vorher");
  EXPECT_EQ(text(d_1[3]), "0000005");
}

TEST_F(Browse, KeysMoveThePageAndStopAtTheEnds) {
  struct Fall {
    const char* name;
    int start;
    std::vector<int> keys;
    const char* erster;  /* number on line 1 when F1 looks */
    int pos;             /* the cursor line then */
    const char* gewaehlt;
  } faelle[] = {
      {"Return on the first line", 1, {}, "000001", 1, "000001"},
      {"PgDn shows the next page", 1, {1081}, "000011", 1, "000011"},
      {"PgUp at the start stays on the first page", 1, {1073}, "000001", 1, "000001"},
      {"Up on line 1 of the first page stays", 1, {1072}, "000001", 1, "000001"},
      {"Down over the last line scrolls by one", 1, {1081, 1081, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080,
                                                     1080},
       "000022", 10, "000031"},
      {"PgDn at the end stays on the last page", 91, {1081, 1081}, "000091", 1, "000091"},
      {"Down on the last record stays", 91, {1081, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080},
       "000091", 10, "000100"},
      {"Up after the end reads back over the page", 91, {1081, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080,
                                                         1072, 1072, 1072, 1072, 1072, 1072, 1072, 1072, 1072, 1072},
       "000090", 1, "000090"},
      {"PgUp from the second page", 11, {1073}, "000001", 10, "000010"},
      {"a start key near the end shows the records from it", 95, {}, "000095", 1, "000095"},
  };
  for (const Fall& f : faelle) {
    hilf_frei = 0;
    blicke.clear();
    setzen(f.start, "", 0);
    for (int k : f.keys) tast_code(k);
    tasten({1059, 13});
    EXPECT_EQ(browse(), 1) << f.name;
    ASSERT_EQ(blicke.size(), 1u) << f.name;
    EXPECT_EQ(erste_zahl(blicke[0].reihen[0]), std::atoi(f.erster)) << f.name;
    EXPECT_EQ(blicke[0].pos, f.pos) << f.name;
    EXPECT_EQ(blicke[0].nr, f.gewaehlt) << f.name << ": READSELECT reads the cursor line's record";
    EXPECT_EQ(text(d_1[1]), f.gewaehlt) << f.name;
    EXPECT_EQ(wtiefe, 0) << f.name;
    clear_queues();
  }
}

TEST_F(Browse, NoRecordAtTheStartKeyAnswersMinusOneWithoutAWindow) {
  setzen(101, "", 0);
  EXPECT_EQ(browse(), -1);
  EXPECT_EQ(wtiefe, 0);
  EXPECT_EQ(sel_aktiv, 0);
  EXPECT_EQ(text(d_1[1]), "000101") << "the fields are as before";
}

TEST_F(Browse, NowaitReturnsAtOnceAndRunsItsMacroAtTheEnd) {
  EXPECT_EQ(browse(0, 7), 0);
  EXPECT_EQ(wtiefe, 1) << "the browse stays on the screen";
  EXPECT_EQ(sel_aktiv, 1);
  EXPECT_TRUE(endmakro_werte.empty());
  EXPECT_EQ(__key_dispatch(1080), 997);
  EXPECT_TRUE(endmakro_werte.empty());
  EXPECT_EQ(__key_dispatch(13), 997);
  EXPECT_EQ(sel_aktiv, 0);
  ASSERT_EQ(endmakro_werte.size(), 1u);
  EXPECT_EQ(endmakro_werte[0], 7001) << "the completion macro gets the result 1";
  EXPECT_EQ(text(d_1[1]), "000002");
}

namespace {

/* The macro of ON SELECT(F2): READSELECT, SELEDIT$ on the name of the
** cursor line, then WRITE when the input was not left with Esc. */
int edt_frf[2] = {0, 0};
int edt_callmask = 0, edt_mnr = 0, edt_fenr = 0, edt_nextfld = 0;
int edt_funkma[44];
char* edt_funkte[44];
std::vector<std::string> edt_ergebnisse;
int edt_feld = 2;

int bearbeiten(int) {
  __rdsel(&sprung);
  STRING r = __seledt(edt_frf, &edt_callmask, &sprung, &edt_mnr, &edt_fenr, &edt_nextfld, edt_funkma, edt_funkte,
                      makros, 1, edt_feld, 0, 1);
  edt_ergebnisse.push_back(text(r));
  if (r->len > 0 && r->p[0] != 27) __dwr(0, 1);
  return 1;
}

}  // namespace

TEST_F(Browse, AnInPlaceEditWritesTheRecord) {
  gfunkma[102] = bearbeiten;
  gfunknr[102] = 1;
  edt_ergebnisse.clear();
  edt_feld = 2;
  setzen(3, "", 0);
  /* F2 edits the name of article 3: its 9 characters are taken back and
  ** "Schraube" typed; F1 looks at the line; Esc ends the browse. */
  tasten({1060, 8, 8, 8, 8, 8, 8, 8, 8, 8, 'S', 'c', 'h', 'r', 'a', 'u', 'b', 'e', 13, 1059, 27});
  EXPECT_EQ(browse(), 0);
  ASSERT_EQ(edt_ergebnisse.size(), 1u);
  EXPECT_EQ(trim(edt_ergebnisse[0]), "Schraube");
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_NE(blicke[0].reihen[0].find("Schraube"), std::string::npos) << blicke[0].reihen[0];
  EXPECT_EQ(blicke[0].name, "Schraube") << "READSELECT reads the written record";
  /* the record on the file */
  setzen(3, "", 0);
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(trim(text(d_1[2])), "Schraube");
  /* put it back for the other tests */
  __zuwc(d_1[2], "Artikel 3       ");
  __dwr(0, 1);
}

TEST_F(Browse, AnInPlaceEditOfAFieldThatIsNoColumnOrLeftWithEscChangesNothing) {
  gfunkma[102] = bearbeiten;
  gfunknr[102] = 1;
  edt_ergebnisse.clear();
  edt_feld = 7;
  tasten({1060, 1059, 27});
  EXPECT_EQ(browse(), 0);
  ASSERT_EQ(edt_ergebnisse.size(), 1u);
  EXPECT_EQ(edt_ergebnisse[0], "") << "a field without a column gives the empty string";
  edt_ergebnisse.clear();
  blicke.clear();
  edt_feld = 2;
  tasten({1060, 'X', 27, 1059, 27});
  EXPECT_EQ(browse(), 0);
  ASSERT_EQ(edt_ergebnisse.size(), 1u);
  EXPECT_EQ(edt_ergebnisse[0], "\x1b") << "Esc gives the Esc string";
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_NE(blicke[0].reihen[0].find("Artikel 1"), std::string::npos) << blicke[0].reihen[0];
}

namespace {

/* ON SELECT MACRO: the record hook's answer by article number. */
std::function<int(int)> antwort_fuer;
int satzhaken(int) {
  if (antwort_fuer) sel_antwort = antwort_fuer(std::atoi(text(d_1[1]).c_str()));
  return 1;
}

}  // namespace

TEST_F(Browse, TheRecordHookSkipsStopsOrEndsTheBrowse) {
  gfunkma[93] = satzhaken;
  gfunknr[93] = 1;
  struct Fall {
    const char* name;
    std::function<int(int)> antwort;
    std::vector<int> keys;
    int ergebnis;
    int erster, pos;
    const char* gewaehlt;
  } faelle[] = {
      {"every second record skipped", [](int n) { return n % 2 ? 0 : 1; }, {1080}, 1, 2, 2, "000004"},
      {"stop at the fifth record: four lines, Down on the fourth beeps", [](int n) { return n >= 5 ? 99 : 1; },
       {1080, 1080, 1080, 1080, 1081}, 1, 1, 4, "000004"},
      {"no record taken", [](int) { return 0; }, {}, -1, 0, 0, nullptr},
  };
  for (const Fall& f : faelle) {
    hilf_frei = 0;
    blicke.clear();
    antwort_fuer = f.antwort;
    setzen(1, "", 0);
    for (int k : f.keys) tast_code(k);
    tasten({1059, 13});
    EXPECT_EQ(browse(), f.ergebnis) << f.name;
    if (f.ergebnis == 1) {
      ASSERT_EQ(blicke.size(), 1u) << f.name;
      EXPECT_EQ(erste_zahl(blicke[0].reihen[0]), f.erster) << f.name;
      EXPECT_EQ(blicke[0].pos, f.pos) << f.name;
      EXPECT_EQ(text(d_1[1]), f.gewaehlt) << f.name;
    } else {
      EXPECT_TRUE(blicke.empty()) << f.name;
    }
    EXPECT_EQ(wtiefe, 0) << f.name;
    clear_queues();
  }
  antwort_fuer = nullptr;
}

TEST_F(Browse, RequestsOfAMacroEndRestartOrChoose) {
  struct Fall {
    const char* name;
    int request;
    int neuer_schluessel; /* field value set before the request, 0 none */
    int ergebnis;
    const char* gewaehlt;
  } faelle[] = {
      {"QUITSELECT ends with 0", 1, 0, 0, "000001"},
      {"ENDSELECT chooses the cursor line", 2, 0, 1, "000002"},
      {"STARTSELECT restarts at the key in the fields", 3, 60, 1, "000060"},
      {"RESTARTSELECT refills from the first line", 4, 0, 1, "000001"},
  };
  for (const Fall& f : faelle) {
    hilf_frei = 0;
    blicke.clear();
    const int req = f.request, neu = f.neuer_schluessel;
    static int s_req, s_neu;
    s_req = req;
    s_neu = neu;
    gfunkma[103] = [](int) {
      if (s_neu) __zuwc(d_1[1], nummer(s_neu).c_str());
      endselect = s_req;
      sprung = 1;
      return 1;
    };
    gfunknr[103] = 1;
    setzen(1, "", 0);
    tasten({1080, 1061, 13});
    EXPECT_EQ(browse(), f.ergebnis) << f.name;
    EXPECT_EQ(sprung, 0) << f.name << ": the jump flag is put back";
    EXPECT_EQ(text(d_1[1]), f.gewaehlt) << f.name;
    EXPECT_EQ(wtiefe, 0) << f.name;
    clear_queues();
  }
}

namespace {

/* What the button bar and one run-time switch showed when F1 looked. */
struct Leiste {
  std::string f2, f4, knopf2;
  int glocke = -1;
};
std::vector<Leiste> leisten;

int leiste_ansehen(int) {
  std::string t[25];
  hilfetexte_holen(t);
  leisten.push_back({t[2], t[4], tasten_knoepfe[2].name, bell_fl});
  return 1;
}

/* F5 of the nested browse: other labels and another switch value. */
int umstellen(int) {
  __onselfu(2, const_cast<char *>("INNEN"));
  __onselfu(4, const_cast<char *>("NEU"));
  bell_fl = 0;
  return 1;
}

/* F3 of the outer browse: a nested browse with F5 bound. */
int verschachteln(int) {
  gfunkma[105] = umstellen;
  gfunknr[105] = 1;
  return 1 + 0 * __sel(&sprung, makros, 1, 0, -1, 1, 1, d_1, 0, 0, __konst("Innen"), __konst(""), 7, __konst(""), 1, 3,
                       const_cast<char *>(","), __konst(""), 0, 0, 2, 1, 0, 0, 0);
}

}  // namespace

TEST_F(Browse, ANestedBrowseGivesTheOuterOneItsKeyLabelsAndSwitchesBack) {
  leisten.clear();
  __onselfu(2, const_cast<char *>("AUSSEN"));
  __onselfu(4, nullptr);
  const int glocke = bell_fl;
  bell_fl = 1;
  gfunkma[101] = leiste_ansehen;
  gfunknr[101] = 1;
  gfunkma[103] = verschachteln;
  gfunknr[103] = 1;
  /* outer: F1, F3 (nested: F1, F5, F1, ESC), F1, ESC */
  tasten({1059, 1061, 1059, 1063, 1059, 27, 1059, 27});
  EXPECT_EQ(browse(), 0);
  ASSERT_EQ(leisten.size(), 4u);
  struct Fall {
    const char *wann;
    const char *f2;
    const char *f4;
    int glocke;
  } faelle[] = {
      {"the outer browse", "AUSSEN", "", 1},
      {"the nested browse at its start", "AUSSEN", "", 1},
      {"the nested browse after its macro", "INNEN", "NEU", 0},
      {"the outer browse after the nested one", "AUSSEN", "", 1},
  };
  for (size_t i = 0; i < 4; ++i) {
    const Fall &f = faelle[i];
    EXPECT_EQ(leisten[i].f2, f.f2) << f.wann;
    EXPECT_EQ(leisten[i].f4, f.f4) << f.wann;
    EXPECT_EQ(leisten[i].glocke, f.glocke) << f.wann;
    if (showicon_fl && knopf_breite > 0) {
      EXPECT_EQ(leisten[i].knopf2, f.f2) << f.wann << ": the bar shows it";
    }
  }
  EXPECT_EQ(sel_aktiv, 0);
  __onselfu(2, nullptr);
  bell_fl = glocke;
}

namespace {

/* ON SELECT MACRO giving every line the cell colours 2;0;5: the line in
** pair 2, column 2 in pair 5, columns 1 and 3 in the line's colour. */
int farbhaken(int) {
  __zuwc(zo_sel_color, "2;0;5");
  return 1;
}

/* The attribute (background << 4 | foreground) each column's text on the
** rows 1 and 2 was drawn with, when F1 looked. */
std::vector<std::vector<int>> zellfarben;
/* The attribute of colour pair p in the browse's window (taken by F1). */
std::map<int, int> paare;
int farben_ansehen(int) {
  ZListe* l = zliste(wtiefe);
  for (int r = 1; r <= 2; ++r) {
    /* the cell texts from left to right (no blanks, no column lines) */
    std::vector<std::pair<double, int>> texte;
    if (l && l->zeilen.count(r)) {
      for (const ZEICHENELEM* e : l->zeilen[r]) {
        const std::string t = e->text ? std::string(e->text, static_cast<size_t>(e->laenge)) : "";
        if (t.find_first_not_of(" \xB3") != std::string::npos) texte.emplace_back(e->spalte, e->z.attribut & 0x7F);
      }
    }
    std::sort(texte.begin(), texte.end());
    std::vector<int> a(3, -1);
    for (size_t i = 0; i < 3 && i < texte.size(); ++i) a[i] = texte[i].second;
    zellfarben.push_back(a);
  }
  for (int p : {2, 3, 5}) {
    __wfarb(p);
    paare[p] = tz.attribut & 0x7F;
  }
  /* With ZOLM_SNAPSHOTS set the screen is kept for a look at it. */
  if (const char* d = std::getenv("ZOLM_SNAPSHOTS")) {
    const std::string png = std::string(d) + "/browse_cellcolours" + std::to_string(sel_cellcolour_mode) + ".png";
    win::automation::snapshot_png(png.c_str());
  }
  return 1;
}

int vorder(int pair) { return paare[pair] & 15; }
int hinter(int pair) { return (paare[pair] >> 4) & 7; }
int attribut(int fg, int bg) { return (bg << 4) | fg; }

}  // namespace

TEST_F(Browse, CellColoursOnTheCursorBarKeepItsBackground) {
  gfunkma[93] = farbhaken;
  gfunknr[93] = 1;
  gfunkma[101] = farben_ansehen;
  const int modus = sel_cellcolour_mode;
  std::map<int, int> erste_paare;
  for (int mode : {0, 1}) {
    sel_cellcolour_mode = mode;
    zellfarben.clear();
    setzen(1, "", 0);
    tasten({1059, 27});
    EXPECT_EQ(browse(), 0);
    ASSERT_EQ(zellfarben.size(), 2u);
    if (erste_paare.empty()) erste_paare = paare;
    EXPECT_EQ(paare, erste_paare) << "a browse call leaves the colour pairs as they were";
    /* the cursor line: the text in the cell colour's background (mode 0)
    ** or foreground (mode 1) on the cursor bar's background */
    const int cur = hinter(3);
    auto text_von = [mode](int pair) { return mode == 0 ? hinter(pair) : vorder(pair); };
    const int zeile1[3] = {attribut(text_von(2), cur), attribut(text_von(5), cur), attribut(text_von(2), cur)};
    const int zeile2[3] = {paare[2], paare[5], paare[2]};
    for (size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(zellfarben[0][c], zeile1[c]) << "mode " << mode << ", cursor line, column " << c + 1;
      EXPECT_EQ(zellfarben[1][c], zeile2[c]) << "mode " << mode << ", ordinary line, column " << c + 1;
    }
    clear_queues();
  }
  sel_cellcolour_mode = modus;
  gfunkma[93] = nullptr;
  gfunknr[93] = 0;
}

namespace {

/* Macros that note the pointer state of the browse's level (0 the wait
** pointer, 1 the normal one) after 300 ms of work, or at once. */
std::vector<int> zeiger;
int langsam(int) {
  win::sleep_ms(300);
  __pump();
  zeiger.push_back(wlevel[wtiefe].zeiger);
  return 1;
}
int schnell(int) {
  __pump();
  zeiger.push_back(wlevel[wtiefe].zeiger);
  return 1;
}

}  // namespace

TEST_F(Browse, AMacroThatTakesLongerThan200MsGetsTheWaitPointer) {
  gfunkma[101] = langsam;
  gfunkma[102] = schnell;
  gfunknr[102] = 1;
  zeiger.clear();
  /* F2 quick, F1 slow, F2 quick again after the browse waited */
  tasten({1060, 1059, 1060, 27});
  EXPECT_EQ(browse(), 0);
  EXPECT_EQ(zeiger, (std::vector<int>{1, 0, 1}));
}

namespace {

/* F3 holds the "line down" scroll button of the browse's window down; a
** timer lets it go after `loslassen_ms` and queues F1 (a look) and ESC. */
int loslassen_ms = 0;
win::HWND knopf = nullptr;

void loslassen(win::HWND w, win::UINT, win::UINT_PTR id, win::DWORD) {
  win::KillTimer(w, id);
  if (knopf) win::SendMessageA(knopf, win::BM_SETSTATE, 0, 0);
  tast_code(1059);
  tast_code(27);
}

int festhalten(int) {
  /* below a header, the buttons are on the header's window */
  const int L = wlevel[wtiefe].unteres ? wtiefe - 1 : wtiefe;
  knopf = win::GetDlgItem(wlevel[L].hwnd, 1196 + 4 * L + 3);
  if (knopf) win::SendMessageA(knopf, win::BM_SETSTATE, 1, 0);
  win::SetTimer(haupt_hwnd, 4712, static_cast<win::UINT>(loslassen_ms), loslassen);
  return 1;
}

}  // namespace

namespace {

/* The program's menu key test: notes the keys the key dispatch shows it. */
std::vector<int> menue_tasten;
int menue_taste(int code) {
  menue_tasten.push_back(code);
  return 0;
}
int menue_makro(int) { return 1; }

}  // namespace

TEST_F(Browse, AHeldScrollButtonRepeatsOnlyAfterTheFirstPressWait) {
  gfunkma[103] = festhalten;
  gfunknr[103] = 1;
  /* a menu bar whose key test sees the keys of the key dispatch */
  static int m_sprung = 0, m_mnr = 0, m_callmask = 0;
  const int alt_warten = menue_wait_fl;
  menue_wait_fl = 0;
  ASSERT_EQ(__addmen(0, __konst("1"), __konst("&Datei"), __konst("&Ende"), menue_makro, 1), 0);
  ASSERT_EQ(__stamen(0, 1, 1, 0, 0, const_cast<char*>(""), &m_sprung, &m_mnr, &m_callmask), 0);
  int (*alt_test)(int) = __pismkey;
  int (*alt_aktion)(int) = __pactmen;
  __pismkey = menue_taste;
  __pactmen = __actmen;
  struct Fall {
    const char* name;
    int ms;
    int min_pos, max_pos; /* the cursor line when F1 looks */
    const char* kopf;
  } faelle[] = {
      {"a short press moves one line (the click's own key)", 60, 2, 2, ""},
      {"a long press repeats the line key", 700, 3, 10, ""},
      {"a long press on the header's window repeats for the lines", 700, 3, 9, ";Nr;Name;Preis"},
  };
  for (const Fall& f : faelle) {
    blicke.clear();
    menue_tasten.clear();
    loslassen_ms = f.ms;
    setzen(1, "", 0);
    tasten({1061});
    EXPECT_EQ(browse(1, 0, f.kopf), 0) << f.name;
    ASSERT_NE(knopf, nullptr) << "the browse window has its scroll buttons";
    ASSERT_EQ(blicke.size(), 1u) << f.name;
    EXPECT_GE(blicke[0].pos, f.min_pos) << f.name;
    EXPECT_LE(blicke[0].pos, f.max_pos) << f.name;
    if (f.min_pos > 2) {
      EXPECT_GE(std::count(menue_tasten.begin(), menue_tasten.end(), 1080), 1)
          << f.name << ": a repeated key goes through the key dispatch as a pressed one";
    }
    clear_queues();
  }
  __pismkey = alt_test;
  __pactmen = alt_aktion;
  menues_zuruecksetzen();
  menue_wait_fl = alt_warten;
  gfunkma[103] = nullptr;
  gfunknr[103] = 0;
}

TEST_F(Browse, RefreshSelectRebuildsALineFromTheFieldVariables) {
  gfunkma[103] = [](int) {
    __rdsel(&sprung);
    __zuwc(d_1[2], "Geaendert       ");
    __selrfr(2);
    return 1;
  };
  gfunknr[103] = 1;
  tasten({1080, 1061, 1059, 27});
  EXPECT_EQ(browse(), 0);
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_NE(blicke[0].reihen[1].find("Geaendert"), std::string::npos) << blicke[0].reihen[1];
  EXPECT_EQ(blicke[0].name, "Artikel 2") << "the file is not changed";
}

namespace {

/* ON MOUSE: the clicked heading's column. */
std::vector<int> kopfspalten;
int kopf_geklickt(int) {
  kopfspalten.push_back(e_sel_column);
  return 1;
}

/* A real click through the automation driver on row 1 of a level's
** window, in the middle of cell column `spalte` (1-based); then Esc. */
void klick(int level, double spalte) {
  win::POINT p{static_cast<int>(font_brei * (spalte - 0.5)), (font_hoe + 1) / 2};
  win::ClientToScreen(wlevel[level].hwnd, &p);
  win::automation::script_start_text("click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nkey Esc\n");
}

}  // namespace

TEST_F(Browse, AHeaderStandsInAWindowOfItsOwnAboveTheLinesWindow) {
  struct Fall {
    const char* name;
    const char* titel;
    int fenster_zeilen; /* rows of a window the program opened first, 0 none */
    int seite;          /* lines of the page */
  } faelle[] = {
      {"the browse's own window", "Artikel", 0, 9},
      {"the current window (empty title)", "", 12, 11},
  };
  for (const Fall& f : faelle) {
    blicke.clear();
    kopfspalten.clear();
    titel = f.titel;
    int unten = 0;
    if (f.fenster_zeilen) {
      ASSERT_TRUE(__window(0, 0, f.fenster_zeilen, 60, 1, 1, const_cast<char*>("Fenster"), 0));
      unten = wtiefe;
    }
    if (const char* d = std::getenv("ZOLM_SNAPSHOTS")) {
      const std::string png = std::string(d) + "/browsekopf" + std::to_string(f.fenster_zeilen) + ".png";
      im_makro = [png] { win::automation::snapshot_png(png.c_str()); };
    }
    gfunkma[132] = kopf_geklickt;
    gfunknr[132] = 1;
    /* F1 looks, F2 clicks on the second heading */
    gfunkma[102] = [](int) {
      klick(wtiefe - 1, zolm::browse::g_akt->cols[1].disp + 3);
      return 1;
    };
    gfunknr[102] = 1;
    tasten({1080, 1080, 1059, 1060});
    EXPECT_EQ(browse(1, 0, ";Nr;Bezeichnung;Preis"), 0) << f.name;
    ASSERT_EQ(blicke.size(), 1u) << f.name;
    const Blick& b = blicke[0];
    if (unten) {
      EXPECT_EQ(b.ebene, unten + 1) << f.name << ": the lines' window one level above the program's";
    }
    EXPECT_EQ(b.reihen.size(), static_cast<size_t>(f.seite)) << f.name << ": the header takes one row";
    EXPECT_NE(b.kopf.find("Bezeichnung"), std::string::npos) << f.name << ": " << b.kopf;
    EXPECT_EQ(erste_zahl(b.reihen[0]), 1) << f.name << ": line 1 in row 1 of the lines' window";
    EXPECT_EQ(b.pos, 3) << f.name;
    EXPECT_EQ(b.nr, "000003") << f.name;
    EXPECT_EQ(kopfspalten, std::vector<int>{2}) << f.name << ": a click on a heading runs ON MOUSE with its column";
    EXPECT_EQ(wtiefe, unten) << f.name << ": the browse closes the windows it opened, and only those";
    if (unten) __wclose(1);
    win::automation::script_start_text("");
    clear_queues();
    im_makro = nullptr;
  }
  gfunkma[132] = nullptr;
  gfunknr[132] = 0;
  gfunkma[102] = nullptr;
  gfunknr[102] = 0;
}

TEST_F(Browse, AResizedWindowGetsItsPageReadAgainFromTheFirstLine) {
  setzen(21, "", 0);
  ASSERT_EQ(browse(0), 0);
  ASSERT_EQ(wtiefe, 1);
  win::HWND w = wlevel[1].hwnd;
  win::RECT wr, cr;
  win::GetWindowRect(w, &wr);
  win::GetClientRect(w, &cr);
  const int rahmen_h = (wr.bottom - wr.top) - cr.bottom;
  win::SetWindowPos(w, nullptr, 0, 0, wr.right - wr.left, 5 * (font_hoe + 1) + rahmen_h,
                    win::SWP_NOMOVE | win::SWP_NOZORDER);
  __pump();
  EXPECT_EQ(wlevel[1].zeilen, 5);
  EXPECT_EQ(__key_dispatch(1059), 997);
  ASSERT_EQ(blicke.size(), 1u);
  ASSERT_EQ(blicke[0].reihen.size(), 5u);
  EXPECT_EQ(erste_zahl(blicke[0].reihen[0]), 21);
  EXPECT_EQ(erste_zahl(blicke[0].reihen[4]), 25);
  EXPECT_EQ(__key_dispatch(1081), 997) << "PgDn pages by the new page";
  EXPECT_EQ(__key_dispatch(1059), 997);
  ASSERT_EQ(blicke.size(), 2u);
  EXPECT_EQ(erste_zahl(blicke[1].reihen[0]), 26);
  EXPECT_EQ(__key_dispatch(27), 997);
  EXPECT_EQ(sel_aktiv, 0);
}

TEST_F(Browse, ANowaitBrowseWithAHeaderFollowsItsResizedWindow) {
  setzen(21, "", 0);
  ASSERT_EQ(browse(0, 0, ";Nr;Bezeichnung;Preis"), 0);
  ASSERT_EQ(wtiefe, 2) << "the lines' window above the header's";
  win::HWND w = wlevel[1].hwnd;
  win::RECT wr, cr;
  win::GetWindowRect(w, &wr);
  win::GetClientRect(w, &cr);
  const int rahmen_h = (wr.bottom - wr.top) - cr.bottom;
  win::SetWindowPos(w, nullptr, 0, 0, wr.right - wr.left, 6 * (font_hoe + 1) + rahmen_h,
                    win::SWP_NOMOVE | win::SWP_NOZORDER);
  __pump();
  EXPECT_EQ(wlevel[2].zeilen, 5) << "the header keeps its row";
  win::RECT lr;
  win::GetClientRect(wlevel[2].hwnd, &lr);
  EXPECT_EQ(lr.bottom, 5 * (font_hoe + 1)) << "the lines' window fills the rest";
  EXPECT_EQ(__key_dispatch(1081), 997) << "PgDn pages by the new page";
  EXPECT_EQ(__key_dispatch(1059), 997);
  ASSERT_EQ(blicke.size(), 1u);
  ASSERT_EQ(blicke[0].reihen.size(), 5u);
  EXPECT_EQ(erste_zahl(blicke[0].reihen[0]), 26);
  EXPECT_NE(blicke[0].kopf.find("Bezeichnung"), std::string::npos) << blicke[0].kopf;
  EXPECT_EQ(__key_dispatch(27), 997);
  EXPECT_EQ(sel_aktiv, 0);
  EXPECT_EQ(wtiefe, 0) << "both windows closed";
}

TEST_F(Browse, TheHeaderWindowsScrollBarMovesHeaderAndLinesSideways) {
  const int alt_xmax = select_xmax;
  select_xmax = 20; /* narrower than the line: a horizontal scroll bar */
  ASSERT_EQ(browse(0, 0, ";Nr;Bezeichnung;Preis"), 0);
  ASSERT_EQ(wtiefe, 2);
  auto reihe = [](int level, int r) {
    std::string z(static_cast<size_t>(wlevel[level].spalten), ' ');
    textzeile(level, r, z.data(), wlevel[level].spalten);
    return trim(z);
  };
  const std::string kopf = reihe(1, 1), zeile = reihe(2, 1);
  EXPECT_EQ(kopf.rfind("Nr", 0), 0u) << kopf;
  win::SendMessageA(wlevel[1].hwnd, win::WM_HSCROLL, win::SB_PAGERIGHT, 0);
  EXPECT_EQ(zolm::browse::g_akt->hoff, 10);
  EXPECT_NE(reihe(1, 1), kopf) << "the header moved";
  EXPECT_NE(reihe(2, 1), zeile) << "the lines moved";
  EXPECT_EQ(reihe(1, 1).find("Nr"), std::string::npos) << reihe(1, 1);
  EXPECT_EQ(__key_dispatch(27), 997);
  EXPECT_EQ(wtiefe, 0);
  select_xmax = alt_xmax;
}

TEST_F(Browse, DescendingOrderAndAKeyPrefixLimitTheRecordsShown) {
  struct Fall {
    const char* name;
    int absteigend, prefix, start;
    std::vector<int> keys;
    int erster, zweiter, pos;
    const char* gewaehlt;
  } faelle[] = {
      {"descending from 7", 1, 0, 7, {1080}, 7, 6, 2, "000006"},
      {"descending: Down over the first record beeps", 1, 0, 3, {1080, 1080, 1080, 1080}, 3, 2, 3, "000001"},
      {"prefix 5 from 42: only 42..49", 0, 5, 42, {1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1081}, 42, 43, 8,
       "000049"},
      {"prefix 0 shows every record from the start key", 0, 0, 98, {1080, 1080}, 98, 99, 3, "000100"},
      {"prefix 5 from 10: one full page, PgDn and Down stay", 0, 5, 10,
       {1081, 1081, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080}, 10, 11, 10, "000019"},
      {"prefix 5 from 10: PgUp at its start stays", 0, 5, 10, {1080, 1073, 1072}, 10, 11, 1, "000010"},
      {"descending, prefix 5 from 42: 42, 41, 40", 1, 5, 42, {1080, 1080, 1080}, 42, 41, 3, "000040"},
      {"descending, prefix 4 from 95 paged to its end", 1, 4, 95, std::vector<int>(12, 1081), 5, 4, 1, "000005"},
      {"descending, prefix 4 from 95 down over every record", 1, 4, 95, std::vector<int>(120, 1080), 10, 9, 10,
       "000001"},
      {"prefix 3 paged to the end shows the last page", 0, 3, 1, std::vector<int>(12, 1081), 91, 92, 1, "000091"},
      {"prefix 3 paged to the end and down to the last record", 0, 3, 1,
       {1081, 1081, 1081, 1081, 1081, 1081, 1081, 1081, 1081, 1081, 1081, 1080, 1080, 1080, 1080, 1080, 1080, 1080,
        1080, 1080, 1080},
       91, 92, 10, "000100"},
      {"prefix 3 paged down and up again", 0, 3, 1, {1081, 1081, 1081, 1073, 1080, 1080}, 23, 24, 10, "000032"},
      {"prefix 4 paged to its end shows the short last page", 0, 4, 1, std::vector<int>(12, 1081), 91, 92, 1,
       "000091"},
      {"prefix 4 paged to its end and down to its last record", 0, 4, 1,
       {1081, 1081, 1081, 1081, 1081, 1081, 1081, 1081, 1081, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080, 1080,
        1080},
       91, 92, 9, "000099"},
      {"prefix 4 down over every record", 0, 4, 1, std::vector<int>(110, 1080), 90, 91, 10, "000099"},
      {"prefix 4 up from its end", 0, 4, 1, [] {
         std::vector<int> v(110, 1080);
         v.insert(v.end(), 12, 1072);
         return v;
       }(), 87, 88, 1, "000087"},
  };
  for (const Fall& f : faelle) {
    hilf_frei = 0;
    blicke.clear();
    select_ascending_fl = f.absteigend ? 0 : 1;
    setzen(f.start, "", 0);
    for (int k : f.keys) tast_code(k);
    tasten({1059, 13});
    EXPECT_EQ(browse(1, 0, "", f.prefix), 1) << f.name;
    ASSERT_EQ(blicke.size(), 1u) << f.name;
    EXPECT_EQ(erste_zahl(blicke[0].reihen[0]), f.erster) << f.name;
    EXPECT_EQ(erste_zahl(blicke[0].reihen[1]), f.zweiter) << f.name;
    EXPECT_EQ(blicke[0].pos, f.pos) << f.name;
    EXPECT_EQ(blicke[0].nr, f.gewaehlt) << f.name << ": READSELECT reads the cursor line's record";
    EXPECT_EQ(text(d_1[1]), f.gewaehlt) << f.name;
    clear_queues();
  }
  select_ascending_fl = 1;
}

TEST(BrowseCells, NumbersAndDatesAreShownAsTheTableShowsThem) {
  struct Zahl {
    const char* gespeichert;
    int dezimalen;
    const char* gezeigt;
  } zahlen[] = {
      {"-0001250", 2, "   -12,50"},
      {"000000", 0, "     0"},
      {"000000", 2, "   0,00"},
      {"0012300", 2, "  123,00"},
      {"-000005", 0, "     -5"},
  };
  for (const Zahl& z : zahlen) {
    EXPECT_EQ(zolm::browse::numfmt(z.gespeichert, z.dezimalen, ','), z.gezeigt) << z.gespeichert;
  }
  const int alt_zero = zerodate_fl, alt_format = dformat;
  const char alt_trenn = dtrennz;
  dtrennz = '.';
  dformat = 1;
  zerodate_fl = 0;
  EXPECT_EQ(zolm::browse::datefmt("991231"), "31.12.99") << "stored year-month-day, shown day first";
  EXPECT_EQ(zolm::browse::datefmt("19991231"), "31.12.1999");
  EXPECT_EQ(zolm::browse::datefmt("000000"), "        ") << "a zero date with ZERODATE off is blank";
  dformat = 3;
  EXPECT_EQ(zolm::browse::datefmt("19991231"), "1999.12.31") << "year first";
  zerodate_fl = alt_zero;
  dformat = alt_format;
  dtrennz = alt_trenn;
}

namespace {

/* F3 binds F5 to a look, as ON SELECT(F5) in a macro does. */
int f5_binden(int) {
  gfunkma[105] = ansehen;
  gfunknr[105] = 1;
  return 1;
}

}  // namespace

TEST_F(Browse, AKeyBindingAMacroMakesStaysForTheRestOfTheBrowse) {
  gfunkma[103] = f5_binden;
  gfunknr[103] = 1;
  for (int wait : {1, 0}) {
    blicke.clear();
    gfunkma[105] = nullptr;
    gfunknr[105] = 0;
    setzen(1, "", 0);
    if (wait) {
      tasten({1080, 1061, 1063, 27});
      EXPECT_EQ(browse(), 0);
      EXPECT_EQ(gfunkma[105], ansehen) << "the program keeps the binding after a WAIT browse";
    } else {
      ASSERT_EQ(browse(0), 0);
      for (int k : {1080, 1061, 1063, 27}) EXPECT_EQ(__key_dispatch(k), 997) << k;
    }
    ASSERT_EQ(blicke.size(), 1u) << (wait ? "WAIT" : "NOWAIT") << ": F5 runs the macro bound to it";
    EXPECT_EQ(blicke[0].pos, 2);
    EXPECT_EQ(sel_aktiv, 0);
    clear_queues();
  }
  gfunkma[105] = nullptr;
  gfunknr[105] = 0;
  gfunkma[103] = nullptr;
  gfunknr[103] = 0;
}

namespace {

/* The box-drawing switch as an F1 macro finds it, and as the browse's
** rows were drawn with it (the items of row 1). */
std::vector<int> schalter_im_makro, schalter_der_zeilen;
int schalter_ansehen(int) {
  schalter_im_makro.push_back(tz.steuergrafik);
  int zeile = -1;
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '1' && e->zeile == 1) zeile = e->z.steuergrafik;
  });
  schalter_der_zeilen.push_back(zeile);
  return 1;
}

}  // namespace

TEST_F(Browse, TheBoxDrawingSwitchIsOnForTheTableAndTheProgramsValueElsewhere) {
  gfunkma[101] = schalter_ansehen;
  const int alt = tz.steuergrafik;
  for (int wait : {1, 0}) {
    schalter_im_makro.clear();
    schalter_der_zeilen.clear();
    tz.steuergrafik = 0;
    setzen(1, "", 0);
    if (wait) {
      tasten({1059, 27});
      EXPECT_EQ(browse(), 0);
    } else {
      ASSERT_EQ(browse(0), 0);
      EXPECT_EQ(tz.steuergrafik, 0) << "NOWAIT: the program goes on with its own value";
      EXPECT_EQ(__key_dispatch(1059), 997);
      EXPECT_EQ(tz.steuergrafik, 0) << "NOWAIT: after a key of the browse";
      EXPECT_EQ(__key_dispatch(27), 997);
    }
    EXPECT_EQ(tz.steuergrafik, 0) << (wait ? "WAIT" : "NOWAIT") << ": the program's value after the browse";
    EXPECT_EQ(schalter_im_makro, std::vector<int>{0}) << "a macro sees the program's value";
    EXPECT_EQ(schalter_der_zeilen, std::vector<int>{1}) << "the table's rows are drawn with the switch on";
    clear_queues();
  }
  tz.steuergrafik = alt;
}

namespace {

/* A record hook that takes 40 ms a record and notes the pointer of the
** browse's level at the last record of the first page. */
int hook_aufrufe = 0;
int langsamer_haken(int) {
  win::sleep_ms(40);
  __pump();
  if (++hook_aufrufe == 10) zeiger.push_back(wlevel[wtiefe].zeiger);
  return 1;
}

}  // namespace

TEST_F(Browse, ASlowPageFillGetsTheWaitPointer) {
  gfunkma[93] = langsamer_haken;
  gfunknr[93] = 1;
  gfunkma[101] = schnell;
  zeiger.clear();
  hook_aufrufe = 0;
  tasten({1059, 27});
  EXPECT_EQ(browse(), 0);
  EXPECT_EQ(zeiger, (std::vector<int>{0, 1})) << "the wait pointer while the page fills, the normal one after";
  gfunkma[93] = nullptr;
  gfunknr[93] = 0;
}

namespace {

/* ON SELECT MACRO: even articles lose their name, so only the odd ones
** are marked by a mark field on the name. */
int ungerade_markieren(int) {
  if (std::atoi(text(d_1[1]).c_str()) % 2 == 0) __zuwc(d_1[2], std::string(16, ' ').c_str());
  return 1;
}

/* The rows of the lines' window that have a gradient band behind them,
** and whether every text on those rows leaves its background out. */
std::vector<std::vector<int>> baender;
std::vector<bool> ohne_hintergrund;
int baender_ansehen(int) {
  std::vector<int> reihen;
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '8' && e->dritte == e->zeile + 1) reihen.push_back(static_cast<int>(e->zeile));
  });
  std::sort(reihen.begin(), reihen.end());
  bool ohne = true;
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '1' && std::count(reihen.begin(), reihen.end(), static_cast<int>(e->zeile)) && e->z.feldstil != -1)
      ohne = false;
  });
  baender.push_back(reihen);
  ohne_hintergrund.push_back(ohne);
  if (const char* d = std::getenv("ZOLM_SNAPSHOTS")) {
    const std::string png = std::string(d) + "/browse_verlauf" + std::to_string(baender.size()) +
                            (verlauf[1][0] >= 0 ? "an" : "aus") + ".png";
    win::automation::snapshot_png(png.c_str());
  }
  return 1;
}

}  // namespace

TEST_F(Browse, MarkedLinesShowTheWindowGradientWhenOneIsSet) {
  gfunkma[93] = ungerade_markieren;
  gfunknr[93] = 1;
  gfunkma[101] = baender_ansehen;
  markfeld = 2;
  struct Fall {
    const char* name;
    bool verlauf;
    std::vector<std::vector<int>> baender; /* at the first look, and after Down, Down */
  } faelle[] = {
      {"with a window gradient: the marked lines but the cursor line", true, {{3, 5, 7, 9}, {1, 5, 7, 9}}},
      {"without one: plain lines", false, {{}, {}}},
  };
  for (const Fall& f : faelle) {
    baender.clear();
    ohne_hintergrund.clear();
    if (f.verlauf) __textcolor2(22, 255, 255, 224, 0, 128, 255, 4);
    else __textcolor2(22, -1, -1, -1, -1, -1, -1, 0);
    setzen(1, "", 0);
    tasten({1059, 1080, 1080, 1059, 27});
    EXPECT_EQ(browse(), 0) << f.name;
    EXPECT_EQ(baender, f.baender) << f.name;
    EXPECT_EQ(ohne_hintergrund, (std::vector<bool>{true, true})) << f.name << ": texts over a band leave it visible";
    clear_queues();
  }
  __textcolor2(22, -1, -1, -1, -1, -1, -1, 0);
  gfunkma[93] = nullptr;
  gfunknr[93] = 0;
}

namespace {

/* The macro that opens a pop-up menu (its flags go to popup_flags). */
using popuptest::popup_flags;
int popup_oeffnen(int) { return popuptest::popup_oeffnen_mit(makros); }
/* The font and text colours that a later macro finds. */
struct Ausgabe {
  int font, vg, hg;
  bool operator==(const Ausgabe&) const = default;
};
std::vector<Ausgabe> ausgaben;
int ausgabe_merken(int) {
  ausgaben.push_back({tz.font, vordergrund, hintergrund});
  return 1;
}
/* A record hook that changes font and colours, as a macro with
** GR_TEXTFONT and COLOR may. */
int haken_mit_farbe(int) {
  tz.font = 7;
  __wfarb(6);
  return 1;
}
int haken_still(int) { return 1; }

}  // namespace

/* A right click without Shift, Ctrl or Alt and without ON SELECT(RMOUSE)
** is the abort key, on the lines as on the header below them. */
TEST_F(Browse, APlainRightClickIsTheAbortKeyOnTheHeaderToo) {
  struct Fall {
    const char* wo;
    int darunter; /* levels below the lines' window */
  } const faelle[] = {{"on the lines", 0}, {"on the header", 1}};
  for (const Fall& f : faelle) {
    const int u = f.darunter;
    im_makro = [u] {
      mouse_wtiefe = wtiefe - u;
      mouse_x = 3;
      mouse_y = 2;
    };
    tasten({1059, -3, 13});
    EXPECT_EQ(browse(1, 0, ";Nr;Bezeichnung;Preis"), 0) << f.wo << ": Return would have chosen a line";
    EXPECT_EQ(wtiefe, 0) << f.wo;
    clear_queues();
  }
  im_makro = nullptr;
}

/* A pop-up menu opened by ON SELECT(RBUTTONUP) takes its choice from the
** right button, as one opened while the right button is down; one opened
** by a key's macro from the left. */
TEST_F(Browse, APopUpMenuOfTheRButtonUpMacroTracksTheRightButton) {
  struct Fall {
    int taste, ereignis;
    bool rechts;
  } const faelle[] = {{-4, 489, true}, {1060, 102, false}};
  im_makro = [] {
    mouse_wtiefe = wtiefe;
    mouse_x = 3;
    mouse_y = 2;
  };
  for (const Fall& f : faelle) {
    popup_flags.clear();
    gfunkma[f.ereignis] = popup_oeffnen;
    gfunknr[f.ereignis] = 1;
    tasten({1059, f.taste, 27});
    EXPECT_EQ(browse(), 0);
    ASSERT_EQ(popup_flags.size(), 1u) << f.ereignis;
    EXPECT_EQ((popup_flags[0] & win::TPM_RIGHTBUTTON) != 0, f.rechts) << f.ereignis;
    EXPECT_EQ(right_button_macro(), 0);
    gfunkma[f.ereignis] = nullptr;
    gfunknr[f.ereignis] = 0;
  }
  im_makro = nullptr;
  menues_zuruecksetzen();
}

/* A record hook (ON SELECT MACRO) that changes the font and the text
** colours leaves the macros that follow the output as they had it. */
TEST_F(Browse, TheRecordHookLeavesFontAndColoursAsTheyWere) {
  ausgaben.clear();
  gfunkma[101] = ausgabe_merken;
  for (int (*haken)(int) : {haken_still, haken_mit_farbe}) {
    gfunkma[93] = haken;
    gfunknr[93] = 1;
    tasten({1059, 1081, 1059, 27});
    EXPECT_EQ(browse(), 0);
  }
  ASSERT_EQ(ausgaben.size(), 4u);
  EXPECT_EQ(ausgaben[2], ausgaben[0]) << "after the first page";
  EXPECT_EQ(ausgaben[3], ausgaben[1]) << "after a page down";
  gfunkma[93] = nullptr;
  gfunknr[93] = 0;
}

/* A browse in its own window takes the screen rows below the window
** position; without title bars (WINDOW_BORDER off) the caption's row holds
** one more line. */
TEST_F(Browse, WindowsWithoutTitleBarShowOneLineMore) {
  const int rand = border_fl;
  std::vector<size_t> zeilen;
  for (int b : {1, 0}) {
    border_fl = b;
    blicke.clear();
    tasten({1059, 27});
    select_ymax = 0;
    EXPECT_EQ(__sel(&sprung, makros, 1, 0, -1, 1, 1, d_1, 0, 0, __konst("Artikel"), __konst(""), 7, __konst(""), 1, 3,
                    const_cast<char*>(","), __konst(""), 0, 0, 2, 1, 0, 0, 2, -1, 0, 3, 2, 0, 0),
              0);
    ASSERT_EQ(blicke.size(), 1u);
    zeilen.push_back(blicke[0].reihen.size());
  }
  border_fl = rand;
  EXPECT_EQ(zeilen[1], zeilen[0] + 1);
}

/* Every line of a page is drawn where the user sees it: the lines' window
** holds all its rows in its client area and stands above the main window's
** status line, in a window of its own with and without title bars, and in
** the program's window (empty title), whose every row shows a record. */
TEST_F(Browse, EveryLineOfThePageStandsInsideTheWindowAndAboveTheStatusLine) {
  struct Fall {
    const char* was;
    const char* titel;
    int rand;           /* border_fl: windows with a title bar */
    int fenster_zeilen; /* rows of a window the program opened first, 0 none */
  } const faelle[] = {
      {"own window with title bar", "Artikel", 1, 0},
      {"own window without title bar", "Artikel", 0, 0},
      {"the program's window", "", 1, 12},
      {"the program's window without title bar", "", 0, 12},
  };
  const int rand = border_fl;
  struct Lage {
    int zeilen = 0;
    win::RECT client{}, fenster{};
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    border_fl = f.rand;
    blicke.clear();
    if (f.fenster_zeilen) {
      ASSERT_TRUE(__window(0, 0, f.fenster_zeilen, 60, 1, 1, const_cast<char*>("Fenster"), 0));
    }
    Lage lage;
    im_makro = [&lage] {
      lage.zeilen = wlevel[wtiefe].zeilen;
      win::GetClientRect(wlevel[wtiefe].hwnd, &lage.client);
      win::GetWindowRect(wlevel[wtiefe].hwnd, &lage.fenster);
    };
    tasten({1059, 27});
    select_ymax = 0;
    EXPECT_EQ(__sel(&sprung, makros, 1, 0, -1, 1, 1, d_1, 0, 0, __konst(f.titel), __konst(""), 7, __konst(""), 1, 3,
                    const_cast<char*>(","), __konst(""), 0, 0, 2, 1, 0, 0, 2, -1, 0, 3, 2, 0, 0),
              0);
    if (f.fenster_zeilen) __wclose(1);
    im_makro = nullptr;
    ASSERT_EQ(blicke.size(), 1u);
    const Blick& b = blicke[0];
    ASSERT_EQ(static_cast<int>(b.reihen.size()), lage.zeilen);
    EXPECT_EQ(erste_zahl(b.reihen.back()), lage.zeilen) << "a record on every row, the last one too";
    if (f.fenster_zeilen) {
      EXPECT_EQ(lage.zeilen, f.fenster_zeilen) << "the page is the window's height";
    }
    /* (A list window with a caption is sized two pixels short of its
    ** frame, so the last row may lose the bottom of its cell, never its
    ** text line.) */
    EXPECT_GT(lage.client.bottom, (lage.zeilen - 1) * (font_hoe + 1) + font_hoe / 2) << "the last row is visible";
    win::RECT haupt{};
    win::GetClientRect(haupt_hwnd, &haupt);
    win::POINT unten{0, haupt.bottom - status_hoehe};
    win::ClientToScreen(haupt_hwnd, &unten);
    EXPECT_LE(lage.fenster.bottom, unten.y) << "the window ends above the status line";
  }
  border_fl = rand;
}

/* The decimal argument: a point or a comma is the separator of the number
** columns; anything else (a generated SELECT passes the program's name
** there) gives the comma, never a letter inside the numbers. */
TEST_F(Browse, TheDecimalArgumentIsAPointOrAComma) {
  struct Fall {
    const char* dezimal;
    const char* preis; /* article 1's price as line 1 shows it */
  } const faelle[] = {{".", "1.25"}, {",", "1,25"}, {"BROWSETEST", "1,25"}, {"", "1,25"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.dezimal);
    blicke.clear();
    tasten({1059, 27});
    select_ymax = 10;
    std::string dezimal = f.dezimal;
    EXPECT_EQ(__sel(&sprung, makros, 1, 0, -1, 1, 1, d_1, 0, 0, __konst("Artikel"), __konst(""), 7, __konst(""), 1, 3,
                    dezimal.data(), __konst(""), 0, 0, 2, 1, 0, 0, 2, -1, 0, 3, 2, 0, 0),
              0);
    ASSERT_EQ(blicke.size(), 1u);
    ASSERT_FALSE(blicke[0].reihen.empty());
    const std::string& zeile = blicke[0].reihen[0];
    EXPECT_NE(zeile.find(std::string(" ") + f.preis + " "), std::string::npos) << zeile;
  }
}

/* A left click reported on the window just below a one-level browse (the
** window it was opened over) runs ON MOUSE, as one on a header does. */
TEST_F(Browse, ALeftClickOnTheWindowBelowAOneLevelBrowseRunsOnMouse) {
  ASSERT_TRUE(__window(0, 0, 12, 60, 1, 1, const_cast<char*>("Fenster"), 0));
  const int unten = wtiefe;
  kopfspalten.clear();
  gfunkma[132] = kopf_geklickt;
  gfunknr[132] = 1;
  im_makro = [unten] {
    mouse_wtiefe = unten;
    mouse_x = 3;
    mouse_y = 2;
  };
  tasten({1059, -1, 27});
  EXPECT_EQ(browse(), 0);
  EXPECT_EQ(kopfspalten.size(), 1u);
  EXPECT_EQ(wtiefe, unten);
  __wclose(1);
  im_makro = nullptr;
  gfunkma[132] = nullptr;
  gfunknr[132] = 0;
}
