/* A program's file table whose files 1 and 2 lie on zolm-server (started
** by the test): the client's registration, its message box in a recorder,
** the program end refused, and everything put back afterwards. Also the
** helpers that fill file 1's variables to their field lengths. */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "values/message.h"
#include "files/filetab.h"
#include "files/tests/program_fixture.h"
#include "files/tests/server_peer.h"
#include "platform/kernel.h"
#include "runtime/testsupport/deadline.h"

extern "C" int zolm_test_refuse_end;

namespace ztest {

/* A field variable's text, padded to the field's length. */
inline void pad(STRING v, const std::string& t) {
  put(v, (t + std::string(static_cast<size_t>(v->max), ' ')).substr(0, static_cast<size_t>(v->max)));
}

/* File 1's variables: number, group, name, packed number. */
inline void kd(const std::string& nr, const std::string& gruppe, const std::string& name, const std::string& zahl) {
  pad(d_1[1], nr);
  pad(d_1[2], gruppe);
  pad(d_1[3], name);
  pad(d_1[4], zahl);
  pad(d_1[5], "000001");
}

/* The boxes of the client (text and buttons, UTF-8) and the answer they get. */
inline std::vector<std::string> g_boxes;
inline int g_box_answer = 2;
inline int record_box(const char* text, const char* buttons, const char*) {
  g_boxes.push_back(win::oem_to_utf8(text) + " [" + buttons + "]");
  return g_box_answer;
}

class ServerClientTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    zfile::dateien_anmelden();
    saved_box_ = zfile::server_box;
    saved_screen_ = zolm::message_screen;
    zfile::server_box.achtung = record_box;
    g_boxes.clear();
    g_box_answer = 2;
    srv_aus = 0;
    zolm_test_refuse_end = 1;
    std::filesystem::create_directories(dir_ + "/srv");
    sock_ = dir_ + "/s";
  }
  void TearDown() override {
    for (int n = 1; n <= 2; ++n) {
      if (datopen[n] == 1) __iclose(n);
      datopen[n] = 0;
    }
    __iserver(999, nullptr, nullptr, nullptr, hilf_frei);
    srv_aus = 1; /* the program leaves every server: all bindings go */
    __srv_loesen();
    for (int n = 0; n < 251; ++n) srv_session[n] = 0;
    srv_aus = 0;
    zolm_test_refuse_end = 0;
    server_.stop();
    zfile::server_box = saved_box_;
    zolm::message_screen = saved_screen_;
    ProgramTest::TearDown();
  }
  void start_server(const std::vector<std::string>& extra = {}) {
    server_.start(dir_ + "/srv", sock_, dir_ + "/log", extra);
  }
  void stop_server() { server_.stop(); }
  std::string read_file(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string log() const { return read_file(dir_ + "/log"); }
  /* Whether the server's log comes to hold the text (a session process
  ** writes its end after its answer, and a loaded machine may be slow to
  ** run it). */
  bool logged(const std::string& text) const {
    return zolm_test::wait_until([&] { return log().find(text) != std::string::npos; }, 10000);
  }

  zfile::ServerBox saved_box_;
  zolm::MessageScreen saved_screen_;
  std::string sock_;
  ServerPeer server_;
};

}  // namespace ztest
