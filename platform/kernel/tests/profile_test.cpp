#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zolm-ini-XXXXXX";
    dir_ = mkdtemp(tmpl);
    file_ = dir_ + "/prog.ini";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string get(const char* s, const char* k, const char* def = "") {
    char buf[256];
    win::GetPrivateProfileStringA(s, k, def, buf, sizeof buf, file_.c_str());
    return buf;
  }
  std::vector<std::string> list(const char* s) {
    char buf[256];
    unsigned long n = win::GetPrivateProfileStringA(s, nullptr, "", buf, sizeof buf, file_.c_str());
    std::vector<std::string> out;
    for (unsigned long i = 0; i < n; i += std::strlen(buf + i) + 1) out.emplace_back(buf + i);
    return out;
  }
  std::string raw() {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir_, file_;
};

TEST_F(ProfileTest, WriteReadEnumerateDelete) {
  const char* f = file_.c_str();
  ASSERT_TRUE(win::WritePrivateProfileStringA("zolm", "fontbrei", "8", f));
  ASSERT_TRUE(win::WritePrivateProfileStringA("zolm", "fonthoe", "16", f));
  ASSERT_TRUE(win::WritePrivateProfileStringA("other", "a", "1", f));
  ASSERT_TRUE(win::WritePrivateProfileStringA("ZOLM", "FontBrei", "9", f));  // same key, other case
  EXPECT_EQ(raw(), "[zolm]\r\nfontbrei=9\r\nfonthoe=16\r\n\r\n[other]\r\na=1\r\n");
  EXPECT_EQ(get("Zolm", "FONTHOE"), "16");
  EXPECT_EQ(list("zolm"), (std::vector<std::string>{"fontbrei", "fonthoe"}));
  EXPECT_EQ(list(nullptr), (std::vector<std::string>{"zolm", "other"}));

  ASSERT_TRUE(win::WritePrivateProfileStringA("zolm", "fontbrei", nullptr, f));
  EXPECT_EQ(get("zolm", "fontbrei", "none  "), "none");  // default loses trailing blanks
  ASSERT_TRUE(win::WritePrivateProfileStringA("zolm", nullptr, nullptr, f));
  EXPECT_EQ(list(nullptr), (std::vector<std::string>{"other"}));
  EXPECT_EQ(win::GetPrivateProfileIntA("other", "a", 7, f), 1u);
  EXPECT_EQ(win::GetPrivateProfileIntA("other", "b", 7, f), 7u);
}

TEST_F(ProfileTest, ReadsForeignFilesWithLfQuotesAndComments) {
  std::ofstream(file_) << "; comment\n[s]\n  key = \"quoted value\" \nplain=x\n[s2]\nplain=y\n";
  EXPECT_EQ(get("s", "key"), "quoted value");
  EXPECT_EQ(get("s", "plain"), "x");
  EXPECT_EQ(get("s2", "plain"), "y");
  EXPECT_EQ(get("missing", "plain", "d"), "d");
}

TEST_F(ProfileTest, TruncationFollowsTheOriginalRules) {
  const char* f = file_.c_str();
  win::WritePrivateProfileStringA("s", "long", "abcdefghij", f);
  win::WritePrivateProfileStringA("s", "second", "1", f);
  char buf[6];
  EXPECT_EQ(win::GetPrivateProfileStringA("s", "long", "", buf, sizeof buf, f), 5u);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(win::GetPrivateProfileStringA("s", nullptr, "", buf, sizeof buf, f), 4u);
  EXPECT_EQ(std::string(buf, 6), std::string("long\0\0", 6));
}

TEST_F(ProfileTest, SeesChangesMadeByOthers) {
  win::WritePrivateProfileStringA("s", "k", "1", file_.c_str());
  EXPECT_EQ(get("s", "k"), "1");
  std::ofstream(file_) << "[s]\nk=22\n";  // another program rewrites the file
  EXPECT_EQ(get("s", "k"), "22");
}

TEST_F(ProfileTest, BareNamesLiveInTheWindowsFolder) {
  setenv("ZOLM_WINDIR", dir_.c_str(), 1);
  ASSERT_TRUE(win::WriteProfileStringA("ports", "LPT1:", ""));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/win.ini"));
  char buf[64];
  EXPECT_EQ(win::GetProfileStringA("ports", nullptr, "", buf, sizeof buf), 6u);
  EXPECT_STREQ(buf, "LPT1:");
  unsetenv("ZOLM_WINDIR");
}

