/*
** FIELD variables: string variables that are views into the record buffer
** of a random channel.
**
** FIELD #n, len AS v$ points the text of v$ at a slice of the channel's
** record buffer; GET fills the buffer and so every view at once, PUT writes
** it. The registry here knows every view with its field length. An
** assignment to a view writes into the slice (cut or padded with blanks to
** the field length) and never frees or grows the text, which belongs to the
** buffer. When the channel is closed, its views become ordinary empty
** variables with buffers of their own.
**
** field_view_count lets the assignments of ordinary variables skip the
** registry with one test while no view exists.
*/
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "values/fieldview.h"
#include "values/memory.h"
#include "values/zstring.h"

namespace {

struct View {
  int handle;  /* the channel's handle: its row of the handle table */
  int length;  /* field length */
};

std::unordered_map<STRING, View>& views() {
  static std::unordered_map<STRING, View> table;
  return table;
}

}  // namespace

namespace zolm {

int field_view_count = 0;

int field_view_length(STRING s) {
  if (field_view_count == 0) return -1;
  auto it = views().find(s);
  return it == views().end() ? -1 : it->second.length;
}

void field_view_write(STRING s, const char* text, int n) {
  int length = field_view_length(s);
  if (length < 0) return;
  int take = n < length ? n : length;
  if (take > 0 && s->p != text) std::memmove(s->p, text, static_cast<size_t>(take));
  if (take < length) std::memset(s->p + take, ' ', static_cast<size_t>(length - take));
  s->len = length;
}

void field_view_map(STRING s, int handle, char* text, int length) {
  auto it = views().find(s);
  if (it == views().end()) {
    /* An ordinary variable gives up its own buffer. */
    std::free(s->p);
  }
  views()[s] = View{handle, length};
  field_view_count = static_cast<int>(views().size());
  s->p = text;
  s->len = length;
  s->max = length;
}

void field_view_detach(STRING s) {
  auto it = views().find(s);
  if (it == views().end()) return;
  views().erase(it);
  field_view_count = static_cast<int>(views().size());
  s->p = static_cast<char*>(xmalloc(1));
  s->p[0] = 0;
  s->len = 0;
  s->max = 0;
}

int field_view_handle(STRING s) {
  auto it = views().find(s);
  return it == views().end() ? -1 : it->second.handle;
}

}  // namespace zolm
