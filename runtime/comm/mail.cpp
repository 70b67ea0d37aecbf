/*
** Mail: SEND_MAIL through SMTP, LOGON_MAIL and LOGOFF_MAIL around a
** session of an account, READ_MAIL from the inbox through IMAP, all on
** libcurl. The account (servers, TLS, user, password file, sender) comes
** from [mail] of zolmini.ini (settings.cpp).
**
** The arguments, as the macro compiler passes them:
**
**   SEND_MAIL(flags, to, cc, subject, text, attachments
**             [, port [, server, from, bcc]])
**     flags        the Windows form's MAPI flags (1 logon dialog, 8 mail
**                  dialog). There is no mail client on Linux to show a
**                  dialog: the mail is sent as it is.
**     to, cc, bcc  recipients, separated by ";" or ","; each "a@b.de" or
**                  "Name <a@b.de>" (a name with a comma in double quotes).
**                  bcc recipients get the mail without appearing in it.
**     subject      one line; text: the mail's text (lines end in CR LF or LF).
**     attachments  file names separated by ";"; each goes as a MIME part
**                  with the type its extension names. A missing or
**                  unreadable file stops the mail before anything is sent.
**     port, server the SMTP server in place of the settings' (0 and empty:
**                  the settings').
**     from         the sender's address in place of the settings'.
**   LOGON_MAIL(flags, profile)
**     Opens a session of the account in [mail] (empty profile) or
**     [mail <profile>]: logs in to the IMAP server (else the SMTP server)
**     to check the account. Later SEND_MAIL and READ_MAIL use it. flags:
**     the MAPI logon flags of the Windows form; not used.
**   LOGOFF_MAIL
**     Ends the session (and forgets the password read for it).
**   READ_MAIL(from$, to$, cc$, subject$, text$, date$, files$, sep,
**             number, flags)
**     Reads one message of the inbox into the seven variables: sender,
**     recipients and copies (joined by sep's first character, ";" when
**     empty), subject, text, date and time ("dd.mm.yyyy hh:mm:ss", local
**     time) and the attachments, saved as files into the folder of
**     attachments= (else $ZOLM_DOWNLOAD, else the current folder) under
**     their own names (made unique, never overwriting a file; a name with a
**     folder part loses it), their paths joined by sep.
**     number: the message's place in the inbox (1 the oldest); 0 the next
**     one after the message READ_MAIL read last (the first at first).
**     flags (the MAPI values): 32 unread messages only (number counts
**     among them), 128 leave the message unread, 64 sender, recipients,
**     subject and date only, 2048 attachments not saved.
**     Result: the place of the message read, 0 when there is none (the
**     variables are emptied), -1 on failure.
**   Without LOGON_MAIL, SEND_MAIL and READ_MAIL use the account of [mail].
**
** Texts arrive in code page 850 and leave in UTF-8, and the other way for
** what READ_MAIL reads. Results: 0 (READ_MAIL: as above) or -1, with OK,
** OK2 and ERRORTEXT$ as comm.h says; the server's refusal of a recipient
** ends the mail as a whole (nothing is sent to anyone).
*/
#include <algorithm>
#include <cstring>
#include <ctime>
#include <random>

#include "comm/comm.h"
#include "comm/mime.h"
#include "platform/kernel.h"
#include "values/zstring.h"
#include "zolm.h"

