/*
** The byte scans: both ways (SIMD and portable) against the plain
** definition, for every length from 0 to 70 (across the widths of the
** pieces and blocks), a byte of the set at every place (the last one
** included) and at none, every byte value, and spans that end or begin
** where the readable memory does: a read behind or before the span faults.
*/
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "values/bytescan.h"

namespace {

using zolm::byte_set;
using zolm::ByteSet;

/* The sets the scans are tried with: single bytes, a range beyond ASCII
** with bytes, a range in the middle, a range that leaves one byte out, and
** sets at the ends of the byte values. */
constexpr ByteSet kNul = byte_set({0});
constexpr ByteSet kQuoting = byte_set({'"', '\\', '\n', '\r'}, 0, 127);
constexpr ByteSet kUnprintable = byte_set({}, 32, 126);
constexpr ByteSet kNotBlank = byte_set({}, ' ', ' ');
constexpr ByteSet kEnds = byte_set({}, 1, 254);
constexpr ByteSet kHigh = byte_set({0x7F, 0x80, 0xFF}, 0x41, 0x5A);

/* Memory whose pages around it cannot be read: [guard][kPages pages][guard]. */
class Fenced {
 public:
  static constexpr size_t kPages = 1;
  Fenced() {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* m = mmap(nullptr, page_ * (kPages + 2), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = m == MAP_FAILED ? nullptr : static_cast<char*>(m);
    if (base_) mprotect(base_ + page_, page_ * kPages, PROT_READ | PROT_WRITE);
  }
  ~Fenced() {
    if (base_) munmap(base_, page_ * (kPages + 2));
  }
  bool ok() const { return base_ != nullptr; }
  /* n bytes that end where the readable memory ends */
  char* at_end(size_t n) { return base_ + page_ * (kPages + 1) - n; }
  /* n bytes that begin where the readable memory begins */
  char* at_start() { return base_ + page_; }

 private:
  char* base_ = nullptr;
  size_t page_ = 0;
};

/* The plain definitions. */
template <ByteSet S>
size_t first_plain(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (S.contains(static_cast<unsigned char>(p[i]))) return i;
  }
  return n;
}
template <ByteSet S>
size_t end_plain(const char* p, size_t n) {
  size_t e = 0;
  for (size_t i = 0; i < n; ++i) {
    if (S.contains(static_cast<unsigned char>(p[i]))) e = i + 1;
  }
  return e;
}

/* A byte outside the set, and one in it. */
template <ByteSet S>
char outside() {
  for (int c = 0; c < 256; ++c) {
    if (!S.contains(static_cast<unsigned char>(c))) return static_cast<char>(c);
  }
  return 0;
}
template <ByteSet S>
char inside() {
  for (int c = 255; c >= 0; --c) {
    if (S.contains(static_cast<unsigned char>(c))) return static_cast<char>(c);
  }
  return 0;
}

/* Both ways and the public routines against the plain definition, for the
** n bytes at p. */
template <ByteSet S>
void expect_scans(const char* p, size_t n, const std::string& what) {
  const size_t first = first_plain<S>(p, n), end = end_plain<S>(p, n);
  EXPECT_EQ(zolm::first_of<S>(p, n), first) << what;
  EXPECT_EQ(zolm::end_of_last<S>(p, n), end) << what;
  EXPECT_EQ(zolm::bytescan::first_portable<S>(p, n), first) << what;
  EXPECT_EQ(zolm::bytescan::end_of_last_portable<S>(p, n), end) << what;
#if defined(__SSE2__)
  EXPECT_EQ(zolm::bytescan::first_simd<S>(p, n), first) << what;
  EXPECT_EQ(zolm::bytescan::end_of_last_simd<S>(p, n), end) << what;
#endif
}

/* Every length 0..70, at the end and at the start of the readable memory:
** no byte of the set; one at each place; two (the first and the last
** differ). */
template <ByteSet S>
void every_length_and_place(const char* name) {
  Fenced f;
  ASSERT_TRUE(f.ok());
  const char no = outside<S>(), yes = inside<S>();
  for (size_t n = 0; n <= 70; ++n) {
    for (char* p : {f.at_end(n), f.at_start()}) {
      const std::string where = std::string(name) + " length " + std::to_string(n) +
                                (p == f.at_start() ? " at the start" : " at the end");
      std::memset(p, no, n);
      expect_scans<S>(p, n, where + ", none");
      ASSERT_EQ(zolm::first_of<S>(p, n), n) << where;
      ASSERT_EQ(zolm::end_of_last<S>(p, n), 0u) << where;
      for (size_t i = 0; i < n; ++i) {
        p[i] = yes;
        expect_scans<S>(p, n, where + ", one at " + std::to_string(i));
        ASSERT_EQ(zolm::first_of<S>(p, n), i) << where;
        ASSERT_EQ(zolm::end_of_last<S>(p, n), i + 1) << where;
        if (i + 3 < n) {
          p[n - 2] = yes;
          expect_scans<S>(p, n, where + ", at " + std::to_string(i) + " and " + std::to_string(n - 2));
          p[n - 2] = no;
        }
        p[i] = no;
      }
    }
  }
}

TEST(ByteScan, EveryLengthEveryPlaceNoneAndTheLastByte) {
  every_length_and_place<kNul>("NUL");
  every_length_and_place<kQuoting>("quoting");
  every_length_and_place<kUnprintable>("unprintable");
  every_length_and_place<kNotBlank>("not blank");
  every_length_and_place<kEnds>("0 and 255");
  every_length_and_place<kHigh>("named high bytes");
}

/* Every byte value in the last byte (and alone in the first) of spans of
** the lengths where the way of reading changes, against contains: the
** range's edges (below and above, 127 and 128 where a signed comparison
** turns) are found as the set says. */
template <ByteSet S>
void every_byte_value(const char* name) {
  const char no = outside<S>();
  for (const size_t n : {1u, 3u, 4u, 7u, 8u, 15u, 16u, 17u, 31u, 32u, 33u, 64u}) {
    std::vector<char> b(n, no);
    for (int c = 0; c < 256; ++c) {
      const bool in = S.contains(static_cast<unsigned char>(c));
      const std::string where = std::string(name) + " byte " + std::to_string(c) + " length " + std::to_string(n);
      b[n - 1] = static_cast<char>(c);
      expect_scans<S>(b.data(), n, where + " last");
      EXPECT_EQ(zolm::first_of<S>(b.data(), n), in ? n - 1 : n) << where;
      b[n - 1] = no;
      b[0] = static_cast<char>(c);
      EXPECT_EQ(zolm::end_of_last<S>(b.data(), n), in ? 1u : 0u) << where;
      b[0] = no;
    }
  }
}

TEST(ByteScan, EveryByteValueAtTheEdgesOfTheRange) {
  every_byte_value<kNul>("NUL");
  every_byte_value<kQuoting>("quoting");
  every_byte_value<kUnprintable>("unprintable");
  every_byte_value<kNotBlank>("not blank");
  every_byte_value<kEnds>("0 and 255");
  every_byte_value<kHigh>("named high bytes");
}

/* The sets hold what they were made of. */
TEST(ByteScan, SetsHoldTheirBytesAndTheOutsideOfTheirRange) {
  EXPECT_TRUE(kNul.contains(0));
  EXPECT_FALSE(kNul.contains(1));
  EXPECT_FALSE(kNul.contains(255));
  EXPECT_TRUE(kQuoting.contains('"') && kQuoting.contains('\\') && kQuoting.contains('\n') && kQuoting.contains('\r'));
  EXPECT_TRUE(kQuoting.contains(0x80) && kQuoting.contains(0xFF));
  EXPECT_FALSE(kQuoting.contains('a') || kQuoting.contains(0x7F) || kQuoting.contains(0));
  EXPECT_TRUE(kUnprintable.contains(31) && kUnprintable.contains(127) && kUnprintable.contains(0x80));
  EXPECT_FALSE(kUnprintable.contains(32) || kUnprintable.contains(126));
  EXPECT_TRUE(kEnds.contains(0) && kEnds.contains(255));
  EXPECT_FALSE(kEnds.contains(1) || kEnds.contains(254));
}

/* Random spans of bytes drawn from the set's edges and a few others. */
TEST(ByteScan, RandomSpansAgreeWithThePlainDefinition) {
  std::mt19937 rng(125);
  const unsigned char pool[] = {0, 1, 9, 10, 13, 31, 32, 33, '"', '\\', 'A', 'Z', 'a', 126, 127, 128, 129, 254, 255};
  std::vector<char> b(80);
  for (int round = 0; round < 4000; ++round) {
    const size_t n = rng() % 71;
    /* mostly bytes of one kind, so that matches are rare in some spans */
    const unsigned char common = pool[rng() % sizeof pool];
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<char>(rng() % 8 == 0 ? pool[rng() % sizeof pool] : common);
    const std::string what = "round " + std::to_string(round);
    expect_scans<kNul>(b.data(), n, what);
    expect_scans<kQuoting>(b.data(), n, what);
    expect_scans<kUnprintable>(b.data(), n, what);
    expect_scans<kNotBlank>(b.data(), n, what);
    expect_scans<kEnds>(b.data(), n, what);
    expect_scans<kHigh>(b.data(), n, what);
  }
}

/* A span of no bytes is not read at all. */
TEST(ByteScan, AnEmptySpanIsNotRead) {
  EXPECT_EQ(zolm::first_of<kNul>(nullptr, 0), 0u);
  EXPECT_EQ(zolm::end_of_last<kNul>(nullptr, 0), 0u);
  EXPECT_EQ(zolm::first_of<kUnprintable>(nullptr, 0), 0u);
  EXPECT_EQ(zolm::end_of_last<kNotBlank>(nullptr, 0), 0u);
}

}  // namespace
