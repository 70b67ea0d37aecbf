/*
** Built-in CALL functions without a screen: registry values kept in the
** settings folder's profile file, the folders, serial ports on a pseudo
** terminal, functions of shared libraries; and the communication
** services this system does not have, which answer with their failure
** values.
*/
#include <filesystem>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <ctime>
#include <cstring>
#include <fstream>
#include <string>

#include "core/keys.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "testsupport/deadline.h"
#include "zolm.h"

namespace {

// Takes a temporary of the run time for each call, so the result suits an argument; a string that
// a function has to fill comes from var() instead.
STRING k(const char* t) { return __konst(const_cast<char*>(t)); }
/* A variable of `room` characters: blanks, or the text t. neuer_string
** takes as many characters of its text as the length it is given, as its
** callers in the run time pass them. */
STRING var(int room, const char* t = nullptr) {
  STRING s = zolm::neuer_string(std::string(static_cast<size_t>(room), ' ').c_str(), room);
  // The length is passed without the terminating zero: var(20, "Zolm") has room for 20 characters
  // and a length of 4.
  if (t) zolm::assign_text(s, t, static_cast<int>(std::strlen(t)));
  return s;
}
std::string text(STRING s) { return zolm::text_of(s); }

/* A settings folder of the test's own. */
class CallFunctions : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running side by side apart. ZOLM_WINDIR
  // then leads the run time to this folder, so the real settings stay untouched.
  void SetUp() override {
    dir = win::temp_directory() + "/zolm_callfn_" + std::to_string(win::current_process_id());
    win::make_directory(dir);
    // A folder left by an aborted run with the same process id could still hold values, and the
    // first read in the registry test expects none.
    win::remove_file(dir + "/zolmreg.ini");
    win::set_env("ZOLM_WINDIR", dir);
  }
  void TearDown() override {
    // With an error code remove_all reports a failure there instead of throwing a filesystem error
    // out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

TEST_F(CallFunctions, RegistryValuesAreKeptPerRootKeyAndName) {
  // 99 is none of the results expected below, so a 0 or 2 in rc proves that the call has set it.
  long rc = 99;
  STRING r = var(40);
  __getregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k("Farbe"), r, &rc);
  EXPECT_EQ(rc, 2) << "no such value yet";
  EXPECT_EQ(__setregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k("Farbe"), k("blau"), &rc), 0);
  // Same path and name as the line before, only another root key: the reads below must still give
  // "blau" and "rot", so the root is part of a value's identity.
  EXPECT_EQ(__setregvalue(k("HKEY_LOCAL_MACHINE"), k("Software\\Zolm"), k("Farbe"), k("rot"), &rc), 0);
  EXPECT_EQ(__setregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k("Leer"), k(""), &rc), 0);
  __getregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k("Farbe"), r, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(text(r), "blau");
  __getregvalue(k("HKEY_LOCAL_MACHINE"), k("Software\\Zolm"), k("Farbe"), r, &rc);
  EXPECT_EQ(text(r), "rot");
  __getregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k("Leer"), r, &rc);
  EXPECT_EQ(rc, 0) << "an empty value exists";
  EXPECT_EQ(text(r), "");
  EXPECT_EQ(__delregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k("Farbe"), &rc), 0);
  __getregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k("Farbe"), r, &rc);
  EXPECT_EQ(rc, 2);
  // Deleting is not silently repeatable: the second call finds nothing and answers 2, as reading a
  // missing value does.
  EXPECT_EQ(__delregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k("Farbe"), &rc), 2);
  EXPECT_EQ(__setregvalue(k("HKEY_CURRENT_USER"), k("Software\\Zolm"), k(""), k("x"), &rc), 22);
  EXPECT_TRUE(win::file_exists(dir + "/zolmreg.ini"));
}

TEST_F(CallFunctions, FoldersAreTheSettingsFolderAndTheSystemLibraries) {
  STRING r = var(200);
  __getwindowsdir(r);
  EXPECT_EQ(text(r), win::oem_path(win::windows_directory()));
  EXPECT_NE(text(r).find("zolm_callfn_"), std::string::npos);
  __getsystemdir(r);
  // The place of the system libraries differs between machines, so only an existing directory is
  // asked for, not a certain path.
  EXPECT_FALSE(text(r).empty());
  EXPECT_TRUE(win::is_directory(text(r)));
}

