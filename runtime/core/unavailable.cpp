/*
** Communication services that this system does not have.
**
** A program may name them, so each routine exists and the program links;
** each answers at once with the value a program gets on a system without
** the service: -1 for a number, the empty string for a text. Nothing is
** shown, waited for or sent, and output variables get -1 where the
** routine has one, so a program that tests the result goes its failure
** way. What is missing, and why:
**
**   DDE (ddecl_*, ddese_*)      messages between programs on one desktop of
**                               the Windows window system; Linux desktops
**                               have no such protocol.
**   OLE automation (__ole_*)    calls into objects registered with the
**                               Windows object broker; none exists here.
**   TAPI (__tapi)               the Windows telephony interface.
**   Dial-up (__internet_dial,   the Windows dial-up networking; the network
**   __internet_hangup,          on Linux is set up outside the program.
**   __get_internet_connection)
** FTP, mail and sound are served by runtime/comm.
*/
#include <cstdarg>

#include "zolm.h"

namespace {

int unavailable() { return -1; }

int unavailable_out(long* out) {
  if (out) *out = -1;
  return -1;
}

}  // namespace

extern "C" {

/* ---------------------------------------------------------------- DDE */

int ddecl_execute(STRING, STRING, STRING) { return unavailable(); }
int ddecl_poke(STRING, STRING, STRING, STRING) { return unavailable(); }
int ddecl_hole_req_item(STRING, STRING, STRING, STRING, int (*)()) { return unavailable(); }
int ddecl_anmeld_adv(STRING, STRING, STRING, STRING, int (*)()) { return unavailable(); }
int ddecl_stop_adv(STRING, STRING, STRING) { return unavailable(); }
int ddecl_connect(STRING, STRING) { return unavailable(); }
int ddecl_hole_req_item_sync(STRING, STRING, STRING, STRING, int) { return unavailable(); }
int ddese_anmeld_item_adv(STRING, STRING, STRING) { return unavailable(); }
int ddese_liefere_item_adv(STRING, STRING, STRING, STRING) { return unavailable(); }
int ddese_stop(STRING, STRING) { return unavailable(); }
int ddese_anmeld_execute(STRING, STRING, STRING, int (*)()) { return unavailable(); }
int ddese_anmeld_poke(STRING, STRING, STRING, int (*)()) { return unavailable(); }
int ddese_anmeld_item_req(STRING, STRING, STRING, int (*)()) { return unavailable(); }
int ddese_anmeld_service(STRING) { return unavailable(); }

/* ---------------------------------------------------------------- OLE, telephony, dial-up */

int __ole_initialize(void) { return unavailable(); }
int __ole_uninitialize(void) { return unavailable(); }
int __ole_createobject(STRING, long* object) { return unavailable_out(object); }
int __ole_invoke(int, long, STRING, STRING, ...) { return unavailable(); }
int __tapi(STRING, STRING, STRING, STRING) { return unavailable(); }
int __internet_dial(int, STRING) { return unavailable(); }
STRING __get_internet_connection(void) { return pnull; }
int __internet_hangup(void) { return unavailable(); }

}  // extern "C"
