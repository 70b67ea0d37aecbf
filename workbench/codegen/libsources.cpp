/*
** The generator's sources over the libraries of a folder.
**
** Every request hands the engine's result pair to gen_ok1/gen_ok2 and
** answers 0 or the pair's first code, as sources.h describes.
*/
#include "workbench/codegen/libsources.h"

#include <algorithm>
#include <cstring>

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

/* The first free record of the header, read twice until both readings
** agree (a writer may be writing it at the same moment); 0 when the header
** is no header. */
long erster_freier(int fd) {
  char a[zdesc::kMacroRecordLength], b[zdesc::kMacroRecordLength];
  for (int versuch = 0; versuch < 100; ++versuch) {
    if (win::pread(fd, a, sizeof a, 0) != static_cast<long>(sizeof a) ||
        win::pread(fd, b, sizeof b, 0) != static_cast<long>(sizeof b))
      return 0;
    if (std::memcmp(a, b, sizeof a) != 0) continue;
    if (std::memcmp(a, "ZOLM1", 5) != 0) return 0;
    const long frei = zdesc::number8(a + 5);
    return frei > 0 ? frei : 0;
  }
  return 0;
}

/* Reads the window of the text file from record n on: the records up to
** the header's first free record, at most kTextFenster of them, or only
** kTextSprung when n does not follow the window before (a chain that jumps
** reads little; a run through the macros in their order reads large
** blocks with one call each, into the one buffer the run reuses). Records
** before a first free record once read are never written again, so the
** window stays true for the rest of the run, and a window that lies before
** the first free record known from an earlier window is read with the one
** call alone. Otherwise the header is read first; in a library opened
** shared the bytes from the header to the window's end are then read under
** one shared record lock, so that a record another program holds locked is
** not read while it writes it. False when such a lock is there, when n lies
** behind the first free record or a read fails: then the record is read on
** its own, under its own lock, as satz_lesen waits. */
bool fenster_lesen(Bibliotheken& b, long n) {
  const int fd = b.macros.fd;
  const long hoechstens = n == b.fenster_erster + b.fenster_anzahl ? kTextFenster : kTextSprung;
  const bool bekannt = n < b.frei_bekannt;
  const int64_t bis = static_cast<int64_t>(n - 1 + hoechstens) * zdesc::kMacroRecordLength;
  const bool geteilt = !bekannt && b.macros.options.share == 1;
  if (geteilt && win::lock_range(fd, 0, bis, false, false) != win::LOCK_GRANTED) return false;
  if (!bekannt) b.frei_bekannt = std::max(b.frei_bekannt, erster_freier(fd));
  const long anzahl = std::clamp(b.frei_bekannt - n, 0L, hoechstens);
  long gelesen = 0;
  if (anzahl > 0) {
    b.fenster.resize(static_cast<size_t>(anzahl) * zdesc::kMacroRecordLength);
    gelesen = win::pread(fd, b.fenster.data(), b.fenster.size(), static_cast<int64_t>(n - 1) * zdesc::kMacroRecordLength);
  }
  if (geteilt) win::unlock_range(fd, 0, bis);
  b.fenster_erster = n;
  b.fenster_anzahl = gelesen > 0 ? gelesen / zdesc::kMacroRecordLength : 0;
  return b.fenster_anzahl > 0;
}

