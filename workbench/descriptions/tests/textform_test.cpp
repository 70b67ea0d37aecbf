/*
** The text form: values, parsing, records as blocks.
*/
#include "workbench/descriptions/textform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <random>

using namespace zdesc;
using namespace zdesc::text;

namespace {

/* The first block of a text; its pairs view the text, kept for the test. */
Block block_of(const std::string& text) {
  static std::deque<std::string> kept;
  kept.push_back("library = X\n[record]\n" + text);
  std::vector<Section> s;
  std::string error;
  EXPECT_TRUE(parse(kept.back(), &s, &error)) << error;
  return s.empty() || s[0].blocks.empty() ? Block{} : s[0].blocks[0];
}

}  // namespace

TEST(TextForm, EveryByteSurvivesQuoting) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::string q = quote(all);
  std::string back, error;
  bool quoted = false;
  ASSERT_TRUE(value_bytes(q, &back, &quoted, &error)) << error;
  EXPECT_TRUE(quoted);
  EXPECT_EQ(back, all);
  /* what a reader sees */
  EXPECT_EQ(quote("Gr\x94\xe1"
                  "e \"x\" \\ \x01\x7f\xff"),
            "\"Größe \\\"x\\\" \\\\ \\x01\\x7F\\xFF\"");
  EXPECT_EQ(quote("\xc9\xcd\xbb"), "\"╔═╗\"");
}

TEST(TextForm, MalformedValues) {
  struct Case {
    const char* written;
    const char* error;
  } cases[] = {
      {"\"offen", "closing quote"},
      {"\"a\" b", "after the closing quote"},
      {"\"\\q\"", "unknown escape"},
      {"a\"b", "quote inside"},
      {"\"\xe2\x82\xac\"", "U+20AC is not in code page 850"},
      {"\"\xc3\"", "not UTF-8"},
      {"\"\\x4\"", "unknown escape"},
  };
  for (const Case& c : cases) {
    std::string out, error;
    bool quoted;
    EXPECT_FALSE(value_bytes(c.written, &out, &quoted, &error)) << c.written;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.written << ": " << error;
  }
}

/* A value's bytes as a view: the written bytes themselves when nothing in
** them needs decoding, else decoded; the same bytes and errors as
** value_bytes either way. */
TEST(TextForm, ValuesAsViews) {
  struct Case {
    std::string written;
    bool in_place;
  } cases[] = {
      {"\"ZAEHLER = ZAEHLER + 1\"", true},
      {"KUNDEN", true},
      {"\"\"", true},
      {"001", true},
      {"\"  NAME$=\\\"M\xc3\xbcller\\\"\"", false},
      {"\"M\xc3\xbcller\"", false},
      {"\"a\\x01b\"", false},
      {"\"a\\\\b\"", false},
      {"\"offen", false},
      {"\"", false},
      {"\"a\" b", false},
      {"a\"b", false},
      {"\"\xe2\x82\xac\"", false},
      {"\"a\\\"", false},
  };
  /* what needs decoding at every place of values of 1 to 20 bytes, the
  ** values read eight bytes at a time */
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (size_t n = 1; n <= 20; ++n) {
    for (size_t at = 0; at < n; ++at) {
      for (const std::string odd : {"\\\\", "\\\"", "\xc3\xbc", "\\x7F"}) {
        std::string inner(n, 'x');
        inner.replace(at, 1, odd);
        all.push_back({"\"" + inner + "\"", false});
      }
      all.push_back({"\"" + std::string(n, '~') + "\"", true});
    }
  }
  for (const Case& c : all) {
    std::string bytes, bytes_error, scratch, view_error;
    bool quoted = false, view_quoted = false;
    std::string_view v;
    const bool ok = value_bytes(c.written, &bytes, &quoted, &bytes_error);
    ASSERT_EQ(value_view(c.written, &scratch, &v, &view_quoted, &view_error), ok) << c.written;
    if (!ok) {
      EXPECT_EQ(view_error, bytes_error) << c.written;
      continue;
    }
    EXPECT_EQ(v, bytes) << c.written;
    EXPECT_EQ(view_quoted, quoted) << c.written;
    const bool inside = v.data() >= c.written.data() && v.data() + v.size() <= c.written.data() + c.written.size();
    EXPECT_EQ(inside, c.in_place) << c.written;
  }
}

