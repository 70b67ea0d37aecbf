/*
** progmsk6: the graphics-mode mask editor (see grafikeditor.h): its run, the
** edit loop with its keys, the window of design objects as the canvas the
** designer actions run on (kGrafikleinwand), leaving towards character
** mode, the attribute call of a marked object, the palette's event
** handlers and the macros that further operations call by number.
*/
#include "workbench/maskdesign/grafikeditor.h"

#include <algorithm>

#include "core/keycodes.h"
#include "core/levels.h"
#include "core/textscreen.h"
#include "platform/oemtext.h"
#include "workbench/maskdesign/aktionen.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/feldbild.h"
#include "workbench/maskdesign/werkzeuge.h"
#include "workbench/shell/fensterhilfen.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace key = zolm::key;

void kopf_auffrischen(Maskenzustand& z);

namespace {

constexpr const char* kHilfeseite = "KAP_2B\\001_Programm___Verwaltung.html";
constexpr int kKlick = key::kSpecial + 255; /* the left click as a key of the loop */

/* Internal macros: the handlers of the palette link and the key bar. */
enum {
  k6Empfang = 190,
  k6Zeitablauf,
  k6Aktivierung,
  k6Groesse,
  k6Maus,
  k6Doppelklick,
  k6Leer,
};

Grafikdienste g_dienste;

bool laeuft(const Grafikeditor& e) { return !e.stop && endmenue != 1; }

/* CALL PROGRAM name; true when the program ends (the editor stops). */
bool rufen(Grafikeditor& e, const char* name) {
  mauszeiger_setzen("");
  if (zshell::programm_rufen(*e.m, name) || endmenue == 1) {
    e.stop = true;
    return true;
  }
  return false;
}

/* A module called with the palette deactivated around it. */
bool deaktiviert_rufen(Grafikeditor& e, const char* name) {
  palette_deaktivieren(e.palette);
  const bool ende = rufen(e, name);
  if (!ende) palette_aktivieren(e.palette);
  return ende;
}

void leiste(Grafikeditor& e) { tastenleiste_bauen(*e.m, *e.z, k6Leer); }

void meldung_ok(Grafikeditor& e, const char* text) {
  zshell::meldung(1, text);
  leiste(e);
}

/* ------------------------------------------------------------ marking */

/* Tab (schritt 1) / Shift+Tab (-1): the next / previous live field after
** the highest / before the lowest marked field is marked alone (with Ctrl
** added to the marked ones); past the last / first field nothing. */
void naechstes_feld(Grafikeditor& e, int schritt) {
  Maskenzustand& z = *e.z;
  markierte_lesen(e);
  const int tasten = __keystate();
  const bool strg = tasten == 2 || tasten == 3;
  if (e.markiert_anzahl > 1 && !strg) {
    meldung_ok(e, OEM("Funktion nicht ausführbar, da mehrere Objekte markiert sind."));
    return;
  }
  const int n = std::min(z.feldanzahl, kFelderMax);
  int b = schritt > 0 ? 0 : n + 1;
  for (size_t a = 0; a < e.markierte_objekte.size();) {
    const int id = std::atoi(e.markierte_objekte.c_str() + a);
    if (id >= 1 && id <= n) b = schritt > 0 ? std::max(b, id) : std::min(b, id);
    const size_t t = e.markierte_objekte.find(';', a);
    if (t == std::string::npos) break;
    a = t + 1;
  }
  if (!strg) __gobj_schieb(0, grafik_zustand().entmarkier_wert);
  const int start = b + schritt;
  if (start < 1 || start > n) {
    markierte_lesen(e);
    return;
  }
  for (int i = 0, f = start; i < n; ++i, f = (f - 1 + schritt + n) % n + 1) {
    const char marke = at_mark(z.at_texte[f]);
    if ((marke != ' ' && marke != 'X') || z.feldobjekt[f] == 0) continue;
    __gobj_schieb(f, grafik_zustand().markier_wert);
    break;
  }
  markierte_lesen(e);
}

/* ------------------------------------------------------------ the attributes of a marked object */

/* The attribute dialog of field f (the field's AT text unpacked, the
** dialog placed clear of it, the text packed again and its object made
** anew). */
/* The picture of the field at pruef_zeile, pruef_spalte read from its row,
** as the character mode's walk reads it before its dialog: the first format
** character, the length and the decimals, on which the dialog's checks (a
** checkbox is one alphanumeric position) and the sign rule depend. A cell
** without a format character keeps the stored length. */
void feldbild_lesen(Maskenzustand& z) {
  const int r = z.pruef_zeile, c = z.pruef_spalte;
  const bool da = r >= 1 && r <= kZeilenFeld && c >= 1 && c <= static_cast<int>(z.maskenzeile[r].size());
  const char f = da ? z.maskenzeile[r][static_cast<size_t>(c - 1)] : ' ';
  z.erstes_formatzeichen = std::string(1, f);
  z.feldnachkomma = 0;
  if (f == '&') {
    alpha_ausdehnung(z);
  } else if (f == '^') {
    datum_ausdehnung(z);
  } else if (f == '#' || f == '$') {
    zahl_ausdehnung(z);
  } else {
    z.feldlaenge = std::max(1, at_number(z.akt_at_text, at_length));
  }
}

void feld_attribute(Grafikeditor& e, int f) {
  Maskenzustand& z = *e.z;
  z.akt_feld = f;
  z.akt_at_text = z.at_texte[f];
  z.pruef_zeile = at_number(z.akt_at_text, at_row);
  z.pruef_spalte = at_number(z.akt_at_text, at_col);
  feldbild_lesen(z);
  at_entpacken(z);
  z.pruef_zeile = at_number(z.akt_at_text, at_row);
  z.pruef_spalte = at_number(z.akt_at_text, at_col);
  z.dialog_verlassen = 0;
  const std::string vorher = z.akt_at_text;
  windowpos_fl = 1;
  wy = z.pruef_zeile >= 13 ? 1 : 13;
  wx = 0;
  const int tiefe = wtiefe;
  const bool ende = rufen(e, "progms4w");
  while (wtiefe > tiefe) __wclose(1);
  if (ende) return;
  at_packen(z);
  if (z.akt_at_text != vorher) {
    z.at_texte[f] = z.akt_at_text;
    z.attribute_geaendert = 1;
  }
  feldobjekt_erneuern(z, e.objekte);
}

/* The field attribute call of RETURN and action 11, with the palette quit
** around it. */
void feldattribute_markiert(Grafikeditor& e) {
  markierte_lesen(e);
  if (e.markiert_anzahl > 1) {
    meldung_ok(e, OEM("Funktion nicht ausführbar, da mehrere Objekte markiert sind."));
    return;
  }
  const int id = e.markiert_anzahl == 1 ? std::atoi(e.markierte_objekte.c_str()) : 0;
  if (id < 1 || id > kFelderMax) {
    meldung_ok(e, OEM("Zum Bearbeiten der Maskenfeldattribute muß zuerst ein Feld markiert werden. Felder können "
                      "mit der Maus oder der TAB-Taste markiert werden."));
    return;
  }
  palette_beenden(e.palette);
  feld_attribute(e, id);
  if (!laeuft(e)) return;
  leiste(e);
  palette_starten(e.palette);
}

/* The double-click handler's attribute call. */
void attribute_des_markierten(Grafikeditor& e) {
  zshell::ereignis_loesen(kEvDoppelklickMaske);
  markierte_lesen(e);
  const int id = e.markiert_anzahl == 1 ? std::atoi(e.markierte_objekte.c_str()) : 0;
  if (e.markiert_anzahl > 1) {
    meldung_ok(e, OEM("Funktion nicht ausführbar, da mehrere Objekte markiert sind."));
  } else if (id > kBlockrahmen) {
    /* the box attribute dialogs */
    e.z->akt_box = id - kBlockrahmen;
    deaktiviert_rufen(e, "progms5w");
    if (laeuft(e)) leiste(e);
  } else if (id >= 1 && id <= kFelderMax) {
    palette_beenden(e.palette);
    feld_attribute(e, id);
    if (laeuft(e)) {
      leiste(e);
      palette_starten(e.palette);
    }
  }
  if (!laeuft(e)) return;
  __curs(e.z->cursor_zeile, e.z->cursor_spalte, 1);
  zshell::ereignis_binden(*e.m, kEvDoppelklickMaske, k6Doppelklick);
}

/* ------------------------------------------------------------ leaving */

/* The change questions of leaving; false when the editor stays (ESC, or
** "J", which queued the save and the leaving key `danach`). */
bool fragen(Grafikeditor& e, const std::string& danach) {
  Designer& d = designer();
  aenderungen_abfragen(d);
  if (!laeuft(e) || d.abfrage_ergebnis == 1) return false;
  if (d.abfrage_ergebnis == 2) {
    tastatur_leeren();
    tasten_einreihen({taste_f(12), taste_f(12), dialog_esc(), danach});
    return false;
  }
  return true;
}

void blockrahmen_weg() {
  Grafikzustand& g = grafik_zustand();
  if (g.blockrahmen != 1) return;
  __gobj_weg(kBlockrahmen);
  g.blockrahmen = 0;
}

/* Back to character mode (Shift+F11 after the questions, a failed save). */
void zum_zeichenmodus(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  z.zeichenmodus_weiter = 1;
  modus_umschalten(z);
  blockrahmen_weg();
  e.stop = true;
}

/* ------------------------------------------------------------ typing and deleting */

/* The cells of row r inside boxes from column ab on printed again (into
** the list only, see Aufzeichnung) in the box colours, as a box put up
** prints its inside: the row's print leaves them out. */
void boxzellen_aufzeichnen(Maskenzustand& z, int r, int ab) {
  const std::string& t = z.maskenzeile[r];
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (z.box_geloescht[b] != 0) continue;
    const BoxTreffer k = box_rechteck(z, b);
    if (r < k.oben || r > k.unten || k.rechts < ab || k.links < 1 || k.rechts < k.links) continue;
    std::string innen;
    for (int c = k.links; c <= k.rechts; ++c) innen += c <= static_cast<int>(t.size()) ? t[static_cast<size_t>(c - 1)] : ' ';
    boxfarben_setzen(z);
    ausgeben(r, k.links, std::string(innen.size(), ' '));
    ausgeben(r, k.links, innen);
  }
  textfarben_setzen(z);
}

