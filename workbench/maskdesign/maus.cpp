/*
** The mouse in the graphics editor: one press of the left button, the
** moves while it is held and the release form a click, which marks or
** unmarks objects, moves the marked ones, draws a rubber band that lays
** the block frame, or draws a new box, field or control with the
** palette's tool (a click without moving gives the tool's remembered
** size). The press follows the pointer in the key wait's message loop (the
** run time keeps the last mouse position) until the button is released.
*/
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/textscreen.h"
#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/grafikeditor.h"
#include "workbench/maskdesign/werkzeuge.h"
#include "workbench/shell/fensterhilfen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

/* The state of one click. */
struct Klick {
  bool laeuft = false;
  enum { kKeins, kVerschieben, kRahmen, kGroesse } art = kKeins;
  int griff_objekt = 0, griff = 0;
  int treffer = 0;            /* the object under the press */
  bool vorher_markiert = false; /* ... was marked before it */
  ObjektRechteck start, aktuell; /* the grabbed object's rectangle at the press, now */
  double druck_zeile = 0, druck_spalte = 0;
  double maus_zeile = -1, maus_spalte = -1; /* the pointer at the last resize step */
  int vorige_zeile = 0, vorige_spalte = 0;
  int gesamt_zeilen = 0, gesamt_spalten = 0; /* the move since the press */
  ObjektRechteck rechteck;   /* the rubber band or the new object's rectangle */
  bool bewegt = false;
  bool aufgehoben = false;   /* the marked fields' runs were lifted */
  bool rahmen_gezeigt = false; /* the drag frame is on the screen */
};
Klick g_klick;

/* The template of Shift+click: AT text and run of the last field clicked. */
struct Vorlage {
  std::string at, lauf;
};
Vorlage g_vorlage;

/* The last marked field becomes the template. */
void vorlage_merken(Maskenzustand& z, const std::string& markiert) {
  for (int id : objekt_ids(markiert)) {
    if (id < 1 || id > kFelderMax) continue;
    const FeldAusdehnung a = feld_ausdehnung(z, id);
    const int r = a.zeile, c = a.spalte;
    if (r < 1 || r > kZeilenFeld || c < 1 || c > static_cast<int>(z.maskenzeile[r].size())) continue;
    g_vorlage.at = z.at_texte[id];
    g_vorlage.lauf = z.maskenzeile[r].substr(static_cast<size_t>(c - 1), static_cast<size_t>(std::max(1, a.laenge)));
    if (g_vorlage.lauf.find_first_of("&#$^") != 0) g_vorlage = Vorlage{};
  }
}

/* The mouse row on the grid; the Box tool draws on whole rows. */
double zeile_einrasten(const Maskenzustand& z, double r) {
  return einrasten(r, rasterschritt(z, grafik_zustand().werkzeug == 2));
}

/* The drag frame (the run time keeps one: each call replaces it). */
void rahmen_zeigen(const ObjektRechteck& r) {
  __drag_rect_real(r.oben, r.links, r.unten, r.rechts);
  g_klick.rahmen_gezeigt = true;
}

void rahmen_weg() {
  if (!g_klick.rahmen_gezeigt) return;
  __drag_rect_real(-9999, 0, 0, 0);
  g_klick.rahmen_gezeigt = false;
}

/* The cells of each marked box, one around it (its frame's margins and
** title), as window rectangles with the sizing handles, which stand six
** pixels outside an object. */
std::vector<win::RECT> boxflaechen(Maskenzustand& z, const std::string& markiert) {
  std::vector<win::RECT> f;
  for (int id : objekt_ids(markiert)) {
    if (id <= kBlockrahmen || id - kBlockrahmen > std::min(z.boxanzahl, kBoxenMax)) continue;
    const BoxTreffer b = box_rechteck(z, id - kBlockrahmen);
    const int oben = std::max(1, b.oben - 1), unten = std::min(b.unten + 1, kZeilenFeld);
    const int links = std::max(1, b.links - 1), rechts = b.rechts + 1;
    if (oben > unten) continue;
    const win::RECT a = zshell::zeile_rechteck(oben, links, rechts), u = zshell::zeile_rechteck(unten, links, rechts);
    f.push_back(win::RECT{a.left - 6, a.top - 6, a.right + 6, u.bottom + 6});
  }
  return f;
}

