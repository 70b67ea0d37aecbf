/*
** The configuration file and the setting lookups, without a window: where
** the file lies, the keys the write produces and their order, the two read
** steps with their conversions (old width factors, colours, gradients,
** look strings) and the clamping of values from foreign or old files, the
** profile statements and GET_DATA / GET_DATA$.
*/
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/buttonbar.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace zolm {
// These are declared by hand, so type and size must agree with the definitions. The 51 bytes hold
// 50 characters and the final zero, which is the limit SetUp passes to snprintf.
extern char font_prop_name[51];
extern char font_fest_name[51];
extern int breite_prozent;
}  // namespace zolm

namespace {

STRING text(const std::string& s) { return __konst(s.c_str()); }
// The length comes from len and not from a terminating zero; a null string gives an empty one.
std::string von(STRING s) { return s ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }

// The settings are globals that the read steps overwrite, so each test starts from the fixed
// values in SetUp, and many expectations are simply those values left unchanged. ZOLMINI points to
// a folder of the test's own, which keeps other configuration files out of play.
class Config : public ::testing::Test {
 protected:
  // One test calls this again for each of its cases, so it must stay repeatable within a test and
  // may not rely on running only once.
  void SetUp() override {
    dir_ = win::temp_directory() + "/zolm_cfg_" + std::to_string(win::current_process_id()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    win::make_directory(dir_);
    win::set_env("ZOLMINI", dir_);
    gr_noini = 0;
    // The cast only fits the type of the variable. The text is a literal and must not be written
    // through this pointer.
    gr_ini_filename = const_cast<char*>("");
    gr_sizemax = 0;
    gr_pixel_x = 560;
    gr_pixel_y = 480;
    // -999 is also what a position too far below the range is read as, for example
    // mainpos_x=-5000.
    gr_mainpos_x = gr_mainpos_y = -999;
    zolm::pixel_x_rest = 700;
    zolm::pixel_y_rest = 500;
    fonthoe_ini = fontbrei_ini = 0;
    gr_fontheight = 0;
    gr_fieldfont = 0;
    zolm::breite_prozent = 0;
    std::snprintf(zolm::font_prop_name, 51, "Arial");
    std::snprintf(zolm::font_fest_name, 51, "Courier New");
    zo_text_font = zo_select_font = 0;
    zo_field_style = 1;
    zo_select_style = 10;
    zolm_hilitemode = 7;
    zolm_tabcontrol = 1;
    vorschau_zoom = 100;
    zolm::icon_rand = 0;
    zolm::icon_grau = 1;
    // -1 in all three parts stands for no colour of one's own and is written to the file as
    // "-1,-1,-1". Number 4 belongs to the mark colour, 5 to hilite, 13 to select and 6 to the main
    // background.
    for (int n : {4, 5, 6, 7, 13}) __textcolor(n, -1, -1, -1);
    // Six colour parts are followed by the gradient mode, the same order as the seven numbers of
    // the main_gradient key.
    __textcolor2(21, -1, -1, -1, -1, -1, -1, 1);
    __textcolor2(22, -1, -1, -1, -1, -1, -1, 1);
    zolm::assign_text(zo_push_name, "ZOLM_TYPE_00;;;;;J", 18);
  }
  // Only the files directly in the folder are deleted here. A test that makes subfolders has to
  // remove them itself, or the folder is not empty and stays behind.
  void TearDown() override {
    for (const auto& e : win::find_files(dir_, "*")) win::remove_file(dir_ + "/" + e.name);
    win::remove_directory(dir_);
    win::unset_env("ZOLMINI");
    gr_ini_filename = programm_datei_;
  }
  // The program's own name is saved before the first SetUp replaces it, and each TearDown puts it
  // back for other suites in the same process.
  static void SetUpTestSuite() { programm_datei_ = gr_ini_filename; }
  static char* programm_datei_;

  std::string ini() const { return dir_ + "/zolmtest.ini"; }
  // Binary mode keeps the \r\n line ends visible to the comparisons. A file that does not exist
  // reads as empty text.
  std::string datei(const std::string& path) const {
    std::ifstream in(win::native_path(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream is closed at the end of the statement, so the content is complete on disk
  // before the next read step. Earlier content is replaced.
  void schreiben(const std::string& content) const { std::ofstream(win::native_path(ini()), std::ios::binary) << content; }
  // A missing key and a key without a value both give an empty string here, so this cannot tell
  // the two apart.
  std::string wert(const char* key) const {
    char buf[256] = {};
    win::GetPrivateProfileStringA("zolm", key, "", buf, sizeof buf, ini().c_str());
    return buf;
  }
  // The raw lines are read because a lookup by key would not show the order. Lines without = such
  // as section headings are passed over, and keys are collected from whatever section they stand
  // in.
  std::vector<std::string> schluessel() const {
    std::vector<std::string> out;
    std::istringstream in(datei(ini()));
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      size_t eq = l.find('=');
      if (eq != std::string::npos) out.push_back(l.substr(0, eq));
    }
    return out;
  }

  std::string dir_;
};

char* Config::programm_datei_ = nullptr;

TEST_F(Config, ANewFileListsEveryKeyInOrder) {
  ASSERT_EQ(__ini_schreiben(), 1);
  const std::string d = datei(ini());
  // A search backwards from position 0 can match only at the start, so this asks whether the file
  // begins with the text. The same form is used for the mixed file below.
  EXPECT_EQ(d.rfind("[zolm]\r\nversion=10.5\r\nsizemax=0\r\n", 0), 0u) << d;
  EXPECT_EQ(schluessel(),
            (std::vector<std::string>{"version", "sizemax", "mainpos_x", "mainpos_y", "mainsize_x", "mainsize_y",
                                      "pixel_x", "pixel_y", "pixel_x_rest", "pixel_y_rest", "font", "fontfixed",
                                      "fonthoe", "fontbrei", "gr_fontwidth", "gr_fontheight", "gr_fieldfont",
                                      "gr_fieldstyle", "gr_selectstyle", "gr_selectfont", "gr_textfont",
                                      "zolm_hilitemode", "zolm_pushbutton", "zolm_radiobutton", "zolm_checkbox",
                                      "gr_standard_color", "gr_zolm_standard", "gr_mark_backgroundcolor",
                                      "gr_hilite_backgroundcolor", "gr_select_backgroundcolor",
                                      "gr_main_backgroundcolor", "gr_window_backgroundcolor", "zolm_tabcontrol",
                                      "iconrand", "grayicons", "zoom", "main_gradient", "win_gradient"}));
  EXPECT_EQ(wert("pixel_x_rest"), "700");
  EXPECT_EQ(wert("font"), "Arial");
  EXPECT_EQ(wert("gr_mark_backgroundcolor"), "-1,-1,-1");
  EXPECT_EQ(wert("main_gradient"), "-1;-1;-1;-1;-1;-1;1");
  /* The file is replaced as a whole: no temporary file stays behind. */
  EXPECT_EQ(win::find_files(dir_, "*").size(), 1u);
  STRING name = __hinit(0);
  __get_ininame(name);
  EXPECT_EQ(von(name), dir_ + "/zolmtest.ini");
}

TEST_F(Config, KeysOfOthersStayAndKnownKeysKeepTheirPlace) {
  schreiben("[andere]\r\nx=1\r\n[zolm]\r\nzoom=80\r\nmein=1\r\n");
  __ini_lesen(2);
  EXPECT_EQ(vorschau_zoom, 80);
  // A value other than the 80 just read shows that the written number comes from the setting and
  // not from the old line.
  vorschau_zoom = 120;
  __ini_schreiben();
  const std::string d = datei(ini());
  // zoom is replaced where it stood, mein keeps its place behind it, and the keys that were
  // missing follow, beginning with version. The foreign section stays in front untouched.
  EXPECT_EQ(d.rfind("[andere]\r\nx=1\r\n[zolm]\r\nzoom=120\r\nmein=1\r\nversion=10.5\r\n", 0), 0u) << d;
}

// The places are tried from the strongest to the weakest, and each step takes away the one before:
// first ZOLMINI, then zolmini.ini, so that the current folder is reached last.
TEST_F(Config, WhereTheFileLies) {
  STRING name = __hinit(0);
  /* ZOLMINI with trailing blanks and without a final separator. */
  win::set_env("ZOLMINI", dir_ + "   ");
  __ini_lesen(1);
  __get_ininame(name);
  EXPECT_EQ(von(name), dir_ + "/zolmtest.ini");
  /* A name with a folder (backslash or drive colon) stands alone; a bare
  ** name lands in the folder. */
  gr_ini_filename = const_cast<char*>("C:\\andere\\prog.ini");
  // This name is only read and asked for. Writing would put a file outside the test folder, where
  // TearDown does not clean up.
  __ini_lesen(1);
  __get_ininame(name);
  EXPECT_EQ(von(name), "C:\\andere\\prog.ini");
  gr_ini_filename = const_cast<char*>("eigen.ini");
  __ini_schreiben();
  EXPECT_TRUE(win::file_exists(dir_ + "/eigen.ini"));
  gr_ini_filename = const_cast<char*>("");
  /* Without ZOLMINI: the key "path" of zolmini.ini in the Windows folder. */
  win::unset_env("ZOLMINI");
  // The variable moves the Windows folder into the test folder, so the bare name zolmini.ini in
  // the profile call below lands there too.
  win::set_env("ZOLM_WINDIR", dir_);
  win::make_directory(dir_ + "/sub");
  win::WritePrivateProfileStringA("zolm", "path", (dir_ + "/sub").c_str(), "zolmini.ini");
  __ini_schreiben();
  EXPECT_TRUE(win::file_exists(dir_ + "/sub/zolmtest.ini"));
  // The written file has to go before its folder, since only an empty folder can be removed.
  win::remove_file(dir_ + "/sub/zolmtest.ini");
  win::remove_directory(dir_ + "/sub");
  /* Neither: the current folder. */
  win::remove_file(dir_ + "/zolmini.ini");
  // The current folder belongs to the whole process. It is put back right after the write and
  // before the check, so a failed expectation cannot leave later tests in the wrong place.
  const std::string vorher = win::current_directory();
  win::make_directory(dir_ + "/cwd");
  win::change_directory(dir_ + "/cwd");
  __ini_schreiben();
  win::change_directory(vorher);
  EXPECT_TRUE(win::file_exists(dir_ + "/cwd/zolmtest.ini"));
  win::remove_file(dir_ + "/cwd/zolmtest.ini");
  win::remove_directory(dir_ + "/cwd");
  win::unset_env("ZOLM_WINDIR");
}

TEST_F(Config, OldWidthFactorsAreConvertedOnceAndClamped) {
  struct Fall {
    const char* version;  /* null: no version key */
    const char* breite;
    int prozent;           /* width factor afterwards */
    const char* im_file;   /* the key afterwards */
  } faelle[] = {
      {nullptr, "205", 100, "100"},   /* old base 1.05: 2.05 - 1.05 */
      {nullptr, "250", 145, "145"},   /* 2.5 - 1.05: the value is divided as a real */
      {nullptr, "299", 194, "194"},   /* not 2 - 1.05 as for every value 200..299 */
      {"10.5", "205", 205, "205"},    /* current file: taken as it is */
      {"0", "150", 45, "45"},         /* "0" is an old file too: 1.5 - 1.05 */
      {"0", "100", 0, "0"},           /* 1 - 1.05 has no meaning: the font's own width */
      {nullptr, "0", 0, "0"},         /* -104 has no meaning: the font's own width */
      {"10.5", "-40", 0, "-40"},      /* read clamped, the file left alone */
      {"10.5", "9000", 500, "9000"},
  };
  // In an old file the factor is the number less 105: 250 gives 145. A result below zero, as with
  // 100 or 0, becomes 0. A current file skips the subtraction and is only limited to 0..500.
  for (const Fall& f : faelle) {
    std::string c = "[zolm]\r\n";
    if (f.version) c += std::string("version=") + f.version + "\r\n";
    c += std::string("gr_fontwidth=") + f.breite + "\r\n";
    schreiben(c);
    // No case expects 7, so a read step that leaves the factor alone is noticed.
    zolm::breite_prozent = 7;
    __ini_lesen(1);
    EXPECT_EQ(zolm::breite_prozent, f.prozent) << f.breite;
    // A converted number must also reach the file, whereas a clamped one must not: 9000 acts as
    // 500 but remains 9000 in the file.
    EXPECT_EQ(wert("gr_fontwidth"), f.im_file) << f.breite;
  }
  zolm::breite_prozent = 0;
  EXPECT_EQ(von(__get_data_str(text("FONTWIDTH"))), "0");
  // The setting counts in percent while the program sees the factor itself, so 105 is reported as
  // 1.05.
  zolm::breite_prozent = 105;
  EXPECT_EQ(von(__get_data_str(text("FONTWIDTH"))), "1.05");
}

TEST_F(Config, ColoursAndGradients) {
  // The colours cover the short and the faulty forms. One number serves all three parts, with two
  // the third repeats the first, and parts out of range are limited to -1..255, so 300,-5,7
  // becomes 255,-1,7.
  schreiben(
      "[zolm]\r\ngr_mark_backgroundcolor=200\r\ngr_hilite_backgroundcolor=10,20\r\n"
      "gr_select_backgroundcolor=1,2,3\r\ngr_main_backgroundcolor=300,-5,7\r\n"
      "main_gradient=255;0;0\r\nwin_gradient=1;2;3;4;5;6;9\r\n");
  __ini_lesen(1);
  int c[3];
  // The result is copied into a vector because each call overwrites the shared array c.
  auto farbe = [&](int n) {
    zolm::farbeinstellung(n, c);
    return std::vector<int>{c[0], c[1], c[2]};
  };
  EXPECT_EQ(farbe(4), (std::vector<int>{200, 200, 200}));
  EXPECT_EQ(farbe(5), (std::vector<int>{10, 20, 10}));
  EXPECT_EQ(farbe(13), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(farbe(6), (std::vector<int>{255, -1, 7}));
  EXPECT_EQ(farbe(7), (std::vector<int>{-1, -1, -1}));
  // The background colours are checked after step 1, the gradients only after step 2.
  __ini_lesen(2);
  EXPECT_EQ(von(__get_data_str(text("MAIN_GRADIENTCOLOR1"))), "255;0;0");
  // Only three of the seven numbers are given, so the second colour and the mode are filled with
  // 0, not with the -1 and 1 that SetUp had set.
  EXPECT_EQ(von(__get_data_str(text("MAIN_GRADIENTCOLOR2"))), "0;0;0");
  EXPECT_EQ(__get_data(text("MAIN_GRADIENTRICHTUNG")), 0);
  EXPECT_EQ(von(__get_data_str(text("WINDOW_GRADIENTCOLOR2"))), "4;5;6");
  EXPECT_EQ(__get_data(text("WINDOW_GRADIENTRICHTUNG")), 0); /* 9 is no gradient mode */
  /* An absent gradient key switches only red1 off. */
  schreiben("[zolm]\r\n");
  // The other numbers of the previous read survive: 1;2;3;4;5;6 becomes -1;2;3;4;5;6, and the mode
  // stays at the 0 that replaced the 9.
  __ini_lesen(2);
  EXPECT_EQ(von(__get_data_str(text("WINDOW_GRADIENTCOLOR1"))), "-1;2;3");
  __ini_schreiben();
  EXPECT_EQ(wert("win_gradient"), "-1;2;3;4;5;6;0");
  // The file no longer held this key, so the value comes from the setting and shows the limited
  // parts, not the original 300 and -5.
  EXPECT_EQ(wert("gr_main_backgroundcolor"), "255,-1,7");
}

TEST_F(Config, LookStringsAndStandard) {
  schreiben("[zolm]\r\nzolm_pushbutton=<standard>\r\nzolm_radiobutton=ZOLM_TYPE_03\r\n");
  // <standard> is a word of the file only. Reading does not keep it as the name of a look, and
  // writing produces it again.
  __ini_lesen(2);
  EXPECT_EQ(von(zo_push_name), "");
  EXPECT_EQ(von(zo_radio_name), "ZOLM_TYPE_03");
  // The length of 15 takes in the three trailing blanks, which must not reach the file.
  zolm::assign_text(zo_check_name, "ZOLM_TYPE_01   ", 15);
  __ini_schreiben();
  EXPECT_EQ(wert("zolm_pushbutton"), "<standard>");
  EXPECT_EQ(wert("zolm_checkbox"), "ZOLM_TYPE_01");
}

TEST_F(Config, ShowStateDecidesWhichSizeKeysAreRead) {
  schreiben("[zolm]\r\nsizemax=1\r\npixel_x=900\r\npixel_y=700\r\nmainpos_x=12\r\n");
  // With sizemax=1 the stored 900 and 700 are passed over and the sizes from SetUp remain, but the
  // position is still taken.
  __ini_lesen(1);
  EXPECT_EQ(gr_sizemax, 1);
  EXPECT_EQ(gr_pixel_x, 560);
  EXPECT_EQ(gr_pixel_y, 480);
  EXPECT_EQ(gr_mainpos_x, 12);
  /* A program generated to start minimised stays so. */
  gr_sizemax = 2;
  schreiben("[zolm]\r\nsizemax=0\r\npixel_x=900\r\n");
  __ini_lesen(1);
  EXPECT_EQ(gr_sizemax, 2);
  EXPECT_EQ(gr_pixel_x, 900);
}

TEST_F(Config, ValuesAreClampedToWhatTheirSettingsHold) {
  struct Fall {
    const char* key;
    const char* value;
    // The read step that handles the key; the other step would leave the setting at its start
    // value.
    int mode;
    int* setting;
    int expect;
  } faelle[] = {
      {"sizemax", "5", 1, &gr_sizemax, 0},
      {"pixel_x", "0", 1, &gr_pixel_x, 10},
      {"pixel_y", "-300", 1, &gr_pixel_y, 10},
      {"pixel_x", "4294967396", 1, &gr_pixel_x, 32767}, /* beyond an int: not 100 */
      {"mainpos_y", "-4294967296", 1, &gr_mainpos_y, -999},
      {"mainpos_x", "-5000", 1, &gr_mainpos_x, -999},
      {"pixel_x_rest", "99999", 1, &zolm::pixel_x_rest, 32767},
      {"fonthoe", "-5", 1, &fonthoe_ini, 0},
      {"fontbrei", "9999", 1, &fontbrei_ini, 255},
      {"gr_fontheight", "-3", 1, &gr_fontheight, 0},
      {"gr_fieldfont", "12", 1, &gr_fieldfont, 0},
      {"zolm_tabcontrol", "9", 1, &zolm_tabcontrol, 1},
      {"iconrand", "3", 1, &zolm::icon_rand, 1},
      {"grayicons", "7", 1, &zolm::icon_grau, 1},
      {"gr_textfont", "9", 2, &zo_text_font, 0},
      {"gr_fieldstyle", "15", 2, &zo_field_style, 0},
      {"gr_selectstyle", "-1", 2, &zo_select_style, 0},
      {"zolm_hilitemode", "9", 2, &zolm_hilitemode, 0},
      {"zoom", "0", 2, &vorschau_zoom, 100},
      {"zoom", "5000", 2, &vorschau_zoom, 1000},
      {"gr_selectstyle", "12", 2, &zo_select_style, 12},
      {"grayicons", "2", 1, &zolm::icon_grau, 2},
  };
  // Two rules are mixed in the table. Sizes and zoom above the range go to the nearest limit, such
  // as zoom 5000 to 1000, whereas an unknown choice falls back to a fixed value: gr_fieldstyle 15
  // gives 0 although the setting started at 1. Cut to 32 bits, -4294967296 would turn into
  // position 0 instead of -999.
  for (const Fall& f : faelle) {
    // Every case starts from the same values again, so a limit left by one row cannot pass for the
    // result of the next.
    SetUp();
    // The current version number keeps the file from being treated as an old one.
    schreiben(std::string("[zolm]\r\nversion=10.5\r\n") + f.key + "=" + f.value + "\r\n");
    __ini_lesen(f.mode);
    EXPECT_EQ(*f.setting, f.expect) << f.key << "=" << f.value;
  }
}

TEST_F(Config, NoIniReadsAndWritesNothing) {
  schreiben("[zolm]\r\nzoom=80\r\n");
  gr_noini = 1;
  __ini_lesen(2);
  EXPECT_EQ(vorschau_zoom, 100);
  // The file is removed first, so its presence after the write step could only mean that the step
  // wrote it.
  win::remove_file(ini());
  __ini_schreiben();
  EXPECT_FALSE(win::file_exists(ini()));
  // SetUp clears the flag only for this suite; other suites in the process would otherwise run
  // without their configuration.
  gr_noini = 0;
}

TEST_F(Config, ProfileStatements) {
  const std::string f = dir_ + "/p.ini";
  __writeprofilestring(text(f), text("s"), text("k"), text("wert"));
  __writeprofilestring(text(f), text("s"), text("j"), text("2"));
  STRING r = __minit(0, 1);
  /* The result's length is the room offered: none gives nothing. */
  __getprofilestring(text(f), text("s"), text("k"), r);
  EXPECT_EQ(von(r), "");
  // Three blanks offer room for three characters, but one place goes to the terminating zero, so
  // "wert" is cut to "we".
  zolm::assign_text(r, "   ", 3);
  __getprofilestring(text(f), text("s"), text("k"), r);
  EXPECT_EQ(von(r), "we");
  // The read shortens the result to what it found, and that length would be the room for the next
  // call. It is therefore filled up to 40 again before every read.
  zolm::assign_text(r, std::string(40, ' ').c_str(), 40);
  __getprofilestring(text(f), text("s"), text("k"), r);
  EXPECT_EQ(von(r), "wert");
  zolm::assign_text(r, std::string(40, ' ').c_str(), 40);
  // Without a key the statement lists the key names of the section, separated by \x01 and with
  // none after the last.
  __getprofilestring(text(f), text("s"), text(""), r);
  EXPECT_EQ(von(r), "k\x01j");
  zolm::assign_text(r, std::string(40, ' ').c_str(), 40);
  __getprofilestring(text(f), text("s"), text("fehlt"), r);
  EXPECT_EQ(von(r), "");
  /* An empty value removes the key, an empty key the section. */
  __writeprofilestring(text(f), text("s"), text("k"), text(""));
  zolm::assign_text(r, std::string(40, ' ').c_str(), 40);
  __getprofilestring(text(f), text("s"), text(""), r);
  EXPECT_EQ(von(r), "j");
  // j was still there, so the empty list afterwards shows that the whole section is gone.
  __writeprofilestring(text(f), text("s"), text(""), text(""));
  zolm::assign_text(r, std::string(40, ' ').c_str(), 40);
  __getprofilestring(text(f), text("s"), text(""), r);
  EXPECT_EQ(von(r), "");
}

TEST_F(Config, GetDataNames) {
  // The numbers differ from one another and from SetUp's values, so a name that is tied to the
  // wrong setting is noticed.
  zo_text_font = 3;
  gr_fieldfont = 5;
  zo_field_style = 12;
  EXPECT_EQ(__get_data(text("TEXTFONT")), 3);
  EXPECT_EQ(__get_data(text("FIELDFONT")), 5);
  EXPECT_EQ(__get_data(text("FIELDSTYLE")), 12);
  EXPECT_EQ(__get_data(text("SELECTSTYLE")), 10);
  EXPECT_EQ(__get_data(text("fieldfont")), -9999); /* the lookup compares exactly */
  // An unknown name gives -9999 from the numeric lookup and an empty string from the text lookup;
  // neither stops the program.
  EXPECT_EQ(__get_data(text("NICHTS")), -9999);
  EXPECT_EQ(von(__get_data_str(text("PROPFONT"))), "Arial");
  EXPECT_EQ(von(__get_data_str(text("FIXEDFONT"))), "Courier New");
  EXPECT_EQ(von(__get_data_str(text("FIXEDFONTWIDTH"))), "1");
  EXPECT_EQ(von(__get_data_str(text("NICHTS"))), "");
}

}  // namespace
