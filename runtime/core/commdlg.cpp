/*
** Common dialogs, help and the print library's callbacks.
**
** Each common dialog runs as a modal pseudo window level: the button bar
** goes to mode 1, a level of kind 2 (dialog) without a window of its own is
** pushed, the dialog of the platform layer runs owned by the window that was
** current, and afterwards the level is popped, pending messages are
** dispatched and the previous level is active again. The dialogs' hooks
** put them 1/24 of the screen height above the middle; the font and colour
** dialogs tell the main window (message 1330) that they are the current
** level's window while they are open.
**
** Texts go to the dialogs in the Windows character set and come back in
** code page 850. A chosen path, folder or face that does not fit the
** caller's variable is an error (code -1, ok 0) and is not cut.
**
** Help: the pages are HTML files, opened with the desktop's program; a
** help file "name.hlp" stands for the pages "name.html" (contents),
** "name/<topic>.html" and "name/<context number>.html" in the folder of the
** help file, the current folder, ZOLM_HELP and the folder "hilfe" beside
** the program (or one level above it). When no page is there the program
** says so on its message line.
*/

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/commdlg.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

using namespace win;
using namespace zolm;

namespace zolm {

int datei_dialog_offen = 0;

namespace {

std::string ansi(const std::string& cp850) {
  std::string s = cp850;
  for (char& c : s) c = static_cast<char>(oem_to_ansi(static_cast<unsigned char>(c)));
  return s;
}

std::string oem(const std::string& cp1252) {
  std::string s = cp1252;
  for (char& c : s) c = static_cast<char>(ansi_to_oem(static_cast<unsigned char>(c)));
  return s;
}

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string text(STRING s) { return s && s->p ? std::string(s->p, strnlen(s->p, static_cast<size_t>(std::max(0, s->len)))) : std::string(); }

/* Writes a text into a string variable within its capacity: false (and
** nothing written) when it does not fit. */
bool hineinschreiben(STRING s, const std::string& t) {
  if (!s || static_cast<int>(t.size()) > s->max) return false;
  assign_text(s, t.c_str(), static_cast<int>(t.size()));
  return true;
}

/* ---------------------------------------------------------------- the dialog level */

struct DialogEbene {
  int vorher;
  HWND besitzer;
};

DialogEbene ebene_auf() {
  __anzeig_icons(1);
  __wret();
  DialogEbene d{wtiefe, wlevel[wtiefe].hwnd ? wlevel[wtiefe].hwnd : haupt_hwnd};
  if (wtiefe + 1 < kLevels) {
    ++wtiefe;
    wlevel[wtiefe] = Level{};
    wlevel[wtiefe].eltern = d.vorher;
    wlevel[wtiefe].spezial = 2;
    wlevel[wtiefe].geo = wgeo(wtiefe);
  }
  return d;
}

void ebene_ab(const DialogEbene& d) {
  if (wtiefe > d.vorher) {
    WGeo* g = wlevel[wtiefe].geo;
    wlevel[wtiefe] = Level{};
    wlevel[wtiefe].geo = g;
    wtiefe = d.vorher;
  }
  __pump();
  __win_activate(wtiefe);
  __anzeig_icons(0);
}

/* The hooks: the dialog 1/24 of the screen height above the middle. */
UINT_PTR mitte_haken(HWND h, UINT m, WPARAM, LPARAM) {
  if (m == WM_INITDIALOG) center_window(h, GetSystemMetrics(SM_CYSCREEN) / 24);
  return 0;
}

UINT_PTR fenster_haken(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  mitte_haken(h, m, wp, lp);
  if (m == WM_INITDIALOG && haupt_hwnd) SendMessageA(haupt_hwnd, MSG_DIALOGFENSTER, 0, reinterpret_cast<LPARAM>(h));
  return 0;
}

/* The folder browser starts on the initial folder, with the title as its
** caption, and shows the selected folder's path as its status text. */
struct OrdnerStart {
  std::string titel, ordner;
};

int ordner_rueckruf(HWND h, UINT m, LPARAM lp, LPARAM data) {
  const auto* start = reinterpret_cast<const OrdnerStart*>(data);
  if (m == BFFM_INITIALIZED) {
    center_window(h, GetSystemMetrics(SM_CYSCREEN) / 24);
    if (!start->titel.empty()) SetWindowTextA(h, start->titel.c_str());
    if (!start->ordner.empty()) SendMessageA(h, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start->ordner.c_str()));
    if (haupt_hwnd) PostMessageA(haupt_hwnd, MSG_ZENTRIEREN, 0, reinterpret_cast<LPARAM>(h));
  } else if (m == BFFM_SELCHANGED) {
    char pfad[4096] = {};
    if (SHGetPathFromIDListEx(reinterpret_cast<LPCITEMIDLIST>(lp), pfad, sizeof pfad, 0))
      SendMessageA(h, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(pfad));
  }
  return 0;
}

/* The filter of __openfile: pairs of description and pattern separated by
** "|" (a "|" at the very end ignored); a description without "(" gets the
** pattern in parentheses. Empty parts are skipped. False for a bad filter. */
bool filter_umwandeln(const std::string& f, std::string* out) {
  std::vector<std::string> teile;
  std::string s = f;
  if (!s.empty() && s.back() == '|') s.pop_back();
  size_t at = 0;
  for (;;) {
    size_t b = s.find('|', at);
    std::string t = s.substr(at, b == std::string::npos ? std::string::npos : b - at);
    if (!t.empty()) teile.push_back(t);
    if (b == std::string::npos) break;
    at = b + 1;
  }
  if (teile.empty() || teile.size() % 2 != 0 || s.find('|') == std::string::npos) return false;
  out->clear();
  for (size_t i = 0; i < teile.size(); i += 2) {
    std::string d = teile[i];
    if (d.find('(') == std::string::npos) d += " (" + teile[i + 1] + ")";
    *out += d;
    *out += '\0';
    *out += teile[i + 1];
    *out += '\0';
  }
  *out += '\0';
  return true;
}

/* ---------------------------------------------------------------- help */

/* The folders where help pages may lie, in the order they are looked at. */
std::vector<std::string> hilfe_ordner(const std::string& datei) {
  std::vector<std::string> o;
  size_t s = datei.find_last_of("/\\");
  if (s != std::string::npos) o.push_back(native_path(datei.substr(0, s)));
  o.push_back(".");
  if (auto h = get_env("ZOLM_HELP"); h && !h->empty()) o.push_back(native_path(*h));
  std::string prog = native_path(module_file_name());
  size_t p = prog.rfind('/');
  if (p != std::string::npos) {
    std::string dir = prog.substr(0, p);
    o.push_back(dir + "/hilfe");
    size_t q = dir.rfind('/');
    if (q != std::string::npos) o.push_back(dir.substr(0, q) + "/hilfe");
  }
  return o;
}

bool datei_da(const std::string& pfad) {
  FILE* f = std::fopen(pfad.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

/* A help page that the opener could not show (it is missing, or it ended
** with an error): the user is told why. */
void hilfe_nicht_geoeffnet(const std::string& warum, void*) {
  std::string t = "Hilfe kann nicht angezeigt werden: " + warum;
  __mess_fehler(t.c_str());
}

/* A topic as part of a file name: letters, digits, "-" and "_". */
std::string als_name(const std::string& t) {
  std::string out;
  for (unsigned char c : oem_to_utf8(t)) out += (std::isalnum(c) || c == '-' || c == '_' || c >= 0x80) ? static_cast<char>(c) : '_';
  return out;
}

}  // namespace

unsigned long hpj_kontext(std::string_view text, std::string_view thema) {
  size_t a = 0;
  while (a < text.size()) {
    size_t e = text.find('\n', a);
    if (e == std::string_view::npos) e = text.size();
    std::string_view l = text.substr(a, e - a);
    a = e + 1;
    while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.remove_suffix(1);
    const size_t semi = l.rfind(';');
    if (semi == std::string_view::npos) continue;
    std::string_view t = l.substr(semi + 1);
    if (!t.empty() && t[0] == ' ') t.remove_prefix(1);
    if (t != thema) continue;
    /* the number after the first word, its "=" read as a blank */
    std::string kopf(l);
    std::replace(kopf.begin(), kopf.end(), '=', ' ');
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t p = 0;
    while (p < kopf.size() && blank(kopf[p])) ++p;
    while (p < kopf.size() && !blank(kopf[p])) ++p;
    while (p < kopf.size() && blank(kopf[p])) ++p;
    const char* zahl = kopf.c_str() + p;
    char* ende = nullptr;
    const unsigned long n = std::strtoul(zahl, &ende, 10);
    if (ende != zahl && n != 0) return n;
  }
  return 0;
}

}  // namespace zolm

extern "C" {

int __openfile(STRING ergebnis, long* code, STRING titel_s, STRING filter_s, STRING ordner_s, STRING datei_s,
               STRING ext_s, int filter_index, int mehrfach, STRING trenner_s, int speichern, int) {
  long dummy = 0;
  if (!code) code = &dummy;
  const std::string titel = ansi(ohne_blanks_hinten(text(titel_s)));
  const std::string ordner = ansi(ohne_blanks_hinten(text(ordner_s)));
  const std::string ext = ansi(ohne_blanks_hinten(text(ext_s)));
  const std::string trennerstr = text(trenner_s);
  const char trenner = trennerstr.empty() ? ';' : trennerstr[0];
  if (ergebnis) assign_text(ergebnis, "", 0);
  const std::string filter = ansi(text(filter_s));
  std::string filter_w;
  const bool mit_filter = filter.find_first_not_of(' ') != std::string::npos;
  if (mit_filter && !filter_umwandeln(filter, &filter_w)) {
    *code = -2;
    return 1;
  }
  const std::string datei = ohne_blanks_hinten(text(datei_s));
  if (!ergebnis || ergebnis->max < 3 || ergebnis->max < static_cast<int>(datei.size())) {
    *code = -1;
    return 1;
  }
  const std::string cwd = current_directory();
  DialogEbene e = ebene_auf();
  datei_dialog_offen = 1;
  if (mit_filter) {
    std::vector<char> puffer(static_cast<size_t>(ergebnis->max) + 2, 0);
    std::string vorschlag = ansi(datei);
    std::memcpy(puffer.data(), vorschlag.data(), vorschlag.size());
    OPENFILENAMEA o{};
    o.lStructSize = sizeof o;
    o.hwndOwner = e.besitzer;
    o.lpstrFilter = filter_w.c_str();
    o.nFilterIndex = static_cast<DWORD>(std::max(0, filter_index));
    o.lpstrFile = puffer.data();
    o.nMaxFile = static_cast<DWORD>(ergebnis->max) + 1;
    o.lpstrInitialDir = ordner.empty() ? nullptr : ordner.c_str();
    o.lpstrTitle = titel.empty() ? nullptr : titel.c_str();
    o.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    o.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_ENABLEHOOK |
              (mehrfach == 1 ? OFN_ALLOWMULTISELECT : 0u);
    o.lpfnHook = mitte_haken;
    BOOL ok = speichern == 1 ? GetSaveFileNameA(&o) : GetOpenFileNameA(&o);
    if (ok) {
      /* Several files: folder and names, joined with the separator. */
      std::string r = puffer.data();
      for (const char* p = puffer.data() + r.size() + 1; *p && p < puffer.data() + puffer.size(); p += std::strlen(p) + 1)
        r += trenner + std::string(p);
      *code = hineinschreiben(ergebnis, oem(r)) ? 1 : -1;
    } else {
      switch (CommDlgExtendedError()) {
        case 0: *code = 0; break;
        case FNERR_FILENAMECODES: *code = -3; break;
        case FNERR_SUBCLASSFAILURE: *code = -4; break;
        case FNERR_INVALIDFILENAME: *code = -5; break;
        case FNERR_BUFFERTOOSMALL: *code = -1; break;
        default: *code = -9;
      }
    }
  } else {
    BROWSEINFOA bi{};
    char anzeige[MAX_PATH] = {};
    bi.hwndOwner = e.besitzer;
    bi.pszDisplayName = anzeige;
    bi.lpszTitle = titel.c_str();
    bi.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_STATUSTEXT | BIF_RETURNONLYFSDIRS;
    OrdnerStart daten{titel, ordner};
    bi.lpfn = ordner_rueckruf;
    bi.lParam = reinterpret_cast<LPARAM>(&daten);
    LPITEMIDLIST id = SHBrowseForFolderA(&bi);
    if (id) {
      std::vector<char> pfad(static_cast<size_t>(ergebnis->max) + 1, 0);
      bool passt = SHGetPathFromIDListEx(id, pfad.data(), static_cast<DWORD>(pfad.size()), 0);
      CoTaskMemFree(id);
      *code = passt && hineinschreiben(ergebnis, oem(pfad.data())) ? 1 : -1;
    } else {
      *code = 0;
    }
  }
  datei_dialog_offen = 0;
  ebene_ab(e);
  if (!cwd.empty() && change_directory(cwd) != 0) set_last_error(ERR_NOENT);
  return 1;
}

int __choosefont(long modus, STRING name, STRING stil, long* groesse, long* ok) {
  long dummy_g = -1, dummy_o = 0;
  if (!groesse) groesse = &dummy_g;
  if (!ok) ok = &dummy_o;
  LOGFONTA lf{};
  const std::string n = ansi(ohne_blanks_hinten(text(name))).substr(0, 31);
  std::memcpy(lf.lfFaceName, n.data(), n.size());
  const std::string s = ohne_blanks_hinten(text(stil));
  char stil_puffer[LF_FACESIZE] = {};
  std::snprintf(stil_puffer, sizeof stil_puffer, "%s", s.empty() ? "Standard" : ansi(s).substr(0, 31).c_str());
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &lf;
  cf.lpszStyle = stil_puffer;
  cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_USESTYLE | CF_ENABLEHOOK | (modus == 1 ? CF_SCREENFONTS : CF_PRINTERFONTS) |
             (s.empty() ? CF_NOSTYLESEL : 0u) | (*groesse == -1 ? CF_NOSIZESEL : 0u);
  if (*groesse != -1) lf.lfHeight = static_cast<LONG>(-(*groesse * logpixelsy / 72));
  cf.lpfnHook = fenster_haken;
  DialogEbene e = ebene_auf();
  cf.hwndOwner = e.besitzer;
  BOOL gewaehlt = ChooseFontA(&cf);
  ebene_ab(e);
  *ok = 0;
  if (!gewaehlt) return 1;
  std::string face = oem(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName)));
  std::string neuer_stil = oem(stil_puffer);
  /* A face or style that does not fit its variable is no choice. */
  if (!name || static_cast<int>(face.size()) > name->max || (!s.empty() && stil && static_cast<int>(neuer_stil.size()) > stil->max)) {
    *ok = -1;
    return 1;
  }
  hineinschreiben(name, face);
  if (!s.empty()) hineinschreiben(stil, neuer_stil);
  if (*groesse != -1) *groesse = cf.iPointSize / 10;
  *ok = 1;
  return 1;
}

