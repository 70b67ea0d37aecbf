/*
** The picture cache: 100 slots of loaded pictures by key, so that a
** picture that several objects show is loaded once.
**
** An entry owns its handles; a use count tells how many holders share
** them. When the table is full, an entry nobody holds any more gives its
** slot to a new one; with every entry held, nothing is stored and the
** caller keeps its handles. Entries belong to the program instance that
** made them: only its own are found and freed.
*/
#include <cstdlib>
#include <cstring>

#include "graphics/grafik.h"

using namespace win;

PICCACHE_ENTRY* piccache[kCacheSlots] = {};

extern "C" {

PICCACHE_ENTRY* __piccache_entry_new(const char* key, HBITMAP bitmap, HICON icon, HPALETTE palette, int width,
                                     int height) {
  auto* e = zgr::satz_neu<PICCACHE_ENTRY>();
  if (!e) return nullptr;
  e->key = __str_copy(key ? key : "");
  e->use = 1;
  e->owner = zgr::instanz();
  e->bitmap = bitmap;
  e->icon = icon;
  e->palette = palette;
  e->width = width;
  e->height = height;
  return e;
}

void __piccache_entry_free(PICCACHE_ENTRY* e) {
  if (!e) return;
  if (e->bitmap) DeleteObject(e->bitmap);
  if (e->palette) DeleteObject(e->palette);
  if (e->icon) DestroyIcon(e->icon);
  std::free(e->key);
  std::free(e);
}

PICCACHE_ENTRY* __piccache_find(const char* key) {
  if (!key) return nullptr;
  for (PICCACHE_ENTRY* e : piccache) {
    if (e && e->owner == zgr::instanz() && std::strcmp(e->key, key) == 0) return e;
  }
  return nullptr;
}

PICCACHE_ENTRY* __piccache_hold(PICCACHE_ENTRY* e) {
  if (e) ++e->use;
  return e;
}

int __piccache_add(const char* key, HBITMAP bitmap, HICON icon, HPALETTE palette, int width, int height) {
  int slot = -1;
  for (int i = 0; i < kCacheSlots && slot < 0; ++i) {
    if (!piccache[i]) slot = i;
  }
  for (int i = 0; i < kCacheSlots && slot < 0; ++i) {
    if (piccache[i]->use == 0) {
      __piccache_entry_free(piccache[i]);
      piccache[i] = nullptr;
      slot = i;
    }
  }
  if (slot < 0) return 0;
  piccache[slot] = __piccache_entry_new(key, bitmap, icon, palette, width, height);
  return 1;
}

int __piccache_free(const char* prefix) {
  const size_t n = prefix ? std::strlen(prefix) : 0;
  for (PICCACHE_ENTRY*& e : piccache) {
    if (!e || e->owner != zgr::instanz()) continue;
    if (prefix && std::strncmp(e->key, prefix, n) != 0) continue;
    __piccache_entry_free(e);
    e = nullptr;
  }
  return 1;
}

}  // extern "C"
