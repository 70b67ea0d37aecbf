/*
** Printers of the platform layer: the printer list, the spooler for raw
** output, printer device contexts drawn with Cairo, and the print dialog's
** entry point, in the vocabulary of the classic Windows spooler and GDI.
**
** The printer list is win.ini in the settings folder (ZOLM_WINDIR; a
** system without any printer set up has the PDF printer kUnsetUpPdfPrinter):
**     [windows]  device=<name>,<driver>,<port>          the default printer
**     [devices]  <name>=<driver>,<port>[,<port>...]     every printer
**     [margins]  <name>=<millimetres>                   a drawing printer's
**                                                       unprintable margin
** A printer's port says where its jobs go: "lp:" or "lp:<queue>" (or the
** driver "cups" with the queue as port) hands a job to `lp`; any other port
** is a file. Raw jobs (WritePrinter) are appended to a file port with their
** bytes unchanged and go through `lp -o raw`; a drawn document goes as PDF
** through `lp`, or becomes the file of a file port, replacing it. The
** driver "png" makes a file printer that writes each drawn page as a PNG
** picture: the port "/d/seite.png" gives "/d/seite-1.png", "/d/seite-2.png".
**
** Guarantees:
**   - Printer contexts are ordinary device contexts (platform/gdi.h): text,
**     lines, shapes and bitmaps draw as on a window, in dots of the
**     printer's resolution (PDF 600 dpi, PNG 150 dpi), on A4 paper in the
**     orientation of the device mode. As on a real printer they draw on
**     the printable area only, which the printer's unprintable margin
**     leaves on every side of the sheet (pdf 5 mm unless [margins] says
**     otherwise, png none): device (0, 0) is its top left corner, and the
**     device capabilities report its size and offsets. Text in a PDF stays
**     text (pdftotext reads it back).
**   - Spool files come from mkstemp and are removed when the job ends.
**   - A job that cannot be written or delivered fails: EndDocPrinter,
**     EndDoc and EndPage return a failure with the platform's error number
**     (win::last_error), never success.
** Not guaranteed:
**   - Paper sizes other than A4, collation, printer status. A device context
**     prints each page once: the print dialog hands the number of copies
**     back in the device mode (dmCopies, DM_COPIES) for the caller to print
**     the document that many times.
*/
#pragma once

#include <string>
#include <vector>

#include "platform/gdi.h"

