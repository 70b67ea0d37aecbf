/*
** FTP: FTP_GETFILE, FTP_PUTFILE, FTP_DELETEFILE and FTP_GETFILEINFO$ on
** libcurl.
**
** The arguments, as the macro compiler passes them:
**
**   FTP_GETFILE(server, user, password, remote, local, mode)
**   FTP_PUTFILE(server, user, password, local, remote, mode)
**   FTP_DELETEFILE(server, user, password, remote)
**   FTP_GETFILEINFO$(server, user, password, folder, pattern, separator,
**                    type, kind, sub)
**
**   server    "host", "host:port" or "ftp://host:port"; "ftps://host" speaks
**             TLS from the first byte (implicit). Otherwise the connection
**             turns to TLS when the server offers it (AUTH TLS), or as [ftp]
**             tls= of zolmini.ini says. "user:password@host" is refused
**             (the account has its own arguments; the name is shown in
**             error texts).
**   user      the account; empty: "anonymous".
**   password  the account's password (never shown or written anywhere).
**   remote    a path on the server, relative to the folder the login
**             starts in, or absolute with a leading "/"; "\" separates as
**             "/" does. A name with a ".." part or a control character is
**             refused.
**   local     a path on this machine (code page 850, "\" or "/").
**   mode      "A" (ASCII: text lines, which arrive with the line ends of
**             this system, LF, and go up with those of the server) or "B"
**             (binary: the bytes as they are; also for an empty mode): the
**             first letter counts.
**   folder, pattern, separator, type, kind, sub
**             as GET_FILEINFO$ takes them for a local folder: the entries
**             of the remote folder whose names match the pattern (* and ?),
**             type 1 files only, 2 folders only, else both (names starting
**             with "." are left out for 1 and 2); kind 1 the names, 2 names
**             and sizes, else names, sizes, dates (dd.mm.yyyy) and times
**             (hh:mm:ss, local time); sub not 0 also lists the subfolders
**             (symbolic links are not followed). Each value is followed by
**             the separator's first character (";" when empty), the last
**             one dropped; the names carry the folder in front, joined
**             with "/". The listing is the server's MLSD answer; a server
**             without MLSD is asked for LIST (ls -l or DOS form) and for
**             each file's time by MDTM.
**
** Results: 0 when the transfer was done, -1 when not, with OK, OK2 and
** ERRORTEXT$ as comm.h says; FTP_GETFILEINFO$ gives the list, or the empty
** text on failure (and OK not 0); read OK right after the call, as the
** next file statement sets it anew. A download is written to a temporary
** file beside the local file and renamed to its name only when the whole
** file has arrived (and, when it replaces a file, is on disk): a failed
** download leaves the local file as it was, and no half file.
*/
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "comm/comm.h"
#include "comm/listing.h"
#include "platform/kernel.h"
#include "values/zstring.h"
#include "zolm.h"

