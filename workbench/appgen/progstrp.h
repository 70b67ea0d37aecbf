/*
** progstrp: the standard report generator of the mask designers. The
** designer calls it for "Standard-Report" (unterfunktion 14) on the mask
** being edited; it shows the dialog "Standard-Report" and, on "&OK",
** places the selection fields and the print button on the empty mask and
** writes the settings records, the report and its macros (generator.h,
** standardreport_erzeugen). It is entered in the workbench's table of
** modules by generatoren_anmelden (progmsk3.h).
*/
#pragma once

namespace zappgen {

int progstrp();

}  // namespace zappgen
