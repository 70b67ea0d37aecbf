/*
** Macros as programs, end to end: each case of testdata/programs is
** translated for C and written out with what the code generator declares
** around the macro functions (helper variables, their bounds, file fields,
** text constants) and a main routine that starts the run time, runs the
** first macro and prints every helper variable and file field that holds a
** value. The program is compiled with the host cc against runtime/zolm.h,
** linked with the static libzolmc and run headless in a folder of its own;
** its standard output must equal the case's "output" block, and its error
** output must hold each line of the "stderr" block. The Java translation
** of the cases is compiled with javac against the stub of the Java run
** time.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "workbench/macrocomp/tests/cases.h"

namespace {

using mctest::Ergebnis;
using mctest::Fall;

const std::string kOrdner = std::string(ZOLM_SOURCE_DIR) + "/workbench/macrocomp/testdata/programs";

const std::vector<Fall>& programme() {
  static const std::vector<Fall> faelle = mctest::faelle_lesen(kOrdner);
  return faelle;
}

/* What a generated UNIX program provides the run time with, and the
** routines that print the variables. */
const char* kKopf = R"(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "zolm.h"

int lotab_of[100];
int lotab_fh[100];
int lotab_lg[100];
long lotab_sa[100];
int zo_ansi = 0;
char *daten;
char *daten2;
char *zo_suchkey;
char *zo_retkey;
char *zo_hilfkey;
int zo_suchkeylen = 21;
int zo_datenlen = 1;
char macro[33];

int __indcl(int type)
{ if (type!=999 && __endmac(11)== -1) return 1;
  if (type==1) { fflush(stdout); __ende(); exit(0); }
  if (type==5) { __ende(); return 0; }
  return 1;
}
int __wdaten(int zugriff, int datnr) { return 1; }
int __ldaten(int zugriff, int datnr, char *datstr) { return 1; }
int __db(int datnr) { return 1; }
int __key(int datnr, int keynr, char *keyfeld) { return 1; }

static void zeige_text(const char *name, STRING s)
{ if (s->len > 0) printf("%s=[%.*s]\n", name, s->len, s->p);
}
static void zeige_zahl(const char *name, double x)
{ int frei=hilf_frei;
  STRING s;
  if (x == 0) return;
  s=__str(0,x);
  printf("%s=%.*s\n", name, s->len, s->p);
  hilf_frei=frei;
}
)";

