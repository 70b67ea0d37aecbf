/*
** Sound: GR_PLAYSOUND, GR_MCI_SEND$ and GR_MCI_GET_ERROR$ on SDL's audio,
** loaded when first used (a program that plays nothing needs no SDL). WAV
** files in every form SDL reads (PCM, float, ADPCM) are played as they
** are: the device is opened with the file's own format, SDL converting
** where the hardware differs. SDL_AUDIODRIVER chooses the output as SDL
** knows it ("disk" writes the samples to SDL_DISKAUDIOFILE, for tests).
**
** The arguments:
**
**   GR_PLAYSOUND(file, flags, kind)
**     file   a .wav file (code page 850 path); empty: stops the sound that
**            plays.
**     flags  as the Windows player's: 0 plays and waits until the sound
**            has ended; 1 starts it and returns at once; 8 (with 1)
**            repeats it until the next GR_PLAYSOUND; 16 does not stop a
**            sound that still plays (fails instead). 2 (no default sound)
**            is always so: a missing file plays nothing and fails.
**     kind   what the Windows form told the system's player about the name
**            (a file, a resource, a system sound's alias); programs here
**            play files only: not used.
**     Result 0, or -1 with OK, OK2 and ERRORTEXT$ (comm.h): the file is
**     missing or no WAV, or there is no audio device.
**
**   GR_MCI_SEND$(command, &error)
**     A command string of the media control interface for wave audio; the
**     result is the command's answer text, error gets 0 or the error number
**     (the Windows numbers, 256 and up, so that programs testing them keep
**     working):
**       open FILE [type waveaudio] [alias NAME] [wait]   answer: the device's number
**       play NAME [from N] [to N] [wait]
**       pause NAME, resume NAME, stop NAME
**       seek NAME to start|end|N
**       set NAME time format milliseconds|ms|samples|bytes
**       status NAME mode|length|position|ready|time format
**                  (mode: "playing", "paused", "stopped")
**       close NAME|all
**     NAME is the alias, or the file name when the device has none; "notify"
**     is accepted and ignored (no window waits for it); "wait" blocks until
**     the command is done. A file name with blanks stands in double quotes.
**
**   GR_MCI_GET_ERROR$(number)
**     The text of an error number of GR_MCI_SEND$; 0: of the last error.
**
** A wait for a sound never hangs: it ends at the latest a few seconds after
** the sound's length, and without an audio device nothing waits at all.
*/
#include <SDL.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "comm/comm.h"
#include "platform/kernel.h"
#include "values/zstring.h"
#include "zolm.h"

