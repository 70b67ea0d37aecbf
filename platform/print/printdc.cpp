/*
** Printer device contexts.
**
** A printer context is a device context of the drawing layer whose surface
** is the page being printed: a PDF document surface that grows by a page
** at every EndPage (its device scale makes one unit a dot of 600 dpi), or
** for the driver "png" a picture surface of 150 dpi per page, written out
** as PNG at EndPage. Between documents the context has no surface: text
** can be measured, and drawing does nothing.
**
** Like a real printer the context reports and draws on the printable area
** of the sheet only: the printer's unprintable margin (print_internal.h)
** lies round it on every side, device (0, 0) is its top left corner, and
** HORZRES, VERTRES, HORZSIZE and VERTSIZE give its size, PHYSICALWIDTH and
** PHYSICALHEIGHT the sheet's, PHYSICALOFFSETX and PHYSICALOFFSETY the
** margin.
**
** The PDF goes into a spool file from mkstemp through a write routine that
** gathers Cairo's many small pieces into blocks of 64 KiB and notes the
** first failed write, so that a full disk ends the document with an error
** instead of a truncated file taken for a good one. EndDoc hands the spool
** file to the printer's port (spooler.cpp).
*/
#include <cairo-pdf.h>
#include <cairo.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"
#include "platform/print.h"
#include "platform/print/print_internal.h"

