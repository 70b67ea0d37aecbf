/*
** The file description editor's data without a screen: the rules of one
** entry, the checks before saving, the key table following deleted and
** inserted lines, and the change check against the stored fields.
*/
#include <gtest/gtest.h>

#include "platform/oemtext.h"
#include "workbench/fileedit/feldliste.h"

namespace {

using namespace zdatv;

// The tests build their input in memory, call the rule functions and compare the results,
// including the exact message texts. liste fills a field list from index 1, so the position of an
// entry in the braces is its line number and index 0 stays as leere_liste left it. Rules with many
// cases are held in Fall tables and checked in a loop. The key tests work on 28-character strings
// of nine three-digit field numbers and a flag.
Feldliste liste(std::initializer_list<Eintrag> e) {
  Feldliste l = leere_liste();
  int i = 1;
  for (const Eintrag& x : e) l[static_cast<size_t>(i++)] = x;
  return l;
}

TEST(Feldliste, NameCompletionAndCharacters) {
  // A leading dot takes the previous name up to its first dot; where that name has none, it is
  // taken whole without its '$'.
  EXPECT_EQ(name_ergaenzen(".ORT", "KUNDE.NAME$"), "KUNDE.ORT");
  EXPECT_EQ(name_ergaenzen(".ORT", "ADRESSE$"), "ADRESSE.ORT");
  EXPECT_EQ(name_ergaenzen(".ORT", ""), ".ORT") << "the first visible line is not completed";
  EXPECT_EQ(name_ergaenzen("ORT", "KUNDE.NAME$"), "ORT");
  struct Fall {
    const char* name;
    int stelle;
    const char* meldung;
  };
  // stelle is the position of the first bad character counted from 1, and 0 means no error.
  // Trailing blanks pass, but a blank inside a name is an error, so "AB C" gives 3.
  const Fall faelle[] = {
      {"A.B$", 0, ""},
      {"KDNR  ", 0, ""},
      {"A$B", 2, OEM("'$' nur am Ende des Namens zulässig")},
      {"A-B", 2, "Name darf nur aus Buchstaben, Ziffern und Punkten bestehen."},
      {"AB C", 3, "Name darf nur aus Buchstaben, Ziffern und Punkten bestehen."},
  };
  for (const Fall& f : faelle) {
    std::string m;
    EXPECT_EQ(name_zeichenfehler(f.name, &m), f.stelle) << f.name;
    EXPECT_EQ(m, f.meldung) << f.name;
  }
}

TEST(Feldliste, DuplicatesAndTheirDollarTwins) {
  const Feldliste l = liste({{"PREIS", 'N', 7, 2, ""}, {"NAME$", 'A', 30, 0, ""}});
  EXPECT_TRUE(name_doppelt(l, 3, "PREIS$"));
  EXPECT_TRUE(name_doppelt(l, 3, "NAME"));
  EXPECT_TRUE(name_doppelt(l, 3, "PREIS"));
  EXPECT_FALSE(name_doppelt(l, 1, "PREIS")) << "its own line";
  // The whole name is compared, so a longer name with the same beginning is no duplicate.
  EXPECT_FALSE(name_doppelt(l, 3, "PREISE"));
}

TEST(Feldliste, LengthRules) {
  struct Fall {
    char typ;
    int laenge;
    const char* meldung;
  };
  // The cases sit on both sides of the limit: a numeric length of 15 passes and 16 is refused, for
  // N and P alike.
  const Fall faelle[] = {
      {'A', 0, OEM("Länge 0 nicht zulässig")},
      {'N', 16, OEM("Bei numerischen Feldern muß Länge < 16 sein")},
      {'P', 16, OEM("Bei numerischen Feldern muß Länge < 16 sein")},
      {'N', 15, ""},
      {'D', 7, OEM("Nur 6 oder 8 zulässig")},
      {'D', 8, ""},
      {'A', 999, ""},
  };
  for (const Fall& f : faelle) EXPECT_EQ(laenge_fehler(f.typ, f.laenge), f.meldung) << f.typ << f.laenge;
  /* a packed field of length 7 takes 4 bytes, of 8 five; empty lines none */
  const Feldliste l = liste({{"A", 'P', 7, 0, ""}, {"", 'N', 9, 0, ""}, {"B", 'P', 8, 0, ""}, {"C$", 'A', 10, 0, ""}});
  // Packed lengths count as n / 2 + 1: 7 gives 4 and 8 gives 5. Counting the nameless line as well
  // would give 28 and not 19.
  EXPECT_EQ(satzlaenge(l), 4 + 5 + 10);
}

TEST(Feldliste, ChecksBeforeSaving) {
  struct Fall {
    Eintrag e;
    const char* meldung;
    // Set for the name with a leading dot, whose finding has an empty message; a caller has to
    // test eintrag, not the text, to see that something was found.
    bool anfang;
  };
  const Fall faelle[] = {
      {{"KUNDE", 'N', 0, 0, ""}, OEM("Feldlänge ist 0 bei Feld 'KUNDE'"), false},
      {{"X", 'N', 2, 3, ""}, OEM("NKS > Feldlänge bei Feld 'X'"), false},
      /* a field that breaks an earlier rule and has the wrong type too: the
      ** box names the earlier rule alone */
      {{"KUNDE", 'A', 0, 0, ""}, OEM("Feldlänge ist 0 bei Feld 'KUNDE'"), false},
      {{"X$", 'N', 2, 3, ""}, OEM("NKS > Feldlänge bei Feld 'X$'"), false},
      {{".X", 'N', 2, 0, ""}, "", true},
      {{"B", 'A', 5, 0, ""}, OEM("Feldtyp ist fehlerhaft bei Feld 'B';Ein Textfeld (Typ A) hat einen Namen mit '$' am Ende."), false},
      {{"B$", 'N', 5, 0, ""}, OEM("Feldtyp ist fehlerhaft bei Feld 'B$';Ein Name mit '$' am Ende gehört zu einem Textfeld (Typ A)."), false},
      {{"D", 'D', 7, 0, ""}, OEM("Feldlänge ist fehlerhaft bei Feld 'D'"), false},
  };
  for (const Fall& f : faelle) {
    const Befund b = liste_pruefen(liste({{"A$", 'A', 3, 0, ""}, f.e}));
    EXPECT_EQ(b.eintrag, 2) << f.e.name;
    EXPECT_EQ(b.meldung, f.meldung) << f.e.name;
    EXPECT_EQ(b.anfang, f.anfang) << f.e.name;
  }
  // Entry 0 means nothing was found; an empty line between two fields is allowed.
  EXPECT_EQ(liste_pruefen(liste({{"A$", 'A', 3, 0, ""}, {}, {"B", 'N', 4, 2, ""}})).eintrag, 0);
}

TEST(Feldliste, DbaseCheck) {
  const std::string tail = OEM(".;Änderung des Dateityps ist nicht möglich.");
  EXPECT_EQ(dbase_pruefen({{"DATUM", 1, 'D', 6, 0, ""}}), OEM("6-stellige Datumsfelder sind bei DBASE nicht zulässig") + tail);
  EXPECT_EQ(dbase_pruefen({{"KUNDENNUMMER1", 1, 'N', 6, 0, ""}}), "Feldname 'KUNDENNUMMER1' hat mehr als 10 Zeichen" + tail);
  EXPECT_EQ(dbase_pruefen({{"PREIS", 1, 'P', 6, 0, ""}}), OEM("Gepackte Felder sind bei DBASE nicht zulässig") + tail);
  // The limit of 10 does not count the '$': KUNDENNUMM$ has 11 characters with it and passes.
  EXPECT_EQ(dbase_pruefen({{"KUNDENNUMM$", 1, 'A', 6, 0, ""}, {"DATUM", 2, 'D', 8, 0, ""}}), "");
}

/* Keys follow the renumbering: deleting sequence 4 turns 002 004 007 into
** 002 006 000; inserting before entry 4 turns it into 002 005 008. */
TEST(Schluessel, FollowDeletedAndInsertedLines) {
  Schluesseltabelle t = tabelle_leer();
  t[0] = "002004007" + std::string(18, '0') + "J";
  t[1] = "004" + std::string(24, '0') + "N";
  Schluesseltabelle geloescht = t;
  nach_loeschen(geloescht, 4);
  EXPECT_EQ(geloescht[0], "002006" + std::string(21, '0') + "J");
  // A key that loses its only part becomes all zeros but keeps its slot and its flag; closing such
  // gaps is the work of tabelle_verdichten.
  EXPECT_EQ(geloescht[1], std::string(27, '0') + "N");
  EXPECT_EQ(geloescht[2], schluessel_leer());
  Schluesseltabelle eingefuegt = t;
  nach_einfuegen(eingefuegt, 4);
  EXPECT_EQ(eingefuegt[0], "002005008" + std::string(18, '0') + "J");
  EXPECT_EQ(eingefuegt[1], "005" + std::string(24, '0') + "N");
}

/* Keys 0 and 3 defined store as keys 0 and 1; deleting key 2 of 5 moves
** keys 3 and 4 down. */
TEST(Schluessel, CompactionAndDelete) {
  // Makes a key with one part. n must be a single digit, as two zeros are put before it; 10 would
  // make the string 29 characters long.
  auto k = [](int n) { return std::string(2, '0') + std::to_string(n) + std::string(24, '0') + "N"; };
  Schluesseltabelle t = tabelle_leer();
  t[0] = k(1);
  t[3] = k(4);
  tabelle_verdichten(t);
  EXPECT_EQ(t[0], k(1));
  // The defined keys close up in their old order, so the key from slot 3 lands in slot 1.
  EXPECT_EQ(t[1], k(4));
  EXPECT_FALSE(schluessel_definiert(t[2]));
  EXPECT_EQ(tabelle_keys(t).size(), 2u);

  Schluesseltabelle f = tabelle_leer();
  for (int i = 0; i < 5; ++i) f[static_cast<size_t>(i)] = k(i + 1);
  // The index counts from 0, so this removes k(3); the last slot is left undefined and no copy of
  // k(5) remains there.
  schluessel_loeschen(f, 2);
  EXPECT_EQ(f[2], k(4));
  EXPECT_EQ(f[3], k(5));
  EXPECT_FALSE(schluessel_definiert(f[4]));
}

TEST(Feldliste, ChangedAgainstStored) {
  const std::vector<zdesc::FieldDesc> stored = {{"KDNR", 1, 'N', 6, 0, ""}, {"NAME$", 2, 'A', 30, 0, "Name"}};
  Feldliste l;
  // An assertion that ends the test, since the comparisons below need a loaded list.
  ASSERT_TRUE(liste_laden(stored, &l));
  EXPECT_FALSE(geaendert(l, stored));
  // Each variation starts from a copy, so just one difference is tested at a time: an added line
  // here, a changed remark below.
  Feldliste mehr = l;
  mehr[3] = {"X", 'N', 1, 0, ""};
  EXPECT_TRUE(geaendert(mehr, stored));
  Feldliste anders = l;
  anders[2].bemerkung = "Anders";
  EXPECT_TRUE(geaendert(anders, stored));
  /* more than 999 fields are refused, never cut */
  std::vector<zdesc::FieldDesc> viele(1000, {"F", 1, 'N', 1, 0, ""});
  EXPECT_FALSE(liste_laden(viele, &l));
  EXPECT_EQ(l[1].name, "KDNR");
}

}  // namespace
