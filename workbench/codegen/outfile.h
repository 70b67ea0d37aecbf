/*
** Generated files: each is written through a buffer of 32767 bytes, so a
** file of tens of thousands of lines gets few large writes.
**
** A file opened whole (ganz) is written to a temporary file beside it,
** "NAME.~" + process id; fertig() writes out the buffer, syncs the file and
** renames it over NAME, verwerfen() removes it. So NAME holds either its
** former contents or the complete new ones, never a half-written file that
** a later build could pick up. A run that is killed leaves its temporary
** file behind; the next run that writes NAME removes every "NAME.~" +
** process id whose process no longer exists. A file opened plain is
** written under its name at once. A file opened held (an intermediate file
** whose bytes end up in another file of the run) is created under its name
** but its bytes stay in memory until they are appended to that other file
** (ausgabedatei_anhaengen), which deletes it: they are never written twice
** and read back.
**
** Errors are the standard library's error numbers in the numbering that
** messages show (win::error_text); 0 is success.
*/
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "workbench/codegen/writer.h"

namespace gen {

constexpr size_t kAusgabepuffer = 32767;

/* A piece of memory that a held file's bytes fill, 2 MB (or a larger
** multiple) on a 2 MB boundary and offered huge pages: megabytes of macro
** functions then cost the system a few page faults instead of one for
** every 4 KB. */
struct Haltestueck {
  struct Freigabe {
    void operator()(char* p) const;
  };
  std::unique_ptr<char[], Freigabe> daten;
  size_t belegt = 0, groesse = 0;
};

struct Ausgabedatei {
  std::string pfad; /* the file's name (system path) */
  std::string temp; /* where it is written until fertig; empty when plain */
  int fd = -1;
  /* the bytes not yet written: the first belegt of the field, which is
  ** the buffer (kAusgabepuffer bytes once the file is open) or for a held
  ** file the room left in its last piece */
  std::vector<char> puffer;
  char* feld = nullptr;
  size_t feldgroesse = 0;
  size_t belegt = 0;
  int fehler = 0; /* first write error */
  bool gehalten = false; /* held: the bytes stay in memory */
  std::vector<Haltestueck> teile; /* held: the pieces filled so far, in order */
};

/* Creates the file (truncating); 0, or the error number. */
int ausgabedatei_oeffnen(Ausgabedatei& d, const std::string& pfad, bool ganz);
/* Creates the file (truncating) as a held file; 0, or the error number. */
int ausgabedatei_oeffnen_gehalten(Ausgabedatei& d, const std::string& pfad);
bool ausgabedatei_offen(const Ausgabedatei& d);
/* Appends bytes; 0, or the error number (also of an earlier failed write). */
int ausgabedatei_schreiben(Ausgabedatei& d, const char* text, size_t n);
/* Room for n bytes in the buffer, taken as written (the buffer written
** out first when they do not fit behind what it holds); nullptr after an
** error, when the file is not open or n is larger than the buffer. */
char* ausgabedatei_platz(Ausgabedatei& d, size_t n);
/* Writes out the buffer; 0, or the error number. */
int ausgabedatei_flush(Ausgabedatei& d);
/* Writes out, syncs and closes; a whole file then replaces its name. 0, or
** the error number (the file is then discarded, the old one stays). */
int ausgabedatei_fertig(Ausgabedatei& d);
/* Appends what the held file h holds to d, then closes h and deletes its
** file; 0, or the error number (h's file is then kept when h could not be
** finished, as any file that failed). */
int ausgabedatei_anhaengen(Ausgabedatei& d, Ausgabedatei& h);
/* Closes without keeping anything that was written: a whole file's
** temporary file is removed, a plain file is deleted. */
void ausgabedatei_verwerfen(Ausgabedatei& d);
/* The line writer's output over the file. */
Ausgabe ausgabedatei_ausgabe(Ausgabedatei& d);

}  // namespace gen
