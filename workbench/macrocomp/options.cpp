/*
** Option statements: ENABLE word, DISABLE word and the option of the
** function GETSWITCH(word).
**
** An option is a switch variable of the run time (or a call) that ENABLE
** sets to 1 and DISABLE to 0:
**
**   ENABLE BACK          C "back_fl=1;"
**                        Java "zolmmain.__setSwitch(syncKey,this,101,1);"
**   DISABLE FILE         C "zo_enab[3]=0; zo_enab[4]=0;" and, on a Windows
**                        target, the redraw of the two function-key buttons
**                        " __icons_enab(3); __icons_enab(4);"
**   GETSWITCH(BACK)      C "back_fl", Java "zolmmain.back_fl"
**
** Options with a Java switch number are switched in Java through
** __setSwitch; the others write the C text behind "zolmmain." (a Java
** variant where the table gives one). An option exists for the targets of
** its gate only: elsewhere the statement writes nothing and GETSWITCH yields
** 0. The option word must stand whole ("GR_LPGDI" is not "GR_LPGDI_TRUNC").
**
** In the table a "$" stands for the value text ("=1;" or "=0;") and "#" for
** the digit (1 or 0).
*/
#include <array>
#include <vector>
#include <cstring>
#include <string_view>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

struct Schalter {
  const char* wort;
  const char* c;
  int nummer = 0;           /* Java switch number, 0 none */
  Ziele tor = kAlle;
  const char* java = nullptr;    /* Java variant of c */
  const char* abfrage = nullptr; /* GETSWITCH text; default c up to "$" */
  const char* java_abfrage = nullptr;
  const char* slots = "";        /* function-key buttons to redraw */
  const char* ein = "";          /* after the text for ENABLE ... */
  const char* aus = "";          /* ... and for DISABLE */
};

