/*
** The floor of a start-up: a program that opens a 1024 x 768 Cairo image
** surface, paints a background and a frame and ends; with the argument
** "text" it also writes a few lines in a face found through fontconfig, as
** a program showing a mask must.
*/
#include <cairo.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0.5, 0.5);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 28, 0, 968, 767);
  cairo_fill(cr);
  if (text) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 20);
    cairo_set_source_rgb(cr, 1, 1, 0);
    const char* zeilen[] = {"Artikel-Nr:", "Bezeichnung:", "Preis:", "Datum:", "F3/F4 Blaettern   Esc Ende"};
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, 68, 160 + 28 * i);
      cairo_show_text(cr, zeilen[i]);
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const bool ok = cairo_image_surface_get_data(s) != nullptr;
  cairo_surface_destroy(s);
  return ok ? 0 : 1;
}