int __choosecolor(STRING titel, long* r, long* g, long* b, long* ok) {
  long d = 0;
  if (!r) r = &d;
  if (!g) g = &d;
  if (!b) b = &d;
  COLORREF eigene[16];
  for (COLORREF& c : eigene) c = RGB(255, 255, 255);
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.rgbResult = RGB(std::clamp<long>(*r, 0, 255), std::clamp<long>(*g, 0, 255), std::clamp<long>(*b, 0, 255));
  cc.lpCustColors = eigene;
  cc.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ENABLEHOOK;
  static std::string caption;
  caption = ansi(ohne_blanks_hinten(text(titel)));
  cc.lpfnHook = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> UINT_PTR {
    if (m == WM_INITDIALOG && !caption.empty()) SetWindowTextA(h, caption.c_str());
    return fenster_haken(h, m, wp, lp);
  };
  DialogEbene e = ebene_auf();
  cc.hwndOwner = e.besitzer;
  BOOL gewaehlt = ChooseColorA(&cc);
  ebene_ab(e);
  if (gewaehlt) {
    *r = GetRValue(cc.rgbResult);
    *g = GetGValue(cc.rgbResult);
    *b = GetBValue(cc.rgbResult);
  }
  if (ok) *ok = gewaehlt ? 1 : 0;
  return 1;
}

