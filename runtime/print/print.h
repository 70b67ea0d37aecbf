/*
** The printing layer as the program's start sees it (internal interface).
**
** Its printer routines reach the core through print_services
** (core/registry.h); druck_anmelden puts them in.
*/
#pragma once

extern "C" {
/* Ends preview recording and deletes its temporary file. */
int __lprecorder_drop(void);
}

namespace zolm {
void druck_anmelden();
}
