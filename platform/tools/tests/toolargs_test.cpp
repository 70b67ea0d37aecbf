/*
** The build-tool stand-ins given what they cannot take: a folder or a
** missing file where a script, batch or resource script belongs. Each
** names it and fails with its exit status; none reports success or writes
** its output; nor when the file system is full. And what zolm-batch shows
** of a batch, in UTF-8.
*/
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel.h"

namespace {

class ToolArguments : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = win::temp_directory() + "/zolm_toolargs_" + std::to_string(win::current_process_id()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/ordner");
    std::filesystem::create_directories(dir_ + "/ordner.bat");
    std::filesystem::create_directories(dir_ + "/ordner.rc");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /* The tool with these arguments (no blanks in them) in the test's
  ** folder: its exit status and what it wrote to stderr (or stdout). */
  int start(const std::vector<std::string>& argv, std::string* err, bool standard_output = false) {
    std::string befehl = "cd " + dir_ + " &&";
    for (const std::string& a : argv) befehl += " " + a;
    std::FILE* p = popen((befehl + (standard_output ? " 2>/dev/null" : " 2>&1 >/dev/null")).c_str(), "r");
    if (!p) return -1;
    char b[512];
    for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) err->append(b, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string dir_;
};

TEST_F(ToolArguments, AFolderOrMissingFileIsNamedAndFails) {
  struct Case {
    std::vector<std::string> argv;
    int rc;
    const char* message;
    const char* not_written;
  } cases[] = {
      {{ZOLM_BATCH, "ordner.bat"}, 2, "ordner.bat cannot be read", nullptr},
      {{ZOLM_BATCH, "ordner"}, 2, "ordner cannot be read", nullptr},
      {{ZOLM_BATCH, "fehlt.bat"}, 2, "fehlt.bat cannot be read", nullptr},
      {{ZOLM_RC, "-foordner.res", "ordner.rc"}, 1, "cannot open ordner.rc", "ordner.res"},
      {{ZOLM_RC, "-fofehlt.res", "fehlt.rc"}, 1, "cannot open fehlt.rc", "fehlt.res"},
      {{ZOLM_DLGLIB, "-fozolmdnte.dll", "ordner.rc"}, 1, "cannot open ordner.rc", "zolmdnte.dll"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(start(c.argv, &err), c.rc) << c.argv[1] << ": " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.argv[1] << ": " << err;
    if (c.not_written) {
      EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + c.not_written)) << c.argv[1];
    }
  }
}

/* A file system that takes no more (`ulimit -f 1`: 1024 bytes a file): the
** resource compiler's object and the dialog library are not written, the
** tool names the failure and fails instead of being ended by the system,
** and an old dialog library stays as it was. */
TEST_F(ToolArguments, AFullFileSystemIsNamedAndFails) {
  std::string dialoge;
  for (int i = 0; i < 40; ++i)
    dialoge += "H_" + std::to_string(i) + " DIALOG\nDIALOG 0, 0, 80, 20\nCAPTION \"Konto\"\nBEGIN\n LTEXT \"Nr.\", -1, 2, 2, 20, 8\nEND\n";
  std::FILE* f = std::fopen((dir_ + "/dialoge.rc").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(dialoge.c_str(), f);
  std::fclose(f);
  f = std::fopen((dir_ + "/zolmdnte.dll").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("alt", f);
  std::fclose(f);
  struct Case {
    std::vector<std::string> argv;
    const char* message;
  } cases[] = {
      {{"ulimit", "-f", "1", "&&", ZOLM_RC, "-fodialoge.res", "dialoge.rc"}, "File too large"},
      {{"ulimit", "-f", "1", "&&", ZOLM_DLGLIB, "-fozolmdnte.dll", "dialoge.rc"}, "cannot write zolmdnte.dll"},
  };
  for (const Case& c : cases) {
    std::string err;
    const int rc = start(c.argv, &err);
    EXPECT_TRUE(rc > 0 && rc < 128) << c.argv[4] << ": " << rc << " " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.argv[4] << ": " << err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/dialoge.res"));
  std::string alt;
  f = std::fopen((dir_ + "/zolmdnte.dll").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char b[16] = {};
  alt.append(b, std::fread(b, 1, sizeof b, f));
  std::fclose(f);
  EXPECT_EQ(alt, "alt");
}

/* --help shows the usage on the standard output and succeeds. */
TEST_F(ToolArguments, HelpShowsTheUsage) {
  for (const char* tool : {ZOLM_BATCH, ZOLM_DLGLIB}) {
    std::string out;
    EXPECT_EQ(start({tool, "--help"}, &out, true), 0) << tool << ": " << out;
    EXPECT_EQ(out.rfind("usage: ", 0), 0u) << tool << ": " << out;
  }
}

/* zolm-batch without its one file, or with two, says which and runs
** nothing. */
TEST_F(ToolArguments, BatchNamesAWrongCommandLine) {
  struct Case {
    std::vector<std::string> argv;
    const char* error;
  } cases[] = {
      {{ZOLM_BATCH}, "zolm-batch: no batch file named\nusage: "},
      {{ZOLM_BATCH, "a.bat", "b.bat"}, "zolm-batch: one batch file only\nusage: "},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(start(c.argv, &err), 2) << err;
    EXPECT_EQ(err, std::string(c.error) + "zolm-batch FILE   (FILE.bat: batch lines; any other FILE: /bin/sh)\n");
  }
}

/* A batch as the generator writes it is code page 850: the lines it shows
** (echoed commands, echo and pause texts) reach the terminal as UTF-8; the
** batch's own name comes from the shell in UTF-8. */
TEST_F(ToolArguments, BatchLinesAreShownInUtf8) {
  std::FILE* f = std::fopen((dir_ + "/anzeige.bat").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("rem Gr\x81\xe1" "e\r\necho Gr\x81\xe1" "e\r\n@pause --FEHLER-- \x84\r\n", f);
  std::fclose(f);
  std::string out;
  EXPECT_EQ(start({ZOLM_BATCH, "anzeige.bat"}, &out, true), 0) << out;
  EXPECT_EQ(out, "> rem Grüße\n> echo Grüße\nGrüße\n--FEHLER-- ä\n");
  /* a batch and a script whose names have umlauts, named from the shell */
  std::rename((dir_ + "/anzeige.bat").c_str(), (dir_ + "/Grüße.bat").c_str());
  out.clear();
  EXPECT_EQ(start({ZOLM_BATCH, "Grüße.bat"}, &out, true), 0) << out;
  EXPECT_EQ(out, "> rem Grüße\n> echo Grüße\nGrüße\n--FEHLER-- ä\n");
  f = std::fopen((dir_ + "/Größe.sh").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("echo sh\n", f);
  std::fclose(f);
  out.clear();
  EXPECT_EQ(start({ZOLM_BATCH, "Größe.sh"}, &out, true), 0) << out;
  EXPECT_EQ(out, "sh\n");
}

/* The error output is redirected as the command interpreter does it:
** "2>&1" sends it where the output goes at that point, "2>FILE" into a
** file, "1>&2" the output onto the error output; none of these is a file
** name. A handle the runner has none of refuses its line. */
TEST_F(ToolArguments, ErrorOutputRedirectionsAreNoFileNames) {
  std::FILE* f = std::fopen((dir_ + "/fehler.bat").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("@echo off\r\n"
             "echo e 2>&1\r\n"
             "sh -c \"echo fehler >&2; echo normal\" >beide.txt 2>&1\r\n"
             "sh -c \"echo nur-fehler >&2; echo zur-konsole\" 2>fehler.txt\r\n"
             "sh -c \"echo davor >&2\" 2>>fehler.txt\r\n"
             "sh -c \"echo umgelenkt\" 1>&2\r\n"
             "sh -c \"echo zuerst >&2\" 2>&1 >spaeter.txt\r\n"
             "echo drei 3>x.txt\r\n"
             "echo weiter\r\n", f);
  std::fclose(f);
  std::string out;
  EXPECT_EQ(start({ZOLM_BATCH, "fehler.bat"}, &out, true), 1) << out;
  EXPECT_EQ(out, "e \nzur-konsole\nzuerst\nweiter\n");
  out.clear();
  start({ZOLM_BATCH, "fehler.bat"}, &out);
  EXPECT_EQ(out, "umgelenkt\nzolm-batch: fehler.bat: line 8: the redirection 3>x.txt is not supported; the line is "
                 "not run\n");
  auto inhalt = [&](const char* name) {
    std::FILE* g = std::fopen((dir_ + "/" + name).c_str(), "rb");
    if (!g) return std::string("(none)");
    char b[200] = {0};
    const size_t n = std::fread(b, 1, sizeof b - 1, g);
    std::fclose(g);
    return std::string(b, n);
  };
  EXPECT_EQ(inhalt("beide.txt"), "fehler\nnormal\n");
  EXPECT_EQ(inhalt("fehler.txt"), "nur-fehler\ndavor\n");
  EXPECT_EQ(inhalt("spaeter.txt"), "");
  for (const char* kein : {"&1", "&2", "x.txt", "1", "2"}) EXPECT_EQ(inhalt(kein), "(none)") << kein;
}

/* echo and pause write into the file their line redirects them to (">"
** empties it, ">>" appends, "nul" swallows), in the batch's own bytes with
** CR LF; quoted names with blanks and umlauts are files of the batch's
** folder. */
TEST_F(ToolArguments, EchoAndPauseFollowTheirRedirections) {
  std::FILE* f = std::fopen((dir_ + "/umleiten.bat").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("@echo off\r\necho alt > \"Aus \x8e.txt\"\r\necho Gr\x81\xe1" "e > \"Aus \x8e.txt\"\r\n"
             "echo zwei>>\"Aus \x8e.txt\"\r\npause --FEHLER-- >>\"Aus \x8e.txt\"\r\necho weg >nul\r\n"
             "echo sichtbar\r\n", f);
  std::fclose(f);
  std::string out;
  EXPECT_EQ(start({ZOLM_BATCH, "umleiten.bat"}, &out, true), 0) << out;
  EXPECT_EQ(out, "sichtbar\n");
  std::FILE* g = std::fopen((dir_ + "/Aus Ä.txt").c_str(), "rb");
  ASSERT_NE(g, nullptr);
  char b[200] = {0};
  const size_t n = std::fread(b, 1, sizeof b - 1, g);
  std::fclose(g);
  EXPECT_EQ(std::string(b, n), "Gr\x81\xe1" "e \r\nzwei\r\n--FEHLER-- \r\n");
  /* a file that cannot be written: named, the command not run, the batch
  ** fails (and goes on) */
  f = std::fopen((dir_ + "/fehlt.bat").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("@echo off\r\necho verloren > \"fehlt\\aus.txt\"\r\ncl /? >fehlt\\cl.txt\r\necho weiter\r\n", f);
  std::fclose(f);
  out.clear();
  EXPECT_EQ(start({ZOLM_BATCH, "fehlt.bat"}, &out, true), 1) << out;
  EXPECT_EQ(out, "weiter\n");
  out.clear();
  start({ZOLM_BATCH, "fehlt.bat"}, &out);
  EXPECT_EQ(out, "zolm-batch: fehlt.bat: line 2: fehlt\\aus.txt cannot be written\n"
                 "zolm-batch: fehlt.bat: line 3: fehlt\\cl.txt cannot be written\n");
}

namespace {

void schreiben(const std::string& pfad, const std::string& text) {
  std::FILE* f = std::fopen(pfad.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace

/* zolm-batch ends with 0, 1 or 2 and nothing else: "exit N" and a call
** nested too deep are failures (1); a line that grows past the
** interpreter's 8191 characters (a variable doubled again and again) is
** named with its place and fails, and the batch goes on with bounded
** memory. */
TEST_F(ToolArguments, BatchStatusesAndLimits) {
  std::string verdoppeln = "@set A=0123456789\r\n";
  for (int i = 0; i < 20; ++i) verdoppeln += "@set A=%A%%A%\r\n";
  struct Fall {
    const char* was;
    std::string text;
    int rc;
    const char* meldung;
  } faelle[] = {
      {"exit 3", "@echo off\r\nexit 3\r\necho nicht\r\n", 1, nullptr},
      {"exit 0", "@echo off\r\nexit 0\r\n", 0, nullptr},
      {"exit 0 after a failure", "@echo off\r\nfalse\r\nexit 0\r\n", 1, nullptr},
      {"exit in a called batch", "@echo off\r\ncall ende.bat\r\necho nicht\r\n", 1, nullptr},
      {"calls nested too deep", "@echo off\r\ncall b.bat\r\n", 1, "calls nested more than 16 deep"},
      {"a missing called batch", "@echo off\r\ncall fehlt.bat\r\necho weiter\r\n", 1, "fehlt.bat cannot be read"},
      {"a variable doubled twenty times", verdoppeln, 1,
       "b.bat: line 11: the line is longer than 8191 characters once its variables are put in; it is not run"},
      {"a long line", "@echo off\r\necho " + std::string(9000, 'x') + "\r\n", 1,
       "b.bat: line 2: the line is longer than 8191 characters; it is not run"},
      {"a line long once expanded", "@echo off\r\nset A=" + std::string(5000, 'x') + "\r\necho %A%%A%\r\n", 1,
       "b.bat: line 3: the line is longer than 8191 characters once its variables are put in"},
  };
  schreiben(dir_ + "/ende.bat", "exit 5\r\n");
  for (const Fall& f : faelle) {
    schreiben(dir_ + "/b.bat", f.text);
    std::string err, out;
    EXPECT_EQ(start({ZOLM_BATCH, "b.bat"}, &err), f.rc) << f.was << ": " << err;
    if (f.meldung) {
      EXPECT_NE(err.find(f.meldung), std::string::npos) << f.was << ": " << err;
    }
    start({ZOLM_BATCH, "b.bat"}, &out, true);
    EXPECT_EQ(out.find("nicht"), std::string::npos) << f.was << ": " << out;
  }
}

/* A command that cannot be started and one that ends with a status other
** than 0 are named with the batch and its line, also in a called batch;
** the batch goes on and fails. The compile batch, deleted after it ran,
** names itself as well. */
TEST_F(ToolArguments, BatchNamesTheLineOfAFailedCommand) {
  schreiben(dir_ + "/innen.bat", "@echo off\r\nfalse\r\n");
  const std::string text = "@echo off\r\nrem eins\r\necho zwei\r\nfalsch_befehl_xyz /c\r\ncall innen.bat\r\n"
                           "echo weiter\r\n";
  schreiben(dir_ + "/bau.bat", text);
  std::string err, out;
  EXPECT_EQ(start({ZOLM_BATCH, "bau.bat"}, &err), 1) << err;
  EXPECT_EQ(err, "zolm-batch: bau.bat: line 4: falsch_befehl_xyz: cannot be started\n"
                 "zolm-batch: innen.bat: line 2: false ended with status 1\n");
  EXPECT_EQ(start({ZOLM_BATCH, "bau.bat"}, &out, true), 1);
  EXPECT_EQ(out, "zwei\nweiter\n");
  schreiben(dir_ + "/zolmcc.bat", text);
  err.clear();
  EXPECT_EQ(start({ZOLM_BATCH, "zolmcc.bat"}, &err), 1) << err;
  EXPECT_NE(err.find("zolm-batch: zolmcc.bat: line 4: falsch_befehl_xyz: cannot be started\n"), std::string::npos)
      << err;
}

/* zolm-rc reads only regular files of a bounded size as pictures, and
** embeds only what is an icon, cursor or bitmap of its statement's kind;
** anything else is an error with the script's line, and no object is
** written. */
TEST_F(ToolArguments, ResourcePicturesAreWhatTheirStatementsSay) {
  std::string icon;
  {
    std::FILE* f = std::fopen(ZOLM_SOURCE_DIR "/resources/icons/f1.ico", "rb");
    ASSERT_NE(f, nullptr);
    char b[4096];
    icon.append(b, std::fread(b, 1, sizeof b, f));
    std::fclose(f);
  }
  std::string cursor = icon;
  cursor[2] = 2;
  std::string aussen = icon;
  aussen[6 + 12] = '\x7f';
  schreiben(dir_ + "/f1.ico", icon);
  schreiben(dir_ + "/pfeil.cur", cursor);
  schreiben(dir_ + "/aussen.ico", aussen);
  schreiben(dir_ + "/text.ico", "Dies ist kein Bild, nur ein Text.\n");
  schreiben(dir_ + "/gross.ico", "");
  std::filesystem::resize_file(dir_ + "/gross.ico", 17u << 20);
  struct Fall {
    const char* zeile;
    int rc;
    const char* meldung;
  } faelle[] = {
      {"A ICON \"/dev/zero\"", 1, "p.rc(1): /dev/zero cannot be read: it is no regular file"},
      {"A ICON ordner", 1, "p.rc(1): ordner cannot be read: it is a folder"},
      {"A ICON gross.ico", 1, "p.rc(1): gross.ico cannot be read: it has 17825792 bytes, more than 16777216"},
      {"A ICON text.ico", 1, "p.rc(1): text.ico: it is no icon"},
      {"A ICON aussen.ico", 1, "p.rc(1): aussen.ico: image 1 of the icon lies outside the file"},
      {"A BITMAP f1.ico", 1, "p.rc(1): f1.ico: it is no bitmap"},
      {"A CURSOR f1.ico", 1, "p.rc(1): f1.ico: it is no cursor"},
      {"A ICON pfeil.cur", 1, "p.rc(1): pfeil.cur: it is no icon"},
      {"A ICON f1.ico", 0, nullptr},
      {"A CURSOR pfeil.cur", 0, nullptr},
      {"A BITMAP \"" ZOLM_SOURCE_DIR "/resources/pictures/b13.bmp\"", 0, nullptr},
  };
  for (const Fall& f : faelle) {
    schreiben(dir_ + "/p.rc", std::string(f.zeile) + "\r\n");
    std::filesystem::remove(dir_ + "/p.res");
    std::string err;
    /* the limit of processor time ends a reader that would read for ever */
    EXPECT_EQ(start({"ulimit", "-t", "20", "&&", ZOLM_RC, "-fop.res", "p.rc"}, &err), f.rc) << f.zeile << ": " << err;
    if (f.meldung) {
      EXPECT_NE(err.find(f.meldung), std::string::npos) << f.zeile << ": " << err;
    }
    EXPECT_EQ(std::filesystem::exists(dir_ + "/p.res"), f.rc == 0) << f.zeile;
  }
  /* the script itself */
  std::string err;
  EXPECT_EQ(start({"ulimit", "-t", "20", "&&", ZOLM_RC, "-fop.res", "/dev/zero"}, &err), 1);
  EXPECT_NE(err.find("cannot open /dev/zero: it is no regular file"), std::string::npos) << err;
}

/* The object zolm-rc writes, linked into a program by the host's compiler
** (as a position-independent executable, with warnings as errors: an
** object without its stack note would draw one), hands every resource to
** zolm_resource_register before main, each with its type, its name and
** exactly the bytes of its file, in the order of the script. */
TEST_F(ToolArguments, TheResourceObjectRegistersEveryResourceBeforeMain) {
  auto lesen = [](const std::string& pfad) {
    std::string t;
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return t;
    char b[4096];
    for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) t.append(b, n);
    std::fclose(f);
    return t;
  };
  /* FNV-1a, as the program below computes it */
  auto fnv = [](const std::string& d) {
    uint32_t h = 2166136261u;
    for (unsigned char c : d) h = (h ^ c) * 16777619u;
    return h;
  };
  const std::string icon = lesen(ZOLM_SOURCE_DIR "/resources/icons/f1.ico");
  const std::string bild = lesen(ZOLM_SOURCE_DIR "/resources/pictures/b13.bmp");
  ASSERT_FALSE(icon.empty());
  ASSERT_FALSE(bild.empty());
  std::string cursor = icon;
  cursor[2] = 2;
  schreiben(dir_ + "/f1.ico", icon);
  schreiben(dir_ + "/pfeil.cur", cursor);
  schreiben(dir_ + "/b13.bmp", bild);
  schreiben(dir_ + "/p.rc",
            "ZOLM ICON f1.ico\r\nH_KONTO DIALOG\r\nDIALOG 0, 0, 80, 20\r\nCAPTION \"Konto\"\r\nBEGIN\r\n"
            " LTEXT \"Nr.\", -1, 2, 2, 20, 8\r\nEND\r\nZEIGER CURSOR pfeil.cur\r\nLOGO BITMAP b13.bmp\r\n");
  schreiben(dir_ + "/main.c",
            "#include <stddef.h>\n#include <stdio.h>\n#include <stdint.h>\n"
            "static int gestartet;\n"
            "int zolm_resource_register(int type, const char* name, const void* data, size_t size) {\n"
            "  const unsigned char* p = data; uint32_t h = 2166136261u;\n"
            "  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 16777619u;\n"
            "  printf(\"%d %s %zu %08x %d\\n\", type, name, size, (unsigned)h, gestartet);\n"
            "  return 1;\n}\n"
            "int main(void) { gestartet = 1; puts(\"main\"); return 0; }\n");
  std::string err;
  ASSERT_EQ(start({ZOLM_RC, "-fop.res", "p.rc"}, &err), 0) << err;
  ASSERT_EQ(start({"cc", "-fPIE", "-pie", "-Wl,--fatal-warnings", "-o", "prog", "main.c", "p.res"}, &err), 0) << err;
  std::string aus;
  ASSERT_EQ(start({"./prog"}, &aus, true), 0) << aus;
  char erwartet[512];
  std::snprintf(erwartet, sizeof erwartet, "3 ZOLM %zu %08x 0\n", icon.size(), fnv(icon));
  std::string soll = erwartet;
  /* the dialog's template, whatever its bytes: its line by its name */
  const size_t dialog = aus.find(" H_KONTO ");
  ASSERT_NE(dialog, std::string::npos) << aus;
  const std::string dialog_zeile = aus.substr(aus.rfind('\n', dialog) + 1, aus.find('\n', dialog) - aus.rfind('\n', dialog));
  EXPECT_EQ(dialog_zeile.substr(dialog_zeile.size() - 3), " 0\n") << aus;
  soll += dialog_zeile;
  std::snprintf(erwartet, sizeof erwartet, "1 ZEIGER %zu %08x 0\n2 LOGO %zu %08x 0\nmain\n", cursor.size(), fnv(cursor),
                bild.size(), fnv(bild));
  soll += erwartet;
  EXPECT_EQ(aus, soll);
}

/* The compile batch is deleted after it ran, as the workbench's build run
** deletes it, whether its commands succeeded or not, so the next
** generation begins a new one; any other batch stays. */
TEST_F(ToolArguments, TheCompileBatchIsDeletedAfterItRan) {
  struct Fall {
    const char* name;
    const char* text;
    int rc;
    bool bleibt;
  } faelle[] = {
      {"zolmcc.bat", "@echo off\r\necho gut\r\n", 0, false},
      {"ZOLMCC.BAT", "@echo off\r\nfalse\r\n", 1, false},
      {"zolmcc", "echo gut\n", 0, false},
      {"eigen.bat", "@echo off\r\necho gut\r\n", 0, true},
      {"eigen.sh", "echo gut\n", 0, true},
  };
  for (const Fall& f : faelle) {
    schreiben(dir_ + "/" + f.name, f.text);
    std::string err;
    EXPECT_EQ(start({ZOLM_BATCH, f.name}, &err), f.rc) << f.name << ": " << err;
    EXPECT_EQ(std::filesystem::exists(dir_ + "/" + f.name), f.bleibt) << f.name;
  }
}

}  // namespace

namespace {

/* The lines of a file ("" when it is missing). */
std::vector<std::string> zeilen(const std::string& pfad) {
  std::vector<std::string> r;
  std::FILE* f = std::fopen(pfad.c_str(), "rb");
  if (!f) return r;
  std::string t;
  char b[4096];
  for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) t.append(b, n);
  std::fclose(f);
  for (size_t a = 0; a < t.size();) {
    const size_t e = std::min(t.find('\n', a), t.size());
    r.push_back(t.substr(a, e - a));
    a = e + 1;
  }
  return r;
}

}  // namespace

/* A cl line that the batch follows with its link (only echoes, pauses and
** "if errorlevel" lines of them between) is compiled by that link in one
** run of the compiler driver, without an object file; any other line
** between, or a link that takes only some of the compile's objects, keeps
** the compile a step of its own. A compile error in the joined run fails
** the batch at the link line. The compiler is a stand-in (ZOLM_CC) that
** notes each call and writes the file after "-o". */
TEST_F(ToolArguments, ACompileIsJoinedToTheLinkThatFollowsIt) {
  schreiben(dir_ + "/cc.sh",
            "#!/bin/sh\necho \"$*\" >> cc.log\nfor a do case $a in kaputt.c) exit 1;; esac; done\n"
            "while [ $# -gt 1 ]; do if [ \"$1\" = -o ]; then : > \"$2\"; fi; shift; done\n");
  std::filesystem::permissions(dir_ + "/cc.sh", std::filesystem::perms::owner_all);
  for (const char* q : {"a.c", "b.c", "kaputt.c"}) schreiben(dir_ + "/" + q, "int x;\n");
  struct Fall {
    const char* was;
    const char* batch;
    int rc;
    std::vector<const char*> aufrufe; /* what each compiler call names, in turn */
    std::vector<const char*> objekte; /* the object files written */
  } faelle[] = {
      {"one run", "cl -w -c -Fo a.c\r\nif errorlevel 1 echo on\r\nif errorlevel 1 pause --FEHLER--\r\nlink a.obj /OUT:a.exe\r\n",
       0, {"-std=gnu11 -O0 -g0 -w"}, {}},
      {"a del between", "cl -w -c -Fo a.c\r\ndel x.txt\r\nlink a.obj /OUT:a.exe\r\n", 0, {"-c -x c", "-o a.exe a.obj"},
       {"a.obj"}},
      {"the link takes only a.obj", "cl -c -Fo a.c b.c\r\nlink a.obj /OUT:a.exe\r\n", 0,
       {"-c -x c", "-c -x c", "-o a.exe a.obj"}, {"a.obj", "b.obj"}},
      /* after a failed static link zolm-link asks whether the static
      ** library's own libraries are installed (the -shared probe) */
      {"a compile error", "cl -c -Fo kaputt.c\r\nlink kaputt.obj /OUT:a.exe\r\n", 1, {"kaputt.c", "-shared"}, {}},
  };
  const std::string cc = "ZOLM_CC=" + dir_ + "/cc.sh";
  for (const Fall& f : faelle) {
    for (const char* d : {"cc.log", "a.obj", "b.obj", "kaputt.obj", "a.exe"}) std::filesystem::remove(dir_ + "/" + d);
    schreiben(dir_ + "/bau.bat", std::string("@echo off\r\n") + f.batch);
    std::string err;
    EXPECT_EQ(start({cc, ZOLM_BATCH, "bau.bat"}, &err), f.rc) << f.was << ": " << err;
    const std::vector<std::string> log = zeilen(dir_ + "/cc.log");
    ASSERT_EQ(log.size(), f.aufrufe.size()) << f.was << ": " << err;
    for (size_t i = 0; i < log.size(); ++i) EXPECT_NE(log[i].find(f.aufrufe[i]), std::string::npos) << f.was << ": " << log[i];
    if (f.aufrufe.size() == 1) {
      /* the source and the program in the one run, the source's options
      ** not applied to what follows it */
      EXPECT_NE(log[0].find("-o a.exe"), std::string::npos) << f.was << ": " << log[0];
      EXPECT_NE(log[0].find(" -x none "), std::string::npos) << f.was << ": " << log[0];
    }
    for (const char* o : {"a.obj", "b.obj", "kaputt.obj"}) {
      const bool soll = std::find_if(f.objekte.begin(), f.objekte.end(), [&](const char* x) { return std::string(x) == o; }) !=
                        f.objekte.end();
      EXPECT_EQ(std::filesystem::exists(dir_ + "/" + o), soll) << f.was << ": " << o;
    }
    if (f.rc == 1) {
      EXPECT_NE(err.find("bau.bat: line 3: link ended with status"), std::string::npos) << f.was << ": " << err;
    }
  }
}
