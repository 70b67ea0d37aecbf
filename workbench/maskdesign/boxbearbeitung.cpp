/*
** Box editing in character mode (request 16 of progmsk2): boxes are drawn
** from an anchor (their top-left corner) to the cursor (their bottom-right
** corner) with the cursor keys or a mouse drag, moved, duplicated,
** deleted, stepped through with Tab, and their attributes opened with
** Enter. A box is stored in the box table only when it is first stored
** (release, Enter, delete, duplicate, Tab, a click, and the end of the
** mode for a box drawn with the cursor keys); Esc or the boxes key end the
** mode with the save question.
**
** A step repaints only the rows around the box (and the boxes that meet
** them), never the whole mask, so a drag step costs a few rows.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/textscreen.h"
#include "masks/masks.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/shell/fensterhilfen.h"
#include "workbench/maskdesign/boxen.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/grafikeditor.h"
#include "workbench/maskdesign/auftraege.h"
#include "workbench/maskdesign/tastentabelle.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace key = zolm::key;

namespace {

constexpr int kEvDoppelklick = 221;

const char* const kTextZeichnen = "Box kann mit Maus/Cursortasten gezeichnet werden.";
const char* const kTextVerschieben = "Box kann mit Maus/Cursortasten verschoben werden.";

/* The module variables of box editing. */
struct Boxedit {
  Maskenzustand* z = nullptr;
  zshell::Modul* m = nullptr;
  int anker_zeile = 1, anker_spalte = 1;
  bool ziehen = false;
  Rechteck zug_start;
  int alt_anzeigen = 0;
  bool ende = false;
};

bool laeuft(const Boxedit& e) { return !e.ende && endmenue != 1 && (e.m == nullptr || e.m->sprung == 0); }

Rechteck rechteck(const Boxedit& e) {
  return {e.anker_zeile, e.anker_spalte, e.z->cursor_zeile, e.z->cursor_spalte};
}

/* The box being edited at its current rectangle: 0 remove, 1 draw, 2
** highlighted (the colours set first as each mode wants them). */
void malen(Boxedit& e, int modus) {
  Maskenzustand& z = *e.z;
  if (modus == 0) {
    textfarben_setzen(z);
  } else if (modus == 1) {
    boxfarben_setzen(z);
  } else {
    markierfarben_setzen(z);
  }
  const Rechteck r = rechteck(e);
  box_malen_bei(z, z.akt_box, r.oben, r.links, r.unten, r.rechts, modus);
}

void malen_bei(Boxedit& e, const Rechteck& r, int modus) {
  if (modus == 0) textfarben_setzen(*e.z);
  box_malen_bei(*e.z, e.z->akt_box, r.oben, r.links, r.unten, r.rechts, modus);
}

/* The rectangle into the box table; a new box is created first. false
** when the table is full (pruef_fehler 1, the error shown). */
bool speichern(Boxedit& e) {
  Maskenzustand& z = *e.z;
  z.pruef_fehler = 0;
  if (z.akt_box == 0) {
    if (z.boxanzahl >= std::min(z.boxen_max, kBoxenMax)) {
      zshell::fehlermeldung("Mehr als " + std::to_string(std::min(z.boxen_max, kBoxenMax)) +
                            " Boxen sind nicht m\x94glich.");
      z.pruef_fehler = 1;
      return false;
    }
    ++z.boxanzahl;
    z.box[z.boxanzahl] = kNeueBox;
    z.box_geloescht[z.boxanzahl] = 0;
    z.akt_box = z.boxanzahl;
  }
  box_rechteck_setzen(z, z.akt_box, rechteck(e));
  return true;
}

/* Shows the stretch von..bis of mask row w; while output is only recorded
** the stretch is also marked for the paint that draws it. */
void zeile_zeigen_gemerkt(Maskenzustand& z, int w, int von, int bis) {
  zeile_zeigen(z, w, von, bis);
  if (zolm::zeichnen_aus && w >= std::max(z.erste_zeile, 1) && w <= std::min(z.letzte_zeile, kZeilenFeld)) {
    zshell::zeile_auffrischen(w, von, bis);
  }
}

