/*
** The designer's key loop under an automation script (tastenlauf.h).
*/
#include "bench/maskdesign/tastenlauf.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "bench/bench.h"
#include "core/keycodes.h"
#include "core/keys.h"
#include "core/window.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace tastenlauf {

namespace {

/* Starts script s; a script the automation refuses ends the run. */
void skript_starten(const std::string& s) {
  if (!win::automation::script_start_text(s)) bench::scheitern("script: %s", win::automation::script_error().c_str());
}

std::string lesen(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

/* The processor milliseconds of this process since `seit` (bench::cpu):
** a key's work, which the machine's load does not stretch as it stretches
** the wall time of a run that lasts a few milliseconds. */
double cpu_ms_seit(double seit) { return (bench::cpu() - seit) * 1000.0; }

/* The loop runs until the script's keys leave the designer; the queues are
** emptied first so that no key of an earlier run is read. */
double designer_lauf(zmask::Designer& d, const std::string& s) {
  d.verlassen = false;
  endmenue = 0;
  zolm::clear_queues();
  skript_starten(s);
  const double c0 = bench::cpu();
  zmask::tastenschleife(d);
  const double ms = cpu_ms_seit(c0);
  if (!win::automation::script_error().empty()) bench::scheitern("script: %s", win::automation::script_error().c_str());
  if (endmenue == 1) bench::scheitern("the workbench ended during the run");
  return ms;
}

/* Pseudo keys (focus, size) are read but draw nothing. */
double bare_lauf(const std::string& s, const std::function<void(int)>& zeichnen) {
  zolm::clear_queues();
  skript_starten(s);
  const double c0 = bench::cpu();
  for (int k; (k = __wait_key()) != 27;) {
    if (k == 0 || k >= zolm::key::kPseudo) continue;
    zeichnen(k);
  }
  return cpu_ms_seit(c0);
}

/* A per-key figure is the difference of a long and a short run: one that
** is not above zero was lost in the noise and would make a ratio that
** means nothing. The median of several rounds that is so fails the run; a
** single round (the work check of the test suite) only says so. */
double je_taste(const char* was, double ms, int runden) {
  if (ms > 0) return ms;
  if (runden >= 3)
    bench::scheitern("%s: the long run took no longer than the short one (%.4f ms a key); run again on a quieter machine",
                     was, ms);
  std::printf("%s: the figure was lost in the noise of %d round(s) (%.4f ms a key)\n", was, runden, ms);
  return ms;
}

/* A snapshot, the whole main window painted again, a second snapshot: the
** two are the same file when no cell the keys changed was left undrawn. */
void wie_neu_gezeichnet(const char* nach) {
  const std::string a = werkbank_test::ordner() + "/bild_a.png", b = werkbank_test::ordner() + "/bild_b.png";
  if (!win::automation::snapshot_png(a.c_str())) bench::scheitern("no snapshot");
  win::InvalidateRect(zolm::haupt_hwnd, nullptr, win::FALSE);
  win::UpdateWindow(zolm::haupt_hwnd);
  if (!win::automation::snapshot_png(b.c_str())) bench::scheitern("no snapshot");
  const std::string bild = lesen(a);
  if (bild.empty() || bild != lesen(b)) bench::scheitern("the screen after %s differs from a full repaint", nach);
}

std::string n_mal(const char* taste, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

}  // namespace tastenlauf
