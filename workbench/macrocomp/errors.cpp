/*
** Compiler errors: the texts of the error numbers and the report.
**
** How an error is shown depends on how the compiler runs:
**   - check of one expression: the first error is recorded and handed back;
**   - macros only (mode 3): every error is shown in the progress window
**     with its line and a caret under the column; RETURN opens the macro
**     editor at that place, after which the macro is translated again from
**     its first line;
**   - generation (mode 6): the first error of the run is shown and the run
**     ends after the macro. With several programs in one run, in an
**     unattended run or without a display it goes to the error list and
**     nothing waits for a key.
**
** Decisions where the rules of the language disagree or say nothing (each
** has a case in testdata/cases/decisions.case unless another file is
** named):
**   - 131 at macro level: after an unconditional jump only the first
**     following statement is reported (inside a block every one up to a
**     label or the block's end); unerreichbar_pruefen holds the rule.
**   - 138 "Sprungmarke nur am Zeilenanfang erlaubt": raised for a name
**     followed by ":" that starts a statement in the middle of a line (a
**     label elsewhere than at the start of its line).
**   - 147, 172 and 177 are not raised: the macro list holds 5000 names and
**     reports its own limit; a block that runs into the end of the macro
**     gets the block's own "... wurde erwartet" error, which names what is
**     missing; a function in statement position is 178.
**   - 136, 139, 143, 156, 222 and 226 name a thing, not a column: they show
**     neither the source line nor a caret.
**   - The first, label-learning pass over a Java macro reports nothing; the
**     writing pass reports every error once, in the caller's mode.
**   - 105 where an operand must stand and a label line follows: the
**     statement is incomplete and reported at the label, never dropped.
**   - 143 at ZOLM_FILENAME$ (or PRTAB$, PRLEN) without its index: the
**     expression goes on after the name; nothing behind it is read as an
**     index.
**   - 149 "ROUNDED nur bei numerischem Ausdruck zulässig" for ROUNDED after
**     a string target (elsewhere ROUNDED is a reserved word, 116).
**   - An expression on its own starts with no open parenthesis, so an error
**     inside parentheses is not reported again at the next statement.
**   - 111 at the end of the macro text after an assignment's target: the
**     caret stands behind the name (assignments.case).
**   - 122 after a FIELD variable: its index is stepped over and the
**     statement goes on; a system variable there is 198 (declarations.case).
**   - DIM reports 139 and 171 by the variable's dimension mark before the
**     declaration (declarations.case).
**   - A block's "... wurde erwartet" error (124, 126, 151, 159, 160, 162)
**     stands at the word that ended the body wrongly, 125, 140 and 218
**     behind it; at the end of the macro all stand behind the last
**     statement (control.case, functions.case).
**   - FUNCTION inside any block is 219, also after an inner block of the
**     block ended (functions.case).
**   - The labels of a FUNCTION body are its own in Java as in C: searched
**     from the body's first, so a label of the macro of the same name is
**     another one; a GOTO of the body to the macro's label is 226
**     (functions.case).
**   - A declaration that failed leaves its function registered: a later
**     call refers to it, and the end of the run reports it with 222
**     (functions.case).
*/
#include <algorithm>
#include <cstring>

#include "platform/oemtext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/sources.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

struct Fehlertext {
  int nummer;
  const char* text;
};

