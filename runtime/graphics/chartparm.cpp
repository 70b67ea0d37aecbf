/*
** Chart parameter texts and the chart state.
**
** Every parameter is a list of fields cut at the chart's separator: the
** first field, then the rest cut again, until no separator is left; every
** later field is then missing (empty text, 0, a cleared flag). The builder
** reads the twelve parameters into a ChartState: the values and texts of
** both axes, the label texts, colours, brushes, pens and dash patterns.
** Building never fails: a malformed field takes its default. The strict
** checks (type, separator, legend, axis kinds) are the entry's.
**
** Number formats ("[blanks][+]decimals") are parsed into a sign flag and a
** count of decimals (clamped to 0..15); values are printed by one fixed
** routine, so no text of a program ever becomes a printf pattern.
*/
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "graphics/chart.h"

using namespace win;

namespace zgr {

// Fallback palette for chart_build, which takes entry i % 21 when a style field holds no colour.
// The number of entries must match that modulus; the colour for i = 21 repeats the first one.
const COLORREF kChartFarben[21] = {
    RGB(128, 0, 0),     RGB(0, 0, 128),     RGB(0, 128, 0),   RGB(128, 0, 128), RGB(128, 64, 0),
    RGB(0, 128, 128),   RGB(128, 128, 0),   RGB(128, 128, 128), RGB(255, 128, 0), RGB(64, 64, 64),
    RGB(255, 128, 128), RGB(192, 192, 192), RGB(0, 0, 0),     RGB(255, 255, 0), RGB(255, 255, 255),
    RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(0, 255, 0),   RGB(255, 0, 255), RGB(0, 255, 255),
    RGB(128, 128, 255)};

namespace {

/* Monochrome fills: hatches with black lines, then solid white (-1). */
const int kHatch[7] = {HS_HORIZONTAL, HS_VERTICAL, HS_BDIAGONAL, HS_CROSS, HS_FDIAGONAL, HS_DIAGCROSS, -1};
// Used for monochrome line charts only, picked by i % 9; entry count and modulus belong together.
// Colour charts store an empty pattern instead.
const char* const kStriche[9] = {"", "d", "p", "dp", "dpp", "ddp", "dppp", "ddpp", "dddp"};
constexpr size_t kLabelMax = 1023;
/* Bounds of what a chart can show at all: recorded charts come from a
** file, and a number field must not make the drawing loop for ever. */
constexpr int kMaxPunkte = 10000, kMaxReihen = 256, kMaxTeilung = 1000, kMaxLinie = 100, kMaxPunkt = 500;

/* The fields of one parameter, read one after the other. */
class Felder {
 public:
  // A null text counts as an empty one. Since da_ starts out true, even an empty text still holds
  // one field, which is empty.
  Felder(const char* text, char sep) : rest_(text ? text : ""), sep_(sep), da_(true) {}
  // "a;;b" gives "a", "", "b" and from then on empty strings, so callers can read a fixed number
  // of fields without asking whether there are more.
  std::string naechstes() {
    if (!da_) return {};
    const size_t p = rest_.find(sep_);
    std::string f = rest_.substr(0, p);
    if (p == std::string::npos) {
      da_ = false;
      rest_.clear();
    } else {
      rest_.erase(0, p + 1);
    }
    return f;
  }
  /* All the remaining text, separators included. */
  std::string rest() {
    // After this call the reader is exhausted: naechstes() returns only empty strings.
    std::string r = da_ ? rest_ : std::string();
    da_ = false;
    rest_.clear();
    return r;
  }