/* One step of the marked objects. The objects move without being drawn
** (their old and new cells wait for the paint); moving a box puts it up
** anew and shows its rows again, over the design objects there: the rows
** are recorded instead, and the cells of each box before and after the
** step painted with the rest in one paint, the objects over them in their
** order. */
void schritt_mit_boxen(Grafikeditor& e, int dy, int dx) {
  Maskenzustand& z = *e.z;
  std::vector<win::RECT> flaechen = boxflaechen(z, e.markierte_objekte);
  if (flaechen.empty()) {
    markierte_verschieben(z, e.markierte_objekte, dy, dx);
    jetzt_malen();
    return;
  }
  {
    Aufzeichnung a;
    markierte_verschieben(z, e.markierte_objekte, dy, dx);
  }
  for (const win::RECT& r : boxflaechen(z, e.markierte_objekte)) flaechen.push_back(r);
  if (win::HWND w = zolm::ebene_fenster(wtiefe)) {
    for (const win::RECT& r : flaechen) win::InvalidateRect(w, &r, win::FALSE);
  }
  jetzt_malen();
}

/* One drag step at the mouse position. */
void ziehen(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  Klick& k = g_klick;
  if (k.art == Klick::kVerschieben) {
    const int rz = naechste(gr_mouse_y), rs = naechste(gr_mouse_x);
    int dy = rz - k.vorige_zeile, dx = rs - k.vorige_spalte;
    if (dy == 0 && dx == 0) return;
    if (!k.aufgehoben) {
      markierte_aufheben(z, e.markierte_objekte);
      k.aufgehoben = true;
    }
    if (verschiebung_begrenzen(z, e.markierte_objekte, dy, dx)) {
      /* the pointer back onto the cell the limit allows */
      __win_mouse_set(k.vorige_zeile + dy + (gr_mouse_y - rz), k.vorige_spalte + dx + (gr_mouse_x - rs));
      if (dy == 0 && dx == 0) {
        __bell();
        return;
      }
    }
    k.bewegt = true;
    schritt_mit_boxen(e, dy, dx);
    k.vorige_zeile += dy;
    k.vorige_spalte += dx;
    k.gesamt_zeilen += dy;
    k.gesamt_spalten += dx;
    return;
  }
  if (k.art == Klick::kGroesse) {
    /* the loop polls: a step only for a pointer that moved */
    if (gr_mouse_y == k.maus_zeile && gr_mouse_x == k.maus_spalte) return;
    const double drow = gr_mouse_y - k.druck_zeile, dcol = gr_mouse_x - k.druck_spalte;
    /* a field's bottom edge starts to follow after one grid step */
    const double schwelle = k.griff_objekt <= kFelderMax && k.griff >= 6 ? rasterschritt(z, false) : 1;
    if (std::fabs(drow) >= schwelle || std::fabs(dcol) >= 1) k.bewegt = true;
    if (!k.bewegt) return;
    /* an accepted step put the pointer on the handle: the next step is
    ** measured from there */
    const double zeile = gr_mouse_y, spalte = gr_mouse_x;
    if (objekt_groesse_aendern(z, k.griff_objekt, k.griff, k.start, drow, dcol, grafik_zustand().werkzeug, k.aktuell,
                               e.objekte)) {
      k.druck_zeile += gr_mouse_y - zeile;
      k.druck_spalte += gr_mouse_x - spalte;
    }
    k.maus_zeile = gr_mouse_y;
    k.maus_spalte = gr_mouse_x;
    statuszeile_zeigen(z);
    return;
  }
  if (k.art == Klick::kRahmen) {
    const double zz = std::min(zeile_einrasten(z, gr_mouse_y), z.zeilenzahl + 1.0);
    const double zs = std::min<double>(std::max(1, naechste(gr_mouse_x)), z.spaltenzahl + 1.0);
    if (zz == k.rechteck.unten && zs == k.rechteck.rechts) return;
    k.bewegt = true;
    k.rechteck.unten = zz < k.rechteck.oben ? naechste(zz) : zz;
    k.rechteck.rechts = zs;
    rahmen_zeigen(ObjektRechteck{k.rechteck.oben, k.rechteck.links, gr_mouse_y, gr_mouse_x});
  }
}

