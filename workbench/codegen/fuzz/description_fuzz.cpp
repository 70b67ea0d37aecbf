/*
** Fuzz target: program description records. The first byte chooses the
** target and a few options; the rest is cut into 231-byte records, which
** form the description of PROG and also that of its main program HAUPT.
** The generator reads them (program records, masks, reports, dialogs),
** rewrites the file-name records as a main program, reads HAUPT back as a
** sub-program would, and writes every record's text as a generated line.
** Nothing may crash or hang; a broken line keeps all its characters.
*/
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "workbench/codegen/description.h"
#include "workbench/codegen/filenames.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"

namespace {

/* The state of the generation this program runs. */
gen::Zustand g;

std::string geschrieben;

int sammeln(void*, const char* t, size_t n) {
  geschrieben.append(t, n);
  return 0;
}
const gen::Ausgabe kAusgabe = {nullptr, sammeln, nullptr};

/* A C line written by the line writer: the pieces without their line
** ends and the indentation are the line, with the bytes of its literals
** that C cannot hold as they are escaped. */
void pruefen(const std::string& roh) {
  const std::string zeile = gen::c_literale_escapen(roh);
  std::string zusammen;
  size_t anfang = 0;
  for (size_t ende; (ende = geschrieben.find('\n', anfang)) != std::string::npos; anfang = ende + 1) {
    zusammen += geschrieben.substr(anfang, ende - anfang);
  }
  const size_t blanks = zusammen.find_first_not_of(' ');
  if (zusammen.substr(blanks == std::string::npos ? zusammen.size() : blanks) !=
      zeile.substr(zeile.find_first_not_of(' ') == std::string::npos ? zeile.size() : zeile.find_first_not_of(' '))) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string liste =
      std::filesystem::temp_directory_path().string() + "/zolm-codegen-fuzz-" + std::to_string(getpid());
  if (size == 0) return 0;
  const uint8_t wahl = data[0];
  gen::lauf_beginnen((wahl & 3) == 0 ? 21 : (wahl & 3) == 1 ? 17 : 23, g);
  g.fehlerliste = liste;
  g.pfad = "/f/";
  g.optionen[5] = (wahl & 4) ? 'N' : 'J';
  g.programmliste = {{"PROG    ", 0, ' '}};
  g.programmname = "PROG    ";
  g.arg.einstellungen = std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 60));

  gen::SpeicherQuellen q;
  std::vector<std::string> saetze;
  for (size_t i = 1; i < size; i += 231) {
    std::string s(reinterpret_cast<const char*>(data) + i, std::min<size_t>(231, size - i));
    s.resize(231, ' ');
    saetze.push_back(s);
  }
  q.beschreibungen["/f/prog"] = saetze;
  q.beschreibungen["/f/haupt"] = saetze;
  const gen::Quellen r = q.routinen();
  gen::quellen_setzen(&r, g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe, g);

  if (gen::pbes_laden(g) == 1) {
    gen::masken_zaehlen(g);
    gen::dialoge_zaehlen(g);
    gen::dateinamen_generieren(nullptr, g);
    g.unterprogramm = true;
    g.hauptprogramm = "HAUPT   ";
    gen::hauptprogramm_lesen(g);
    gen::pbes_zu(g);
  }
  g.z.unix = true;
  g.z.java = false;
  g.status = gen::kStatusOk;
  for (std::string s : saetze) {
    for (char& c : s) {
      if (c == '\n') c = ' ';
    }
    geschrieben.clear();
    g.einrueckung = static_cast<unsigned char>(s[0]) % 45;
    gen::zeile_schreiben(s, g);
    if (g.status == gen::kStatusOk) pruefen(s);
  }
  gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr, g);
  gen::quellen_setzen(nullptr, g);
  std::filesystem::remove(liste);
  return 0;
}
