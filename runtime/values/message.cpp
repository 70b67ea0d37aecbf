/*
** Message line and run-time messages.
**
** Every one-line text that the run time or a macro shows goes through one of
** six routines, one per kind (MESSAGE 0, ERRORMES 1, mask notice 2,
** progress note 3, field hint 4, run-time error 9). Each first records its
** kind in MESSAGETYPE; then, when the program bound a macro to ON MESSAGE
** (event 92) and that macro is not running already, the text is handed to
** the macro instead of being shown. Otherwise the text goes to the status
** line, the message line of the main window or the bottom line of the
** current sub-window. Errors wait: in the error box, or on the message line
** until RETURN.
**
** The screen is reached through the table message_screen (message.h), so
** that the routing here is complete before the text screen exists. A
** run-time error is also written to the standard error stream in UTF-8,
** so it is never lost when the program runs without a display.
**
** The module also holds the message table meldtab, the texts of file and
** database result codes, the error numbers of the standard library in the
** numbering programs know (the platform's error numbers) and the end of the program when
** memory runs out; and the program's bindings of macros to events
** (gfunkma, gfunknr), which ON MESSAGE is the first to read.
*/
#include "values/message.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "values/program.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

/* ---------------------------------------------------------------- state */

extern "C" {

int ok1 = 0;
int ok2 = 0;
int e_mtyp = 0;
int meldz = 23;
int mflag = 0;
int win_err_fl = 1;
int mainmess_fl = 1;
char* meldtab[75];

/* ON n: the macro dispatcher and macro number bound to event n (both set:
** bound). The window procedures and __ereignis (events.cpp) run them. */
int (*gfunkma[1424])(int);
int gfunknr[1424];

}  // extern "C"

