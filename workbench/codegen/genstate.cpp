/*
** The generator state and its resets.
**
** Targets: the number chooses the compiler family; every emitter and the
** macro compiler test the switches, never the number. The table below is
** the one place where a number becomes switches.
*/
#include "workbench/codegen/genstate.h"

#include "zolm.h"

namespace gen {

int gen_init() {
  chr0_skip_fl = 1;
  return 1;
}

void ziel_auswerten(Zustand& g) {
  const int n = g.ziel;
  Ziel& z = g.z;
  // Clearing first drops the switches of an earlier target. Several can hold at once: 18 sets
  // watcom, win32, watcom_win32 and windows, while 21 sets unix alone.
  z = Ziel{};
  z.java = n >= 23 && n <= 26;
  z.zweischicht = n == 24 || n == 25;
  z.applet = n == 25;
  z.watcom = n == 10 || n == 16 || n == 18;
  z.watcom_extender = n == 11;
  z.turbo_c = n == 7;
  z.borland_dos = n == 8 || n == 9;
  z.win32 = n == 17 || n == 18 || n == 19 || n == 22;
  z.watcom_win32 = n == 18;
  z.borland_windows = n == 14 || n == 15 || n == 19;
  z.windows = (n >= 12 && n <= 19) || n == 22;
  z.ms_dos = n >= 1 && n <= 6;
  z.dos = n >= 1 && n <= 11;
  z.ms_windows = n == 12 || n == 13 || n == 17 || n == 22;
  z.unix = n == 20 || n == 21;
}

// Numbers outside the string answer 'N', so a short option string reads as switched off. Option 6
// is the character at index 5.
char option(int n, const Zustand& g) {
  return n >= 1 && n <= static_cast<int>(g.optionen.size()) ? g.optionen[static_cast<size_t>(n - 1)] : 'N';
}

// Reads g.z.java, so ziel_auswerten must have run for the current target.
void fensterwerte_zuruecksetzen(Zustand& g) {
  Programmoptionen& p = g.p;
  // Everything not assigned below becomes 0, false or empty.
  p = Programmoptionen{};
  p.gr_maxicons = 24;
  p.gr_iconsize_y = p.gr_iconsize_x = 22;
  p.gr_iconsize_y_max = p.gr_iconsize_x_max = 22;
  p.gr_mainsize_y = 24;
  p.gr_mainsize_x = 80;
  p.gr_pixel_y = g.z.java ? 0 : 480;
  p.gr_pixel_x = g.z.java ? 0 : 560;
  p.gr_mainpos_y = p.gr_mainpos_x = -999;
  p.gr_center_icons = 1;
  p.gr_ini_filename = "\"\"";
  p.iconspace = "int gr_iconspace[25];";
  p.dbase_tabellen = true;
}

void zaehler_zuruecksetzen(Zustand& g) {
  g.maskenvariablen.clear();
  g.dialogliste.clear();
  g.masken.clear();
  g.reports.clear();
  g.maskenaufruf_benutzt = g.maskentitel_benutzt = g.erweitert_java = false;
  g.aufgerufene_unterprogramme.clear();
  g.laufzeitfelder_benutzt = g.menues_benutzt = g.reporterweiterung_benutzt = g.feldnamen_benutzt = false;
  g.c = Cwerte{};
}

void programm_zuruecksetzen(Zustand& g) {
  fensterwerte_zuruecksetzen(g);
  g.status = kStatusOk;
  g.einrueckung = 0;
  g.funktionsrumpf = false;
  // With 0 for alles the user functions survive, so programs of one run keep sharing them.
  gen_speicher_frei(0, g.z.java ? 1 : 0, g);
  g.dateien.clear();
  g.feldsatz_index.clear();
  g.feldsaetze.clear();
  g.dateien_strings_benutzt = 0;
  g.odbc_benutzt = false;
  g.nicht_im_haupt_gemeldet.clear();
  zaehler_zuruecksetzen(g);
}

void lauf_zuruecksetzen(Zustand& g) {
  programm_zuruecksetzen(g);
  // The call inside programm_zuruecksetzen left the user functions in place; this one empties them
  // too.
  gen_speicher_frei(1, 1, g);
  g.programmliste.clear();
  // Programs are counted from 1, even while the list is still empty.
  g.aktuelles_programm = 1;
  g.programm_icon.clear();
  g.programm_icons.clear();
  g.button_bilder.clear();
  g.cursor_dateien.clear();
  g.linklibs.clear();
}

void lauf_beginnen(int ziel, Zustand& g) {
  Zustand neu;
  // Only the registered sources and outputs are carried over; any other pointer, such as
  // laufdateien, starts as null.
  neu.quellen = g.quellen;
  for (int k = 0; k < 3; ++k) neu.ausgaben[k] = g.ausgaben[k];
  g = std::move(neu);
  g.ziel = ziel;
  // Must precede the reset, whose window defaults depend on the Java switch.
  ziel_auswerten(g);
  lauf_zuruecksetzen(g);
}

int gen_speicher_frei(int alles, int java, Zustand& g) {
  // Each table is emptied together with its index, because an index holds numbers into its table
  // and would otherwise point at entries that are gone.
  g.textpool.clear();
  g.textpool_index.clear();
  g.reporttexte = 0;
  g.java_texte.clear();
  g.java_text_index.clear();
  g.hilfsvariablen.clear();
  g.hvar_index = {};
  g.macros.clear();
  g.macro_index.clear();
  g.lokale.clear();
  g.lokal_basis = 0;
  g.lokale_aktiv = false;
  if (alles == 1) {
    g.funktionen.clear();
    g.funktionen_vom_haupt = 0;
  }
  return 1;
}

// Strips blanks only, not tabs or NULs; an all-blank field gives an empty string.
std::string ohne_endblanks(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string auffuellen(std::string_view s, size_t n) {
  std::string r(s.substr(0, n));
  r.resize(n, ' ');
  return r;
}

std::string stelle(std::string_view s, size_t pos, size_t n) {
  // The position test keeps substr from throwing beyond the end. From "ABC", position 1 and length
  // 4 give "BC" and two blanks; position 5 gives four blanks.
  return auffuellen(pos < s.size() ? s.substr(pos, n) : std::string_view(), n);
}

// Fills from the right and drops the sign and surplus high digits: 1234 in 3 digits gives "234",
// -7 in 2 gives "07".
std::string ziffern(long wert, int n) {
  std::string r(static_cast<size_t>(n), '0');
  long v = wert < 0 ? -wert : wert;
  for (int i = n - 1; i >= 0 && v > 0; --i, v /= 10) r[static_cast<size_t>(i)] = static_cast<char>('0' + v % 10);
  return r;
}

std::string klein(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    // Bytes outside A to Z, umlauts included, stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return r;
}

std::string gross(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return r;
}

}  // namespace gen