TEST_F(CallFunctions, SerialPortsTalkToTheDeviceRaw) {
  int master = -1, slave = -1;
  char name[256] = "";
  // The port is opened by the slave's name while the test plays the device on the master side. The
  // slave descriptor stays open as well, for counting the bytes that wait there.
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  long h = -1, rc = 99, n = 0;
  EXPECT_EQ(__opencomm(&h, k(name), k("9600,n,8,x"), 1024, 1024, &rc), 22) << "bad settings";
  EXPECT_EQ(h, -1);
  EXPECT_EQ(__opencomm(&h, k("COM999"), k("9600"), 1024, 1024, &rc), 2);
  ASSERT_EQ(__opencomm(&h, k(name), k("19200,e,7,2"), 1024, 1024, &rc), 0);
  ASSERT_GE(h, 0);
  // bytes pass untranslated both ways; a read does not wait
  EXPECT_EQ(__writecomm(static_cast<int>(h), k("AT\r\n\x1a"), &n, &rc), 0);
  EXPECT_EQ(n, 5);
  /* the terminal layer passes bytes on in a moment of its own */
  auto waiting = [](int fd, int n) {
    return zolm_test::wait_until(
        [&] {
          int queued = 0;
          return ioctl(fd, FIONREAD, &queued) == 0 && queued >= n;
        },
        5000);
  };
  char got[16] = {};
  ASSERT_TRUE(waiting(master, 5));
  EXPECT_EQ(read(master, got, sizeof got), 5);
  EXPECT_EQ(std::string(got, 5), "AT\r\n\x1a");
  // Room for three characters against a request for ten: the smaller number wins. Of the four
  // bytes "OK\r\n" the later read delivers "OK\r" and n is 3.
  STRING buf = var(3);
  EXPECT_EQ(__readcomm(static_cast<int>(h), buf, 10, &n, &rc), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(write(master, "OK\r\n", 4), 4);
  // __readcomm does not wait, so without this step it could come too early and find fewer than
  // three bytes.
  ASSERT_TRUE(waiting(slave, 4));
  EXPECT_EQ(__readcomm(static_cast<int>(h), buf, 10, &n, &rc), 0);
  EXPECT_EQ(n, 3) << "no more than the variable holds";
  EXPECT_EQ(text(buf), "OK\r");
  EXPECT_EQ(__closecomm(static_cast<int>(h), &rc), 0);
  EXPECT_EQ(__closecomm(static_cast<int>(h), &rc), 9) << "closed twice";
  // 0 is a usual descriptor number of a process, yet it is refused because __opencomm did not hand
  // it out.
  EXPECT_EQ(__writecomm(0, k("x"), &n, &rc), 9) << "a handle that is no open port";
  close(master);
  close(slave);
}

TEST_F(CallFunctions, LibraryFunctionsAreCalledWithArgumentsByAddress) {
  STRING s = var(20, "Zolm");
  long t = 0;
  // After the result type come pairs of a type code and a value, closed by a 0: code 1 passes a
  // string, code 3 the address of a long.
  EXPECT_EQ(__dllfunction(k("libc.so.6"), k("strlen"), k("int"), 1, s, 0), 4);
  // strcat writes into the variable's own buffer, so the room has to suffice beforehand: 4 + 2
  // characters of 20.
  __dllfunction(k("libc.so.6"), k("strcat"), k("int"), 1, s, 1, k("!!"), 0);
  EXPECT_EQ(text(s), "Zolm!!") << "a string the function wrote gets its new length";
  __dllfunction(k("libc.so.6"), k("time"), k("int"), 3, &t, 0);
  EXPECT_NEAR(static_cast<double>(t), static_cast<double>(std::time(nullptr)), 5);
  // The three failures have numbers of their own: -1 for a library that cannot be loaded, -2 for a
  // function it does not contain, -3 for an unknown type code.
  EXPECT_EQ(__dllfunction(k("gibtsnicht.dll"), k("f"), k("int"), 0), -1);
  EXPECT_EQ(__dllfunction(k("libc.so.6"), k("gibtsnicht"), k("int"), 0), -2);
  EXPECT_EQ(__dllfunction(k("libc.so.6"), k("strlen"), k("int"), 7, s, 0), -3);
}

TEST(Unavailable, CommunicationWithoutCounterpartAnswersWithItsFailureValue) {
  STRING s = k("x");
  // Starts at 0 so that the -1 checked at the end can only come from __ole_createobject, which has
  // to set its result also when it fails.
  long out = 0;
  const int numbers[] = {
      ddecl_execute(s, s, s), ddecl_poke(s, s, s, s), ddecl_connect(s, s), ddecl_stop_adv(s, s, s),
      ddecl_hole_req_item_sync(s, s, s, s, 1), ddese_anmeld_service(s), ddese_stop(s, s),
      __ole_initialize(), __ole_uninitialize(), __ole_createobject(s, &out), __tapi(s, s, s, s),
      __internet_dial(0, s), __internet_hangup()};
  for (int n : numbers) EXPECT_EQ(n, -1);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(text(__get_internet_connection()), "");
}

}  // namespace
