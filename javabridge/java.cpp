/*
** Calls into Java: the static method jniAbfrageClient of the class
** ZolmIndexFile, "(IILjava/lang/String;Ljava/lang/String;)I", which carries
** the server's callback 0 and the bridge's own notices; and the four
** callbacks of the server during a request of a session.
**
** Texts from the server are code page 850; they become Java strings through
** Unicode (every character of code page 850 has one), never as modified
** UTF-8 bytes, which such texts are not.
*/
#include <cstdlib>
#include <cstring>

#include "javabridge/bridge.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

namespace zjni {

namespace {

// One UTF-16 unit is made per byte, so the Java string has as many characters as the text has
// bytes. The loop takes unsigned char because a byte such as 0x84 (ä) would otherwise turn
// negative before the lookup.
jstring java_string(JNIEnv* env, const std::string& cp850) {
  std::vector<jchar> u;
  u.reserve(cp850.size());
  for (unsigned char c : cp850) u.push_back(static_cast<jchar>(win::oem_to_unicode(c)));
  return env->NewString(u.data(), static_cast<jsize>(u.size()));
}

/* Item k (from 1) of a list separated by ";", at most 131 characters. */
std::string item(const std::string& list, int k) {
  size_t from = 0;
  // Skips k - 1 separators. For "BEZ;PREIS;DATUM" and k = 2 the first ";" is at 3, so from becomes
  // 4, the next ";" is at 9 and the item is "PREIS". A list that is too short gives "".
  for (int i = 1; i < k; ++i) {
    size_t semi = list.find(';', from);
    if (semi == std::string::npos) return "";
    from = semi + 1;
  }
  size_t to = list.find(';', from);
  std::string t = list.substr(from, to == std::string::npos ? std::string::npos : to - from);
  return t.substr(0, 131);
}

Session* running(void* ctx) {
  const CallbackContext* c = static_cast<const CallbackContext*>(ctx);
  // The mutex is not recursive, so the thread that runs a callback must not hold g_mutex here. It
  // is free again on return, and Java code called afterwards may enter a native method that takes
  // it.
  std::lock_guard<std::mutex> g(g_mutex);
  Session& s = g_session[c->slot];
  return s.id > 0 && s.busy && s.files ? &s : nullptr;
}

void on_abfrage(void* ctx, int32_t* code, std::string& text1, std::string& text2, int32_t) {
  Session* s = running(ctx);
  if (!s) return;
  *code = java_callback(s->env, s->id, *code, text1, text2);
}

void on_datei(void* ctx, const std::string& name, int32_t mode, const std::string& text) {
  rpc::client_file(name, mode, text, static_cast<CallbackContext*>(ctx)->output);
}

void on_feldinfo(void* ctx, int32_t* count, int32_t field, std::string& type, std::string& name, int32_t* length,
                 int32_t* decimals, int32_t server_file, int32_t) {
  Session* s = running(ctx);
  if (!s) return;
  std::lock_guard<std::mutex> g(g_mutex);
  for (int i = 1; i <= 250; ++i) {
    // Entries without field types have no description to give and are passed over, even if their
    // server file number matches.
    const FileEntry& f = s->files[i];
    if (f.server_file != server_file || f.types.empty()) continue;
    *count = f.field_count;
    // The count is already set here, so a field number out of range still learns how many fields
    // there are. Fields count from 0, the items of the lists from 1.
    if (field < 0 || field >= f.field_count || static_cast<size_t>(field) >= f.types.size()) return;
    if (!type.empty()) type[0] = f.types[static_cast<size_t>(field)];
    name = item(f.names, field + 1);
    *length = std::atoi(item(f.lengths, field + 1).c_str());
    *decimals = std::atoi(item(f.decimals, field + 1).c_str());
    return;
  }
}

void on_werte(void* ctx, int32_t* a, int32_t* b, int32_t) {
  Session* s = running(ctx);
  if (!s) return;
  *a = s->switch1;
  *b = s->switch2;
}

}  // namespace

int32_t java_callback(JNIEnv* env, int32_t id, int32_t code, const std::string& text1, const std::string& text2) {
  if (!env) return 0;
  jclass cls = env->FindClass("ZolmIndexFile");
  if (!cls) {
    env->ExceptionClear();
    return 0;
  }
  jmethodID m = env->GetStaticMethodID(cls, "jniAbfrageClient", "(IILjava/lang/String;Ljava/lang/String;)I");
  if (!m) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return 0;
  }
  jstring a = java_string(env, text1), b = java_string(env, text2);
  jint r = env->CallStaticIntMethod(cls, m, static_cast<jint>(code), static_cast<jint>(id), a, b);
  // A pending exception must be cleared before further JNI calls are made. One thrown by the Java
  // method counts as the answer 0.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    r = 0;
  }
  // Local references would otherwise last until the native method returns, and one request can
  // make many callbacks.
  env->DeleteLocalRef(a);
  env->DeleteLocalRef(b);
  env->DeleteLocalRef(cls);
  return r;
}

rpc::Callbacks callbacks_for(CallbackContext* c) {
  rpc::Callbacks cb;
  // Only the pointer is kept, so the context must outlive the request that uses these callbacks.
  cb.ctx = c;
  cb.abfrage = on_abfrage;
  cb.datei = on_datei;
  cb.feldinfo = on_feldinfo;
  cb.werte = on_werte;
  return cb;
}

void kein_speicher(JNIEnv* env, int32_t id) {
  java_callback(env, id, 2, OEM("Fehler 1041 919: nicht genügend Hauptspeicher vorhanden."), "");
  java_callback(env, id, 10, "", "");
}

jstring result_text(JNIEnv* env, const std::string& cp850) { return java_string(env, cp850); }

std::string bytes_text(JNIEnv* env, jbyteArray a) {
  if (!a) return "";
  jsize n = env->GetArrayLength(a);
  std::string t(static_cast<size_t>(n), '\0');
  if (n > 0) env->GetByteArrayRegion(a, 0, n, reinterpret_cast<jbyte*>(t.data()));
  // Cuts at the first NUL, so "AB\0CD" gives "AB"; record data that may hold NUL bytes needs
  // bytes_raw instead.
  size_t nul = t.find('\0');
  if (nul != std::string::npos) t.resize(nul);
  return t;
}

}  // namespace zjni
