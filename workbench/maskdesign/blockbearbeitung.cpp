/*
** Block operations in character mode (requests 19 and 20 of progmsk2): a
** rectangle of the mask is marked from the cell where marking began (the
** anchor) down and right with the cursor keys or the mouse, then moved to
** a new place where it is copied or moved with its fields, or copied to
** the clipboard, or deleted. The box table is empty while a block is
** marked (the frame is drawn as a box); the key loop reloads the boxes.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/blockbearbeitung.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskenablage.h"
#include "workbench/maskdesign/auftraege.h"
#include "workbench/maskdesign/tastentabelle.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace key = zolm::key;

namespace {

const char* const kTextMarkieren = "Maskenausschnitt kann markiert werden.";
const char* const kTextVerschieben = "Maskenausschnitt kann verschoben werden.";

// The state of one run of the key loop. The shift of a move is not stored: it is the cursor less
// griff_zeile/griff_spalte, where the move began. vorige_zeile/vorige_spalte hold the last
// accepted cursor, to which a refused step returns. b keeps the marked place during a move, while
// rahmen follows the preview.
struct Block {
  Maskenzustand* z = nullptr;
  zshell::Modul* m = nullptr;
  Blockrechteck b;             /* anchor and block end */
  int griff_zeile = 0, griff_spalte = 0;
  int vorige_zeile = 0, vorige_spalte = 0;
  Rechteck rahmen;             /* oben 0: no frame drawn */
  bool ziehen = false, gewachsen = false;
  bool fertig = false;
  int anfrage = 19;
};

// Besides fertig, the program's end menu (endmenue 1) and a jump set in the module end the loops,
// so nested work has to ask this again after waiting.
bool laeuft(const Block& k) { return !k.fertig && endmenue != 1 && k.m->sprung == 0; }