/* Row r changed from column ab on and was printed into the list (typing
** in insert mode, deleting): the cells in boxes printed as well, the
** objects of the row's fields from column verschoben on (those that moved)
** made again at their new places, every other object left standing, and
** the rows they cover marked for one paint, which draws text, boxes and
** objects there in the order a repaint of the window draws them. */
void zeile_nachziehen(Grafikeditor& e, int r, int ab, int verschoben) {
  Maskenzustand& z = *e.z;
  if (r < 1 || r > kZeilenFeld) return;
  {
    /* the grid needs no new setting: a paint draws its dots over the text */
    Aufzeichnung a;
    boxzellen_aufzeichnen(z, r, ab);
  }
  const std::string erstes = z.erstes_formatzeichen;
  int unten = r;
  bool neu = false;
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    const std::string& t = z.at_texte[i];
    if (z.feldobjekt[i] == 0 || at_number(t, at_row) != r || at_number(t, at_col) < verschoben) continue;
    __gobj_weg(z.feldobjekt[i]);
    z.feldobjekt[i] = 0;
    neu = true;
  }
  if (neu) {
    e.objekte.alle_objekte_neu = 0;
    feldobjekte_anlegen(z, e.objekte);
    for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
      const std::string& t = z.at_texte[i];
      if (z.feldobjekt[i] == 0 || at_number(t, at_row) != r || at_number(t, at_col) < verschoben) continue;
      const FeldAusdehnung a = feld_ausdehnung(z, i);
      unten = std::max(unten, a.zeile + a.hoehe - 1);
    }
  }
  z.erstes_formatzeichen = erstes;
  for (int w = r; w <= std::min(unten, kZeilenFeld); ++w) zshell::zeile_auffrischen(w, 1, 0);
  jetzt_malen();
  if (r <= 2) kopf_auffrischen(z);
}

