/*
** The request core of ZolmJNIServer: one file operation of a Java session as
** one call of the server's file request, with the connection to the server,
** its version check, the wait for a record that another user holds, the
** reaction to a lost connection, the end of use when the last file of the
** session on a server is closed, the keep-alive, the connection test and
** the user removal.
**
** Everything the Java program is to show or do goes through the Java
** callback (codes 2 error box, 3 status text, 9 message, 10 end of the
** program, 11 key poll). The table lock is let go around every remote call
** and every call into Java, so that other sessions go on meanwhile; the
** session itself is marked busy by its entry point.
*/

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "javabridge/bridge.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

namespace zjni {

namespace {

const char* const kZugriff = "Beim Zugriff auf den ZOLM-Server ist ein Fehler aufgetreten.";

std::string printf_text(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string printf_text(const char* fmt, ...) {
  va_list ap, aq;
  va_start(ap, fmt);
  va_copy(aq, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  std::vsnprintf(out.data(), out.size() + 1, fmt, aq);
  va_end(aq);
  return out;
}

std::string server_name(const FileEntry& f) { return f.triple[1].set ? f.triple[1].text : f.triple[0].text; }

bool same_server(const FileEntry& a, const FileEntry& b) {
  return a.triple[0] == b.triple[0] && a.triple[1] == b.triple[1] && a.triple[2] == b.triple[2];
}

int file_limit(const Session& s) { return s.file_count < 0 ? 0 : s.file_count > 250 ? 250 : s.file_count; }

/* A call into Java with the lock let go. */
int32_t tell(std::unique_lock<std::mutex>& lock, JNIEnv* env, int32_t id, int32_t code, const std::string& text) {
  lock.unlock();
  int32_t r = java_callback(env, id, code, text, "");
  lock.lock();
  return r;
}

/* The session's connection for a string binding, made when missing. */
rpc::Binding handle_for(Session& s, const std::string& binding) {
  if (binding.empty()) return nullptr;
  for (auto& h : s.handles) {
    if (h.first == binding) return h.second;
  }
  rpc::Binding b = nullptr;
  if (rpc::binding_from_string(binding, &b) != 0) return nullptr;
  s.handles.emplace_back(binding, b);
  return b;
}

/* The binding release: the session's triples, bindings and connections. */
void bindungen_frei(Session& s) {
  for (int i = 1; i <= file_limit(s); ++i) {
    FileEntry& f = s.files[i];
    for (Maybe& m : f.triple) m = Maybe();
    f.binding.clear();
  }
  for (auto& h : s.handles) rpc::binding_free(&h.second);
  s.handles.clear();
  s.file_count = 0;
}

/* The loss routine: the error box, the session ended and released, the end
** request. */
void verbindung_weg(std::unique_lock<std::mutex>& lock, int slot, int file, JNIEnv* env) {
  Session& s = g_session[slot];
  if (s.ended) return;
  const int32_t id = s.id;
  std::string text = "Es besteht keine Verbindung zum ZOLM-Server " + server_name(s.files[file]) +
                     ". Das Programm wird beendet.";
  tell(lock, env, id, 2, text);
  s.ended = 1;
  bindungen_frei(s);
  release_session(slot);
  tell(lock, env, id, 10, "");
}

/* Connect for an open: 0 failed, 1 string binding taken over, 2 bound and
** the version checked. */
int verbinden(std::unique_lock<std::mutex>& lock, int slot, int file, JNIEnv* env, Request& r) {
  Session& s = g_session[slot];
  FileEntry& f = s.files[file];
  if (s.ended) return 0;
  for (int j = 0; j < kSessions; ++j) {
    Session& o = g_session[j];
    if (o.id <= 0 || !o.files) continue;
    for (int i = 1; i <= 250; ++i) {
      if ((j == slot && i == file) || o.files[i].binding.empty() || !same_server(o.files[i], f)) continue;
      f.binding = o.files[i].binding;
      return 1;
    }
  }
  std::string sb;
  int st = rpc::compose(f.triple[0].set ? f.triple[0].text.c_str() : nullptr,
                        f.triple[1].set ? f.triple[1].text.c_str() : nullptr,
                        f.triple[2].set ? f.triple[2].text.c_str() : nullptr, &sb);
  if (st != 0) {
    r.result = 1200;
    r.detail = st;
    return 0;
  }
  rpc::Endpoint e;
  if ((st = rpc::parse_binding(sb, &e)) != 0) {
    r.result = 1201;
    r.detail = st;
    return 0;
  }
  f.binding = sb;
  rpc::Binding h = handle_for(s, sb);
  const int32_t id = s.id;
  int32_t version = 0;
  lock.unlock();
  int x = h ? rpc::call_version(h, &version) : rpc::RPC_S_INVALID_BINDING;
  lock.lock();
  if (x != 0) {
    r.result = 1202;
    r.detail = x;
    tell(lock, env, id, 9, printf_text("Fehler %d %d beim Zugriff auf den ZOLM-Server.", 1202, x));
    verbindung_weg(lock, slot, file, env);
    return 0;
  }
  if (version == kVersion) return 2;
  tell(lock, env, id, 9,
       printf_text(OEM("Dieses Programm benötigt ZOLM-Server Version %.2f.;%s %.2f.;%s"), kVersion / 100.0,
                   "Der gefundene ZOLM-Server hat Version", version / 100.0, "Das Programm wird beendet."));
  s.ended = 1;
  bindungen_frei(s);
  release_session(slot);
  tell(lock, env, id, 10, "");
  r.result = 1204;
  r.detail = 0;
  return 0;
}

/* One call of the file request: 0 or the exception code. */
int senden(std::unique_lock<std::mutex>& lock, int slot, int file, char op, Request& r) {
  Session& s = g_session[slot];
  FileEntry& f = s.files[file];
  rpc::Binding h = handle_for(s, f.binding);
  if (!h) return rpc::RPC_S_INVALID_BINDING;
  rpc::Anfrage q;
  q.op = op;
  q.n = file;
  q.dateiwert = f.server_file;
  q.a = r.key;
  q.value = r.recno;
  q.b = r.a;
  q.c = r.b;
  q.text1 = r.text_a;
  q.text2 = r.text_b;
  q.record = r.record;
  q.d = r.c;
  q.e = r.d;
  q.session = f.connection;
  q.identity = r.identity;
  q.flags = r.switches;
  q.keytyp = f.open_text;
  q.slot = slot;
  CallbackContext context{slot, r.op == 'H' ? r.text_a : std::string()};
  rpc::Callbacks cb = callbacks_for(&context);
  lock.unlock();
  int x = rpc::call_anfrage(h, q, cb);
  lock.lock();
  if (x != 0) return x;
  f.server_file = q.dateiwert;
  r.recno = q.value;
  r.text_b = q.text2;
  r.record = q.record;
  f.connection = q.session;
  r.result = q.ok1;
  r.detail = q.ok2;
  return 0;
}

void blanks(std::string& record) {
  if (record.empty()) return;
  std::memset(record.data(), ' ', record.size() - 1);
  record.back() = '\0';
}

/* The lock notice of the record buffer's holder. */
std::string lock_notice(const Request& r, const FileEntry& f, long seconds) {
  std::string holder(r.record.c_str(), strnlen(r.record.c_str(), r.record.size()));
  return printf_text("<%s> sperrt Datensatz in %s seit %ld Sek. Abbruch mit ", holder.c_str(), f.name.c_str(),
                     seconds) +
         "Esc.";
}

}  // namespace

void anfrage(std::unique_lock<std::mutex>& lock, int slot, JNIEnv* env, Request& r) {
  Session& s = g_session[slot];
  const int32_t id = s.id;
  const int file = r.file;
  s.env = env;
  r.result = r.detail = 0;
  if (s.ended && r.op != 'K') {
    r.result = 1203;
    return;
  }
  if (r.op == 'O') {
    s.ended = 0;
    if (verbinden(lock, slot, file, env, r) == 0) {
      if (g_session[slot].id == id && !g_session[slot].ended) tell(lock, env, id, 9, "Fehler connect server");
      return;
    }
  }
  FileEntry& f = s.files[file];
  if (f.binding.empty()) {
    r.result = 1071;
    r.detail = 902;
    return;
  }
  const time_t start = time(nullptr);
  bool shown = false;
  int tenths = 0;
  for (;;) {
    r.result = r.detail = 0;
    if (f.connection == 0) {
      for (int i = 1; i <= file_limit(s); ++i) {
        if (i != file && s.files[i].connection != 0 && same_server(s.files[i], f)) f.connection = s.files[i].connection;
      }
    }
    if (int x = senden(lock, slot, file, r.op, r); x != 0) {
      r.result = 1202;
      r.detail = x;
      if (!s.ended) {
        std::string t = r.op == 'O' ? printf_text("Fehler %d/%X beim Aufbau der Verbindung zum ZOLM-Server: %s", x,
                                                  static_cast<unsigned>(x), server_name(f).c_str())
                                    : printf_text("%s Fehler %d/%X(1) ZOLM-Server=%s", kZugriff, x,
                                                  static_cast<unsigned>(x), server_name(f).c_str());
        tell(lock, env, id, 9, t);
        verbindung_weg(lock, slot, file, env);
      }
      return;
    }
    if (r.result == 1251 && !s.ended) {
      tell(lock, env, id, 9, "Die Verbindung zum ZOLM-Server " + server_name(f) + " wurde getrennt.");
      verbindung_weg(lock, slot, file, env);
      return;
    }
    if (r.result == 1299 && r.detail == 1299) {
      /* another user holds the record: a notice every 5 seconds, ask
      ** again every 200 ms, Esc (27) after a notice cancels */
      bool cancel = false;
      if (tenths >= 50) {
        tenths = 0;
        shown = true;
        tell(lock, env, id, 3, lock_notice(r, f, static_cast<long>(time(nullptr) - start)));
        blanks(r.record);
        cancel = tell(lock, env, id, 11, "") == 27;
      } else {
        lock.unlock();
        win::sleep_ms(200);
        lock.lock();
        tenths += 2;
        cancel = tell(lock, env, id, 11, "") == 27 && shown;
        blanks(r.record);
      }
      if (!cancel) continue;
      if (shown) tell(lock, env, id, 3, "");
      if (int x = senden(lock, slot, file, 'p', r); x != 0) {
        tell(lock, env, id, 9, printf_text("%s Fehler %d(2) ZOLM-Server=%s", kZugriff, x, server_name(f).c_str()));
        verbindung_weg(lock, slot, file, env);
      }
      r.result = 1901;
      r.detail = 13;
      return;
    }
    break;
  }
  if (shown) tell(lock, env, id, 3, "");
  if (r.op != 'K' && !(r.op == 'O' && r.result != 0)) {
    if (r.op == 'O') f.open = 1;
    return;
  }
  f.open = 0;
  if (r.op == 'K') s.ended = 0;
  for (int i = 1; i <= file_limit(s); ++i) {
    if (s.files[i].open && same_server(s.files[i], f)) return;
  }
  Request end = r;
  if (int x = senden(lock, slot, file, '-', end); x != 0) {
    tell(lock, env, id, 9, printf_text("%s Fehler %d(3) ZOLM-Server=%s", kZugriff, x, server_name(f).c_str()));
    verbindung_weg(lock, slot, file, env);
    return;
  }
  bindungen_frei(s);
  release_session(slot);
}

void lebenszeichen(std::unique_lock<std::mutex>& lock) {
  for (int j = 0; j < kSessions; ++j) {
    Session& s = g_session[j];
    if (s.id <= 0 || s.ended || s.busy || !s.files) continue;
    rpc::Binding h = handle_for(s, s.files[1].binding);
    if (!h) continue;
    const int32_t connection = s.files[1].connection;
    s.busy = true;
    lock.unlock();
    rpc::call_lebenszeichen(h, connection);
    lock.lock();
    s.busy = false;
  }
}

int32_t server_probe(std::unique_lock<std::mutex>& lock, int32_t id, const std::string& protseq,
                     const std::string& address, const std::string& endpoint, bool remove, int32_t value,
                     const std::string& text) {
  int slot = find_session(id, false);
  bool taken = false;
  if (slot < 0) {
    slot = find_session(id, true);
    taken = slot >= 0;
  }
  std::string sb;
  int32_t result = rpc::compose(protseq.c_str(), address.c_str(), endpoint.c_str(), &sb);
  rpc::Binding h = nullptr;
  if (result == 0) result = rpc::binding_from_string(sb, &h);
  if (result == 0) {
    lock.unlock();
    int32_t answer = 0;
    int x = remove ? rpc::call_user_beenden(h, value, text, &answer) : rpc::call_verbindung(h, &answer);
    lock.lock();
    result = x != 0 ? x : remove ? answer : 0;
  }
  rpc::binding_free(&h);
  if (taken) release_session(slot);
  return result;
}

}  // namespace zjni