/* The rows around the box again (one more on the side it came from), over
** the box's columns and two more on each side (a step moves it by one),
** then the other boxes that meet that stretch. */
void umgebung_zeigen(Boxedit& e, int extra_oben, int extra_unten) {
  Maskenzustand& z = *e.z;
  if (z.akt_box == 0) return;
  const Rechteck r = rechteck(e);
  const int erste = std::max(1, r.oben - 1 - extra_oben);
  const int letzte = std::min(z.zeilenzahl, r.unten + 1 + extra_unten);
  const int von = std::max(1, r.links - 2), bis = std::min(z.spaltenzahl, r.rechts + 2);
  for (int w = erste - 1; w <= letzte + 1; ++w) zeile_zeigen_gemerkt(z, w, von, bis);
  bool stehen_lassen = false;
  int stehend[kBoxenMax];
  int n_stehend = 0;
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (b == z.akt_box || z.box_geloescht[b] != 0) continue;
    const Rechteck x = box_rechteck_von(z, b);
    if (x.unten < erste - 1 || x.oben > letzte + 1 || x.rechts < von - 1 || x.links > bis + 1) continue;
    boxfarben_setzen(z);
    /* an unchanged box stays; the rows printed again may have covered its
    ** face and text (they are printed through the boxes while boxes are
    ** edited) and its frame: its face and text come back over the cells of
    ** the stretch, then the frames are drawn again, clipped to it */
    if (box_steht_schon(z, b)) {
      stehen_lassen = true;
      if (x.unten >= erste - 1 && x.oben <= letzte + 1 && x.rechts >= von && x.links <= bis) stehend[n_stehend++] = b;
      continue;
    }
    box_malen(z, b, 1);
  }
  if (n_stehend > 0) {
    zolm::boxgrund_in_zellen(wtiefe, erste - 1, von, letzte + 1, bis);
    for (int i = 0; i < n_stehend; ++i) box_innen_zeigen(z, stehend[i], erste - 1, von, letzte + 1, bis);
  }
  if (stehen_lassen) zolm::boxrahmen_in_zellen(wtiefe, erste - 1, von, letzte + 1, bis, 2);
}

/* ------------------------------------------------------------ key bar, modes */

