/*
** The hooks of the description layer and their defaults for a program
** without a screen.
*/
#include "workbench/descriptions/hooks.h"

#include <cstdio>

#include "platform/kernel.h"
#include "platform/oemtext.h"

namespace zdesc {

namespace {

std::string g_last_error;

void default_error_box(const char* text) {
  g_last_error = text ? text : "";
  std::fprintf(stderr, "%s\n", win::oem_to_utf8(g_last_error).c_str());
}

int default_question(const char* text) {
  std::fprintf(stderr, "%s N\n", win::oem_to_utf8(text ? text : "").c_str());
  return 'N';
}

void default_file_error(const char* label, int a, int b) {
  std::string t = file_error_text(label, a, b);
  hooks.error_box(t.c_str());
}

void default_pause(int ms) { win::sleep_ms(static_cast<unsigned>(ms > 0 ? ms : 0)); }

void default_reorg_step(int) {}

}  // namespace

Hooks hooks_defaults() {
  return {default_error_box, default_question, default_file_error, default_pause, default_reorg_step};
}

Hooks hooks = hooks_defaults();

const std::string& last_error_text() { return g_last_error; }
void clear_last_error_text() { g_last_error.clear(); }

std::string file_error_text(const char* label, int a, int b) {
  /* STR$ writes a blank before a number that is not negative. */
  auto str = [](int v) { return (v >= 0 ? " " : "") + std::to_string(v); };
  const std::string l = label ? label : "";
  const std::string t = "Fehler" + str(a) + str(b) + " bei " + l;
  /* A full disk said in words, with the file (the label's last word): the
  ** user can make room and save again. */
  if (a >= 2000 && b == win::ERR_NOSPC) {
    const size_t blank = l.rfind(' ');
    const std::string datei = blank == std::string::npos ? l : l.substr(blank + 1);
    return OEM("Kein Platz mehr auf dem Datenträger:;") + datei + " kann nicht geschrieben werden.;" + t;
  }
  return t;
}

std::string error_words(int number) {
  struct Words {
    int number;
    const char* text;
  };
  static const Words kWords[] = {
      {1 /* not permitted */, OEM("Operation nicht erlaubt")},
      {win::ERR_NOENT, OEM("Datei oder Verzeichnis nicht gefunden")},
      {win::ERR_IO, "Ein-/Ausgabefehler"},
      {win::ERR_NOMEM, OEM("Nicht genügend Hauptspeicher vorhanden")},
      {win::ERR_ACCES, "Zugriff verweigert"},
      {win::ERR_EXIST, "Die Datei existiert bereits"},
      {win::ERR_NOTDIR, "Ein Teil des Pfades ist kein Verzeichnis"},
      {win::ERR_ISDIR, "Das ist ein Verzeichnis, keine Datei"},
      {win::ERR_MFILE, "Zu viele offene Dateien"},
      {win::ERR_FBIG, OEM("Die Datei ist zu groß")},
      {win::ERR_NOSPC, OEM("Kein Platz mehr auf dem Datenträger")},
      {30 /* a file system mounted read-only */, OEM("Das Dateisystem ist schreibgeschützt")},
      {win::ERR_DQUOT, OEM("Das Speicherkontingent ist erschöpft")},
  };
  for (const Words& w : kWords) {
    if (w.number == number) return w.text;
  }
  return win::error_text(number);
}

std::string write_error_text(const std::string& path, int number) {
  return error_words(number) + ".;Die Datei;" + path + ";kann nicht geschrieben werden (Fehler " +
         std::to_string(number) + ").";
}

}  // namespace zdesc
