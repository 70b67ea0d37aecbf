/*
** Numbers in fixed-width texts: the fields of a record built from field
** variables and split into them again (dBASE records and records described
** by field lists).
**
** A numeric record field of width w with dec > 0 decimals holds a decimal
** point; its field variable holds the same digits without it (w - 1
** characters, '-' in the first place when negative). In the record, leading
** zeros are blanked up to the last integer digit and the '-' stands before
** the first digit that is kept. A field with dec < 0 is text; a date field
** whose value is 0 is written as blanks.
*/
#pragma once

#include <string>

namespace zolm {

/* The field variable's text of a record field of `width` bytes. */
std::string record_field_in(const char* field, int width, int dec);
/* Writes a field variable's text into a record field of `width` bytes. */
void record_field_out(const char* value, int vlen, char* field, int width, int dec, bool date);

}  // namespace zolm
