/*
** The checks of the control attribute form (attributpruefung.h).
*/
#include "workbench/dialogedit/attributpruefung.h"
#include "workbench/shell/frame.h"

#include <cstdlib>

#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/dialogedit/dialogsaetze.h"
#include "workbench/maskdesign/pruefung.h"
#include "workbench/shell/funktionen.h"

namespace zdial {

namespace {

Befund fehler(int nummer, int spalte = 0) {
  Befund b;
  b.fehler = true;
  b.text = zmask::pruef_text(nummer);
  b.spalte = spalte;
  return b;
}

bool ziffer(char c) { return c >= '0' && c <= '9'; }

/* The ZOLMDLIB record of file and item. */
bool dlib_satz(const std::string& datei, const std::string& item) {
  std::string satz;
  // Key 1 is the file name at 8 characters followed by the item at 20, 28 in all; only the
  // presence of the record counts, its text is dropped.
  return zdesc::lib_read(zdesc::kZOLMDLIB, 1, zshell::auf_laenge(8, datei) + zshell::auf_laenge(20, item), &satz).ok();
}

}  // namespace

Befund reihenfolge_pruefen(const zmask::Maskenzustand& z, const std::string& link, int reihenfolge) {
  if (reihenfolge == 0) return fehler(1);
  // Two digits of sub-number and three of line read as one number: "01" and "005" give 1005. The
  // control's own entry has the same number and is skipped below, so keeping its present order
  // number is no clash.
  const long hier = std::atol(link.substr(0, 5).c_str());
  for (int i = 1; i <= z.feldanzahl; ++i) {
    const std::string e = zshell::auf_laenge(8, z.at_texte[i]);
    if (std::atol(e.substr(0, 5).c_str()) >= hier) continue;
    if (std::atoi(e.substr(5, 3).c_str()) == reihenfolge) return fehler(2);
  }
  return {};
}

Befund indexdatei_pruefen(const std::string& datei) {
  if (zdesc::is_blank(datei)) return {};
  std::string satz;
  const zdesc::Status st = zdesc::lib_start(zdesc::kZOLMDLIB, 1, zshell::auf_laenge(8, datei) + std::string(20, ' '), &satz);
  // The start can land on the record of a following file when this one has none, so the name in
  // the record found is compared as well.
  if (!st.ok() || satz.compare(0, 8, zshell::auf_laenge(8, datei)) != 0) return fehler(13);
  return {};
}

Befund feldname_pruefen(const std::string& datei, const std::string& name0) {
  if (zdesc::is_blank(name0)) return fehler(14);
  const bool mit_datei = !zdesc::is_blank(datei);
  std::string n = zshell::ohne_blanks_hinten(name0);
  const size_t klammer = n.find('(');
  // "A$(12)" passes the digits 1 and 2 and is shortened to "A$" for the character checks; "A$(1x)"
  // stops at index 4 and reports column 5.
  if (klammer != std::string::npos) {
    if (n.back() != ')') return fehler(15, static_cast<int>(n.size()));
    for (size_t i = klammer + 1; i + 1 < n.size(); ++i)
      if (!ziffer(n[i])) return fehler(16, static_cast<int>(i) + 1);
    n.resize(klammer);
  }
  for (size_t j = 0; j < n.size(); ++j) {
    const char c = n[j];
    // The period belongs to variables and the underscore to fields of a file; "$" is accepted as
    // the last character alone.
    const bool gut = ziffer(c) || (c >= 'A' && c <= 'Z') || (c == '.' && !mit_datei) || (c == '_' && mit_datei) ||
                     (c == '$' && j + 1 == n.size());
    if (!gut) return fehler(18, static_cast<int>(j) + 1);
  }
  if (n.empty() || n.back() != '$') return fehler(19);
  if (!mit_datei) return {};
  if (!dlib_satz(datei, "#TYP")) {
    Befund b = fehler(22);
    b.sofort = true;
    return b;
  }
  // Looked up under the name as entered, parentheses included, not under the shortened n.
  if (!dlib_satz(datei, zshell::ohne_blanks_hinten(name0))) return fehler(23);
  return {};
}

Befund schluessel_pruefen(const std::string& datei, const std::string& schluessel) {
  std::string k = schluessel;
  // For an all-blank key the search gives npos; the minimum turns that into the full length, so
  // the key becomes empty and is accepted.
  k.erase(0, std::min(k.size(), k.find_first_not_of(' ')));
  k = zshell::ohne_blanks_hinten(k);
  if (k.empty()) return {};
  // Key items carry two digits: "3" is looked up as "#K03", "12" as "#K12".
  if (!dlib_satz(datei, (k.size() == 1 ? "#K0" : "#K") + k)) return fehler(31);
  return {};
}

Befund macroname_pruefen(const std::string& name) {
  const int stelle = zdesc::macro_name_fault(zshell::ohne_blanks_hinten(name));
  return stelle > 0 ? fehler(32, stelle) : Befund{};
}

}  // namespace zdial
