/*
** The statement descriptions against the macro compiler: every reserved
** word and system variable is described or listed as open, every syntax
** line (each variant of its optional parts) and every example compiles
** without an error on the targets the page names, and the arguments a page
** lists are the names its syntax uses.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "workbench/hilfe/handbuch.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/tests/cases.h"

namespace {

const std::string kQuellen = std::string(ZOLM_SOURCE_DIR) + "/workbench/hilfe";

const zhb::Quellen& quellen() {
  static const zhb::Quellen q = [] {
    zhb::Quellen r;
    std::string fehler;
    EXPECT_TRUE(zhb::quellen_lesen(kQuellen, &r, &fehler)) << fehler;
    return r;
  }();
  return q;
}

/* The files, masks, reports, dialogs and macros every example may use, as
** the index page of the help describes them: report 2, dialog 3, the window
** mask 5 with a field WERT, the file KUNDEN (key 0 on NUMMER$), mask 1 with
** the fields NAME, BETRAG, the push button KNOPF, the list box LISTE and
** the edit field TEXT, and the macros PRUEFEN, NEU and ENDE. */
mctest::Fall beispielfall(const std::string& name, const std::vector<std::string>& zeilen, const std::string& ziel) {
  mctest::Fall f;
  f.name = name;
  f.einstellungen = {{"targets", ziel}, {"mode", "3"}, {"compile", "no"}, {"masks", "1 5J"}, {"reports", "2"}, {"dialogs", "3"}};
  f.bloecke.push_back({"dlib", "",
                       {"KUNDEN #TYP E", "KUNDEN #LEN 60", "KUNDEN #K00", "KUNDEN NUMMER$ A 6 0 1",
                        "KUNDEN NAME$ A 30 0 2", "KUNDEN SALDO N 8 2 3"}});
  f.bloecke.push_back({"prgm", "", {"1 1 - NAME 10 0 - M", "1 2 - BETRAG 8 2 + M", "1 3 - KNOPF 10 0 - B", "1 4 - LISTE 10 0 - L",
                                 "1 5 - TEXT 30 0 - E", "5 1 - WERT 10 0 - M"}});
  f.bloecke.push_back({"macro", "M", zeilen});
  for (const char* m : {"PRUEFEN", "NEU", "ENDE"}) f.bloecke.push_back({"macro", m, {"A = 1"}});
  return f;
}

/* The compiler's targets for a "ziele:" value. */
std::vector<std::string> ziele(const std::string& z) {
  if (z.empty() || z == "alle") return {"c", "java"};
  if (z == "C") return {"c"};
  if (z == "Java") return {"java"};
  if (z == "Windows" || z == "Win32") return {"c-win32"};
  if (z == "Java-2T") return {"java-2t"};
  return {"c-win32", "java"};
}

std::string kompilieren(const std::string& name, const std::vector<std::string>& zeilen, const std::string& z) {
  std::string fehler;
  for (const std::string& ziel : ziele(z)) {
    const mctest::Ergebnis e = mctest::ausfuehren(beispielfall(name, zeilen, ziel), ziel);
    for (const std::string& f : e.fehler) fehler += ziel + ": " + f + "\n";
    for (const std::string& f : e.fehlerliste) fehler += ziel + ": " + f + "\n";
  }
  return fehler;
}

const zhb::Wort* wort(const std::string& name) {
  for (const zhb::Wort& w : zhb::woerter()) {
    if (w.name == name) return &w;
  }
  return nullptr;
}

/* Every word has its description: none is left for later (offen.txt),
** so no page says that it is not written yet. */
TEST(Befehlsbeschreibungen, JedesWortDesCompilersIstBeschrieben) {
  const zhb::Quellen& q = quellen();
  EXPECT_TRUE(q.offen.empty()) << q.offen.size() << " Wörter in offen.txt, das erste " << q.offen.front();
  for (const zhb::Wort& w : zhb::woerter()) {
    EXPECT_TRUE(q.eintrag_von.count(w.name)) << w.name << " hat keine Beschreibung in workbench/hilfe/befehle";
  }
}

