/*
** What the object table needs of the charts (internal interface).
**
** Charts are graphic objects like pictures, but their drawing, freeing and
** removal belong to the chart module, which is built after the object
** table. Until it exists the entries are stand-ins that answer as if no
** chart were ever made: drawing fails (-1), freeing and the table set-up
** do nothing, repainting and removing find no chart. The chart module puts
** its routines in when it registers.
*/
#pragma once

#include "graphics/grafik.h"

namespace zgr {

struct ChartDienste {
  /* Draws a chart object into its rectangle g with the plot area innen on
  ** background hg; 0, or -1 when drawing failed. */
  int (*zeichnen)(GROBJ* o, win::HDC dc, const GRECT* g, const GRECT* innen, win::COLORREF hg);
  void (*frei)(void* chart);
  void (*tabellen)();
  /* The chart objects of a window that meet the paint rectangle. */
  void (*malen)(win::HWND w, win::HDC dc, const win::RECT* paint, int ch, int cw);
  /* Removes the chart objects of a window (all when row and column are
  ** 0); 0, or 7400 when none was removed. */
  int (*entfernen)(win::HWND w, double row, double col, int ch, int cw);
};
extern ChartDienste chart_dienste;

}  // namespace zgr