const Schalter kSchalter[] = {
    {.wort = "FILE", .c = "zo_enab[3]$ zo_enab[4]$", .java = "zo_enab[3]$ zolmmain.zo_enab[4]$",
     .abfrage = "zo_enab[3]", .slots = "3 4"},
    {.wort = "BACK", .c = "back_fl$", .nummer = 101},
    {.wort = "HOME", .c = "home_fl$", .nummer = 102},
    {.wort = "ESC", .c = "home_fl$", .nummer = 102},
    {.wort = "WRITE", .c = "write_fl$", .nummer = 103},
    {.wort = "CR", .c = "cr_fl$", .nummer = 104},
    {.wort = "RETURN", .c = "ret_fl$", .nummer = 105},
    {.wort = "NUMRETURN", .c = "ret_fl_num$", .nummer = 106},
    {.wort = "STV", .c = "stv_fl$", .nummer = 107},
    {.wort = "PREVIOUSMASK", .c = "", .tor = kKeins},
    {.wort = "ENDINPUT", .c = "end_fl$ zo_enab[12]$", .java = "end_fl$ zolmmain.zo_enab[12]$", .abfrage = "end_fl",
     .slots = "12"},
    {.wort = "LOCKTIMEOUT", .c = "lock_fl$", .nummer = 108},
    {.wort = "ENDINPUTROLL", .c = "zo_enab[8]$", .slots = "8"},
    {.wort = "NOPOINT", .c = "no_fl$", .nummer = 109},
    {.wort = "NOCLEAR", .c = "clear_fl$", .nummer = 110},
    {.wort = "NOCONVERT", .c = "conv_fl$", .nummer = 111},
    {.wort = "NOBLINK", .c = "blink_fl$", .nummer = 112},
    {.wort = "NOEDITORKEYS", .c = "fscr_fl$", .nummer = 113},
    {.wort = "CHAINMES", .c = "chain_fl$", .nummer = 114},
    {.wort = "READLOCK", .c = "{ int i; for (i=1;i<=datei_max;i++) readlock[i]$ }", .java = "__readlock(999,#);",
     .abfrage = "readlock[1]", .java_abfrage = "readlock_fl"},
    {.wort = "SHADOW", .c = "shad_fl$", .nummer = 115},
    {.wort = "BELL", .c = "bell_fl$", .nummer = 116},
    {.wort = "PRCHECK", .c = "prchk_fl$", .nummer = 117},
    {.wort = "CLEARSCREEN", .c = "cls_fl$", .nummer = 118},
    {.wort = "NOAUTOREORG", .c = "autoreorg_fl$", .nummer = 119},
    {.wort = "REORG", .c = "reorg_abfrage$", .nummer = 120},
    {.wort = "RESTORESCREEN", .c = "restore_fl$", .nummer = 121},
    {.wort = "CHARACTER", .c = "char_fl$", .nummer = 122},
    {.wort = "TAB", .c = "tab_fl$", .nummer = 123},
    {.wort = "BUTTON_ACTIVATE", .c = "button_fl$", .nummer = 124},
    {.wort = "GR_MENUE_ESC", .c = "gr_men_esc$", .nummer = 125},
    {.wort = "ROTATE", .c = "rotate_fl$", .nummer = 126},
    {.wort = "OPENCLOSE_MESSAGE", .c = "opencl_fl$", .nummer = 127},
    {.wort = "SCREENOFF_ICLOSE", .c = "scroffcl_fl$", .nummer = 128},
    {.wort = "SELECT_DOUBLECLICK", .c = "seldouble_fl$", .nummer = 129},
    {.wort = "FIELD_MESSAGES", .c = "fieldmess_fl$", .nummer = 130},
    {.wort = "FIELDMARK", .c = "fieldmark_fl$", .nummer = 131},
    {.wort = "NUM_FIELD_RIGHT", .c = "numright_fl$", .nummer = 132},
    {.wort = "MESSAGES_IN_MAIN", .c = "mainmess_fl$", .nummer = 133},
    {.wort = "LONGJMP", .c = "longjmp_fl$", .nummer = 134},
    {.wort = "ZOLMTREE_CHR0", .c = "chr0_fl$", .nummer = 135},
    {.wort = "ZERODATE", .c = "zerodate_fl$", .nummer = 136},
    {.wort = "WINDOWPOS", .c = "windowpos_fl$", .nummer = 137},
    {.wort = "GR_MENUE_F10", .c = "f10_fl$", .nummer = 138},
    {.wort = "CHECKFIELDS", .c = "checkfields_fl$", .nummer = 139},
    {.wort = "WINDOWOPEN", .c = "windowopen_fl$", .nummer = 140},
    {.wort = "AUTODISPLAY", .c = "autodisplay_fl$", .nummer = 141},
    {.wort = "AUTOHELP", .c = "autohelp_fl$", .nummer = 142},
    {.wort = "GR_MENUE_CLS", .c = "menuecls_fl$", .nummer = 143},
    {.wort = "GR_MENUE_WAIT", .c = "menue_wait_fl$", .nummer = 144},
    {.wort = "NO_MACRO_ON_EXIT", .c = "no_macro_on_exit_fl$", .nummer = 145},
    {.wort = "SELECT_ASCENDING", .c = "select_ascending_fl$", .nummer = 146},
    {.wort = "SELECT_SEARCH", .c = "select_search_fl$", .nummer = 147},
    {.wort = "SELECT_VERTLINES", .c = "select_vert_fl$", .nummer = 148},
    {.wort = "READ_RECORD", .c = "read_record_fl$", .nummer = 149},
    {.wort = "GR_STATUSLINE", .c = " __gr_stat(#);", .nummer = 167, .tor = kWJ, .abfrage = "gr_statusline_fl"},
    {.wort = "GR_ICONHELPTEXT", .c = "gr_iconhelp_fl$", .nummer = 150, .tor = kWJ},
    {.wort = "GR_TERMINATE", .c = "gr_terminate_fl$ __gr_term();", .nummer = 168, .tor = kWJ,
     .abfrage = "gr_terminate_fl"},
    {.wort = "GR_TITLE", .c = "gr_title_fl$", .nummer = 151, .tor = kWJ},
    {.wort = "GR_ERRORMES", .c = "win_err_fl$", .nummer = 152, .tor = kWJ},
    {.wort = "GR_WINDOW_BORDER", .c = "border_fl$", .nummer = 153, .tor = kWJ},
    {.wort = "GR_WINDOW", .c = ""},
    {.wort = "GR_TRANSLATE_MENUE_HORI", .c = "tr_hori_fl$", .tor = kWJ},
    {.wort = "GR_TRANSLATE_MENUE_VERTI", .c = "tr_verti_fl$", .tor = kWJ},
    {.wort = "GR_STANDARD_COLOR", .c = "win_standard$ win_standard_farbe=0;", .tor = kW, .abfrage = "win_standard"},
    {.wort = "GR_FORMAT_TEXT", .c = "justier_fl$", .nummer = 154, .tor = kWJ},
    {.wort = "GR_NOASYNC_BUTTONS", .c = "noasync_fl$", .nummer = 155, .tor = kWJ},
    {.wort = "GR_WAITCURSOR", .c = "waitcurs_fl$", .nummer = 169, .tor = kWJ, .aus = " win_mauszeiger(1);"},
    {.wort = "GR_SHOWICONS", .c = "showicon_fl$", .nummer = 156, .tor = kWJ},
    {.wort = "GR_WAITSHELL", .c = "gr_waitshell_fl$", .nummer = 157, .tor = kWJ},
    {.wort = "GR_SHOWSHELL", .c = "gr_showshell_fl$", .nummer = 158, .tor = kWJ},
    {.wort = "GR_LPGDI", .c = "gr_gdiprint_fl$", .nummer = 159, .tor = kWJ},
    {.wort = "GR_LPGDI_TRUNC", .c = "gr_lptrunc_fl$", .nummer = 160, .tor = kWJ},
    {.wort = "AUTOWRAP", .c = "autowrap_fl$", .nummer = 161, .tor = kWJ},
    {.wort = "GR_LPCONVERT_OEM", .c = "gr_lpconvert_oem_fl$", .nummer = 162, .tor = kWJ},
    {.wort = "GR_LISTBOXCHANGE", .c = "gr_listbox_fl$", .nummer = 163, .tor = kWJ},
    {.wort = "MOUSE", .c = "mouse_fl$", .tor = kC, .ein = " Mouse_Show();", .aus = " Mouse_Hide();"},
    {.wort = "GR_ZOLM_STANDARD", .c = " __gr_standard(#);", .tor = kW, .abfrage = "zolm_standard"},
    {.wort = "GR_FOCUS_WQUIT", .c = "focus_flag$", .nummer = 164, .tor = kWJ},
    {.wort = "SELECTA_SORT", .c = "selecta_sort_fl$", .nummer = 165, .tor = kJ},
    {.wort = "MULTILANGUAGES", .c = "multilang_fl$", .nummer = 166, .tor = kJ},
    {.wort = "CTRL/A", .c = "zo_enab[1]$", .slots = "1"},
    {.wort = "CTRL/D", .c = "zo_enab[5]$", .slots = "5"},
    {.wort = "CTRL/F", .c = "zo_enab[11]$", .slots = "11"},
    {.wort = "CTRL/O", .c = "zo_enab[2]$", .slots = "2"},
    {.wort = "CTRL/L", .c = "zo_enab[6]$", .slots = "6"},
    {.wort = "CTRL/P", .c = "zo_enab[7]$", .slots = "7"},
    {.wort = "CTRL/Z", .c = "zo_enab[9]$", .slots = "9"},
    {.wort = "CTRL/U", .c = "zo_enab[13]$", .slots = "13"},
};

