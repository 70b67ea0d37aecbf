/*
** What the macro compiler writes for its targets: one table with a row per
** entry of Zielformen (targets.h) and a column per target. ZIELFORMEN(X, R)
** lists every entry in the order of Zielformen but the file built-ins,
** which ZIELFORMEN_DATEIEN(X, R) lists the same way: X(entry, C, Java)
** gives the two targets' values, R(entry) says that each target has a
** routine of the entry's name. Each emitter builds its target's Zielformen
** from its own column (emit_c.cpp, emit_java.cpp), where a routine's name
** is the one of that emitter's file.
*/
#pragma once

/* Expands to one X or R per table entry with nothing between them, so the macros passed in must
   supply their own separators. C++ wants designated initialisers in the order of declaration, so a
   new entry goes at the same place here and in Zielformen. Placeholders such as %1 keep their
   number across a row, though a target may drop one: refreshselecta uses %1, %2 and %4 for C but
   also %3 for Java. Some Java texts, such as open_zeile, leave a brace open, and the text of
   sync_schluss carries a closing one. Notes between rows must be block comments, since a line
   comment would swallow the continued rows. */
#define ZIELFORMEN(X, R)                                                                                    \
  X(spalte, 0, 1)                                                                                           \
  X(laufzeit, "", "zolmmain.")                                                                              \
  X(marken_vorlauf, false, true)                                                                            \
  X(freigabe, "hilf_frei=fu_frei=hfrei;", "")                                                               \
  X(fehlertest, "if (ok1!=0)", "if (zolmmain.okMap_getOk1() != 0)")                                         \
  /* the frame of a macro function */                                                                       \
  R(macro_kopf)                                                                                             \
  R(macro_prolog)                                                                                           \
  R(macro_epilog)                                                                                           \
  R(marke)                                                                                                  \
  R(sprung)                                                                                                 \
  /* after a statement */                                                                                   \
  R(sprungtest)                                                                                             \
  /* blocks */                                                                                              \
  R(schleife_oeffnen)                                                                                       \
  R(schleife_schliessen)                                                                                    \
  R(case_test)                                                                                              \
  R(case_zuweisung)                                                                                         \
  R(for_kopf)                                                                                               \
  X(bedingung, bedingung_c, bedingung_java)                                                                 \
  /* user functions */                                                                                      \
  R(funktion)                                                                                               \
  X(rumpf_einrueckung, 0, 7)                                                                                \
  R(funktionsaufruf)                                                                                        \
  X(erstes_argument, "", ",")                                                                               \
  R(rueckgabe)                                                                                              \
  /* assignments */                                                                                         \
  R(tauschteil)                                                                                             \
  R(zuweisungskopf)                                                                                         \
  R(zuweisungsmitte)                                                                                        \
  R(zuweisungsschluss)                                                                                      \
  R(getchar)                                                                                                \
  R(systemvariable_gesetzt)                                                                                 \
  X(ganzzahl, "(long)(", "(int)(")                                                                          \
  X(abschneiden, true, false)                                                                               \
  /* operands */                                                                                            \
  R(maskentext)                                                                                             \
  R(dateifeld_zahl)                                                                                         \
  R(zifferntext)                                                                                            \
  R(textkopie)                                                                                              \
  R(literal)                                                                                                \
  R(feldgrenze)                                                                                             \
  /* strings */                                                                                             \
  X(verkettung_trenner, ',', '+')                                                                           \
  X(verkettung_als_aufruf, true, false)                                                                     \
  R(verkettung)                                                                                             \
  R(textzeiger)                                                                                             \
  X(lange_produkte, true, false)                                                                            \
  /* the scanner */                                                                                         \
  X(fragezeichen_maskieren, true, false)                                                                    \
  X(lange_ganzzahl, "", "L")                                                                                \
  R(literal_eintragen)                                                                                      \
  /* variables passed to routines */                                                                        \
  R(typkennung)                                                                                             \
  X(adresse, "&", "")                                                                                       \
  R(feldverweis)                                                                                            \
  /* file statements */                                                                                     \
  R(datei_ausdruck)                                                                                         \
  R(ausdrucksdatei_objekt)                                                                                  \
  R(dateizeile)                                                                                             \
  R(sperrzeile)                                                                                             \
  R(dateiwert)                                                                                              \
  R(alle_dateien)                                                                                           \
  R(dateianweisung_schluss)                                                                                 \
  /* target classes, synchronisation, the macro's name */                                                   \
  R(behaelt)                                                                                                \
  X(sync_schluss, "", " zolmmain.okMap_put(); }")                                                           \
  R(macroname_setzen)                                                                                       \
  /* program control */                                                                                     \
  R(endprog)                                                                                                \
  R(startselect)                                                                                            \
  R(stripzeile)                                                                                             \
  R(programmaufruf)                                                                                         \
  R(einfache_steuerung)                                                                                     \
  X(readselect, "__rdsel(&sprung);", "synchronized(zolmmain.ok_sync) { zolmmain.__rdsel(syncKey,false);")   \
  X(repline, "__rdru(%1->p,hfrei);", "zolmmain.__repline(%1);")                                             \
  X(printer, "__prin(%1->p,hfrei);", "zolmmain.__printcmd(0,%1);")                                          \
  X(ungetchar, "__puff3(%2%1->p);", "zolmmain.__ungetchar(syncKey,this,%2%1,0);")                           \
  X(noblank_kopf, "__noblnk((int)(%1),", "ZolmStatic.__noblank((int)(%1),")                                 \
  X(lstrip_kopf, "__strip(0,", "zolmmain.__lstrip(")                                                        \
  X(rstrip_kopf, "__strip(1,", "zolmmain.__rstrip(")                                                        \
  X(mstrip_kopf, "__mstripa(", "zolmmain.__mstrip(")                                                        \
  /* screen statements */                                                                                   \
  R(cursorzeile)                                                                                            \
  R(positionszeile)                                                                                         \
  R(anzeige_alle)                                                                                           \
  R(anzeige_feld)                                                                                           \
  R(anzeige_maskenfeld)                                                                                     \
  R(feldsprung)                                                                                             \
  R(feldsprung_relativ)                                                                                     \
  R(maske_sprung)                                                                                           \
  X(aktuelles_feld, "frf[fenr]", "zolmmain.e_fenr")                                                         \
  R(feld_schalten_position)                                                                                 \
  R(feld_schalten_name)                                                                                     \
  R(feldeinstellung)                                                                                        \
  /* calls and settings */                                                                                  \
  R(einfache_zeile)                                                                                         \
  R(farbzeile)                                                                                              \
  R(include)                                                                                                \
  R(fensterzeile)                                                                                           \
  R(maskenaufruf)                                                                                           \
  R(unterprogramm)                                                                                          \
  R(call_ersatz)                                                                                            \
  R(macroaufruf)                                                                                            \
  X(zeiger, "->p", "")                                                                                      \
  X(iconhilfeschrift, "__iconfontname(%1,%2);", "zolmmain.__iconhelpfontname(%1,%2);")                      \
  /* built-in functions */                                                                                  \
  X(literal_kopf, "__konst(", "zolm.getString(")                                                            \
  X(dateiobjekte, false, true)                                                                              \
  X(nummernmodus, false, true)                                                                              \
  X(vorzeichenlos, "(unsigned)(", "(int)(")                                                                 \
  R(str_aufruf)                                                                                             \
  X(programmkennung, nullptr, "zolmSubProg.id")                                                             \
  X(menue_kopf, "__menu(", "zolmmain.__menu()")                                                             \
  X(knopfbild_kopf, "__zo_button_bitmap(mnr,feldatt,feldmax,frf,", "zolmmain.__change_bitmap(e_progname,")  \
  /* settings statements */                                                                                 \
  X(aufrufkontext, "", "syncKey,this,")                                                                     \
  R(ausgabewerte)                                                                                           \
  X(wquit, "__wquit(%1;", "zolmmain.__set_wdepth(syncKey,this,1,%1;")                                       \
  X(refreshselect, "__selrfr(0);", "zolm.__selrfr(1,%1;")                                                   \
  X(autorecorder, "autorecorder_fl=1; ", "zolmmain.autorecorder_fl = 1; zolmmain.")                         \
  X(refreshselecta, "__selarfr(%1,%2,%4);", "zolm.__selarfr(%1,%2,%3,%4);")                                 \
  X(add_indexfile, "__add_indexfile(%1);", "")                                                              \
  X(remove_indexfile, "__remove_indexfile(%1);", "")                                                        \
  X(verlauf_kopf, "__textcolor2(%1", "zolmmain.__gradientcolor(true,%2")                                    \
  X(iconmodus_kopf, "__icon_mode(", "zolmmain.__gr_iconmode(")                                              \
  /* options */                                                                                             \
  R(schalter_nummer)                                                                                        \
  R(icon_schalter)                                                                                          \
  /* declarations */                                                                                        \
  R(lokale_deklaration)                                                                                     \
  R(lokale_initialisieren)                                                                                  \
  R(tausch_kopf)                                                                                            \
  R(tausch_mitte)                                                                                           \
  R(tausch_schluss)                                                                                         \
  R(field_variable)                                                                                         \
  R(field_schluss)                                                                                          \
  /* channels */                                                                                            \
  X(sync_kopf, "", "synchronized(zolmmain.ok_sync) { ")                                                     \
  R(druckkopf)                                                                                              \
  X(leerer_text, "(STRING)0", "\"\"")                                                                       \
  R(druck_leerzeile)                                                                                        \
  R(eingabe)                                                                                                \
  R(rollbereich)                                                                                            \
  X(output_kopf, "ok1=0;", "zolmmain.ok1 = 0;")                                                             \
  X(open_zeile, "ok1=__zoopen((int)(%1),%2->p,%3%4,hfrei);",                                                \
    "synchronized(zolmmain.ok_sync) { zolmmain.ok1 = zolmmain.__zoopen((int)(%1),%2,%3%4);")                \
  X(lset_zeile, "%3%1,%2,hfrei);", "%1 = zolmmain.%3%1,%2);")                                               \
  X(get_put_zeile, "ok1 = %1%2),(long)(%3),hfrei);",                                                        \
    "synchronized(zolmmain.ok_sync) { zolmmain.ok1 = zolmmain.%1%2),(long)(%3));")                          \
  X(close_zeile, "ok1=__zoclose((int)(%1));",                                                               \
    "synchronized(zolmmain.ok_sync) { zolmmain.ok1 = zolmmain.__zoclose((int)(%1));")                       \
  X(buffers_zeile, "__buffer((int)(%1),hfrei);", "zolmmain.__buffer((int)(%1));")                           \
  /* bindings */                                                                                            \
  X(auswahl_home, 0, 496)                                                                                   \
  R(tastenkopf)                                                                                             \
  R(ereigniszeile)                                                                                          \
  R(timerzeile)                                                                                             \
  R(auswahltaste)                                                                                           \
  R(literal_im_text)                                                                                        \
  /* the symbols #IF tests */                                                                               \
  R(symbole)                                                                                                \
  R(bildname)                                                                                               \
  R(systemvariablen_spalte)                                                                                 \
  R(stapelgroesse)