// Called again when the mode changes, since the block key's icon and text depend on blockmodus.
void leiste(Block& k) {
  zshell::Modul& m = *k.m;
  const std::string k20 = tastentext(Aktion::verschieben_block);
  std::string texte[22];
  for (int n = 1; n <= 21; ++n) {
    // Numbers 1 to 12 give F1 to F12, 13 to 21 give SF1 to SF9. The trailing blank is part of the
    // name and keeps "F1 " distinct from "F10 ".
    const std::string name = n <= 12 ? "F" + std::to_string(n) + " " : "SF" + std::to_string(n - 12) + " ";
    texte[n] = "@leer.ico";
    if (zshell::taste_belegt(k20, name)) {
      texte[n] = k.z->blockmodus == 1 ? std::string("@g_schsiz.ico,") + kTextMarkieren
                                      : std::string("@g_schmov.ico,") + kTextVerschieben;
    }
  }
  for (int n = 1; n <= 20; ++n) __onfu(n, m.funkma, m.funkte, 2, texte[n].data());
  // The 21st text goes into slot 36, not 21, and slot 37 takes the manual button.
  __onfu(36, m.funkma, m.funkte, 2, texte[21].data());
  std::string hilfe = handbuch_knopf();
  __onfu(37, m.funkma, m.funkte, 2, hilfe.data());
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

// Safe to call twice: the reset rahmen has oben 0, so a second call returns at once. The rows next
// to the frame are shown again as well as the frame's own place.
void rahmen_weg(Block& k) {
  Maskenzustand& z = *k.z;
  if (k.rahmen.oben == 0) return;
  zeile_zeigen(z, k.rahmen.oben - 1);
  zeile_zeigen(z, k.rahmen.unten + 1);
  textfarben_setzen(z);
  box_malen_bei(z, 0, k.rahmen.oben, k.rahmen.links, k.rahmen.unten, k.rahmen.rechts, 0);
  k.rahmen = Rechteck{};
}

// The old frame goes first, so at most one is drawn. The box table is emptied here, so whatever
// needs the boxes must have used them before this call.
void rahmen_zeichnen(Block& k, const Rechteck& r) {
  Maskenzustand& z = *k.z;
  rahmen_weg(k);
  z.boxanzahl = 0;
  z.akt_box = 0;
  markierfarben_setzen(z);
  box_malen_bei(z, 0, r.oben, r.links, r.unten, r.rechts, 2);
  k.rahmen = r;
}

Rechteck markiert(const Block& k) { return {k.b.oben, k.b.links, k.b.unten, k.b.rechts}; }

// The cursor's cell becomes the grip, so the shift starts at 0. With a block from 3,5 to 4,9 and
// the grip at 4,9, a cursor at 6,9 later means dz 2, ds 0.
void moving_beginnen(Block& k) {
  Maskenzustand& z = *k.z;
  z.blockmodus = 2;
  k.griff_zeile = k.vorige_zeile = z.cursor_zeile;
  k.griff_spalte = k.vorige_spalte = z.cursor_spalte;
  leiste(k);
  __mess(const_cast<char*>(kTextVerschieben));
  statuszeile_zeigen(z);
}

/* The block drawn at its shifted place (the preview of a move). */
void vorschau(Block& k) {
  Maskenzustand& z = *k.z;
  /* The text of the previous preview gives way to the mask's own. */
  if (k.rahmen.oben != 0) {
    for (int r = k.rahmen.oben; r <= k.rahmen.unten; ++r) zeile_zeigen(z, r, k.rahmen.links, k.rahmen.rechts);
  }
  // Measured from the grip, not from the previous step, so the preview is built from the marked
  // place each time and steps do not add up errors.
  const int dz = z.cursor_zeile - k.griff_zeile, ds = z.cursor_spalte - k.griff_spalte;
  rahmen_zeichnen(k, {k.b.oben + dz, k.b.links + ds, k.b.unten + dz, k.b.rechts + ds});
  textfarben_setzen(z);
  const int w = k.b.rechts - k.b.links + 1;
  for (int i = k.b.oben; i <= k.b.unten; ++i) {
    std::string t = z.maskenzeile[i];
    // A row may be shorter than the block. Without the padding, substr could start behind the end
    // of the text and throw. Columns count from 1: links 5, rechts 9 give substr(4, 5).
    t.resize(static_cast<size_t>(std::max(k.b.rechts, 0)), ' ');
    ausgeben(i + dz, k.b.links + ds, t.substr(static_cast<size_t>(k.b.links - 1), static_cast<size_t>(w)));
  }
}

/* A move step by key: refused with the bell when the shifted block would
** leave the edit area. */
void verschiebeschritt(Block& k) {
  // The caller has already moved the cursor; this either accepts the new place or puts the cursor
  // back. Only an accepted step reaches vorige_zeile/vorige_spalte, from which frage takes the
  // final shift.
  Maskenzustand& z = *k.z;
  const int dz = z.cursor_zeile - k.griff_zeile, ds = z.cursor_spalte - k.griff_spalte;
  if (k.b.links + ds < z.erste_spalte || k.b.rechts + ds > z.letzte_spalte || k.b.oben + dz < z.erste_zeile ||
      k.b.unten + dz > z.letzte_zeile) {
    __bell();
    z.cursor_zeile = k.vorige_zeile;
    z.cursor_spalte = k.vorige_spalte;
    return;
  }
  // A mouse held against the edge of the area is clamped to the same cell again and again; this
  // saves drawing the preview anew each time.
  if (z.cursor_zeile == k.vorige_zeile && z.cursor_spalte == k.vorige_spalte) return;
  vorschau(k);
  k.vorige_zeile = z.cursor_zeile;
  k.vorige_spalte = z.cursor_spalte;
}

void alles_zeigen(Block& k) {
  rahmen_weg(k);
  zeilen_anzeigen(*k.z);
}

// Works on the marked place b, so a delete during a move removes the original cells and not those
// under the preview. An answer other than "J" leaves the block marked.
void loeschen(Block& k, bool fragen) {
  if (fragen && zshell::meldung(2, "Soll der markierte Bereich gel\x94scht werden ?") != "J") return;
  block_loeschen(*k.z, k.b);
  alles_zeigen(k);
  k.fertig = true;
}

// The text comes from the marked place and the length is passed along with it. The block stays
// marked, so the key loop goes on.
void kopieren_nach_ablage(Block& k) {
  zshell::Zwischenwerte zw;
  const std::string t = ablage_text(block_ablage(*k.z, k.b));
  if (__put_clipboard(1, zolm::make_temporary(t.data(), static_cast<int>(t.size()))) != 1) {
    __errmes(const_cast<char*>("Es konnte nicht in die Zwischenablage geschrieben werden."));
  }
}

/* The copy/move question after the block was moved. */
void frage(Block& k) {
  Maskenzustand& z = *k.z;
  k.fertig = false;
  // The shift comes from the last accepted cursor. A shift of 0,0 ends the block without a
  // question and without a change to the mask.
  const int dz = k.vorige_zeile - k.griff_zeile, ds = k.vorige_spalte - k.griff_spalte;
  if (dz == 0 && ds == 0) {
    rahmen_weg(k);
    k.fertig = true;
    return;
  }
  if (z.block_taste > 0) __icon_mode(z.block_taste, 1);
  const std::string a = zshell::meldung(7, "Maskenausschnitt kopieren/verschieben ? ");
  // Esc takes back only the question: fertig stays false, so the key loop continues with the
  // preview where it stands.
  if (a == kEscText) {
    leiste(k);
    if (z.block_taste > 0) __icon_mode(z.block_taste, 2);
    return;
  }
  z.cursor_zeile = k.vorige_zeile;
  z.cursor_spalte = k.vorige_spalte;
  // "J" copies, and the remaining answers move. A refusal by ziel_frei rings the bell and changes
  // nothing, but the block operation ends in both cases.
  const bool ok = a == "J" ? block_kopieren(z, k.b, dz, ds) : block_verschieben(z, k.b, dz, ds);
  if (!ok) __bell();
  alles_zeigen(k);
  k.fertig = true;
  leiste(k);
  if (z.block_taste > 0) __icon_mode(z.block_taste, 2);
}

/* The mouse while the button is held: the band while marking, the move
** while moving; the release ends the drag. */
void maus_verfolgen(Block& k) {
  Maskenzustand& z = *k.z;
  while (k.ziehen && laeuft(k)) {
    if (maustaste_halten() != 1) break;
    // The loop polls while the button is down; a mouse still in the cursor's cell has nothing to
    // update.
    if (mouse_y == z.cursor_zeile && mouse_x == z.cursor_spalte) continue;
    if (z.blockmodus == 1) {
      // The anchor is the lower limit, so the block grows only down and right and oben <= unten,
      // links <= rechts holds.
      z.cursor_zeile = std::clamp(mouse_y, k.b.oben, z.letzte_zeile);
      z.cursor_spalte = std::clamp(mouse_x, k.b.links, z.letzte_spalte);
      k.b.unten = z.cursor_zeile;
      k.b.rechts = z.cursor_spalte;
      // Once set it stays set, even if the mouse returns to the anchor, so such a drag is not
      // taken for a plain click.
      k.gewachsen |= k.b.unten != k.b.oben || k.b.rechts != k.b.links;
      __drag_rect(k.b.oben, k.b.links, k.b.unten, k.b.rechts);
    } else {
      const int dz = mouse_y - k.griff_zeile, ds = mouse_x - k.griff_spalte;
      // The shift is clamped, not the mouse cell, so the whole block stays inside. With an area of
      // rows 1..20 and a block on rows 3..5, cz lies between -2 and 15, and verschiebeschritt has
      // nothing to refuse.
      const int cz = std::clamp(dz, z.erste_zeile - k.b.oben, z.letzte_zeile - k.b.unten);
      const int cs = std::clamp(ds, z.erste_spalte - k.b.links, z.letzte_spalte - k.b.rechts);
      z.cursor_zeile = k.griff_zeile + cz;
      z.cursor_spalte = k.griff_spalte + cs;
      verschiebeschritt(k);
    }
  }
  // Only a real release goes on from here; a loop ended by endmenue or a jump must not open the
  // question.
  if (!k.ziehen || !laeuft(k)) return;
  k.ziehen = false;
  win_mauszeiger(3);
  if (z.blockmodus == 2) {
    frage(k);
    return;
  }
  __drag_rect(-9999, 0, 0, 0);
  // A click without a drag marks nothing under request 20. Under request 19 a single cell is a
  // valid block.
  if (k.anfrage == 20 && !k.gewachsen) {
    k.fertig = true;
    return;
  }
  // From here on the keys take over: request 19 makes the key loop show the status line and
  // selects the help page.
  z.unterfunktion = 19;
  k.anfrage = 19;
  boxen_abfragen(designer());
  // Must come before rahmen_zeichnen, which sets boxanzahl to 0: afterwards this test could not
  // tell that boxes are on the screen.
  if (z.boxen_anzeigen == 1 && z.boxanzahl > 0) {
    z.boxen_anzeigen = 0;
    zeilen_anzeigen(z);
  }
  rahmen_zeichnen(k, markiert(k));
  // A block marked by mouse goes straight to the move; the Enter that ends marking by keys is not
  // needed.
  moving_beginnen(k);
}

}  // namespace

