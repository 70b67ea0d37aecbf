/*
** Browsing for a folder ("Ordner suchen"): the folder being looked at, its
** sub-folders in a list ("[..]" goes up, a double click or Return goes in),
** an edit box with the folder's path (BIF_EDITBOX) and a status text that
** the caller's callback may set. The chosen folder comes back as an
** ITEMIDLIST that holds its path.
*/
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/kernel.h"

namespace win {

// Lets the user pick a folder and hands it back as a heap-allocated ITEMIDLIST.
// SHBrowseForFolderA() builds the template and runs folder_proc(), with a FolderDlg on its stack
// as the shared state. Entering a folder goes through auflisten(), and both that and a mere
// selection end in melden(), which records the choice and tells the caller's callback. The
// callback can steer the dialog with BFFM_ messages. The result is turned into text by the
// SHGetPathFromIDList functions and has to be released with CoTaskMemFree().
struct ITEMIDLIST {
  std::string path;  /* system path */
};

namespace dialogs {

namespace {

enum : int { ID_TITEL = 14145, ID_STATUS = 14146, ID_LISTE = 14147, ID_PFAD = 14148, ID_PFAD_TEXT = 14149 };

// Two folders are kept apart: ordner is the one whose content is listed, gewaehlt the one that OK
// returns. With "/home" listed and "a" highlighted, gewaehlt is "/home/a".
struct FolderDlg {
  BROWSEINFOA* bi;
  std::string ordner;
  // In the order of the list box lines, so a list index can be used here directly.
  std::vector<std::string> namen;  /* list entries: ".." or a sub-folder */
  std::string gewaehlt;            /* the folder the selection stands for */
};

FolderDlg* data_of(HWND h) { return reinterpret_cast<FolderDlg*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

// Makes a folder the current choice, then updates the edit box and informs the callback, in that
// order.
void melden(HWND h, FolderDlg* d, const std::string& ordner) {
  d->gewaehlt = ordner;
  if (d->bi->ulFlags & BIF_EDITBOX) SetDlgItemTextA(h, ID_PFAD, shown_path(ordner).c_str());
  if (d->bi->lpfn) {
    // Lives only for the length of the call, so the callback must copy the path if it wants to
    // keep it.
    ITEMIDLIST id{ordner};
    d->bi->lpfn(h, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&id), d->bi->lParam);
  }
}

// Lists a folder and makes that folder itself the choice, as no line is selected after a refill.
// OK directly after a double click therefore returns the folder just entered.
void auflisten(HWND h, FolderDlg* d, const std::string& ordner) {
  d->ordner = ordner;
  d->namen.clear();
  std::vector<std::string> ordnerliste, dateien;
  list_folder(ordner, &ordnerliste, &dateien);
  // Takes index 0 when present; the root has nothing above it and goes without.
  if (ordner != "/") d->namen.push_back("..");
  for (const std::string& o : ordnerliste) d->namen.push_back(o);
  HWND lb = GetDlgItem(h, ID_LISTE);
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  for (const std::string& n : d->namen)
    SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folder_entry(shown_path(n)).c_str()));
  SetDlgItemTextA(h, ID_PFAD_TEXT, shown_path(ordner).c_str());
  melden(h, d, ordner);
}

// Translates a list index into a full path. An index out of range, such as the -1 for "nothing
// selected", gives the listed folder. The result is a string of its own, which auflisten() needs:
// it clears namen while its argument is still in use.
std::string eintrag_ordner(FolderDlg* d, LRESULT i) {
  if (i < 0 || static_cast<size_t>(i) >= d->namen.size()) return d->ordner;
  const std::string& n = d->namen[static_cast<size_t>(i)];
  return n == ".." ? parent_of(d->ordner) : join(d->ordner, n);
}

INT_PTR folder_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) {
    auto* d = reinterpret_cast<FolderDlg*>(lp);
    // Must precede the callbacks below: a BFFM_ message sent from within one is answered only when
    // the user data is set.
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(d));
    auflisten(h, d, d->ordner);
    // Comes after the first listing, so a BFFM_SETSELECTIONA sent in reply replaces a finished
    // list.
    if (d->bi->lpfn) d->bi->lpfn(h, BFFM_INITIALIZED, 0, d->bi->lParam);
    SetFocus(GetDlgItem(h, ID_LISTE));
    return FALSE;
  }
  FolderDlg* d = data_of(h);
  if (!d) return FALSE;
  switch (m) {
    case BFFM_SETSTATUSTEXTA:
      SetDlgItemTextA(h, ID_STATUS, reinterpret_cast<LPCSTR>(lp));
      return TRUE;
    case BFFM_ENABLEOK:
      EnableWindow(GetDlgItem(h, IDOK), lp != 0);
      return TRUE;
    case BFFM_SETSELECTIONA:
      if (lp) {
        // wp tells the two forms of lp apart: nonzero means a path as text, zero an ITEMIDLIST. A
        // path that is no folder is ignored without a message.
        std::string p = wp ? system_path(reinterpret_cast<LPCSTR>(lp))
                           : reinterpret_cast<const ITEMIDLIST*>(lp)->path;
        if (is_folder(p)) auflisten(h, d, p);
      }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wp), code = HIWORD(wp);
      if (id == IDCANCEL) {
        EndDialog(h, 0);
        return TRUE;
      }
      if (id == IDOK) {
        // The selection is the default; text in the edit box replaces it, while an empty box
        // leaves it in force.
        std::string p = d->gewaehlt;
        if (d->bi->ulFlags & BIF_EDITBOX) {
          char buf[4096] = {};
          GetDlgItemTextA(h, ID_PFAD, buf, sizeof buf);
          std::string t = buf;
          while (!t.empty() && t.back() == ' ') t.pop_back();
          if (!t.empty()) {
            // The same rule as in the file dialog: text that is not a full path is taken relative
            // to the listed folder, so "b" with "/home" listed means "/home/b".
            const bool absolut = t[0] == '/' || t[0] == '\\' || (t.size() > 1 && t[1] == ':');
            p = system_path(absolut ? t : shown_path(d->ordner) + "/" + t);
          }
        }
        // A bad path keeps the dialog open, so the user can correct it.
        if (!is_folder(p)) {
          MessageBoxA(h, (shown_path(p) + "\nDieser Ordner existiert nicht.").c_str(), "Ordner suchen",
                      MB_OK | MB_ICONWARNING);
          return TRUE;
        }
        // SHBrowseForFolderA() reads the choice from here after the dialog has ended.
        d->gewaehlt = p;
        EndDialog(h, 1);
        return TRUE;
      }
      if (id == ID_LISTE && code == LBN_SELCHANGE)
        melden(h, d, eintrag_ordner(d, SendDlgItemMessageA(h, ID_LISTE, LB_GETCURSEL, 0, 0)));
      if (id == ID_LISTE && code == LBN_DBLCLK)
        auflisten(h, d, eintrag_ordner(d, SendDlgItemMessageA(h, ID_LISTE, LB_GETCURSEL, 0, 0)));
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

}  // namespace dialogs

