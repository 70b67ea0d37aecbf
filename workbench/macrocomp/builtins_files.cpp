/*
** Built-in functions on the program's data files, the databases reached
** through ODBC, the selection windows and the reports:
**
**   N = USERS(KUNDEN)                 (*__xusers[3])(3)
**   A$ = RECORD$(F$ + "X")            __recrd(__indfil(...))
**   N = ODBC_FETCH(1)                 __zo_odbc_fetch((int)(1))
**   N = REPSUM(SUMME)                 __minmax('S',h_1,repatt,...,repsum)
**
** Most are rows of the table below, read by the form reader of
** builtins.cpp. A file operand (%f) is a file name of at most 8 letters
** and digits, written as its logical number, or a string expression that
** names the file at run time. USERS and RECNUMBER call the file's entry
** of the per-file operation table with the file's number; a file named by
** an expression goes through the run time's __dusers or __drecno, which
** take the number that "__indfil(...)" found, so the expression (which
** may call a user function) is evaluated once. The ODBC functions mark the
** program for the ODBC libraries; a password written as a literal into
** ODBC_CONNECT is reported as a warning on the error list.
*/
#include <cstdlib>
#include <string>

#include "platform/oemtext.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


constexpr int kUSERS = 32, kRECNUMBER = 121, kODBC_CONNECT = 88, kGETMEMO = 46, kPUTMEMO = 47, kSELEDIT = 57;
constexpr int kREPSUM = 52, kREPSUMI = 56, kSELECT = 33, kSHOW = 41;
constexpr int kSELECTA = 50, kGR_TREEVIEW = 163, kGR_LISTVIEW = 170, kGR_GET_TREEVIEW = 251;

