/*
** bench-ftp: a download of a 10 MB file by FTP_GETFILE against the same
** download by curl's command line, from one FTP server on the loopback
** address (python3-pyftpdlib, as the tests use it).
**
**     bench-ftp [--megabytes N] [--rounds R]
**
** The rounds alternate the two, their order turning from round to round;
** each download goes to a new file, which must equal the server's byte for
** byte (else the bench says so and exits 1). FTP_GETFILE writes through a
** temporary file that it syncs and renames; curl writes its file directly.
** Figures: the medians and the headline ratio of FTP_GETFILE to the time
** curl reports for its transfer alone (time_total: connection, login and
** transfer, without starting its process, like the call of FTP_GETFILE);
** beside it the ratio to curl's whole command line, then the same ratios
** of the lower quartiles, the load, the CPU time and the verdict line. On
** a busy machine the loopback device
** drops packets now and then, and a download that meets such a loss waits
** for TCP's retransmission (about 200 ms) whichever client runs it: when
** that hits near half of the rounds the median jumps between the two
** modes, and the lower quartiles show the transfers themselves.
*/
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "comm/tests/servers.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace {

double now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
/* The value below which the given share of v lies (0.5: the median). */
double quantile(std::vector<double> v, double share) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(share * static_cast<double>(v.size() - 1) + 0.5)];
}
double median(const std::vector<double>& v) { return quantile(v, 0.5); }

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-ftp [--megabytes N] [--rounds R]"};
  o.nur({"--megabytes", "--rounds"});
  const int megabytes = o.zahl("--megabytes", 10), rounds = o.zahl("--rounds", 15);
  const std::string dir = win::temp_directory() + "/zolm_bench_ftp_" + std::to_string(win::current_process_id());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/srv");
  std::string data(static_cast<size_t>(megabytes) << 20, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 2654435761u) >> 24);
  std::ofstream(dir + "/srv/preise.bin", std::ios::binary) << data;
  zcomm_test::FtpServer server;
  if (std::string why = server.start(dir + "/srv", "zolm", "bench", dir + "/port"); !why.empty()) {
    std::printf("skipped: %s\n", why.c_str());
    std::filesystem::remove_all(dir);
    return 0;
  }
  const std::string host = "127.0.0.1:" + std::to_string(server.port);
  STRING h = __konst(host.c_str()), u = __konst("zolm"), p = __konst("bench"), r = __konst("preise.bin"),
         m = __konst("B");
  std::vector<double> ours, theirs, transfer_only; /* transfer_only: curl's own time_total */
  bool whole = true;
  std::string why;
  bench::start();
  for (int round = 0; round < rounds && whole; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool own = (turn == 0) == (round % 2 == 0);
      const std::string out = dir + "/" + (own ? "zolm" : "curl") + std::to_string(round) + ".bin";
      const double t = now_ms();
      if (own) {
        if (__ftp_getfile(h, u, p, r, __konst(out.c_str()), m) != 0) {
          std::fprintf(stderr, "bench-ftp: FTP_GETFILE: %s\n", win::oem_to_utf8(e_errortext->p).c_str());
          whole = false;
          why = "FTP_GETFILE failed";
        }
        ours.push_back(now_ms() - t);
      } else {
        win::SpawnOptions o;
        const std::string timing = dir + "/curl-time.txt";
        /* the shell only sends curl's report of its time to a file, then
        ** becomes curl (exec) */
        int pid = win::spawn_process({"/bin/sh", "-c", "exec curl -s -S -w '%{time_total}' -u zolm:bench -o \"$0\" \"$1\" >\"$2\"",
                                      out, "ftp://" + host + "/preise.bin", timing},
                                     o);
        int code = -1;
        if (pid < 0 || win::wait_process(pid, 120000, &code) != 1 || code != 0) {
          std::fprintf(stderr, "bench-ftp: curl failed (%d): %s\n", code, zcomm_test::slurp(timing).c_str());
          whole = false;
          why = "curl failed";
        }
        theirs.push_back(now_ms() - t);
        transfer_only.push_back(std::atof(zcomm_test::slurp(timing).c_str()) * 1000.0);
      }
      if (whole && zcomm_test::slurp(out) != data) {
        std::fprintf(stderr, "bench-ftp: %s differs from the server's file\n", out.c_str());
        whole = false;
        why = out + " differs from the server's file";
      }
      std::filesystem::remove(out);
    }
  }
  server.process.stop();
  std::filesystem::remove_all(dir);
  bench::pruefen(whole, "%s", why.c_str());
  const double mo = median(ours), mt = median(theirs), mx = median(transfer_only);
  std::printf("FTP_GETFILE %d MB:        %.1f ms (median of %d)\n", megabytes, mo, rounds);
  std::printf("curl's own transfer time: %.1f ms (connection, login and transfer, without starting the process)\n",
              mx);
  std::printf("curl command line:        %.1f ms (with starting the process)\n", mt);
  std::printf("ratio FTP_GETFILE/curl's transfer %.2f  (to the whole command line %.2f)\n", mx > 0 ? mo / mx : 0.0,
              mo / mt);
  const double qo = quantile(ours, 0.25), qt = quantile(theirs, 0.25), qx = quantile(transfer_only, 0.25);
  std::printf("lower quartiles: FTP_GETFILE %.1f ms, curl's transfer %.1f ms, curl command line %.1f ms: ratios %.2f "
              "and %.2f\n",
              qo, qx, qt, qx > 0 ? qo / qx : 0.0, qo / qt);
  bench::urteil("both downloads are whole in every round");
  return 0;
}
