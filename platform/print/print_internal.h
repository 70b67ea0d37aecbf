/*
** Inside the printing area: what the printer contexts share with the
** spooler.
*/
#pragma once

#include <string>

#include "platform/print.h"

namespace win::print {

/* Hands a finished spool file to the printer's port (see platform/print.h):
** 0, or -1 with the platform's error number. bin: the device mode's
** paper source; a CUPS queue's input slot (DMBIN_USER and up) is asked of
** `lp`, any other leaves the queue's default. */
int deliver(const PrinterInfo& p, const std::string& spool_path, const std::string& title, bool raw,
            short bin = 0);
/* Clears the reason of an earlier failed delivery (delivery_failure), at the
** end of a job that may fail before its delivery. */
void forget_delivery_failure();

/* The unprintable margin of a drawing printer on every side of the sheet,
** in millimetres: the printer's entry in the [margins] section of the
** printer list ("<name>=4.2", 0 to 50), else the default of its driver
** (kPdfMargin for pdf, none for png, whose pages are pictures of the whole
** sheet). */
constexpr double kPdfMargin = 5.0;
double unprintable_margin_mm(const PrinterInfo& p);

}  // namespace win::print