const Funktion kZeilen[] = {
    /* files */
    {kUSERS, nullptr, "zolmmain.__users(%f)", kAlle, nullptr, kKeine},
    {38, "__recrd(%f)", "zolmmain.__recrd(%f)", kAlle, nullptr, kT},
    {kRECNUMBER, nullptr, "zolmmain.__recnumber(%f)", kAlle, nullptr, kKeine},
    {135, "__zo_get_database_name(%f)", "zolmmain.__get_database_name(%f)", kWJ, nullptr, kT},
    {198, "gr_get_client_user(%f)", "zolmmain.gr_get_client_user(%f)", kWJ, nullptr, kKeine},
    {217,
     "__dsearch(%f,(int)(%n),%s,(long)(%n),(int)(%n),(int)(%n),%V1,%s,(int)(%n"
     "%[),(int)(%n%[),(int)(%n),(int)(%n)%|),0,0%]%|),0,0,0%])",
     "%F.search(this,(int)(%n),%s,(int)(%n),(int)(%n),(int)(%n),%V1,%s,(int)(%n"
     "%[),(int)(%n%[),(int)(%n),(int)(%n)%|),0,0%]%|),0,0,0%])",
     kAlle, nullptr, kKeine},
    {218, "__change_filetype(%f,%s)", "zolmmain.__change_filetype(%f,%s)", kWJ, "(-1)", kKeine},
    {48, "__getfln(%s,%s)", "zolmmain.__fieldvalueNum(%s,%s)", kAlle, nullptr, kKeine},
    {49, "__getfla(%s,%s)", "zolmmain.__fieldvalueAlpha(%s,%s)", kAlle, nullptr, kT},
    {311, "__get_fieldvaluenum(%s,%s)", "zolmmain.__fieldvalueNum(%s,%s)", kW32J, nullptr, kKeine},
    {312, "__get_fieldvaluealpha(%s,%s)", "zolmmain.__fieldvalueAlpha(%s,%s)", kW32J, nullptr, kT},
    {313, "__get_fieldnames(%s)", "zolmmain.__get_fieldnames(%s)", kW32J, nullptr, kT},
    {314, "__get_fieldtypes(%s)", "zolmmain.__get_fieldtypes(%s)", kW32J, nullptr, kT},
    {316, "__set_fieldvalue(%s,%s,%s)", "zolmmain.__set_fieldvalue(%s,%s,%s)", kW32J, nullptr, kKeine},
    /* selection windows */
    {51, "__seldb(&sprung,funkte,__macros,%s,%s,(int)(%n),(int)(%n))",
     "zolmmain.__seldb(zolmSubProg.id,this,%s,%s,(int)(%n),(int)(%n))", kAlle, nullptr, kKeine},
    {182,
     "__editfield(3,funkma,funkte,__macros,&callmask,&sprung,&mnr,&fenr,(int)(%n),(int)(%n),%v1,%s,%s,%s,%v1)",
     nullptr, kC, nullptr, kKeine},
    {183, "__selaedit(frf,&callmask,&sprung,&mnr,&fenr,&nextfld,%s,%s,%s,%V1,funkma,funkte,__macros,%e,%e)",
     "zolm.__selaedit(3,this,zolmSubProg.id,zolmmain.zo_hilitemode,%s,%s,%s,%V1,%e,%e)", kAlle, nullptr, kKeine},
    {236, nullptr, "zolmmain.__get_selecta_selected_rows()", kJ, nullptr, kT},
    {293, nullptr, "zolmmain.__set_selecta((int)(%n),(int)(%n))", kJ, nullptr, kKeine},
    /* external reports */
    {200, "__repext(0,%s,%s,(int)(%n),%V1,d_d,d_dnam,h_h,h_n,macname,__macros,&sprung,&mnr,&fenr)",
     "zolmmain.__repext(0,e_progname,macroNames,varNames,this,zolmSubProg.id,%s,%s,(int)(%n),%V1)", kAlle, nullptr,
     kEXTREP},
    {204, "__repext(1,%s,%s,(int)(%n),%V1,d_d,d_dnam,h_h,h_n,macname,__macros,&sprung,&mnr,&fenr)",
     "zolmmain.__repext(1,e_progname,macroNames,varNames,this,zolmSubProg.id,%s,%s,(int)(%n),%V1)", kAlle, nullptr,
     kEXTREP},
    /* ODBC */
    {kODBC_CONNECT, "__zo_odbc_connect((int)(%n),(int)(%n),%s,%s,%s%[,%s)%|,pnull)%]",
     "zolmmain.__odbc_connect((int)(%n),(int)(%n),%s,%s,%s%[,%s)%|,\"\")%]", kWJ, nullptr, kODBC},
    {89, "__zo_odbc_join((int)(%n),(int)(%n),%V1)", "zolmmain.__odbc_join(this,(int)(%n),(int)(%n),%V1)", kWJ,
     nullptr, kODBC},
    {90, "__zo_odbc_col_names((int)(%n))", "zolmmain.__odbc_col_names((int)(%n))", kWJ, nullptr, kODBC | kT},
    {91, "__zo_odbc_get_datastring((int)(%n),(int)(%n))", "zolmmain.__odbc_get_string((int)(%n),(int)(%n))", kWJ,
     nullptr, kODBC | kT},
    {92, "__zo_odbc_get_datalong((int)(%n),(int)(%n))", "zolmmain.__odbc_get_int((int)(%n),(int)(%n))", kWJ, nullptr,
     kODBC},
    {93, "__zo_odbc_get_datadouble((int)(%n),(int)(%n))", "zolmmain.__odbc_get_num((int)(%n),(int)(%n))", kWJ,
     nullptr, kODBC},
    {94, "__zo_odbc_exec_direct((int)(%n),%s)", "zolmmain.__odbc_exec_direct((int)(%n),%s)", kWJ, nullptr, kODBC},
    {95, "__zo_odbc_fetch((int)(%n))", "zolmmain.__odbc_fetch((int)(%n))", kWJ, nullptr, kODBC},
    {96, "__zo_odbc_commit((int)(%n))", "zolmmain.__odbc_commit((int)(%n))", kWJ, nullptr, kODBC},
    {97, "__zo_odbc_rollback((int)(%n))", "zolmmain.__odbc_rollback((int)(%n))", kWJ, nullptr, kODBC},
    {98, "__zo_odbc_get_last_error()", "zolmmain.odbc_last_error", kWJ, nullptr, kODBC | kT},
    {99, "__zo_odbc_disconnect((int)(%n))", "zolmmain.__odbc_disconnect((int)(%n))", kWJ, nullptr, kODBC},
    {100, "__zo_odbc_table_names((int)(%n),%s)", "zolmmain.__odbc_table_names((int)(%n),%s)", kWJ, nullptr,
     kODBC | kT},
    {101, "__zo_odbc_data_types((int)(%n))", "zolmmain.__odbc_data_types((int)(%n))", kWJ, nullptr, kODBC},
    {102, "__zo_odbc_setparam((int)(%n),%s%[,(int)(%n))%|,0)%]", "zolmmain.__odbc_setparam((int)(%n),%s%[,(int)(%n))%|,0)%]",
     kWJ, nullptr, kODBC},
    {103, "__zo_odbc_index_names((int)(%n),%s)", "zolmmain.__odbc_index_names((int)(%n),%s)", kWJ, nullptr, kODBC},
    {126, "__zo_odbc_extfetch((int)(%n),(int)(%n),(int)(%n),%&%V13)",
     "zolmmain.__odbc_extfetch(this,(int)(%n),(int)(%n),(int)(%n),%&%V13)", kWJ, nullptr, kODBC},
    {127, "__zo_odbc_set_autocommit((int)(%n),(int)(%n))", "zolmmain.__odbc_set_autocommit((int)(%n),(int)(%n))",
     kWJ, nullptr, kODBC},
    {128, "__zo_odbc_set_isolation((int)(%n),(int)(%n))", "zolmmain.__odbc_set_isolation((int)(%n),(int)(%n))", kWJ,
     nullptr, kODBC},
    {129, "__zo_odbc_set_cursortype((int)(%n),(int)(%n))", "zolmmain.__odbc_set_cursortype((int)(%n),(int)(%n))",
     kWJ, nullptr, kODBC},
    {130, "__zo_odbc_set_concurrency((int)(%n),(int)(%n))", "zolmmain.__odbc_set_concurrency((int)(%n),(int)(%n))",
     kWJ, nullptr, kODBC},
    {131, "__zo_odbc_get_database_name((int)(%n))", "zolmmain.__odbc_get_database_name((int)(%n))", kWJ, nullptr,
     kODBC},
    {177, "__zo_odbc_get_number_rows((int)(%n))", "zolmmain.__odbc_get_number_rows((int)(%n))", kWJ, nullptr, kODBC},
    {262, "__zo_odbc_prepare((int)(%n),%s)", "zolmmain.__odbc_prepare((int)(%n),%s)", kWJ, nullptr, kODBC},
    {263, "__zo_odbc_exec_prepared((int)(%n))", "zolmmain.__odbc_exec_prepared((int)(%n))", kWJ, nullptr, kODBC},
    {132, "__zo_start_transaction(%s)", nullptr, kW, nullptr, kODBC},
    {133, "__zo_end_transaction(%s)", nullptr, kW, nullptr, kODBC},
    {134, "__zo_rollback_transaction(%s)", nullptr, kW, nullptr, kODBC},
};

