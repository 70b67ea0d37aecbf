/*
** The block operation: its state, its key and mouse loops, and copying,
** moving and deleting a block with its fields.
*/
#include "workbench/reportdesign/block.h"

#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/maskdesign/maskenablage.h"
#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/bearbeiten.h"
#include "workbench/reportdesign/dienste.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zrep {

namespace {

// Runs one block operation over the layout text, from marking through moving to copy, move, delete
// or clipboard. blockoperation() loops until fertig is set, polling the mouse while the button is
// held and reading keys otherwise, and passes each turn to helpers that share the Block record and
// the editor's cursor. The source rectangle az..fs stays as marked once moving begins; the
// displacement is the cursor minus the move start. schritt() corrects the cursor until the
// floating copy fits, and abschliessen() hands the displacement last drawn to block_uebertragen().
// Frames must be erased before the window offsets or the text change, because erasing uses the
// current offsets.
const char* const kMarkieren = "Reportausschnitt kann markiert werden.";
const char* const kVerschieben = "Reportausschnitt kann verschoben werden.";

// Three positions are kept apart: az..fs is the source rectangle, bo..br the frame now on the
// screen, and gz/gs the cursor for which the float was last drawn. ziehen and taste are not
// opposites: after a click during key operation both are true.
struct Block {
  int az = 0, as = 0;             /* anchor: the top left corner */
  int fz = 0, fs = 0;             /* far corner: the bottom right corner */
  int ende = 0;                   /* the anchor's section end */
  bool gezeigt = false;           /* a frame is drawn */
  int bo = 0, bl = 0, bu = 0, br = 0; /* the frame drawn (text lines and columns) */
  int mz = 0, ms = 0;             /* move start */
  int gz = 0, gs = 0;             /* drawn position */
  bool ziehen = false;            /* the left button is held */
  bool taste = false;             /* keys drive the operation (the block key, or a drag released) */
  bool fertig = false;
  zshell::Modul* m = nullptr;
  int leer = 0;
};

// A report width below 1 counts as 1, so padding and clipping always work with at least one
// column.
int breite(const Reportzustand& z) { return std::max(z.kopf.width, 1); }
int letzte_sichtbare_zeile(const Reportzustand& z) { return z.oben + z.fenster_zeilen; }
int letzte_sichtbare_spalte(const Reportzustand& z) { return z.links + z.fenster_spalten; }

/* ------------------------------------------------------------ drawing */

/* A frame of kind art (2 marking, 3 floating copy, 0 erase) around the
** text rectangle, as far as the window shows it. */
void rahmen(Reportzustand& z, int art, int o, int l, int u, int r) {
  const int ro = std::max(o - z.oben, 1), ru = std::min(u - z.oben, z.fenster_zeilen);
  const int cl = std::max(l - z.links, 1), cr = std::min(r - z.links, z.fenster_spalten);
  if (ro > ru || cl > cr) return;
  zshell::box_zeichnen(art, ro, cl, ru, cr, 1, z.fenster_spalten, 0, 0, 0, 0, z.oben, z.links, art == 0 ? 1 : 0);
}

/* The lines first..last redrawn (within the text and its closing line). */
void zeilen_neu(Reportzustand& z, int erste, int letzte) {
  for (int n = std::max(erste, 1); n <= std::min(letzte, z.letzte_zeile + 1); ++n) zeile_zeichnen(z, n);
}

/* Drop mark and drop move: the frame erased and the lines under it and
** beside it drawn again. */
void markierung_weg(Reportzustand& z, Block& b) {
  if (!b.gezeigt) return;
  // The erased place is the frame as drawn, not az..fs, so a caller may change the corners first
  // and still get the old frame removed.
  rahmen(z, 0, b.bo, b.bl, b.bu, b.br);
  zeilen_neu(z, b.bo - 1, b.bu + 1);
  b.gezeigt = false;
}

/* Mark box: the marking frame from the anchor to the far corner. */
void markierung_zeigen(Reportzustand& z, Block& b) {
  markierung_weg(z, b);
  b.bo = b.az;
  b.bl = b.as;
  b.bu = b.fz;
  b.br = b.fs;
  rahmen(z, 2, b.bo, b.bl, b.bu, b.br);
  b.gezeigt = true;
}

/* Draw float: the block's lines at their moved place in a frame of kind 3. */
void schwebend_zeigen(Reportzustand& z, Block& b) {
  markierung_weg(z, b);
  const int dz = z.zeile - b.mz, ds = z.spalte - b.ms;
  b.bo = b.az + dz;
  b.bl = b.as + ds;
  b.bu = b.fz + dz;
  b.br = b.fs + ds;
  rahmen(z, 3, b.bo, b.bl, b.bu, b.br);
  for (int n = b.az; n <= b.fz; ++n) {
    const int row = n + dz - z.oben;
    if (row < 1 || row > z.fenster_zeilen) continue;
    std::string t = zeile(z, n);
    // The stored line can be shorter than the report width; without the padding substr could start
    // beyond its end and throw.
    t.resize(static_cast<size_t>(breite(z)), ' ');
    std::string teil = t.substr(static_cast<size_t>(b.as - 1), static_cast<size_t>(b.fs - b.as + 1));
    int col = b.bl - z.links;
    if (col < 1) {
      // Characters left of the window are cut off the front. With the float at column 3 and links
      // 5, col is -2, so three characters go and drawing starts at column 1.
      teil.erase(0, static_cast<size_t>(std::min<int>(1 - col, static_cast<int>(teil.size()))));
      col = 1;
    }
    // Only what fits up to the right window edge stays: in an 80 column window a piece starting at
    // column 75 keeps at most 6 characters.
    teil.resize(static_cast<size_t>(std::clamp(z.fenster_spalten - col + 1, 0, static_cast<int>(teil.size()))));
    if (!teil.empty()) text_zeigen(row, col, teil);
  }
  b.gezeigt = true;
}

/* The key-bar labels of the block operation. */
void beschriftung(Reportzustand& z, Block& b) {
  zshell::Modul& m = *b.m;
  const std::string belegung = z.tastentext[20] + " ";
  const std::string text = z.blockmodus == 2 ? std::string("@g_schmov.ico,") + kVerschieben
                                             : std::string("@g_schsiz.ico,") + kMarkieren;
  // Numbers 1 to 12 are F1 to F12 and 13 to 20 are SF1 to SF8. The last turn, 21, stands for SF9,
  // whose slot is 36.
  for (int i = 1; i <= 21; ++i) {
    const std::string taste = i <= 12 ? "F" + std::to_string(i) + " " : "SF" + std::to_string(i - 12) + " ";
    const bool belegt = zshell::taste_belegt(belegung, taste) != 0;
    __onfu(i <= 20 ? i : 36, m.funkma, m.funkte, b.leer, const_cast<char*>(belegt ? text.c_str() : "@leer.ico"));
  }
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  // A blockknopf above 20 is addressed as icon 21; 0 means there is no button to change.
  if (z.blockknopf) __icon_mode(z.blockknopf <= 20 ? z.blockknopf : 21, 2);
}

void meldung_zeigen(const char* t) {
  zshell::Zwischenwerte w;
  __mess(t);
}

/* Moving begins at the cursor. */
void verschieben_beginnen(Reportzustand& z, Block& b) {
  z.blockmodus = 2;
  // From here the key loop takes over, also after a drag, and blockoperation() will report that a
  // block existed.
  b.taste = true;
  // Move start and drawn position begin at the cursor, so the displacement is 0 and an immediate
  // Enter ends without a question.
  b.mz = b.gz = z.zeile;
  b.ms = b.gs = z.spalte;
  beschriftung(z, b);
  meldung_zeigen(kVerschieben);
  statuszeile(z);
}

/* Start step 2 and 3: the anchor at the cursor. */
void markieren_beginnen(Reportzustand& z, Block& b) {
  b.az = b.fz = z.zeile;
  b.as = b.fs = z.spalte;
  // The section end limits only the mouse drag in maus_schritt(); cursortaste() checks against the
  // last line of the text.
  b.ende = abschnitt_ende(z, z.zeile);
  z.blockmodus = 1;
  // During a drag the rubber rectangle of drag_rechteck() shows the marking, so the frame waits
  // for the release in maus_los().
  if (!b.ziehen) markierung_zeigen(z, b);
}

/* ------------------------------------------------------------ moving */

/* Scrolls the window to new offsets while moving. */
void rollen(Reportzustand& z, Block& b, int oben, int links) {
  // The frame has to go before the offsets change; afterwards its text position would map to other
  // window cells and the old frame would stay.
  markierung_weg(z, b);
  z.oben = std::max(oben, 0);
  z.links = std::max(links, 0);
  fenster_zeichnen(z, false);
  statuszeile(z);
}

bool trenner_zwischen(const Reportzustand& z, int von, int bis) {
  for (int n = std::max(von, 1); n <= bis; ++n) {
    if (z.art[n] == kTrenner) return true;
  }
  return false;
}

/* The move step: the limits of the block's moved place, then the float. */
void schritt(Reportzustand& z, Block& b) {
  const int hoehe = b.fz - b.az, weite = b.fs - b.as;
  // Both limits are computed from the cursor on every call. Each correction below changes the
  // cursor or the offsets, and the later steps see the corrected place.
  auto oben = [&] { return b.az + z.zeile - b.mz; };
  auto links = [&] { return b.as + z.spalte - b.ms; };
  bool gerollt = false;
  /* 1. the left edge */
  if (links() < 1 + z.links) {
    if (z.links > 0) {
      rollen(z, b, z.oben, std::max(links() - 1, 0));
      gerollt = true;
    }
    // Whatever scrolling did not make visible is corrected at the cursor. With as 10, move start
    // 15, cursor 4 and links 0 the left edge would be -1, so the cursor moves 2 to the right and
    // the edge lands on column 1.
    z.spalte += 1 + z.links - links();
  }
  /* 2. the right edge */
  if (links() + weite > breite(z)) {
    z.spalte -= links() + weite - breite(z);
  } else if (links() + weite > letzte_sichtbare_spalte(z)) {
    rollen(z, b, z.oben, std::max(links() + weite - z.fenster_spalten, 0));
    gerollt = true;
    z.spalte -= links() + weite - letzte_sichtbare_spalte(z);
  }
  /* 3. the top */
  if (oben() < 2) {
    z.zeile += 2 - oben();
    if (z.oben > 0) {
      rollen(z, b, 0, z.links);
      gerollt = true;
    }
  }
  /* 4. separator lines */
  if (trenner_zwischen(z, oben(), oben() + hoehe)) {
    // The direction of travel is read from the top last drawn, so the block jumps over a separator
    // the way the user is moving it.
    const bool hoch = oben() < b.bo;
    for (int runde = 0; runde < 2; ++runde) {
      if (hoch == (runde == 0)) {
        while (trenner_zwischen(z, oben(), oben() + hoehe) && oben() >= 3) --z.zeile;
      } else {
        while (trenner_zwischen(z, oben(), oben() + hoehe) && oben() + hoehe < z.letzte_zeile) ++z.zeile;
      }
    }
  }
  /* 5. the top visible */
  if (oben() < z.oben + 2) {
    if (z.oben > 0) {
      rollen(z, b, std::max(oben() - 2, 0), z.links);
      gerollt = true;
    }
    z.zeile += z.oben + 2 - oben();
  }
  /* 6. the bottom */
  if (oben() + hoehe > z.letzte_zeile) {
    z.zeile -= oben() + hoehe - z.letzte_zeile;
  } else if (oben() + hoehe > letzte_sichtbare_zeile(z)) {
    rollen(z, b, std::max(oben() + hoehe - z.fenster_zeilen, 0), z.links);
    gerollt = true;
    z.zeile -= oben() + hoehe - letzte_sichtbare_zeile(z);
  }
  /* 7. the float where the cursor stands */
  if (!gerollt && z.zeile == b.gz && z.spalte == b.gs) return;
  // This runs after any scrolling even if the cursor did not move, because rollen() has erased the
  // float.
  schwebend_zeigen(z, b);
  b.gz = z.zeile;
  b.gs = z.spalte;
}

/* Finish move: the question, then copy or move. */
void abschliessen(Reportzustand& z, Block& b) {
  // The displacement comes from the position last drawn, so the block lands where the user saw it.
  const int dz = b.gz - b.mz, ds = b.gs - b.ms;
  if (dz == 0 && ds == 0) {
    markierung_weg(z, b);
    b.fertig = true;
    return;
  }
  if (z.blockknopf) __icon_mode(z.blockknopf <= 20 ? z.blockknopf : 21, 1);
  const std::string a = zshell::meldung(7, "Reportausschnitt kopieren/verschieben ? ");
  // Any other answer returns to moving, with the float still shown and its labels restored.
  if (a != "J" && a != "N") {
    beschriftung(z, b);
    return;
  }
  markierung_weg(z, b);
  // "J" copies and "N" moves. The frame is erased first, as erasing redraws lines that are about
  // to change.
  block_uebertragen(z, b.az, b.as, b.fz, b.fs, dz, ds, a == "N");
  zeilen_neu(z, 1, z.letzte_zeile);
  b.fertig = true;
  beschriftung(z, b);
}

/* ------------------------------------------------------------ clipboard and delete */

void ablage_kopieren(Reportzustand& z, Block& b) {
  // The source rectangle is taken, so the text copied while the block floats is that of the place
  // where it was marked.
  const std::string t = block_ablagetext(z, b.az, b.as, b.fz, b.fs);
  zshell::Zwischenwerte w;
  STRING s = __minit(static_cast<int>(t.size()) + 1, 1);
  zshell::setzen(s, t);
  const int r = __put_clipboard(1, s);
  __xfree(s->p);
  __xfree(s);
  if (r != 1) __mess_fehler("Es konnte nicht in die Zwischenablage geschrieben werden.");
}

void loeschen(Reportzustand& z, Block& b) {
  markierung_weg(z, b);
  // Deletion applies to the marked source, whatever the float's position; the displacement is
  // dropped.
  block_loeschen(z, b.az, b.as, b.fz, b.fs);
  zeilen_neu(z, 1, z.letzte_zeile);
  b.fertig = true;
}

/* ------------------------------------------------------------ the loops */

/* The mouse cell in text lines and columns. */
int maus_zeile(const Reportzustand& z) { return std::clamp(mouse_y, 1, z.fenster_zeilen) + z.oben; }
int maus_spalte(const Reportzustand& z) { return std::clamp(mouse_x, 1, z.fenster_spalten) + z.links; }

// The half cell puts the pointer in the middle of the cursor's cell.
void maus_setzen(const Reportzustand& z) { __win_mouse_set(z.zeile - z.oben + 0.5, z.spalte - z.links + 0.5); }

void drag_rechteck(const Reportzustand& z, const Block& b) {
  __drag_rect(b.az - z.oben, b.as - z.links, z.zeile - z.oben, z.spalte - z.links);
}

/* One turn of the mouse loop; the button is held. */
void maus_schritt(Reportzustand& z, Block& b) {
  const int mz = maus_zeile(z), ms = maus_spalte(z);
  if (mz == z.zeile && ms == z.spalte) return;
  if (z.blockmodus == 1) {
    int n = std::min({mz, z.letzte_zeile, letzte_sichtbare_zeile(z)});
    int c = std::min({ms, breite(z), letzte_sichtbare_spalte(z)});
    z.zeile = std::min(std::max(n, b.az), b.ende);
    z.spalte = std::max(c, b.as);
    drag_rechteck(z, b);
    b.fz = z.zeile;
    b.fs = z.spalte;
    maus_setzen(z);
    return;
  }
  z.zeile = mz;
  z.spalte = ms;
  schritt(z, b);
  if (z.zeile != mz || z.spalte != ms) maus_setzen(z);
}

/* The button was released. */
void maus_los(Reportzustand& z, Block& b) {
  b.ziehen = false;
  if (z.blockmodus == 1) {
    __drag_rect(-9999, 0, 0, 0);
    // A click without a drag ends here with taste still false, which blockoperation() returns as
    // "no block". If keys were already in use, a single cell is a valid block.
    if (!b.taste && z.zeile == b.az && z.spalte == b.as) {
      b.fertig = true;
      return;
    }
    markierung_zeigen(z, b);
    verschieben_beginnen(z, b);
    return;
  }
  abschliessen(z, b);
}

/* The key function whose key string is k (or begins with k: the rest is
** read); 0 none. */
int funktion_der_taste(Reportzustand& z, std::string& k) {
  // Each turn compares k with all key strings and reads a further key only while k is the
  // beginning of a longer one. If only "AB" is bound, "A" reads on, and "AC" gives 0. The caller's
  // k keeps the keys added.
  for (;;) {
    bool anfang = false;
    for (int n = 1; n <= kFunktionen; ++n) {
      for (const std::string* s : {&z.strg[n], &z.namen[n]}) {
        if (s->empty()) continue;
        if (k == *s) return n;
        if (s->size() > k.size() && s->compare(0, k.size(), k) == 0) anfang = true;
      }
    }
    if (!anfang) return 0;
    zshell::Zwischenwerte w;
    k += zshell::text(__cget());
  }
}

std::string taste(int code) {
  // Codes from 1000 become two characters, 255 and the code less 1000: 1072 gives 255 followed by
  // 72.
  if (code < 1000) return std::string(1, static_cast<char>(code));
  return std::string(1, static_cast<char>(255)) + static_cast<char>(code - 1000);
}

/* A mouse click while the keys drive the operation. */
void klick(Reportzustand& z, Block& b) {
  const int mz = mouse_y + z.oben, ms = mouse_x + z.links;
  if (z.blockmodus == 1) {
    markierung_weg(z, b);
    const int vz = z.zeile, vs = z.spalte;
    if (mz >= 2 && mz <= z.letzte_zeile && ms >= 1 && ms <= breite(z)) {
      z.zeile = mz;
      z.spalte = ms;
      b.ziehen = true;
    } else {
      __bell();
      z.zeile = vz;
      z.spalte = vs;
    }
    // Marking starts afresh in both cases; after the bell it is one cell at the old cursor.
    markieren_beginnen(z, b);
    return;
  }
  if (mz >= b.bo && mz <= b.bu && ms >= b.bl && ms <= b.br) {
    const int dz = z.zeile - b.mz, ds = z.spalte - b.ms;
    b.ziehen = true;
    z.zeile = mz;
    z.spalte = ms;
    b.mz = z.zeile - dz;
    b.ms = z.spalte - ds;
    b.gz = z.zeile;
    b.gs = z.spalte;
    return;
  }
  __bell();
}

/* A cursor key (1 up, 2 down, 3 left, 4 right). */
void cursortaste(Reportzustand& z, Block& b, int richtung) {
  if (z.blockmodus == 2) {
    if (richtung == 1) --z.zeile;
    if (richtung == 2) ++z.zeile;
    if (richtung == 3) --z.spalte;
    if (richtung == 4) ++z.spalte;
    schritt(z, b);
    return;
  }
  const bool rand = (richtung == 1 && z.zeile <= b.az) || (richtung == 2 && z.zeile >= z.letzte_zeile) ||
                    (richtung == 3 && z.spalte <= b.as) ||
                    (richtung == 4 && (z.spalte >= breite(z) || z.spalte >= letzte_sichtbare_spalte(z)));
  if (rand) {
    __bell();
    return;
  }
  if (richtung == 1) --z.zeile;
  if (richtung == 2) ++z.zeile;
  if (richtung == 3) --z.spalte;
  if (richtung == 4) ++z.spalte;
  b.fz = z.zeile;
  b.fs = z.spalte;
  markierung_zeigen(z, b);
}

/* One key of the key loop. */
void taste_verarbeiten(Reportzustand& z, Block& b, std::string k) {
  const std::string kStrgC = taste(3), kStrgX = taste(24), kEntf = taste(1083), kShiftEntf = taste(1247);
  // The second set of cursor codes is folded into the plain ones before any comparison, so both
  // work alike in marking and moving.
  if (k == taste(1250)) k = taste(1072);
  if (k == taste(1251)) k = taste(1080);
  if (k == taste(1242)) k = taste(1075);
  if (k == taste(1245)) k = taste(1077);
  if (k == kStrgC) {
    ablage_kopieren(z, b);
  } else if (k == kStrgX || k == kEntf) {
    if (zshell::meldung(2, OEM("Soll der markierte Bereich gelöscht werden ?")) == "J") loeschen(z, b);
  } else if (k == kShiftEntf) {
    ablage_kopieren(z, b);
    loeschen(z, b);
  } else if (const int n = funktion_der_taste(z, k); n != 0) {
    // Function 20 is the block key itself and ends the operation as Esc does. Clipboard and delete
    // keys were tested earlier and therefore win over a function bound to the same key.
    if (n == 20) {
      markierung_weg(z, b);
      b.fertig = true;
    } else {
      __bell();
    }
  } else if (k == taste(1255)) {
    klick(z, b);
  } else if (k == "\r") {
    if (z.blockmodus == 1) verschieben_beginnen(z, b);
    else abschliessen(z, b);
  } else if (k == "\x1b") {
    markierung_weg(z, b);
    b.fertig = true;
  } else if (k == taste(1072)) {
    cursortaste(z, b, 1);
  } else if (k == taste(1080)) {
    cursortaste(z, b, 2);
  } else if (k == taste(1075)) {
    cursortaste(z, b, 3);
  } else if (k == taste(1077)) {
    cursortaste(z, b, 4);
  } else if (k == zshell::text(e_f[22])) {
    dienste().hilfe("KAP_2B\\004_Gestalten_Masken_Layout.html");
  }
}

}  // namespace

