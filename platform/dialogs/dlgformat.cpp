/*
** Dialog templates as bytes (platform/dlgformat.h).
**
** A dialog drawn in a resource editor reaches a program in two ways: the
** resource compiler turns the DIALOG statement of the program's resource
** script into a template and registers it under the dialog's name, and the
** workbench collects templates in the dialog library "zolmdnte.dll". Both
** carry the same template record; the library is a list of named records.
** Numbers are little-endian; a "text" is a 16-bit length and that many
** bytes of code page 1252 (no terminating zero). Places and sizes are in
** dialog units of the template's font.
**
** Template record:
**     bytes  4  "ZDT1"
**     u32       window style of the dialog
**     u32       extended window style
**     i16 x 4   x, y, width, height
**     u16       font size in points (0: 8)
**     text      font face (empty: "MS Sans Serif")
**     text      caption
**     u16       number of controls, then per control in tab order:
**       text      window class ("Button", "Edit", "Static", "ListBox",
**                 "ComboBox", "ScrollBar" or a class of the program)
**       text      text (an icon's resource name for an SS_ICON static)
**       i32       control identifier
**       u32       window style (WS_CHILD and WS_VISIBLE are added)
**       u32       extended window style
**       i16 x 4   x, y, width, height
**
** Library file:
**     bytes  8  "ZOLMDLG1"
**     u32       number of templates, then per template:
**       text      name (program name + "_" + dialog number; any case)
**       u32       length of the record
**       bytes     the template record
**
** Limits, checked when reading: texts of at most 4096 bytes without a zero
** byte, at most 1024
** controls, at most 65535 templates, a record within the library's bytes.
** Bytes after the last control or template make the input damaged.
*/
#include "platform/dlgformat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace win {

namespace {

constexpr size_t kTextMax = 4096;
constexpr size_t kControlsMax = 1024;
constexpr size_t kTemplatesMax = 65535;
const char kTemplateMagic[4] = {'Z', 'D', 'T', '1'};
const char kLibraryMagic[8] = {'Z', 'O', 'L', 'M', 'D', 'L', 'G', '1'};

/* ---------------------------------------------------------------- writing */

void put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_text(std::string& out, const char* s) {
  const size_t n = s ? std::min(std::strlen(s), kTextMax) : 0;
  put(out, static_cast<uint32_t>(n), 2);
  if (n) out.append(s, n);
}
void put_box(std::string& out, short x, short y, short cx, short cy) {
  for (short v : {x, y, cx, cy}) put(out, static_cast<uint16_t>(v), 2);
}

/* ---------------------------------------------------------------- reading */

/* A cursor over bytes: every take fails once the bytes run out, and a
** failure sticks, so a reader checks once at the end. */
struct Leser {
  const unsigned char* p;
  size_t rest;
  bool ok = true;
  bool nehmen(void* ziel, size_t n) {
    if (!ok || n > rest) return ok = false;
    if (n) std::memcpy(ziel, p, n);
    p += n;
    rest -= n;
    return true;
  }
  uint32_t zahl(int bytes) {
    unsigned char b[4] = {};
    if (!nehmen(b, static_cast<size_t>(bytes))) return 0;
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
    return v;
  }
  short kurz() { return static_cast<short>(static_cast<uint16_t>(zahl(2))); }
  std::string text() {
    const size_t n = zahl(2);
    if (n > kTextMax || n > rest) {
      ok = false;
      return std::string();
    }
    std::string s(reinterpret_cast<const char*>(p), n);
    /* The template's texts are C strings: a zero byte inside is damage. */
    if (s.find('\0') != std::string::npos) ok = false;
    p += n;
    rest -= n;
    return s;
  }
  bool magie(const char* m, size_t n) {
    char b[8];
    return nehmen(b, n) && std::memcmp(b, m, n) == 0 ? true : (ok = false);
  }
};

}  // namespace