TEST(Befehlsbeschreibungen, DerLeserWeistFalscheNamenZurueck) {
  const std::string ordner = mctest::arbeitsordner("hilfe");
  std::filesystem::create_directories(ordner + "/befehle");
  struct Fall {
    std::string text;
    const char* meldung;
  } faelle[] = {
      {"thema: T\n== LEFTX$\nkurz: k\ntext:\n  t\n", "LEFTX$ kennt der Compiler nicht"},
      {"thema: T\n== LEFT$\nkurz: k\ntext:\n  t\n== LEFT$\nkurz: k\ntext:\n  t\n", "LEFT$ ist schon beschrieben"},
      {"thema: T\n== LEFT$\nkurz: k\ntext:\n  t\nsiehe: MID$\n", "siehe MID$: keine beschriebene Seite"},
      {"thema: T\n== LEFT$\nkurz: k\nfehler: 9999\ntext:\n  t\n", "Fehler 9999 hat keinen Text"},
      {"== LEFT$\nkurz: k\ntext:\n  t\n", "\"thema:\" fehlt"},
      {"thema: T\n== LEFT$\ntext:\n  t\n", "\"kurz:\" fehlt"},
      {"thema: T\n== LEFT$\nkurz: k\nhilfename: LEFT\ntext:\n  t\n", "hilfename LEFT: kein Name mit Blank"},
      {"thema: T\n== LEFT$\nkurz: k\nhilfename: #GR HEADER\ntext:\n  t\n", "hilfename #GR HEADER: kein Name"},
      {"thema: T\n== LEFT$\nkurz: k\nhilfename: A B\nhilfename: A B\ntext:\n  t\n", "hilfename A B steht doppelt"},
      /* 81 characters, the umlaut one of them: the macro editor and
      ** zolm-load store 80 */
      {"thema: T\n== LEFT$\nkurz: k\ntext:\n  t\nbeispiel:\n  A$ = \"ä\" + \"" + std::string(68, 'x') + "\"\n",
       "Beispielzeile länger als 80 Zeichen"},
  };
  for (const Fall& f : faelle) {
    std::ofstream(ordner + "/befehle/a.txt") << f.text;
    std::ofstream(ordner + "/befehle/offen.txt") << "";
    zhb::Quellen q;
    std::string fehler;
    EXPECT_FALSE(zhb::quellen_lesen(ordner, &q, &fehler)) << f.text;
    EXPECT_NE(fehler.find(f.meldung), std::string::npos) << fehler;
  }
  /* 80 characters are a line, the umlaut one character */
  std::ofstream(ordner + "/befehle/a.txt") << "thema: T\n== LEFT$\nkurz: k\ntext:\n  t\nbeispiel:\n"
                                              "  A$ = \"ä\" + \"" << std::string(67, 'x') << "\"\n";
  std::ofstream(ordner + "/befehle/offen.txt") << "";
  {
    zhb::Quellen q;
    std::string fehler;
    EXPECT_TRUE(zhb::quellen_lesen(ordner, &q, &fehler)) << fehler;
  }
  std::ofstream(ordner + "/befehle/a.txt") << "thema: T\n== LEFT$\nkurz: k\ntext:\n  t\n";
  std::ofstream(ordner + "/befehle/offen.txt") << "LEFT$\n";
  zhb::Quellen q;
  std::string fehler;
  EXPECT_FALSE(zhb::quellen_lesen(ordner, &q, &fehler));
  EXPECT_NE(fehler.find("LEFT$ ist beschrieben: aus offen.txt streichen"), std::string::npos) << fehler;
  std::filesystem::remove_all(ordner);
}