bool blockoperation(Reportzustand& z, zshell::Modul& m, bool maus, int leer) {
  Block b;
  b.m = &m;
  b.leer = leer;
  b.ziehen = maus;
  b.taste = !maus;
  z.blockmodus = 1;
  // A mouse start leaves the key bar alone until the drag turns into a block, so a plain click
  // does not disturb it.
  if (b.taste) {
    if (z.blockknopf) __icon_mode(z.blockknopf <= 20 ? z.blockknopf : 21, 2);
    beschriftung(z, b);
    meldung_zeigen(kMarkieren);
  }
  markieren_beginnen(z, b);
  while (!b.fertig && endmenue != 1) {
    if (b.taste) statuszeile(z);
    if (b.ziehen) {
      if (__mouse_status() == 1) {
        maus_schritt(z, b);
      } else {
        maus_los(z, b);
      }
      continue;
    }
    __anzeig_icons(0);
    cursor_setzen(z);
    std::string k;
    {
      zshell::Zwischenwerte w;
      k = zshell::text(__cget());
    }
    __cur2(z.zeile - z.oben, z.spalte - z.links, 0);
    taste_verarbeiten(z, b, k);
  }
  if (endmenue != 1) markierung_weg(z, b);
  __drag_rect(-9999, 0, 0, 0);
  z.blockmodus = 0;
  meldung_zeigen("");
  blockknopf_loesen(z);
  statuszeile(z);
  return b.taste;
}

