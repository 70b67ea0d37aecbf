/*
** The C emitters' text, emitter by emitter, against golden files: the
** program KUNDE (two masks with fields of every kind, boxes, help texts, a
** report, a dialog, two files) for a Windows and a UNIX target, the
** file-access functions of DATPROG (the key example of the file
** descriptions, 31 fields with a packed key part, a dBASE file of 16
** fields, a C-ISAM file, one of the workbench's libraries) for a Windows
** and a DOS target, and a sub-program of KUNDE.
**
** Two runs of those cases in one process, each on a generator state of its
** own with their steps in turn, each give the same lines.
**
** The golden files are testdata/golden/CASE/EMITTER.c (lines end in LF
** there; the generated lines end as the target wants, which is checked
** too). ZOLM_GOLDEN=update writes them anew; read a changed file against
** the Parts before committing it.
*/
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>

#include "workbench/emit/testsupport/emitfixture.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/steps.h"
#include "workbench/codegen/writer.h"
#include "workbench/emit/c/cemit.h"
#include "workbench/emit/c/cprog.h"

namespace ctest {
namespace {

class Golden : public CTest {
 protected:
  /* Generates a program emitter by emitter and compares every emitter's
  ** lines and the header with the golden files of the case. */
  void vergleichen(const std::string& fall, const gen::Argumente& a) {
    ASSERT_EQ(generieren(a, true), 0) << datei("zolmerr.dat");
    const bool crlf = a.ziel != 20 && a.ziel != 21;
    for (const auto& [name, text] : emitter) {
      if (text.empty()) continue;
      EXPECT_EQ(text.find('\n') == std::string::npos || text.find("\r\n") != std::string::npos, crlf) << name;
      golden(fall + "/" + name + ".c", ohne_cr(text));
    }
    std::string h = ohne_cr(datei(gen::klein(gen::ohne_endblanks(a.programm)) + ".h"));
    h = std::regex_replace(h, std::regex("h_gendate= \\{ 10,10,\"[0-9.]+\" \\}"), "h_gendate= { 10,10,\"TT.MM.JJJJ\" }");
    golden(fall + "/header.h", h);
  }
};

TEST_F(Golden, KundeWindows) { vergleichen("kunde-win32", argumente("KUNDE", 22)); }

TEST_F(Golden, KundeUnix) { vergleichen("kunde-unix", argumente("KUNDE", 21)); }

TEST_F(Golden, DateienWindows) { vergleichen("datprog-win32", argumente("DATPROG", 22)); }

TEST_F(Golden, DateienDos) { vergleichen("datprog-dos", argumente("DATPROG", 1)); }

/* A sub-program of KUNDE: the main program is generated first, which
** records its files for the sub-program. */
TEST_F(Golden, Unterprogramm) {
  ASSERT_EQ(generieren(argumente("KUNDE", 22), false), 0) << datei("zolmerr.dat");
  gen::Argumente a = argumente("KUNSUB", 22);
  a.hauptprogramm = "KUNDE";
  a.optionen[4] = 'J';
  vergleichen("kunsub-win32", a);
}

/* ------------------------------------------------------------ two runs in turn */

/* The turn of two generation runs: only the run whose turn it is goes on,
** and each hands the turn to the other before every emitter step, so the
** runs' steps alternate while both are under way. A run that has ended
** leaves the turn to the other for good. */
struct Wechsel {
  std::mutex m;
  std::condition_variable cv;
  const gen::Zustand* dran = nullptr;
  const gen::Zustand* laeufe[2] = {nullptr, nullptr};
  bool beendet[2] = {false, false};
  int uebergaben = 0; /* turns handed to a run that was under way */

  int index(const gen::Zustand& g) const { return laeufe[0] == &g ? 0 : 1; }
  void warten(const gen::Zustand& g) {
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return dran == &g; });
  }
  /* Hands the turn over (when the other run is under way) and waits for it.
  ** The file engine's numbers are the process's: the program description
  ** of a run is open on the same number as the other's, so the run leaving
  ** closes its description and opens it again when its turn comes back. */
  void uebergeben(gen::Zustand& g) {
    if (!g.beschreibung_offen.empty()) gen::pbes_schliessen(gen::kZolmprgm, g);
    {
      std::lock_guard<std::mutex> l(m);
      const int andere = 1 - index(g);
      if (!beendet[andere]) {
        dran = laeufe[andere];
        ++uebergaben;
      }
      cv.notify_all();
    }
    warten(g);
    if (g.beschreibung_offen.empty()) return;
    /* the engine's open clears files named like its temporaries (NAME.h
    ** and digits), as the run's ".h2" is: it stands aside meanwhile */
    const std::filesystem::path h2 = g.pfad + g.basisname + ".h2", beiseite = g.pfad + g.basisname + ".beiseite";
    std::error_code fehler;
    std::filesystem::rename(h2, beiseite, fehler);
    EXPECT_TRUE(gen::pbes_oeffnen(gen::kZolmprgm, g.beschreibung_offen, g).ok());
    if (!fehler) std::filesystem::rename(beiseite, h2);
  }
  void ende(const gen::Zustand& g) {
    std::lock_guard<std::mutex> l(m);
    beendet[index(g)] = true;
    dran = laeufe[1 - index(g)];
    cv.notify_all();
  }
};

