/*
** The mask functions of a generated C program (__msk + the mask number)
** and the mask switch __masken that the mask engine calls on every change
** of mask.
**
** A mask function fills the tables the mask engine works on: the window or
** heading, the boxes with their texts, the mask texts with their places,
** the field lines (fields.cpp), the roll region and the master-data
** settings; it returns the number of the macro to run once the mask is
** built. The mask texts come from the mask line table: the lines of the
** description with the field pictures blanked, cut into items at every run
** of two blanks and at the areas of boxes, whose texts are written with the
** boxes.
*/
#include <algorithm>

#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "platform/oemtext.h"

namespace gen {

namespace {

constexpr char kBoxFlaeche = static_cast<char>(255);

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
std::string zahl(long n) { return std::to_string(n); }

/* A line with one literal: the literal through the text pool. */
void z_pool(int art, std::string text, Zustand& g) {
  text_konstante(art, text, g);
  z(text, g);
}

/* The title of a mask or box: a string variable's text ("R->p") when the
** name ends in "$", else a quoted literal; "" when the variable is refused. */
struct Titel {
  bool variable = false;
  std::string ref;     /* the variable's C name */
  std::string literal; /* the title in quotes */
};

int titel_lesen(const std::string& text, Titel* t, Zustand& g) {
  *t = Titel{};
  if (!text.empty() && text.back() == '$') {
    HvarAnfrage hv;
    hv.art = 1;
    if (hvar_nummer(gross(text), hv, g) < 0) return -1;
    t->variable = true;
    t->ref = hv.c_name;
    return 1;
  }
  t->literal = "\"" + c_literal(text) + "\"";
  return 1;
}

/* A digit of the mask header, or the default when it holds none. */
char ziffer_oder(char c, char vorgabe) { return c >= '0' && c <= '9' ? c : vorgabe; }

/* ------------------------------------------------------------ boxes */

/* A box record in the current layout (records of the old one, with
** two-digit columns, are converted). */
std::string box_neu(const std::string& s) {
  if (s[48] >= '0' && s[48] <= '9') return s;
  std::string r = s.substr(0, 42) + "0" + s.substr(42, 4) + "0" + s.substr(46, 2) + s.substr(48);
  return auffuellen(r, kPbesSatz);
}

bool nur_ziffern(const std::string& t, bool minus) {
  for (char c : t) {
    if (!((c >= '0' && c <= '9') || (minus && c == '-'))) return false;
  }
  return true;
}

int box_generieren(const std::string& satz, int* n, Zustand& g) {
  const std::string s = box_neu(satz);
  const int oben = zahl_bei(s, 40, 2), links = zahl_bei(s, 42, 3);
  const int unten = zahl_bei(s, 45, 2), rechts = zahl_bei(s, 47, 3);
  const char stil = s[50];
  std::string groesse = s.substr(57, 4), titeltext;
  char ausrichtung;
  long zahlen[3] = {-1, -1, -1};
  if (nur_ziffern(groesse, false)) {
    ausrichtung = s[61];
    if (nur_ziffern(s.substr(62, 9), true)) {
      for (int k = 0; k < 3; ++k) zahlen[k] = std::atol(s.substr(static_cast<size_t>(62 + 3 * k), 3).c_str());
      titeltext = s.substr(71, 80);
    } else {
      titeltext = s.substr(62, 80);
    }
  } else {
    ausrichtung = s[57];
    titeltext = s.substr(58, 80);
    groesse = "0100";
  }
  int attribut = 128 + (s[52] == '1' ? 1 : 0) + (s[53] == 'J' ? 2 : 0) + (s[54] == 'J' ? 4 : 0);
  if (s[52] == '2') attribut = 136;
  const std::string deskriptor =
      s.substr(40, 11) + s[55] + s[51] + static_cast<char>(attribut) + std::string(1, ausrichtung);
  Titel t;
  if (titel_lesen(ohne_endblanks(titeltext), &t, g) < 0) return -1;
  std::string zeile = "__box(1,\"" + c_literal(deskriptor);
  const std::string rest =
      zahl(zahlen[0]) + "," + zahl(zahlen[1]) + "," + zahl(zahlen[2]) + ");";
  if (t.variable) {
    z(zeile + "\",\"\"," + t.ref + "," + rest, g);
  } else {
    /* the descriptor holds no letter outside the pool's rule, so only the
    ** title can move to the pool */
    std::string titel = t.literal;
    text_konstante(1, titel, g);
    z(zeile + "\"," + titel + ",(STRING)0," + rest, g);
  }
  /* the box texts, row by row */
  const bool textposition = s[56] == 'J';
  for (int j = oben; j <= unten; ++j) {
    if (j < 1 || j >= static_cast<int>(maske.zeile.size())) continue;
    std::string& zeile_j = maske.zeile[static_cast<size_t>(j)];
    const size_t von = static_cast<size_t>(std::max(links, 1) - 1);
    const size_t bis = std::min(static_cast<size_t>(std::max(rechts, 0)), zeile_j.size());
    std::string teil = von < bis ? bilder_weg(zeile_j.substr(von, bis - von)) : "";
    teil = ohne_endblanks(teil);
    size_t vorn = 0;
    if (!textposition) {
      while (vorn < teil.size() && teil[vorn] == ' ') ++vorn;
    }
    const std::string text = teil.substr(vorn);
    if (!text.empty()) {
      ++*n;
      const std::string position = textposition
                                       ? ziffern(rechts - links + 1, 3) + ziffern(j, 2) + ziffern(links, 3)
                                       : ziffern(j, 2) + ziffern(links + static_cast<int>(vorn), 3);
      const std::string kopf = std::string(1, stil) + s[56] + static_cast<char>(attribut) + groesse + position;
      z("masktxt1[" + zahl(*n) + "]=\"" + c_literal(kopf) + "\";", g);
      std::string inhalt = text;
      c_text(0, inhalt, g);
      z_pool(3, "masktext[" + zahl(*n) + "]=\"" + inhalt + "\";", g);
    }
    for (size_t p = von; p < bis; ++p) zeile_j[p] = kBoxFlaeche;
  }
  return 1;
}

int boxen_generieren(int* n, Zustand& g) {
  for (const std::string& s : pbes_typ_saetze(maske.nummer, "KT", g)) {
    if (box_generieren(s, n, g) < 0) return -1;
  }
  return 1;
}

/* ------------------------------------------------------------ mask texts */

void maskentext(int zeile_nr, int spalte, const std::string& text, int* n, Zustand& g) {
  ++*n;
  z("masktxt1[" + zahl(*n) + "]=\"" + ziffern(zeile_nr, 2) + ziffern(spalte, 3) + "\";", g);
  std::string inhalt = text;
  c_text(0, inhalt, g);
  z_pool(2, "masktext[" + zahl(*n) + "]=\"" + inhalt + "\";", g);
}

/* The items of one mask line: cut at the first run of two blanks or at a
** box area (then before the blanks in front of it). */
void maskenzeile(int j, int* n, Zustand& g) {
  const std::string zeile = ohne_endblanks(bilder_weg(maske.zeile[static_cast<size_t>(j)]));
  auto leer = [](char c) { return c == ' ' || c == kBoxFlaeche; };
  size_t p = 0;
  while (p < zeile.size()) {
    while (p < zeile.size() && leer(zeile[p])) ++p;
    if (p >= zeile.size()) break;
    size_t ende = p;
    while (ende < zeile.size() && zeile[ende] != kBoxFlaeche &&
           !(zeile[ende] == ' ' && ende + 1 < zeile.size() && zeile[ende + 1] == ' ')) {
      ++ende;
    }
    const std::string item = ohne_endblanks(zeile.substr(p, ende - p));
    if (!item.empty()) maskentext(j, static_cast<int>(p) + 1, item, n, g);
    p = ende;
  }
}

/* ------------------------------------------------------------ one mask */

/* Step 1.4: the master-data file and its key field; -1 on a missing key
** record. */
int stammdaten(const std::string& sv, Zustand& g) {
  const std::string datei = sv.substr(40, 8);
  maske.stamm_datei = datei_nummer(datei, g);
  if (maske.stamm_datei < 0) return -1;
  std::string k;
  if (!dlib_lesen(datei, "#K00", &k, g)) return dateibeschreibung_fehlt(datei, g);
  for (int j = 0; j < 9; ++j) {
    const int f = zahl_bei(k, static_cast<size_t>(34 + 3 * j), 3);
    if (f != 0) maske.stamm_feld = f;
  }
  maske.stamm = true;
  return 1;
}

std::string makroname(int nummer, const char* typ, Zustand& g) {
  std::string s;
  return pbes_lesen(nummer, typ, 0, 0, &s, g) ? s.substr(40, 32) : std::string(32, ' ');
}

void fenster(const std::string& ue, const Titel& t, Zustand& g) {
  const bool w = g.z.windows;
  z("ueb=0; mflag=0;", g);
  if (w) z("if (tabcon==0)", g);
  const std::string hoehe = zahl(zahl_bei(ue, 102, 2)), breite = zahl(zahl_bei(ue, 104, 3));
  std::string zeile = std::string(w ? "   if (dispform==0) " : "if (dispform==0) ") + "__window(1," +
                      ziffer_oder(ue[100], '0') + ",(double)" + hoehe + ",(double)" + breite + "," +
                      ziffer_oder(ue[99], '5') + "," + ziffer_oder(ue[101], '0') + ",";
  if (t.variable) {
    z(zeile + t.ref + "->p,0);", g);
  } else {
    z_pool(1, zeile + t.literal + ",0);", g);
  }
  if (w) {
    if (t.variable) {
      z("if (tabcon==0) __gr_winheader(" + t.ref + "->p);", g);
    } else {
      z_pool(1, "if (tabcon==0) __gr_winheader(" + t.literal + ");", g);
    }
  }
  z("mwindow=1;", g);
  maske.fensterfarbe = ziffer_oder(ue[99], '5') - '0';
}

void ueberschrift(const std::string& ue, const Titel& t, Zustand& g) {
  const std::string rest = std::string(",") + (option(8, g) == 'F' ? "2" : "0") + "," + (ue[41] == 'J' ? "1" : "0") + ");";
  const std::string vorn = g.z.windows ? "if (tabcon==0) " : "";
  if (t.variable) {
    z(vorn + "__ueb(" + t.ref + "->p" + rest, g);
  } else {
    z_pool(1, vorn + "__ueb(" + t.literal + rest, g);
  }
}

int maske_generieren(int nummer, int ordinal, Zustand& g) {
  maske = Maskenlauf{};
  maske.nummer = nummer;
  maske.ordinal = ordinal;
  std::string s;
  if (pbes_lesen(nummer, "RO", 0, 0, &s, g)) {
    z("rollanf=" + zahl(zahl_bei(s, 40, 2)) + "; rollend=" + zahl(zahl_bei(s, 42, 2)) + ";", g);
  } else {
    z("rollanf=0; rollend=0;", g);
  }
  std::string sv;
  if (pbes_lesen(nummer, "SV", 0, 0, &sv, g) && stammdaten(sv, g) < 0) return -1;
  const std::string mm = makroname(nummer, "MM", g), m2 = makroname(nummer, "M2", g);
  std::string ue;
  if (!pbes_lesen(nummer, "UE", 0, 0, &ue, g)) {
    pbes_satzfehler(Satzkey{.nummer = ziffern(nummer, 3), .typ = "UE"}, g);
    return -1;
  }
  const std::string titeltext = ohne_endblanks(ue.substr(42, 56));
  Titel t;
  if (titel_lesen(titeltext, &t, g) < 0) return -1;
  maske.zeilen = std::max(zahl_bei(ue, 102, 2), 24);
  const bool mit_fenster = ue[98] == 'J';
  if (mit_fenster) {
    fenster(ue, t, g);
  } else {
    z(g.z.windows ? "if (tabcon==0) __wclear();" : "__wclear();", g);
    z("mwindow=0;", g);
  }
  z("mnr=akt_mnr=" + zahl(ordinal) + ";", g);
  if (!mit_fenster) ueberschrift(ue, t, g);
  maske.breite = g.z.windows || g.z.java ? 255 : (!mit_fenster && !titeltext.empty() ? 79 : 80);
  maskenzeilen_lesen(maske, g);
  if (!ist_leer(mm)) {
    const int nr = macro_nummer(mm, g);
    if (nr < 0) return -1;
    z("__macros(" + zahl(nr) + ");", g);
  }
  int n = 0;
  if (boxen_generieren(&n, g) < 0) return -1;
  for (int j = 1; j <= maske.zeilen; ++j) maskenzeile(j, &n, g);
  z("textmax=" + zahl(n) + ";", g);
  g.c.maskentexte_max = std::max(g.c.maskentexte_max, n);
  const std::string m = zahl(nummer);
  z("__loeatt(feldmax_" + m + ",feldmax1_" + m + ",feldatt" + m + ");", g);
  maskenzeilen_lesen(maske, g);
  feldbeschreibungen_generieren(nummer, g);
  z("feldatt=feldatt" + m + ";", g);
  z("feldvar=feldvar" + m + ";", g);
  z("frf=frf" + m + "_1;", g);
  z("frf2=frf" + m + "_2;", g);
  z("feldmax_" + m + "=feldmax;", g);
  z("feldmax1_" + m + "=feldmax1;", g);
  if (g.z.windows) z("buttatt=buttatt" + m + ";", g);
  if (!maske.stamm) {
    z("stv=0; stvnr=0;", g);
  } else {
    z("stv=" + (maske.stamm_index == 0 ? std::string(" -1") : zahl(maske.stamm_index)) + "; stvnr=" +
      zahl(maske.stamm_datei) + ";", g);
  }
  if (maske.felder == 0) {
    std::string ma;
    if (!pbes_lesen(nummer, "MA", 0, 0, &ma, g)) {
      return programmfehler("Maske Nr. " + zahl(nummer) + ". ist unvollst" + OEM("ä") + "ndig. ", g);
    }
    const int nr = macro_nummer(ma.substr(40, 32), g);
    if (nr < 0) return -1;
    z("manr=" + zahl(nr) + ";", g);
  }
  if (ist_leer(m2)) {
    z("return 0;", g);
  } else {
    const int nr = macro_nummer(m2, g);
    if (nr < 0) return -1;
    z("return " + zahl(nr) + ";", g);
  }
  return 1;
}

}  // namespace

int masken_generieren(Zustand& g) {
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Masken", g);
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    Maske& m = g.masken[k - 1];
    z("static int __msk" + zahl(m.nummer) + "()", g);
    z("{ int i;", g);
    /* i is the form's; nothing in the function counts with it */
    z("  (void)i;", g);
    maske_generieren(m.nummer, static_cast<int>(k), g);
    z("}", g);
    m.zaehler = maske.felder;
    g.c.feldzahl_max = std::max(g.c.feldzahl_max, maske.felder);
  }
  return g.status == kStatusOk ? 1 : -1;
}

