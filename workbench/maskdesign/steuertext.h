/*
** The control attribute text of a field (feldsteuerung, 80 characters:
** AT text 145-204 and 206-225): one form per field kind, "@L" list or
** combo box, "@E" edit field, "@O" scroll bar, "@T" static text, "@A" the
** further attributes of an alphanumeric field, and the button form.
**
** This file reads what the field checks need of it: the maximum number of
** input characters of an edit field, a list and any other alphanumeric
** field. A text without the form's marker reads as the form's defaults
** (the maximum then is the field's length).
*/
#pragma once

#include <string>

namespace zmask {

/* "@E" positions 3-7. */
int editfeld_maximum(const std::string& steuerung, int feldlaenge);
/* "@L" positions 8-12; *listenart the list style of position 3 ("O"
** combo box without edit field, "M" with edit field, "L" list box; any
** other letter reads as "O"). */
int listen_maximum(const std::string& steuerung, int feldlaenge, char* listenart);
/* "@A" positions 3-7 (the form writes three digits; five are read, so that
** "@A00040" gives 40 as well); 0 reads as the field's length. */
int alpha_maximum(const std::string& steuerung, int feldlaenge);

}  // namespace zmask