TEST(Befehlsbeschreibungen, SyntaxVariantenUndNamen) {
  EXPECT_EQ(zhb::syntax_varianten("MID$(TEXT$, ANFANG[, LAENGE])"),
            (std::vector<std::string>{"MID$(TEXT$, ANFANG)", "MID$(TEXT$, ANFANG, LAENGE)"}));
  EXPECT_EQ(zhb::syntax_varianten("F(A[, B[, C]])").size(), 3u);
  EXPECT_EQ(zhb::syntax_namen("MID$(TEXT$, 2, \"X\" + LAENGE) + KUNDEN.NAME + #1.2", "MID$"),
            (std::vector<std::string>{"TEXT$", "LAENGE", "KUNDEN.NAME"}));
  EXPECT_EQ(zhb::seitenname("LEFT$"), "LEFT_.html");
  EXPECT_EQ(zhb::seitenname("PRTAB$"), "PRTAB.html");
  EXPECT_EQ(zhb::seitenname("F10$"), "F10_.html");
  EXPECT_EQ(zhb::seitenname("#GR_HEADER"), "_GR_HEADER.html");
}

/* Every syntax line, in each variant of its optional parts, is a call the
** compiler accepts; a function's call stands on the right of an
** assignment of its type. */
TEST(Befehlsbeschreibungen, JedeSyntaxZeileWirdUebersetzt) {
  for (const zhb::Eintrag& e : quellen().eintraege) {
    for (const std::string& s : e.syntax) {
      const std::string erstes = s.substr(0, s.find_first_of(" (="));
      const zhb::Wort* w = wort(erstes);
      for (const std::string& v : zhb::syntax_varianten(s)) {
        std::string zeile = v;
        if (w && w->art == zhb::kTextfunktion) zeile = "ERGEBNIS$ = " + v;
        if (w && w->art == zhb::kZahlfunktion) zeile = "ERGEBNIS = " + v;
        EXPECT_EQ(kompilieren(e.namen[0], {zeile}, e.ziele), "")
            << e.datei << ":" << e.zeile << ": " << zeile;
      }
    }
  }
}