namespace zcomm {

namespace {

/* ---------------------------------------------------------------- SDL */

#define ZCOMM_SDL_FUNCTIONS(X)                                                                           \
  X(InitSubSystem) X(GetError) X(RWFromFile) X(LoadWAV_RW) X(FreeWAV) X(OpenAudioDevice) X(CloseAudioDevice) \
  X(PauseAudioDevice) X(LockAudioDevice) X(UnlockAudioDevice)

struct SdlAudio {
#define ZCOMM_SDL_FIELD(f) decltype(&::SDL_##f) f = nullptr;
  ZCOMM_SDL_FUNCTIONS(ZCOMM_SDL_FIELD)
#undef ZCOMM_SDL_FIELD
};
SdlAudio sdl;
bool g_sdl_ready = false;
int g_sdl_error = 266; /* why not: 266 no library, 326 no audio output */
std::string g_sdl_why;

/* ALSA's own error reports, which it writes to the standard error stream
** ("ALSA lib ... cannot find card '0'") where a machine has no sound
** device: the program's answer (OK and its text) says what went wrong, and
** the program's stream stays its own. */
void alsa_quiet(const char*, int, const char*, int, const char*, ...) {}

/* Puts alsa_quiet in place of ALSA's report routine, in the ALSA library
** that SDL then loads too (loading it again gives the same library); a
** machine without ALSA has nothing to silence. */
void alsa_silence() {
  using Report = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = win::load_library({"libasound.so.2"});
  if (!alsa) return;
  auto set = reinterpret_cast<int (*)(Report)>(win::library_function(alsa, "snd_lib_error_set_handler"));
  if (set) set(alsa_quiet);
}

/* SDL with its audio started, or false (the reason in g_sdl_error and
** g_sdl_why). */
bool sdl_audio() {
  static std::once_flag once;
  std::call_once(once, [] {
    void* lib = win::load_library({"libSDL2-2.0.so.0"}, &g_sdl_why);
    if (!lib) return;
    alsa_silence();
#define ZCOMM_SDL_LOAD(f)                                                                       \
  if (!(sdl.f = reinterpret_cast<decltype(sdl.f)>(win::library_function(lib, "SDL_" #f)))) { \
    g_sdl_why = "SDL ohne SDL_" #f;                                                             \
    return;                                                                                     \
  }
    ZCOMM_SDL_FUNCTIONS(ZCOMM_SDL_LOAD)
#undef ZCOMM_SDL_LOAD
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
      g_sdl_error = 326;
      g_sdl_why = sdl.GetError();
      return;
    }
    g_sdl_ready = true;
  });
  return g_sdl_ready;
}

/* ---------------------------------------------------------------- one sound */

/* A loaded WAV and, while it plays, its open device. The callback runs on
** SDL's audio thread; everything it shares is changed under the device's
** lock. */
struct Sound {
  std::string file; /* system path */
  SDL_AudioSpec spec = {};
  Uint8* data = nullptr;
  Uint32 length = 0;
  SDL_AudioDeviceID device = 0;
  Uint32 position = 0, from = 0, to = 0; /* bytes */
  bool loop = false, paused = false;
  std::atomic<bool> playing{false};
  int time_format = 0; /* 0 milliseconds, 1 samples, 2 bytes */

  Sound() = default;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  ~Sound() {
    close_device();
    if (data) sdl.FreeWAV(data);
  }
  Uint32 frame() const { return static_cast<Uint32>(SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels); }
  Uint32 bytes_per_second() const { return frame() * static_cast<Uint32>(spec.freq); }
  void close_device() {
    if (device) sdl.CloseAudioDevice(device);
    device = 0;
    playing = false;
  }
};

void feed(void* ctx, Uint8* out, int n) {
  Sound* s = static_cast<Sound*>(ctx);
  int done = 0;
  while (done < n && s->playing && !s->paused) {
    if (s->position >= s->to) {
      if (!s->loop || s->to <= s->from) {
        s->playing = false;
        break;
      }
      s->position = s->from;
    }
    Uint32 take = std::min<Uint32>(static_cast<Uint32>(n - done), s->to - s->position);
    std::memcpy(out + done, s->data + s->position, take);
    s->position += take;
    done += static_cast<int>(take);
  }
  if (done < n) std::memset(out + done, s->spec.silence, static_cast<size_t>(n - done));
}

/* Loads a WAV: 0, or the MCI error number (275 missing, 296 not a WAV, 281
** no .wav name) with *why. */
int load_sound(Sound& s, const std::string& file, std::string* why) {
  if (!sdl_audio()) {
    *why = g_sdl_error == 266 ? "SDL ist nicht verfügbar (Paket libsdl2-2.0-0): " + g_sdl_why
                              : "Kein Audiogerät: " + g_sdl_why;
    return g_sdl_error;
  }
  if (!win::file_exists(file)) {
    *why = "Die Klangdatei " + win::oem_to_utf8(file) + " fehlt.";
    return 275;
  }
  s.file = file;
  SDL_RWops* rw = sdl.RWFromFile(win::native_path(file).c_str(), "rb");
  if (!rw || !sdl.LoadWAV_RW(rw, 1, &s.spec, &s.data, &s.length)) {
    *why = "Die Datei " + win::oem_to_utf8(file) + " ist keine lesbare WAV-Datei (" + sdl.GetError() + ")";
    s.data = nullptr;
    return 296;
  }
  s.length -= s.length % std::max<Uint32>(1, s.frame());
  s.from = 0;
  s.to = s.length;
  return 0;
}

/* Starts playing [from, to): 0, or 326 (no device) with *why. */
int start(Sound& s, bool loop, std::string* why) {
  if (!s.device) {
    SDL_AudioSpec want = s.spec, have;
    want.callback = feed;
    want.userdata = &s;
    s.device = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
      *why = std::string("Kein Audiogerät: ") + sdl.GetError();
      return 326;
    }
  }
  sdl.LockAudioDevice(s.device);
  if (s.position < s.from || s.position >= s.to) s.position = s.from;
  s.loop = loop;
  s.paused = false;
  s.playing = true;
  sdl.UnlockAudioDevice(s.device);
  sdl.PauseAudioDevice(s.device, 0);
  return 0;
}

/* Waits until the sound has ended, at most its length and 5 seconds. */
void wait_for(Sound& s) {
  const uint64_t limit = static_cast<uint64_t>(s.to - std::min(s.from, s.to)) * 1000u /
                             std::max<Uint32>(1, s.bytes_per_second()) + 5000u;
  const uint64_t until = win::tick_count_ms() + limit;
  while (s.playing && win::tick_count_ms() < until) win::sleep_ms(5);
  if (s.playing) {
    sdl.LockAudioDevice(s.device);
    s.playing = false;
    sdl.UnlockAudioDevice(s.device);
  }
}

/* ---------------------------------------------------------------- GR_PLAYSOUND */

std::unique_ptr<Sound> g_played;

/* ---------------------------------------------------------------- MCI */

struct Device {
  int id = 0;
  std::unique_ptr<Sound> sound;
};
std::map<std::string, Device> g_devices; /* by name, lower case */
int g_next_id = 1;
long g_last_error = 0;

const struct {
  long number;
  const char* text;
} kMciErrors[] = {
    {257, "Ungültige Gerätenummer."},
    {259, "Unbekanntes Schlüsselwort im Befehl."},
    {261, "Unbekannter Befehl."},
    {262, "Fehler des Audiogeräts."},
    {263, "Unbekannter Gerätename; das Gerät ist nicht geöffnet."},
    {266, "Die Klangausgabe (SDL) kann nicht geladen werden."},
    {267, "Leerer Befehl."},
    {270, "Ungültige Zahl im Befehl."},
    {273, "Dem Befehl fehlt eine Angabe."},
    {274, "Das Gerät kann diesen Befehl nicht ausführen."},
    {275, "Die Datei wurde nicht gefunden."},
    {281, "Für diese Dateiendung gibt es kein Gerät (nur .wav)."},
    {282, "Der Wert liegt außerhalb des zulässigen Bereichs."},
    {289, "Der Aliasname ist schon vergeben."},
    {292, "Dem Befehl fehlt der Gerätename."},
    {294, "Dem Dateinamen fehlt das schließende Anführungszeichen."},
    {296, "Die Datei ist keine lesbare WAV-Datei."},
    {306, "Dieser Gerätetyp ist nicht vorhanden (nur waveaudio)."},
    {326, "Es ist kein Audiogerät für die Ausgabe vorhanden."},
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/* Splits a command into words; a word in double quotes keeps its blanks.
** false for a quote that is not closed. */
bool words_of(const std::string& command, std::vector<std::string>* out) {
  size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ' || command[i] == '\t') {
      ++i;
      continue;
    }
    if (command[i] == '"') {
      size_t end = command.find('"', i + 1);
      if (end == std::string::npos) return false;
      out->push_back(command.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = command.find_first_of(" \t", i);
      if (end == std::string::npos) end = command.size();
      out->push_back(command.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

/* A position of the device's time format in bytes (clamped), or -1. */
long long to_bytes(const Sound& s, const std::string& word) {
  char* end = nullptr;
  long long n = std::strtoll(word.c_str(), &end, 10);
  if (word.empty() || *end || n < 0) return -1;
  long long bytes = s.time_format == 2 ? n : s.time_format == 1 ? n * s.frame() : n * s.bytes_per_second() / 1000;
  bytes -= bytes % std::max<Uint32>(1, s.frame());
  return bytes;
}

std::string from_bytes(const Sound& s, Uint32 bytes) {
  long long v = s.time_format == 2   ? bytes
                : s.time_format == 1 ? bytes / std::max<Uint32>(1, s.frame())
                                     : static_cast<long long>(bytes) * 1000 / std::max<Uint32>(1, s.bytes_per_second());
  return std::to_string(v);
}

struct Answer {
  long error = 0;
  std::string text;
  std::string why; /* the detail for ERRORTEXT$ */
};

Answer fail(long error, const std::string& why = "") { return Answer{error, "", why}; }

Answer mci_open(const std::vector<std::string>& w) {
  if (w.size() < 2) return fail(273);
  std::string file = w[1], alias, type;
  for (size_t i = 2; i < w.size(); ++i) {
    std::string k = lower(w[i]);
    if ((k == "alias" || k == "type") && i + 1 < w.size()) {
      (k == "alias" ? alias : type) = w[++i];
    } else if (k != "wait" && k != "notify" && k != "shareable") {
      return fail(259);
    }
  }
  if (!type.empty() && lower(type) != "waveaudio") return fail(306);
  if (type.empty() && lower(file.substr(file.size() >= 4 ? file.size() - 4 : 0)) != ".wav") return fail(281);
  std::string name = lower(alias.empty() ? file : alias);
  if (g_devices.count(name)) return fail(289);
  auto sound = std::make_unique<Sound>();
  std::string why;
  if (int e = load_sound(*sound, file, &why)) return fail(e, why);
  Device& d = g_devices[name];
  d.id = g_next_id++;
  d.sound = std::move(sound);
  return Answer{0, std::to_string(d.id), ""};
}

Answer mci_on_device(const std::string& verb, const std::vector<std::string>& w) {
  if (w.size() < 2) return fail(292);
  if (verb == "close" && lower(w[1]) == "all") {
    g_devices.clear();
    return Answer{};
  }
  auto it = g_devices.find(lower(w[1]));
  if (it == g_devices.end()) return fail(263);
  Sound& s = *it->second.sound;
  bool wait = false;
  std::vector<std::string> rest;
  for (size_t i = 2; i < w.size(); ++i) {
    std::string k = lower(w[i]);
    if (k == "wait") wait = true;
    else if (k != "notify") rest.push_back(k);
  }
  if (verb == "close") {
    g_devices.erase(it);
    return Answer{};
  }
  if (verb == "play") {
    Uint32 from = s.position < s.length ? s.position : 0, to = s.length;
    for (size_t i = 0; i < rest.size(); ++i) {
      if ((rest[i] != "from" && rest[i] != "to") || i + 1 >= rest.size()) return fail(259);
      long long b = to_bytes(s, rest[i + 1]);
      if (b < 0) return fail(270);
      if (b > s.length) return fail(282);
      (rest[i] == "from" ? from : to) = static_cast<Uint32>(b);
      ++i;
    }
    if (from > to) return fail(282);
    if (s.device) sdl.LockAudioDevice(s.device);
    s.from = from;
    s.to = to;
    s.position = from;
    if (s.device) sdl.UnlockAudioDevice(s.device);
    std::string why;
    if (int e = start(s, false, &why)) return fail(e, why);
    if (wait) wait_for(s);
    return Answer{};
  }
  if (verb == "stop" || verb == "pause" || verb == "resume" || verb == "seek") {
    if (s.device) sdl.LockAudioDevice(s.device);
    Answer a;
    if (verb == "stop") {
      s.playing = false;
      s.paused = false;
    } else if (verb == "pause") {
      s.paused = s.playing;
    } else if (verb == "resume") {
      s.paused = false;
    } else if (rest.size() != 2 || rest[0] != "to") {
      a = fail(rest.empty() ? 273 : 259);
    } else {
      long long b = rest[1] == "start" ? 0 : rest[1] == "end" ? s.length : to_bytes(s, rest[1]);
      if (b < 0) a = fail(270);
      else if (b > s.length) a = fail(282);
      else {
        s.playing = false;
        s.position = static_cast<Uint32>(b);
      }
    }
    if (s.device) sdl.UnlockAudioDevice(s.device);
    return a;
  }
  if (verb == "set") {
    if (rest.size() != 3 || rest[0] != "time" || rest[1] != "format") return fail(rest.empty() ? 273 : 259);
    if (rest[2] == "milliseconds" || rest[2] == "ms") s.time_format = 0;
    else if (rest[2] == "samples") s.time_format = 1;
    else if (rest[2] == "bytes") s.time_format = 2;
    else return fail(259);
    return Answer{};
  }
  if (verb == "status") {
    std::string what;
    for (const std::string& r : rest) what += (what.empty() ? "" : " ") + r;
    if (what.empty()) return fail(273);
    if (what == "mode") return Answer{0, s.playing ? (s.paused ? "paused" : "playing") : "stopped", ""};
    if (what == "length") return Answer{0, from_bytes(s, s.length), ""};
    if (what == "position") return Answer{0, from_bytes(s, s.position), ""};
    if (what == "ready") return Answer{0, "true", ""};
    if (what == "time format")
      return Answer{0, s.time_format == 0 ? "milliseconds" : s.time_format == 1 ? "samples" : "bytes", ""};
    return fail(259);
  }
  return fail(261);
}

Answer mci(const std::string& command) {
  std::vector<std::string> w;
  if (!words_of(command, &w)) return fail(294);
  if (w.empty()) return fail(267);
  std::string verb = lower(w[0]);
  if (verb == "open") return mci_open(w);
  if (verb == "play" || verb == "stop" || verb == "pause" || verb == "resume" || verb == "seek" || verb == "close" ||
      verb == "status" || verb == "set")
    return mci_on_device(verb, w);
  return fail(261);
}

}  // namespace

}  // namespace zcomm

using namespace zcomm;

extern "C" {

int __gr_playsound(STRING file, int flags, int) {
  std::string name = zolm::text_of(file);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (g_played && g_played->playing && (flags & 16) && !name.empty())
    return report(kOther, "Es spielt noch ein Klang (GR_PLAYSOUND mit 16).");
  g_played.reset();
  if (name.empty()) return report_ok();
  auto s = std::make_unique<Sound>();
  std::string why;
  if (int e = load_sound(*s, name, &why)) return report(e == 266 ? kNoLibrary : e == 326 ? kNoDevice : kLocal, why);
  if (start(*s, (flags & 1) && (flags & 8), &why)) return report(kNoDevice, why);
  g_played = std::move(s);
  if (!(flags & 1)) {
    wait_for(*g_played);
    g_played.reset();
  }
  return report_ok();
}

STRING __gr_mci_send(STRING command, long* error) {
  Answer a = mci(zolm::text_of(command));
  g_last_error = a.error;
  if (error) *error = a.error;
  if (a.error) {
    std::string text = zolm::text_of(__gr_mci_get_error(a.error));
    report(kOther, win::oem_to_utf8(text) + (a.why.empty() ? "" : " " + a.why), a.error);
  } else {
    report_ok();
  }
  return zolm::make_temporary(a.text.data(), static_cast<int>(a.text.size()));
}

STRING __gr_mci_get_error(long number) {
  if (number == 0) number = g_last_error;
  if (number == 0) return pnull;
  std::string t = "Unbekannter MCI-Fehler " + std::to_string(number) + ".";
  for (const auto& e : kMciErrors) {
    if (e.number == number) t = e.text;
  }
  t = win::utf8_to_oem(t);
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

}  // extern "C"
