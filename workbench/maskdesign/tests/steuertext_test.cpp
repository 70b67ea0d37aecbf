/*
** The control attribute texts: every form composed, stored in a mask
** field's records, loaded and read back; the defaults and repairs of
** reading; malformed texts; the designers' reading operations.
*/
#include "workbench/maskdesign/steuertext.h"

#include <algorithm>

#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/maskdesign/tests/maskfixture.h"

using namespace zmask;
using mtest::MaskTest;

namespace {

class Steuertexte : public MaskTest {
 protected:
  /* feldsteuerung stored in the AT record of the mask's one field and the
  ** mask loaded again: the control text as the reloaded field holds it. */
  std::string gespeichert_geladen(const std::string& steuerung) {
    neuer_zustand();
    satz("AT", 5, 12, "010");
    EXPECT_TRUE(maske_laden(z()).ok());
    EXPECT_EQ(z().feldanzahl, 1);
    z().akt_at_text = z().at_texte[1];
    z().erstes_formatzeichen = "&";
    at_entpacken(z());
    z().feldsteuerung = steuerung;
    at_packen(z());
    z().at_texte[1] = z().akt_at_text;
    z().attribute_geaendert = 1;
    EXPECT_TRUE(at_saetze_schreiben(z()).ok());
    neuer_zustand();
    EXPECT_TRUE(maske_laden(z()).ok());
    z().akt_at_text = z().at_texte[1];
    z().erstes_formatzeichen = "&";
    at_entpacken(z());
    return z().feldsteuerung;
  }
};

bool gleich(const Steuerwerte& a, const Steuerwerte& b) {
  if (a.form != b.form || a.w.size() != b.w.size()) return false;
  for (size_t i = 0; i < a.w.size(); i++) {
    if (a.w[i].zahl != b.w[i].zahl || a.w[i].text != b.w[i].text) return false;
  }
  return true;
}

bool gleich(const Buttonwerte& a, const Buttonwerte& b) {
  return a.bild == b.bild && std::string(a.buchstabe, 3) == std::string(b.buchstabe, 3) && a.groesse == b.groesse &&
         a.text_x == b.text_x && a.text_y == b.text_y && a.textgroesse == b.textgroesse && a.rand3d == b.rand3d &&
         a.stil == b.stil && a.bildposition == b.bildposition && a.bildanzeige == b.bildanzeige &&
         a.bild_x == b.bild_x && a.bild_y == b.bild_y && a.gesamtbreite == b.gesamtbreite;
}

}  // namespace

/* Each "@" form: a text read, composed, stored in the records, reloaded and
** read again gives the same values; the composed text is the expected one. */
TEST_F(Steuertexte, EveryFormSurvivesComposeSaveReloadRead) {
  struct Fall {
    char form;
    std::string text;   /* as it comes */
    int feldlaenge;
    std::string erwartet; /* composed */
  } faelle[] = {
      {'E', "", 30,
       "@E0003001NNJNNNNJLN00NN" + std::string(15, ' ') + "NNNN1" + std::string(20, 'J') + "N010000000"},
      {'E', "@E0004002JJNJJJJNZN12JNARIAL" + std::string(10, ' ') + "NNNN", 10,
       "@E0004002JJNJJJJNZN12JNARIAL" + std::string(10, ' ') + "NNNN1" + std::string(17, 'N') + "JJJN010000000"},
      {'L', "@LMJ05J00040N10JNCOURIER        NJ", 5, "@LMJ05J00040N10JNCOURIER        NJ"},
      {'L', "", 12, "@LON00N00012N00NN" + std::string(15, ' ') + "JN"},
      {'O', "", 120, "@OV010120000000010000010" "1200"},
      {'O', "@OH015500000100005000005" "0500", 8, "@OH015500000100005000005" "0500"},
      {'T', "", 25, "@T010250" "00" + std::string(15, ' ') + "LNNNNNNNNN" "0250"},
      {'T', "@T020100" "09SWISS          ZJNNNNNNJN" "0100", 25, "@T020100" "09SWISS          ZJNNNNNNJN" "0100"},
      {'A', "@A00040", 10, "@A040"},
      {'A', "@A00000", 17, "@A017"},
      {'A', "", 9, "@A009"},
  };
  for (const Fall& f : faelle) {
    Steuerwerte w;
    ASSERT_TRUE(steuerung_lesen(f.form, f.text, f.feldlaenge, "", &w)) << f.text;
    const std::string t = steuerung_schreiben(w);
    EXPECT_EQ(t, f.erwartet) << f.form << " " << f.text;
    const std::string zurueck = gespeichert_geladen(t);
    Steuerwerte r;
    ASSERT_TRUE(steuerung_lesen(f.form, zurueck, f.feldlaenge, "", &r)) << zurueck;
    EXPECT_TRUE(gleich(w, r)) << f.form << " " << f.text << " -> " << zurueck;
  }
}