void leiste(Boxedit& e) {
  Maskenzustand& z = *e.z;
  zshell::Modul& m = *e.m;
  const std::string k11 = tastentext(Aktion::feldattribute), k16 = tastentext(Aktion::boxen_zeichnen);
  const std::string k19 = tastentext(Aktion::duplizieren_zeile), k20 = tastentext(Aktion::verschieben_block);
  std::string texte[22];
  for (int n = 1; n <= 21; ++n) {
    const std::string name = n <= 12 ? "F" + std::to_string(n) + " " : "SF" + std::to_string(n - 12) + " ";
    std::string t = "@leer.ico";
    if (zshell::taste_belegt(k11, name)) t = "@g_attr.ico,Attribute der aktuellen Box";
    if (zshell::taste_belegt(k16, name)) {
      t = z.boxmodus == 1 ? std::string("@g_boxsiz.ico,") + kTextZeichnen : std::string("@g_boxmov.ico,") + kTextVerschieben;
    }
    if (zshell::taste_belegt(k20, name)) t = OEM("@g_boxaen.ico,Ändern Modus");
    if (zshell::taste_belegt(k19, name)) t = "@g_boxdup.ico,Duplizieren Box";
    texte[n] = t;
  }
  for (int n = 1; n <= 20; ++n) __onfu(n, m.funkma, m.funkte, 2, texte[n].data());
  __onfu(36, m.funkma, m.funkte, 2, texte[21].data());
  std::string hilfe = handbuch_knopf();
  __onfu(37, m.funkma, m.funkte, 2, hilfe.data());
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

void modus_wechseln(Boxedit& e) {
  Maskenzustand& z = *e.z;
  z.boxmodus = z.boxmodus == 1 ? 2 : 1;
  __mess(const_cast<char*>(z.boxmodus == 1 ? kTextZeichnen : kTextVerschieben));
  leiste(e);
}

/* ------------------------------------------------------------ steps */

/* A cursor key: the corner (draw mode) or the whole box (move mode) one
** cell on; refused with the bell at the mask's edge or against another
** box. */
void schritt(Boxedit& e, int dz, int ds) {
  Maskenzustand& z = *e.z;
  const bool ziehen = z.boxmodus == 1;
  const Rechteck r = rechteck(e);
  const bool rand = (dz < 0 && (ziehen ? r.unten <= e.anker_zeile : r.oben <= 1)) ||
                    (ds < 0 && (ziehen ? r.rechts <= e.anker_spalte : r.links <= 1)) ||
                    (dz > 0 && r.unten >= z.zeilenzahl) || (ds > 0 && r.rechts >= z.spaltenzahl);
  if (rand) {
    __bell();
    return;
  }
  if (dz > 0 || ds > 0 || !ziehen) {
    Rechteck weiter = r;
    if (dz > 0) weiter.unten += 1;
    if (ds > 0) weiter.rechts += 1;
    if (dz < 0) weiter.oben -= 1;
    if (ds < 0) weiter.links -= 1;
    if (box_ueberlappt(z, weiter, z.akt_box) != 0) {
      __bell();
      return;
    }
  }
  z.boxen_geaendert = 1;
  {
    /* the step is recorded, and its cells painted once from the list */
    Aufzeichnung a;
    malen(e, 0);
    if (!ziehen) {
      e.anker_zeile += dz;
      e.anker_spalte += ds;
    }
    z.cursor_zeile += dz;
    z.cursor_spalte += ds;
    if (z.akt_box != 0) speichern(e);
    if (z.akt_box != 0) {
      umgebung_zeigen(e, !ziehen && dz > 0 ? 1 : 0, !ziehen && dz < 0 ? 1 : 0);
    } else {
      const Rechteck n = rechteck(e);
      for (int w = n.oben - 1; w <= n.unten + 1; ++w) zeile_zeigen_gemerkt(z, w, 1, z.spaltenzahl);
    }
    malen(e, 2);
  }
  jetzt_malen();
}

/* One drag step to the mouse cell: the box moved or its corner set,
** walked back while it would leave the mask or meet another box. */
void zugschritt(Boxedit& e, int zeile, int spalte) {
  Maskenzustand& z = *e.z;
  zeile = std::clamp(zeile, 1, std::max(1, z.zeilenzahl));
  spalte = std::clamp(spalte, 1, std::max(1, z.spaltenzahl));
  const Rechteck vorher = rechteck(e);
  auto frei = [&](const Rechteck& r) {
    return r.oben >= 1 && r.links >= 1 && r.unten <= z.zeilenzahl && r.rechts <= z.spaltenzahl &&
           box_ueberlappt(z, r, z.akt_box) == 0;
  };
  if (z.boxmodus == 2) {
    for (int ds = spalte - z.cursor_spalte; ds != 0; ds += ds > 0 ? -1 : 1) {
      Rechteck r = vorher;
      r.links += ds;
      r.rechts += ds;
      if (frei(r)) {
        e.anker_spalte += ds;
        z.cursor_spalte += ds;
        break;
      }
    }
    const Rechteck mitte = rechteck(e);
    for (int dz = zeile - z.cursor_zeile; dz != 0; dz += dz > 0 ? -1 : 1) {
      Rechteck r = mitte;
      r.oben += dz;
      r.unten += dz;
      if (frei(r)) {
        e.anker_zeile += dz;
        z.cursor_zeile += dz;
        break;
      }
    }
  } else {
    zeile = std::max(zeile, e.anker_zeile);
    spalte = std::max(spalte, e.anker_spalte);
    Rechteck r{e.anker_zeile, e.anker_spalte, vorher.unten, spalte};
    while (r.rechts != vorher.rechts && !frei(r)) r.rechts += r.rechts > vorher.rechts ? -1 : 1;
    r.unten = zeile;
    while (r.unten != vorher.unten && !frei(r)) r.unten += r.unten > vorher.unten ? -1 : 1;
    z.cursor_zeile = r.unten;
    z.cursor_spalte = r.rechts;
  }
  __drag_rect(e.anker_zeile, e.anker_spalte, z.cursor_zeile, z.cursor_spalte);
  __win_mouse_set(z.cursor_zeile + 0.5, z.cursor_spalte + 0.5);
}

/* The release of a drag: the box stored at its new rectangle. */
void zug_ende(Boxedit& e) {
  Maskenzustand& z = *e.z;
  e.ziehen = false;
  win_mauszeiger(3);
  __drag_rect(-9999, 0, 0, 0);
  malen_bei(e, e.zug_start, 0);
  if (!speichern(e)) return;
  if (z.boxmodus == 2) {
    zeilen_anzeigen(z);
    umgebung_zeigen(e, 0, 0);
    boxen_zeichnen(z, 2);
  } else {
    umgebung_zeigen(e, 0, 0);
  }
  malen(e, 2);
  if (z.boxmodus == 1) modus_wechseln(e);
}

/* While the left button is held: drag steps to the mouse cell. */
void ziehen_verfolgen(Boxedit& e) {
  Maskenzustand& z = *e.z;
  while (e.ziehen && laeuft(e)) {
    if (maustaste_halten() != 1) {
      zug_ende(e);
      return;
    }
    if (mouse_y != z.cursor_zeile || mouse_x != z.cursor_spalte) {
      z.boxen_geaendert = 1;
      zugschritt(e, mouse_y, mouse_x);
    }
  }
}

/* The box under a cell, or 0. */
int box_bei(const Maskenzustand& z, int zeile, int spalte) {
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (z.box_geloescht[b] != 0) continue;
    const Rechteck r = box_rechteck_von(z, b);
    if (r.oben <= zeile && zeile <= r.unten && r.links <= spalte && spalte <= r.rechts) return b;
  }
  return 0;
}