/* Block by block: each section's head before its blocks (a section without
** blocks too), each block with its pairs viewing the text; a callback that
** says no stops the reading with no error of the parser's own. */
TEST(TextForm, ReadingBlockByBlock) {
  const std::string text =
      "library = MACROS\nname = \"a\"\n[macro]\nname = \"X\"\nline = \"1\"\n[macro]\nname = \"Y\"\n"
      "library = ZOLMHELP\nlibrary = MACROS\n[macro]\nname = \"Z\"\n";
  std::vector<std::string> seen;
  std::string error = "old";
  ASSERT_TRUE(parse_each(
      text,
      [&](const Section& s) {
        seen.push_back(s.library + " " + s.name);
        return true;
      },
      [&](const Section& s, const Block& b) {
        std::string t = s.library + " [" + b.kind + "] " + std::to_string(b.line);
        for (const Pair& p : b.pairs) {
          EXPECT_TRUE(p.value.data() > text.data() && p.value.data() < text.data() + text.size());
          t += " " + std::string(p.key) + "=" + std::string(p.value);
        }
        seen.push_back(t);
        return true;
      },
      &error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(seen, (std::vector<std::string>{"MACROS a", "MACROS [macro] 3 name=\"X\" line=\"1\"",
                                            "MACROS [macro] 6 name=\"Y\"", "ZOLMHELP ", "MACROS ",
                                            "MACROS [macro] 10 name=\"Z\""}));
  int blocks = 0;
  EXPECT_FALSE(parse_each(
      text, [](const Section&) { return true; }, [&](const Section&, const Block&) { return ++blocks < 2; },
      &error));
  EXPECT_EQ(blocks, 2);
  EXPECT_EQ(error, "");
}

namespace {

/* What a reading tells, as one text: each section's head, each block with
** its pairs, and the verdict with the parser's error. */
std::string told(const std::function<bool(const std::function<bool(const Section&)>&,
                                          const std::function<bool(const Section&, const Block&)>&, std::string*)>& read) {
  std::string t, error;
  const bool ok = read(
      [&](const Section& s) {
        t += "<" + s.library + "|" + s.name + "|" + std::to_string(s.line) + "|" + std::to_string(s.name_line) + ">";
        return true;
      },
      [&](const Section& s, const Block& b) {
        t += "[" + s.library + " " + b.kind + " " + std::to_string(b.line);
        for (const Pair& p : b.pairs) t += " " + std::string(p.key) + "=" + std::string(p.value) + "@" + std::to_string(p.line);
        t += "]";
        return true;
      },
      &error);
  return t + (ok ? " ok" : " failed: " + error);
}

}  // namespace

/* A text read through a small window, in pieces of any size, tells what
** the whole text in memory tells: line ends split between two reads, a
** block larger than the window, an error at the end of a piece. */
TEST(TextForm, ReadingThroughAWindowTellsWhatTheWholeTextTells) {
  std::string big = "library = MACROS\n[macro]\nname = \"GROSS\"\n";
  for (int i = 0; i < 300; ++i) big += "line = \"ZEILE " + std::to_string(i) + "\"\r\n";
  big += "[macro]\nname = B\n";
  const std::string texts[] = {
      "library = MACROS\nname = \"a\"\n[macro]\nname = \"X\"\nline = \"1\"\n[macro]\nname = \"Y\"\n"
      "library = ZOLMHELP\nlibrary = MACROS\n[macro]\nname = \"Z\"",
      "\xef\xbb\xbflibrary = MACROS\r\n[macro]\r\nname = A\r\r\nline = \"x\"\r# note\r\n\r\n[macro]\rname = B\r",
      "\xef\xbb", "", "\r", "library = ZOLMDLIB\n[record]\nfile = \"A\"\n[satz]\n",
      "library = MACROS\n[macro]\nname = \"A\"\n" + std::string(5000, 'x') + "\n",
      big,
  };
  for (const std::string& text : texts) {
    const std::string whole = told([&](auto& s, auto& b, std::string* e) { return parse_each(text, s, b, e); });
    for (size_t window : {1, 7, 64, 4096}) {
      for (size_t piece : {1, 2, 5, 1 << 20}) {
        size_t at = 0;
        const ReadFn read = [&](char* to, size_t n) -> long {
          const size_t k = std::min({n, piece, text.size() - at});
          std::memcpy(to, text.data() + at, k);
          at += k;
          return static_cast<long>(k);
        };
        EXPECT_EQ(told([&](auto& s, auto& b, std::string* e) { return parse_stream(read, window, s, b, e); }), whole)
            << "window " << window << ", pieces of " << piece << ": " << text.substr(0, 40);
      }
    }
  }
  /* a read that fails stops the reading, with no error of the parser's own */
  int reads = 0;
  const ReadFn failing = [&](char* to, size_t n) -> long {
    if (++reads > 1) return -1;
    const std::string piece = "library = MACROS\n[macro]\nname = A\n";
    std::memcpy(to, piece.data(), std::min(n, piece.size()));
    return static_cast<long>(std::min(n, piece.size()));
  };
  EXPECT_EQ(told([&](auto& s, auto& b, std::string* e) { return parse_stream(failing, 4096, s, b, e); }),
            "<MACROS||1|0> failed: ");
}

/* The common line of a block (key, "=", a value in quotes that needs no
** decoding, LF) is read at once and marked plain, and so are an empty line
** and the head of the next block; every other line is read the general way. Either way the pairs are the same: a text of all the
** cases tells the same whole and through windows that cut its lines, and a
** plain value's bytes are the ones between its quotes. */
TEST(TextForm, PlainPairsAreWhatTheGeneralReadingGives) {
  const struct {
    std::string line;
    bool plain;
  } cases[] = {
      {"line = \"ZAEHLER = ZAEHLER + 1\"", true},
      {"line = \"\"", true},          /* the written form of a macro line, empty */
      {"lines = \"x\"", true},        /* another key that begins alike */
      {"line = \"\"\"", false},      /* a quote behind the closing one */
      {"line = \"x", false},           /* the closing quote missing */
      {"line=\"\"", true},
      {"line \t=\t \"a\tb\"", true},
      {"mark_2 = \"" + std::string(40, '~') + "\"", true},
      {"line = \"x\" ", false},        /* blank behind */
      {" line = \"x\"", false},        /* blank before */
      {"line = \"x\"\r", false},       /* CR LF */
      {"line = \"a\\\"b\"", false},    /* an escape */
      {"line = \"a\\\\\"", false},
      {"line = \"M\xc3\xbcller\"", false},
      {"line = \"a\rb\"", false},      /* a CR alone ends the line */
      {"line = x", false},             /* no quotes */
      {"line = \"x\" \"y\"", false},   /* text behind the closing quote */
      {"Line = \"x\"", false},         /* not a key: an error */
      {"line = \"" + std::string(17, 'y') + "\\x41\"", false},
      {"name = \"" + std::string(15, 'z') + "\xe2\x82\xac\"", false},
  };
  for (const auto& c : cases) {
    const std::string text =
        "library = MACROS\n[macro]\n" + c.line + "\nline = \"next\"\n\n[record]\n[macro]\nname = \"Z\"\n\n# end\n";
    bool plain = false, seen = false;
    const std::string whole = told([&](auto& s, auto& b, std::string* e) {
      return parse_each(
          text, s,
          [&](const Section& sec, const Block& blk) {
            if (blk.line == 2 && !blk.pairs.empty()) {
              seen = true;
              const Pair& p = blk.pairs[0];
              plain = p.plain;
              std::string bytes, error;
              bool quoted = false;
              if (p.plain) {
                EXPECT_TRUE(value_bytes(p.value, &bytes, &quoted, &error)) << c.line;
                EXPECT_TRUE(quoted) << c.line;
                EXPECT_EQ(bytes, p.value.substr(1, p.value.size() - 2)) << c.line;
              }
              EXPECT_EQ(blk.pairs.back().value, "\"next\"") << c.line;
            }
            return b(sec, blk);
          },
          e);
    });
    EXPECT_EQ(plain, c.plain) << c.line;
    EXPECT_EQ(seen, whole.find(" ok") != std::string::npos) << c.line << ": " << whole;
    for (size_t window : {1, 5, 16}) {
      size_t at = 0;
      const ReadFn read = [&](char* to, size_t n) -> long {
        const size_t k = std::min({n, size_t{3}, text.size() - at});
        std::memcpy(to, text.data() + at, k);
        at += k;
        return static_cast<long>(k);
      };
      EXPECT_EQ(told([&](auto& s, auto& b, std::string* e) { return parse_stream(read, window, s, b, e); }), whole)
          << c.line << ", window " << window;
    }
  }
}

TEST(TextForm, ParserNamesTheLineOfAnError) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"[record]\n", "line 1: a block before"},
      {"# x\nlibrary = ZOLMDLIB\n[satz]\n", "line 3: unknown block [satz]"},
      {"library = ZOLMDLIB\nfile = \"A\"\n", "line 2: \"file\" outside a block"},
      {"library = ZOLMDLIB\n[record]\nfile \"A\"\n", "line 3: expected"},
      {"name = \"x\"\n", "line 1: \"name\" before"},
      {"library = MACROS\nname = \"a\n", "line 2: the closing quote"},
  };
  for (const Case& c : cases) {
    std::vector<Section> s;
    std::string error;
    EXPECT_FALSE(parse(c.text, &s, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
  std::vector<Section> s;
  std::string error;
  ASSERT_TRUE(
      parse("library = ZOLMDLIB\r\nname = zolmdli2\r\n\r\n[record]\r\n  file = KUNDEN  \r\nlibrary = MACROS\n"
            "[macro]\nname = \"A\"\nline = \"\"\n",
            &s, &error))
      << error;
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, "zolmdli2");
  ASSERT_EQ(s[0].blocks.size(), 1u);
  EXPECT_EQ(s[0].blocks[0].pairs[0].value, "KUNDEN");
  EXPECT_EQ(s[0].blocks[0].pairs[0].line, 5);
  EXPECT_EQ(s[1].blocks[0].kind, "macro");
  /* a text saved by an editor that starts UTF-8 with its byte-order mark */
  for (const char* text : {"\xef\xbb\xbf# Kommentar\nlibrary = MACROS\n", "\xef\xbb\xbflibrary = MACROS\n"}) {
    ASSERT_TRUE(parse(text, &s, &error)) << error;
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].library, "MACROS");
  }
  EXPECT_FALSE(parse("# x\n\xef\xbb\xbflibrary = MACROS\n", &s, &error)) << "a mark inside the text is no mark";
  /* a line that is no text form is quoted in the error, cut short */
  const std::string lang(5000, 'x');
  EXPECT_FALSE(parse(lang, &s, &error));
  EXPECT_EQ(error, "line 1: expected \"name = value\", a block head or a comment: " + std::string(60, 'x') + "...");
}

