/*
** What the mask engine lends the layers below it.
**
** The core reaches the mask-run state of a window level, the boxes of
** masks and the field reload after a control event only through
** mask_services (core/registry.h); the error box with the stop picture is
** an entry of message_screen; the file engine asks its yes/no questions
** through __bt_frage, and the database-server client shows its boxes
** through zfile::server_box; a run that stops at a box nobody can answer
** closes the program's files through the window system's
** question_hooks. masken_anmelden fills them all; the program's
** start calls it.
*/
#include "values/message.h"
#include "core/registry.h"
#include "files/filetab.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "masks/resdlg.h"
#include "platform/controls.h"
#include "platform/user/automation.h"
#include "print/preview.h"
#include "zolm.h"

namespace zolm {

namespace {

/* The database-server client's box: "Achtung" with the stop picture,
** centred. */
int achtung(const char* text, const char* buttons, const char* values) {
  const int hfrei = hilf_frei;
  wy = wx = 0;
  int a = meldungsbox({.titel = "Achtung", .text = text, .knoepfe = buttons, .stile = values, .bild = "STOP.ICO",
                       .farbe = 5, .attribut = 5});
  hilf_frei = hfrei;
  return a;
}

}  // namespace

void masken_anmelden() {
  mask_services.fles_aktivieren = __fles_aktivieren;
  mask_services.fles_holen = __fles_holen;
  mask_services.fles_frei = __fles_frei;
  mask_services.ebene_zustand = ebene_zustand;
  mask_services.seite_tasten_ein = tasten_tauschen;
  mask_services.seite_tasten_aus = tasten_zurueck;
  mask_services.hidden_to_buffer = __hidden_to_buffer;
  mask_services.fles_zeichnen = __fles_zeichnen;
  mask_services.boxen_frei_ebene = [](int level) {
    if (!browse_ebene_zu(level)) sela_ebene_zu(level);
    tree_ebene_zu(level);
    listview_ebene_zu(level);
    return __boxen_frei_ebene(level);
  };
  mask_services.ebene_geleert = [](int level) {
    if (fles_felder* f = ebene_maske(level)) f->geleert = 1;
    return 1;
  };
  mask_services.box_malen = __box_malen;
  mask_services.boxen_zeigen = __boxen_zeigen;
  mask_services.ctl_loeschen = [](int level) {
    ctl_loeschen_ebene(level);
    return 1;
  };
  mask_services.ctl_layout = __ctl_layout;
  mask_services.ctl_fokus_neu = __ctl_fokus_neu;
  mask_services.ctl_fokusrahmen = __ctl_fokusrahmen;
  mask_services.hook_aktiv = __hook_aktiv;
  mask_services.hook_weg = hook_weg;
  mask_services.hook_setzen = [](int kind) { return hook_setzen(kind, nullptr); };
  mask_services.hook_merken = __hook_merken;
  mask_services.ctl_farbe = __ctl_farbe;
  mask_services.scroll_ereignis = __scroll_ereignis;
  mask_services.ctl_hotkey = __ctl_hotkey;
  mask_services.ctl_suchen = ctl_suchen;
  mask_services.ctl_wert_umschalten = ctl_wert_umschalten;
  mask_services.ctl_wert_speichern = ctl_wert_speichern;
  mask_services.ctl_fokus_weg = ctl_fokus_weg;
  mask_services.ctl_markieren = ctl_markieren;
  mask_services.hintergrund_weg = hintergrund_weg;
  mask_services.liste_scrollen = [](int level, bool horizontal, int code, int pos) {
    if (!browse_scrollen(level, horizontal, code, pos)) sela_scrollen(level, horizontal, code, pos);
  };
  mask_services.listen_groesse = [](int rows, int cols) {
    if (!browse_groesse(rows, cols)) sela_groesse(rows, cols);
  };
  /* The standard controls' window classes, once. */
  win::register_standard_controls();
  mask_services.strtfld_abbrechen = __strtfld_abbrechen;
  mask_services.mesbox_zurueck = __mesbox_zurueck;
  resdlg_anmelden();
  message_screen.stopbox = __stopbox;
  __bt_frage = __frage_jn;
  zfile::server_box.achtung = achtung;
  druck::preview_question.frage = [](const char* titel, const char* text, const char* knoepfe) {
    const int hfrei = hilf_frei;
    Meldungsbox box;
    box.titel = titel;
    box.text = text;
    box.knoepfe = knoepfe;
    box.abbruch = 1; /* closed otherwise, nothing is printed */
    const int a = meldungsbox(box);
    hilf_frei = hfrei;
    return a;
  };
  vorschausuche_anmelden();
  /* A run that stops at a box nobody can answer leaves its files closed,
  ** without the ON EXIT macro, which could ask again. */
  win::automation::question_hooks.before_end = [] { __indcl(999); };
}

}  // namespace zolm
