/*
** Fuzz target: the replies of FTP, SMTP and IMAP servers, as the FTP and
** mail built-ins take them. A server of the target's own on a loopback
** port answers the built-in's commands with the input; the built-in must
** end with a result and a cause that agree, never hang, and never show the
** password.
**
** The input's first byte chooses the exchange: FTP_GETFILE, FTP_PUTFILE,
** FTP_DELETEFILE, FTP_GETFILEINFO$, SEND_MAIL, or LOGON_MAIL with READ_MAIL
** and LOGOFF_MAIL. The rest are the server's replies, one a line, in the
** order the commands come (the greeting first); in a reply "|" ends a line
** (a reply of several lines) and, for IMAP, "$" stands for the tag of the
** command answered. An FTP transfer takes three lines: the reply that
** opens it, the data (for a download or a listing), the reply that ends
** it. Passive mode is the server's own (its data port on loopback), so
** that no reply can send the client elsewhere. When the replies run out,
** the server closes the connection.
*/
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel.h"
#include "zolm.h"

extern "C" void zolm_test_program_init(int table_size);

namespace {

constexpr const char* kPasswort = "Brief;marke 7";

std::string g_ordner;
int g_lauscher = -1;
int g_port = 0;
std::atomic<bool> g_ende{false};

STRING k(const std::string& s) { return __konst(s.c_str()); }
std::string text(STRING s) { return s ? std::string(s->p, static_cast<size_t>(s->len)) : ""; }

/* A listening socket on loopback; its port in *port. */
int lauschen(int* port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) std::abort();
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t l = sizeof a;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 4) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &l) != 0)
    std::abort();
  *port = ntohs(a.sin_port);
  return s;
}

