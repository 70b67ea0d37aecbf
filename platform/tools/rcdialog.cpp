/*
** DIALOG statements of a resource script as dialog template records.
**
** Method. The statement is read line by line; a line ending in "," or "|"
** continues on the next. The head line ("NAME DIALOG[EX] [options] x, y,
** cx, cy") and a line "DIALOG x, y, cx, cy" give the place and size; STYLE,
** EXSTYLE, CAPTION and FONT statements before BEGIN set the dialog's look
** (MENU, CLASS, LANGUAGE, VERSION and CHARACTERISTICS are taken and
** ignored). The header before BEGIN is read word by word, as the resource
** compiler reads it: its lines are joined and a statement begins at each
** keyword outside a string, so a header written as the workbench stores it
** ("H_5 DIALOG", then "10, 10, 200, 90 STYLE ... CAPTION ..." on one line)
** reads like one statement a line. Between BEGIN and END every line is one
** control statement.
** Its arguments are separated by commas outside strings; a number
** argument is an expression of numbers and style names joined by "|",
** where "NOT name" takes a style out of the statement's defaults. Texts
** are kept as written (code page 1252); "" and \" in a string are a quote.
*/
#include "platform/tools/rcdialog.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "platform/dialogs.h"
#include "platform/dlgformat.h"

