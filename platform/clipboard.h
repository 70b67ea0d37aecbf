/*
** The clipboard of the platform layer.
**
** The calls of the original platform's clipboard, kept for the run time:
** open it for a window, empty it, put data of a format on it, ask for data
** of a format, close it. Formats are numbered as there: CF_TEXT (1) is text
** in the Windows character set (CP1252), CF_OEMTEXT (7) text in code page
** 850, CF_UNICODETEXT (13) UTF-16. Text data is zero-terminated.
**
** The store lives in the process. Bytes put on it come back exactly as
** they were put, in their own format: CP850 text stays byte for byte what
** it was. When text was put in one text format and another is asked for,
** the store converts (CF_OEMTEXT <-> CF_TEXT <-> CF_UNICODETEXT), as the
** original platform synthesises the text formats.
**
** The system clipboard. A display back end that has one (the sdl back end)
** puts its routines into the table system_clipboard:
**   - publish(utf8) is called whenever text is put on the store, with the
**     text converted to UTF-8; emptying the store publishes "" (the back
**     end then empties the system clipboard);
**   - fetch(&utf8) is called when text is asked for; it returns true and
**     the system clipboard's text when there is any.
** When the fetched text differs from what this process published last,
** another program has put it there: the store is replaced by that text (as
** CF_UNICODETEXT, converted for the format asked for). When it is the same,
** the store's own bytes are returned unchanged, so CP850 bytes survive a
** round trip through this process exactly, even those the system clipboard
** cannot represent. With the stand-ins (system_clipboard_defaults: nothing
** is published, nothing fetched) the store is process-local.
**
** Guarantees:
**   - OpenClipboard fails while the clipboard is open (it is opened and
**     closed around every use, as on the original platform); every other
**     call except IsClipboardFormatAvailable fails when it is not open.
**   - Data handed to SetClipboardData belongs to the store (copied).
** Not guaranteed: notification of changes on the system clipboard.
*/
#pragma once

#include <optional>
#include <string>

namespace win {

constexpr unsigned CF_TEXT = 1;
constexpr unsigned CF_OEMTEXT = 7;
constexpr unsigned CF_UNICODETEXT = 13;
/* Pictures travel as bytes too: CF_DIB a packed device-independent bitmap,
** CF_BITMAP the same form standing for a device bitmap (whoever takes it
** makes a bitmap of its own), CF_PALETTE a logical palette (version, count,
** entries), CF_ENHMETAFILE the bytes of an enhanced metafile. */
constexpr unsigned CF_BITMAP = 2;
constexpr unsigned CF_DIB = 8;
constexpr unsigned CF_PALETTE = 9;
constexpr unsigned CF_ENHMETAFILE = 14;

/* owner: the window that opens it (any value; null is allowed). */
bool OpenClipboard(const void* owner);
bool CloseClipboard();
bool EmptyClipboard();
/* Puts data of a format on the clipboard; text formats are taken up to
** their terminating zero (UTF-16 text: up to a zero 16-bit unit). */
bool SetClipboardData(unsigned format, const std::string& data);
/* The data of a format (text with its terminating zero removed), or none. */
std::optional<std::string> GetClipboardData(unsigned format);
bool IsClipboardFormatAvailable(unsigned format);

/* ctx is handed to both routines as it stands. */
struct ClipboardHook {
  void (*publish)(const std::string& utf8, void* ctx);
  bool (*fetch)(std::string* utf8, void* ctx);
  void* ctx;
};
extern ClipboardHook system_clipboard;
ClipboardHook system_clipboard_defaults();

}  // namespace win
