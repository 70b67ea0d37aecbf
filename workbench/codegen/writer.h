/*
** The generated-source line writer: every line of generated C or Java goes
** through zeile_schreiben.
**
** A line is written with the current indentation (at most 40 blanks) and
** the target's line end (a line feed for the UNIX targets, carriage return
** and line feed otherwise) to the selected output: the main output, or the
** function output while the translator of a FUNCTION writes its function.
** While the FUNCTION-body flag is set, lines are collected apart instead
** (funktionsrumpf_nehmen), because the function's head can only be written
** after its body was translated.
**
** Before every line the keyboard is polled: ESC sets the status to 3,
** shows the run's ESC message and writes nothing. In mode 3 (macros only)
** nothing is written at all. A failed write sets the status to 1 and keeps
** the error number for the report.
**
** Long lines: while the wrap switch (g.umbrechen) is on, a line that would
** reach beyond column 80 is broken into pieces of at most 80 columns (C) or
** 79 (Java), after a character that cannot belong to a name, a number or
** an operator, and never inside a string or character literal: a literal
** that does not fit moves to the next piece whole, or makes its piece
** longer when it begins the piece. A line that holds a comment opener is never
** broken. Java continuation pieces are indented 3 further, the last one is
** set flush with column 80. A name longer than a piece is not split: its
** piece reaches to the name's end.
**
** Bytes of Java literals: Java sources are written in ISO-8859-1 (javac
** -encoding ISO-8859-1), so every text byte stands for itself; control
** bytes and DEL inside a literal become octal escapes, so no literal holds
** a line end or a byte an editor would hide.
**
** Bytes of C literals: for C targets every byte of a string or character
** literal that is not printable ASCII (a control byte, DEL, code page 850
** beyond 127) is written as a three-digit octal escape, so the program's
** texts keep their bytes whatever encoding a compiler assumes for its
** source, and no escape swallows the digits after it. Comments and the
** rest of a line are left as they are.
**
** The outputs are routines registered by the generation run (files with
** their buffers) or by tests (memory), for the generator state that every
** call names. Without a registered output a line is dropped.
*/
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/codegen/genstate.h"

namespace gen {

constexpr int kAusgabeHaupt = 0;     /* the program's source (macro functions: ".c2") */
constexpr int kAusgabeFunktion = 1;  /* user functions */
constexpr int kAusgabeH2 = 2;        /* shared text constants (".h2", C only) */

struct Ausgabe {
  void* ctx;
  /* Writes n bytes; returns 0, or an error number. */
  int (*schreiben)(void* ctx, const char* text, size_t n);
  /* Writes out what the output buffers; returns 0, or an error number. */
  int (*flush)(void* ctx);
  /* Room for n bytes behind what the output buffers, taken as written:
  ** the caller fills all n before the next call. nullptr (the routine or
  ** its answer) when the output keeps no buffer or the bytes cannot go
  ** there: then schreiben takes them and reports what failed. */
  char* (*platz)(void* ctx, size_t n) = nullptr;
};

void ausgabe_setzen(int kanal, const Ausgabe* a, Zustand& zustand);
/* Selects the output of zeile_schreiben; returns the previous one. */
int ausgabe_waehlen(int kanal, Zustand& zustand);

/* Writes one line; returns 1 (errors go to the status). */
int zeile_schreiben(std::string_view text, Zustand& zustand);
/* Writes out the buffered lines of an output; returns 1. */
int zeilen_flush(int kanal, Zustand& zustand);
/* The line with the bytes of its C literals outside printable ASCII as
** octal escapes (what zeile_schreiben writes for a C target). */
std::string c_literale_escapen(std::string_view zeile);
/* The line with the control bytes and DEL of its Java literals as octal
** escapes (what zeile_schreiben writes for a Java target, whose sources
** are ISO-8859-1). */
std::string java_literale_escapen(std::string_view zeile);
/* A line straight into the ".h2" output; nothing in mode 3. */
int h2_zeile(std::string_view text, Zustand& zustand);
/* The body lines collected while the FUNCTION-body flag was set; the
** collection is emptied. */
std::vector<std::string> funktionsrumpf_nehmen(Zustand& zustand);
/* The error number of the last failed write (0 when none). */
int letzter_schreibfehler(const Zustand& zustand);
/* Keeps the error number of a failed file operation, and the file it
** failed on when the caller knows it (empty: not known), for the next
** report. */
void schreibfehler_setzen(int nummer, Zustand& zustand, const std::string& datei = {});
/* The file of the last failed write as schreibfehler_setzen kept it. */
const std::string& schreibfehler_datei(const Zustand& zustand);
/* The line end of the target: "\n" for the UNIX targets, else "\r\n". */
const char* zeilenende(const Zustand& zustand);
/* The same with its length, known without measuring it. */
inline std::string_view zeilenende_text(const Zustand& zustand) {
  return zustand.z.unix ? std::string_view("\n", 1) : std::string_view("\r\n", 2);
}
/* The registered output of a channel (null when none). */
const Ausgabe* ausgabe(int kanal, const Zustand& zustand);

}  // namespace gen
