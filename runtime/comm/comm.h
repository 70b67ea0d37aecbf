/*
** The run time's links to other machines and devices: FTP, mail and sound.
** This header is what the modules of this folder share; the programs see
** only the built-ins of zolm.h.
**
** Every built-in here reports its outcome the same way, so that a macro can
** tell what went wrong:
**   - the result: 0 (or the value the built-in gives) when it worked, -1
**     when it failed;
**   - OK: 0, or the cause of the failure (Cause below); OK2: the server's
**     last reply code (FTP 550, SMTP 535 ...) or 0;
**   - ERRORTEXT$: empty, or a German text naming the cause and the name it
**     concerns (server, file, recipient). A password never appears in it,
**     nor anywhere else the run time writes to.
**
** Network transfers run on libcurl and sound on SDL's audio, both loaded
** when first used (win::load_library): a program that uses neither needs
** neither library. Every transfer ends after the time limits of the
** settings (settings.cpp), so a server that stops answering cannot hang the
** program.
*/
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zcomm {

/* ---------------------------------------------------------------- outcome */

enum Cause : int {
  kOk = 0,
  kBadArgument = 1,  /* an argument is missing or not allowed */
  kUnreachable = 2,  /* the server's name is unknown, it refuses or does not answer */
  kTls = 3,          /* TLS failed or the server's certificate is not trusted */
  kLogin = 4,        /* the server refused the user or the password */
  kRemote = 5,       /* the remote file, folder, mailbox or recipient is missing or refused */
  kLocal = 6,        /* a local file cannot be read or written */
  kBroken = 7,       /* the transfer broke off or stalled beyond its time limit */
  kNoLibrary = 8,    /* libcurl or SDL is not installed */
  kNoDevice = 9,     /* no audio device */
  kOther = 10,       /* anything else the library reports */
};

/* Sets OK, OK2 and ERRORTEXT$ (text in UTF-8, stored in code page 850);
** returns -1 for a failure, 0 for kOk. */
int report(Cause cause, const std::string& utf8_text, long reply = 0);
/* OK = OK2 = 0 and ERRORTEXT$ empty; returns 0. */
int report_ok();

/* ---------------------------------------------------------------- settings */

/* How a connection uses TLS: "none" never, "try" when the server offers it
** (explicit TLS: AUTH TLS, STARTTLS), "required" always (explicit), "ssl"
** TLS from the first byte (implicit: ftps://, smtps://, imaps://). */
enum class Tls { kNone, kTry, kRequired, kImplicit };

struct ServerSettings {
  std::string host;
  int port = 0; /* 0: the protocol's port */
  Tls tls = Tls::kTry;
  std::string user, password; /* UTF-8 */
  std::string ca_file;        /* certificates to trust besides the system's */
  bool verify = true;         /* check the server's certificate and name */
  int connect_seconds = 30;
  int stall_seconds = 60;     /* no byte moved for this long: the transfer ends */
};

/* [ftp] of zolmini.ini: TLS and time limits of the FTP built-ins. */
ServerSettings ftp_settings();

struct MailSettings {
  ServerSettings smtp, imap;
  std::string from;         /* the sender's address */
  std::string from_name;    /* the sender's name (UTF-8) */
  std::string attachments;  /* folder for the attachments READ_MAIL saves (system path) */
};
/* [mail] of zolmini.ini, or [mail <profile>] when a profile is named. The
** second member is false (and the reason in the first) when the section is
** missing or names no server. */
bool mail_settings(const std::string& profile, MailSettings* out, std::string* why);

/* Splits "host", "host:port", "[v6]:port" or "scheme://host:port/" into
** host, port and scheme (each left as it is when the text does not name
** it). false, and nothing set, for a text that carries an account in front
** of the host ("user:password@host"): the account has places of its own,
** and a server's name is shown in error texts. */
bool split_server(const std::string& text, std::string* scheme, std::string* host, int* port);
/* The error text for such a server text (which it does not repeat). */
extern const char kAccountInServer[];

/* ---------------------------------------------------------------- libcurl */

/* The functions of libcurl that the run time uses, loaded at first use. */
struct CurlApi {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_reset) easy_reset = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};
/* The loaded library, or nullptr (the reason in *why). */
const CurlApi* curl_api(std::string* why);

/* One easy handle with the options every transfer shares: no signals, the
** time limits, TLS as the settings say, the account, an error buffer. */
struct Transfer {
  const CurlApi* api = nullptr;
  CURL* easy = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  curl_slist* lists[4] = {};
  int lists_used = 0;
  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer();
  /* A list option (recipients, commands) kept until the transfer ends. */
  curl_slist* list(const std::vector<std::string>& items);
};
/* Prepares t for a URL of the given protocols ("ftp,ftps"); false when
** libcurl is missing (reported). */
bool transfer_begin(Transfer& t, const ServerSettings& s, const char* protocols);
/* Runs the transfer: the curl code, and the server's last reply code in
** *reply. */
CURLcode transfer_run(Transfer& t, long* reply);
/* Reports a failed transfer: the cause from the curl code and the reply,
** the text with `what` (the name it concerns) and the library's detail. */
int report_transfer(Transfer& t, CURLcode code, long reply, const std::string& host, const std::string& what);

/* A URL's path segment: every byte outside the unreserved set as %XX. */
std::string url_escape(const std::string& utf8);

/* ---------------------------------------------------------------- names */

/* Whether a remote name may be used: not empty, no control character (a
** line break would start a second command), no ".." segment. */
bool remote_name_allowed(const std::string& name);

}  // namespace zcomm