constexpr size_t kSchalterZahl = sizeof kSchalter / sizeof kSchalter[0];

bool namenszeichen(char c) { return ist_buchstabe(c) || ist_ziffer(c) || c == '_'; }

/* The option word at the scan position (a character that is no blank),
** moved past: the table's first word that stands there whole, nullptr for
** none. A word of name characters stands there when the name characters
** from the position are that word, so the words are compared by length
** first; a word with a "/" (CTRL/A ...) only where a "/" follows them. */
const Schalter* schalter_lesen(Uebersetzung& u) {
  struct Wort {
    std::string_view text;
    bool schraegstrich;
  };
  static const auto woerter = [] {
    std::array<Wort, kSchalterZahl> w;
    for (size_t i = 0; i < kSchalterZahl; ++i) {
      w[i].text = kSchalter[i].wort;
      w[i].schraegstrich = w[i].text.find('/') != std::string_view::npos;
    }
    return w;
  }();
  /* the words by their first character, each list in the table's order
  ** (the first word that stands there wins) */
  static const auto nach_anfang = [] {
    std::array<std::vector<size_t>, 256> a;
    for (size_t i = 0; i < kSchalterZahl; ++i) a[static_cast<unsigned char>(kSchalter[i].wort[0])].push_back(i);
    return a;
  }();
  const std::string& z = u.quellzeile;
  const size_t anfang = static_cast<size_t>(u.spalte);
  size_t ende = anfang;
  while (ende < z.size() && namenszeichen(z[ende])) ++ende;
  const std::string_view lauf(z.data() + anfang, ende - anfang);
  const bool schraegstrich = ende < z.size() && z[ende] == '/';
  if (anfang >= z.size()) return nullptr;
  for (const size_t i : nach_anfang[static_cast<unsigned char>(z[anfang])]) {
    const Wort& w = woerter[i];
    if (w.schraegstrich) {
      if (schraegstrich && wort_folgt(u, kSchalter[i].wort)) return &kSchalter[i];
    } else if (w.text == lauf) {
      u.spalte = static_cast<int>(ende);
      return &kSchalter[i];
    }
  }
  return nullptr;
}