Wechsel* wechsel = nullptr;
/* each run's emitter lines by emitter name */
std::map<const gen::Zustand*, std::map<std::string, std::string>> zeilen_je_lauf;

int sammeln(void* ctx, const char* text, size_t n) {
  static_cast<std::string*>(ctx)->append(text, n);
  return 0;
}

/* An emitter step in turn: hands the turn over, then writes the step's
** lines into the run's own table. */
template <typename F>
int im_wechsel(const char* name, gen::Zustand& g, F schritt) {
  wechsel->uebergeben(g);
  std::string& ziel = zeilen_je_lauf[&g][name];
  const gen::Ausgabe speicher{&ziel, sammeln, nullptr};
  const gen::Ausgabe* vorher = gen::ausgabe(gen::kAusgabeHaupt, g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &speicher, g);
  const int r = schritt();
  gen::ausgabe_setzen(gen::kAusgabeHaupt, vorher, g);
  return r;
}

#define IM_WECHSEL(F) [](gen::Zustand& g) { return im_wechsel(#F, g, [&g] { return gen::F(g); }); }

gen::Schritte wechselnde_schritte() {
  gen::Schritte s{};
  gen::c_emitter_anmelden(s);
  s.c_programmkopf = [](const std::string& schalter, gen::Zustand& g) {
    return im_wechsel("c_programmkopf", g, [&] { return gen::c_programmkopf(schalter, g); });
  };
  s.tasten_umsetzen = [](gen::Zustand& g) {
    wechsel->uebergeben(g);
    return gen::tasten_umsetzen(g);
  };
  s.c_masken = IM_WECHSEL(masken_generieren);
  s.c_dialoge = IM_WECHSEL(dialoge_generieren);
  s.c_reports = IM_WECHSEL(reports_generieren);
  s.c_hilfetexte = IM_WECHSEL(hilfetexte_generieren);
  s.c_maskenschalter = IM_WECHSEL(masken_ansprung_generieren);
  s.c_ginit = IM_WECHSEL(c_ginit);
  s.c_macroverteiler = IM_WECHSEL(c_macros_verteiler);
  s.c_dateifunktionen = IM_WECHSEL(c_dateifunktionen);
  s.c_ginit2 = IM_WECHSEL(c_ginit2);
  s.c_oeffnen_schliessen = IM_WECHSEL(open_close_generieren);
  s.c_header = [](gen::Zustand& g) {
    wechsel->uebergeben(g);
    return gen::header_generieren(g);
  };
  return s;
}

/* Two programs for two targets, each run on a state of its own on a thread
** of its own, their steps in turn: each run's lines and header are those of
** its golden files, as when it runs alone. */
TEST_F(Golden, ZweiLaeufeImWechselJederWieAllein) {
  struct Fall {
    std::string name;
    gen::Argumente a;
    gen::Zustand zustand;
    int ergebnis = -1;
  };
  Fall faelle[2];
  faelle[0].name = "kunde-win32";
  faelle[0].a = argumente("KUNDE", 22);
  faelle[1].name = "datprog-dos";
  faelle[1].a = argumente("DATPROG", 1);
  Wechsel w;
  wechsel = &w;
  zeilen_je_lauf.clear();
  static gen::Schritte schritte;
  schritte = wechselnde_schritte();
  gen::schritte_setzen(&schritte);
  for (int i = 0; i < 2; ++i) {
    gen::Zustand& z = faelle[i].zustand;
    gen::quellen_setzen(&quellen, z);
    z.unbeaufsichtigt = true;
    z.fehlerliste = ordner + "zolmerr.dat";
    faelle[i].a.ergebnis = &faelle[i].ergebnis;
    w.laeufe[i] = &z;
  }
  w.dran = w.laeufe[0];
  std::thread laeufe[2];
  for (int i = 0; i < 2; ++i) {
    laeufe[i] = std::thread([&w, &f = faelle[i]] {
      w.warten(f.zustand);
      generieren_auf(f.a, f.zustand);
      w.ende(f.zustand);
    });
  }
  for (std::thread& t : laeufe) t.join();
  wechsel = nullptr;
  EXPECT_GT(w.uebergaben, 20) << "the runs took turns";
  for (Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.ergebnis, 0) << datei("zolmerr.dat");
    const std::map<std::string, std::string>& texte = zeilen_je_lauf[&f.zustand];
    EXPECT_GE(texte.size(), 10u);
    for (const auto& [name, text] : texte) {
      if (!text.empty()) golden(f.name + "/" + name + ".c", ohne_cr(text));
    }
    std::string h = ohne_cr(datei(gen::klein(gen::ohne_endblanks(f.a.programm)) + ".h"));
    h = std::regex_replace(h, std::regex("h_gendate= \\{ 10,10,\"[0-9.]+\" \\}"), "h_gendate= { 10,10,\"TT.MM.JJJJ\" }");
    golden(f.name + "/header.h", h);
    gen::quellen_setzen(nullptr, f.zustand);
  }
}

}  // namespace
}  // namespace ctest