std::string block_ablagetext(const Reportzustand& z, int z1, int s1, int z2, int s2) {
  zmask::Ablage c;
  const size_t w = static_cast<size_t>(s2 - s1 + 1);
  for (int n = z1; n <= z2; ++n) {
    const std::string& t = zeile(z, n);
    c.art.push_back(static_cast<char>('0' + std::clamp(z.art[n], 0, 5)));
    // A line that ends before the block's first column gives an empty string; substr would throw
    // there.
    c.zeilen.push_back(static_cast<size_t>(s1 - 1) < t.size() ? t.substr(static_cast<size_t>(s1 - 1), w) : "");
  }
  for (int i = 1; i <= z.feldanzahl; ++i) {
    std::string e = feld(z, i);
    const int n = zdesc::entry_line(e), s = zdesc::entry_column(e);
    const char m = zdesc::entry_mark(e);
    if (n < z1 || n > z2 || s < s1 || s > s2 || (m != ' ' && m != 'X')) continue;
    zdesc::entry_set_position(e, std::min(n - z1 + 1, 99), s - s1 + 1);
    c.felder.push_back(e);
  }
  return zmask::ablage_text(c);
}

void block_uebertragen(Reportzustand& z, int z1, int s1, int z2, int s2, int dz, int ds, bool verschieben) {
  const int w = s2 - s1 + 1;
  const int max = std::min(z.felder_max, kFelderMax);
  for (int i = 0; i <= z2 - z1; ++i) {
    const int r = dz <= 0 ? z1 + i : z2 - i;
    const int ziel = r + dz;
    if (ziel < 1 || ziel > z.letzte_zeile) continue;
    std::string t = zeile(z, r);
    t.resize(static_cast<size_t>(breite(z)), ' ');
    ueberschreiben(z, ziel, s1 + ds, t.substr(static_cast<size_t>(s1 - 1), static_cast<size_t>(w)));
    // Fields at the target are removed before the block's own arrive. On the same line this is
    // left out, as the target area may hold fields of the block itself.
    if (dz != 0) {
      zshell::block_markieren(0, "*", ziel, ziel, s1 + ds, s2 + ds, z.feldanzahl);
      sternfelder_entfernen(z);
    }
    if (verschieben) {
      zshell::block_verschieben(0, r, r, s1, s2, dz, ds, z.feldanzahl);
    } else {
      z.feldanzahl = zshell::block_kopieren(0, r, r, s1, s2, dz, ds, z.feldanzahl, max);
    }
  }
  if (!verschieben) return;
  for (int r = z1; r <= z2; ++r) {
    std::string& t = zeile(z, r);
    t.resize(static_cast<size_t>(breite(z)), ' ');
    for (int c = s1; c <= s2; ++c) {
      // Blanking waits until all lines are written and spares cells that are also target. Columns
      // 1 to 10 moved right by 4 on the same line leave only columns 1 to 4 to blank.
      const bool im_ziel = r >= z1 + dz && r <= z2 + dz && c >= s1 + ds && c <= s2 + ds;
      if (!im_ziel) t[static_cast<size_t>(c - 1)] = ' ';
    }
  }
}

void block_loeschen(Reportzustand& z, int z1, int s1, int z2, int s2) {
  for (int r = z1; r <= z2; ++r) {
    std::string& t = zeile(z, r);
    t.resize(static_cast<size_t>(breite(z)), ' ');
    for (int c = std::max(s1, 1); c <= std::min(s2, breite(z)); ++c) t[static_cast<size_t>(c - 1)] = ' ';
  }
  // Marking and removing are separate passes because removal puts the last entry into the gap;
  // removing inside this loop would skip that entry. The old mark does not matter here, unlike in
  // block_ablagetext().
  for (int i = 1; i <= z.feldanzahl; ++i) {
    const std::string& e = feld(z, i);
    const int n = zdesc::entry_line(e), s = zdesc::entry_column(e);
    if (n >= z1 && n <= z2 && s >= s1 && s <= s2) zdesc::entry_set_mark(feld(z, i), '*');
  }
  sternfelder_entfernen(z);
}

}  // namespace zrep