void zeichen_loeschen(Grafikeditor& e, int spalte) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile;
  std::string& t = maskenzeile(z, r);
  if (spalte < 1 || spalte > static_cast<int>(t.size())) {
    __bell();
    return;
  }
  t.erase(static_cast<size_t>(spalte - 1), 1);
  t.push_back(' ');
  felder_verschieben(z, r, r, spalte + 1, 999, 0, -1);
  {
    Aufzeichnung a;
    zeile_zeigen(z, r);
  }
  zeile_nachziehen(e, r, spalte, spalte);
}

/* A character typed over the cursor's cell: into the row, and printed into
** the list as the character mode prints it (inside a box in the box's
** colours and style; a line character over a cleared cell), then the cell
** painted once, the frames of the boxes and the design objects that reach
** into it drawn over it in their order. The boxes beside the cell are not
** put up again as the character mode puts them: that would draw their
** frames over the design objects; the paint draws what the character
** covered of them. */
void ueberschreiben(Grafikeditor& e, char c) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile, s = z.cursor_spalte;
  designer().wiederholen = false;
  maskenzeile(z, r)[static_cast<size_t>(s - 1)] = c;
  {
    Aufzeichnung a;
    zellfarben_setzen(z, r, s);
    const std::string zeichen(1, c);
    if (zshell::ist_rahmenzeichen(zeichen)) {
      ausgeben(r, s, " ");
      zo_print_style = 0;
    }
    ausgeben(r, s, zeichen);
    zo_print_style = 0;
  }
  /* with the cells beside it: a framed or proportional run reaches a few
  ** pixels past its own cell */
  zshell::zeile_auffrischen(r, std::max(s - 1, 1), s + 1);
  jetzt_malen();
}

