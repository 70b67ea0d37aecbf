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

}  // namespace win::print