/* Every template of the statement help, filled with inputs its
** placeholders' types accept and every optional part written, is a
** statement the compiler accepts (with the "ON ERROR END" the statement
** builder appends to file statements). Templates with a placeholder that
** takes any input (a mask field's name) are left out, and those whose
** inputs the samples cannot give: GETMEMO$ and PUTMEMO (a dBASE file),
** MENUE$ (the keyword HORI or VERTI where a number may stand), GR_LISTVIEW
** (a text range and a text variable of the same sample name), READS and
** STARTS (a second key, which the sample file lacks). */
TEST(Befehlsbeschreibungen, JedeVorlageDerAnweisungshilfeWirdUebersetzt) {
  const std::map<std::string, std::string> eingaben = {
      {"<NUM-AUSDRUCK>", "1"},        {"<STRING-AUSDRUCK>", "B$"}, {"<STRING-VARIABLE>", "A$"},
      {"<NUM-VARIABLE>", "N"},        {"<NUM-VARIABLE>%", "N%"},       {"<ZAHL>", "1"},
      {"<MACRO-NAME>", "PRUEFEN"},    {"<INDEXDATEI-NAME>.<FELDNAME>", "KUNDEN.NAME$"},
      {"<INDEXDATEI-NAME>", "KUNDEN"}};
  const char* const datei_anweisungen[] = {"CLOSE", "DELETE", "READ", "WRITE", "START", "GET", "PUT", "INPUT",
                                           "LINE INPUT", "KILL", "OPEN", "REORG", "READS", "STARTS"};
  const std::set<std::string> ausgenommen = {"GETMEMO$", "PUTMEMO", "MENUE$", "GR_LISTVIEW", "READS", "STARTS"};
  int uebersetzt = 0;
  for (const zhb::Hilfesatz& s : zhb::hilfesaetze(quellen())) {
    if (!s.vorlage || (s.name.find(' ') != std::string::npos && s.name != "LINE INPUT")) continue;
    if (ausgenommen.count(s.name)) continue;
    std::map<std::string, std::string> typ; /* placeholder -> its type */
    size_t z = 0;
    std::string vorlage;
    for (; z < s.zeilen.size() && !s.zeilen[z].empty(); ++z) vorlage += s.zeilen[z] + " ";
    for (++z; z < s.zeilen.size() && !s.zeilen[z].empty(); ++z) {
      const size_t g = s.zeilen[z].find(" = ");
      typ[s.zeilen[z].substr(0, g)] = s.zeilen[z].substr(g + 3);
    }
    std::string zeile;
    bool offen = false;
    for (size_t i = 0; i < vorlage.size();) {
      if (vorlage[i] == '<') {
        const size_t e = vorlage.find('>', i);
        const std::string name = vorlage.substr(i, e - i + 1);
        const auto t = typ.count(name) ? eingaben.find(typ[name]) : eingaben.find(name);
        if (t == eingaben.end()) offen = true;
        else zeile += t->second;
        i = e + 1;
      } else if (vorlage.compare(i, 3, "]..") == 0) {
        i += 3;
      } else {
        if (vorlage[i] != '[' && vorlage[i] != ']') zeile += vorlage[i];
        ++i;
      }
    }
    if (offen) continue;
    const zhb::Eintrag& e = quellen().eintraege[quellen().eintrag_von.at(s.name.substr(0, s.name.find(' ')))];
    const zhb::Wort* w = wort(s.name);
    if (w && w->art == zhb::kTextfunktion) zeile = "ERGEBNIS$ = " + zeile;
    if (w && w->art == zhb::kZahlfunktion) zeile = "ERGEBNIS = " + zeile;
    for (const char* d : datei_anweisungen) {
      if (s.name == d) zeile += " ON ERROR END";
    }
    /* a text range is an array: it needs its DIM */
    const std::string fehler = kompilieren(s.name, {zeile}, e.ziele);
    if (fehler.find("Fehler 156") != std::string::npos) {
      EXPECT_EQ(kompilieren(s.name, {"DIM A$(10)", zeile}, e.ziele), "") << s.name << ": " << zeile;
    } else {
      EXPECT_EQ(fehler, "") << s.name << ": " << zeile;
    }
    ++uebersetzt;
  }
  EXPECT_GT(uebersetzt, 250) << "the templates of most words are filled and compiled";
}

/* The check itself sees the compiler's errors. */
TEST(Befehlsbeschreibungen, EinFalscherAufrufWirdGemeldet) {
  EXPECT_NE(kompilieren("LEFT$", {"A$ = LEFT$(B$)"}, "alle").find("Fehler 115"), std::string::npos);
  EXPECT_NE(kompilieren("GR_GRAPHIC", {"N = GR_GRAPHIC(A$, 1)"}, "Windows+Java"), "");
}

/* Every page shows an example, but those of words that compile to nothing
** a fixture can show: ERASE and GR_WINDOWCOLOR are always refused, an
** include names a file of the user's, a #JAVA block needs a Java program,
** memo fields a dBASE file, ADD_INDEXFILE the description of ZOLMDLIB. */
TEST(Befehlsbeschreibungen, JedeSeiteHatEinBeispiel) {
  const std::set<std::string> ohne = {"ERASE", "GR_WINDOWCOLOR", "INCLUDE", "#JAVA", "GETMEMO$", "ADD_INDEXFILE"};
  for (const zhb::Eintrag& e : quellen().eintraege) {
    if (ohne.count(e.namen[0])) continue;
    EXPECT_FALSE(e.beispiele.empty()) << e.datei << ":" << e.zeile << ": " << e.namen[0] << " hat kein Beispiel";
  }
}

