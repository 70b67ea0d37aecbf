/*
** Macros as programs, end to end: each case of testdata/programs is
** translated for C and written out with what the code generator declares
** around the macro functions (helper variables, their bounds, file fields,
** text constants, user functions) and a main routine that starts the run
** time, runs the first macro and prints every helper variable and file
** field that holds a value. The program is compiled with the host cc
** against runtime/zolm.h, linked with the static libzolmc and run headless
** in a folder of its own; its standard output must equal the case's
** "output" block, and its error output must hold each line of the "stderr"
** block. The Java translation of the cases is compiled with javac against
** the stub of the Java run time.
**
** A case with a "script" block is a program with a mask instead, as the
** code generator writes one: the first macro runs before the mask (it binds
** keys and events), then the mask's one field takes input from the
** automation script (ZOLM_SCRIPT) until a macro ends the program; the
** variables are printed when the program ends (its __indcl). Each line of
** a "dump NAME" block must stand in the script's dump NAME.txt.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "workbench/macrocomp/tests/cases.h"
#include "testsupport/deadline.h"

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
#include <math.h>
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
int sprung, mnr, callmask;
int funkma[44];
char *funkte[44];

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

/* The routine that prints every variable holding a value. */
std::string variablen_zeigen(const Ergebnis& e) {
  std::string r = "static void variablen_zeigen(void)\n{ int i;\n  (void)i;\n  (void)zeige_text;\n  (void)zeige_zahl;\n";
  for (size_t n = 0; n < e.hilfsvariablen.size(); ++n) r += variable_zeigen(e.hilfsvariablen[n], n + 1);
  for (size_t d = 1; d <= e.dateien.size(); ++d) {
    const std::string f = "d_" + std::to_string(d);
    r += "  { char n[32]; for (i=1;i<100;i++) { snprintf(n,sizeof n,\"" + f + "[%d]\",i); zeige_text(n," + f +
         "[i]); } }\n";
  }
  return r + "  printf(\"hilf_frei=%d\\n\", hilf_frei);\n  fflush(stdout);\n}\n";
}

std::string hauptprogramm(const Ergebnis& e) {
  std::string r = variablen_zeigen(e) +
                  "int __indcl(int type)\n"
                  "{ if (type!=999 && __endmac(11)== -1) return 1;\n"
                  "  if (type==1) { fflush(stdout); __ende(); exit(0); }\n"
                  "  if (type==5) { __ende(); return 0; }\n"
                  "  return 1;\n}\n"
                  "int main(void)\n{ int i;\n  __init(0);\n"
                  "  lotabmax=99; lotabakt= -1;\n  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;\n  win_err_fl=1;\n";
  r += mctest::c_variablen_anlegen(e);
  r += "  __mac1();\n  variablen_zeigen();\n";
  r += "  __indcl(1);\n  return 0;\n}\n";
  return r;
}

/* The mask program (see the head comment): the macro dispatcher, one mask
** of one field, the main routine of the Windows form that the library's
** main calls, and the program end that prints the variables. */
/* The mask tables, declared before the macros, which may name them (the
** mask built-ins take them as arguments). */
const char* kMaskentabellen = R"(static char *feldatt0[2], *feldvar0[2], *buttatt0[2];
static int frf0_1[2], frf0_2[2];
static char *feldatt1[4], *feldvar1[4], *buttatt1[4];
static int frf1_1[4], frf1_2[4];
static char **feldatt, **feldvar, **buttatt;
static int *frf, *frf2;
static char *masktxt1[2], *masktext[2];
static int addfields=2;
static int startfld_aktiv __attribute__((unused))=0; /* read by the macros that add fields */
static char *hfeldatt[3], *hbuttatt[3], *hfeldvar[3];
static int feldmax, feldmax1, feldattmax, fenr, nextfld, stv, stvnr, textmax, maskflag[2];
static char *mrf[2];
static int rolla, rolle, rollanf, rollend, rolly;
static char **rollz;
static STRING eingabe;
)";

const char* kMaskenteil = R"(
int gr_iconspace[25];
int datei_max=0;
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="Tasten und Ereignisse";
int gr_maxicons=24;
static struct string h_progname= { 6,6,"tasten" };
STRING e_progname= &h_progname;

static int __msk1(void)
{ __wclear();
  mwindow=0;
  mnr=1;
  __ueb("Tasten und Ereignisse",0,0);
  masktxt1[1]="04004"; masktext[1]="Eingabe:";
  textmax=1;
  feldatt1[1]="041702000 NDNJIAJ           N000000A01              017&&&&&&&&&&&&&&&&&&&&";
  feldvar1[1]=eingabe->p;
  feldmax=1; feldmax1=1; feldattmax=1+addfields;
  feldatt=feldatt1; feldvar=feldvar1; frf=frf1_1; frf2=frf1_2; buttatt=buttatt1;
  return 0;
}

