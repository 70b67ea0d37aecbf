/*
** Reading a resource script: picture statements with their files, DIALOG
** statements through rc_dialog, #include lines and comments skipped. A
** statement that cannot be read is reported with the script's line and
** makes the whole script fail; a missing picture file only warns.
*/
#include "rcscript.h"

#include <cctype>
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

bool bild(Leser& l, const std::string& datei, std::string* daten) {
  if (l.ohne_dateien) return !datei.empty();
  const std::string p = linux_pfad(datei);
  if (datei_lesen(p, daten)) return true;
  if (!p.empty() && p[0] != '/' && datei_lesen(linux_pfad(l.ordner + datei), daten)) return true;
  return false;
}

}  // namespace

void Leser::melden(const std::string& text) {
  if (!still) std::fprintf(stderr, "%s(%d): %s\n", script.c_str(), zeile, text.c_str());
  fehler = true;
}

std::vector<Ressource> lesen(Leser& l, const std::string& text) {
  std::vector<Ressource> r;
  std::vector<std::string> zeilen;
  size_t a = 0;
  for (size_t e; (e = text.find('\n', a)) != std::string::npos; a = e + 1) zeilen.push_back(text.substr(a, e - a));
  if (a < text.size()) zeilen.push_back(text.substr(a));
  for (size_t i = 0; i < zeilen.size(); ++i) {
    l.zeile = static_cast<int>(i) + 1;
    std::string z = zeilen[i];
    while (!z.empty() && (z.back() == '\r' || z.back() == ' ' || z.back() == '\t')) z.pop_back();
    const std::vector<std::string> w = woerter(z);
    if (w.empty() || w[0][0] == '#' || w[0].rfind("//", 0) == 0) continue;
    const std::string art = w.size() > 1 ? gross(w[1]) : "";
    if (art == "DIALOG" || art == "DIALOGEX") {
      /* The dialog's statement up to its END, kept as written. */
      std::string d = z + "\n";
      int tiefe = 0;
      bool begonnen = false;
      while (++i < zeilen.size()) {
        std::string t = zeilen[i];
        while (!t.empty() && t.back() == '\r') t.pop_back();
        d += t + "\n";
        const std::vector<std::string> tw = woerter(t);
        const std::string k = tw.empty() ? "" : gross(tw[0]);
        if (k == "BEGIN" || k == "{") ++tiefe, begonnen = true;
        if ((k == "END" || k == "}") && --tiefe == 0 && begonnen) break;
      }
      if (tiefe != 0 || !begonnen) {
        l.melden("DIALOG " + w[0] + " without BEGIN ... END");
        continue;
      }
      const int anfang = l.zeile;
      std::string satz, grund;
      int z_im_dialog = 0;
      if (!rc_dialog(d, &satz, &grund, &z_im_dialog)) {
        l.zeile = anfang + z_im_dialog - 1;
        l.melden("DIALOG " + w[0] + ": " + grund);
        continue;
      }
      r.push_back({kDialog, w[0], satz});
      continue;
    }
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
    if (!bild(l, datei, &res.daten)) {
      if (gross(datei) != "ZOLM.ICO" && !l.still)
        std::fprintf(stderr, "%s(%d): warning: %s not found, left out\n", l.script.c_str(), l.zeile, datei.c_str());
      continue;
    }
    r.push_back(res);
  }
  return r;
}

}  // namespace ztools
