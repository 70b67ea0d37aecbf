/*
** The generator's sources over the libraries of a folder.
**
** Every request hands the engine's result pair to gen_ok1/gen_ok2 and
** answers 0 or the pair's first code, as sources.h describes.
*/
#include "workbench/codegen/libsources.h"

#include <algorithm>

#include "platform/kernel.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"

namespace gen {

namespace {

bool fehlt(const zdesc::Status& st) { return st.a == 1071 && st.b == 904; }

int antwort(const zdesc::Status& st) {
  gen_ok1 = st.a;
  gen_ok2 = st.b;
  return st.ok() ? 0 : (st.a != 0 ? st.a : 1);
}

int nicht_offen() { return antwort({1071, 902}); }

Bibliotheken& von(void* ctx) { return *static_cast<Bibliotheken*>(ctx); }

/* The next record number at the start of a text record: 8 digits, or
** blanks for none; -1 for anything else. */
long naechster(const char* satz) {
  if (std::all_of(satz, satz + 8, [](char c) { return c == ' '; })) return 0;
  if (!std::all_of(satz, satz + 8, [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::atol(std::string(satz, 8).c_str());
}

int macro_lesen(void* ctx, const std::string& name32, std::vector<std::string>* zeilen) {
  zdesc::MacroLibrary& m = von(ctx).macros;
  if (!m.open) return 0;
  zdesc::MacroEntry e;
  const zdesc::Status st = zdesc::macro_lookup(m, ohne_endblanks(name32), &e);
  antwort(st);
  if (st.missing()) return 0;
  if (!st.ok()) return -1;
  const long saetze = m.fd >= 0 ? static_cast<long>(win::file_size(m.fd) / zdesc::kMacroRecordLength) : 0;
  const bool geteilt = m.options.share == 1;
  long schritte = 0;
  for (long n = e.first; n != 0;) {
    if (n < 2 || n > saetze || ++schritte > saetze) return -1;
    char satz[zdesc::kMacroRecordLength];
    if (satz_lesen(m.fd, n, zdesc::kMacroRecordLength, satz, geteilt) != 0) return -1;
    zeilen->emplace_back(satz + 8, zdesc::kMacroLineLength);
    n = naechster(satz);
    if (n < 0) return -1;
  }
  return 1;
}

int start(void* ctx, int bibliothek, int schluessel, const std::string& key, std::string* satz) {
  if (!zdesc::lib_is_open(bibliothek)) return nicht_offen();
  von(ctx).schluessel[bibliothek] = schluessel;
  return antwort(zdesc::lib_start(bibliothek, schluessel, key, satz));
}

int weiter(void* ctx, int bibliothek, std::string* satz) {
  const int k = von(ctx).schluessel[bibliothek];
  if (k == 0 || !zdesc::lib_is_open(bibliothek)) return nicht_offen();
  return antwort(zdesc::lib_next(bibliothek, k, satz));
}

int oeffnen(void* ctx, int bibliothek, const std::string& pfad) {
  const size_t trenner = pfad.find_last_of("/\\");
  zdesc::OpenOptions o;
  o.share = von(ctx).beschreibung_teilen;
  o.create = false;
  o.physical = trenner == std::string::npos ? pfad : pfad.substr(trenner + 1);
  const std::string ordner = trenner == std::string::npos ? std::string() : pfad.substr(0, trenner + 1);
  const zdesc::LibraryDef* def = zdesc::library_def(bibliothek == kZolmprg2 ? zdesc::kZOLMPRG2 : zdesc::kZOLMPRGM);
  return antwort(zdesc::lib_open(bibliothek, *def, ordner, o));
}

int schliessen(void*, int bibliothek) { return antwort(zdesc::lib_close(bibliothek)); }

int schreiben(void*, int bibliothek, const std::string& satz) { return antwort(zdesc::lib_write(bibliothek, satz)); }

int loeschen(void*, int bibliothek, const std::string& key1) { return antwort(zdesc::lib_delete(bibliothek, key1)); }

}  // namespace

zdesc::Status bibliotheken_oeffnen(Bibliotheken& b, const std::string& ordner, int teilen) {
  bibliotheken_schliessen(b);
  b.ordner = ordner;
  b.teilen = teilen;
  zdesc::OpenOptions o;
  o.share = teilen;
  o.create = false;
  o.write = false;
  zdesc::Status st = zdesc::lib_open(kZolmdlib, *zdesc::library_def(zdesc::kZOLMDLIB), ordner, o);
  if (!st.ok() && !fehlt(st)) return st;
  b.dlib_offen = st.ok();
  zdesc::MacroOptions mo;
  mo.share = teilen;
  mo.write = false;
  st = zdesc::macrolib_open(b.macros, ordner, mo);
  if (!st.ok() && !fehlt(st)) {
    bibliotheken_schliessen(b);
    return st;
  }
  return {};
}

void bibliotheken_schliessen(Bibliotheken& b) {
  if (b.dlib_offen) zdesc::lib_close(kZolmdlib);
  b.dlib_offen = false;
  zdesc::macrolib_close(b.macros);
  for (int n : {kZolmprgm, kZolmprg2}) {
    if (zdesc::lib_is_open(n)) zdesc::lib_close(n);
  }
}

Quellen bibliotheken_routinen(Bibliotheken& b) {
  return Quellen{&b, macro_lesen, start, weiter, oeffnen, schliessen, schreiben, loeschen};
}

}  // namespace gen
