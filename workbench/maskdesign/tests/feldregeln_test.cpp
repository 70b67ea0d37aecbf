/*
** The field kind rules of the attribute dialog: the entry rule of each
** dialog field for each kind and format as one table, the exits, the code
** lists, the next order number and the history lists.
*/
#include "workbench/maskdesign/feldregeln.h"

#include <gtest/gtest.h>

#include "platform/oemtext.h"
#include "workbench/maskdesign/attext.h"

using namespace zmask;

namespace {

/* A field of kind art and format character format with every variable
** holding a value of its own, so that a fixed value shows. */
Maskenzustand feld(const std::string& art, const std::string& format) {
  Maskenzustand z;
  z.auto_reihenfolge = "N";
  z.feldreihenfolge = 3;
  z.feldart = art;
  z.erstes_formatzeichen = format;
  z.felddatei = "KUNDEN  ";
  z.feldname = "NAME$";
  z.feldgrossklein = "A";
  z.feldzeichen = "ABC";
  z.feldschluessel = " 1";
  z.feldsonderzeichen = "N";
  z.feldvorzeichen = "J";
  z.feldblinken = "J";
  z.feldmacrovor = "VOR";
  z.feldmacronach = "NACH";
  z.feldstyle3d = "05";
  z.feldaenderbar = "J";
  z.feldhilfetext = "Hilfe";
  return z;
}

std::string wert(const Maskenzustand& z, int n) {
  switch (n) {
    case 6: return z.felddatei;
    case 7: return z.feldname;
    case 8: return z.feldgrossklein;
    case 9: return z.feldzeichen;
    case 10: return z.feldschluessel;
    case 11: return z.feldsonderzeichen;
    case 13: return z.feldvorzeichen;
    case 14: return z.feldblinken;
    case 15: return z.feldmacrovor;
    case 16: return z.feldmacronach;
    case 18: return z.feldstyle3d;
    case 19: return z.feldhilfetext;
    default: return "?";
  }
}

}  // namespace

/* Each kind and format: which fields are fixed (and to what) and which
** stay editable with their value. */
TEST(Feldregeln, EntryRulesPerKindAndFormat) {
  const std::string frei = "*"; /* editable: keeps its value */
  const struct Fall {
    const char* art;
    const char* format;
    int feld;
    std::string erwartet;
  } faelle[] = {
      /* a mask field and a system date have neither file nor name */
      {"M", "&", 6, std::string(8, ' ')}, {"S", "^", 6, std::string(8, ' ')},
      {"M", "&", 7, std::string(20, ' ')}, {"S", "^", 7, std::string(20, ' ')},
      {"H", "&", 6, std::string(8, ' ')}, {"H", "&", 7, frei}, {"D", "&", 6, frei}, {"D", "&", 7, frei},
      {"O", "#", 7, frei}, {"T", "&", 7, frei},
      /* case, allowed and special characters only for alphanumeric fields */
      {"D", "#", 8, " "}, {"D", "#", 9, std::string(20, ' ')}, {"D", "#", 11, " "},
      {"D", "&", 8, frei}, {"D", "&", 9, frei}, {"D", "&", 11, frei},
      {"T", "&", 8, " "}, {"O", "&", 8, " "}, {"T", "&", 11, " "},
      {"L", "&", 9, std::string(20, ' ')}, {"B", "&", 9, std::string(20, ' ')}, {"R", "&", 9, frei},
      {"L", "&", 11, "J"}, {"E", "&", 11, "J"},
      /* the sign: editable for numbers, "N" for dates, blank otherwise */
      {"D", "#", 13, frei}, {"D", "$", 13, frei}, {"D", "^", 13, "N"}, {"D", "&", 13, " "},
      /* blinking, 3D style and macros by kind */
      {"C", "&", 14, "N"}, {"T", "&", 14, "N"}, {"D", "&", 14, frei},
      {"E", "&", 18, "  "}, {"D", "&", 18, frei}, {"H", "&", 18, frei},
      {"T", "&", 15, ""}, {"T", "&", 16, ""}, {"D", "&", 15, frei}, {"D", "&", 16, frei},
      {"D", "&", 10, frei}, {"D", "&", 19, frei},
  };
  for (const Fall& f : faelle) {
    Maskenzustand z = feld(f.art, f.format);
    const std::string vorher = wert(z, f.feld);
    const Eintritt e = feld_eintritt(z, f.feld);
    const std::string fall = std::string(f.art) + f.format + " field " + std::to_string(f.feld);
    if (f.erwartet == frei) {
      EXPECT_FALSE(e.ueberspringen) << fall;
      EXPECT_EQ(wert(z, f.feld), vorher) << fall;
    } else {
      EXPECT_TRUE(e.ueberspringen) << fall;
      EXPECT_EQ(wert(z, f.feld), f.erwartet) << fall;
    }
  }

  /* no file: no key; not changeable: no help text and no macro after */
  Maskenzustand z = feld("D", "&");
  z.felddatei = std::string(8, ' ');
  EXPECT_TRUE(feld_eintritt(z, 10).ueberspringen);
  EXPECT_EQ(z.feldschluessel, "  ");
  EXPECT_EQ(feld_eintritt(z, 7).auswahl, Auswahl::kFrei) << "no file-field selection without a file";
  z.feldaenderbar = "N";
  EXPECT_TRUE(feld_eintritt(z, 16).ueberspringen);
  EXPECT_EQ(z.feldmacronach, "");
  EXPECT_TRUE(feld_eintritt(z, 19).ueberspringen);
  EXPECT_EQ(z.feldhilfetext, "");
  EXPECT_FALSE(feld_eintritt(z, 15).ueberspringen) << "the macro before stays";
}

