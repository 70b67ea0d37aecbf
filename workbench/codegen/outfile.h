/*
** Generated files: each is written through a buffer of 32767 bytes, so a
** file of tens of thousands of lines gets few large writes, and a file is
** written as it goes: nothing of it is kept in memory but that buffer,
** however large the program.
**
** A file opened whole (ganz) is written to a temporary file beside it,
** "NAME.~" + process id; fertig() writes out the buffer, syncs the file and
** renames it over NAME, verwerfen() removes it. So NAME holds either its
** former contents or the complete new ones, never a half-written file that
** a later build could pick up. A run that is killed leaves its temporary
** file behind; the next run that writes NAME removes every "NAME.~" +
** process id whose process no longer exists. A file opened plain is
** written under its name at once. An intermediate file (one whose bytes
** end up in another file of the run: the macro functions, which follow
** everything else of the source) is written under its name as it goes and
** read back when it is appended to that other file (ausgabedatei_
** anhaengen), which then deletes it.
**
** Errors are the standard library's error numbers in the numbering that
** messages show (win::error_text); 0 is success. A file that could not be
** read back whole when it was appended (another program cut it short) is
** an input/output error, never a source without its end.
*/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "workbench/codegen/writer.h"

namespace gen {

constexpr size_t kAusgabepuffer = 32767;

struct Ausgabedatei {
  std::string pfad; /* the file's name (system path) */
  std::string temp; /* where it is written until fertig; empty when plain */
  int fd = -1;
  std::vector<char> puffer; /* the bytes not yet written: the first belegt */
  size_t belegt = 0;
  int64_t geschrieben = 0; /* bytes written to the file so far */
  int fehler = 0;          /* first write error */
};

/* Creates the file (truncating); 0, or the error number. */
int ausgabedatei_oeffnen(Ausgabedatei& d, const std::string& pfad, bool ganz);
/* Creates the file (truncating) as an intermediate file, which is read back
** when it is appended; 0, or the error number. */
int ausgabedatei_oeffnen_zwischen(Ausgabedatei& d, const std::string& pfad);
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
/* Appends what the intermediate file h holds to d, then closes h and
** deletes its file; 0, or the error number (h is then discarded as well:
** the caller discards d). */
int ausgabedatei_anhaengen(Ausgabedatei& d, Ausgabedatei& h);
/* Closes without keeping anything that was written: a whole file's
** temporary file is removed, a plain or intermediate file is deleted. */
void ausgabedatei_verwerfen(Ausgabedatei& d);
/* The line writer's output over the file. */
Ausgabe ausgabedatei_ausgabe(Ausgabedatei& d);

}  // namespace gen
