/* The file layer: the file table with its placeholders and collation, the
** file operations (open decisions, PATH, NEWNAME, the saved copy), the
** field variables and record moves (packed and dBASE fields, the field access
** bitmap), the defaults for files described at run time, and the event
** numbers of the file events. */
#include <functional>
#include <set>

#include "files/filetab.h"
#include "files/tests/program_fixture.h"
#include "platform/kernel.h"

using namespace ztest;

namespace {

std::vector<std::string> g_messages;
int capture_message(int) {
  g_messages.push_back(std::string(e_meld->p, static_cast<size_t>(e_meld->len)));
  return 1;
}

}  // namespace

class FileTable : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    g_messages.clear();
    gfunkma[92] = capture_message;
    gfunknr[92] = 1;
  }
};

TEST_F(FileTable, UndescribedFileAnswersThePlaceholder) {
  char rec[64] = "unchanged", key[16] = "k", ret[16] = "";
  struct {
    const char* what;
    int (*op)(char*, char*, char*);
  } ops[] = {
      {"open", [](char* r, char* k, char*) { return (*__xiopen[7])(1, 7, 0, 1, 1024, k, r, 1); }},
      {"read", [](char* r, char* k, char* t) { return (*__xread[7])(0, 7, r, 0, k, t); }},
      {"start", [](char* r, char* k, char* t) { return (*__xstart[7])(7, r, 0, k, t); }},
      {"next", [](char* r, char*, char* t) { return (*__xnext[7])(7, r, 0, t); }},
      {"write", [](char* r, char* k, char*) { return (*__xwrite[7])(7, r, k); }},
      {"rewrite", [](char* r, char* k, char*) { return (*__xreplac[7])(7, r, k, k); }},
      {"delete", [](char* r, char* k, char*) { return (*__xdelete[7])(7, r, k); }},
      {"close", [](char*, char*, char*) { return (*__xiclose[7])(7); }},
      {"reorg", [](char*, char*, char*) { return (*__xreorg[7])(7); }},
  };
  for (const auto& o : ops) {
    ok1 = ok2 = 0;
    EXPECT_EQ(o.op(rec, key, ret), 1) << o.what;
    EXPECT_EQ(ok1 * 1000 + ok2, 1031 * 1000 + 919) << o.what;
  }
  EXPECT_STREQ(rec, "unchanged");
  EXPECT_EQ((*__xusers[7])(7), 0);
  EXPECT_EQ(ok1, 1031);
  EXPECT_EQ(datopen[7], 0);
}

TEST_F(FileTable, KeyConversionFollowsTheCollation) {
  /* the umlauts and sharp s sort right after their base letter */
  EXPECT_LT(sorttab['A'], sorttab[142]);
  EXPECT_LT(sorttab[142], sorttab['B']);
  EXPECT_LT(sorttab['s'], sorttab[225]);
  EXPECT_LT(sorttab[225], sorttab['t']);
  EXPECT_EQ(sorttab[254], sorttab[255]);
  EXPECT_EQ(sorttab[0], 0);
  EXPECT_GT(sorttab[1], 0);
  auto conv = [](std::string s, int mode, int n) {
    __konv(s.data(), mode, n);
    return s;
  };
  /* mode 0 keeps the case, mode 1 folds it first */
  EXPECT_EQ(conv("\x84", 0, 1), std::string(1, static_cast<char>(sorttab[132])));
  EXPECT_EQ(conv("\x84", 1, 1), std::string(1, static_cast<char>(sorttab[142])));
  EXPECT_EQ(conv("m\x81ller", 1, 1), conv("M\x9aLLER", 0, 1));
  EXPECT_LT(conv("Apfel", 1, 1), conv("\x8epfel", 1, 1));
  EXPECT_LT(conv("\x8epfel", 1, 1), conv("Birne", 1, 1));
  /* only own and dBASE files are converted */
  datei_typ[3] = 'C';
  std::string k = "abc";
  EXPECT_EQ(__konv(k.data(), 1, 3), 0);
  EXPECT_EQ(k, "abc");
  /* back again, as ZOLM_INDEXKEY$ shows it */
  std::string c = conv("Gr\x94\xe1" "e 7", 0, 1);
  STRING s = __hinit(16);
  __zuwc(s, c.c_str());
  __konv_zurueck(s);
  EXPECT_EQ(std::string(s->p, static_cast<size_t>(s->len)), "Gr\x94\xe1" "e 7");
}