/* The selection keys each field binds. */
TEST(Feldregeln, SelectionKeysPerField) {
  Maskenzustand z = feld("D", "&");
  const struct {
    int feld;
    Auswahl auswahl;
    bool historie;
  } faelle[] = {
      {5, Auswahl::kFrei, false},         {6, Auswahl::kDateien, true}, {7, Auswahl::kDateifelder, false},
      {9, Auswahl::kFrei, false},         {10, Auswahl::kSchluessel, false}, {12, Auswahl::kFrei, false},
      {15, Auswahl::kMacros, true},       {16, Auswahl::kMacros, true}, {19, Auswahl::kFrei, false},
      {2, Auswahl::kUnveraendert, false},
  };
  for (const auto& f : faelle) {
    const Eintritt e = feld_eintritt(z, f.feld);
    EXPECT_EQ(e.auswahl, f.auswahl) << f.feld;
    EXPECT_EQ(e.historie, f.historie) << f.feld;
  }
}

/* The order number: automatic numbering takes the running number and
** skips; otherwise 0 becomes the largest number on the mask plus 1. */
TEST(Feldregeln, OrderNumber) {
  Maskenzustand z = feld("D", "&");
  for (int nr : {1, 4, 9}) {
    std::string t(303, ' ');
    at_put(t, at_order, (nr < 10 ? "00" : "0") + std::to_string(nr));
    z.at_texte[++z.feldanzahl] = t;
  }
  z.feldreihenfolge = 0;
  EXPECT_FALSE(feld_eintritt(z, 1).ueberspringen);
  EXPECT_EQ(z.feldreihenfolge, 10);
  z.feldreihenfolge = 4;
  feld_eintritt(z, 1);
  EXPECT_EQ(z.feldreihenfolge, 4) << "a number is kept";
  z.auto_reihenfolge = "J";
  z.pruef_laufnr = 7;
  EXPECT_TRUE(feld_eintritt(z, 1).ueberspringen);
  EXPECT_EQ(z.feldreihenfolge, 7);
}

