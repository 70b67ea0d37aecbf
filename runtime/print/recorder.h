/*
** Print recorder files as the replay and the preview read them (internal
** interface of recorder.cpp, preview.cpp).
**
** A recording is read whole into documents of pages of record lines;
** lines of any length are kept whole, and every field is read within its
** line. draw_record draws one record line on a context in twips.
*/
#pragma once

#include <string>
#include <vector>

#include "print/context.h"

namespace zolm::druck {

struct RecPage {
  std::string head; /* the "@N" line */
  std::vector<std::string> records;
};

struct RecDocument {
  std::string head; /* the "@S" line */
  std::vector<RecPage> pages;
};

struct RecDocHead {
  int x_offset = 0, y_offset = 0, dpi_x = 0, dpi_y = 0, colors = 0;
};
struct RecPageHead {
  int width = 0, height = 0, orientation = 0, bin = 0;
};
struct RecText {
  int x = 0, y = 0, right = 0, width = 0;
  std::string text;
};

/* What a page's earlier records leave for the later ones. */
struct ReplayState {
  int line_height = 0;
  int dpi_x = 0, dpi_y = 0; /* of the recording printer */
};

/* The lines of a file without their line ends; ok false when it cannot be
** read. */
std::vector<std::string> read_lines(const std::string& path, bool* ok);
std::vector<RecDocument> parse_recording(const std::vector<std::string>& lines);
RecDocHead parse_doc_head(const std::string& line);
RecPageHead parse_page_head(const std::string& line);
bool text_record(const std::string& line, RecText* t);
void draw_record(PrintContext* c, const std::string& line, ReplayState* st);
void replay_document(PrintContext* c, const RecDocument& doc, int from, int to);
/* Documents first..last of a recording replayed on the list printer, with
** the print dialog when asked; pages from..to of a single document (0, 0:
** all of it). 0, or 7600 (file), 7601 (document), 7602 (dialog), 7604 (no
** list printer). */
int replay(const char* file, int first, int last, int with_title, int with_dialog, int from, int to);

}  // namespace zolm::druck

extern "C" {
int __win_picture(zolm::druck::PrintContext* c, int x, int y, int w, int h, int stretch, const char* name);
int __win_line(win::HDC dc, int x1, int y1, int x2, int y2, int color, int width);
/* The print preview of a recorder file: 0, 1 (printed from it), 7600,
** 7601, 7602, 7603. */
int __lprecorder_preview(const char* file, int print_key);
}
