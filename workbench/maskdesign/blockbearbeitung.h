/*
** The block of the mask designer's block operations: its text and fields
** as clipboard data, its copy, move and delete on the mask's rows and
** field table (progmsk2, requests 19 and 20).
**
** Guarantees:
**   - A copy or move never puts a field outside rows 1..99 and columns
**     1..299, nor (in a step within the same rows) onto another field's
**     start: such a step is refused as a whole (false) and nothing changes.
**   - Rows are taken in an order that lets source and target overlap.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/boxen.h"
#include "workbench/maskdesign/maskenablage.h"
#include "workbench/maskdesign/zustand.h"

namespace zmask {

/* A block: anchor (top-left) and block end (bottom-right), inclusive. */
struct Blockrechteck {
  int oben = 0, links = 0, unten = 0, rechts = 0;
};

/* The block's rows (kind "6") and the fields that start inside it, their
** positions relative to the block. */
Ablage block_ablage(const Maskenzustand& z, const Blockrechteck& b);
/* The block's cells blank, the fields that start inside it removed. */
void block_loeschen(Maskenzustand& z, const Blockrechteck& b);
/* The block's text and fields copied or moved by dz rows and ds columns;
** false (nothing changed) when a field would leave its limits or land on
** another field's start. */
bool block_kopieren(Maskenzustand& z, const Blockrechteck& b, int dz, int ds);
bool block_verschieben(Maskenzustand& z, const Blockrechteck& b, int dz, int ds);

/* The paste of a clipboard text at the cursor: false (the message "In der
** Zwischenablage befinden sich keine Maskendaten." shown) when it holds no
** mask data. Rows are written only inside the edit area; field lines whose
** place falls outside it are dropped; AT texts are padded to 303. */
bool ablage_einfuegen(Maskenzustand& z, const std::string& text);
/* A report field line (row, column, file, field, length, decimals, kind,
** macro) as a new AT text at feldzeile, feldspalte with the order number
** given: also left in akt_at_text. */
std::string reportfeld_als_at(Maskenzustand& z, const std::string& zeile, int feldzeile, int feldspalte, int ordnung);
/* Enters the paste as the key loop's Shift+Ins and Ctrl+V. */
void einfuegen_eintragen();

}  // namespace zmask
