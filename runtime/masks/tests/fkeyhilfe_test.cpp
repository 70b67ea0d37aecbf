/*
** Key names of the help screen: a function key bound by the program leaves
** the standard names, the shifted keys are written with the up-arrow.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masks/masks.h"
#include "zolm.h"

namespace {

struct Fall {
  const char* name;
  std::vector<int> gebunden; /* key entries the program bound */
  const char* erwartet;
};

TEST(TastenName, FollowsTheProgramsBindings) {
  const Fall faelle[] = {
      /* Unbound: the information key is Shift+F10, written with the arrow. */
      {"  F22  od. ^A ", {}, "  \x18" "F10 od. ^A "},
      /* Shift+F10 bound: only the control key is left, "od." goes too. */
      {"  F22  od. ^A ", {37}, "           ^A "},
      /* F3 bound: browse forward only by ^+. */
      {"  F3   od. ^+ ", {3}, "           ^+ "},
      {"  F3   od. ^+ ", {4, 13}, "  F3   od. ^+ "},
      /* Shift+F7 unbound: the arrow in place of the 'S'; bound: blanked. */
      {"  SF7  od. ^F ", {}, "  \x18" "F7  od. ^F "},
      {"  SF7  od. ^F ", {19}, "           ^F "},
      {"  SF7  od. ^F ", {7}, "  \x18" "F7  od. ^F "},
      /* F12 bound does not touch F1; F1 bound does not touch F12. */
      {"  F12  od. ^E ", {1}, "  F12  od. ^E "},
      {"  F12  od. ^E ", {12}, "           ^E "},
      {"  END  od. ^Q ", {1, 2, 3, 12, 20, 36, 38}, "  END  od. ^Q "},
      {"           ^H ", {5}, "           ^H "},
  };
  for (const Fall& f : faelle) {
    int funkma[44] = {};
    for (int i : f.gebunden) funkma[i] = 1;
    EXPECT_EQ(std::string(__taste_name(funkma, const_cast<char*>(f.name))), f.erwartet) << f.name;
  }
}

}  // namespace

