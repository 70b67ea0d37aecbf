/*
** The tool palette link and the mouse pointer over design objects (see
** palette.h).
*/
#include "workbench/maskdesign/palette.h"

#include <algorithm>

#include "core/services.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/objekte.h"
#include "zolm.h"

namespace zmask {

namespace {

constexpr const char* kPalette = "designtools";
/* The wait for the palette's handshake looks every second whether the
** palette still runs; a palette that runs but has not answered after two
** seconds is given up, so that the designer is never held longer (a
** palette that answers later is still linked). */
constexpr int kSchrittMs = 1000;
constexpr uint64_t kGeduldMs = 2000;

std::string g_zeiger; /* the pointer set last */

void senden(const char* text, long wert) {
  zshell::Zwischenwerte zw;
  __gr_send_zolm_message(__konst(kPalette), __konst(text), wert);
}

void binden(Palettenstand& p, int ereignis, int macro) {
  if (p.modul) zshell::ereignis_binden(*p.modul, ereignis, macro);
}

/* Events 192, 222 and 220 to the link's handlers. */
void hooks_binden(Palettenstand& p) {
  binden(p, kEvNachricht, p.macro_empfang);
  binden(p, kEvAktivierung, p.macro_aktivierung);
  binden(p, kEvGroesse, p.macro_groesse);
}

/* ... and the mouse and double-click handlers of the editor. */
void alle_binden(Palettenstand& p) {
  hooks_binden(p);
  binden(p, kEvMausEreignis, p.macro_maus);
  binden(p, kEvDoppelklickMaske, p.macro_doppelklick);
}

void alle_loesen() {
  for (int e : {kEvNachricht, kEvDoppelklickMaske, kEvMausEreignis, kEvAktivierung, kEvGroesse}) {
    zshell::ereignis_loesen(e);
  }
}

void zeitgeber_aus() {
  zshell::ereignis_loesen(kEvZeitgeber);
  __user_timer(kEvZeitgeber);
}

/* The user timer 198 runs the link's time-out macro in ms milliseconds. */
void zeitgeber_an(Palettenstand& p, int ms = kSchrittMs) {
  binden(p, kEvZeitgeber, p.macro_zeitablauf);
  const int intervall = zo_timer_timeout;
  zo_timer_timeout = std::max(1, ms);
  __user_timer(kEvZeitgeber);
  zo_timer_timeout = intervall;
}

/* The designer works on without the palette and says why on the message
** line; a palette that answers later is still linked. */
void ohne_palette(Palettenstand& p, const std::string& grund) {
  zeitgeber_aus();
  p.palette_kennung = -1;
  p.gemeldet = OEM("Ohne Werkzeug-Palette: ") + grund;
  __mess(p.gemeldet.c_str());
}

/* Whether the message event 192 handles now comes from the palette this
** module started. */
bool von_der_palette(const Palettenstand& p) {
  std::string sender = zshell::text(e_message_sender);
  for (char& c : sender) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  /* a message names its sender by the first eight characters of its name */
  if (sender != std::string(kPalette).substr(0, 8)) return false;
  const int von = zolm::nachricht_absender();
  return p.pid > 0 && von == p.pid;
}

}  // namespace

std::string& palette_programm() {
  static std::string pfad = win::program_folder() + "/" + kPalette;
  return pfad;
}

const char* werkzeug_name(int w) {
  static const char* const kNamen[] = {"",        "",         "Box",       "Button",      "Checkbox",
                                       "Radiobutton", "Combobox", "Listbox", "Editfeld",    "Scrollbar",
                                       "ZOLM-Feld alphanumerisch", "ZOLM-Feld numerisch", "ZOLM-Feld Datum",
                                       "Statischer Text"};
  return w >= 1 && w <= 13 ? kNamen[w] : "";
}

void werkzeug_melden() { __mess(werkzeug_name(grafik_zustand().werkzeug)); }

void werkzeug_senden() { senden("Typ", grafik_zustand().werkzeug); }

void palette_starten(Palettenstand& p) {
  p.palette_kennung = 0;
  p.pid = 0;
  p.gemeldet.clear();
  p.beginn_ms = win::tick_count_ms();
  zeitgeber_an(p);
  /* bound before the start, so that no early message of the palette is lost */
  alle_binden(p);
  int pid = 0;
  const int fehler = zolm::programm_starten({palette_programm()}, &pid);
  if (fehler != 0) {
    /* no palette to wait for: the designer works on without one */
    ohne_palette(p, "designtools nicht startbar (Fehler " + std::to_string(fehler) + ")");
  } else {
    p.pid = pid;
  }
  /* a script driving the workbench goes on once the palette is linked or
  ** given up, not while the designer waits for it */
  win::automation::hold_script(true);
  while (p.palette_kennung == 0 && endmenue != 1) __warten();
  win::automation::hold_script(false);
}

void palette_zeitablauf(Palettenstand& p) {
  zeitgeber_aus();
  if (p.palette_kennung != 0) return;
  if (!zolm::programm_laeuft(p.pid)) {
    ohne_palette(p, "designtools vorzeitig beendet");
  } else if (const uint64_t gewartet = win::tick_count_ms() - p.beginn_ms; gewartet >= kGeduldMs) {
    ohne_palette(p, "designtools antwortet nicht");
  } else {
    /* the next look, at the latest when the wait is over */
    zeitgeber_an(p, static_cast<int>(std::min<uint64_t>(kSchrittMs, kGeduldMs - gewartet)));
  }
}

void palette_empfangen(Palettenstand& p) {
  if (!von_der_palette(p)) return;
  const std::string text = zshell::text(e_message);
  const int wert = e_message_type;
  if (text == "processid") {
    zeitgeber_aus();
    p.palette_kennung = wert;
    senden("processid", e_processid);
    /* a palette that answers after all takes back the notice */
    if (!p.gemeldet.empty()) __mess("");
    p.gemeldet.clear();
    return;
  }
  /* before the handshake, and from a palette whose id changed, nothing */
  if (p.palette_kennung <= 0) return;
  Grafikzustand& g = grafik_zustand();
  if (text == "Beendet") {
    tasten_einreihen({taste_f(23)});
  } else if (wert >= 1 && wert <= 13) {
    g.werkzeug = wert;
    p.zeichenwerkzeug = wert != 1 ? 1 : 0;
  } else if (wert == 99) {
    if (!text.empty()) {
      __mess(text.c_str());
    } else {
      werkzeug_melden();
    }
  }
}

void palette_aktivierung(Palettenstand& p) {
  if (zolm::app_aktiv == 0) {
    if (zo_event_detail != p.palette_kennung) senden("deactivate", 0);
  } else if (grafik_zustand().palette_deaktiviert == 0) {
    senden("activate", 0);
    senden("processid", e_processid);
  }
}

void palette_groesse(Palettenstand&) { senden(__ist_minimiert() ? "minimize" : "restore", 0); }

void palette_deaktivieren(Palettenstand&) {
  senden("deactivate", 0);
  grafik_zustand().palette_deaktiviert = 1;
  alle_loesen();
  mauszeiger_setzen("");
}

void palette_aktivieren(Palettenstand& p) {
  Grafikzustand& g = grafik_zustand();
  if (g.palette_deaktiviert == 1) {
    g.palette_deaktiviert = 0;
    senden("activate", 0);
  }
  alle_binden(p);
}

void palette_beenden(Palettenstand& p) {
  senden("Beenden", 0);
  alle_loesen();
  zeitgeber_aus();
  p.pid = 0;
  mauszeiger_setzen("");
}

/* ------------------------------------------------------------ the pointer */

const char* griffzeiger(int griff) {
  switch (griff) {
    case 1: case 8: return "IDC_SIZENWSE";
    case 2: case 7: return "IDC_SIZENS";
    case 3: case 6: return "IDC_SIZENESW";
    case 4: case 5: return "IDC_SIZEWE";
    default: return "";
  }
}

const std::string& letzter_mauszeiger() { return g_zeiger; }

void mauszeiger_setzen(const std::string& name) {
  g_zeiger = name;
  zshell::Zwischenwerte zw;
  __gr_neucursor(1, __konst(name.c_str()));
}

std::string mauszeiger_waehlen(Maskenzustand& z, const Palettenstand& p) {
  /* a mouse message of the window's area only (hit-test codes beyond the
  ** client area are the frame's) */
  if (zo_event_detail > 1) return g_zeiger;
  std::string name;
  const bool draussen = gr_mouse_x < 1 || gr_mouse_x >= z.spaltenzahl + 1 || gr_mouse_y < 1 ||
                        gr_mouse_y >= z.zeilenzahl + 1;
  if (zolm::app_aktiv == 0 || draussen) {
    mauszeiger_setzen(name);
    return name;
  }
  werkzeug_melden();
  const bool vollbild_ueberdeckt = z.fenstermaske == "N" && z.masken_hoehe >= 24 && mouse_wtiefe >= 1;
  const bool fenster_ueberdeckt = z.fenstermaske == "J" && mouse_wtiefe >= 2;
  if (p.zeichenwerkzeug == 1 || vollbild_ueberdeckt || fenster_ueberdeckt) {
    mauszeiger_setzen(name);
    return name;
  }
  int griff_objekt = 0, griff = 0, objekt = 0, markiert = 0;
  __gobj_treffer(&griff_objekt, &griff);
  __gobj_maus(&objekt, &markiert);
  if (griff != 0) {
    name = griffzeiger(griff);
  } else if (objekt != 0 && markiert != 0) {
    if (objekt > 999) {
      name = "IDC_SIZE";
    } else if (objekt <= kFelderMax) {
      z.akt_feld = objekt;
      z.akt_at_text = z.at_texte[objekt];
      const int r = at_number(z.akt_at_text, at_row), c = at_number(z.akt_at_text, at_col);
      const bool da = r >= 1 && r <= kZeilenFeld && c >= 1 && c <= static_cast<int>(z.maskenzeile[r].size());
      z.erstes_formatzeichen = std::string(1, da ? z.maskenzeile[r][static_cast<size_t>(c - 1)] : ' ');
      z.feldart = at_get(z.akt_at_text, at_kind);
      const char k = z.feldart.empty() ? ' ' : z.feldart[0];
      const bool daten = k == 'D' || k == 'H' || k == 'M' || k == 'S';
      name = !daten || z.erstes_formatzeichen == "^" ? "IDC_SIZE" : "";
    }
  }
  mauszeiger_setzen(name);
  return name;
}

}  // namespace zmask
