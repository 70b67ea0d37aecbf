/*
** The platform's error numbers: Linux errno values in the numbering that
** the programs of this system know, each condition with its own text.
*/
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "platform/kernel.h"

TEST(ErrorNumbers, KeepTheirMeaning) {
  struct Case {
    int linux_errno;
    int code;
  } cases[] = {
      {ENOENT, 2},       {EACCES, 13},   {EEXIST, 17},   {ENOSPC, 28},    {EMFILE, 24},
      {ENAMETOOLONG, 38}, {ENOTEMPTY, 41}, {EDEADLK, 36}, {ENOLCK, 39},   {EILSEQ, 42},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::error_number(c.linux_errno), c.code) << c.linux_errno;
    EXPECT_EQ(win::error_text(c.code), std::strerror(c.linux_errno)) << c.code;
  }
  // Conditions the Windows library does not know keep their own text.
  int loop = win::error_number(ELOOP);
  EXPECT_GE(loop, 43);
  EXPECT_LE(loop, 99);
  EXPECT_EQ(win::error_text(loop), std::strerror(ELOOP));
  EXPECT_EQ(win::error_text(win::error_number(EDQUOT)), std::strerror(EDQUOT));
  // Every condition a file call can report keeps a number of its own and
  // its own text; no number names two conditions.
  const int file_conditions[] = {EUCLEAN,     EBADMSG,         EMEDIUMTYPE, ENOKEY,  EKEYEXPIRED,
                                 EKEYREVOKED, EKEYREJECTED,    ESTALE,      EREMOTEIO, ENOMEDIUM,
                                 EOVERFLOW,   ENOTRECOVERABLE, ECONNABORTED, EHOSTDOWN, EBADFD};
  for (int e : file_conditions) {
    EXPECT_EQ(win::error_text(win::error_number(e)), std::strerror(e)) << e;
  }
  std::map<int, int> owner;
  for (int e = 1; e < 134; ++e) {
    int code = win::error_number(e);
    EXPECT_TRUE(code >= 1 && code <= 99 && code != 35 && code != 80) << e << " -> " << code;
    if (code == 5 && e != EIO) continue;  // the conditions no file call reports
    auto [it, fresh] = owner.emplace(code, e);
    if (!fresh && it->second != e) {
      EXPECT_EQ(std::string(std::strerror(it->second)), std::strerror(e)) << code;  // EDEADLOCK = EDEADLK etc.
    }
  }
  EXPECT_EQ(win::error_text(35), "Unknown error");  // a number no condition has
  EXPECT_EQ(win::error_text(0), "No error");
}

TEST(ErrorNumbers, TheLastErrorIsThePlatformsNumber) {
  // A failing call leaves its reason in the platform's numbering ...
  EXPECT_LT(win::sopen("/no/such/folder/file", win::OF_READ), 0);
  EXPECT_EQ(win::last_error(), win::ERR_NOENT);
  // ... and a number set above the platform reads back unchanged, also where
  // Linux numbers the condition differently (ENAMETOOLONG, a condition the
  // Windows library does not know).
  for (int n : {int{win::ERR_INVAL}, int{win::ERR_NOSPC}, 38, win::error_number(ELOOP), 0}) {
    win::set_last_error(n);
    EXPECT_EQ(win::last_error(), n) << n;
  }
}

TEST(ErrorNumbers, NoRoomIsTheFullDiskTheSizeLimitAndTheQuota) {
  // The conditions a writer can refuse cleanly as "no room", whichever way
  // the system said it; any other failure is none of them.
  for (int e : {ENOSPC, EFBIG, EDQUOT}) EXPECT_TRUE(win::no_room(win::error_number(e))) << e;
  EXPECT_EQ(win::error_number(EDQUOT), win::ERR_DQUOT);
  for (int e : {0, EIO, EACCES, EINVAL, ENOENT, EROFS, EMFILE}) EXPECT_FALSE(win::no_room(win::error_number(e))) << e;
}
