/*
** The list printer of the workbench's listings: the print dialog or the
** device typed, and the printer control characters (listendruck.h).
*/
#include "workbench/shell/listendruck.h"

#include <cstdlib>

#include "workbench/shell/frame.h"
#include "workbench/shell/parameter.h"
#include "zolm.h"

namespace zshell {

namespace {

bool grafischer_listendruck() { return parameter(par::grafik_listendruck) == "J"; }

}  // namespace

// The text is cut into fixed groups of three from its first character, so "027069" gives the bytes
// 27 and 69. A group that mixes blanks and digits, such as " 69", is dropped whole, and so are one
// or two characters left over at the end.
std::string steuerzeichen(const std::string& text) {
  std::string s;
  for (size_t i = 0; i + 3 <= text.size(); i += 3) {
    const std::string g = text.substr(i, 3);
    if (g == "   ") continue;
    if (g.find_first_not_of("0123456789") != std::string::npos) continue;
    const int c = std::atoi(g.c_str());
    // "000" is a valid code and puts a zero byte into the result, so callers must go by its size,
    // not by a terminator.
    if (c <= 255) s += static_cast<char>(c);
  }
  return s;
}

bool ueber_druckdialog(const std::string& geraet, bool grafisch) {
  if (!grafisch) return false;
  // A device of blanks only is trimmed to the empty text and so matches the first entry; "lpt1:"
  // matches through the upper case.
  const std::string g = gross(ohne_blanks_hinten(geraet));
  for (const char* d : {"", "PRN", "LPT1", "LPT1:", "LPT2", "LPT2:", "LPT3", "LPT3:"}) {
    if (g == d) return true;
  }
  return false;
}

void druckraster_einrichten(int zeilen) {
  // A margin of 10 gives 10 * 72 / 25.4 = 28.3, cut to 28.
  gr_lp_x_offset = static_cast<int>(std::atof(parameter(par::druck_rand).c_str()) * 72 / 25.4);
  setzen(zo_lpfontname, "Courier New");
  __gr_set_raster(zeilen, 132);
  // Whole-number division: zeilen must not be 0, and a remainder of the page height stays unused.
  zo_lpfontheight = __win_pageheight(1) / zeilen;
  zo_lpfontwidth = __win_pagewidth(1) / 132;
}

bool listendruck_vorbereiten(const std::string& geraet, int zeilen) {
  if (!ueber_druckdialog(geraet, grafischer_listendruck())) {
    gr_gdiprint_fl = 0;
    __prin(ohne_blanks_hinten(geraet).c_str(), hilf_frei);
    return true;
  }
  __prin(gross(ohne_blanks_hinten(geraet)).c_str(), hilf_frei);
  gr_gdiprint_fl = 1;
  long h = 1;
  __winprint(&h, pnull);
  // The dialog reports through h; whatever is not 1 counts as cancelled, and the flag set before
  // the call is taken back.
  if (h != 1) {
    gr_gdiprint_fl = 0;
    return false;
  }
  druckraster_einrichten(zeilen);
  __gr_compute_raster();
  return true;
}

void druckersteuerung_senden() {
  if (grafischer_listendruck()) return;
  const std::string bytes = steuerzeichen(parameter(par::druck_steuerzeichen));
  if (bytes.empty()) return;
  // Built with an explicit length because the codes may contain a zero byte; text and descriptor
  // are freed separately below.
  STRING s = __hinit(static_cast<int>(bytes.size()));
  setzen(s, bytes);
  __pra(-2, "", 1, s, "");
  __xfree(s->p);
  __xfree(s);
}

}  // namespace zshell