TEST_F(FileTable, KeysTranslateBackThroughTheTableAsItIsAtEachCall) {
  /* the translation of ranks back to codes, taken from the table as it
  ** stands at each call: the program changes the table directly between
  ** two translations, and every byte value at every place of keys of every
  ** length up to 40 comes back as the smallest code of its rank (itself for
  ** a rank no code has) */
  unsigned char saved[256];
  std::memcpy(saved, sorttab, sizeof saved);
  const std::function<void()> changes[] = {
      [] {},
      [] { std::swap(sorttab[static_cast<unsigned char>('a')], sorttab[static_cast<unsigned char>('B')]); },
      [] { sorttab[255] = 7; },          /* a change in the last byte only */
      [] { sorttab[1] = sorttab[200]; }, /* two codes of one rank, one rank without a code */
      [&saved] { std::memcpy(sorttab, saved, sizeof saved); },
  };
  STRING s = __hinit(64);
  for (size_t c = 0; c < std::size(changes); ++c) {
    changes[c]();
    for (int len = 0; len <= 40; ++len) {
      for (int first = 0; first < 256; first += 7) {
        std::string ranks(static_cast<size_t>(len), ' ');
        for (int i = 0; i < len; ++i) ranks[static_cast<size_t>(i)] = static_cast<char>((first + i * 37) % 256);
        std::memcpy(s->p, ranks.data(), ranks.size());
        s->len = len;
        ASSERT_EQ(__konv_zurueck(s), 1);
        ASSERT_EQ(std::string(s->p, static_cast<size_t>(len)), codes_of_ranks(ranks))
            << "change " << c << ", length " << len << ", from " << first;
      }
    }
  }
  std::memcpy(sorttab, saved, sizeof saved);
}

TEST_F(FileTable, AKeyTranslatesBackUpToItsFirstNul) {
  /* a key of every length up to the longest a file declares, without a
  ** NUL and with its first NUL at each place (more NULs after it): the
  ** length of its text up to that NUL, that text translated back through
  ** the table as it stands at each call, nothing written beyond the key's
  ** length; the same when the key is translated where it lies */
  unsigned char saved[256];
  std::memcpy(saved, sorttab, sizeof saved);
  const std::function<void()> changes[] = {
      [] {},
      [] { std::swap(sorttab[static_cast<unsigned char>('K')], sorttab[static_cast<unsigned char>('7')]); },
      [] { sorttab[0] = 1; sorttab[200] = 0; }, /* rank 0 has a code of its own */
      [] { /* the order reversed: every rank's code departs from its neighbours' */
        for (int c = 0; c < 256; ++c) sorttab[c] = static_cast<unsigned char>(255 - c);
      },
      [] { /* more umlauts after their base letters than the default has */
        for (int c = 'A'; c <= 'L'; ++c) std::swap(sorttab[c], sorttab[c + 100]);
      },
      [&saved] { std::memcpy(sorttab, saved, sizeof saved); },
  };
  constexpr int kGuard = 40;
  for (size_t c = 0; c < std::size(changes); ++c) {
    changes[c]();
    for (int len = 1; len <= 100; ++len) {
      for (int nul = 0; nul <= len; ++nul) {
        std::string ranks(static_cast<size_t>(len), ' ');
        for (int i = 0; i < len; ++i) ranks[static_cast<size_t>(i)] = static_cast<char>(1 + (len * 11 + i * 37) % 255);
        if (nul < len) ranks[static_cast<size_t>(nul)] = 0;
        if (nul + 2 < len) ranks[static_cast<size_t>(nul + 2)] = 0;
        const std::string want = codes_of_ranks(ranks.substr(0, static_cast<size_t>(nul)));
        for (bool in_place : {false, true}) {
          std::string out = ranks + std::string(kGuard, '#');
          const int n = zfile::key_ranks_to_codes(out.data(), in_place ? out.data() : ranks.data(), len);
          ASSERT_EQ(n, nul) << "change " << c << ", length " << len << ", in place " << in_place;
          ASSERT_EQ(out.substr(0, static_cast<size_t>(n)), want)
              << "change " << c << ", length " << len << ", NUL at " << nul << ", in place " << in_place;
          ASSERT_EQ(out.substr(static_cast<size_t>(len)), std::string(kGuard, '#')) << "length " << len;
        }
      }
    }
  }
  std::memcpy(sorttab, saved, sizeof saved);
}