/* A connection on s within ms, or -1. */
int annehmen(int s, int ms) {
  pollfd p{s, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return -1;
  return accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
}

void senden(int c, const std::string& t) {
  size_t weg = 0;
  while (weg < t.size()) {
    const ssize_t n = send(c, t.data() + weg, t.size() - weg, MSG_NOSIGNAL);
    if (n <= 0) return;
    weg += static_cast<size_t>(n);
  }
}

/* A line the client sends, within ms; false when none comes. */
bool zeile_lesen(int c, std::string& puffer, std::string* zeile, int ms) {
  for (;;) {
    const size_t e = puffer.find('\n');
    if (e != std::string::npos) {
      *zeile = puffer.substr(0, e);
      if (!zeile->empty() && zeile->back() == '\r') zeile->pop_back();
      puffer.erase(0, e + 1);
      return true;
    }
    pollfd p{c, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char b[4096];
    const ssize_t n = recv(c, b, sizeof b, 0);
    if (n <= 0) return false;
    puffer.append(b, static_cast<size_t>(n));
  }
}

/* The replies of one input, taken one by one. */
struct Antworten {
  std::vector<std::string> zeilen;
  size_t naechste = 0;
  bool naechste_da() const { return naechste < zeilen.size(); }
  /* the next reply with its line ends; "$" as the tag when one is given */
  std::string nimm(const std::string& tag = std::string(), bool roh = false) {
    std::string r;
    for (char ch : zeilen[naechste++]) {
      if (ch == '|' && !roh) r += "\r\n";
      else if (ch == '$' && !tag.empty()) r += tag;
      else r += ch;
    }
    return roh ? r : r + "\r\n";
  }
};

enum Art { kHolen, kSenden, kLoeschen, kListe, kMail, kLesen, kArten };

/* One connection of the exchange, served until the replies run out. */
void bedienen(int c, Antworten& a, Art art) {
  std::string puffer, befehl;
  if (!a.naechste_da()) return;
  senden(c, a.nimm());
  int daten = -1, daten_port = 0;
  while (a.naechste_da() && !g_ende && zeile_lesen(c, puffer, &befehl, 300)) {
    const std::string wort = befehl.substr(0, befehl.find(' '));
    {
      if (art <= kListe && (wort == "PASV" || wort == "EPSV")) {
        if (daten < 0) daten = lauschen(&daten_port);
        senden(c, wort == "EPSV" ? "229 Entering Extended Passive Mode (|||" + std::to_string(daten_port) + "|)\r\n"
                                 : "227 Entering Passive Mode (127,0,0,1," + std::to_string(daten_port / 256) + "," +
                                       std::to_string(daten_port % 256) + ")\r\n");
        continue;
      }
      if (art <= kListe && (wort == "RETR" || wort == "LIST" || wort == "MLSD" || wort == "NLST" || wort == "STOR")) {
        senden(c, a.nimm());
        const int d = daten >= 0 ? annehmen(daten, 500) : -1;
        if (d >= 0) {
          if (wort == "STOR") {
            std::string weg;
            while (zeile_lesen(d, weg, &befehl, 300)) {
            }
          } else if (a.naechste_da()) {
            senden(d, a.nimm(std::string(), false));
          }
          close(d);
        }
        if (a.naechste_da()) senden(c, a.nimm());
        continue;
      }
      if (art == kMail && wort == "DATA") {
        const std::string r = a.nimm();
        senden(c, r);
        if (r.rfind("354", 0) == 0) {
          while (zeile_lesen(c, puffer, &befehl, 300) && befehl != ".") {
          }
          if (a.naechste_da()) senden(c, a.nimm());
        }
        continue;
      }
    }
    senden(c, a.nimm(art == kLesen ? wort : std::string()));
  }
  if (daten >= 0) close(daten);
}

void server(Antworten* a, Art art) {
  while (a->naechste_da() && !g_ende) {
    const int c = annehmen(g_lauscher, 200);
    if (c < 0) {
      if (g_ende) break;
      continue;
    }
    bedienen(c, *a, art);
    close(c);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::getenv("TMPDIR");
  g_ordner = std::string(base && *base ? base : "/tmp") + "/zolm-fuzz-replies-" + std::to_string(getpid());
  win::make_directory(g_ordner);
  win::make_directory(g_ordner + "/anhaenge");
  g_lauscher = lauschen(&g_port);
  std::ofstream(g_ordner + "/mail.pw") << kPasswort << "\n";
  chmod((g_ordner + "/mail.pw").c_str(), 0600);
  std::ofstream(g_ordner + "/hoch.txt") << "3 Kisten Äpfel\r\n";
  const std::string p = std::to_string(g_port);
  std::ofstream(g_ordner + "/zolmini.ini")
      << "[ftp]\ntls=none\nconnect_timeout=1\ntimeout=1\n"
      << "[mail]\nsmtp=127.0.0.1:" << p << "\nsmtp_tls=none\nimap=127.0.0.1:" << p << "\nimap_tls=none\n"
      << "user=anna\npassword_file=" << g_ordner << "/mail.pw\nfrom=anna@firma.test\n"
      << "attachments=" << g_ordner << "/anhaenge\nconnect_timeout=1\ntimeout=1\n";
  win::set_env("ZOLM_WINDIR", g_ordner);
  zolm_test_program_init(100);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 8192) return 0;
  const Art art = static_cast<Art>(data[0] % kArten);
  Antworten a;
  std::string zeile;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      a.zeilen.push_back(zeile);
      zeile.clear();
    } else if (data[i] != '\r') {
      zeile += static_cast<char>(data[i]);
    }
  }
  if (!zeile.empty()) a.zeilen.push_back(zeile);
  g_ende = false;
  std::thread t(server, &a, art);
  hilf_frei = 0;
  const std::string ftp = "127.0.0.1:" + std::to_string(g_port);
  int r = 0;
  switch (art) {
    case kHolen:
      r = __ftp_getfile(k(ftp), k("zolm"), k(kPasswort), k("Bestellung.txt"), k(g_ordner + "/zurueck.txt"), k("B"));
      break;
    case kSenden:
      r = __ftp_putfile(k(ftp), k("zolm"), k(kPasswort), k(g_ordner + "/hoch.txt"), k("Bestellung.txt"), k("A"));
      break;
    case kLoeschen: r = __ftp_deletefile(k(ftp), k("zolm"), k(kPasswort), k("Bestellung.txt")); break;
    case kListe: {
      const std::string l = text(__ftp_getfileinfo(k(ftp), k("zolm"), k(kPasswort), k("/"), k("*"), k(";"), 0, 0, 0));
      r = ok1 == 0 ? 0 : -1;
      if (ok1 != 0 && !l.empty()) std::abort();
      break;
    }
    case kMail:
      r = __mapi_send_mail(0, k("bernd@kunde.test"), k(""), k("Bestellung"), k("Anbei die Bestellung."), k(""), 0,
                           pnull, pnull, pnull);
      break;
    default: {
      r = __mapi_logon(0, k(""));
      if (r == 0) {
        static STRING v[7];
        for (STRING& s : v)
          if (!s) s = __hinit(2000);
        const int gelesen = __mapi_read_mail(v[0], v[1], v[2], v[3], v[4], v[5], v[6], k(";"), 0, 0);
        if (gelesen < -1 || (gelesen == -1) != (ok1 != 0)) std::abort();
        if (text(e_errortext).find("Brief;marke") != std::string::npos) std::abort();
        r = __mapi_logoff();
      }
      break;
    }
  }
  g_ende = true;
  t.join();
  /* the result and the cause agree, and the password shows nowhere */
  if (r != 0 && r != -1) std::abort();
  if ((r == 0) != (ok1 == 0) || ok1 < 0 || ok1 > 10) std::abort();
  if (text(e_errortext).find("Brief;marke") != std::string::npos) std::abort();
  std::remove((g_ordner + "/zurueck.txt").c_str());
  return 0;
}
