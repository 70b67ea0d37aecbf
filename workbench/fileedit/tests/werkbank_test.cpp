/*
** The file description editor as a user runs it: zolmgen headless under a
** script on the sample, a file name of nine characters typed into the
** eight of "Datei-Name" with the keys a user types next. The ninth is
** refused; leaving the field names it in the box "Fehler" and the input
** stays in the name. Keys typed while that box is shown go to the box and
** never into a field behind it; keys typed after it go into the field the
** cursor stands in, as for any other field. What zolm-dump reads back is
** checked record by record: nothing is stored but what was typed into its
** field and shown there.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/testsupport/werkbank.h"

namespace {

std::string mal(int n, const char* taste) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

/* The records of a dump of ZOLMDLIB that do not belong to the sample's
** ARTIKEL, each as its text. */
std::vector<std::string> neue_saetze(const std::string& dump) {
  std::vector<std::string> r;
  for (size_t p = dump.find("[record]"); p != std::string::npos;) {
    const size_t e = dump.find("[record]", p + 1);
    std::string s = dump.substr(p, e == std::string::npos ? std::string::npos : e - p);
    while (!s.empty() && s.back() == '\n') s.pop_back();
    if (s.find("\nfile = \"ARTIKEL\"\n") == std::string::npos) r.push_back(s + "\n");
    p = e;
  }
  return r;
}

/* The head row of mask 1 of a screen dump: name, type and the rest. */
std::string kopfzeile(const std::string& dump) {
  const size_t p = dump.find("Datei-Name");
  return p == std::string::npos ? "" : dump.substr(p, dump.find('\n', p) - p);
}
std::string beschreibungszeile(const std::string& dump) {
  const size_t p = dump.find("  Beschreibung  ");
  return p == std::string::npos ? "" : dump.substr(p, dump.find('\n', p) - p);
}

/* The keys of the fields ANR$ 6, KDNR$ 6 and BETRAG N 9,2 in the list. */
const char* const kFelder =
    "type ANR$\nkey Enter\ntype 6\nkey Enter\nkey Enter\n"
    "type KDNR$\nkey Enter\ntype 6\nkey Enter\nkey Enter\n"
    "type BETRAG\nkey Enter\ntype N\ntype 9\nkey Enter\ntype 2\nkey Enter\nkey Enter\n";

/* The keys typed from the menu to the refusal box of the ninth character. */
const char* const kBisZumKasten = "wait 300\nkey Alt+d\nkey Enter\ntype AUFTRAEGE\nkey Enter\ndump kasten\n";

class Dateiname : public zolm_wb::Werkbank {};

/* A user who reads the box: what is typed while it is shown ("Ja", the
** type, the text) changes no field; RETURN closes it, the name holds the
** eight characters it took, and RETURN goes on with them. The description
** AUFTRAEG is stored as the keys after that made it, field by field. */
TEST_F(Dateiname, KeysTypedAtTheRefusalBoxReachNoFieldAndTheNameTakesEightCharacters) {
  std::string s = kBisZumKasten;
  s += "key Alt+j\ntype E\ntype Auftraege\ndump im_kasten\nkey Enter\ndump zu\nkey Enter\ndump frage\n";
  s += "key Alt+j\ntype E\ntype Auftraege\nkey Enter\n" + std::string(kFelder) + "key F12\ndump gespeichert\n" +
       mal(2, "Esc") + "quit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("kasten.txt").find("Nicht übernommen: \"E\". Einfügen nicht möglich: Feld ist voll."),
            std::string::npos)
      << datei("kasten.txt");
  EXPECT_EQ(kaesten("im_kasten.txt"), kaesten("kasten.txt")) << "a key typed at the box closed it";
  for (const char* d : {"kasten.txt", "im_kasten.txt", "zu.txt"}) {
    EXPECT_EQ(kopfzeile(datei(d)), kopfzeile(datei("kasten.txt"))) << d;
    EXPECT_NE(kopfzeile(datei(d)).find("Datei-Name     AUFTRAEG   Datei-Typ       "), std::string::npos) << datei(d);
    EXPECT_EQ(beschreibungszeile(datei(d)), beschreibungszeile(datei("kasten.txt"))) << d;
  }
  EXPECT_EQ(kaesten("zu.txt"), "") << datei("zu.txt");
  EXPECT_NE(kaesten("frage.txt").find("Datei-Beschreibung nicht vorhanden. Anlegen ?"), std::string::npos)
      << datei("frage.txt");

  const std::string d = dump("zolmdlib");
  const std::vector<std::string> soll = {
      "[record]\nfile = \"AUFTRAEG\"\nitem = \"#LEN\"\nreclen = 00021\nrest = \"0\"\n",
      "[record]\nfile = \"AUFTRAEG\"\nitem = \"#SEK\"\ntype = \"0\"\n",
      "[record]\nfile = \"AUFTRAEG\"\nitem = \"#TYP\"\ntype = \"E\"\ntext = \"Auftraege\"\n",
      "[record]\nfile = \"AUFTRAEG\"\nitem = \"ANR$\"\nsequence = 001\ntype = \"A\"\nlength = 006\n",
      "[record]\nfile = \"AUFTRAEG\"\nitem = \"BETRAG\"\nsequence = 003\ntype = \"N\"\nlength = 009\ndecimals = 002\n",
      "[record]\nfile = \"AUFTRAEG\"\nitem = \"KDNR$\"\nsequence = 002\ntype = \"A\"\nlength = 006\n"};
  EXPECT_EQ(neue_saetze(d), soll) << d;
  EXPECT_EQ(pruefen("zolmdlib"), 0) << ausgabe_;
}

/* A script that types on without reading the box: the keys of the box's
** time go to the box; then the name, still current, refuses what does not
** fit ("Nicht übernommen: "ANR""), the question "Anlegen ?" takes the N of
** KDNR$ as "Nein" (its mnemonic), and the R after it is the first key in
** the name again and replaces it. Each key went where the cursor stood:
** what is stored is the head that the screen shows (the name R, the type
** B, the text ETRAG), and nothing of the keys typed at a box. */
TEST_F(Dateiname, KeysTypedOnWithoutReadingTheBoxGoWhereTheCursorStands) {
  std::string s = kBisZumKasten;
  s += "key Alt+j\ntype E\ntype Auftraege\nkey Enter\n" + std::string(kFelder) + "dump kopf\nkey F12\ndump f12\n";
  /* the box of the field list's check closed, the list left without
  ** saving it */
  s += "key Enter\nkey Esc\ndump frage\nkey Alt+n\n" + mal(2, "Esc") + "quit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  const std::string kopf = datei("kopf.txt");
  EXPECT_NE(kopfzeile(kopf).find("Datei-Name     R          Datei-Typ   B "), std::string::npos) << kopf;
  EXPECT_NE(beschreibungszeile(kopf).find("  Beschreibung    ETRAG "), std::string::npos) << kopf;
  const std::string d = dump("zolmdlib");
  const std::vector<std::string> soll = {"[record]\nfile = \"R\"\nitem = \"#TYP\"\ntype = \"B\"\ntext = \"ETRAG\"\n"};
  EXPECT_EQ(neue_saetze(d), soll) << d;
  EXPECT_EQ(pruefen("zolmdlib"), 0) << ausgabe_;
}

}  // namespace
