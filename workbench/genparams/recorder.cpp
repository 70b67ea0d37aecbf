/*
** Recorder files: reading the note windows, the rewrite with one note
** replaced or deleted, and the merge (recorder.h).
*/
#include "workbench/genparams/recorder.h"

#include <cmath>
#include <cstdio>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace genparam {

using zshell::gross;
using zshell::ohne_blanks;
using zshell::ohne_blanks_hinten;

const char* const kSchriftarten[9] = {
    "Proportionalschrift",        "Fixed Font",
    "Proportionalschrift fett",   "Fixed Font fett",
    "Proportionalschrift kursiv", "Fixed Font kursiv",
    "Proportionalschrift fett und kursiv", "Fixed Font fett und kursiv",
    "System-Font",
};

namespace {

constexpr char kTrenner = '\1';

bool beginnt(const std::string& s, const char* mit) { return s.rfind(mit, 0) == 0; }
bool leer(const std::string& s) { return ohne_blanks(s).empty(); }

std::string fehler(int nummer, const char* was, const std::string& name) {
  return "Fehler " + std::to_string(nummer) + was + name;
}

const char* beim_oeffnen() { return OEM(" beim Öffnen der Datei "); }

/* The lines of a file, each without its line end (CR LF or LF). The
** message of an open or read error, or "". */
std::string zeilen_lesen(const std::string& name, std::vector<std::string>& zeilen) {
  zeilen.clear();
  /* only a regular file: a device such as /dev/zero or a pipe named as a
  ** recorder file is refused at the open (error 19, a folder 21) */
  if (win::regular_file(name) < 0) return fehler(win::last_error(), beim_oeffnen(), name);
  const int fd = win::sopen(name, win::OF_READ);
  if (fd < 0) return fehler(win::last_error(), beim_oeffnen(), name);
  std::string daten;
  char puffer[65536];
  long n;
  while ((n = win::read(fd, puffer, sizeof puffer)) > 0) daten.append(puffer, static_cast<size_t>(n));
  const int nummer = n < 0 ? win::last_error() : 0;
  win::close(fd);
  if (n < 0) return fehler(nummer, " beim Lesen der Datei ", name);
  size_t a = 0;
  while (a < daten.size()) {
    size_t e = daten.find('\n', a);
    if (e == std::string::npos) e = daten.size();
    size_t ende = e;
    if (ende > a && daten[ende - 1] == '\r') --ende;
    zeilen.push_back(daten.substr(a, ende - a));
    a = e + 1;
  }
  return "";
}

/* The lines written whole through a new file beside the target. */
std::string zeilen_schreiben(const std::string& name, const std::vector<std::string>& zeilen) {
  std::string daten;
  for (const std::string& z : zeilen) daten += z + "\r\n";
  if (win::replace_file(name, daten) != 0) return fehler(win::last_error(), " beim Schreiben der Datei ", name);
  return "";
}

/* Position of a line's last "#", searched from the end down to the second
** character; 0 (the first character) when there is no other. */
size_t letztes_kreuz(const std::string& z) {
  const size_t p = z.rfind('#');
  return p == std::string::npos || p == 0 ? 0 : p;
}

/* A whole number as plain digits, however large (VAL reads them back to
** the same number; it stops at an exponent's "e"). A number beyond the
** range of numbers (VAL of more than 308 digits) is written as 0. */
std::string ziffern(double x) {
  if (!std::isfinite(x) || x == 0) return "0";
  char b[400];
  std::snprintf(b, sizeof b, "%.0f", x);
  return b;
}
std::string ganz(double x) { return ziffern(std::trunc(x)); }
std::string zehntel(double x) { return ziffern(std::round(x * 10)); }

std::vector<std::string> teilen(const std::string& s, char trenner) {
  std::vector<std::string> t;
  size_t a = 0;
  for (size_t e; (e = s.find(trenner, a)) != std::string::npos; a = e + 1) t.push_back(s.substr(a, e - a));
  t.push_back(s.substr(a));
  return t;
}

double wert(const std::string& s) { return __val(s.c_str()); }

}  // namespace

std::string zeitstempel(double t) {
  if (t == 0) t = 0; /* no "-0" */
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", t);
  return b;
}

int schriftart_nummer(const std::string& name) {
  const std::string n = ohne_blanks_hinten(name);
  for (int i = 0; i < 9; ++i)
    if (n == kSchriftarten[i]) return i;
  return 0;
}

std::string text_normalisiert(const std::string& text) {
  std::string t = text;
  while (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
    r += t[i];
  }
  return r;
}

