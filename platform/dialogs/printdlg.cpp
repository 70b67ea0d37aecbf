/*
** Choosing a printer ("Drucken"): the printers that the printing layer
** lists (name and port), the number of copies and, when the caller offers
** a page range, all pages or pages from..to.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs_internal.h"

namespace win {
namespace dialogs {

namespace {

enum : int { ID_DRUCKER = 1139, ID_ANSCHLUSS = 1140, ID_EXEMPLARE = 1154, ID_ALLE = 1056, ID_SEITEN = 1058,
             ID_VON = 1152, ID_BIS = 1153 };

PrinterLister g_lister = nullptr;

struct PrintDlg {
  PrintChoice* wahl;
  std::vector<PrinterEntry> drucker;
  int min_page, max_page;
};

PrintDlg* data_of(HWND h) { return reinterpret_cast<PrintDlg*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

void anschluss_zeigen(HWND h, PrintDlg* d) {
  LRESULT i = SendDlgItemMessageA(h, ID_DRUCKER, CB_GETCURSEL, 0, 0);
  std::string t = i >= 0 && static_cast<size_t>(i) < d->drucker.size() ? d->drucker[static_cast<size_t>(i)].port : "";
  SetDlgItemTextA(h, ID_ANSCHLUSS, t.c_str());
}

INT_PTR print_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) {
    auto* d = reinterpret_cast<PrintDlg*>(lp);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(d));
    int wahl = 0;
    for (size_t i = 0; i < d->drucker.size(); ++i) {
      SendDlgItemMessageA(h, ID_DRUCKER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d->drucker[i].name.c_str()));
      if (d->wahl->printer.empty() ? d->drucker[i].is_default : d->drucker[i].name == d->wahl->printer)
        wahl = static_cast<int>(i);
    }
    SendDlgItemMessageA(h, ID_DRUCKER, CB_SETCURSEL, static_cast<WPARAM>(wahl), 0);
    anschluss_zeigen(h, d);
    SetDlgItemInt(h, ID_EXEMPLARE, static_cast<UINT>(std::clamp(d->wahl->copies, 1, 999)), FALSE);
    if (d->max_page > 0) {
      CheckRadioButton(h, ID_ALLE, ID_SEITEN, d->wahl->all_pages ? ID_ALLE : ID_SEITEN);
      SetDlgItemInt(h, ID_VON, static_cast<UINT>(std::max(d->wahl->from_page, d->min_page)), FALSE);
      SetDlgItemInt(h, ID_BIS, static_cast<UINT>(std::min(std::max(d->wahl->to_page, d->min_page), d->max_page)), FALSE);
    }
    return TRUE;
  }
  PrintDlg* d = data_of(h);
  if (!d || m != WM_COMMAND) return FALSE;
  switch (LOWORD(wp)) {
    case ID_DRUCKER:
      if (HIWORD(wp) == CBN_SELCHANGE) anschluss_zeigen(h, d);
      return TRUE;
    case IDCANCEL: EndDialog(h, 0); return TRUE;
    case IDOK: {
      BOOL ok = FALSE;
      int n = static_cast<int>(GetDlgItemInt(h, ID_EXEMPLARE, &ok, FALSE));
      if (!ok || n < 1 || n > 999) {
        MessageBoxA(h, "Die Anzahl der Exemplare muss zwischen 1 und 999 liegen.", "Drucken", MB_OK | MB_ICONWARNING);
        return TRUE;
      }
      PrintChoice c = *d->wahl;
      c.copies = n;
      if (d->max_page > 0) {
        c.all_pages = IsDlgButtonChecked(h, ID_ALLE) == BST_CHECKED;
        if (!c.all_pages) {
          BOOL a = FALSE, b = FALSE;
          int von = static_cast<int>(GetDlgItemInt(h, ID_VON, &a, FALSE));
          int bis = static_cast<int>(GetDlgItemInt(h, ID_BIS, &b, FALSE));
          if (!a || !b || von < d->min_page || bis > d->max_page || von > bis) {
            std::string t = "Die Seiten m\xFCssen zwischen " + std::to_string(d->min_page) + " und " +
                            std::to_string(d->max_page) + " liegen.";
            MessageBoxA(h, t.c_str(), "Drucken", MB_OK | MB_ICONWARNING);
            return TRUE;
          }
          c.from_page = von;
          c.to_page = bis;
        }
      }
      LRESULT i = SendDlgItemMessageA(h, ID_DRUCKER, CB_GETCURSEL, 0, 0);
      if (i < 0 || static_cast<size_t>(i) >= d->drucker.size()) return TRUE;
      c.printer = d->drucker[static_cast<size_t>(i)].name;
      *d->wahl = c;
      EndDialog(h, 1);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

}  // namespace dialogs

using namespace dialogs;

void set_printer_lister(PrinterLister fn) { g_lister = fn; }

BOOL PrintDialog(HWND owner, PrintChoice* choice, int min_page, int max_page) {
  if (!choice) return FALSE;
  PrintDlg d{choice, g_lister ? g_lister() : std::vector<PrinterEntry>{}, min_page, max_page};
  if (d.drucker.empty()) {
    MessageBoxA(owner, "Es ist kein Drucker eingerichtet.", "Drucken", MB_OK | MB_ICONWARNING);
    set_error(0);
    return FALSE;
  }
  DialogTemplate t;
  t.title = "Drucken";
  t.cx = 240;
  const bool seiten = max_page > 0;
  t.items = {
      {"Button", "Drucker", -1, BS_GROUPBOX, 7, 5, 226, 44},
      {"Static", "&Name:", -1, SS_LEFT, 14, 19, 32, 8},
      {"ComboBox", "", ID_DRUCKER, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 50, 17, 176, 80},
      {"Static", "Anschluss:", -1, SS_LEFT, 14, 34, 36, 8},
      {"Static", "", ID_ANSCHLUSS, SS_LEFT | SS_NOPREFIX, 50, 34, 176, 8},
      {"Static", "&Exemplare:", -1, SS_LEFT, 14, 58, 40, 8},
      {"Edit", "", ID_EXEMPLARE, ES_NUMBER | WS_BORDER | WS_TABSTOP, 58, 56, 30, 12},
  };
  short y = 76;
  if (seiten) {
    t.items.push_back({"Button", "Druckbereich", -1, BS_GROUPBOX, 7, y, 226, 40});
    t.items.push_back({"Button", "&Alles", ID_ALLE, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 14, static_cast<short>(y + 11), 60, 10});
    t.items.push_back({"Button", "&Seiten", ID_SEITEN, BS_AUTORADIOBUTTON, 14, static_cast<short>(y + 25), 40, 10});
    t.items.push_back({"Static", "&von:", -1, SS_RIGHT, 56, static_cast<short>(y + 26), 18, 8});
    t.items.push_back({"Edit", "", ID_VON, ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP, 77, static_cast<short>(y + 24), 30, 12});
    t.items.push_back({"Static", "&bis:", -1, SS_RIGHT, 110, static_cast<short>(y + 26), 18, 8});
    t.items.push_back({"Edit", "", ID_BIS, ES_NUMBER | WS_BORDER | WS_TABSTOP, 131, static_cast<short>(y + 24), 30, 12});
    y = static_cast<short>(y + 46);
  }
  t.items.push_back({"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 126, y, 50, 14});
  t.items.push_back({"Button", "Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 183, y, 50, 14});
  t.cy = static_cast<short>(y + 20);
  set_error(0);
  HWND dlg = make_dialog(&t, owner, print_proc, reinterpret_cast<LPARAM>(&d));
  if (!dlg) {
    set_error(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  return run_modal(dlg, owner) == 1 ? TRUE : FALSE;
}

}  // namespace win