TEST_F(FileTable, PathAndNewname) {
  struct {
    const char* dir;
    const char* stored;
  } paths[] = {{"C:\\DATEN", "C:\\DATEN\\"}, {"A:", "A:"}, {"", ""}, {"/srv/x/   ", "/srv/x/"}, {"/srv/y", "/srv/y/"}, {"d\\", "d\\"}};
  for (const auto& p : paths) {
    __ipath(1, 5, p.dir, hilf_frei);
    EXPECT_STREQ(datei_pfad[5], p.stored) << p.dir;
  }
  /* flag 0 keeps a path that is set; 999 reaches every file */
  __ipath(0, 5, "other", hilf_frei);
  EXPECT_STREQ(datei_pfad[5], "d\\");
  __ipath(1, 999, "alle", hilf_frei);
  EXPECT_STREQ(datei_pfad[5], "alle/");
  EXPECT_STREQ(datei_pfad[250], "alle/");

  struct {
    std::string name;
    int result, ok;
    const char* stored;
  } names[] = {{"kunden 2", 0, -1, "KUNDEN"},
               {"kunden2" + std::string(30, ' '), 1, 0, "KUNDEN2"},
               {std::string(32, 'a') + "b", 0, -1, "KUNDEN2"},
               {"m\x81ller", 0, -1, "KUNDEN2"},
               {"   ", 0, -1, "KUNDEN2"},
               {"Ab12", 1, 0, "AB12"}};
  std::strcpy(iopenname[5], "KUNDEN");
  for (const auto& c : names) {
    ok1 = 99;
    EXPECT_EQ(__newnam(5, c.name.c_str(), hilf_frei), c.result) << c.name;
    EXPECT_EQ(ok1, c.ok) << c.name;
    EXPECT_STREQ(iopenname[5], c.stored) << c.name;
  }
  EXPECT_EQ(__newnam(251, "X", hilf_frei), 0);
  EXPECT_EQ(ok1, -1);
}

TEST_F(FileTable, OpenDecisions) {
  /* DONTOPEN: stays closed, the mark goes, success; the next open opens */
  datopen[1] = -1;
  indop1(1);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(datopen[1], 0);
  EXPECT_FALSE(win::file_exists(path("kunden.zol")));
  indop1(1);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(datopen[1], 1);
  EXPECT_TRUE(win::file_exists(path("kunden.zol")));
  /* already open: nothing happens */
  indop1(1);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(__users(1), 1);
  __iclose(1);
  datopen[1] = 0;
  EXPECT_TRUE(g_messages.empty());

  /* read only and missing: 1071/904 with its message */
  std::strcpy(iopenname[3], "FEHLT");
  datei_typ[3] = 'E';
  char st[] = "20|4\x7f" "1}4";
  char fl[] = "NXXXXXXXXXXXXXXXXXXXX";
  __iopen(1, 3, 0, 1, 1024, st, fl, 0);
  EXPECT_EQ(ok1 * 1000 + ok2, 1071 * 1000 + 904);
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0].rfind("Fehler bei Datei-OPEN " + dir_ + "/FEHLT 1071 904.", 0), 0u) << g_messages[0];
  /* the first open fixed the write permission: a later rw 1 is ignored */
  EXPECT_EQ(schreibrecht[3], 0);
  __iopen(1, 3, 0, 1, 1024, st, fl, 1);
  EXPECT_EQ(ok1 * 1000 + ok2, 1071 * 1000 + 904);
  /* create 0: no message, detail 2 */
  g_messages.clear();
  schreibrecht[3] = -1;
  __iopen(0, 3, 0, 1, 1024, st, fl, 1);
  EXPECT_EQ(ok1 * 1000 + ok2, 1071 * 1000 + 2);
  EXPECT_TRUE(g_messages.empty());
  EXPECT_EQ(datopen[3], 0);
}