using namespace dialogs;

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* bi) {
  if (!bi) return nullptr;
  // pidlRoot sets only the place to start from; ".." still leads above it.
  FolderDlg d{bi, bi->pidlRoot ? bi->pidlRoot->path : system_path("."), {}, {}};
  if (!is_folder(d.ordner)) d.ordner = "/";
  const bool edit = bi->ulFlags & BIF_EDITBOX, status = bi->ulFlags & BIF_STATUSTEXT;
  DialogTemplate t;
  t.title = "Ordner suchen";
  t.cx = 220;
  // Runs down the dialog as controls are added. Without options the path line is at 24, the list
  // at 34, the buttons at 134 and the height is 154. The status line adds 10, the edit box 18.
  short y = 6;
  t.items.push_back({"Static", bi->lpszTitle ? bi->lpszTitle : "", ID_TITEL, SS_LEFT | SS_NOPREFIX, 7, y, 206, 16});
  y = static_cast<short>(y + 18);
  if (status) {
    t.items.push_back({"Static", "", ID_STATUS, SS_LEFT | SS_NOPREFIX, 7, y, 206, 8});
    y = static_cast<short>(y + 10);
  }
  t.items.push_back({"Static", "", ID_PFAD_TEXT, SS_LEFT | SS_NOPREFIX, 7, y, 206, 8});
  y = static_cast<short>(y + 10);
  t.items.push_back({"ListBox", "", ID_LISTE, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                     7, y, 206, 96});
  y = static_cast<short>(y + 100);
  if (edit) {
    t.items.push_back({"Static", "&Ordner:", -1, SS_LEFT, 7, static_cast<short>(y + 2), 30, 8});
    t.items.push_back({"Edit", "", ID_PFAD, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 40, y, 173, 12});
    y = static_cast<short>(y + 18);
  }
  t.items.push_back({"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 104, y, 52, 14});
  t.items.push_back({"Button", "Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 161, y, 52, 14});
  t.cy = static_cast<short>(y + 20);
  HWND dlg = make_dialog(&t, bi->hwndOwner, folder_proc, reinterpret_cast<LPARAM>(&d));
  // Null stands for both a cancelled dialog and one that could not be created.
  if (!dlg || run_modal(dlg, bi->hwndOwner) != 1) return nullptr;
  if (bi->pszDisplayName) {
    // Only the last part of the path: "/home/a/Bilder" gives "Bilder". The root is handled apart
    // because nothing follows its slash.
    std::string n = d.gewaehlt == "/" ? "/" : shown_path(d.gewaehlt.substr(d.gewaehlt.rfind('/') + 1));
    // The caller's buffer must hold MAX_PATH bytes; a longer name is cut.
    size_t k = std::min<size_t>(n.size(), MAX_PATH - 1);
    std::memcpy(bi->pszDisplayName, n.data(), k);
    bi->pszDisplayName[k] = 0;
  }
  // Ownership passes to the caller.
  return new ITEMIDLIST{d.gewaehlt};
}

// Never cuts a path: if it does not fit, out becomes empty and the result is FALSE. size includes
// the closing zero, so "/home/a" with its 7 characters needs 8.
BOOL SHGetPathFromIDListEx(LPCITEMIDLIST pidl, LPSTR out, DWORD size, int) {
  if (!pidl || !out || size == 0) return FALSE;
  std::string p = shown_path(pidl->path);
  if (p.size() + 1 > size) {
    out[0] = 0;
    return FALSE;
  }
  std::memcpy(out, p.c_str(), p.size() + 1);
  return TRUE;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR out) { return SHGetPathFromIDListEx(pidl, out, MAX_PATH, 0); }

// Deletes the pointer as an ITEMIDLIST, so it may only be given what SHBrowseForFolderA()
// returned. Null does nothing.
void CoTaskMemFree(void* p) { delete static_cast<ITEMIDLIST*>(p); }

}  // namespace win
