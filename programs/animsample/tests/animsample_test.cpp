/*
** The animation sample animsample, driven headless: the buttons start and
** stop the bird's film (its picture changes between two snaps while it
** runs and stands still, gone, once it is stopped, the buttons following
** the film), a missing picture is reported ("Fehler 7500") and leaves the
** buttons as they were, and the test program filmprob shows what
** PLAY_PICTURES answers for the seventeenth film and for stops by other
** arguments.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/testsupport/peers.h"
#include "testsupport/pictures.h"

using namespace zolm_peers;

namespace {

class AnimSample : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = new_folder("animsample"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /* The films' pictures in the program's folder. */
  void pictures() {
    for (const auto& e : std::filesystem::directory_iterator(ZOLM_SOURCE_DIR "/resources/pictures/animsample"))
      std::filesystem::copy_file(e.path(), dir_ + "/" + e.path().filename().string());
  }
  int run(const std::string& program, const std::string& script) {
    std::ofstream(dir_ + "/script.txt") << script;
    return finish(start(program, dir_, "script.txt"));
  }
  std::string dump(const std::string& name) { return read_file(dir_ + "/" + name + ".txt"); }
  zolm_test::Png snap(const std::string& name) { return zolm_test::read_png(dir_ + "/" + name + ".png"); }

  /* The dump line of a drawn button. */
  static std::string button(const std::string& dump, int id) {
    const std::string k = "drawn id " + std::to_string(id) + " ";
    const size_t p = dump.find(k);
    return p == std::string::npos ? "<no button>" : dump.substr(p, dump.find('\n', p) - p);
  }
  static bool disabled(const std::string& line) { return line.find(" disabled") != std::string::npos; }

  /* Pixels near the bird's sky blue (the JPEG keeps it within a few steps). */
  static int sky(const zolm_test::Png& p) {
    int n = 0;
    for (uint32_t v : p.px) {
      const int r = v >> 16, g = (v >> 8) & 255, b = v & 255;
      n += std::abs(r - 176) < 8 && std::abs(g - 216) < 8 && std::abs(b - 240) < 8;
    }
    return n;
  }

  std::string dir_;
};

TEST_F(AnimSample, TheButtonsStartAndStopTheBirdsFilm) {
  pictures();
  ASSERT_EQ(run(ANIMSAMPLE,
                "dump vorher\n"
                "key Enter\n"
                "snap lauf1\nwait 200\nsnap lauf2\nwait 200\nsnap lauf3\nwait 200\nsnap lauf4\n"
                "dump lauf\n"
                "key Enter\n"
                "snap halt1\nwait 400\nsnap halt2\n"
                "dump halt\n"
                "quit\n"),
            0);
  const std::string vorher = dump("vorher"), lauf = dump("lauf"), halt = dump("halt");
  EXPECT_FALSE(disabled(button(vorher, 6001))) << button(vorher, 6001);
  EXPECT_TRUE(disabled(button(vorher, 6002))) << button(vorher, 6002);
  EXPECT_TRUE(disabled(button(lauf, 6001))) << "a running film: its start button is disabled";
  EXPECT_FALSE(disabled(button(lauf, 6002)));
  EXPECT_NE(button(lauf, 6002).find(" focus"), std::string::npos) << "the input goes to its stop button";
  EXPECT_FALSE(disabled(button(lauf, 6003))) << "the ball's film is not running";
  EXPECT_FALSE(disabled(button(halt, 6001)));
  EXPECT_TRUE(disabled(button(halt, 6002)));

  const zolm_test::Png l1 = snap("lauf1"), l2 = snap("lauf2"), l3 = snap("lauf3"), l4 = snap("lauf4");
  ASSERT_GT(l1.w, 0);
  EXPECT_GT(sky(l1), 3000) << "the bird's first picture shows at once";
  EXPECT_TRUE(!(l1 == l2) || !(l1 == l3) || !(l1 == l4)) << "the picture changes while the film runs";
  const zolm_test::Png h1 = snap("halt1"), h2 = snap("halt2");
  EXPECT_TRUE(h1 == h2) << "a stopped film stands still";
  EXPECT_LT(sky(h1), 50) << "and its picture is gone";
}

TEST_F(AnimSample, AMissingPictureIsReportedAndNoFilmRuns) {
  ASSERT_EQ(run(ANIMSAMPLE, "key Enter\ndump fehler\nkey Enter\ndump danach\nquit\n"), 0);
  const std::string fehler = dump("fehler"), danach = dump("danach");
  EXPECT_NE(fehler.find("|      Fehler 7500   |"), std::string::npos) << fehler;
  EXPECT_FALSE(disabled(button(danach, 6001))) << "no film runs: start stays enabled";
  EXPECT_TRUE(disabled(button(danach, 6002))) << "and stop disabled";
  EXPECT_NE(button(danach, 6001).find(" focus"), std::string::npos) << button(danach, 6001);
}

TEST_F(AnimSample, SixteenFilmsRunAtOnceAndAStopNeedsTheStartsArguments) {
  pictures();
  ASSERT_EQ(run(FILMPROB, "key Enter\ndump probe\nquit\n"), 0);
  /* sixteen starts, the seventeenth without a slot; stops with another
  ** interval and with the list in other letters find no film, the stop
  ** with the start's arguments does; a list ending in ";" names a missing
  ** picture */
  EXPECT_NE(dump("probe").find("message \" 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -2 / -1 -1 0 7500\""), std::string::npos)
      << dump("probe");
}

}  // namespace
