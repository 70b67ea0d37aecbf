/*
** Saving a mask: the rows, the field attributes, deleting the records of a
** type, the mask's processing macro, and the questions asked on leaving.
**
** The record writers (maskensaetze.h) bring one kind of record into line
** with the state, all or nothing; these operations show the notices, run
** the writers in the order of a save and stop at the first failure. The
** file engine writes every record through to the file at once (the
** program description is open shared), so no write-through switch is set
** and the file need not be closed and opened again after a save.
*/
#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

/* A notice without buttons that stays open while its work runs; closed
** when the work is done, also after a failure (the error box has said
** why). */
class Hinweis {
 public:
  explicit Hinweis(const char* text) : tiefe_(wtiefe) {
    zshell::hinweis(text);
    offen_ = wtiefe > tiefe_;
  }
  ~Hinweis() {
    if (offen_) {
      while (wtiefe > tiefe_) __wclose(1);
    }
  }
  Hinweis(const Hinweis&) = delete;
  Hinweis& operator=(const Hinweis&) = delete;

 private:
  int tiefe_;
  bool offen_ = false;
};

bool zeilen_geaendert(const Maskenzustand& z) {
  if (z.maske_geaendert == 1) return true;
  for (int i = 1; i <= std::min(z.zeilenzahl, kZeilenFeld); ++i) {
    if (z.maskenzeile[i] != z.maskenzeile_alt[i]) return true;
  }
  return false;
}

}  // namespace

void speichern_beginnen(Designer& d) {
  d.stop = false;
  d.geschrieben = 0;
  /* the steps of the save form one sequence: a workbench ended between
  ** them leaves the mask as it was before the save (savelog.h) */
  zdesc::savelog_sequence_begin(kBeschreibung);
}

Speicherfolge::~Speicherfolge() { zdesc::savelog_sequence_end(); }

void schritt_ergebnis(Designer& d, const zdesc::Status& st, int geaendert) {
  if (st.ok()) {
    d.geschrieben += geaendert;
    return;
  }
  d.stop = true;
  if (d.geschrieben > 0) {
    zdesc::hooks.error_box(
        OEM("Die Maske ist nur teilweise gespeichert:;was vor dem Fehler geschrieben wurde, steht in der "
            "Programmbeschreibung, der Rest ist noch nicht gesichert."));
  }
}

void maske_speichern(Designer& d) {
  if (!laeuft(d) || d.stop) return;
  Hinweis h("Maske wird gespeichert");
  int n = 0;
  const zdesc::Status st = zeilen_schreiben(*d.z, &n);
  schritt_ergebnis(d, st, n);
}

void feldattribute_speichern(Designer& d) {
  if (!laeuft(d) || d.stop || d.z->pruef_voll == 0) return;
  Hinweis h("Feld-Attribute werden gespeichert");
  int n = 0;
  const zdesc::Status st = at_saetze_schreiben(*d.z, &n);
  schritt_ergebnis(d, st, n);
}

void satzart_entfernen(Designer& d, const char* typ) {
  if (!laeuft(d) || d.stop) return;
  int n = 0;
  const zdesc::Status st = satzart_loeschen(*d.z, typ, &n);
  schritt_ergebnis(d, st, n);
}

void maskenmacro_speichern(Designer& d) {
  Maskenzustand& z = *d.z;
  if (!laeuft(d) || d.stop) return;
  tasten_freigeben(z);
  std::string macro;
  zdesc::prog_value(kBeschreibung, z.maskennr, "MA", &macro);
  macro.resize(32, ' ');
  z.maskenmacro = macro;
  /* A blank name empties the keyboard, but not the keys the program check
  ** queued for the dialogs that follow. */
  if (zdesc::is_blank(z.maskenmacro) && !programmpruefung()) tastatur_leeren();
  z.macro_geaendert = 0;
  z.unterfunktion = 25;
  const int tiefe = wtiefe;
  if (modul_rufen(d, "progmsk3")) return;
  while (wtiefe > tiefe) __wclose(1);
  if (z.macro_geaendert != 1) return;
  std::string s = zdesc::prog_record(z.maskennr, "MA", 0, 0);
  zdesc::prog_set_data(s, z.maskenmacro.substr(0, 32));
  const zdesc::Status st = satz_schreiben(s);
  if (!st.ok()) zdesc::hooks.file_error("WRITE Programmbeschreibung", st.a, st.b);
  schritt_ergebnis(d, st, 1);
  maske_speichern(d);
  if (d.stop) return;
  z.maske_geaendert = 0;
  tasten_einreihen({kEscText});
}

void boxen_abfragen(Designer& d) {
  Maskenzustand& z = *d.z;
  if (z.boxen_geaendert != 1 || !laeuft(d)) return;
  z.boxen_geaendert = 0;
  const std::string a = zshell::meldung(2, OEM("Boxen wurden geändert. Speichern ? "));
  if (a == "N") {
    z.boxen_anzeigen = 0;
    maske_neu_zeigen(d);
    boxen_laden(z);
    z.boxen_anzeigen = 1;
  } else if (a == "J") {
    if (!boxen_schreiben(z).ok()) z.boxen_geaendert = 1;
  } else {
    /* Nothing was answered: the boxes are neither saved nor thrown away. */
    z.boxen_geaendert = 1;
  }
}

void aenderungen_abfragen(Designer& d) {
  Maskenzustand& z = *d.z;
  {
    zshell::Zwischenwerte zw;
    __gr_neucursor(1, __konst(""));
  }
  d.abfrage_ergebnis = 0;
  auto frage = [&](const char* text) {
    const std::string a = zshell::meldung(3, text);
    leiste_zeigen(d);
    if (a == "J") {
      tasten_einreihen({taste_f(12), taste_f(12), dialog_esc(), kEscText});
      d.abfrage_ergebnis = 2;
    } else if (a != "N") {
      d.abfrage_ergebnis = 1;
    }
    return a;
  };
  if (zeilen_geaendert(z)) {
    if (frage(OEM("Die Maske wurde verändert. Änderungen speichern ? ")) == "N") z.attribute_geaendert = 0;
    return;
  }
  if (z.attribute_geaendert == 1) {
    frage(OEM("Feld-Attribute wurden verändert. Änderungen speichern ? "));
    if (d.abfrage_ergebnis != 0) return;
  }
  z.attribute_geaendert = 0;
  boxen_abfragen(d);
}

}  // namespace zmask