/* ------------------------------------------------------------ the block's data */

Ablage block_ablage(const Maskenzustand& z, const Blockrechteck& b) {
  Ablage a;
  const size_t breite = static_cast<size_t>(b.rechts - b.links + 1);
  for (int r = b.oben; r <= b.unten; ++r) {
    std::string t = r >= 0 && r <= kZeilenFeld ? z.maskenzeile[r] : std::string();
    // Only lengthens: a short row is filled up to the block's right edge so that each piece has
    // the full width.
    t.resize(std::max(t.size(), static_cast<size_t>(b.rechts)), ' ');
    a.art.push_back('6');
    a.zeilen.push_back(t.substr(static_cast<size_t>(b.links - 1), breite));
  }
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    const std::string& f = z.at_texte[i];
    const int r = at_number(f, at_row), c = at_number(f, at_col);
    if (r < b.oben || r > b.unten || c < b.links || c > b.rechts) continue;
    std::string kopie = f;
    // The first five characters of an AT text hold its position. In a block starting at 3,5, a
    // field at 4,7 becomes 2,3.
    kopie.replace(0, 5, at_position(r - b.oben + 1, c - b.links + 1));
    a.felder.push_back(kopie);
  }
  return a;
}

void block_loeschen(Maskenzustand& z, const Blockrechteck& b) {
  for (int r = b.oben; r <= b.unten; ++r) {
    std::string& t = z.maskenzeile[r];
    // Only characters that exist are blanked; a row keeps its length.
    for (int c = b.links; c <= b.rechts && c <= static_cast<int>(t.size()); ++c) t[static_cast<size_t>(c - 1)] = ' ';
  }
  // Removal takes two steps: the fields are marked with '*', then the marked ones are taken out of
  // the table.
  felder_markieren(z, '*', b.oben, b.unten, b.links, b.rechts);
  sternfelder_entfernen(z);
  z.maske_geaendert = 1;
}