void klick(Boxedit& e) {
  Maskenzustand& z = *e.z;
  if (mouse_y < 1 || mouse_y > z.zeilenzahl || mouse_x < 1 || mouse_x > z.spaltenzahl) {
    __bell();
    return;
  }
  for (int runde = 0; runde < 2; ++runde) {
    if (z.boxmodus == 1) {
      if (z.akt_box != 0) {
        if (!speichern(e)) return;
      } else {
        malen(e, 0);
      }
    }
    if (z.akt_box != 0) malen(e, 1);
    z.cursor_zeile = mouse_y;
    z.cursor_spalte = mouse_x;
    const int b = box_bei(z, mouse_y, mouse_x);
    e.ziehen = true;
    win_mauszeiger(1);
    if (b != 0) {
      if (b != z.akt_box) {
        z.akt_box = b;
        z.boxmodus = 1;
        __mess(const_cast<char*>(kTextZeichnen));
      }
      const Rechteck r = box_rechteck_von(z, b);
      e.anker_zeile = r.oben;
      e.anker_spalte = r.links;
      z.cursor_zeile = r.unten;
      z.cursor_spalte = r.rechts;
      e.zug_start = r;
      malen(e, 2);
      /* The band at the box, the pointer onto its corner: the drag goes on
      ** from there. */
      zugschritt(e, z.cursor_zeile, z.cursor_spalte);
      return;
    }
    if (z.boxmodus == 1) {
      z.akt_box = 0;
      e.anker_zeile = z.cursor_zeile;
      e.anker_spalte = z.cursor_spalte;
      e.zug_start = rechteck(e);
      return;
    }
    z.boxmodus = 1;
    __mess(const_cast<char*>(kTextZeichnen));
  }
}

