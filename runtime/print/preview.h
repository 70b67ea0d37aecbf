/*
** The print preview (internal interface of preview.cpp, preview_paint.cpp
** and preview_search.cpp).
**
** The preview holds a whole recorder file in memory, as documents of pages
** of record lines (recorder.h), and shows the current document as one
** vertical strip of its pages at a zoom. A twip length t is
** t * dpi / 1440 * zoom / 100 screen pixels. The page area scrolls in
** units of 1/5 inch; the vertical unit grows when the range would pass
** 30000 units. Pages are drawn by the printer's own record drawing
** (draw_record) on the window's device context mapped from twips to
** pixels, so the preview shows what the printer prints.
**
** Guarantees:
**   - At most one preview is open; its state lives in `vorschau` from the
**     opening until the release, which happens once.
**   - Only the pages that meet the painted rows are drawn.
*/
#pragma once

#include <string>
#include <vector>

#include "platform/user.h"
#include "print/recorder.h"

namespace zolm::druck {

/* A page of the preview: its recorded page and its place in the strip. */
struct VorschauSeite {
  const RecPage* page = nullptr;
  int width = 0, height = 0;  /* twips */
  double top = 0;             /* twips: the heights of the pages before it */
  int hit_start = 0, hit_end = 0, hit_record = -1; /* search hit in a text record */
};

struct VorschauDokument {
  RecDocument doc;
  std::vector<VorschauSeite> seiten;
  double total_height = 0, max_width = 0; /* twips */
  int colors = 0;
  int hit_page = -1, hit_record = -1;
};

struct Vorschau {
  std::vector<VorschauDokument> docs;
  int current = 0;             /* document shown */
  int scroll_x = 0, scroll_y = 0;   /* scroll positions (units) */
  int unit_x = 19, unit_y = 19;     /* pixels per scroll unit */
  int range_x = 0, range_y = 0;
  int dpi_x = 96, dpi_y = 96;
  int doc_w = 0, doc_h = 0;    /* document size in pixels at the zoom */
  int seite = 1;               /* page number shown */
  int print_key = 0;           /* F key that prints (0: none) */
  int toolbar_h = 0;
  int level = 0;               /* the window level of the top window */
  bool released = false, printed = false;
  bool zoom_apply = false;
  win::HWND top = nullptr, display = nullptr;
  win::HWND label = nullptr, zoom_box = nullptr;
  std::string file;            /* the recorder file shown */
  std::vector<std::string> failed_pictures;
  int highlight_h = 16;        /* pixels of a found line's highlight */
  bool new_search = true;
};

extern Vorschau vorschau;

/* A window level opened over the preview (a box, the search mask) is
** active: clicks on the preview neither activate it nor take the focus. */
bool level_above_open();

/* Pixels of a twip length at the zoom. */
int px_x(double twips);
int px_y(double twips);

/* The button bar in its preview modes (printer icon at the print key). */
void show_preview_bar();

/* ---------------------------------------------------------------- preview_paint.cpp */

/* Window procedure of the page area ("PreviewDisplay"); the keyboard
** messages of both preview windows (to the run time's key queue; Tab is
** no key here; Ctrl with Page up or down pages at once). */
win::LRESULT preview_key(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp);
win::LRESULT display_proc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp);
/* Scroll ranges and units from the client size and the document size. */
void display_layout();
/* The document shown (none while the preview holds none). */
VorschauDokument* current_document();
/* Scrolls the page area to the vertical / horizontal position (units,
** clamped) and repaints it. */
void scroll_to_y(int pos);
void scroll_to_x(int pos);
/* Ctrl+Page down / up: to the top of the next page / of this or the
** previous one. */
void page_step(int direction);
/* The page shown at the view's top (0-based). */
int page_at_view_top();
/* Height of the page area's client (pixels). */
int client_height();

/* ---------------------------------------------------------------- preview_search.cpp */

/* The search window until it is closed; the next hit; the print command. */
void preview_search();
int preview_find();
void preview_print();

/* The search options as the search window leaves them for the next
** search: letter case respected, the search starts on the page shown
** (else on the first page), the text (code page 850, blanks at its end
** do not count). */
struct PreviewSearchOptions {
  bool match_case = false;
  bool from_current_page = true;
  std::string text;
};
extern PreviewSearchOptions preview_search_options;

/* The search window (a run-time mask "Suchen" with the options, the text
** and the buttons "S&uchen" and "&Abbrechen"), entered by the masks layer
** at program start: runs it until it is closed. Its buttons search
** through __preview_find after filling preview_search_options; a changed
** text marks the next search as a new one (vorschau.new_search). The
** stand-in opens nothing: the preview has no search. */
struct PreviewSearchWindow {
  void (*suchen)();
};
extern PreviewSearchWindow preview_search_window;
PreviewSearchWindow preview_search_window_defaults();

/* The run time's question box (MESSAGEBOX) with which the preview asks
** which documents to print, entered by the masks layer at program start:
** the number of the button chosen, 0 or less when the box was closed
** otherwise. The stand-in asks in a dialog of the preview's own. */
struct PreviewQuestion {
  int (*frage)(const char* titel, const char* text, const char* knoepfe);
};
extern PreviewQuestion preview_question;
PreviewQuestion preview_question_defaults();

}  // namespace zolm::druck

extern "C" {
int __preview_close(void);
int __preview_print(void);
int __preview_search(void);
int __preview_find(void);
}