namespace {

/* The text of the block written at its target, rows in an order that
** never overwrites a row before it was taken. */
void text_versetzen(Maskenzustand& z, const Blockrechteck& b, int dz, int ds, int r) {
  std::string quelle = z.maskenzeile[r];
  quelle.resize(std::max(quelle.size(), static_cast<size_t>(b.rechts)), ' ');
  // The piece is copied out before the target is written, so source and target may overlap in one
  // row. The order of the rows is up to the callers.
  const std::string stueck = quelle.substr(static_cast<size_t>(b.links - 1), static_cast<size_t>(b.rechts - b.links + 1));
  std::string& ziel = z.maskenzeile[r + dz];
  // Zero-based start in the target row: links 5 with ds 3 gives 7, that is column 8.
  const size_t an = static_cast<size_t>(b.links + ds - 1);
  if (ziel.size() < an + stueck.size()) ziel.resize(an + stueck.size(), ' ');
  ziel.replace(an, stueck.size(), stueck);
}

/* The moved or copied fields of row r keep inside the limits of a field's
** place and, in a horizontal step, never land on another field's start. */
bool ziel_frei(const Maskenzustand& z, const Blockrechteck& b, int dz, int ds) {
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    const std::string& f = z.at_texte[i];
    const char mark = at_mark(f);
    if (mark != ' ' && mark != 'X') continue;
    const int r = at_number(f, at_row), c = at_number(f, at_col);
    if (r < b.oben || r > b.unten || c < b.links || c > b.rechts) continue;
    if (r + dz < 1 || r + dz > kZeilenMax || c + ds < 1 || c + ds > 299) return false;
    // A shift to other rows needs no search for collisions, because the callers remove the fields
    // that start in the target cells first.
    if (dz != 0) continue;
    for (int j = 1; j <= std::min(z.feldanzahl, kFelderMax); ++j) {
      const std::string& g = z.at_texte[j];
      const char gm = at_mark(g);
      if (j == i || (gm != ' ' && gm != 'X')) continue;
      const int gr = at_number(g, at_row), gc = at_number(g, at_col);
      const bool wandert = gr >= b.oben && gr <= b.unten && gc >= b.links && gc <= b.rechts;
      // With a block on columns 5..9, a field at 3,6 and ds 4, another field starting at 3,10
      // refuses the whole step.
      if (!wandert && gr == r && gc == c + ds) return false;
    }
  }
  return true;
}

}  // namespace

