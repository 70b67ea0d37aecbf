/*
** The tree view with 5,000 items: GR_TREEVIEW (NOWAIT) builds the tree
** from 5,000 lines "level;picture;text" and GR_TREEVIEW_INSERT adds 1,000
** persons by path, against the same lines parsed into a plain vector and
** the same insertions into it. Rounds alternate; the medians and their
** ratio are printed with the load and this process's CPU time. The bench
** checks that both hold 6,000 items at the end and exits 1 otherwise.
**
**   build/bin/bench-treeview [--rounds R]      (5)
*/
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench.h"

#include "core/levels.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "testsupport/start.h"
#include "zolm.h"

namespace {

constexpr int kFirmen = 50, kPersonen = 99, kNeu = 1000;

double now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/* The root, 50 companies and 99 persons each: 5,000 lines. */
std::vector<std::string> lines() {
  std::vector<std::string> z{"0;;Ansprechpartner"};
  for (int f = 1; f <= kFirmen; ++f) {
    z.push_back("1;;Firma " + std::to_string(f));
    for (int p = 1; p <= kPersonen; ++p) z.push_back("2;;Person " + std::to_string(f) + "." + std::to_string(p));
  }
  return z;
}

int sprung = 0;
int makros(int) { return 1; }

/* A string variable holding the text (no temporary of the run time's ring,
** which a statement releases). */
STRING text(const std::string& t) {
  STRING s = __hinit(static_cast<int>(t.size()) + 1);
  zolm::assign_text(s, t.data(), static_cast<int>(t.size()));
  return s;
}

/* The tree: created, 1,000 persons inserted below companies by path; the
** item count afterwards. */
long tree_round(const std::vector<std::string>& z) {
  static std::vector<STRING> rows;
  if (rows.empty()) {
    rows.push_back(nullptr);
    for (const std::string& t : z) rows.push_back(text(t));
  }
  static STRING titel = text("Baum"), leer = text(""), trenner = text(";");
  if (__trview(&sprung, nullptr, makros, 0, 0, 0, rows.data(), titel, static_cast<long>(z.size()), leer, trenner, 15,
               50, 16, 16, 1, 0) != 0)
    return -1;
  static STRING pfad = __hinit(64), neu = __hinit(64);
  for (int i = 0; i < kNeu; ++i) {
    const std::string p = "Ansprechpartner;Firma " + std::to_string(i % kFirmen + 1);
    const std::string n = "2;;Neu " + std::to_string(i);
    zolm::assign_text(pfad, p.data(), static_cast<int>(p.size()));
    zolm::assign_text(neu, n.data(), static_cast<int>(n.size()));
    if (__treeview_insert_item(pfad, neu) != 0) return -1;
  }
  long n = 0;
  __treeview_get_table(nullptr, 0, &n);
  __wclear();
  return n;
}

struct Item {
  int stufe;
  std::string bild, text;
};

/* The same lines in a vector: parsed, the company found by its text, the
** person put after the company's last person. */
long vector_round(const std::vector<std::string>& z) {
  std::vector<Item> v;
  v.reserve(z.size());
  for (const std::string& t : z) {
    const size_t a = t.find(';'), b = t.find(';', a + 1);
    v.push_back(Item{std::atoi(t.c_str()), t.substr(a + 1, b - a - 1), t.substr(b + 1)});
  }
  for (int i = 0; i < kNeu; ++i) {
    const std::string firma = "Firma " + std::to_string(i % kFirmen + 1);
    size_t k = 0;
    while (k < v.size() && !(v[k].stufe == 1 && v[k].text == firma)) ++k;
    size_t e = k + 1;
    while (e < v.size() && v[e].stufe > 1) ++e;
    v.insert(v.begin() + static_cast<long>(e), Item{2, "", "Neu " + std::to_string(i)});
  }
  return static_cast<long>(v.size());
}

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-treeview [--rounds R]"};
  o.nur({"--rounds"});
  const int rounds = o.zahl("--rounds", 5);
  bench::start();
  win::set_env("ZOLM_DISPLAY", "headless");
  zolm_test::programm_einmal_starten("/opt/zolm/bench-treeview");
  windmax = 50;
  const std::vector<std::string> z = lines();
  const long soll = static_cast<long>(z.size()) + kNeu;
  std::vector<double> baum, vektor;
  const double cpu0 = bench::cpu();
  for (int r = 0; r < rounds; ++r) {
    double t = now_ms();
    const long nb = tree_round(z);
    baum.push_back(now_ms() - t);
    t = now_ms();
    const long nv = vector_round(z);
    vektor.push_back(now_ms() - t);
    bench::pruefen(nb == soll && nv == soll, "%ld items in the tree, %ld in the vector, %ld expected", nb, nv, soll);
  }
  const double mb = median(baum), mv = median(vektor);
  std::printf("tree 5000 items + 1000 insertions: %.1f ms (median of %d)\n", mb, rounds);
  std::printf("vector of the same lines:          %.2f ms\n", mv);
  std::printf("ratio tree/vector %.1f, CPU of the rounds %.2f s\n", mb / mv, bench::cpu() - cpu0);
  bench::urteil("the tree and the vector held all %ld items in every round", soll);
  return 0;
}