int masken_ansprung_generieren(Zustand& g) {
  const bool w = g.z.windows;
  const bool laufzeit = g.laufzeitfelder_benutzt;
  if (g.masken.empty() && !laufzeit) {
    z("static int __masken(nr,f)", g);
    z("int nr;", g);
    z("struct fles_felder *f;", g);
    z("{ return 1; }", g);
    return c_dform(g);
  }
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Masken-Ansprung", g);
  g.c.laufzeitfelder = laufzeit;
  if (laufzeit) {
    z("static int __mskadd()", g);
    z("{ mnr=9999;", g);
    z("  rollanf=0; rollend=0;", g);
    z("  ueb=0; mflag=0;", g);
    z("  textmax=0;", g);
    z("  feldmax=wsichadd[wtiefe]; feldmax1=feldmax;", g);
    z("  stv=0; stvnr=0;", g);
    z("  return 0;", g);
    z("}", g);
  }
  z("static int __masken(nr,f)", g);
  z("int nr;", g);
  z("struct fles_felder *f;", g);
  z("{ int __macros();", g);
  z("  int macnr;", g);
  if (w) z("  __curs(1,1,0);", g);
  z("  switch(nr)", g);
  z("  {", g);
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    z("    case " + zahl(static_cast<long>(k)) + ": macnr=__msk" + zahl(g.masken[k - 1].nummer) + "(); break;", g);
  }
  if (laufzeit) z("    case 9999: macnr=__mskadd(); break;", g);
  z("    default: return -1;", g);
  z("  }", g);
  z("  if (nr!=9999)", g);
  z("     { __feldrf(maskflag[mnr],feldmax,mrf[mnr],frf,frf2);", g);
  z("       if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);", g);
  z("     }", g);
  if (w) {
    z("  tabcon=0;", g);
    z("  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);", g);
  }
  z("  if (rolly == -1) rolly=rollanf;", g);
  z("  __fles_felder_setzen(f);", g);
  z("  __hanzg(0);", g);
  z("  __macros(macnr);", g);
  z("  akt_mnr=0;", g);
  z("  return 0;", g);
  z("}", g);
  return c_dform(g);
}

}  // namespace gen
