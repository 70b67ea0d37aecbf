/*
** Dialogs of the platform layer: dialogs made from templates of our own
** format, the message box, and the common dialogs built on the standard
** controls - open and save a file, browse for a folder, choose a font, a
** colour or a printer.
**
** A dialog is a top-level window of the class "#32770" whose children are
** the template's controls; its procedure (DLGPROC) sees WM_INITDIALOG and
** the controls' notifications, the dialog manager of platform/controls.h
** works its keys. DialogBoxIndirectParam runs it modally: the owner is
** disabled and the dialog's own message loop runs (timers and painting of
** every window go on) until EndDialog.
**
** Guarantees:
**   - Texts are code page 1252. Paths in the common dialogs are the
**     system's paths ("/" separated); a drive letter ("C:") is ignored and
**     "\" counts as a separator in the paths handed in.
**   - The common dialogs look and answer as the original's do in the parts
**     that the run time uses: the structures, flags and error codes below
**     keep their names and values; hooks get WM_INITDIALOG with the
**     structure in lParam once the dialog exists.
**   - Every control of a dialog is a standard control, so the automation
**     dump lists it and scripts work it with keys and clicks.
** Not guaranteed:
**   - Templates from resources (only the in-memory format below), custom
**     templates of the common dialogs, network places and drives.
*/
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/print.h"

namespace win {

typedef LONG_PTR INT_PTR;

/* ---------------------------------------------------------------- dialogs from templates */

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

constexpr DWORD DS_3DLOOK = 0x4, DS_SETFONT = 0x40, DS_MODALFRAME = 0x80, DS_CENTER = 0x800;
/* GetWindowLongPtr of a dialog: the result of a message (DefDlgProc). */
constexpr int DWLP_MSGRESULT = 0;

/* One control: its class ("Button", "Edit", "Static", "ListBox",
** "ComboBox", "ScrollBar" or a class of the program), text, id, style
** (WS_CHILD and WS_VISIBLE are added) and place in dialog units. */
struct DialogItem {
  const char* cls;
  const char* text;
  int id;
  DWORD style;
  short x, y, cx, cy;
  DWORD exstyle = 0;
};
/* A dialog: caption, style (the window's; WS_POPUP | WS_CAPTION |
** WS_SYSMENU and a dialog frame when 0), client size in dialog units of
** its font, the controls in tab order, and the font. It is centred on its
** owner (on the screen without one) unless x, y (dialog units from the
** owner's client area) are given with DS_CENTER off and has_position set. */
struct DialogTemplate {
  std::string title;
  DWORD style = 0;
  short cx = 0, cy = 0;
  std::vector<DialogItem> items;
  const char* font = "MS Sans Serif";
  int point_size = 8;
  bool has_position = false;
  short x = 0, y = 0;
};

INT_PTR DialogBoxIndirectParamA(HINSTANCE inst, const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM init);
HWND CreateDialogIndirectParamA(HINSTANCE inst, const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM init);
/* Ends a modal dialog with the result (DialogBox returns it). */
BOOL EndDialog(HWND dlg, INT_PTR result);
LRESULT DefDlgProcA(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* Moves a top-level window to the middle of its owner (of the screen
** without one), raised by dy pixels. */
void center_window(HWND w, int dy = 0);

/* The message box: the text with an icon and buttons "OK", "Abbrechen",
** "&Ja", "&Nein", "&Wiederholen", "&Ignorieren"; returns IDOK ... IDNO. */
constexpr UINT MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
               MB_ICONERROR = 0x10, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40, MB_DEFBUTTON2 = 0x100,
               MB_DEFBUTTON3 = 0x200, MB_APPLMODAL = 0, MB_TASKMODAL = 0x2000;
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

/* ---------------------------------------------------------------- common dialogs: errors */

/* The reason the last common dialog returned FALSE; 0 when the user
** cancelled. */
DWORD CommDlgExtendedError();
constexpr DWORD CDERR_STRUCTSIZE = 0x0001, CDERR_INITIALIZATION = 0x0002, CDERR_NOTEMPLATE = 0x0003,
                CDERR_DIALOGFAILURE = 0xFFFF, FNERR_SUBCLASSFAILURE = 0x3001, FNERR_INVALIDFILENAME = 0x3002,
                FNERR_BUFFERTOOSMALL = 0x3003, FNERR_FILENAMECODES = 0x3000, CFERR_NOFONTS = 0x2001;

/* ---------------------------------------------------------------- open and save a file */

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter; /* description \0 pattern \0 ... \0; patterns ";" separated */
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex; /* 1-based */
  LPSTR lpstrFile;    /* in: the name proposed; out: the choice */
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                OFN_ENABLEHOOK = 0x20, OFN_ALLOWMULTISELECT = 0x200, OFN_PATHMUSTEXIST = 0x800,
                OFN_FILEMUSTEXIST = 0x1000, OFN_EXPLORER = 0x80000, OFN_ENABLESIZING = 0x800000;
/* The chosen path (with OFN_ALLOWMULTISELECT and several files: the
** folder, then each name, each ended by a zero byte, and one more) goes
** into lpstrFile; FNERR_BUFFERTOOSMALL when nMaxFile is too small for it. */
BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn);

/* ---------------------------------------------------------------- browse for a folder */

struct ITEMIDLIST; /* a folder as the browser returns it; freed with CoTaskMemFree */
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef int (*BFFCALLBACK)(HWND, UINT, LPARAM, LPARAM);
struct BROWSEINFOA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName; /* MAX_PATH bytes: the chosen folder's own name */
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
constexpr int MAX_PATH = 260;
constexpr UINT BIF_RETURNONLYFSDIRS = 0x1, BIF_STATUSTEXT = 0x4, BIF_EDITBOX = 0x10, BIF_NEWDIALOGSTYLE = 0x40;
/* Callback messages (lParam of BFFM_SELCHANGED: the folder) and the
** messages the callback may send to the browser (lParam a path text). */
constexpr UINT BFFM_INITIALIZED = 1, BFFM_SELCHANGED = 2;
constexpr UINT BFFM_SETSTATUSTEXTA = WM_USER + 100, BFFM_ENABLEOK = WM_USER + 101, BFFM_SETSELECTIONA = WM_USER + 102;
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* bi);
/* The path of a folder into out (MAX_PATH bytes); FALSE when it does not
** fit. The Ex form takes the buffer's size. */
BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR out);
BOOL SHGetPathFromIDListEx(LPCITEMIDLIST pidl, LPSTR out, DWORD size, int flags);
void CoTaskMemFree(void* p);

