/*
** Built-in functions on the windows of this program by handle.
**
** A handle is the number the window system gives a window (what
** GR_FINDWINDOW and the program messages hand out). Texts cross in the
** program's character set (CP850) and are converted to and from the
** window system's (1252) here. Lists of handles are decimal numbers with
** ";" between them. A handle that names no window gives the error answer:
** 0 from GR_FINDWINDOW, -1 from GR_SEND_TO_WINDOW, the empty text from the
** text functions.
*/
#include <cstdint>
#include <string>
#include <vector>

#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

namespace {

HWND window_of(long handle) {
  HWND w = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
  return handle != 0 && IsWindow(w) ? w : nullptr;
}

/* A program text in the window system's character set. */
std::string ansi(STRING s) {
  std::string t = zolm::text_of(s);
  OemToCharA(t.c_str(), t.data());
  return t.c_str();
}

BOOL collect(HWND w, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

STRING handle_list(const std::vector<HWND>& ws) {
  std::string t;
  for (HWND w : ws) {
    if (!t.empty()) t += ';';
    t += std::to_string(reinterpret_cast<uintptr_t>(w));
  }
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

}  // namespace

extern "C" {

/* GR_FINDWINDOW class$, caption$: the first top-level window of that class
** and caption; an empty text matches any. 0 when there is none. */
int __gr_findwindow(STRING cls, STRING caption) {
  const std::string c = ansi(cls), t = ansi(caption);
  HWND w = FindWindowA(c.empty() ? nullptr : c.c_str(), t.empty() ? nullptr : t.c_str());
  return static_cast<int>(reinterpret_cast<uintptr_t>(w));
}

/* GR_SEND_TO_WINDOW handle, message, text$: sends the message with the
** text (window system's character set) as its second parameter; the
** window's answer, -1 for no window. */
int __gr_send_to_window(long handle, int message, STRING text) {
  HWND w = window_of(handle);
  if (!w) return -1;
  std::string t = ansi(text);
  return static_cast<int>(SendMessageA(w, static_cast<UINT>(message), 0, reinterpret_cast<LPARAM>(t.c_str())));
}

/* GR_GET_WINDOW_HANDLES$ handle: with 0 the top-level windows of the
** program, top first; else the top-level windows that window owns. */
STRING __gr_get_window_handles(long handle) {
  std::vector<HWND> all, out;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&all));
  if (handle == 0) return handle_list(all);
  HWND owner = window_of(handle);
  if (!owner) return pnull;
  for (HWND w : all)
    if (GetWindow(w, GW_OWNER) == owner) out.push_back(w);
  return handle_list(out);
}

/* GR_GET_CHILDWINDOW_HANDLES$ handle, depth: the child windows of that
** window; depth 0 the direct children, another value every descendant. */
STRING __gr_get_childwindow_handles(long handle, long depth) {
  HWND parent = window_of(handle);
  if (!parent) return pnull;
  std::vector<HWND> all, out;
  EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&all));
  for (HWND w : all)
    if (depth != 0 || GetParent(w) == parent) out.push_back(w);
  return handle_list(out);
}

/* GR_GET_CLASS_NAME$ handle: the window's class name. */
STRING __gr_get_class_name(long handle) {
  HWND w = window_of(handle);
  if (!w) return pnull;
  char name[256] = {};
  const int n = GetClassNameA(w, name, sizeof name);
  CharToOemA(name, name);
  return zolm::make_temporary(name, n > 0 ? n : 0);
}

}  // extern "C"