namespace zcomm {

namespace {

struct Session {
  bool on = false;
  MailSettings settings;
  long last_uid = 0;
};
Session g_session;

std::string utf8_arg(STRING s) {
  std::string t = zolm::text_of(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return win::oem_to_utf8(t);
}

void forget(MailSettings* s) {
  for (std::string* pw : {&s->smtp.password, &s->imap.password}) {
    std::fill(pw->begin(), pw->end(), '\0');
    pw->clear();
  }
}

/* The settings of this call: the session's, else [mail]'s. */
bool call_settings(MailSettings* s) {
  if (g_session.on) {
    *s = g_session.settings;
    return true;
  }
  std::string why;
  if (mail_settings("", s, &why)) return true;
  report(kBadArgument, why);
  return false;
}

std::string server_url(const ServerSettings& s, const char* plain, const char* tls) {
  std::string h = s.host.find(':') != std::string::npos ? "[" + s.host + "]" : s.host;
  return std::string(s.tls == Tls::kImplicit ? tls : plain) + "://" + h + (s.port > 0 ? ":" + std::to_string(s.port) : "");
}

/* An address that may go into an SMTP command: one "@", no blank, no
** control character and no angle bracket (which would end the command's
** address early). */
bool address_allowed(const std::string& a) {
  if (a.empty() || a.find('@') == std::string::npos || a.find('@') != a.rfind('@')) return false;
  for (unsigned char c : a) {
    if (c <= 32 || c == 127 || c == '<' || c == '>') return false;
  }
  return true;
}

size_t read_from_text(char* p, size_t size, size_t n, void* ctx) {
  auto* src = static_cast<std::pair<const std::string*, size_t>*>(ctx);
  size_t left = src->first->size() - src->second, take = std::min(left, size * n);
  std::memcpy(p, src->first->data() + src->second, take);
  src->second += take;
  return take;
}

size_t append_to_text(char* p, size_t size, size_t n, void* ctx) {
  static_cast<std::string*>(ctx)->append(p, size * n);
  return size * n;
}

/* A whole local file, or false (reported as a missing attachment). */
bool read_attachment(const std::string& oem_name, Attachment* a) {
  int fd = win::sopen(oem_name, win::OF_READ, win::SH_DENYWR);
  if (fd >= 0) {
    char buf[65536];
    long r;
    while ((r = win::read(fd, buf, sizeof buf)) > 0) a->content.append(buf, static_cast<size_t>(r));
    int e = r < 0 ? win::last_error() : 0;
    win::close(fd);
    if (r == 0) {
      std::string utf8 = win::oem_to_utf8(oem_name);
      a->name = safe_file_name(utf8);
      a->type = mime_type_of(a->name);
      return true;
    }
    win::set_last_error(e);
  }
  report(kLocal, "Der Anhang " + win::oem_to_utf8(oem_name) + " fehlt oder kann nicht gelesen werden (" +
                     win::error_text(win::last_error()) + "); die Mail wurde nicht gesendet.");
  return false;
}

/* The attachments' names: split at ";" only, as a name may hold a ",";
** blanks around each dropped. */
std::vector<std::string> file_list(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    size_t a = text.find_first_not_of(' ', start), b = text.find_last_not_of(' ', end - 1);
    if (a < end && b != std::string::npos && b >= a) out.push_back(text.substr(a, b - a + 1));
    start = end + 1;
  }
  return out;
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void put(STRING v, const std::string& utf8) {
  std::string t = win::utf8_to_oem(utf8);
  zolm::assign_text(v, t.data(), static_cast<int>(t.size()));
}

/* A list "a, b" as written in a header, joined by sep. */
std::string joined(const std::string& header_list, char sep) {
  std::string out;
  for (const std::string& a : address_list(header_list)) out += (out.empty() ? "" : std::string(1, sep)) + a;
  return out;
}

/* The numbers of a "* SEARCH 1 2 3" answer. */
std::vector<long> search_numbers(const std::string& answer) {
  std::vector<long> out;
  size_t at = answer.find("SEARCH");
  if (at == std::string::npos) return out;
  const char* p = answer.c_str() + at + 6;
  while (*p && *p != '\r' && *p != '\n') {
    char* end = nullptr;
    long n = std::strtol(p, &end, 10);
    if (end == p) {
      ++p;
      continue;
    }
    if (n > 0) out.push_back(n);
    p = end;
  }
  return out;
}

/* Saves an attachment under a name of its own in the folder: the path. */
bool save_attachment(const std::string& folder, const Attachment& a, std::string* path) {
  std::string name = win::utf8_to_oem(a.name);
  std::string base = name, ext;
  if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
    base = name.substr(0, dot);
    ext = name.substr(dot);
  }
  const std::string dir = folder.empty() ? "" : folder + (folder.back() == '/' || folder.back() == '\\' ? "" : "/");
  for (int i = 1; i < 1000; ++i) {
    std::string candidate = dir + (i == 1 ? name : base + "(" + std::to_string(i) + ")" + ext);
    int fd = win::sopen(candidate, win::OF_WRITE | win::OF_CREATE | win::OF_EXCL, win::SH_DENYWR);
    if (fd < 0) {
      if (win::file_exists(candidate)) continue;
      break;
    }
    bool ok = win::write(fd, a.content.data(), a.content.size()) == static_cast<long>(a.content.size());
    ok = win::close(fd) == 0 && ok;
    if (!ok) {
      win::remove_file(candidate);
      break;
    }
    *path = candidate;
    return true;
  }
  report(kLocal, "Der Anhang " + a.name + " kann nicht in " + win::oem_to_utf8(folder.empty() ? "." : folder) +
                     " gespeichert werden (" + win::error_text(win::last_error()) + ")");
  return false;
}

}  // namespace

}  // namespace zcomm

using namespace zcomm;

