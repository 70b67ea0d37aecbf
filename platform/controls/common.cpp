/*
** What the control kinds share: their records, notifications and colours
** from the owner, font metrics, captions, the code page 1252 case and sort
** rules of list items, and the registration of the classes.
*/
#include <algorithm>
#include <cstring>
#include <strings.h>
#include <map>

#include "platform/controls/controls_internal.h"
#include "platform/kernel.h"
#include "platform/user/user_internal.h"

namespace win {
namespace controls {

/* ---------------------------------------------------------------- records */

void set_record(HWND h, void* rec) { SetWindowLongPtrA(h, 0, reinterpret_cast<LONG_PTR>(rec)); }

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)); }
bool enabled(HWND h) { return IsWindowEnabled(h) != FALSE; }

RECT client_rect(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

// The result is not limited to 0..end: at position 3 with a page of 10, SB_PAGEUP gives -7, so the
// caller has to clamp it. When the function returns false, *out is left as it was.
bool scroll_target(WPARAM wp, int pos, int line, int page, int end, int* out) {
  switch (LOWORD(wp)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    // The message carries the thumb position in 16 bits, read here as signed: 0xFFFF becomes -1.
    case SB_THUMBPOSITION: pos = static_cast<short>(HIWORD(wp)); break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = end; break;
    default: return false;
  }
  *out = pos;
  return true;
}

/* ---------------------------------------------------------------- owner */

HWND owner_of(HWND h) {
  if (HWND combo = combo_of_list(h)) return combo;
  return GetParent(h);
}

void notify(HWND h, WORD code) {
  HWND o = owner_of(h);
  // SendMessageA returns only after the owner has handled the notification, and its handler may
  // change or destroy the control. Code that runs after notify must not assume that h or its
  // record still exists.
  if (o) SendMessageA(o, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(h)), code), reinterpret_cast<LPARAM>(h));
}

HBRUSH control_colors(HWND h, HDC dc, UINT msg) {
  HWND o = owner_of(h);
  /* A combo box's parts ask the combo box's parent. */
  if (o) {
    // A longer class name is cut to 15 characters, which still cannot equal the eight of
    // "ComboBox".
    char cls[16] = {};
    GetClassNameA(o, cls, sizeof cls);
    if (strcasecmp(cls, "ComboBox") == 0) o = GetParent(o);
  }
  LRESULT r = o ? SendMessageA(o, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)) : 0;
  // An owner may return 0 or a value that is no brush. The default handler then supplies the
  // answer, asked through the control itself when there is no owner.
  if (!r || GetObjectType(reinterpret_cast<HGDIOBJ>(r)) != OBJ_BRUSH)
    r = DefWindowProcA(o ? o : h, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h));
  return reinterpret_cast<HBRUSH>(r);
}

/* ---------------------------------------------------------------- text */

const FontInfo& font_info(HDC dc) {
  // Keyed by font handle. Entries are never removed and map nodes do not move when others are
  // added, so the references handed out stay valid.
  static std::map<HGDIOBJ, FontInfo> cache;
  HGDIOBJ f = GetCurrentObject(dc, OBJ_FONT);
  auto it = cache.find(f);
  if (it != cache.end()) return it->second;
  FontInfo fi;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  fi.height = tm.tmHeight;
  fi.ascent = tm.tmAscent;
  fi.avg = base_unit_width(dc);
  GetCharWidth32A(dc, 0, 255, fi.widths);
  return cache.emplace(f, fi).first->second;
}

const FontInfo& window_font_info(HWND h) {
  HDC dc = GetDC(h);
  const FontInfo& f = font_info(dc);
  // The reference points into the cache, not into the context, so it outlives the release.
  ReleaseDC(h, dc);
  return f;
}

int text_width(const FontInfo& f, const char* s, size_t n) {
  int w = 0;
  // Without the cast, a char of 0xE9 would be -23 where char is signed and index before the table.
  for (size_t i = 0; i < n; ++i) w += f.widths[static_cast<unsigned char>(s[i])];
  return w;
}

int base_unit_width(HDC dc) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE sz{};
  GetTextExtentPoint32A(dc, kLetters, 52, &sz);
  // Dividing by 26 gives twice the average width of the 52 letters; adding one and halving rounds
  // it. An extent of 340 gives 13, then 14 / 2 = 7.
  return (sz.cx / 26 + 1) / 2;
}

std::string window_text(HWND h) {
  int n = GetWindowTextLengthA(h);
  // One byte more than the length leaves room for the terminator; the resize below cuts the string
  // to the characters really copied.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = InternalGetWindowText(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(0, got)));
  return s;
}

void sync_window_text(HWND h, const std::string& text) {
  // Writing the title directly sends no WM_SETTEXT, so a control can call this while handling its
  // own text.
  if (user::Window* w = user::win_of(h)) w->title = text;
}

void draw_caption(HDC dc, const std::string& text, RECT r, UINT format, bool is_enabled) {
  if (text.empty()) return;
  if (is_enabled) {
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    return;
  }
  // Transparent mode keeps the grey text's background from wiping out the highlight drawn before
  // it. The highlight has to come first, as the grey text must lie on top. Colour and mode are put
  // back for the caller.
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  RECT shifted = r;
  OffsetRect(&shifted, 1, 1);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SetTextColor(dc, old);
  SetBkMode(dc, mode);
}