const Funktion* zeile(int code) {
  for (const Funktion& f : kZeilen) {
    if (f.code == code) return &f;
  }
  return nullptr;
}

/* USERS and RECNUMBER: in C the file's entry of the operation table,
** called with the file's number; for a file named by an expression the
** run time's routine that takes the number found once. */
int tabellenaufruf(Uebersetzung& u, int code, int art) {
  const Funktion& f = *zeile(code);
  /* the Java run time answers by the file's number */
  if (!ziel(u).behaelt(u, kC)) return tabellenfunktion(u, f, art);
  const bool users = code == kUSERS;
  const size_t aufruf = u.ebenen_text[u.ebene].size();
  if (klammer_auf_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, users ? "(*__xusers[" : "(*__xrecno[");
  const size_t operand = u.ebenen_text[u.ebene].size();
  if (dateioperand_lesen(u, false) < 0) return -1;
  if (klammer_zu_erwarten(u) < 0) return -1;
  std::string& t = u.ebenen_text[u.ebene];
  const std::string n = t.substr(operand);
  t.resize(aufruf);
  if (n.find_first_not_of("0123456789") != std::string::npos)
    return ausgabe_anhaengen(u, (users ? "__dusers(" : "__drecno(") + n + ")");
  return ausgabe_anhaengen(u, (users ? "(*__xusers[" : "(*__xrecno[") + n + "])(" + n + ")");
}

/* A text argument that is one string literal and nothing else. */
bool ist_literal(Uebersetzung& u, const std::string& text) { return ziel(u).dateifunktionen.nur_literal(text); }

/* ODBC_CONNECT: the row, and the warning about a literal password (the
** fifth argument). */
int odbc_connect(Uebersetzung& u, int art) {
  const size_t aufruf = u.ebenen_text[u.ebene].size();
  const Funktion& f = *zeile(kODBC_CONNECT);
  /* Read by the target's own form so that the argument texts can be
  ** found again before a replacement cuts them away. */
  Leser l;
  l.p = form(u, f.c, f.java);
  if (form_lesen(u, l) < 0) return -1;
  const std::string& t = u.ebenen_text[u.ebene];
  const Argumentgrenzen& a = l.grenzen;
  if (a.zahl >= 5) kennwort_pruefen(u, t.substr(a.anfang[4], a.ende[4] - a.anfang[4]), "ODBC_CONNECT");
  u.g.odbc_benutzt = true;
  if (ziel(u).behaelt(u, f.ziele)) return 1;
  u.ebenen_text[u.ebene].resize(aufruf);
  return ausgabe_anhaengen(u, art == 1 ? "pnull" : "-1");
}

/* The helper variable whose name was just read, registered with the
** dimension request of a following "(": 0 without index (error 143 for a
** dimensioned variable, reported, the translation goes on), 1 with "("
** ahead (not read), -1 after error 139 (an index to a variable that is
** not dimensioned). u.hv holds the answer. */
int hilfsvariable_anmelden(Uebersetzung& u, int art) {
  const std::string name = u.wort;
  const bool index = naechstes_zeichen(u) == 1 && u.zeichen == '(';
  hv_anfrage_neu(u);
  u.hv.art = art;
  u.hv.feld = index ? 0 : -1;
  if (gen::hvar_nummer(name, u.hv, u.g) < 0) return -1;
  const bool dimensioniert = u.hv.feld != -1;
  if (!index) {
    if (dimensioniert) {
      u.fehlerspalte = u.spalte - 1;
      compiler_fehler(u, 143);
    }
    return 0;
  }
  if (!dimensioniert) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 139);
  }
  return 1;
}

