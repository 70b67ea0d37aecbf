/*
** Reorganisation: the repair that open offers for a file that was not
** closed cleanly or whose structure changed.
**
** This file holds the question that leads to the repair. The rebuild of
** data and index file from the records (copy, external sort, loading the
** trees in key order) is not part of the engine yet: after the answer yes
** the file is left marked, so that the next open asks again, and the open
** fails with "Indexdatei ist defekt." (or "Datei-Struktur hat sich
** geändert." for a changed structure).
*/
#include <string>

#include "files/btree.h"
#include "platform/oemtext.h"

namespace zt {

int __bt_reorg(int mode, int old_reclen, const char* name, int pgm) {
  Slot& s = *bt_f;
  std::string nm = name ? name : "";
  if (mode == 1 && !s.structure_changed && reorg_abfrage == 1) {
    std::string text = s.no_n ? nm + OEM(": Datei-Struktur hat sich geändert.") : "Die Datei " + nm + " ist defekt.";
    char question[] = "Soll die Datei reorganisiert werden ?";
    int answer = autoreorg_fl == 1 ? __bt_frage(text.data(), question) : 78;
    s.counter = 1;
    if (s.wperm) __bt_write_header();
    if (answer != 74) {
      s.counter = 0;
      bt_close(0);
      return fail(1090, 912);
    }
  }
  s.counter = 0;
  if (s.wperm && s.share != 1) {
    /* keep the mark: the file is still defective */
    s.counter = 1;
    __bt_write_header();
    s.counter = 0;
  }
  int detail = s.structure_changed ? 914 : 912;
  bt_close(0);
  return fail(1071, detail);
}

}  // namespace zt
