/*
** The block operation of the layout editor (progrep3 codes 19 and 20): a
** rectangle of the layout marked with the keys or by dragging the mouse,
** then moved about as a floating copy, and copied or moved there with its
** fields, deleted, or copied to the clipboard as report clipboard text
** (workbench/descriptions/reportrec.h).
**
**   marking (blockmodus 1)   the anchor is the cursor where it started;
**                            the cursor keys (with or without Shift) move
**                            the far corner, never above or left of the
**                            anchor, never past the last line or column
**                            (the window does not scroll); a drag stays in
**                            the anchor's section
**   moving (blockmodus 2)    after Enter or the release of a drag: the
**                            cursor keys or the mouse move the block; it
**                            stays inside the text and the window (which
**                            scrolls) and never lands on a separator line
**                            when it can be avoided; Enter or the release
**                            asks "Reportausschnitt kopieren/verschieben ? "
**   in both                  Ctrl+C copies to the clipboard (the block as
**                            marked), Ctrl+X or Del deletes after a
**                            question, Shift+Del copies and deletes, Esc or
**                            the block key ends; the keys of the other key
**                            functions ring the bell
** The fields of the report field table go with the text: copying appends
** shifted copies (while the table has room), moving shifts them, and a
** field already at a target place of another line is taken out.
**
** Guarantees:
**   - The block operation leaves no frame drawn and the block mode 0.
**   - Lines are written only inside the text model, at most the report
**     width wide.
*/
#pragma once

#include <string>

#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/frame.h"

namespace zrep {

/* The block operation on the editor's text at its cursor: maus when a
** mouse click started it (the left button is down), else the block key.
** m: the module whose key bar shows the block labels, bound to its macro
** leer. false when a click started it and the button was released on the
** clicked cell (no block). */
bool blockoperation(Reportzustand& z, zshell::Modul& m, bool maus, int leer);

/* The rectangle of lines z1..z2, columns s1..s2 as report clipboard text:
** each line with its kind digit, the fields (marked blank or "X") inside
** it with positions relative to the block. */
std::string block_ablagetext(const Reportzustand& z, int z1, int s1, int z2, int s2);

/* Copy (verschieben false) or move of the block z1..z2 x s1..s2 by dz lines
** and ds columns, text and fields. */
void block_uebertragen(Reportzustand& z, int z1, int s1, int z2, int s2, int dz, int ds, bool verschieben);
/* The block's cells blanked and every field inside it taken out. */
void block_loeschen(Reportzustand& z, int z1, int s1, int z2, int s2);

}  // namespace zrep
