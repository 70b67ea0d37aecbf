/*
** Report management as a user runs it: zolmgen headless under a script,
** "Report" -> "Verwalten Report-Beschreibungen" on a working directory
** whose name is drawn much wider than its characters count. A click on the
** drawn directory in row 1 opens the change of the working directory, also
** right of the directory's length; a click right of the drawn text does
** nothing.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "testsupport/pictures.h"
#include "workbench/testsupport/werkbank.h"

namespace {

/* The number after `wort` in the text, from position ab on. */
int zahl_nach(const std::string& d, const std::string& wort, size_t ab = 0) {
  const size_t a = d.find(wort, ab);
  return a == std::string::npos ? 0 : std::atoi(d.c_str() + a + wort.size());
}

/* The main window's text grid on the screen, from a dump: the grid fills
** the client area between the key bar and the status line. */
struct Raster {
  int links = 0, oben = 0;
  double zeilenhoehe = 0, spaltenbreite = 0;

  explicit Raster(const std::string& d) {
    const size_t c = d.find(" client ");
    const int breite = std::atoi(d.c_str() + c + 8), hoehe = std::atoi(d.c_str() + d.find('x', c + 8) + 1);
    const size_t s = d.find("statusline x ");
    links = zahl_nach(d, "statusline x ");
    const int sy = zahl_nach(d, " y ", s), sh = zahl_nach(d, " h ", s);
    const int leiste = zahl_nach(d, "buttonbar height ");
    zeilenhoehe = static_cast<double>(hoehe - leiste - sh) / zahl_nach(d, " rows ");
    spaltenbreite = static_cast<double>(breite) / zahl_nach(d, " columns ");
    oben = sy + sh - hoehe + leiste;
  }
  /* The pixel at a fractional place of cell (row, column), 0.5 its middle. */
  int x(double spalte) const { return static_cast<int>(links + (spalte - 1) * spaltenbreite); }
  int y(double zeile) const { return static_cast<int>(oben + (zeile - 1) * zeilenhoehe); }
  std::string punkt(double zeile, double spalte) const {
    return std::to_string(x(spalte)) + " " + std::to_string(y(zeile));
  }
};

class Berichtsverwaltung : public zolm_wb::Werkbank {
 protected:
  /* The sample's libraries copied into a working directory of W's, which
  ** the parameter file names from now on: its path. */
  std::string breites_verzeichnis() {
    const size_t w = std::min<size_t>(20, 64 - (dir_.size() + 2));
    const std::string v = dir_ + "/" + std::string(w, 'W') + "/";
    std::filesystem::create_directories(v);
    for (const auto& e : std::filesystem::directory_iterator(arbeit_)) {
      std::filesystem::copy(e.path(), v + e.path().filename().string());
    }
    parameter(2, v);
    return v;
  }
};

const char* const kOeffnen = "key Alt+r\nkey Enter\n";
const char* const kEnde = "key Esc\nkey Esc\nkey Esc\nquit\n";

TEST_F(Berichtsverwaltung, AClickOnTheDrawnWorkingDirectoryChangesIt) {
  const std::string v = breites_verzeichnis();
  const int laenge = static_cast<int>(v.size());
  ASSERT_EQ(starten(std::string(kOeffnen) + "dump maske\nsnap maske\n" + kEnde), 0) << datei("stderr.txt");
  const std::string maske = datei("maske.txt");
  ASSERT_NE(maske.find("| " + v + " "), std::string::npos) << maske;
  const Raster r(maske);

  /* the drawn text: its background colour, found in row 1 at column 2,
  ** up to its rightmost pixel in that row */
  const zolm_test::Png bild = zolm_test::read_png(dir_ + "/maske.png");
  ASSERT_GT(bild.w, 0);
  const int y = r.y(1.5), x0 = r.x(2) + 1;
  uint32_t grund = 0;
  for (int yy = r.y(1); yy < r.y(2) && grund == 0; ++yy) {
    if (bild.at(x0, yy) == bild.at(x0 + 1, yy) && bild.at(x0, yy) != bild.at(r.x(1) + 1, yy)) grund = bild.at(x0, yy);
  }
  ASSERT_NE(grund, 0u) << "no text drawn at column 2 of row 1";
  int x_ende = x0;
  for (int x = x0; x < bild.w; ++x) {
    for (int yy = r.y(1); yy < r.y(2); ++yy) x_ende = bild.at(x, yy) == grund ? x : x_ende;
  }
  const double gezeichnet = (x_ende + 1 - r.x(2)) / r.spaltenbreite;
  ASSERT_GT(gezeichnet, laenge + 2) << "the directory is drawn no wider than its " << laenge << " characters";

  /* the middle of the column right after the directory's length: on the
  ** drawn text; then two columns right of the drawn text's end */
  const std::string auf_text = r.punkt(1.5, laenge + 2.5);
  const std::string daneben = std::to_string(x_ende + static_cast<int>(2.5 * r.spaltenbreite)) + " " + std::to_string(y);
  ASSERT_EQ(starten(std::string(kOeffnen) + "click " + daneben + "\ndump daneben\nclick " + auf_text +
                    "\ndump pfad\nkey Esc\ndump zurueck\n" + kEnde),
            0)
      << datei("stderr.txt");
  EXPECT_EQ(datei("daneben.txt").find("Ändern aktuellen Pfad"), std::string::npos) << datei("daneben.txt");
  EXPECT_NE(datei("daneben.txt").find("Verwalten Report-Beschreibungen"), std::string::npos) << datei("daneben.txt");
  EXPECT_NE(datei("pfad.txt").find("Ändern aktuellen Pfad"), std::string::npos) << datei("pfad.txt");
  EXPECT_NE(datei("pfad.txt").find("Daten-Pfad"), std::string::npos) << datei("pfad.txt");
  EXPECT_EQ(datei("zurueck.txt").find("Ändern aktuellen Pfad"), std::string::npos) << datei("zurueck.txt");
  EXPECT_NE(datei("zurueck.txt").find("| " + v + " "), std::string::npos) << datei("zurueck.txt");
}

}  // namespace
