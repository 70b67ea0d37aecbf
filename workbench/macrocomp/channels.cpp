/*
** Channel input and output: OPEN, INPUT, LINE INPUT, PRINT, LPRINT and
** OUTPUT on the numbered channels (1..256, the screen -1, the printer -2),
** LSET and RSET into fixed-length variables, and the statements that move
** the scroll region of the current mask (ROLL, ROLLBACK, TOPLINE,
** ROLLCLEAR).
**
**   OPEN RANDOM, 1, N$, 128   ok1=__zoopen((int)(1),h_1->p,"r",(long)(128),hfrei);
**   LINE INPUT 1, A$          __zuwh(h_1,__linp((int)(1)));
**   INPUT 1, N                h_2= __ninp((int)(1));
**   PRINT A$; N               __pra(-1,"",1,h_1,";");  __prn(-1,"",2,(double)(h_2)," ");
**
** Every PRINT item is one call with its number in the statement, the USING
** picture in force and the separator after it: the run time goes to the
** next line after an item without one, to the next zone after "," and
** stays after ";". OPEN, INPUT and OUTPUT set the result pair and need their
** ON ERROR block; in Java they run in a block synchronised on
** zolmmain.ok_sync, as the file statements do.
*/
#include <string>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

using enum kanaele::Code;


/* The ending of a statement with a result: Java's block end, the ON ERROR
** block. */
int ergebnis_abschliessen(Uebersetzung& u) {
  if (*ziel(u).sync_schluss) zeile_schreiben(u, ziel(u).sync_schluss);
  return fehlerblock_uebersetzen(u, 1);
}

/* Blanks on the statement's line, never into the next line. */
void blanks_auf_der_zeile(Uebersetzung& u) {
  while (zeichen_bei(u, u.spalte) == ' ') ++u.spalte;
  u.zeichen = zeichen_bei(u, u.spalte);
}

/* TAB "(" t ")" ";". */
int tab(Uebersetzung& u, Druck* d) {
  std::string t;
  if (klammer_auf_erwarten(u) < 0 || ausdruck_text(u, 2, &t) < 0 || klammer_zu_erwarten(u) < 0) return -1;
  zeile_schreiben(u, ziel(u).druckkopf(*d, "__pra") + "\"\",(int)(" + t + ")," + ziel(u).leerer_text + ",\"T\");");
  d->tab = true;
  if (naechstes_zeichen(u) != 1 || u.zeichen != ';') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 179);
  }
  ++u.spalte;
  return 1;
}

/* USING picture ";". */
int using_(Uebersetzung& u, Druck* d, int wortanfang) {
  if (d->using_) {
    u.fehlerspalte = wortanfang;
    return fehler_melden(u, 180);
  }
  d->using_ = true;
  blanks_auf_der_zeile(u);
  if (u.zeichen == 0) return 1;
  std::string bild;
  if (ausdruck_text(u, 1, &bild) < 0) return -1;
  if (bild.size() > 80) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 175);
  }
  d->bild = bild + ziel(u).zeiger;
  if (naechstes_zeichen(u) == 1 && u.zeichen == ';') {
    ++u.spalte;
  } else {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 179);
  }
  return 1;
}

/* One printed item; 1 when a separator follows it, 0 at its end. */
int druckposten(Uebersetzung& u, Druck* d) {
  u.ebene = 0;
  u.zahlklasse[0] = 0;
  std::string e;
  if (ausdruck_text(u, 0, &e) < 0) return -1;
  const bool text = u.ebenen_typ[0] == 1;
  const bool gleitend = u.zahlklasse[0] == 2;
  const bool trenner = naechstes_zeichen(u) == 1 && (u.zeichen == ',' || u.zeichen == ';');
  const std::string sep = std::string("\"") + (trenner ? u.zeichen : ' ') + "\"";
  const std::string n = std::to_string(d->nummer);
  const std::string kopf = d->bild + "," + n + ",";
  if (text) {
    zeile_schreiben(u, ziel(u).druckkopf(*d, "__pra") + kopf + e + "," + sep + ");");
  } else if (gleitend) {
    zeile_schreiben(u, ziel(u).druckkopf(*d, "__prn") + kopf + "(double)(" + e + ")," + sep + ");");
  } else {
    zeile_schreiben(u, ziel(u).druckkopf(*d, "__prl") + kopf + "(long)(" + e + ")," + sep + ");");
  }
  if (!trenner) return 0;
  ++u.spalte;
  return 1;
}

