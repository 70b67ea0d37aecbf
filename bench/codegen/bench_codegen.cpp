/*
** Speed of the generator's line writer: 200,000 lines as a generated
** program has them (mostly short statements, some long calls with string
** literals that the writer breaks) written with zeile_schreiben into a
** generated file that is written whole (buffer, temporary file, sync,
** rename).
**
** References, measured in the same run: the floor, the same bytes written
** with one write call into a file replaced whole the same way (every
** byte written in every round, also when the file holds them already);
** and the naive writer, one write call per output line into the same kind
** of file. The timed part of a reference does only its writes: the bytes
** it writes, and the pieces they are cut into, are made before its clock
** starts and are never copied while it runs. Phases alternate, five times
** each; the medians of wall and CPU time, the ratios and the load are
** printed.
**
**     bench-codegen [--lines N] [--rounds R]      (200000, 5)
**
** The aims, judged from 100,000 lines and 3 rounds on: the line writer
** takes at most 2 times the floor's wall time, and writing each line on
** its own takes at least 1.5 times the line writer's (what its buffer is
** for). The verdict covers them: a run that misses one ends with
** "verdict: FAILED: aim not met: ..." and status 1.
**
** The work is checked: after every phase the file holds exactly the bytes
** the writer produced (lines broken, none lost); the run ends with status 1
** otherwise.
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench.h"
#include "platform/kernel.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/outfile.h"
#include "workbench/codegen/writer.h"

namespace {

/* The state of the generation this program runs. */
gen::Zustand g;

size_t kZeilen = 200000;

/* The aims, and the smallest run they are judged for. */
constexpr size_t kZielZeilen = 100000;
constexpr int kZielRunden = 3;

std::vector<std::string> zeilen_bauen() {
  std::vector<std::string> r;
  r.reserve(kZeilen);
  unsigned z = 12345;
  auto zufall = [&](unsigned n) {
    z = z * 1103515245u + 12345u;
    return (z >> 16) % n;
  };
  for (size_t i = 0; i < kZeilen; ++i) {
    const unsigned art = zufall(10);
    if (art < 7) {
      r.push_back("h_" + std::to_string(zufall(500)) + "=__val(__plus(h_" + std::to_string(zufall(500)) + ",t_" +
                  std::to_string(zufall(90)) + "));");
    } else {
      std::string s = "__zuwh(h_" + std::to_string(zufall(500)) + ",__plus(";
      const unsigned teile = art == 9 ? 12 : 3;
      for (unsigned t = 0; t < teile; ++t) {
        s += "__konst(\"" + std::string(10 + zufall(30), 'a' + static_cast<char>(zufall(26))) + "\"),";
      }
      r.push_back(s + "NULL));");
    }
  }
  return r;
}

/* Ends the run unless the file at pfad holds exactly soll. */
void inhalt_pruefen(const std::string& pfad, const std::string& soll, const char* phase) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream t;
  t << in.rdbuf();
  bench::pruefen(t.str() == soll, "%s: the file holds %zu bytes, not the %zu written", phase, t.str().size(), soll.size());
}

