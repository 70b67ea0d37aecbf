/*
** progpar2's backup (function 89): the mask "Daten sichern", the window
** "Sichern zusätzliche Dateien", the command choice, the field checks and
** the start of the run (sicherung.h). The settings are the state-file
** lines 84..97 of the working directory.
*/
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/shell/feldregel.h"
#include "workbench/genparams/par2intern.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/sicherung.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace genparam {

using namespace zshell;

namespace {

enum : int {
  kKopf = 50,          /* before display: the working-directory line */
  kKommandoVor = 51,   /* entering field 1 */
  kKommandoNach = 52,
  kListeVor = 53,      /* entering field 2 or 3: F2 off */
  kListeNach = 54,
  kArchivNach = 55,
  kZusatz = 56,        /* "&Zusätzliche Dateien" */
  kZielVor = 57,
  kZielNach = 58,
  kStarten = 59,       /* "F12 = &Sicherung starten", end of input */
  kKommandos = 60,          /* F2 in field 1 */
  kVerzeichnisse = 61, /* F2 in field 5 */
  kEscape = 62,
  kF11 = 63,
  kKlick = 64,
  kZusatzOk = 65,
};

/* The fixed commands with the archive each sets: the archivers a Linux
** system has (zip and tar from its packages, jar with a JDK), each reading
** the names from the list file. */
struct Kommando {
  const char* text;
  const char* archiv;
};
constexpr int kKommandoAnzahl = 3;
const Kommando kKommandoTabelle[kKommandoAnzahl] = {
    {" zip -u zolmpack.zip -@ < zolmpack.inp ", "zolmpack.zip"},
    {" tar -cvf zolmpack.tar -T zolmpack.inp ", "zolmpack.tar"},
    {" jar cvf zolmpack.jar @zolmpack.inp    ", "zolmpack.jar"},
};

struct Sicherungsfelder {
  STRING kommando = nullptr, liste = nullptr, archiv = nullptr, ziel = nullptr;
  STRING muster[11] = {};
};

Sicherungsfelder& mk() {
  static Sicherungsfelder m;
  return m;
}

std::string wert(STRING s) { return ohne_blanks_hinten(feld(s)); }

/* What the last backup did, for the status line. */
std::string& erledigt() {
  static std::string e;
  return e;
}

std::string& geladen_aus();

/* The fields from the state file and back. */
void felder_laden() {
  geladen_aus() = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  Sicherungsfelder& k = mk();
  fest_setzen(k.kommando, zustand(zst::sicherung_befehl));
  fest_setzen(k.liste, zustand(zst::sicherung_liste));
  fest_setzen(k.archiv, zustand(zst::sicherung_archiv));
  fest_setzen(k.ziel, zustand(zst::sicherung_ziel));
  for (int i = 1; i <= 10; ++i) fest_setzen(k.muster[i], zustand(static_cast<zst::Zeile>(zst::sicherung_muster + i - 1)));
}

void felder_sichern() {
  Sicherungsfelder& k = mk();
  zustand(zst::sicherung_befehl) = wert(k.kommando);
  zustand(zst::sicherung_liste) = wert(k.liste);
  zustand(zst::sicherung_archiv) = wert(k.archiv);
  zustand(zst::sicherung_ziel) = wert(k.ziel);
  for (int i = 1; i <= 10; ++i) zustand(static_cast<zst::Zeile>(zst::sicherung_muster + i - 1)) = wert(k.muster[i]);
}

/* The field checks: "" or the message; a beep is the message "\a". */
std::string kommando_pruefen() { return ohne_blanks(wert(mk().kommando)).empty() ? "\a" : ""; }

std::string liste_pruefen() {
  Sicherungsfelder& k = mk();
  const std::string l = ohne_blanks(feld(k.liste));
  if (l.empty()) return "\a";
  fest_setzen(k.liste, l);
  const std::string n = gross(ohne_blanks_hinten(l)), c = gross(feld(k.kommando));
  if (c.find(" " + n + " ") == std::string::npos && c.find("@" + n + " ") == std::string::npos &&
      c.find("!" + n + " ") == std::string::npos)
    return "Dateiname kommt in Kommando nicht vor";
  return "";
}

std::string archiv_pruefen() {
  Sicherungsfelder& k = mk();
  const std::string a = ohne_blanks(feld(k.archiv));
  if (a.empty()) return "";
  fest_setzen(k.archiv, a);
  if (gross(ohne_blanks_hinten(a)) == gross(wert(k.liste))) return "Archivname und Dateiname sind identisch";
  const std::string g = gross(ohne_blanks_hinten(a)), c = gross(feld(k.kommando));
  if (c.find(" " + g + " ") == std::string::npos && c.find("@" + g + " ") == std::string::npos)
    return "Archivname kommt in Kommando nicht vor";
  return "";
}

/* Whether a destination begins with a drive letter ("A:"), which names
** no place on this system. */
bool laufwerk(const std::string& t) {
  return t.size() >= 2 && t[1] == ':' && ((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z'));
}

/* The destination: empty (no copy), or a Linux folder given in full, as
** every path field asks it (a relative one would lie in the folder that is
** being backed up, or wherever the workbench was started). */
std::string ziel_pruefen() {
  Sicherungsfelder& k = mk();
  if (ohne_blanks(feld(k.archiv)).empty()) return "";
  std::string pfad = ohne_blanks(wert(k.ziel));
  if (pfad.empty()) return "";
  if (laufwerk(pfad))
    return OEM("Laufwerksbuchstaben wie ") + pfad.substr(0, 2) +
           OEM(" gibt es unter Linux nicht.;Bitte einen Ordner angeben, z.B. /home/benutzer/sicherung,;"
               "oder das Feld leer lassen: dann wird das Archiv nicht kopiert.");
  pfad.resize(64, ' ');
  int ergebnis = 0;
  if (pfad_pruefen(pfad, ergebnis) != 0) {
    if (ergebnis == -4) return "\b";
    return pfad_fehlertext(ergebnis);
  }
  fest_setzen(k.ziel, ohne_blanks_hinten(pfad));
  if (gross(wert(k.ziel)) == gross(ohne_blanks_hinten(parameter(par::arbeitsverzeichnis))))
    return "Pfad ist identisch mit aktuellem Arbeitsverzeichnis";
  return "";
}

/* A failed check shown: a beep, nothing (a declined folder) or the box. */
bool zeigen(const std::string& t) {
  if (t.empty()) return true;
  if (t == "\a")
    __bell();
  else if (t != "\b")
    fehlermeldung(t);
  return false;
}

void pruefen_nach(Modul& m, std::string (*pruefung)()) {
  if (!zeigen(pruefung())) feld_bleibt(m);
  felder_sichern();
}

/* ------------------------------------------------------------ macros */

/* The working directory whose settings the fields show. */
std::string& geladen_aus() {
  static std::string d;
  return d;
}

/* Before display: the working-directory line; after a change of the
** directory the fields show the new directory's settings. */
void macro_kopf(Modul& m) {
  const std::string dir = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  if (dir != geladen_aus()) felder_laden();
  kopfzeile(m, kF11, kKlick);
}

void macro_f11(Modul& m) {
  felder_sichern();
  arbeitsverzeichnis_aendern(m, true, kKopf);
}

void macro_klick(Modul& m) {
  felder_sichern();
  arbeitsverzeichnis_aendern(m, false, kKopf);
}

void macro_kommando_vor(Modul& m) {
  const std::string t = werkbank().titel + " Daten sichern";
  __gr_header(const_cast<char*>(t.c_str()));
  taste(m, 2, kKommandos, "@g_auswk.ico,Auswahl Kommandos");
  __anzeig_icons(0);
  if (!erledigt().empty()) {
    std::string e = erledigt();
    erledigt().clear();
    __mess(e.data());
  }
}

void macro_kommando_nach(Modul& m) { pruefen_nach(m, kommando_pruefen); }

void macro_liste_vor(Modul& m) {
  taste_aus(m, 2);
  __anzeig_icons(0);
}

void macro_liste_nach(Modul& m) { pruefen_nach(m, liste_pruefen); }
void macro_archiv_nach(Modul& m) { pruefen_nach(m, archiv_pruefen); }

void macro_zusatz(Modul& m) {
  maske_rufen(m, kMaskeZusatz);
  __wclose(1);
  m.sprung = 0;
  m.mnr = kMaskeSichern;
  felder_sichern();
}

void macro_zusatz_ok(Modul& m) {
  felder_sichern();
  par2_ende(m);
}

void macro_ziel_vor(Modul& m) {
  if (ohne_blanks(feld(mk().archiv)).empty()) {
    fest_setzen(mk().ziel, "");
    dform(m);
    m.nextfld = 1;
    return;
  }
  taste(m, 2, kVerzeichnisse, "@g_auswv.ico,Auswahl Verzeichnisse");
  __anzeig_icons(0);
}

void macro_ziel_nach(Modul& m) { pruefen_nach(m, ziel_pruefen); }

/* The backup run: every check in field order (the first failure keeps the
** input in its field), then the run; the input goes back to field 1. */
void macro_starten(Modul& m) {
  std::string (*const pruefungen[4])() = {kommando_pruefen, liste_pruefen, archiv_pruefen, ziel_pruefen};
  const int felder[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    if (!zeigen(pruefungen[i]())) {
      m.fenr = felder[i];
      m.sprung = 1;
      return;
    }
  }
  felder_sichern();
  Sicherungsfelder& k = mk();
  Sicherung s;
  s.kommando = feld(k.kommando);
  s.liste = wert(k.liste);
  s.archiv = wert(k.archiv);
  s.ziel = wert(k.ziel);
  for (int i = 1; i <= 10; ++i) s.muster[i] = wert(k.muster[i]);
  /* a backup that went well says so in the status line once the input is
  ** back in field 1 */
  sicherung_ausfuehren(s, ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)), &erledigt());
  dform(m);
  m.fenr = 1;
  m.sprung = 1;
}

/* F2 in field 1: the command choice. */
void macro_kommandos(Modul& m) {
  Sicherungsfelder& k = mk();
  /* the list starts on the current command (blanks at the ends aside) */
  const std::string jetzt = ohne_blanks(feld(k.kommando));
  std::string vorwahl;
  std::vector<std::string> kommandos;
  for (int i = 0; i < kKommandoAnzahl; ++i) {
    kommandos.push_back(kKommandoTabelle[i].text);
    if (ohne_blanks(kKommandoTabelle[i].text) == jetzt) vorwahl = kKommandoTabelle[i].text;
  }
  const int wahl = zeilen_waehlen(m, kommandos, {.titel = "Kommandos", .vorwahl = vorwahl});
  m.sprung = 0;
  if (wahl == 0) return;
  fest_setzen(k.kommando, std::string(kKommandoTabelle[wahl - 1].text).substr(1));
  fest_setzen(k.archiv, kKommandoTabelle[wahl - 1].archiv);
  fest_setzen(k.liste, "zolmpack.inp");
  felder_sichern();
  dform(m);
}

/* F2 in field 5: the folder browser. */
void macro_verzeichnisse(Modul& m) {
  std::string start = wert(mk().ziel);
  if (!start.empty() && start.back() != '\\' && start.back() != '/') start += "\\";
  const std::string neu = verzeichnis_waehlen(start);
  if (neu.empty()) return;
  fest_setzen(mk().ziel, neu);
  dform(m);
}

/* Esc: in field 1 the mask ends, elsewhere the input goes to field 1. */
void macro_escape(Modul& m) {
  felder_sichern();
  if (m.fenr <= 1) return par2_ende(m);
  m.fenr = 1;
  m.sprung = 1;
}

}  // namespace

