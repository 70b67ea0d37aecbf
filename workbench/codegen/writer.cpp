/*
** The line writer: indentation, line end, ESC poll, mode 3, the collection
** of FUNCTION bodies.
*/
#include "workbench/codegen/writer.h"

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"

namespace gen {

namespace {

const Ausgabe* ausgaben[3] = {nullptr, nullptr, nullptr};
int gewaehlt = kAusgabeHaupt;
std::vector<std::string> rumpf;
int schreibfehler = 0;
std::string puffer;  /* one line with its indentation and line end */

const char* zeilenende() { return g.z.unix ? "\n" : "\r\n"; }

void schreiben(int kanal, const std::string& text) {
  const Ausgabe* a = ausgaben[kanal];
  if (!a || !a->schreiben) return;
  const int e = a->schreiben(a->ctx, text.data(), text.size());
  if (e != 0) {
    schreibfehler = e;
    g.status = kStatusSchreibfehler;
  }
}

}  // namespace

void ausgabe_setzen(int kanal, const Ausgabe* a) { ausgaben[kanal] = a; }

int ausgabe_waehlen(int kanal) {
  const int vorher = gewaehlt;
  gewaehlt = kanal;
  return vorher;
}

int zeile_schreiben(std::string_view text) {
  if (taste_abfragen() == kTasteEsc) {
    g.status = kStatusAbbruch;
    gen_protokoll(g.esc_text);
    return 1;
  }
  if (g.modus == kNurPruefen) return 1;
  const int einrueckung = g.einrueckung < 0 ? 0 : g.einrueckung > 40 ? 40 : g.einrueckung;
  puffer.assign(static_cast<size_t>(einrueckung), ' ');
  puffer.append(text);
  if (g.funktionsrumpf) {
    rumpf.push_back(puffer);
    return 1;
  }
  puffer.append(zeilenende());
  schreiben(gewaehlt, puffer);
  return 1;
}

int zeilen_flush(int kanal) {
  const Ausgabe* a = ausgaben[kanal];
  if (a && a->flush) {
    const int e = a->flush(a->ctx);
    if (e != 0) {
      schreibfehler = e;
      g.status = kStatusSchreibfehler;
    }
  }
  return 1;
}

int h2_zeile(std::string_view text) {
  if (g.modus == kNurPruefen) return 1;
  std::string zeile(text);
  zeile.append(zeilenende());
  schreiben(kAusgabeH2, zeile);
  return 1;
}

std::vector<std::string> funktionsrumpf_nehmen() {
  std::vector<std::string> r;
  r.swap(rumpf);
  return r;
}

int letzter_schreibfehler() { return schreibfehler; }

}  // namespace gen