/* Text record n (2 .. records in the file) where it lies in the window,
** the window read from n on when it does not hold it; nullptr when n lies
** behind the header's first free record or cannot be read that way (then
** the record is read on its own). */
const char* textsatz(Bibliotheken& b, long n) {
  if (n < b.fenster_erster || n >= b.fenster_erster + b.fenster_anzahl) {
    if (!fenster_lesen(b, n)) return nullptr;
  }
  return b.fenster.data() + static_cast<size_t>(n - b.fenster_erster) * zdesc::kMacroRecordLength;
}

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
** written over a string that is there or appended; *anzahl counts them. */
int macro_zeilen_lesen(Bibliotheken& b, const std::string& name32, std::vector<std::string>* zeilen, size_t* anzahl) {
  zdesc::MacroLibrary& m = b.macros;
  if (!m.open) return 0;
  zdesc::MacroEntry e;
  const std::string name = ohne_endblanks(name32);
  if (!verzeichnis_eintrag(b, name, &e)) {
    const zdesc::Status st = zdesc::macro_lookup(m, name, &e);
    antwort(st);
    if (st.missing()) return 0;
    if (!st.ok()) return -1;
  } else {
    antwort({});
  }
  if (e.first == 0) return 1;
  /* the records of the text file: known from the macros before, asked for
  ** again only when a chain goes beyond them (a writer appended meanwhile) */
  auto saetze_bis = [&](long n) {
    if (n > b.text_saetze && m.fd >= 0)
      b.text_saetze = static_cast<long>(win::file_size(m.fd) / zdesc::kMacroRecordLength);
    return n <= b.text_saetze;
  };
  const bool geteilt = m.options.share == 1;
  char einzeln[zdesc::kMacroRecordLength];
  long schritte = 0;
  for (long n = e.first; n != 0;) {
    if (n < 2 || !saetze_bis(n) || !saetze_bis(++schritte)) return -1;
    const char* satz = textsatz(b, n);
    if (!satz) {
      if (satz_lesen(m.fd, n, zdesc::kMacroRecordLength, einzeln, geteilt) != 0) return -1;
      satz = einzeln;
    }
    if (*anzahl < zeilen->size()) {
      /* a line of the macro before has the same length: its bytes are
      ** copied over, a copy of constant length */
      std::string& z = (*zeilen)[*anzahl];
      if (z.size() == static_cast<size_t>(zdesc::kMacroLineLength)) {
        std::memcpy(z.data(), satz + 8, zdesc::kMacroLineLength);
      } else {
        z.assign(satz + 8, zdesc::kMacroLineLength);
      }
    } else {
      zeilen->emplace_back(satz + 8, zdesc::kMacroLineLength);
    }
    ++*anzahl;
    /* the next number as the run's start read it, where it knows it */
    n = static_cast<size_t>(n) < b.folgesaetze.size() ? b.folgesaetze[static_cast<size_t>(n)] : zdesc::number8(satz);
    if (n < 0) return -1;
  }
  return 1;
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
int dlib_antwort(Bibliotheken& b, int k, std::string* satz) {
  for (;;) {
    const DateiSaetze& d = *b.dlib_datei;
    if (b.dlib_index < d.saetze.size()) {
      *satz = d.saetze[b.dlib_index];
      return antwort({});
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

int start(void* ctx, int bibliothek, int schluessel, const std::string& key, std::string* satz) {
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

int weiter(void* ctx, int bibliothek, std::string* satz) {
  Bibliotheken& b = von(ctx);
  const int k = b.schluessel[bibliothek];
  if (k == 0 || !zdesc::lib_is_open(bibliothek)) return nicht_offen();
  if (bibliothek == kZolmdlib && b.dlib_datei) {
    ++b.dlib_index;
    return dlib_antwort(b, k, satz);
  }
  return antwort(zdesc::lib_next(bibliothek, k, satz));
}

int oeffnen(void* ctx, int bibliothek, const std::string& pfad) {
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

int schliessen(void*, int bibliothek) { return antwort(zdesc::lib_close(bibliothek)); }

int schreiben(void* ctx, int bibliothek, const std::string& satz) {
  if (bibliothek == kZolmdlib) dlib_vergessen(von(ctx));
  return antwort(zdesc::lib_write(bibliothek, satz));
}

int loeschen(void* ctx, int bibliothek, const std::string& key1) {
  if (bibliothek == kZolmdlib) dlib_vergessen(von(ctx));
  return antwort(zdesc::lib_delete(bibliothek, key1));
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
  b.folgesaetze.clear();
  b.text_saetze = 0;
  b.frei_bekannt = 0;
  b.fenster.clear();
  b.fenster_erster = b.fenster_anzahl = 0;
  if (b.dlib_offen) zdesc::lib_close(kZolmdlib);
  b.dlib_offen = false;
  zdesc::macrolib_close(b.macros);
  for (int n : {kZolmprgm, kZolmprg2}) {
    if (zdesc::lib_is_open(n)) zdesc::lib_close(n);
  }
}

void verzeichnis_vorgeben(Bibliotheken& b, std::vector<zdesc::MacroEntry> eintraege,
                          std::vector<int32_t> folgesaetze) {
  dlib_vergessen(b);
  b.folgesaetze = std::move(folgesaetze);
  b.verzeichnis.reserve(eintraege.size());
  for (zdesc::MacroEntry& x : eintraege) b.verzeichnis.emplace(x.name, std::move(x));
  b.verzeichnis_gelesen = true;
  b.verzeichnis_vom_start = true;
}

Quellen bibliotheken_routinen(Bibliotheken& b) {
  return Quellen{&b, macro_lesen, start, weiter, oeffnen, schliessen, schreiben, loeschen};
}

}  // namespace gen
