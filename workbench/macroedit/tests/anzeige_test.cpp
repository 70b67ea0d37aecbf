/*
** The statement viewer of the macro editor as a user meets it: zolmgen on
** the headless display in a folder of the test's own, the statement help
** of the start folder replaced by a small one of the test, the viewer
** opened from the key overview's "F3 = Syntax Befehle". A help text wider
** than the viewer is drawn at the first zoom step that fits it into 77
** columns; a text that fits is drawn without zoom; leaving the viewer puts
** the configured zoom back. Checked on the snapshots: the ink of the
** viewer's text against its columns, and the statement list and the key
** overview with its buttons before and after the viewer pixel for pixel.
*/
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "testsupport/pictures.h"
#include "workbench/testsupport/werkbank.h"

namespace {

/* The statement help of the tests, in the list's key order: BREIT's widest
** line takes 121 columns without zoom, 93 at 0.9, 82 at 0.8 and 75 at 0.7;
** KURZ's 70 without zoom; SYNTAX's 84 without zoom and 66 at 0.9 (font
** kind 2 in the workbench's standard cells of 11 pixels). */
const char* const kHilfe =
    "library = ZOLMHELP\n"
    "name = \"zolmhelp\"\n"
    "\n[record]\nname = \"BREIT\"\nkind = \"A\"\n"
    "line1 = \"BREIT <A>\"\n"
    "line3 = \"MWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMW\"\n"
    "\n[record]\nname = \"KURZ\"\nkind = \"A\"\n"
    "line1 = \"KURZ <A>\"\n"
    "line3 = \"Ressourcen des Programms auf, die das Programm erst zur Laufzeit nennt (Namen,\"\n"
    "\n[record]\nname = \"SYNTAX\"\nkind = \"A\"\n"
    "line1 = \"WINDOW <ZEILE>,<SPALTE>,<HÖHE>,<BREITE>,<FARBE>,<RAHMEN>,<ÜBERSCHRIFT>,<MODUS>\"\n"
    "line3 = \"<ZEILE> = <ZAHL>\"\n";

/* A window of a dump: its screen rectangle. */
struct Rechteck {
  int x = 0, y = 0, w = 0, h = 0;
};

class Anzeige : public zolm_wb::Werkbank {
 protected:
  /* The test's statement help in the start folder, and the configured zoom
  ** ("gr_fontwidth" of zolmgen.ini, in hundredths). */
  void vorbereiten(const std::string& zoom) {
    std::ofstream(dir_ + "/hilfe.txt", std::ios::binary) << kHilfe;
    ASSERT_EQ(run({ZOLM_LOAD, "--dir", dir_ + "/", "--replace", dir_ + "/hilfe.txt"}), 0) << ausgabe_;
    std::vector<std::string> ini = zeilen("zolmgen.ini");
    for (std::string& z : ini) {
      if (z.rfind("gr_fontwidth=", 0) == 0) z = "gr_fontwidth=" + zoom;
    }
    std::ofstream f(dir_ + "/zolmgen.ini", std::ios::binary | std::ios::trunc);
    for (const std::string& z : ini) f << z << "\r\n";
  }

