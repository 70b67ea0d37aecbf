/*
** The statement help library written from the descriptions: a record for
** every described word, records the macro editor can show, and templates
** that the statement builder reads into the placeholders and types its
** checks know and puts together again from inputs.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "workbench/descriptions/textform.h"
#include "workbench/hilfe/handbuch.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/shell/hilfe.h"

/* The workbench's program part asks for its module list; these tests run
** no module. */
namespace zshell {
void module_anmelden() {}
}  // namespace zshell

namespace {

const zhb::Quellen& quellen() {
  static const zhb::Quellen q = [] {
    zhb::Quellen r;
    std::string fehler;
    EXPECT_TRUE(zhb::quellen_lesen(std::string(ZOLM_SOURCE_DIR) + "/workbench/hilfe", &r, &fehler)) << fehler;
    return r;
  }();
  return q;
}

const std::map<std::string, zhb::Hilfesatz>& saetze() {
  static const std::map<std::string, zhb::Hilfesatz> m = [] {
    std::map<std::string, zhb::Hilfesatz> r;
    for (const zhb::Hilfesatz& s : zhb::hilfesaetze(quellen())) EXPECT_TRUE(r.emplace(s.name, s).second) << s.name;
    return r;
  }();
  return m;
}

/* A UTF-8 text in code page 850, as the library holds it. */
std::string cp850(const std::string& utf8) {
  std::string q = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  std::string r, fehler;
  bool quoted = false;
  EXPECT_TRUE(zdesc::text::value_bytes(q + "\"", &r, &quoted, &fehler)) << utf8 << fehler;
  return r;
}

size_t zeichen(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

/* Every described word and help name has its record (a switch word the
** record of its switch statement), of 21 lines that fit the library's
** fields; the library built from the sources is the one the build ships. */
TEST(Anweisungshilfe, EveryDescribedWordHasARecord) {
  const auto& m = saetze();
  for (const zhb::Eintrag& e : quellen().eintraege) {
    for (const std::string& n : e.namen) {
      bool da = m.count(n) > 0;
      for (const std::string& h : e.hilfenamen) da = da || (h.rfind(n + " ", 0) == 0 && m.count(h));
      EXPECT_TRUE(da) << n;
    }
    for (const std::string& h : e.hilfenamen) EXPECT_TRUE(m.count(h)) << h;
  }
  for (const auto& [name, s] : m) {
    EXPECT_LE(name.size(), 30u) << name;
    EXPECT_NE(std::string("AFCV").find(s.art), std::string::npos) << name;
    ASSERT_EQ(s.zeilen.size(), 21u) << name;
    EXPECT_FALSE(s.zeilen[0].empty()) << name;
    for (const std::string& z : s.zeilen) EXPECT_LE(zeichen(z), 78u) << name << ": " << z;
  }
  const std::pair<const char*, char> arten[] = {{"READ", 'A'}, {"LEFT$", 'F'}, {"#ADDICON", 'C'}, {"OK", 'V'}};
  for (const auto& [name, art] : arten) EXPECT_EQ(m.at(name).art, art) << name;

  std::ifstream in(ZOLM_ZOLMHELP_TEXT, std::ios::binary);
  std::stringstream gebaut;
  gebaut << in.rdbuf();
  EXPECT_EQ(gebaut.str(), zhb::hilfesaetze_text(zhb::hilfesaetze(quellen())));
}

/* The records through the statement builder's parser: the head, the
** placeholders with their types and brackets, and the statement built from
** inputs. */
TEST(Anweisungshilfe, TemplatesThroughTheBuilder) {
  struct Platz {
    std::string name, typ;
    int gruppe = 0, tiefe = 0, wiederholt = 0;
    std::string eingabe;
  };
  struct Fall {
    const char* name;
    std::string kopf;
    std::vector<Platz> platz;
    std::string anweisung; /* from the inputs */
  };
  const std::string key = "<SCHL\xC3\x9CSSEL-NUMMER>";
  const Fall faelle[] = {
      {"READ", "READ ", {{"<INDEXDATEI-NAME>", "<INDEXDATEI-NAME>", 0, 0, 0, "KUNDEN"}}, "READ KUNDEN ON ERROR END"},
      {"READS",
       "READS(",
       {{key, "<ZAHL>", 0, 0, 0, "2"}, {"<INDEXDATEI-NAME>", "<INDEXDATEI-NAME>", 0, 0, 0, "KUNDEN"}},
       "READS(2) KUNDEN ON ERROR END"},
      {"LEFT$",
       "LEFT$(",
       {{"<TEXT$>", "<STRING-AUSDRUCK>", 0, 0, 0, "A$"}, {"<N>", "<NUM-AUSDRUCK>", 0, 0, 0, "2"}},
       "LEFT$(A$,2)"},
      {"MID$",
       "MID$(",
       {{"<TEXT$>", "<STRING-AUSDRUCK>", 0, 0, 0, "A$"},
        {"<ANFANG>", "<NUM-AUSDRUCK>", 0, 0, 0, "3"},
        {"<LAENGE>", "<NUM-AUSDRUCK>", 1, 1, 0, ""}},
       "MID$(A$,3)"},
      {"INSTR",
       "INSTR(",
       {{"<ANFANG>", "<NUM-AUSDRUCK>", 1, 1, 0, "2"},
        {"<TEXT$>", "<STRING-AUSDRUCK>", 0, 0, 0, "A$"},
        {"<SUCH$>", "<STRING-AUSDRUCK>", 0, 0, 0, "\"x\""}},
       "INSTR(2,A$,\"x\")"},
      {"LINE INPUT",
       "LINE INPUT ",
       {{"<KANAL>", "<NUM-AUSDRUCK>", 0, 0, 0, "1"}, {"<VARIABLE$>", "<STRING-VARIABLE>", 0, 0, 0, "Z$"}},
       "LINE INPUT 1,Z$ ON ERROR END"},
      {"SELEDIT$",
       "SELEDIT$(",
       {{"<KUNDEN.NAME$>", "<INDEXDATEI-NAME>.<FELDNAME>", 0, 0, 0, "KUNDEN.NAME$"},
        {"<NEU>", "<NUM-AUSDRUCK>", 1, 1, 0, "1"}},
       "SELEDIT$(KUNDEN.NAME$,0,1)"},
      /* keywords between the arguments: the word alone */
      {"IF", "IF ", {}, "IF"},
      {"OPEN", "OPEN ", {}, "OPEN ON ERROR END"},
      {"OK", "OK", {}, "OK"},
  };
  for (const Fall& f : faelle) {
    const zhb::Hilfesatz& s = saetze().at(f.name);
    std::string zeilen[23];
    for (size_t i = 0; i < s.zeilen.size(); ++i) zeilen[i + 1] = cp850(s.zeilen[i]);
    zedit::Vorlage v;
    ASSERT_TRUE(zedit::vorlage_lesen(f.name, std::string(1, s.art), zeilen, v)) << f.name;
    EXPECT_EQ(v.kopf, f.kopf) << f.name;
    EXPECT_EQ(s.vorlage, !f.platz.empty()) << f.name;
    ASSERT_EQ(v.platz.size(), f.platz.size()) << f.name;
    for (size_t i = 0; i < f.platz.size(); ++i) {
      const zedit::Platzhalter& h = v.platz[i];
      EXPECT_EQ(h.name, cp850(f.platz[i].name)) << f.name << " " << i;
      EXPECT_EQ(h.typ, cp850(f.platz[i].typ)) << f.name << " " << i;
      EXPECT_EQ(h.gruppe, f.platz[i].gruppe) << f.name << " " << i;
      EXPECT_EQ(h.tiefe, f.platz[i].tiefe) << f.name << " " << i;
      EXPECT_EQ(h.wiederholt, f.platz[i].wiederholt) << f.name << " " << i;
      v.platz[i].eingabe = f.platz[i].eingabe;
    }
    EXPECT_EQ(zedit::anweisung_bilden(f.name, v, ""), f.anweisung) << f.name;
  }
}

/* Every template the records hold is read by the builder whole: no more
** placeholders than it holds, every one typed by a basic type of the checks
** or left to any input, and the words with a syntax line mostly templates. */
TEST(Anweisungshilfe, EveryTemplateIsReadWhole) {
  const std::vector<std::string> typen = {"<NUM-AUSDRUCK>",   "<STRING-AUSDRUCK>", "<STRING-VARIABLE>",
                                          "<NUM-VARIABLE>",   "<NUM-VARIABLE>%",   "<ZAHL>",
                                          "<MACRO-NAME>",     "<INDEXDATEI-NAME>.<FELDNAME>"};
  for (const auto& [name, s] : saetze()) {
    if (!s.vorlage || name.find(' ') != std::string::npos) continue;
    std::string zeilen[23];
    for (size_t i = 0; i < s.zeilen.size(); ++i) zeilen[i + 1] = cp850(s.zeilen[i]);
    zedit::Vorlage v;
    ASSERT_TRUE(zedit::vorlage_lesen(name, std::string(1, s.art), zeilen, v)) << name;
    EXPECT_FALSE(v.platz.empty()) << name;
    for (const zedit::Platzhalter& h : v.platz) {
      const bool basis = std::find(typen.begin(), typen.end(), h.typ) != typen.end();
      EXPECT_TRUE(basis || h.typ == h.name) << name << ": " << h.name << " = " << h.typ;
    }
  }
}

/* The switch statements list every switch word of the compiler after the
** first "=" and nothing else, as the builder collects them. */
TEST(Anweisungshilfe, SwitchStatementsListEverySwitch) {
  for (const char* name : {"ENABLE SCHALTER", "DISABLE SCHALTER", "GETSWITCH SCHALTER"}) {
    const zhb::Hilfesatz& s = saetze().at(name);
    std::vector<std::string> woerter;
    bool nach_gleich = false;
    for (size_t i = 1; i < s.zeilen.size(); ++i) {
      std::string rest = s.zeilen[i];
      if (!nach_gleich) {
        const size_t p = rest.find('=');
        if (p == std::string::npos) continue;
        nach_gleich = true;
        rest = rest.substr(p + 1);
      }
      std::istringstream in(rest);
      for (std::string w; in >> w;) woerter.push_back(w.back() == ',' ? w.substr(0, w.size() - 1) : w);
    }
    EXPECT_EQ(woerter, mc::schalter_woerter()) << name;
  }
  EXPECT_EQ(saetze().at("GETSWITCH SCHALTER").zeilen[0], "GETSWITCH(<SCHALTER>)");
  EXPECT_EQ(saetze().at("ENABLE SCHALTER").zeilen[0], "ENABLE <SCHALTER>");
  EXPECT_EQ(saetze().count("ENABLE"), 0u) << "the word is the switch statement's record";
}

/* The copy into a start directory: the shipped files whole, writable even
** from a read-only installation; a second call leaves the copy alone; a
** folder that cannot take it keeps nothing of it. */
TEST(Anweisungshilfe, TheShippedLibraryIsCopiedOnce) {
  namespace fs = std::filesystem;
  const fs::path ordner = fs::path(win::temp_directory()) / ("zolmhelp_" + std::to_string(win::current_process_id()));
  fs::remove_all(ordner);
  const fs::path quelle = ordner / "share", ziel = ordner / "start";
  fs::create_directories(quelle);
  fs::create_directories(ziel);
  const char* const dateien[] = {"zolmhelp", "zolmhelp.i1", "zolmhelp.zol"};
  for (const char* d : dateien) {
    fs::copy_file(fs::path(ZOLM_DATENORDNER) / d, quelle / d);
    fs::permissions(quelle / d, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  auto inhalt = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  EXPECT_EQ(zshell::anweisungshilfe_bereitstellen(ziel.string() + "/", quelle.string()), 1);
  for (const char* d : dateien) {
    EXPECT_EQ(inhalt(ziel / d), inhalt(quelle / d)) << d;
    EXPECT_NE(fs::status(ziel / d).permissions() & fs::perms::owner_write, fs::perms::none) << d;
  }
  std::ofstream(ziel / "zolmhelp", std::ios::binary | std::ios::app) << "x";
  const std::string eigene = inhalt(ziel / "zolmhelp");
  EXPECT_EQ(zshell::anweisungshilfe_bereitstellen(ziel.string() + "/", quelle.string()), 0);
  EXPECT_EQ(inhalt(ziel / "zolmhelp"), eigene) << "an existing library is left as it is";

  EXPECT_EQ(zshell::anweisungshilfe_bereitstellen((ordner / "fehlt").string() + "/", quelle.string()), -1);
  EXPECT_FALSE(fs::exists(ordner / "fehlt"));
  EXPECT_EQ(zshell::anweisungshilfe_bereitstellen((ordner / "leer").string() + "/", (ordner / "nichts").string()), 0)
      << "nothing shipped: nothing to do";
  fs::remove_all(ordner);
}

}  // namespace
