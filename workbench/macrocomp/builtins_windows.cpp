/*
** Built-in functions on the windows, masks, menus and controls of the
** generated program:
**
**   N = GR_ADDMENUE("Datei", "Neu", "N", NEU)   __addmen(0,...,__macros,7)
**   N = GR_TREEVIEW_INSERT(A$, B$)              __treeview_insert_item(...)
**   A$ = GR_GET_WINDOW_TEXT$(H)                 __gr_get_window_text((long)(h_1))
**
** Rows of the table below are read by the form reader of builtins.cpp.
** Menu functions of the menu bar and of pop-up menus share one run-time
** routine whose first argument is 0 (menu bar) or 1 (pop-up menu).
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/sources.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {


// Turns calls on masks, menus and controls in the source into C or Java text for the generated
// program. Calls with a regular argument list are rows of kZeilen; those whose arguments need
// decisions of their own go through besonders, and kFensterfunktionen hands out both. The routines
// share the state in u: they read at u.spalte, append to u.ebenen_text[u.ebene] and set
// u.fehlerspalte before reporting an error, and a negative result stops the translation.
// maske_referenz and maskenfeld_referenz resolve "#" references against the program's mask list
// and leave the position found in u.maskenindex, while field numbers travel in u.arbeitstext.
constexpr int kCHANGE_BITMAP = 104, kRESET_BITMAP = 105;

// Declared ahead because knopfbild uses it before its definition. The result counts from 1, so 0
// is never a mask, and it is negative after an error; the number as written in the source comes
// back through the pointer.
int maskennummer(Uebersetzung& u, int* nummer);

// A row holds the function code, the C text, the Java text, the targets that have the function,
// and flags. Where one language has nullptr, the target set leaves that language out. Text between
// "%[" and "%|" is for an optional argument that is present, text up to "%]" for one that is
// missing, so both halves must close the call: row 87 ends in ",(int)(x))" with a second argument
// and in ",0)" without. Row 176 nests this, filling up with -1,-1,-1 or with 0,0,0,-1,-1,-1. Codes
// handled in besonders have no row here.
const Funktion kZeilen[] = {
    /* fields of the mask at run time */
    {39,
     "__fmove(feldatt,&feldmax,masktxt1,masktext,&textmax,mnr,__dform,__masken,e_progname->p,maskflag,mrf,frf,frf2,"
     "&sprung,&feldatt)",
     "-1", kAlle, nullptr, kKeine},
    {40, "__fload(feldatt,&feldmax,masktxt1,masktext,&textmax,mnr,e_progname->p,maskflag,mrf,frf,frf2)", "-1", kAlle,
     nullptr, kKeine},
    {84,
     "__delfld(feldatt,feldvar,frf,frf2,&feldmax,feldmax1,&fenr,hfeldatt,hbuttatt,hfeldvar,(int)(%n),(int)(%n),"
     "__macros,&startfld_aktiv,%w)",
     "zolmmain.__delfield(zolmSubProg.id,(int)(%n),(int)(%n))", kAlle, nullptr, kKeine},
    {85, "__strtfld(__calmsk,&startfld_aktiv,hfrei)", "zolmmain.__startfield()", kAlle, nullptr, kMASKE | kSTART},
    {264,
     "__change_fieldsequence(feldatt,feldvar,buttatt,feldmax,maskflag,mrf,frf,frf2,mnr,__macros,funkma,(int)(%n),"
     "(int)(%n))",
     "zolmmain.__change_fieldsequence((int)(%n),(int)(%n))", kAlle, nullptr, kKeine},
    {286, nullptr, "zolmmain.__set_fieldmode(%s,%s,((int)%n))", kJ, nullptr, kKeine},
    {87, "__putmac(funkma,funkte,%s%[,(int)(%n))%|,0)%]",
     "zolmmain.__putmacros(syncKey,this,onKey,zolmSubProg.id,%s%[,(int)(%n))%|,0)%]", kAlle, nullptr, kKeine},
    /* list boxes, tab stops, editor fields */
    {140, "__gr_listbox_add(1,mnr,%#L,feldatt,feldvar,buttatt,feldmax,frf,%s)",
     "zolmmain.__gr_listbox_add(1,e_progname,%#L,%s)", kWJ, nullptr, kKeine},
    {141, "__gr_listbox_add(2,mnr,%#L,feldatt,feldvar,buttatt,feldmax,frf,%s)",
     "zolmmain.__gr_listbox_add(2,e_progname,%#L,%s)", kWJ, nullptr, kKeine},
    {142, "__gr_get_listbox_items(mnr,%#L,feldatt,feldvar,feldmax,frf,%s)",
     "zolmmain.__gr_get_listbox_items(e_progname,%#L,%s)", kWJ, nullptr, kKeine},
    {317, "__gr_get_listbox_selected_items(mnr,%#L,feldatt,feldvar,feldmax,frf,%s)",
     "zolmmain.__gr_get_listbox_selected_items(e_progname,%#L,%s)", kWJ, nullptr, kKeine},
    {315, "__set_tab_stops(mnr,%#L,feldatt,feldvar,feldmax,frf,(int)(%n))",
     "zolmmain.__set_tab_stops(e_progname,%#L,(int)(%n))", kWJ, nullptr, kKeine},
    {249, nullptr, "zolmmain.__append_text(e_progname,%#E,%s%[,(int)(%n))%|,-1)%]", kJ, nullptr, kKeine},
    {297, nullptr, "zolmmain.__editor_function(1,e_progname,%#E,%s%[,(int)(%n))%|,-1)%].i1", kJ, nullptr, kKeine},
    {298, nullptr, "zolmmain.__editor_function(2,e_progname,%#E,%s%[,(int)(%n))%|,-1)%].i1", kJ, nullptr, kKeine},
    {301, nullptr, "zolmmain.__editor_function(5,e_progname,%#E,\"\"+%n%[,(int)(%n))%|,-1)%].i1", kJ, nullptr,
     kKeine},
    {302, nullptr, "zolmmain.__editor_function(6,e_progname,%#E,%s%[,(int)(%n))%|,-1)%].i1", kJ, nullptr, kKeine},
    {305, nullptr, "zolmmain.__editor_function(7,e_progname,%#E,\"\"%[,(int)(%n))%|,-1)%].i1", kJ, nullptr, kKeine},
    {306, nullptr, "zolmmain.__editor_function(8,e_progname,%#E,\"\"%[,(int)(%n))%|,-1)%].i1", kJ, nullptr, kKeine},
    {299, nullptr, "zolmmain.__editor_function(3,e_progname,%#E,\"\"%[,(int)(%n))%|,-1)%].str", kJ, nullptr, kT},
    {300, nullptr, "zolmmain.__editor_function(4,e_progname,%#E,\"\"%[,(int)(%n))%|,-1)%].str", kJ, nullptr, kT},
    /* nested windows and tab controls */
    {202,
     "__windowcall(%W,%m%[,(int)(%n)%|,-1%],feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,&sprung,"
     "&mnr,__masken,&stv,&stvnr,1,__help,funkma,funkte,&rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,"
     "&feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1)",
     "callMaske(false,%W,%m%[,(int)(%n)%|,-1%])", kWJ, nullptr, kKeine},
    {167, "__enable_tabcon(0,%i,0)", "(param = zolmmain.__activateTabcon(0,%i,0))", kWJ, nullptr, kTITEL},
    {168, "__enable_tabcon(1,%i,0)", "(param = zolmmain.__activateTabcon(1,%i,0))", kWJ, nullptr, kTITEL},
    {169, "__enable_tabcon(2,%i%[,(int)(%n))%|,0)%]", "(param = zolmmain.__activateTabcon(2,%i%[,(int)(%n))%|,0)%])",
     kWJ, nullptr, kTITEL | kSC},
    /* fields added at run time */
    /* C passes the decimal character and the program's helper tables where
    ** the run time's routines take them (the program name has no place there) */
    {83,
     "__addfld(feldatt,feldvar,frf,frf2,&feldmax,feldattmax,\",\",addfields,hfeldatt,hbuttatt,hfeldvar,funkma,"
     "%s,%V0,%e,%e,__macros,&startfld_aktiv,%w)",
     "zolmmain.__addfield(zolm,zolmSubProg.id,this,%q,%s,%V0,%N%e,%e)", kAlle, nullptr, kKeine},
    {275,
     "__addctrl(feldatt,feldvar,frf,frf2,&feldmax,feldattmax,\",\",addfields,hfeldatt,hbuttatt,hfeldvar,funkma,"
     "%s,%s,%V0,%e,%e,__macros,&startfld_aktiv,%w)",
     "zolmmain.__addcontrol(zolm,zolmSubProg.id,this,%q,%s,%s,%V0,%N%e,%e)", kAlle, nullptr, kKeine},
    /* the message box */
    {176,
     "__mesbox(%r%s,%s,%s,%s,%s,%P,(int)(%n),(int)(%n),(int)(%n),(double)(%n),(double)(%n),(int)(%n),(int)(%n),"
     "(int)(%n),(int)(%n),%[(int)(%n),(int)(%n),(int)(%n),%[(int)(%n),(int)(%n),(int)(%n))%|-1,-1,-1)%]"
     "%|0,0,0,-1,-1,-1)%]",
     "(param = 999 + zolmmain.__mesbox(this,%r%s,%s,%s,%s,%s,%P,(int)(%n),(int)(%n),(int)(%n),(double)(%n),"
     "(double)(%n),(int)(%n),(int)(%n),(int)(%n),(int)(%n),%[(int)(%n),(int)(%n),(int)(%n),%[(int)(%n),(int)(%n),"
     "(int)(%n))%|-1,-1,-1)%]%|0,0,0,-1,-1,-1)%])-999",
     kAlle, nullptr, kSJ},
    /* tab controls */
    {123, "__tabcon(__calmsk,__uebtext,%R(int)(%n),(double)(%n),(double)(%n),(double)(%n),(double)(%n),(int)(%n),\"%T\")",
     "zolm.__tabcon(e_progname,aktuelleMaske,zolmSubProg.id,this,%R(int)(%n),(double)(%n),(double)(%n),(double)(%n),"
     "(double)(%n),(int)(%n),\"%T\")",
     kWJ, nullptr, kMASKE | kTITEL},
    /* menus started from a macro */
    {61, "__stamen(0,(double)(1),(double)(1),%c%c%[%s->p%|\"\"%],&sprung,&mnr,&callmask)",
     "zolmmain.__startmenu(this,mask_sync,zolmSubProg.id,0,(double)(1),(double)(1),%c%c%[%s%|\"\"%])", kAlle,
     nullptr, kMENU},
    {147, "__stamen(1,(double)(%n),(double)(%n),%c%c%[%s->p%|\"\"%],&sprung,&mnr,&callmask)",
     "zolmmain.__startmenu(this,mask_sync,zolmSubProg.id,1,(double)(%n),(double)(%n),%c%c%[%s%|\"\"%])", kAlle,
     nullptr, kMENU},
    /* menus */
    {59, "__addmen(0,%s,%s,%s,__macros,%m)", "zolmmain.__addmenu(zolmSubProg.id,0,%s,%s,%s,%m)", kAlle, nullptr,
     kKeine},
    {146, "__addmen(1,%s,%s,%s,__macros,%m)", "zolmmain.__addmenu(zolmSubProg.id,1,%s,%s,%s,%m)", kAlle, nullptr,
     kKeine},
    {60, "__delmen(0,%s)", "zolmmain.__delmenu(zolmSubProg.id,0,%s)", kAlle, nullptr, kKeine},
    {150, "__delmen(1,%s)", "zolmmain.__delmenu(zolmSubProg.id,1,%s)", kAlle, nullptr, kKeine},
    {62, "__enamen(0,%s,1)", "zolmmain.__activate(zolmSubProg.id,0,%s,1)", kAlle, nullptr, kKeine},
    {63, "__enamen(0,%s,0)", "zolmmain.__activate(zolmSubProg.id,0,%s,0)", kAlle, nullptr, kKeine},
    {148, "__enamen(1,%s,1)", "zolmmain.__activate(zolmSubProg.id,1,%s,1)", kAlle, nullptr, kKeine},
    {149, "__enamen(1,%s,0)", "zolmmain.__activate(zolmSubProg.id,1,%s,0)", kAlle, nullptr, kKeine},
    /* windows of other programs, the task bar */
    {125, "__gr_showwindow(%s,(int)(%n))", nullptr, kW, nullptr, kKeine},
    {160, "__gr_findwindow(%s,%s)", nullptr, kW, nullptr, kKeine},
    {153, "__gr_get_window_handles((long)(%n))", nullptr, kW, nullptr, kT},
    {154, "__gr_get_childwindow_handles((long)(%n),(long)(%n))", nullptr, kW, nullptr, kT},
    {155, "__gr_get_window_text((long)(%n))", nullptr, kW, nullptr, kT},
    {159, "__gr_get_class_name((long)(%n))", nullptr, kW, nullptr, kT},
    {156, "__gr_send_to_window((long)(%n),(int)(%n),%s)", nullptr, kW, nullptr, kKeine},
    {227, "__is_window_enabled((int)(%n))", "zolmmain.__is_window_enabled((int)(%n))", kWJ, nullptr, kKeine},
    {195, "__taskbaraddicon(1,(int)(%n),%s,%s)", nullptr, kW32, nullptr, kKeine},
    {196, "__taskbardelicon((int)(%n))", nullptr, kW32, nullptr, kKeine},
    /* tree views and list views */
    {164, "__treeview_delete_item(%s)", "zolmmain.__treeview_change(1,\"\",%s)", kW32J, nullptr, kKeine},
    {165, "__treeview_insert_item(%s,%s)", "zolmmain.__treeview_change(3,%s,%s)", kW32J, nullptr, kKeine},
    {234, "__treeview_delete_item2((int)(%n))", "zolmmain.__treeview_change(2,\"\",\"\"+(%n))", kW32J, nullptr,
     kKeine},
    {235, "__treeview_insert_item2((int)(%n),%s)", "zolmmain.__treeview_change(4,\"\"+(%n),%s)", kW32J, nullptr,
     kKeine},
    {197, "__trview_select_item((long)(%n))", "zolmmain.__treeview_change(5,\"\",\"\"+(%n))", kW32J, nullptr, kKeine},
    {175, "__treeview_change_bitmap((int)(%n),%s)", "zolmmain.__treeview_change(6,\"\"+(int)(%n),%s)", kW32J,
     nullptr, kKeine},
    {203, "__treeview_change_text((int)(%n),%s)", "zolmmain.__treeview_change(7,\"\"+(int)(%n),%s)", kW32J, nullptr,
     kKeine},
    {224, "__treeview_edit_text((int)(%n))", "zolmmain.__treeview_change(8,\"\",\"\"+(int)(%n))", kW32J, nullptr,
     kKeine},
    {233, "__treeview_get_path((int)(%n))", "zolmmain.__treeview_get_path((int)(%n))", kW32J, nullptr, kT},
    {171, "__listview_delete_item(%s)", "zolmmain.__listview_change(1,0,%s)", kW32J, nullptr, kKeine},
    {172, "__listview_insert_item(%s)", "zolmmain.__listview_change(2,0,%s)", kW32J, nullptr, kKeine},
    {207, "__gr_listview_hilite((long)(%n),(int)(%n))", "zolmmain.__listview_hilite((int)(%n),(int)(%n))", kW32J,
     nullptr, kKeine},
    {276, "__listview_change_text((int)(%n),%s)", "zolmmain.__listview_change(3,(int)(%n),%s)", kW32J, nullptr,
     kKeine},
    {173, "__listview_set_mode((int)(%n))", nullptr, kW32, nullptr, kKeine},
    /* split windows (Java) */
    {254, nullptr, "zolmmain.__split_window(0,this,(int)(%n),(int)(%n),(double)(%n))", kJ, nullptr, kKeine},
    {255, nullptr, "zolmmain.__remove_split_window((int)(%n))", kJ, nullptr, kKeine},
    {256, nullptr, "zolmmain.__split_window_info(1,(int)(%n),0)", kJ, nullptr, kKeine},
    {257, nullptr, "zolmmain.__split_window_info(2,(int)(%n),0)", kJ, nullptr, kKeine},
    {258, nullptr, "zolmmain.__split_window_info(3,(int)(%n),(double)(%n))", kJ, nullptr, kKeine},
    {259, nullptr, "zolmmain.__split_window_info(4,(int)(%n),(double)(%n))", kJ, nullptr, kKeine},
    /* the main window and the state of the mask */
    {252, "__get_mainsize((int)(%n))", "zolmmain.__get_mainsize((int)(%n))", kWJ, nullptr, kKeine},
    {310, "__get_maincoordinate((int)(%n))", "zolmmain.__get_maincoordinate((int)(%n))", kWJ, nullptr, kKeine},
    {187, "__get_helptext(__help,mnr,fenr,(int)(%n),(int)(%n))", nullptr, kC, nullptr, kT},
    {208, "__get_source_mnr(source_mnr,(int)(%n))", "zolmmain.__get_source_mnr(source_mnr,(int)(%n))", kAlle,
     nullptr, kKeine},
    {209, "__get_varname(varnames,(int)(%n),(int)(%n))",
     "zolmmain.__get_varname(mask_varnames,e_progname,(int)(%n),(int)(%n))", kAlle, nullptr, kT | kVARNAMEN},
};