void sicherung_tabellen(Par2Tabellen& t) {
  Sicherungsfelder& k = mk();
  auto feld_neu = [&t](int maske, const Regel& r, STRING* text, const char* steuerung = nullptr,
                       const char* beschriftung = nullptr) {
    t.speicher.push_back(beschreibung(r));
    t.felder[maske].push_back(MaskenFeld{t.speicher.back().c_str(), text, nullptr, steuerung, nullptr, beschriftung});
  };
  const int s = kMaskeSichern;
  t.texte[s] = {{5, 3, "Kommando"}, {7, 3, "Dateiname"}, {9, 3, "Archivname"},
                {11, 3, "Archiv kopieren nach Laufwerk/Pfad"}};
  feld_neu(s, {5, 17, 59, 'M', 'D', true, 'A', "", kKommandoVor, kKommandoNach}, &k.kommando);
  feld_neu(s, {7, 17, 25, 'M', 'D', true, 'A', "", kListeVor, kListeNach}, &k.liste);
  feld_neu(s, {9, 17, 25, 'M', 'D', true, 'A', "", kListeVor, kArchivNach}, &k.archiv);
  /* the destination comes before the button beside the list file in the
  ** input order, so that the cursor keys reach it from the archive name */
  feld_neu(s, {11, 39, 37, 'M', 'D', true, 'A', "", kZielVor, kZielNach}, &k.ziel);
  feld_neu(s, {7, 49, 26, 'B', 'N', true, 'A', "", 0, kZusatz}, nullptr, "ZOLM_TYPE_03;;;;J;;L;A;",
           OEM("&Zusätzliche Dateien"));
  feld_neu(s, {15, 28, 26, 'P', 'N', true, 'A', "", 0, kStarten}, nullptr, "ZOLM_TYPE_01;;;;J;;L;A;",
           "F12 = &Sicherung starten");
  const int z = kMaskeZusatz;
  for (int i = 1; i <= 10; ++i) feld_neu(z, {1 + i, 4, 24, 'M', 'D', true, 'A'}, &k.muster[i]);
  feld_neu(z, {13, 10, 12, 'P', 'N', true, 'A', "", 0, kZusatzOk}, nullptr, "ZOLM_TYPE_01;1.5;;;J;J;L;A;;", "&OK");
}

