/*
** Window helpers and the mask test view.
**
** The test view turns the graphics mask designer's tables into what a
** generated mask set-up hands the engine: mask texts (position entries and
** texts, drawn by __mtext), boxes (__box) and fields (descriptor copies
** with sample variables, shown by __felder_zeigen), without a mask loop.
** Texts are kept as they are typed (the generator escapes them for its C
** source; here they are drawn directly).
*/
#include "workbench/shell/fensterhilfen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/levels.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "values/zstring.h"
#include "platform/oemtext.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/hauptmodul.h"
#include "zolm.h"

namespace zshell {

namespace {

constexpr int kTexteMax = 500;
constexpr unsigned char kBenutzt = 255;

std::string zeichen(const std::string& t, size_t pos1) { return pos1 >= 1 && pos1 <= t.size() ? t.substr(pos1 - 1, 1) : " "; }
int zahl(const std::string& t, size_t pos1, size_t n) {
  return pos1 >= 1 && pos1 <= t.size() ? std::atoi(t.substr(pos1 - 1, n).c_str()) : 0;
}

/* A title that names a string variable shows as "<NAME$>". */
std::string titel_anzeige(const std::string& t) {
  const std::string o = ohne_blanks_hinten(t);
  if (!o.empty() && o.back() == '$') return "<" + gross(o) + ">";
  return t;
}

/* The attribute byte of a box record: 128, + 1 for a "1" at 13, + 2 and + 4
** for "J" at 14 and 15; 136 for a "2" at 13. */
char attributbyte(const std::string& r) {
  int a = 128;
  if (zeichen(r, 13) == "1") a += 1;
  if (zeichen(r, 14) == "J") a += 2;
  if (zeichen(r, 15) == "J") a += 4;
  if (zeichen(r, 13) == "2") a = 136;
  return static_cast<char>(a);
}

std::string heute(int stellen) {
  std::string d = zolm::text_of(stellen == 6 ? date6 : dateg8);
  d.resize(static_cast<size_t>(stellen), '0');
  return d;
}

/* The tables of the last test view. */
struct Ansichtstabellen {
  std::vector<std::string> att, attribute;
  std::vector<char*> feldatt, buttatt, feldvar;
  std::vector<int> frf, frf2;
  std::vector<STRING> proben;
  std::vector<std::unique_ptr<double>> zahlen;
  int feldmax = 0, rollanf = 0, rollend = 0, rolly = 0;
  char** rollz = nullptr;
  STRING probe(const std::string& w) {
    STRING s = __minit(std::max(1, static_cast<int>(w.size())), 1);
    setzen(s, w);
    proben.push_back(s);
    return s;
  }
  /* Before the tables hold the next view: the side table forgets the lists
  ** this view named, which a check box of the next view at the same field
  ** would otherwise take for its caption. */
  void leeren() {
    if (!feldatt.empty()) __feld_bezug(feldatt.data(), 0, nullptr);
    for (STRING s : proben) {
      __xfree(s->p);
      __xfree(s);
    }
    proben.clear();
    zahlen.clear();
  }
};

}  // namespace

int box_setzen(int modus, const std::string& beschreibung, int f1, int f2, int f3) {
  const std::string titel = beschreibung.size() > 24 ? beschreibung.substr(24) : std::string();
  if (modus == 1) {
    const int r = __box(2, beschreibung.c_str(), titel.c_str(), nullptr, f1, f2, f3);
    auto zahl_bei = [&](size_t pos, size_t n) {
      return beschreibung.size() >= pos + n ? std::atoi(beschreibung.substr(pos, n).c_str()) : 0;
    };
    fenster_neu_bei(zahl_bei(0, 2), zahl_bei(2, 3), zahl_bei(5, 2), zahl_bei(7, 3));
    return r;
  }
  return __box(99, beschreibung.c_str(), titel.c_str(), nullptr, f1, f2, f3);
}

int fenster_neu() { return __boxen_zeigen(0, wtiefe); }

int fenster_neu_bei(int oben, int links, int unten, int rechts) {
  return __boxen_zeigen_bei(wtiefe, oben, links, unten, rechts);
}

win::RECT zeile_rechteck(int zeile, int erste, int letzte) {
  const int spalten = wtiefe > 0 ? zolm::wlevel[wtiefe].spalten : zolm::haupt_spalten;
  if (letzte <= 0) letzte = spalten;
  win::RECT r{};
  r.left = std::max(0, __spalte_pix(erste, wtiefe) - 2);
  r.right = __spalte_pix(letzte + 1, wtiefe) + 2;
  r.top = __zeile_pix(zeile, wtiefe);
  r.bottom = __zeile_pix(zeile + 1, wtiefe);
  return r;
}

int zeile_auffrischen(int zeile, int erste, int letzte) {
  const win::RECT r = zeile_rechteck(zeile, erste, letzte);
  if (win::HWND w = zolm::ebene_fenster(wtiefe)) win::InvalidateRect(w, &r, win::FALSE);
  return 1;
}

int zellen_zeichnen(int oben, int links, int unten, int rechts) {
  win::RECT r{};
  r.left = __spalte_pix(links, wtiefe) - 2;
  r.right = __spalte_pix(rechts + 1, wtiefe) + 2;
  r.top = __zeile_pix(oben, wtiefe);
  r.bottom = r.top + (unten - oben + 1) * (font_hoe + 1) - 1;
  /* painted with the rest of the key's changes when the program next waits */
  if (win::HWND w = zolm::ebene_fenster(wtiefe)) win::InvalidateRect(w, &r, win::FALSE);
  return 1;
}

int ausgabestil(int stil) {
  zo_print_style = stil;
  return 1;
}

int stil_lesen(int& stil) {
  stil = zo_print_style;
  return 1;
}

int fensterflags() {
  window_fl = 1;
  windowopen_fl = 1;
  return 1;
}

int dialog_zeigen(int anzahl, const std::string& art, const std::vector<std::string>& steuerungen, int nummer,
                  Modul* modul) {
  Modul& m = modul ? *modul : haupt();
  char ziffern[8];
  std::snprintf(ziffern, sizeof ziffern, "%03d", (m.funkma[20] % 1000 + 1000) % 1000);
  __onfu(20, m.funkma, m.funkte, -1, nullptr);
  std::vector<std::string> kopien;
  for (int i = 1; i <= anzahl && static_cast<size_t>(i) < steuerungen.size(); ++i) {
    std::string k = steuerungen[static_cast<size_t>(i)];
    if (k.size() < 19) k.resize(19, ' ');
    k.replace(5, 3, ziffern);
    kopien.push_back(k);
  }
  std::vector<char*> att(kopien.size() + 1, nullptr);
  std::vector<STRING> var(kopien.size() + 1, nullptr), fuell(kopien.size() + 1, nullptr);
  for (size_t i = 0; i < kopien.size(); ++i) att[i + 1] = kopien[i].data();
  Zwischenwerte z;
  _windlg(2, __konst(art.c_str()), nummer, static_cast<int>(kopien.size()), att.data(), var.data(), fuell.data(),
          m.funkma, m.funkte, m.r.macros, &m.mnr, &m.sprung, &m.nextfld, &m.fenr);
  return 1;
}

Maskentexte testansicht_texte(const Testansicht& t) {
  Maskentexte mt;
  std::vector<std::string> zeilen = t.zeilen;
  auto hinzu = [&mt](const std::string& pos, const std::string& text) {
    if (static_cast<int>(mt.texte.size()) >= kTexteMax) return;
    mt.positionen.push_back(pos);
    mt.texte.push_back(text);
  };
  for (size_t b = 1; b < t.boxen.size(); ++b) {
    if (b < t.box_flags.size() && t.box_flags[b] != 0) continue;
    const std::string& r = t.boxen[b];
    const int oben = zahl(r, 1, 2), links = zahl(r, 3, 3), unten = zahl(r, 6, 2), rechts = zahl(r, 8, 3);
    const bool zentriert = zeichen(r, 17) == "J", fuehrend = zeichen(r, 15) == "J";
    std::string kopf = zeichen(r, 11) + zeichen(r, 17) + std::string(1, attributbyte(r));
    kopf += r.size() >= 21 ? r.substr(17, 4) : std::string("0100");
    for (int z = std::max(1, oben); z <= unten && static_cast<size_t>(z) < zeilen.size(); ++z) {
      std::string& zeile = zeilen[static_cast<size_t>(z)];
      if (static_cast<int>(zeile.size()) < links) continue;
      const size_t von = static_cast<size_t>(std::max(1, links)) - 1;
      const size_t bis = std::min(zeile.size(), static_cast<size_t>(std::max(0, rechts)));
      if (bis <= von) continue;
      std::string text = ohne_blanks_hinten(zeile.substr(von, bis - von));
      size_t vorne = 0;
      if (!fuehrend) vorne = std::min(text.find_first_not_of(' '), text.size());
      text = text.substr(vorne);
      for (size_t i = von; i < bis; ++i) zeile[i] = static_cast<char>(kBenutzt);
      if (text.empty() || text.find_first_not_of(' ') == std::string::npos) continue;
      char pos[16];
      if (zentriert)
        std::snprintf(pos, sizeof pos, "%08d", (rechts - links + 1) * 100000 + z * 1000 + links);
      else
        std::snprintf(pos, sizeof pos, "%02d%03d", z % 100, (links + static_cast<int>(vorne)) % 1000);
      hinzu(kopf + pos, text);
    }
  }
  /* Free texts: split at runs of two or more blanks and at used cells. */
  for (size_t z = 1; z < zeilen.size(); ++z) {
    const std::string& zeile = zeilen[z];
    size_t i = 0;
    while (i < zeile.size()) {
      while (i < zeile.size() && (zeile[i] == ' ' || static_cast<unsigned char>(zeile[i]) == kBenutzt)) ++i;
      const size_t a = i;
      while (i < zeile.size() && static_cast<unsigned char>(zeile[i]) != kBenutzt &&
             !(zeile[i] == ' ' && i + 1 < zeile.size() && zeile[i + 1] == ' ') &&
             !(zeile[i] == ' ' && i + 1 == zeile.size())) {
        ++i;
      }
      if (i > a) {
        char pos[8];
        std::snprintf(pos, sizeof pos, "%02d%03d", static_cast<int>(z % 100), static_cast<int>((a + 1) % 1000));
        hinzu(pos, zeile.substr(a, i - a));
      }
    }
  }
  return mt;
}

int maske_testansicht(const Testansicht& t) {
  if (t.fensterflag == "N") {
    __wclear();
    mwindow = 0;
    std::string titel = t.titel;
    __ueb(titel.data(), 0, ohne_blanks(titel).empty() ? 0 : 1);
  } else {
    mwindow = 1;
  }
  /* Boxes, then the texts. */
  for (size_t b = 1; b < t.boxen.size(); ++b) {
    if (b < t.box_flags.size() && t.box_flags[b] != 0) continue;
    const std::string& r = t.boxen[b];
    std::string d = r.substr(0, std::min<size_t>(10, r.size()));
    d.resize(10, '0');
    d += zeichen(r, 11) + zeichen(r, 16) + zeichen(r, 12) + std::string(1, attributbyte(r));
    d += r.size() > 21 ? r.substr(21, std::min<size_t>(10, r.size() - 21)) : std::string(" -01-01-01");
    d.resize(24, ' ');
    const std::string titel = r.size() > 31 ? titel_anzeige(r.substr(31)) : std::string();
    d += titel;
    box_setzen(1, d, zahl(r, 23, 3), zahl(r, 26, 3), zahl(r, 29, 3));
  }
  Maskentexte mt = testansicht_texte(t);
  std::vector<char*> pos(mt.texte.size() + 1, nullptr), txt(mt.texte.size() + 1, nullptr);
  for (size_t i = 0; i < mt.texte.size(); ++i) {
    pos[i + 1] = mt.positionen[i].data();
    txt[i + 1] = mt.texte[i].data();
  }
  __mtext(pos.data(), txt.data(), 1, static_cast<int>(mt.texte.size()));

  /* Fields with sample contents. */
  const int n = static_cast<int>(t.felder.size()) - 1;
  if (n <= 0) {
    mwindow = 0;
    return 1;
  }
  static STRING liste = nullptr;
  if (!liste) {
    liste = __minit(20, 1);
    setzen(liste, "Test-1;Test-2;Test-3");
  }
  /* The tables and sample variables live until the next test view: the
  ** controls made from them refer to them while they are shown. */
  static Ansichtstabellen tab;
  tab.leeren();
  tab.att.assign(static_cast<size_t>(n) + 1, std::string());
  tab.attribute.assign(static_cast<size_t>(n) + 1, std::string());
  tab.feldatt.assign(static_cast<size_t>(n) + 1, nullptr);
  tab.buttatt.assign(static_cast<size_t>(n) + 1, nullptr);
  tab.feldvar.assign(static_cast<size_t>(n) + 1, nullptr);
  tab.frf.assign(static_cast<size_t>(n) + 1, 0);
  tab.frf2.assign(static_cast<size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i) {
    const size_t k = static_cast<size_t>(i);
    std::string d = t.felder[k];
    if (d.size() < 40) d.resize(40, ' ');
    tab.frf[k] = tab.frf2[k] = i;
    const char art = zolm::d_art(d.c_str());
    const int laenge = zolm::d_laenge(d.c_str());
    const std::string rec = k < t.feldtexte.size() ? t.feldtexte[k] : std::string();
    const bool text = zolm::d_typ(d.c_str()) == 'A';
    if (art == 'M') d[11] = 'H';
    if (art == 'B' || art == 'P') {
      const size_t eins = d.find('\x01', 38);
      std::string beschriftung(static_cast<size_t>(std::max(1, laenge)), ' ');
      if (eins != std::string::npos) {
        beschriftung = d.substr(eins + 1);
        d.resize(eins);
      }
      tab.feldvar[k] = reinterpret_cast<char*>(tab.probe(beschriftung));
    } else if (art == 'T') {
      std::string c = rec.size() > 303 ? ohne_blanks_hinten(rec.substr(303)) : std::string();
      if (c.empty()) c = "&Statischer Text";
      c.resize(std::max<size_t>({static_cast<size_t>(std::max(0, laenge)), c.size(), 16}), ' ');
      tab.feldvar[k] = reinterpret_cast<char*>(tab.probe(c));
    } else if (art == 'L' || art == 'I' || art == 'O') {
      tab.feldvar[k] = reinterpret_cast<char*>(tab.probe("Test-2"));
    } else if (art == 'S') {
      tab.feldvar[k] = tab.probe(heute(laenge == 6 ? 6 : 8))->p;
    } else if (text) {
      /* a mask field shows its initial value (the text behind the AT
      ** text's 303 characters) when it has one; a file field takes the
      ** string's characters, every other field (a mask field shown as a
      ** helper field, a control) the string itself */
      const size_t n = static_cast<size_t>(std::max(1, laenge));
      std::string w(n, 'X');
      const std::string anfang = rec.size() > 303 ? ohne_blanks_hinten(rec.substr(303)) : std::string();
      if (art == 'M' && !anfang.empty()) {
        w = anfang.substr(0, n);
        w.resize(n, ' ');
      }
      STRING s = tab.probe(w);
      tab.feldvar[k] = art == 'D' ? s->p : reinterpret_cast<char*>(s);
    } else {
      tab.zahlen.push_back(std::make_unique<double>(0.0));
      tab.feldvar[k] = reinterpret_cast<char*>(tab.zahlen.back().get());
    }
    tab.att[k] = d;
  }
  for (int i = 1; i <= n; ++i) {
    const size_t k = static_cast<size_t>(i);
    tab.feldatt[k] = tab.att[k].data();
    /* a copy: the controls read their attributes while they are shown,
    ** after the caller's view is gone */
    if (k < t.attribute.size()) tab.attribute[k] = t.attribute[k];
    tab.buttatt[k] = tab.attribute[k].data();
    const char art = zolm::d_art(tab.feldatt[k]);
    if (art == 'L' || art == 'I') __feld_bezug(tab.feldatt.data(), i, liste->p);
  }
  Modul& m = haupt();
  __create_buttons(1, tab.feldvar.data(), tab.feldatt.data(), tab.buttatt.data(), n, tab.frf.data(), m.r.macros,
                   m.funkma);
  if (t.stammdaten == 1) __stvmod(1);
  tab.feldmax = n;
  __felder_zeigen(0, tab.feldatt.data(), tab.buttatt.data(), tab.feldvar.data(), tab.frf2.data(), &tab.feldmax,
                  tab.rollz, &tab.rollanf, &tab.rollend, &tab.rolly, tab.frf.data(), 0);
  mwindow = 0;
  return 1;
}

}  // namespace zshell
