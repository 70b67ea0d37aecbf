/*
** The clipboard of the graphics-mode editor: Ctrl+C and Shift+Del copy a
** rectangle of the mask (text and the fields that start in it) in the
** mask clipboard format; "Zwischenablage" in the box "Einfügen" pastes
** mask data at the cursor. Both use the character mode's block data and
** paste, so either mode reads what the other wrote.
**
** The rectangle copied is the block frame while it is among the marked
** objects; without it, the cells that the marked objects cover. A frame
** drawn earlier and gone is never used again.
*/
#include <algorithm>
#include <cmath>
#include <string>

#include "values/zstring.h"
#include "workbench/maskdesign/blockbearbeitung.h"
#include "workbench/maskdesign/objekte.h"
#include "workbench/maskdesign/grafikeditor.h"
#include "workbench/maskdesign/werkzeuge.h"
#include "workbench/shell/funktionen.h"
#include "zolm.h"

namespace zmask {

namespace {

/* The cells of a fractional object rectangle (bottom and right edge not
** included) joined into b. */
void dazunehmen(Blockrechteck& b, const ObjektRechteck& o, bool& leer) {
  const int oben = static_cast<int>(std::floor(o.oben)), links = static_cast<int>(std::floor(o.links));
  const int unten = std::max(oben, static_cast<int>(std::ceil(o.unten)) - 1);
  const int rechts = std::max(links, static_cast<int>(std::ceil(o.rechts)) - 1);
  if (leer) {
    b = Blockrechteck{oben, links, unten, rechts};
    leer = false;
    return;
  }
  b.oben = std::min(b.oben, oben);
  b.links = std::min(b.links, links);
  b.unten = std::max(b.unten, unten);
  b.rechts = std::max(b.rechts, rechts);
}

}  // namespace

bool kopierbereich(Grafikeditor& e, Blockrechteck* b) {
  Maskenzustand& z = *e.z;
  const Grafikzustand& g = grafik_zustand();
  const std::vector<int> ids = objekt_ids(e.markierte_objekte);
  if (g.blockrahmen == 1 && std::find(ids.begin(), ids.end(), kBlockrahmen) != ids.end()) {
    *b = Blockrechteck{static_cast<int>(g.blockrahmen_oben), static_cast<int>(g.blockrahmen_links),
                       static_cast<int>(g.blockrahmen_unten), static_cast<int>(g.blockrahmen_rechts)};
  } else {
    bool leer = true;
    const int felder = std::min(z.feldanzahl, kFelderMax), boxen = std::min(z.boxanzahl, kBoxenMax);
    for (int id : ids) {
      if (id >= 1 && id <= felder) {
        dazunehmen(*b, feld_rechteck(z, id), leer);
      } else if (id > kBlockrahmen && id - kBlockrahmen <= boxen) {
        dazunehmen(*b, box_objektrechteck(z, id - kBlockrahmen), leer);
      }
    }
    if (leer) return false;
  }
  b->oben = std::max(b->oben, 1);
  b->links = std::max(b->links, 1);
  b->unten = std::min(b->unten, std::min(z.zeilenzahl, kZeilenFeld));
  b->rechts = std::min(b->rechts, z.spaltenzahl);
  return b->oben <= b->unten && b->links <= b->rechts;
}

void grafik_kopieren(Grafikeditor& e) {
  markierte_lesen(e);
  if (e.markiert_anzahl == 0) return;
  Blockrechteck b;
  if (!kopierbereich(e, &b)) return;
  zshell::Zwischenwerte zw;
  const std::string t = ablage_text(block_ablage(*e.z, b));
  if (__put_clipboard(1, zolm::make_temporary(t.data(), static_cast<int>(t.size()))) != 1) {
    __errmes(const_cast<char*>("Es konnte nicht in die Zwischenablage geschrieben werden."));
  }
}

void grafik_einfuegen(Grafikeditor& e) {
  std::string text;
  {
    zshell::Zwischenwerte zw;
    text = zshell::text(__get_clipboard(1));
  }
  if (!ablage_einfuegen(*e.z, text)) return;
  e.objekte.alle_objekte_neu = 1;
  maskenfenster_neu(e);
}

}  // namespace zmask
