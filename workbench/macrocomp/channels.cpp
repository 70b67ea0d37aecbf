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

namespace mc {

namespace {


enum Code {
  kINPUT = 36, kLINE = 38, kLPRINT = 39, kLSET = 40, kOPEN = 50, kOUTPUT = 52, kPRINT = 53, kROLL = 60,
  kRSET = 62, kTOPLINE = 71, kROLLBACK = 75, kROLLCLEAR = 76
};

const std::string kSync = "synchronized(zolmmain.ok_sync) { ";

/* The ending of a statement with a result: Java's block end, the ON ERROR
** block. */
int ergebnis_abschliessen(Uebersetzung& u) {
  if (java_ziel(u)) zeile_schreiben(u, " zolmmain.okMap_put(); }");
  return fehlerblock_uebersetzen(u, 1);
}

/* Blanks on the statement's line, never into the next line. */
void blanks_auf_der_zeile(Uebersetzung& u) {
  while (zeichen_bei(u, u.spalte) == ' ') ++u.spalte;
  u.zeichen = zeichen_bei(u, u.spalte);
}

/* What a PRINT, LPRINT or OUTPUT statement carries from item to item. */
struct Druck {
  std::string kanal;          /* ch */
  std::string fenster = "-1,"; /* Java: the window argument */
  std::string bild = "\"\"";  /* USING picture */
  int nummer = 0;             /* the item's number */
  bool tab = false, using_ = false;
};

/* The head of a print call: C "__pra(ch,", Java with syncKey, this and
** the window. */
std::string druckkopf(Uebersetzung& u, const Druck& d, const char* routine) {
  if (java_ziel(u)) return std::string("zolmmain.") + routine + "(syncKey,this," + d.fenster + d.kanal + ",";
  return std::string(routine) + "(" + d.kanal + ",";
}

/* TAB "(" t ")" ";". */
int tab(Uebersetzung& u, Druck* d) {
  std::string t;
  if (klammer_auf_erwarten(u) < 0 || ausdruck_text(u, 2, &t) < 0 || klammer_zu_erwarten(u) < 0) return -1;
  gen::zeile_schreiben(druckkopf(u, *d, "__pra") + "\"\",(int)(" + t + ")," + (java_ziel(u) ? "\"\"" : "(STRING)0") +
                       ",\"T\");", u.g);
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
  d->bild = java_ziel(u) ? bild : bild + "->p";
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
    zeile_schreiben(u, druckkopf(u, *d, "__pra") + kopf + e + "," + sep + ");");
  } else if (gleitend) {
    zeile_schreiben(u, druckkopf(u, *d, "__prn") + kopf + "(double)(" + e + ")," + sep + ");");
  } else {
    zeile_schreiben(u, druckkopf(u, *d, "__prl") + kopf + "(long)(" + e + ")," + sep + ");");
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
        gen::zeile_schreiben(java_ziel(u) ? druckkopf(u, *d, "__pra") + "\"\",1,\"\",\" \");"
                                         : "__pra(" + d->kanal + ",\"\",1,linefeed,\";\");", u.g);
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

int roll(Uebersetzung& u, int code) {
  if (java_ziel(u)) return 1;
  const std::string rest =
      ",&rolla,&rolle,&rolly,rollz,&rollanf,&rollend,feldatt,feldvar,frf,funkma,__macros,&sprung,&nextfld,&fenr);";
  switch (code) {
    case kROLL: zeile_schreiben(u, "__roll(1" + rest); break;
    case kROLLBACK: zeile_schreiben(u, "__roll(-1" + rest); break;
    case kTOPLINE: gen::zeile_schreiben("rolly=rollanf; __fles_aktualisieren_f(win_f[wtiefe]);", u.g); break;
    default:
      zeile_schreiben(u, "__rocl(rollz); rolly=rollanf;");
      zeile_schreiben(u, "__dform();");
  }
  return 1;
}

}  // namespace

int open_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  const bool java = java_ziel(u);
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
  std::string zeile = java ? kSync + "zolmmain.ok1 = zolmmain.__zoopen((int)(" + x + ")," + s + "," + m
                           : "ok1=__zoopen((int)(" + x + ")," + s + "->p," + m;
  if (modus == 3) {
    if (komma_erwarten(u) < 0 || ausdruck_text(u, 2, &laenge) < 0) return -1;
    zeile += "(long)(" + laenge + (java ? "));" : "),hfrei);");
  } else {
    zeile += java ? "0L);" : "0L,hfrei);";
  }
  zeile_schreiben(u, zeile);
  return ergebnis_abschliessen(u);
}

int input_uebersetzen(Uebersetzung& u, int code) {
  const bool java = java_ziel(u);
  if (java) zeile_schreiben(u, kSync);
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
  if (!feld && !maske) {
    if (java) {
      u.anweisungstext += "=";
      if (!text && integer) u.anweisungstext += u.g.ganzzahlbreite == 'S' ? "(int)" : "(long)";
    } else {
      u.anweisungstext += text ? "," : "= ";
    }
  }
  const std::string routine = code == kLINE ? "__linp(" : text ? "__ainp(" : "__ninp(";
  /* The parentheses that close the channel's cast, the call and what the
  ** target's head left open. */
  int zu = 2;
  if (java) {
    if (feld) zu = text ? 3 : 4;
    else if (maske) zu = text ? 2 : 3;
  } else if (feld || maske || text) {
    zu = 3;
  }
  u.anweisungstext += (java ? "zolmmain." : "") + routine + "(int)(" + u.vorspanntext + std::string(static_cast<size_t>(zu), ')') + ";";
  zeile_schreiben(u, u.anweisungstext);
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
  return ergebnis_abschliessen(u);
}

int print_uebersetzen(Uebersetzung& u, int code) {
  const bool java = java_ziel(u);
  Druck d;
  d.kanal = code == kLPRINT ? "-2" : "-1";
  if (code == kOUTPUT) {
    zeile_schreiben(u, java ? kSync + "zolmmain.ok1 = 0;" : "ok1=0;");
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
  const bool java = java_ziel(u);
  const int r = wort_lesen(u);
  if (r != 1) return r == 0 ? fehler_melden(u, 168) : -1;
  if (u.wortart != kStringvariable) return fehler_melden(u, 168);
  u.anweisungstext.clear();
  if (zuweisung_uebersetzen(u, kVerweis) < 0) return -1;
  const std::string t = u.anweisungstext;
  std::string e;
  if (gleich_erwarten(u) < 0 || ausdruck_text(u, 1, &e) < 0) return -1;
  const char* routine = code == kLSET ? "__lset(" : "__rset(";
  zeile_schreiben(u, java ? t + " = zolmmain." + routine + t + "," + e + ");" : routine + t + "," + e + ",hfrei);");
  return 1;
}

int roll_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  return roll(u, code);
}

}  // namespace mc
