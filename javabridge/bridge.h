/*
** ZolmJNIServer: the bridge through which Java programs reach files on the
** ZOLM-Server (internal interface of javabridge/).
**
** A session is one Java-side user of the library, named by a positive
** integer that Java chooses; its files are numbered 1..250. Each file method
** of Java becomes one file request to the server (anfrage.cpp); the
** server's callbacks during a request, and the bridge's own notices, reach
** Java through the static method jniAbfrageClient of the class
** ZolmIndexFile (java.cpp).
**
** Guarantees:
**   - Every argument from Java is checked before it is used: a session id
**     above 0, a file number 1..250, record lengths and key sizes against
**     the arrays; a bad one answers an error result and sends nothing.
**   - A session's tables are freed when the session ends; a request naming
**     an ended session answers "1251;0" (never a use of freed memory).
**   - Each session has its own connections to its servers, so that sessions
**     on different servers and on different Java threads do not mix their
**     calls. A session serves one request at a time: a second request of the
**     same session while one runs (another thread, or a callback) answers
**     1205/0.
**   - Texts from the server reach Java converted from code page 850 to
**     Unicode; texts and messages are built without fixed-size buffers.
**   - The bridge speaks the frames of the programs' own client
**     (platform/rpc): the newest frame version a server answers, the first
**     one with a server of that version; a read leaves its record buffer
**     here and gets the record back, with the same results in either.
** Not guaranteed:
**   - No authentication: identity and switch texts travel in the clear.
*/
#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/rpc.h"

namespace zjni {

constexpr int kSessions = 513;
constexpr int kFiles = 251;
constexpr int kVersion = 250;

/* A text that may be absent (the parts of a server triple). */
struct Maybe {
  bool set = false;
  std::string text;
  bool operator==(const Maybe& o) const { return set == o.set && (!set || text == o.text); }
};

struct FileEntry {
  int32_t server_file = 0;
  int32_t connection = 0;
  int open = 0;
  std::string name, open_text;
  Maybe triple[3];
  std::string binding; /* the string binding the file uses; empty: none */
  int32_t field_count = 0;
  std::string types, names, lengths, decimals;
};

struct Session {
  int32_t id = 0; /* 0 never used, -1 released */
  int ended = 0;
  int32_t file_count = 0;
  JNIEnv* env = nullptr;
  int32_t switch1 = 0, switch2 = 0;
  bool busy = false;
  std::unique_ptr<FileEntry[]> files; /* 1..250, made when the slot is taken */
  /* this session's connections, one per string binding */
  std::vector<std::pair<std::string, rpc::Binding>> handles;
};

/* The process-wide tables and their lock. The lock is held while tables are
** read or changed, and let go during a remote call and a call into Java. */
extern Session g_session[kSessions];
extern std::mutex g_mutex;

/* Session lookup: the slot of the id, or -1; with `take` a free slot is taken. */
int find_session(int32_t id, bool take);
void release_session(int slot);

/* Copies of Java arguments. */
std::string bytes_text(JNIEnv* env, jbyteArray a); /* up to its first NUL */
jstring result_text(JNIEnv* env, const std::string& cp850);

/* ---------------------------------------------------------------- the request core (anfrage.cpp) */

struct Request {
  char op = 0;
  int file = 0;
  int32_t key = 0;
  int32_t recno = 0;
  int32_t a = 0, b = 0, c = 0, d = 0; /* values A to D */
  std::string text_a, text_b;         /* text B: in/out */
  std::string record;                 /* in/out; its size is the record size */
  std::string identity, switches;
  int32_t file_count = 0;
  int32_t result = 0, detail = 0;
};

/* One file request of a session (slot); the outcome in r.result/detail. The
** lock is held on entry and on return. */
void anfrage(std::unique_lock<std::mutex>& lock, int slot, JNIEnv* env, Request& r);
/* The keep-alive of every active session. */
void lebenszeichen(std::unique_lock<std::mutex>& lock);
/* Connection test (procedure 3) and user removal (procedure 4) on a server. */
int32_t server_probe(std::unique_lock<std::mutex>& lock, int32_t id, const std::string& protseq,
                     const std::string& address, const std::string& endpoint, bool remove, int32_t value,
                     const std::string& text);

/* ---------------------------------------------------------------- Java (java.cpp) */

/* The Java callback with code, texts (code page 850) and the session's id;
** returns Java's answer (0 when Java threw). Called with the lock let go. */
int32_t java_callback(JNIEnv* env, int32_t id, int32_t code, const std::string& text1, const std::string& text2);
/* The server's callbacks during a request of the session in a slot; the
** context lives as long as the request (a callback may start a request of
** another session on the same thread). */
struct CallbackContext {
  int slot = 0;
  std::string output; /* the output file that the running search named */
};
rpc::Callbacks callbacks_for(CallbackContext* c);
/* The out-of-memory notice: error box, then the end request. */
void kein_speicher(JNIEnv* env, int32_t id);

}  // namespace zjni
