/*
** libcurl for the transfers of FTP and mail: loaded at the first transfer,
** one easy handle per built-in call with the options all transfers share,
** and the outcome of a transfer as OK, OK2 and ERRORTEXT$.
**
** The account goes to libcurl as user name and password options, never in
** the URL, and the library's verbose output stays off: neither the
** password nor anything derived from it reaches a text the program or a
** log can see.
*/
#include <cstring>
#include <mutex>

#include "comm/comm.h"
#include "platform/kernel.h"
#include "values/zstring.h"
#include "zolm.h"

namespace zcomm {

namespace {

CurlApi g_api;
bool g_loaded = false;
std::string g_why;

bool load() {
  void* lib = win::load_library({"libcurl.so.4", "libcurl-gnutls.so.4"}, &g_why);
  if (!lib) return false;
#define ZCOMM_CURL(field, name)                                                        \
  g_api.field = reinterpret_cast<decltype(g_api.field)>(win::library_function(lib, name)); \
  if (!g_api.field) {                                                                   \
    g_why = std::string("libcurl ohne ") + name;                                        \
    return false;                                                                       \
  }
  ZCOMM_CURL(global_init, "curl_global_init")
  ZCOMM_CURL(easy_init, "curl_easy_init")
  ZCOMM_CURL(easy_cleanup, "curl_easy_cleanup")
  ZCOMM_CURL(easy_reset, "curl_easy_reset")
  ZCOMM_CURL(easy_setopt, "curl_easy_setopt")
  ZCOMM_CURL(easy_perform, "curl_easy_perform")
  ZCOMM_CURL(easy_getinfo, "curl_easy_getinfo")
  ZCOMM_CURL(easy_strerror, "curl_easy_strerror")
  ZCOMM_CURL(slist_append, "curl_slist_append")
  ZCOMM_CURL(slist_free_all, "curl_slist_free_all")
#undef ZCOMM_CURL
  return g_api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

/* The cause of a failed transfer: a refusal by the server's reply code
** (FTP and SMTP: 530, 534 and 535 the login, other 5xx the file, folder
** or recipient), else by the library's code. */
Cause cause_of(CURLcode code, long reply) {
  const bool refused = code != CURLE_OK && code != CURLE_WRITE_ERROR && code != CURLE_READ_ERROR &&
                       code != CURLE_OPERATION_TIMEDOUT;
  if (refused && (reply == 530 || reply == 534 || reply == 535)) return kLogin;
  if (refused && reply >= 500 && reply < 600 && code != CURLE_LOGIN_DENIED) return kRemote;
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return kBadArgument;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_TIMEOUT:
      return kUnreachable;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return kTls;
    case CURLE_LOGIN_DENIED:
      return kLogin;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_SEND_FAIL_REWIND:
      return kRemote;
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE:
      return kLocal;
    case CURLE_OPERATION_TIMEDOUT:
      return reply == 0 ? kUnreachable : kBroken;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_ABORTED_BY_CALLBACK:
      return kBroken;
    default:
      return kOther;
  }
}

const char* cause_text(Cause c) {
  switch (c) {
    case kBadArgument: return "Ungültige Angabe";
    case kUnreachable: return "Der Server ist nicht erreichbar";
    case kTls: return "Die verschlüsselte Verbindung (TLS) ist gescheitert";
    case kLogin: return "Der Server hat die Anmeldung abgelehnt (Benutzer oder Passwort falsch)";
    case kRemote: return "Der Server hat den Auftrag abgelehnt";
    case kLocal: return "Die lokale Datei kann nicht gelesen oder geschrieben werden";
    case kBroken: return "Die Übertragung ist abgebrochen oder hat das Zeitlimit überschritten";
    default: return "Fehler bei der Übertragung";
  }
}

}  // namespace

int report(Cause cause, const std::string& utf8_text, long reply) {
  ok1 = cause;
  ok2 = static_cast<int>(reply);
  std::string t = win::utf8_to_oem(utf8_text);
  zolm::assign_text(e_errortext, t.data(), static_cast<int>(t.size()));
  return cause == kOk ? 0 : -1;
}

int report_ok() { return report(kOk, ""); }

const CurlApi* curl_api(std::string* why) {
  static std::once_flag once;
  std::call_once(once, [] { g_loaded = load(); });
  if (!g_loaded && why) *why = g_why;
  return g_loaded ? &g_api : nullptr;
}

Transfer::~Transfer() {
  for (int i = 0; i < lists_used; ++i) api->slist_free_all(lists[i]);
  if (easy) api->easy_cleanup(easy);
}

curl_slist* Transfer::list(const std::vector<std::string>& items) {
  if (lists_used == 4) return nullptr;
  curl_slist* l = nullptr;
  for (const std::string& i : items) l = api->slist_append(l, i.c_str());
  lists[lists_used++] = l;
  return l;
}

bool transfer_begin(Transfer& t, const ServerSettings& s, const char* protocols) {
  std::string why;
  t.api = curl_api(&why);
  if (!t.api) {
    report(kNoLibrary, "libcurl ist nicht installiert (Paket libcurl4): " + why);
    return false;
  }
  t.easy = t.api->easy_init();
  if (!t.easy) {
    report(kOther, "libcurl kann keine Übertragung anlegen.");
    return false;
  }
  auto set = t.api->easy_setopt;
  set(t.easy, CURLOPT_NOSIGNAL, 1L);
  set(t.easy, CURLOPT_ERRORBUFFER, t.error);
  set(t.easy, CURLOPT_PROTOCOLS_STR, protocols);
  set(t.easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(s.connect_seconds));
  /* Stalled: less than one byte a second for the whole time limit. */
  set(t.easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(t.easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(s.stall_seconds));
  /* The replies of the control connection count as movement for the stall
  ** limit only while data moves; an answer that never comes is caught here. */
  set(t.easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(s.stall_seconds));
  long ssl = s.tls == Tls::kNone ? CURLUSESSL_NONE : s.tls == Tls::kTry ? CURLUSESSL_TRY : CURLUSESSL_ALL;
  set(t.easy, CURLOPT_USE_SSL, ssl);
  if (!s.ca_file.empty()) set(t.easy, CURLOPT_CAINFO, s.ca_file.c_str());
  set(t.easy, CURLOPT_SSL_VERIFYPEER, s.verify ? 1L : 0L);
  set(t.easy, CURLOPT_SSL_VERIFYHOST, s.verify ? 2L : 0L);
  if (!s.user.empty()) set(t.easy, CURLOPT_USERNAME, s.user.c_str());
  if (!s.password.empty()) set(t.easy, CURLOPT_PASSWORD, s.password.c_str());
  return true;
}

CURLcode transfer_run(Transfer& t, long* reply) {
  t.error[0] = 0;
  CURLcode code = t.api->easy_perform(t.easy);
  *reply = 0;
  t.api->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, reply);
  return code;
}

int report_transfer(Transfer& t, CURLcode code, long reply, const std::string& host, const std::string& what) {
  Cause c = cause_of(code, reply);
  std::string text = std::string(cause_text(c)) + ": " + host;
  if (!what.empty()) text += ", " + what;
  std::string detail = t.error[0] ? t.error : t.api->easy_strerror(code);
  text += " (" + detail + ")";
  return report(c, text, reply);
}

std::string url_escape(const std::string& utf8) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : utf8) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("-._~", c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool remote_name_allowed(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    if (c < 32 || c == 127) return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace zcomm
