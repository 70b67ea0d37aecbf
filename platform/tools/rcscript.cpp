/*
** Reading a resource script: its statements (platform/rcscript.h), picture
** statements with their files, DIALOG statements through rc_dialog. A
** statement that cannot be read is reported with the script's line and
** makes the whole script fail; a missing picture file only warns.
*/
#include "rcscript.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "rcdialog.h"
#include "toolsupport.h"

namespace ztools {

namespace {

std::string gross(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

/* The file of a picture statement: a C literal without its escapes, or a
** plain word. */
std::string dateiname(const std::string& rest) {
  size_t i = rest.find_first_not_of(" \t");
  if (i == std::string::npos) return "";
  if (rest[i] != '"') return rest.substr(i, rest.find_first_of(" \t", i) - i);
  std::string r;
  for (++i; i < rest.size() && rest[i] != '"'; ++i) {
    if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
    r += rest[i];
  }
  return r;
}

/* A picture larger than this is no icon, cursor or bitmap of a program. */
constexpr size_t kBildGrenze = size_t{16} << 20;

/* The file of a picture statement, from the path as written, then from
** the script's folder: 1 read, 0 missing, -1 not readable (warum). */
int bild(Leser& l, const std::string& datei, std::string* daten, std::string* warum) {
  if (l.ohne_dateien) return datei.empty() ? 0 : 1;
  const std::string p = linux_pfad(datei);
  int r = regulaere_datei(p, kBildGrenze, daten, warum);
  if (r == 0 && !p.empty() && p[0] != '/') r = regulaere_datei(linux_pfad(l.ordner + datei), kBildGrenze, daten, warum);
  return r;
}

uint32_t u16(const std::string& d, size_t i) {
  return static_cast<unsigned char>(d[i]) | static_cast<uint32_t>(static_cast<unsigned char>(d[i + 1])) << 8;
}
uint32_t u32(const std::string& d, size_t i) { return u16(d, i) | u16(d, i + 2) << 16; }

/* A device-independent bitmap header at i, within n bytes. */
bool dib_kopf(const std::string& d, size_t i, size_t n) {
  if (n < 12 || i + 4 > d.size()) return false;
  const uint32_t groesse = u32(d, i);
  return (groesse == 12 || groesse == 40 || groesse == 52 || groesse == 56 || groesse == 64 || groesse == 108 ||
          groesse == 124) &&
         groesse <= n;
}

/* What keeps the bytes from being a picture of the statement's kind ("" when
** they are one): a .bmp file ("BM", its pixel offset inside the file, a
** bitmap header), or an icon or cursor file (its header with type 1 or 2,
** a directory whose images lie inside the file, each a bitmap header or a
** PNG image). */
std::string kein_bild(int typ, const std::string& d) {
  if (typ == kBitmap) {
    if (d.size() < 26 || d.compare(0, 2, "BM") != 0) return "it is no bitmap (.bmp begins with \"BM\")";
    if (u32(d, 10) >= d.size() || !dib_kopf(d, 14, d.size() - 14)) return "its bitmap header is damaged";
    return "";
  }
  const uint32_t art = typ == kIcon ? 1 : 2;
  const char* was = typ == kIcon ? "icon" : "cursor";
  if (d.size() < 6 || u16(d, 0) != 0 || u16(d, 2) != art || u16(d, 4) == 0)
    return std::string("it is no ") + was + " (the header of an ." + (typ == kIcon ? "ico" : "cur") + " file)";
  const uint32_t anzahl = u16(d, 4);
  if (d.size() < 6 + 16 * static_cast<size_t>(anzahl)) return std::string("its ") + was + " directory is cut short";
  for (uint32_t k = 0; k < anzahl; ++k) {
    const size_t e = 6 + 16 * static_cast<size_t>(k);
    const uint64_t laenge = u32(d, e + 8), anfang = u32(d, e + 12);
    if (laenge == 0 || anfang + laenge > d.size())
      return "image " + std::to_string(k + 1) + " of the " + was + " lies outside the file";
    const bool png = d.compare(anfang, 8, "\x89PNG\r\n\x1a\n") == 0;
    if (!png && !dib_kopf(d, anfang, laenge))
      return "image " + std::to_string(k + 1) + " of the " + was + " is no bitmap or PNG image";
  }
  return "";
}

}  // namespace

void Leser::melden(const std::string& text) {
  if (!still) std::fprintf(stderr, "%s(%d): %s\n", script.c_str(), zeile, text.c_str());
  fehler = true;
}

std::vector<Ressource> lesen(Leser& l, const std::string& text) {
  std::vector<Ressource> r;
  for (const Anweisung& s : anweisungen(text)) {
    l.zeile = s.zeile;
    const std::string& art = s.art;
    if (art == "DIALOG" || art == "DIALOGEX") {
      if (!s.ganz) {
        l.melden("DIALOG " + s.name + " without BEGIN ... END");
        continue;
      }
      std::string satz, grund;
      int z_im_dialog = 0;
      if (!rc_dialog(s.text, &satz, &grund, &z_im_dialog)) {
        l.zeile = s.zeile + z_im_dialog - 1;
        l.melden("DIALOG " + s.name + ": " + grund);
        continue;
      }
      r.push_back({kDialog, s.name, satz});
      continue;
    }
    const std::string& z = s.text;
    const std::vector<std::string> w = woerter(z);
    int typ = 0;
    if (art == "ICON") typ = kIcon;
    if (art == "BITMAP") typ = kBitmap;
    if (art == "CURSOR") typ = kCursor;
    if (!typ) {
      l.melden("unknown statement: " + z);
      continue;
    }
    const size_t nach_art = z.find(w[1]);
    std::string rest = nach_art == std::string::npos ? "" : z.substr(nach_art + w[1].size());
    for (const char* option : {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "PURE", "IMPURE"}) {
      const size_t p = gross(rest).find(option);
      if (p != std::string::npos && rest.find('"') > p) rest.erase(p, std::string(option).size());
    }
    const std::string datei = dateiname(rest);
    Ressource res{typ, w[0], ""};
    std::string warum;
    const int gelesen = bild(l, datei, &res.daten, &warum);
    if (gelesen == 0) {
      if (gross(datei) != "ZOLM.ICO" && !l.still)
        std::fprintf(stderr, "%s(%d): warning: %s not found, left out\n", l.script.c_str(), l.zeile, datei.c_str());
      continue;
    }
    if (gelesen < 0) {
      l.melden(datei + " cannot be read: " + warum);
      continue;
    }
    if (!l.ohne_dateien) warum = kein_bild(typ, res.daten);
    if (!warum.empty()) {
      l.melden(datei + ": " + warum);
      continue;
    }
    r.push_back(res);
  }
  return r;
}

}  // namespace ztools