namespace ztools {

namespace {

using win::DWORD;

std::string gross(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmen(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

/* The style names a resource script may use. */
const std::map<std::string, DWORD>& stilnamen() {
#define K(n) {#n, win::n}
  static const std::map<std::string, DWORD> t = {
      K(WS_BORDER), K(WS_CAPTION), K(WS_CHILD), K(WS_CLIPCHILDREN), K(WS_CLIPSIBLINGS), K(WS_DISABLED),
      K(WS_DLGFRAME), K(WS_GROUP), K(WS_HSCROLL), K(WS_MAXIMIZE), K(WS_MAXIMIZEBOX), K(WS_MINIMIZE),
      K(WS_MINIMIZEBOX), K(WS_OVERLAPPED), K(WS_POPUP), K(WS_SYSMENU), K(WS_TABSTOP), K(WS_THICKFRAME),
      K(WS_VISIBLE), K(WS_VSCROLL), K(WS_EX_ACCEPTFILES), K(WS_EX_APPWINDOW), K(WS_EX_CLIENTEDGE),
      K(WS_EX_CONTEXTHELP), K(WS_EX_CONTROLPARENT), K(WS_EX_DLGMODALFRAME), K(WS_EX_NOPARENTNOTIFY),
      K(WS_EX_STATICEDGE), K(WS_EX_TOOLWINDOW), K(WS_EX_TOPMOST), K(WS_EX_TRANSPARENT), K(WS_EX_WINDOWEDGE),
      K(DS_3DLOOK), K(DS_CENTER), K(DS_MODALFRAME), K(DS_SETFONT), K(ES_AUTOHSCROLL), K(ES_AUTOVSCROLL),
      K(ES_CENTER), K(ES_LEFT), K(ES_LOWERCASE), K(ES_MULTILINE), K(ES_NOHIDESEL), K(ES_NUMBER),
      K(ES_OEMCONVERT), K(ES_PASSWORD), K(ES_READONLY), K(ES_RIGHT), K(ES_UPPERCASE), K(ES_WANTRETURN),
      K(BS_3STATE), K(BS_AUTO3STATE), K(BS_AUTOCHECKBOX), K(BS_AUTORADIOBUTTON), K(BS_BITMAP), K(BS_BOTTOM),
      K(BS_CENTER), K(BS_CHECKBOX), K(BS_DEFPUSHBUTTON), K(BS_FLAT), K(BS_GROUPBOX), K(BS_ICON), K(BS_LEFT),
      K(BS_LEFTTEXT), K(BS_MULTILINE), K(BS_NOTIFY), K(BS_OWNERDRAW), K(BS_PUSHBOX), K(BS_PUSHBUTTON),
      K(BS_PUSHLIKE), K(BS_RADIOBUTTON), K(BS_RIGHT), K(BS_TEXT), K(BS_TOP), K(BS_USERBUTTON), K(BS_VCENTER),
      K(CBS_AUTOHSCROLL), K(CBS_DISABLENOSCROLL), K(CBS_DROPDOWN), K(CBS_DROPDOWNLIST), K(CBS_HASSTRINGS),
      K(CBS_LOWERCASE), K(CBS_NOINTEGRALHEIGHT), K(CBS_OEMCONVERT), K(CBS_OWNERDRAWFIXED),
      K(CBS_OWNERDRAWVARIABLE), K(CBS_SIMPLE), K(CBS_SORT), K(CBS_UPPERCASE), K(LBS_DISABLENOSCROLL),
      K(LBS_EXTENDEDSEL), K(LBS_HASSTRINGS), K(LBS_MULTICOLUMN), K(LBS_MULTIPLESEL), K(LBS_NODATA),
      K(LBS_NOINTEGRALHEIGHT), K(LBS_NOREDRAW), K(LBS_NOSEL), K(LBS_NOTIFY), K(LBS_OWNERDRAWFIXED),
      K(LBS_OWNERDRAWVARIABLE), K(LBS_SORT), K(LBS_USETABSTOPS), K(LBS_WANTKEYBOARDINPUT), K(SBS_BOTTOMALIGN),
      K(SBS_HORZ), K(SBS_LEFTALIGN), K(SBS_RIGHTALIGN), K(SBS_SIZEBOX), K(SBS_TOPALIGN), K(SBS_VERT),
      K(SS_BITMAP), K(SS_BLACKFRAME), K(SS_BLACKRECT), K(SS_CENTER), K(SS_CENTERIMAGE), K(SS_ENDELLIPSIS),
      K(SS_ETCHEDFRAME), K(SS_ETCHEDHORZ), K(SS_ETCHEDVERT), K(SS_GRAYFRAME), K(SS_GRAYRECT), K(SS_ICON),
      K(SS_LEFT), K(SS_LEFTNOWORDWRAP), K(SS_NOPREFIX), K(SS_NOTIFY), K(SS_OWNERDRAW), K(SS_REALSIZEIMAGE),
      K(SS_RIGHT), K(SS_RIGHTJUST), K(SS_SIMPLE), K(SS_SUNKEN), K(SS_WHITEFRAME), K(SS_WHITERECT),
      {"IDC_STATIC", static_cast<DWORD>(-1)}, {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4},
      {"IDIGNORE", 5}, {"IDYES", 6}, {"IDNO", 7}};
#undef K
  return t;
}

/* A control statement: its class, default style and argument form. */
enum Form { kMitText, kOhneText, kIcon, kControl };
struct Anweisung {
  const char* klasse;
  DWORD stil;
  Form form;
};
const std::map<std::string, Anweisung>& anweisungen() {
  using namespace win;
  static const std::map<std::string, Anweisung> t = {
      {"LTEXT", {"Static", SS_LEFT | WS_GROUP, kMitText}},
      {"CTEXT", {"Static", SS_CENTER | WS_GROUP, kMitText}},
      {"RTEXT", {"Static", SS_RIGHT | WS_GROUP, kMitText}},
      {"PUSHBUTTON", {"Button", BS_PUSHBUTTON | WS_TABSTOP, kMitText}},
      {"DEFPUSHBUTTON", {"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, kMitText}},
      {"PUSHBOX", {"Button", BS_PUSHBOX | WS_TABSTOP, kMitText}},
      {"CHECKBOX", {"Button", BS_CHECKBOX | WS_TABSTOP, kMitText}},
      {"AUTOCHECKBOX", {"Button", BS_AUTOCHECKBOX | WS_TABSTOP, kMitText}},
      {"STATE3", {"Button", BS_3STATE | WS_TABSTOP, kMitText}},
      {"AUTO3STATE", {"Button", BS_AUTO3STATE | WS_TABSTOP, kMitText}},
      {"RADIOBUTTON", {"Button", BS_RADIOBUTTON, kMitText}},
      {"AUTORADIOBUTTON", {"Button", BS_AUTORADIOBUTTON, kMitText}},
      {"GROUPBOX", {"Button", BS_GROUPBOX, kMitText}},
      {"EDITTEXT", {"Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, kOhneText}},
      {"LISTBOX", {"ListBox", LBS_NOTIFY | WS_BORDER, kOhneText}},
      {"COMBOBOX", {"ComboBox", CBS_SIMPLE | WS_TABSTOP, kOhneText}},
      {"SCROLLBAR", {"ScrollBar", SBS_HORZ, kOhneText}},
      {"ICON", {"Static", SS_ICON, kIcon}},
      {"CONTROL", {"", 0, kControl}}};
  return t;
}

/* The platform's name of a window class given in any case. */
std::string klassenname(const std::string& k) {
  static const char* const namen[] = {"Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar"};
  for (const char* n : namen)
    if (gross(k) == gross(n)) return n;
  return k;
}

struct Fehler {
  std::string text;
};

/* The arguments of a statement, split at commas outside strings. */
std::vector<std::string> argumente(const std::string& s) {
  std::vector<std::string> r(1);
  bool in_text = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      if (in_text && i + 1 < s.size() && s[i + 1] == '"') {
        r.back() += "\"\"";
        ++i;
        continue;
      }
      in_text = !in_text;
    } else if (c == '\\' && in_text && i + 1 < s.size()) {
      r.back() += c;
      r.back() += s[++i];
      continue;
    } else if (c == ',' && !in_text) {
      r.emplace_back();
      continue;
    }
    r.back() += c;
  }
  for (std::string& a : r) a = trimmen(a);
  if (r.size() == 1 && r[0].empty()) r.clear();
  if (in_text) throw Fehler{"string without its closing quote"};
  return r;
}

/* A string argument without its quotes; a plain word stays as it is. */
std::string text_von(const std::string& a) {
  if (a.size() < 2 || a.front() != '"' || a.back() != '"') return a;
  std::string r;
  for (size_t i = 1; i + 1 < a.size(); ++i) {
    if ((a[i] == '"' || a[i] == '\\') && i + 2 < a.size() && (a[i + 1] == '"' || a[i + 1] == '\\')) ++i;
    else if (a[i] == '\\' && i + 2 < a.size() && a[i + 1] == 't') {
      r += '\t';
      ++i;
      continue;
    }
    r += a[i];
  }
  return r;
}

/* A number expression: the bits set, and those taken out with NOT. */
void ausdruck(const std::string& a, DWORD* setzen, DWORD* weg) {
  *setzen = *weg = 0;
  size_t i = 0;
  bool nicht = false, erwartet = true;
  while (i < a.size()) {
    const unsigned char c = static_cast<unsigned char>(a[i]);
    if (c == ' ' || c == '\t' || c == '(' || c == ')') {
      ++i;
      continue;
    }
    if (c == '|' || c == '+') {
      if (erwartet) throw Fehler{"style expression \"" + a + "\" is incomplete"};
      erwartet = true;
      ++i;
      continue;
    }
    size_t e = i + 1;
    while (e < a.size() && (std::isalnum(static_cast<unsigned char>(a[e])) || a[e] == '_')) ++e;
    const std::string wort = a.substr(i, e - i);
    i = e;
    if (gross(wort) == "NOT") {
      nicht = true;
      continue;
    }
    if (!erwartet) throw Fehler{"\"|\" missing in \"" + a + "\""};
    DWORD wert = 0;
    if (std::isdigit(c) || c == '-') {
      char* ende = nullptr;
      std::string zahl = wort;
      if (!zahl.empty() && (zahl.back() == 'L' || zahl.back() == 'l')) zahl.pop_back();
      const long long v = std::strtoll(zahl.c_str(), &ende, 0);
      if (zahl.empty() || !ende || *ende) throw Fehler{"\"" + wort + "\" is no number"};
      wert = static_cast<DWORD>(v);
    } else {
      auto it = stilnamen().find(gross(wort));
      if (it == stilnamen().end()) throw Fehler{"unknown name \"" + wort + "\""};
      wert = it->second;
    }
    (nicht ? *weg : *setzen) |= wert;
    nicht = false;
    erwartet = false;
  }
  if (erwartet) throw Fehler{"a number is missing"};
}

DWORD zahl(const std::string& a) {
  DWORD s, w;
  ausdruck(a, &s, &w);
  return s & ~w;
}
short koordinate(const std::string& a) { return static_cast<short>(static_cast<int>(zahl(a))); }
DWORD stil(const std::string& a, DWORD vorgabe) {
  DWORD s, w;
  ausdruck(a, &s, &w);
  return (vorgabe & ~w) | s;
}

struct Bau {
  win::DialogTemplate t;
  std::deque<std::string> texte;
  bool stil_gegeben = false, caption = false;
  const char* merken(const std::string& s) {
    texte.push_back(s);
    return texte.back().c_str();
  }
};

/* The load options a resource statement may name before its operands. */
const char* const kLadeoptionen[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "PURE", "IMPURE"};

/* "DIALOG[EX] [options] x, y, cx, cy": the words after the keyword. */
void kopf(Bau& b, const std::string& rest) {
  std::string r = rest;
  for (const char* option : kLadeoptionen) {
    const size_t p = gross(r).find(option);
    if (p != std::string::npos) r.erase(p, std::strlen(option));
  }
  const std::vector<std::string> a = argumente(r);
  if (a.empty()) return;
  /* DIALOGEX may add a help identifier as a fifth number. */
  if (a.size() < 4 || a.size() > 5) throw Fehler{"place and size of the dialog are four numbers"};
  b.t.x = koordinate(a[0]);
  b.t.y = koordinate(a[1]);
  b.t.cx = koordinate(a[2]);
  b.t.cy = koordinate(a[3]);
}

/* The statements of the header (the text between the head line and
** BEGIN, its lines joined), read as the resource compiler reads them, word
** by word: a statement begins at each of its keywords outside a string;
** what stands before the first one is the place and size. */
const char* const kKopfwoerter[] = {"STYLE", "EXSTYLE", "CAPTION", "FONT", "MENU", "CLASS", "LANGUAGE", "VERSION",
                                    "CHARACTERISTICS", "DIALOG", "DIALOGEX"};

/* The header's parts, each with the line (of `zeilen`) it begins on. */
struct Kopfteil {
  int zeile;
  std::string text;
};

std::vector<Kopfteil> kopf_teile(const std::vector<Kopfteil>& zeilen) {
  std::vector<Kopfteil> teile;
  bool in_text = false;
  for (const Kopfteil& z : zeilen) {
    const std::string& text = z.text;
    if (teile.empty()) teile.push_back({z.zeile, ""});
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') in_text = !in_text;
      if (!in_text && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
        const size_t e = text.find_first_of(" \t", i);
        const std::string wort = gross(text.substr(i, e == std::string::npos ? std::string::npos : e - i));
        for (const char* k : kKopfwoerter) {
          if (wort == k && !trimmen(teile.back().text).empty()) teile.push_back({z.zeile, ""});
        }
      }
      if (trimmen(teile.back().text).empty()) teile.back().zeile = z.zeile;
      teile.back().text += c;
    }
    teile.back().text += ' ';
  }
  std::vector<Kopfteil> r;
  for (const Kopfteil& t : teile)
    if (!trimmen(t.text).empty()) r.push_back({t.zeile, trimmen(t.text)});
  return r;
}

void dialog_zeile(Bau& b, const std::string& z) {
  const size_t e = z.find_first_of(" \t");
  const std::string wort = gross(z.substr(0, e));
  const std::string rest = e == std::string::npos ? "" : trimmen(z.substr(e));
  if (wort == "STYLE") {
    b.t.style = stil(rest, 0);
    b.stil_gegeben = true;
  } else if (wort == "EXSTYLE") {
    zahl(rest);
  } else if (wort == "CAPTION") {
    b.t.title = text_von(rest);
    b.caption = true;
  } else if (wort == "FONT") {
    const std::vector<std::string> a = argumente(rest);
    if (a.size() < 2) throw Fehler{"FONT needs a size and a face"};
    b.t.point_size = static_cast<int>(zahl(a[0]));
    b.t.font = b.merken(text_von(a[1]));
  } else if (wort == "DIALOG" || wort == "DIALOGEX") {
    kopf(b, rest);
  } else if (wort != "MENU" && wort != "CLASS" && wort != "LANGUAGE" && wort != "VERSION" &&
             wort != "CHARACTERISTICS") {
    throw Fehler{"unknown dialog statement: " + z};
  }
}

void control_zeile(Bau& b, const std::string& z) {
  const size_t e = z.find_first_of(" \t\"");
  const std::string wort = gross(z.substr(0, e));
  auto it = anweisungen().find(wort);
  if (it == anweisungen().end()) throw Fehler{"unknown control statement: " + z};
  const Anweisung& an = it->second;
  std::vector<std::string> a = argumente(e == std::string::npos ? "" : z.substr(e));
  win::DialogItem item{};
  item.cls = an.klasse;
  DWORD vorgabe = an.stil;
  size_t i = 0;
  const auto brauchen = [&](size_t n) {
    if (a.size() < n) throw Fehler{wort + " needs at least " + std::to_string(n) + " arguments"};
  };
  if (an.form == kControl) {
    brauchen(8);
    item.text = b.merken(text_von(a[0]));
    item.id = static_cast<int>(zahl(a[1]));
    item.cls = b.merken(klassenname(text_von(a[2])));
    item.style = stil(a[3], 0);
    item.x = koordinate(a[4]), item.y = koordinate(a[5]), item.cx = koordinate(a[6]), item.cy = koordinate(a[7]);
    if (a.size() > 8) item.exstyle = zahl(a[8]);
  } else {
    if (an.form == kMitText || an.form == kIcon) item.text = b.merken(text_von(a.empty() ? "" : a[i++]));
    else item.text = "";
    brauchen(an.form == kIcon ? 4 : i + 5);
    item.id = static_cast<int>(zahl(a[i++]));
    item.x = koordinate(a[i++]);
    item.y = koordinate(a[i++]);
    if (an.form != kIcon || i < a.size()) {
      brauchen(i + 2);
      item.cx = koordinate(a[i++]);
      item.cy = koordinate(a[i++]);
    }
    item.style = i < a.size() ? stil(a[i++], vorgabe) : vorgabe;
    if (i < a.size()) item.exstyle = zahl(a[i++]);
    if (i < a.size()) throw Fehler{wort + " has too many arguments"};
  }
  b.t.items.push_back(item);
}

/* The header: its place and size, then its statements; *zeile names the
** line of the part being read. A part before the first keyword is the
** place and size (load options first, if any) when it begins like a number
** or with a load option, else an unknown statement. */
void kopf_lesen(Bau& b, const std::vector<Kopfteil>& zeilen, int* zeile) {
  for (const Kopfteil& t : kopf_teile(zeilen)) {
    *zeile = t.zeile;
    const std::string wort = gross(t.text.substr(0, t.text.find_first_of(" \t,")));
    bool statement = false;
    for (const char* k : kKopfwoerter) statement = statement || wort == k;
    bool option = false;
    for (const char* o : kLadeoptionen) option = option || wort == o;
    const char c = t.text[0];
    if (!statement && (option || (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '('))
      kopf(b, t.text);
    else
      dialog_zeile(b, t.text);
  }
}

}  // namespace

bool rc_dialog(const std::string& statement, std::string* record, std::string* fehler, int* zeile) {
  Bau b;
  std::vector<std::string> zeilen;
  size_t a = 0;
  for (size_t e; (e = statement.find('\n', a)) != std::string::npos; a = e + 1) zeilen.push_back(statement.substr(a, e - a));
  if (a < statement.size()) zeilen.push_back(statement.substr(a));
  int tiefe = 0;
  std::vector<Kopfteil> kopfzeilen; /* the header lines before BEGIN */
  *zeile = 1;
  try {
    for (size_t i = 0; i < zeilen.size(); ++i) {
      *zeile = static_cast<int>(i) + 1;
      std::string z = trimmen(zeilen[i]);
      while (!z.empty() && (z.back() == ',' || z.back() == '|') && i + 1 < zeilen.size()) z += " " + trimmen(zeilen[++i]);
      if (z.empty() || z.rfind("//", 0) == 0) continue;
      const std::string k = gross(z.substr(0, z.find_first_of(" \t")));
      if (i == 0) {
        /* NAME DIALOG[EX] ...: the rest after the keyword. */
        const size_t p = gross(z).find("DIALOG");
        const size_t nach = z.find_first_of(" \t", p);
        kopf(b, nach == std::string::npos ? "" : z.substr(nach));
        continue;
      }
      if (k == "BEGIN" || k == "{") {
        if (tiefe == 0) kopf_lesen(b, kopfzeilen, zeile);
        kopfzeilen.clear();
        ++tiefe;
        continue;
      }
      if (k == "END" || k == "}") {
        --tiefe;
        continue;
      }
      if (tiefe == 0) kopfzeilen.push_back({*zeile, z});
      else control_zeile(b, z);
    }
    kopf_lesen(b, kopfzeilen, zeile);
  } catch (const Fehler& f) {
    *fehler = f.text;
    return false;
  }
  if (!b.stil_gegeben) b.t.style = win::WS_POPUP | win::WS_BORDER | win::WS_SYSMENU;
  if (b.caption) b.t.style |= win::WS_CAPTION;
  *record = win::dialog_encode(b.t);
  return true;
}

}  // namespace ztools
