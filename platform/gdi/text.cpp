/*
** Fonts and text.
**
** A font request (LOGFONT) is resolved through the face map
** (resources/fonts.map, compiled in) and fontconfig to a font file, loaded
** with FreeType and drawn through Cairo. Sizes and metrics follow the
** original platform's rules for TrueType faces: a negative height is the
** character (em) height, a positive one the cell height (usWinAscent +
** usWinDescent of the OS/2 table); a width scales the glyphs horizontally
** so that the average character width matches. Advances are whole pixels
** (hinted metrics), and text extents are the sums of the same advances that
** drawing uses, so measuring and drawing always agree.
**
** The bytes of a text are decoded by code page: 1252 for the "A" calls, 850
** for OEM fonts and the "Oem" calls, the Symbol encoding for the face
** "Symbol", UTF-8 for the tool calls.
*/
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <tuple>
#include <map>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

#include "fontmap_data.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"

namespace win {
namespace gdi {

void fill_surface_color(DC* d, const RECT& r, COLORREF c);

namespace {

/* ---------------------------------------------------------------- face map */

struct FaceMap {
  // Pairs of requested face name and replacement family, kept in the order of the map text because
  // mapped_family takes the first match.
  std::vector<std::pair<std::string, std::string>> entries;
  // Families for requests that name no usable face. These values hold when the map text has no "@"
  // line for them.
  std::string fixed = "Liberation Mono", variable = "Liberation Sans", oem = "DejaVu Sans Mono",
              symbol = "DejaVu Sans", other = "Liberation Sans";
};

// Strips blanks and tabs at both ends, and a carriage return at the end, so map lines with CRLF
// endings parse like plain ones. A text of blanks comes back empty.
std::string trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

// Parses the compiled-in map once, on first use, and hands out the same object afterwards. Lines
// that are empty, start with "#" or have no "=" are skipped. "@" keys set the defaults, and other
// keys become face entries.
const FaceMap& face_map() {
  static FaceMap m = [] {
    FaceMap f;
    std::string text = kFontMapText;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t nl = text.find('\n', pos);
      std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
      // Moves past the line before it is examined, so the "continue" statements below cannot loop
      // on the same line. A last line without a newline ends the scan.
      pos = nl == std::string::npos ? text.size() : nl + 1;
      line = trim(line);
      if (line.empty() || line[0] == '#') continue;
      // The first "=" separates the two parts, so a value may contain further ones: "A = B=C"
      // gives the key "A" and the value "B=C".
      size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string k = trim(line.substr(0, eq)), v = trim(line.substr(eq + 1));
      if (k == "@fixed") f.fixed = v;
      else if (k == "@variable") f.variable = v;
      else if (k == "@oem") f.oem = v;
      else if (k == "@symbol") f.symbol = v;
      else if (k == "@other") f.other = v;
      else f.entries.push_back({k, v});
    }
    return f;
  }();
  return m;
}

}  // namespace

// Lists the face names of the map, not the fonts installed. The fixed-pitch flag is read from the
// replacement family's name, so no font file is opened for the list.
std::vector<FaceName> face_names() {
  std::vector<FaceName> out;
  const FaceMap& m = face_map();
  for (const auto& [name, family] : m.entries) {
    bool fixed = family.find("Mono") != std::string::npos;
    out.push_back(FaceName{name, fixed});
  }
  // Sorted without regard to case, in the same way mapped_family compares names.
  std::sort(out.begin(), out.end(), [](const FaceName& a, const FaceName& b) {
    return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  return out;
}

namespace {

/* ---------------------------------------------------------------- code pages */

/* The Symbol encoding, 0x20..0xFF, as Unicode (0: none). */
const char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,
    /* 0x80..0x9F: unused */
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0x0000, 0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};

// The values are also the first index into FontInstance::by_byte, so they must stay 0 to 2 and
// match the size of that array.
enum Decode { DEC_ANSI, DEC_OEM, DEC_SYMBOL };

// Turns one byte into a code point under the given decoding. In the OEM case 0x18 to 0x1B pick
// from the arrow string: 0x1A is index 2, the right arrow. Symbol bytes below 0x20 lie before the
// table's start and pass through unchanged.
char32_t decode_byte(unsigned char c, int dec) {
  switch (dec) {
    case DEC_OEM:
      /* The OEM fonts draw the control codes 24..27 as arrows. */
      if (c >= 0x18 && c <= 0x1B) return U"\u2191\u2193\u2192\u2190"[c - 0x18];
      return win::oem_to_unicode(c);
    case DEC_SYMBOL: return c >= 0x20 ? kSymbol[c - 0x20] : c;
    default: return win::ansi_to_unicode(c);
  }
}

/* ---------------------------------------------------------------- faces */

FT_Library ft() {
  // The library handle is created on first use and kept for the whole run, because the cached
  // faces belong to it.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// One loaded font file with its measures in font units, not yet scaled to a size. Descents are
// stored as positive distances below the baseline, while the underline and strikeout positions
// keep the font's direction, upwards positive.
struct FaceFile {
  FT_Face face = nullptr;
  cairo_font_face_t* cff = nullptr;
  std::string family, file;
  // Font units per em, the divisor in the size calculations of instance_for, so it must not be
  // zero.
  int upem = 2048;
  int win_asc = 0, win_desc = 0, hhea_asc = 0, hhea_desc = 0, line_gap = 0, avg = 0;
  int ul_pos = 0, ul_size = 0, st_pos = 0, st_size = 0;
  bool fixed = false;
  int weight = 400;
  bool italic = false;
  BYTE family_bits = FF_SWISS;
};

// Loads a font file once per file and index and returns a pointer that the cache owns. Callers
// keep these pointers in font instances, so entries must stay in place for the rest of the run.
FaceFile* load_face(const std::string& file, int index) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<FaceFile>> cache;
  auto key = std::make_pair(file, index);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  auto ff = std::make_unique<FaceFile>();
  if (FT_New_Face(ft(), file.c_str(), index, &ff->face) != 0) {
    // A failure is remembered as a null entry, so a file that cannot be opened is tried once and
    // later requests get null straight away.
    cache[key] = nullptr;
    return nullptr;
  }
  FT_Face f = ff->face;
  ff->file = file;
  ff->family = f->family_name ? f->family_name : "";
  // Fonts without scalable outlines report 0 here, so a usual value stands in and keeps the later
  // divisions valid.
  ff->upem = f->units_per_EM ? f->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
  // FreeType marks a missing OS/2 table with version 0xFFFF, so a non-null pointer alone does not
  // mean that the fields are usable.
  if (os2 && os2->version != 0xFFFF) {
    ff->win_asc = os2->usWinAscent;
    ff->win_desc = os2->usWinDescent;
    ff->avg = os2->xAvgCharWidth;
    ff->st_pos = os2->yStrikeoutPosition;
    ff->st_size = os2->yStrikeoutSize;
    ff->weight = os2->usWeightClass;
    // In the PANOSE digits a proportion value of 9 means monospaced. FreeType's own flag is added
    // further down, so either source is enough.
    ff->fixed = os2->panose[3] == 9;
  } else {
    // Without an OS/2 table the general face measures take over. FreeType's descender is negative
    // below the baseline, hence the sign change, and the average width is estimated as half the
    // widest advance.
    ff->win_asc = f->ascender;
    ff->win_desc = -f->descender;
    ff->avg = f->max_advance_width / 2;
    ff->st_pos = ff->upem / 4;
    ff->st_size = ff->upem / 20;
  }
  if (hhea) {
    ff->hhea_asc = hhea->Ascender;
    ff->hhea_desc = -hhea->Descender;
    ff->line_gap = hhea->Line_Gap;
  }
  ff->ul_pos = f->underline_position;
  ff->ul_size = f->underline_thickness ? f->underline_thickness : ff->upem / 20;
  ff->fixed = ff->fixed || FT_IS_FIXED_WIDTH(f);
  ff->italic = f->style_flags & FT_STYLE_FLAG_ITALIC;
  std::string fam = ff->family;
  // Fixed pitch decides first, then the name. "Liberation Serif" becomes FF_ROMAN, while a name
  // with both "Sans" and "Serif" stays FF_SWISS.
  ff->family_bits = ff->fixed ? FF_MODERN : (fam.find("Serif") != std::string::npos && fam.find("Sans") == std::string::npos) ? FF_ROMAN : FF_SWISS;
  // The cairo face uses the FreeType face without owning it, so the FT_Face must outlive it. Both
  // stay in the cache entry and are not released.
  ff->cff = cairo_ft_font_face_create_for_ft_face(f, 0);
  FaceFile* p = ff.get();
  cache[key] = std::move(ff);
  return p;
}

/* The family a request maps to, and how its bytes decode. */
std::string mapped_family(const LOGFONTA& lf, int* decode) {
  const FaceMap& m = face_map();
  // The name field may fill its array without a terminating zero, so the length is bounded by
  // LF_FACESIZE.
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  face = trim(face);
  *decode = lf.lfCharSet == OEM_CHARSET ? DEC_OEM : lf.lfCharSet == SYMBOL_CHARSET ? DEC_SYMBOL : DEC_ANSI;
  // The face name "Symbol" overrides the character set, so a request for it with ANSI_CHARSET
  // still decodes through the symbol table.
  if (strcasecmp(face.c_str(), "Symbol") == 0) *decode = DEC_SYMBOL;
  // With no name given, the character set decides first, then pitch and family. The low two bits
  // of lfPitchAndFamily hold the pitch and the high four bits the family, so the two are masked
  // separately.
  if (face.empty()) {
    if (lf.lfCharSet == OEM_CHARSET) return m.oem;
    if (lf.lfCharSet == SYMBOL_CHARSET) return m.symbol;
    return (lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN
               ? m.fixed : m.variable;
  }
  for (auto& [k, v] : m.entries)
    if (strcasecmp(k.c_str(), face.c_str()) == 0) return v;
  // A face that the map does not know goes to fontconfig under its own name, so an installed font
  // can be requested directly.
  return face;
}

/* What fontconfig answered for one request: the file, its index and the
** family it belongs to. Requests repeat (every font of the same face asks
** again), and each answer costs a substitution and a match over the whole
** font list, so every request is asked once per run. */
struct FcAntwort {
  std::string file, family;
  int index = 0;
  bool found = false;
};

// Asks fontconfig for the nearest scalable font. It answers with a substitute when the family is
// not installed, so the family it found is returned too and match_face can tell the two cases
// apart.
FcAntwort fc_match(const std::string& family, int weight, bool italic) {
  FcAntwort a;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Weights are reduced to regular and bold at 600. The key in match_face uses the same limit, and
  // both must change together or one cached answer would serve two different requests.
  FcPatternAddInteger(pat, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // The configured substitutions and then the defaults have to be applied to the pattern before
  // FcFontMatch, as fontconfig requires.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* found = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  if (!found) return a;
  FcChar8* file = nullptr;
  FcChar8* fam = nullptr;
  FcPatternGetString(found, FC_FILE, 0, &file);
  FcPatternGetString(found, FC_FAMILY, 0, &fam);
  FcPatternGetInteger(found, FC_INDEX, 0, &a.index);
  // The strings belong to the matched pattern, so they are copied before it is destroyed below.
  a.file = file ? reinterpret_cast<char*>(file) : "";
  a.family = fam ? reinterpret_cast<char*>(fam) : "";
  a.found = true;
  FcPatternDestroy(found);
  return a;
}

// Resolves a family to a loaded face, keeping fontconfig's answers by family, bold and italic.
// With exact_only a substitute family counts as no match, which lets instance_for choose its own
// fallback instead of fontconfig's.
FaceFile* match_face(const std::string& family, int weight, bool italic, bool exact_only,
                     std::string* matched_family) {
  static std::map<std::tuple<std::string, bool, bool>, FcAntwort> antworten;
  // operator[] creates an entry with found unset on the first request, and the reference lets the
  // answer be written straight into the map.
  FcAntwort& a = antworten[std::make_tuple(family, weight >= 600, italic)];
  if (!a.found) a = fc_match(family, weight, italic);
  if (!a.found) return nullptr;
  if (matched_family) *matched_family = a.family;
  if (exact_only && strcasecmp(a.family.c_str(), family.c_str()) != 0) return nullptr;
  return a.file.empty() ? nullptr : load_face(a.file, a.index);
}

}  // namespace

/* ---------------------------------------------------------------- instances */

struct FontInstance {
  FaceFile* ff = nullptr;
  int decode = DEC_ANSI;
  // Pixels per em, the character height without internal leading.
  int ppem = 12;
  double xscale = 1.0;
  double angle = 0; /* radians, counter-clockwise */
  bool underline = false, strike = false;
  cairo_scaled_font_t* sf = nullptr;      /* upright, for metrics and drawing */
  // Created by text_out_codepage at the first slanted drawing. It stays null for fonts that were
  // only measured or are upright.
  cairo_scaled_font_t* sf_rot = nullptr;  /* rotated, for drawing at an angle */
  TEXTMETRICA tm{};
  int ul_pos = 0, ul_size = 1, st_pos = 0, st_size = 1;
  // Advances come from the upright font, also for rotated instances, so a text has the same length
  // at every angle.
  std::map<char32_t, std::pair<unsigned long, int>> glyphs; /* code point -> glyph, advance */
  /* byte -> glyph and advance, for each byte decoding (DEC_ANSI, DEC_OEM,
  ** DEC_SYMBOL): texts in a code page are looked up without decoding */
  struct ByteGlyph {
    unsigned long glyph = 0;
    int advance = 0;
    bool known = false;
  };
  std::array<std::array<ByteGlyph, 256>, 3> by_byte;
};

namespace {

// Builds a cairo font with grayscale smoothing and slight hinting. Metrics are hinted for upright
// text, which gives whole-pixel advances, and left unhinted for rotated text, whose pen steps are
// not along the pixel grid.
cairo_scaled_font_t* make_scaled(FaceFile* ff, int ppem, double xscale, double angle) {
  cairo_matrix_t fm, ctm;
  cairo_matrix_init_scale(&fm, ppem * xscale, ppem);
  if (angle != 0) {
    cairo_matrix_t rot;
    // Surface y grows downwards, so a positive cairo rotation turns clockwise on screen. The
    // negative sign gives the counter-clockwise angle of the instance.
    cairo_matrix_init_rotate(&rot, -angle);
    // The scaling comes first and the rotation second. In the other order a width factor would
    // shear the slanted glyphs instead of narrowing them.
    cairo_matrix_multiply(&fm, &fm, &rot);
  }
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(opt, angle == 0 ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* sf = cairo_scaled_font_create(ff->cff, &fm, &ctm, opt);
  cairo_font_options_destroy(opt);
  return sf;
}

// Key of the instance cache. It holds the resolved file and the computed ppem, so requests for
// different face names or heights share an instance when they end at the same values.
struct InstKey {
  std::string file;
  int ppem, lfw, esc, decode, ul, st;
  bool operator<(const InstKey& o) const {
    return std::tie(file, ppem, lfw, esc, decode, ul, st) <
           std::tie(o.file, o.ppem, o.lfw, o.esc, o.decode, o.ul, o.st);
  }
};

// Turns a request whose sizes are already in device units into a cached instance: map the family,
// find the face, work out the ppem, then fill in the metrics. Returns null when neither the
// requested family nor the fallback can be loaded.
FontInstance* instance_for(const LOGFONTA& lf) {
  static std::map<InstKey, std::unique_ptr<FontInstance>> cache;
  int decode;
  std::string family = mapped_family(lf, &decode);
  int weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  // The requested family must be met exactly here. Otherwise the map's own fallback is used below,
  // where whatever font is found is accepted.
  FaceFile* ff = match_face(family, weight, lf.lfItalic, true, nullptr);
  if (!ff) {
    std::string fallback = decode == DEC_SYMBOL ? face_map().symbol : face_map().other;
    ff = match_face(fallback, weight, lf.lfItalic, false, nullptr);
  }
  if (!ff) return nullptr;
  int cell_units = ff->win_asc + ff->win_desc;
  if (cell_units <= 0) cell_units = ff->upem;
  int ppem;
  // A negative height is the em height itself and needs no conversion.
  if (lf.lfHeight < 0) {
    ppem = -lf.lfHeight;
  } else {
    // A height of 0 asks for the default, here a cell of 16 units.
    int h = lf.lfHeight == 0 ? 16 : lf.lfHeight;
    // With 2048 units per em, an ascent of 1854 and a descent of 434, a cell of 13 gives 13 * 2048
    // / 2288, rounded to 12. At 12 the rounded parts are 11 + 3 = 14, one too many, so the loop
    // goes down to 11, where they are 10 + 2 = 12.
    ppem = static_cast<int>(std::lround(static_cast<double>(h) * ff->upem / cell_units));
    /* The cell must not come out higher than asked. */
    while (ppem > 1 && std::lround(static_cast<double>(ff->win_asc) * ppem / ff->upem) +
                               std::lround(static_cast<double>(ff->win_desc) * ppem / ff->upem) > h)
      --ppem;
  }
  if (ppem < 1) ppem = 1;
  InstKey key{ff->file, ppem, static_cast<int>(lf.lfWidth), static_cast<int>(lf.lfEscapement),
              decode, lf.lfUnderline ? 1 : 0, lf.lfStrikeOut ? 1 : 0};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  auto fi = std::make_unique<FontInstance>();
  fi->ff = ff;
  fi->decode = decode;
  fi->ppem = ppem;
  double scale = static_cast<double>(ppem) / ff->upem;
  int natural_avg = std::max(1L, std::lround(ff->avg * scale));
  // The factor is the requested width over the unrounded natural average. With an average of 1000
  // units in an em of 2000 at ppem 20 the natural width is 10, so a requested width of 5 gives
  // 0.5.
  fi->xscale = lf.lfWidth > 0 ? static_cast<double>(lf.lfWidth) / (ff->avg * scale) : 1.0;
  // lfEscapement counts tenths of a degree, so 900 is a quarter turn.
  fi->angle = lf.lfEscapement / 10.0 * M_PI / 180.0;
  fi->underline = lf.lfUnderline;
  fi->strike = lf.lfStrikeOut;
  fi->sf = make_scaled(ff, ppem, fi->xscale, 0);
  TEXTMETRICA& tm = fi->tm;
  // Ascent and descent are rounded separately and the height is their sum, so the three values
  // agree exactly. This is the same rounding as in the ppem loop above.
  tm.tmAscent = static_cast<LONG>(std::lround(ff->win_asc * scale));
  tm.tmDescent = static_cast<LONG>(std::lround(ff->win_desc * scale));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - ppem);
  // The part of the line gap that the Windows cell does not already cover. With a gap of 67, a
  // cell of 2355 and hhea measures of 2300 together, 67 - 55 = 12 units remain. Negative results
  // count as 0.
  int ext = ff->line_gap - ((ff->win_asc + ff->win_desc) - (ff->hhea_asc + ff->hhea_desc));
  tm.tmExternalLeading = ext > 0 ? static_cast<LONG>(std::lround(ext * scale)) : 0;
  tm.tmAveCharWidth = lf.lfWidth > 0 ? lf.lfWidth : natural_avg;
  tm.tmMaxCharWidth = static_cast<LONG>(
      std::lround((ff->face->bbox.xMax - ff->face->bbox.xMin) * scale * fi->xscale));
  tm.tmWeight = ff->weight >= 600 ? FW_BOLD : FW_NORMAL;
  if (weight >= 600) tm.tmWeight = FW_BOLD;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x1E;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 255 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 255 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 255 : 0;
  // Despite its name, TMPF_FIXED_PITCH is set for fonts of variable pitch. This is the Windows
  // convention, so the test must not be turned round.
  tm.tmPitchAndFamily =
      static_cast<BYTE>((ff->fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | ff->family_bits);
  if (ff->fixed) tm.tmMaxCharWidth = tm.tmAveCharWidth;
  tm.tmCharSet = decode == DEC_OEM ? OEM_CHARSET : decode == DEC_SYMBOL ? SYMBOL_CHARSET : ANSI_CHARSET;
  // Font positions grow upwards and surface positions downwards, so the underline offset changes
  // sign here. The strikeout offset keeps its sign and is negated when it is drawn.
  fi->ul_pos = static_cast<int>(std::lround(-ff->ul_pos * scale));
  // At least one pixel, since small sizes would round the line away.
  fi->ul_size = std::max(1, static_cast<int>(std::lround(ff->ul_size * scale)));
  fi->st_pos = static_cast<int>(std::lround(ff->st_pos * scale));
  fi->st_size = std::max(1, static_cast<int>(std::lround(ff->st_size * scale)));
  FontInstance* p = fi.get();
  cache[key] = std::move(fi);
  return p;
}

// Looks up a code point's glyph and whole-pixel advance and remembers them in the instance. A
// character that the font lacks gets glyph 0, the font's "missing" shape, and is remembered as
// well.
std::pair<unsigned long, int> glyph_of(FontInstance* fi, char32_t u) {
  auto it = fi->glyphs.find(u);
  if (it != fi->glyphs.end()) return it->second;
  unsigned long g = FT_Get_Char_Index(fi->ff->face, u);
  // Symbol fonts are often addressed through the private range U+F020 to U+F0FF. If the font has
  // nothing there, the plain code is tried: U+F041 becomes 0x41.
  if (!g && u >= 0xF020 && u <= 0xF0FF) g = FT_Get_Char_Index(fi->ff->face, u - 0xF000);
  cairo_glyph_t cg{g, 0, 0};
  cairo_text_extents_t ext;
  cairo_scaled_font_glyph_extents(fi->sf, &cg, 1, &ext);
  int adv = static_cast<int>(std::lround(ext.x_advance));
  auto r = std::make_pair(g, adv);
  fi->glyphs[u] = r;
  return r;
}

/* The device font of a context: the selected font with its size in device
** units. */
FontInstance* dc_font(DC* d) {
  Object* o = obj(d->st.font, K_FONT);
  // A context without a valid font object falls back to the system font, so the code below has an
  // object to work with.
  if (!o) o = obj(GetStockObject(SYSTEM_FONT), K_FONT);
  if (d->st.mapmode == MM_TEXT) {
    // The instance is looked up once per font object and then kept there, which spares the name
    // mapping and cache search on later calls.
    if (!o->font) o->font = instance_for(o->lf);
    return o->font;
  }
  /* In a mapping mode the size in device units decides the instance; the
  ** object keeps the last one, since a context seldom changes its mapping
  ** while it draws. */
  LOGFONTA lf = o->lf;
  // The sign tells em height from cell height, so it is taken off before scaling and put back
  // afterwards.
  int sign = lf.lfHeight < 0 ? -1 : 1;
  lf.lfHeight = sign * scale_len_y(d, std::abs(lf.lfHeight));
  lf.lfWidth = scale_len_x(d, lf.lfWidth);
  if (!o->mapped_font || o->mapped_height != lf.lfHeight || o->mapped_width != lf.lfWidth) {
    o->mapped_font = instance_for(lf);
    o->mapped_height = lf.lfHeight;
    o->mapped_width = lf.lfWidth;
  }
  return o->mapped_font;
}

/* A glyph and its advance in device units. */
typedef std::pair<unsigned long, int> GlyphAdvance;

/* The glyphs of a text: bytes through the font's table of their decoding,
** UTF-8 through the code points. out is the caller's buffer, kept between
** calls so that drawing allocates nothing. */
void shape(FontInstance* fi, const char* text, int n, int codepage, std::vector<GlyphAdvance>& out) {
  out.clear();
  if (codepage == CP_UTF8) {
    const std::string_view s(text, static_cast<size_t>(std::max(n, 0)));
    char32_t u;
    // utf8_next moves i forward by one character, so the result holds one entry per code point,
    // not per byte.
    for (size_t i = 0; i < s.size();) {
      win::utf8_next(s, &i, &u);
      out.push_back(glyph_of(fi, u));
    }
    return;
  }
  int dec = fi->decode;
  // A symbol font keeps its own table whatever code page the call names. For other fonts CP_OEM
  // and CP_ANSI override the font, and CP_FONT matches neither and leaves the font's decoding in
  // place.
  if (dec != DEC_SYMBOL) {
    if (codepage == CP_OEM) dec = DEC_OEM;
    else if (codepage == CP_ANSI) dec = DEC_ANSI;
  }
  auto& table = fi->by_byte[dec];
  out.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    FontInstance::ByteGlyph& b = table[c];
    // The first use of a byte goes through decoding and glyph_of. After that the table answers
    // directly.
    if (!b.known) {
      GlyphAdvance g = glyph_of(fi, decode_byte(c, dec));
      b = FontInstance::ByteGlyph{g.first, g.second, true};
    }
    out[static_cast<size_t>(i)] = GlyphAdvance{b.glyph, b.advance};
  }
}

// Adds up the steps in device units. Given distances replace both the advance and the context's
// extra spacing, and dx must then have one entry per glyph.
int text_width(DC* d, const std::vector<GlyphAdvance>& g, const INT* dx) {
  int w = 0;
  for (size_t i = 0; i < g.size(); ++i) w += dx ? dx[i] : g[i].second + d->st.extra;
  return w;
}

/* Whether a text may join the context's held run (see DC::text_run): a
** printer context drawing on a vector surface, plain glyphs that no clip
** rectangle, line or slanted background goes with, and something visible. */
bool joins_text_run(DC* d, FontInstance* fi, bool clipped, bool slanted_background) {
  if (d->kind != DC_PRINTER || !d->surface || clipped || slanted_background) return false;
  if (fi->underline || fi->strike) return false;
  if (cairo_surface_get_type(d->surface) == CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_region_t* clip = effective_clip(d);
  // A null clip means no restriction, while an empty region means that nothing would show.
  return !clip || !cairo_region_is_empty(clip);
}

}  // namespace

BOOL text_extent_codepage(HDC h, const char* text, int n, SIZE* out, int codepage) {
  DC* d = dc_of(h);
  if (!d || !out || (!text && n > 0)) return FALSE;
  FontInstance* fi = dc_font(d);
  if (!fi) return FALSE;
  if (n < 0) n = static_cast<int>(std::strlen(text));
  // The buffer is shared between calls to avoid allocation, so calls of this function must not
  // overlap.
  static std::vector<GlyphAdvance> g;
  shape(fi, text, n, codepage, g);
  int w = text_width(d, g, nullptr);
  /* Back to logical units. */
  int sx = scale_len_x(d, 1000), sy = scale_len_y(d, 1000);
  // Scaling 1000 units instead of one keeps the ratio precise in whole numbers. If 1000 logical
  // units are 500 device units, a width of 30 becomes 30 * 1000 / 500 = 60. A scale of 0 leaves
  // the device value as it is.
  out->cx = sx ? static_cast<LONG>(std::lround(w * 1000.0 / sx)) : w;
  out->cy = sy ? static_cast<LONG>(std::lround(fi->tm.tmHeight * 1000.0 / sy)) : fi->tm.tmHeight;
  return TRUE;
}

// Draws the glyphs collected by text_out_codepage in one call and empties the run. If no cairo
// context is available, the glyphs are dropped and do not stay for a later flush.
void flush_text_run(DC* d) {
  if (d->text_run.empty()) return;
  /* Taken out first: begin_cairo asks for the target, which comes here. */
  std::vector<cairo_glyph_t> run;
  run.swap(d->text_run);
  if (cairo_t* cr = begin_cairo(d)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    set_source(cr, d->text_run_color);
    cairo_set_scaled_font(cr, d->text_run_font);
    cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
    cairo_destroy(cr);
  }
  run.clear();
  d->text_run.swap(run); /* its memory serves the next run */
}

// Shapes the text, finds the start of its baseline on the surface, paints the backgrounds and then
// either adds the glyphs to the context's held run or draws them with their lines. A slanted
// background belongs to the second path. At the end the changed area is reported through touched.
BOOL text_out_codepage(HDC h, int x, int y, UINT options, const RECT* rect, const char* text,
                       int n, const INT* dx, int codepage) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  if (n < 0) n = text ? static_cast<int>(std::strlen(text)) : 0;
  FontInstance* fi = dc_font(d);
  if (!fi) return FALSE;
  static std::vector<GlyphAdvance> g;
  shape(fi, text ? text : "", text ? n : 0, codepage, g);
  std::vector<INT> ddx;
  if (dx) {
    // The caller's distances are logical, while the pen moves in device units. They are read per
    // glyph, so for UTF-8 text dx needs one entry per code point.
    for (size_t i = 0; i < g.size(); ++i) ddx.push_back(scale_len_x(d, dx[i]));
  }
  const INT* pdx = dx ? ddx.data() : nullptr;
  bool update_cp = d->st.align & TA_UPDATECP;
  // With TA_UPDATECP the text starts at the current position and the x and y arguments are
  // ignored.
  if (update_cp) {
    x = d->st.cur.x;
    y = d->st.cur.y;
  }
  POINT p = to_surface(d, x, y);
  int width = text_width(d, g, pdx);
  const TEXTMETRICA& tm = fi->tm;
  double ca = std::cos(fi->angle), sa = std::sin(fi->angle);
  /* Reference point -> start of the baseline. */
  double bx = p.x, by = p.y;
  // The alignment flags share bits: TA_CENTER contains TA_RIGHT, and TA_BASELINE contains
  // TA_BOTTOM. The whole masked value is therefore compared, because testing single bits would
  // mistake one for the other.
  UINT ha = d->st.align & (TA_CENTER | TA_RIGHT), va = d->st.align & TA_BASELINE;
  double shift = ha == TA_CENTER ? -width / 2.0 : ha == TA_RIGHT ? -width : 0;
  double down = va == TA_BASELINE ? 0 : va == TA_BOTTOM ? -tm.tmDescent : tm.tmAscent;
  // Along the text is (ca, -sa) and down from it is (sa, ca). At 90 degrees, with left and top
  // alignment, the baseline starts tmAscent to the right of the reference point and the text runs
  // upwards.
  bx += shift * ca + down * sa;
  by += -shift * sa + down * ca;
  RECT r{};
  bool has_rect = rect != nullptr;
  if (has_rect) {
    POINT a = to_surface(d, rect->left, rect->top), b = to_surface(d, rect->right, rect->bottom);
    // A mapping may flip an axis, so the corners are put in order to give a proper rectangle for
    // filling and clipping.
    r = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  if ((options & ETO_OPAQUE) && has_rect) fill_surface_color(d, r, d->st.bk);
  // The upper left corner of the text cell, reached from the baseline start by going up one
  // ascent. For slanted text it is the first corner of the background shape below.
  int top_x = static_cast<int>(std::lround(bx - tm.tmAscent * sa));
  int top_y = static_cast<int>(std::lround(by - tm.tmAscent * ca));
  RECT box{top_x, top_y, top_x + width, top_y + tm.tmHeight};
  // With ETO_OPAQUE the caller's rectangle serves as background, so the text's own cell is not
  // filled as well.
  const bool hinterlegt = d->st.bkmode == OPAQUE && !(options & ETO_OPAQUE) && !g.empty();
  if (hinterlegt && fi->angle == 0) {
    /* the background of an upright text: a rectangle of whole pixels */
    RECT b = box;
    // Without clipping the whole cell is filled. With it, IntersectRect cuts the cell down to the
    // rectangle and returns false when nothing is left, which skips the fill.
    if (!(options & ETO_CLIPPED) || !has_rect || IntersectRect(&b, &b, &r)) fill_surface_color(d, b, d->st.bk);
  }
  if (fi->angle != 0 && !fi->sf_rot) fi->sf_rot = make_scaled(fi->ff, fi->ppem, fi->xscale, fi->angle);
  cairo_scaled_font_t* sf = fi->angle != 0 ? fi->sf_rot : fi->sf;
  /* An upright text keeps only the glyphs that reach into the clip's
  ** columns (a margin of the font's height for overhangs): a repaint of a
  ** few cells of a long row does not render the whole row to clip it away. */
  double sicht_l = -1e18, sicht_r = 1e18;
  if (fi->angle == 0) {
    if (cairo_region_t* clip = effective_clip(d)) {
      cairo_rectangle_int_t e;
      cairo_region_get_extents(clip, &e);
      // For a clip from 100 to 150 and a height of 16 the limits are 84 and 166. A glyph at 70
      // with a step of 12 ends at 82 and is dropped, while one at 75 ends at 87 and is kept.
      sicht_l = e.x - tm.tmHeight;
      sicht_r = e.x + e.width + tm.tmHeight;
    }
  }
  // Appends the visible glyphs in surface coordinates. The same code fills the held run and the
  // direct drawing buffer, so both place text alike.
  auto place_glyphs = [&](std::vector<cairo_glyph_t>& glyphs) {
    double pen = 0;
    for (size_t i = 0; i < g.size(); ++i) {
      const double schritt = pdx ? pdx[i] : g[i].second + d->st.extra;
      const double gx = bx + pen * ca;
      // Steps can be negative through dx or the extra spacing, so the larger and smaller ends are
      // tested separately.
      if (fi->angle != 0 || (gx + std::max(schritt, 0.0) >= sicht_l && gx + std::min(schritt, 0.0) <= sicht_r)) {
        glyphs.push_back(cairo_glyph_t{g[i].first, gx, by - pen * sa});
      }
      // The pen moves on for skipped glyphs too, otherwise the remaining ones would shift.
      pen += schritt;
    }
  };
  const bool clipped = (options & ETO_CLIPPED) && has_rect;
  if (joins_text_run(d, fi, clipped, hinterlegt && fi->angle != 0)) {
    // A run has a single font and colour. When either changes, the held glyphs are drawn before
    // the fields are overwritten, because the flush still reads the old values.
    if (!d->text_run.empty() && (d->text_run_font != sf || d->text_run_color != d->st.text)) flush_text_run(d);
    d->text_run_font = sf;
    d->text_run_color = d->st.text;
    place_glyphs(d->text_run);
  } else {
    /* an upright text stays within a font's height around its box */
    const RECT rand{box.left - tm.tmHeight, box.top - tm.tmHeight, box.right + tm.tmHeight, box.bottom + tm.tmHeight};
    cairo_t* cr = begin_cairo(d, fi->angle == 0 ? &rand : nullptr);
    if (!cr) return TRUE;
    if (clipped) {
      cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      cairo_clip(cr);
    }
    if (hinterlegt && fi->angle != 0) {
      // The slanted cell as a path: along the text, down by the cell height, back, and closed. It
      // has to be filled before the glyphs, or it would cover them.
      set_source(cr, d->st.bk);
      cairo_move_to(cr, top_x, top_y);
      cairo_rel_line_to(cr, width * ca, -width * sa);
      cairo_rel_line_to(cr, tm.tmHeight * sa, tm.tmHeight * ca);
      cairo_rel_line_to(cr, -width * ca, width * sa);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    static std::vector<cairo_glyph_t> glyphs;
    glyphs.clear();
    place_glyphs(glyphs);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    set_source(cr, d->st.text);
    cairo_set_scaled_font(cr, sf);
    if (!glyphs.empty()) cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    // Draws a bar along the text, with off measured downwards from the baseline to its upper edge.
    // Smoothing is off so that thin lines stay sharp.
    auto line_at = [&](int off, int size) {
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_move_to(cr, bx + off * sa, by + off * ca);
      cairo_rel_line_to(cr, width * ca, -width * sa);
      cairo_rel_line_to(cr, size * sa, size * ca);
      cairo_rel_line_to(cr, -width * ca, width * sa);
      cairo_close_path(cr);
      cairo_fill(cr);
    };
    // The font gives the middle of the underline, so half the thickness is taken off to reach its
    // upper edge: position 2 and thickness 3 start at 1.
    if (fi->underline) line_at(fi->ul_pos - fi->ul_size / 2, fi->ul_size);
    if (fi->strike) line_at(-fi->st_pos, fi->st_size);
    cairo_destroy(cr);
  }
  RECT touch = box;
  if (fi->angle != 0) {
    // Width plus height is at least as long as the diagonal of the cell, so this square around the
    // reference point covers the text at any angle and alignment.
    int ext = width + tm.tmHeight;
    touch = RECT{p.x - ext, p.y - ext, p.x + ext, p.y + ext};
  }
  if (has_rect && (options & ETO_OPAQUE)) UnionRect(&touch, &touch, &r);
  touched(d, touch);
  if (update_cp) {
    int adv_l = scale_len_x(d, width);
    d->st.cur.x += ha == TA_RIGHT ? -adv_l : adv_l;
  }
  return TRUE;
}

}  // namespace gdi

using namespace gdi;

// Stores the request without opening a font. The face is resolved when a context first measures or
// draws with it, since the size in device units depends on that context's mapping.
HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  init_stock();
  Object* o = new Object;
  o->kind = K_FONT;
  o->lf = *lf;
  // The caller's name may lack its terminating zero, and GetTextFaceA later takes its length with
  // strlen.
  o->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(add_object(o));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeout, DWORD charset, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strikeout ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a longer
  // name is cut and still terminated.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int n) {
  return text_out_codepage(dc, x, y, 0, nullptr, text, n, nullptr, CP_FONT);
}
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT n,
                 const INT* dx) {
  return text_out_codepage(dc, x, y, options, rect, text, static_cast<int>(n), dx, CP_FONT);
}
BOOL TextOutOem(HDC dc, int x, int y, const char* text, int n) {
  return text_out_codepage(dc, x, y, 0, nullptr, text, n, nullptr, CP_OEM);
}
BOOL ExtTextOutOem(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT n,
                   const INT* dx) {
  return text_out_codepage(dc, x, y, options, rect, text, static_cast<int>(n), dx, CP_OEM);
}
BOOL TextOutUtf8(HDC dc, int x, int y, const char* text, int n) {
  return text_out_codepage(dc, x, y, 0, nullptr, text, n, nullptr, CP_UTF8);
}
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int n, SIZE* out) {
  return text_extent_codepage(dc, text, n, out, CP_FONT);
}
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int n, SIZE* out) {
  return text_extent_codepage(dc, text, n, out, CP_FONT);
}
BOOL GetTextExtentPointOem(HDC dc, const char* text, int n, SIZE* out) {
  return text_extent_codepage(dc, text, n, out, CP_OEM);
}
BOOL GetTextExtentPointUtf8(HDC dc, const char* text, int n, SIZE* out) {
  return text_extent_codepage(dc, text, n, out, CP_UTF8);
}

BOOL GetTextMetricsA(HDC h, TEXTMETRICA* out) {
  DC* d = dc_of(h);
  if (!d || !out) return FALSE;
  FontInstance* fi = dc_font(d);
  if (!fi) return FALSE;
  *out = fi->tm;
  // The instance's metrics are in device units, which in MM_TEXT are the logical ones. Other modes
  // convert heights by the vertical and widths by the horizontal scale, working on the caller's
  // copy so that the cached metrics stay intact.
  if (d->st.mapmode != MM_TEXT) {
    int sy = scale_len_y(d, 1000), sx = scale_len_x(d, 1000);
    auto ly = [&](LONG v) { return sy ? static_cast<LONG>(std::lround(v * 1000.0 / sy)) : v; };
    auto lx = [&](LONG v) { return sx ? static_cast<LONG>(std::lround(v * 1000.0 / sx)) : v; };
    out->tmHeight = ly(out->tmHeight);
    out->tmAscent = ly(out->tmAscent);
    out->tmDescent = ly(out->tmDescent);
    out->tmInternalLeading = ly(out->tmInternalLeading);
    out->tmExternalLeading = ly(out->tmExternalLeading);
    out->tmAveCharWidth = lx(out->tmAveCharWidth);
    out->tmMaxCharWidth = lx(out->tmMaxCharWidth);
  }
  return TRUE;
}

// Returns the name that was requested, not the family that replaced it. Without a buffer the
// result counts the terminating zero, with one it does not: "Arial" gives 6 and then 5. A size of
// 4 yields "Ari" and 3.
int GetTextFaceA(HDC h, int size, LPSTR out) {
  DC* d = dc_of(h);
  if (!d) return 0;
  Object* o = obj(d->st.font, K_FONT);
  const char* face = o ? o->lf.lfFaceName : "";
  int n = static_cast<int>(std::strlen(face));
  if (!out) return n + 1;
  if (size <= 0) return 0;
  int k = std::min(n, size - 1);
  std::memcpy(out, face, k);
  out[k] = 0;
  return k;
}

BOOL GetCharWidth32A(HDC h, UINT first, UINT last, INT* out) {
  DC* d = dc_of(h);
  if (!d || !out || last < first) return FALSE;
  FontInstance* fi = dc_font(d);
  if (!fi) return FALSE;
  std::vector<GlyphAdvance> g;
  for (UINT c = first; c <= last; ++c) {
    char ch = static_cast<char>(c);
    // Each character is shaped as a text of one byte in the font's own decoding, so the widths
    // equal the advances used for drawing. The context's extra spacing is not included.
    shape(fi, &ch, 1, CP_FONT, g);
    out[c - first] = g[0].second;
  }
  return TRUE;
}
BOOL GetCharWidthA(HDC h, UINT first, UINT last, INT* out) { return GetCharWidth32A(h, first, last, out); }

BOOL font_face_match(const char* face, int weight, BOOL italic, BYTE charset, FontMatch* out) {
  if (!out) return FALSE;
  LOGFONTA lf{};
  // The family and file do not depend on the size, so a fixed height is enough to get an instance.
  lf.lfHeight = -12;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = charset;
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  FontInstance* fi = instance_for(lf);
  if (!fi) return FALSE;
  std::snprintf(out->family, sizeof out->family, "%s", fi->ff->family.c_str());
  std::snprintf(out->file, sizeof out->file, "%s", fi->ff->file.c_str());
  return TRUE;
}

/* ---------------------------------------------------------------- DrawText */

int DrawTextA(HDC h, LPCSTR text, int n, RECT* r, UINT fmt) {
  DC* d = dc_of(h);
  if (!d || !text || !r) return 0;
  if (n < 0) n = static_cast<int>(std::strlen(text));
  TEXTMETRICA tm;
  GetTextMetricsA(h, &tm);
  int lh = tm.tmHeight;
  /* Lines: split at line ends (unless single line) and, with word break, at
  ** blanks where the width would pass the rectangle. "&" marks the next
  ** character (underlined) unless DT_NOPREFIX; "&&" is one "&". */
  struct Line {
    std::string text;
    int underline; /* index of the marked character, -1 none */
  };
  std::vector<Line> lines;
  std::string cur;
  int mark = -1;
  auto width_of = [&](const std::string& s) {
    SIZE sz{0, 0};
    GetTextExtentPoint32A(h, s.c_str(), static_cast<int>(s.size()), &sz);
    return static_cast<int>(sz.cx);
  };
  int maxw = r->right - r->left;
  auto push = [&]() {
    lines.push_back({cur, mark});
    cur.clear();
    mark = -1;
  };
  for (int i = 0; i < n; ++i) {
    char c = text[i];
    if (!(fmt & DT_NOPREFIX) && c == '&') {
      if (i + 1 < n && text[i + 1] == '&') {
        cur.push_back('&');
        ++i;
      } else {
        // Records where the marked character will stand in the current line, and a later "&" in
        // the same line replaces it. A "&" at the end of the text leaves an index past the line,
        // which the drawing loop ignores.
        mark = static_cast<int>(cur.size());
      }
      continue;
    }
    if (!(fmt & DT_SINGLELINE) && (c == '\n' || c == '\r')) {
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      push();
      continue;
    }
    if (c == '\t' && (fmt & DT_EXPANDTABS)) {
      // Fills up to the next multiple of 8 characters, with at least one blank: after "ab" it adds
      // 6, after 8 characters another 8. Stops are counted in characters, not in pixels.
      do cur.push_back(' ');
      while (cur.size() % 8);
      continue;
    }
    cur.push_back(c);
    if ((fmt & DT_WORDBREAK) && !(fmt & DT_SINGLELINE) && width_of(cur) > maxw) {
      // If "one two t" is too wide, the last blank at 7 splits it: "one two" becomes a line and
      // "t" starts the next. Without a usable blank the word stays whole and runs past the edge.
      size_t sp = cur.rfind(' ');
      if (sp != std::string::npos && sp > 0) {
        std::string rest = cur.substr(sp + 1);
        cur.erase(sp);
        // A mark behind the break moves with its character. With the blank at 7, a mark at 8
        // becomes 8 - 7 - 1 = 0 in the new line, and the finished line loses it.
        int m = mark > static_cast<int>(sp) ? mark - static_cast<int>(sp) - 1 : -1;
        if (m >= 0) mark = -1;
        push();
        cur = rest;
        mark = m;
      }
    }
  }
  // An empty text still makes one line, so its height is one line height. A line end at the very
  // end adds no further empty line.
  if (!cur.empty() || lines.empty()) push();
  int total = lh * static_cast<int>(lines.size());
  int y = r->top;
  // Vertical centring and bottom alignment apply to single-line text, while several lines start at
  // the top.
  if (fmt & DT_SINGLELINE) {
    if (fmt & DT_VCENTER) y = r->top + (r->bottom - r->top - lh) / 2;
    else if (fmt & DT_BOTTOM) y = r->bottom - lh;
  }
  // Measuring changes the right and bottom edges of the caller's rectangle and returns before
  // anything is drawn.
  if (fmt & DT_CALCRECT) {
    int w = 0;
    for (auto& l : lines) w = std::max(w, width_of(l.text));
    r->right = r->left + w;
    r->bottom = r->top + total;
    return total;
  }
  // The positions below are the upper left corners of the lines, so the context's alignment is set
  // to match and restored at the end.
  UINT old_align = SetTextAlign(h, TA_LEFT | TA_TOP);
  for (auto& l : lines) {
    int w = width_of(l.text);
    int x = (fmt & DT_CENTER) ? r->left + (maxw - w) / 2 : (fmt & DT_RIGHT) ? r->right - w : r->left;
    if (fmt & DT_NOCLIP) TextOutA(h, x, y, l.text.c_str(), static_cast<int>(l.text.size()));
    else ExtTextOutA(h, x, y, ETO_CLIPPED, r, l.text.c_str(), static_cast<UINT>(l.text.size()), nullptr);
    if (l.underline >= 0 && l.underline < static_cast<int>(l.text.size())) {
      // The mark starts after the width of the text before it and is as wide as the character
      // itself, drawn one unit high just below the baseline.
      int ux = x + width_of(l.text.substr(0, l.underline));
      int uw = width_of(l.text.substr(l.underline, 1));
      RECT u{ux, y + tm.tmAscent + 1, ux + uw, y + tm.tmAscent + 2};
      HBRUSH b = CreateSolidBrush(GetTextColor(h));
      FillRect(h, &u, b);
      DeleteObject(b);
    }
    y += lh;
  }
  SetTextAlign(h, old_align);
  return total;
}

std::vector<FaceName> font_face_names() { return gdi::face_names(); }

}  // namespace win