/* The values read that the Part's examples name. */
TEST_F(Steuertexte, ValuesReadWithDefaultsAndRepairs) {
  Steuerwerte w;
  ASSERT_TRUE(steuerung_lesen('A', "@A00040", 10, "", &w));
  EXPECT_EQ(w.w[kA_maximum].zahl, 40);
  ASSERT_TRUE(steuerung_lesen('A', "@A00000", 10, "", &w));
  EXPECT_EQ(w.w[kA_maximum].zahl, 10) << "0 is the field's length";

  /* a 42-character edit text: type 1, functions 44-60 off, 61-63 on */
  ASSERT_TRUE(steuerung_lesen('E', "@E0004002JJNJJJJNZN12JNARIAL" + std::string(10, ' ') + "NNNN", 10, "", &w));
  EXPECT_EQ(w.w[kE_wp_typ].text, "1");
  EXPECT_EQ(w.w[kE_wp_erste_funktion].text, "N");
  EXPECT_EQ(w.w[kE_wp_erste_funktion + 16].text, "N") << "position 60";
  EXPECT_EQ(w.w[kE_wp_erste_funktion + 17].text, "J") << "position 61";
  EXPECT_EQ(w.w[kE_ausrichtung].text, "Z");
  EXPECT_EQ(w.w[kE_hoehe].zahl, 2);
  ASSERT_TRUE(steuerung_lesen('E', "", 10, "P", &w));
  EXPECT_EQ(w.w[kE_passwort].text, "J") << "the password case";

  /* a scroll bar 120 columns wide: 7-9 hold 120 (its leading digits), the
  ** four digits 1200 win on reading */
  ASSERT_TRUE(steuerung_lesen('O', "", 120, "", &w));
  const std::string o = steuerung_schreiben(w);
  EXPECT_EQ(o.substr(6, 3), "120");
  EXPECT_EQ(o.substr(24, 4), "1200");
  ASSERT_TRUE(steuerung_lesen('O', o, 1, "", &w));
  EXPECT_EQ(w.w[kO_breite].zahl, 120);
  ASSERT_TRUE(steuerung_lesen('O', "@OV010050000000010000010" "0000", 1, "", &w));
  EXPECT_EQ(w.w[kO_breite].zahl, 5) << "a four-digit width of 0 leaves the three digits";

  /* list repairs: style and J/N flags */
  ASSERT_TRUE(steuerung_lesen('L', "@LXQ03Z00040 00  ", 5, "", &w));
  EXPECT_EQ(w.w[kL_stil].text, "O");
  EXPECT_EQ(w.w[kL_sortierung].text, "N");
  EXPECT_EQ(w.w[kL_hschieber].text, "N");
  EXPECT_EQ(w.w[kL_systemfont].text, "N");
  EXPECT_EQ(w.w[kL_vschieber].text, "J");
  EXPECT_EQ(w.w[kL_hoehe].zahl, 3);

  /* from E to L: "@L" from its defaults */
  ASSERT_TRUE(steuerung_lesen('L', "@E00040", 7, "", &w));
  EXPECT_EQ(steuerung_schreiben(w), "@LON00N00007N00NN" + std::string(15, ' ') + "JN");
}

