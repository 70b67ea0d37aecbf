/*
** Field descriptors: reading the fixed columns of a field's descriptor
** text, and the references that belong to a field but do not fit in text.
**
** A descriptor is a text of digits and letters at fixed 0-based columns
** followed by the picture from column 55. Numbers are read like __teilzahl
** reads them: digits up to the first non-digit, blanks as 0. A descriptor
** shorter than a column reads as blanks there, so a template of length 0
** with an empty picture is valid.
**
** Check boxes, radio buttons, list and combo boxes need a reference to a
** string (their caption or their item list). Such a reference is a pointer,
** which does not fit into the text columns of a descriptor, so it is kept
** in a side table: per window level and field number the descriptor table
** it was registered for and the reference. A lookup names the descriptor
** table too, so a reference of another mask that once used the same level
** and field number is never taken.
*/
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/levels.h"
#include "masks/masks.h"
#include "zolm.h"

namespace zolm {

char d_zeichen(const char* d, int col) {
  if (!d || col < 0) return ' ';
  for (int i = 0; i < col; ++i) {
    if (d[i] == 0) return ' ';
  }
  return d[col] == 0 ? ' ' : d[col];
}

int d_zahl(const char* d, int col, int len) {
  int v = 0;
  for (int i = 0; i < len; ++i) {
    char c = d_zeichen(d, col + i);
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
  }
  return v;
}

int d_keynr(const char* d) {
  int einer = d_zeichen(d, 27) >= '0' && d_zeichen(d, 27) <= '9' ? d_zeichen(d, 27) - '0' : 0;
  int zehner = d_zeichen(d, 40) >= '0' && d_zeichen(d, 40) <= '9' ? d_zeichen(d, 40) - '0' : 0;
  return einer + 10 * zehner;
}

int d_stil(const char* d) {
  if (d_zeichen(d, 38) == ' ' && d_zeichen(d, 39) == ' ') return -1;
  return d_zahl(d, 38, 2);
}

const char* d_bild(const char* d) {
  if (!d) return "";
  size_t n = std::strlen(d);
  return n > 55 ? d + 55 : "";
}

std::string d_erlaubt(const char* d) {
  std::string s;
  for (int c = 17; c <= 26; ++c) s += d_zeichen(d, c);
  for (int c = 42; c <= 51; ++c) s += d_zeichen(d, c);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool ist_bildzeichen(char c) { return c == '&' || c == '#' || c == '$' || c == '^'; }

bool ist_control_art(char art) { return art != 0 && std::strchr("BPCORLIET", art) != nullptr; }

}  // namespace zolm

namespace {

struct Bezug {
  int ebene;
  int feld;
  char** feldatt;
  const void* ref;
};

std::vector<Bezug>& bezuege() {
  static std::vector<Bezug> t;
  return t;
}

}  // namespace

namespace zolm {

const void* feld_bezug(char** feldatt, int feld) {
  if (!feldatt) return nullptr;
  /* The current level first, then the levels below it (a nested mask may
  ** show fields of a table registered while another level was current). */
  for (int l = wtiefe; l >= 0; --l) {
    for (const Bezug& b : bezuege()) {
      if (b.ebene == l && b.feld == feld && b.feldatt == feldatt) return b.ref;
    }
  }
  for (const Bezug& b : bezuege()) {
    if (b.feld == feld && b.feldatt == feldatt) return b.ref;
  }
  return nullptr;
}

}  // namespace zolm

extern "C" {

/* Registers the caption (check box, radio button: a STRING) or the item
** list (list and combo box: a text) of field n of a descriptor table for the
** current window level. A null reference removes the entry; field 0 with a
** null reference removes every entry of the table on every level, for a
** table that is freed or used for another mask (an entry left behind would
** give a field of a later table at that address a reference that is not
** its own). */
int __feld_bezug(char** feldatt, int feld, void* ref) {
  std::vector<Bezug>& t = bezuege();
  if (feld == 0 && !ref) {
    t.erase(std::remove_if(t.begin(), t.end(), [feldatt](const Bezug& b) { return b.feldatt == feldatt; }), t.end());
    return 1;
  }
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].ebene == wtiefe && t[i].feld == feld && t[i].feldatt == feldatt) {
      if (ref) {
        t[i].ref = ref;
      } else {
        t.erase(t.begin() + static_cast<long>(i));
      }
      return 1;
    }
  }
  if (ref) t.push_back({wtiefe, feld, feldatt, ref});
  return 1;
}

/* 1 when the descriptor's field kind (column 11) owns a Windows control. */
int __ist_control(const char* desc) {
  if (!desc) return 0;
  return zolm::ist_control_art(zolm::d_art(desc)) ? 1 : 0;
}

}  // extern "C"
