/*
** zolm-rc's reader of resource scripts: the icons, bitmaps, cursors and
** dialogs a script names, with the bytes of their files or templates. The
** script's statements are found by platform/rcscript.h, as the dialog
** manager's import finds them.
**
** Guarantees: any script text gives a result (no exception, no read past
** the text); every statement that cannot be read is reported with its
** line and sets the reader's error mark. Picture files are only read,
** from the path as written or the script's folder, and only regular files
** of at most 16 MiB; a picture whose bytes are no icon, cursor or bitmap
** of the statement's kind is reported as an error, never embedded.
*/
#pragma once

#include <string>
#include <vector>

namespace ztools {

enum { kCursor = 1, kBitmap = 2, kIcon = 3, kDialog = 5 };

struct Ressource {
  int typ;
  std::string name, daten;
};

struct Leser {
  std::string script, ordner; /* the script's name for messages, its folder ("" or ending in '/') */
  int zeile = 0;
  bool fehler = false;
  bool still = false;        /* no messages (the fuzz target) */
  bool ohne_dateien = false; /* picture files are not read (the fuzz target) */
  void melden(const std::string& text);
};

/* The resources of a script; every statement that cannot be read is
** reported (Leser::melden). */
std::vector<Ressource> lesen(Leser& l, const std::string& text);

}  // namespace ztools
