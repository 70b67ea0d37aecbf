/*
** The 86 switches of a generated program: their names in record order and
** the "SC" record of the program description that keeps them.
**
** The SC record (key 000 SC 00 000) holds in its data field the switch
** values by position, "X" on and a blank off, and "X" in characters 87 to
** 108. A program without one has every switch on.
**
** Guarantees:
**   - schalter_lesen gives exactly 86 characters, each "X" or a blank: a
**     stored character other than a blank reads as "X", as the generator
**     takes it, so the dialog shows what the generator will do.
**   - schalter_speichern writes the whole record or reports the engine's
**     result; the record read before stays when the write fails.
** Texts are code page 850.
*/
#pragma once

#include <string>
#include <vector>

namespace genparam {

constexpr int kSchalter = 86;

/* The switch names, kSchalterNamen[p - 1] is the switch at position p. */
extern const char* const kSchalterNamen[kSchalter];

/* The positions 1..86 in the byte order of their names (the dialog's
** order: "ZZZGR_WINDOW", position 35, comes last). */
std::vector<int> schalter_sortiert();

struct Schalterstand {
  std::string werte = std::string(kSchalter, 'X');
  bool gelesen = false; /* the description has an SC record */
};

/* The switches of `programm` in the folder `verzeichnis`. */
Schalterstand schalter_lesen(const std::string& verzeichnis, const std::string& programm);
/* Writes the SC record: 0, or the engine's first result code (ok1, ok2
** hold the pair). */
int schalter_speichern(const std::string& verzeichnis, const std::string& programm, const std::string& werte,
                       int& ok1, int& ok2);

}  // namespace genparam
