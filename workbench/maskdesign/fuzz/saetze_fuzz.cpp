/*
** Fuzz target: loading a mask from records of any content. The first two
** bytes give the mask's height and width; the rest is cut into records of
** 231 bytes whose first byte chooses the record type (BS, B2, B3, KT, AT,
** HE, IN, RO). The records go in by key, as a library holds them. The state
** built from them must keep its invariants, and saving and loading again
** must reach a fixed point after the first round (which turns numbers that
** are no numbers into digits).
*/
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/maskensaetze.h"

using namespace zmask;

namespace {

/* Records by key 1, as a library holds them: one per key, in key order. */
std::vector<std::string> nach_schluessel(const std::vector<std::string>& saetze) {
  const zdesc::LibraryDef& d = *zdesc::library_def(zdesc::kZOLMPRGM);
  std::map<std::string, std::string> m;
  for (const std::string& s : saetze) m[zdesc::key_of(d, s, 1)] = s;
  std::vector<std::string> v;
  for (const auto& [k, s] : m) v.push_back(s);
  return v;
}

void aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze) {
  zeilen_aufbauen(z, saetze);
  boxen_aufbauen(z, saetze);
  felder_aufbauen(z, saetze);
  rollbereich_aufbauen(z, saetze);
}

void invarianten(const Maskenzustand& z) {
  for (int r = 1; r <= zeilen_bis(z); ++r) {
    if (z.maskenzeile[r].size() != static_cast<size_t>(z.spaltenzahl)) abort();
  }
  if (z.feldanzahl < 0 || z.feldanzahl > kFelderMax || z.boxanzahl < 0 || z.boxanzahl > kBoxenMax) abort();
  for (int k = 1; k <= z.feldanzahl; ++k) {
    const size_t n = z.at_texte[k].size();
    if (n < static_cast<size_t>(zdesc::kAtText) || n > static_cast<size_t>(zdesc::kAtTextMax)) abort();
  }
  for (int b = 1; b <= z.boxanzahl; ++b) {
    zdesc::BoxRect r;
    if (!zdesc::box_rect(z.box[b], &r)) abort();
  }
}

/* What saving z writes, every field marked as the save pass marks it. */
std::vector<std::string> gespeichert(Maskenzustand z) {
  for (int k = 1; k <= z.feldanzahl; ++k) at_set_mark(z.at_texte[k], 'X');
  std::vector<std::string> v = zeilen_saetze(z);
  for (const auto& s : boxen_saetze(z)) v.push_back(s);
  for (const auto& s : feld_saetze(z)) v.push_back(s);
  return nach_schluessel(v);
}

void gleich(const Maskenzustand& a, const Maskenzustand& b) {
  for (int r = 1; r <= a.zeilenzahl; ++r) {
    if (a.maskenzeile[r] != b.maskenzeile[r]) abort();
  }
  if (a.boxanzahl != b.boxanzahl || a.feldanzahl != b.feldanzahl) abort();
  for (int i = 1; i <= a.boxanzahl; ++i) {
    if (a.box[i] != b.box[i]) abort();
  }
  for (int i = 1; i <= a.feldanzahl; ++i) {
    if (a.at_texte[i] != b.at_texte[i]) abort();
  }
}

Maskenzustand* neu(int hoehe, int breite) {
  auto* z = new Maskenzustand;
  z->maskennr = 1;
  z->masken_hoehe = hoehe;
  z->masken_breite = breite;
  masse_setzen(*z);
  z->auto_reihenfolge = "N";
  return z;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool still = [] {
    zdesc::Hooks h = zdesc::hooks_defaults();
    h.error_box = [](const char*) {};
    zdesc::hooks = h;
    return true;
  }();
  (void)still;
  if (size < 2) return 0;
  static const char* const kTypen[] = {"BS", "B2", "B3", "KT", "AT", "HE", "IN", "RO"};
  const int hoehe = 1 + data[0] % 120, breite = 1 + data[1] * 2;
  std::vector<std::string> saetze;
  for (size_t p = 2; p < size; p += 231) {
    std::string s(reinterpret_cast<const char*>(data + p), std::min<size_t>(231, size - p));
    s.resize(231, ' ');
    const char* typ = kTypen[static_cast<unsigned char>(s[0]) % 8];
    s.replace(0, 5, std::string("001") + typ);
    saetze.push_back(s);
  }
  std::unique_ptr<Maskenzustand> a(neu(hoehe, breite)), b(neu(hoehe, breite)), c(neu(hoehe, breite));
  aufbauen(*a, nach_schluessel(saetze));
  invarianten(*a);
  a->auto_reihenfolge = "N";
  aufbauen(*b, gespeichert(*a));
  invarianten(*b);
  b->auto_reihenfolge = "N";
  aufbauen(*c, gespeichert(*b));
  gleich(*b, *c);
  return 0;
}
