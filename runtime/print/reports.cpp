/*
** The time of day as a report field (TIME$): the text that the field
** lines of a generated program's reports bind, hh:mm:ss.
*/
#include "core/keys.h"
#include "zolm.h"

extern "C" {

STRING e_time = zolm::neuer_string("00:00:00", 8);

}  // extern "C"
