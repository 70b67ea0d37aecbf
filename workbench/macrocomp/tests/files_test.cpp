/*
** What the file statements do besides their lines: the usage marks of the
** file registry (1 read, 2 written, never lowered; one shared mark for
** files named by expressions) and the read-only rule of sub-programs.
*/
#include "platform/oemtext.h"
#include "workbench/macrocomp/tests/treiberfall.h"

namespace {

using mctest::g;

class Dateianweisung : public mctest::Treiber {
 protected:
  void SetUp() override {
    Treiber::SetUp();
    g.dateien.push_back(gen::Datei{gen::auffuellen("KUNDEN", 8), 'E', 40, std::string(64, ' '), ' ', 0});
  }
  /* Translates one statement line; the translator's result. */
  int anweisung(const std::string& zeile) {
    macro({zeile});
    EXPECT_EQ(mc::wort_lesen(u), 1) << zeile;
    return mc::dateianweisung_uebersetzen(u, 0);
  }
  int& benutzt() { return g.dateien[0].benutzt; }
};

TEST_F(Dateianweisung, BenutzungWirdNurErhoeht) {
  const struct {
    const char* zeile;
    int vorher, nachher;
  } faelle[] = {
      {"READ KUNDEN ON ERROR END", 0, 1},     {"START KUNDEN ON ERROR END", 0, 1},
      {"READ KUNDEN ON ERROR END", 2, 2},     {"WRITE KUNDEN ON ERROR END", 1, 2},
      {"DELETE KUNDEN ON ERROR END", 0, 2},   {"REORG KUNDEN ON ERROR END", 0, 2},
      {"UNLOCK KUNDEN", 0, 0},                {"INITIALIZE KUNDEN", 1, 1},
  };
  for (const auto& f : faelle) {
    benutzt() = f.vorher;
    EXPECT_EQ(anweisung(f.zeile), 1) << f.zeile << mctest::fenster;
    EXPECT_EQ(benutzt(), f.nachher) << f.zeile;
  }
  /* a file named by an expression marks the shared mark, not the file */
  benutzt() = 0;
  ASSERT_EQ(anweisung("READ D$ ON ERROR END"), 1);
  EXPECT_EQ(g.dateien_strings_benutzt, 1);
  ASSERT_EQ(anweisung("WRITE D$ ON ERROR END"), 1);
  EXPECT_EQ(g.dateien_strings_benutzt, 2);
  ASSERT_EQ(anweisung("READ D$ ON ERROR END"), 1);
  EXPECT_EQ(g.dateien_strings_benutzt, 2);
  EXPECT_EQ(benutzt(), 0);
}

/* A sub-program may not write, delete or reorganise a file that its main
** program opens read-only; the generation of the sub-program stops. The
** macro check (mode 3) is not tested. */
TEST_F(Dateianweisung, UnterprogrammSchreibtKeineReadOnlyDatei) {
  g.dateien[0].zugriff = 'R';
  g.unterprogramm = true;
  g.modus = gen::kGenerieren;
  for (const char* z : {"WRITE KUNDEN ON ERROR END", "DELETE KUNDEN ON ERROR END", "REORG KUNDEN ON ERROR END"}) {
    mctest::fenster.clear();
    mctest::ausgabe.clear();
    g.status = gen::kStatusOk;
    EXPECT_EQ(anweisung(z), -1) << z;
    EXPECT_EQ(g.status, gen::kStatusFehler);
    EXPECT_NE(mctest::fenster.find(OEM("WRITE/DELETE unverträglich mit Read-Only: KUNDEN  ")), std::string::npos)
        << mctest::fenster;
    EXPECT_EQ(mctest::ausgabe, "") << z;
  }
  g.status = gen::kStatusOk;
  g.modus = gen::kNurPruefen;
  benutzt() = 0;
  EXPECT_EQ(anweisung("WRITE KUNDEN ON ERROR END"), 1);
  EXPECT_EQ(g.status, gen::kStatusOk);
}

}  // namespace