TEST_F(ProfileTest, SeveralKeysInOneReplacement) {
  std::ofstream(file_) << "[zolm]\nuser=x\nzoom=80\n\n[other]\na=1\n";
  const auto before = std::filesystem::last_write_time(file_);
  ASSERT_TRUE(win::WritePrivateProfileKeys("zolm", {{"version", "10.5"}, {"zoom", "100"}, {"font", "Arial"}},
                                           file_.c_str()));
  /* Existing keys keep their line, new ones follow the last key in order,
  ** other keys and sections stay; no temporary file is left behind. */
  EXPECT_EQ(raw(), "[zolm]\r\nuser=x\r\nzoom=100\r\nversion=10.5\r\nfont=Arial\r\n\r\n[other]\r\na=1\r\n");
  EXPECT_GE(std::filesystem::last_write_time(file_), before);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
  /* A new file gets the section with the keys in the given order. */
  std::filesystem::remove(file_);
  ASSERT_TRUE(win::WritePrivateProfileKeys("zolm", {{"b", "2"}, {"a", "1"}}, file_.c_str()));
  EXPECT_EQ(raw(), "[zolm]\r\nb=2\r\na=1\r\n");
}

/* A new settings file gets the mode open() would give it (0666 minus the
** umask), a replaced one keeps its own. */
TEST_F(ProfileTest, NewFilesFollowTheUmask) {
  struct Case {
    mode_t umask;
    mode_t mode;
  };
  const mode_t old = umask(0);
  for (Case c : {Case{022, 0644}, Case{027, 0640}, Case{0, 0666}, Case{077, 0600}}) {
    std::filesystem::remove(file_);
    umask(c.umask);
    ASSERT_TRUE(win::WritePrivateProfileStringA("s", "k", "1", file_.c_str()));
    struct stat st;
    ASSERT_EQ(stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode) << "umask " << std::oct << c.umask;
  }
  chmod(file_.c_str(), 0604);
  ASSERT_TRUE(win::WritePrivateProfileStringA("s", "k", "2", file_.c_str()));
  struct stat st;
  ASSERT_EQ(stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  umask(old);
}

/* The temporary name of a replacement fits the name limit for any name that
** fits it itself. */
TEST_F(ProfileTest, LongFileNamesCanBeWritten) {
  for (size_t len : {200u, 244u, 251u, 255u}) {
    std::string name = dir_ + "/" + std::string(len - 4, 'n') + ".ini";
    ASSERT_TRUE(win::WritePrivateProfileStringA("s", "k", "v", name.c_str())) << len;
    EXPECT_TRUE(std::filesystem::exists(name)) << len;
  }
}

/* Only regular files are read: a FIFO in place of an .ini reads as empty
** instead of blocking the program's start. */
TEST_F(ProfileTest, AFifoIsNotRead) {
  ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
  EXPECT_EQ(get("zolm", "zoom", "100"), "100");
  EXPECT_EQ(win::GetPrivateProfileIntA("zolm", "zoom", 7, file_.c_str()), 7u);
}

class SettingsFolderTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    for (const char* v : {"ZOLM_WINDIR", "XDG_CONFIG_HOME", "HOME"}) {
      const char* s = getenv(v);
      saved_.emplace_back(v, s ? std::optional<std::string>(s) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [k, v] : saved_) {
      if (v) setenv(k.c_str(), v->c_str(), 1);
      else unsetenv(k.c_str());
    }
    ProfileTest::TearDown();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

/* Without HOME and XDG_CONFIG_HOME the folder comes from the user's entry in
** the password database, not from a shared /tmp folder. */
TEST_F(SettingsFolderTest, WithoutHomeTheUsersOwnFolderIsUsed) {
  unsetenv("ZOLM_WINDIR");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  const struct passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(win::windows_directory(), std::string(pw->pw_dir) + "/.config/zolm");
}

/* A settings folder that others may write to, or that belongs to another
** user, is not used: reads give the defaults and writes fail. */
TEST_F(SettingsFolderTest, AFolderOthersControlIsRefused) {
  const std::string shared = dir_ + "/shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  std::ofstream(shared + "/win.ini") << "[ports]\nLPT1:=/tmp/x\n";
  setenv("ZOLM_WINDIR", shared.c_str(), 1);
  char buf[64];
  EXPECT_EQ(win::GetProfileStringA("ports", "LPT1:", "none", buf, sizeof buf), 6u);  // trusted: read
  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
  EXPECT_EQ(win::windows_directory(), "");
  win::GetProfileStringA("ports", "LPT1:", "none", buf, sizeof buf);
  EXPECT_STREQ(buf, "none");
  EXPECT_FALSE(win::WriteProfileStringA("ports", "LPT2:", "x"));
  if (geteuid() == 0) {  // another owner can only be made by root
    ASSERT_EQ(chmod(shared.c_str(), 0700), 0);
    ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);
    EXPECT_EQ(win::windows_directory(), "");
    EXPECT_FALSE(win::WriteProfileStringA("ports", "LPT2:", "x"));
  }
}

}  // namespace
