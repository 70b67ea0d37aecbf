/*
** The line writer: indentation, line end, ESC poll, mode 3, the collection
** of FUNCTION bodies, and the breaking of long lines.
**
** Breaking works on the text without its indentation. Each piece has a
** limit (its last allowed position); from there the search goes back to a
** character after which a break cannot split a name, a number or an
** operator. A literal that would cross the end of the piece then moves the
** end before its opening quote, or behind its closing one when the literal
** opens the piece. The whole line is built in one buffer and written in one
** call.
*/
#include "workbench/codegen/writer.h"

#include <algorithm>
#include <cstring>

#include "platform/oemtext.h"
#include "values/bytescan.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"

namespace gen {

namespace {

void schreiben(Zustand& g, int kanal, std::string_view text) {
  const Ausgabe* a = g.ausgaben[kanal];
  if (!a || !a->schreiben) return;
  const int e = a->schreiben(a->ctx, text.data(), text.size());
  if (e != 0) {
    schreibfehler_setzen(e, g);
    g.status = kStatusSchreibfehler;
  }
}

/* A character that a break must not follow: part of a name, a number or
** an operator. */
bool haengt(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || c == '|' ||
         c == '&' || c == '=' || c == '<' || c == '>' || c == '!' || c == '.' || c == '-';
}

/* The last position of the piece from anfang with the limit grenze. */
size_t stueck_ende(std::string_view t, size_t anfang, size_t grenze) {
  size_t i = grenze;
  while (i > anfang && haengt(t[i])) --i;
  if (i > anfang || !haengt(t[i])) return i;
  /* One name from the start to the limit: it is not split, its piece
  ** reaches to the name's end. Ending the piece at its start instead would
  ** write the name a character to a line, and a name broken across lines
  ** is no longer one name for the compiler. */
  i = grenze;
  while (i + 1 < t.size() && haengt(t[i + 1])) ++i;
  return i;
}

/* The quotes that open and close a literal. */
constexpr zolm::ByteSet kAnfuehrungszeichen = zolm::byte_set({'"', '\''});

/* The first quote ('"' or '\'') at index j up to bis (excluded), or bis. */
size_t naechstes_anfuehrungszeichen(std::string_view t, size_t j, size_t bis) {
  return j + zolm::first_of<kAnfuehrungszeichen>(t.data() + j, bis - j);
}

/* The end of the piece moved so that no literal crosses it. */
size_t literale_ganz(std::string_view t, size_t anfang, size_t ende) {
  size_t j = anfang;
  while (j <= ende) {
    j = naechstes_anfuehrungszeichen(t, j, ende + 1);
    if (j > ende) break;
    const char q = t[j];
    if (j > 0 && t[j - 1] == '\\') {
      ++j;
      continue;
    }
    size_t k = j + 1;
    while (k < t.size() && t[k] != q) k += t[k] == '\\' ? 2 : 1;
    if (k >= t.size()) k = t.size() - 1;
    if (k > ende) ende = j > anfang ? j - 1 : k;
    j = k + 1;
  }
  return ende;
}

/* Appends the pieces of a long line (its indentation already in zeile). */
void umbrechen(const Zustand& g, std::string& zeile, std::string_view t, size_t einrueckung) {
  const bool java = g.z.java;
  const std::string_view ende_text = zeilenende_text(g);
  size_t anfang = 0;
  size_t grenze = (java ? 76 : 79) - einrueckung;
  for (bool erstes = true;; erstes = false) {
    const size_t ende = literale_ganz(t, anfang, stueck_ende(t, anfang, grenze));
    if (java && !erstes) zeile.append(einrueckung + 3, ' ');
    zeile.append(t.substr(anfang, ende - anfang + 1));
    zeile.append(ende_text);
    anfang = ende + 1;
    if (anfang >= t.size()) return;
    grenze = java ? anfang + 76 - einrueckung : anfang + 79;
    if (grenze >= t.size() - 1) break;
  }
  const std::string_view rest = t.substr(anfang);
  if (java && rest.size() < 80) zeile.append(80 - rest.size(), ' ');
  zeile.append(rest);
  zeile.append(ende_text);
}

bool druckbar(unsigned char c) { return c >= 32 && c < 127; }

/* The bytes outside printable ASCII (32..126): control bytes, DEL and
** every byte from 128 on. */
constexpr zolm::ByteSet kUndruckbar = zolm::byte_set({}, 32, 126);

/* Whether every byte of the text is printable ASCII. */
bool alles_druckbar(std::string_view t) { return zolm::first_of<kUndruckbar>(t.data(), t.size()) == t.size(); }

/* Java sources are ISO-8859-1: every byte from 32 on but DEL stands for
** itself. */
bool java_zeichen(unsigned char c) { return c >= 32 && c != 127; }

/* The line with the bytes of its literals that fail the test as octal
** escapes; a comment is left as it is. */
std::string literale_escapen(std::string_view zeile, bool (*bleibt)(unsigned char)) {
  std::string r;
  r.reserve(zeile.size() + 16);
  char literal = 0; /* the quote of the open literal, 0 outside */
  for (size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    if (literal == 0) {
      if (c == '/' && i + 1 < zeile.size() && zeile[i + 1] == '*') {
        const size_t ende = zeile.find("*/", i + 2);
        const size_t bis = ende == std::string_view::npos ? zeile.size() : ende + 2;
        r.append(zeile.substr(i, bis - i));
        i = bis - 1;
        continue;
      }
      if (c == '"' || c == '\'') literal = c;
      r += c;
      continue;
    }
    if (c == '\\' && i + 1 < zeile.size() && bleibt(static_cast<unsigned char>(zeile[i + 1]))) {
      r += c;
      r += zeile[++i];
      continue;
    }
    if (c == literal) literal = 0;
    const unsigned char u = static_cast<unsigned char>(c);
    if (bleibt(u)) {
      r += c;
      continue;
    }
    const char oktal[5] = {'\\', static_cast<char>('0' + (u >> 6)), static_cast<char>('0' + ((u >> 3) & 7)),
                           static_cast<char>('0' + (u & 7)), 0};
    r += oktal;
  }
  return r;
}

}  // namespace

std::string c_literale_escapen(std::string_view zeile) { return literale_escapen(zeile, druckbar); }

std::string java_literale_escapen(std::string_view zeile) { return literale_escapen(zeile, java_zeichen); }

const char* zeilenende(const Zustand& g) { return zeilenende_text(g).data(); }

const Ausgabe* ausgabe(int kanal, const Zustand& g) { return g.ausgaben[kanal]; }

void ausgabe_setzen(int kanal, const Ausgabe* a, Zustand& g) { g.ausgaben[kanal] = a; }

int ausgabe_waehlen(int kanal, Zustand& g) {
  const int vorher = g.ausgabe_gewaehlt;
  g.ausgabe_gewaehlt = kanal;
  return vorher;
}

namespace {

/* A line that reaches beyond column 80, broken into pieces and written
** in one call; kept apart from the frequent short line. */
[[gnu::noinline]] int zeile_umbrechen(std::string_view text, size_t einrueckung, Zustand& g) {
  std::string& puffer = g.zeilenpuffer;
  puffer.assign(einrueckung, ' ');
  if (text.size() > 16001) {
    piep();
    gen_fehler(OEM("Intern-Fehler: Zeilenlänge>16000"), g);
    g.status = kStatusFehler;
    return 1;
  }
  umbrechen(g, puffer, text, einrueckung);
  schreiben(g, g.ausgabe_gewaehlt, puffer);
  return 1;
}

/* Writes a line whose bytes need no escape (see zeile_schreiben). */
[[gnu::always_inline]] inline int zeile_ablegen(std::string_view text, Zustand& g) {
  const int einrueckung = g.einrueckung < 0 ? 0 : g.einrueckung > 40 ? 40 : g.einrueckung;
  const size_t e = static_cast<size_t>(einrueckung);
  std::string& puffer = g.zeilenpuffer;
  if (g.funktionsrumpf) {
    puffer.assign(e, ' ');
    puffer.append(text);
    g.rumpf.push_back(puffer);
    return 1;
  }
  const size_t n = text.size();
  if (n + e < 81 || text.find("/*") != std::string_view::npos || !g.umbrechen) {
    /* the line as it stands, built where the output buffers it when the
    ** output offers room there, else in a buffer on the stack when it
    ** fits (the line buffer only for a longer one) and written in one call */
    const size_t ende = g.z.unix ? 1 : 2;
    const size_t laenge = e + n + ende;
    const Ausgabe* a = g.ausgaben[g.ausgabe_gewaehlt];
    char* z = a && a->platz ? a->platz(a->ctx, laenge) : nullptr;
    const bool gepuffert = z != nullptr;
    char kurz[256];
    if (!gepuffert) {
      z = kurz;
      if (laenge > sizeof kurz) {
        puffer.resize(laenge);
        z = puffer.data();
      }
    }
    std::memset(z, ' ', e);
    std::memcpy(z + e, text.data(), n);
    if (ende == 2) z[e + n] = '\r';
    z[laenge - 1] = '\n';
    if (!gepuffert) schreiben(g, g.ausgabe_gewaehlt, std::string_view(z, laenge));
    return 1;
  }
  return zeile_umbrechen(text, e, g);
}

/* A line with bytes outside printable ASCII: written with its literals'
** escapes, built apart so that the frequent line keeps no string of its own. */
[[gnu::noinline]] int zeile_escapen(std::string_view text, Zustand& g) {
  const std::string escaped = g.z.java ? java_literale_escapen(text) : c_literale_escapen(text);
  return zeile_ablegen(escaped, g);
}

}  // namespace

int zeile_schreiben(std::string_view text, Zustand& g) {
  if (taste_abfragen() == kTasteEsc) {
    g.status = kStatusAbbruch;
    gen_protokoll(g.esc_text, g);
    return 1;
  }
  if (g.modus == kNurPruefen) return 1;
  /* a line of printable ASCII only has nothing to escape */
  if (!alles_druckbar(text)) return zeile_escapen(text, g);
  return zeile_ablegen(text, g);
}

int zeilen_flush(int kanal, Zustand& g) {
  const Ausgabe* a = g.ausgaben[kanal];
  if (a && a->flush) {
    const int e = a->flush(a->ctx);
    if (e != 0) {
      schreibfehler_setzen(e, g);
      g.status = kStatusSchreibfehler;
    }
  }
  return 1;
}

int h2_zeile(std::string_view text, Zustand& g) {
  if (g.modus == kNurPruefen) return 1;
  std::string zeile(text);
  zeile.append(zeilenende(g));
  schreiben(g, kAusgabeH2, zeile);
  return 1;
}

std::vector<std::string> funktionsrumpf_nehmen(Zustand& g) {
  std::vector<std::string> r;
  r.swap(g.rumpf);
  return r;
}

int letzter_schreibfehler(const Zustand& g) { return g.schreibfehler; }

void schreibfehler_setzen(int nummer, Zustand& g, const std::string& datei) {
  g.schreibfehler = nummer;
  g.schreibfehler_datei = datei;
}

const std::string& schreibfehler_datei(const Zustand& g) { return g.schreibfehler_datei; }

}  // namespace gen
