/*
** A table of per-file-number state whose rows are made at their first use.
**
** The run time keeps state for every file number (1..250) in tables that a
** program indexes with the number. A program uses a few file numbers; a
** table of rows with strings and vectors made at the start is cleared (a
** page fault every few rows) and run through its constructors before main,
** in every program and tool, also one that opens no file at all.
**
** Guarantees:
**   - table[n] is the row of n, made (default-constructed) when it is not
**     there yet; a row once made stays at its address until the process
**     ends (rows are never freed, so a routine that runs at exit finds them).
**   - table.used(n) is the row of n when it was made, else nullptr: a walk
**     over every number that looks for open files takes it instead of
**     table[n], since a row never made belongs to a number never used.
**   - The table itself is constant-initialized (a zeroed array of pointers):
**     it can be used from any static initializer.
** Not guaranteed: use from more than one thread at a time (the tables'
** users are not re-entrant either); n outside 0..N-1 is not checked.
*/
#pragma once

namespace zfile {

template <class Row, int N>
class FirstUseTable {
 public:
  Row& operator[](int n) { return rows_[n] ? *rows_[n] : make(n); }
  Row* used(int n) const { return rows_[n]; }

 private:
  /* Out of line of the indexing, which stays a test and a load. */
  [[gnu::noinline]] Row& make(int n) {
    rows_[n] = new Row();
    return *rows_[n];
  }
  Row* rows_[N] = {};
};

}  // namespace zfile