TEST(Befehlsbeschreibungen, JedesBeispielWirdUebersetzt) {
  for (const zhb::Eintrag& e : quellen().eintraege) {
    for (const std::vector<std::string>& b : e.beispiele) {
      EXPECT_EQ(kompilieren(e.namen[0], b, e.ziele), "") << e.datei << ":" << e.zeile << ": " << e.namen[0];
    }
  }
}

/* The arguments a page lists are exactly the names its syntax lines use;
** an argument of a form that is only shown stands in that form. */
TEST(Befehlsbeschreibungen, ArgumenteStimmenMitDerSyntax) {
  for (const zhb::Eintrag& e : quellen().eintraege) {
    std::set<std::string> genannt;
    for (const std::string& s : e.syntax) {
      for (const std::string& n : zhb::syntax_namen(s, e.namen[0])) genannt.insert(n);
    }
    std::set<std::string> argumente;
    for (const zhb::Argument& a : e.argumente) argumente.insert(a.name);
    for (const std::string& n : genannt) {
      EXPECT_TRUE(argumente.count(n)) << e.datei << ":" << e.zeile << ": " << n << " fehlt unter arg:";
    }
    for (const std::string& a : argumente) {
      bool steht = genannt.count(a) > 0;
      for (const std::string& s : e.schema) steht = steht || s.find(a) != std::string::npos;
      EXPECT_TRUE(steht) << e.datei << ":" << e.zeile << ": arg " << a << " steht in keiner Syntax";
    }
  }
}

/* What a system variable's page says about assigning it is what the
** compiler does: error 117 exactly for the variables that are no
** settings (the tables PRTAB$, PRLEN and ZOLM_FILENAME$ take an index and
** are left out). */
TEST(Befehlsbeschreibungen, ZuweisbarkeitStimmtMitDemCompiler) {
  for (const zhb::Wort& w : zhb::woerter()) {
    if (w.art != zhb::kSystemvariable || w.name == "PRTAB$" || w.name == "PRLEN" || w.name == "ZOLM_FILENAME$") {
      continue;
    }
    const std::string zeile = w.name + " = " + (w.name.back() == '$' ? "\"x\"" : "1");
    const std::string fehler = kompilieren(w.name, {zeile}, "C");
    EXPECT_EQ(fehler.find("Fehler 117") != std::string::npos, !zhb::zuweisbar(w)) << zeile << "\n" << fehler;
  }
}

/* The targets a page names for a built-in function are those of the
** function's row in the compiler's tables of data files, windows and
** graphics (a target without the function gets a replacement value, so
** compiling alone would not tell). */
TEST(Befehlsbeschreibungen, ZieleStimmenMitDenFunktionstabellen) {
  const std::map<mc::Ziele, std::string> namen = {
      {mc::kAlle, "alle"}, {mc::kC, "C"}, {mc::kJ, "Java"}, {mc::kW, "Windows"}, {mc::kW32, "Win32"},
      {mc::kWJ, "Windows+Java"}, {mc::kW32J, "Win32+Java"}};
  int verglichen = 0;
  for (const zhb::Eintrag& e : quellen().eintraege) {
    for (const std::string& n : e.namen) {
      const zhb::Wort* w = wort(n);
      if (!w || (w->art != zhb::kTextfunktion && w->art != zhb::kZahlfunktion)) continue;
      for (const mc::Familie* f : {&mc::kDateifunktionen, &mc::kFensterfunktionen, &mc::kGrafikfunktionen}) {
        for (size_t i = 0; i < f->anzahl; ++i) {
          if (f->zeilen[i].code != w->code || !namen.count(f->zeilen[i].ziele)) continue;
          EXPECT_EQ(e.ziele.empty() ? "alle" : e.ziele, namen.at(f->zeilen[i].ziele)) << e.datei << ":" << e.zeile << ": " << n;
          ++verglichen;
        }
      }
    }
  }
  EXPECT_GT(verglichen, 0);
}

}  // namespace
