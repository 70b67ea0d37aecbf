/*
** Fuzz target: reading a control attribute text of any bytes in each form.
** The first byte chooses the form and the field's length; the rest is the
** text. A text that reads must compose to at most 80 characters that read
** to the same values and compose to the same text again; a button form
** that reads is written back whole (the picture name and every item).
*/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbench/maskdesign/steuertext.h"

using namespace zmask;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char kFormen[] = {'L', 'E', 'O', 'T', 'A', 'B'};
  const char form = kFormen[data[0] % 6];
  const int feldlaenge = 1 + data[0] / 6;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (form == 'B') {
    Buttonwerte b, c;
    if (!buttonform_lesen(text, nullptr, &b)) return 0;
    const std::string t = buttonform_schreiben(b);
    if (t.size() > 80 || !buttonform_passt(b) || !buttonform_lesen(t, nullptr, &c)) abort();
    if (buttonform_schreiben(c) != t) abort();
    return 0;
  }
  Steuerwerte w, v;
  if (!steuerung_lesen(form, text, feldlaenge, "", &w)) return 0;
  const std::string t = steuerung_schreiben(w);
  if (t.size() > 80 || !steuerung_lesen(form, t, feldlaenge, "", &v)) abort();
  if (steuerung_schreiben(v) != t) abort();
  return 0;
}
