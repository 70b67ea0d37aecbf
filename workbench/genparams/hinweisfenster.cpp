/*
** progpar2's note windows of recorder files (function 90) and the merge of
** recorder files (function 91): the masks "Hinweis-Window bearbeiten",
** "Einlesen aus Recorderdatei", "Einstellungen", "Bearbeiten
** Recorderdatei" and "Zusammenfügen Recorderdateien", their macros, and
** the preview of a note as a message box. The files themselves are read
** and written by recorder.h.
*/
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/genparams/par2intern.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/recorder.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "zolm.h"

namespace genparam {

using namespace zshell;

namespace {

enum : int {
  kLeer = 20,         /* after the display time: nothing */
  kSpeichern = 21,    /* "&Speichern" of the note */
  kLoeschen = 22,     /* "&Löschen" */
  kVerlassen = 23,    /* "&Abbrechen", "&OK": leave the mask */
  kVorschau = 24,     /* "&Vorschau" */
  kEinstellungen = 25,
  kEinlesen = 26,     /* F2 = Einlesen */
  kWeiter = 27,       /* "&Weiter" of mask 2, the list of notes */
  kDurchsuchen = 28,  /* the file dialog of masks 2 and 8 */
  kTextfarbe = 29,
  kFensterfarbe = 30,
  kKnopfhoehe = 31,   /* after the button height */
  kAbbruchBox = 32,   /* after the abort check box */
  kAbbruchVor = 33,   /* before the abort caption */
  kAbbruchNach = 34,  /* after the abort caption */
  kZeitAbgelaufen = 35, /* timer event 198 of the preview */
  kDateiNach = 36,    /* after the file of mask 8 */
  kBearbeiten = 37,   /* "&Bearbeiten": the edit loop */
  kZielNach = 38,     /* after the target of mask 9 */
  kZusammen = 39,     /* "&Speichern" of mask 9: the merge */
  kQuelleDazu = 40,   /* "&Durchsuchen" of mask 9 */
  kEinlesenVor = 41,  /* mask 2 shown: the shared file name into its field */
  kRecorderVor = 42,  /* mask 8 shown: the same */
};

constexpr const char* kFilter = "Recorder-Dateien|*.rec|Daten-Dateien|*.dat|Alle Dateien|*.*";

/* The module's state of the note windows. */
struct Recorder {
  STRING text = nullptr; /* mask 1: the note text (edit control) */
  double zeile = 0, spalte = 0, anzeige = 0;
  STRING titel = nullptr;
  STRING datei_einlesen = nullptr, datei_bearbeiten = nullptr; /* masks 2 and 8 */
  std::string datei;  /* the recorder file both masks edit */
  STRING schriftart = nullptr, schriftliste = nullptr; /* mask 3 */
  double faktor = 1, textfarbe[3] = {}, fensterfarbe[3] = {}, knopfhoehe = 1.5;
  STRING abbruch = nullptr, abbruch_titel = nullptr, abbruch_text = nullptr;
  STRING keine = nullptr, keine_titel = nullptr;
  STRING bild = nullptr, bildposition = nullptr, links_titel = nullptr, zentriert_titel = nullptr;
  STRING quellen = nullptr, ziel = nullptr; /* mask 9 */
  int nummer = 1;          /* the current note, 1-based */
  bool nichts_gewaehlt = true, geladen = false, fuer_maske1 = false, erstmals = true;
  Hinweisliste liste;
};

Recorder& rec() {
  static Recorder r;
  return r;
}

void kreuz(STRING s, bool an) { setzen(s, std::string(1, an ? static_cast<char>(zo_check_y) : ' ')); }

/* The settings from the masks' variables. */
Hinweis aus_masken() {
  Recorder& r = rec();
  Hinweis h;
  h.text = text(r.text);
  h.zeile = r.zeile;
  h.spalte = r.spalte;
  h.titel = ohne_blanks_hinten(feld(r.titel));
  h.anzeigezeit = r.anzeige;
  h.schriftart = text(r.schriftart);
  h.faktor = r.faktor;
  for (int c = 0; c < 3; ++c) h.textfarbe[c] = r.textfarbe[c], h.fensterfarbe[c] = r.fensterfarbe[c];
  h.knopfhoehe = r.knopfhoehe;
  h.abbruch = angekreuzt(r.abbruch);
  h.abbruch_text = ohne_blanks_hinten(feld(r.abbruch_text));
  h.keine_weiteren = angekreuzt(r.keine) ? "X" : "";
  h.bild = ohne_blanks_hinten(feld(r.bild));
  h.bildposition = text(r.bildposition) == "z" ? "z" : "l";
  return h;
}

void in_masken(const Hinweis& h) {
  Recorder& r = rec();
  setzen(r.text, h.text);
  r.zeile = h.zeile;
  r.spalte = h.spalte;
  fest_setzen(r.titel, h.titel);
  r.anzeige = h.anzeigezeit;
  setzen(r.schriftart, h.schriftart);
  r.faktor = h.faktor;
  for (int c = 0; c < 3; ++c) r.textfarbe[c] = h.textfarbe[c], r.fensterfarbe[c] = h.fensterfarbe[c];
  r.knopfhoehe = h.knopfhoehe;
  kreuz(r.abbruch, h.abbruch);
  fest_setzen(r.abbruch_text, h.abbruch_text);
  kreuz(r.keine, !ohne_blanks(h.keine_weiteren).empty());
  fest_setzen(r.bild, h.bild);
  setzen(r.bildposition, h.bildposition);
}

/* The recorder file of mask 2 or 8 from its field, when that mask runs. */
void datei_aus_feld(Modul& m) {
  if (m.mnr == kMaskeEinlesen) rec().datei = ohne_blanks_hinten(feld(rec().datei_einlesen));
  if (m.mnr == kMaskeRecorder) rec().datei = ohne_blanks_hinten(feld(rec().datei_bearbeiten));
}

void datei_ins_feld() {
  fest_setzen(rec().datei_einlesen, rec().datei);
  fest_setzen(rec().datei_bearbeiten, rec().datei);
}

/* A text as a temporary of the run time (released with the macro's
** temporaries, Zwischenwerte). */
STRING zwischen(const std::string& t) { return zolm::make_temporary(t.data(), static_cast<int>(t.size())); }

/* A result buffer of 255 characters for the file dialog, and its release. */
STRING puffer() { return __minit(255, 1); }
void freigeben(STRING s) {
  __xfree(s->p);
  __xfree(s);
}

void fehler_zeile(const std::string& t) {
  if (!t.empty()) fehlermeldung(t);
}

/* ------------------------------------------------------------ macros */

void macro_leer(Modul&) {}

void macro_verlassen(Modul& m) { par2_ende(m); }

/* The font kinds for the combo box and, the first time, the defaults. */
void erste_nutzung() {
  Recorder& r = rec();
  std::string liste;
  for (int i = 0; i < 9; ++i) liste += (i ? ";" : "") + std::string(kSchriftarten[i]);
  setzen(r.schriftliste, liste);
  if (!r.erstmals) return;
  r.erstmals = false;
  Hinweis h;
  h.text.clear();
  in_masken(h);
}

/* Reading the notes of the file, the list, the chosen note loaded. */
void macro_weiter(Modul& m) {
  Recorder& r = rec();
  datei_aus_feld(m);
  r.nichts_gewaehlt = true;
  Hinweisliste liste;
  const std::string meldung = hinweise_lesen(r.datei, liste);
  if (!meldung.empty()) return fehler_zeile(meldung);
  r.liste = std::move(liste);
  const int n = static_cast<int>(r.liste.zeilen.size());
  const std::string vorwahl = r.nummer >= 1 && r.nummer <= n ? r.liste.zeilen[static_cast<size_t>(r.nummer - 1)] : "";
  const int k = zeilen_waehlen(m, r.liste.zeilen,
                               {.titel = "Auswahl Hinweis-Windows aus " + r.datei,
                                .kopf = OEM("Überschrift\1Text"),
                                .vorwahl = vorwahl,
                                .spalten = "\1"});
  m.sprung = 0;
  if (k == 0) return;
  r.nummer = k;
  r.nichts_gewaehlt = false;
  in_masken(hinweis_aus_satz(r.liste.saetze[static_cast<size_t>(k - 1)]));
  r.geladen = true;
  if (r.fuer_maske1) par2_ende(m);
}

/* F2 in mask 1: a note read through mask 2 becomes the current note. */
void macro_einlesen(Modul& m) {
  Recorder& r = rec();
  par2_taste(m, 2, -1, "");
  r.geladen = false;
  r.fuer_maske1 = true;
  maske_rufen(m, kMaskeEinlesen);
  __wclose(1);
  r.fuer_maske1 = false;
  par2_taste(m, 2, kEinlesen, "@g_file.ico,Einlesen aus Recorderdatei");
  /* mask 2 ended, mask 1 goes on */
  m.sprung = 0;
  m.mnr = kMaskeHinweis;
  if (r.geladen) dform(m);
}

void macro_einlesen_vor(Modul&) { datei_ins_feld(); }

/* The open-file dialog for the recorder file. */
void macro_durchsuchen(Modul& m) {
  Recorder& r = rec();
  datei_aus_feld(m);
  std::string filter = kFilter, erweiterung;
  const size_t ab = r.datei.size() > 5 ? r.datei.size() - 5 : 0;
  const size_t punkt = r.datei.find('.', ab);
  if (punkt != std::string::npos) {
    erweiterung = r.datei.substr(punkt + 1);
    filter = "Dateien|*." + erweiterung + "|" + filter;
  }
  STRING ergebnis = puffer();
  long code = 0;
  {
    Zwischenwerte z;
    __openfile(ergebnis, &code, __konst("Auswahl Recorder-Datei"), zwischen(filter), __konst(""), zwischen(r.datei),
               zwischen(erweiterung), 1, 0, __konst(""), 0, 0);
  }
  const std::string gewaehlt = ohne_blanks_hinten(text(ergebnis));
  freigeben(ergebnis);
  if (code == 0 || gewaehlt.empty()) return;
  r.datei = gewaehlt;
  r.nummer = 1;
  datei_ins_feld();
  dform(m);
}

/* The preview: the note as a message box, closed by its display time. */
void macro_vorschau(Modul& m) {
  const Hinweis h = aus_masken();
  std::string knoepfe = "&Weiter", werte = "1";
  int breite = 12;
  if (!h.keine_weiteren.empty()) {
    knoepfe += "\n&Keine weiteren\rHinweise anzeigen";
    werte += "\n3";
    breite = 16;
  }
  const std::string abbruch = h.abbruch ? h.abbruch_text : "";
  if (!abbruch.empty()) {
    knoepfe += "\n" + abbruch;
    werte += "\n2";
    const double w = __gr_len(const_cast<char*>(abbruch.c_str()), schriftart_nummer(h.schriftart), h.faktor);
    if (w > breite - 1) breite = static_cast<int>(w + 3);
  }
  if (h.anzeigezeit != 0) {
    zo_timer_timeout = static_cast<int>(h.anzeigezeit * 1000);
    ereignis_binden(m, 198, kZeitAbgelaufen);
    __user_timer(198);
  }
  const int alt_wy = wy, alt_wx = wx;
  wy = static_cast<int>(h.zeile);
  wx = static_cast<int>(h.spalte);
  int e = 0;
  {
    Zwischenwerte z;
    auto s = zwischen;
    e = __mesbox(s(h.titel), s(text_normalisiert(h.text)), s(knoepfe), s(werte), __konst("\n"), s(h.bild),
                 h.bildposition == "l" ? 0 : 1, 1, schriftart_nummer(h.schriftart), h.faktor, h.knopfhoehe, breite,
                 0, 0, 0, static_cast<int>(h.textfarbe[0]), static_cast<int>(h.textfarbe[1]),
                 static_cast<int>(h.textfarbe[2]), static_cast<int>(h.fensterfarbe[0]),
                 static_cast<int>(h.fensterfarbe[1]), static_cast<int>(h.fensterfarbe[2]));
  }
  wy = alt_wy;
  wx = alt_wx;
  ereignis_loesen(198);
  __user_timer(198);
  if (e < 1) fehler_zeile("Fehler " + zahl_str(e) + " beim Erzeugen des Hilfewindows");
}

/* Timer event 198: the display time is over; "W" presses "&Weiter". */
void macro_zeit_abgelaufen(Modul&) {
  ereignis_loesen(198);
  __user_timer(198);
  __puff3(0, "W");
}

void macro_einstellungen(Modul& m) {
  maske_rufen(m, kMaskeEinstellungen);
  __wclose(1);
  m.sprung = 0;
  m.mnr = kMaskeHinweis;
}

/* The colour dialogs: the text colour and the window colour (-1 as 0). */
void farbe_waehlen(Modul& m, const char* titel, double* farbe) {
  long f[3];
  for (int c = 0; c < 3; ++c) f[c] = farbe[c] < 0 ? 0 : static_cast<long>(farbe[c]);
  long ok = 0;
  {
    Zwischenwerte z;
    __choosecolor(zwischen(titel), &f[0], &f[1], &f[2], &ok);
  }
  if (!ok) return;
  for (int c = 0; c < 3; ++c) farbe[c] = static_cast<double>(f[c]);
  dform(m);
}

void macro_textfarbe(Modul& m) { farbe_waehlen(m, "Schriftfarbe", rec().textfarbe); }
void macro_fensterfarbe(Modul& m) { farbe_waehlen(m, "Window-Hintergrundfarbe", rec().fensterfarbe); }

void macro_knopfhoehe(Modul& m) {
  if (rec().knopfhoehe >= 1) return;
  fehler_zeile(OEM("Buttonhöhe muß mindestens 1 sein."));
  feld_bleibt(m);
}

/* The abort caption follows its check box. */
void abbruch_abgleichen() {
  Recorder& r = rec();
  if (!angekreuzt(r.abbruch))
    fest_setzen(r.abbruch_text, "");
  else if (ohne_blanks(feld(r.abbruch_text)).empty())
    fest_setzen(r.abbruch_text, "&Abbrechen");
}

void macro_abbruch_box(Modul& m) {
  abbruch_abgleichen();
  dform(m);
}

void macro_abbruch_vor(Modul& m) {
  abbruch_abgleichen();
  dform(m);
  if (!angekreuzt(rec().abbruch)) m.nextfld = 1;
}

void macro_abbruch_nach(Modul& m) {
  if (!angekreuzt(rec().abbruch) || !ohne_blanks(feld(rec().abbruch_text)).empty()) return;
  fehler_zeile(OEM("Text für Abbruch-Button muß angegeben werden."));
  feld_bleibt(m);
}

/* Saving and deleting: the file rewritten; on success mask 1 ends and the
** list comes again. */
void umschreiben_und_ende(Modul& m, bool loeschen) {
  Recorder& r = rec();
  const Hinweis h = aus_masken();
  const std::string meldung = umschreiben(r.datei, r.nummer, loeschen ? nullptr : &h);
  if (!meldung.empty()) return fehler_zeile(meldung);
  par2_ende(m);
}

void macro_speichern(Modul& m) { umschreiben_und_ende(m, false); }

void macro_loeschen(Modul& m) {
  int antwort = 0;
  {
    Zwischenwerte z;
    antwort = __mesbox(__konst(OEM("Löschen")),
                       __konst(OEM("Soll das Hinweis-Window aus der Recorderdatei gelöscht werden ?")),
                       __konst("&Ja;&Nein"), __konst("1;2"), __konst(";"), __konst("g_stop.bmp"), 0, 1, 0, 1.0, 1.5,
                       10, 0, 0, 0, -1, -1, -1, -1, -1, -1);
  }
  if (antwort == 1) umschreiben_und_ende(m, true);
}

/* Mask 8: the file checked when its field is left; the note number 1. */
void macro_datei_nach(Modul& m) {
  datei_aus_feld(m);
  const std::string meldung = recorderdatei_pruefen(rec().datei);
  if (!meldung.empty()) {
    fehler_zeile(meldung);
    m.fenr = 1;
    m.sprung = 1;
    return;
  }
  rec().nummer = 1;
}

void macro_recorder_vor(Modul&) { datei_ins_feld(); }

/* "&Bearbeiten": list, edit, list again until the list is left. */
void macro_bearbeiten(Modul& m) {
  Recorder& r = rec();
  datei_aus_feld(m);
  r.nummer = 1;
  for (;;) {
    r.fuer_maske1 = false;
    macro_weiter(m);
    m.sprung = 0;
    if (r.nichts_gewaehlt) break;
    par2_taste(m, 2, kEinlesen, "@g_file.ico,Einlesen aus Recorderdatei");
    wy = wx = 0;
    maske_rufen(m, kMaskeHinweis);
    __wclose(1);
    par2_taste(m, 2, -1, "");
    /* "&Speichern", "&Löschen" and "&Abbrechen" ended mask 1, not this one */
    m.sprung = 0;
    datei_ins_feld();
  }
  m.mnr = kMaskeRecorder;
  dform(m);
}

/* Mask 9: the target may not be left blank forwards. */
void macro_ziel_nach(Modul& m) {
  /* only when it is left with Return or cursor down */
  if ((end_taste != 13 && end_taste != 1080) || !ohne_blanks(text(rec().ziel)).empty()) return;
  fehler_zeile(OEM("Dateiname muß angegeben werden."));
  feld_bleibt(m);
}

/* The merge of the listed files into the target. */
void macro_zusammen(Modul& m) {
  Recorder& r = rec();
  const std::string ziel = ohne_blanks_hinten(text(r.ziel));
  if (ohne_blanks(ziel).empty()) {
    fehler_zeile("Dateiname fehlt");
    m.fenr = 2;
    m.sprung = 1;
    return;
  }
  std::vector<std::string> quellen;
  std::string meldung = quellen_pruefen(text(r.quellen), ziel, quellen);
  if (!meldung.empty()) {
    fehler_zeile(meldung);
    m.fenr = 1;
    m.sprung = 1;
    return;
  }
  if (win::file_exists(ziel)) {
    int antwort = 0;
    {
      Zwischenwerte z;
      const std::string frage = "Die Datei " + ziel + OEM(" existiert bereits.;Soll sie überschrieben werden ?");
      antwort = __mesbox(__konst("A C H T U N G"), zwischen(frage), __konst("&Ja;&Nein"), __konst("1;2"), __konst(";"),
                         __konst("stop.ico"), 0, 1, 2, 1.0, 1.5, 10, 0, 0, 0, -1, -1, -1, -1, -1, -1);
    }
    if (antwort != 1) {
      m.fenr = 3;
      m.sprung = 1;
      return;
    }
  }
  hinweis(OEM("Recorderdateien werden zusammengefügt..."));
  meldung = zusammenfuegen(quellen, ziel);
  __wclose(1);
  fehler_zeile(meldung);
  m.fenr = 1;
  m.sprung = 1;
}

/* "&Durchsuchen" of mask 9: a chosen file appended to the source list. */
void macro_quelle_dazu(Modul& m) {
  STRING ergebnis = puffer();
  long code = 0;
  {
    Zwischenwerte z;
    __openfile(ergebnis, &code, __konst("Auswahl Recorder-Datei"), __konst(kFilter), __konst(""), __konst(""),
               __konst(""), 1, 0, __konst(""), 0, 0);
  }
  const std::string gewaehlt = ohne_blanks_hinten(text(ergebnis));
  freigeben(ergebnis);
  if (code == 0 || gewaehlt.empty()) return;
  std::string liste = ohne_blanks_hinten(text(rec().quellen));
  if (!liste.empty()) liste += "\r\n";
  setzen(rec().quellen, liste + gewaehlt);
  dform(m);
}

}  // namespace

/* ------------------------------------------------------------ tables */

void recorder_tabellen(Par2Tabellen& t) {
  Recorder& r = rec();
  auto feld_neu = [&t](int maske, const Regel& regel, STRING* text, double* zahl = nullptr,
                       const char* steuerung = nullptr, STRING* bezug = nullptr, const char* beschriftung = nullptr,
                       int dezimalen = 0, bool vorzeichen = false) {
    std::string d = beschreibung(regel);
    if (dezimalen > 0) {
      d.replace(7, 2, ziffern(dezimalen, 2));
      d.replace(55, std::string::npos, std::string(static_cast<size_t>(regel.laenge - dezimalen), '$') + "," +
                                           std::string(static_cast<size_t>(dezimalen), '$'));
    }
    if (vorzeichen) d[9] = 'J';
    if (regel.art == 'C') d[28] = 'N'; /* Space ticks a check box and the input stays on it */
    t.speicher.push_back(d);
    t.felder[maske].push_back(MaskenFeld{t.speicher.back().c_str(), text, zahl, steuerung, bezug, beschriftung});
  };
  auto text_neu = [&t](int maske, int zeile, int spalte, const char* text) {
    t.texte[maske].push_back(MaskenText{zeile, spalte, text});
  };
  auto knopf = [&](int maske, int zeile, int spalte, int laenge, int stil, int macro, const char* titel,
                   const char* hoehe = "") {
    static std::deque<std::string> stile;
    stile.push_back("ZOLM_TYPE_0" + std::to_string(stil) + ";" + hoehe + ";;;J;;L;A;");
    feld_neu(maske, {zeile, spalte, laenge, 'B', 'N', true, 'A', "", 0, macro}, nullptr, nullptr,
             stile.back().c_str(), nullptr, titel);
  };

  /* mask 5: "Hinweis-Window bearbeiten" */
  const int h = kMaskeHinweis;
  text_neu(h, 1, 2, "Hinweistext");
  text_neu(h, 13, 2, "Window-Position");
  text_neu(h, 13, 31, "(Zeile,Spalte)");
  text_neu(h, 15, 2, OEM("Window-Überschrift"));
  text_neu(h, 17, 2, "Anzeigezeit");
  text_neu(h, 17, 25, OEM("Sekunden (0 = warten bis Button gedrückt wird)"));
  feld_neu(h, {2, 2, 55, 'E', 'N', true, 'A'}, &r.text, nullptr, "0000010JNNJJNJJLN");
  feld_neu(h, {13, 22, 2, 'H', 'D', true}, nullptr, &r.zeile);
  feld_neu(h, {13, 26, 2, 'H', 'D', true}, nullptr, &r.spalte);
  feld_neu(h, {15, 22, 54, 'M', 'D', true, 'A'}, &r.titel);
  feld_neu(h, {17, 22, 2, 'H', 'D', true, 'A', "", 0, kLeer}, nullptr, &r.anzeige);
  knopf(h, 20, 2, 17, 1, kSpeichern, "&Speichern");
  knopf(h, 20, 21, 17, 5, kLoeschen, OEM("&Löschen"));
  knopf(h, 20, 40, 17, 2, kVerlassen, "&Abbrechen");
  knopf(h, 20, 59, 17, 3, kVorschau, "&Vorschau");
  knopf(h, 2, 59, 17, 4, kEinstellungen, "&Einstellungen");
  knopf(h, 4, 59, 17, 3, kEinlesen, "F2 = Ein&lesen");

  /* mask 6: "Einlesen aus Recorderdatei" */
  const int e = kMaskeEinlesen;
  text_neu(e, 2, 2, "Einlesen aus Datei");
  feld_neu(e, {2, 21, 39, 'M', 'D', true, 'A'}, &r.datei_einlesen);
  knopf(e, 4, 43, 17, 1, kWeiter, "&Weiter");
  knopf(e, 6, 43, 17, 3, kDurchsuchen, "&Durchsuchen");
  knopf(e, 8, 43, 17, 2, kVerlassen, "&Abbrechen");

  /* mask 7: "Einstellungen" */
  const int s = kMaskeEinstellungen;
  t.boxen[s].push_back(MaskenBox{"0200508072N01\x81L", "Schrift"});
  t.boxen[s].push_back(MaskenBox{"1000514072N01\x81L", "Button"});
  t.boxen[s].push_back(MaskenBox{"1600519072N01\x81L", "Bild"});
  text_neu(s, 3, 6, "Schriftart");
  text_neu(s, 5, 6, OEM("Schrifthöhe"));
  text_neu(s, 6, 6, OEM("Schriftfarbe  (rot, grün, blau)"));
  text_neu(s, 7, 6, OEM("Windowfarbe   (rot, grün, blau)"));
  text_neu(s, 11, 6, OEM("Buttonhöhe            Text auf Abbruch-Button"));
  text_neu(s, 17, 6, "Bilddatei");
  text_neu(s, 17, 57, "(\".ico\",\".bmp\")");
  feld_neu(s, {3, 19, 38, 'L', 'N', true, 'A'}, &r.schriftart, nullptr, "ON00N00011N", &r.schriftliste);
  feld_neu(s, {5, 19, 2, 'H', 'D', true}, nullptr, &r.faktor, nullptr, nullptr, nullptr, 1);
  for (int c = 0; c < 3; ++c)
    feld_neu(s, {6, 37 + 5 * c, 3, 'H', 'D', true}, nullptr, &r.textfarbe[c], nullptr, nullptr, nullptr, 0, true);
  knopf(s, 6, 54, 17, 3, kTextfarbe, "Auswahl &Farben", "1");
  for (int c = 0; c < 3; ++c)
    feld_neu(s, {7, 37 + 5 * c, 3, 'H', 'D', true}, nullptr, &r.fensterfarbe[c], nullptr, nullptr, nullptr, 0,
             true);
  knopf(s, 7, 54, 17, 3, kFensterfarbe, "Auswahl &Farben", "1");
  feld_neu(s, {11, 19, 2, 'H', 'D', true, 'A', "", 0, kKnopfhoehe}, nullptr, &r.knopfhoehe, nullptr, nullptr,
           nullptr, 1);
  feld_neu(s, {12, 6, 1, 'C', 'S', true, 'A', "", 0, kAbbruchBox}, &r.abbruch, nullptr, nullptr, &r.abbruch_titel);
  feld_neu(s, {12, 28, 43, 'M', 'D', true, 'A', "", kAbbruchVor, kAbbruchNach}, &r.abbruch_text);
  feld_neu(s, {13, 6, 1, 'C', 'S', true, 'A'}, &r.keine, nullptr, nullptr, &r.keine_titel);
  feld_neu(s, {17, 17, 39, 'M', 'D', true, 'A'}, &r.bild);
  feld_neu(s, {18, 17, 1, 'R', 'S', true, 'A', "l"}, &r.bildposition, nullptr, nullptr, &r.links_titel);
  feld_neu(s, {18, 31, 1, 'R', 'S', true, 'A', "z"}, &r.bildposition, nullptr, nullptr, &r.zentriert_titel);
  knopf(s, 21, 29, 20, 1, kVerlassen, "&OK");

  /* mask 8: "Bearbeiten Recorderdatei" */
  const int b = kMaskeRecorder;
  text_neu(b, 2, 2, "Recorderdatei");
  feld_neu(b, {2, 17, 43, 'M', 'D', true, 'A', "", 0, kDateiNach}, &r.datei_bearbeiten);
  knopf(b, 4, 43, 17, 1, kBearbeiten, "&Bearbeiten");
  knopf(b, 6, 43, 17, 3, kDurchsuchen, "&Durchsuchen");
  knopf(b, 8, 43, 17, 2, kVerlassen, "&Abbrechen");

  /* mask 9: "Zusammenfügen Recorderdateien" */
  const int z = kMaskeZusammen;
  text_neu(z, 2, 2, "Recorderdateien");
  text_neu(z, 8, 2, OEM("zusammenfügen"));
  text_neu(z, 9, 2, "und speichern in");
  feld_neu(z, {2, 19, 40, 'E', 'N', true, 'A'}, &r.quellen, nullptr, "0000006JNJJJNJJLN");
  feld_neu(z, {9, 19, 40, 'E', 'N', true, 'A', "", 0, kZielNach}, &r.ziel, nullptr, "0004001NNJNNNNJLN");
  knopf(z, 11, 20, 17, 1, kZusammen, "&Speichern");
  knopf(z, 11, 40, 17, 2, kVerlassen, "&Abbrechen");
  knopf(z, 2, 61, 17, 3, kQuelleDazu, "&Durchsuchen");
}

void recorder_variablen() {
  Recorder& r = rec();
  auto dyn = [](int n) { return __hinit(n); };
  r.text = dyn(256);
  r.titel = __minit(54, 1);
  r.datei_einlesen = __minit(39, 1);
  r.datei_bearbeiten = __minit(43, 1);
  r.schriftart = dyn(40);
  r.schriftliste = dyn(300);
  r.abbruch = dyn(1);
  r.keine = dyn(1);
  kreuz(r.abbruch, false);
  kreuz(r.keine, false);
  r.abbruch_titel = dyn(20);
  setzen(r.abbruch_titel, "&Abbruch-Button");
  r.keine_titel = dyn(60);
  setzen(r.keine_titel, OEM("&Button zum Unterdrücken weiterer Hinweis-Windows"));
  r.abbruch_text = __minit(43, 1);
  r.bild = __minit(39, 1);
  r.bildposition = dyn(1);
  setzen(r.bildposition, "l");
  r.links_titel = dyn(16);
  setzen(r.links_titel, "Bild &links");
  r.zentriert_titel = dyn(20);
  setzen(r.zentriert_titel, "Bild &zentriert");
  r.quellen = dyn(256);
  r.ziel = dyn(41);
}

void recorder_macros(std::vector<MacroEintrag>& a) {
  const MacroEintrag m[] = {
      {kLeer, macro_leer},
      {kSpeichern, macro_speichern},
      {kLoeschen, macro_loeschen},
      {kVerlassen, macro_verlassen},
      {kVorschau, macro_vorschau},
      {kEinstellungen, macro_einstellungen},
      {kEinlesen, macro_einlesen},
      {kWeiter, macro_weiter},
      {kDurchsuchen, macro_durchsuchen},
      {kTextfarbe, macro_textfarbe},
      {kFensterfarbe, macro_fensterfarbe},
      {kKnopfhoehe, macro_knopfhoehe},
      {kAbbruchBox, macro_abbruch_box},
      {kAbbruchVor, macro_abbruch_vor},
      {kAbbruchNach, macro_abbruch_nach},
      {kZeitAbgelaufen, macro_zeit_abgelaufen},
      {kDateiNach, macro_datei_nach},
      {kBearbeiten, macro_bearbeiten},
      {kZielNach, macro_ziel_nach},
      {kZusammen, macro_zusammen},
      {kQuelleDazu, macro_quelle_dazu},
      {kEinlesenVor, macro_einlesen_vor},
      {kRecorderVor, macro_recorder_vor},
  };
  a.insert(a.end(), std::begin(m), std::end(m));
}

/* Functions 90 and 91: their mask; leaving it ends the module. */
void recorder_starten(Modul& m, int code) {
  par2_tasten(m, "KAP_2B\\036_Bearbeiten_Recorderdatei.html");
  /* Esc leaves the function as "&Abbrechen" does: these masks run as the
  ** module's own, where an unbound Esc would switch to its first mask, a
  ** key table that needs a table in hand */
  par2_taste(m, 23, kVerlassen, "");
  erste_nutzung();
  wy = wx = 0;
  m.mnr = code == 90 ? kMaskeRecorder : kMaskeZusammen;
  m.fenr = 1;
}

}  // namespace genparam
