/*
** Dialog templates as bytes: one template (what the resource compiler
** registers for a DIALOG statement) and the dialog library (a file of
** named templates, "zolmdnte.dll", that the workbench writes). The layout
** of both is described in platform/dialogs/dlgformat.cpp.
**
** Guarantees:
**   - The readers check every length and count against the bytes they
**     are given and refuse damaged input whole (false, nothing half-read);
**     they never read past the data and never run code from it.
**   - A read template owns its texts: DialogBytes keeps them beside the
**     template, whose pointers stay valid as long as the DialogBytes lives.
**   - encode and decode are inverse: decoding what was encoded gives the
**     same template (texts longer than the format's limits are cut).
** Not guaranteed: that the class names of a template are registered; an
** unknown class makes no control when the dialog is created.
*/
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"

namespace win {

/* A template read from bytes, with the texts it points to. Not copyable
** (the template points into texte). */
struct DialogBytes {
  DialogTemplate t;
  std::deque<std::string> texte;
  std::string font_name;
  DialogBytes() = default;
  DialogBytes(const DialogBytes&) = delete;
  DialogBytes& operator=(const DialogBytes&) = delete;
};

/* One template as bytes, and back (null when the bytes are no template). */
std::string dialog_encode(const DialogTemplate& t);
std::unique_ptr<DialogBytes> dialog_decode(const void* data, size_t size);

/* The dialog library: templates by name (compared without case). */
struct DialogLibrary {
  std::map<std::string, std::string> templates; /* upper-cased name -> template bytes */
};
/* The key under which the library keeps a name (ASCII letters upper-cased). */
std::string dialog_library_key(std::string name);
std::string dialog_library_encode(const std::vector<std::pair<std::string, std::string>>& entries);
bool dialog_library_decode(const std::string& bytes, DialogLibrary* out);
/* A template of the library by name; null when it holds none of that name
** or the template is damaged. */
std::unique_ptr<DialogBytes> dialog_library_find(const DialogLibrary& lib, const std::string& name);

}  // namespace win