bool block_kopieren(Maskenzustand& z, const Blockrechteck& b, int dz, int ds) {
  // Checked for the whole block before the first write, so false means that text and fields are
  // untouched.
  if (!ziel_frei(z, b, dz, ds)) return false;
  z.maske_geaendert = 1;
  // Downwards the last row goes first. Rows 3..5 with dz 1 are taken as 5 to 6, 4 to 5, 3 to 4;
  // from the top, row 3 would overwrite row 4 before it was read.
  const bool abwaerts = dz > 0;
  for (int i = 0; i <= b.unten - b.oben; ++i) {
    const int r = abwaerts ? b.unten - i : b.oben + i;
    text_versetzen(z, b, dz, ds, r);
    // Skipped for a step within the row, where the target may overlap the source and the block's
    // own fields would be removed before they were copied.
    if (dz != 0) {
      felder_markieren(z, '*', r + dz, r + dz, b.links + ds, b.rechts + ds);
      sternfelder_entfernen(z);
    }
    felder_kopieren(z, r, r, b.links, b.rechts, dz, ds);
  }
  return true;
}

// Goes through the rows as block_kopieren does, but takes the fields along. The source text is
// blanked only after all rows have been written.
bool block_verschieben(Maskenzustand& z, const Blockrechteck& b, int dz, int ds) {
  if (!ziel_frei(z, b, dz, ds)) return false;
  z.maske_geaendert = 1;
  const bool abwaerts = dz > 0;
  for (int i = 0; i <= b.unten - b.oben; ++i) {
    const int r = abwaerts ? b.unten - i : b.oben + i;
    text_versetzen(z, b, dz, ds, r);
    if (dz != 0) {
      felder_markieren(z, '*', r + dz, r + dz, b.links + ds, b.rechts + ds);
      sternfelder_entfernen(z);
    }
    felder_verschieben(z, r, r, b.links, b.rechts, dz, ds);
  }
  for (int r = b.oben; r <= b.unten; ++r) {
    std::string& t = z.maskenzeile[r];
    for (int c = b.links; c <= b.rechts && c <= static_cast<int>(t.size()); ++c) {
      // Cells that belong to the target too hold new text and must stay. Columns 5..9 moved by ds
      // 2 land on 7..11, so only columns 5 and 6 are blanked.
      const bool im_ziel = r >= b.oben + dz && r <= b.unten + dz && c >= b.links + ds && c <= b.rechts + ds;
      if (!im_ziel) t[static_cast<size_t>(c - 1)] = ' ';
    }
  }
  return true;
}