/* GETMACROS$ takes its number in parentheses, or nothing at all. */
int getmacros(Uebersetzung& u, int art) {
  // Two rows share code 86 because the parentheses themselves are optional, not just an argument
  // inside them. They differ in the number passed: the one read, or 0.
  static const Funktion kMit = {86, "__getmac(funkma,funkte,(int)(%n))",
                                "zolmmain.__getmacros(onKey,(int)(%n))", kAlle, nullptr, kT};
  static const Funktion kOhne = {86, "__getmac(funkma,funkte,0)", "zolmmain.__getmacros(onKey,0)", kAlle, nullptr, kT};
  // Only looks ahead: u.spalte is not moved past "(", so tabellenfunktion still finds it. Without
  // "(" the row kOhne is taken, whose text has no placeholder and so asks for no argument.
  const bool klammer = naechstes_zeichen(u) == 1 && u.zeichen == '(';
  return tabellenfunktion(u, klammer ? kMit : kOhne, art);
}

/* GET_ZOLM_FENR: a mask field (its number; Java with the mask's index)
** or, on Java targets only, a field named by a string. */
int get_zolm_fenr(Uebersetzung& u, int art) {
  // The Java text receives mask index and field number as two arguments from one reference; the C
  // text is the bare reference, which is cut down to the field number further below.
  static const Funktion kFeld = {119, "%#R", "zolmmain.__get_zolm_fenr(%#R)", kAlle, nullptr, kKeine};
  static const Funktion kText = {119, nullptr, "zolmmain.__get_zolm_fenr(%s)", kJ, nullptr, kKeine};
  // Testing for "#" means reading past "(", so the position is kept and restored. Without the
  // restore tabellenfunktion would start behind the parenthesis it has to read.
  const Leseposition p = position_merken(u);
  const bool feld = klammer_auf_erwarten(u) == 0 && naechstes_zeichen(u) == 1 && u.zeichen == '#';
  position_setzen(u, p);
  // A string argument goes to kText on all targets, and since that row is marked kJ it is
  // tabellenfunktion that deals with targets lacking it. A mask field on Java is complete with the
  // table text.
  if (!feld || ziel(u).behaelt(u, kJ)) return tabellenfunktion(u, feld ? kFeld : kText, art);
  /* C: the field's number alone */
  const size_t aufruf = u.ebenen_text[u.ebene].size();
  // Run for its checks and for the field number it leaves in u.arbeitstext; the text it appends is
  // thrown away. With mask index 3 and field number 12 it writes "3,12", the resize removes that,
  // and "12" is appended instead. The length must therefore be taken before this call.
  if (tabellenfunktion(u, kFeld, art) < 0) return -1;
  u.ebenen_text[u.ebene].resize(aufruf);
  return ausgabe_anhaengen(u, u.arbeitstext);
}