TEST_F(FileTable, SavedCopyOnlyInSharedOperationWithTheDefaultSwitches) {
  openmode[1] = 1;
  open_all();
  kunde("100001", "GR01", "Meier", "0001234");
  __dwr(0, 1);
  ASSERT_EQ(ok1, 0);
  put(d_1[1], "100001");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  ASSERT_NE(lesekopie[1], nullptr);
  EXPECT_EQ(std::string(lesekopie[1], 30), std::string(daten, 30));
  struct {
    const char* what;
    int mode;
    int read_record;
  } cases[] = {{"mode 3", 3, 1}, {"keys only", 0, 0}};
  for (const auto& c : cases) {
    lesekopie[1][0] = 0;
    read_record_fl = c.read_record;
    __key(1, 0, zo_suchkey);
    __eread(c.mode, 1, daten, 0, zo_suchkey, zo_retkey);
    EXPECT_EQ(ok1, 0) << c.what;
    EXPECT_EQ(lesekopie[1][0], 0) << c.what;
    if (c.mode == 3) __unlok(1);
  }
  read_record_fl = 1;
  holdlock[1] = 1;
  __drd(0, 1, 0);
  EXPECT_EQ(lesekopie[1][0], 0);
  holdlock[1] = 0;
  __drd(0, 1, 0);
  EXPECT_NE(lesekopie[1][0], 0);
  __iclose(1);
  EXPECT_EQ(lesekopie[1][0], 0);
  datopen[1] = 0;
}

TEST_F(FileTable, FileEventNumbers) {
  using zfile::file_event;
  EXPECT_EQ(file_event(zfile::kAfterDelete, 45), 214);
  EXPECT_EQ(file_event(zfile::kAfterWrite, 45), 204);
  EXPECT_EQ(file_event(zfile::kAfterRead, 120), 516);
  EXPECT_EQ(file_event(zfile::kBeforeRead, 1), 225);
  EXPECT_EQ(file_event(zfile::kAfterWrite, 40), 90);
  EXPECT_EQ(file_event(zfile::kAfterDelete, 40), 179);
  /* every number once, and none of another event or a selection-list key */
  std::set<int> others = {0, 91, 92, 93, 132, 135, 138, 139, 180, 181, 182, 183, 184, 185, 186, 191, 192, 197, 198,
                          199, 220, 221, 222, 223, 224, 275, 276};
  for (int e = 101; e <= 139; ++e) others.insert(e);
  for (int e = 187; e <= 196; ++e) others.insert(e);
  for (int e = 477; e <= 496; ++e) others.insert(e);
  std::set<int> seen;
  for (int n = 1; n <= 250; ++n) {
    for (auto kind : {zfile::kBeforeRead, zfile::kAfterRead, zfile::kAfterDelete, zfile::kAfterWrite}) {
      int e = file_event(kind, n);
      EXPECT_TRUE(seen.insert(e).second) << "file " << n << " kind " << kind << ": " << e;
      EXPECT_EQ(others.count(e), 0u) << "file " << n << " kind " << kind << ": " << e;
      EXPECT_GT(e, 0);
      EXPECT_LE(e, 1096);
    }
  }
  EXPECT_EQ(file_event(zfile::kAfterRead, 0), -1);
}

/* ------------------------------------------------------------------ field variables and moves */

class Fields : public ProgramTest {};

TEST_F(Fields, VariablesAndBitmap) {
  STRING v[4] = {};
  int saved = ginit;
  ginit = 0;
  __dinit(0, v, 8, -3, 0);
  EXPECT_EQ(text(v[1]), "        ");
  EXPECT_EQ(text(v[2]), "000");
  __finit(9, 16);
  EXPECT_EQ(feldrechte_lg[9], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(feldrechte[9]), 3), "\xff\xff\xff");
  /* once the program is initialised the variables are refilled */
  ginit = 1;
  put(v[1], "abc");
  STRING before = v[1];
  __dinit(0, v, 8, -3, 0);
  EXPECT_EQ(v[1], before);
  EXPECT_EQ(text(v[1]), "        ");
  ginit = saved;
}