/* the file built-ins */
#define ZIELFORMEN_DATEIEN(X, R)                                                                        \
  R(nur_literal)                                                                                        \
  R(reportfeld)                                                                                         \
  R(reportvariable)                                                                                     \
  X(report_indexwerte, false, true)                                                                     \
  R(reportschluss)                                                                                      \
  X(getmemo_kopf, "__getmem(", "zolmmain.__getmemo(")                                                   \
  X(putmemo_kopf, "__putmem(", "zolmmain.__putmemo(")                                                   \
  X(putmemo_feldnummer, false, true)                                                                    \
  X(seledit_kopf, "__seledt(frf,&callmask,&sprung,&mnr,&fenr,&nextfld,funkma,funkte,__macros,",         \
    "zolmmain.__seledit(syncKey,this,zolmSubProg.id,zolmmain.zo_hilitemode,")                           \
  X(auswahl_kopf, "__sel(&sprung,__macros,",                                                            \
    "(param = 999 + zolmmain.__sel(zolm,zolmmain,this,zolmSubProg.id,zolmmain.select_ymax,"             \
    "zolmmain.select_xmax,zolmmain.zo_border,zolmmain.select_ascending_fl,"                             \
    "zolmmain.zo_sel_checkboxchar,")                                                                    \
  X(auswahl_springt, false, true)                                                                       \
  X(auswahl_nummern, false, true)                                                                       \
  X(breite_kopf, "(int)(", "")                                                                          \
  X(breite_schluss, ")", "")                                                                            \
  X(breiten_trenner, ',', ';')                                                                          \
  X(spalten_anfang, "0,0,", "0,0,\"")                                                                   \
  X(markierung_schluss, "", "\"")                                                                       \
  X(auswahl_schluss, ",0)", "\"))-999")                                                                 \
  X(sela_kopf, "__sela(&sprung,funkte,__macros,",                                                       \
    "(param = 999 + zolm.__sela(3,zolmSubProg.id,this,zolmmain.select_ymax,zolmmain.select_xmax,"       \
    "zolmmain.zo_border,zolmmain.wy,zolmmain.wx,zolmmain.zo_sela_columns,"                              \
    "zolmmain.zo_on_selectline_columns,")                                                               \
  X(treeview_kopf, "__trview(&sprung,funkte,__macros,",                                                 \
    "zolmmain.__treeview(zolmSubProg.id,zolmmain.zo_treeview_font,this,null,zolmmain.wy,zolmmain.wx,")  \
  X(listview_kopf, "__list_view(&sprung,funkte,__macros,",                                              \
    "(param = 999 + zolmmain.__listview(zolmSubProg.id,this,")                                          \
  X(treeview_tabelle_kopf, "__treeview_get_table(", "zolmmain.__treeview_get_table(")                   \
  X(liste_springt, false, true)                                                                         \
  X(sela_feld_kopf, "", "ZolmStatic.zipObject(zolmmain,")                                               \
  X(sela_feld_schluss, "", ")")                                                                         \
  X(feldnummer, false, true)                                                                            \
  X(sela_form, "%s,(long)(%n),%s,", "%s,(int)(%n),%s,")                                                 \
  X(view_form, "%s,(long)(%n),%s,%s,", "%s,(int)(%n),%s,%s,")                                           \
  X(treeview_schluss, "))", "),null)")                                                                  \
  X(listview_rest, "(int)(%n),(int)(%n),(int)(%n),(int)(%n),(int)(%n),(int)(%n),%s,%v1,(int)(%n))",     \
    "(double)(%n),(double)(%n),(int)(%n),(int)(%n),(int)(%n),(int)(%n),%s,%v1,(int)(%n)))-999")         \
  X(sela_schluss, ")", ",\"\",\"\",\"\",-1,zolmmain.zo_sela_selection))-999")

