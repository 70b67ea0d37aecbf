/*
** The generator's sources over the libraries of a folder.
**
** Every request answers the engine's result pair, as sources.h describes.
*/
#include "workbench/codegen/libsources.h"

#include <algorithm>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/savelog.h"

namespace gen {

namespace {

bool fehlt(const zdesc::Status& st) { return st.a == 1071 && st.b == 904; }

Antwort antwort(const zdesc::Status& st) { return {st.a, st.b}; }

Antwort nicht_offen() { return {1071, 902}; }

Bibliotheken& von(void* ctx) { return *static_cast<Bibliotheken*>(ctx); }

/* The directory record of a macro out of the directory read with one walk
** at the first request of a program (a generation only reads, so each
** macro costs no lookup of its own in the engine); false when the walk
** failed or the name is not among its records: the engine is asked. */
bool verzeichnis_eintrag(Bibliotheken& b, const std::string& name, zdesc::MacroEntry* e) {
  if (!b.verzeichnis_gelesen) {
    b.verzeichnis_gelesen = true;
    std::vector<zdesc::MacroEntry> eintraege;
    if (zdesc::macro_list(b.macros, &eintraege).ok()) {
      b.verzeichnis.reserve(eintraege.size());
      for (zdesc::MacroEntry& x : eintraege) b.verzeichnis.emplace(x.name, std::move(x));
    }
  }
  const auto it = b.verzeichnis.find(name);
  if (it == b.verzeichnis.end()) return false;
  *e = it->second;
  return true;
}

/* The lines of a macro from the anzahl-th element of zeilen on, each
** written over a string that is there or appended; *anzahl counts them.
** The text is read by the macro library's bulk reading (macrofile.h). */
int macro_zeilen_lesen(Bibliotheken& b, const std::string& name32, std::vector<std::string>* zeilen, size_t* anzahl) {
  zdesc::MacroLibrary& m = b.macros;
  if (!m.open) return 0;
  zdesc::MacroEntry e;
  const std::string name = ohne_endblanks(name32);
  if (!verzeichnis_eintrag(b, name, &e)) {
    const zdesc::Status st = zdesc::macro_lookup(m, name, &e);
    if (st.missing()) return 0;
    if (!st.ok()) return -1;
  }
  if (e.first == 0) return 1;
  zdesc::MacroError fehler;
  return zdesc::bulk_read_chain(m, b.macrotext, e.first, zeilen, anzahl, &fehler) == 0 ? 1 : -1;
}

/* The lines of a macro into zeilen, whose strings (the lines of the macro
** before) keep their memory: a line costs no allocation. */
int macro_lesen(void* ctx, const std::string& name32, std::vector<std::string>* zeilen) {
  size_t anzahl = 0;
  const int r = macro_zeilen_lesen(von(ctx), name32, zeilen, &anzahl);
  zeilen->resize(anzahl);
  return r;
}

/* The records of a file of ZOLMDLIB in key k, read with one walk the first
** time they are asked for. */
const DateiSaetze& dlib_datei(Bibliotheken& b, int k, const std::string& datei) {
  auto [it, neu] = b.dlib.try_emplace({k, datei});
  DateiSaetze& d = it->second;
  if (!neu) return d;
  std::string satz, schluessel;
  zdesc::Status st = zdesc::lib_start(kZolmdlib, k, datei + std::string(k == 1 ? 20 : 6, ' '), &satz, &schluessel);
  while (st.ok() && satz.compare(0, 8, datei) == 0) {
    d.saetze.push_back(satz);
    d.schluessel.push_back(schluessel);
    st = zdesc::lib_next(kZolmdlib, k, &satz, &schluessel);
  }
  if (st.ok()) {
    d.folgt = true;
    d.folgender_satz = satz;
    d.folgender_schluessel = schluessel;
  }
  d.ende = st;
  return d;
}

/* The record at the place of weiter, or the step into the next file (whose
** name is greater, so the steps end). */
Antwort dlib_antwort(Bibliotheken& b, int k, std::string* satz) {
  for (;;) {
    const DateiSaetze& d = *b.dlib_datei;
    if (b.dlib_index < d.saetze.size()) {
      *satz = d.saetze[b.dlib_index];
      return {};
    }
    if (!d.folgt) {
      b.dlib_datei = nullptr;
      return antwort(d.ende);
    }
    b.dlib_datei = &dlib_datei(b, k, d.folgender_satz.substr(0, 8));
    b.dlib_index = 0;
  }
}

void dlib_vergessen(Bibliotheken& b) {
  b.verzeichnis.clear();
  b.verzeichnis_gelesen = false;
  b.verzeichnis_vom_start = false;
  b.dlib.clear();
  b.dlib_datei = nullptr;
  b.dlib_index = 0;
}

Antwort start(void* ctx, int bibliothek, int schluessel, const std::string& key, std::string* satz) {
  if (!zdesc::lib_is_open(bibliothek)) return nicht_offen();
  Bibliotheken& b = von(ctx);
  b.schluessel[bibliothek] = schluessel;
  if (bibliothek == kZolmdlib) {
    b.dlib_datei = nullptr;
    if ((schluessel == 1 || schluessel == 2) && key.size() >= 8) {
      const DateiSaetze& d = dlib_datei(b, schluessel, key.substr(0, 8));
      b.dlib_datei = &d;
      b.dlib_index = static_cast<size_t>(std::lower_bound(d.schluessel.begin(), d.schluessel.end(), key) -
                                         d.schluessel.begin());
      return dlib_antwort(b, schluessel, satz);
    }
  }
  return antwort(zdesc::lib_start(bibliothek, schluessel, key, satz));
}

Antwort weiter(void* ctx, int bibliothek, std::string* satz) {
  Bibliotheken& b = von(ctx);
  const int k = b.schluessel[bibliothek];
  if (k == 0 || !zdesc::lib_is_open(bibliothek)) return nicht_offen();
  if (bibliothek == kZolmdlib && b.dlib_datei) {
    ++b.dlib_index;
    return dlib_antwort(b, k, satz);
  }
  return antwort(zdesc::lib_next(bibliothek, k, satz));
}

Antwort oeffnen(void* ctx, int bibliothek, const std::string& pfad) {
  Bibliotheken& b = von(ctx);
  if (bibliothek == kZolmprgm && b.verzeichnis_vom_start) {
    /* the first program: the directory of the run's start is its own */
    b.verzeichnis_vom_start = false;
    b.dlib.clear();
    b.dlib_datei = nullptr;
    b.dlib_index = 0;
  } else if (bibliothek == kZolmprgm) {
    dlib_vergessen(b);
  }
  const size_t trenner = pfad.find_last_of("/\\");
  zdesc::OpenOptions o;
  o.share = b.beschreibung_teilen;
  o.create = false;
  o.physical = trenner == std::string::npos ? pfad : pfad.substr(trenner + 1);
  const std::string ordner = trenner == std::string::npos ? std::string() : pfad.substr(0, trenner + 1);
  const zdesc::LibraryDef* def = zdesc::library_def(bibliothek == kZolmprg2 ? zdesc::kZOLMPRG2 : zdesc::kZOLMPRGM);
  return antwort(zdesc::lib_open(bibliothek, *def, ordner, o));
}

Antwort schliessen(void*, int bibliothek) { return antwort(zdesc::lib_close(bibliothek)); }

Antwort schreiben(void* ctx, int bibliothek, const std::string& satz) {
  if (bibliothek == kZolmdlib) dlib_vergessen(von(ctx));
  return antwort(zdesc::lib_write(bibliothek, satz));
}

Antwort loeschen(void* ctx, int bibliothek, const std::string& key1) {
  if (bibliothek == kZolmdlib) dlib_vergessen(von(ctx));
  return antwort(zdesc::lib_delete(bibliothek, key1));
}

/* The changes of one step of the generation in one save (save log): all
** of them or none. */
Antwort einheit(void* ctx, int bibliothek, const std::vector<std::string>& schreiben,
                const std::vector<std::string>& loeschen) {
  if (bibliothek == kZolmdlib) dlib_vergessen(von(ctx));
  /* the program's lock first, the one its editors hold: a program that
  ** another workbench changes is not written into */
  zdesc::Journal j;
  j.n = bibliothek;
  return antwort(zdesc::save_whole_held(j, zdesc::prog_key(0, "PB"), false, schreiben, loeschen));
}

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
  dlib_vergessen(b);
  zdesc::bulk_reader_reset(b.macrotext);
  if (b.dlib_offen) zdesc::lib_close(kZolmdlib);
  b.dlib_offen = false;
  zdesc::macrolib_close(b.macros);
  for (int n : {kZolmprgm, kZolmprg2}) {
    if (zdesc::lib_is_open(n)) zdesc::lib_close(n);
  }
}

void verzeichnis_vorgeben(Bibliotheken& b, std::vector<zdesc::MacroEntry> eintraege,
                          const zdesc::MacroLibrary* gepruefte) {
  dlib_vergessen(b);
  if (gepruefte) zdesc::bulk_reader_share(b.macrotext, *gepruefte);
  b.verzeichnis.reserve(eintraege.size());
  for (zdesc::MacroEntry& x : eintraege) b.verzeichnis.emplace(x.name, std::move(x));
  b.verzeichnis_gelesen = true;
  b.verzeichnis_vom_start = true;
}

void macros_geschrieben(Bibliotheken& b) {
  b.verzeichnis.clear();
  b.verzeichnis_gelesen = false;
}

Quellen bibliotheken_routinen(Bibliotheken& b) {
  return Quellen{
      .ctx = &b,
      .macro_lesen = macro_lesen,
      .start = start,
      .weiter = weiter,
      .oeffnen = oeffnen,
      .schliessen = schliessen,
      .schreiben = schreiben,
      .loeschen = loeschen,
      .einheit = einheit,
  };
}

}  // namespace gen