namespace {

/* MESSAGE$: the text handed to ON MESSAGE. */
struct string g_meld = {0, 0, const_cast<char*>("")};
std::string g_meld_text;

int g_main_line_holds_text = 0;
/* Off while the ON MESSAGE macro runs, so that its own messages show. */
bool g_handoff_armed = true;
/* Box-drawing characters are written as characters (MESSAGE, ERRORMES). */
int g_literal = 0;

constexpr int kEventMessage = 92;

/* ---------------------------------------------------------------- the message table */

const char* const kMeldtab[75] = {
    OEM("Nur numerische Zeichen zulässig"),
    OEM("Feldende"),
    OEM("Unzulässige Eingabe"),
    OEM("Vorzeichen unzulässig"),
    OEM("Funktionstaste ist gesperrt"),
    OEM("Zulässige Zeichen: <"),
    OEM("Feld ist nicht änderbar"),
    OEM("Datensatz bereits vorhanden"),
    OEM("Datensatz nicht gefunden"),
    OEM("Datensatz wird gelöscht"),
    OEM("Fehler bei Datei-Löschen "),
    OEM("Datensatz wird geschrieben"),
    OEM("Fehler bei Datei-Schreiben "),
    OEM("Primär-Key"),
    OEM("Sekundär-Key-"),
    OEM(" Bitte beliebige Taste drücken "),
    OEM(" OK ? (J/N)  "),
    OEM("Neues Füllzeichen:"),
    OEM("Füllzeichen ändern"),
    OEM("Auskunft"),
    OEM("Blättern hier nicht möglich"),
    OEM("Datei-Ende"),
    OEM("Datensatz ist gesperrt"),
    OEM("Keine Stammdatenverwaltung"),
    OEM("Kein Rollbereich"),
    OEM("Erfassen"),
    OEM("Ändern"),
    OEM("Löschen"),
    OEM("Anzeigen"),
    OEM("Einfügen nicht möglich: Feld ist voll."),
    OEM("Unzulässige Dateinummer bei INPUT$: "),
    OEM("Fehler bei INPUT$: Datei ist für OUTPUT eröffnet: "),
    OEM("Fehler bei INPUT$: Datei ist nicht offen: "),
    OEM("Fehler bei INPUT$: "),
    OEM("Dateiende bei INPUT$"),
    OEM(" Keine Zeilen mehr frei "),
    OEM(" Nicht genügend Speicherplatz vorhanden "),
    OEM(" Datei ist leer "),
    OEM(" Kein Such-Argument definiert "),
    OEM(" Keine Zeilen gespeichert "),
    OEM(" Anfang des Markierungs-Bereichs "),
    OEM(" Keine gelöschte Zeile vorhanden "),
    OEM("Dateinummer unzulässig bei FIELD: "),
    OEM("Datei nicht RANDOM eröffnet bei FIELD. Dateinummer="),
    OEM("Feldlänge unzulässig bei OPEN/FIELD: "),
    OEM("1=Erfassen 2=Ändern 3=Löschen 4=Anzeigen"),
    OEM("Bitte beliebige Taste drücken"),
    OEM("Drucker nicht bereit. Zugriff erneut versuchen ? (J/N)"),
    OEM("Kein Help-Text vorhanden"),
    OEM("Tabellenüberlauf"),
    OEM("Anzahl < 1 oder > 65534 bei LEFT$/RIGHT$: "),
    OEM("Argument < 1 oder > 65534 bei MID$: "),
    OEM("Argumente fehlerhaft bei MID$ (Zuweisung)"),
    OEM("Zeichenkette hat mehr als 65534 Zeichen"),
    OEM("Fehlerhafte Anzahl bei STRING$/SPACE$: "),
    OEM("Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: "),
    OEM("Maximale Windowtiefe wurde überschritten."),
    OEM("&Dokument"),
    OEM("Dokument"),
    OEM("&Drucken"),
    OEM("Drucken"),
    OEM("Suchen"),
    OEM("Suchen nach"),
    OEM("Gross-Kleinschreibung beachten"),
    OEM("Suche auf aktueller Seite beginnen"),
    OEM("S&uchen"),
    OEM("&Abbrechen"),
    OEM("Seite"),
    OEM("von"),
    OEM("F3=Vorblättern"),
    OEM("F4=Zurückblättern"),
    OEM("Welche Dokumente wollen Sie drucken ?"),
    OEM(";A&lle Dokumente;&Abbrechen"),
    OEM("&1=Erfassen;&2=Ändern;&3=Löschen;&4=Anzeigen;&Abbrechen"),
    OEM("Nicht genügend Hauptspeicher (RAM) vorhanden. Programm wird abgebrochen."),
};

/* meldtab holds writable copies: __meldtab_ansi converts them in place. */
struct MeldtabInit {
  MeldtabInit() {
    for (int i = 0; i < 75; ++i) {
      size_t n = std::strlen(kMeldtab[i]) + 1;
      meldtab[i] = static_cast<char*>(std::malloc(n));
      if (meldtab[i]) std::memcpy(meldtab[i], kMeldtab[i], n);
      else meldtab[i] = const_cast<char*>(kMeldtab[i]);
    }
  }
} g_meldtab_init;

/* ---------------------------------------------------------------- engine texts */

struct CodeText {
  int code;
  const char* text;
};

const CodeText kEngineTexts[] = {
    {901, OEM(" Datei bereits offen.")},
    {902, OEM(" Datei nicht offen.")},
    {903, OEM(" Schlüssellänge falsch.")},
    {905, OEM(" Knotengröße>1024")},
    {906, OEM(" Kollision bei CREATE.")},
    {907, OEM(" Datei ist exklusiv gesperrt.")},
    {908, OEM(" <datei>.zol ist defekt.")},
    {909, OEM(" Syntax-Fehler.")},
    {910, OEM(" Falsches Kommando.")},
    {911, OEM(" Kein Hauptspeicher mehr vorhanden.")},
    {912, OEM(" Indexdatei ist defekt.")},
    {913, OEM(" Exklusiv-Open nicht möglich.")},
    {914, OEM(" Datei-Struktur hat sich geändert.")},
    {915, OEM(" <datei>.zol nicht gefunden.")},
    {916, OEM(" Dateityp ZOLM/dBASE/C-ISAM stimmt nicht überein.")},
    {917, OEM(" Reorganisation wurde abgebrochen.")},
    {918, OEM(" dBASE-Dateistruktur ist falsch.")},
    {919, OEM(" Ungültige Dateinummer.")},
    {920, OEM(" Datendatei <datei> nicht vorhanden.")},
    {921, OEM(" Sekundär-Key existiert nicht.")},
    {922, OEM(" Datensatz enthält CHR$(0).")},
    {923, OEM(" C-ISAM: Schlüsselbeschreibung nicht gefunden.")},
    {926, OEM(" Datensatz wurde inzwischen verändert.")},
    {927, OEM(" Datensatz wurde inzwischen gelöscht.")},
    {928, OEM(" Datei wird von anderen Programmen benutzt.")},
};

const CodeText kResultTexts[] = {
    {1062, OEM(" Datensatz ist nicht gesperrt.")},
    {1063, OEM(" Nur Lesezugriffe möglich.")},
    {1098, OEM(" Lesezugriff abgebrochen.")},
    {1200, OEM(" Fehler bei RpcStringBindingCompose.")},
    {1201, OEM("Fehler beim Verbindungsaufbau mit dem Server")},
    {1202, OEM(" Fehler beim Zugriff auf den Server.")},
    {1203, OEM(" Server nicht mehr verfügbar.")},
    {1251, OEM(" Client-Verbindung unterbrochen.")},
    {1252, OEM(" Mehr als 512 User.")},
    {1253, OEM(" Übergebene Dateinummer ist Null.")},
    {1254, OEM(" Zu viele Dateien.")},
    {1255, OEM(" Dateistruktur hat sich geändert.")},
    {1256, OEM(" Kollision Multi-User/Exklusiv.")},
    {1257, OEM(" Reorganisation nicht möglich.")},
    {1258, OEM(" Abbruch durch Benutzer.")},
};

template <size_t N>
const char* find_text(const CodeText (&table)[N], int code) {
  for (const CodeText& e : table) {
    if (e.code == code) return e.text;
  }
  return nullptr;
}

}  // namespace


