/*
** What the workbench relies on in a record of its libraries (see
** recordcheck.h): the record's own bytes, judged by its layout and its
** kind.
*/
#include "workbench/descriptions/recordcheck.h"

#include <algorithm>
#include <cstdio>

#include "workbench/descriptions/macrofile.h"

namespace zdesc {

namespace {

bool digit_or_blank(char c) { return c == ' ' || (c >= '0' && c <= '9'); }

/* The bytes of a one-character field as the fault names them. */
std::string shown(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return "\"" + std::string(1, c) + "\"";
  char t[8];
  std::snprintf(t, sizeof t, "0x%02X", u);
  return t;
}

/* The first number field of the record's layout that holds more than
** digits and blanks, named; "" when there is none. */
std::string number_fault(const LibraryDef& def, std::string_view rec) {
  const Layout l = layout_of(def, rec);
  for (int i = 0; i < l.nfields; ++i) {
    const Field& f = l.fields[i];
    if (f.type != 'N') continue;
    const std::string_view v = rec.substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
    if (!std::all_of(v.begin(), v.end(), digit_or_blank))
      return std::string(f.name) + " holds other bytes than digits";
  }
  return "";
}

/* A description record: its numbers, then the letters its kind reads. */
std::string description_fault(const LibraryDef& def, std::string_view rec) {
  if (std::string f = number_fault(def, rec); !f.empty()) return f;
  std::string_view item = rec.substr(8, 20);
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  const char type = rec[34];
  auto one_of = [](char c, std::string_view set) { return c != 0 && set.find(c) != std::string_view::npos; };
  if (item == "#TYP") {
    if (!one_of(type, "BCDEO ")) return "type " + shown(type) + " is no file type (B, C, D, E, O)";
  } else if (item == "#SEK") {
    if (type < '0' || type > '9' || !digit_or_blank(rec[41]))
      return "the number of secondary keys is no number (units in type, tens in spare)";
  } else if (const Layout l = layout_of(def, rec); l.kind && std::string_view(l.kind) == "#K") {
    if (!one_of(rec[61], "JN ")) return "case " + shown(rec[61]) + " is no case flag (J, N)";
  } else if (!item.empty() && item[0] != '#') {
    if (!one_of(type, "ADNP ")) return "type " + shown(type) + " is no field type (A, N, D, P)";
  }
  return "";
}

}  // namespace

std::string record_fault(const LibraryDef& def, std::string_view record) {
  if (static_cast<int>(record.size()) != def.reclen) return "the record has not " + std::to_string(def.reclen) + " bytes";
  switch (def.number) {
    case kZOLMDLIB:
    case kZOLMDLI2:
      return description_fault(def, record);
    case kZOLMMLIB:
    case kZOLMMLI2:
      return number8(record.data() + 32) < 0 ? "first is neither eight digits nor blanks" : "";
    default:
      return "";
  }
}

std::string record_name(const LibraryDef& def, std::string_view record) {
  const std::string key = key_of(def, record, 1);
  std::string t;
  for (char c : key) {
    const unsigned char u = static_cast<unsigned char>(c);
    const char z = u < 0x20 || u == 0x7F || u == 0xFF ? '?' : c;
    if (!(z == ' ' && (t.empty() || t.back() == ' '))) t += z;
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace zdesc
