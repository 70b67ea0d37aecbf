/*
** The work file of the print field list "Druck-Felder": the library
** ZOLMHREP (logical file 11), one record per list line (line number, field
** number, field name, sum flag, group change, heading), while the list is
** edited.
**
** Each use gets a folder of its own in the temporary folder: a file of a
** unique name is made exclusively, and its name with ".d" becomes the
** folder (mkdir fails on a folder that exists, so no two workbenches share
** one). The library is created in it; removing the work file deletes only
** what lies in that folder, the folder and the name file, all made here.
** The name begins with "zolmhrep", the process id and "_": a work file
** that a workbench ended in the middle left is removed by the next start
** (arbeitsdateien_aufraeumen) once its process is gone.
*/
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "workbench/appgen/generator.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/shell/frame.h"

namespace zappgen {

namespace {

const zdesc::LibraryDef& hrep() { return *zdesc::library_def(zdesc::kZOLMHREP); }

const std::string kPraefix = "zolmhrep";

/* The files of a work file's folder, the folder and its name file removed
** (name: the name file's path). */
void ordner_entfernen(const std::string& name) {
  const std::string ordner = name + ".d";
  if (win::is_directory(ordner)) {
    for (const win::DirEntry& e : win::find_files(ordner, "*")) win::remove_file(ordner + "/" + e.name);
    win::remove_directory(ordner);
  }
  if (win::file_exists(name) && !win::is_directory(name)) win::remove_file(name);
}

std::string zeilenschluessel(int zeile) {
  std::string satz = zdesc::clear_record(hrep());
  zdesc::set_number(hrep(), satz, "column", zeile);
  return zdesc::key_of(hrep(), satz, 1);
}

}  // namespace

std::string arbeitsdatei_anlegen(Arbeitsdatei& a, const std::vector<Druckfeld>& felder) {
  a = Arbeitsdatei{};
  std::string name;
  const int fd = win::make_temp_file(name, kPraefix + std::to_string(win::current_process_id()) + "_");
  if (fd < 0) return "WRITE ZOLMHREP";
  win::close(fd);
  a.name = name;
  if (win::make_directory(name + ".d") != 0) {
    win::remove_file(name);
    a.name.clear();
    return "WRITE ZOLMHREP";
  }
  a.ordner = name + ".d";
  zdesc::OpenOptions o;
  o.share = 2;
  if (!zdesc::lib_open(zdesc::kZOLMHREP, hrep(), a.ordner, o).ok()) {
    arbeitsdatei_entfernen(a);
    return "WRITE ZOLMHREP";
  }
  a.offen = true;
  a.zeilen = static_cast<int>(felder.size());
  for (int i = 1; i <= a.zeilen; ++i) {
    if (!druckzeile_schreiben(i, felder[static_cast<size_t>(i - 1)]).empty()) return "WRITE ZOLMHREP";
  }
  return {};
}

std::string druckzeile_schreiben(int zeile, const Druckfeld& f) {
  std::string satz = zdesc::clear_record(hrep());
  zdesc::set_number(hrep(), satz, "column", zeile);
  zdesc::set_number(hrep(), satz, "sequence", f.nr);
  zdesc::set(hrep(), satz, "field", f.name);
  zdesc::set(hrep(), satz, "sum", f.summe);
  zdesc::set(hrep(), satz, "group", f.gruppe);
  zdesc::set(hrep(), satz, "heading", f.ueberschrift);
  return zdesc::lib_write(zdesc::kZOLMHREP, satz).ok() ? std::string() : "WRITE ZOLMHREP";
}

bool druckzeile_lesen(int zeile, Druckfeld* f) {
  std::string satz;
  if (!zdesc::lib_read(zdesc::kZOLMHREP, 1, zeilenschluessel(zeile), &satz).ok()) return false;
  *f = Druckfeld{};
  f->nr = std::atoi(zdesc::get(hrep(), satz, "sequence").c_str());
  f->name = zshell::ohne_blanks(zdesc::get(hrep(), satz, "field"));
  f->summe = zshell::ohne_blanks(zdesc::get(hrep(), satz, "sum"));
  f->gruppe = zshell::ohne_blanks(zdesc::get(hrep(), satz, "group"));
  f->ueberschrift = zshell::ohne_blanks_hinten(zdesc::get(hrep(), satz, "heading"));
  if (f->name.empty()) *f = Druckfeld{};
  return true;
}

std::vector<Druckfeld> druckliste_lesen(const Arbeitsdatei& a) {
  std::vector<Druckfeld> liste;
  for (int i = 1; i <= a.zeilen; ++i) {
    Druckfeld f;
    if (druckzeile_lesen(i, &f) && !f.name.empty()) liste.push_back(f);
  }
  liste.resize(static_cast<size_t>(a.zeilen));
  return liste;
}

int druckfeld_belegt(const Arbeitsdatei& a, const std::string& name, int zeile) {
  for (int i = 1; i <= a.zeilen; ++i) {
    Druckfeld f;
    if (i != zeile && druckzeile_lesen(i, &f) && f.name == name) return i;
  }
  return 0;
}

void arbeitsdatei_entfernen(Arbeitsdatei& a) {
  if (a.offen) zdesc::lib_close(zdesc::kZOLMHREP);
  if (!a.ordner.empty()) {
    for (const win::DirEntry& e : win::find_files(a.ordner, "*")) win::remove_file(a.ordner + "/" + e.name);
    win::remove_directory(a.ordner);
  }
  if (!a.name.empty()) win::remove_file(a.name);
  a = Arbeitsdatei{};
}

void arbeitsdateien_aufraeumen() {
  const std::string tmp = win::temp_directory();
  for (const win::DirEntry& e : win::find_files(tmp, kPraefix + "*")) {
    std::string name = e.name;
    if (name.size() > 2 && name.compare(name.size() - 2, 2, ".d") == 0) name.resize(name.size() - 2);
    const size_t strich = name.find('_', kPraefix.size());
    const std::string pid = name.substr(kPraefix.size(), strich == std::string::npos ? 0 : strich - kPraefix.size());
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const int p = std::atoi(pid.c_str());
    if (p == win::current_process_id() || win::process_running(p)) continue;
    ordner_entfernen(tmp + "/" + name);
  }
}

}  // namespace zappgen
