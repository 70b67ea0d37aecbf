/* Record statements: READ, START, NEXT, PREVIOUS, WRITE and DELETE through
** the field variables, the file events (before-read refusal, after-events,
** the error handler of event 91) and the change check between programs. */
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "files/filetab.h"
#include "files/tests/program_fixture.h"

using namespace ztest;

namespace {

struct Seen {
  int calls = 0;
  int ifunc = 0, filenr = 0, keynr = 0, ok1 = 0, ok2 = 0;
  std::string name;
};
Seen g_91, g_after;
int g_refuse = 0;

int on_error(int) {
  ++g_91.calls;
  g_91.ifunc = ind_ifunc;
  g_91.filenr = ind_filenr;
  g_91.keynr = ind_keynr;
  g_91.ok1 = ok1;
  g_91.ok2 = ok2;
  ok1 = ok2 = 0; /* the run time puts the pair back */
  return 1;
}
int on_after(int) {
  ++g_after.calls;
  g_after.name = text(d_1[3]);
  g_after.ok1 = ok1;
  ok1 = 77;
  return 1;
}
int on_before(int) {
  if (g_refuse) zo_event_flag = 0;
  return 1;
}

/* A second program in a child process (forked before any open). */
struct Peer {
  int to_child[2], to_parent[2];
  pid_t pid = -1;
  void start(const std::function<int(Peer&)>& body) {
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(to_parent), 0);
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      zolm_test_program_init(1000);
      _exit(body(*this));
    }
  }
  void tell_parent() { (void)!::write(to_parent[1], "x", 1); }
  void wait_parent() {
    char c;
    (void)!::read(to_child[0], &c, 1);
  }
  void tell_child() { (void)!::write(to_child[1], "x", 1); }
  void wait_child() {
    char c;
    (void)!::read(to_parent[0], &c, 1);
  }
  int finish() {
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 100;
  }
};

}  // namespace

class Statements : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    g_91 = Seen();
    g_after = Seen();
    g_refuse = 0;
    gfunkma[91] = on_error;
    gfunknr[91] = 1;
  }
  /* Five customers, file closed again. */
  void fill() {
    open_all();
    const char* names[] = {"Meier", "Huber", "M\x81ller", "Schmidt", "Bauer"};
    for (int i = 0; i < 5; ++i) {
      kunde("10000" + std::to_string(i + 1), i % 2 ? "GR02" : "GR01", names[i], "000000" + std::to_string(i));
      __dwr(1, 1);
      ASSERT_EQ(ok1 * 1000 + ok2, 0) << i;
    }
    __iclose(1);
    datopen[1] = 0;
  }
  int pair() const { return ok1 * 1000 + ok2; }
};

TEST_F(Statements, ReadsMoveTheRecordIntoTheVariablesAndRunTheAfterEvent) {
  fill();
  open_all();
  gfunkma[1] = on_after;
  gfunknr[1] = 1;
  kunde("100003", "", "", "0000000");
  __drd(1, 1, 0);
  EXPECT_EQ(pair(), 0); /* 0/0 although the handler changed OK */
  EXPECT_EQ(g_after.calls, 1);
  EXPECT_EQ(g_after.name, "M\x81ller    "); /* loaded before the event ran */
  EXPECT_EQ(text(d_1[4]), "0000002");
  std::string k(e_indexkey->p, static_cast<size_t>(e_indexkey->len));
  EXPECT_EQ(k, "100003");
  /* key 2 (group and packed number): START, NEXT, PREVIOUS */
  kunde("", "GR02", "", "0000000");
  __dsta(1, 1, 1);
  ASSERT_EQ(pair(), 0);
  EXPECT_EQ(text(d_1[1]), "100002");
  __dnex(1, 1, 1);
  EXPECT_EQ(text(d_1[1]), "100004");
  __dnex(1, 1, 1);
  EXPECT_EQ(pair(), 1051 * 1000);
  EXPECT_EQ(g_91.calls, 1);
  EXPECT_EQ(g_91.ifunc, 3);
  EXPECT_EQ(g_91.keynr, 1);
  __dpre(1, 1, 1);
  EXPECT_EQ(text(d_1[1]), "100004");
  __dpre(1, 1, 1);
  EXPECT_EQ(text(d_1[1]), "100002");
  EXPECT_EQ(g_after.calls, 5);
}