extern "C" {

int __mapi_send_mail(int, STRING to, STRING cc, STRING subject, STRING text, STRING files, int port, STRING server,
                     STRING from, STRING bcc) {
  MailSettings s;
  if (!call_settings(&s)) return -1;
  if (std::string srv = utf8_arg(server); !srv.empty()) {
    std::string scheme;
    s.smtp.port = 0;
    if (!split_server(srv, &scheme, &s.smtp.host, &s.smtp.port)) return report(kBadArgument, kAccountInServer);
    if (scheme == "smtps") s.smtp.tls = Tls::kImplicit;
  }
  if (port > 0) s.smtp.port = port;
  if (std::string f = utf8_arg(from); !f.empty()) s.from = f;
  if (s.smtp.host.empty()) return report(kBadArgument, "Kein SMTP-Server: smtp= in [mail] von zolmini.ini fehlt.");
  if (!address_allowed(bare_address(s.from)))
    return report(kBadArgument, "Ungültiger Absender \"" + s.from + "\" (from= in [mail] von zolmini.ini)");
  OutgoingMail m;
  m.from = bare_address(s.from);
  m.from_name = s.from_name;
  m.to = address_list(utf8_arg(to));
  m.cc = address_list(utf8_arg(cc));
  std::vector<std::string> hidden = address_list(utf8_arg(bcc));
  std::vector<std::string> rcpt;
  for (const auto* list : {&m.to, &m.cc, &hidden}) {
    for (const std::string& a : *list) {
      if (!address_allowed(bare_address(a))) return report(kBadArgument, "Ungültiger Empfänger \"" + a + "\"");
      rcpt.push_back("<" + bare_address(a) + ">");
    }
  }
  if (rcpt.empty()) return report(kBadArgument, "Die Mail hat keinen Empfänger.");
  m.subject = utf8_arg(subject);
  m.text = win::oem_to_utf8(zolm::text_of(text));
  for (const std::string& f : file_list(zolm::text_of(files))) {
    Attachment a;
    if (!read_attachment(f, &a)) return -1;
    m.attachments.push_back(std::move(a));
  }
  m.date = std::time(nullptr);
  std::random_device rd;
  m.message_id = "<" + std::to_string(m.date) + "." + std::to_string(win::current_process_id()) + "." +
                 std::to_string(rd()) + m.from.substr(m.from.find('@')) + ">";
  const std::string message = compose_mail(m);

  Transfer t;
  if (!transfer_begin(t, s.smtp, "smtp,smtps")) return -1;
  auto set = t.api->easy_setopt;
  const std::string url = server_url(s.smtp, "smtp", "smtps");
  const std::string mail_from = "<" + m.from + ">";
  std::pair<const std::string*, size_t> src{&message, 0};
  set(t.easy, CURLOPT_URL, url.c_str());
  set(t.easy, CURLOPT_MAIL_FROM, mail_from.c_str());
  set(t.easy, CURLOPT_MAIL_RCPT, t.list(rcpt));
  set(t.easy, CURLOPT_UPLOAD, 1L);
  set(t.easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  set(t.easy, CURLOPT_READFUNCTION, read_from_text);
  set(t.easy, CURLOPT_READDATA, &src);
  long reply = 0;
  CURLcode code = transfer_run(t, &reply);
  if (code != CURLE_OK) return report_transfer(t, code, reply, s.smtp.host, "Mail an " + utf8_arg(to));
  return report_ok();
}

int __mapi_logon(int, STRING profile) {
  MailSettings s;
  std::string why;
  if (!mail_settings(utf8_arg(profile), &s, &why)) return report(kBadArgument, why);
  Transfer t;
  const bool imap = !s.imap.host.empty();
  if (!transfer_begin(t, imap ? s.imap : s.smtp, imap ? "imap,imaps" : "smtp,smtps")) {
    forget(&s);
    return -1;
  }
  auto set = t.api->easy_setopt;
  const std::string url = imap ? server_url(s.imap, "imap", "imaps") + "/" : server_url(s.smtp, "smtp", "smtps");
  set(t.easy, CURLOPT_URL, url.c_str());
  if (imap) set(t.easy, CURLOPT_CUSTOMREQUEST, "NOOP");
  else set(t.easy, CURLOPT_CONNECT_ONLY, 1L);
  std::string ignored;
  set(t.easy, CURLOPT_WRITEFUNCTION, append_to_text);
  set(t.easy, CURLOPT_WRITEDATA, &ignored);
  long reply = 0;
  CURLcode code = transfer_run(t, &reply);
  if (code != CURLE_OK) {
    forget(&s);
    return report_transfer(t, code, reply, imap ? s.imap.host : s.smtp.host, "Anmeldung als " + s.smtp.user);
  }
  if (g_session.on) forget(&g_session.settings);
  g_session.on = true;
  g_session.settings = s;
  g_session.last_uid = 0;
  forget(&s);
  return report_ok();
}

int __mapi_logoff(void) {
  if (!g_session.on) return report(kBadArgument, "Es ist keine Mail-Sitzung angemeldet (LOGON_MAIL).");
  forget(&g_session.settings);
  g_session = Session();
  return report_ok();
}

int __mapi_read_mail(STRING from, STRING to, STRING cc, STRING subject, STRING text, STRING date, STRING files,
                     STRING sep, int number, int flags) {
  STRING out[7] = {from, to, cc, subject, text, date, files};
  for (STRING v : out) zolm::assign_text(v, "", 0);
  const char separator = sep->len > 0 ? sep->p[0] : ';';
  const bool unread_only = flags & 32, envelope_only = flags & 64, peek = flags & 128, keep_files = flags & 2048;
  if (number < 0) return report(kBadArgument, "Ungültige Angabe: Nummer der Mail " + std::to_string(number));
  MailSettings s;
  if (!call_settings(&s)) return -1;
  if (s.imap.host.empty()) return report(kBadArgument, "Kein IMAP-Server: imap= in [mail] von zolmini.ini fehlt.");
  Transfer t;
  if (!transfer_begin(t, s.imap, "imap,imaps")) return -1;
  auto set = t.api->easy_setopt;
  const std::string inbox = server_url(s.imap, "imap", "imaps") + "/INBOX";
  std::string answer;
  set(t.easy, CURLOPT_WRITEFUNCTION, append_to_text);
  set(t.easy, CURLOPT_WRITEDATA, &answer);
  long reply = 0;
  auto search = [&](const char* which, std::vector<long>* uids) {
    answer.clear();
    set(t.easy, CURLOPT_URL, inbox.c_str());
    set(t.easy, CURLOPT_CUSTOMREQUEST, which);
    CURLcode code = transfer_run(t, &reply);
    if (code != CURLE_OK) return report_transfer(t, code, reply, s.imap.host, "Posteingang") == 0;
    *uids = search_numbers(answer);
    return true;
  };
  std::vector<long> uids, unseen;
  if (!search(unread_only ? "UID SEARCH UNSEEN" : "UID SEARCH ALL", &uids)) return -1;
  long last = g_session.last_uid;
  size_t place = 0;
  if (number > 0) {
    place = static_cast<size_t>(number);
  } else {
    for (size_t i = 0; i < uids.size() && !place; ++i) {
      if (uids[i] > last) place = i + 1;
    }
  }
  if (place == 0 || place > uids.size()) return report_ok();
  const long uid = uids[place - 1];
  if (peek && !unread_only && !search("UID SEARCH UNSEEN", &unseen)) return -1;
  if (unread_only) unseen = uids;
  answer.clear();
  const std::string message_url = inbox + "/;UID=" + std::to_string(uid);
  set(t.easy, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
  set(t.easy, CURLOPT_URL, message_url.c_str());
  CURLcode code = transfer_run(t, &reply);
  if (code != CURLE_OK) return report_transfer(t, code, reply, s.imap.host, "Mail " + std::to_string(place));
  const std::string raw = answer;
  /* fetching marked it read: put the mark back for a message left unread */
  if (peek && std::find(unseen.begin(), unseen.end(), uid) != unseen.end()) {
    const std::string store = "UID STORE " + std::to_string(uid) + " -FLAGS (\\Seen)";
    set(t.easy, CURLOPT_URL, inbox.c_str());
    set(t.easy, CURLOPT_CUSTOMREQUEST, store.c_str());
    if ((code = transfer_run(t, &reply)) != CURLE_OK)
      return report_transfer(t, code, reply, s.imap.host, "Mail " + std::to_string(place));
  }
  IncomingMail m = parse_mail(raw);
  g_session.last_uid = uid;
  put(from, m.from);
  put(to, joined(m.to, separator));
  put(cc, joined(m.cc, separator));
  put(subject, m.subject);
  if (m.date) {
    std::tm tm = win::local_time(m.date);
    put(date, two(tm.tm_mday) + "." + two(tm.tm_mon + 1) + "." + std::to_string(tm.tm_year + 1900) + " " +
                  two(tm.tm_hour) + ":" + two(tm.tm_min) + ":" + two(tm.tm_sec));
  }
  if (!envelope_only) {
    put(text, m.text);
    if (!keep_files) {
      std::string folder = s.attachments;
      if (folder.empty()) folder = win::get_env("ZOLM_DOWNLOAD").value_or("");
      std::string paths;
      for (const Attachment& a : m.attachments) {
        std::string path;
        if (!save_attachment(folder, a, &path)) return -1;
        paths += (paths.empty() ? "" : std::string(1, separator)) + path;
      }
      zolm::assign_text(files, paths.data(), static_cast<int>(paths.size()));
    }
  }
  report_ok();
  return static_cast<int>(place);
}

}  // extern "C"