void tippen(Grafikeditor& e, char c) {
  Maskenzustand& z = *e.z;
  if (z.einfuegemodus == 1) {
    const int r = z.cursor_zeile, s = z.cursor_spalte;
    {
      /* the row shown again and its fields moved right */
      Aufzeichnung a;
      zeichen_tippen(designer(), c);
    }
    zeile_nachziehen(e, r, s, s + 1);
  } else {
    ueberschreiben(e, c);
    e.ueberschrieben = 1;
  }
  if (z.cursor_spalte < z.letzte_spalte) ++z.cursor_spalte;
  e.schrittrichtung = 0;
  e.getippt = true;
}

/* ------------------------------------------------------------ the graphics canvas */

/* The operations of kGrafikleinwand; each does on the window of design
** objects what aktionen.h says of it. */

/* CALL PROGRAM for an action: the palette deactivated around it while the
** action has not quit it. */
bool g_rufen(Editor& e, const char* name) {
  return e.werkzeuge_weg ? rufen(*e.g, name) : deaktiviert_rufen(*e.g, name);
}
void g_leiste(Editor& e) { leiste(*e.g); }
void g_fenster_neu(Editor& e) { maskenfenster_neu(*e.g); }
void g_nichts(Editor&) {}

void g_feld_eingesetzt(Editor& e, int r) {
  Maskenzustand& z = *e.z;
  felder_verschieben(z, r, r, z.cursor_spalte, z.letzte_spalte, 0, 0);
  zeile_auffrischen(*e.g);
}

void g_zeichen_loeschen(Editor& e, int spalte) { zeichen_loeschen(*e.g, spalte); }

/* The column left of the cursor probed as the check after a key left
** would take it: into a field object it is not free. */
bool g_links_frei(Editor& e) {
  Maskenzustand& z = *e.z;
  const int r0 = z.cursor_zeile, c0 = z.cursor_spalte;
  --z.cursor_spalte;
  const bool frei = !cursor_pruefen(z, 1, false, r0, c0);
  z.cursor_zeile = r0;
  z.cursor_spalte = c0;
  return frei;
}

bool g_markierte_loeschen(Editor& e) {
  Grafikeditor& g = *e.g;
  markierte_lesen(g);
  if (g.markiert_anzahl <= 0) return false;
  (g_dienste.loeschen ? g_dienste.loeschen : markierte_loeschen)(g);
  return true;
}

void g_nach_links(Editor& e) { e.g->schrittrichtung = 1; }
void g_feldattribute(Editor& e) { feldattribute_markiert(*e.g); }

/* The grid dialog, the key bar's keys taken off while it runs. */
bool g_raster(Editor& e) {
  Grafikeditor& g = *e.g;
  for (int i = 1; i <= 20; ++i) __onfu(i, g.m->funkma, g.m->funkte, -1, const_cast<char*>(""));
  (g_dienste.raster ? g_dienste.raster : raster_dialog)(g);
  return false;
}

void g_werkzeuge_weg(Editor& e) {
  palette_beenden(e.g->palette);
  e.werkzeuge_weg = true;
}

void g_werkzeuge_zurueck(Editor& e) {
  palette_starten(e.g->palette);
  e.werkzeuge_weg = false;
}

void g_objekte_weg(Editor& e) { objekte_entfernen(*e.z); }

bool g_beendet(Editor& e) {
  if (laeuft(*e.g) && zmask::laeuft(*e.d)) return false;
  e.g->stop = true;
  return true;
}

bool g_fehlerfeld_zeigen(Editor& e) {
  tastatur_leeren();
  e.z->pruef_abbruch = 1;
  zum_zeichenmodus(*e.g);
  return true;
}

}  // namespace

const Leinwand kGrafikleinwand = {
    .grafik = true,
    .vorschau_als_speicherfolge = false,
    .rufen = g_rufen,
    .leiste = g_leiste,
    .maske_neu = g_fenster_neu,
    .maske_nach_vorschau = g_fenster_neu,
    .zeilen_gelesen = g_fenster_neu,
    .zeilen_gerollt = g_fenster_neu,
    .feld_eingesetzt = g_feld_eingesetzt,
    .zeichen_loeschen = g_zeichen_loeschen,
    .links_frei = g_links_frei,
    .markierte_loeschen = g_markierte_loeschen,
    .nach_links = g_nach_links,
    .feldattribute = g_feldattribute,
    .boxen = g_raster,
    .werkzeuge_weg = g_werkzeuge_weg,
    .werkzeuge_zurueck = g_werkzeuge_zurueck,
    .objekte_weg = g_objekte_weg,
    .beendet = g_beendet,
    .fehlerfeld_zeigen = g_fehlerfeld_zeigen,
};

