/*
** The tree-view sample treesample, driven headless: "&Treeview starten"
** shows the address tree with the fourth person of the second company
** selected; Einfg on a company adds "Neue Person 1" as its last person and
** the count goes on; Einfg on the root is error 7907; Entf names the item
** and deletes it; Enter on a person shows its path; Esc leaves without a
** word.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/testsupport/peers.h"

using namespace zolm_peers;

namespace {

class TreeSample : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = new_folder("treesample"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int run(const std::string& script) {
    std::ofstream(dir_ + "/script.txt") << script;
    return finish(start(TREESAMPLE, dir_, "script.txt"));
  }
  std::string dump(const std::string& name) { return read_file(dir_ + "/" + name + ".txt"); }
  /* The tree's line of a dump: its rows as shown and its selection. */
  static std::string tree(const std::string& dump) {
    const size_t p = dump.find("kind treeview ");
    return p == std::string::npos ? "<no tree>" : dump.substr(p + 14, dump.find('\n', p) - p - 14);
  }
  /* The text of the message box "Fehler" in a dump, blanks trimmed. */
  static std::string box(const std::string& dump) {
    const size_t w = dump.find("title \"Fehler\"");
    if (w == std::string::npos) return "<no box>";
    size_t a = dump.find("\n  |", w);
    a = dump.find("\n  |", a + 4) + 4;
    std::string row = dump.substr(a, dump.find('|', a) - a);
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }
  std::string dir_;
};

const char* const kRows =
    "rows \"-Ansprechpartner\" \".+Müller GmbH     \" \".-Schmidt AG\" \".. Eva Fink\" \".. Karl Maier\" "
    "\".. Jana Wolf\" \".. Otto Klein\"";

TEST_F(TreeSample, ThePersonsOfACompanyAreInsertedAndAPersonIsChosen) {
  ASSERT_EQ(run("key Enter\ndump baum\n"
                "key Up\nkey Up\nkey Up\nkey Up\nkey Ins\ndump neu1\n"
                "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Ins\ndump neu2\n"
                "key Up\nkey Enter\ndump gewaehlt\nkey Enter\nquit\n"),
            0);
  EXPECT_EQ(tree(dump("baum")), std::string("items 9 top 0 selected \"Otto Klein\" ") + kRows + " focus");
  EXPECT_EQ(tree(dump("neu1")),
            std::string("items 10 top 0 selected \"Neue Person 1\" ") + kRows + " \".. Neue Person 1\" focus")
      << "the new person is the company's last";
  EXPECT_NE(tree(dump("neu2")).find("selected \"Neue Person 2\""), std::string::npos) << "the count goes on";
  EXPECT_NE(tree(dump("neu2")).find("\".. Neue Person 1\" \".. Neue Person 2\""), std::string::npos)
      << tree(dump("neu2"));
  EXPECT_EQ(box(dump("gewaehlt")), "Ausgewählt wurde: Ansprechpartner;Schmidt AG;Neue Person 1");
  EXPECT_EQ(tree(dump("gewaehlt")), "<no tree>") << "the tree is closed";
}

TEST_F(TreeSample, InsOnTheRootIsError7907AndEscLeavesWithoutAWord) {
  ASSERT_EQ(run("key Enter\nkey Home\nkey Ins\ndump wurzel\nkey Enter\ndump danach\nkey Esc\ndump esc\nquit\n"), 0);
  EXPECT_EQ(box(dump("wurzel")), "Fehler 7907 beim Einfügen");
  EXPECT_EQ(tree(dump("danach")), std::string("items 9 top 0 selected \"Ansprechpartner\" ") + kRows + " focus")
      << "the tree is as it was";
  EXPECT_EQ(box(dump("esc")), "<no box>");
  EXPECT_EQ(tree(dump("esc")), "<no tree>");
}

TEST_F(TreeSample, DelNamesTheItemAndDeletesItsBranch) {
  ASSERT_EQ(run("key Enter\nkey Up\nkey Up\nkey Up\nkey Up\nkey Del\ndump frage\nkey Enter\ndump geloescht\n"
                "key Esc\nquit\n"),
            0);
  EXPECT_EQ(box(dump("frage")), "Gelöscht wird: Ansprechpartner;Schmidt AG");
  const std::string t = tree(dump("geloescht"));
  EXPECT_EQ(t.find("Schmidt AG"), std::string::npos) << t;
  EXPECT_EQ(t.find("Otto Klein"), std::string::npos) << "its persons went with it: " << t;
  EXPECT_NE(t.find("items 4 "), std::string::npos) << t;
}

}  // namespace
