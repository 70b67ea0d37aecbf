/*
** A generated program (testdata/netprog.txt and netmacros.txt, generated,
** compiled and linked like a user's program) whose start macro uploads,
** lists, downloads and deletes a file by FTP, sends the file by mail, reads
** the mail back from the inbox, plays a sound and tests a server
** connection, against the servers of servers.h; its log says what each
** built-in gave.
*/
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "comm/tests/servers.h"
#include "testsupport/scripted.h"

using namespace zcomm_test;

namespace {

constexpr const char* kPassword = "Netz;werk 1";

class NetProgram : public zolm_test::ScriptedProgram {
 protected:
  /* A WAV of 0.05 seconds (16-bit mono, 8000 Hz). */
  void write_sound() const {
    std::string samples;
    for (int i = 0; i < 400; ++i) {
      int16_t v = static_cast<int16_t>(i * 50 - 10000);
      samples.append(reinterpret_cast<const char*>(&v), 2);
    }
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::string body = "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16) + "data" +
                       u32(static_cast<uint32_t>(samples.size())) + samples;
    std::ofstream(dir_ + "/ton.wav", std::ios::binary) << "RIFF" << u32(static_cast<uint32_t>(body.size())) << body;
    sound_samples_ = samples;
  }
  mutable std::string sound_samples_;
};

TEST_F(NetProgram, TheMacrosOfAGeneratedProgramTalkToFtpMailAndTheSoundDevice) {
  FtpServer ftp;
  ImapServer imap;
  SmtpSink smtp;
  std::filesystem::create_directories(dir_ + "/srv");
  for (const std::string& why : {ftp.start(dir_ + "/srv", "zolm", kPassword, dir_ + "/ftp.port"),
                                 imap.start(dir_ + "/imap", "anna", kPassword)}) {
    if (!why.empty()) GTEST_SKIP() << why;
  }
  std::filesystem::create_directories(dir_ + "/sink");
  if (std::string why = smtp.start(dir_ + "/sink", dir_ + "/smtp.port", imap.maildir); !why.empty()) GTEST_SKIP() << why;
  std::filesystem::create_directories(dir_ + "/win");
  std::filesystem::create_directories(dir_ + "/anhaenge");
  std::ofstream(dir_ + "/win/mail.pw") << kPassword << "\n";
  ::chmod((dir_ + "/win/mail.pw").c_str(), 0600);
  std::ofstream(dir_ + "/win/zolmini.ini")
      << "[mail]\nsmtp=127.0.0.1:" << smtp.port << "\nsmtp_tls=none\nimap=127.0.0.1:" << imap.port
      << "\nimap_tls=none\nuser=anna\npassword_file=" << dir_ << "/win/mail.pw\nfrom=anna@firma.test\n"
      << "attachments=" << dir_ << "/anhaenge\n";
  std::ofstream(dir_ + "/bestellung.txt") << "3 Kisten Äpfel\r\n";
  write_sound();
  const std::vector<std::string> env = {"NET_FTP=127.0.0.1:" + std::to_string(ftp.port),
                                        std::string("NET_PASSWORT=") + kPassword,
                                        "ZOLM_WINDIR=" + dir_ + "/win",
                                        "SDL_AUDIODRIVER=disk",
                                        "SDL_DISKAUDIOFILE=" + dir_ + "/klang.raw",
                                        "SDL_DISKAUDIODELAY=1"};
  ASSERT_EQ(run_scripted({NETPROG}, "wait idle\nquit\n", env), 0);
  std::vector<std::string> log;
  for (const std::string& l : lines("netprog.log")) log.push_back(win::oem_to_utf8(l));
  const std::vector<std::string> want = {
      "put 0",
      "list Bestellung Nr. 1.txt;17",
      "get 0",
      "delete 0",
      "again-1 5",
      "Der Server hat den Auftrag abgelehnt: 127.0.0.1, Datei Bestellung Nr. 1.txt (The file does not exist)",
      "mail 0",
      "logon 0",
      "read 1",
      "anna@firma.test",
      "Bernd Groß <bernd@kunde.test>",
      "Bestellung für März",
      "Anbei die Bestellung.",
      dir_ + "/anhaenge/zurück.txt",
      "logoff 0",
      "sound 0 0",
      "mci 50 0",
      "mci error 263 Unbekannter Gerätename; das Gerät ist nicht geöffnet.",
  };
  ASSERT_GE(log.size(), want.size() + 1) << testing::PrintToString(log);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(log[i], want[i]) << i;
  EXPECT_EQ(log[want.size()].rfind("server", 0), 0u);
  EXPECT_NE(log[want.size()], "server 0") << "no server there";
  EXPECT_EQ(file("zurück.txt"), "3 Kisten Äpfel\r\n") << "the download";
  EXPECT_EQ(slurp(dir_ + "/anhaenge/zurück.txt"), "3 Kisten Äpfel\r\n") << "the attachment read back";
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/srv/Bestellung Nr. 1.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/weg.txt"));
  /* The disk driver writes silence until the sound starts (more of it the
  ** later the program gets its turn): the samples from the first sound on. */
  std::string played = file("klang.raw");
  size_t start = 0;
  while (start + 2 <= played.size() && played[start] == 0 && played[start + 1] == 0) start += 2;
  ASSERT_GE(played.size() - start, sound_samples_.size()) << played.size() << " bytes, silence up to " << start;
  EXPECT_EQ(played.substr(start, sound_samples_.size()), sound_samples_);
}

/* Without an audio device the sound fails at once with its cause: no such
** driver, and ALSA on a machine without a sound card (where ALSA's own
** reports of the missing card stay off the program's error stream). */
TEST_F(NetProgram, WithoutAnAudioDeviceTheSoundFailsAtOnce) {
  write_sound();
  for (const char* treiber : {"keiner", "alsa"}) {
    std::filesystem::remove(dir_ + "/netprog.log");
    ASSERT_EQ(run_scripted({"/bin/sh", "-c", "exec \"$0\" 2>fehler.txt", NETPROG}, "wait idle\nquit\n",
                           {"NET_FTP=127.0.0.1:1", std::string("SDL_AUDIODRIVER=") + treiber, "ZOLM_WINDIR=" + dir_,
                            "ALSA_CARD=zolm-keine-karte"}),
              0)
        << treiber;
    bool found = false;
    for (const std::string& l : lines("netprog.log")) {
      if (l.rfind("sound", 0) == 0) {
        EXPECT_EQ(l, "sound-1 9") << treiber;
        found = true;
      }
    }
    EXPECT_TRUE(found) << treiber;
    EXPECT_EQ(file("fehler.txt").find("ALSA"), std::string::npos) << treiber << ": " << file("fehler.txt");
  }
}

}  // namespace