Editor grafik_editor(Grafikeditor& g) { return Editor{&kGrafikleinwand, &designer(), g.z, &g}; }

namespace {

/* ------------------------------------------------------------ one key */

/* Handles key k; false when the key was ignored (the next key wait keeps
** the old position), true for a new pass. */
bool taste(Grafikeditor& e, int k) {
  Maskenzustand& z = *e.z;
  int& r = z.cursor_zeile;
  int& c = z.cursor_spalte;
  Tastenfolge t{k};
  for (;;) {
    if (const Aktion a = aktion_suchen(t); a != Aktion::keine) {
      Editor ed = grafik_editor(e);
      aktion_ausfuehren(ed, a);
      return true;
    }
    const int code = t.size() == 1 ? t[0] : -1;
    if (code >= 0 && code < 32 && code != key::kCtrlC && code != key::kTab && code != key::kReturn &&
        code != key::kEscape && folge_beginnt(t)) {
      const int weiter = taste_lesen(nullptr);
      if (weiter == kKeineTaste) return true;
      t.push_back(weiter);
      continue;
    }
    break;
  }
  const int code = t.size() == 1 ? t[0] : -1;
  switch (code) {
    case key::kCtrlC:
    case key::kShiftDel:
      (g_dienste.kopieren ? g_dienste.kopieren : grafik_kopieren)(e);
      return true;
    case '#':
    case '$':
    case '&':
    case '^':
      meldung_ok(e, OEM("Fehler|Formatzeichen können im graphischen Modus nicht eingegeben werden. Zeichnen Sie "
                        "das gewünschte Eingabefeld mit der Maus oder schalten Sie mit F23 um in den Zeichenmodus."));
      return true;
    case kKlick: {
      e.maus_aktion = 1;
      e.cursor_gesetzt = false;
      (g_dienste.maus_klick ? g_dienste.maus_klick : maus_druck)(e);
      e.maus_aktion = 0;
      if (e.attribute_nachher == 1) {
        e.attribute_nachher = 0;
        attribute_des_markierten(e);
      }
      if (!e.cursor_gesetzt && mouse_y >= z.erste_zeile && mouse_y <= z.letzte_zeile && mouse_x >= z.erste_spalte &&
          mouse_x <= z.letzte_spalte) {
        r = mouse_y;
        c = mouse_x;
      }
      return true;
    }
    case key::kShiftF10:
      hilfeseite_oeffnen(e.hilfeseite);
      return true;
    case key::kShiftF11:
      if (fragen(e, taste_f(23))) {
        /* "N" switches without saving: the edits stay in memory */
        z.im_speicher = 1;
        zum_zeichenmodus(e);
      }
      return true;
    case key::kEscape:
      if (fragen(e, kEscText)) {
        blockrahmen_weg();
        z.zeichenmodus_weiter = 0;
        e.stop = true;
      }
      return true;
    case key::kTab:
      naechstes_feld(e, 1);
      return true;
    case key::kShiftTab:
      naechstes_feld(e, -1);
      return true;
    case key::kRight:
      if (c < z.letzte_spalte) ++c;
      e.schrittrichtung = 0;
      return true;
    case key::kLeft:
      if (c > z.erste_spalte) --c;
      e.schrittrichtung = 1;
      return true;
    case key::kDown:
      if (r < z.letzte_zeile) ++r;
      e.schrittrichtung = -1;
      return true;
    case key::kUp:
      if (r > z.erste_zeile) --r;
      e.schrittrichtung = 2;
      return true;
    case key::kEnd:
      c = z.letzte_spalte;
      return true;
    case key::kHome:
      c = z.erste_spalte;
      return true;
    case key::kShiftIns:
      einfuegen_waehlen(e, g_dienste.einfuegen ? g_dienste.einfuegen : grafik_einfuegen);
      return true;
    case key::kPgUp:
      r = std::max(r - 10, z.erste_zeile);
      return true;
    case key::kPgDn:
      r = std::min(r + 10, z.letzte_zeile);
      return true;
    case key::kReturn:
      markierte_lesen(e);
      if (e.markiert_anzahl == 0) {
        if (r < z.letzte_zeile) ++r;
        c = z.erste_spalte;
      } else {
        feldattribute_markiert(e);
      }
      return true;
    default:
      break;
  }
  if (code >= 32 && code <= 255) {
    tippen(e, static_cast<char>(code));
    return true;
  }
  /* any other key: ignored, the cursor back where the wait began */
  r = e.start_zeile;
  c = e.start_spalte;
  return false;
}

/* ------------------------------------------------------------ the run */

void editierschleife(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  z.cursor_zeile = std::max(z.cursor_zeile, 1);
  z.cursor_spalte = std::max(z.cursor_spalte, 1);
  z.zeichenmodus_weiter = 0;
  e.schrittrichtung = 0;
  e.ueberschrieben = 0;
  e.getippt = false;
  grafik_zustand().markier_wert = 1;
  grafik_zustand().entmarkier_wert = 0;
  bool durchgang = true;
  while (laeuft(e)) {
    if (durchgang) {
      cursor_pruefen(z, e.schrittrichtung, e.ueberschrieben == 1, e.start_zeile, e.start_spalte);
      e.schrittrichtung = 0;
      e.ueberschrieben = 0;
      statuszeile_zeigen(z);
      e.hilfeseite = kHilfeseite;
      /* a typed character leaves the key bar as it was */
      if (!e.getippt) {
        __icons(0, 0, e.m->funkte);
        __anzeig_icons(0);
      }
      e.getippt = false;
      e.start_zeile = z.cursor_zeile;
      e.start_spalte = z.cursor_spalte;
    }
    e.cursor_box = cursor_box_suchen(z, z.cursor_zeile, z.cursor_spalte).box;
    textcursor_zeigen(z, e.cursor_box, true);
    const int t = taste_lesen(nullptr);
    textcursor_zeigen(z, e.cursor_box, false);
    if (t == kKeineTaste || !laeuft(e)) break;
    durchgang = taste(e, t);
  }
}

void lauf(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  e.stop = false;
  e.maus_aktion = 0;
  e.attribute_nachher = 0;
  if (z.rasterung.empty()) z.rasterung = "1 Zeile";
  if (z.rasterstaerke.empty()) z.rasterstaerke = "1 Pixel";
  alle_objekte_anlegen(z, e.objekte);
  leiste(e);
  if (laeuft(e)) palette_starten(e.palette);
  if (laeuft(e)) editierschleife(e);
  palette_beenden(e.palette);
  objekte_entfernen(z);
  e.markiert_anzahl = 0;
  e.markierte_objekte.clear();
}

/* ------------------------------------------------------------ the macros */

Grafikeditor& ed() { return grafikeditor(); }

void m_start(zshell::Modul&) {
  Grafikeditor& e = ed();
  lauf(e);
  e.m->sprung = 1;
  e.m->mnr = 0;
}
void m_leer(zshell::Modul&) {}
void m_empfang(zshell::Modul&) { palette_empfangen(ed().palette); }
void m_zeitablauf(zshell::Modul&) { palette_zeitablauf(ed().palette); }
void m_aktivierung(zshell::Modul&) { palette_aktivierung(ed().palette); }
void m_groesse(zshell::Modul&) { palette_groesse(ed().palette); }
void m_maus(zshell::Modul&) { mauszeiger_waehlen(*ed().z, ed().palette); }
void m_doppelklick(zshell::Modul&) {
  Grafikeditor& e = ed();
  if (e.maus_aktion == 1) {
    e.attribute_nachher = 1;
    return;
  }
  attribute_des_markierten(e);
}
void m_cursor_box(zshell::Modul&) {
  Maskenzustand& z = *ed().z;
  ed().cursor_box = cursor_box_suchen(z, z.cursor_zeile, z.cursor_spalte).box;
}
void m_statuszeile(zshell::Modul&) { statuszeile_zeigen(*ed().z); }
void m_blockrahmen_weg(zshell::Modul&) { blockrahmen_weg(); }
void m_zeile_zeigen(zshell::Modul&) { zeile_zeigen(*ed().z, ed().z->cursor_zeile); }
void m_zeilenbereich(zshell::Modul&) { zeile_auffrischen(ed()); }
void m_feld_nehmen(zshell::Modul&) {
  Maskenzustand& z = *ed().z;
  if (z.akt_feld < 1 || z.akt_feld > kFelderMax) return;
  z.akt_at_text = z.at_texte[z.akt_feld];
  z.pruef_zeile = at_number(z.akt_at_text, at_row);
  z.pruef_spalte = at_number(z.akt_at_text, at_col);
  const int r = z.pruef_zeile, c = z.pruef_spalte;
  const bool da = r >= 1 && r <= kZeilenFeld && c >= 1 && c <= static_cast<int>(z.maskenzeile[r].size());
  z.erstes_formatzeichen = std::string(1, da ? z.maskenzeile[r][static_cast<size_t>(c - 1)] : ' ');
}
void m_textfarben(zshell::Modul&) { textfarben_setzen(*ed().z); }
void m_box_alt(zshell::Modul&) { maskenfenster_neu(ed()); }
void m_feld_objekt(zshell::Modul&) { feldobjekte_anlegen(*ed().z, ed().objekte); }
void m_feld_rechteck(zshell::Modul&) { ed().rechteck = feld_rechteck(*ed().z, ed().z->akt_feld); }
void m_box_objekt(zshell::Modul&) { boxobjekt_anlegen(*ed().z); }
void m_kopfzeile(zshell::Modul&) { titelzeile_zeigen(*ed().z); }
void m_generatorkennung(zshell::Modul&) { dateilabel_zeigen(*ed().z); }
void m_werkzeug_senden(zshell::Modul&) { werkzeug_senden(); }
void m_ziehen_beenden(zshell::Modul&) {
  markierte_lesen(ed());
  markierte_felder_nachziehen(*ed().z, ed().markierte_objekte);
}
void m_feldbild_neu(zshell::Modul&) {
  Maskenzustand& z = *ed().z;
  const int f = z.akt_feld;
  if (f < 1 || f > kFelderMax) return;
  const ObjektRechteck o = feld_rechteck(z, f);
  feldbild_schreiben(z, f, feldbild_bauen(z, f, o), static_cast<int>(o.oben), static_cast<int>(o.links));
}
void m_standardgroesse(zshell::Modul&) { standardgroesse(*ed().z, grafik_zustand().werkzeug, ed().rechteck); }
void m_rahmen_markieren(zshell::Modul&) { rahmen_markieren(*ed().z, ed().rechteck); }
void m_box_aufziehen(zshell::Modul&) { box_aufziehen(*ed().z, ed().rechteck); }
void m_objekt_anlegen(zshell::Modul&) {
  objekt_anlegen(*ed().z, ed().rechteck, grafik_zustand().werkzeug, ed().objekte);
}

const zshell::MacroEintrag kMacros[] = {
    {k6Start, m_start},
    {k6CursorBox, m_cursor_box},
    {k6Statuszeile, m_statuszeile},
    {k6BlockrahmenWeg, m_blockrahmen_weg},
    {k6ZeileZeigen, m_zeile_zeigen},
    {k6Zeilenbereich, m_zeilenbereich},
    {k6FeldNehmen, m_feld_nehmen},
    {k6Textfarben, m_textfarben},
    {k6BoxAlt, m_box_alt},
    {k6FeldObjekt, m_feld_objekt},
    {k6FeldRechteck, m_feld_rechteck},
    {k6BoxObjekt, m_box_objekt},
    {k6Kopfzeile, m_kopfzeile},
    {k6WerkzeugSenden, m_werkzeug_senden},
    {k6Generatorkennung, m_generatorkennung},
    {k6ZiehenBeenden, m_ziehen_beenden},
    {k6FeldbildNeu, m_feldbild_neu},
    {k6Standardgroesse, m_standardgroesse},
    {k6RahmenMarkieren, m_rahmen_markieren},
    {k6BoxAufziehen, m_box_aufziehen},
    {k6ObjektAnlegen, m_objekt_anlegen},
    {k6FelderNachziehen, m_ziehen_beenden},
    {k6Empfang, m_empfang},
    {k6Zeitablauf, m_zeitablauf},
    {k6Aktivierung, m_aktivierung},
    {k6Groesse, m_groesse},
    {k6Maus, m_maus},
    {k6Doppelklick, m_doppelklick},
    {k6Leer, m_leer},
    {k6RasterOk, raster_ok},
    {k6RasterAbbrechen, raster_abbrechen},
};

void variablen(zshell::Modul&) { raster_variablen(); }

zshell::Modul& modul() {
  static const zshell::ModulDef d = {"progmsk6", false, rastermaske(), 1, kMacros,
                                     static_cast<int>(std::size(kMacros)), variablen, 0};
  static zshell::Modul& m = *new zshell::Modul{d};
  return m;
}

}  // namespace