/* MENUE$: a menu of the character-mode interface. Java calls the menu
** without the arguments; they are read and checked all the same. */
int menue(Uebersetzung& u) {
  // The head differs by target and is written before any argument is read; its end is remembered
  // so that the arguments alone can be removed again.
  ausgabe_anhaengen(u, ziel(u).menue_kopf);
  const size_t nach_kopf = u.ebenen_text[u.ebene].size();
  u.hilf_frei_ruecksetzen = true;
  if (klammer_auf_erwarten(u) < 0 || teilausdruck_uebersetzen(u, 1, 0) < 0 || komma_erwarten(u) < 0) return -1;
  // The two words become the constants 0 and 1. Anything else must be a numeric expression, which
  // is cast to int and so may be computed at run time; if it cannot be translated, error 200 is
  // reported.
  if (wort_folgt(u, "DISPLAY")) {
    ausgabe_anhaengen(u, ",0");
  } else if (wort_folgt(u, "READ")) {
    ausgabe_anhaengen(u, ",1");
  } else {
    ausgabe_anhaengen(u, ",(int)(");
    if (teilausdruck_uebersetzen(u, 2, 0) < 0) return fehler_melden(u, 200);
    ausgabe_anhaengen(u, ")");
  }
  if (komma_erwarten(u) < 0) return -1;
  // The direction, unlike the argument before it, must be one of the two words, so it is fixed at
  // translation time: VERTI gives 1, HORI gives 0, and anything else is error 201.
  if (wort_folgt(u, "VERTI")) {
    ausgabe_anhaengen(u, ",1");
  } else if (wort_folgt(u, "HORI")) {
    ausgabe_anhaengen(u, ",0");
  } else {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 201);
  }
  if (rest_lesen(u, ",(int)(%n),(int)(%n),(int)(%n),", false, true) < 0 || komma_erwarten(u) < 0) return -1;
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  // The colour attribute is translated to the names of its variables; an empty result means it is
  // unknown, and error 173 points at the column where the attribute began.
  const std::string farbe = farbvariablen(farbattribut_nummer(u));
  if (farbe.empty()) return fehler_melden(u, 173);
  ausgabe_anhaengen(u, farbe);
  // Reads the menu entries as pairs, at least one of them. The character after a pair is only
  // inspected: ")" is left for klammer_zu_erwarten below, and "," for the next rest_lesen. Any
  // other character is error 153.
  for (;;) {
    if (rest_lesen(u, "%p,%p", false, true) < 0) return -1;
    const int r = naechstes_zeichen(u);
    if (r == 1 && u.zeichen == ')') break;
    if (r != 1 || u.zeichen != ',') {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 153);
    }
    ausgabe_anhaengen(u, ",");
  }
  if (klammer_zu_erwarten(u) < 0) return -1;
  // The cut comes after the closing parenthesis was checked, so a wrong argument list is reported
  // on Java as well. The head stays as the whole call there, which is why the final ",NULL)" must
  // not be added.
  if (ziel(u).behaelt(u, kJ)) {
    u.ebenen_text[u.ebene].resize(nach_kopf);
    return 1;
  }
  // The number of pairs varies, so NULL ends the list for the run time: two pairs give
  // "p1,p2,p3,p4,NULL)".
  return ausgabe_anhaengen(u, ",NULL)");
}