TEST_F(Fields, PackedFieldsRoundTripAndHiddenFields) {
  struct {
    const char* number;
    const char* bytes;
  } packs[] = {{"0000005", "\x01\x01\x01\x06"}, {"-123456", "\x7f\x0d\x23\x39"}, {"9999999", "\x0a\x69\x69\x69"}};
  for (const auto& p : packs) {
    kunde("100001", "GR01", "Meier", p.number, "000042");
    char rec[40];
    __mov(1, 1, 30, 2, 0, 0, d_1, rec, 5, 6, 4, 10, -7, 6);
    EXPECT_EQ(std::string(rec + 20, 4), std::string(p.bytes, 4)) << p.number;
    EXPECT_EQ(std::strlen(rec), 30u);
    kunde("", "", "", "0000000", "");
    __mov(1, 1, 30, 1, 0, 0, d_1, rec, 5, 6, 4, 10, -7, 6);
    EXPECT_EQ(text(d_1[4]), p.number);
    EXPECT_EQ(text(d_1[1]), "100001");
    EXPECT_EQ(text(d_1[5]), "000042");
  }
  /* a 5-digit packed field takes 3 bytes, a 6-digit one 4 */
  STRING v[3] = {};
  __dinit(0, v, -5, -6, 0);
  put(v[1], "12345");
  put(v[2], "123456");
  char rec[16];
  std::memset(rec, 'x', sizeof rec);
  __mov(0, 9, 7, 2, 0, 0, v, rec, 2, -5, -6);
  EXPECT_EQ(std::strlen(rec), 7u);

  /* field 3 hidden: reads blank, writes blanks (respect 1) or keeps (2) */
  kunde("100001", "GR01", "Meier", "0000001");
  char stored[40];
  __mov(0, 1, 30, 2, 0, 0, d_1, stored, 5, 6, 4, 10, -7, 6);
  feldrechte[1][0] = static_cast<unsigned char>(~(1u << 2));
  kunde("", "", "", "0000000");
  __mov(1, 1, 30, 1, 0, 0, d_1, stored, 5, 6, 4, 10, -7, 6);
  EXPECT_EQ(text(d_1[3]), std::string(10, ' '));
  EXPECT_EQ(text(d_1[1]), "100001");
  put(d_1[3], "Schulze");
  char out[40];
  std::memcpy(out, stored, 31);
  __mov(1, 1, 30, 2, 0, 0, d_1, out, 5, 6, 4, 10, -7, 6);
  EXPECT_EQ(std::string(out + 10, 10), std::string(10, ' '));
  std::memcpy(out, stored, 31);
  __mov(2, 1, 30, 2, 0, 0, d_1, out, 5, 6, 4, 10, -7, 6);
  EXPECT_EQ(std::string(out, 30), std::string(stored, 30));
  feldrechte[1][0] = 255;
}

/* A READ moves every alphanumeric field into its variable whole, for every
** length (the moves of 8 and 16 bytes and the copy of longer fields), and
** never past it: the field after it keeps its own bytes. */
TEST_F(Fields, EveryFieldLengthReadsWhole) {
  for (int l = 1; l <= 80; ++l) {
    SCOPED_TRACE(l);
    STRING v[4] = {};
    int saved = ginit;
    ginit = 0;
    __dinit(0, v, 3, l, 5, 0);
    ginit = saved;
    std::string rec;
    for (int i = 0; i < 3 + l + 5; ++i) rec += static_cast<char>('A' + i % 26 + (i >= 3 + l ? 0 : 32 * (i % 2)));
    __mov(1, 9, static_cast<int>(rec.size()), 1, 0, 0, v, rec.data(), 3, 3, l, 5);
    EXPECT_EQ(text(v[1]), rec.substr(0, 3));
    EXPECT_EQ(text(v[2]), rec.substr(3, static_cast<size_t>(l)));
    EXPECT_EQ(text(v[3]), rec.substr(static_cast<size_t>(3 + l), 5));
    EXPECT_EQ(v[2]->len, l);
    EXPECT_EQ(v[2]->p[l], 0);
  }
}

