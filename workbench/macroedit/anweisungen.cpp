/*
** The statement help of the macro editor program: the browse list of the
** statement help library ZOLMHELP (logical file 9 of the workbench's file
** table), the viewer of one statement and the help pages. RETURN in the
** viewer starts the statement templates (progsynt) for the statement.
*/
#include "workbench/macroedit/anweisungen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/drawlist.h"
#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/macroedit/kern.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

namespace zedit {

namespace {

namespace key = zolm::key;

constexpr int kHilfe = zdesc::kZOLMHELP;
constexpr int kZeile = 93, kGewaehlt = 137, kHilfeEreignis = 188;
constexpr int kViewerZeilen = 21; /* the statement viewer's rows */
constexpr int kTextBreite = 77;   /* columns a help line may take in the viewer */
constexpr int kKleinsterZoom = 4; /* the smallest zoom of the fit, in tenths */

STRING* hilfe_felder() { return zshell::feldvariablen(kHilfe); }
std::string feld(int n) { return zshell::ohne_blanks_hinten(zshell::text(hilfe_felder()[n])); }

STRING g_typ = nullptr;        /* the list's "Typ" column */
bool g_fenster_offen = false;  /* PgDn or PgUp kept the viewer open */
int g_viewer_ebene = 0;

const char* artname(const std::string& art) {
  if (art == "A") return "Anweisung";
  if (art == "C") return "Compileranweisung";
  if (art == "F") return "Funktion";
  if (art == "V") return "Variable";
  return "";
}

/* The width of a help line in columns: its text without leading and
** trailing blanks in font kind 2 at size 1.0 of the current zoom, rounded
** up, plus its leading blanks. An empty line takes none. */
int zeilenbreite(const std::string& z) {
  const size_t a = z.find_first_not_of(' ');
  if (a == std::string::npos) return 0;
  std::string t = zshell::ohne_blanks_hinten(z.substr(a));
  return static_cast<int>(std::ceil(__gr_len(t.data(), 2, 1.0))) + static_cast<int>(a);
}

/* The widest of the 21 help lines, measured at the current zoom. */
int breiteste_zeile(const Editorprogramm& e) {
  int b = 0;
  for (int i = 1; i <= kViewerZeilen; ++i) b = std::max(b, zeilenbreite(e.hilfezeilen[i]));
  return b;
}

}  // namespace

std::string befehlsseite(const std::string& name) { return "BEFEHLE\\" + zshell::ohne_blanks(name) + ".html"; }

std::string anweisungstitel(const std::string& name, const std::string& art) {
  const std::string a = artname(art);
  return a[0] ? a + std::string(" ") + zshell::ohne_blanks(name) : zshell::ohne_blanks(name);
}

void macro50_listenereignisse(zshell::Modul& m) {
  zshell::ereignis_binden(m, kZeile, 54);
  zshell::ereignis_binden(m, kGewaehlt, 55);
  zshell::ereignis_binden(m, kHilfeEreignis, 56);
  __onselfu(22, const_cast<char*>("@g_refhlp.ico,Referenz-Handbuch"));
}

void macro51_listenereignisse_aus(zshell::Modul& m) {
  zshell::ereignis_binden(m, kZeile, 0);
  zshell::ereignis_binden(m, kGewaehlt, 0);
  zshell::ereignis_binden(m, kHilfeEreignis, 23);
}

void macro54_typ(zshell::Modul&) { zshell::setzen(g_typ, artname(feld(2))); }

void macro60_zoom(zshell::Modul&) { zshell::zoom_einstellen(); }

void macro59_einpassen(zshell::Modul& m) {
  macro60_zoom(m);
  __gr_fontwidth(1, 0);
  /* each step shrinks the proportional fonts and draws every window anew,
  ** so the lines are measured again at the zoom just applied */
  const Editorprogramm& e = editorprogramm();
  for (int zehntel = 10; zehntel > kKleinsterZoom && breiteste_zeile(e) > kTextBreite;) {
    --zehntel;
    __gr_fontwidth(1, zehntel / 10.0);
  }
}

void macro56_hilfe(zshell::Modul&) {
  Editorprogramm& e = editorprogramm();
  const std::string vorher = e.hilfeseite;
  e.hilfeseite = befehlsseite(feld(1));
  hilfeseite_oeffnen(e.hilfeseite);
  e.hilfeseite = vorher;
}

void macro39_anweisungen(zshell::Modul& m) {
  Editorprogramm& e = editorprogramm();
  if (!g_typ) g_typ = __hinit(18);
  macro50_listenereignisse(m);
  gfunkma[92] = nullptr;
  gfunknr[92] = 0;
  int r = -1;
  if (datopen[kHilfe] == 1) {
    zshell::gdinit(kHilfe);
    zshell::fest_setzen(hilfe_felder()[1], e.letzte_anweisung);
    g_fenster_offen = false;
    wy = 2;
    wx = 0;
    /* the list no higher than the viewer that opens over it (21 rows at
    ** row 2): its heading and 20 lines, so that no line shows below it */
    const int ymax = select_ymax;
    select_ymax = kViewerZeilen - 1;
    zshell::Zwischenwerte z;
    r = __sel(&m.sprung, m.r.macros, 1, 0, -1, 1, kHilfe, hilfe_felder(), 0, 0, __konst("Syntax"),
              __konst(";Name;Typ"), 2, __konst(""), 4, 3, const_cast<char*>(","), __konst(""), 1, 0, 0, 1, -1, 30,
              -3, g_typ, 18, 0);
    select_ymax = ymax;
  }
  if (r == -1) zshell::meldung(1, "Datei ZOLMHELP nicht gefunden");
  if (g_fenster_offen) {
    while (wtiefe >= g_viewer_ebene && wtiefe > 0) __wclose(1);
    g_fenster_offen = false;
  }
  gfunkma[92] = m.r.macros;
  gfunknr[92] = 17;
  macro51_listenereignisse_aus(m);
}

void macro55_anzeigen(zshell::Modul& m) {
  Editorprogramm& e = editorprogramm();
  __rdsel(&m.sprung);
  if (ok1 != 0) return;
  const std::string name = feld(1), art = feld(2);
  e.letzte_anweisung = name;
  e.anweisung = name;
  e.art = art;
  std::string titel = anweisungstitel(name, art);
  if (g_fenster_offen) {
    __gr_winheader(titel.data());
    /* cleared in the window's own colours, not in those the list left */
    __wfarb(3);
    __cls();
  } else {
    wy = 2;
    wx = 2;
    __window(0, 0, kViewerZeilen, 78, 3, 1, titel.data(), 0);
    g_viewer_ebene = wtiefe;
  }
  g_fenster_offen = false;
  /* the text in the window's own colours: one background behind the
  ** lines and between them */
  __wfarb(3);
  for (int i = 1; i <= 21; ++i) e.hilfezeilen[i] = zshell::text(hilfe_felder()[2 + i]);
  e.hilfezeilen[22].clear();
  macro59_einpassen(m);
  const int schrift = zolm::tz.font;
  zolm::tz.font = 2;
  for (int i = 1; i <= 21; ++i) {
    const std::string& z = e.hilfezeilen[i];
    const size_t a = z.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    std::string t = zshell::ohne_blanks_hinten(z.substr(a));
    __print_at(i, static_cast<double>(a) + 1, t.c_str());
  }
  zolm::tz.font = schrift;
  for (;;) {
    int k = __wait_key();
    if (k == key::kMenuDone || k == key::kMenuDone2 || k == key::kTaken || k >= key::kMenu) continue;
    if (k == key::kClick) k = key::kReturn;
    if (k != key::kShiftF10) macro60_zoom(m);
    if (k == key::kShiftF10) {
      const std::string vorher = e.hilfeseite;
      e.hilfeseite = befehlsseite(name);
      hilfeseite_oeffnen(e.hilfeseite);
      e.hilfeseite = vorher;
      continue;
    }
    auto schliessen = [&] {
      while (wtiefe >= g_viewer_ebene && wtiefe > 0) __wclose(1);
    };
    if (k == key::kPgDn && name.rfind("WRITE", 0) != 0) {
      __puff_ein("\xff\x50\r");
      g_fenster_offen = true;
      return;
    }
    if (k == key::kPgUp && name.rfind("#ADDBIT", 0) != 0) {
      __puff_ein("\xff\x48\r");
      g_fenster_offen = true;
      return;
    }
    schliessen();
    if (k != key::kReturn) return;
    for (const char* b : {"#IF", "CALL", "CASE", "DIM", "FOR", "FUNCTION", "IF", "LPRINT", "OUTPUT", "PRINT",
                          "ROUNDED", "WHILE"}) {
      if (name == b) return;
    }
    if (name.rfind("ON ", 0) == 0) return;
    macro51_listenereignisse_aus(m);
    zshell::programm_rufen(m, "progsynt");
    macro50_listenereignisse(m);
    return;
  }
}

}  // namespace zedit