/* CHANGE_BITMAP and RESET_BITMAP: the buttons of a kind (PUSHBUTTON,
** RADIOBUTTON, CHECKBOX), the field at a position "#." n or a button
** "#" mask "." "#" field, and for CHANGE_BITMAP the picture. */
int knopfbild(Uebersetzung& u, int code, int art) {
  // The order matters: the place in this list plus one is the number written for the kind, so a
  // new kind has to go at the end.
  static const char* const kArten[] = {"PUSHBUTTON", "RADIOBUTTON", "CHECKBOX"};
  const bool reset = code == kRESET_BITMAP;
  // Taken before the head is written, so that on targets without this function the whole call can
  // be replaced, not just its arguments.
  const size_t aufruf = u.ebenen_text[u.ebene].size();
  if (klammer_auf_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, ziel(u).knopfbild_kopf);
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  int alle = 0;
  // A word that matches is stepped over and ends the loop through alle; if none matches, alle
  // stays 0 and u.spalte is untouched, so the "#" forms are tried at the same column.
  for (int k = 0; k < 3 && !alle; ++k) {
    if (u.quellzeile.compare(static_cast<size_t>(u.spalte), std::strlen(kArten[k]), kArten[k]) == 0) {
      u.spalte += static_cast<int>(std::strlen(kArten[k]));
      alle = k + 1;
    }
  }
  if (alle) {
    // The second value tells the run time which form was used: 0 for a kind, -1 for a position,
    // and 1 or more for a mask index. A minus sign on the first value means reset. RESET_BITMAP
    // for RADIOBUTTON thus writes "-2,0", CHANGE_BITMAP for CHECKBOX "3,0".
    ausgabe_anhaengen(u, (reset ? "-" : "") + std::to_string(alle) + ",0");
  } else {
    if (u.zeichen != '#') return fehler_melden(u, 248);
    ++u.spalte;
    // The sign is written before either "#" form is read, so it stands in front of the cast
    // expression or of the field number alike.
    if (reset) ausgabe_anhaengen(u, "-");
    // A "." directly after "#" marks the position form. The position is an expression evaluated at
    // run time, so the type of the field cannot be checked here as it is for a named button.
    if (zeichen_bei(u, u.spalte) == '.') {
      ++u.spalte;
      ausgabe_anhaengen(u, "(int)(");
      if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
      ausgabe_anhaengen(u, "),-1");
    } else {
      int nummer = 0;
      // The source number goes on to the field search, while the index goes into the generated
      // text; the two must not be exchanged.
      const int index = maskennummer(u, &nummer);
      if (index < 0) return -1;
      if (naechstes_zeichen(u) != 1 || u.zeichen != '.') {
        u.fehlerspalte = u.spalte;
        return fehler_melden(u, 170);
      }
      ++u.spalte;
      const int anfang = u.spalte;
      char typ = ' ';
      // Fills two results used below: the field number in u.arbeitstext and the field's type in
      // typ.
      if (feldnummer_suchen(u, nummer, 1, &typ) < 0) return -1;
      u.fehlerspalte = anfang;
      // The test for 0 is needed because strchr also finds the terminating zero of its string, so
      // a type of 0 would otherwise pass as a button. The error column is set back to the start of
      // the field first, since the search has moved on.
      if (std::strchr("BPRC", typ) == nullptr || typ == 0) return fehler_melden(u, 249);
      // Field number first, mask index second, the reverse of maskenfeld_referenz: field 12 of the
      // third mask in the list gives "12,3".
      ausgabe_anhaengen(u, u.arbeitstext + "," + std::to_string(index));
    }
  }
  // A reset has no picture argument, so pnull takes its place in the call and both functions end
  // with the same number of arguments.
  if (rest_lesen(u, reset ? ",pnull)" : ",%B)") < 0) return -1;
  if (ziel(u).behaelt(u, kWJ)) return 1;
  // Other targets have no such call. Its arguments have been checked by now, so the text is
  // dropped from the start of the call and the constant -1 stands in as the function's value.
  u.ebenen_text[u.ebene].resize(aufruf);
  (void)art;
  return ausgabe_anhaengen(u, "-1");
}

