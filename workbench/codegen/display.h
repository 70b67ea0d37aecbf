/*
** The generator's window onto the workbench: the progress window in which
** the generation run and the macro compiler write their lines, the key
** checks (ESC stops a run, a key answers an error display), message boxes
** and the editor that the compiler may open at a faulty line.
**
** The workbench shell registers a table of routines (anzeige_setzen). Until
** it does, and in tests and build steps that register none, the generator
** runs without a display: output is dropped, no key is ever pressed and
** nothing waits. Errors are then never lost: they go to the error list
** (messages.h).
**
** Texts are code page 850. Every entry of a table starts as its stand-in
** (Anzeige{}), which behaves as described for "no display"; a display fills
** what it has. A display without a key source keeps the stand-in of
** taste_warten (then no key is waited for), one without an editor that of
** editor (then RETURN on a compiler error opens nothing), one without a
** file-error box that of dateifehler (the text goes to its message box).
*/
#pragma once

#include <string>

#include "workbench/codegen/genstate.h"

namespace gen {

/* Colours of the progress window. */
constexpr int kFarbeNormal = 0;
constexpr int kFarbeHervor = 1;  /* highlight: error blocks, messages */
constexpr int kFarbeFehler = 2;  /* the compiler's error lines */

constexpr int kTasteEsc = 27;
constexpr int kTasteReturn = 13;

/* The stand-ins (see above). */
int keine_taste();
int kein_tastenwarten();
void nichts_schreiben(const char* text);
void keine_farbe(int farbe);
void nichts_loeschen();
int erste_position();
void keine_meldung(const char* text);
void dateifehler_als_meldung(const char* text, int ok1, int ok2);
void kein_piep();
void kein_editor(const char* macro_name, int zeile, int spalte);
void keine_compilermeldung(const char* macro_name, int zeile, int spalte, const char* text);
void kein_fensterwechsel();

struct Anzeige {
  /* The next queued key code without waiting; 0 when none. */
  int (*taste_abfragen)() = keine_taste;
  /* Waits for the next key code. */
  int (*taste_warten)() = kein_tastenwarten;
  /* Writes text at the cursor of the progress window; "\n" breaks the
  ** line; the window wraps and scrolls. */
  void (*schreiben)(const char* text) = nichts_schreiben;
  void (*farbe)(int farbe) = keine_farbe;
  /* Clears the window and puts the cursor at row 1, column 1. */
  void (*loeschen)() = nichts_loeschen;
  /* Cursor of the progress window, 1-based. */
  int (*cursor_zeile)() = erste_position;
  int (*cursor_spalte)() = erste_position;
  /* A message box with the text (lines split by the box). */
  void (*meldung)(const char* text) = keine_meldung;
  /* The run time's file-error box: the text and a result pair. */
  void (*dateifehler)(const char* text, int ok1, int ok2) = dateifehler_als_meldung;
  /* The text on the message line of the run time. */
  void (*meldungszeile)(const char* text) = keine_meldung;
  void (*piep)() = kein_piep;
  /* Opens the macro editor on the macro (32 characters) at a line and a
  ** column; returns after the developer saved or left it. */
  void (*editor)(const char* macro_name, int zeile, int spalte) = kein_editor;
  /* Every error and warning of the macro compiler with its place, before
  ** it goes to the error list or the window: the macro's name (trailing
  ** blanks removed), its line (1-based) and column (1-based; 0 when the
  ** message has none), and the message without its place. */
  void (*compilermeldung)(const char* macro_name, int zeile, int spalte, const char* text) = keine_compilermeldung;
  /* Makes the window one level below the current one the output window
  ** (the window under the one on top); fenster_zurueck makes the window
  ** that was current before the output window again (nothing when no
  ** switch is in force). */
  void (*fenster_tiefer)() = kein_fensterwechsel;
  void (*fenster_zurueck)() = kein_fensterwechsel;
};

/* Registers the display (null: none, the table of stand-ins). The table
** must outlive its use. */
void anzeige_setzen(const Anzeige* a);
/* The registered display, or the table of stand-ins: never null. */
const Anzeige* anzeige();
/* A display is registered. */
bool anzeige_da();
/* The display has the macro editor. */
bool editor_da();

/* The entries, each doing nothing (or answering 0) without a display. */
int taste_abfragen();
int taste_warten(const Zustand& zustand);
void anzeige_schreiben(const std::string& text);
void anzeige_farbe(int farbe);
void anzeige_loeschen();
int anzeige_cursor_zeile();
int anzeige_cursor_spalte();
void anzeige_meldung(const std::string& text);
void anzeige_meldungszeile(const std::string& text);
void piep();
void anzeige_fenster_tiefer();
void anzeige_fenster_zurueck();
void anzeige_compilermeldung(const std::string& macro_name, int zeile, int spalte, const std::string& text);
/* True when a key can be waited for: a display with a key source, and the
** run is not unattended. */
bool kann_warten(const Zustand& zustand);

}  // namespace gen
