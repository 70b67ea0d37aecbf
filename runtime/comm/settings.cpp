/*
** The settings of FTP and mail: sections of zolmini.ini in the settings
** folder (ZOLM_WINDIR), read anew at every use, so that a change applies
** to the next transfer without a restart.
**
**   [ftp]                       the FTP built-ins (server and account are
**   tls=try                     their arguments)
**   ca=/etc/zolm/firma-ca.pem
**   verify=1
**   connect_timeout=30
**   timeout=60
**
**   [mail]                      the mail account ([mail <profile>] for the
**   smtp=mail.example.com:587   profile LOGON_MAIL names)
**   smtp_tls=try
**   imap=mail.example.com
**   imap_tls=ssl
**   user=anna@example.com
**   password_file=/home/anna/.config/zolm/mail.pw
**   from=anna@example.com
**   name=Anna Muster
**   attachments=/home/anna/Anhänge
**   (ca, verify, connect_timeout and timeout as in [ftp])
**
** tls: none, try (explicit TLS when the server offers it: AUTH TLS,
** STARTTLS), required (explicit TLS or no transfer), ssl (TLS from the first
** byte: ftps, smtps on 465, imaps on 993). timeout: seconds without a byte
** moving after which a transfer ends. The password is not kept in the
** settings file but in a file of its own that only the user may read (mode
** 0600): a file that others may read is refused, and the password is never
** written anywhere by the run time.
*/
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "comm/comm.h"
#include "platform/kernel.h"

namespace zcomm {

namespace {

const char kIni[] = "zolmini.ini";

std::string key(const std::string& section, const char* name, const char* def = "") {
  char buf[1024];
  win::GetPrivateProfileStringA(section.c_str(), name, def, buf, sizeof buf, kIni);
  return win::oem_to_utf8(buf);
}

int number(const std::string& section, const char* name, int def, int low, int high) {
  std::string v = key(section, name);
  if (v.empty()) return def;
  long n = std::strtol(v.c_str(), nullptr, 10);
  return n < low ? low : n > high ? high : static_cast<int>(n);
}

Tls tls_of(const std::string& v, Tls def) {
  if (v == "none" || v == "0") return Tls::kNone;
  if (v == "try") return Tls::kTry;
  if (v == "required" || v == "1") return Tls::kRequired;
  if (v == "ssl" || v == "implicit") return Tls::kImplicit;
  return def;
}

/* What every server of a section shares: certificates and time limits. */
void common(const std::string& section, ServerSettings* s) {
  s->ca_file = key(section, "ca");
  s->verify = number(section, "verify", 1, 0, 1) != 0;
  s->connect_seconds = number(section, "connect_timeout", 30, 1, 3600);
  s->stall_seconds = number(section, "timeout", 60, 1, 86400);
}

/* The password from its file: the first line. */
bool read_password(const std::string& file, std::string* out, std::string* why) {
  if (!win::private_file(win::oem_path(file))) {
    *why = "Die Passwortdatei " + file +
           " fehlt oder andere Benutzer dürfen sie lesen (sie muss dem Benutzer allein gehören, Rechte 0600).";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::getline(in, *out);
  if (!out->empty() && out->back() == '\r') out->pop_back();
  return true;
}

}  // namespace

const char kAccountInServer[] =
    "Ungültige Angabe: Der Servername enthält Benutzer oder Passwort (name@server); sie gehören in ihre eigenen "
    "Angaben.";

bool split_server(const std::string& text, std::string* scheme, std::string* host, int* port) {
  std::string t = text;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  std::string sch;
  size_t s = t.find("://");
  if (s != std::string::npos) {
    sch = t.substr(0, s);
    t = t.substr(s + 3);
  }
  if (size_t slash = t.find('/'); slash != std::string::npos) t.resize(slash);
  if (t.find('@') != std::string::npos) return false;
  if (s != std::string::npos) *scheme = sch;
  size_t colon = std::string::npos;
  if (!t.empty() && t[0] == '[') {
    size_t close = t.find(']');
    if (close != std::string::npos && close + 1 < t.size() && t[close + 1] == ':') colon = close + 1;
  } else if (t.find(':') == t.rfind(':')) {
    colon = t.find(':');
  }
  if (colon != std::string::npos) {
    *port = std::atoi(t.c_str() + colon + 1);
    t.resize(colon);
  }
  *host = t;
  return true;
}

ServerSettings ftp_settings() {
  ServerSettings s;
  common("ftp", &s);
  s.tls = tls_of(key("ftp", "tls"), Tls::kTry);
  return s;
}

bool mail_settings(const std::string& profile, MailSettings* out, std::string* why) {
  const std::string section = profile.empty() ? "mail" : "mail " + profile;
  std::string scheme;
  *out = MailSettings();
  if (!split_server(key(section, "smtp"), &scheme, &out->smtp.host, &out->smtp.port) ||
      !split_server(key(section, "imap"), &scheme, &out->imap.host, &out->imap.port)) {
    *why = std::string(kAccountInServer) + " ([" + section + "] smtp=, imap= in zolmini.ini)";
    return false;
  }
  if (out->smtp.host.empty() && out->imap.host.empty()) {
    *why = "In zolmini.ini fehlt der Abschnitt [" + section + "] mit dem Mail-Server (smtp=, imap=).";
    return false;
  }
  common(section, &out->smtp);
  out->smtp.tls = tls_of(key(section, "smtp_tls"), Tls::kTry);
  out->smtp.user = key(section, "user");
  std::string pw_file = key(section, "password_file");
  if (!pw_file.empty() && !read_password(pw_file, &out->smtp.password, why)) return false;
  out->imap = ServerSettings{out->imap.host, out->imap.port, tls_of(key(section, "imap_tls"), Tls::kTry),
                             out->smtp.user, out->smtp.password, out->smtp.ca_file, out->smtp.verify,
                             out->smtp.connect_seconds, out->smtp.stall_seconds};
  out->from = key(section, "from", out->smtp.user.c_str());
  out->from_name = key(section, "name");
  out->attachments = win::oem_path(key(section, "attachments"));
  return true;
}

}  // namespace zcomm