/* A text that has the marker but not the form reads as the defaults and
** says so; the designers' reading operations show the message. */
TEST_F(Steuertexte, MalformedTextsReadAsDefaults) {
  const struct {
    char form;
    std::string text;
  } faelle[] = {
      {'E', "@E00X4001"},                                 /* a letter among the digits */
      {'A', "@A0-4"},
      {'L', "@LOJ05N00040N00NN" + std::string(17, ' ') + "Z"}, /* beyond 34 characters */
      {'O', "@OV0100500000000100000100050X"},
      {'T', "@T01025000" + std::string(29, ' ') + "0250  !"},
  };
  for (const auto& f : faelle) {
    Steuerwerte w, vorgabe;
    EXPECT_FALSE(steuerung_lesen(f.form, f.text, 6, "", &w)) << f.text;
    steuerung_lesen(f.form, "", 6, "", &vorgabe);
    EXPECT_TRUE(gleich(w, vorgabe)) << f.text;
  }
  Buttonwerte b;
  for (const char* t : {"BILD.BMP;x", "A;1;2,3;4;J;J;L;A;5,6;7;8", "A,B,C,D,E", "A;;1,2,3"}) {
    EXPECT_FALSE(buttonform_lesen(t, nullptr, &b)) << t;
    EXPECT_TRUE(gleich(b, Buttonwerte{})) << t;
  }

  neuer_zustand();
  shown.clear();
  z().feldsteuerung = "@E00X4001";
  z().feldlaenge = 8;
  EXPECT_FALSE(editfeld_lesen(z()));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], kSteuertextFehlerhaft);
  EXPECT_EQ(z().edit_hoehe, 1);
  EXPECT_EQ(editfeld_maximum(z().feldsteuerung, 8), 8);
}

/* The button form: the examples, and a round trip through the records. */
TEST_F(Steuertexte, ButtonForm) {
  Buttonwerte b;
  b.bild = "BILD.BMP";
  EXPECT_EQ(buttonform_schreiben(b), "BILD.BMP;;;;J;J;L;A;;");

  Buttonwerte leer;
  leer.rand3d = 'N';
  leer.stil = 'N';
  leer.bildposition = 'R';
  leer.bildanzeige = 'T';
  EXPECT_EQ(buttonform_schreiben(leer), std::string(60, ' '));
  ASSERT_TRUE(buttonform_lesen(std::string(60, ' '), nullptr, &b));
  EXPECT_TRUE(gleich(b, Buttonwerte{}));

  Buttonwerte voll;
  voll.bild = "OK.BMP";
  voll.buchstabe[0] = 'P';
  voll.buchstabe[1] = 'F';
  voll.buchstabe[2] = 'Q';
  voll.groesse = 1.5;
  voll.text_x = 0.25;
  voll.text_y = 1.5;
  voll.textgroesse = 10;
  voll.rand3d = 'N';
  voll.stil = 'N';
  voll.bildposition = 'M';
  voll.bildanzeige = 'G';
  voll.bild_x = 4;
  voll.bild_y = 2;
  voll.gesamtbreite = 12;
  const std::string t = buttonform_schreiben(voll);
  EXPECT_EQ(t, "OK.BMP,P,F,Q;1.5;25,150;10;N;N;M;G;4,2;12");
  const std::string zurueck = gespeichert_geladen(t);
  EXPECT_EQ(zurueck.substr(0, t.size()), t);
  ASSERT_TRUE(buttonform_lesen(zurueck, nullptr, &b));
  EXPECT_TRUE(gleich(b, voll));

  /* "@n" in the allowed characters is the button's size */
  std::string zeichen = "@2";
  ASSERT_TRUE(buttonform_lesen("", &zeichen, &b));
  EXPECT_EQ(b.groesse, 2);
  EXPECT_EQ(zeichen, "");
  zeichen = "@2";
  ASSERT_TRUE(buttonform_lesen("OK.BMP;;;;J;J;L;A;;", &zeichen, &b));
  EXPECT_EQ(b.groesse, 2) << "an empty size field keeps it";
  EXPECT_EQ(buttonform_schreiben(b), "OK.BMP;2;;;J;J;L;A;;");
}