/* The columns: a target's value of an entry, and its routine of the
** entry's name, as designated initialisers of Zielformen. */
#define ZIELFORM_C(eintrag, c, java) .eintrag = c,
/* Keeps the third argument and drops the second before the compiler sees it: X(spalte, 0, 1)
   becomes ".spalte = 1," here and ".spalte = 0," in the C column, and X(bedingung, bedingung_c,
   bedingung_java) does not need bedingung_c to be declared where the Java column is expanded. The
   trailing comma is what lets the rows stand side by side in one initialiser list. An empty text
   is still set as a value, as in ".add_indexfile = """; the entry is not left out. A value split
   over several literals counts as one argument, because no comma stands between the literals, and
   the compiler joins them. */
#define ZIELFORM_JAVA(eintrag, c, java) .eintrag = java,
/* Uses the one name twice: after the dot it is the member of Zielformen, after the equals sign it
   is looked up by the ordinary scope rules at the place of expansion. R(marke) thus becomes
   ".marke = marke," in both columns, yet each picks up the routine visible in its own emitter. A
   routine must therefore be declared before the table is expanded and must fit the member's type,
   or the build stops there. An R row added to the list needs a routine of that name in both
   emitters; where one target needs only a constant and the other needs a different one, an X row
   does without routines. */
#define ZIELFORM_ROUTINE(eintrag) .eintrag = eintrag,