TEST_F(Fields, DbaseFieldsRoundTrip) {
  struct {
    const char* name;
    const char* price; /* variable: 7 digits, two of them decimals */
    const char* date;
    const char* record;
  } cases[] = {
      {"Apfel", "0001250", "20240131", " Apfel        12.5020240131"},
      {"Birne", "-000075", "00000000", " Birne        -0.75        "},
      {"Kiste", "9999999", "19991231", " Kiste     99999.9919991231"},
  };
  for (const auto& c : cases) {
    put(d_2[1], c.name);
    __zuwa(d_2[1], 10, d_2[1]);
    put(d_2[2], c.price);
    put(d_2[3], c.date);
    char rec[40];
    __movdb(1, 2, 27, 2, 0, 0, d_2, rec, 2, 3, 10, -1, 8, 2, 8, -1);
    EXPECT_EQ(std::string(rec), c.record) << c.name;
    put(d_2[2], "");
    __movdb(1, 2, 27, 1, 0, 0, d_2, rec, 2, 3, 10, -1, 8, 2, 8, -1);
    EXPECT_EQ(text(d_2[2]), c.price) << c.name;
    EXPECT_EQ(text(d_2[1]), std::string(c.name) + std::string(10 - std::strlen(c.name), ' '));
  }
  /* the key of a price is "0" and the digits: the field's width */
  put(d_2[2], "0001250");
  char k[32];
  key2(1, k);
  std::string want = "00001250";
  __konv(want.data(), 1, 2);
  EXPECT_EQ(std::string(k), want);
}

TEST_F(Fields, FilesDescribedAtRunTime) {
  /* a program that has used no run-time description yet (a file added at
  ** run time by an earlier test of this process switched them on) */
  zfile::dyn_key_fl = -1;
  /* n 0 fails, an undescribed file has no keys */
  EXPECT_EQ(__dynopen(0), -1);
  EXPECT_EQ(ok1 * 1000 + ok2, 1031 * 1000 + 919);
  char buf[64];
  EXPECT_EQ(__dynkey(12, 0, buf), -1);

  zfile::DynFile& f = zfile::dyn_file[12];
  STRING vars[4] = {};
  f.vars = vars;
  f.nfields = 3;
  f.lengths = {5, -3, 8};
  __dinit_liste(1, vars, f.lengths.data(), 3);
  EXPECT_EQ(text(vars[2]), "000");
  f.keysegs = {"001003000000000000000000000"};
  f.keyflags = "NXXXXXXXXXXXXXXXXXXXX";
  f.fielddesc = {"A", "N", "D"};
  datei_typ[12] = 'D';
  std::strcpy(iopenname[12], "DYN");
  put(vars[1], "abc  ");
  put(vars[3], "00000000");
  /* the dynamic-key switch is off until descriptions are in use */
  EXPECT_EQ(__dynkey(12, 0, buf), -1);
  zfile::dyn_key_fl = 1;
  ASSERT_EQ(__dynkey(12, 0, buf), 0);
  std::string want = "ABC          ";
  __konv(want.data(), 0, 12);
  EXPECT_EQ(std::string(buf), want); /* upper-cased, date of zeros as blanks */
  EXPECT_EQ(__dynkey(12, 1, buf), -1);
  /* a key longer than the program's key buffers is cut at 2068 bytes */
  std::string longkey(4096, 'x');
  f.lengths = {3000, -3, 8};
  __dinit_liste(1, vars, f.lengths.data(), 3);
  ASSERT_EQ(__dynkey(12, 0, longkey.data()), 0);
  EXPECT_EQ(std::strlen(longkey.c_str()), 2068u);

  f.dbfields = "NAME,20,0,C;PREIS,8,2,N;";
  ASSERT_EQ(__dyndb(12), 1);
  EXPECT_EQ(dbanz, 1);
  EXPECT_STREQ(dbname[1], "PREIS");
  EXPECT_EQ(dblaenge[1], 8);
  EXPECT_EQ(dbnks[1], 2);
  EXPECT_EQ(dbtyp[0], 'C');
  EXPECT_EQ(d_h, vars);
  /* the program's field table has zo_dblen (here 4) entries */
  f.dbfields = "A,1,0,C;B,2,0,C;C,3,0,C;D,4,0,C;E,5,0,C;F,6,0,C;";
  ASSERT_EQ(__dyndb(12), 1);
  EXPECT_EQ(dbanz, 3);
  EXPECT_STREQ(dbname[3], "D");
  EXPECT_EQ(dblaenge[3], 4);
  f = zfile::DynFile();
  zfile::dyn_key_fl = -1;
  datei_typ[12] = 0;
}