/* The pieces written one write call each into a new file beside pfad,
** synced and renamed over it, its folder synced (as a generated file is
** replaced); 0, else 1. The pieces are views of bytes made beforehand:
** nothing is copied here but by the write calls. */
int ganz_schreiben(const std::string& pfad, const std::vector<std::string_view>& stuecke) {
  const std::string temp = pfad + ".neu";
  const int fd = win::sopen(temp, win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC);
  if (fd < 0) return 1;
  int fehler = 0;
  for (const std::string_view z : stuecke) {
    if (win::write(fd, z.data(), z.size()) != static_cast<long>(z.size())) fehler = 1;
  }
  if (win::sync(fd) != 0) fehler = 1;
  win::close(fd);
  if (fehler == 0 && win::rename_file(temp, pfad) != 0) fehler = 1;
  if (fehler == 0) win::sync_directory_of(pfad);
  return fehler;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-codegen [--lines N] [--rounds R]"};
  o.nur({"--lines", "--rounds"});
  kZeilen = static_cast<size_t>(o.zahl("--lines", 200000));
  const int runden = o.zahl("--rounds", 5);
  bench::start();
  const std::string pfad = (std::filesystem::temp_directory_path() / "zolm_bench_codegen.c").string();
  const std::vector<std::string> zeilen = zeilen_bauen();
  gen::lauf_beginnen(21, g);

  /* the writer's output, once, for the references: the whole as one
  ** piece, and its lines as pieces of their own (views of the same bytes) */
  std::string bytes;
  std::vector<std::string_view> am_stueck, ausgabezeilen;
  {
    static std::string* ziel = &bytes;
    const gen::Ausgabe sammeln = {nullptr, [](void*, const char* t, size_t n) { return ziel->append(t, n), 0; },
                                  nullptr};
    gen::ausgabe_setzen(gen::kAusgabeHaupt, &sammeln, g);
    for (const std::string& z : zeilen) gen::zeile_schreiben(z, g);
    gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr, g);
    const std::string_view alles(bytes);
    am_stueck.push_back(alles);
    for (size_t a = 0, e; (e = alles.find('\n', a)) != std::string_view::npos; a = e + 1) {
      ausgabezeilen.push_back(alles.substr(a, e - a + 1));
    }
  }

  bench::Reihe schreiber, boden, einzeln;
  for (int runde = 0; runde < runden; ++runde) {
    int fehler = 0;
    schreiber.add(bench::messen([&] {
      gen::Ausgabedatei d;
      const gen::Ausgabe a = gen::ausgabedatei_ausgabe(d);
      gen::ausgabedatei_oeffnen(d, pfad, true);
      gen::ausgabe_setzen(gen::kAusgabeHaupt, &a, g);
      for (const std::string& z : zeilen) gen::zeile_schreiben(z, g);
      gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr, g);
      fehler = gen::ausgabedatei_fertig(d);
    }));
    bench::pruefen(fehler == 0, "the line writer's file was not written (%d)", fehler);
    inhalt_pruefen(pfad, bytes, "line writer");

    /* the floor writes every byte as the line writer's file does (a new
    ** file, synced, renamed over the old one, its folder synced), in one
    ** call: no shortcut for a file that already holds them */
    boden.add(bench::messen([&] { fehler = ganz_schreiben(pfad, am_stueck); }));
    bench::pruefen(fehler == 0, "the floor's file was not written (%d)", fehler);
    inhalt_pruefen(pfad, bytes, "floor");

    einzeln.add(bench::messen([&] { fehler = ganz_schreiben(pfad, ausgabezeilen); }));
    bench::pruefen(fehler == 0, "a line was not written");
    inhalt_pruefen(pfad, bytes, "write per line");
  }
  std::filesystem::remove(pfad);
  const double s = schreiber.wand(), b = boden.wand(), e = einzeln.wand();
  std::printf("lines %zu, output lines %zu, bytes %zu\n", zeilen.size(), ausgabezeilen.size(), bytes.size());
  std::printf("line-writer lines/s %.0f (median of %d: %.4f s wall, %.4f s CPU)\n", static_cast<double>(zeilen.size()) / s,
              runden, s, schreiber.cpu());
  std::printf("floor(one-write) lines/s %.0f (%.4f s wall, %.4f s CPU)\n", static_cast<double>(zeilen.size()) / b, b,
              boden.cpu());
  std::printf("write-per-line lines/s %.0f (%.4f s wall, %.4f s CPU)\n", static_cast<double>(zeilen.size()) / e, e,
              einzeln.cpu());
  std::printf("ratio line-writer/floor %.2f wall, %.2f CPU; write-per-line/line-writer %.2f wall\n", s / b,
              schreiber.cpu() / boden.cpu(), e / s);
  bench::Ziele ziele;
  if (zeilen.size() < kZielZeilen || runden < kZielRunden)
    ziele.nicht_fuer = "the aims are for " + std::to_string(kZielZeilen) + " lines and " + std::to_string(kZielRunden) +
                       " rounds and more";
  ziele.hoechstens("line writer / floor (wall)", s / b, 2);
  ziele.mindestens("write per line / line writer (wall)", e / s, 1.5);
  char arbeit[160];
  std::snprintf(arbeit, sizeof arbeit, "every phase's file held the %zu bytes the writer produced", bytes.size());
  return ziele.urteil(arbeit);
}