TEST_F(Statements, RefusalsAndTheErrorHandler) {
  fill();
  open_all();
  /* the before-read handler refuses: 1098/0, nothing moved, no handler 91 */
  gfunkma[225] = on_before;
  gfunknr[225] = 1;
  g_refuse = 1;
  zo_event_flag = 5;
  kunde("100001", "", "untouched", "0000000");
  __drd(1, 1, 0);
  EXPECT_EQ(pair(), 1098 * 1000);
  EXPECT_EQ(text(d_1[3]), "untouched");
  EXPECT_EQ(g_91.calls, 0);
  EXPECT_EQ(zo_event_flag, 5);
  g_refuse = 0;
  __drd(1, 1, 0);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(zo_event_flag, 5);

  /* a key number the file does not have: 1041/921 without the engine (the
  ** closed file would answer 1071/902) */
  __iclose(1);
  datopen[1] = 0;
  __drd(1, 1, 4);
  EXPECT_EQ(pair(), 1041 * 1000 + 921);
  EXPECT_EQ(g_91.calls, 1);
  EXPECT_EQ(g_91.ok1, 1041);
  EXPECT_EQ(g_91.keynr, 4);

  /* the handler sees the statement, the pair is put back afterwards */
  open_all();
  kunde("999999", "", "", "0000000");
  __drd(1, 1, 0);
  EXPECT_EQ(pair(), 1051 * 1000);
  EXPECT_EQ(g_91.calls, 2);
  EXPECT_EQ(g_91.ifunc, 1);
  EXPECT_EQ(g_91.filenr, 1);
  __drd(0, 1, 0); /* flag 0: the run time's own callers get no handler */
  EXPECT_EQ(g_91.calls, 2);
  __del(1, 1);
  EXPECT_EQ(pair(), 1051 * 1000);
  EXPECT_EQ(g_91.ifunc, 5);
  EXPECT_EQ(g_91.keynr, 0);
}

TEST_F(Statements, WriteInsertsRewritesAndDeleteRemovesInSingleUserMode) {
  fill();
  open_all();
  gfunkma[51] = on_after;
  gfunknr[51] = 1;
  gfunkma[140] = on_after;
  gfunknr[140] = 2;
  /* existing primary key: rewritten without the change check */
  kunde("100002", "GR07", "Huberin", "0000099");
  __dwr(1, 1);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(g_after.calls, 1);
  kunde("100002", "", "", "0000000");
  __drd(1, 1, 0);
  EXPECT_EQ(text(d_1[3]), "Huberin   ");
  EXPECT_EQ(text(d_1[2]), "GR07");
  /* a changed primary key inserts a new record; the old one stays */
  put(d_1[1], "200002");
  __dwr(1, 1);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(__recno(1), 6);
  kunde("100002", "", "", "0000000");
  __drd(1, 1, 0);
  EXPECT_EQ(pair(), 0);
  /* hidden field: WRITE keeps what is stored */
  feldrechte[1][0] = static_cast<unsigned char>(~(1u << 2));
  kunde("100002", "GR07", "hidden", "0000099");
  __dwr(1, 1);
  EXPECT_EQ(pair(), 0);
  feldrechte[1][0] = 255;
  __drd(1, 1, 0);
  EXPECT_EQ(text(d_1[3]), "Huberin   ");
  /* DELETE */
  __del(1, 1);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(g_after.calls, 4);
  __drd(0, 1, 0);
  EXPECT_EQ(pair(), 1051 * 1000);
  EXPECT_EQ(__recno(1), 5);

  /* read only: 1063/0 */
  __iclose(1);
  datopen[1] = 0;
  schreibrecht[1] = -1;
  indop1(1, 0);
  ASSERT_EQ(pair(), 0);
  __dwr(1, 1);
  EXPECT_EQ(pair(), 1063 * 1000);
  __del(1, 1);
  EXPECT_EQ(pair(), 1063 * 1000);
  EXPECT_EQ(g_91.ifunc, 5);
}