/* ---------------------------------------------------------------- choose a font */

typedef UINT_PTR (*LPCFHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSEFONTA {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC; /* the printer's context with CF_PRINTERFONTS */
  LOGFONTA* lpLogFont;
  INT iPointSize; /* tenths of a point */
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  LPCFHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle; /* LF_FACESIZE bytes with CF_USESTYLE */
  WORD nFontType;
  INT nSizeMin;
  INT nSizeMax;
};
constexpr DWORD CF_SCREENFONTS = 0x1, CF_PRINTERFONTS = 0x2, CF_BOTH = 0x3, CF_ENABLEHOOK = 0x8,
                CF_INITTOLOGFONTSTRUCT = 0x40, CF_USESTYLE = 0x80, CF_LIMITSIZE = 0x2000, CF_FORCEFONTEXIST = 0x10000,
                CF_NOFACESEL = 0x80000, CF_NOSTYLESEL = 0x100000, CF_NOSIZESEL = 0x200000;
BOOL ChooseFontA(CHOOSEFONTA* cf);

/* ---------------------------------------------------------------- choose a colour */

typedef UINT_PTR (*LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSECOLORA {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors; /* 16 colours, changed when the user adds one */
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
constexpr DWORD CC_RGBINIT = 0x1, CC_FULLOPEN = 0x2, CC_PREVENTFULLOPEN = 0x4, CC_ENABLEHOOK = 0x10;
BOOL ChooseColorA(CHOOSECOLORA* cc);

/* ---------------------------------------------------------------- choose a printer */

/* The printers that the printer dialog offers: those of win.ini once
** register_print_dialog ran; the stand-in offers none (PrintDialog then
** says so and returns FALSE). Tests put in lists of their own and put back
** printer_listing_defaults(). */
struct PrinterEntry {
  std::string name; /* code page 1252 */
  std::string port; /* where its output goes, shown beside the name */
  bool is_default = false;
};
struct PrinterListing {
  std::vector<PrinterEntry> (*printers)();
};
extern PrinterListing printer_listing;
PrinterListing printer_listing_defaults();

/* What the user chose in the printer dialog "Drucken": the printer by name,
** the number of copies (1..999) and the pages (all, or from..to when the
** caller allows page ranges). In: the proposal (an empty printer: the
** default one). */
struct PrintChoice {
  std::string printer;
  int copies = 1;
  bool all_pages = true;
  int from_page = 1, to_page = 1;
  int orientation = DMORIENT_PORTRAIT; /* in/out: "&Hochformat" (1056) or "&Querformat" (1057) */
  /* Called with the dialog once it exists (the caller's hook), or none. */
  void (*on_init)(HWND dialog, void* data) = nullptr;
  void* init_data = nullptr;
};
/* min_page..max_page: the page range offered (max_page 0: no page range).
** TRUE when the user chose OK. */
BOOL PrintDialog(HWND owner, PrintChoice* choice, int min_page = 1, int max_page = 0);
/* The dialog layer's registration: makes this dialog the one that
** PrintDlgA shows (platform/print.h), with the printer list of win.ini; the
** PRINTDLG's print or set-up hook gets WM_INITDIALOG with the PRINTDLG once
** the dialog exists. */
void register_print_dialog();

}  // namespace win