Grafikeditor& grafikeditor() {
  static Grafikeditor e;
  return e;
}

void grafikdienste_anmelden(const Grafikdienste& d) { g_dienste = d; }

void grafikleiste_zeigen(Grafikeditor& e) { leiste(e); }

void markierte_lesen(Grafikeditor& e) {
  zshell::Zwischenwerte zw;
  STRING liste = __konst("");
  int n = 0;
  __gobj_liste(&n, liste);
  e.markiert_anzahl = n;
  e.markierte_objekte = zshell::text(liste);
}

void maskenfenster_neu(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  Designer& d = designer();
  objekte_entfernen(z);
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  maske_zeichnen(z, d.grundtiefe);
  d.maskentiefe = wtiefe;
  z.cursor_zeile = r;
  z.cursor_spalte = c;
  alle_objekte_anlegen(z, e.objekte);
}

int boxen_auffrischen(Maskenzustand& z, int von, int bis) {
  const int cr = z.cursor_zeile, cc = z.cursor_spalte, box = z.akt_box;
  const int paar = __e_col(0), stil = zo_print_style, schrift = zo_print_font;
  int n = 0;
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (z.box_geloescht[b] != 0) continue;
    const BoxTreffer t = box_rechteck(z, b);
    if (t.unten + 1 < von || t.oben - 1 > bis) continue;
    /* in the box colours, as boxobjekt_anlegen puts them up */
    boxfarben_setzen(z);
    box_malen(z, b, 1);
    ++n;
  }
  __wfarb(paar);
  zo_print_style = stil;
  zo_print_font = schrift;
  z.cursor_zeile = cr;
  z.cursor_spalte = cc;
  z.akt_box = box;
  return n;
}