TEST_F(Statements, DeniedFieldsReadAsBlanksAndKeepWhatIsStored) {
  fill();
  open_all();
  /* DENY_ACCESS KUNDEN.NAME: field 3 reads blank, WRITE keeps the name */
  ASSERT_EQ(__field_access(2, 1, 3), 0);
  kunde("100002", "", "", "0000000");
  __drd(1, 1, 0);
  ASSERT_EQ(pair(), 0);
  EXPECT_EQ(text(d_1[3]), "          ");
  EXPECT_EQ(text(d_1[2]), "GR02");
  kunde("100002", "GR09", "anders", "0000042");
  __dwr(1, 1);
  EXPECT_EQ(pair(), 0);
  /* ALLOW_ACCESS KUNDEN.NAME: the stored name again, the others written */
  ASSERT_EQ(__field_access(1, 1, 3), 0);
  __drd(1, 1, 0);
  EXPECT_EQ(text(d_1[3]), "Huber     ");
  EXPECT_EQ(text(d_1[2]), "GR09");
  EXPECT_EQ(text(d_1[4]), "0000042");
  /* DENY_ACCESS KUNDEN (field 0): every field, until ALLOW_ACCESS KUNDEN */
  ASSERT_EQ(__field_access(2, 1, 0), 0);
  __drd(1, 1, 0);
  EXPECT_EQ(text(d_1[3]), "          ");
  EXPECT_EQ(text(d_1[2]), "    ");
  ASSERT_EQ(__field_access(1, 1, 0), 0);
  kunde("100002", "", "", "0000000");
  __drd(1, 1, 0);
  EXPECT_EQ(text(d_1[3]), "Huber     ");
  /* bad calls change nothing */
  const int kFalsch[][3] = {{1, 0, 1}, {1, 251, 1}, {3, 1, 1}, {0, 1, 1}, {2, 1, -1}};
  for (const auto& f : kFalsch) EXPECT_EQ(__field_access(f[0], f[1], f[2]), -1) << f[0] << " " << f[1] << " " << f[2];
  kunde("100002", "", "", "0000000");
  __drd(1, 1, 0);
  EXPECT_EQ(text(d_1[3]), "Huber     ");
}

TEST_F(Statements, ChangeCheckInSharedOperation) {
  fill();
  openmode[1] = 1;
  Peer peer;
  peer.start([&](Peer& p) {
    indop1(1);
    if (ok1 != 0) return 1;
    p.tell_parent();
    p.wait_parent(); /* the parent read 100002 */
    kunde("100002", "", "", "0000000");
    __drd(0, 1, 0);
    if (ok1 != 0) return 2;
    put(d_1[3], "geaendert");
    __dwr(0, 1);
    if (ok1 != 0) return 3;
    p.tell_parent();
    p.wait_parent(); /* the parent read 100003 */
    kunde("100003", "", "", "0000000");
    __drd(0, 1, 0);
    __del(0, 1);
    if (ok1 != 0) return 4;
    p.tell_parent();
    p.wait_parent(); /* the parent's WRITE was refused and its lock given back */
    lockmess_fl = 0;
    kunde("100002", "", "", "0000000");
    __drd(0, 1, 0);
    if (ok1 != 0) return 5;
    __iclose(1);
    return 0;
  });
  peer.wait_child();
  indop1(1);
  ASSERT_EQ(pair(), 0);
  /* READ then WRITE of the same record; a second WRITE without READ: 1062 */
  kunde("100001", "", "", "0000000");
  __drd(1, 1, 0);
  put(d_1[3], "Meierin");
  __dwr(1, 1);
  EXPECT_EQ(pair(), 0);
  put(d_1[3], "Meierling");
  __dwr(1, 1);
  EXPECT_EQ(pair(), 1062 * 1000);
  __del(1, 1);
  EXPECT_EQ(pair(), 1062 * 1000);

  /* the other program changes the record meanwhile: 1065/926 */
  kunde("100002", "", "", "0000000");
  __drd(1, 1, 0);
  ASSERT_EQ(pair(), 0);
  peer.tell_child();
  peer.wait_child();
  put(d_1[3], "mein Wert");
  __dwr(1, 1);
  EXPECT_EQ(pair(), 1065 * 1000 + 926);
  EXPECT_EQ(g_91.ifunc, 6);

  /* ... or deletes it: 1065/927 */
  kunde("100003", "", "", "0000000");
  __drd(1, 1, 0);
  ASSERT_EQ(pair(), 0);
  peer.tell_child();
  peer.wait_child();
  put(d_1[3], "mein Wert");
  __dwr(1, 1);
  EXPECT_EQ(pair(), 1065 * 1000 + 927);
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);

  /* DELETE of a record that changed after the READ */
  kunde("100004", "", "", "0000000");
  __drd(1, 1, 0);
  ASSERT_NE(lesekopie[1], nullptr);
  lesekopie[1][12] = '#';
  __del(1, 1);
  EXPECT_EQ(pair(), 1065 * 1000 + 926);
  __drd(1, 1, 0);
  __del(1, 1);
  EXPECT_EQ(pair(), 0);
}