namespace win {

/* ---------------------------------------------------------------- the printer list */

struct PrinterInfo {
  std::string device;             /* the printer's name */
  std::string driver;
  std::vector<std::string> ports; /* the first is where its jobs go */
};

/* Where a system without any printer set up prints: the PDF printer of
** that name, the default printer, answering to LPT1:, whose documents go to
** the file of that name in the program's current folder. */
inline constexpr const char* kUnsetUpPdfPrinter = "PDF";
inline constexpr const char* kUnsetUpPdfFile = "zolm.pdf";

/* The default printer ([windows] device=, exactly three parts); false when
** there is none. Without any printer set up: the PDF printer above. */
bool default_printer(PrinterInfo* out);
/* Every printer of [devices], in file order (at most 99). Without any
** printer set up: the PDF printer above alone. */
std::vector<PrinterInfo> printer_list();
/* The file in which printers are set up (win.ini of the settings folder,
** native path); empty when the settings folder is not used. */
std::string printer_settings_file();
/* The printer of that name (compared without case); false when unknown. */
bool find_printer(const std::string& device, PrinterInfo* out);
/* Whether a port hands its jobs to `lp` ("lp:<queue>" or the driver cups)
** while lp is not installed: its jobs could not be delivered. */
bool queue_missing(const std::string& driver, const std::string& port);
/* Why the last job that failed could not be delivered, in the words of the
** print command (lp's own message, code page 850); empty when the job was
** delivered or the error number (win::last_error) says all. */
std::string delivery_failure();

/* ---------------------------------------------------------------- device modes */

enum : DWORD { DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_COPIES = 0x100, DM_DEFAULTSOURCE = 0x200 };
enum : short { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : short { DMPAPER_A4 = 9 };
enum : short { DMBIN_AUTO = 7, DMBIN_USER = 256 };
enum : DWORD { DM_OUT_BUFFER = 2, DM_IN_BUFFER = 8 };

struct DEVMODEA {
  char dmDeviceName[32];
  WORD dmSize;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmDefaultSource;
  short dmCopies;
};

/* The names of a chosen printer, as the print dialog hands them back. */
struct DEVNAMES {
  std::string driver, device, output;
  bool is_default = false;
};

/* ---------------------------------------------------------------- the spooler */

struct HPRINTER__;
typedef HPRINTER__* HPRINTER;

struct DOC_INFO_1A {
  const char* pDocName;
  const char* pOutputFile; /* ignored */
  const char* pDatatype;   /* "RAW" */
};

/* A printer by name; false (ERR_NOENT) when the list has no such printer. */
BOOL OpenPrinterA(const char* device, HPRINTER* out, void* defaults);
BOOL ClosePrinter(HPRINTER h);
/* mode 0: the size of the device mode; with DM_OUT_BUFFER the driver's
** defaults, merged with in (DM_IN_BUFFER), go to out. Returns the size, or
** -1 for an unknown printer. */
LONG DocumentPropertiesA(HWND owner, HPRINTER h, const char* device, DEVMODEA* out,
                         const DEVMODEA* in, DWORD mode);
enum : WORD { DC_BINS = 6, DC_BINNAMES = 12 };
/* DC_BINS: the bin numbers (WORDs) into out; DC_BINNAMES: names of 24
** characters each. out null: the count only. -1 for an unknown printer.
** A CUPS queue's bins are its input slots as `lpoptions -l` lists them
** (InputSlot), numbered from DMBIN_USER; a drawn document whose device mode
** chooses one goes to `lp` with "-o InputSlot=<slot>". Every other printer
** has one bin, DMBIN_AUTO "Automatisch". */
int DeviceCapabilitiesA(const char* device, const char* port, WORD capability, char* out,
                        const DEVMODEA* dm);
/* A raw job: its number (0 on failure). */
DWORD StartDocPrinterA(HPRINTER h, DWORD level, const DOC_INFO_1A* info);
BOOL StartPagePrinter(HPRINTER h);
BOOL WritePrinter(HPRINTER h, const void* data, DWORD n, DWORD* written);
BOOL EndPagePrinter(HPRINTER h);
/* Delivers the job to the printer's port. */
BOOL EndDocPrinter(HPRINTER h);

/* ---------------------------------------------------------------- printer contexts */

struct DOCINFOA {
  int cbSize;
  const char* lpszDocName;
  const char* lpszOutput;
  const char* lpszDatatype;
  DWORD fwType;
};

/* A context on the printer device (driver and port from the list when they
** are not given); null for an unknown printer. */
HDC CreatePrinterDCA(const char* driver, const char* device, const char* port, const DEVMODEA* dm);
/* Job number (> 0), or <= 0 on failure. */
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
/* Takes the orientation of dm for the pages begun after it. */
HDC ResetDCA(HDC dc, const DEVMODEA* dm);
/* Whether dc is a printer context. */
bool is_printer_dc(HDC dc);

/* ---------------------------------------------------------------- the print dialog */

enum : DWORD {
  PD_ALLPAGES = 0, PD_SELECTION = 0x1, PD_PAGENUMS = 0x2, PD_NOSELECTION = 0x4,
  PD_NOPAGENUMS = 0x8, PD_PRINTSETUP = 0x40, PD_RETURNDC = 0x100,
  PD_ENABLEPRINTHOOK = 0x1000, PD_ENABLESETUPHOOK = 0x2000,
  PD_USEDEVMODECOPIESANDCOLLATE = 0x40000,
};
enum : DWORD { PDERR_NODEFAULTPRN = 0x1008, PDERR_PRINTERNOTFOUND = 0x100B };

typedef UINT_PTR (*PRINTHOOKPROC)(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

struct PRINTDLGA {
  HWND hwndOwner;
  DEVMODEA* hDevMode;   /* in: the device mode to start from; out: the chosen one (owned by the caller) */
  DEVNAMES* hDevNames;  /* in: the printer to preselect; out: the chosen one (owned by the caller) */
  HDC hDC;              /* out with PD_RETURNDC */
  DWORD Flags;
  WORD nFromPage, nToPage, nMinPage, nMaxPage;
  LPARAM lCustData;
  PRINTHOOKPROC lpfnPrintHook;
  PRINTHOOKPROC lpfnSetupHook;
};

/* Shows the print dialog: TRUE when the user chose a printer (the printer
** in hDevNames, its device mode, the page range, the context), FALSE when
** he cancelled (CommDlgExtendedError 0) or the dialog failed. */
BOOL PrintDlgA(PRINTDLGA* pd);
DWORD CommDlgExtendedError();

/* The dialog itself is drawn by the dialog layer, which puts its routine
** into this table (register_print_dialog, platform/dialogs.h). The
** stand-in takes the printer preselected in hDevNames (else the default
** printer) without asking, with the page range given. */
struct PrintDialogs {
  BOOL (*print_dialog)(PRINTDLGA* pd);
};
extern PrintDialogs print_dialogs;
PrintDialogs print_dialogs_defaults();
/* For the dialog layer: the outputs of a PRINTDLG for the printer chosen
** (its device mode from hDevMode, DEVNAMES, the context with PD_RETURNDC;
** output empty: the printer's first port). FALSE when the context cannot
** be made. */
BOOL print_dialog_chose(PRINTDLGA* pd, const PrinterInfo& info, const std::string& output);
/* For the dialog layer: sets the error that CommDlgExtendedError answers. */
void set_commdlg_error(DWORD code);

}  // namespace win
