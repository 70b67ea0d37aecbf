/*
** The sample under the workbench's own checks: loaded into a folder of the
** test's own, every file description passes the list check of the file
** description editor and every mask the mask designer's full check (the
** scan of its rows, then the walk over every field with all the field
** checks, and the save), so a developer who opens the sample in the
** workbench and saves a description or a mask is not refused.
*/
#include <set>
#include <string>
#include <vector>

#include "workbench/descriptions/filedesc.h"
#include "workbench/fileedit/feldliste.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/maskdesign/pruefung.h"
#include "workbench/maskdesign/tests/designerstart.h"
#include "workbench/shell/frame.h"

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

/* What the field checks refused: the attribute dialog they would open. */
std::vector<std::string>& abgelehnt() {
  static std::vector<std::string> v;
  return v;
}

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

namespace {

class Beispiel : public dstest::DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    const std::string s = SAMPLE_TEXTS;
    laden({s + "/artikel.txt", s + "/zolmbsp1.txt", s + "/macros.txt"}, "zolmbsp1");
    zdesc::lib_close(zdesc::kZOLMDLIB);
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), ordner + "/").ok());
  }
  void TearDown() override {
    zdesc::lib_close(zdesc::kZOLMDLIB);
    DesignerTest::TearDown();
  }

  /* The first field of every record of a library (the file or mask name,
  ** the mask number), of the records whose type field is `typ`. */
  static std::set<std::string> namen(int datei, size_t laenge, const std::string& typ = "") {
    std::set<std::string> n;
    std::string r;
    for (zdesc::Status st = zdesc::lib_first(datei, 1, &r); st.ok(); st = zdesc::lib_next(datei, 1, &r)) {
      if (typ.empty() || r.compare(3, 2, typ) == 0) n.insert(zshell::ohne_blanks_hinten(r.substr(0, laenge)));
    }
    return n;
  }
};

TEST_F(Beispiel, DescriptionsAndMasksPassTheWorkbenchChecks) {
  const std::set<std::string> dateien = namen(zdesc::kZOLMDLIB, 8);
  ASSERT_EQ(dateien, std::set<std::string>{"ARTIKEL"});
  for (const std::string& name : dateien) {
    zdesc::FileDescription d;
    ASSERT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, name, &d).ok()) << name;
    zdatv::Feldliste l = zdatv::leere_liste();
    ASSERT_TRUE(zdatv::liste_laden(d.fields, &l));
    const zdatv::Befund b = zdatv::liste_pruefen(l);
    EXPECT_EQ(b.eintrag, 0) << name << ": " << win::oem_to_utf8(b.meldung);
  }

  zmask::feldattribut_dialog_anmelden(
      [](zmask::Maskenzustand& z) { abgelehnt().push_back(zshell::ohne_blanks_hinten(z.feldname) + ": " +
                                                          win::oem_to_utf8(z.pruef_meldung)); });
  const std::set<std::string> masken = namen(zdesc::kZOLMPRGM, 3, "UE");
  ASSERT_EQ(masken, std::set<std::string>{"001"});
  for (const std::string& nr : masken) {
    SCOPED_TRACE("mask " + nr);
    abgelehnt().clear();
    maske_oeffnen(std::stoi(nr));
    zmask::Maskenzustand& z = zmask::masken_zustand();
    ASSERT_TRUE(zmask::maske_laden(z).ok());
    zmask::Designer d;
    d.m = &zmask::progmask_modul();
    d.z = &z;
    zmask::maske_pruefen(d, 1);
    ASSERT_EQ(z.pruef_fehler, 0) << "a faulty picture in row " << z.pruef_zeile;
    EXPECT_EQ(z.feldliste_anzahl, 4);
    ASSERT_TRUE(zmask::rollbereich_lesen(z).ok());
    zmask::feldliste_abarbeiten(d);
    EXPECT_EQ(abgelehnt(), std::vector<std::string>{});
    EXPECT_FALSE(d.stop) << "the mask is saved";
  }
  zmask::feldattribut_dialog_anmelden(nullptr);
}

}  // namespace
