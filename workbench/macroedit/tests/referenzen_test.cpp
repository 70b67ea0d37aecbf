/*
** The macro cross reference: the scan of macro texts as a table of lines
** and the names they call, and a whole run over a program description and
** its macro library made by zolm-load, written into ZOLMREF and read back
** with zolm-dump.
*/
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/referenzen.h"
#include "workbench/shell/tests/werkbankstart.h"

namespace {

using werkbank_test::ausfuehren;

using namespace zedit;
using Namen = std::vector<std::string>;

TEST(Referenzen, NamesInMacroTexts) {
  struct Fall {
    Namen zeilen;
    Namen namen;
  };
  const Fall faelle[] = {
      {{"CALL MACRO B"}, {"B"}},
      /* two calls on a line; a name runs over A-Z, 0-9 and "." */
      {{"IF X THEN CALL MACRO K.LESEN1 ELSE CALL MACRO K.SCHREIBEN"}, {"K.LESEN1", "K.SCHREIBEN"}},
      /* literals and comments name nothing */
      {{"A$ = \"CALL MACRO X\"", "REM /* CALL MACRO Y */", "CALL MACRO Z /* MACRO W */"}, {"Z"}},
      /* MACRO inside a longer word is passed over, a later call found */
      {{"XMACRO A: CALL MACRO B"}, {"B"}},
      {{"ON KEY 2 MACRO C", "GOSUB:MACRO D", "(1)MACRO E"}, {"C", "D", "E"}},
      /* a comma inside a literal is not counted */
      {{"GR_ADDMENUE(0, \"1,2\", \"&Datei\", M.DATEI, 1)"}, {"M.DATEI"}},
      {{"GR_ADDPOPUPMENUE(0, \"1\", \"x\", M.POP)"}, {"M.POP"}},
      /* the argument on the next line */
      {{"GR_ADDMENUE(0, \"1\", \"&Datei\",", "   M.WEITER)"}, {"M.WEITER"}},
      /* SELECTA only with WAIT or NOWAIT; SELECT not after "_" */
      {{"SELECTA(WAIT, S.ZEILE, A$(), 5)"}, {"S.ZEILE"}},
      {{"SELECTA(NOWAIT,S.Z)"}, {"S.Z"}},
      {{"SELECTA(X, S.ZEILE)"}, {}},
      {{"SELECT (", "  WAIT, S.NEXT)"}, {"S.NEXT"}},
      {{"ZOLM_SELECT(WAIT, S.NICHT)"}, {}},
      {{"DDE_CLIENT_REQ_SYNC(1, 2, 3, 4, D.NICHT)"}, {}},
      {{"DDE_CLIENT_REQ(1, 2, 3, 4, D.JA)"}, {"D.JA"}},
      {{"X_WINDOWCALL(1, W.NICHT)", "WINDOWCALL(1, W.JA)"}, {"W.JA"}},
      {{"ADDFIELD(1, 2, F.VOR, F.NACH, 5)"}, {"F.VOR", "F.NACH"}},
      {{"ADDCONTROL (1, 2, 3, C.VOR, C.NACH)"}, {"C.VOR", "C.NACH"}},
      {{"SELAEDIT(1, 2, 3, 4, S.VOR, S.NACH)"}, {"S.VOR", "S.NACH"}},
      /* an argument that is no name names nothing */
      {{"WINDOWCALL(1, $NAME)", "WINDOWCALL(1, \"X\")"}, {}},
      {{"MESSAGEBOX(WAIT, M.BOX, \"Text\")", "SERVER_SOCKET(1, 2, S.SOCK)", "SERVER_SOCKET_X(1, 2, S.NEIN)"},
       {"M.BOX", "S.SOCK"}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(namen_im_text(f.zeilen), f.namen) << f.zeilen[0];
}

class Querverweis : public ::testing::Test {
 protected:
  /* the file layer as the workbench's main program sets it up */
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_progmacv_test"); }
  void SetUp() override {
    dir_ = win::temp_directory() + "/zolm_xref_" + std::to_string(win::current_process_id());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string t = std::string(ZOLM_SOURCE_DIR) + "/workbench/macroedit/tests/testdata/";
    int rc = -1;
    const std::string aus = ausfuehren({ZOLM_LOAD, "--dir", dir_, t + "xref.txt", t + "xref_macros.txt"}, &rc);
    ASSERT_EQ(rc, 0) << aus;
    zdesc::OpenOptions o;
    o.create = false;
    o.physical = "xref";
    const zdesc::Status st = zdesc::lib_open(kBeschreibung, *zdesc::library_def(zdesc::kZOLMPRGM), dir_ + "/", o);
    ASSERT_TRUE(st.ok()) << st.a << " " << st.b;
    zdesc::MacroOptions mo;
    mo.dir_file = kBeschreibung + 1;
    mo.lock_file = kBeschreibung + 2;
    ASSERT_TRUE(zdesc::macrolib_open(bib_, dir_, mo).ok());
  }
  void TearDown() override {
    zdesc::lib_close(kBeschreibung);
    zdesc::macrolib_close(bib_);
    std::filesystem::remove_all(dir_);
  }
  static constexpr int kBeschreibung = 40;
  std::string dir_;
  zdesc::MacroLibrary bib_;
};

/* The masks name A, A calls B (and B calls A back), a report field names
** C: the run gives A, B and C, and ZOLMREF holds each use once with its
** kind and place. */
TEST_F(Querverweis, ProgramMacrosAndTheirCalls) {
  Referenzlauf lauf;
  ASSERT_EQ(referenzen_sammeln(kBeschreibung, bib_, &lauf), 0) << lauf.fehler;
  EXPECT_TRUE(lauf.vollstaendig);
  EXPECT_EQ(lauf.macroliste, (Namen{"A", "B", "C"}));
  EXPECT_TRUE(lauf.fehlende.empty());

  constexpr int kRef = 43;
  ASSERT_TRUE(zdesc::lib_open(kRef, *zdesc::library_def(zdesc::kZOLMREF), dir_ + "/").ok());
  ASSERT_EQ(referenzen_schreiben(kRef, lauf), 0);
  ASSERT_EQ(referenzen_schreiben(kRef, lauf), 0) << "a second run writes nothing twice";
  zdesc::lib_close(kRef);
  int rc = -1;
  const std::string d = ausfuehren({ZOLM_DUMP, dir_ + "/zolmref"}, &rc);
  ASSERT_EQ(rc, 0) << d;
  const char* erwartet[] = {
      "name = \"A\"\nkind = 1\nwhere = \"#1\"",        "name = \"A\"\nkind = 1\nwhere = \"#1.2/VOR\"",
      "name = \"A\"\nkind = 2\nwhere = \"B\"",         "name = \"A\"\nkind = 3\nwhere = \"B\"",
      "name = \"B\"\nkind = 2\nwhere = \"A\"",         "name = \"B\"\nkind = 3\nwhere = \"A\"",
      "name = \"C\"\nkind = 1\nwhere = \"#2.3/NACH\"",
  };
  for (const char* e : erwartet) EXPECT_NE(d.find(e), std::string::npos) << e << "\n" << d;
  EXPECT_NE(d.find(", 7 records"), std::string::npos) << d;
}

/* A run the caller stops is incomplete; a named macro without text is
** reported and the run goes on. */
TEST_F(Querverweis, StoppedRunIsIncomplete) {
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_delete(bib_, "C", &err), 0);
  Referenzlauf lauf;
  Namen fehlt;
  Referenzaufrufe a;
  a.fehlt = [&](const std::string& n) { fehlt.push_back(n); };
  ASSERT_EQ(referenzen_sammeln(kBeschreibung, bib_, &lauf, a), 0);
  EXPECT_EQ(fehlt, Namen{"C"});
  EXPECT_EQ(lauf.macroliste, (Namen{"A", "B", "C"}));
  int runden = 0;
  a.abbrechen = [&] { return ++runden == 3; };
  EXPECT_EQ(referenzen_sammeln(kBeschreibung, bib_, &lauf, a), 1);
  EXPECT_FALSE(lauf.vollstaendig);
}

}  // namespace
