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
#include "workbench/maskdesign/grafikeditor.h"
#include "workbench/maskdesign/werkzeuge.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

// Returns the live row, not a copy, padded with blanks so that index column - 1 is valid up to
// spaltenzahl. The caller must already have checked that r is a row of the table.
std::string& zeile_von(Maskenzustand& z, int r) {
  std::string& t = z.maskenzeile[r];
  if (static_cast<int>(t.size()) < z.spaltenzahl) t.resize(static_cast<size_t>(z.spaltenzahl), ' ');
  return t;
}

/* The text inside the block frame blanked, the fields' runs kept. */
void blocktext_loeschen(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  Grafikzustand& g = grafik_zustand();
  // The frame is clamped to the mask on all four sides: a frame over rows 0 to 30 on a 25-row mask
  // becomes 1 to 25. If nothing is left, the loops do not run.
  const int oben = std::max(1, static_cast<int>(g.blockrahmen_oben));
  const int unten = std::min(std::min(z.zeilenzahl, kZeilenFeld), static_cast<int>(g.blockrahmen_unten));
  const int links = std::max(1, static_cast<int>(g.blockrahmen_links));
  const int rechts = std::min(z.spaltenzahl, static_cast<int>(g.blockrahmen_rechts));
  for (int r = oben; r <= unten; ++r) {
    std::string& t = zeile_von(z, r);
    // The comparison needs this second copy, because t itself is overwritten cell by cell in the
    // loop below.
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
  // Position and extent are read while the AT text and the row still hold the field; the steps
  // below change both.
  const ObjektRechteck o = feld_rechteck(z, n);
  const FeldAusdehnung a = feld_ausdehnung(z, n);
  const int r = a.zeile, c = static_cast<int>(o.links);
  int laenge = a.laenge;
  const std::string art = at_get(z.at_texte[n], at_kind);
  // For kinds other than D, H, M and S the length comes from the picture built for the field. The
  // empty kind needs its own test because find of an empty string returns 0, which would count as
  // a hit.
  if (art.empty() || std::string("DHMS").find(art) == std::string::npos) laenge = static_cast<int>(feldbild_bauen(z, n, o).bild.size());
  // The column test keeps the substr start inside the padded row, and the length is cut at the
  // right edge: a run of 10 at column 78 of 80 keeps 80 - 78 + 1 = 3 characters. This has to
  // happen before the cells are blanked below.
  if (r >= 1 && r <= kZeilenFeld && c >= 1 && c <= z.spaltenzahl) {
    /* the run is kept for a restore */
    grafik_zustand().feldformat[n] =
        zeile_von(z, r).substr(static_cast<size_t>(c - 1), static_cast<size_t>(std::min(laenge, z.spaltenzahl - c + 1)));
  }
  // Only the mark changes; the rest of the AT text stays in its slot, where wiederherstellen finds
  // it by the "D". The object number goes to 0 because markierte_loeschen has already removed the
  // object.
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

// The object id decides what is deleted: kBlockrahmen is the block frame, kBlockrahmen + b is box
// b, and 1 to kFelderMax is the field of that number. A single marked object goes without a
// question.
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
    // Stopping here leaves the objects already handled deleted and the rest untouched.
    if (endmenue == 1 || e.stop) return;
    __gobj_weg(id);
    if (id == kBlockrahmen) {
      // Clearing the flag first does no harm: blocktext_loeschen works from the four stored edges
      // and does not look at the flag.
      grafik_zustand().blockrahmen = 0;
      blocktext_loeschen(e);
    } else if (id > kBlockrahmen && id - kBlockrahmen <= z.boxanzahl) {
      const int b = id - kBlockrahmen;
      z.akt_box = b;
      const BoxTreffer t = box_rechteck(z, b);
      box_malen(z, b, 0);
      // The box keeps its number and its text, so the numbering of the other boxes holds and it
      // can be restored. boxen_saetze leaves out a box whose flag is not 0.
      z.box_geloescht[b] = 1;
      z.boxen_geaendert = 1;
      zeilen_auffrischen(e, t.oben, t.unten);
    } else if (id >= 1 && id <= kFelderMax) {
      feld_loeschen(e, id);
    }
  }
  mauszeiger_setzen("");
  // Read again so that the count and the id list no longer name the objects just removed.
  markierte_lesen(e);
}