// Returns 0 for a code it does not handle, which is distinct from the negative result of an error.
// The cases and the list kEigene are handed out together in kFensterfunktionen, so a code added to
// one must be added to the other.
int besonders(Uebersetzung& u, int code, int art) {
  switch (code) {
    case kCHANGE_BITMAP:
    case kRESET_BITMAP: return knopfbild(u, code, art);
    case 29: return menue(u);
    case 86: return getmacros(u, art);
    case 119: return get_zolm_fenr(u, art);
    default: return 0;
  }
}

/* the codes of besonders */
const int kEigene[] = {kCHANGE_BITMAP, kRESET_BITMAP, 29, 86, 119};

/* The mask number after "#" (error 193 at its first digit), and its
** place in the mask list (error 109). */
int maskennummer(Uebersetzung& u, int* nummer) {
  const int r = naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (r != 1 || !ist_ziffer(u.zeichen)) {
    // A result of -1 from naechstes_zeichen is passed on without a further message; error 193 is
    // for a character that is there but is no digit, or for none.
    if (r != -1) compiler_fehler(u, 193);
    return -1;
  }
  // The value is capped at 100000 after each digit, so the next step reaches at most 1000009 and
  // cannot overflow an int. All digits are still consumed: 1234567 ends as 100000, and the
  // position stands behind the last digit.
  int n = 0;
  while (ist_ziffer(zeichen_bei(u, u.spalte))) n = std::min(n * 10 + (zeichen_bei(u, u.spalte++) - '0'), 100000);
  *nummer = n;
  // The first entry with the number wins, and its place is returned counted from 1. The column for
  // error 109 is still the first digit, set before the number was read.
  for (size_t k = 0; k < u.g.masken.size(); ++k) {
    if (u.g.masken[k].nummer == n) return static_cast<int>(k) + 1;
  }
  return fehler_melden(u, 109);
}

