/*
** The records of a mask: rows in three slices, box texts and their older
** layouts, AT texts and their records, the scroll area.
*/
#include "workbench/descriptions/maskrec.h"

#include <algorithm>

#include "workbench/descriptions/progdesc.h"
#include "zolm.h"

namespace zdesc {

const char* const kRowTypes[3] = {"BS", "B2", "B3"};

namespace {

// The definition is dereferenced at once, so library_def must return a non-null pointer for
// kZOLMPRGM.
const LibraryDef& prgm() { return *library_def(kZOLMPRGM); }

/* The bytes of a text from pos (0-based) over width, blanks where the text
** is shorter. */
std::string cut(std::string_view t, size_t pos, size_t width) {
  // substr throws when pos lies past the end, hence the test first. The resize then makes the
  // result exactly width bytes, which lets callers index and concatenate by fixed offsets.
  std::string s = pos < t.size() ? std::string(t.substr(pos, width)) : std::string();
  s.resize(width, ' ');
  return s;
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The range is 0-based and excludes to. A text that ends before to fails rather than being read
// past its end.
bool digits(std::string_view t, size_t from, size_t to) {
  if (t.size() < to) return false;
  for (size_t i = from; i < to; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
  }
  return true;
}

bool digits_or_minus(std::string_view t, size_t from, size_t to) {
  if (t.size() < to) return false;
  for (size_t i = from; i < to; ++i) {
    if ((t[i] < '0' || t[i] > '9') && t[i] != '-') return false;
  }
  return true;
}

// Always gives exactly width characters: 7 in width 2 becomes "07", a negative value "00", and 123
// keeps its last digits, "23".
std::string zeros(long v, int width) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  if (static_cast<int>(s.size()) > width) s = s.substr(s.size() - static_cast<size_t>(width));
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

}  // namespace

// An empty text counts as blank too.
bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

long text_value(std::string_view text) {
  // The copy supplies the terminating null that a string_view need not have.
  const double v = __val(std::string(text).c_str());
  // Written as a negated comparison so that a NaN also lands here and yields 0. Together with the
  // upper bound it keeps the cast to long within range.
  if (!(v > -1e9)) return v < 0 ? -1000000000L : 0;
  if (v > 1e9) return 1000000000L;
  return static_cast<long>(v);
}

/* ------------------------------------------------------------ rows */

RowSlices row_slices(std::string_view row) {
  RowSlices s;
  if (is_blank(row)) return s;
  for (int i = 0; i < 3; ++i) {
    s.data[i] = cut(row, static_cast<size_t>(i * kRowSlice), kRowSlice);
    /* BS stands for the whole row: it exists whenever the row is not
    ** blank, and the loader finds the row's other slices through it */
    s.stored[i] = i == 0 || !is_blank(s.data[i]);
  }
  return s;
}

std::string row_join(std::string_view bs, std::string_view b2, std::string_view b3) {
  // Each slice is padded to 108 before joining, so B3 text starts at column 217 even when B2 is
  // missing.
  return trim_right(cut(bs, 0, kRowSlice) + cut(b2, 0, kRowSlice) + cut(b3, 0, kRowSlice));
}

/* ------------------------------------------------------------ boxes */

std::string box_text_convert(std::string t) {
  // Only the first ten characters decide: a text passing here keeps even its trailing blanks.
  if (digits(t, 0, 10)) return t;
  if (t.size() < 20) t.resize(20, ' ');
  // Offsets 15 and 20 are those of the layout with two-digit columns, so size and colour must be
  // settled before the columns are widened. The character at offset 15 ends up between the two
  // insertions, at offset 19.
  if (!digits(t, 15, 19)) {
    /* no size and no colour: both go in behind the style tens digit */
    t = t.substr(0, 15) + "0100" + t.substr(15, 1) + "-01-01-01" + t.substr(16);
  } else if (!digits_or_minus(t, 20, 29)) {
    t = t.substr(0, 20) + "-01-01-01" + t.substr(20);
  }
  /* two-digit columns (the oldest form): widen both to three digits */
  if (t[8] < '0' || t[8] > '9') t = t.substr(0, 2) + "0" + t.substr(2, 4) + "0" + t.substr(6);
  // Widening example: "01053010" becomes "0100530010", which is top 1, left 5, bottom 30, right
  // 10.
  return trim_right(t);
}

bool box_rect(std::string_view t, BoxRect* r) {
  // The digit test also guarantees the length the substr calls below need. When it fails, r is
  // left untouched; when the range test fails, r already holds the rejected values.
  if (!digits(t, 0, 10)) return false;
  r->top = static_cast<int>(text_value(t.substr(0, 2)));
  r->left = static_cast<int>(text_value(t.substr(2, 3)));
  r->bottom = static_cast<int>(text_value(t.substr(5, 2)));
  r->right = static_cast<int>(text_value(t.substr(7, 3)));
  return r->top >= 1 && r->bottom >= r->top && r->bottom <= kMaskRowsMax && r->left >= 1 && r->right >= r->left &&
         r->right <= kRowWidth;
}

/* ------------------------------------------------------------ field attributes */

std::string at_text_of(std::string_view at, const std::string* he, const std::string* in) {
  const std::string rec = cut(at, 0, static_cast<size_t>(prgm().reclen));
  std::string t = get(prgm(), rec, "sub") + get(prgm(), rec, "line") + get(prgm(), rec, "fieldno") +
                  get(prgm(), rec, "file") + get(prgm(), rec, "field") + get(prgm(), rec, "data") +
                  get(prgm(), rec, "more") + " " + get(prgm(), rec, "last");
  // The help part fills its 78 characters even when missing, because the control text is found by
  // its fixed offset, 225 + 78 = 303. The control text comes last and can therefore be trimmed.
  t += he ? cut(prog_data(cut(*he, 0, rec.size())), 0, kCompanion) : std::string(kCompanion, ' ');
  if (in) t += trim_right(cut(prog_data(cut(*in, 0, rec.size())), 0, kCompanion));
  return t;
}

AtRecords at_records(int mask, std::string_view at_text, bool auto_order) {
  // Padding to at least 303 keeps every fixed offset below in range; a longer text keeps its
  // control text.
  std::string t = cut(at_text, 0, std::max(at_text.size(), static_cast<size_t>(kAtText)));
  // Offset 125 lies inside the data part (36 to 143), so the copy has to happen before that part
  // is stored in the AT record.
  if (auto_order) t.replace(125, 3, t.substr(5, 3));
  const int row = static_cast<int>(text_value(t.substr(0, 2)));
  const int col = static_cast<int>(text_value(t.substr(2, 3)));
  AtRecords r;
  r.at = prog_record(mask, "AT", row, col);
  set_number(prgm(), r.at, "fieldno", text_value(t.substr(5, 3)));
  set(prgm(), r.at, "file", t.substr(8, 8));
  set(prgm(), r.at, "field", t.substr(16, 20));
  set(prgm(), r.at, "data", t.substr(36, 108));
  set(prgm(), r.at, "more", t.substr(144, 60));
  set(prgm(), r.at, "last", t.substr(205, 20));
  // Offset 204, the change mark, is skipped and goes into no record.
  const std::string help = t.substr(225, kCompanion);
  // cut rather than substr, since a text of just 303 characters has nothing here and must give
  // blanks.
  const std::string text = cut(t, kAtText, kCompanion);
  if (!is_blank(help)) {
    r.he = prog_record(mask, "HE", row, col);
    prog_set_data(r.he, help);
  }
  if (!is_blank(text)) {
    r.in = prog_record(mask, "IN", row, col);
    prog_set_data(r.in, text);
  }
  return r;
}

/* ------------------------------------------------------------ scroll area */

ScrollArea ro_parse(std::string_view data) {
  const std::string d = cut(data, 0, 5);
  ScrollArea s;
  s.first = static_cast<int>(text_value(d.substr(0, 2)));
  s.last = static_cast<int>(text_value(d.substr(2, 2)));
  // A value outside 0 to 99, such as -5, is treated as no scroll row. The bounds also keep the
  // value within the two digits ro_data writes.
  if (s.first < 0 || s.first > kMaskRowsMax) s.first = 0;
  if (s.last < 0 || s.last > kMaskRowsMax) s.last = 0;
  s.auto_order = d[4] == ' ' ? 'J' : d[4];
  return s;
}

// Rows 3 and 12 with 'N' give "0312N", the fixed positions ro_parse reads back.
std::string ro_data(const ScrollArea& s) { return zeros(s.first, 2) + zeros(s.last, 2) + s.auto_order; }

}  // namespace zdesc