/* Report totals: REPSUM .. REPSUMI over a numeric variable of the
** report (a file field or a helper variable, an array element too). */
int reportfunktion(Uebersetzung& u, int code) {
  static const char kArt[] = {'S', 'I', 'X', 'A', 'Z'};
  static const char* const kFeld[] = {"repsum)", "repfmin)", "repfmax)", "repfanz)", "repsum)"};
  const int i = code - kREPSUM;
  if (u.g.reports.empty()) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 259);
  }
  if (klammer_auf_erwarten(u) < 0) return -1;
  if (naechstes_zeichen(u) == -1) return -1;
  u.fehlerspalte = u.spalte;
  if (wort_lesen(u) < 0) return -1;
  /* wort_index: 0/2 helper variable, 1 file field, 3/4 mask variable or date field */
  if (u.wortart != kNumvariable || u.wort_index == 3 || u.wort_index == 4) return fehler_melden(u, 191);
  ausgabe_anhaengen(u, ziel(u).laufzeit + std::string("__minmax('") + kArt[i] + "',");
  const Dateifunktionen& z = ziel(u).dateifunktionen;
  if (u.wort_index == 1) {
    ausgabe_anhaengen(u, z.reportfeld(u.operand_text, u.wort));
  } else {
    const std::string name = u.wort;
    const int index = hilfsvariable_anmelden(u, u.wort_integer ? 3 : 2);
    if (index < 0) return -1;
    ausgabe_anhaengen(u, z.reportvariable(u.hv.c_name, name));
    if (index == 1) {
      if (z.report_indexwerte) {
        /* the column is named by its name; the indices follow as
        ** further values of the call */
        if (klammer_auf_erwarten(u) < 0) return -1;
        do {
          ausgabe_anhaengen(u, ",(int)(");
          if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
          ausgabe_anhaengen(u, ")");
        } while (naechstes_zeichen(u) == 1 && u.zeichen == ',' && ++u.spalte);
        if (klammer_zu_erwarten(u) < 0) return -1;
      } else {
        Feldzugriff f;
        f.name = name;
        f.text = u.hv.c_name;
        f.nummer = ganzzahl_bei(u.hv.nummer_text());
        if (feldelement_uebersetzen(u, f) < 0) return -1;
      }
    }
  }
  if (klammer_zu_erwarten(u) < 0) return -1;
  return ausgabe_anhaengen(u, z.reportschluss(kFeld[i]));
}


/* ------------------------------------------------------------ FILE.FIELD */

/* A field name behind the point: letters, digits and "." up to 20
** characters, and a final "$"; "" when it does not begin with a letter,
** a digit (with punkt_erlaubt: or a point). */
std::string feldname_lesen(Uebersetzung& u, bool punkt_erlaubt) {
  const char erste = zeichen_bei(u, u.spalte);
  if (!(ist_buchstabe(erste) || ist_ziffer(erste) || (punkt_erlaubt && erste == '.'))) return "";
  std::string feld;
  for (char c = erste; (ist_buchstabe(c) || ist_ziffer(c) || c == '.') && feld.size() < 20; c = zeichen_bei(u, ++u.spalte)) {
    feld += c;
  }
  if (zeichen_bei(u, u.spalte) == '$') {
    feld += '$';
    ++u.spalte;
  }
  return feld;
}

/* FILE.FIELD of the memo functions and of SELEDIT$ up to the point: the
** file's name as written and its number (usage mark raised). */
int datei_vor_punkt(Uebersetzung& u, std::string* name, int* nummer, bool memo) {
  if (naechstes_zeichen(u) != 1 || !ist_buchstabe(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 206);
  }
  const int anfang = u.spalte;
  while (ist_buchstabe(zeichen_bei(u, u.spalte)) || ist_ziffer(zeichen_bei(u, u.spalte))) *name += zeichen_bei(u, u.spalte++);
  u.fehlerspalte = anfang;
  if (name->size() > 8) return fehler_melden(u, 102);
  if (!memo && zeichen_bei(u, u.spalte) != '.') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 170);
  }
  *nummer = gen::datei_nummer(gen::auffuellen(*name, 8), u.g);
  if (*nummer < 0) return fehler_melden(u, 102);
  gen::Datei& d = u.g.dateien[static_cast<size_t>(*nummer - 1)];
  if (memo && d.art != 'D') return fehler_melden(u, 205);
  if (d.benutzt == 0) d.benutzt = 1;
  if (memo && zeichen_bei(u, u.spalte) != '.') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 170);
  }
  ++u.spalte;
  return 1;
}

/* GETMEMO$ and PUTMEMO: a memo field (alphanumeric, length 10) of a
** dBASE file. */
int memofunktion(Uebersetzung& u, int code) {
  const bool get = code == kGETMEMO;
  if (klammer_auf_erwarten(u) < 0) return -1;
  std::string name;
  int nummer = 0;
  if (datei_vor_punkt(u, &name, &nummer, true) < 0) return -1;
  u.fehlerspalte = u.spalte;
  const std::string feld = feldname_lesen(u, true);
  if (feld.empty()) return fehler_melden(u, 103);
  const gen::Dateifeld d = gen::dateifeld(nummer, gen::auffuellen(name, 8), gen::auffuellen(feld, 20), u.g);
  if (d.nummer < 0) return fehler_melden(u, 103);
  const std::string& satz = d.satz;
  if (satz.size() < 38 || satz[34] != 'A' || std::atoi(satz.substr(35, 3).c_str()) != 10) return fehler_melden(u, 204);
  const Dateifunktionen& z = ziel(u).dateifunktionen;
  const std::string kopf = std::string(get ? z.getmemo_kopf : z.putmemo_kopf) + "\"" + name + "\"," + std::to_string(nummer) + ",";
  ausgabe_anhaengen(u, kopf + (!get && z.putmemo_feldnummer ? d.index_text : d.c_name));
  if (get) u.hilf_frei_ruecksetzen = true;
  return rest_lesen(u, get ? ")" : ",%s)");
}