/* The items of PRINT, LPRINT and OUTPUT. */
int druckliste(Uebersetzung& u, Druck* d) {
  for (bool erster = true;; erster = false) {
    ++d->nummer;
    blanks_auf_der_zeile(u);
    if (u.zeichen == 0) {
      if (erster && !d->tab && !d->using_) {
        zeile_schreiben(u, ziel(u).druck_leerzeile(*d));
      }
      return 1;
    }
    if (wort_folgt(u, "TAB")) {
      --d->nummer;
      if (tab(u, d) < 0) return -1;
      continue;
    }
    const int wortanfang = u.spalte;
    if (wort_folgt(u, "USING")) {
      --d->nummer;
      if (using_(u, d, wortanfang) < 0) return -1;
      continue;
    }
    const int r = druckposten(u, d);
    if (r <= 0) return r;
  }
}

}  // namespace

int open_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  static const char* const kModi[] = {"INPUT", "OUTPUT", "EXTEND", "RANDOM"};
  static const char kBuchstaben[] = "ioar";
  const int r = naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (r != 1) return r == 0 ? fehler_melden(u, 164) : -1;
  int modus = 0;
  while (modus < 4 && !wort_folgt(u, kModi[modus])) ++modus;
  if (modus == 4) return fehler_melden(u, 164);
  std::string x, s, laenge;
  if (komma_erwarten(u) < 0 || ausdruck_text(u, 2, &x) < 0) return -1;
  if (komma_erwarten(u) < 0 || ausdruck_text(u, 1, &s) < 0) return -1;
  const std::string m = std::string("\"") + kBuchstaben[modus] + "\",";
  if (modus == 3 && (komma_erwarten(u) < 0 || ausdruck_text(u, 2, &laenge) < 0)) return -1;
  /* a random file has a record length */
  const std::string satz = modus == 3 ? "(long)(" + laenge + ")" : "0L";
  zeile_schreiben(u, form_einsetzen(ziel(u).open_zeile, {x, s, m, satz}));
  return ergebnis_abschliessen(u);
}

int input_uebersetzen(Uebersetzung& u, int code) {
  if (*ziel(u).sync_kopf) zeile_schreiben(u, ziel(u).sync_kopf);
  if (code == kLINE && !wort_folgt(u, "INPUT")) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 184);
  }
  std::string kanal;
  if (ausdruck_text(u, 2, &kanal) < 0) return -1;
  u.vorspanntext = kanal;
  if (komma_erwarten(u) < 0) return -1;
  const int r = wort_lesen(u);
  if (r != 1) return r == 0 ? fehler_melden(u, 168) : -1;
  if (code == kLINE && u.wortart != kStringvariable) return fehler_melden(u, 168);
  if (u.wortart != kStringvariable && u.wortart != kNumvariable) return fehler_melden(u, 101);
  const bool text = u.wortart == kStringvariable;
  const bool feld = u.wort_index == 1;
  const bool maske = u.wort_index == 3;
  const bool integer = u.wort_integer != 0;
  if (zuweisung_uebersetzen(u, kInputKopf) < 0) return -1;
  ziel(u).eingabe(u, code == kLINE, text, feld, maske, integer);
  zeile_schreiben(u, u.anweisungstext);
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
  return ergebnis_abschliessen(u);
}

int print_uebersetzen(Uebersetzung& u, int code) {
  Druck d;
  d.kanal = code == kLPRINT ? "-2" : "-1";
  if (code == kOUTPUT) {
    zeile_schreiben(u, std::string(ziel(u).sync_kopf) + ziel(u).output_kopf);
    std::string x;
    if (ausdruck_text(u, 2, &x) < 0) return -1;
    d.kanal = "(int)(" + x + ")";
    if (komma_erwarten(u) < 0) return -1;
  } else if (code == kPRINT) {
    blanks_auf_der_zeile(u);
    if (u.zeichen == '(') {
      ++u.spalte;
      std::string x;
      if (ausdruck_text(u, 2, &x) < 0 || klammer_zu_erwarten(u) < 0) return -1;
      d.fenster = "(int)(" + x + "),";
    }
  }
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  if (druckliste(u, &d) < 0) return -1;
  if (code != kOUTPUT) return 1;
  return ergebnis_abschliessen(u);
}

int lset_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  const int r = wort_lesen(u);
  if (r != 1) return r == 0 ? fehler_melden(u, 168) : -1;
  if (u.wortart != kStringvariable) return fehler_melden(u, 168);
  u.anweisungstext.clear();
  if (zuweisung_uebersetzen(u, kVerweis) < 0) return -1;
  const std::string t = u.anweisungstext;
  std::string e;
  if (gleich_erwarten(u) < 0 || ausdruck_text(u, 1, &e) < 0) return -1;
  const char* routine = code == kLSET ? "__lset(" : "__rset(";
  zeile_schreiben(u, form_einsetzen(ziel(u).lset_zeile, {t, e, routine}));
  return 1;
}

int roll_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  ziel(u).rollbereich(u, code);
  return 1;
}

}  // namespace mc