TEST(TextForm, BlocksOfHandWrittenRecords) {
  const LibraryDef& d = *library_def(kZOLMDLIB);
  std::string rec, error;
  ASSERT_TRUE(
      record_from_block(d, block_of("file = KUNDEN\nitem = KDNR\nsequence = 1\ntype = N\nlength = 6\n"), &rec, &error))
      << error;
  EXPECT_EQ(rec, "KUNDEN  KDNR                001000N006000" + std::string(55, ' '));
  /* the fields of a key record, unused parts "000" */
  ASSERT_TRUE(record_from_block(d, block_of("part1 = 2\nfile = KUNDEN\nitem = \"#K01\"\ncase = J\n"), &rec, &error))
      << error;
  EXPECT_EQ(rec.substr(34, 28), "002000000000000000000000000J");
  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {"file = KUNDEN\nlenght = 3\n", "\"lenght\" is no field of ZOLMDLIB"},
      {"item = \"#LEN\"\nlength = 3\n", "no field of #LEN records"},
      {"file = \"ZU LANGER NAME\"\n", "has 14 characters, the field 8"},
      {"sequence = 1a\n", "number field"},
      {"sequence = 1234\n", "has 4 characters"},
      {"file = A\nfile = B\n", "given twice"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(record_from_block(d, block_of(b.text), &rec, &error)) << b.text;
    EXPECT_NE(error.find(b.error), std::string::npos) << b.text << ": " << error;
  }
}

