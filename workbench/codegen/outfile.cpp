/*
** Generated files written through a buffer, whole or plain.
*/
#include "workbench/codegen/outfile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/kernel.h"

namespace gen {

void Haltestueck::Freigabe::operator()(char* p) const { std::free(p); }

namespace {

int letzter_fehler() { return win::last_error() != 0 ? win::last_error() : win::ERR_IO; }

constexpr size_t kHaltestueck = size_t{2} << 20;

/* A new last piece of at least n bytes for the held file d; false without
** memory. */
bool neues_stueck(Ausgabedatei& d, size_t n) {
  const size_t groesse = (n + kHaltestueck - 1) / kHaltestueck * kHaltestueck;
  char* p = static_cast<char*>(std::aligned_alloc(kHaltestueck, groesse));
  if (!p) return false;
  win::advise_huge_pages(p, groesse);
  d.teile.push_back(Haltestueck{std::unique_ptr<char[], Haltestueck::Freigabe>(p), 0, groesse});
  return true;
}

/* The held file's field: the room left in its last piece. */
void feld_setzen(Ausgabedatei& d) {
  Haltestueck& t = d.teile.back();
  d.feld = t.daten.get() + t.belegt;
  d.feldgroesse = t.groesse - t.belegt;
  d.belegt = 0;
}

/* Takes what the held file d wrote into its field into its last piece. */
void feld_uebernehmen(Ausgabedatei& d) {
  if (!d.teile.empty()) d.teile.back().belegt += d.belegt;
  d.belegt = 0;
}

/* The same, and room for a buffer's worth behind it in the field (in a new
** piece when the last one has less left). */
int feld_weiterruecken(Ausgabedatei& d) {
  feld_uebernehmen(d);
  if ((d.teile.empty() || d.teile.back().groesse - d.teile.back().belegt < kAusgabepuffer) &&
      !neues_stueck(d, kHaltestueck))
    return win::ERR_NOMEM;
  feld_setzen(d);
  return 0;
}

/* Keeps n bytes (more than a buffer) behind what the held file d holds,
** its field taken in before: in the room left in its last piece, the rest
** in a new piece. */
int halten(Ausgabedatei& d, const char* text, size_t n) {
  while (n > 0) {
    if ((d.teile.empty() || d.teile.back().belegt == d.teile.back().groesse) && !neues_stueck(d, n))
      return win::ERR_NOMEM;
    Haltestueck& t = d.teile.back();
    const size_t m = std::min(n, t.groesse - t.belegt);
    std::memcpy(t.daten.get() + t.belegt, text, m);
    t.belegt += m;
    text += m;
    n -= m;
  }
  feld_setzen(d);
  return 0;
}

/* Writes n bytes to the file, or for a held file keeps a copy of them. */
int direkt_schreiben(Ausgabedatei& d, const char* text, size_t n) {
  if (d.gehalten) return halten(d, text, n);
  while (n > 0) {
    win::set_last_error(0);
    const long w = win::write(d.fd, text, n);
    if (w <= 0) return letzter_fehler();
    text += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

int schreiben_ueber(void* ctx, const char* text, size_t n) {
  return ausgabedatei_schreiben(*static_cast<Ausgabedatei*>(ctx), text, n);
}

int flush_ueber(void* ctx) { return ausgabedatei_flush(*static_cast<Ausgabedatei*>(ctx)); }

char* platz_ueber(void* ctx, size_t n) { return ausgabedatei_platz(*static_cast<Ausgabedatei*>(ctx), n); }

/* Removes the temporary files "pfad.~<pid>" that runs which were killed
** left behind: those whose process no longer exists. */
void reste_entfernen(const std::string& pfad) {
  const size_t schnitt = pfad.find_last_of("/\\");
  const std::string ordner = schnitt == std::string::npos ? "." : pfad.substr(0, schnitt == 0 ? 1 : schnitt);
  const std::string vorne = (schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1)) + ".~";
  for (const win::DirEntry& e : win::find_files(ordner, vorne + "*")) {
    const std::string pid = e.name.substr(std::min(vorne.size(), e.name.size()));
    if (e.is_dir || e.name.compare(0, vorne.size(), vorne) != 0 || pid.empty() || pid.size() > 9 ||
        pid.find_first_not_of("0123456789") != std::string::npos)
      continue;
    if (!win::process_running(std::stoi(pid)) && win::last_error() == win::ERR_SRCH)
      win::remove_file(ordner + "/" + e.name);
  }
}

}  // namespace

int ausgabedatei_oeffnen(Ausgabedatei& d, const std::string& pfad, bool ganz) {
  ausgabedatei_verwerfen(d);
  d.pfad = pfad;
  if (ganz) reste_entfernen(pfad);
  d.temp = ganz ? pfad + ".~" + std::to_string(win::current_process_id()) : std::string();
  d.puffer.resize(kAusgabepuffer);
  d.feld = d.puffer.data();
  d.feldgroesse = kAusgabepuffer;
  d.belegt = 0;
  d.fehler = 0;
  win::set_last_error(0);
  d.fd = win::sopen(ganz ? d.temp : pfad, win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC, win::SH_DENYWR);
  if (d.fd >= 0) return 0;
  d.fehler = letzter_fehler();
  d.temp.clear();
  return d.fehler;
}

int ausgabedatei_oeffnen_gehalten(Ausgabedatei& d, const std::string& pfad) {
  const int e = ausgabedatei_oeffnen(d, pfad, false);
  d.gehalten = e == 0;
  if (d.gehalten) {
    /* the bytes go straight into the pieces: the field gets its room at
    ** the first write */
    d.puffer = std::vector<char>();
    d.feld = nullptr;
    d.feldgroesse = 0;
  }
  return e;
}

bool ausgabedatei_offen(const Ausgabedatei& d) { return d.fd >= 0; }

int ausgabedatei_schreiben(Ausgabedatei& d, const char* text, size_t n) {
  if (d.fd < 0) return d.fehler != 0 ? d.fehler : win::ERR_BADF;
  if (d.fehler != 0) return d.fehler;
  if (d.belegt + n > d.feldgroesse) {
    if (ausgabedatei_flush(d) != 0) return d.fehler;
    if (n > kAusgabepuffer) return d.fehler = direkt_schreiben(d, text, n);
  }
  std::memcpy(d.feld + d.belegt, text, n);
  d.belegt += n;
  return 0;
}

char* ausgabedatei_platz(Ausgabedatei& d, size_t n) {
  if (d.fd < 0 || d.fehler != 0 || n > kAusgabepuffer) return nullptr;
  if (d.belegt + n > d.feldgroesse && ausgabedatei_flush(d) != 0) return nullptr;
  char* p = d.feld + d.belegt;
  d.belegt += n;
  return p;
}

int ausgabedatei_flush(Ausgabedatei& d) {
  if (d.fd < 0 || d.fehler != 0) return d.fehler;
  if (d.gehalten) return d.fehler = feld_weiterruecken(d);
  if (d.belegt != 0) d.fehler = direkt_schreiben(d, d.feld, d.belegt);
  d.belegt = 0;
  return d.fehler;
}

int ausgabedatei_fertig(Ausgabedatei& d) {
  if (d.fd < 0) return d.fehler;
  if (d.gehalten && d.fehler == 0) feld_uebernehmen(d);
  int e = d.gehalten ? d.fehler : ausgabedatei_flush(d);
  win::set_last_error(0);
  if (e == 0 && !d.temp.empty() && win::sync(d.fd) != 0) e = letzter_fehler();
  win::set_last_error(0);
  if (win::close(d.fd) != 0 && e == 0) e = letzter_fehler();
  d.fd = -1;
  if (e == 0 && !d.temp.empty()) {
    win::set_last_error(0);
    if (win::rename_file(d.temp, d.pfad) != 0) {
      e = letzter_fehler();
    } else {
      win::sync_directory_of(d.pfad);
      d.temp.clear();
    }
  }
  if (e != 0) {
    d.fehler = e;
    if (!d.temp.empty()) win::remove_file(d.temp);
    d.temp.clear();
  }
  return e;
}

int ausgabedatei_anhaengen(Ausgabedatei& d, Ausgabedatei& h) {
  int e = ausgabedatei_fertig(h);
  if (e != 0) return e;
  e = ausgabedatei_flush(d);
  for (const Haltestueck& teil : h.teile) {
    if (e != 0) break;
    e = d.fehler = direkt_schreiben(d, teil.daten.get(), teil.belegt);
  }
  win::remove_file(h.pfad);
  ausgabedatei_verwerfen(h);
  return e;
}

void ausgabedatei_verwerfen(Ausgabedatei& d) {
  if (d.fd >= 0) {
    win::close(d.fd);
    d.fd = -1;
    win::remove_file(d.temp.empty() ? d.pfad : d.temp);
  }
  d.temp.clear();
  d.belegt = 0;
  d.teile.clear();
  d.gehalten = false;
  d.feld = d.puffer.empty() ? nullptr : d.puffer.data();
  d.feldgroesse = d.puffer.size();
}

Ausgabe ausgabedatei_ausgabe(Ausgabedatei& d) { return Ausgabe{&d, schreiben_ueber, flush_ueber, platz_ueber}; }

}  // namespace gen