/* Button forms whose written layout is longer than the 80 characters
** that the field keeps: a form whose values fit is written short (blank
** letters as empty parts, empty items at the end left out) and reads back
** whole after a trip through the records; one whose values do not fit is
** refused as malformed instead of being cut inside an item. */
TEST_F(Steuertexte, ALongButtonFormIsWrittenWholeOrRefused) {
  const std::string kurz = ",,Q;2;;;N;N;M;A;;"; /* written: ", ,Q, ;2;;;N;N;M;A;;", short: ",,Q;2;;;N;N;M;A" */
  const std::string voll = ",P,F,Q;1.5;25,150;10;N;N;M;G;4,2;12"; /* nothing to leave out */
  const struct {
    std::string text;
    std::string geschrieben; /* empty: refused */
  } faelle[] = {
      {std::string(60, 'K') + kurz, std::string(60, 'K') + ", ,Q, ;2;;;N;N;M;A;;"},
      {std::string(61, 'K') + kurz, std::string(61, 'K') + ",,Q;2;;;N;N;M;A"},
      {std::string(65, 'K') + kurz, std::string(65, 'K') + ",,Q;2;;;N;N;M;A"},
      {std::string(66, 'K') + kurz, ""},
      {std::string(45, 'V') + voll, std::string(45, 'V') + voll},
      {std::string(46, 'V') + voll, ""},
      /* the issue's push button: 56 and 61 characters, "J;L;A" to be added */
      {std::string(56, 'A') + "<F,Q;2.0;25,150;-10;N;I2", ""},
      {std::string(53, 'A') + "<F,Q;2.0;25,150;-10;N;I2", std::string(53, 'A') + "<F,Q;2;25,150;-10;N;J;L;A"},
      {std::string(61, 'A') + "<F,Q;2.0;25,150;-10;N;I2", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    Buttonwerte b, c;
    if (f.geschrieben.empty()) {
      EXPECT_FALSE(buttonform_lesen(f.text, nullptr, &b));
      EXPECT_TRUE(gleich(b, Buttonwerte{}));
      neuer_zustand();
      shown.clear();
      z().feldsteuerung = f.text;
      EXPECT_FALSE(button_lesen(z()));
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], kSteuertextFehlerhaft);
      continue;
    }
    ASSERT_TRUE(buttonform_lesen(f.text, nullptr, &b));
    const std::string t = buttonform_schreiben(b);
    EXPECT_EQ(t, f.geschrieben);
    EXPECT_TRUE(buttonform_passt(b));
    const std::string zurueck = gespeichert_geladen(t);
    ASSERT_TRUE(buttonform_lesen(zurueck, nullptr, &c)) << zurueck;
    EXPECT_TRUE(gleich(b, c)) << zurueck;
    EXPECT_EQ(buttonform_schreiben(c), t);
  }
}

/* The dialog's largest numbers all at once with an 18-character picture
** name and three letters: the only values that do not fit. The name is
** cut at its end, every number is kept whole. */
TEST(SteuertextGrenzen, TheDialogsLargestValuesCutOnlyThePictureName) {
  Buttonwerte b;
  b.bild = "ABCDEFGHIJKLMNOPQR";
  b.buchstabe[0] = 'X';
  b.buchstabe[1] = 'Y';
  b.buchstabe[2] = 'Z';
  b.groesse = -99.99;
  b.text_x = b.text_y = -9999.99;
  b.textgroesse = 999.99;
  b.bildposition = 'R';
  b.bildanzeige = 'G';
  b.bild_x = b.bild_y = 99.99;
  b.gesamtbreite = 999.99;
  EXPECT_FALSE(buttonform_passt(b));
  const std::string t = buttonform_schreiben(b);
  EXPECT_EQ(t, "ABCDEFGHIJKLMNOPQ,X,Y,Z;-99.99;-999999,-999999;999.99;J;J;R;G;99.99,99.99;999.99");
  EXPECT_EQ(t.size(), 80u);
  Buttonwerte c;
  ASSERT_TRUE(buttonform_lesen(t, nullptr, &c));
  EXPECT_EQ(c.bild, "ABCDEFGHIJKLMNOPQ");
  c.bild = b.bild;
  EXPECT_TRUE(gleich(b, c));
  /* numbers that no name leaves room for: the name goes, then whole
  ** items from the end */
  b.bild = std::string(90, 'N');
  b.groesse = b.textgroesse = b.gesamtbreite = -1.234567891e-100;
  b.bild_x = b.bild_y = -1.234567891e-100;
  const std::string u = buttonform_schreiben(b);
  EXPECT_EQ(u, ",X,Y,Z;-1.234567891e-100;-999999,-999999;-1.234567891e-100;J;J;R;G");
  ASSERT_TRUE(buttonform_lesen(u, nullptr, &c)) << u;
  EXPECT_EQ(c.groesse, -1.234567891e-100);
}

