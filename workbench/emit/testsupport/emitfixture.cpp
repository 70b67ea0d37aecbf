/*
 * Drives the generator inside a test and captures what it emits. SetUp loads text descriptions
 * into the test's folder through an external loader, opens the libraries there and hangs their
 * routines into one shared generator state; TearDown detaches them again. A run registers the C
 * steps, either as they are or wrapped so that their output lands in a static map by emitter name.
 * The free functions below build shell commands to compile, link or run generated programs, and
 * they all go through one popen helper that merges output and exit code. Golden comparisons read
 * or rewrite the expected files.
 */
#include "workbench/emit/testsupport/emitfixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>

#include "platform/kernel.h"
#include "testsupport/deadline.h"
#include "workbench/emit/c/cemit.h"
#include "workbench/emit/c/cprog.h"
#include "workbench/codegen/display.h"
#include "workbench/genrun/generation.h"
#include "workbench/codegen/steps.h"
#include "workbench/codegen/writer.h"

namespace ctest {

/* One state for the test program, made on first use. */
gen::Zustand& zustand() {
  // A function-local static is constructed on first call, so the namespace-scope reference below
  // can bind to it during static initialisation, whatever the order between translation units.
  static gen::Zustand z;
  return z;
}

namespace {
gen::Zustand& g = zustand();
}  // namespace

std::map<std::string, std::string> CTest::emitter;

namespace {

/* The emitter steps, each with its lines into emitter[name]. */
int schreiben(void* ctx, const char* text, size_t n) {
  static_cast<std::string*>(ctx)->append(text, n);
  return 0;
}

template <int (*F)(gen::Zustand&)>
int einzeln(const char* name, gen::Zustand& g) {
  // A std::map reference stays valid when other keys are added. Text is appended, so a step called
  // twice in one test leaves both outputs under its key.
  std::string& ziel = CTest::emitter[name];
  const gen::Ausgabe speicher{&ziel, schreiben, nullptr};
  // The previous output is put back after the step because speicher lives on this stack frame; the
  // state must not keep its address.
  const gen::Ausgabe* vorher = gen::ausgabe(gen::kAusgabeHaupt, g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &speicher, g);
  const int r = F(g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, vorher, g);
  return r;
}

// The lambda captures nothing and so converts to a plain function pointer. #F supplies the key:
// EINZELN(c_ginit) fills emitter["c_ginit"].
#define EINZELN(F) [](gen::Zustand& g) { return einzeln<gen::F>(#F, g); }

// Written out by hand because this step takes an extra string, which the template's function
// signature has no room for.
int kopf_einzeln(const std::string& schalter, gen::Zustand& g) {
  std::string& ziel = CTest::emitter["c_programmkopf"];
  const gen::Ausgabe speicher{&ziel, schreiben, nullptr};
  const gen::Ausgabe* vorher = gen::ausgabe(gen::kAusgabeHaupt, g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &speicher, g);
  const int r = gen::c_programmkopf(schalter, g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, vorher, g);
  return r;
}

gen::Schritte einzelne_schritte() {
  gen::Schritte s{};
  // Register the full set first; the assignments below then replace single entries, and would be
  // overwritten in the reverse order.
  gen::c_emitter_anmelden(s);
  s.c_programmkopf = kopf_einzeln;
  s.c_masken = EINZELN(masken_generieren);
  s.c_dialoge = EINZELN(dialoge_generieren);
  s.c_reports = EINZELN(reports_generieren);
  s.c_hilfetexte = EINZELN(hilfetexte_generieren);
  s.c_maskenschalter = EINZELN(masken_ansprung_generieren);
  s.c_ginit = EINZELN(c_ginit);
  s.c_macroverteiler = EINZELN(c_macros_verteiler);
  s.c_dateifunktionen = EINZELN(c_dateifunktionen);
  s.c_ginit2 = EINZELN(c_ginit2);
  s.c_oeffnen_schliessen = EINZELN(open_close_generieren);
  return s;
}

const char* const kTasten[16] = {"^A F1", "^B INS", "^D F5",  "^E END", "^F F11", "^H",     "^K DEL", "^L F6",
                                 "^O F2", "^P F7",  "^Q F14", "^R",     "^U F9",  "^Z F19", "^+ F3",  "^- F4"};

}  // namespace

void CTest::SetUp() {
  DescTest::SetUp();
  ordner = dir + "/";
  std::vector<std::string> laden = {ZOLM_LOAD, "--dir", dir};
  for (const char* t : {"dateien.txt", "macros.txt", "kunde.txt", "datprog.txt", "ablauf.txt", "bericht.txt",
                        "tasten.txt", "buch.txt"}) {
    laden.push_back(std::string(CPROG_TESTDATA) + "/" + t);
  }
  const dtest::Run r = dtest::run(laden);
  // A failed load ends SetUp here, with the loader's error text in the message; the libraries are
  // then not opened.
  ASSERT_EQ(r.rc, 0) << r.err;
  gen::gen_init();
  ASSERT_TRUE(gen::bibliotheken_oeffnen(bib, ordner).ok());
  quellen = gen::bibliotheken_routinen(bib);
  // The state is given the address of the member, so quellen has to stay alive until TearDown
  // resets the pointer.
  gen::quellen_setzen(&quellen, g);
  gen::anzeige_setzen(nullptr);
  g.unbeaufsichtigt = true;
  g.fehlerliste = ordner + "zolmerr.dat";
  // The map is static and would otherwise carry the previous test's lines into this one.
  emitter.clear();
}

void CTest::TearDown() {
  gen::schritte_setzen(nullptr);
  // Detached before the libraries close, so the state no longer points at routines of closed
  // libraries.
  gen::quellen_setzen(nullptr, g);
  gen::bibliotheken_schliessen(bib);
  g.fehlerliste = "zolmerr.dat";
  g.unbeaufsichtigt = false;
  DescTest::TearDown();
}

gen::Argumente c_argumente(const std::string& programm, int ziel, const std::string& ordner) {
  gen::Argumente a;
  a.programm = programm;
  a.ziel = ziel;
  a.pfad = ordner;
  a.optionen = "NNLHNJNF_NN1.NN3NNNNJ";
  a.einstellungen = std::string(28, '0') + "F_NN1.M";
  a.indexdateien = std::string(64, ' ');
  a.schalter = std::string(86, 'J');
  for (int i = 0; i < 16; ++i) a.tasten[i] = kTasten[i];
  return a;
}

gen::Argumente CTest::argumente(const std::string& programm, int ziel) { return c_argumente(programm, ziel, ordner); }

int c_generieren(const gen::Argumente& a, bool je_emitter) {
  // Static because its address is registered below and stays registered after this function
  // returns.
  static gen::Schritte schritte;
  if (je_emitter) {
    schritte = einzelne_schritte();
  } else {
    schritte = gen::Schritte{};
    gen::c_emitter_anmelden(schritte);
  }
  gen::schritte_setzen(&schritte);
  // Stays -1 if the run never stores a result.
  int ergebnis = -1;
  // The caller's arguments are const, so a copy carries the pointer to the local result.
  gen::Argumente b = a;
  b.ergebnis = &ergebnis;
  gen::generieren(b, g);
  return ergebnis;
}

void generieren_auf(const gen::Argumente& a, gen::Zustand& zustand) { gen::generieren(a, zustand); }

int CTest::generieren(const gen::Argumente& a, bool je_emitter) { return c_generieren(a, je_emitter); }

std::string CTest::datei(const std::string& name) const { return dtest::slurp(ordner + name); }

bool CTest::vorhanden(const std::string& name) const { return std::filesystem::exists(ordner + name); }

Bau CTest::shell(const std::string& befehl) const { return ausfuehren("cd '" + dir + "' && " + befehl); }

int CTest::erzeugen_mit(const char* werkzeug, const std::string& args) {
  const Bau r = shell(std::string(werkzeug) + " --quiet " + args);
  EXPECT_EQ(r.rc, 0) << r.ausgabe << datei("zolmerr.dat");
  return r.rc;
}

int CTest::laufen(const std::string& programm, const std::string& skript) {
  const std::string lauf = ordner + "lauf";
  // The program runs in a subfolder of its own, where the script is found by its relative name and
  // "." receives the snapshots.
  win::make_directory(lauf);
  dtest::spit(lauf + "/skript.txt", skript);
  const Bau b = ausfuehren("cd '" + lauf + "' && ZOLM_DISPLAY=headless ZOLM_SCRIPT=skript.txt ZOLM_SNAPSHOTS=. " +
                           zolm_test::script_timeout(60) + " '" + ordner + programm + "'");
  meldungen = b.ausgabe;
  return b.rc;
}

std::string ohne_cr(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Only a CR directly before LF is dropped: "a\r\nb\rc" becomes "a\nb\rc", and a CR at the very
    // end stays.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    r += s[i];
  }
  return r;
}

