/*
** Sound through SDL's disk driver, which writes what a device would play
** into a file: the samples written must be the WAV's, whole, in order.
** Then the command strings of GR_MCI_SEND$ and their errors.
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/kernel.h"
#include "zolm.h"

namespace {

STRING k(const std::string& s) { return __konst(s.c_str()); }
std::string text(STRING s) { return s ? std::string(s->p, static_cast<size_t>(s->len)) : ""; }
std::string utf8(STRING s) { return win::oem_to_utf8(text(s)); }

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/* A 16-bit stereo PCM WAV of n frames at rate, every sample different. */
std::string wav(int frames, int rate, std::string* samples) {
  samples->clear();
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      int16_t v = static_cast<int16_t>((i * 37 + c * 1000) % 30000 - 15000);
      samples->append(reinterpret_cast<const char*>(&v), 2);
    }
  }
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  std::string fmt = u16(1) + u16(2) + u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate * 4)) + u16(4) +
                    u16(16);
  std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(samples->size())) +
                     *samples;
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class Sound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = win::temp_directory() + "/zolm_sound_" + std::to_string(getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    /* SDL reads these when its audio starts, at the first sound */
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ + "/ausgabe.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
  static inline std::string dir_;
};

TEST_F(Sound, APlayedSoundReachesTheDeviceSampleForSample) {
  std::string samples;
  std::ofstream(dir_ + "/ton.wav", std::ios::binary) << wav(4410, 22050, &samples);
  ASSERT_EQ(__gr_playsound(k(dir_ + "/ton.wav"), 0, 0), 0) << utf8(e_errortext);
  /* the device is closed after a played sound: the file is complete */
  /* a loaded machine may let the device play silence before the first
  ** buffer is filled: the samples come in order, with silence around them */
  std::string out = slurp(dir_ + "/ausgabe.raw");
  const size_t at = out.find(samples);
  ASSERT_NE(at, std::string::npos) << "the samples in order";
  EXPECT_EQ(out.substr(0, at).find_first_not_of('\0'), std::string::npos) << "silence only before the samples";
  EXPECT_EQ(out.find_first_not_of('\0', at + samples.size()), std::string::npos) << "then silence only";

  /* missing, not a WAV, a sound that still plays */
  EXPECT_EQ(__gr_playsound(k(dir_ + "/fehlt.wav"), 0, 0), -1);
  EXPECT_NE(utf8(e_errortext).find("fehlt.wav"), std::string::npos);
  std::ofstream(dir_ + "/kein.wav") << "kein Klang";
  EXPECT_EQ(__gr_playsound(k(dir_ + "/kein.wav"), 1, 0), -1);
  EXPECT_NE(utf8(e_errortext).find("keine lesbare WAV-Datei"), std::string::npos) << utf8(e_errortext);
  ASSERT_EQ(__gr_playsound(k(dir_ + "/ton.wav"), 1 + 8, 0), 0) << "repeated, without waiting";
  EXPECT_EQ(__gr_playsound(k(dir_ + "/ton.wav"), 1 + 16, 0), -1) << "16 does not stop a playing sound";
  EXPECT_EQ(__gr_playsound(k(""), 0, 0), 0) << "the empty name stops it";
}

TEST_F(Sound, MciCommandStringsForWaveAudio) {
  std::string samples;
  std::ofstream(dir_ + "/mci.wav", std::ios::binary) << wav(2205, 22050, &samples);
  long error = -1;
  /* each call a statement of its own, whose end gives its temporaries back */
  auto send = [&](const std::string& c) {
    std::string answer = text(__gr_mci_send(k(c), &error));
    __tmp_release();
    return answer;
  };
  EXPECT_NE(send("open \"" + dir_ + "/mci.wav\" type waveaudio alias klang"), "");
  EXPECT_EQ(error, 0);
  EXPECT_EQ(send("status klang length"), "100") << "milliseconds";
  EXPECT_EQ(send("status klang mode"), "stopped");
  EXPECT_EQ(send("set klang time format samples"), "");
  EXPECT_EQ(send("status klang length"), "2205");
  EXPECT_EQ(send("play klang from 0 to 1000 wait"), "");
  EXPECT_EQ(error, 0);
  EXPECT_EQ(send("status klang position"), "1000");
  EXPECT_EQ(send("status klang mode"), "stopped");
  EXPECT_EQ(send("seek klang to start"), "");
  EXPECT_EQ(send("status klang position"), "0");
  struct Case {
    const char* command;
    long error;
  } cases[] = {
      {"open \"" /* an alias twice */, 289}, {"play keiner", 263}, {"tanz klang", 261}, {"play klang from x", 270},
      {"play klang to 999999", 282},        {"open " /* a missing file */, 275}, {"open \"ohne ende", 294},
      {"status klang farbe", 259},          {"", 267},                    {"open x.mid", 281},
  };
  for (const Case& c : cases) {
    std::string command = c.command;
    if (c.error == 289) command += dir_ + "/mci.wav\" alias klang";
    if (c.error == 275) command += dir_ + "/fehlt.wav";
    send(command);
    EXPECT_EQ(error, c.error) << command;
    EXPECT_NE(utf8(__gr_mci_get_error(error)), "") << command;
    __tmp_release();
  }
  EXPECT_EQ(utf8(__gr_mci_get_error(263)), "Unbekannter Gerätename; das Gerät ist nicht geöffnet.");
  EXPECT_EQ(utf8(__gr_mci_get_error(0)), utf8(__gr_mci_get_error(281))) << "0: the last error";
  EXPECT_EQ(send("close klang"), "");
  EXPECT_EQ(error, 0);
  send("status klang mode");
  EXPECT_EQ(error, 263) << "closed";
}

}  // namespace