/* ---------------------------------------------------------------- code page 1252 */

namespace {

/* The base letters of a lower-case code page 1252 character (accents
** dropped, ligatures and sharp s spelt out). */
const char* base_letters(unsigned char c) {
  static const char* const kHigh[32] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
      "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "ss",
  };
  // The table starts at 0xE0, so 0xE9 takes entry 9, "e". The division sign 0xF7 is no letter and
  // has no base.
  if (c >= 0xE0) {
    if (c == 0xF7) return nullptr;
    if (c == 0xFF) return "y";
    return kHigh[c - 0xE0];
  }
  if (c == 0xDF) return "ss";
  switch (c) {
    case 0x9A: return "s";
    case 0x9C: return "oe";
    case 0x9E: return "z";
  }
  // Null tells sort_key to use the character itself, as for plain ASCII letters, digits and
  // punctuation.
  return nullptr;
}

// The three levels of collate. The primary string can be longer than the text, since sharp s adds
// two letters; the other two hold one byte per character.
struct SortKey {
  std::string primary, accents, cases;
};

SortKey sort_key(const std::string& s) {
  SortKey k;
  for (unsigned char c : s) {
    unsigned char l = lower_1252(c);
    if (const char* b = base_letters(l)) k.primary += b;
    else k.primary += static_cast<char>(l);
    k.accents += static_cast<char>(l);
    /* Lower case sorts before upper case. */
    k.cases += static_cast<char>(l != c ? 1 : 0);
  }
  return k;
}

// memcmp compares unsigned bytes, so codes from 0x80 up follow ASCII. When one string begins the
// other, the shorter comes first: "ab" before "abc".
int compare_bytes(const std::string& a, const std::string& b) {
  int r = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (r) return r < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string folded(const std::string& s) {
  std::string f = s;
  for (char& c : f) c = static_cast<char>(lower_1252(static_cast<unsigned char>(c)));
  return f;
}

}  // namespace

// A later level counts only when the earlier ones tie. "resume", "Resume" and "résumé" share one
// primary string; the accents put "résumé" last, and case puts "resume" before "Resume".
int collate(const std::string& a, const std::string& b) {
  SortKey ka = sort_key(a), kb = sort_key(b);
  if (int r = compare_bytes(ka.primary, kb.primary)) return r;
  if (int r = compare_bytes(ka.accents, kb.accents)) return r;
  return compare_bytes(ka.cases, kb.cases);
}

// Only case is folded here: "é" and "e" differ, although collate gives them the same primary
// letter.
bool same_text(const std::string& a, const std::string& b) { return folded(a) == folded(b); }

bool starts_with_text(const std::string& item, const std::string& prefix) {
  // The size test comes first so that a shorter item cannot match; an empty prefix matches every
  // item.
  return item.size() >= prefix.size() && folded(item.substr(0, prefix.size())) == folded(prefix);
}

/* ---------------------------------------------------------------- dumps */

void append_quoted(std::string& out, const std::string& ansi) {
  out += '"';
  // Escaping byte by byte after the conversion is sound because UTF-8 uses no byte below 0x80
  // inside a multi-byte character. Line breaks are escaped too, which keeps the text on one dump
  // line.
  for (char c : ansi_to_utf8(ansi)) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += '\\', out += c;
    else out += c;
  }
  out += '"';
}

}  // namespace controls

/* ---------------------------------------------------------------- classes */

using namespace controls;

void register_standard_controls() {
  // Later calls return at once, so the classes are registered a single time.
  static bool done = false;
  if (done) return;
  done = true;
  struct Kind {
    const char* name;
    WNDPROC proc;
    UINT style;
    LPCSTR cursor;
    user::ClassDescriber describe;
  };
  const Kind kinds[] = {
      {"Button", button_proc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, describe_button},
      {"Static", static_proc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, describe_static},
      {"Edit", edit_proc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM, describe_edit},
      {"RichEdit20A", richedit_proc, CS_DBLCLKS, IDC_IBEAM, describe_edit},
      {"RICHEDIT", richedit_proc, CS_DBLCLKS, IDC_IBEAM, describe_edit},
      {"ListBox", listbox_proc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, describe_listbox},
      {"ComboBox", combo_proc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, describe_combo},
      {"ComboLBox", combo_list_proc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, describe_listbox},
      {"ScrollBar", scrollbar_proc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, describe_scrollbar},
      {"SysTreeView32", treeview_proc, CS_DBLCLKS, IDC_ARROW, describe_treeview},
      {"SysListView32", listview_proc, CS_DBLCLKS, IDC_ARROW, describe_listview},
  };
  for (const Kind& k : kinds) {
    WNDCLASSA wc{};
    wc.style = k.style;
    wc.lpfnWndProc = k.proc;
    // Room for the record pointer that set_record stores at offset 0; record_of reads it from
    // there.
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursorA(nullptr, k.cursor);
    wc.lpszClassName = k.name;
    RegisterClassA(&wc);
    user::set_class_describer(k.name, k.describe);
  }
  register_text_forms();
}

}  // namespace win