/* The exits: the kind and attribute letters from the combo texts, a static
** text's fixed flags, the allowed characters in the field's case, and
** where the last field ends the dialog. */
TEST(Feldregeln, Exits) {
  Maskenzustand z = feld("D", "&");
  feldart_verlassen(z, "t=Statischer Text");
  EXPECT_EQ(z.feldart, "T");
  EXPECT_EQ(z.feldaenderbar + z.feldanzeige + z.feldautoende, "NIN");
  attribut_verlassen(z, listeneintrag(kAttributListe, "U"));
  EXPECT_EQ(z.feldattribut, "U");
  z.feldgrossklein = "K";
  z.feldzeichen = "ABC";
  zeichen_verlassen(z);
  EXPECT_EQ(z.feldzeichen, "abc");
  z.feldgrossklein = "G";
  zeichen_verlassen(z);
  EXPECT_EQ(z.feldzeichen, "ABC");

  EXPECT_EQ(listeneintrag(kFeldartenListe, "H"), "H=Hilfsfeld");
  EXPECT_EQ(listeneintrag(kFeldartenListe, "T"), "T=Statischer Text");
  EXPECT_EQ(listeneintrag(kAttributListe, "U"), OEM("U=Überschrift"));
  EXPECT_EQ(listeneintrag(kFeldartenListe, "X"), "");

  const struct {
    const char* art;
    const char* name;
    bool endet;
  } ende[] = {{"M", "", false}, {"R", "X", false}, {"C", "X", false}, {"L", "X", false}, {"B", " ", false},
              {"T", "", false}, {"B", "OK", true},  {"H", "", true},   {"D", "X", true},  {"E", "X", true},
              {"O", "X", true}, {"S", "", true},    {"T", "T1", true}};
  for (const auto& f : ende) {
    z.feldart = f.art;
    z.feldname = f.name;
    EXPECT_EQ(endet_nach_hilfetext(z), f.endet) << f.art << "'" << f.name << "'";
  }
}

/* The history lists: newest first, 20 entries, a name moves to the top,
** names kept and compared as typed. */
TEST(Feldregeln, HistoryLists) {
  std::string h[kHistorie + 1];
  EXPECT_EQ(historie_anzahl(h), 0);
  for (int i = 1; i <= 22; ++i) historie_einfuegen(h, "datei" + std::to_string(i));
  EXPECT_EQ(historie_anzahl(h), 20);
  EXPECT_EQ(h[1], "datei22");
  EXPECT_EQ(h[20], "datei3") << "the oldest are lost";
  historie_einfuegen(h, "datei20  ");
  EXPECT_EQ(h[1], "datei20") << "the third moves to the top";
  EXPECT_EQ(h[2], "datei22");
  EXPECT_EQ(h[3], "datei21");
  EXPECT_EQ(h[4], "datei19");
  EXPECT_EQ(h[20], "datei3") << "none of the others is lost";
  historie_einfuegen(h, "DATEI20");
  EXPECT_EQ(h[1], "DATEI20") << "another case is another name";
  EXPECT_EQ(h[2], "datei20");
  historie_einfuegen(h, "DATEI20");
  EXPECT_EQ(h[2], "datei20") << "the name at the top changes nothing";
  historie_einfuegen(h, "   ");
  EXPECT_EQ(h[1], "DATEI20");

  historie_entfernen(h, 1);
  EXPECT_EQ(h[1], "datei20");
  EXPECT_EQ(h[20], "");
  EXPECT_EQ(historie_anzahl(h), 19);

  EXPECT_EQ(historie_zeile("  KUNDEN", false), "    KUNDEN         ");
  EXPECT_EQ(historie_zeile("KUNDE.VOR", true), " KUNDE.VOR          ");
  EXPECT_EQ(historie_loeschfrage("KUNDEN  "), OEM("Eintrag 'KUNDEN' aus Liste löschen ? "));
}