std::string hinweis_kopfzeile(const Hinweis& h, const std::string& tail) {
  const std::string f[17] = {
      ganz(h.zeile),          ganz(h.spalte),          std::to_string(schriftart_nummer(h.schriftart)),
      ganz(h.textfarbe[0]),   ganz(h.textfarbe[1]),    ganz(h.textfarbe[2]),
      zehntel(h.faktor),      zehntel(h.knopfhoehe),   ganz(h.anzeigezeit),
      h.bildposition == "l" ? "0" : "1",
      ohne_blanks_hinten(h.keine_weiteren),
      ohne_blanks_hinten(h.bild),
      ohne_blanks_hinten(h.titel),
      h.abbruch ? ohne_blanks_hinten(h.abbruch_text) : "",
      ganz(h.fensterfarbe[0]), ganz(h.fensterfarbe[1]), ganz(h.fensterfarbe[2]),
  };
  std::string z = "#H ";
  for (int i = 0; i < 17; ++i) z += (i ? std::string(1, kTrenner) : "") + f[i];
  return z + " " + tail;
}

std::vector<std::string> textzeilen(const Hinweis& h) {
  std::vector<std::string> z;
  std::string rest = text_normalisiert(h.text);
  while (!leer(rest)) {
    const size_t lf = rest.find('\n');
    std::string stueck = rest.substr(0, lf);
    /* a line "#h..." would end the note when the file is read again */
    if (beginnt(stueck, "#h")) stueck = " " + stueck;
    z.push_back(stueck);
    rest = lf == std::string::npos ? "" : rest.substr(lf + 1);
  }
  /* blank lines at the end would read back as no lines: the text ends at
  ** its last line that shows something */
  while (!z.empty() && leer(z.back())) z.pop_back();
  return z;
}

Hinweis hinweis_aus_satz(const std::string& satz) {
  std::vector<std::string> f = teilen(satz, kTrenner);
  /* the text follows the 17th separator; a header with fewer fields ends
  ** at the last one */
  const size_t kopf = std::min<size_t>(f.size() - 1, 17);
  std::string text = f[kopf];
  for (size_t i = kopf + 1; i < f.size(); ++i) text += std::string(1, kTrenner) + f[i];
  f.resize(kopf);
  f.resize(17);
  auto zahl = [&](int n) { return std::trunc(wert(f[static_cast<size_t>(n - 1)])); };
  Hinweis h;
  h.text = text;
  h.zeile = zahl(1);
  h.spalte = zahl(2);
  const double art = zahl(3);
  h.schriftart = kSchriftarten[art >= 0 && art <= 8 ? static_cast<int>(art) : 0];
  for (int c = 0; c < 3; ++c) h.textfarbe[c] = zahl(4 + c);
  h.faktor = wert(f[6]) / 10;
  h.knopfhoehe = wert(f[7]) / 10;
  h.anzeigezeit = zahl(9);
  h.bildposition = wert(f[9]) == 0 ? "l" : "z";
  h.keine_weiteren = f[10];
  h.bild = f[11];
  h.titel = f[12];
  h.abbruch_text = f[13];
  h.abbruch = !leer(f[13]);
  for (int c = 0; c < 3; ++c) h.fensterfarbe[c] = zahl(15 + c);
  return h;
}

std::string hinweise_lesen(const std::string& eingabe, Hinweisliste& liste) {
  if (leer(eingabe)) return "Es wurde kein Dateiname angegeben.";
  const std::string name = ohne_blanks_hinten(eingabe);
  std::vector<std::string> z;
  const std::string meldung = zeilen_lesen(name, z);
  if (!meldung.empty()) return meldung;
  Hinweisliste neu;
  for (size_t i = 0; i < z.size(); ++i) {
    const std::string& zeile = z[i];
    if (beginnt(zeile, "#H")) {
      std::string kopf = zeile;
      while (!kopf.empty() && kopf.back() != '#') kopf.pop_back();
      kopf.resize(kopf.size() >= 2 ? kopf.size() - 2 : 0);
      std::string text, listentext;
      for (bool erste = true; i + 1 < z.size() && !beginnt(z[i + 1], "#h"); erste = false) {
        ++i;
        text += (erste ? "" : "\r\n") + z[i];
        listentext += (erste ? "" : " ") + z[i];
      }
      if (i + 1 < z.size()) ++i; /* the end line */
      if (static_cast<int>(neu.saetze.size()) < kHinweiseMax) {
        /* the header as its 17 fields (missing ones empty, further ones
        ** dropped), so that the text always follows the 17th separator:
        ** a separator inside the text stays text */
        std::vector<std::string> felder = teilen(kopf.size() > 2 ? kopf.substr(2) : "", kTrenner);
        felder.resize(17);
        std::string satz;
        for (size_t k = 0; k < felder.size(); ++k) satz += (k ? std::string(1, kTrenner) : "") + felder[k];
        neu.saetze.push_back(satz + kTrenner + text);
        neu.zeilen.push_back(hinweis_aus_satz(neu.saetze.back()).titel + kTrenner + listentext);
      }
    } else if (!beginnt(zeile, "#")) {
      return "Die Datei " + name + " ist keine Recorderdatei.";
    }
  }
  if (neu.saetze.empty()) return "Keine Hinweis-Windows gefunden in " + name;
  if (neu.zeilen[0].size() < 50) neu.zeilen[0].resize(50, ' ');
  liste = std::move(neu);
  return "";
}