/* steuerung_laden: the form of the field's kind and the size defaults. */
TEST_F(Steuertexte, LoadingAFieldsControlValues) {
  const struct {
    char art;
    std::string steuerung;
    double button, liste, edit;
  } faelle[] = {
      {'B', "", 1.5, 1, 1},
      {'P', "", 1.5, 1, 1},
      {'C', "", 1, 1, 1},
      {'B', "X.BMP;3", 3, 1, 1},
      {'L', "@LON00N00010", 1, 1, 1},
      {'L', "@LON04N00010", 1, 4, 1},
      {'E', "@E0001003", 1, 1, 3},
  };
  for (const auto& f : faelle) {
    neuer_zustand();
    z().akt_at_text = std::string(303, ' ');
    z().erstes_formatzeichen = "&";
    at_entpacken(z());
    z().feldart = std::string(1, f.art);
    z().feldsteuerung = f.steuerung;
    at_packen(z());
    steuerung_laden(z());
    EXPECT_EQ(z().button_hoehe, f.button) << f.art << f.steuerung;
    EXPECT_EQ(z().liste_hoehe, f.liste) << f.art << f.steuerung;
    EXPECT_EQ(z().edit_hoehe, f.edit) << f.art << f.steuerung;
  }
}

/* The size the status line of graphics mode shows for a marked field: the
** control height of its kind (the size defaults of steuerung_laden), a
** comma, the length (a static text's own width). */
TEST(Objektgroesse, HeightOfTheKindAndLength) {
  const struct {
    char art;
    std::string steuerung, laenge;
    std::string text;
  } faelle[] = {
      {'B', "", "010", "1.5,10"},
      {'P', "", "008", "1.5,8"},
      {'C', "", "001", "1,1"},
      {'R', "", "001", "1,1"},
      {'B', "X.BMP;2.5", "012", "2.5,12"},
      {'L', "@LON00N00010", "010", "1,10"},
      {'L', "@LON04N00010", "010", "4,10"},
      {'E', "@E0002000", "020", "1,20"},
      {'E', "@E0002003", "020", "3,20"},
      {'O', "@OV015020", "020", "1.5,20"},
      {'T', "@T025120", "012", "2.5,12"},
      {'D', "", "006", "1,6"},
      {'M', "", "020", "1,20"},
      {'L', "@LX", "010", "1,10"}, /* a malformed text: its defaults */
  };
  for (const auto& f : faelle) {
    std::string t(303, ' ');
    at_put(t, at_kind, std::string(1, f.art));
    at_put(t, at_length, f.laenge);
    at_put(t, at_ctl1, f.steuerung.substr(0, std::min<size_t>(60, f.steuerung.size())));
    EXPECT_EQ(objektgroesse_text(t), f.text) << f.art << " " << f.steuerung;
  }
}

/* Texts of digits, letters, blanks and separators in every form: whatever
** reads composes to at most 80 characters that read to the same values and
** compose to the same text again. */
TEST(SteuertextMischung, ComposedTextsAreStable) {
  unsigned zufall = 12345;
  auto naechste = [&] { return zufall = zufall * 1103515245u + 12345u, (zufall >> 16) & 0x7fff; };
  const std::string zeichen = "0123456789JNOMLZRVHA ;,.@";
  int gelesen = 0;
  for (int runde = 0; runde < 4000; ++runde) {
    const char form = "LEOTAB"[runde % 6];
    std::string t = form == 'B' ? "" : std::string("@") + form;
    const size_t laenge = naechste() % 82;
    while (t.size() < laenge) t += zeichen[naechste() % zeichen.size()];
    if (form == 'B') {
      Buttonwerte b, c;
      if (!buttonform_lesen(t, nullptr, &b)) continue;
      ++gelesen;
      const std::string k = buttonform_schreiben(b);
      ASSERT_LE(k.size(), 80u) << t;
      ASSERT_TRUE(buttonform_lesen(k, nullptr, &c)) << t << " -> " << k;
      EXPECT_EQ(buttonform_schreiben(c), k) << t;
      EXPECT_TRUE(gleich(b, c) || k == std::string(60, ' ')) << t << " -> " << k;
      continue;
    }
    Steuerwerte w, v;
    if (!steuerung_lesen(form, t, 12, "", &w)) continue;
    ++gelesen;
    const std::string k = steuerung_schreiben(w);
    ASSERT_LE(k.size(), 80u) << t;
    ASSERT_TRUE(steuerung_lesen(form, k, 12, "", &v)) << t << " -> " << k;
    EXPECT_EQ(steuerung_schreiben(v), k) << t;
  }
  EXPECT_GT(gelesen, 400);
}
