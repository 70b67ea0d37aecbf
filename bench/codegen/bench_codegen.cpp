/*
** Speed of the generator's line writer: 200,000 lines as a generated
** program has them (mostly short statements, some long calls with string
** literals that the writer breaks) written with zeile_schreiben into a
** generated file that is written whole (buffer, temporary file, sync,
** rename).
**
** References, measured in the same run: the floor, the same bytes written
** at once into a file replaced whole; and the naive writer, one write call
** per output line into the same kind of file. Phases alternate, five times
** each; the medians and the ratios are printed.
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/outfile.h"
#include "workbench/codegen/writer.h"

namespace {

constexpr size_t kZeilen = 200000;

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

double sekunden(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const std::string pfad = (std::filesystem::temp_directory_path() / "zolm_bench_codegen.c").string();
  const std::vector<std::string> zeilen = zeilen_bauen();
  gen::lauf_beginnen(21);

  /* the writer's output, once, for the references */
  std::string bytes;
  std::vector<std::string> ausgabezeilen;
  {
    static std::string* ziel = &bytes;
    const gen::Ausgabe sammeln = {nullptr, [](void*, const char* t, size_t n) { return ziel->append(t, n), 0; },
                                  nullptr};
    gen::ausgabe_setzen(gen::kAusgabeHaupt, &sammeln);
    for (const std::string& z : zeilen) gen::zeile_schreiben(z);
    gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr);
    for (size_t a = 0, e; (e = bytes.find('\n', a)) != std::string::npos; a = e + 1) {
      ausgabezeilen.push_back(bytes.substr(a, e - a + 1));
    }
  }

  std::vector<double> schreiber, boden, einzeln;
  for (int runde = 0; runde < 5; ++runde) {
    auto t = std::chrono::steady_clock::now();
    gen::Ausgabedatei d;
    const gen::Ausgabe a = gen::ausgabedatei_ausgabe(d);
    gen::ausgabedatei_oeffnen(d, pfad, true);
    gen::ausgabe_setzen(gen::kAusgabeHaupt, &a);
    for (const std::string& z : zeilen) gen::zeile_schreiben(z);
    gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr);
    if (gen::ausgabedatei_fertig(d) != 0) return 1;
    schreiber.push_back(sekunden(t));

    t = std::chrono::steady_clock::now();
    if (win::replace_file(pfad, bytes) != 0) return 1;
    boden.push_back(sekunden(t));

    t = std::chrono::steady_clock::now();
    const std::string temp = pfad + ".neu";
    const int fd = win::sopen(temp, win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC);
    for (const std::string& z : ausgabezeilen) win::write(fd, z.data(), z.size());
    win::sync(fd);
    win::close(fd);
    win::rename_file(temp, pfad);
    einzeln.push_back(sekunden(t));
  }
  std::filesystem::remove(pfad);
  const double s = median(schreiber), b = median(boden), e = median(einzeln);
  std::printf("lines %zu, output lines %zu, bytes %zu\n", zeilen.size(), ausgabezeilen.size(), bytes.size());
  std::printf("line-writer lines/s %.0f\n", static_cast<double>(zeilen.size()) / s);
  std::printf("floor(one-write) lines/s %.0f\n", static_cast<double>(zeilen.size()) / b);
  std::printf("write-per-line lines/s %.0f\n", static_cast<double>(zeilen.size()) / e);
  std::printf("ratio line-writer/floor %.2f (time), write-per-line/line-writer %.2f (time)\n", s / b, e / s);
  return 0;
}