void sicherung_variablen() {
  Sicherungsfelder& k = mk();
  k.kommando = __minit(59, 1);
  k.liste = __minit(25, 1);
  k.archiv = __minit(25, 1);
  k.ziel = __minit(37, 1);
  for (int i = 1; i <= 10; ++i) k.muster[i] = __minit(24, 1);
}

void sicherung_macros(std::vector<MacroEintrag>& a) {
  const MacroEintrag m[] = {
      {kKopf, macro_kopf},           {kKommandoVor, macro_kommando_vor}, {kKommandoNach, macro_kommando_nach},
      {kListeVor, macro_liste_vor},  {kListeNach, macro_liste_nach},     {kArchivNach, macro_archiv_nach},
      {kZusatz, macro_zusatz},       {kZielVor, macro_ziel_vor},         {kZielNach, macro_ziel_nach},
      {kStarten, macro_starten},     {kKommandos, macro_kommandos}, {kVerzeichnisse, macro_verzeichnisse},
      {kEscape, macro_escape},       {kF11, macro_f11},                  {kKlick, macro_klick},
      {kZusatzOk, macro_zusatz_ok},
  };
  a.insert(a.end(), std::begin(m), std::end(m));
}

/* Function 89: the mask "Daten sichern" with its keys. */
void sicherung_starten(Modul& m) {
  par2_tasten(m, "KAP_2B\\038_Daten_sichern.html");
  taste(m, 23, kEscape, OEM("Rücksprung"));
  /* the end of input (F12, Ctrl+E) runs every check in order, then the run */
  taste(m, 24, kStarten, "PROGPAR2.SICHERN");
  felder_laden();
  m.mnr = kMaskeSichern;
  m.fenr = 1;
}

}  // namespace genparam
