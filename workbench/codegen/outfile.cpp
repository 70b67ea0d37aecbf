/*
** Generated files written through a buffer: whole, plain or intermediate.
*/
#include "workbench/codegen/outfile.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel.h"

namespace gen {

namespace {

int letzter_fehler() { return win::last_error() != 0 ? win::last_error() : win::ERR_IO; }

/* Writes n bytes to the file. */
int direkt_schreiben(Ausgabedatei& d, const char* text, size_t n) {
  while (n > 0) {
    win::set_last_error(0);
    const long w = win::write(d.fd, text, n);
    if (w <= 0) return letzter_fehler();
    text += w;
    n -= static_cast<size_t>(w);
    d.geschrieben += w;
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

/* The state of a file about to be created at pfad (under temp when that
** is not empty). */
void vorbereiten(Ausgabedatei& d, const std::string& pfad, const std::string& temp) {
  ausgabedatei_verwerfen(d);
  d.pfad = pfad;
  d.temp = temp;
  d.puffer.resize(kAusgabepuffer);
  d.belegt = 0;
  d.geschrieben = 0;
  d.fehler = 0;
  win::set_last_error(0);
}

/* The error number of a file that could not be created; it stays closed. */
int nicht_angelegt(Ausgabedatei& d) {
  d.fehler = letzter_fehler();
  if (d.fd >= 0) win::close(d.fd);
  d.fd = -1;
  d.temp.clear();
  return d.fehler;
}

/* Copies the bytes the intermediate file h holds, read back in order
** through its buffer, to the end of d's file; 0, or the error number. The
** file is read with plain reads from its start: a read at an offset would
** fault the file into a map page by page, which costs far more. */
int zurueckkopieren(Ausgabedatei& d, Ausgabedatei& h) {
  win::set_last_error(0);
  if (win::lseek(h.fd, 0, win::SEEK_FROM_START) != 0) return letzter_fehler();
  int64_t stelle = 0;
  while (stelle < h.geschrieben) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(h.geschrieben - stelle, static_cast<int64_t>(h.puffer.size())));
    win::set_last_error(0);
    const long r = win::read(h.fd, h.puffer.data(), n);
    /* nothing read before the end it was written to: cut short meanwhile */
    if (r <= 0) return r < 0 ? letzter_fehler() : win::ERR_IO;
    const int e = direkt_schreiben(d, h.puffer.data(), static_cast<size_t>(r));
    if (e != 0) return e;
    stelle += r;
  }
  return 0;
}

}  // namespace

int ausgabedatei_oeffnen(Ausgabedatei& d, const std::string& pfad, bool ganz) {
  if (ganz) reste_entfernen(pfad);
  vorbereiten(d, pfad, ganz ? pfad + ".~" + std::to_string(win::current_process_id()) : std::string());
  d.fd = win::sopen(ganz ? d.temp : pfad, win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC, win::SH_DENYWR);
  return d.fd >= 0 ? 0 : nicht_angelegt(d);
}

/* The intermediate file is emptied only when it holds bytes (of a run that
** was killed): a file that the file system sees emptied and written anew
** is written out to the disk when it is closed, as a file that replaces
** its former contents would be, and deleting it then waits for that. */
int ausgabedatei_oeffnen_zwischen(Ausgabedatei& d, const std::string& pfad) {
  vorbereiten(d, pfad, std::string());
  d.fd = win::sopen(pfad, win::OF_READ | win::OF_WRITE | win::OF_CREATE, win::SH_DENYWR);
  if (d.fd >= 0 && (win::file_size(d.fd) == 0 || win::truncate(d.fd, 0) == 0)) return 0;
  return nicht_angelegt(d);
}

bool ausgabedatei_offen(const Ausgabedatei& d) { return d.fd >= 0; }

int ausgabedatei_schreiben(Ausgabedatei& d, const char* text, size_t n) {
  if (d.fd < 0) return d.fehler != 0 ? d.fehler : win::ERR_BADF;
  if (d.fehler != 0) return d.fehler;
  if (d.belegt + n > d.puffer.size()) {
    if (ausgabedatei_flush(d) != 0) return d.fehler;
    if (n > d.puffer.size()) return d.fehler = direkt_schreiben(d, text, n);
  }
  std::memcpy(d.puffer.data() + d.belegt, text, n);
  d.belegt += n;
  return 0;
}

char* ausgabedatei_platz(Ausgabedatei& d, size_t n) {
  if (d.fd < 0 || d.fehler != 0 || n > d.puffer.size()) return nullptr;
  if (d.belegt + n > d.puffer.size() && ausgabedatei_flush(d) != 0) return nullptr;
  char* p = d.puffer.data() + d.belegt;
  d.belegt += n;
  return p;
}

int ausgabedatei_flush(Ausgabedatei& d) {
  if (d.fd < 0 || d.fehler != 0) return d.fehler;
  if (d.belegt != 0) d.fehler = direkt_schreiben(d, d.puffer.data(), d.belegt);
  d.belegt = 0;
  return d.fehler;
}

int ausgabedatei_fertig(Ausgabedatei& d) {
  if (d.fd < 0) return d.fehler;
  int e = ausgabedatei_flush(d);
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
  int e = ausgabedatei_flush(h);
  if (e == 0) e = ausgabedatei_flush(d);
  if (e == 0) e = zurueckkopieren(d, h);
  if (e != 0 && d.fehler == 0) d.fehler = e;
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
}

Ausgabe ausgabedatei_ausgabe(Ausgabedatei& d) { return Ausgabe{&d, schreiben_ueber, flush_ueber, platz_ueber}; }

}  // namespace gen