/* SELEDIT$: a selection over the values of a field of a file. */
int seledit(Uebersetzung& u) {
  if (klammer_auf_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, ziel(u).dateifunktionen.seledit_kopf);
  std::string name;
  int nummer = 0;
  if (datei_vor_punkt(u, &name, &nummer, false) < 0) return -1;
  u.fehlerspalte = u.spalte;
  const std::string feld = feldname_lesen(u, false);
  std::string satz;
  if (feld.empty() ||
      !gen::satz_suchen(gen::kZolmdlib, 1, gen::auffuellen(name, 8) + gen::auffuellen(feld, 20), &satz, u.g).ok()) {
    return fehler_melden(u, 103);
  }
  ausgabe_anhaengen(u, std::to_string(nummer) + "," + std::to_string(std::atoi(satz.substr(28, 3).c_str())) + ",");
  return rest_lesen(u, "(int)(%n%[),(int)(%n))%|),1)%]");
}

/* ------------------------------------------------------------ SELECT, SHOW */

/* The selection window's state while its call is read. */
struct Auswahl {
  std::string datei;   /* the selected file's name, 8 characters */
  bool markierung = false;
  const Dateifunktionen* z = nullptr; /* the target's forms */
};

/* Appends a text; the text of the current level from a position on is
** taken out and returned. */
std::string herausnehmen(Uebersetzung& u, size_t ab) {
  std::string& t = u.ebenen_text[u.ebene];
  std::string r = t.substr(ab);
  t.resize(ab);
  return r;
}

/* Step 5 of the selection functions: an optional string and number, an
** optional string, then a number; always written as string, number,
** string, number ("pnull" and 0 for what was left out). */
int text_zahl_paar(Uebersetzung& u) {
  const size_t vorher = u.ebenen_text[u.ebene].size();
  if (teilausdruck_uebersetzen(u, 0, 0) < 0) return -1;
  if (u.ebenen_typ[u.ebene + 1] != 1) {
    const std::string x = herausnehmen(u, vorher);
    return ausgabe_anhaengen(u, "pnull,0,pnull,(int)(" + x);
  }
  if (komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, ",(int)(");
  if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  if (komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, "),");
  const size_t y_anfang = u.ebenen_text[u.ebene].size();
  if (teilausdruck_uebersetzen(u, 0, 0) < 0) return -1;
  if (u.ebenen_typ[u.ebene + 1] != 1) {
    const std::string y = herausnehmen(u, y_anfang);
    return ausgabe_anhaengen(u, "pnull,(int)(" + y);
  }
  if (komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, ",(int)(");
  return teilausdruck_uebersetzen(u, 2, 0);
}

/* A "$" column of the list: a string variable or a string literal. */
int textspalte(Uebersetzung& u, const Auswahl& a) {
  u.literal_roh = true;
  const int r = wort_lesen(u);
  u.literal_roh = false;
  if (r < 0) return -1;
  if (u.wortart == kLiteral) {
    return ausgabe_anhaengen(u, "-2," + (a.z->auswahl_nummern ? u.wort.substr(1, u.wort.size() - 2) : u.wort));
  }
  if (u.wortart != kStringvariable || u.wort_index == 3 || u.wort_index == 4) return fehler_melden(u, 211);
  if (u.wort_index == 1) {
    return ausgabe_anhaengen(u, "-1," + (a.z->auswahl_nummern ? std::to_string(u.wort_datei) + "," + u.feld_index_text : u.operand_text));
  }
  const int index = hilfsvariable_anmelden(u, 1);
  if (index < 0) return -1;
  ausgabe_anhaengen(u, "-3," + (a.z->auswahl_nummern ? std::string(u.hv.nummer_text()) : u.hv.c_name));
  if (index == 0) return 1;
  ++u.spalte;
  for (;;) {
    ausgabe_anhaengen(u, "[(int)(");
    if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
    ausgabe_anhaengen(u, ")]");
    if (naechstes_zeichen(u) != 1 || u.zeichen != ',') break;
    ++u.spalte;
  }
  return klammer_zu_erwarten(u);
}

/* A field of the selected file: its number and, unless the columns go
** by number only, its kind. */
int dateispalte(Uebersetzung& u, const Auswahl& a) {
  auto name_zeichen = [](char c) { return ist_buchstabe(c) || ist_ziffer(c) || c == '.'; };
  int i = u.spalte;
  std::string vorne;
  while (name_zeichen(zeichen_bei(u, i)) && zeichen_bei(u, i) != '.' && vorne.size() < 9) vorne += zeichen_bei(u, i++);
  if (vorne.size() <= 8 && zeichen_bei(u, i) == '.' && gen::auffuellen(vorne, 8) == a.datei) u.spalte = i + 1;
  u.fehlerspalte = u.spalte;
  if (!(ist_buchstabe(zeichen_bei(u, u.spalte)) || ist_ziffer(zeichen_bei(u, u.spalte)))) return fehler_melden(u, 103);
  std::string feld;
  while (name_zeichen(zeichen_bei(u, u.spalte)) && feld.size() < 20) feld += zeichen_bei(u, u.spalte++);
  const bool text = zeichen_bei(u, u.spalte) == '$';
  if (text) {
    feld += '$';
    ++u.spalte;
  }
  std::string satz;
  if (!gen::satz_suchen(gen::kZolmdlib, 1, a.datei + gen::auffuellen(feld, 20), &satz, u.g).ok()) {
    return fehler_melden(u, 103);
  }
  if (a.markierung && !text) return fehler_melden(u, 227);
  ausgabe_anhaengen(u, std::to_string(std::atoi(satz.substr(28, 3).c_str())));
  if (a.z->auswahl_nummern) return 1;
  if (!text) {
    const char art = satz.size() > 34 ? satz[34] : ' ';
    return ausgabe_anhaengen(u, art == 'D' ? ",-2" : "," + std::to_string(std::atoi(satz.substr(38, 3).c_str())));
  }
  return a.markierung ? 1 : ausgabe_anhaengen(u, ",-1");
}