// Pads to the three digits used in record keys: 7 becomes "007". Longer numbers stay as they are;
// the size test is needed because the unsigned subtraction would wrap around.
std::string ziffern3(int n) {
  const std::string s = std::to_string(n);
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

/* The mask has at least one field record in the description: a record of
** its number with a field number from 001 on (key 2, number and field
** number, searched with its whole length as the engine takes keys). */
bool hat_felder(Uebersetzung& u, int nummer) {
  std::string satz;
  const std::string kopf = ziffern3(nummer);
  // A successful start alone does not prove that the mask has fields, since the record delivered
  // may belong to another mask. The first three characters of its key are therefore compared with
  // the mask number, for example "007" after searching for "007001".
  return gen::pbes_start(gen::kZolmprgm, 2, kopf + "001", &satz, u.g).ok() &&
         gen::satz_schluessel(gen::kZolmprgm, 2, satz).compare(0, 3, kopf) == 0;
}

}  // namespace


// Reads "#" and a mask number and appends the mask's place in the list, not its number: mask #20
// standing second gives "2". The checks grow with pruefung: kJedeMaske wants only a listed mask,
// other values also want at least one field, and kFensterMitFeldern wants option 'J' on top. The
// place remains in u.maskenindex for the caller.
int maske_referenz(Uebersetzung& u, int pruefung) {
  if (naechstes_zeichen(u) != 1 || u.zeichen != '#') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 194);
  }
  ++u.spalte;
  int nummer = 0;
  const int anfang = u.spalte;
  u.maskenindex = maskennummer(u, &nummer);
  if (u.maskenindex < 0) return -1;
  // Errors 266 and 267 are to point at the mask number, so the column is reset to just behind "#"
  // before the checks.
  u.fehlerspalte = anfang;
  // u.maskenindex counts from 1, hence the subtraction. This check comes before the record lookup,
  // so a mask failing both is reported with 266.
  if (pruefung == kFensterMitFeldern && u.g.masken[static_cast<size_t>(u.maskenindex - 1)].option != 'J') {
    return fehler_melden(u, 266);
  }
  if (pruefung != kJedeMaske && !hat_felder(u, nummer)) return fehler_melden(u, 267);
  return ausgabe_anhaengen(u, std::to_string(u.maskenindex));
}

