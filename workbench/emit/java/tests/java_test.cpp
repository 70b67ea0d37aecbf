/*
** The Java emitters: the program KUNDE of the C emitters' tests generated
** for the three Java targets and as a sub-program, DATPROG for its index
** files, and JTEXTE for texts with umlauts, quotes and backslashes. Every
** file a run writes is compared with its golden file (testdata/golden/CASE;
** ZOLM_GOLDEN=update writes them anew - read a changed file against the
** Parts before committing it), and every class is compiled with javac
** against the stand-ins of the Java run time (tests/stubs) in the declared
** encoding; the plain program's archive is built with jar and its manifest
** read back.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "workbench/emit/c/cemit.h"
#include "workbench/emit/testsupport/emitfixture.h"
#include "workbench/codegen/genstate.h"
#include "workbench/emit/java/jemit.h"
#include "workbench/emit/java/jprog.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/steps.h"

namespace {
gen::Zustand& g = ctest::zustand();
}  // namespace

namespace jtest {
namespace {

constexpr int kJava = 23, kZweischicht = 24, kApplet = 25;

class Java : public ctest::CTest {
 protected:
  void SetUp() override {
    CTest::SetUp();
    const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", dir, std::string(JAVA_TESTDATA) + "/jtexte.txt"});
    ASSERT_EQ(r.rc, 0) << r.err;
  }

  /* A run with the C and Java emitters; the run's result. */
  int erzeugen(gen::Argumente a) {
    static gen::Schritte schritte;
    schritte = gen::Schritte{};
    gen::c_emitter_anmelden(schritte);
    gen::java_emitter_anmelden(schritte);
    gen::schritte_setzen(&schritte);
    int ergebnis = -1;
    a.ergebnis = &ergebnis;
    ctest::generieren_auf(a, g);
    return ergebnis;
  }

  gen::Argumente java(const std::string& programm, int ziel) {
    gen::Argumente a = argumente(programm, ziel);
    a.optionen[20] = 'J'; /* the properties file */
    return a;
  }

  /* Each named file of the run against testdata/golden/CASE/NAME, its
  ** lines ending in CR LF; the generation date made neutral. */
  void vergleichen(const std::string& fall, const std::vector<std::string>& dateien) {
    for (const std::string& name : dateien) {
      ASSERT_TRUE(vorhanden(name)) << name;
      const std::string text = datei(name);
      EXPECT_EQ(ctest::ohne_cr(text).size() + std::count(text.begin(), text.end(), '\n'), text.size()) << name;
      const std::string neutral = std::regex_replace(ctest::ohne_cr(text), std::regex("e_gendate = \"[0-9.]+\""),
                                                     "e_gendate = \"TT.MM.JJJJ\"");
      ctest::golden_in(std::string(JAVA_TESTDATA) + "/golden", fall + "/" + name, neutral);
    }
  }

  /* Compiles the sources with javac against the stand-ins; "" or javac's
  ** messages. */
  std::string javac(const std::string& quellen) {
    const ctest::Bau b = ctest::ausfuehren("cd '" + ordner + "' && rm -rf klassen && mkdir klassen && " JAVAC
                                           " -encoding ISO-8859-1 -nowarn -d klassen " JAVA_STUBS " " + quellen);
    return b.rc == 0 ? "" : b.ausgabe;
  }
};