/* Removes box akt_box from the table: the last one takes its place. */
void entfernen(Maskenzustand& z) {
  const int b = z.akt_box;
  if (b < 1 || b > z.boxanzahl) return;
  if (b != z.boxanzahl) {
    z.box[b] = z.box[z.boxanzahl];
    z.box_geloescht[b] = z.box_geloescht[z.boxanzahl];
  }
  z.box[z.boxanzahl].clear();
  z.box_geloescht[z.boxanzahl] = 0;
  --z.boxanzahl;
}

void naechste(Boxedit& e, bool vor);

void loeschen(Boxedit& e) {
  Maskenzustand& z = *e.z;
  if (z.box_taste > 0) __icon_mode(z.box_taste, 1);
  const std::string a = zshell::meldung(2, OEM("Box löschen ? "));
  leiste(e);
  if (z.box_taste > 0) __icon_mode(z.box_taste, 2);
  if (a == "N" || !laeuft(e)) return;
  if (!speichern(e)) return;
  malen(e, 0);
  entfernen(z);
  zeilen_anzeigen(z);
  boxen_zeichnen(z, 2);
  z.boxen_geaendert = 1;
  z.akt_box = 0;
  if (z.boxanzahl > 0) {
    naechste(e, true);
  } else {
    e.anker_zeile = z.cursor_zeile;
    e.anker_spalte = z.cursor_spalte;
    zeile_zeigen(z, z.cursor_zeile);
  }
}

void duplizieren(Boxedit& e) {
  Maskenzustand& z = *e.z;
  if (!speichern(e)) return;
  malen(e, 1);
  const Rechteck r = rechteck(e);
  const int hoehe = r.unten - r.oben + 1;
  const Rechteck neu{r.unten + 1, r.links, r.unten + hoehe, r.rechts};
  if (neu.unten > z.zeilenzahl || box_ueberlappt(z, neu, z.akt_box) != 0) {
    __bell();
    return;
  }
  const std::string text = z.box[z.akt_box];
  e.anker_zeile = neu.oben;
  z.cursor_zeile = neu.unten;
  z.akt_box = 0;
  if (!speichern(e)) {
    malen(e, 2);
    return;
  }
  z.box[z.akt_box] = text;
  box_rechteck_setzen(z, z.akt_box, neu);
  z.boxen_geaendert = 1;
  malen(e, 2);
}

/* Tab and Shift+Tab: the next or previous box in the order (top row, left
** column, number), wrapping round. */
void naechste(Boxedit& e, bool vor) {
  Maskenzustand& z = *e.z;
  int lebend = 0;
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) lebend += z.box_geloescht[b] == 0 ? 1 : 0;
  if (lebend == 0) {
    __bell();
    return;
  }
  if (z.akt_box != 0) {
    if (!speichern(e)) return;
    malen(e, 1);
  } else {
    malen(e, 0);
  }
  struct Schluessel {
    int oben, links, nr;
    bool operator<(const Schluessel& o) const {
      return oben != o.oben ? oben < o.oben : links != o.links ? links < o.links : nr < o.nr;
    }
  };
  const Schluessel jetzt{e.anker_zeile, e.anker_spalte, z.akt_box == 0 ? 0 : z.akt_box};
  std::vector<Schluessel> boxen;
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (z.box_geloescht[b] != 0 || (b == z.akt_box && lebend > 1)) continue;
    const Rechteck r = box_rechteck_von(z, b);
    boxen.push_back({r.oben, r.links, b});
  }
  std::sort(boxen.begin(), boxen.end());
  Schluessel wahl = vor ? boxen.front() : boxen.back();
  if (vor) {
    for (const Schluessel& s : boxen) {
      if (jetzt < s) {
        wahl = s;
        break;
      }
    }
  } else {
    for (auto i = boxen.rbegin(); i != boxen.rend(); ++i) {
      if (*i < jetzt) {
        wahl = *i;
        break;
      }
    }
  }
  z.akt_box = wahl.nr;
  const Rechteck r = box_rechteck_von(z, wahl.nr);
  e.anker_zeile = r.oben;
  e.anker_spalte = r.links;
  z.cursor_zeile = r.unten;
  z.cursor_spalte = r.rechts;
  malen(e, 2);
}

