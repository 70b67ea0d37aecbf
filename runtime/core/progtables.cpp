/*
** Built-in functions that read tables of the generated program: the field
** help (its __help callback), the mask numbers of the program's masks
** (source_mnr: the count, then each mask's number in mask order) and the
** names of the mask fields (varnames: "mask,field,name" per field, ended
** by an empty text).
*/
#include <cstdlib>
#include <cstring>

#include "values/zstring.h"
#include "zolm.h"

extern "C" {

/* GET_HELPTEXT$ mask, field: the help text of that field (0 each: the
** current mask and field); empty when it has none. */
STRING __get_helptext(char *(*help)(int, int, int), int mnr, int fenr, int mask, int field) {
  if (!help) return pnull;
  const char* t = help(mask > 0 ? mask : mnr, field > 0 ? field : fenr, 0);
  return t ? zolm::make_temporary(t, static_cast<int>(std::strlen(t))) : pnull;
}

/* GET_SOURCE_MNR n: the number of the n-th mask of the program (0: how
** many masks it has); -1 beyond them. */
int __get_source_mnr(int* source_mnr, int n) {
  if (!source_mnr || n < 0 || n > source_mnr[0]) return -1;
  return source_mnr[n];
}

/* GET_VARNAME$ mask, field: the name of that field of that mask (with the
** file name and "." before it for a file field); empty when unknown. */
STRING __get_varname(char** varnames, int mask, int field) {
  for (int i = 0; varnames && varnames[i] && varnames[i][0]; ++i) {
    char* end = nullptr;
    const long m = std::strtol(varnames[i], &end, 10);
    if (*end != ',' || m != mask) continue;
    const long f = std::strtol(end + 1, &end, 10);
    if (*end != ',' || f != field) continue;
    return zolm::make_temporary(end + 1, static_cast<int>(std::strlen(end + 1)));
  }
  return pnull;
}

}  // extern "C"