TEST_F(Java, PlainProgramItsFilesAndArchive) {
  ASSERT_EQ(erzeugen(java("KUNDE", kJava)), 0) << datei("zolmerr.dat");
  vergleichen("kunde-java", {"Kunde.java", "Kunde.mf", "run_Kunde.bat", "run_Kunde_data.bat", "Kunde.properties"});
  EXPECT_FALSE(vorhanden("Kunde_Client.java"));
  EXPECT_FALSE(vorhanden("Kunde_Applet.java"));
  ASSERT_EQ(javac("Kunde.java"), "");
  const ctest::Bau jar = ctest::ausfuehren("cd '" + ordner + "klassen' && " JAR " cfm ../Kunde.jar ../Kunde.mf *.class && cd .. && rm -rf aus && mkdir aus && cd aus && " JAR " xf ../Kunde.jar META-INF/MANIFEST.MF && cat META-INF/MANIFEST.MF");
  ASSERT_EQ(jar.rc, 0) << jar.ausgabe;
  /* jar folds manifest lines at 72 bytes: a line end and a blank go on */
  const std::string manifest = std::regex_replace(jar.ausgabe, std::regex("\r\n "), "");
  EXPECT_NE(manifest.find("Main-Class: Kunde\r\n"), std::string::npos) << jar.ausgabe;
  EXPECT_NE(manifest.find("Class-Path: . comm.jar mail.jar mailapi.jar activation.jar jai_codec.jar jai_core.jar "
                             "mlibwrapper.jar"),
            std::string::npos)
      << manifest;
}

TEST_F(Java, TwoTierProgramWithItsClient) {
  ASSERT_EQ(erzeugen(java("KUNDE", kZweischicht)), 0) << datei("zolmerr.dat");
  vergleichen("kunde-2t", {"Kunde_2T.java", "Kunde_Client.java", "Kunde_Client.mf", "run_Kunde_Client.bat"});
  EXPECT_FALSE(vorhanden("Kunde.mf"));
  EXPECT_EQ(javac("Kunde_2T.java Kunde_Client.java"), "");
}

TEST_F(Java, AppletWithItsPageAndNoRunBatch) {
  ASSERT_EQ(erzeugen(java("KUNDE", kApplet)), 0) << datei("zolmerr.dat");
  vergleichen("kunde-applet", {"Kunde_2T_Applet.java", "Kunde_Applet.java", "Kunde_Applet.html", "Kunde_Applet.mf"});
  EXPECT_FALSE(vorhanden("run_Kunde_Client.bat"));
  EXPECT_FALSE(vorhanden("run_Kunde.bat"));
  /* the page names the sharp s as the Windows character set has it */
  EXPECT_NE(datei("Kunde_Applet.html").find("Schlie\xDF" "en"), std::string::npos);
  EXPECT_EQ(javac("Kunde_2T_Applet.java Kunde_Applet.java"), "");
}

/* A sub-program reaches its main program's variables and index files, and
** rewrites the main program's properties file with the texts of both. */
TEST_F(Java, SubProgramSharesItsMainProgram) {
  ASSERT_EQ(erzeugen(java("KUNDE", kJava)), 0) << datei("zolmerr.dat");
  const std::string haupt = datei("Kunde.properties");
  gen::Argumente a = java("KUNSUB", kJava);
  a.hauptprogramm = "KUNDE";
  a.optionen[4] = 'J';
  ASSERT_EQ(erzeugen(a), 0) << datei("zolmerr.dat");
  vergleichen("kunsub-java", {"Kunsub.java", "Kunde.properties"});
  EXPECT_FALSE(vorhanden("Kunsub.properties"));
  const std::string beide = datei("Kunde.properties");
  EXPECT_EQ(beide.compare(0, haupt.size(), haupt), 0) << "the main program's texts come first, in their order";
  EXPECT_EQ(javac("Kunde.java Kunsub.java"), "");
}

TEST_F(Java, IndexFilesOfEveryKind) {
  ASSERT_EQ(erzeugen(java("DATPROG", kJava)), 0) << datei("zolmerr.dat");
  vergleichen("datprog-java", {"Datprog.java"});
  EXPECT_EQ(javac("Datprog.java"), "");
}