void attribute(Boxedit& e) {
  Maskenzustand& z = *e.z;
  if (!speichern(e)) return;
  malen(e, 2);
  const std::string vorher = z.box[z.akt_box];
  const Rechteck r = rechteck(e);
  wy = 2;
  wx = 40 - r.links < r.rechts - 40 ? 2 : 41;
  if (z.box_taste > 0) __icon_mode(z.box_taste, 1);
  const int tiefe = wtiefe;
  boxwerte() = boxwerte_lesen(z.box[z.akt_box]);
  boxwerte().blaettern = 1;
  const bool ende = zshell::programm_rufen(*e.m, "progms5w");
  while (wtiefe > tiefe) __wclose(1);
  if (ende) {
    e.ende = true;
    return;
  }
  if (z.box_taste > 0) __icon_mode(z.box_taste, 2);
  leiste(e);
  if (z.box[z.akt_box] != vorher) {
    malen(e, 0);
    umgebung_zeigen(e, 0, 0);
    malen(e, 2);
  }
}

void beenden(Boxedit& e) {
  Maskenzustand& z = *e.z;
  /* A box drawn with the cursor keys is not in the table yet (it goes
  ** there when it is first stored): it is stored now, or the save question
  ** would save the boxes without it. */
  if (z.akt_box == 0 && z.boxmodus == 1 && z.boxen_geaendert == 1 &&
      (e.anker_zeile != z.cursor_zeile || e.anker_spalte != z.cursor_spalte))
    speichern(e);
  z.boxen_anzeigen = 1;
  malen(e, 0);
  boxen_zeichnen(z, 2);
  boxen_abfragen(designer());
  boxen_zeichnen(z, 2);
  e.ende = true;
}

}  // namespace

int maustaste_halten() {
  win::MSG m;
  if (!win::PeekMessageA(&m, nullptr, 0, 0, win::PM_NOREMOVE)) {
    win::MsgWaitForMultipleObjects(0, nullptr, win::FALSE, 20, win::QS_ALLINPUT);
  }
  return __mouse_status();
}

void box_neu_zeichnen(Maskenzustand& z, int b, const Rechteck& alt) {
  textfarben_setzen(z);
  box_malen_bei(z, b, alt.oben, alt.links, alt.unten, alt.rechts, 10);
  for (int i = 1; i <= std::min(z.boxanzahl, kBoxenMax); ++i) {
    if (i == b || z.box_geloescht[i] != 0) continue;
    const Rechteck r = box_rechteck_von(z, i);
    if (r.oben <= alt.unten && alt.oben <= r.unten && r.links <= alt.rechts && alt.links <= r.rechts) {
      boxfarben_setzen(z);
      box_malen(z, i, 11);
    }
  }
}

bool boxattribute_rufen(Maskenzustand& z, int blaettern, zshell::Modul& rufer) {
  if (z.akt_box < 1 || z.akt_box > z.boxanzahl) return false;
  boxwerte() = boxwerte_lesen(z.box[z.akt_box]);
  boxwerte().blaettern = blaettern;
  const std::string vorher = z.box[z.akt_box];
  const Rechteck alt = box_rechteck_von(z, z.akt_box);
  wy = 0;
  wx = 0;
  const int tiefe = wtiefe;
  const bool ende = zshell::programm_rufen(rufer, "progms5w");
  if (ende) return true;
  while (wtiefe > tiefe) __wclose(1);
  if (z.box[z.akt_box] != vorher) {
    box_neu_zeichnen(z, z.akt_box, alt);
    boxfarben_setzen(z);
    box_malen(z, z.akt_box, 11);
  }
  return false;
}