/* Step 9: the columns of the list, each with its optional width. */
int spaltenliste(Uebersetzung& u, Auswahl& a) {
  for (;;) {
    if (naechstes_zeichen(u) != 1) {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 103);
    }
    u.fehlerspalte = u.spalte;
    const bool textfeld = !a.markierung && (u.zeichen == '$' || u.zeichen == '"');
    if (u.zeichen == '$') ++u.spalte;
    if ((textfeld ? textspalte(u, a) : dateispalte(u, a)) < 0) return -1;
    const bool marke_endet = a.markierung;
    const int r = naechstes_zeichen(u);
    if (r != 1 || (u.zeichen != ')' && u.zeichen != ',')) {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 153);
    }
    if (u.zeichen == ')') return ausgabe_anhaengen(u, ",0");
    ++u.spalte;
    ausgabe_anhaengen(u, ",");
    const char trenner = a.markierung ? ',' : a.z->breiten_trenner;
    if (naechstes_zeichen(u) == 1 && u.zeichen == ',') {
      ++u.spalte;
      ausgabe_anhaengen(u, std::string("0") + trenner);
    } else {
      ausgabe_anhaengen(u, a.z->breite_kopf);
      if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
      ausgabe_anhaengen(u, a.z->breite_schluss);
      const int z = naechstes_zeichen(u);
      if (z != 1 || (u.zeichen != ')' && u.zeichen != ',')) {
        u.fehlerspalte = u.spalte;
        return fehler_melden(u, 153);
      }
      if (u.zeichen == ')') return 1;
      ++u.spalte;
      ausgabe_anhaengen(u, std::string(1, trenner));
    }
    if (marke_endet) {
      a.markierung = false;
      ausgabe_anhaengen(u, a.z->markierung_schluss);
    }
  }
}

/* SELECT and SHOW: a selection window over an index file. */
int auswahl(Uebersetzung& u, int code) {
  Auswahl a;
  a.z = &ziel(u).dateifunktionen;
  const bool select = code == kSELECT;
  Leser l;
  if (a.z->auswahl_springt) u.sprung_pruefen = true;
  ausgabe_anhaengen(u, a.z->auswahl_kopf);
  l.p = "%R";
  if (form_lesen(u, l) < 0) return -1;
  ausgabe_anhaengen(u, select ? "1," : "0,");
  /* the file: a name only */
  if (naechstes_zeichen(u) != 1 || !ist_buchstabe(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 206);
  }
  const int anfang = u.spalte;
  int ende = u.spalte;
  while (ist_buchstabe(zeichen_bei(u, ende)) || ist_ziffer(zeichen_bei(u, ende))) ++ende;
  u.fehlerspalte = anfang;
  if (ende - anfang > 8 || zeichen_bei(u, ende) == '$' || zeichen_bei(u, ende) == '_') return fehler_melden(u, 102);
  a.datei = gen::auffuellen(u.quellzeile.substr(static_cast<size_t>(anfang), static_cast<size_t>(ende - anfang)), 8);
  u.spalte = ende;
  const int nummer = gen::datei_nummer(a.datei, u.g);
  if (nummer < 0) return fehler_melden(u, 102);
  int& marke = u.g.dateien[static_cast<size_t>(nummer - 1)].benutzt;
  if (marke == 0) marke = 1;
  const std::string f = std::to_string(nummer);
  ausgabe_anhaengen(u, a.z->auswahl_nummern ? f + "," + gen::java_dateiobjekt(a.datei) + "," : f + ",d_" + f + ",");
  /* the key number */
  if (komma_erwarten(u) < 0) return -1;
  if (ziffern_lesen(u) < 0) return -1;
  const int schluessel = std::atoi(u.arbeitstext.c_str());
  if (schluessel != 0) {
    const std::string nn = schluessel < 10 ? "0" + std::to_string(schluessel) : std::to_string(schluessel);
    std::string satz;
    if (!gen::satz_suchen(gen::kZolmdlib, 1, gen::auffuellen(a.datei + "#K" + nn, 28), &satz, u.g).ok()) {
      return fehler_melden(u, 144);
    }
  }
  ausgabe_anhaengen(u, std::to_string(schluessel) + ",(int)(");
  if (komma_erwarten(u) < 0 || teilausdruck_uebersetzen(u, 2, 0) < 0 || komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, "),");
  if (teilausdruck_uebersetzen(u, 1, 0) < 0 || komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, ",");
  if (text_zahl_paar(u) < 0 || komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, "),(int)(");
  if (teilausdruck_uebersetzen(u, 2, 0) < 0 || komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, a.z->auswahl_nummern ? ")," : "),\"" + gen::ohne_endblanks(u.g.programmname) + "\",");
  /* an optional search text and its length */
  if (naechstes_zeichen(u) == 1 && u.zeichen == '@') {
    ++u.spalte;
    if (teilausdruck_uebersetzen(u, 1, 0) < 0 || komma_erwarten(u) < 0) return -1;
    ausgabe_anhaengen(u, ",(int)(");
    if (teilausdruck_uebersetzen(u, 2, 0) < 0 || komma_erwarten(u) < 0) return -1;
    ausgabe_anhaengen(u, "),");
  } else {
    ausgabe_anhaengen(u, "pnull,1,");
  }
  if (naechstes_zeichen(u) == 1 && u.zeichen == '#') {
    ++u.spalte;
    a.markierung = true;
  } else {
    ausgabe_anhaengen(u, a.z->spalten_anfang);
  }
  if (spaltenliste(u, a) < 0) return -1;
  if (klammer_zu_erwarten(u) < 0) return -1;
  u.hilf_frei_ruecksetzen = true;
  return ausgabe_anhaengen(u, a.z->auswahl_schluss);
}