std::string c_text(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

/* The statements that print helper variable n (1-based) and, for an
** array, each of its elements. */
std::string variable_zeigen(const Ergebnis::Variable& v, size_t n) {
  const bool text = v.art == 1 || v.art == 4 || v.art == 5;
  const std::string h = "h_" + std::to_string(n);
  const std::string routine = text ? "zeige_text" : "zeige_zahl";
  const std::string wert = text ? h : "(double)" + h;
  std::vector<int> grenzen;
  for (size_t p = v.feldtext.find('['); p != std::string::npos; p = v.feldtext.find('[', p + 1)) {
    grenzen.push_back(std::atoi(v.feldtext.c_str() + p + 1));
  }
  if (grenzen.empty()) return "  " + routine + "(" + c_text(v.name) + "," + wert + ");\n";
  /* name(i,j) of each element, through the run time's own texts */
  std::string r = "  { char n[64];\n";
  std::string index, format = v.name + "(", argumente;
  for (size_t d = 0; d < grenzen.size(); ++d) {
    const std::string i = "i" + std::to_string(d);
    r += "    int " + i + ";\n";
    index += "[" + i + "]";
    format += std::string(d ? "," : "") + "%d";
    argumente += "," + i;
  }
  std::string schleifen;
  for (size_t d = 0; d < grenzen.size(); ++d) {
    const std::string i = "i" + std::to_string(d);
    schleifen += "for (" + i + "=0;" + i + "<" + std::to_string(grenzen[d]) + ";" + i + "++) ";
  }
  r += "    " + schleifen + "{ snprintf(n,sizeof n," + c_text(format + ")") + argumente + "); " + routine + "(n," +
       wert + index + "); }\n  }\n";
  return r;
}

std::string hauptprogramm(const Ergebnis& e) {
  std::string r = "int main(void)\n{ int i;\n  __init(0);\n"
                  "  lotabmax=99; lotabakt= -1;\n  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;\n  win_err_fl=1;\n";
  r += mctest::c_variablen_anlegen(e);
  r += "  (void)zeige_text;\n  (void)zeige_zahl;\n  __mac1();\n";
  for (size_t n = 0; n < e.hilfsvariablen.size(); ++n) r += variable_zeigen(e.hilfsvariablen[n], n + 1);
  for (size_t d = 1; d <= e.dateien.size(); ++d) {
    const std::string f = "d_" + std::to_string(d);
    r += "  { char n[32]; for (i=1;i<100;i++) { snprintf(n,sizeof n,\"" + f + "[%d]\",i); zeige_text(n," + f +
         "[i]); } }\n";
  }
  r += "  printf(\"hilf_frei=%d\\n\", hilf_frei);\n  fflush(stdout);\n  __indcl(1);\n  return 0;\n}\n";
  return r;
}

std::string macronamen(const Ergebnis& e) {
  std::string r = "char *macname[] = { (char *) 1";
  std::istringstream in(e.einstellungen.at("macros"));
  for (std::string n; std::getline(in, n, ',');) r += "," + c_text(n);
  return r + " };\n";
}

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Programme : public ::testing::TestWithParam<size_t> {};

TEST_P(Programme, LaufenMitDerLaufzeit) {
  const Fall& f = programme()[GetParam()];
  SCOPED_TRACE(f.datei + ":" + std::to_string(f.zeile) + " " + f.name);
  const Ergebnis e = mctest::ausfuehren(f, "c");
  ASSERT_EQ(e.status, 0) << mctest::als_text(e.fehler);
  ASSERT_TRUE(e.fehler.empty()) << mctest::als_text(e.fehler);

  const std::string d = mctest::arbeitsordner("program");
  {
    std::ofstream out(d + "/programm.c");
    out << kKopf << macronamen(e) << mctest::c_deklarationen(e) << mctest::als_text(e.ausgabe) << hauptprogramm(e);
  }
  std::string meldungen;
  const std::string cc = "cc -std=gnu11 -Wall -Wextra -Werror -Wno-unused-label -Wno-unused-parameter -I" ZOLM_SOURCE_DIR
                         "/runtime -o " + d + "/programm " + d + "/programm.c " ZOLM_BINARY_DIR "/lib/libzolmc.a "
                         "-Wl,--as-needed $(PKG_CONFIG_PATH=" ZOLM_BINARY_DIR "/lib/pkgconfig pkg-config --static --libs zolmc)";
  ASSERT_EQ(mctest::befehl(cc, &meldungen), 0) << meldungen;
  const int status = std::system(("cd " + d + " && ZOLM_DISPLAY=headless ZOLM_WINDIR=" + d + " ZOLMINI=" + d +
                                  " ZOLM_SCRIPT_TIMEOUT=60 ./programm > ausgabe.txt 2> fehler.txt").c_str());
  EXPECT_EQ(status, 0);
  const mctest::Block* b = f.block("output", "");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(mctest::als_text(b->zeilen), lesen(d + "/ausgabe.txt"));
  const std::string fehler = lesen(d + "/fehler.txt");
  if ((b = f.block("stderr", ""))) {
    for (const std::string& z : b->zeilen) {
      if (!z.empty()) {
        EXPECT_NE(fehler.find(z), std::string::npos) << z << "\nin: " << fehler;
      }
    }
  } else {
    EXPECT_EQ(fehler, "");
  }
  if (!getenv("ZOLM_KEEP")) std::filesystem::remove_all(d);
}

std::string fallname(const ::testing::TestParamInfo<size_t>& info) {
  std::string n = programme()[info.param].name;
  for (char& c : n) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return n;
}

INSTANTIATE_TEST_SUITE_P(Macros, Programme, ::testing::Range<size_t>(0, programme().size()), fallname);

TEST(ProgrammeJava, KompilierenGegenLaufzeitStub) {
  if (!mctest::javac_vorhanden()) GTEST_SKIP() << "no javac";
  std::vector<Ergebnis> ausgaben;
  for (const Fall& f : programme()) {
    for (const std::string& ziel : f.ziele()) {
      if (ziel.rfind("java", 0) != 0) continue;
      ausgaben.push_back(mctest::ausfuehren(f, ziel));
      ASSERT_EQ(ausgaben.back().status, 0) << f.name << "\n" << mctest::als_text(ausgaben.back().fehler);
    }
  }
  ASSERT_FALSE(ausgaben.empty());
  std::string meldungen;
  EXPECT_EQ(mctest::java_kompilieren(ausgaben, &meldungen), 0) << meldungen;
}

}  // namespace
