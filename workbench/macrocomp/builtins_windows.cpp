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
#include <string>

#include "workbench/codegen/genstate.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

using gen::g;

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
int getmacros(int art) {
  static const Funktion kMit = {86, "__getmac(funkma,funkte,(int)(%n))",
                                "zolmmain.__getmacros(onKey,(int)(%n))", kAlle, nullptr, kT};
  static const Funktion kOhne = {86, "__getmac(funkma,funkte,0)", "zolmmain.__getmacros(onKey,0)", kAlle, nullptr, kT};
  const bool klammer = naechstes_zeichen() == 1 && zeichen == '(';
  return tabellenfunktion(klammer ? kMit : kOhne, art);
}

int besonders(int code, int art) {
  if (code == 86) return getmacros(art);
  return 0;
}

}  // namespace

const Familie kFensterfunktionen = {kZeilen, sizeof kZeilen / sizeof kZeilen[0], besonders};

}  // namespace mc