const Fehlertext kFehlertexte[] = {
  {100, OEM("Macro-Ende (Anweisung unvollständig)")},
  {101, OEM("Variable wurde erwartet")},
  {102, OEM("Indexdatei nicht vorhanden")},
  {103, OEM("Dateifeld existiert nicht")},
  {104, OEM(") wurde erwartet")},
  {105, OEM("Operand wurde erwartet")},
  {106, OEM("Unzulässige Operation")},
  {107, OEM("Unzulässige Kombination Zahl/Zeichenkette")},
  {108, OEM("Maskenfeld fehlerhaft (Syntax)")},
  {109, OEM("Maske/Maskenfeld existiert nicht")},
  {110, OEM("Ziffer wurde erwartet")},
  {111, OEM("= wurde erwartet")},
  {112, OEM("Zeichenkette ist fehlerhaft")},
  {113, OEM("Unzulässige Funktion")},
  {114, OEM("( wurde erwartet")},
  {115, OEM(", wurde erwartet")},
  {116, OEM("Hier nicht erlaubtes reserviertes Wort")},
  {117, OEM("Hier nicht erlaubte reservierte Variable")},
  {118, OEM("THEN wurde erwartet")},
  {119, OEM("= <> < <= > oder >= wurde erwartet")},
  {120, OEM("Zeichenkette für Zuweisung unzulässig")},
  {121, OEM("Zahl für Zuweisung unzulässig")},
  {122, OEM("Dimensionierte Variable in FIELD-Anweisung unzulässig")},
  {123, OEM("Doppelter Dezimalpunkt in Zahl")},
  {124, OEM("ELSE/ENDIF wurde erwartet")},
  {125, OEM("ENDIF wurde erwartet")},
  {126, OEM("ENDDO wurde erwartet")},
  {127, OEM("Schachtelungstiefe > 100")},
  {128, OEM("DO wurde erwartet")},
  {129, OEM("WHILE ... DO fehlt")},
  {130, OEM("Zeichenkette wurde erwartet")},
  {131, OEM("Nicht erreichbare Anweisung")},
  {132, OEM("Sprungmarke doppelt")},
  {133, OEM("mehr als 50 Sprungmarken")},
  {134, OEM("Sprungmarke wurde erwartet")},
  {135, OEM("Sprungmarke fehlerhaft")},
  {136, OEM("Sprungmarke fehlt")},
  {137, OEM("XOR ist nicht implementiert")},
  {138, OEM("Sprungmarke nur am Zeilenanfang erlaubt")},
  {139, OEM("Hilfsvariable wird auch nicht-dimensioniert verwendet")},
  {140, OEM("END wurde erwartet")},
  {141, OEM("ERROR wurde erwartet")},
  {142, OEM("Name wurde erwartet")},
  {143, OEM("Hilfsvariable wird auch dimensioniert verwendet")},
  {144, OEM("Indexdatei-Schlüssel nicht vorhanden")},
  {145, OEM("ON ERROR wurde erwartet")},
  {146, OEM("Macro-Name wurde erwartet")},
  {147, OEM("Mehr als 200 Macros")},
  {148, OEM("Indexdatei-Name/<STRING-AUSDRUCK> wurde erwartet")},
  {149, OEM("ROUNDED nur bei numerischem Ausdruck zulässig")},
  {150, OEM("TO wurde erwartet")},
  {151, OEM("ENDLOOP wurde erwartet")},
  {152, OEM("FOR ... TO fehlt")},
  {153, OEM(", oder ) wurde erwartet")},
  {154, OEM("Mehr als 50 Bereiche (Arrays)")},
  {155, OEM("In DIM-Anweisung nicht erlaubt")},
  {156, OEM("DIM-Anweisung fehlt für")},
  {157, OEM("OF wurde erwartet")},
  {158, OEM("CASE fehlt")},
  {159, OEM("ENDCASE wurde erwartet")},
  {160, OEM("OF nach OFREST unzulässig")},
  {161, OEM("OFREST doppelt")},
  {162, OEM("OF , OFREST oder ENDCASE wurde erwartet")},
  {163, OEM("Datei-Name/Zeichenketten-Variable wurde erwartet")},
  {164, OEM("INPUT/OUTPUT/EXTEND/RANDOM wurde erwartet")},
  {165, OEM("Leerstelle (BLANK) wurde erwartet")},
  {166, OEM("ON/OFF wurde erwartet")},
  {167, OEM("AS wurde erwartet")},
  {168, OEM("Zeichenketten-Variable wurde erwartet")},
  {169, OEM("Maskenfeld/ALL wurde erwartet")},
  {170, OEM(". wurde erwartet")},
  {171, OEM("DIM-Anweisung doppelt")},
  {172, OEM("Block nicht abgeschlossen (IF,WHILE,..)")},
  {173, OEM("NORMAL/INVERS/INTENSIVE/DARK/STANDARD/MESSAGE/HEADER wurde erwartet")},
  {174, OEM("Macro-Name länger als 32 Zeichen")},
  {175, OEM("USING-Ausdruck zu komplex")},
  {176, OEM(", oder ; wurde erwartet")},
  {177, OEM("Nicht zulässige Funktion")},
  {178, OEM("Hier nicht erlaubte Funktion")},
  {179, OEM("; wurde erwartet")},
  {180, OEM("USING doppelt")},
  {181, OEM("; unzulässig")},
  {182, OEM("Funktions-Name beginnt nicht mit FN")},
  {183, OEM("( oder = wurde erwartet")},
  {184, OEM("INPUT wurde erwartet")},
  {185, OEM("Nur 1,2,...,9 zulässig")},
  {186, OEM("In PRINT-Anweisung nicht erlaubt")},
  {187, OEM("Parameter falsch bei ENABLE/DISABLE")},
  {188, OEM("Parameter falsch bei ON ... MACRO")},
  {189, OEM("MACRO/RESET/HELPTEXT= wurde erwartet")},
  {190, OEM("'^' nicht implementiert")},
  {191, OEM("Numerische Variable wurde erwartet")},
  {192, OEM("Macro-Name zu lang")},
  {193, OEM("Zahl > 0 wurde erwartet")},
  {194, OEM("# wurde erwartet")},
  {195, OEM("DEF FN nicht implementiert")},
  {196, OEM("ERASE nicht implementiert")},
  {197, OEM("FIELD-Variable in Zuweisung nicht zulässig")},
  {198, OEM("Hier nicht zulässige Variable")},
  {199, OEM("Variable kommt bereits in Zuweisung vor")},
  {200, OEM("READ/DISPLAY wurde erwartet")},
  {201, OEM("HORI/VERTI wurde erwartet")},
  {202, OEM("Report existiert nicht")},
  {203, OEM("SHARED-Variablenname hat mehr als 40 Zeichen")},
  {204, OEM("MEMO-Feld nicht alphanumerisch oder Länge ungleich 10")},
  {205, OEM("GETMEMO$/PUTMEMO nur bei Dbase-Datei möglich")},
  {206, OEM("Indexdatei-Name wurde erwartet")},
  {207, OEM("Alphanumerische Bereichsvariable wurde erwartet")},
  {208, OEM("( hier nicht zulässig")},
  {209, OEM("+ nach ) hier nicht zulässig")},
  {210, OEM("Indexdatei-Variable nur zulässig wenn 1.Argument = 0")},
  {211, OEM("Zeichenkette/Zeichenketten-Variable wurde erwartet")},
  {212, OEM("LOCAL ist nur als erste Anweisung im Macro zulässig")},
  {213, OEM("Dimensionierte lokale Variablen sind nicht zulässig")},
  {214, OEM("FUNCTION-Name beginnt nicht mit FN...")},
  {215, OEM("In FUNCTION-Name nicht erlaubt")},
  {216, OEM("Parameter doppelt in FUNCTION")},
  {217, OEM("Doppelte FUNCTION-Deklaration")},
  {218, OEM("ENDFUNC wurde erwartet")},
  {219, OEM("FUNCTION in Blöcken IF,WHILE,FOR,... nicht erlaubt")},
  {220, OEM("Parametertyp stimmt nicht mit vorherigem Funktions-Aufruf überein")},
  {221, OEM("Parameteranzahl stimmt nicht mit vorher. Funktions-Aufruf überein")},
  {222, OEM("Funktions-Deklaration fehlt für")},
  {223, OEM("RETURN nur in Funktionsdeklaration zulässig")},
  {224, OEM("RETURN als letzte Anweisung fehlt in Funktionsdeklaration")},
  {225, OEM("In Funktionsdeklaration nicht zulässige Anweisung")},
  {226, OEM("Sprungmarke fehlt in Funktions-Deklaration")},
  {227, OEM("Als Markierfeld ist nur ein alphanumerisches Feld zulässig")},
  {228, OEM("<Zahl> oder SYSTEMFONT/FIXED/PROP wurde erwartet")},
  {229, OEM("<Zahl> oder BOLD/ITALICS wurde erwartet")},
  {230, OEM("ITALICS wurde erwartet")},
  {231, OEM("BOLD wurde erwartet")},
  {232, OEM("FIXED wurde erwartet")},
  {233, OEM("Zahl muß zwischen 0 und 8 liegen")},
  {234, OEM("Nur 1,3,5 oder 7 als Zahl zulässig")},
  {235, OEM("Zahl muß zwischen 0 und 12 liegen")},
  {236, OEM("Numerische Define-Variable wurde erwartet")},
  {237, OEM("Zahl wurde erwartet")},
  {238, OEM("#ELSE oder #ENDIF ohne #IF")},
  {239, OEM("Fehlerhafte #IF-Anweisung")},
  {240, OEM("Dieses Feld ist kein Button")},
  {241, OEM("\"X\" wurde erwartet. X=Auswahlzeichen für Radiobutton")},
  {242, OEM("Kein Radiobutton mit diesem Auswahlzeichen vorhanden")},
  {243, OEM("Alphanumerische Hilfsvariable wurde erwartet")},
  {244, OEM("Bildverarbeitung und DDE sind mit diesem Generator nicht möglich")},
  {245, OEM("Unzulässige Generatoranweisung")},
  {246, OEM("Integer-Variable nicht zulässig")},
  {247, OEM("Indexdatei-String-Variable wurde erwartet")},
  {248, OEM("PUSHBUTTON, RADIOBUTTON, CHECKBOX oder #<MASKE>.#<FELD> wurde erw.")},
  {249, OEM("Maskenfeld ist kein Pushbutton, Radiobutton oder Checkbox")},
  {250, OEM("Anzahl der Dialoge ist > 100")},
  {251, OEM("Maske/Maskenfeld existiert nicht")},
  {252, OEM("Dialoge können nur für Windows generiert werden")},
  {253, OEM("Zahl muß zwischen 1 und 20 liegen")},
  {254, OEM("#ENDIF fehlt")},
  {255, OEM("Alphanumerische Variable wurde erwartet")},
  {256, OEM("& wurde erwartet")},
  {257, OEM("Integer-Variable wurde erwartet")},
  {258, OEM("Anweisung nicht mehr verfügbar. Verwenden Sie GR_WINDOW_BACKGROUNDCOLOR.")},
  {259, OEM("Funktion unzulässig: Das Programm enthält keinen Report.")},
  {260, OEM("Der Schalter GR_WINDOW wird nicht mehr unterstützt.")},
  {261, OEM("Mehr als 16 #LINKLIB-Compileranweisungen")},
  {262, OEM("Dies ist kein Listbox-Maskenfeld")},
  {263, OEM("Num. oder Alphanum. Hilfsvariable wurde erwartet")},
  {264, OEM("Maskenfeld ist kein Pushbutton")},
  {265, OEM("Maskenfeld ist kein Scrollbar")},
  {266, OEM("Diese Maske ist kein Window")},
  {267, OEM("Diese Maske enthält keine Felder")},
  {268, OEM("Feldname nicht gefunden")},
  {269, OEM("Mehrdimensionales Feld hier nicht zulässig")},
  {270, OEM("GOTO unzulässig: Sprungziel liegt in anderem Block")},
  {271, OEM("Include-Datei nicht gefunden")},
  {272, OEM("Dieses ist kein Editfeld")},
  {273, OEM("Maskenvariable hier nicht zulässig")},
  {274, OEM("#JAVA/#ENDJAVA nur am Zeilenanfang erlaubt")},
  {275, OEM("Lokale Variable unter Java hier nicht zulässig")},
  {900, OEM("Nicht genügend Hauptspeicher vorhanden")},
};

