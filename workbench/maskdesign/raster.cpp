/*
** The grid dialog "Raster" of the graphics-mode editor (action 16), the
** one mask of progmsk6: whether the grid is shown, its row spacing and the
** size of its dots. "&OK" keeps what the fields hold and builds the mask
** window again with the new grid; "&Abbrechen" gives the three settings
** back what they were when the dialog opened and redraws nothing. The
** settings are the workbench's (raster_anzeigen, rasterung,
** rasterstaerke) and are kept with its parameters.
*/
#include <iterator>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/maskdesign/dialogfelder.h"
#include "workbench/maskdesign/grafikeditor.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zmask {

namespace {

enum Feld { kAnzeigen = 1, kRasterung, kStaerke, kOk, kAbbrechen, kFelder = kAbbrechen };

struct Variablen {
  STRING anzeigen, rasterung, rasterliste, staerke, staerkeliste, beschriftung;
};
Variablen v;

struct Lauf {
  std::string anzeigen, rasterung, staerke; /* the settings as the dialog found them */
  int abgebrochen = 1;                      /* raster_abgebrochen */
};
Lauf lauf;

const zshell::MaskenText kTexte[] = {
    {4, 2, "Rasterung"},
    {6, 2, OEM("Rasterstärke")},
};

Feldangaben angaben(int zeile, int spalte, int laenge, char art) {
  Feldangaben a;
  a.zeile = zeile;
  a.spalte = spalte;
  a.laenge = laenge;
  a.art = art;
  a.attribut = 'D';
  return a;
}

}  // namespace

void raster_variablen() {
  v.anzeigen = __hinit(1);
  v.rasterung = __hinit(1);
  v.rasterliste = __hinit(1);
  v.staerke = __hinit(1);
  v.staerkeliste = __hinit(1);
  v.beschriftung = __hinit(1);
  zshell::setzen(v.rasterliste, "1 Zeile;0.5 Zeilen;0.25 Zeilen");
  zshell::setzen(v.staerkeliste, "1 Pixel;2 Pixel");
  zshell::setzen(v.beschriftung, "&Raster anzeigen");
}

const zshell::MaskenDef* rastermaske() {
  static std::vector<std::string> beschreibung;
  static zshell::MaskenFeld felder[kFelder];
  static const zshell::MaskenDef d = [] {
    const Feldangaben a[kFelder] = {angaben(2, 2, 1, 'C'), angaben(4, 15, 17, 'L'), angaben(6, 15, 17, 'L'),
                                    angaben(2, 35, 14, 'P'), angaben(4, 35, 14, 'B')};
    Feldangaben ok = a[kOk - 1], ab = a[kAbbrechen - 1];
    ok.nach = k6RasterOk;
    ab.nach = k6RasterAbbrechen;
    beschreibung = {feldbeschreibung(a[0]), feldbeschreibung(a[1]), feldbeschreibung(a[2]), feldbeschreibung(ok),
                    feldbeschreibung(ab)};
    for (int i = 0; i < kFelder; ++i) felder[i].beschreibung = beschreibung[static_cast<size_t>(i)].c_str();
    felder[kAnzeigen - 1].text = &v.anzeigen;
    felder[kAnzeigen - 1].bezug = &v.beschriftung;
    felder[kRasterung - 1].text = &v.rasterung;
    felder[kRasterung - 1].bezug = &v.rasterliste;
    felder[kRasterung - 1].steuerung = "ON00N00000N00NN";
    felder[kStaerke - 1].text = &v.staerke;
    felder[kStaerke - 1].bezug = &v.staerkeliste;
    felder[kStaerke - 1].steuerung = "ON00N00000N00NN";
    felder[kOk - 1].beschriftung = "&OK";
    felder[kOk - 1].steuerung = "ZOLM_TYPE_01;;;;J;;L;A;";
    felder[kAbbrechen - 1].beschriftung = "&Abbrechen";
    felder[kAbbrechen - 1].steuerung = "ZOLM_TYPE_02;;;;J;;L;A;";
    zshell::MaskenDef m{7, 49, 2, 2, "Raster"};
    m.texte = kTexte;
    m.texte_anzahl = static_cast<int>(std::size(kTexte));
    m.felder = felder;
    m.felder_anzahl = kFelder;
    return m;
  }();
  return &d;
}

void raster_ok(zshell::Modul& m) {
  lauf.abgebrochen = 0;
  zshell::programm_ende(m);
}

void raster_abbrechen(zshell::Modul& m) {
  zshell::setzen(v.anzeigen, lauf.anzeigen);
  zshell::setzen(v.rasterung, lauf.rasterung);
  zshell::setzen(v.staerke, lauf.staerke);
  zshell::programm_ende(m);
}

void raster_dialog(Grafikeditor& e) {
  Maskenzustand& z = *e.z;
  zshell::Modul& m = *e.m;
  std::string anzeigen = z.raster_anzeigen;
  anzeigen.resize(1, ' ');
  lauf = Lauf{anzeigen, z.rasterung, z.rasterstaerke, 1};
  zshell::setzen(v.anzeigen, std::string(1, static_cast<char>(anzeigen == "J" ? zo_check_y : zo_check_n)));
  zshell::setzen(v.rasterung, z.rasterung);
  zshell::setzen(v.staerke, z.rasterstaerke);
  wy = 0;
  wx = 0;
  palette_deaktivieren(e.palette);
  const int tiefe = wtiefe;
  zshell::maske_rufen(m, 1);
  while (wtiefe > tiefe) __wclose(1);
  m.sprung = 0;
  palette_aktivieren(e.palette);
  if (endmenue == 1) return;
  /* the fields' values stay also when neither button ended the dialog */
  z.raster_anzeigen.assign(1, zshell::angekreuzt(v.anzeigen) ? 'J' : 'N');
  z.rasterung = zshell::text(v.rasterung);
  z.rasterstaerke = zshell::text(v.staerke);
  if (lauf.abgebrochen == 0) maskenfenster_neu(e);
}

}  // namespace zmask
