/*
** What the designer actions do, one function per action and mode: the
** character-mode ones (tastenschleife.cpp) on the designer, the graphics-
** mode ones (grafikeditor.cpp) on the graphics editor. The action table
** (tastentabelle.cpp) holds them side by side; the key loops reach them
** only through it (aktion_ausfuehren).
**
** An action a mode does not know has no function there. Each function
** returns early, the rest of the action left out, when a module it calls
** ends the program or the designer.
*/
#pragma once

namespace zmask {

struct Designer;
struct Grafikeditor;

namespace zeichenaktion {
void auskunft(Designer& d);
void einfuegemodus(Designer& d);
void loeschen_zeile(Designer& d);
void ende_maskeneingabe(Designer& d);
void erzeugen_menue(Designer& d);
void ascii_zeichensatz(Designer& d);
void loeschen_vorher(Designer& d);
void linienmodus(Designer& d);
void loeschen_zeichen(Designer& d);
void loeschen_zeilenrest(Designer& d);
void feldattribute(Designer& d);
void erzeugen_maskenfeld(Designer& d);
void stammdatenmaske(Designer& d);
void standardreport(Designer& d);
void vorschau(Designer& d);
void boxen_zeichnen(Designer& d);
void rollen_vorwaerts(Designer& d);
void duplizieren_zeile(Designer& d);
void verschieben_block(Designer& d);
void rollen_rueckwaerts(Designer& d);
void datei_lesen_schreiben(Designer& d);
void cursor_rechts10(Designer& d);
void cursor_links10(Designer& d);
void einfuegen_zeile(Designer& d);
void einfuegen_zeilenrest(Designer& d);
}  // namespace zeichenaktion

namespace grafikaktion {
void auskunft(Grafikeditor& e);
void einfuegemodus(Grafikeditor& e);
void ende_maskeneingabe(Grafikeditor& e);
void erzeugen_menue(Grafikeditor& e);
void ascii_zeichensatz(Grafikeditor& e);
void loeschen_vorher(Grafikeditor& e);
void linienmodus(Grafikeditor& e);
void loeschen_zeichen(Grafikeditor& e);
void feldattribute(Grafikeditor& e);
void erzeugen_maskenfeld(Grafikeditor& e);
void stammdatenmaske(Grafikeditor& e);
void standardreport(Grafikeditor& e);
void vorschau(Grafikeditor& e);
void raster(Grafikeditor& e);
void rollen_vorwaerts(Grafikeditor& e);
void rollen_rueckwaerts(Grafikeditor& e);
void datei_lesen_schreiben(Grafikeditor& e);
void cursor_rechts10(Grafikeditor& e);
void cursor_links10(Grafikeditor& e);
}  // namespace grafikaktion

}  // namespace zmask
