/*
** MOVE_PICTURE(name, row, column [, old row, old column]): a picture that
** LOAD_PICTURE placed on the current window moves to a new row and column.
**
** Without the old place (0, 0) the first picture of that name moves, as
** REMOVE_PICTURE removes the first one; with it, the picture of that name
** at exactly that place. The picture keeps its size and style (natural,
** stretched or background); its item in the window's drawing list moves
** with it, so repaints show it at the new place. Rows and columns below 1
** become 1, as LOAD_PICTURE places them. 0, or 7500 when the window holds
** no such picture (or is a special window without pictures).
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "core/drawlist.h"
#include "core/levels.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "graphics/grafik.h"
#include "zolm.h"

using namespace zolm;

namespace {

/* The drawing-list item of the picture moves along; a stretched picture's
** lower right corner (third and fourth) moves by the same distance. */
void eintrag_verschieben(const std::string& name, double row, double col, double new_row, double new_col) {
  bool fertig = false;
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (fertig || e->art != '6' || e->zeile != row || e->spalte != col || name != e->text) return;
    if (e->dritte != 0 || e->vierte != 0) {
      e->dritte += new_row - row;
      e->vierte += new_col - col;
    }
    e->zeile = new_row;
    e->spalte = new_col;
    fertig = true;
  });
}

}  // namespace

extern "C" {

int __move_picture(STRING name, double row, double col, double row2, double col2) {
  if (wlevel[wtiefe].spezial != 0) return 7500;
  const std::string n = text_of(name);
  if (n.empty()) return 7500;
  row = std::max(1.0, row);
  col = std::max(1.0, col);
  double alt_zeile = row2, alt_spalte = col2;
  const int e = __grobj_move_picture(ebene_fenster(wtiefe), n.c_str(), &alt_zeile, &alt_spalte, row, col, font_hoe,
                                     font_brei);
  if (e == 7500) return e;
  eintrag_verschieben(n, alt_zeile, alt_spalte, row, col);
  return e;
}

}  // extern "C"
