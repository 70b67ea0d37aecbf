/*
** The report engine (internal interface of report.cpp).
*/
#pragma once

#include <string>

/* A report line on a graphic printer: its fields at their own raster
** columns, its box characters one by one, its free text in pieces. 1, or
** -1 when output failed. */
int report_gline(int index, const std::string& text, int style);

/* A menu macro was abandoned: the report counts as ended and the print
** preview is closed. */
int report_abbruch();
