/*
** Print recorder files as the replay and the preview read them (internal
** interface of recorder.cpp, preview.cpp).
**
** A recording is read whole into documents of pages of record lines;
** lines of any length are kept whole, and every field is read within its
** line. draw_record draws one record line on a context in twips.
*/
#pragma once

#include <algorithm>
#include <cstdlib>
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

/* The blank-separated fields of a record line after its "@" and letter,
** each read within the line. */
struct Fields {
  const std::string& line;
  size_t pos = 2;
  bool ok = true;
  long next() {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) {
      ok = false;
      return 0;
    }
    const char* s = line.c_str() + pos;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (end == s) {
      ok = false;
      return 0;
    }
    pos += static_cast<size_t>(end - s);
    return v;
  }
  double next_double() {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const char* s = line.c_str() + std::min(pos, line.size());
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (end == s) ok = false;
    pos += static_cast<size_t>(end - s);
    return v;
  }
  /* The rest of the line after one blank. */
  std::string rest() {
    size_t p = pos < line.size() ? pos + 1 : line.size();
    return line.substr(p);
  }
  std::string bytes(long n) {
    size_t p = std::min(pos + 1, line.size());
    size_t k = n > 0 ? std::min(static_cast<size_t>(n), line.size() - p) : 0;
    return line.substr(p, k);
  }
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
