/*
** Searching and printing in the print preview.
**
** Method. The search window is a run-time mask of the masks layer
** (preview_search_window), which keeps its options for the program's run.
** Each press of its "S&uchen" looks for the next occurrence, as a plain
** byte string within one text record, after the last hit or - for a new
** search - from the first record of the shown page or of the first page.
** A hit is kept on its page and drawn highlighted by the page painting;
** its line is scrolled to the top of the view unless it is well inside
** it. The hit is forgotten when the search window closes.
**
** Printing replays the recorder file on the printer chosen in the print
** dialog, so that the printed pages are the previewed ones.
*/
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/window.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "print/preview.h"

using namespace win;

namespace zolm::druck {

PreviewSearchOptions preview_search_options;

namespace {

/* A text of the run time (code page 850) as the recorded texts are
** written (code page 1252). */
std::string to_ansi(const std::string& oem) {
  std::string s;
  for (char ch : oem) s.push_back(static_cast<char>(oem_to_ansi(static_cast<unsigned char>(ch))));
  return s;
}

std::string without_trailing_blanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void upper_ascii(std::string& s) {
  for (char& ch : s) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
}

VorschauDokument* doc() { return current_document(); }

void repaint() {
  if (vorschau.display) InvalidateRect(vorschau.display, nullptr, TRUE);
}

/* The current hit forgotten (its page's fields 0, the document's -1). */
void clear_hit(VorschauDokument* d) {
  if (d->hit_page >= 0 && d->hit_page < static_cast<int>(d->seiten.size())) {
    VorschauSeite& s = d->seiten[static_cast<size_t>(d->hit_page)];
    s.hit_start = s.hit_end = 0;
    s.hit_record = -1;
  }
  d->hit_page = d->hit_record = -1;
}

/* Scrolls a found line to the top of the view unless it lies at least 20
** pixels above the view's bottom. */
void show_hit(const VorschauDokument& d, int page, const std::string& record) {
  Fields f{record};
  f.next();
  int y = static_cast<int>(f.next());
  int line_top = px_y(d.seiten[static_cast<size_t>(page)].top + y);
  int view_top = vorschau.scroll_y * vorschau.unit_y;
  if (line_top < view_top || line_top > view_top + client_height() - 20) scroll_to_y(line_top / vorschau.unit_y);
  repaint();
}

/* Which documents to print: 1 the current one, 2 all, 0 none. */
INT_PTR choice_proc(HWND w, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_COMMAND && (LOWORD(wp) == 1 || LOWORD(wp) == 2 || LOWORD(wp) == IDCANCEL)) {
    EndDialog(w, LOWORD(wp) == IDCANCEL ? 0 : LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

/* The stand-in of the search window: the preview has no search. */
void no_search_window() {}

/* The stand-in of the question box: the question in a dialog of the
** preview's own, with the first two buttons and a cancelling third (";"
** between their labels); 1 or 2, 0 when cancelled. */
int question_dialog(const char* titel, const char* text, const char* knoepfe) {
  std::vector<std::string> k;
  for (const char* p = knoepfe;; ++p) {
    const char* e = std::strchr(p, ';');
    k.emplace_back(p, e ? static_cast<size_t>(e - p) : std::strlen(p));
    if (!e) break;
    p = e;
  }
  k.resize(std::max<size_t>(k.size(), 3));
  DialogTemplate t;
  t.title = titel;
  t.cx = 210;
  t.cy = 50;
  t.items = {
      {"Static", text, -1, SS_LEFT, 8, 8, 194, 10},
      {"Button", k[0].c_str(), 1, BS_DEFPUSHBUTTON | WS_TABSTOP, 8, 28, 62, 14},
      {"Button", k[1].c_str(), 2, BS_PUSHBUTTON | WS_TABSTOP, 74, 28, 62, 14},
      {"Button", k[2].c_str(), IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 140, 28, 62, 14},
  };
  int choice = static_cast<int>(DialogBoxIndirectParamA(instanz, &t, vorschau.top, choice_proc, 0));
  /* The activation that the box's end posts comes before the print dialog. */
  __pump();
  return choice;
}

int ask_documents() {
  const std::string knoepfe = "&Dokument " + std::to_string(vorschau.current + 1) + ";A&lle Dokumente;&Abbrechen";
  const int choice = preview_question.frage("Drucken", "Welche Dokumente wollen Sie drucken ?", knoepfe.c_str());
  return choice == 1 || choice == 2 ? choice : 0;
}

}  // namespace

PreviewSearchWindow preview_search_window_defaults() { return {no_search_window}; }
PreviewSearchWindow preview_search_window = preview_search_window_defaults();
PreviewQuestion preview_question_defaults() { return {question_dialog}; }
PreviewQuestion preview_question = preview_question_defaults();

void preview_search() {
  if (!doc()) return;
  vorschau.highlight_h = px_y(240);
  vorschau.new_search = true;
  preview_search_window.suchen();
  if (VorschauDokument* d = doc()) clear_hit(d);
  /* The search window's mask had the button bar: the preview's keys come
  ** back. */
  show_preview_bar();
  repaint();
  if (vorschau.display) SetFocus(vorschau.display);
}

int preview_find() {
  VorschauDokument* d = doc();
  const PreviewSearchOptions& o = preview_search_options;
  const std::string shown = without_trailing_blanks(o.text);
  if (!d || shown.empty()) return 0;
  std::string needle = to_ansi(shown);
  if (!o.match_case) upper_ascii(needle);
  int page = 0, record = 0;
  size_t offset = 0;
  if (d->hit_page >= 0 && !vorschau.new_search) {
    /* Go on right after the last hit. */
    page = d->hit_page;
    const VorschauSeite& s = d->seiten[static_cast<size_t>(page)];
    record = s.hit_record;
    offset = static_cast<size_t>(s.hit_end);
    clear_hit(d);
    repaint();
  } else {
    if (d->hit_page >= 0) {
      clear_hit(d);
      repaint();
    }
    vorschau.new_search = false;
    page = o.from_current_page ? page_at_view_top() : 0;
  }
  for (; page < static_cast<int>(d->seiten.size()); ++page, record = 0, offset = 0) {
    VorschauSeite& s = d->seiten[static_cast<size_t>(page)];
    const std::vector<std::string>& rec = s.page->records;
    for (int i = std::max(0, record); i < static_cast<int>(rec.size()); ++i, offset = 0) {
      const std::string& r = rec[static_cast<size_t>(i)];
      if (r.size() < 2) continue;
      if (r[1] == 'F') {
        Fields f{r};
        f.next();
        f.next();
        vorschau.highlight_h = px_y(static_cast<double>(f.next()));
        continue;
      }
      RecText t;
      if (r[1] != 'T' || !text_record(r, &t)) continue;
      if (t.text.size() > 4095) t.text.resize(4095);
      if (!o.match_case) upper_ascii(t.text);
      size_t at = offset <= t.text.size() ? t.text.find(needle, offset) : std::string::npos;
      if (at == std::string::npos) continue;
      s.hit_start = static_cast<int>(at);
      s.hit_end = static_cast<int>(at + needle.size());
      s.hit_record = i;
      d->hit_page = page;
      d->hit_record = i;
      show_hit(*d, page, r);
      return 1;
    }
  }
  vorschau.new_search = true;
  /* The user asked: the answer is shown to him, never handed to the
  ** program's message macro. */
  __fehler_warten(("'" + shown + "' nicht gefunden").c_str());
  return 1;
}

void preview_print() {
  if (vorschau.docs.empty()) return;
  int result = -1;
  if (zo_preview_print_routine && zo_preview_print_argument) {
    /* The program prints the recording itself; that is no print of the
    ** preview's own. */
    zo_preview_print_routine(zo_preview_print_argument);
  } else if (vorschau.docs.size() == 1) {
    result = replay(vorschau.file.c_str(), 0, 0, 0, 1, 0, 0);
  } else {
    int choice = ask_documents();
    if (choice == 1) result = replay(vorschau.file.c_str(), vorschau.current, vorschau.current, 1, 1, 0, 0);
    else if (choice == 2) result = replay(vorschau.file.c_str(), 0, static_cast<int>(vorschau.docs.size()) - 1, 1, 1, 0, 0);
  }
  show_preview_bar();
  if (result == 0) vorschau.printed = true;
  if (vorschau.display) SetFocus(vorschau.display);
}

}  // namespace zolm::druck

using namespace zolm::druck;

extern "C" {

int __preview_print(void) {
  preview_print();
  return 1;
}

int __preview_search(void) {
  preview_search();
  return 1;
}

int __preview_find(void) { return preview_find(); }

}  // extern "C"