/* The context number of a topic in the help project file "name.hpj":
** a line "name=number ; topic". 0 when there is none, and when the file
** is no regular file of at most 1 MB (a device in its place would be read
** without end). */
unsigned long __hpj_kontext(const char* hpj, const char* thema) {
  constexpr size_t kGrenze = size_t{1} << 20;
  std::string text;
  if (read_regular_file(hpj, kGrenze, text) != 0) return 0;
  return zolm::hpj_kontext(text, thema);
}

int __winhelp(long befehl, STRING datei_s, STRING thema_s) {
  std::string datei = ohne_blanks_hinten(text(datei_s));
  const std::string thema = ohne_blanks_hinten(text(thema_s));
  if (datei.find(".hlp") == std::string::npos) {
    size_t punkt = datei.find('.');
    datei = (punkt == std::string::npos ? datei : datei.substr(0, punkt)) + ".hlp";
  }
  size_t s = datei.find_last_of("/\\");
  std::string basis = datei.substr(s == std::string::npos ? 0 : s + 1);
  basis = basis.substr(0, basis.size() - 4);
  unsigned long kontext = 0;
  if (befehl == 1 && !thema.empty()) kontext = __hpj_kontext((datei.substr(0, datei.size() - 4) + ".hpj").c_str(), thema.c_str());
  std::vector<std::string> seiten;
  const std::string b = oem_to_utf8(basis);
  if (befehl != 0 && !thema.empty()) {
    if (kontext) seiten.push_back(b + "/" + std::to_string(kontext) + ".html");
    seiten.push_back(b + "/" + als_name(thema) + ".html");
  }
  seiten.push_back(b + ".html");
  seiten.push_back(b + "/index.html");
  for (const std::string& o : hilfe_ordner(datei)) {
    for (const std::string& sname : seiten) {
      std::string pfad = o + "/" + sname;
      if (!datei_da(pfad)) continue;
      std::string warum;
      if (!open_document(pfad, hilfe_nicht_geoeffnet, nullptr, &warum)) hilfe_nicht_geoeffnet(warum, nullptr);
      return 1;
    }
  }
  __mess(OEM("Kein Help-Text vorhanden"));
  return 1;
}

