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

// Builds a printer dialog as an in-memory template, runs it modally and writes the answers to the
// caller's PrintChoice only once OK has passed its checks. PrintDialog fetches the printers
// through the replaceable printer_listing and keeps them in a PrintDlg on its stack, which
// print_proc reaches through the window's user data. print_dialog_for wraps this for PRINTDLGA
// callers: it fills a PrintChoice from the structure, calls PrintDialog and copies the result
// back. register_print_dialog connects both ends; before it runs, the list is empty and
// PrintDialog answers with a notice.
enum : int { ID_DRUCKER = 1139, ID_ANSCHLUSS = 1140, ID_EXEMPLARE = 1154, ID_HOCH = 1056, ID_QUER = 1057,
             ID_ALLE = 1058, ID_SEITEN = 1059, ID_VON = 1152, ID_BIS = 1153 };

// PrintDialog calls printer_listing.printers without a null test, so the default has to be a real
// function that returns an empty list.
std::vector<PrinterEntry> no_printers() { return {}; }

// Lives on PrintDialog's stack for the whole modal run. The order of drucker is the order of the
// combo box entries, which has no sort style, so a selection index is also an index into the
// vector.
struct PrintDlg {
  PrintChoice* wahl;
  std::vector<PrinterEntry> drucker;
  int min_page, max_page;
};