std::string recorderdatei_pruefen(const std::string& eingabe) {
  if (leer(eingabe)) return OEM("Dateiname muß angegeben werden.");
  const std::string name = ohne_blanks_hinten(eingabe);
  std::vector<std::string> z;
  const std::string meldung = zeilen_lesen(name, z);
  if (!meldung.empty()) return meldung;
  for (size_t i = 0; i < z.size(); ++i) {
    if (beginnt(z[i], "#H")) {
      while (i + 1 < z.size() && !beginnt(z[i + 1], "#h")) ++i;
      ++i;
    } else if (!beginnt(z[i], "#")) {
      return "Die Datei " + name + " ist keine Recorderdatei.";
    }
  }
  return "";
}

std::string umschreiben(const std::string& eingabe, int n, const Hinweis* h) {
  const std::string name = ohne_blanks_hinten(eingabe);
  std::vector<std::string> z, neu;
  const std::string meldung = zeilen_lesen(name, z);
  if (!meldung.empty()) return meldung;
  int zaehler = 0;
  for (size_t i = 0; i < z.size(); ++i) {
    if (!beginnt(z[i], "#H")) {
      neu.push_back(z[i]);
      continue;
    }
    /* a note: its text lines are text even where they begin with "#H" */
    size_t ende = i + 1;
    while (ende < z.size() && !beginnt(z[ende], "#h")) ++ende;
    if (++zaehler == n) {
      if (h) {
        neu.push_back(hinweis_kopfzeile(*h, z[i].substr(letztes_kreuz(z[i]))));
        for (std::string& t : textzeilen(*h)) neu.push_back(std::move(t));
      }
      /* the old note's lines go; its end line stays (it ends the new one) */
    } else {
      neu.insert(neu.end(), z.begin() + static_cast<long>(i), z.begin() + static_cast<long>(ende));
    }
    if (ende < z.size()) neu.push_back(z[ende]);
    i = ende;
  }
  return zeilen_schreiben(name, neu);
}

std::string quellen_pruefen(const std::string& liste, const std::string& eingabe_ziel,
                            std::vector<std::string>& quellen) {
  quellen.clear();
  std::string t = ohne_blanks_hinten(liste);
  while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.pop_back();
  const std::string ziel = ohne_blanks_hinten(eingabe_ziel);
  int nr = 0;
  for (std::string eintrag : teilen(t, '\n')) {
    ++nr;
    if (!eintrag.empty() && eintrag.back() == '\r') eintrag.pop_back();
    if (leer(eintrag)) continue;
    eintrag = ohne_blanks(eintrag);
    if (gross(eintrag) == gross(ziel) || win::same_file(eintrag, ziel) == 1)
      return "Datei Nr. " + std::to_string(nr) + " ist identisch mit der Zieldatei";
    const std::string meldung = recorderdatei_pruefen(eintrag);
    if (!meldung.empty()) return meldung;
    quellen.push_back(eintrag);
  }
  if (quellen.size() < 2) {
    quellen.clear();
    return OEM("Es müssen mindestens 2 Dateinamen angegeben werden. Jeder Dateiname muß in einer neuen Zeile "
               "beginnen.");
  }
  return "";
}

std::string zusammenfuegen(const std::vector<std::string>& quellen, const std::string& eingabe_ziel) {
  const std::string ziel = ohne_blanks_hinten(eingabe_ziel);
  std::vector<std::string> neu;
  double versatz = 0;
  for (const std::string& quelle : quellen) {
    std::vector<std::string> z;
    const std::string meldung = zeilen_lesen(quelle, z);
    if (!meldung.empty()) return meldung;
    const double basis = versatz;
    bool gesehen = false;
    double erste = 0;
    /* the time after a line's "#" at p, moved by this file's offset */
    auto verschoben = [&](const std::string& zeile, size_t p) {
      const double t = wert(zeile.substr(p + 1));
      if (!gesehen) erste = t, gesehen = true;
      return basis + t - erste;
    };
    for (size_t i = 0; i < z.size(); ++i) {
      if (!beginnt(z[i], "#")) continue; /* outside a note: no recorder line */
      const size_t p = letztes_kreuz(z[i]);
      versatz = verschoben(z[i], p);
      neu.push_back(z[i].substr(0, p + 1) + zeitstempel(versatz));
      if (!beginnt(z[i], "#H")) continue;
      while (++i < z.size()) {
        if (!beginnt(z[i], "#h")) {
          neu.push_back(z[i]);
          continue;
        }
        const size_t q = z[i].find('#', 1);
        neu.push_back(q == std::string::npos ? z[i] : z[i].substr(0, q + 1) + zeitstempel(verschoben(z[i], q)));
        break;
      }
    }
  }
  return zeilen_schreiben(ziel, neu);
}

}  // namespace genparam