bool nennt_namen(int n) {
  return n == 136 || n == 139 || n == 143 || n == 156 || n == 222 || n == 226;
}

/* After the editor changed the macro: read it again and begin it anew. */
void editor_oeffnen(Uebersetzung& u, int spalte_im_text) {
  std::vector<std::string> zeilen;
  if (gen::macro_text_lesen(u.macro_name, &zeilen, u.g) == 0) {
    gen::piep();
    gen::gen_fehler("Macro nicht vorhanden: " + gen::ohne_endblanks(u.macro_name) + " ", u.g);
    u.g.status = gen::kStatusFehler;
    return;
  }
  gen::anzeige()->editor(u.macro_name.c_str(), u.zeilennummer, spalte_im_text);
  gen::anzeige_farbe(gen::kFarbeNormal);
  gen::anzeige_loeschen();
  u.macro_lesefehler = gen::macro_text_lesen(u.macro_name, &u.macro_zeilen, u.g) < 0;
  macro_neu_beginnen(u);
  u.neustart = true;
  lesegrenze_setzen(u);
}

}  // namespace

const char* compiler_fehlertext(int nummer) {
  const Fehlertext* ende = kFehlertexte + sizeof kFehlertexte / sizeof kFehlertexte[0];
  const Fehlertext* f = std::lower_bound(kFehlertexte, ende, nummer,
                                         [](const Fehlertext& e, int n) { return e.nummer < n; });
  return f != ende && f->nummer == nummer ? f->text : "";
}