/* The release: the click's work. */
void loslassen(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  Klick& k = g_klick;
  Grafikzustand& g = grafik_zustand();
  e.palette.zeichenwerkzeug = 0;
  if (k.art == Klick::kVerschieben && !k.bewegt && k.treffer > kBlockrahmen && k.vorher_markiert) {
    /* a click on a marked box: the text cursor into its title */
    const int r = static_cast<int>(gr_mouse_y), c = boxtitel_spalte(z, r, gr_mouse_x);
    if (c != 0) {
      z.cursor_zeile = r;
      z.cursor_spalte = c;
      e.cursor_gesetzt = true;
    }
    return;
  }
  if (k.art == Klick::kVerschieben) {
    const std::vector<int> ids = objekt_ids(e.markierte_objekte);
    if (g.blockrahmen == 1 && std::find(ids.begin(), ids.end(), kBlockrahmen) != ids.end()) {
      /* the block's text goes with the frame; the frame ends */
      const int dy = k.gesamt_zeilen, dx = k.gesamt_spalten;
      const int oben = static_cast<int>(g.blockrahmen_oben) - dy, links = static_cast<int>(g.blockrahmen_links) - dx;
      const int unten = static_cast<int>(g.blockrahmen_unten) - dy, rechts = static_cast<int>(g.blockrahmen_rechts) - dx;
      block_verschieben(z, oben, links, unten, rechts, dy, dx);
      __gobj_weg(kBlockrahmen);
      g.blockrahmen = 0;
      if (k.aufgehoben) markierte_felder_nachziehen(z, e.markierte_objekte);
      if (dy != 0 || dx != 0) zeilen_auffrischen(e, std::min(oben, oben + dy), std::max(unten, unten + dy));
      return;
    }
    /* the runs are not shown in graphics mode: the rows need no redisplay */
    if (k.aufgehoben) markierte_felder_nachziehen(z, e.markierte_objekte);
    vorlage_merken(z, e.markierte_objekte);
    return;
  }
  if (k.art != Klick::kRahmen) return;
  rahmen_weg();
  __mess("");
  ObjektRechteck o = k.rechteck;
  if (o.oben > o.unten) std::swap(o.oben, o.unten);
  if (o.links > o.rechts) std::swap(o.links, o.rechts);
  z.pruef_zeile = static_cast<int>(o.oben);
  z.pruef_spalte = static_cast<int>(o.links);
  const int werkzeug = g.werkzeug;
  if (!k.bewegt && __keystate() == 1 && !g_vorlage.at.empty() && k.treffer == 0) {
    /* Shift+click on free ground: a copy of the last field clicked */
    vorlage_einsetzen(z, g_vorlage.at, g_vorlage.lauf, z.pruef_zeile, z.pruef_spalte, e.objekte);
    return;
  }
  if (!k.bewegt && werkzeug > 2) {
    standardgroesse(z, werkzeug, o);
    z.pruef_spalte = static_cast<int>(o.links);
    k.bewegt = true;
  }
  if (!k.bewegt || o.links >= o.rechts || o.oben >= o.unten) return;
  if (werkzeug == 1) {
    rahmen_markieren(z, o);
  } else if (werkzeug == 2) {
    box_aufziehen(z, o);
  } else if (objekt_anlegen(z, o, werkzeug, e.objekte)) {
    z.cursor_spalte = std::max(1, z.pruef_spalte - 1);
  }
}