void golden(const std::string& name, const std::string& text) {
  golden_in(std::string(CPROG_TESTDATA) + "/golden", name, text);
}

void golden_in(const std::string& ordner, const std::string& name, const std::string& text) {
  const std::string pfad = ordner + "/" + name;
  const char* modus = std::getenv("ZOLM_GOLDEN");
  // In update mode the text is written and nothing is compared, so the test cannot fail on a
  // difference.
  if (modus && std::string(modus) == "update") {
    std::filesystem::create_directories(std::filesystem::path(pfad).parent_path());
    dtest::spit(pfad, text);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(pfad)) << pfad << " (ZOLM_GOLDEN=update writes it)";
  EXPECT_EQ(text, dtest::slurp(pfad)) << name;
}

Bau ausfuehren(const std::string& befehl) {
  Bau b;
  FILE* p = popen((befehl + " 2>&1").c_str(), "r");
  // Without a pipe the result keeps its initial rc of -1 and empty output.
  if (!p) return b;
  char puffer[4096];
  // Read to end of file before pclose, so that a command with much output cannot block on a full
  // pipe while it is being waited for.
  for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, p)) > 0;) b.ausgabe.append(puffer, n);
  const int status = pclose(p);
  // An exit code of 3 gives 3; a shell ended by a signal gives -1.
  b.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return b;
}

