/*
** The menu macros of a program: a menu bar (GR_ADDMENUE, one entry per
** other mask, and a CASE over the chosen entry) and a text menu (MENUE$
** with one line per other mask and a CASE that branches to the mask).
*/
#include <algorithm>
#include <cmath>

#include "platform/oemtext.h"
#include "workbench/appgen/generator.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/shell/frame.h"

namespace zappgen {

namespace {

const std::string Q = "\"";

// A negative count gives no blanks. Without the limit the conversion to size_t would ask for a
// huge string.
std::string blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// A title ending in "$" is the name of a variable whose text is not known during generation. The
// menu bar leaves such masks out, while the text menu fetches the text when it runs.
bool ist_variable(const std::string& titel) { return !titel.empty() && titel.back() == '$'; }

/* The title as the menu bar shows it: a blank title is the mask's number. */
std::string menuetitel(const Menuemaske& m) { return m.titel.empty() ? std::to_string(m.nummer) : m.titel; }

}  // namespace

std::vector<Menuemaske> menuemasken(int beschreibung, int ausser) {
  std::vector<Menuemaske> masken;
  int nr = 0;
  for (;;) {
    int naechste = 0;
    if (!zdesc::mask_next(beschreibung, nr, &naechste).ok() || naechste == 0) break;
    // nr must move on before the excluded mask is skipped; otherwise mask_next would be asked from
    // the same place again and the loop would not end.
    nr = naechste;
    if (nr == ausser) continue;
    std::string satz;
    bool da = false;
    zdesc::prog_read(beschreibung, nr, "UE", 0, 0, &satz, &da);
    const zdesc::MaskHeader h = zdesc::ue_parse(satz);
    Menuemaske m;
    m.nummer = nr;
    m.titel = zshell::ohne_blanks_hinten(h.heading);
    m.fenster = h.window == 'J';
    masken.push_back(m);
  }
  return masken;
}

int titelbreite(const std::vector<Menuemaske>& masken) {
  // 12 is the length of "Programmende", the fixed last entry of the text menu. A variable counts
  // as 20, the width to which menue_text cuts and pads it.
  int w = 12;
  for (const Menuemaske& m : masken) {
    const int n = ist_variable(m.titel) ? 20 : static_cast<int>(menuetitel(m).size());
    w = std::max(w, n);
  }
  return w;
}

std::vector<std::string> menue_saa(const std::string& programm, const std::vector<Menuemaske>& masken) {
  // The closing bracket of GR_ADDMENUE is already part of key. The macro named here is the one
  // menue_erzeugen stores from menue_saa_key.
  const std::string key = zshell::ohne_blanks_hinten(programm) + ".MENUE.SAA" + ".KEY)";
  std::vector<std::string> z;
  int n = 0;
  auto eintrag = [&](const std::string& text) {
    // Counts the entries written, not the masks, so the numbers stay without gaps when variable
    // titles are left out.
    ++n;
    z.push_back("H%=GR_ADDMENUE(" + Q + std::to_string(n) + Q + "," + Q + literal(text) + Q + "," + Q + Q + "," + key);
  };
  for (const Menuemaske& m : masken) {
    if (!ist_variable(m.titel)) eintrag("&" + menuetitel(m));
  }
  eintrag("&Ende");
  z.push_back("H%=GR_STARTMENUE(1,2)");
  return z;
}

std::vector<std::string> menue_saa_key(const std::vector<Menuemaske>& masken) {
  const int w = titelbreite(masken);
  std::vector<std::string> z = {"CASE ZOLM_GR_MENUE$"};
  for (const Menuemaske& m : masken) {
    // This loop must leave out the same masks as menue_saa and use the same titles, since the CASE
    // compares the title text without its "&".
    if (ist_variable(m.titel)) continue;
    const std::string t = menuetitel(m);
    std::string zeile = "     OF " + Q + literal(t) + Q + blanks(w + 1 - static_cast<int>(t.size())) + "call #" +
                        std::to_string(m.nummer);
    if (m.fenster) zeile += " WCLOSE";
    z.push_back(zeile);
  }
  // "Ende" has 4 characters, so w - 3 blanks put ENDPROG in the same column as the calls above.
  z.push_back("     OF " + Q + "Ende" + Q + blanks(w - 3) + "ENDPROG");
  z.push_back("ENDCASE");
  return z;
}

std::vector<std::string> menue_text(const std::vector<Menuemaske>& masken, bool fenster, int breite) {
  const int w = titelbreite(masken);
  const int anzahl = static_cast<int>(masken.size());
  std::string position = "1,1";
  if (!fenster) {
    // Centres the menu. With 6 masks the row is (18 - 6) / 2 + 3 = 9; with a screen width of 80
    // and w = 12 the column is (80 - 12 - 12) / 2 = 28. The small addition keeps a rounding error
    // from pulling floor down by one.
    const int zeile = static_cast<int>(std::floor((18 - anzahl) / 2.0 + 3 + 0.0001));
    const int spalte = static_cast<int>(std::floor((breite - w - 12) / 2.0 + 0.0001));
    position = std::to_string(zeile) + "," + std::to_string(spalte);
  }
  std::vector<std::string> z = {"N1: HM$=MENUE$(HM$,READ,VERTI," + position + ",0,STANDARD,"};
  int k = 0;
  for (const Menuemaske& m : masken) {
    ++k;
    const std::string nr = std::to_string(k);
    std::string vorn, taste;
    if (ist_variable(m.titel)) {
      vorn = "LEFT$(UEB$,20)+SPACE$(20-LEN(LEFT$(UEB$,20)))+" + Q;
    } else {
      vorn = Q + literal(m.titel) + blanks(w - static_cast<int>(m.titel.size()));
      // The first letter of the title, in upper case, is a second key beside the number: "Kunden"
      // in second place gives "2,K". A blank title has its number alone.
      if (!m.titel.empty()) taste = "," + zshell::gross(m.titel.substr(0, 1));
    }
    z.push_back(vorn + "     Taste" + " " + nr + Q + "," + Q + literal(nr + taste) + Q + ",");
  }
  z.push_back(Q + Q + "," + Q + Q + ",");
  // "Programmende" plus w - 7 blanks is w + 5 characters, as in the lines above with their five
  // blanks before "Taste".
  z.push_back(Q + "Programmende" + blanks(w - 7) + "Taste ESC" + Q + ",ESC$)");
  z.push_back("    CASE HM$");
  k = 0;
  for (const Menuemaske& m : masken) {
    ++k;
    // k repeats the numbering of the entries above, so both loops must run over the same list. The
    // jump itself uses the mask number.
    z.push_back("         OF " + Q + std::to_string(k) + Q + " GOTO #" + std::to_string(m.nummer));
  }
  z.push_back("         OF ESC$ ENDPROG");
  z.push_back("         OFREST BELL GOTO N1");
  z.push_back("    ENDCASE");
  return z;
}

std::string menue_erzeugen(bool leiste, const Ziel& ziel, zmask::Maskenzustand& z,
                           void (*hinweis)(const std::string* text)) {
  const std::vector<Menuemaske> masken = menuemasken(ziel.beschreibung, z.maskennr);
  if (masken.empty()) return "Keine Masken gefunden";
  // The limit applies to the text menu alone and keeps the centred starting row in menue_text from
  // falling below 3.
  if (!leiste && masken.size() > 18) return OEM("Zuviele Masken (maximal 18 möglich)");
  const std::string p = zshell::ohne_blanks_hinten(ziel.programm);
  /* the macros and the "MA" record naming the first one, stored as one
  ** unit each, the macros first */
  Aenderungen a;
  const std::string name = leiste ? p + ".MENUE.SAA" : p + ".MENUE";
  // Without a macro target the "MA" record is still stored and names the macro.
  if (ziel.macros) {
    macro_vormerken(a, name, zeilen_umbrechen(leiste ? menue_saa(p, masken)
                                                     : menue_text(masken, z.fenstermaske == "J", z.spaltenzahl)));
    if (leiste) macro_vormerken(a, p + ".MENUE.SAA" + ".KEY", zeilen_umbrechen(menue_saa_key(masken)));
  }
  std::string satz = zdesc::prog_record(z.maskennr, "MA", 0, 0);
  std::string daten = name;
  daten.resize(32, ' ');
  zdesc::prog_set_data(satz, daten);
  satz_vormerken(a, satz);
  const std::string text = "Macro " + name + " wird erzeugt";
  if (hinweis) hinweis(&text);
  const std::string fehler = aenderungen_speichern(a, ziel);
  if (hinweis) hinweis(nullptr);
  /* a refused unit (its box shown) changes nothing */
  if (fehler.empty() || fehler.find("Programmbeschreibung") != std::string::npos) z.maskenmacro = daten;
  // The returned text covers the two refusals at the top. A failed save also returns empty, so
  // callers cannot tell it from success by the result.
  return {};
}

}  // namespace zappgen