std::string dialog_library_key(std::string name) {
  for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}

std::string dialog_encode(const DialogTemplate& t) {
  std::string out(kTemplateMagic, 4);
  put(out, t.style, 4);
  put(out, 0, 4);
  put_box(out, t.x, t.y, t.cx, t.cy);
  put(out, static_cast<uint32_t>(t.point_size), 2);
  put_text(out, t.font);
  put_text(out, t.title.c_str());
  const size_t n = std::min(t.items.size(), kControlsMax);
  put(out, static_cast<uint32_t>(n), 2);
  for (size_t i = 0; i < n; ++i) {
    const DialogItem& it = t.items[i];
    put_text(out, it.cls);
    put_text(out, it.text);
    put(out, static_cast<uint32_t>(it.id), 4);
    put(out, it.style, 4);
    put(out, it.exstyle, 4);
    put_box(out, it.x, it.y, it.cx, it.cy);
  }
  return out;
}

std::unique_ptr<DialogBytes> dialog_decode(const void* data, size_t size) {
  if (!data) return nullptr;
  Leser l{static_cast<const unsigned char*>(data), size};
  auto d = std::make_unique<DialogBytes>();
  DialogTemplate& t = d->t;
  l.magie(kTemplateMagic, 4);
  t.style = l.zahl(4);
  l.zahl(4);
  t.x = l.kurz(), t.y = l.kurz(), t.cx = l.kurz(), t.cy = l.kurz();
  t.has_position = true;
  const int punkte = static_cast<int>(l.zahl(2));
  t.point_size = punkte > 0 ? punkte : 8;
  d->font_name = l.text();
  if (!d->font_name.empty()) t.font = d->font_name.c_str();
  t.title = l.text();
  const size_t n = l.zahl(2);
  if (n > kControlsMax) return nullptr;
  for (size_t i = 0; i < n && l.ok; ++i) {
    DialogItem it{};
    d->texte.push_back(l.text());
    it.cls = d->texte.back().c_str();
    d->texte.push_back(l.text());
    it.text = d->texte.back().c_str();
    it.id = static_cast<int>(l.zahl(4));
    it.style = l.zahl(4);
    it.exstyle = l.zahl(4);
    it.x = l.kurz(), it.y = l.kurz(), it.cx = l.kurz(), it.cy = l.kurz();
    t.items.push_back(it);
  }
  if (!l.ok || l.rest != 0) return nullptr;
  return d;
}

std::string dialog_library_encode(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out(kLibraryMagic, 8);
  const size_t n = std::min(entries.size(), kTemplatesMax);
  put(out, static_cast<uint32_t>(n), 4);
  for (size_t i = 0; i < n; ++i) {
    put_text(out, entries[i].first.c_str());
    put(out, static_cast<uint32_t>(entries[i].second.size()), 4);
    out += entries[i].second;
  }
  return out;
}

bool dialog_library_decode(const std::string& bytes, DialogLibrary* out) {
  Leser l{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
  l.magie(kLibraryMagic, 8);
  const size_t n = l.zahl(4);
  if (!l.ok || n > kTemplatesMax) return false;
  DialogLibrary lib;
  for (size_t i = 0; i < n && l.ok; ++i) {
    const std::string name = dialog_library_key(l.text());
    const size_t laenge = l.zahl(4);
    if (!l.ok || laenge > l.rest) return false;
    lib.templates[name].assign(reinterpret_cast<const char*>(l.p), laenge);
    l.p += laenge;
    l.rest -= laenge;
  }
  if (!l.ok || l.rest != 0) return false;
  *out = std::move(lib);
  return true;
}

std::unique_ptr<DialogBytes> dialog_library_find(const DialogLibrary& lib, const std::string& name) {
  auto it = lib.templates.find(dialog_library_key(name));
  if (it == lib.templates.end()) return nullptr;
  return dialog_decode(it->second.data(), it->second.size());
}

}  // namespace win
