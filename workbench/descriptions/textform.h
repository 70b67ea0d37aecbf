/*
** The text form of description libraries and macro libraries, written by
** zolm-dump and read by zolm-load (the format is described at the top of
** tools/zolm_dump.cpp and by "zolm-dump --help").
**
** A text is a list of sections; a section names a library kind and its
** physical name and holds blocks; a block is one record ("[record]") or one
** macro ("[macro]") and holds "name = value" lines. A line ends in LF, CR LF
** or CR alone. Values are bare (digits,
** or a word without blanks and quotes) or quoted; inside quotes \" \\ and
** \xHH stand for a quote, a backslash and any byte, the characters of code
** page 850 are written as UTF-8.
**
** Guarantees:
**   - record_block and record_from_block are inverse: a record written as a
**     block and read back is the same bytes.
**   - The parser reports the first error with its line number; it never
**     reads past its input.
**
** Caveat: the keys and values of a parsed text are views into that text
** (the text is parsed once, without a copy per line): the text must live
** as long as its sections are used. parse refuses a temporary string.
*/
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/descriptions/libraries.h"

namespace zdesc::text {

/* A value in quotes with escapes; bytes >= 0x80 as UTF-8 of code page 850. */
std::string quote(std::string_view cp850);
/* The bytes of a value as written after "=" (surrounding blanks removed);
** false with error when it is malformed or holds a character that code page
** 850 lacks. *quoted tells whether it was in quotes. */
bool value_bytes(std::string_view written, std::string* out, bool* quoted, std::string* error);

struct Pair {
  std::string_view key;   /* a view into the parsed text */
  std::string_view value; /* as written, blanks around removed (a view) */
  int line = 0;
  /* true: value is in quotes and the bytes between them stand for
  ** themselves (no escape, no quote, nothing beyond ASCII), so that
  ** value_view would give them as they are; false: not known */
  bool plain = false;
};

struct Block {
  std::string kind; /* "record" or "macro" */
  int line = 0;
  std::vector<Pair> pairs;
};

struct Section {
  std::string library; /* "ZOLMDLIB", ..., "MACROS" */
  std::string name;    /* physical name; empty: the library's own */
  int line = 0;
  int name_line = 0;   /* the line of "name = ...", 0 when there is none */
  std::vector<Block> blocks;
};

/* Parses a whole text. false with "line N: ..." in error. The pairs view
** the text: a temporary string would leave them dangling. */
bool parse(std::string_view text, std::vector<Section>* sections, std::string* error);
inline bool parse(const char* text, std::vector<Section>* sections, std::string* error) {
  return parse(std::string_view(text), sections, error);
}
bool parse(std::string&& text, std::vector<Section>* sections, std::string* error) = delete;

/* The same reading without keeping the text's blocks: each_section is told
** a section's head (library and name; no blocks) before its first block,
** or at its end when it has none; each_block is told each block as it ends,
** with its section's head (the block is reused for the next one: what is
** kept of it is copied, or viewed in the text). A callback that returns
** false stops the reading; it has said why, and error is left empty. */
bool parse_each(std::string_view text, const std::function<bool(const Section&)>& each_section,
                const std::function<bool(const Section&, const Block&)>& each_block, std::string* error);

/* Reads up to n bytes of a stream into to: their number, 0 at its end, or
** -1 when it cannot be read (the reading stops; the reader says why). */
using ReadFn = std::function<long(char* to, size_t n)>;

/* parse_each over a stream: the text is read through a window of window
** bytes that is reused from block to block (and kept for the next call of
** the same size), so that a text of any length is read in the memory of
** its largest block. The pairs a block is told with view the window: they
** are valid only inside each_block. false with error empty when read
** failed. */
bool parse_stream(const ReadFn& read, size_t window, const std::function<bool(const Section&)>& each_section,
                  const std::function<bool(const Section&, const Block&)>& each_block, std::string* error);

/* The bytes a value stands for, as a view when they are the written bytes
** themselves (no escape, no character beyond ASCII: the common case, no
** copy), else decoded into *scratch and viewed there. The same checks and
** errors as value_bytes. */
bool value_view(std::string_view written, std::string* scratch, std::string_view* out, bool* quoted,
                std::string* error);

/* A record as a block: "[record]" and one line per field whose bytes differ
** from a record cleared by the record's layout, in the order of that
** layout. */
std::string record_block(const LibraryDef& def, std::string_view record);
/* A block back to its record: the record cleared by the layout of the
** block's kind, with the block's fields.
** false with "line N: ..." in error. */
bool record_from_block(const LibraryDef& def, const Block& block, std::string* record, std::string* error);

/* The section head: "library = ..." and "name = ...". */
std::string section_head(const std::string& library, const std::string& name);

}  // namespace zdesc::text