/* The format characters of data field f edited in place: the run printed
** over its object, the cursor on the clicked place; separators may replace
** format characters (not the first), format characters of the field's
** kind may replace separators; Return, Esc, Tab or a click elsewhere end
** it (the last two are handled by the editor afterwards). */
void format_bearbeiten(Grafikeditor& e, int f) {
  Maskenzustand& z = *e.z;
  Grafikzustand& g = grafik_zustand();
  mauszeiger_setzen("");
  zshell::ereignis_loesen(kEvDoppelklickMaske);
  const FeldAusdehnung a = feld_ausdehnung(z, f);
  const int r = a.zeile, c = a.spalte, n = a.laenge;
  if (r < 1 || r > kZeilenFeld || c < 1 || c + n - 1 > z.spaltenzahl) return;
  std::string& zeile = z.maskenzeile[r];
  g.feldformat[f] = zeile.substr(static_cast<size_t>(c - 1), static_cast<size_t>(n));
  const char erstes = g.feldformat[f][0];
  const bool zahl = erstes == '#' || erstes == '$';
  auto erlaubt = [&](char ch) { return zahl ? (ch == '$' || ch == '#') : ch == erstes; };
  auto zeigen = [&] {
    textfarben_setzen(z);
    ausgeben(r, c, g.feldformat[f]);
  };
  zeigen();
  int p = std::clamp(mouse_x, c, c + n - 1);
  namespace key = zolm::key;
  while (endmenue != 1) {
    p = std::clamp(p, c, c + n - 1);
    __curs(r, p, 1);
    const int code = taste_lesen(nullptr);
    if (code == kKeineTaste) break;
    __mess("");
    if (code == key::kSpecial + 255) {
      if (mouse_y == r && mouse_x >= c && mouse_x <= c + n - 1) {
        p = mouse_x;
        continue;
      }
      __puff3(0, tastenstring(code).c_str());
      break;
    }
    if (code == key::kLeft || code == key::kRight) {
      p += code == key::kLeft ? -1 : 1;
      continue;
    }
    if (code == key::kTab || code == key::kShiftTab) {
      __puff3(0, tastenstring(code).c_str());
      break;
    }
    if (code == key::kReturn || code == key::kEscape) break;
    const unsigned char ch = static_cast<unsigned char>(code);
    const bool buchstabe_ziffer = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (code < 0 || code > 255 ||
        (!erlaubt(static_cast<char>(ch)) &&
         (buchstabe_ziffer || ch <= 32 || ch >= 128 || ch == '^' || ch == '$' || ch == '#' || ch == '&'))) {
      __mess(OEM("Unzulässiges Format-Zeichen"));
      __bell();
      continue;
    }
    if (p == c && !erlaubt(static_cast<char>(ch))) {
      zshell::meldung(1, OEM("Das 1. Format-Zeichen darf nicht geändert werden."));
      grafikleiste_zeigen(e);
      zeigen();
      continue;
    }
    textfarben_setzen(z);
    ausgeben(r, p, std::string(1, static_cast<char>(ch)));
    zeile[static_cast<size_t>(p - 1)] = static_cast<char>(ch);
    g.feldformat[f][static_cast<size_t>(p - c)] = static_cast<char>(ch);
    z.maske_geaendert = 1;
    ++p;
  }
  __curs(r, p, 0);
  if (endmenue == 1) return;
  textfarben_setzen(z);
  ausgeben(r, c, std::string(static_cast<size_t>(n), ' '));
  zeile_objekte_zeichnen(z, r);
  if (z.feldobjekt[f] != 0) __gobj_weg(z.feldobjekt[f]);
  z.feldobjekt[f] = 0;
  e.objekte.alle_objekte_neu = 0;
  feldobjekte_anlegen(z, e.objekte);
  __gobj_schieb(f, g.markier_wert);
  mauszeiger_waehlen(z, e.palette);
  zshell::ereignis_binden(*e.m, kEvDoppelklickMaske, e.palette.macro_doppelklick);
}

}  // namespace

