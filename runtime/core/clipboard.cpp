/*
** Clipboard statements: PUT_CLIPBOARD and GET_CLIPBOARD$.
**
** Texts of a program are code page 850. Mode 1 puts and takes them as OEM
** text (CF_OEMTEXT), byte for byte; other modes convert to and from the
** Windows character set and use CF_TEXT. PUT_CLIPBOARD with mode -1
** empties the clipboard. Failures are results, not messages: -1 for PUT,
** the empty string for GET.
*/
#include <cstring>
#include <string>

#include "values/zstring.h"
#include "platform/clipboard.h"
#include "platform/kernel.h"
#include "zolm.h"

extern "C" {

int __put_clipboard(int mode, STRING text) {
  if (!win::OpenClipboard(nullptr)) return -1;
  int result = 1;
  if (mode == -1) {
    if (!win::EmptyClipboard()) result = -1;
  } else {
    /* The text up to its terminating zero, as a zero-terminated copy. */
    std::string copy(text->p, std::strlen(text->p));
    if (mode == 1) {
      win::SetClipboardData(win::CF_OEMTEXT, copy);
    } else {
      std::string ansi(copy.size(), 0);
      win::OemToCharBuffA(copy.data(), ansi.data(), copy.size());
      win::SetClipboardData(win::CF_TEXT, ansi);
    }
  }
  win::CloseClipboard();
  return result;
}

STRING __get_clipboard(int mode) {
  if (!win::OpenClipboard(nullptr)) return pnull;
  std::optional<std::string> data = win::GetClipboardData(mode == 1 ? win::CF_OEMTEXT : win::CF_TEXT);
  if (!data) {
    win::CloseClipboard();
    return pnull;
  }
  std::string text = *data;
  if (mode != 1) win::CharToOemBuffA(text.data(), text.data(), text.size());
  win::CloseClipboard();
  return zolm::make_temporary(text.data(), static_cast<int>(text.size()));
}

}  // extern "C"
