/*
** The values of a record of a file of type O and the values of its table's
** columns, each way (internal interface of odbcfile.cpp, and of the fuzz
** target of the values that a database gives).
**
** A field of the record and its column:
**     text     code page 850, blank-padded     VARCHAR, UTF-8, no blanks at the end
**     number   digits with implied decimals,   NUMERIC as decimal text ("-1234.50")
**              '-' first when negative
**     packed   the same digits, packed (__num_pack)
**     date     YYYYMMDD or YYMMDD, zeros when  DATE as "YYYY-MM-DD"; the empty date
**              empty                           is NULL; YY above 49 is 19YY
**
** Guarantees:
**   - satz_aus_wert() writes exactly the field's bytes, whatever the text;
**     it refuses (false) a value that does not fit the field (a longer
**     text, a number with more digits, no date) rather than cut it.
**   - A value that satz_aus_wert() took comes back from wert_aus_satz() as a
**     text that satz_aus_wert() takes again to the same bytes. Numbers are
**     rounded half away from zero to the field's decimals.
**   - A character that code page 850 lacks becomes "?".
*/
#pragma once

#include <string>

namespace zodbc {

enum class Art : char { kText = 'C', kZahl = 'N', kGepackt = 'P', kDatum = 'D' };

struct Feld {
  std::string spalte; /* the column's name, as the table spells it */
  Art art = Art::kText;
  int laenge = 0; /* characters; digits of a number; 6 or 8 for a date */
  int dezimalen = 0;
  int start = 0; /* offset in the record */
  int bytes = 0; /* bytes in the record (a packed field: laenge / 2 + 1) */
};

/* The column's value (UTF-8 text) of field f from its bytes in a record
** (p); false for NULL (the empty date). */
bool wert_aus_satz(const Feld& f, const char* p, std::string* out);

/* Field f's bytes in a record (p) from its column's value (w, len bytes of
** UTF-8; null for NULL); false when the value does not fit the field. */
bool satz_aus_wert(const Feld& f, const char* w, size_t len, char* p);

}  // namespace zodbc
