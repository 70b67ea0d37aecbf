/*
** Deleting the marked objects of the graphics editor (the designer action
** "Löschen Zeichen/Button" with objects marked): fields are marked "D" and
** keep their AT text for a restore, boxes are flagged deleted, the block
** frame blanks the text inside it. Several marked objects are deleted only
** when the question is answered with "J".
*/
#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/progmsk6.h"
#include "workbench/maskdesign/werkzeuge.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

std::string& zeile_von(Maskenzustand& z, int r) {
  std::string& t = z.maskenzeile[r];
  if (static_cast<int>(t.size()) < z.spaltenzahl) t.resize(static_cast<size_t>(z.spaltenzahl), ' ');
  return t;
}

/* The text inside the block frame blanked, the fields' runs kept. */
void blocktext_loeschen(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  Grafikzustand& g = grafik_zustand();
  const int oben = std::max(1, static_cast<int>(g.blockrahmen_oben));
  const int unten = std::min(std::min(z.zeilenzahl, kZeilenFeld), static_cast<int>(g.blockrahmen_unten));
  const int links = std::max(1, static_cast<int>(g.blockrahmen_links));
  const int rechts = std::min(z.spaltenzahl, static_cast<int>(g.blockrahmen_rechts));
  for (int r = oben; r <= unten; ++r) {
    std::string& t = zeile_von(z, r);
    std::string leer = t;
    zshell::bildmaske_leeren(leer);
    for (int c = links; c <= rechts; ++c) {
      /* a cell that bildmaske_leeren blanks belongs to a field's run */
      if (leer[static_cast<size_t>(c - 1)] == t[static_cast<size_t>(c - 1)]) t[static_cast<size_t>(c - 1)] = ' ';
    }
  }
  z.maske_geaendert = 1;
  zeilen_auffrischen(e, oben, unten);
}

/* Field n marked "D", its run blanked out of its row. */
void feld_loeschen(Grafikeditor& e, int n) {
  Maskenzustand& z = *e.z;
  const ObjektRechteck o = feld_rechteck(z, n);
  const FeldAusdehnung a = feld_ausdehnung(z, n);
  const int r = a.zeile, c = static_cast<int>(o.links);
  int laenge = a.laenge;
  const std::string art = at_get(z.at_texte[n], at_kind);
  if (art.empty() || std::string("DHMS").find(art) == std::string::npos) laenge = static_cast<int>(feldbild_bauen(z, n, o).bild.size());
  at_set_mark(z.at_texte[n], 'D');
  z.feldobjekt[n] = 0;
  z.attribute_geaendert = 1;
  z.akt_feld = n;
  if (r >= 1 && r <= kZeilenFeld && c >= 1 && c <= z.spaltenzahl) {
    std::string& t = zeile_von(z, r);
    for (int i = c; i <= std::min(z.spaltenzahl, c + laenge - 1); ++i) t[static_cast<size_t>(i - 1)] = ' ';
    z.maske_geaendert = 1;
    zeilen_auffrischen(e, r, r);
  }
}

}  // namespace

void markierte_loeschen(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  markierte_lesen(e);
  if (e.markiert_anzahl < 1) return;
  if (e.markiert_anzahl > 1) {
    const std::string a = zshell::meldung(2, OEM("Sollen alle markierten Objekte gelöscht werden ?"));
    grafikleiste_zeigen(e);
    /* only "J" deletes: "N", ESC and a closed window keep the objects */
    if (a != "J") return;
  }
  for (int id : objekt_ids(e.markierte_objekte)) {
    if (endmenue == 1 || e.stop) return;
    __gobj_weg(id);
    if (id == kBlockrahmen) {
      grafik_zustand().blockrahmen = 0;
      blocktext_loeschen(e);
    } else if (id > kBlockrahmen && id - kBlockrahmen <= z.boxanzahl) {
      const int b = id - kBlockrahmen;
      z.akt_box = b;
      const BoxTreffer t = box_rechteck(z, b);
      box_malen(z, b, 0);
      z.box_geloescht[b] = 1;
      z.boxen_geaendert = 1;
      zeilen_auffrischen(e, t.oben, t.unten);
    } else if (id >= 1 && id <= kFelderMax) {
      feld_loeschen(e, id);
    }
  }
  mauszeiger_setzen("");
  markierte_lesen(e);
}

}  // namespace zmask