// Reads "#" mask "." field and appends "index,number", such as "3,12". The letter art sets the
// demand on the field: 'L' and 'E' each require a field of that same type, while 'R' accepts
// whatever type the search delivers and changes only how feldnummer_suchen is called.
// u.maskenindex and u.arbeitstext keep the two parts, which get_zolm_fenr relies on for C.
int maskenfeld_referenz(Uebersetzung& u, char art) {
  if (naechstes_zeichen(u) != 1 || u.zeichen != '#') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 108);
  }
  ++u.spalte;
  int nummer = 0;
  u.maskenindex = maskennummer(u, &nummer);
  if (u.maskenindex < 0) return -1;
  if (naechstes_zeichen(u) != 1 || u.zeichen != '.') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 170);
  }
  ++u.spalte;
  const int anfang = u.spalte;
  char typ = ' ';
  if (feldnummer_suchen(u, nummer, art == 'R', &typ) < 0) return -1;
  // Set after the search so that a wrong type is reported at the start of the field and not where
  // reading stopped.
  u.fehlerspalte = anfang;
  if (art == 'L' && typ != 'L') return fehler_melden(u, 262);
  if (art == 'E' && typ != 'E') return fehler_melden(u, 272);
  return ausgabe_anhaengen(u, std::to_string(u.maskenindex) + "," + u.arbeitstext);
}

// Both counts are computed from the arrays, so a new row or code needs no number changed here.
const Familie kFensterfunktionen = {kZeilen, sizeof kZeilen / sizeof kZeilen[0], besonders, kEigene,
                                    sizeof kEigene / sizeof kEigene[0]};

}  // namespace mc
