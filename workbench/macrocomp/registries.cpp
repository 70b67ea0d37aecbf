/*
** Registries of the picture files a program needs: icons (of function keys,
** buttons and the program itself), button bitmaps and mouse cursors. The
** code generator writes them into the program's resource script. Names are
** compared exactly after the case rules, so each is registered once; a full
** registry silently takes no more names.
**
** For Java targets the pictures that the Java run time carries itself are
** never registered.
*/
#include <cstring>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/masktexts.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"
#include "zolm.h"

namespace mc {

namespace {

constexpr size_t kMaxIcons = 500, kMaxBitmaps = 500, kMaxCursor = 100;

std::string gross(std::string s) {
  __gross(s.data());
  return s;
}


void anhaengen(std::vector<std::string>& liste, const std::string& name) {
  for (const std::string& n : liste) {
    if (n == name) return;
  }
  liste.push_back(name);
}

/* The case rule of the target (false: the run time carries the picture). */
bool name_nach_ziel(const gen::Zustand& g, std::string& name) { return ziel(g).bildname(name); }

}  // namespace

void backslash_entdoppeln(std::string& name) {
  std::string r;
  for (size_t i = 0; i < name.size(); ++i) {
    r += name[i];
    if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == '\\') ++i;
  }
  name.swap(r);
}

int icon_merken(gen::Zustand& g, std::string name, int programm_icon) {
  if (g.programm_icons.size() >= kMaxIcons || !name_nach_ziel(g, name)) return 1;
  name = gen::ohne_endblanks(name);
  if (name.empty()) return 1;
  backslash_entdoppeln(name);
  anhaengen(g.programm_icons, name);
  if (programm_icon == 1) g.programm_icon = name;
  return 1;
}

int button_bild(gen::Zustand& g, std::string name) {
  if (g.button_bilder.size() >= kMaxBitmaps || !name_nach_ziel(g, name)) return 1;
  if (name.rfind("ZOLM_TYPE_", 0) == 0) return 1;
  name = gen::ohne_endblanks(name.substr(0, 60));
  if (name.empty()) return 1;
  if (name.find(".ICO") != std::string::npos) return icon_merken(g, name, 0);
  /* a text without an extension that holds a blank or an accelerator mark
  ** is the button's caption, no picture name */
  if (name.find('.') == std::string::npos && name.find_first_of(" &") != std::string::npos) return 1;
  backslash_entdoppeln(name);
  if (name.find(".BMP") == std::string::npos && name.find('.') == std::string::npos) name += ".BMP";
  anhaengen(g.button_bilder, name);
  return 1;
}

void button_bilder_merken(gen::Zustand& g, const std::string& text) {
  for (const std::string& name : gen::button_bildnamen(text)) {
    if (name.find(".ICO") != std::string::npos) icon_merken(g, name, 0);
    else button_bild(g, name);
  }
}

int cursor_merken(gen::Zustand& g, std::string name) {
  if (g.cursor_dateien.size() >= kMaxCursor) return 1;
  name = gen::ohne_endblanks(gross(name).substr(0, 60));
  if (name.empty()) return 1;
  backslash_entdoppeln(name);
  anhaengen(g.cursor_dateien, name);
  return 1;
}

}  // namespace mc