/* ---------------------------------------------------------------- screen stand-ins */

namespace {

int no_status_line() { return 0; }
void no_status_message(const char*) {}
int main_level() { return 0; }
int screen_rows() { return 24; }
int screen_columns() { return 80; }
int window_rows() { return 24; }
int window_columns() { return 80; }
int window_pair() { return 1; }
/* Set while an error is shown: __fehler_warten has written it already. */
bool g_showing_error = false;

void to_stderr(const char* text);

/* Without a screen the message line is the standard error stream, which
** takes the whole text (the line's width cuts only what is drawn). */
void no_cursor() {}
void stderr_row(const char* text, int) {
  if (*text && !g_showing_error) to_stderr(text);
}
void no_main_row(int, const char* text, int len, int, int) { stderr_row(text, len); }
void no_window_row(int, const char* text, int len, int) { stderr_row(text, len); }
/* The error box with the stop picture is the mask engine's (it puts it in);
** without it the text is on the error stream already (__fehler_warten), and
** nobody could close a box, so it returns at once. */
int no_stopbox(const char*) { return 1; }
/* Without the run time's key queue no key can come: the wait for RETURN
** ends at once. */
int no_key() { return -1; }
int no_bell() { return 0; }
void no_progress_bar(int, int, int, int, int, int) {}
int no_windows_end() { return 1; }
const char* no_file_error_text(int, int) { return nullptr; }

}  // namespace

namespace zolm {

MessageScreen message_screen_defaults() {
  return MessageScreen{no_status_line, no_status_message, main_level,    screen_rows,
                       screen_columns, window_rows,       window_columns, window_pair,
                       no_cursor,      no_main_row,       no_window_row,  no_stopbox,
                       no_key,         no_bell,           no_progress_bar, no_windows_end,
                       no_file_error_text};
}

MessageScreen message_screen = message_screen_defaults();

}  // namespace zolm

using zolm::message_screen;

