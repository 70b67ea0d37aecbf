/*
** Which words of the keyword table have a translator. The settings and
** program-service statements must all have one; the words that still go
** to the path for statements without a translator (error 116) or for
** functions that cannot be translated yet are listed on the test's output,
** so that the list of what is missing comes from the compiler itself.
*/
#include <cstdio>
#include <set>
#include <string>

#include "workbench/macrocomp/tests/cases.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macrocomp/tests/treiberfall.h"

namespace {

gen::Zustand& g = mctest::zustand();

class Luecken : public mctest::Treiber {};

/* The statement code of a word of the table, -1 when it is no statement. */
int anweisungscode(const std::string& wort) {
  for (int i = 1; i <= mc::schluesselwort_zahl; ++i) {
    if (wort == mc::schluesselwort_name[i]) return mc::schluesselwort_art[i] == 0 ? mc::schluesselwort_code[i] : -1;
  }
  return -1;
}

TEST_F(Luecken, JedeEinstellungsUndDienstanweisungHatIhrenUebersetzer) {
  const char* const kWoerter[] = {
      "BMP_TRANSPARENTCOLOR", "GR_BLINK_FREQUENCY", "GR_BOXFONT", "GR_BOXSTYLE", "GR_BUTTONSIZE",
      "GR_CHECKBOX_TEXTCOLOR", "GR_COMBOBOXHEIGHT", "GR_COMBOBOX_TEXTCOLOR", "GR_COMPUTE_LPGRIDSETTING",
      "GR_CREATE_MENUE", "GR_DIALOGHEADER", "GR_DISABLED_BACKGROUNDCOLOR", "GR_DISABLED_TEXTCOLOR", "GR_DRAGCURSOR",
      "GR_FIELDFONT", "GR_FIELDSTYLE", "GR_FIELD_BACKGROUNDCOLOR", "GR_FIELD_TEXTCOLOR", "GR_FIXEDFONTNAME",
      "GR_FIXEDFONTWIDTH", "GR_FONTHEIGHT", "GR_FONTNAME", "GR_FONTWIDTH", "GR_GET_LPGRIDCURSOR",
      "GR_GET_MENUE_BITMAPSIZE", "GR_GRIDSETTING", "GR_HEADER", "GR_HILITE_BACKGROUNDCOLOR", "GR_HSCROLLPOS",
      "GR_ICONMODE", "GR_ICONSPACE", "GR_ICON_RIGHT", "GR_JOBNAME", "GR_LISTBOX_TEXTCOLOR", "GR_LPCOLOR",
      "GR_LPFONT", "GR_LPFONTHEIGHT", "GR_LPFONTNAME", "GR_LPFONTWIDTH", "GR_LPGRIDSETTING", "GR_LPOFFSET",
      "GR_MAINSIZE", "GR_MAIN_BACKGROUNDCOLOR", "GR_MAIN_BACKGROUNDGRADIENT", "GR_MARK_BACKGROUNDCOLOR",
      "GR_MAXICONS", "GR_MENUEFONT", "GR_MENUEFONTHEIGHT", "GR_MENUEFONTNAME", "GR_NORMALCURSOR", "GR_PRINTFONT",
      "GR_PRINTFONTHEIGHT", "GR_PRINTSTYLE", "GR_PRINT_BACKGROUNDCOLOR", "GR_PRINT_TEXTCOLOR",
      "GR_PUSHBUTTON_TEXTCOLOR", "GR_RADIOBUTTON_TEXTCOLOR", "GR_RGB", "GR_SELECTFONT", "GR_SELECTSTYLE",
      "GR_SELECT_BACKGROUNDCOLOR", "GR_SEND_ZOLM_MESSAGE", "GR_SHOWDROPDOWN", "GR_SHOWICONS", "GR_SIZEMAX",
      "GR_SIZEMIN", "GR_SIZERESTORE", "GR_STATUSLINE_TEXT", "GR_STATUSLINE_TEXTCOLOR", "GR_TABCONTROL_HEADERFONT",
      "GR_TEXTFONT", "GR_TEXTSTYLE", "GR_TEXT_TEXTCOLOR", "GR_TREEVIEWFONT", "GR_VSCROLLPOS", "GR_WAITCURSOR",
      "GR_WINDOWCOLOR", "GR_WINDOW_BACKGROUNDCOLOR", "GR_WINDOW_BACKGROUNDGRADIENT", "GR_WINHEADER",
      "JAVA_TRANSPARENTCOLOR", "NOREPAINT", "REPAINT", "SELECT_BORDER", "SELECT_SIZE", "SET_LOOKANDFEEL",
      "SET_MAINSIZE",
      /* program services */
      "ADD_INDEXFILE", "ALLOW_ACCESS", "CLOSE_MESSAGEBOX", "CLOSE_SELECT", "CLOSE_TABCONTROL", "CLOSE_TREEVIEW",
      "CLOSE_WINDOWCALL", "COMPUTE_DATE", "DENY_ACCESS", "GET_FIELDPOS", "INPUT_CHARSET", "LPRINT_CENTERED",
      "LPRINT_JUSTIFIED", "LP_AUTORECORDER_OFF", "LP_AUTORECORDER_ON", "LP_RECORDER_OFF", "LP_RECORDER_ON",
      "NEWPAGE", "OUTPUT_CHARSET", "RECORDER_ON", "REFRESHSELECT", "REFRESHSELECTA", "REMOVE_INDEXFILE",
      "REPORT_DATABLOCKLENGTH", "REPORT_ENDBLOCKLENGTH", "REPORT_GROUPBLOCKLENGTH", "RESET_SELECT", "RETURN",
      "SET_LOCALE", "SET_WDEPTH", "SLEEP", "STDOUT", "TERMINATE_SERVER_ON_EXIT", "TRACEOFF", "TRACEON", "TRACEOUT",
      "WORKINGLINE", "WQUIT", "WRETURN"};
  for (const char* w : kWoerter) {
    const int c = anweisungscode(w);
    ASSERT_GT(c, 0) << w;
    EXPECT_NE(mc::anweisungs_tabelle[c], mc::anweisung_unbekannt) << w;
  }
}

/* Lists what has no translator yet; fails only on a broken table. */
TEST_F(Luecken, WoerterOhneUebersetzerWerdenAufgelistet) {
  std::string anweisungen, funktionen;
  for (int i = 1; i <= mc::schluesselwort_zahl; ++i) {
    const std::string wort = mc::schluesselwort_name[i];
    if (mc::schluesselwort_art[i] == 0) {
      const int c = mc::schluesselwort_code[i];
      ASSERT_TRUE(c > 0 && c < mc::kAnweisungscodes) << wort;
      if (mc::anweisungs_tabelle[c] == mc::anweisung_unbekannt) anweisungen += " " + wort;
      continue;
    }
    int fehler = 0, spalte = 0;
    std::string text;
    mc::syntax_pruefen(g, mc::schluesselwort_art[i] == 1 ? 1 : 2, wort, &fehler, &spalte, &text);
    if (fehler == 999 && text.find(wort) != std::string::npos) funktionen += " " + wort;
  }
  std::printf("statement words without a translator (auxiliary words of other statements included):%s\n",
              anweisungen.c_str());
  std::printf("function words that cannot be translated yet:%s\n", funktionen.c_str());
}

}  // namespace