  /* The rectangle of the window titled `titel` in a dump. */
  Rechteck fenster(const std::string& dump_name, const std::string& titel) const {
    const std::regex r("^level \\d+( current)? title \"" + titel +
                       "\" .* x (-?\\d+) y (-?\\d+) w (\\d+) h (\\d+)$");
    for (const std::string& z : zeilen(dump_name)) {
      std::smatch m;
      if (std::regex_match(z, m, r)) return {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
    ADD_FAILURE() << "no window \"" << titel << "\" in " << dump_name << "\n" << datei(dump_name);
    return {};
  }

  /* How far the viewer's text reaches, in columns of its 78: the
  ** rightmost pixel of another colour than the window's background, from
  ** the left edge of its text area, in cells of the area's width / 78. The
  ** background is that of the viewer's empty bottom row; the text area
  ** spans that row's background and begins below the title bar. */
  double textbreite(const std::string& name, const std::string& titel) const {
    const Rechteck f = fenster(name + ".txt", titel);
    const zolm_test::Png p = zolm_test::read_png(dir_ + "/" + name + ".png");
    if (p.w == 0 || f.w == 0) return -1;
    const int unten = f.y + f.h - 8, mitte = f.x + f.w / 2;
    const uint32_t grund = p.at(mitte, unten);
    int links = f.x, rechts = f.x + f.w - 1, oben = f.y;
    while (links < mitte && p.at(links, unten) != grund) ++links;
    while (rechts > mitte && p.at(rechts, unten) != grund) --rechts;
    /* the title bar ends at the first row mostly of the background */
    auto meist_grund = [&](int y) {
      int n = 0;
      for (int x = links; x <= rechts; ++x) n += p.at(x, y) == grund;
      return 2 * n > rechts - links + 1;
    };
    while (oben < unten && !meist_grund(oben)) ++oben;
    int tinte = links - 1;
    for (int y = oben; y <= unten; ++y) {
      for (int x = links; x <= rechts; ++x) {
        if (p.at(x, y) != grund) tinte = std::max(tinte, x);
      }
    }
    const double zelle = (rechts - links + 1) / 78.0;
    return (tinte - links + 1) / zelle;
  }

  /* The share of pixels alike inside the window `titel` of dump `vor`
  ** between snapshots a and b. */
  double gleich(const std::string& a, const std::string& b, const std::string& vor, const std::string& titel) const {
    const Rechteck f = fenster(vor + ".txt", titel);
    const zolm_test::Png pa = zolm_test::read_png(dir_ + "/" + a + ".png");
    const zolm_test::Png pb = zolm_test::read_png(dir_ + "/" + b + ".png");
    if (pa.w == 0 || pb.w != pa.w || pb.h != pa.h || f.w == 0) return 0;
    long same = 0;
    for (int y = f.y; y < f.y + f.h; ++y)
      for (int x = f.x; x < f.x + f.w; ++x) same += pa.at(x, y) == pb.at(x, y);
    return static_cast<double>(same) / (static_cast<double>(f.w) * f.h);
  }
};

/* The key overview (tasten), its statement list, the first statement in
** the viewer, PgDn twice to the next ones in the same window, Esc back to
** the list and Up twice to the first line again, Esc back to the key
** overview (tasten_nach): snapshots and dumps of the list before (vor) and
** after (nach) and of each statement (BREIT, KURZ, SYNTAX). */
const char* const kSkript =
    "key Alt+m\nkey Up\nkey f\ntype ZOOM.TEST\nkey Enter\n"
    "key F1\ndump tasten\nsnap tasten\nkey F3\ndump vor\nsnap vor\n"
    "key Enter\ndump BREIT\nsnap BREIT\n"
    "key PgDn\ndump KURZ\nsnap KURZ\n"
    "key PgDn\ndump SYNTAX\nsnap SYNTAX\n"
    "key Esc\nkey Up\nkey Up\ndump nach\nsnap nach\n"
    "key Esc\nsnap tasten_nach\nkey Esc\nkey Esc\nkey Esc\nquit\n";

/* Each help text is drawn as far as the first zoom step that fits its
** widest line into 77 columns lets it reach: BREIT at 0.7 (75 columns;
** 0.8 would take 82, 0.6 about 64), KURZ without zoom (70; 0.9 would
** shrink it to about 55), SYNTAX at 0.9 (66; without zoom it would run
** past the viewer's edge). With no zoom and with a configured zoom of 1.2
** alike, the list after the viewer is drawn as before it, and so is the
** key overview with its buttons. */
TEST_F(Anzeige, HelpTextFittedInto77ColumnsAndTheZoomPutBack) {
  const struct {
    const char* anweisung;
    double mindestens; /* columns the text reaches at least */
  } faelle[] = {{"BREIT", 70}, {"KURZ", 66}, {"SYNTAX", 62}};
  for (const char* zoom : {"0", "120"}) {
    SCOPED_TRACE(std::string("gr_fontwidth=") + zoom);
    vorbereiten(zoom);
    ASSERT_EQ(starten(kSkript), 0) << datei("stderr.txt");
    for (const auto& f : faelle) {
      const double b = textbreite(f.anweisung, std::string("Anweisung ") + f.anweisung);
      EXPECT_LE(b, 77.0) << f.anweisung;
      EXPECT_GT(b, f.mindestens) << f.anweisung;
    }
    EXPECT_EQ(gleich("vor", "nach", "vor", "Syntax"), 1.0) << "the list at the configured zoom again";
    /* the key overview covers the editor's window */
    EXPECT_EQ(gleich("tasten", "tasten_nach", "tasten", "Macro-Editor"), 1.0)
        << "the key overview and its buttons in their fonts again";
  }
}

}  // namespace
