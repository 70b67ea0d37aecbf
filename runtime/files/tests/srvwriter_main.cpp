/*
** zolm-srvwriter SOCKET TAG LOG STOP: a program whose file KUNDEN lies on a
** ZOLM-Server (SERVER 1 = "ncalrpc", "localhost", SOCKET; shared open) and
** that writes new customers, numbered TAG followed by five digits, one
** after the other until the file STOP exists; the test kills and restarts
** the server meanwhile.
**
** Every WRITE goes into LOG once it answered, "W <number> <ok1> <ok2>", so
** that every record the program saw committed (0 0) is known; every box of
** the server client goes there as "BOX <text>" and is answered as a user
** who wants to go on would: OK, and "Nein" to the question whether to end
** the program. "ENDE" closes the log when the file was closed.
*/
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/filetab.h"
#include "files/tests/program_fixture.h"
#include "platform/kernel.h"

using namespace ztest;

namespace {

FILE* g_log = nullptr;

int answer_box(const char* text, const char* buttons, const char*) {
  std::fprintf(g_log, "BOX %s\n", win::oem_to_utf8(text ? text : "").c_str());
  std::fflush(g_log);
  return buttons && std::strstr(buttons, "Nein") ? 2 : 1;
}

/* A field variable's text, padded to the field's length. */
void pad(STRING v, const std::string& t) {
  put(v, (t + std::string(static_cast<size_t>(v->max), ' ')).substr(0, static_cast<size_t>(v->max)));
}

/* The program's file table: file 1 of program_fixture.h, on its own. */
void file_table() {
  zolm_test_program_init(1000);
  zolm::kern_anmelden();
  zfile::dateien_anmelden();
  __dateien_init();
  static char names[4][21];
  for (int i = 0; i < 4; ++i) dbname[i] = names[i];
  zo_dblen = 4;
  program_files(ldaten, wdaten, key);
  own_family(1);
  __dinit(0, d_1, 6, 4, 10, -7, -6, 0);
  __finit(1, 5);
  ginit = 1;
  file_name(1, "KUNDEN", 'E');
  read_record_fl = readstep_fl = lockmess_fl = 1;
  for (int i = 0; i < 251; ++i) {
    readlock[i] = autounlock[i] = 1;
    holdlock[i] = 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const std::string socket = argv[1], tag = argv[2], stop = argv[4];
  g_log = std::fopen(argv[3], "w");
  if (!g_log || tag.size() != 1) return 2;
  file_table();
  zfile::server_box.achtung = answer_box;
  srv_lebenszeichen_sek = 1;
  __iserver(1, const_cast<char*>("ncalrpc"), const_cast<char*>("localhost"), const_cast<char*>(socket.c_str()),
            hilf_frei);
  openmode[1] = 1;
  indop1(1);
  if (ok1 != 0) {
    std::fprintf(g_log, "OPEN %d %d\n", ok1, ok2);
    return 3;
  }
  datopen[1] = 1;
  for (long i = 1; i <= 99999 && !win::file_exists(stop); ++i) {
    char nr[7], zahl[8];
    std::snprintf(nr, sizeof nr, "%s%05ld", tag.c_str(), i);
    std::snprintf(zahl, sizeof zahl, "%07ld", i);
    pad(d_1[1], nr);
    pad(d_1[2], "GR0" + tag);
    pad(d_1[3], "Kunde " + tag);
    pad(d_1[4], zahl);
    pad(d_1[5], "000001");
    __dwr(0, 1);
    std::fprintf(g_log, "W %s %d %d\n", nr, ok1, ok2);
    std::fflush(g_log);
    /* while the server is away the program does not spin */
    if (ok1 != 0) win::sleep_ms(20);
  }
  __iclose(1);
  datopen[1] = 0;
  std::fprintf(g_log, "ENDE\n");
  std::fclose(g_log);
  return 0;
}
