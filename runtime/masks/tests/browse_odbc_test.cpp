/*
** The browse table over a table of a database (a file of type O, on SQLite
** and on a PostgreSQL server of the test) of 10,000 customers, in this
** process with a main window on the headless display, on queued key codes:
** it pages down and up again over hundreds of rows, starts at a key near
** the end and pages back from there, each page read in key order from the
** rows the steps stand on; with a key prefix the rows end where the prefix
** does.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "files/tests/odbcfile_fixture.h"
#include "platform/kernel.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace zolm;
using namespace ztest;

namespace {

const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);
constexpr int kZeilen = 10000;
constexpr int kSql = 30;

std::string t(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }
STRING k(const std::string& s) { return __konst(s.c_str()); }

/* What F1 saw: the number on each row of the browse's window, and the
** cursor row. */
std::vector<std::vector<int>> blicke;
std::vector<int> zeiger;
int sprung = 0;

int ansehen(int) {
  std::vector<int> nummern;
  const int spalten = wlevel[wtiefe].spalten;
  for (int r = 1; r <= wlevel[wtiefe].zeilen; ++r) {
    std::string z(static_cast<size_t>(spalten), ' ');
    textzeile(wtiefe, r, z.data(), spalten);
    nummern.push_back(std::atoi(z.c_str()));
  }
  blicke.push_back(nummern);
  zeiger.push_back(zo_sel_pos);
  __rdsel(&sprung);
  return 1;
}

int makros(int) { return 1; }

int nummer_gewaehlt() { return std::atoi(o_text(o_1[1]).c_str()); }

class OdbcBrowse : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    (void)kHeadless;
    zolm_test::programm_einmal_starten("/opt/zolm/browseodbc");
    char muster[] = "/tmp/zolm-obrowse-XXXXXX";
    ordner = mkdtemp(muster);
    const bool sqlite = std::string(GetParam()) == "sqlite";
    if (!sqlite) {
      ASSERT_TRUE(zpg::server().laeuft) << "the PostgreSQL server did not start";
    }
    const std::string datenbank =
        sqlite ? "DRIVER=SQLite3;Database=" + ordner + "/kunden.db" : zpg::server().verbindung;
    ASSERT_EQ(__zo_odbc_connect(kSql, 1, k(datenbank), k("zolm"), pnull, pnull), 0) << t(__zo_odbc_get_last_error());
    __zo_odbc_exec_direct(kSql, k("DROP TABLE kunden"));
    o_programm(datenbank);
    o_indop1();
    ASSERT_EQ(ok1, 0) << ok2;
    /* 10,000 customers in one statement of the database */
    const std::string zahlen = sqlite ? "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < " +
                                            std::to_string(kZeilen) + ") SELECT n FROM g"
                                      : "SELECT n FROM generate_series(1, " + std::to_string(kZeilen) + ") AS g(n)";
    ASSERT_GE(__zo_odbc_exec_direct(kSql, k("INSERT INTO kunden (kdnr, name, ort, umsatz, menge) SELECT n, 'Kunde ' || "
                                            "CAST(n AS VARCHAR(8)), 'Ort', n, 0 FROM (" + zahlen + ") AS z")),
              0)
        << t(__zo_odbc_get_last_error());
    ASSERT_EQ(__orecno(1), kZeilen);
    __wclear();
    clear_queues();
    blicke.clear();
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
    gfunkma[101] = ansehen;
    gfunknr[101] = 1;
    wx = wy = 0;
    select_ymax = 10;
  }
  void TearDown() override {
    __wclear();
    clear_queues();
    if (datopen[1] == 1) __oiclose(1);
    datopen[1] = 0;
    __zo_odbc_disconnect(kSql);
    std::filesystem::remove_all(ordner);
  }
  /* A browse of page 10 over number and name from customer `ab`, on the
  ** queued keys, F1 looking at the page before Return. */
  int browse(int ab, const std::vector<int>& tasten, int prefix = 0) {
    o_kunde(ab, "");
    for (int c : tasten) tast_code(c);
    tast_code(1059);
    tast_code(13);
    return __sel(&sprung, makros, 1, 0, -1, 1, 1, o_1, 0, prefix, __konst("Kunden"), __konst(""), 7, __konst(""), 1, 3,
                 const_cast<char*>(","), __konst(""), 0, 0, 2, 1, 0, 0, 2, -1, 0, 0);
  }
  std::string ordner;
};

TEST_P(OdbcBrowse, PagesDownAndUpOverTenThousandRows) {
  const struct Fall {
    const char* name;
    int ab;
    std::vector<int> tasten;
    int erste; /* the number on the first row when F1 looks */
    int prefix = 0;
  } faelle[] = {
      {"the first page", 1, {}, 1},
      {"60 pages down", 1, std::vector<int>(60, 1081), 601},
      {"60 pages down and 25 up", 1, [] {
         std::vector<int> v(60, 1081);
         v.insert(v.end(), 25, 1073);
         return v;
       }(), 351},
      {"from near the end, 40 pages up", 9995, std::vector<int>(40, 1073), 9595},
      {"the last page stays the last", 9991, {1081, 1081, 1081}, 9991},
      {"prefix 4 paged to its end", 9901, std::vector<int>(12, 1081), 9991, 4},
      {"prefix 4 down over every row", 9901, std::vector<int>(120, 1080), 9990, 4},
      {"prefix 4 to its end and three pages up", 9901, [] {
         std::vector<int> v(12, 1081);
         v.insert(v.end(), 3, 1073);
         return v;
       }(), 9961, 4},
      {"prefix 4 down over every row and up again", 9901, [] {
         std::vector<int> v(120, 1080);
         v.insert(v.end(), 15, 1072);
         return v;
       }(), 9984, 4},
  };
  for (const Fall& f : faelle) {
    blicke.clear();
    zeiger.clear();
    ASSERT_EQ(browse(f.ab, f.tasten, f.prefix), 1) << f.name << " " << ok1 << "/" << ok2;
    ASSERT_EQ(blicke.size(), 1u) << f.name;
    const std::vector<int>& z = blicke[0];
    ASSERT_EQ(z.size(), 10u) << f.name;
    EXPECT_EQ(z[0], f.erste) << f.name;
    for (size_t i = 1; i < z.size(); ++i) {
      if (z[i] != 0) {
        EXPECT_EQ(z[i], z[i - 1] + 1) << f.name << " row " << i;
      }
    }
    ASSERT_GE(zeiger[0], 1) << f.name;
    EXPECT_EQ(nummer_gewaehlt(), z[static_cast<size_t>(zeiger[0] - 1)]) << f.name << ": Return loads the cursor row";
    clear_queues();
  }
}

INSTANTIATE_TEST_SUITE_P(Treiber, OdbcBrowse, ::testing::Values("sqlite", "postgres"));

}  // namespace
