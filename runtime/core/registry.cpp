/*
** The window tables of the registry and the core's stand-ins (see
** registry.h); the file and print tables are in registry_io.cpp.
**
** Each stand-in answers as the core would without the layer: no file
** table (nothing to initialise, no engine call running, no server), no
** printer (a print job cannot open, PRINT # to a printer handle writes
** nothing), no graphic object, picture, progress bar or tab control, no
** mask-run state or box on any level, no control, keyboard hook, resource
** dialog or list. A result of 1 means "done, nothing to do", 0 "not taken".
*/
#include "core/levels.h"
#include "core/registry.h"

using namespace win;

namespace zolm {

namespace {

int nichts() { return 1; }
int nichts_fenster(HWND) { return 1; }
int nichts_ebene(int) { return 1; }
int nichts_art(int) { return 1; }
// Same parameters as nichts_fenster but the opposite answer: with 0 the caller learns that nobody
// dealt with the window.
int nicht_genommen_fenster(HWND) { return 0; }
void nur_ebene_zustand(int level, fles_felder* f) {
  if (level >= 0 && level < kLevels) wlevel[level].maske = f;
}
// Takes a level like nichts_ebene, but answers 0, so that the caller does not believe a mask has
// become active.
int nicht_aktiviert(int) { return 0; }
// Neither array is written, so whatever the caller put there before the call still holds
// afterwards.
void keine_tasten_ein(fles_felder*, int*, char**) {}
void keine_tasten_aus(fles_felder*, const int*, char* const*) {}

/* ---------------------------------------------------------------- graphics */

int kein_objekt_unten(HWND, int, int, int, int, int) { return 0; }
int kein_objekt_bewegt(HWND, int, int, int, int) { return 0; }
int kein_objekt_oben(HWND, int, int, int, int, int, int) { return 0; }
int kein_objekt_da(HWND, int, int) { return 0; }
int keine_objekte_malen(HWND, HDC, int, int) { return 1; }
int kein_bild(const char*, double, double, HWND, HDC, const RECT*, int, int) { return 1; }
int keine_bilder(HWND, HDC, const RECT*, int, int) { return 1; }
void kein_bild_entfernen(int, const char*, double, double) {}
void kein_bild_zeigen(int, const char*, double, double, double, double, int) {}
// Fails with -1 and leaves both sizes unwritten; a caller must test the result before it reads
// them.
int keine_bildgroesse(STRING, int*, int*) { return -1; }
int kein_bild_laden(double, double, double, double, int, int, char*) { return 0; }
HBITMAP kein_menu_bild(const char*, HWND, int, int, int, int, COLORREF) { return nullptr; }
int keine_bilder_frei(const char*) { return 1; }
int kein_tab_zeichen(int) { return 0; }
int kein_tab_klick(HWND, int, int) { return 0; }
int kein_tab_wechsel(HWND, int) { return 0; }
int keine_tabseite(int, HDC, const RECT*) { return 0; }
int kein_mal_rueckruf(HWND, HDC, const RECT*) { return 1; }
// The state is an opaque pointer, null here. The zustand_ functions and kein_faktor ignore the
// pointer they get, so this null can be handed on to them.
void* kein_control_zustand(char, const char*, double, int, int, int, int, int, int, int, int, int) { return nullptr; }
// True for every pointer, the null from kein_control_zustand included, so the answer says nothing
// about whether a state exists.
bool zustand_win32(void*) { return true; }
// The factor is 0, not 1: a size multiplied by it unchecked would vanish.
double kein_faktor(void*) { return 0; }
void zustand_nichts(void*) {}
void zustand_text(void*, const char*) {}
void zustand_caption(void*, const char*, const char*) {}
void zustand_farben(void*, COLORREF, COLORREF, COLORREF, int, int) {}
int kein_objekt_setzen(HWND, int, int, double, double, double, double, void*, void*) { return 0; }
void* kein_textobjekt(char, const char*, int, const char*) { return nullptr; }
// Answers 7500 where others answer 0 or 1; keine_auswahl and kein_griff give the same number, so
// the three have to be changed together.
int kein_objekt_id(int, int, int) { return 7500; }
int keine_auswahl(HWND, int, int, int, int) { return 7500; }
int nichts_verschoben(HWND, double, double, int, int) { return 0; }
// Clears the output as well as answering 0, so a caller that looks only at *x sees no hit either.
// A null x is allowed.
int kein_treffer(int* x) {
  if (x) *x = 0;
  return 0;
}
// The count is set along with the null result: a loop from 0 to *n then runs no times and never
// touches the null pointer.
char* keine_ids(HWND, int* n) {
  if (n) *n = 0;
  return nullptr;
}
int kein_griff(int, int, int, int) { return 7500; }
int kein_objekt_zustand(int, int, int, int) { return 0; }
int keine_einrastung(int, int) { return 0; }
int kein_objekt_fokus(int, int, int, int, int, int) { return 0; }
int kein_objekt_neu(int, int, int) { return 0; }
void keine_objekte_dump(HWND, std::string&) {}
void keine_objekte_text(HWND, win::textview::Canvas&) {}

/* ---------------------------------------------------------------- masks */

int keine_maske(fles_felder*) { return 1; }
// Null, not an empty list: a caller must test the pointer before it indexes it.
char** keine_funkte(fles_felder*) { return nullptr; }
int kein_feld(int, int) { return 1; }
int keine_box(void*) { return 1; }
int keine_boxen(int, int) { return 1; }
int kein_layout(int, int, int) { return 1; }
int kein_fokusrahmen(int, HWND) { return 1; }
int kein_hook_merken(HWND, HINSTANCE, HINSTANCE) { return 1; }
// With false the CtlInfo is left unfilled, so its contents may be used only after a true result.
bool kein_control(int, int, CtlInfo*) { return false; }
void control_nichts(CtlInfo*) {}
void control_nicht_markiert(CtlInfo*, int) {}
void kein_hintergrund(int) {}
HBRUSH keine_farbe(HDC, HWND) { return nullptr; }
int kein_scroll_control(HWND, int, int) { return 0; }
int kein_kuerzel(int) { return 0; }
// 0 leaves the message with the caller, which goes on handling it itself.
int kein_dialog(MSG*) { return 0; }
void keine_liste(int, bool, int, int) {}
void keine_listengroesse(int, int) {}
int kein_chart(HDC, const char* const*, int, int) { return 0; }

}  // namespace

// Builds a fresh table by value at each call, so calling it again gives the defaults without
// touching the live table. A slot added to GraphicsServices needs a line here too;
// value-initialisation alone would leave a plain function pointer null, and calling it would
// crash.
GraphicsServices graphics_services_defaults() {
  GraphicsServices g{};
  g.grobj_free_window = nichts_fenster;
  g.grobj_mouse_down = kein_objekt_unten;
  g.grobj_mouse_move = kein_objekt_bewegt;
  g.grobj_mouse_up = kein_objekt_oben;
  g.grobj_at_point = kein_objekt_da;
  g.grobj_syscolors = nichts;
  g.grobj_remove_window = nichts_fenster;
  g.grobj_paint = keine_objekte_malen;
  g.charts_free_window = nichts_fenster;
  g.chart_replay = kein_chart;
  g.picture_paint = kein_bild;
  g.pictures_paint = keine_bilder;
  g.picture_remove = kein_bild_entfernen;
  g.picture_show = kein_bild_zeigen;
  g.gr_get_bitmapsize = keine_bildgroesse;
  g.load_picture = kein_bild_laden;
  g.menu_picture = kein_menu_bild;
  g.pictures_free = keine_bilder_frei;
  g.tab_paint = kein_tab_zeichen;
  g.tab_mouse = kein_tab_klick;
  g.tab_ctrltab = kein_tab_wechsel;
  // These two need the 0 variant. nichts_fenster would compile just as well, but would report the
  // tab as handled.
  g.tab_close = nicht_genommen_fenster;
  g.tab_end = nicht_genommen_fenster;
  g.level_paint = keine_tabseite;
  g.cursor_home = nichts;
  g.paint_callback = kein_mal_rueckruf;
  g.grobj_new_control = kein_control_zustand;
  g.grobj_plain = zustand_win32;
  g.grobj_factor = kein_faktor;
  g.grobj_free = zustand_nichts;
  g.grobj_set_desc = zustand_text;
  g.grobj_set_text = zustand_caption;
  g.grobj_set_colors = zustand_farben;
  // Shares its function with grobj_free, as both take just the state and there is none to change
  // or release.
  g.grobj_as_design = zustand_nichts;
  g.grobj_put = kein_objekt_setzen;
  g.grobj_set_disabled = kein_objekt_zustand;
  g.grobj_set_focus = kein_objekt_fokus;
  g.grobj_set_check = kein_objekt_zustand;
  g.grobj_set_latch = keine_einrastung;
  g.grobj_set_pressed = kein_objekt_zustand;
  g.grobj_redraw_changed = kein_objekt_neu;
  g.grobj_new_text = kein_textobjekt;
  g.grobj_redraw = kein_objekt_id;
  g.grobj_delete = kein_objekt_id;
  g.grobj_refresh = kein_objekt_id;
  g.grobj_select = keine_auswahl;
  g.grobj_move_selected = nichts_verschoben;
  // Both hit tests share one function, so each clears its output and reports no hit.
  g.grobj_hit_design = kein_treffer;
  g.grobj_hit_handle = kein_treffer;
  g.grobj_selected_ids = keine_ids;
  g.grobj_cursor_to_handle = kein_griff;
  g.grobj_dump = keine_objekte_dump;
  g.grobj_text = keine_objekte_text;
  g.tab_menu_cancel = nichts;
  return g;
}

// Works like graphics_services_defaults: each slot gets a callable function, so the core can call
// through the table without testing for null first.
MaskServices mask_services_defaults() {
  MaskServices m{};
  m.fles_aktivieren = nicht_aktiviert;
  m.fles_holen = keine_maske;
  m.fles_frei = keine_maske;
  m.ebene_zustand = nur_ebene_zustand;
  m.seite_tasten_ein = keine_tasten_ein;
  m.seite_tasten_aus = keine_tasten_aus;
  m.fles_funkte = keine_funkte;
  m.fles_zeichnen = nichts_ebene;
  m.hidden_to_buffer = kein_feld;
  m.boxen_frei_ebene = nichts_ebene;
  m.ebene_geleert = nichts_ebene;
  m.box_malen = keine_box;
  m.boxen_zeigen = keine_boxen;
  m.ctl_loeschen = nichts_ebene;
  m.ctl_layout = kein_layout;
  m.ctl_fokus_neu = nichts_ebene;
  m.ctl_fokusrahmen = kein_fokusrahmen;
  m.hook_aktiv = nichts_art;
  m.hook_weg = nichts_art;
  m.hook_setzen = nichts_art;
  m.hook_merken = kein_hook_merken;
  m.ctl_farbe = keine_farbe;
  m.scroll_ereignis = kein_scroll_control;
  m.ctl_hotkey = kein_kuerzel;
  m.ctl_suchen = kein_control;
  m.ctl_wert_umschalten = control_nichts;
  m.ctl_wert_speichern = control_nichts;
  m.ctl_fokus_weg = control_nichts;
  m.ctl_markieren = control_nicht_markiert;
  m.hintergrund_weg = kein_hintergrund;
  m.dialog_nachricht = kein_dialog;
  m.dialoge_frei = nichts;
  m.dialog_hooks_weg = nichts;
  m.prlib_abmelden = nichts;
  m.liste_scrollen = keine_liste;
  m.listen_groesse = keine_listengroesse;
  m.listen_geschlossen = nichts;
  m.strtfld_abbrechen = nichts;
  m.mesbox_zurueck = nichts;
  return m;
}

// The live table, filled during static initialisation. The order between source files is not
// fixed, so a layer that enters its functions from a global constructor could find them
// overwritten by this line; entering them once main runs avoids that.
GraphicsServices graphics_services = graphics_services_defaults();
MaskServices mask_services = mask_services_defaults();

}  // namespace zolm