/* ------------------------------------------------------------ SELECTA family */

/* The next character must be ")" or ","; it is consumed. 1 for ")", 0
** for ",", -1 after error 153. */
int ende_oder_komma(Uebersetzung& u) {
  const int r = naechstes_zeichen(u);
  if (r != 1 || (u.zeichen != ')' && u.zeichen != ',')) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 153);
  }
  ++u.spalte;
  return u.zeichen == ')' ? 1 : 0;
}

/* The array operand: a dimensioned string helper variable. */
int feldoperand(Uebersetzung& u, int code) {
  const Dateifunktionen& z = ziel(u).dateifunktionen;
  if (code == kSELECTA) ausgabe_anhaengen(u, z.sela_feld_kopf);
  const int r = naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (r != 1 || !ist_buchstabe(u.zeichen)) return fehler_melden(u, 142);
  if (name_lesen(u, 0) < 0) return -1;
  if (keine_reservierte_variable(u) < 0) return -1;
  if (u.wortart != kStringvariable || u.wort_index == 1 || u.wort_index == 3 || u.wort_index == 4) return fehler_melden(u, 207);
  hv_anfrage_neu(u);
  u.hv.art = 1;
  u.hv.feld = 0;
  if (gen::hvar_nummer(u.wort, u.hv, u.g) < 0) return -1;
  if (u.hv.feld == -1) compiler_fehler(u, 139);
  ausgabe_anhaengen(u, u.hv.c_name);
  if (code == kSELECTA) ausgabe_anhaengen(u, z.sela_feld_schluss);
  if (z.feldnummer) ausgabe_anhaengen(u, "," + std::string(u.hv.nummer_text()));
  if (komma_erwarten(u) < 0) return -1;
  return ausgabe_anhaengen(u, ",");
}

/* Step 8 of SELECTA: the optional texts and numbers after the title. */
int selecta_rest(Uebersetzung& u) {
  if (komma_erwarten(u) < 0) return -1;
  const size_t vorher = u.ebenen_text[u.ebene].size();
  if (teilausdruck_uebersetzen(u, 0, 0) < 0) return -1;
  if (u.ebenen_typ[u.ebene + 1] == 1) {
    if (komma_erwarten(u) < 0) return -1;
    ausgabe_anhaengen(u, ",(int)(");
    if (teilausdruck_uebersetzen(u, 2, 0) < 0 || komma_erwarten(u) < 0) return -1;
    ausgabe_anhaengen(u, "),(int)(");
    if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  } else {
    const std::string x = herausnehmen(u, vorher);
    ausgabe_anhaengen(u, "pnull,0,(int)(" + x);
  }
  if (komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, "),(int)(");
  if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  int ende = ende_oder_komma(u);
  if (ende < 0) return -1;
  ausgabe_anhaengen(u, "),");
  if (ende) {
    ausgabe_anhaengen(u, "pnull,1");
  } else if (naechstes_zeichen(u) == 1 && u.zeichen == '@') {
    ++u.spalte;
    if (teilausdruck_uebersetzen(u, 1, 0) < 0 || komma_erwarten(u) < 0) return -1;
    ausgabe_anhaengen(u, ",(int)(");
    if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
    ausgabe_anhaengen(u, ")");
    if ((ende = ende_oder_komma(u)) < 0) return -1;
  } else {
    ausgabe_anhaengen(u, "pnull,1");
  }
  if (ende) return ausgabe_anhaengen(u, ",pnull,0,pnull,0");
  ausgabe_anhaengen(u, ",");
  if (teilausdruck_uebersetzen(u, 1, 0) < 0 || (ende = ende_oder_komma(u)) < 0) return -1;
  if (ende) return ausgabe_anhaengen(u, ",0,pnull,0");
  ausgabe_anhaengen(u, ",(int)(");
  if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  ausgabe_anhaengen(u, "),");
  if ((ende = ende_oder_komma(u)) < 0) return -1;
  if (ende) return ausgabe_anhaengen(u, "pnull,0");
  if (teilausdruck_uebersetzen(u, 1, 0) < 0 || klammer_zu_erwarten(u) < 0) return -1;
  return ausgabe_anhaengen(u, ",0");
}