void cursorzeile_erneuern(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  if (z.raster_anzeigen == "J") raster_zeichnen(z);
  const std::string erstes = z.erstes_formatzeichen;
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    const char marke = at_mark(z.at_texte[i]);
    if ((marke != ' ' && marke != 'X') || z.feldobjekt[i] == 0) continue;
    const FeldAusdehnung a = feld_ausdehnung(z, i);
    if (a.zeile != z.cursor_zeile || z.cursor_spalte >= a.spalte + a.laenge) continue;
    __gobj_weg(z.feldobjekt[i]);
    z.feldobjekt[i] = 0;
  }
  e.objekte.alle_objekte_neu = 0;
  feldobjekte_anlegen(z, e.objekte);
  __gobj_alle();
  z.erstes_formatzeichen = erstes;
}

int zeile_objekte_zeichnen(Maskenzustand& z, int r) {
  const std::string erstes = z.erstes_formatzeichen;
  int n = 0;
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    const char marke = at_mark(z.at_texte[i]);
    if ((marke != ' ' && marke != 'X') || z.feldobjekt[i] == 0) continue;
    const FeldAusdehnung a = feld_ausdehnung(z, i);
    if (r < a.zeile || r > a.zeile + a.hoehe - 1) continue;
    __gobj_zeichne(z.feldobjekt[i]);
    ++n;
  }
  z.erstes_formatzeichen = erstes;
  return n;
}