static int __masken(int nr, struct fles_felder *f)
{ __curs(1,1,0);
  switch (nr)
  {
    case 1: __msk1(); break;
    case 9999: stv=0; stvnr=0; rollanf=0; rollend=0; mwindow=0;
      feldatt=feldatt0; feldvar=feldvar0; frf=frf0_1; frf2=frf0_2; buttatt=buttatt0;
      __zuwfld(feldatt,feldvar,buttatt,frf,frf2,hfeldatt,hbuttatt,hfeldvar,addfields);
      break;
    default: return -1;
  }
  if (nr!=9999)
  { __feldrf(maskflag[mnr],feldmax,mrf[mnr],frf,frf2);
    if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);
  }
  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  return 0;
}

static char *__help(int m, int f, int fl) { return ""; }
static int __dform(void) { return 1; }

int __indcl(int type)
{ if (type!=999 && __endmac(11)== -1) return 1;
  if (type!=1 && type!=5) return 1;
  variablen_zeigen();
  __ende();
  if (type!=5) exit(0);
  return 0;
}

int ZolmMain(char *command, char *envp)
{ int i;
  farbe=9;
  __init(0); lotabmax=99; lotabakt= -1;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  windmax=50;
  akt_funkte=funkte;
  eingabe=__hinit(21);
)";

const char* kMaskenlauf = R"(  feldatt=feldatt0; feldvar=feldvar0; frf=frf0_1; frf2=frf0_2; buttatt=buttatt0;
  sprung=0; mnr= -99; fenr=1;
  __scrn(2);
  nextfld=0; __macros(1);
  if (mnr== -99) mnr=1;
  for (;;)
  { __fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
      &sprung,&mnr,__masken,&stv,&stvnr,1,__help,funkma,funkte,
      &rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
      &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
    __indcl(1);
  }
}
int __gr_stat_fl(void) { return 1; }
)";

/* The dispatcher of the program's macros: __macros(n) runs macro n. */
std::string macro_verteiler(const Ergebnis& e) {
  std::string r = "static int __macros(int nr)\n{ if (sprung>0) sprung=0;\n  switch(nr)\n  {\n";
  std::istringstream in(e.einstellungen.at("macros"));
  int n = 0;
  for (std::string name; std::getline(in, name, ',');) {
    ++n;
    r += "    case " + std::to_string(n) + ": __mac" + std::to_string(n) + "(); goto ende;\n";
  }
  return r + "    default: return 1;\n  }\nende: __hole_5004(); return 1;\n}\n";
}

std::string maskenprogramm(const Ergebnis& e) {
  std::string r = variablen_zeigen(e) + kMaskenteil;
  r += mctest::c_variablen_anlegen(e);
  return r + kMaskenlauf + macro_verteiler(e);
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
  /* the program's C target: the first of the case's C targets */
  std::string ziel = "c";
  for (const std::string& z : f.ziele()) {
    if (z.rfind("c", 0) == 0) {
      ziel = z;
      break;
    }
  }
  const Ergebnis e = mctest::ausfuehren(f, ziel);
  ASSERT_EQ(e.status, 0) << mctest::als_text(e.fehler);
  ASSERT_TRUE(e.fehler.empty()) << mctest::als_text(e.fehler);

  const std::string d = mctest::arbeitsordner("program");
  const mctest::Block* skript = f.block("script", "");
  {
    std::ofstream out(d + "/programm.c");
    out << kKopf;
    if (skript) {
      out << "static int __macros(int nr);\nstatic int __dform(void);\n"
             "static int __masken(int nr, struct fles_felder *f);\n"
          << kMaskentabellen;
    }
    out << macronamen(e) << mctest::c_deklarationen(e) << mctest::als_text(e.ausgabe)
        << (skript ? maskenprogramm(e) : hauptprogramm(e));
    if (skript) std::ofstream(d + "/skript.txt") << mctest::als_text(skript->zeilen);
  }
  std::string meldungen;
  const std::string cc = "cc -std=gnu11 -Wall -Wextra -Werror -Wno-unused-parameter -I" ZOLM_SOURCE_DIR
                         "/runtime -o " + d + "/programm " + d + "/programm.c " ZOLM_BINARY_DIR "/lib/libzolmc.a "
                         "-Wl,--as-needed $(PKG_CONFIG_PATH=" ZOLM_BINARY_DIR "/lib/pkgconfig pkg-config --static --libs zolmc)";
  ASSERT_EQ(mctest::befehl(cc, &meldungen), 0) << meldungen;
  const std::string umgebung = skript ? " ZOLM_SCRIPT=skript.txt ZOLM_SNAPSHOTS=" + d : "";
  const int status = std::system(("cd " + d + " && ZOLM_DISPLAY=headless ZOLM_WINDIR=" + d + " ZOLMINI=" + d +
                                  umgebung + " " + zolm_test::script_timeout(60) + " ./programm > ausgabe.txt 2> fehler.txt").c_str());
  EXPECT_EQ(status, 0);
  for (const mctest::Block& b : f.bloecke) {
    if (b.art != "dump") continue;
    const std::string text = lesen(d + "/" + b.argument + ".txt");
    for (const std::string& z : b.zeilen) {
      if (!z.empty()) {
        EXPECT_NE(text.find(z), std::string::npos) << z << "\nin " << b.argument << ":\n" << text;
      }
    }
  }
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
