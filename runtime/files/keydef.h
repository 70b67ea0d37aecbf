/*
** Key definitions of Zolmtree files: parsing and the rules they obey.
**
** A key definition is the key length in decimal followed by one to ten
** parts, each the byte 0x7F, the start column (1-based) in decimal, the
** character '}' and the part length in decimal, e.g. "14\x7f" "1}8\x7f" "29}6".
** It appears in the structure text that a program passes at create and
** open, and as one line of the header file. The parts say how the key is
** built from a record; the engine needs them to rebuild the index.
**
** Guarantees: a definition accepted by parse_key_definition has a key
** length of 1..100, 1..10 parts, each part starts at column 1 or later, is
** at least one byte long and ends within the record length given, and the
** part lengths add up to the key length. Numbers of any size are read
** without overflow. Header lines hold at most kMaxHeaderLine characters.
**
** This header depends on nothing else of the engine, so that the check tool
** can judge files by the same rules without linking the engine.
*/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zkeydef {

constexpr int kMaxParts = 10;
constexpr int kMaxKeyLength = 100;
constexpr int kMaxHeaderLine = 127; /* characters of one header line, without its line end */

struct Part {
  int start = 0, len = 0;
};

struct KeyDef {
  int len = 0;    /* declared key length */
  int nparts = 0;
  Part parts[kMaxParts];
};

/* A decimal number at t[*i]; -1 when there is none. Values above 10^15 are
** kept at 10^15 (far beyond every limit), so nothing overflows. */
inline int64_t read_number(std::string_view t, size_t* i) {
  size_t start = *i;
  int64_t v = 0;
  while (*i < t.size() && t[*i] >= '0' && t[*i] <= '9') {
    if (v < 1000000000000000) v = v * 10 + (t[*i] - '0');
    ++*i;
  }
  return *i == start ? -1 : v;
}

/* Parses a key definition whose parts must lie within reclen bytes
** (trailing blanks are ignored). Returns an empty text when it is sound,
** else what is wrong with it. */
inline std::string parse_key_definition(std::string_view def, int64_t reclen, KeyDef& out) {
  while (!def.empty() && (def.back() == ' ' || def.back() == '\r')) def.remove_suffix(1);
  out = KeyDef{};
  size_t i = 0;
  int64_t len = read_number(def, &i);
  if (len < 1 || len > kMaxKeyLength) return "key length is not 1..100";
  out.len = static_cast<int>(len);
  int64_t sum = 0;
  while (i < def.size()) {
    const std::string which = "key part " + std::to_string(out.nparts + 1);
    if (out.nparts == kMaxParts) return "more than 10 key parts";
    if (def[i] != 0x7F) return which + " does not begin with the byte 0x7F";
    ++i;
    int64_t start = read_number(def, &i);
    if (start < 0 || i >= def.size() || def[i] != '}') return which + " is not written as start}length";
    ++i;
    int64_t plen = read_number(def, &i);
    if (plen < 0) return which + " is not written as start}length";
    if (start < 1) return which + " starts at column 0";
    if (plen < 1) return which + " has length 0";
    if (start + plen - 1 > reclen)
      return which + " ends at column " + std::to_string(start + plen - 1) + ", beyond the record length " +
             std::to_string(reclen);
    out.parts[out.nparts++] = Part{static_cast<int>(start), static_cast<int>(plen)};
    sum += plen;
  }
  if (out.nparts == 0) return "no key parts";
  if (sum != len)
    return "key parts add up to " + std::to_string(sum) + ", not to the key length " + std::to_string(len);
  return {};
}

}  // namespace zkeydef
