/*
** The compiler list of the generation dialog and the relink lines that a
** sub-program generated on its own adds to the compile batch.
**
** The relink lines name files of the working directory. The program names
** in them are lower case, as the generator writes its files; the working
** directory stays as it is (a folder of this system keeps its letter
** case), and every value is quoted for the command interpreter that reads
** the batch when it needs it, as the generator quotes its own lines.
*/
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/codegen/options.h"
#include "workbench/emit/batch/buildfiles.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"

namespace genparam {

using namespace zshell;

namespace {

/* "Prog" for PROG: the first letter as it is, the rest lower case. */
std::string klasse(const std::string& name) {
  const std::string n = ohne_blanks_hinten(name);
  return n.empty() ? n : n.substr(0, 1) + klein(n.substr(1));
}

}  // namespace

/* Macro 70: the compiler list from the workbench's target list, empty
** entries closed up. A current target it does not have (the preset 17 of
** a parameter file written before the first start had set its target)
** becomes the first entry whose program builds here, else the first: the
** first entry is Java, which nothing here compiles or runs. */
void macro70_zielliste(Modul&) {
  Dialog& d = dialog();
  d.ziele.assign(1, Zieleintrag{});
  for (size_t i = 1; i < werkbank().ziele.size(); ++i) {
    const Generierungsziel& z = werkbank().ziele[i];
    if (ohne_blanks(z.name).empty()) continue;
    d.ziele.push_back(Zieleintrag{z.name, z.nummer, z.klasse});
  }
  if (d.ziele.size() < 2) return;
  const int ziel = static_cast<int>(parameter_zahl(par::gen_ziel));
  for (size_t i = 1; i < d.ziele.size(); ++i) {
    if (d.ziele[i].ziel == ziel) return;
  }
  for (size_t i = 1; i < d.ziele.size(); ++i) {
    if (*gen::ziel_hier_nicht(d.ziele[i].ziel) == 0) {
      parameter_zahl_setzen(par::gen_ziel, d.ziele[i].ziel);
      return;
    }
  }
  parameter_zahl_setzen(par::gen_ziel, d.ziele[1].ziel);
}

/* The entry of target ziel in the compiler list, or null. */
const Zieleintrag* zieleintrag(int ziel) {
  for (size_t i = 1; i < dialog().ziele.size(); ++i) {
    if (dialog().ziele[i].ziel == ziel) return &dialog().ziele[i];
  }
  return nullptr;
}

/* A chosen target whose program cannot be built here says so, with the
** reason and the entry that builds here; the choice stands (the sources
** can be generated all the same). */
void ziel_hier_pruefen(int ziel) {
  const std::string grund = gen::ziel_hier_nicht(ziel);
  const Zieleintrag* z = zieleintrag(ziel);
  if (grund.empty() || !z) return;
  std::string text =
      "Compiler|" + ohne_blanks(z->name) + OEM(" kann auf diesem System nicht übersetzt werden:;") + grund;
  if (const Zieleintrag* hier = zieleintrag(gen::kZielHier))
    text += OEM(";Generiert wird es trotzdem.;Übersetzen und starten läßt sich hier ein Programm für ") +
            ohne_blanks(hier->name) + ".";
  meldung(1, text);
}

std::string zielknopf_text() {
  const Zieleintrag* z = zieleintrag(static_cast<int>(parameter_zahl(par::gen_ziel)));
  return OEM("F9=Gener&ierung für: ") + (z ? ohne_blanks(z->name) : std::string());
}

/* Macro 71: the label of the target button. */
void macro71_zielknopf(Modul& m) {
  std::string t = zielknopf_text();
  werkbank().generierung_knopf = t;
  STRING s = m.tab[kProgrammGenerator].knopf[kFeldZiel];
  if (!s) return;
  t.resize(std::max<size_t>(t.size(), 127), ' ');
  setzen(s, t);
}

std::vector<std::string> bindezeilen(int ziel, const std::string& verzeichnis, const std::string& hauptprogramm,
                                     const std::string& programm) {
  const std::string dir = ohne_blanks_hinten(verzeichnis);
  const std::string b = dir + klein(ohne_blanks_hinten(hauptprogramm));
  const std::string R = gen::batch_wort(b + ".inp");
  const std::string rc = gen::batch_wort(b + ".rc") + " " + gen::batch_wort(b + ".exe");
  if (ziel <= 6 && ziel != 0) return {"link <" + R};
  switch (ziel) {
    case 12:
    case 13: return {"link <" + R, "rc -K " + rc};
    case 10:
    case 11: return {"wlink @" + R};
    case 16: return {"wlink @" + R, "wrc -K " + rc};
    case 18: return {"wlink @" + R, "wrc -K -bt=nt " + rc};
    case 17:
    case 22: return {"link @" + R};
    case 8:
    case 9: return {"bcc -mh -Qx=1024 @" + R};
    case 14:
    case 15: return {"bcc -Ff=9 -W -w- -ml -k- -N -K -Qx=1024 @" + R, "rc -K " + rc};
    case 19: return {"bcc32 -W -w- -k- -N -K @" + R, "brc32 -K " + rc};
    case 23:
    case 24:
    case 25: {
      const std::string zwei = ziel == 23 ? "" : "_2T";
      const std::string M = klasse(hauptprogramm) + zwei, S = klasse(programm) + zwei;
      return {"jar -uvf " + gen::batch_wort(dir + M + ".jar") + " -C " + gen::batch_wort(dir.empty() ? "." : dir) +
              " " + gen::batch_wort(S + ".class")};
    }
    default: return {};
  }
}

/* Macro 90: the relink lines of a sub-program generated alone, appended to
** "zolmcc.bat" of the current folder with the two error lines. */
void macro90_bindezeilen(Modul&) {
  Dialog& d = dialog();
  if (ja_nein(d.unterprogramm) != "J" || !parameter_ja(par::unterprogramme_binden)) return;
  std::vector<std::string> z = bindezeilen(static_cast<int>(parameter_zahl(par::gen_ziel)),
                                           parameter(par::arbeitsverzeichnis), feld(d.hauptprogramm), feld(d.programm));
  z.push_back("if errorlevel 1 echo on");
  z.push_back("if errorlevel 1 pause --FEHLER--");
  std::FILE* f = std::fopen("zolmcc.bat", "ab");
  if (!f) {
    __mess_fehler(("Fehler " + std::to_string(win::last_error()) + " bei OPEN Drucker: zolmcc.bat").c_str());
    return;
  }
  for (const std::string& t : z) std::fputs((t + "\r\n").c_str(), f);
  if (std::fclose(f) != 0) __mess_fehler(("Fehler " + std::to_string(win::last_error()) + " bei OUTPUT zolmcc.bat").c_str());
}

}  // namespace genparam