void block_bearbeiten(Maskenzustand& z, zshell::Modul& m, int anfrage) {
  Block k;
  k.z = &z;
  k.m = &m;
  k.anfrage = anfrage;
  z.blockmodus = 1;
  // Request 19 starts with the keys; request 20 arrives with the button down and starts as a drag.
  if (anfrage == 19) {
    leiste(k);
    __mess(const_cast<char*>(kTextMarkieren));
  } else {
    k.ziehen = true;
    win_mauszeiger(1);
  }
  bool neu = true;
  const int f10s = tastencode(zshell::text(e_f[22]));
  while (laeuft(k)) {
    // Runs on the first pass and after each click while marking: the cursor becomes the anchor of
    // a new one-cell block. During a drag the band is shown instead of the frame.
    if (neu) {
      k.b = {z.cursor_zeile, z.cursor_spalte, z.cursor_zeile, z.cursor_spalte};
      k.gewachsen = false;
      if (!k.ziehen) rahmen_zeichnen(k, markiert(k));
      neu = false;
    }
    if (k.anfrage == 19) statuszeile_zeigen(z);
    if (k.ziehen) {
      maus_verfolgen(k);
      continue;
    }
    __curs(z.cursor_zeile, z.cursor_spalte, 1);
    const int t = taste_lesen(nullptr);
    __curs(z.cursor_zeile, z.cursor_spalte, 0);
    if (t == kKeineTaste || endmenue == 1) break;
    // c folds the shifted arrows into the plain ones; t keeps the key as read for the lookup of
    // bound actions and for the help key.
    int c = t;
    if (c == key::kShiftLeft) c = key::kLeft;
    if (c == key::kShiftRight) c = key::kRight;
    if (c == key::kShiftUp) c = key::kUp;
    if (c == key::kShiftDown) c = key::kDown;
    if (c == key::kCtrlC) {
      kopieren_nach_ablage(k);
      continue;
    }
    if (c == key::kCtrlX || c == key::kDel) {
      loeschen(k, true);
      continue;
    }
    if (c == key::kShiftDel) {
      kopieren_nach_ablage(k);
      loeschen(k, false);
      continue;
    }
    // A key bound to a designer action is refused while a block is marked, except the block key
    // itself, which leaves without a change.
    if (const Aktion a = aktion_suchen({t}); a != Aktion::keine) {
      if (a == Aktion::verschieben_block) {
        rahmen_weg(k);
        break;
      }
      __bell();
      continue;
    }
    const bool markieren = z.blockmodus == 1;
    switch (c) {
      case key::kSpecial + 255:
        if (markieren) {
          rahmen_weg(k);
          if (mouse_y >= z.erste_zeile && mouse_y <= z.letzte_zeile && mouse_x >= z.erste_spalte &&
              mouse_x <= z.letzte_spalte) {
            z.cursor_zeile = mouse_y;
            z.cursor_spalte = mouse_x;
            k.ziehen = true;
            win_mauszeiger(1);
          } else {
            __bell();
          }
          neu = true;
        } else {
          // A click takes hold of the block only inside its shifted place, not at the place where
          // it was marked.
          const int dz = z.cursor_zeile - k.griff_zeile, ds = z.cursor_spalte - k.griff_spalte;
          if (mouse_y < k.b.oben + dz || mouse_y > k.b.unten + dz || mouse_x < k.b.links + ds ||
              mouse_x > k.b.rechts + ds) {
            __bell();
            break;
          }
          k.ziehen = true;
          win_mauszeiger(1);
          // The cursor jumps to the preview's lower right corner and the grip to the marked one,
          // so the shift stays the same. For a block ending at 4,9 with dz 2, ds 0: cursor 6,9,
          // grip 4,9. From then on that corner follows the mouse.
          z.cursor_zeile = k.b.unten + dz;
          z.cursor_spalte = k.b.rechts + ds;
          k.vorige_zeile = z.cursor_zeile;
          k.vorige_spalte = z.cursor_spalte;
          k.griff_zeile = z.cursor_zeile - dz;
          k.griff_spalte = z.cursor_spalte - ds;
        }
        break;
      case key::kReturn:
        if (markieren) {
          moving_beginnen(k);
        } else {
          frage(k);
        }
        break;
      case 27:
        rahmen_weg(k);
        k.fertig = true;
        break;
      case key::kUp:
      case key::kDown:
      case key::kLeft:
      case key::kRight: {
        const int dz = c == key::kUp ? -1 : c == key::kDown ? 1 : 0;
        const int ds = c == key::kLeft ? -1 : c == key::kRight ? 1 : 0;
        if (!markieren) {
          // Moved first and checked afterwards; verschiebeschritt puts the cursor back when the
          // step is refused.
          z.cursor_zeile += dz;
          z.cursor_spalte += ds;
          verschiebeschritt(k);
          break;
        }
        // While marking, the cursor may not pass above or left of the anchor, since the block is
        // stored as top-left and bottom-right.
        const bool rand = (dz < 0 && z.cursor_zeile <= k.b.oben) || (dz > 0 && z.cursor_zeile >= z.letzte_zeile) ||
                          (ds < 0 && z.cursor_spalte <= k.b.links) || (ds > 0 && z.cursor_spalte >= z.letzte_spalte);
        if (rand) {
          __bell();
          break;
        }
        z.cursor_zeile += dz;
        z.cursor_spalte += ds;
        k.b.unten = z.cursor_zeile;
        k.b.rechts = z.cursor_spalte;
        rahmen_zeichnen(k, markiert(k));
        break;
      }
      default:
        if (t == f10s) hilfeseite_oeffnen(progmsk2_hilfeseite(k.anfrage));
        break;
    }
  }
  rahmen_weg(k);
}

}  // namespace zmask