namespace zcomm {

namespace {

std::string trimmed(STRING s) {
  std::string t = zolm::text_of(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

/* One call on one server: its settings, account and the URL of its root. */
struct Ftp {
  ServerSettings settings;
  std::string host; /* as the texts name it */
  std::string root; /* "ftp://host:port/" */
  bool no_mlsd = false; /* the server does not know MLSD: LIST */
  Transfer t;
};

bool ftp_begin(Ftp& f, STRING server, STRING user, STRING password) {
  f.settings = ftp_settings();
  std::string scheme = "ftp";
  if (!split_server(win::oem_to_utf8(trimmed(server)), &scheme, &f.settings.host, &f.settings.port)) {
    report(kBadArgument, kAccountInServer);
    return false;
  }
  f.host = f.settings.host;
  if (f.host.empty() || (scheme != "ftp" && scheme != "ftps")) {
    report(kBadArgument, "Ungültige Angabe: FTP-Server \"" + win::oem_to_utf8(trimmed(server)) + "\"");
    return false;
  }
  if (scheme == "ftps") f.settings.tls = Tls::kImplicit;
  f.settings.user = win::oem_to_utf8(trimmed(user));
  if (f.settings.user.empty()) f.settings.user = "anonymous";
  f.settings.password = win::oem_to_utf8(zolm::text_of(password));
  std::string h = f.host.find(':') != std::string::npos ? "[" + f.host + "]" : f.host;
  f.root = scheme + "://" + h + (f.settings.port > 0 ? ":" + std::to_string(f.settings.port) : "") + "/";
  return transfer_begin(f.t, f.settings, "ftp,ftps");
}

/* A remote path (code page 850) with "/" separators, in UTF-8. */
std::string remote_path(const std::string& oem) {
  std::string p = win::oem_to_utf8(oem);
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  return p;
}

/* The URL of a remote path: each part escaped, an absolute path's first
** "/" as %2F (an FTP URL's path is otherwise relative to the login). */
std::string remote_url(const Ftp& f, const std::string& path) {
  std::string out = f.root;
  size_t start = 0;
  if (!path.empty() && path[0] == '/') {
    out += "%2F";
    start = 1;
  }
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    out += url_escape(path.substr(start, end - start));
    if (end < path.size()) out += '/';
    start = end + 1;
  }
  return out;
}

bool check_remote(const std::string& oem) {
  if (remote_name_allowed(oem)) return true;
  report(kBadArgument, "Ungültige Angabe: Name auf dem FTP-Server \"" + win::oem_to_utf8(oem) +
                           "\" (leer, mit \"..\" oder einem Steuerzeichen)");
  return false;
}

bool ascii_mode(STRING mode) {
  std::string m = trimmed(mode);
  size_t i = m.find_first_not_of(' ');
  return i != std::string::npos && (m[i] == 'A' || m[i] == 'a');
}

/* ---------------------------------------------------------------- download */

struct Sink {
  int fd = -1;
  int error = 0; /* the platform's error number of a failed write */
};

size_t write_to_file(char* p, size_t size, size_t n, void* ctx) {
  Sink* s = static_cast<Sink*>(ctx);
  const size_t bytes = size * n;
  size_t done = 0;
  while (done < bytes) {
    long w = win::write(s->fd, p + done, bytes - done);
    if (w <= 0) {
      s->error = win::last_error();
      return 0;
    }
    done += static_cast<size_t>(w);
  }
  return bytes;
}

/* A name beside the local file for the download in progress. */
std::string temporary_name(const std::string& local) {
  static int counter = 0;
  return local + ".zolm-" + std::to_string(win::current_process_id()) + "-" + std::to_string(++counter) + ".part";
}

int download(Ftp& f, const std::string& remote, const std::string& local, bool ascii) {
  const std::string tmp = temporary_name(local);
  Sink sink;
  sink.fd = win::sopen(tmp, win::OF_WRITE | win::OF_CREATE | win::OF_EXCL, win::SH_DENYWR);
  if (sink.fd < 0) {
    return report(kLocal, "Die lokale Datei " + win::oem_to_utf8(local) + " kann nicht angelegt werden (" +
                              win::error_text(win::last_error()) + ")");
  }
  auto set = f.t.api->easy_setopt;
  const std::string url = remote_url(f, remote_path(remote));
  set(f.t.easy, CURLOPT_URL, url.c_str());
  set(f.t.easy, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
  set(f.t.easy, CURLOPT_WRITEFUNCTION, write_to_file);
  set(f.t.easy, CURLOPT_WRITEDATA, &sink);
  /* larger pieces, fewer writes: the size curl's command line takes */
  set(f.t.easy, CURLOPT_BUFFERSIZE, 100L * 1024);
  long reply = 0;
  CURLcode code = transfer_run(f.t, &reply);
  int result;
  /* A file that replaces an older one is on disk before the rename, so
  ** that a crash leaves the old file or the new one; a new file needs no
  ** such wait (a crash leaves at most the temporary file). */
  if (code == CURLE_OK && win::file_exists(local) && win::sync(sink.fd) != 0) sink.error = win::last_error();
  if (win::close(sink.fd) != 0 && code == CURLE_OK && !sink.error) sink.error = win::last_error();
  if (sink.error) {
    result = report(kLocal, "Die lokale Datei " + win::oem_to_utf8(local) + " kann nicht geschrieben werden (" +
                                win::error_text(sink.error) + ")");
  } else if (code != CURLE_OK) {
    result = report_transfer(f.t, code, reply, f.host, "Datei " + win::oem_to_utf8(remote));
  } else if (win::rename_file(tmp, local) != 0) {
    result = report(kLocal, "Die lokale Datei " + win::oem_to_utf8(local) + " kann nicht ersetzt werden (" +
                                win::error_text(win::last_error()) + ")");
  } else {
    return report_ok();
  }
  win::remove_file(tmp);
  return result;
}

/* ---------------------------------------------------------------- upload */

struct Source {
  int fd = -1;
  int error = 0;
};

size_t read_from_file(char* p, size_t size, size_t n, void* ctx) {
  Source* s = static_cast<Source*>(ctx);
  long r = win::read(s->fd, p, size * n);
  if (r < 0) {
    s->error = win::last_error();
    return CURL_READFUNC_ABORT;
  }
  return static_cast<size_t>(r);
}

int upload(Ftp& f, const std::string& local, const std::string& remote, bool ascii) {
  Source src;
  src.fd = win::sopen(local, win::OF_READ, win::SH_DENYWR);
  if (src.fd < 0) {
    return report(kLocal, "Die lokale Datei " + win::oem_to_utf8(local) + " kann nicht gelesen werden (" +
                              win::error_text(win::last_error()) + ")");
  }
  auto set = f.t.api->easy_setopt;
  const std::string url = remote_url(f, remote_path(remote));
  set(f.t.easy, CURLOPT_URL, url.c_str());
  set(f.t.easy, CURLOPT_UPLOAD, 1L);
  set(f.t.easy, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
  set(f.t.easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(win::file_size(src.fd)));
  set(f.t.easy, CURLOPT_READFUNCTION, read_from_file);
  set(f.t.easy, CURLOPT_READDATA, &src);
  long reply = 0;
  CURLcode code = transfer_run(f.t, &reply);
  win::close(src.fd);
  if (src.error) {
    return report(kLocal, "Die lokale Datei " + win::oem_to_utf8(local) + " kann nicht gelesen werden (" +
                              win::error_text(src.error) + ")");
  }
  if (code != CURLE_OK) return report_transfer(f.t, code, reply, f.host, "Datei " + win::oem_to_utf8(remote));
  return report_ok();
}

/* ---------------------------------------------------------------- listing */

size_t append_to_text(char* p, size_t size, size_t n, void* ctx) {
  static_cast<std::string*>(ctx)->append(p, size * n);
  return size * n;
}

/* What FTP_GETFILEINFO$ asks for, and the list it gives. */
struct Listing {
  std::string pattern;
  char sep = ';';
  int type = 0, kind = 0;
  bool sub = false;
  std::string out;
};

/* The entries of a remote folder: MLSD, or LIST (with MDTM for the times of
** files) from a server that does not know MLSD. */
bool read_folder(Ftp& f, const std::string& folder, bool times, std::vector<Entry>* entries) {
  std::string path = remote_path(folder);
  std::string url = path.empty() ? f.root : remote_url(f, path);
  if (url.back() != '/') url += '/';
  const std::string what = "Ordner " + win::oem_to_utf8(folder.empty() ? "/" : folder);
  std::string answer;
  auto set = f.t.api->easy_setopt;
  set(f.t.easy, CURLOPT_WRITEFUNCTION, append_to_text);
  set(f.t.easy, CURLOPT_WRITEDATA, &answer);
  long reply = 0;
  CURLcode code = CURLE_OK;
  if (!f.no_mlsd) {
    set(f.t.easy, CURLOPT_URL, url.c_str());
    set(f.t.easy, CURLOPT_CUSTOMREQUEST, "MLSD");
    code = transfer_run(f.t, &reply);
    f.no_mlsd = code != CURLE_OK && (reply == 500 || reply == 501 || reply == 502 || reply == 504);
    if (code != CURLE_OK && !f.no_mlsd) return report_transfer(f.t, code, reply, f.host, what) == 0;
    if (!f.no_mlsd) {
      for (const std::string& line : answer_lines(answer)) {
        Entry e;
        if (parse_mlsd_line(line, &e)) entries->push_back(std::move(e));
      }
      return true;
    }
  }
  answer.clear();
  set(f.t.easy, CURLOPT_URL, url.c_str());
  set(f.t.easy, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
  if ((code = transfer_run(f.t, &reply)) != CURLE_OK) return report_transfer(f.t, code, reply, f.host, what) == 0;
  for (const std::string& line : answer_lines(answer)) {
    Entry e;
    if (parse_list_line(line, &e)) entries->push_back(std::move(e));
  }
  if (!times) return true;
  /* the exact time of each file (MDTM), as MLSD would have given it */
  set(f.t.easy, CURLOPT_NOBODY, 1L);
  set(f.t.easy, CURLOPT_FILETIME, 1L);
  for (Entry& e : *entries) {
    if (e.dir) continue;
    const std::string file_url = url + url_escape(win::oem_to_utf8(e.name));
    set(f.t.easy, CURLOPT_URL, file_url.c_str());
    curl_off_t when = -1;
    if (transfer_run(f.t, &reply) == CURLE_OK && f.t.api->easy_getinfo(f.t.easy, CURLINFO_FILETIME_T, &when) == CURLE_OK &&
        when >= 0)
      e.mtime = static_cast<time_t>(when);
  }
  set(f.t.easy, CURLOPT_NOBODY, 0L);
  set(f.t.easy, CURLOPT_FILETIME, 0L);
  return true;
}

/* The entries of one remote folder into l.out, then its subfolders. */
bool list_folder(Ftp& f, const std::string& folder, Listing& l, int depth) {
  std::vector<Entry> entries;
  if (!read_folder(f, folder, l.kind != 1 && l.kind != 2, &entries)) return false;
  const std::string joiner = !folder.empty() && folder.back() != '/' && folder.back() != '\\' ? "/" : "";
  for (const Entry& e : entries) {
    if (!win::wildcard_match(l.pattern, e.name)) continue;
    if (l.type == 1 || l.type == 2) {
      if (e.name[0] == '.') continue;
      if ((l.type == 1) == e.dir) continue;
    }
    zolm::append_file_info(l.out, folder + joiner + e.name, e.size, e.mtime, l.sep, l.kind);
  }
  if (!l.sub || depth >= 32) return true;
  for (const Entry& e : entries) {
    if (!e.dir || e.link || e.name[0] == '.') continue;
    if (!list_folder(f, folder + joiner + e.name, l, depth + 1)) return false;
  }
  return true;
}

}  // namespace

}  // namespace zcomm

using namespace zcomm;

extern "C" {

int __ftp_getfile(STRING server, STRING user, STRING password, STRING remote, STRING local, STRING mode) {
  const std::string r = trimmed(remote), l = trimmed(local);
  if (!check_remote(r)) return -1;
  if (l.empty()) return report(kBadArgument, "Ungültige Angabe: keine lokale Datei");
  Ftp f;
  if (!ftp_begin(f, server, user, password)) return -1;
  return download(f, r, l, ascii_mode(mode));
}

int __ftp_putfile(STRING server, STRING user, STRING password, STRING local, STRING remote, STRING mode) {
  const std::string r = trimmed(remote), l = trimmed(local);
  if (!check_remote(r)) return -1;
  if (l.empty()) return report(kBadArgument, "Ungültige Angabe: keine lokale Datei");
  Ftp f;
  if (!ftp_begin(f, server, user, password)) return -1;
  return upload(f, l, r, ascii_mode(mode));
}

int __ftp_deletefile(STRING server, STRING user, STRING password, STRING remote) {
  const std::string r = trimmed(remote);
  if (!check_remote(r)) return -1;
  Ftp f;
  if (!ftp_begin(f, server, user, password)) return -1;
  /* DELE after the login, on the root URL: nothing else is transferred. */
  auto set = f.t.api->easy_setopt;
  set(f.t.easy, CURLOPT_URL, f.root.c_str());
  set(f.t.easy, CURLOPT_NOBODY, 1L);
  set(f.t.easy, CURLOPT_QUOTE, f.t.list({"DELE " + remote_path(r)}));
  long reply = 0;
  CURLcode code = transfer_run(f.t, &reply);
  if (code != CURLE_OK) return report_transfer(f.t, code, reply, f.host, "Datei " + win::oem_to_utf8(r));
  return report_ok();
}

STRING __ftp_getfileinfo(STRING server, STRING user, STRING password, STRING folder, STRING pattern, STRING sep,
                         int type, int kind, int sub) {
  std::string dir = trimmed(folder);
  if (!dir.empty() && !check_remote(dir)) return pnull;
  Listing l;
  l.pattern = trimmed(pattern);
  l.sep = sep->len > 0 ? sep->p[0] : ';';
  l.type = type;
  l.kind = kind;
  l.sub = sub != 0;
  Ftp f;
  if (!ftp_begin(f, server, user, password)) return pnull;
  if (!list_folder(f, dir, l, 0)) return pnull;
  if (!l.out.empty()) l.out.pop_back();
  report_ok();
  return zolm::make_temporary(l.out.data(), static_cast<int>(l.out.size()));
}

}  // extern "C"