namespace win {

namespace {

constexpr int kPdfDpi = 600;
constexpr int kPngDpi = 150;
constexpr int kA4WidthMm = 210, kA4HeightMm = 297;
constexpr size_t kSpoolBlock = 64 * 1024;

struct Job {
  PrinterInfo printer;
  DEVMODEA dm{};
  bool png = false;
  int dpi = kPdfDpi;
  double margin_mm = 0;      /* the unprintable margin on every side */
  /* the document */
  bool in_doc = false, in_page = false;
  int page_no = 0;
  std::string title;
  std::string spool_path;
  int spool = -1;
  int write_error = 0;       /* first failed write of the PDF stream */
  std::vector<unsigned char> pending; /* PDF bytes not yet written to the spool file */
  cairo_surface_t* pdf = nullptr;
  cairo_surface_t* image = nullptr;
};

std::unordered_map<HDC, Job*>& jobs() {
  static std::unordered_map<HDC, Job*> t;
  return t;
}

Job* job_of(HDC dc) {
  auto it = jobs().find(dc);
  return it == jobs().end() ? nullptr : it->second;
}

/* The sheet's width and height in millimetres in the job's orientation. */
int paper_width_mm(const Job& j) { return j.dm.dmOrientation == DMORIENT_LANDSCAPE ? kA4HeightMm : kA4WidthMm; }
int paper_height_mm(const Job& j) { return j.dm.dmOrientation == DMORIENT_LANDSCAPE ? kA4WidthMm : kA4HeightMm; }

/* The page in the job's orientation: the sheet, and inside it the printable
** area that the unprintable margin leaves on every side, as a printer
** reports it (device (0, 0) at the area's top left corner). */
gdi::PrinterPage page_of(const Job& j) {
  gdi::PrinterPage p;
  p.dpi_x = p.dpi_y = j.dpi;
  p.paper_width = static_cast<int>(std::lround(paper_width_mm(j) * j.dpi / 25.4));
  p.paper_height = static_cast<int>(std::lround(paper_height_mm(j) * j.dpi / 25.4));
  p.offset_x = p.offset_y = static_cast<int>(std::lround(j.margin_mm * j.dpi / 25.4));
  p.width = std::max(1, p.paper_width - 2 * p.offset_x);
  p.height = std::max(1, p.paper_height - 2 * p.offset_y);
  p.width_mm = static_cast<int>(std::lround(p.width * 25.4 / j.dpi));
  p.height_mm = static_cast<int>(std::lround(p.height * 25.4 / j.dpi));
  p.colors = 256;
  return p;
}

/* Writes the gathered bytes to the spool file; false (and the error
** noted) when the write failed. */
bool flush_spool(Job* j) {
  if (j->write_error) return false;
  if (j->pending.empty()) return true;
  const long n = static_cast<long>(j->pending.size());
  const bool ok = write(j->spool, j->pending.data(), static_cast<size_t>(n)) == n;
  j->pending.clear();
  if (!ok) j->write_error = last_error() ? last_error() : ERR_NOSPC;
  return ok;
}

/* Cairo compresses every page of a PDF through zlib, whose buffers (about
** 270 KiB) it takes from the heap and gives back at the end of the page.
** When they lie at the top of the heap, the C library returns that memory
** to the system and asks for it again on the next page: four brk calls a
** page, each dearer than the page's text. Whether they lie there depends
** on what the program did before. From the first PDF document on, the heap
** is trimmed only when more than 16 MiB lie free at its top; blocks below
** 8 MiB come from the heap. These are the settings the C library would
** move to by itself after freeing an 8 MiB block (setting one ends that
** adjustment, so both are set: a lower mapping threshold alone would make
** every large bitmap a mapping of its own). */
void keep_heap_top() {
  static bool done = false;
  if (done) return;
  done = true;
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
}

cairo_status_t write_spool(void* closure, const unsigned char* data, unsigned int length) {
  Job* j = static_cast<Job*>(closure);
  if (j->write_error) return CAIRO_STATUS_WRITE_ERROR;
  if (j->pending.size() + length > kSpoolBlock && !flush_spool(j)) return CAIRO_STATUS_WRITE_ERROR;
  if (length >= kSpoolBlock) {
    j->pending.assign(data, data + length);
    return flush_spool(j) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }
  j->pending.insert(j->pending.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t write_fd(void* closure, const unsigned char* data, unsigned int length) {
  int fd = *static_cast<int*>(closure);
  return write(fd, data, length) == static_cast<long>(length) ? CAIRO_STATUS_SUCCESS
                                                              : CAIRO_STATUS_WRITE_ERROR;
}

/* "/d/seite.png" and page 2 -> "/d/seite-2.png". */
std::string png_page_name(const std::string& port, int page) {
  size_t slash = port.find_last_of('/');
  size_t dot = port.find_last_of('.');
  std::string base = port, ext = ".png";
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    base = port.substr(0, dot);
    ext = port.substr(dot);
  }
  return base + "-" + std::to_string(page) + ext;
}

void end_surfaces(Job* j, HDC dc) {
  gdi::set_printer_surface(dc, nullptr, page_of(*j));
  if (j->image) cairo_surface_destroy(j->image);
  j->image = nullptr;
  if (j->pdf) cairo_surface_destroy(j->pdf);
  j->pdf = nullptr;
  if (j->spool >= 0) close(j->spool);
  j->spool = -1;
  j->pending.clear();
  if (!j->spool_path.empty()) remove_file(j->spool_path);
  j->spool_path.clear();
  j->in_doc = j->in_page = false;
}

void job_freed(HDC dc) {
  Job* j = job_of(dc);
  if (!j) return;
  end_surfaces(j, dc);
  jobs().erase(dc);
  delete j;
}

}  // namespace

bool is_printer_dc(HDC dc) { return job_of(dc) != nullptr; }

HDC CreatePrinterDCA(const char* driver, const char* device, const char* port, const DEVMODEA* dm) {
  PrinterInfo info;
  if (!device || !find_printer(device, &info)) {
    set_last_error(ERR_NOENT);
    return nullptr;
  }
  if (driver && *driver) info.driver = driver;
  if (port && *port) info.ports.insert(info.ports.begin(), port);
  Job* j = new Job;
  j->printer = std::move(info);
  j->png = strcasecmp(j->printer.driver.c_str(), "png") == 0;
  j->dpi = j->png ? kPngDpi : kPdfDpi;
  j->margin_mm = print::unprintable_margin_mm(j->printer);
  DocumentPropertiesA(nullptr, nullptr, device, &j->dm, dm, DM_OUT_BUFFER | DM_IN_BUFFER);
  gdi::gdi_services.printer_dc_freed = job_freed;
  HDC dc = gdi::make_printer_dc(nullptr, page_of(*j));
  jobs()[dc] = j;
  return dc;
}

int StartDocA(HDC dc, const DOCINFOA* info) {
  Job* j = job_of(dc);
  if (!j || j->in_doc) {
    set_last_error(ERR_INVAL);
    return -1;
  }
  j->title = info && info->lpszDocName ? info->lpszDocName : "";
  j->page_no = 0;
  j->write_error = 0;
  j->pending.clear();
  j->pending.reserve(kSpoolBlock);
  if (!j->png) {
    keep_heap_top();
    j->spool = make_temp_file(j->spool_path, "zolmdoc");
    if (j->spool < 0) {
      j->spool_path.clear();
      return -1;
    }
    j->pdf = cairo_pdf_surface_create_for_stream(write_spool, j, paper_width_mm(*j) * 72.0 / 25.4,
                                                 paper_height_mm(*j) * 72.0 / 25.4);
    if (cairo_surface_status(j->pdf) != CAIRO_STATUS_SUCCESS) {
      end_surfaces(j, dc);
      set_last_error(ERR_IO);
      return -1;
    }
    cairo_pdf_surface_set_metadata(j->pdf, CAIRO_PDF_METADATA_TITLE, j->title.c_str());
    cairo_pdf_surface_set_metadata(j->pdf, CAIRO_PDF_METADATA_CREATOR, "ZOLM");
    cairo_surface_set_device_scale(j->pdf, 72.0 / j->dpi, 72.0 / j->dpi);
  }
  j->in_doc = true;
  return 1;
}

int StartPage(HDC dc) {
  Job* j = job_of(dc);
  if (!j || !j->in_doc || j->in_page) {
    set_last_error(ERR_INVAL);
    return -1;
  }
  gdi::PrinterPage p = page_of(*j);
  if (j->png) {
    j->image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.paper_width, p.paper_height);
    cairo_t* cr = cairo_create(j->image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    gdi::set_printer_surface(dc, j->image, p);
  } else {
    cairo_pdf_surface_set_size(j->pdf, paper_width_mm(*j) * 72.0 / 25.4, paper_height_mm(*j) * 72.0 / 25.4);
    gdi::set_printer_surface(dc, j->pdf, p);
  }
  j->in_page = true;
  ++j->page_no;
  return 1;
}

int EndPage(HDC dc) {
  Job* j = job_of(dc);
  if (!j || !j->in_page) {
    set_last_error(ERR_INVAL);
    return -1;
  }
  j->in_page = false;
  gdi::finish_printer_drawing(dc);
  if (j->png) {
    std::string name = png_page_name(j->printer.ports.empty() ? "seite.png" : j->printer.ports[0], j->page_no);
    int fd = sopen(name, OF_WRITE | OF_CREATE | OF_TRUNC);
    cairo_status_t st = CAIRO_STATUS_WRITE_ERROR;
    if (fd >= 0) {
      cairo_surface_flush(j->image);
      st = cairo_surface_write_to_png_stream(j->image, write_fd, &fd);
      if (close(fd) != 0) st = CAIRO_STATUS_WRITE_ERROR;
    }
    gdi::set_printer_surface(dc, nullptr, page_of(*j));
    cairo_surface_destroy(j->image);
    j->image = nullptr;
    if (st != CAIRO_STATUS_SUCCESS) {
      if (fd >= 0) set_last_error(ERR_IO);
      return -1;
    }
    return 1;
  }
  cairo_surface_show_page(j->pdf);
  if (j->write_error || cairo_surface_status(j->pdf) != CAIRO_STATUS_SUCCESS) {
    set_last_error(j->write_error ? j->write_error : ERR_IO);
    return -1;
  }
  return 1;
}

int EndDoc(HDC dc) {
  Job* j = job_of(dc);
  if (!j || !j->in_doc) {
    set_last_error(ERR_INVAL);
    return -1;
  }
  print::forget_delivery_failure();
  if (j->in_page && EndPage(dc) < 0) {
    int e = last_error();
    end_surfaces(j, dc);
    set_last_error(e);
    return -1;
  }
  int result = 1;
  if (!j->png) {
    gdi::finish_printer_drawing(dc);
    cairo_surface_finish(j->pdf);
    flush_spool(j);
    if (j->write_error || cairo_surface_status(j->pdf) != CAIRO_STATUS_SUCCESS) {
      set_last_error(j->write_error ? j->write_error : ERR_IO);
      result = -1;
    } else if (j->page_no > 0) {
      close(j->spool);
      j->spool = -1;
      if (print::deliver(j->printer, j->spool_path, j->title, false, j->dm.dmDefaultSource) != 0) result = -1;
    }
  }
  int e = last_error();
  end_surfaces(j, dc);
  set_last_error(e);
  return result;
}

int AbortDoc(HDC dc) {
  Job* j = job_of(dc);
  if (!j) return -1;
  end_surfaces(j, dc);
  return 1;
}

HDC ResetDCA(HDC dc, const DEVMODEA* dm) {
  Job* j = job_of(dc);
  if (!j || j->in_page) return nullptr;
  DocumentPropertiesA(nullptr, nullptr, j->printer.device.c_str(), &j->dm, dm, DM_OUT_BUFFER | DM_IN_BUFFER);
  cairo_surface_t* s = j->pdf;
  gdi::set_printer_surface(dc, j->in_doc && !j->png ? s : nullptr, page_of(*j));
  return dc;
}

}  // namespace win