bool box_schritt(Maskenzustand& z, int b, int dz, int ds) {
  if (b < 1 || b > std::min(z.boxanzahl, kBoxenMax)) return false;
  Boxedit e;
  e.z = &z;
  const Rechteck r = box_rechteck_von(z, b);
  z.akt_box = b;
  z.boxmodus = 2;
  e.anker_zeile = r.oben;
  e.anker_spalte = r.links;
  z.cursor_zeile = r.unten;
  z.cursor_spalte = r.rechts;
  schritt(e, dz, ds);
  z.boxmodus = 0;
  const Rechteck n = box_rechteck_von(z, b);
  return n.oben != r.oben || n.links != r.links;
}

void boxen_bearbeiten(Maskenzustand& z, zshell::Modul& m) {
  Boxedit e;
  e.z = &z;
  e.m = &m;
  z.boxmodus = 1;
  if (z.boxen_nur_zeigen == 1) {
    z.boxen_anzeigen = 1;
    boxen_zeichnen(z, 2);
    return;
  }
  if (z.boxen_anzeigen != -1) leiste(e);
  e.alt_anzeigen = z.boxen_anzeigen;
  z.pruef_fehler = 0; /* a check before box editing is none of Esc's business */
  z.boxen_geaendert = 0;
  z.akt_box = 0;
  z.boxen_anzeigen = 0;
  boxen_zeichnen(z, 1);
  if (z.akt_box != 0) {
    const Rechteck r = box_rechteck_von(z, z.akt_box);
    e.anker_zeile = r.oben;
    e.anker_spalte = r.links;
  }
  const int f10s = tastencode(zshell::text(e_f[22]));
  if (z.akt_box == 0) {
    /* No box under the cursor: a new one begins at the cursor. */
    e.anker_zeile = z.cursor_zeile;
    e.anker_spalte = z.cursor_spalte;
    zeile_zeigen(z, z.cursor_zeile, z.cursor_spalte, z.cursor_spalte);
  }
  while (laeuft(e)) {
    if (e.alt_anzeigen != -1) __mess(const_cast<char*>(z.boxmodus == 1 ? kTextZeichnen : kTextVerschieben));
    statuszeile_zeigen(z);
    if (e.ziehen) {
      ziehen_verfolgen(e);
      continue;
    }
    __curs(z.cursor_zeile, z.cursor_spalte, 1);
    if (e.m) zshell::ereignis_binden(*e.m, kEvDoppelklick, kProgmsk2Enter);
    const int t = taste_lesen(nullptr);
    zshell::ereignis_loesen(kEvDoppelklick);
    __curs(z.cursor_zeile, z.cursor_spalte, 0);
    if (t == kKeineTaste || endmenue == 1) break;
    int k = t;
    switch (aktion_suchen({t})) {
      case Aktion::keine: break;
      case Aktion::loeschen_zeichen: loeschen(e); continue;
      case Aktion::feldattribute: k = key::kReturn; break;
      case Aktion::boxen_zeichnen: beenden(e); continue;
      case Aktion::duplizieren_zeile: duplizieren(e); continue;
      case Aktion::verschieben_block: k = key::kPgDn; break;
      default: __bell(); continue;
    }
    switch (k) {
      case key::kSpecial + 255: klick(e); break;
      case key::kReturn: attribute(e); break;
      case 27:
        if (z.box_taste > 0) __icon_mode(z.box_taste, 1);
        if (z.pruef_fehler == 1) {
          /* A store was refused: the box is still on the screen only; Esc
          ** keeps the mode (the boxes key ends it). */
          if (z.box_taste > 0) __icon_mode(z.box_taste, 2);
          break;
        }
        beenden(e);
        break;
      case key::kUp: schritt(e, -1, 0); break;
      case key::kDown: schritt(e, 1, 0); break;
      case key::kLeft: schritt(e, 0, -1); break;
      case key::kRight: schritt(e, 0, 1); break;
      case key::kPgUp:
      case key::kPgDn: modus_wechseln(e); break;
      case key::kTab: naechste(e, true); break;
      case key::kShiftTab: naechste(e, false); break;
      default:
        if (t == f10s) hilfeseite_oeffnen("KAP_2B\\004_Gestalten_Masken_Layout.html");
        break;
    }
  }
}

}  // namespace zmask
