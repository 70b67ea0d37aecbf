/*
** The registry of FIELD variables (views into a random channel's record
** buffer); the assignments reach it through zstring.h.
*/
#pragma once

#include "zolm.h"

namespace zolm {

/* Makes s a view of `length` characters at text, registered for the
** channel handle. An ordinary variable's own buffer is freed; a view of
** another field is moved. */
void field_view_map(STRING s, int handle, char* text, int length);
/* Makes the view s an ordinary empty variable with a buffer of its own. */
void field_view_detach(STRING s);
/* The handle whose buffer s views, -1 when s is no view. */
int field_view_handle(STRING s);

}  // namespace zolm