int __winhelp_ende(void) { return 1; }

/* ---------------------------------------------------------------- print-library callbacks */

int __cb_rect(int ebene, RECT* r) {
  if (!r) return 0;
  r->left = 0;
  r->top = ebene == 0 && leiste_hoehe > 0 ? leiste_hoehe : 0;
  if (ebene == 0 && haupt_hwnd && IsZoomed(haupt_hwnd)) {
    RECT c;
    GetClientRect(haupt_hwnd, &c);
    r->right = c.right;
    r->bottom = c.bottom - status_hoehe;
    if (virtueller_schirm) {
      r->right += GetScrollPos(haupt_hwnd, SB_HORZ) + c.right;
      r->bottom += GetScrollPos(haupt_hwnd, SB_VERT);
    }
    return 0;
  }
  const int zeilen = ebene == 0 ? haupt_zeilen : wlevel[std::clamp(ebene, 0, kLevels - 1)].zeilen;
  const int spalten = ebene == 0 ? haupt_spalten : wlevel[std::clamp(ebene, 0, kLevels - 1)].spalten;
  r->right = spalten * font_brei;
  r->bottom = r->top + zeilen * (font_hoe + 1) - 1;
  return 1;
}

int __cb_font(int art, HFONT* font, int* fontnr, int* standard, const COLORREF** tabelle, int* hilite, int* qualitaet) {
  int n = art == -3 && fontnr ? *fontnr : art == -2 ? 1 : art == 0 ? (zo_text_font & 5) : art == 1 ? ((zo_text_font & 5) | 2) : zo_text_font;
  n = std::clamp(n, 0, 13);
  if (font) *font = schirm_font(n);
  if (fontnr) *fontnr = zo_text_font;
  if (standard) *standard = win_standard;
  static COLORREF farben[6];
  for (int i = 0; i < 6; ++i) farben[i] = std_farbe(i);
  if (tabelle) *tabelle = farben;
  if (hilite) *hilite = zolm_hilitemode >= 1 && zolm_hilitemode <= 7 ? zolm_hilitemode : 0;
  if (qualitaet) *qualitaet = 0;
  return 1;
}

int __pos_pix(int art, double pos, int relativ) {
  const double p = pos + 0.00000000001 - 1;
  if (art == 1) return static_cast<int>(p * font_brei) + (relativ ? 0 : zentrier_x);
  if (art == 2) return static_cast<int>(p * (font_hoe + 1)) + (relativ ? 0 : leiste_hoehe + 1);
  return 0;
}

int __cb_farbe(int flag, int wert1, int wert2) {
  static int gerettet[2] = {0, 0};
  if (flag == 0) {
    gerettet[0] = win_standard;
    gerettet[1] = zolm_standard;
    win_standard = wert1;
    zolm_standard = wert2;
  } else if (flag == 1) {
    win_standard = gerettet[0];
    zolm_standard = gerettet[1];
  }
  return 1;
}

int __unhook(void) {
  mask_services.dialog_hooks_weg();
  return 1;
}

}  // extern "C"