namespace {

void to_stderr(const char* text) {
  std::fprintf(stderr, "%s\n", win::oem_to_utf8(text ? text : "").c_str());
  std::fflush(stderr);
}

/* Hands the text to ON MESSAGE when that is armed; true when it did. */
bool handed_off(int kind, const char* text) {
  e_mtyp = kind;
  if (!g_handoff_armed || !gfunkma[kEventMessage] || !gfunknr[kEventMessage]) return false;
  __meld_ereignis(text);
  return true;
}

int g_gezeigt = 0; /* texts put up so far */

void set_flags(const char* text) {
  int shown = text && *text ? 1 : 0;
  if (shown) ++g_gezeigt;
  mflag = shown;
  g_main_line_holds_text = shown;
}

/* A message that goes to the main line at level 0, else to the bottom line
** of the current sub-window. */
void level_line(const char* text, int highlighted) {
  if (message_screen.level() >= 1) __mess_fenster(text);
  else __mess_zeile(text, highlighted);
}

}  // namespace

extern "C" {

/* ---------------------------------------------------------------- hand-off */

int __meld_ereignis(const char* text) {
  if (!text) text = "";
  mflag = *text ? 1 : 0;
  if (*text) ++g_gezeigt;
  g_handoff_armed = false;
  /* MESSAGE$ gets its own copy: the caller's text may be a temporary or a
  ** composed buffer that is gone after the macro ran. */
  g_meld_text.assign(text);
  g_meld.p = g_meld_text.data();
  g_meld.len = static_cast<int>(g_meld_text.size());
  g_meld.max = g_meld.len;
  int save1 = ok1, save2 = ok2;
  int (*handler)(int) = gfunkma[kEventMessage];
  int macro = gfunknr[kEventMessage];
  if (handler && macro) handler(macro);
  ok1 = save1;
  ok2 = save2;
  g_handoff_armed = true;
  return 0;
}

STRING e_meld = &g_meld;

/* ---------------------------------------------------------------- the six kinds */

int __mess(const char* text) {
  if (handed_off(0, text)) return 0;
  g_literal = 1;
  __mess_zeile(text, 1);
  g_literal = 0;
  return 0;
}

int __errmes(const char* text) {
  if (handed_off(1, text)) return 0;
  g_literal = 1;
  __fehler_warten(text);
  g_literal = 0;
  return 0;
}

int __mess_maske(const char* text) {
  if (handed_off(2, text)) return 0;
  message_screen.cursor_home();
  level_line(text, 1);
  return 0;
}

int __gmess(const char* text) {
  if (handed_off(3, text)) return 0;
  __mess_zeile(text, 1);
  return 0;
}

int __mess_feld(const char* text) {
  if (handed_off(4, text)) return 0;
  level_line(text, 0);
  return 0;
}

int __mess_fehler(const char* text) {
  if (!text) text = "";
  if (handed_off(9, text)) return 0;
  size_t n = std::strlen(text);
  if (win_err_fl || n <= 78) {
    __fehler_warten(text);
    return 0;
  }
  /* Split at the last blank of the character positions 3..79. */
  size_t cut = 0;
  for (size_t i = 78; i >= 2; --i) {
    if (text[i] == ' ') {
      cut = i;
      break;
    }
  }
  if (cut == 0) {
    __fehler_warten(text);
    return 0;
  }
  std::string first(text, cut);
  __fehler_warten(first.c_str());
  __fehler_warten(text + cut + 1);
  return 1;
}

/* ---------------------------------------------------------------- lines */

int __mess_zeile(const char* text, int flag) {
  if (!text) text = "";
  if (message_screen.status_line_on()) {
    message_screen.status_message(text);
    set_flags(text);
    return 0;
  }
  if (message_screen.level() >= 1 && mainmess_fl == 0) return __mess_fenster(text);
  int rows = message_screen.rows();
  int cols = message_screen.columns();
  if (meldz < 1 || meldz > rows) meldz = rows - 1;
  int n = static_cast<int>(std::strlen(text));
  if (n > cols - 2) n = cols - 2;
  if (n < 0) n = 0;
  message_screen.main_row(meldz, text, n, flag == 1 ? 1 : 0, g_literal);
  set_flags(text);
  return 0;
}

int __mess_fenster(const char* text) {
  if (!text) text = "";
  if (message_screen.status_line_on()) {
    message_screen.status_message(text);
    set_flags(text);
    return 0;
  }
  int rows = message_screen.window_rows();
  int row = meldz < 1 ? 1 : meldz > rows ? rows : meldz;
  int n = static_cast<int>(std::strlen(text));
  int cols = message_screen.window_columns();
  if (n > cols) n = cols;
  int window_pair = message_screen.window_colour_pair();
  int pair = window_pair == 1 || window_pair == 2 || window_pair == 5 ? 3 : 1;
  message_screen.window_row(row, text, n, pair);
  if (*text) {
    mflag = 1;
    ++g_gezeigt;
  } else {
    mflag = 0;
    if (g_main_line_holds_text) {
      e_mtyp = 2;
      if (mainmess_fl == 1) __mess_zeile("", 0);
    }
  }
  return 0;
}

/* ---------------------------------------------------------------- errors */

int __fehler_warten(const char* text) {
  if (!text) text = "";
  to_stderr(text);
  message_screen.cursor_home();
  if (win_err_fl == 1) {
    message_screen.stopbox(text);
    return 0;
  }
  g_showing_error = true;
  __mess_zeile(text, 1);
  g_showing_error = false;
  for (;;) {
    int k = message_screen.wait_key();
    if (k == 13 || k == -1) break;
    message_screen.bell();
  }
  __mess_zeile("", 0);
  return 0;
}

int __fmeld(const char* text) {
  __mess_fehler(text);
  return 1;
}

int __hinweis(const char* text) {
  __gmess(text);
  return 1;
}

int __errno_mes(const char* text) {
  int code = win::last_error();
  message_screen.bell();
  std::string t = text ? text : "";
  t += std::to_string(code);
  t += ".";
  t += win::error_text(code);
  __fmeld(t.c_str());
  return 1;
}

int __dateifehler(const char* text) {
  message_screen.bell();
  std::string t = text ? text : "";
  if (ok1 == 0) {
    __fmeld(t.c_str());
    return 1;
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  t += " " + std::to_string(ok1) + " " + std::to_string(ok2);
  if (ok1 > 2000) t += "." + win::error_text(ok1 - 2000);
  else if (ok2 >= 1 && ok2 <= 99) t += "." + win::error_text(ok2);
  __fmeld(t.c_str());
  return 1;
}

int __fehlertext(char* buffer, int code, int detail) {
  std::string t;
  if (const char* eigen = zolm::message_screen.file_error_text(code, detail)) {
    t = eigen;
  } else if (code >= 2001 && code <= 2099) {
    t = " " + win::error_text(code - 2000);
  } else if (detail >= 1 && detail <= 99) {
    t = " " + win::error_text(detail);
  } else if (detail >= 901 && detail <= 999) {
    const char* e = find_text(kEngineTexts, detail);
    if (e) t = e;
  } else if (const char* r = find_text(kResultTexts, code)) {
    t = r;
  } else {
    t = OEM(" Fehler ") + std::to_string(code) + " " + std::to_string(detail);
  }
  std::strcat(buffer, t.c_str());
  return 1;
}

void __nospace(void) {
  message_screen.bell();
  __mess_fehler(meldtab[74]);
  __indcl(1);
  /* The buffer that was asked for cannot be had: even when ON EXIT refused
  ** the end, the program cannot go on. Close the files without asking again
  ** and end. */
  __indcl(999);
  message_screen.end_windows();
  std::exit(1);
}

int __meldtab_ansi(void) {
  if (zolm::program_ansi()) {
    for (char* t : meldtab) win::OemToCharA(t, t);
  }
  return 1;
}

}  // extern "C"

int zolm::meldungen_gezeigt() { return g_gezeigt; }