// Null until WM_INITDIALOG has stored the pointer. Earlier messages, such as the WM_SETFONT from
// make_dialog, therefore leave print_proc with FALSE.
PrintDlg* data_of(HWND h) { return reinterpret_cast<PrintDlg*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

// Without a selection CB_GETCURSEL answers a negative value; the port field is then emptied
// instead of indexing the vector.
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
      // An empty printer name selects the entry marked as default, any other name the entry that
      // equals it exactly. If nothing matches, index 0 stays selected.
      if (d->wahl->printer.empty() ? d->drucker[i].is_default : d->drucker[i].name == d->wahl->printer)
        wahl = static_cast<int>(i);
    }
    SendDlgItemMessageA(h, ID_DRUCKER, CB_SETCURSEL, static_cast<WPARAM>(wahl), 0);
    anschluss_zeigen(h, d);
    SetDlgItemInt(h, ID_EXEMPLARE, static_cast<UINT>(std::clamp(d->wahl->copies, 1, 999)), FALSE);
    if (d->max_page > 0) {
      // CheckRadioButton clears every button in the id range, so the two ids of a pair must stay
      // adjacent: 1058 and 1059 here, 1056 and 1057 for the orientation.
      CheckRadioButton(h, ID_ALLE, ID_SEITEN, d->wahl->all_pages ? ID_ALLE : ID_SEITEN);
      SetDlgItemInt(h, ID_VON, static_cast<UINT>(std::max(d->wahl->from_page, d->min_page)), FALSE);
      // Raised to min_page first, then cut to max_page: with pages 1 to 9, a proposed 0 shows 1
      // and a proposed 50 shows 9.
      SetDlgItemInt(h, ID_BIS, static_cast<UINT>(std::min(std::max(d->wahl->to_page, d->min_page), d->max_page)), FALSE);
    }
    CheckRadioButton(h, ID_HOCH, ID_QUER, d->wahl->orientation == DMORIENT_LANDSCAPE ? ID_QUER : ID_HOCH);
    // Called last, so the callback sees the fields already filled and its own changes are not
    // overwritten.
    if (d->wahl->on_init) d->wahl->on_init(h, d->wahl->init_data);
    return TRUE;
  }
  PrintDlg* d = data_of(h);
  if (!d || m != WM_COMMAND) return FALSE;
  switch (LOWORD(wp)) {
    case ID_DRUCKER:
      if (HIWORD(wp) == CBN_SELCHANGE) anschluss_zeigen(h, d);
      return TRUE;
    // DefDlgProcA turns WM_CLOSE into this command too. The result 0 becomes FALSE in PrintDialog,
    // and the caller's choice is left as it was.
    case IDCANCEL: EndDialog(h, 0); return TRUE;
    case IDOK: {
      BOOL ok = FALSE;
      int n = static_cast<int>(GetDlgItemInt(h, ID_EXEMPLARE, &ok, FALSE));
      // ok is FALSE for an empty field. A huge entry such as 4000000000 turns negative in the cast
      // and fails n < 1.
      if (!ok || n < 1 || n > 999) {
        MessageBoxA(h, "Die Anzahl der Exemplare muss zwischen 1 und 999 liegen.", "Drucken", MB_OK | MB_ICONWARNING);
        return TRUE;
      }
      // Works on a copy, because the checks below can still return and leave the dialog open; the
      // caller's structure is written in one step at the end.
      PrintChoice c = *d->wahl;
      c.copies = n;
      c.orientation = IsDlgButtonChecked(h, ID_QUER) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      if (d->max_page > 0) {
        c.all_pages = IsDlgButtonChecked(h, ID_ALLE) == BST_CHECKED;
        if (!c.all_pages) {
          BOOL a = FALSE, b = FALSE;
          int von = static_cast<int>(GetDlgItemInt(h, ID_VON, &a, FALSE));
          int bis = static_cast<int>(GetDlgItemInt(h, ID_BIS, &b, FALSE));
          // As von may not exceed bis, one lower and one upper bound cover both values. With pages
          // 1 to 9, 3 to 5 passes, while 5 to 3, 0 to 4 and 8 to 10 are refused.
          if (!a || !b || von < d->min_page || bis > d->max_page || von > bis) {
            // The hex escape ends by itself, because the s after it is not a hex digit.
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

PrinterListing printer_listing_defaults() { return {no_printers}; }

// A replaceable global: register_print_dialog puts the system's printers in, and the tests put in
// their own list and restore the defaults afterwards.
PrinterListing printer_listing = printer_listing_defaults();

// TRUE only after OK. A cancel and an empty printer list both give FALSE with error 0; a dialog
// that cannot be made gives FALSE with CDERR_DIALOGFAILURE. A max_page of 0 or less leaves out the
// page range controls and their checks.
BOOL PrintDialog(HWND owner, PrintChoice* choice, int min_page, int max_page) {
  if (!choice) return FALSE;
  PrintDlg d{choice, printer_listing.printers(), min_page, max_page};
  if (d.drucker.empty()) {
    MessageBoxA(owner, "Es ist kein Drucker eingerichtet.", "Drucken", MB_OK | MB_ICONWARNING);
    set_error(0);
    return FALSE;
  }
  DialogTemplate t;
  t.title = "Drucken";
  t.cx = 240;
  const bool seiten = max_page > 0;
  // Positions are dialog units and the order is the tab order. Each label with a mnemonic stands
  // directly before its field, since Alt and the letter move on to the next control. WS_GROUP on
  // the first radio button starts its group.
  t.items = {
      {"Button", "Drucker", -1, BS_GROUPBOX, 7, 5, 226, 44},
      {"Static", "&Name:", -1, SS_LEFT, 14, 19, 32, 8},
      {"ComboBox", "", ID_DRUCKER, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 54, 17, 172, 80},
      {"Static", "Anschluss:", -1, SS_LEFT, 14, 34, 36, 8},
      {"Static", "", ID_ANSCHLUSS, SS_LEFT | SS_NOPREFIX, 54, 34, 172, 8},
      {"Static", "&Exemplare:", -1, SS_LEFT, 14, 58, 40, 8},
      {"Edit", "", ID_EXEMPLARE, ES_NUMBER | WS_BORDER | WS_TABSTOP, 58, 56, 30, 12},
      {"Button", "&Hochformat", ID_HOCH, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 104, 57, 60, 10},
      {"Button", "&Querformat", ID_QUER, BS_AUTORADIOBUTTON, 168, 57, 60, 10},
  };
  // Running top edge of the next row. Without a page range the buttons sit at 76 and the height is
  // 96; with it they sit at 76 + 46 = 122 and the height is 142.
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
  // Passing the address of the local d works because run_modal returns before this function does.
  HWND dlg = make_dialog(&t, owner, print_proc, reinterpret_cast<LPARAM>(&d));
  if (!dlg) {
    set_error(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  return run_modal(dlg, owner) == 1 ? TRUE : FALSE;
}

/* ---------------------------------------------------------------- PrintDlgA */

namespace {

struct HookCall {
  PRINTDLGA* pd;
  PRINTHOOKPROC hook;
};

// Adapts the on_init callback to a PRINTHOOKPROC. The hook is called once, with WM_INITDIALOG and
// the PRINTDLGA as lParam, and its result is not used.
void call_hook(HWND dialog, void* data) {
  auto* c = static_cast<HookCall*>(data);
  c->hook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(c->pd));
}

std::vector<PrinterEntry> printers_of_win_ini() {
  std::vector<PrinterEntry> out;
  PrinterInfo def;
  const bool has_default = default_printer(&def);
  for (const PrinterInfo& p : printer_list()) {
    PrinterEntry e;
    e.name = p.device;
    e.port = p.ports.empty() ? std::string() : p.ports[0];
    e.is_default = has_default && e.name == def.device;
    out.push_back(e);
  }
  return out;
}

/* PrintDlgA through this dialog: the proposal from the PRINTDLG (printer,
** device mode's orientation, page range), the choice back into it. */
BOOL print_dialog_for(PRINTDLGA* pd) {
  PrintChoice ch;
  if (pd->hDevNames) ch.printer = pd->hDevNames->device;
  if (!ch.printer.empty()) {
    PrinterInfo info;
    // print_proc compares names exactly, so the spelling from the list is needed for the entry to
    // be selected.
    if (find_printer(ch.printer, &info)) ch.printer = info.device; /* the name as listed */
  }
  const bool had_orientation = pd->hDevMode && (pd->hDevMode->dmFields & DM_ORIENTATION);
  if (had_orientation) ch.orientation = pd->hDevMode->dmOrientation;
  if (pd->hDevMode && (pd->hDevMode->dmFields & DM_COPIES) && pd->hDevMode->dmCopies > 0)
    ch.copies = pd->hDevMode->dmCopies;
  // A max_page of 0 means no page range; it stays so with PD_NOPAGENUMS or an nMaxPage of 0 or
  // 0xFFFF.
  int min_page = 1, max_page = 0;
  if (!(pd->Flags & PD_NOPAGENUMS) && pd->nMaxPage != 0xFFFF && pd->nMaxPage > 0) {
    min_page = std::max<int>(1, pd->nMinPage);
    max_page = pd->nMaxPage;
    ch.from_page = pd->nFromPage;
    ch.to_page = pd->nToPage;
    // A proposal that covers the whole range counts as all pages: with 1 to 9, a proposed 1 to 9
    // checks "Alles" and 2 to 9 checks "Seiten".
    ch.all_pages = pd->nFromPage <= min_page && pd->nToPage >= max_page;
  }
  PRINTHOOKPROC hook = pd->Flags & PD_PRINTSETUP ? (pd->Flags & PD_ENABLESETUPHOOK ? pd->lpfnSetupHook : nullptr)
                                                 : (pd->Flags & PD_ENABLEPRINTHOOK ? pd->lpfnPrintHook : nullptr);
  HookCall call{pd, hook};
  if (hook) {
    ch.on_init = call_hook;
    ch.init_data = &call;
  }
  const int first_orientation = ch.orientation;
  if (!PrintDialog(pd->hwndOwner, &ch, min_page, max_page)) return FALSE;
  // A device mode that carried no orientation gets one only if the user changed it.
  if (pd->hDevMode && (had_orientation || ch.orientation != first_orientation)) {
    pd->hDevMode->dmFields |= DM_ORIENTATION;
    pd->hDevMode->dmOrientation = static_cast<short>(ch.orientation);
  }
  if (pd->hDevMode) {
    pd->hDevMode->dmFields |= DM_COPIES;
    pd->hDevMode->dmCopies = static_cast<short>(ch.copies);
  }
  if (max_page > 0) {
    pd->nFromPage = static_cast<WORD>(ch.all_pages ? min_page : ch.from_page);
    pd->nToPage = static_cast<WORD>(ch.all_pages ? max_page : ch.to_page);
    if (!ch.all_pages) pd->Flags |= PD_PAGENUMS;
  }
  PrinterInfo info;
  if (!find_printer(ch.printer, &info)) {
    set_commdlg_error(PDERR_PRINTERNOTFOUND);
    return FALSE;
  }
  return print_dialog_chose(pd, info, std::string());
}

}  // namespace

void register_print_dialog() {
  printer_listing.printers = printers_of_win_ini;
  print_dialogs.print_dialog = print_dialog_for;
}

}  // namespace win