/* Any record of any library, written as a block and read back, is the same
** bytes; the dump leaves out exactly what a cleared record holds. */
TEST(TextForm, RecordsSurviveTheirBlocks) {
  std::mt19937 rng(850);
  for (int n = 1; n <= kLibraries; ++n) {
    const LibraryDef& d = *library_def(n);
    for (int i = 0; i < 300; ++i) {
      std::string rec = clear_record(d);
      int changes = static_cast<int>(rng() % 12);
      for (int c = 0; c < changes; ++c) {
        size_t at = rng() % rec.size();
        int kind = static_cast<int>(rng() % 4);
        rec[at] = kind == 0   ? static_cast<char>(rng() % 256)
                  : kind == 1 ? static_cast<char>('0' + rng() % 10)
                  : kind == 2 ? ' '
                              : static_cast<char>('A' + rng() % 26);
      }
      if (i % 5 == 0 && d.kind_field) {
        /* records of the kinds with layouts of their own */
        const char* kinds[] = {"#LEN", "#K07", "UE", "IX"};
        std::string k = kinds[rng() % 4];
        if (n == 1 || n == 5)
          rec.replace(8, 20, k + std::string(20 - k.size(), ' '));
        else
          rec.replace(3, 2, k.substr(0, 2) == "UE" || k == "IX" ? k : "UE");
      }
      std::string text = record_block(d, rec);
      std::vector<Section> s;
      std::string error, back;
      const std::string whole = "library = " + std::string(d.logical) + "\n" + text;
      ASSERT_TRUE(parse(whole, &s, &error)) << error << "\n" << text;
      ASSERT_TRUE(record_from_block(d, s[0].blocks[0], &back, &error)) << error << "\n" << text;
      ASSERT_EQ(back, rec) << d.logical << "\n" << text;
    }
    EXPECT_EQ(record_block(d, clear_record(d)), "[record]\n") << d.logical;
  }
}
