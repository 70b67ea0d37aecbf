/*
** The common dialogs to open and to save a file ("Öffnen", "Speichern
** unter").
**
** Method. One dialog for both: the folder being looked at (a drop-down list
** of it and the folders above it, and a button to go up), its sub-folders
** ("[name]") and the files that the chosen file type's patterns let through
** in a list, the file name and the file type. A double click or Return on a
** folder goes into it; a name with "*" or "?" filters the list; a name of a
** folder goes there; any other name is the choice. With multiple selection
** the names of several files selected in the list are the choice: the
** folder, then each name, as the original returns them.
*/
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/kernel.h"

namespace win {
namespace dialogs {

namespace {

// Runs the modal file dialog for both exported functions at the end. file_dialog() settles the
// start folder, builds the template and hands a FileDlg on its own stack to file_proc(), which
// keeps the pointer in the window's user data. Each change of folder goes through gehe_zu() to
// auflisten(), which refills the list box and d->liste together, so that an index into one is
// valid for the other. ok() sorts the input into filter, folder or choice, and ergebnis() writes a
// choice into the caller's structure and ends the dialog. Paths are held in system form and
// converted by shown_path() for controls and results.
enum : int { ID_ORDNER = 1137, ID_HOCH = 1138, ID_LISTE = 1120, ID_NAME = 1152, ID_TYP = 1136 };

struct Eintrag {
  bool ordner;
  std::string name;  /* system name; ".." for the folder above */
};

// State of one open dialog. It lives on file_dialog()'s stack, while ofn stays the caller's
// structure and is read and written in place.
struct FileDlg {
  OPENFILENAMEA* ofn;
  bool save;
  std::string ordner;  /* system path */
  // In the same order as the entries of the ID_TYP combo box, so the selected index picks the
  // patterns directly.
  std::vector<std::pair<std::string, std::string>> filter;  /* description, patterns (1252) */
  // While not empty it wins over the file type; choosing a type or typing a folder's name clears
  // it.
  std::string muster;  /* patterns typed into the name, in place of the type's */
  // Entry i belongs to line i of the list box; both are rebuilt in auflisten() only.
  std::vector<Eintrag> liste;
};

FileDlg* data_of(HWND h) { return reinterpret_cast<FileDlg*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

// Cuts blanks at both ends, so a name made of blanks alone counts as empty in ok().
std::string text_of(HWND h, int id) {
  char buf[4096] = {};
  GetDlgItemTextA(h, id, buf, sizeof buf);
  std::string s = buf;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// Typed patterns come first, then those of the selected type. Without a valid selection the result
// is empty, which matches() takes as "let everything through".
std::string aktuelle_muster(HWND h, FileDlg* d) {
  if (!d->muster.empty()) return d->muster;
  LRESULT i = SendDlgItemMessageA(h, ID_TYP, CB_GETCURSEL, 0, 0);
  if (i < 0 || static_cast<size_t>(i) >= d->filter.size()) return "";
  return d->filter[static_cast<size_t>(i)].second;
}

// Reads d->ordner afresh and rebuilds list box, d->liste and the folder combo box. The type must
// already be selected, because the patterns are taken from the ID_TYP control.
void auflisten(HWND h, FileDlg* d) {
  HWND lb = GetDlgItem(h, ID_LISTE);
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  d->liste.clear();
  std::vector<std::string> ordner, dateien;
  list_folder(d->ordner, &ordner, &dateien);
  // The root has no folder above it, so it gets no ".." entry.
  if (d->ordner != "/") d->liste.push_back({true, ".."});
  for (const std::string& o : ordner) d->liste.push_back({true, o});
  const std::string muster = aktuelle_muster(h, d);
  for (const std::string& f : dateien)
    if (matches(shown_path(f), muster)) d->liste.push_back({false, f});
  // The list box is created without LBS_SORT, so LB_ADDSTRING appends and the order of d->liste is
  // kept. Sorting in the control would make an index point to the wrong entry.
  for (const Eintrag& e : d->liste) {
    std::string t = e.ordner ? folder_entry(shown_path(e.name)) : shown_path(e.name);
    SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
  }
  /* The folder and the folders above it. */
  HWND cb = GetDlgItem(h, ID_ORDNER);
  SendMessageA(cb, CB_RESETCONTENT, 0, 0);
  std::vector<std::string> kette;
  // Climbs to the root, putting each folder in front: "/home/a" gives "/", "/home", "/home/a". The
  // loop ends because parent_of() arrives at "/" for any absolute path.
  for (std::string p = d->ordner;; p = parent_of(p)) {
    kette.insert(kette.begin(), p);
    if (p == "/") break;
  }
  for (const std::string& p : kette) SendMessageA(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown_path(p).c_str()));
  // The last entry is the current folder; in the example above that is index 2 of 3.
  SendMessageA(cb, CB_SETCURSEL, kette.size() - 1, 0);
}

// A target that is not a folder changes nothing: folder, list and patterns stay as they were.
void gehe_zu(HWND h, FileDlg* d, const std::string& ordner) {
  if (!is_folder(ordner)) return;
  d->ordner = ordner;
  auflisten(h, d);
}

/* The files selected in the list. */
std::vector<std::string> gewaehlte_dateien(HWND h, FileDlg* d) {
  std::vector<std::string> out;
  HWND lb = GetDlgItem(h, ID_LISTE);
  for (size_t i = 0; i < d->liste.size(); ++i) {
    // A list with LBS_EXTENDEDSEL is asked entry by entry; a single-selection list has one current
    // index to compare with. The flag tested here is the one that chose the list's style in
    // file_dialog().
    bool sel = (d->ofn->Flags & OFN_ALLOWMULTISELECT) ? SendMessageA(lb, LB_GETSEL, i, 0) > 0
                                                         : SendMessageA(lb, LB_GETCURSEL, 0, 0) == static_cast<LRESULT>(i);
    // Selected folders are left out, so a selection of folders alone gives an empty result.
    if (sel && !d->liste[i].ordner) out.push_back(d->liste[i].name);
  }
  return out;
}

/* The choice into lpstrFile; false (and the error) when it does not fit. */
bool ergebnis(HWND h, FileDlg* d, const std::string& ordner, const std::vector<std::string>& namen) {
  OPENFILENAMEA* o = d->ofn;
  std::string r;
  WORD offset = 0, ext = 0;
  if (namen.size() == 1) {
    std::string pfad = shown_path(join(ordner, namen[0]));
    // Offset of the bare name, counted in the converted text. "/home/a/brief.txt" has 17
    // characters and the name 9, so the offset is 8.
    offset = static_cast<WORD>(pfad.size() - shown_path(namen[0]).size());
    size_t dot = pfad.rfind('.');
    // The extension starts after the last dot: in "/home/a/brief.txt" the dot is at 13, so ext is
    // 14. A dot at the very start of the name, or one in a folder's name, does not count; ext then
    // points at the closing zero.
    ext = dot != std::string::npos && dot > offset ? static_cast<WORD>(dot + 1) : static_cast<WORD>(pfad.size());
    r = pfad;
    r += '\0';
  } else {
    // Several names: the folder, then each name, each ended by a zero. "/home/a" with "eins.txt"
    // and "zwei.txt" gives offset 8, the start of the first name; ext stays 0.
    r = shown_path(ordner);
    r += '\0';
    offset = static_cast<WORD>(r.size());
    for (const std::string& n : namen) {
      r += shown_path(n);
      r += '\0';
    }
  }
  // One more zero ends the whole list. It counts towards the size, so the single path of 17
  // characters needs a buffer of 19.
  r += '\0';
  if (!o->lpstrFile || r.size() > o->nMaxFile) {
    if (o->lpstrFile && o->nMaxFile >= 2) {
      // The size needed goes into the first two bytes, low byte first: 300 is stored as 0x2C,
      // 0x01. This needs a buffer of at least two bytes.
      o->lpstrFile[0] = static_cast<char>(r.size() & 0xFF);
      o->lpstrFile[1] = static_cast<char>((r.size() >> 8) & 0xFF);
    }
    set_error(FNERR_BUFFERTOOSMALL);
    // The dialog closes here as well; the caller gets FALSE and finds the reason in the error
    // code.
    EndDialog(h, 0);
    return false;
  }
  std::memcpy(o->lpstrFile, r.data(), r.size());
  o->nFileOffset = offset;
  o->nFileExtension = ext;
  LRESULT typ = SendDlgItemMessageA(h, ID_TYP, CB_GETCURSEL, 0, 0);
  // nFilterIndex counts from 1, the combo box from 0.
  if (typ >= 0) o->nFilterIndex = static_cast<DWORD>(typ + 1);
  if (o->lpstrFileTitle && o->nMaxFileTitle > 0 && namen.size() == 1) {
    std::string t = shown_path(namen[0]);
    // The title is cut to fit, with one byte kept for the zero: with nMaxFileTitle 8, "brief.txt"
    // becomes "brief.t".
    size_t n = std::min<size_t>(t.size(), o->nMaxFileTitle - 1);
    std::memcpy(o->lpstrFileTitle, t.data(), n);
    o->lpstrFileTitle[n] = 0;
  }
  set_error(0);
  // The value 1 is what file_dialog() turns into TRUE; no other path ends the dialog with it.
  EndDialog(h, 1);
  return true;
}

// The order of the tests matters: several selected files, empty name, pattern, folder, and only
// then a file name. Each return before the final ergebnis() call, except the one after a multiple
// selection, leaves the dialog open.
void ok(HWND h, FileDlg* d) {
  const std::string text = text_of(h, ID_NAME);
  if (d->ofn->Flags & OFN_ALLOWMULTISELECT) {
    std::vector<std::string> namen = gewaehlte_dateien(h, d);
    // Has to come before the text is looked at, since the edit box then holds quoted names such as
    // "a.txt" "b.txt", which are not one path. A single selected file goes on through the text
    // below.
    if (namen.size() > 1) {
      ergebnis(h, d, d->ordner, namen);
      return;
    }
  }
  if (text.empty()) {
    // With no name typed, the entry under the caret decides: a folder is entered, a file does
    // nothing.
    LRESULT i = SendDlgItemMessageA(h, ID_LISTE, LB_GETCARETINDEX, 0, 0);
    if (i >= 0 && static_cast<size_t>(i) < d->liste.size() && d->liste[static_cast<size_t>(i)].ordner) {
      const Eintrag e = d->liste[static_cast<size_t>(i)];
      gehe_zu(h, d, e.name == ".." ? parent_of(d->ordner) : join(d->ordner, e.name));
    }
    return;
  }
  if (text.find_first_of("*?") != std::string::npos) {
    // The text may hold several patterns, as in "*.txt;*.log". It stays in force when the user
    // moves to another folder by the list.
    d->muster = text;
    auflisten(h, d);
    SendDlgItemMessageA(h, ID_NAME, EM_SETSEL, 0, -1);
    return;
  }
  // A leading slash or backslash, or a colon as second character, makes the text a full path.
  // Otherwise it is taken relative to the current folder: "../b" typed in "/home/a" becomes
  // "/home/b".
  const bool absolut = text[0] == '/' || text[0] == '\\' || (text.size() > 1 && text[1] == ':');
  // system_path() expects text in the programs' code page, so the current folder is converted with
  // shown_path() before the two are joined.
  std::string pfad = system_path(absolut ? text : shown_path(d->ordner) + "/" + text);
  if (is_folder(pfad)) {
    SetDlgItemTextA(h, ID_NAME, "");
    // Patterns typed earlier end here, before gehe_zu() lists the new folder with those of the
    // file type.
    d->muster.clear();
    gehe_zu(h, d, pfad);
    return;
  }
  std::string name = pfad.substr(pfad.rfind('/') + 1);
  // The default extension is added only to a name without a dot, and only if no such file exists:
  // "brief" with "txt" becomes "brief.txt", but an existing "brief" is kept as typed.
  if (d->ofn->lpstrDefExt && *d->ofn->lpstrDefExt && name.find('.') == std::string::npos && !exists(pfad)) {
    name += "." + ansi_to_utf8(d->ofn->lpstrDefExt);
    pfad = join(parent_of(pfad), name);
  }
  // The literal is split because "f" is a hexadecimal digit and would otherwise be read as part of
  // the \xD6 escape. The same holds for the splits in the messages below.
  std::string titel = d->save ? "Speichern unter" : "\xD6" "ffnen";
  // Tested without regard to Flags, for opening and saving alike.
  if (!is_folder(parent_of(pfad))) {
    MessageBoxA(h, (shown_path(parent_of(pfad)) + "\nDer Pfad existiert nicht.\n\xDC" "berpr\xFC" "fen Sie den Pfad.").c_str(),
                titel.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  if (!d->save && (d->ofn->Flags & OFN_FILEMUSTEXIST) && !exists(pfad)) {
    MessageBoxA(h, (shown_path(name) + "\nDie Datei wurde nicht gefunden.\n\xDC" "berpr\xFC" "fen Sie den Dateinamen.").c_str(),
                titel.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  // "No" is the default button, so a hasty Return does not replace the file.
  if (d->save && (d->ofn->Flags & OFN_OVERWRITEPROMPT) && exists(pfad) &&
      MessageBoxA(h, (shown_path(name) + " ist bereits vorhanden.\nM\xF6" "chten Sie die Datei ersetzen?").c_str(),
                  titel.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  ergebnis(h, d, parent_of(pfad), {name});
}

// Copies the selected files' names into the edit box: one name plain, several each in quotes with
// a blank between. When only folders are selected, the text already there stays.
void liste_geaendert(HWND h, FileDlg* d) {
  std::vector<std::string> namen = gewaehlte_dateien(h, d);
  if (namen.empty()) return;
  std::string t;
  if (namen.size() == 1) {
    t = shown_path(namen[0]);
  } else {
    for (const std::string& n : namen) t += (t.empty() ? "\"" : " \"") + shown_path(n) + "\"";
  }
  SetDlgItemTextA(h, ID_NAME, t.c_str());
}

INT_PTR file_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) {
    auto* d = reinterpret_cast<FileDlg*>(lp);
    // Stored first, because every later message finds its FileDlg through the user data; until
    // then file_proc() answers FALSE.
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(d));
    for (const auto& f : d->filter) {
      std::string t = f.first;
      SendDlgItemMessageA(h, ID_TYP, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    // nFilterIndex 3 selects entry 2. Zero or an index beyond the list falls back to the first
    // entry, which exists because filter_paare() never returns an empty list.
    DWORD idx = d->ofn->nFilterIndex ? d->ofn->nFilterIndex - 1 : 0;
    if (idx >= d->filter.size()) idx = 0;
    SendDlgItemMessageA(h, ID_TYP, CB_SETCURSEL, idx, 0);
    // Follows the CB_SETCURSEL above, as the listing reads the selected type.
    auflisten(h, d);
    std::string name = d->ofn->lpstrFile ? std::string(d->ofn->lpstrFile, strnlen(d->ofn->lpstrFile, d->ofn->nMaxFile))
                                         : std::string();
    SetDlgItemTextA(h, ID_NAME, name.c_str());
    SetFocus(GetDlgItem(h, ID_NAME));
    SendDlgItemMessageA(h, ID_NAME, EM_SETSEL, 0, -1);
    // Called once the controls are filled, so the hook can change them; its lParam is the caller's
    // OPENFILENAMEA.
    if ((d->ofn->Flags & OFN_ENABLEHOOK) && d->ofn->lpfnHook)
      d->ofn->lpfnHook(h, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(d->ofn));
    // FALSE tells the dialog manager to leave the focus where SetFocus() put it.
    return FALSE;
  }
  FileDlg* d = data_of(h);
  if (!d) return FALSE;
  if (m == WM_COMMAND) {
    const int id = LOWORD(wp), code = HIWORD(wp);
    // The commands handled in this switch return at once and do not reach the hook; other ones
    // fall through to it.
    switch (id) {
      case IDOK: ok(h, d); return TRUE;
      case IDCANCEL:
        // Cancelling leaves the error at zero, which lets the caller tell it from a failure.
        set_error(0);
        EndDialog(h, 0);
        return TRUE;
      case ID_HOCH: gehe_zu(h, d, parent_of(d->ordner)); return TRUE;
      case ID_TYP:
        if (code == CBN_SELCHANGE) {
          d->muster.clear();
          auflisten(h, d);
        }
        return TRUE;
      case ID_ORDNER:
        if (code == CBN_SELCHANGE) {
          char buf[4096] = {};
          LRESULT i = SendDlgItemMessageA(h, ID_ORDNER, CB_GETCURSEL, 0, 0);
          SendDlgItemMessageA(h, ID_ORDNER, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
          gehe_zu(h, d, system_path(buf));
        }
        return TRUE;
      case ID_LISTE:
        if (code == LBN_SELCHANGE) liste_geaendert(h, d);
        if (code == LBN_DBLCLK) {
          LRESULT i = SendDlgItemMessageA(h, ID_LISTE, LB_GETCARETINDEX, 0, 0);
          if (i >= 0 && static_cast<size_t>(i) < d->liste.size()) {
            const Eintrag e = d->liste[static_cast<size_t>(i)];
            if (e.ordner) gehe_zu(h, d, e.name == ".." ? parent_of(d->ordner) : join(d->ordner, e.name));
            else ok(h, d);
          }
        }
        return TRUE;
    }
  }
  if (m != WM_INITDIALOG && (d->ofn->Flags & OFN_ENABLEHOOK) && d->ofn->lpfnHook)
    return static_cast<INT_PTR>(d->ofn->lpfnHook(h, m, wp, lp));
  return FALSE;
}

/* The filter's pairs: description and patterns, each ended by a zero byte. */
std::vector<std::pair<std::string, std::string>> filter_paare(LPCSTR f) {
  std::vector<std::pair<std::string, std::string>> out;
  // An empty description ends the list. "Text\0*.txt;*.log\0Alle\0*.*\0\0" gives two pairs, the
  // first with the patterns "*.txt;*.log".
  while (f && *f) {
    std::string desc = f;
    f += desc.size() + 1;
    std::string pat = f;
    f += pat.size() + 1;
    out.push_back({desc, pat});
    // An empty pattern may be the list's closing zero, as in "Text\0\0"; reading on would go past
    // the end of the caller's string.
    if (pat.empty()) break;
  }
  if (out.empty()) out.push_back({"Alle Dateien (*.*)", "*.*"});
  return out;
}

BOOL file_dialog(OPENFILENAMEA* o, bool save) {
  // Accepts a structure that is shorter than the full one by up to one pointer.
  if (!o || o->lStructSize < sizeof(OPENFILENAMEA) - sizeof(LPCSTR)) {
    set_error(CDERR_STRUCTSIZE);
    return FALSE;
  }
  FileDlg d{o, save, {}, filter_paare(o->lpstrFilter), {}, {}};
  std::string start = o->lpstrInitialDir && *o->lpstrInitialDir ? system_path(o->lpstrInitialDir) : system_path(".");
  if (o->lpstrFile && *o->lpstrFile) {
    std::string name = std::string(o->lpstrFile, strnlen(o->lpstrFile, o->nMaxFile));
    if (name.find_first_of("/\\") != std::string::npos) {
      std::string p = system_path(name);
      // A folder given along with the file name goes before lpstrInitialDir, provided that it
      // exists.
      if (is_folder(parent_of(p))) start = parent_of(p);
      std::string nur = p.substr(p.rfind('/') + 1);
      size_t n = std::min<size_t>(nur.size(), o->nMaxFile - 1);
      std::memcpy(o->lpstrFile, shown_path(nur).c_str(), n);
      o->lpstrFile[n] = 0;
    }
  }
  // Falls back to the current directory, so the dialog opens even with an initial folder that does
  // not exist.
  d.ordner = is_folder(start) ? start : system_path(".");
  const bool multi = o->Flags & OFN_ALLOWMULTISELECT;
  DialogTemplate t;
  t.title = o->lpstrTitle && *o->lpstrTitle ? o->lpstrTitle : save ? "Speichern unter" : "\xD6" "ffnen";
  t.cx = 280;
  t.cy = 154;
  t.items = {
      {"Static", save ? "Speichern &in:" : "Suchen &in:", -1, SS_LEFT, 7, 8, 46, 8},
      {"ComboBox", "", ID_ORDNER, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 55, 6, 163, 120},
      {"Button", "&Nach oben", ID_HOCH, BS_PUSHBUTTON | WS_TABSTOP, 222, 5, 51, 14},
      {"ListBox", "", ID_LISTE,
       LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | (multi ? LBS_EXTENDEDSEL : 0u), 7,
       24, 266, 84},
      {"Static", "Datei&name:", -1, SS_LEFT, 7, 116, 46, 8},
      {"Edit", "", ID_NAME, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 55, 114, 157, 12},
      {"Static", "Datei&typ:", -1, SS_LEFT, 7, 134, 46, 8},
      {"ComboBox", "", ID_TYP, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 55, 132, 157, 80},
      {"Button", save ? "&Speichern" : "\xD6" "&ffnen", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 218, 113, 55, 14},
      {"Button", "Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 218, 131, 55, 14},
  };
  set_error(0);
  // The template and d are locals; file_proc() uses d through the pointer until run_modal()
  // returns.
  HWND dlg = make_dialog(&t, o->hwndOwner, file_proc, reinterpret_cast<LPARAM>(&d));
  if (!dlg) {
    set_error(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  return run_modal(dlg, o->hwndOwner) == 1 ? TRUE : FALSE;
}

}  // namespace

}  // namespace dialogs

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) { return dialogs::file_dialog(ofn, false); }
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) { return dialogs::file_dialog(ofn, true); }

}  // namespace win
