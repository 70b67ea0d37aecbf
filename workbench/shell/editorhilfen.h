/*
** The tables of the mask and report editors (shared by the character and
** graphics mask designers, the program generators and the report
** designer) and the operations on them that the editors share: moving,
** copying and marking the fields of a block, the line test of the line
** mode, drawing and removing one frame box, the test whether a cell lies
** in a box, and one layout line of a report.
**
** editor_felder[1..count]: 1-2 the row (0..99), 3-5 the column (0..299),
** 205 the block mark (" ", "X", "*"; "V" while a move runs).
** editor_zeilen: the mask's text lines (line r of the edit window is entry
** r + row offset, column c position c + column offset).
** editor_boxen[1..count] with box_entfernt: the frame boxes (1-2 top, 3-5
** left, 6-7 bottom, 8-10 right, 12 and 16 the colour digits, 13-15 the
** font digit and flags, 17 "J" centred texts, 18-21 font size x 100, 22
** title alignment, 23-31 three colour numbers, from 32 the title); entry 0
** stands for a new box without attributes.
** linienzeichen: the 11 line characters of the line mode: vertical,
** horizontal, corners top-left, bottom-left, top-right, bottom-right, tees
** right, left, down, up, cross.
*/
#pragma once

#include <string>
#include <vector>

namespace zshell {

struct Editortabellen {
  std::vector<std::string> editor_felder{std::string()};
  std::vector<std::string> editor_zeilen{std::string()};
  std::vector<std::string> editor_boxen{std::string()};
  std::vector<int> box_entfernt{0};
  std::string linienzeichen = std::string(11, ' ');
};
Editortabellen& editor();

int block_verschieben(int editor_flag, int zeile1, int zeile2, int spalte1, int spalte2, int dz, int ds, int anzahl);
int block_kopieren(int editor_flag, int zeile1, int zeile2, int spalte1, int spalte2, int dz, int ds, int anzahl,
                   int max);
int block_markieren(int editor_flag, const std::string& marke, int zeile1, int zeile2, int spalte1, int spalte2,
                    int anzahl);
int linie_verbindet(int richtung, const std::string& zeichen);
int punkt_in_box(int zeile, int spalte, int anzahl, int ausser);
/* True when box_zeichnen in mode modus would put up the frame that stands
** there already (the same box, alone at its place and, zuoberst, under no
** later one). */
bool box_steht(int modus, int oben, int links, int unten, int rechts, int box, bool zuoberst = true);
int box_zeichnen(int modus, int oben, int links, int unten, int rechts, int bereich_links, int bereich_rechts,
                 int box, int frei1, int frei2, int anzahl, int zeilen_versatz, int spalten_versatz, int neu_zeichnen);
/* A report line of section K, D, W, E or F from its continuation records
** 1..3 of ZOLMPRGM (file 3), at most `laenge` characters. */
std::string reportzeile(const std::string& abschnitt, int zeile, int report, int laenge);

}  // namespace zshell