namespace {

std::string frage(Grafikeditor& e, const std::string& text) {
  const std::string a = zshell::meldung(2, text);
  grafikleiste_zeigen(e);
  return a;
}

/* "Es ist eine gelöschte Box gespeichert ..." or "Es sind 3 gelöschte
** Boxen gespeichert ...". */
std::string anzahl_frage(int n, const std::string& eins, const std::string& mehrere_art,
                         const std::string& mehrere_objekt) {
  // The number is put in twice, each time with its own leading blank, so the text parts must bring
  // the blank that follows it: 3 boxes give "Es sind 3 gelöschte Boxen gespeichert.;Sollen diese 3
  // Boxen wieder hergestellt werden ?".
  if (n == 1) return eins;
  const std::string zahl = " " + std::to_string(n);
  return "Es sind" + zahl + mehrere_art + zahl + mehrere_objekt;
}

/* The deleted boxes and fields brought back: all at once, or one by one
** with a question each. */
void wiederherstellen(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  Grafikzustand& g = grafik_zustand();
  int boxen = 0, felder = 0;
  // Each comparison adds 0 or 1 to the count, and the upper limit keeps the index inside the
  // table.
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) boxen += z.box_geloescht[b] == 1;
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) felder += at_mark(z.at_texte[i]) == 'D';
  if (boxen == 0 && felder == 0) {
    zshell::meldung(1, OEM("Es sind keine gelöschten Objekte gespeichert."));
    grafikleiste_zeigen(e);
    return;
  }
  // Evaluated afresh at each call, since the workbench may be ended while one of the questions is
  // open.
  auto laeuft = [&] { return endmenue != 1 && !e.stop; };
  if (boxen > 0) {
    const std::string a = frage(e, anzahl_frage(boxen, OEM("Es ist eine gelöschte Box gespeichert.;Soll diese Box wieder hergestellt werden ?"),
                                                OEM(" gelöschte Boxen gespeichert.;Sollen diese"), " Boxen wieder hergestellt werden ?"));
    std::string einzeln = "N";
    // "J" restores all boxes in one go. "N" leads to the one-by-one question only when there are
    // several; for a single box it would ask the same thing again. Without a "J" to either
    // question the boxes stay deleted and the fields are still offered.
    if (a == "N" && boxen > 1) {
      einzeln = frage(e, "Sollen einzelne Boxen wieder hergestellt werden ?");
      if (einzeln == "J") __gobj_schieb(0, g.entmarkier_wert);
    }
    for (int b = 1; (a == "J" || einzeln == "J") && b <= std::min(z.boxanzahl, kBoxenMax) && laeuft(); ++b) {
      if (z.box_geloescht[b] != 1) continue;
      z.box_geloescht[b] = 0;
      z.boxen_geaendert = 1;
      // The cursor is put back after boxobjekt_anlegen, so restoring a box leaves it where it was.
      const int cr = z.cursor_zeile, cc = z.cursor_spalte;
      z.akt_box = b;
      boxobjekt_anlegen(z);
      z.cursor_zeile = cr;
      z.cursor_spalte = cc;
      __gobj_schieb(kBlockrahmen + b, g.markier_wert);
      if (einzeln != "J") continue;
      // The box is already restored and marked while the question stands, so the user sees which
      // one is meant. Only "N" takes it back; another answer leaves it restored.
      if (frage(e, "Soll diese Box wieder hergestellt werden ?") == "N") {
        z.box_geloescht[b] = 1;
        __gobj_weg(kBlockrahmen + b);
        const BoxTreffer t = box_rechteck(z, b);
        box_malen(z, b, 0);
        zeilen_auffrischen(e, t.oben, t.unten);
      }
    }
  }
  if (felder == 0 || !laeuft()) return;
  const std::string a = frage(e, anzahl_frage(felder, OEM("Es ist ein gelöschtes Feld gespeichert.;Soll dieses Feld wieder hergestellt werden ?"),
                                              OEM(" gelöschte Felder gespeichert.;Sollen diese"), " Felder wieder hergestellt werden ?"));
  std::string einzeln = "N";
  if (a == "N" && felder > 1) {
    einzeln = frage(e, "Sollen einzelne Felder wieder hergestellt werden ?");
    if (einzeln == "J") __gobj_schieb(0, g.entmarkier_wert);
  }
  if (a != "J" && einzeln != "J") return;
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax) && laeuft(); ++i) {
    if (at_mark(z.at_texte[i]) != 'D') continue;
    at_set_mark(z.at_texte[i], ' ');
    z.feldobjekt[i] = 0;
    z.attribute_geaendert = 1;
    z.akt_at_text = z.at_texte[i];
    const int r = at_number(z.akt_at_text, at_row), c = at_number(z.akt_at_text, at_col);
    const std::string& lauf = g.feldformat[i];
    const bool platz = r >= 1 && r <= kZeilenFeld && c >= 1 && c <= z.spaltenzahl;
    // The number of cells to fill: 0 when the position lies outside the grid or no run was kept,
    // otherwise cut at the right edge. A run of 6 at column 77 of 80 gives 4.
    const int n = platz ? std::min(static_cast<int>(lauf.size()), z.spaltenzahl - c + 1) : 0;
    if (n > 0) {
      zeile_von(z, r).replace(static_cast<size_t>(c - 1), static_cast<size_t>(n), lauf.substr(0, static_cast<size_t>(n)));
      z.maske_geaendert = 1;
    }
    if (einzeln != "J") continue;
    // One by one, the object must exist before the question so that it can be marked. When all
    // fields come back together, the objects are created in one call after the loop.
    e.objekte.alle_objekte_neu = 0;
    feldobjekte_anlegen(z, e.objekte);
    __gobj_schieb(i, g.markier_wert);
    if (frage(e, "Soll dieses Feld wieder hergestellt werden ?") == "N") {
      at_set_mark(z.at_texte[i], 'D');
      if (z.feldobjekt[i] != 0) __gobj_weg(z.feldobjekt[i]);
      z.feldobjekt[i] = 0;
      // The same n cells that were filled above are blanked again.
      if (n > 0) zeile_von(z, r).replace(static_cast<size_t>(c - 1), static_cast<size_t>(n), std::string(static_cast<size_t>(n), ' '));
    }
  }
  if (einzeln != "J") {
    e.objekte.alle_objekte_neu = 0;
    feldobjekte_anlegen(z, e.objekte);
  }
}

}  // namespace

// The clipboard part is handed in by the caller and may be null, in which case that choice only
// rings the bell. A result other than 1 or 2 changes nothing.
void einfuegen_waehlen(Grafikeditor& e, void (*zwischenablage)(Grafikeditor& e)) {
  int a = 0;
  {
    // The inner block ends the life of zw before the bar is drawn again.
    zshell::Zwischenwerte zw;
    a = __mesbox(__konst(OEM("Einfügen")), __konst(OEM("Was soll eingefügt werden ?")),
                 __konst(OEM("&Zwischenablage;&Gelöschte Objekte;&Abbrechen")), __konst("1;3;2"), __konst(";"),
                 __konst("g_stop.bmp"), 0, 1, 2, 1.0, 1.5, 20, 5, 5, 1, 0, 0, 0, -1, -1, -1);
  }
  grafikleiste_zeigen(e);
  if (a == 1) {
    if (zwischenablage) {
      zwischenablage(e);
    } else {
      __bell();
    }
  } else if (a == 2) {
    wiederherstellen(e);
  }
}

}  // namespace zmask