void kopf_auffrischen(Maskenzustand& z) {
  dateilabel_zeigen(z);
  titelzeile_zeigen(z);
}

void zeile_auffrischen(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile;
  zeile_zeigen(z, r);
  boxen_auffrischen(z, r, r);
  cursorzeile_erneuern(e);
  if (r <= 2) kopf_auffrischen(z);
}

void zeilen_auffrischen(Grafikeditor& e, int von, int bis) {
  Maskenzustand& z = *e.z;
  for (int r = std::max(von, 1); r <= std::min(bis, kZeilenFeld); ++r) zeile_zeigen(z, r);
  boxen_auffrischen(z, von, bis);
  /* the fields of these rows may have moved: their objects made again */
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    if (z.feldobjekt[i] == 0) continue;
    const FeldAusdehnung a = feld_ausdehnung(z, i);
    if (a.zeile + a.hoehe - 1 < von || a.zeile > bis) continue;
    __gobj_weg(z.feldobjekt[i]);
    z.feldobjekt[i] = 0;
  }
  cursorzeile_erneuern(e);
  if (von <= 2) kopf_auffrischen(z);
}

Aufzeichnung::Aufzeichnung() : vorher_(zolm::zeichnen_aus) { zolm::zeichnen_aus = 1; }
Aufzeichnung::~Aufzeichnung() { zolm::zeichnen_aus = vorher_; }

void jetzt_malen() {
  if (win::HWND w = zolm::ebene_fenster(wtiefe)) win::UpdateWindow(w);
}

int progmsk6() {
  Grafikeditor& e = grafikeditor();
  zshell::Modul& m = modul();
  e.m = &m;
  e.z = &masken_zustand();
  e.palette.modul = &m;
  e.palette.macro_empfang = k6Empfang;
  e.palette.macro_zeitablauf = k6Zeitablauf;
  e.palette.macro_aktivierung = k6Aktivierung;
  e.palette.macro_groesse = k6Groesse;
  e.palette.macro_maus = k6Maus;
  e.palette.macro_doppelklick = k6Doppelklick;
  zshell::modul_starten(m);
  return 1;
}

}  // namespace zmask