/* The table text with its value text and digit for the statement code. */
std::string einsetzen(const char* text, int code) {
  std::string r;
  for (const char* p = text; *p; ++p) {
    if (*p == '$') {
      r += code == kENABLE ? "=1;" : "=0;";
    } else if (*p == '#') {
      r += code == kENABLE ? "1" : "0";
    } else {
      r += *p;
    }
  }
  return r;
}

/* GETSWITCH: the option's text as an operand. */
int abfrage(Uebersetzung& u, const Schalter& s) {
  if (!ziel(u).behaelt(u, s.tor)) return ausgabe_anhaengen(u, "0");
  const std::string c = s.abfrage ? s.abfrage : std::string(s.c, std::strcspn(s.c, "$"));
  return ausgabe_anhaengen(u, ziel(u).laufzeit + std::string(form(u, c.c_str(), s.java_abfrage ? s.java_abfrage : c.c_str())));
}

}  // namespace

void icon_schalter(Uebersetzung& u, const std::string& slot, int code) {
  if (code != kGETSWITCH) u.anweisungstext += ziel(u).icon_schalter(u, slot, code == kENABLE);
}

int schalter_uebersetzen(Uebersetzung& u, int code) {
  if (code != kGETSWITCH) u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  const int r = naechstes_zeichen(u);
  if (r != 1) {
    if (r == 0 || (r == -2 && !u.neustart)) compiler_fehler(u, 187);
    return -1;
  }
  const int anfang = u.spalte;
  const Schalter* s = schalter_lesen(u);
  u.fehlerspalte = anfang;
  if (!s) return fehler_melden(u, 187);
  if (std::strcmp(s->wort, "GR_WINDOW") == 0) return fehler_melden(u, 260);
  if (code == kGETSWITCH) return abfrage(u, *s);
  if (!ziel(u).behaelt(u, s->tor)) return 1;
  if (s->nummer > 0 && ziel(u).schalter_nummer(u, s->nummer, code == kENABLE)) return 1;
  u.anweisungstext = einsetzen(form(u, s->c, s->java ? s->java : s->c), code);
  u.anweisungstext += code == kENABLE ? s->ein : s->aus;
  for (const char* p = s->slots; *p;) {
    const size_t n = std::strcspn(p, " ");
    icon_schalter(u, std::string(p, n), code);
    p += n + (p[n] ? 1 : 0);
  }
  u.anweisungstext.insert(0, ziel(u).laufzeit);
  if (ziel(u).behaelt(u, kC) && code == kDISABLE && std::strcmp(s->wort, "NOEDITORKEYS") == 0) {
    zeile_schreiben(u, "__fsmac=__macros; fsfunkma=funkma; fsfunkte=funkte;");
  }
  zeile_schreiben(u, u.anweisungstext);
  return 1;
}

std::vector<std::string> schalter_woerter() {
  std::vector<std::string> r;
  for (const Schalter& s : kSchalter) {
    if (std::strcmp(s.wort, "GR_WINDOW") != 0) r.push_back(s.wort);
  }
  return r;
}

}  // namespace mc