 private:
  std::string rest_;
  char sep_;
  bool da_;
};

// Counts separators, not fields, so callers add 1: "a;b;c" has two separators and three fields. A
// null text gives 0.
size_t zaehle(const char* t, char c) {
  size_t n = 0;
  for (; t && *t; ++t) n += *t == c;
  return n;
}

// The result points into f's own buffer and is valid only as long as f lives unchanged. An
// all-blank field gives a pointer to the terminator.
const char* ohne_blanks(const std::string& f) {
  const char* p = f.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Reads as far as the digits go: "12abc" gives 12, "-3" gives -3, and an empty field or one
// without leading digits gives 0. Callers clamp the result to their own range.
int ganzzahl(const std::string& f) {
  const char* p = ohne_blanks(f);
  long v = 0;
  bool neg = false;
  if (*p == '+' || *p == '-') neg = *p++ == '-';
  for (; *p >= '0' && *p <= '9'; ++p) v = std::min(v * 10 + (*p - '0'), 1000000000L);
  return static_cast<int>(neg ? -v : v);
}

double zahl(const std::string& f) {
  const char* p = ohne_blanks(f);
  // from_chars takes a leading minus but no plus, so the plus has to be skipped here. It also
  // ignores the locale: the decimal sign is a point on every system.
  if (*p == '+') ++p;
  double v = 0;
  const char* e = p + std::strlen(p);
  const auto r = std::from_chars(p, e, v, std::chars_format::fixed | std::chars_format::scientific);
  // The end position is not checked, so text after the number is ignored: "12*" still gives 12,
  // which lets a pie value carry its star. from_chars also accepts "inf" and "nan"; isfinite turns
  // those into 0.
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

// Only the first character after the blanks counts, so "Ja" and "yes" are both set; an empty field
// is not.
bool flagge(const std::string& f) {
  const char c = *ohne_blanks(f);
  return c == 'J' || c == 'j' || c == 'Y' || c == 'y';
}

bool leer(const std::string& f) { return *ohne_blanks(f) == 0; }

/* "r,g,b" with exactly two commas. */
bool farbe(const std::string& f, COLORREF* c) {
  // Exactly two commas guarantee that both searches below find something. On failure *c stays
  // untouched and the caller must supply its own default. Each component keeps its low eight bits:
  // 300 becomes 44, and an empty part becomes 0.
  if (std::count(f.begin(), f.end(), ',') != 2) return false;
  const size_t a = f.find(','), b = f.find(',', a + 1);
  *c = RGB(ganzzahl(f.substr(0, a)) & 0xFF, ganzzahl(f.substr(a + 1, b - a - 1)) & 0xFF,
           ganzzahl(f.substr(b + 1)) & 0xFF);
  return true;
}

// Takes size, colour and style, then all the remaining text as the face name. The font must
// therefore be the last thing read from a parameter; nothing can follow it.
void font_lesen(Felder& f, ChartFont* s) {
  s->size = std::clamp(ganzzahl(f.naechstes()), 0, kMaxPunkt);
  s->colour_given = farbe(f.naechstes(), &s->colour);
  const std::string stil = f.naechstes();
  // The style is one field with its own commas: "J,,J" sets bold and underline and clears italic.
  // A blank field leaves style_given and the three flags as they were.
  if (!leer(stil)) {
    s->style_given = 1;
    Felder st(stil.c_str(), ',');
    s->bold = flagge(st.naechstes());
    s->italic = flagge(st.naechstes());
    s->underline = flagge(st.naechstes());
  }
  const std::string face = f.rest();
  if (!leer(face)) s->face = chart_ansi(face);
}

/* Axis spec and its list. */
void achse_lesen(ChartState* s, ChartAxis& a, const char* spec, const char* list, char sep, bool pie_list2) {
  Felder f(spec, sep);
  // No blanks are skipped here: only a 'V' as the very first character makes a value axis.
  // Indexing an empty string at 0 yields the terminator, so a missing spec gives a text axis.
  a.kind = f.naechstes()[0] == 'V' ? 'V' : 'T';
  a.grid = flagge(f.naechstes());
  a.label_mode = ganzzahl(f.naechstes());
  if (a.label_mode < 0 || a.label_mode > 2) a.label_mode = 2;
  std::string min_f, max_f;
  if (a.kind == 'T') {
    a.text_flag = flagge(f.naechstes());
  } else {
    a.tick_suffix = f.naechstes();
    chart_format_parse(f.naechstes(), &a.tick_plus, &a.tick_dec);
    // The bounds are kept as text until the list is read, because a blank bound means "take it
    // from the data", which differs from a given 0.
    min_f = f.naechstes();
    max_f = f.naechstes();
    // At least 1, since achsen_texte and nullindex divide by it.
    a.divisions = std::clamp(ganzzahl(f.naechstes()), 1, kMaxTeilung);
    a.value_flag = flagge(f.naechstes());
    a.value_prefix = f.naechstes();
    a.value_suffix = f.naechstes();
    chart_format_parse(f.naechstes(), &a.value_plus, &a.value_dec);
    a.pct_flag = flagge(f.naechstes());
    a.pct_suffix = f.naechstes();
    chart_format_parse(f.naechstes(), &a.pct_plus, &a.pct_dec);
  }
  Felder l(list, sep);
  if (a.kind == 'T') {
    // Pushes one text per point, empty where the list is short, so texts can be indexed by any
    // point. The value tables of a text axis stay unfilled; check kind before using them.
    for (int i = 0; i < s->points; ++i) a.texts.push_back(chart_ansi(l.naechstes()));
    return;
  }
  // Stored by series, then point, while the list runs by point, then series: with two series
  // "1,2;3,4" becomes {1,3} and {2,4}.
  a.values.assign(static_cast<size_t>(s->series), std::vector<double>(static_cast<size_t>(s->points), 0.0));
  a.sums.assign(static_cast<size_t>(s->series), 0.0);
  double lo = 0, hi = 0;
  bool erster_schritt = true;
  for (int i = 0; i < s->points; ++i) {
    const std::string punkt = l.naechstes();
    // The star may stand anywhere in the point's field. The exploded vector must already have its
    // full size, which chart_build sees to before it reads the axes.
    if (pie_list2 && punkt.find('*') != std::string::npos) s->exploded[static_cast<size_t>(i)] = 1;
    Felder w(punkt.c_str(), ',');
    for (int j = 0; j < s->series; ++j) {
      const double v = zahl(w.naechstes());
      a.values[static_cast<size_t>(j)][static_cast<size_t>(i)] = v;
      // Absolute values are summed, so -30 and 70 add up to 100 and their shares come out as -30%
      // and 70%.
      a.sums[static_cast<size_t>(j)] += std::fabs(v);
      // The first value seeds the range; otherwise 0 would be drawn into a range such as 50 to 80.
      if (i == 0 && j == 0) lo = hi = v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      if (i > 0) {
        const double vorher = a.values[static_cast<size_t>(j)][static_cast<size_t>(i - 1)];
        // Both tests are strict: two equal neighbours in any one series clear both flags.
        if (v <= vorher) a.ascending = 0;
        if (v >= vorher) a.descending = 0;
        const double d = std::fabs(v - vorher);
        // Smallest distance between neighbouring points of the same series, taken over all series.
        // The first distance replaces the preset value whatever that is; with a single point the
        // preset stays.
        if (erster_schritt || d < a.min_step) a.min_step = d;
        erster_schritt = false;
      }
    }
  }
  a.min = leer(min_f) ? lo : zahl(min_f);
  a.max = leer(max_f) ? hi : zahl(max_f);
  // Bounds that leave no range are both dropped for the data's own: a given minimum of 100 over
  // data from 0 to 50 goes back to 0 and 50.
  if (a.max <= a.min) {
    a.min = lo;
    a.max = hi;
  }
  /* All values equal and no bounds: the axis gets one unit on each side,
  ** so that nothing divides by an empty range. */
  if (a.max <= a.min) {
    a.min -= 1;
    a.max += 1;
  }
}

void anhaengen(std::string& t, const std::string& s) {
  t += s;
  if (t.size() > kLabelMax) t.resize(kLabelMax);
}

/* The value label of series j, point i (step by step as the list says). */
std::string wertlabel(ChartState* s, int j, int i) {
  const ChartAxis& a1 = s->ax[0];
  const ChartAxis& a2 = s->ax[1];
  const size_t si = static_cast<size_t>(j), pi = static_cast<size_t>(i);
  std::string t;
  // Tells whether the last number ended in a suffix of its own. The suffix then serves as the
  // separator and no blank is added: value suffix " (" and percent suffix ")" give "5 (25%)".
  bool suffix_ende = false;
  if (a1.kind == 'T' && a1.text_flag) anhaengen(t, a1.texts[pi]);
  if (a2.kind == 'T' && a2.text_flag) {
    if (!t.empty()) anhaengen(t, " ");
    anhaengen(t, a2.texts[pi]);
  }
  bool praefix[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    const ChartAxis& a = s->ax[k];
    if (a.kind != 'V' || !a.value_flag) continue;
    if (!a.value_prefix.empty()) {
      anhaengen(t, chart_ansi(a.value_prefix));
    } else if (!t.empty() && (k == 0 || !suffix_ende)) {
      anhaengen(t, " ");
    }
    // Remembers that the value part has handled the prefix, so that the percentage does not repeat
    // it. With prefix "$", value and share give "$5 25%", the share alone "$25%".
    praefix[k] = true;
    anhaengen(t, chart_number(a.values[si][pi], a.value_plus, a.value_dec));
    anhaengen(t, chart_ansi(a.value_suffix));
    suffix_ende = !a.value_suffix.empty();
  }
  for (int k = 0; k < 2; ++k) {
    const ChartAxis& a = s->ax[k];
    if (a.kind != 'V' || !a.pct_flag) continue;
    if (!praefix[k] && !a.value_prefix.empty()) {
      anhaengen(t, chart_ansi(a.value_prefix));
    } else if (!t.empty() && !suffix_ende) {
      anhaengen(t, " ");
    }
    const double summe = a.sums[si];
    // A series of zeros has the sum 0; its shares are shown as 0 instead of dividing by it.
    const double p = summe != 0 ? a.values[si][pi] / summe * 100 : 0;
    anhaengen(t, chart_number(p, a.pct_plus, a.pct_dec));
    anhaengen(t, "%");
    anhaengen(t, chart_ansi(a.pct_suffix));
    suffix_ende = !a.pct_suffix.empty();
  }
  return t;
}

std::vector<std::string> achsen_texte(const ChartState* s, const ChartAxis& a) {
  std::vector<std::string> v;
  if (a.kind == 'T') return a.texts;
  // One text more than there are divisions, as both ends are labelled: 0 to 10 in 4 divisions
  // gives 0, 2.5, 5, 7.5 and 10. Each value is computed from k, so rounding errors do not add up.
  for (int k = 0; k <= a.divisions; ++k) {
    const double w = (a.max - a.min) * k / a.divisions + a.min;
    v.push_back(chart_number(w, a.tick_plus, a.tick_dec) + chart_ansi(a.tick_suffix));
  }
  (void)s;
  return v;
}

void nullindex(ChartAxis& a) {
  if (a.kind != 'V') return;
  for (int k = 0; k <= a.divisions; ++k) {
    // Same formula as in achsen_texte, so the index fits the tick texts. Only a tick at exactly 0
    // counts: -10 to 10 in 4 divisions gives 2, while -5 to 10 has none and leaves zero_index
    // alone.
    if ((a.max - a.min) * k / a.divisions + a.min == 0) a.zero_index = k;
  }
}

}  // namespace

void chart_format_parse(const std::string& field, int* plus, int* decimals) {
  const char* p = ohne_blanks(field);
  *plus = *p == '+';
  if (*plus) ++p;
  int d = 0;
  // The cap at 1000 keeps a long run of digits from overflowing before the final clamp: "+2" gives
  // a sign and 2 decimals, "99" gives 15.
  for (; *p >= '0' && *p <= '9'; ++p) d = std::min(d * 10 + (*p - '0'), 1000);
  *decimals = std::clamp(d, 0, 15);
}

std::string chart_number(double v, int plus, int decimals) {
  // Large enough for any finite double: up to 309 digits before the point, 15 after it, the sign
  // and the point.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 15), v);
  std::string t = buf;
  if (plus && v > 0) t.insert(0, "+");
  return t;
}

std::string chart_ansi(const std::string& oem) {
  if (oem.empty()) return oem;
  // Room for as many bytes as the source plus the terminator; the conversion must not lengthen the
  // text. The string is then cut back to its real end.
  std::string a(oem.size() + 1, '\0');
  __oemansi(oem.c_str(), a.data());
  a.resize(std::strlen(a.c_str()));
  return a;
}

COLORREF chart_darker(COLORREF c) {
  return RGB(static_cast<int>(GetRValue(c) * 0.75), static_cast<int>(GetGValue(c) * 0.75),
             static_cast<int>(GetBValue(c) * 0.75));
}

void chart_init_tables() {}

// The caller owns the result and hands it to chart_free. The order inside matters: points, series
// and exploded must be set before the axes are read, and the axes before labels, legend and
// colours.
ChartState* chart_build(HDC dc, int direct, int zoom, int colour_mode, const ChartTexte& t) {
  auto* s = new ChartState;
  const char sep = t.sep ? t.sep : ';';
  s->type = t.type == 'L' || t.type == 'P' ? t.type : 'B';
  s->legend = t.legend;
  s->direct = direct;
  s->zoom = zoom > 0 ? zoom : 100;

  Felder opt(t.type_opts, sep);
  if (s->type == 'L') {
    s->line_width = std::clamp(ganzzahl(opt.naechstes()), 1, kMaxLinie);
    s->smooth = flagge(opt.naechstes());
    s->marks = flagge(opt.naechstes());
    s->series_colour = flagge(opt.naechstes());
  } else if (s->type == 'B') {
    s->bar3d = flagge(opt.naechstes());
  }

  // The longer list decides, the shorter one is padded with empty texts or zeros. The series count
  // comes from the legend texts, not from the values: surplus values in a point are ignored.
  s->points = static_cast<int>(std::min<size_t>(std::max(zaehle(t.list1, sep), zaehle(t.list2, sep)) + 1, kMaxPunkte));
  s->series = static_cast<int>(std::min<size_t>(zaehle(t.legend_texts, sep) + 1, kMaxReihen));
  s->gap = __points_to_pixels(dc, 3, 'x', s->zoom);

  const char *spec1 = t.axis1, *spec2 = t.axis2, *list1 = t.list1, *list2 = t.list2;
  // For a pie with values first and texts second, specs and lists change places together, so that
  // the values end up on the second axis, the one whose list is searched for stars.
  if (s->type == 'P' && spec1 && spec1[0] == 'V' && spec2 && spec2[0] == 'T') {
    std::swap(spec1, spec2);
    std::swap(list1, list2);
  }
  s->exploded.assign(static_cast<size_t>(s->points), 0);

  Felder g(t.general, sep);
  const std::string hg = g.naechstes();
  if (farbe(hg, &s->bg_colour_opt)) {
    s->bg_given = 1;
    s->bg_brush_opt = CreateSolidBrush(s->bg_colour_opt);
  }
  s->border = flagge(g.naechstes());
  s->lw = std::clamp(ganzzahl(g.naechstes()), 1, kMaxLinie);
  const std::string mono = g.naechstes();
  if (!leer(mono)) {
    // An explicit flag wins. If the field is blank, mode 2 forces monochrome, mode 0 decides by
    // the device's colour count, and other modes give colour.
    s->mono = flagge(mono);
  } else {
    s->mono = colour_mode == 2 || (colour_mode == 0 && __device_colors(dc) == 2);
  }
  auto richtung = [](const std::string& f) {
    const char c = *ohne_blanks(f);
    return c == 'H' || c == 'V' ? c : 'A';
  };
  s->value_labels.orientation = richtung(g.naechstes());
  s->value_labels.line_count = std::clamp(ganzzahl(g.naechstes()), 0, kMaxPunkte);
  s->axis1_labels.orientation = richtung(g.naechstes());
  s->axis1_labels.line_count = std::clamp(ganzzahl(g.naechstes()), 0, kMaxPunkte);
  font_lesen(g, &s->font_spec);

  Felder ti(t.title, sep);
  const std::string titel = ti.naechstes();
  if (!leer(titel)) s->title = chart_ansi(titel);
  font_lesen(ti, &s->title_font);

  achse_lesen(s, s->ax[0], spec1, list1, sep, false);
  achse_lesen(s, s->ax[1], spec2, list2, sep, s->type == 'P');

  // Pies and bar charts with one series are coloured by point, everything else by series. The
  // legend follows the same choice.
  const bool je_punkt = s->type == 'P' || (s->type == 'B' && s->series == 1);
  s->colours = je_punkt ? s->points : s->series;

  const ChartAxis &a1 = s->ax[0], &a2 = s->ax[1];
  const bool werte = (a1.kind == 'T' ? a1.text_flag : a1.value_flag || a1.pct_flag) ||
                     (a2.kind == 'T' ? a2.text_flag : a2.value_flag || a2.pct_flag);
  if (werte) {
    // Series outside, points inside: the label of series j, point i lies at j * points + i.
    for (int j = 0; j < s->series; ++j)
      for (int i = 0; i < s->points; ++i) s->value_labels.labels.push_back(label_split(wertlabel(s, j, i)));
  }

  if (s->legend != 'N') {
    if (je_punkt) {
      for (int i = 0; i < s->points; ++i) {
        const size_t pi = static_cast<size_t>(i);
        if (a1.kind == 'T') {
          s->legend_texts.push_back(a1.texts[pi]);
        } else if (a2.kind == 'T') {
          s->legend_texts.push_back(a2.texts[pi]);
        } else {
          char buf[64];
          // With two value axes there is no text to name a point, so the legend shows its
          // first-axis value from series 0.
          std::snprintf(buf, sizeof buf, "%g", a1.values[0][pi]);
          s->legend_texts.push_back(buf);
        }
      }
    } else {
      Felder l(t.legend_texts, sep);
      for (int j = 0; j < s->colours; ++j) s->legend_texts.push_back(chart_ansi(l.naechstes()));
    }
  }

  if (s->type != 'P') {
    for (const std::string& x : achsen_texte(s, s->ax[0])) s->axis1_labels.labels.push_back(label_split(x));
    s->axis2_labels = achsen_texte(s, s->ax[1]);
    s->ax[0].label_count = static_cast<int>(s->axis1_labels.labels.size());
    s->ax[1].label_count = static_cast<int>(s->axis2_labels.size());
    nullindex(s->ax[0]);
    nullindex(s->ax[1]);
  }

  HFONT f = chart_font(dc, &s->font_spec, nullptr, 0, 0, 0, s->zoom);
  // The font is selected only for preparing the labels. The old one must go back into the device
  // context before DeleteObject, as a selected font must not be deleted.
  HGDIOBJ alt = SelectObject(dc, f);
  labels_prepare(dc, s->value_labels);
  labels_prepare(dc, s->axis1_labels);
  SelectObject(dc, alt);
  DeleteObject(f);

  Felder st(t.styles, sep);
  for (int i = 0; i < s->colours; ++i) {
    COLORREF c;
    // farbe leaves c unset on failure, so this assignment is what gives it a value.
    if (!farbe(st.naechstes(), &c)) c = kChartFarben[i % 21];
    s->colour.push_back(c);
    if (s->mono) {
      // The -1 entry cannot be passed to CreateHatchBrush and becomes a solid white brush. Hatches
      // repeat after seven colours.
      const int h = kHatch[i % 7];
      s->brush.push_back(h < 0 ? CreateSolidBrush(RGB(255, 255, 255)) : CreateHatchBrush(h, RGB(0, 0, 0)));
    } else {
      s->brush.push_back(CreateSolidBrush(c));
    }
    if (s->type == 'L') {
      s->pen.push_back(CreatePen(PS_SOLID, s->line_width, s->mono ? RGB(0, 0, 0) : c));
      s->dash.push_back(s->mono ? kStriche[i % 9] : "");
    }
  }
  return s;
}

// Frees only what chart_build created. bg_brush is not deleted here: chart_render sets it either
// to bg_brush_opt, released below, or to the caller's brush. The fonts and pens of a rendering are
// deleted by chart_render itself.
void chart_free(ChartState* s) {
  if (!s) return;
  for (HBRUSH b : s->brush) DeleteObject(b);
  for (HPEN p : s->pen) DeleteObject(p);
  if (s->bg_brush_opt) DeleteObject(s->bg_brush_opt);
  delete s;
}

}  // namespace zgr