/* SELECTA, GR_TREEVIEW, GR_LISTVIEW and GR_GET_TREEVIEW: lists over the
** rows of a string array. */
int feldliste(Uebersetzung& u, int code, int art) {
  const Dateifunktionen& z = ziel(u).dateifunktionen;
  if (klammer_auf_erwarten(u) < 0) return -1;
  const size_t aufruf = u.ebenen_text[u.ebene].size();
  switch (code) {
    case kSELECTA: ausgabe_anhaengen(u, z.sela_kopf); break;
    case kGR_TREEVIEW: ausgabe_anhaengen(u, z.treeview_kopf); break;
    case kGR_LISTVIEW: ausgabe_anhaengen(u, z.listview_kopf); break;
    default: ausgabe_anhaengen(u, z.treeview_tabelle_kopf); break;
  }
  if (z.liste_springt && (code == kSELECTA || code == kGR_LISTVIEW)) u.sprung_pruefen = true;
  if (code != kGR_GET_TREEVIEW) {
    Leser l;
    l.p = "%R";
    l.klammer_gelesen = true;
    l.komma_gelesen = true;
    if (form_lesen(u, l) < 0) return -1;
  }
  if (feldoperand(u, code) < 0) return -1;
  int r = 1;
  if (code == kGR_GET_TREEVIEW) {
    r = rest_lesen(u, "(int)(%n),%&%V13)", true);
  } else {
    r = rest_lesen(u, code == kSELECTA ? z.sela_form : z.view_form, true, true);
    if (r < 0) return -1;
    if (code == kGR_TREEVIEW) {
      r = rest_lesen(u, "(int)(%n),(int)(%n),(int)(%n),(int)(%n),(int)(%n),(int)(%[%n%|0%]", false, true);
      if (r >= 0) r = klammer_zu_erwarten(u) < 0 ? -1 : ausgabe_anhaengen(u, z.treeview_schluss);
    } else if (code == kGR_LISTVIEW) {
      r = rest_lesen(u, z.listview_rest);
    } else {
      r = selecta_rest(u);
      if (r >= 0) ausgabe_anhaengen(u, z.sela_schluss);
    }
  }
  if (r < 0) return -1;
  if (code == kSELECTA || ziel(u).behaelt(u, kW32J)) return 1;
  u.ebenen_text[u.ebene].resize(aufruf);
  (void)art;
  return ausgabe_anhaengen(u, "-1");
}

int besonders(Uebersetzung& u, int code, int art) {
  switch (code) {
    case kUSERS:
    case kRECNUMBER: return tabellenaufruf(u, code, art);
    case kODBC_CONNECT: return odbc_connect(u, art);
    case kSELECT:
    case kSHOW: return auswahl(u, code);
    case kGETMEMO:
    case kPUTMEMO: return memofunktion(u, code);
    case kSELEDIT: return seledit(u);
    case kSELECTA:
    case kGR_TREEVIEW:
    case kGR_LISTVIEW:
    case kGR_GET_TREEVIEW: return feldliste(u, code, art);
    default: break;
  }
  if (code >= kREPSUM && code <= kREPSUMI) return reportfunktion(u, code);
  return 0;
}

}  // namespace

int dateioperand_lesen(Uebersetzung& u, bool java_objekt) {
  bool ausdruck = false;
  int anfang = 0, ende = 0;
  if (dateiname_abgrenzen(u, &anfang, &ende, &ausdruck) < 0) return -1;
  if (ausdruck) {
    if (u.g.dateien_strings_benutzt == 0) u.g.dateien_strings_benutzt = 1;
    ausgabe_anhaengen(u, ziel(u).datei_ausdruck(java_objekt));
    if (teilausdruck_uebersetzen(u, 1, 0) < 0) return -1;
    return ausgabe_anhaengen(u, ")");
  }
  std::string name;
  const int nummer = benannte_datei(u, anfang, ende, &name);
  if (nummer < 0) return -1;
  int& marke = u.g.dateien[static_cast<size_t>(nummer - 1)].benutzt;
  if (marke == 0) marke = 1;
  return ausgabe_anhaengen(u, java_objekt ? gen::java_dateiobjekt(name) : std::to_string(nummer));
}

void kennwort_pruefen(Uebersetzung& u, const std::string& text, const char* name, int zeile) {
  if (ist_literal(u, text)) {
    warnung_schreiben(u, name + std::string(OEM(" mit Kennwort im Klartext, besser aus einer Einstellung lesen")), zeile);
  }
}

/* the codes of besonders, the report sums kREPSUM..kREPSUMI among them */
static_assert(kREPSUMI == kREPSUM + 4);
const int kEigene[] = {kUSERS,   kRECNUMBER, kODBC_CONNECT, kSELECT,      kSHOW,        kGETMEMO,
                       kPUTMEMO, kSELEDIT,   kSELECTA,      kGR_TREEVIEW, kGR_LISTVIEW, kGR_GET_TREEVIEW,
                       kREPSUM,  kREPSUM + 1, kREPSUM + 2,  kREPSUM + 3,  kREPSUMI};

const Familie kDateifunktionen = {kZeilen, sizeof kZeilen / sizeof kZeilen[0], besonders, kEigene,
                                  sizeof kEigene / sizeof kEigene[0]};

}  // namespace mc