namespace {

/* The flags of the run-time library, as zolmc.pc of this build gives them
** (the sanitizer build's included). */
#define ZOLMC_PC "$(PKG_CONFIG_PATH=" ZOLM_BINARY_DIR "/lib/pkgconfig pkg-config "

std::string aufruf(const std::string& compiler, const std::string& ordner, const std::string& zusatz) {
  // ZOLMC_PC opens a "$(" that the text after it must close. The trailing blank lets callers
  // append their own arguments directly.
  return "cd '" + ordner + "' && " + compiler + " -std=gnu11 -Wall -Werror " + zusatz + " " ZOLMC_PC "--cflags zolmc) ";
}

}  // namespace

Bau bauen(const std::string& compiler, const std::string& ordner, const std::string& quelle,
          const std::string& zusatz) {
  // The libraries follow the source file because a linker resolves static archives from left to
  // right.
  return ausfuehren(aufruf(compiler, ordner, zusatz) + "-o " + quelle + " " + quelle + ".c " ZOLMC_PC
                    "--static --libs zolmc)");
}

Bau uebersetzen(const std::string& compiler, const std::string& ordner, const std::string& quelle,
                const std::string& zusatz) {
  return ausfuehren(aufruf(compiler, ordner, zusatz) + "-c -o " + quelle + ".o " + quelle + ".c");
}

}  // namespace ctest