/* Umlauts, the sharp s, quotes and backslashes: ISO-8859-1 in the source
** and the properties file, escaped in literals, each text once. */
TEST_F(Java, TextsInTheDeclaredEncoding) {
  ASSERT_EQ(erzeugen(java("JTEXTE", kJava)), 0) << datei("zolmerr.dat");
  vergleichen("jtexte-java", {"Jtexte.java", "Jtexte.properties"});
  const std::string quelle = datei("Jtexte.java");
  EXPECT_NE(quelle.find("zolm.getString(\"Gr\xF6\xDF" "e und Gewicht\")"), std::string::npos);
  EXPECT_NE(quelle.find("\\\"\xC4\\\" und \\\\ Ende"), std::string::npos);
  const std::string p = datei("Jtexte.properties");
  EXPECT_EQ(p.find("Abbrechen = Abbrechen\r\n"), p.rfind("Abbrechen = Abbrechen\r\n")) << "a standard text is written once";
  EXPECT_EQ(javac("Jtexte.java"), "");
}

/* A launcher that cannot be created ends the program; a manifest that
** cannot be created is reported and the program's class stays. */
TEST_F(Java, FilesThatCannotBeCreated) {
  std::filesystem::create_directory(ordner + "Kunde_Client.java");
  EXPECT_NE(erzeugen(java("KUNDE", kZweischicht)), 0);
  EXPECT_NE(datei("zolmerr.dat").find("Fehler bei OPEN Datei " + ordner + "Kunde_Client.java"), std::string::npos)
      << datei("zolmerr.dat");
  EXPECT_FALSE(vorhanden("Kunde_2T.java"));

  std::filesystem::create_directory(ordner + "Kunde.mf");
  erzeugen(java("KUNDE", kJava));
  EXPECT_NE(datei("zolmerr.dat").find("Fehler bei OPEN Datei " + ordner + "Kunde.mf"), std::string::npos);
  EXPECT_TRUE(vorhanden("Kunde.java"));
  EXPECT_FALSE(vorhanden("run_Kunde.bat")) << "the batches of a failed manifest are not written";
}

TEST(JavaTexte, PropertyKeys) {
  const struct {
    const char* text;
    const char* schluessel;
  } kFaelle[] = {
      {"Weiter? Satz geht verloren, wenn Ja!", "Weiter?_Satz_geht_verloren,_wenn_Ja!"},
      {"Anzahl Dateien:", "Anzahl_Dateien_58"},
      {"a=b 'c'", "a_b__39c_39"},
      {"Ein \\\"Wort\\\"", "Ein__34Wort_34"},
      {"C:\\\\pfad", "C_58\\\\pfad"},
      {"x\\ny", "xny"},
      {"Tab\x09" "Ende", "Tab_9Ende"},
  };
  for (const auto& f : kFaelle) EXPECT_EQ(gen::property_schluessel(f.text), f.schluessel) << f.text;
}

TEST(JavaTexte, KeySlots) {
  const struct {
    const char* text;
    int slot;
  } kFaelle[] = {{"^A F1", 1}, {"SF3", 15}, {"F10", 10}, {"^K DEL", 26}, {"END", 25}, {"^B INS", 27}, {"", 0}, {"F25", 0}};
  for (const auto& f : kFaelle) EXPECT_EQ(gen::tastennummer(f.text), f.slot) << f.text;
}

TEST(JavaTexte, StandardTextsAndNumbers) {
  g.java_texte.clear();
  g.java_text_index.clear();
  EXPECT_EQ(gen::standardtexte_anzahl(), 430);
  gen::standardtexte_eintragen(g);
  EXPECT_EQ(g.java_texte.size(), 428u) << "two texts occur twice";
  std::string t = "Abbrechen";
  EXPECT_EQ(gen::java_text(t, g), 0) << "a program text equal to a standard text is not entered again";
  EXPECT_EQ(gen::zahl_text_n(7, 3), "007");
  EXPECT_EQ(gen::zahl_text_n(12345, 3), "345");
  EXPECT_EQ(gen::zahl_text(-42), "-42");
  g.java_texte.clear();
  g.java_text_index.clear();
}

}  // namespace
}  // namespace jtest