int compiler_fehler(Uebersetzung& u, int n) {
  if (u.pruefmodus) {
    if (u.pruef_fehler == 0) {
      u.pruef_fehler = n;
      u.pruef_spalte = u.fehlerspalte;
      u.pruef_fehlertext = compiler_fehlertext(n);
    }
    return 1;
  }
  if (u.java_durchgang == 1 && ziel(u).marken_vorlauf) return 1;
  if (u.vorschau || u.java_vorlauf || u.neustart || u.g.status == gen::kStatusAbbruch) return 1;
  const int modus = u.g.modus;
  if (modus == gen::kGenerieren && u.fehler_gemeldet) return 1;
  const bool name = nennt_namen(n);
  if ((modus == gen::kGenerieren || !u.g.macros_anzeigen) && !name) {
    u.g.modus = gen::kFehlerzeile;
    zeile_anzeigen(u, anzeigezeile(u));
    u.g.modus = modus;
  }
  u.fehler_im_macro = u.fehler_gemeldet = true;
  gen::anzeige_farbe(gen::kFarbeFehler);
  std::string meldung = "Fehler " + std::to_string(n) + ": ";
  if (name) {
    meldung += gen::ohne_endblanks(compiler_fehlertext(n)) + " : " + u.wort;
  } else {
    meldung += compiler_fehlertext(n);
  }
  if (meldung.size() > 78) meldung.resize(78);
  int c = std::clamp(u.fehlerspalte - 7, 1, 80);
  if (modus == gen::kGenerieren && c > 70) c -= 70;
  if (modus != gen::kGenerieren && c > 79) c -= 79;
  if (!name) gen::gen_protokoll(std::string(static_cast<size_t>(c - 1), ' ') + "^", u.g);
  gen::anzeige_compilermeldung(gen::ohne_endblanks(u.macro_name), u.zeilennummer, std::max(u.fehlerspalte - 7, 1),
                               meldung);
  if (modus == gen::kGenerieren && gen::fehler_in_liste(u.g)) {
    gen::piep();
    gen::anzeige_farbe(gen::kFarbeNormal);
    gen::gen_fehler(meldung, u.g);
    gen::gen_protokoll("", u.g);
  } else {
    gen::gen_protokoll(meldung, u.g);
    gen::gen_protokoll("", u.g);
    if (modus != gen::kGenerieren && gen::kann_warten(u.g))
      gen::gen_protokoll("RETURN = Aufruf Fullscreen-Editor. Sonstige Taste = weiter", u.g);
    const int taste = gen::taste_warten(u.g);
    if (taste == gen::kTasteReturn && modus != gen::kGenerieren && gen::editor_da()) editor_oeffnen(u, c);
  }
  gen::anzeige_farbe(gen::kFarbeNormal);
  return 1;
}

}  // namespace mc