void maus_druck(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  Grafikzustand& g = grafik_zustand();
  Klick& k = g_klick;
  k = Klick{};
  k.druck_zeile = gr_mouse_y;
  k.druck_spalte = gr_mouse_x;
  const int werkzeug_vorher = g.werkzeug;
  bool objekt_geklickt = false;
  int treffer = 0, markiert = 0, griff_objekt = 0, griff = 0;
  __gobj_maus(&treffer, &markiert);
  __gobj_treffer(&griff_objekt, &griff);
  k.treffer = treffer;
  k.vorher_markiert = markiert != 0;
  const int ziel_spalte = std::max(1, naechste(gr_mouse_x));
  const double ziel_zeile = std::max(1.0, zeile_einrasten(z, gr_mouse_y));
  if ((treffer == 0 && griff_objekt == 0) || treffer > kBlockrahmen) {
    z.cursor_zeile = std::clamp(static_cast<int>(ziel_zeile), 1, std::max(1, z.zeilenzahl));
    z.cursor_spalte = std::clamp(ziel_spalte, 1, std::max(1, z.spaltenzahl));
    if (g.blockrahmen == 1) {
      __gobj_weg(kBlockrahmen);
      g.blockrahmen = 0;
    }
  }
  const bool zeichnen = e.palette.zeichenwerkzeug == 1;
  if (treffer != 0 && griff_objekt == 0 && !zeichnen) {
    /* a marking click */
    objekt_geklickt = true;
    g.werkzeug = 1;
    const int tasten = __keystate();
    const bool zusatz = (tasten & 3) != 0;
    if (!markiert) {
      if (!zusatz) __gobj_schieb(0, g.entmarkier_wert);
      __gobj_schieb(treffer, g.markier_wert);
      mauszeiger_setzen("IDC_SIZE");
    } else if (zusatz) {
      __gobj_schieb(treffer, g.entmarkier_wert);
      mauszeiger_setzen("");
    }
    markierte_lesen(e);
    if (markiert && !zusatz && treffer <= kFelderMax && e.markiert_anzahl == 1) {
      /* a second click on the one marked data field: its format characters */
      const std::string& t = z.at_texte[treffer];
      const std::string art = at_get(t, at_kind);
      const FeldAusdehnung a = feld_ausdehnung(z, treffer);
      if (std::string("DHMS").find(art) != std::string::npos && !art.empty() && z.erstes_formatzeichen != "^" &&
          at_number(t, at_length) > 1 && a.laenge > 1) {
        format_bearbeiten(e, treffer);
        werkzeug_senden();
        return;
      }
    }
    if (!zusatz) {
      k.art = Klick::kVerschieben;
      k.vorige_zeile = naechste(gr_mouse_y);
      k.vorige_spalte = naechste(gr_mouse_x);
    }
  } else {
    /* free ground, a drawing tool (a rubber band or a new object), or a
    ** sizing handle */
    if (griff_objekt == 0 || zeichnen) __gobj_schieb(0, g.entmarkier_wert);
    markierte_lesen(e);
    if (griff_objekt != 0 && !zeichnen && griff_objekt != kBlockrahmen) {
      /* a sizing handle of a field or a box */
      k.art = Klick::kGroesse;
      k.griff_objekt = griff_objekt;
      k.griff = griff;
      if (griff_objekt > kBlockrahmen) {
        z.akt_box = griff_objekt - kBlockrahmen;
        k.start = box_objektrechteck(z, z.akt_box);
      } else {
        k.start = feld_rechteck(z, griff_objekt);
        const FeldAusdehnung a = feld_ausdehnung(z, griff_objekt);
        const int r = a.zeile, c = std::max(1, a.spalte);
        std::string lauf = feldbild_bauen(z, griff_objekt, k.start).bild;
        if (r >= 1 && r <= kZeilenFeld && c <= static_cast<int>(z.maskenzeile[r].size()) &&
            std::string("DHMS").find(at_get(z.at_texte[griff_objekt], at_kind)) != std::string::npos) {
          lauf = z.maskenzeile[r].substr(static_cast<size_t>(c - 1), static_cast<size_t>(a.laenge));
        }
        grafik_zustand().feldformat[griff_objekt] = lauf;
        g.werkzeug = werkzeug_der_art(z, griff_objekt);
      }
      k.aktuell = k.start;
      __gobj_schieb(griff_objekt, g.markier_wert);
    } else if (treffer == 0 || zeichnen) {
      k.art = Klick::kRahmen;
      k.rechteck.oben = treffer == 0 ? static_cast<int>(ziel_zeile + 0.1) : naechste(ziel_zeile);
      if (zeichnen) k.rechteck.oben = static_cast<int>(ziel_zeile + 0.1);
      k.rechteck.links = ziel_spalte;
      k.rechteck.unten = k.rechteck.oben;
      k.rechteck.rechts = k.rechteck.links;
      werkzeug_melden();
    }
  }
  statuszeile_zeigen(z);
  if (k.art != Klick::kKeins && __mouse_status() == 1) {
    k.laeuft = true;
    /* the button as the messages left it: asking __mouse_status again
    ** would let a scripted run go on before the release is handled */
    while (zolm::left_button_down() && endmenue != 1) {
      ziehen(e);
      __warten();
    }
    ziehen(e);
    k.laeuft = false;
  }
  loslassen(e);
  if (objekt_geklickt) {
    werkzeug_senden();
  } else {
    g.werkzeug = werkzeug_vorher;
  }
  markierte_lesen(e);
}

}  // namespace zmask
