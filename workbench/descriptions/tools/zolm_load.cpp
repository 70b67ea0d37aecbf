/*
** zolm-load: the inverse of zolm-dump. Reads the text form of description
** libraries and macro libraries and writes the records and macros into real
** library files.
**
**     zolm-load [--dir DIR] [--replace | --merge] [--edit] TEXT...
**
** Each section of a text ("library = KIND", "name = ...", blocks) is written
** into the library of that kind and physical name in DIR (default: the
** current folder); "-" reads the standard input. The format is the one
** zolm-dump writes (see the top of zolm_dump.cpp); by hand, a block needs
** only the fields that are not blank or zero, and a number field may be
** written without its leading zeros (sequence = 1). A section without
** "name" uses the library's own name (zolmdlib, zolmhelp, ...; for MACROS
** zolmmlib and zolmmlib.mcr); a program description (ZOLMPRGM, ZOLMPRG3)
** needs its program's name.
**
** A library that exists already is refused, unless --replace (its files are
** removed first and it is written anew) or --merge (records are added, and a
** record with the same primary key is replaced). Records and macro lines
** are written as given, so that what a dump shows is loaded back byte for
** byte; with --edit, macro lines are stored as the macro editor saves them
** (statements in upper case; string literals, comments and #JAVA blocks as
** typed). A line has at most 80 characters, a macro at most 1000 lines.
**
** Exit status: 0 everything written; 1 an error (named with the text file and
** line on the standard error stream; what was written before it stays); 2
** wrong arguments.
*/
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/textform.h"
#include "workbench/descriptions/tools/toolmain.h"

using namespace zdesc;

namespace {

const char kUsage[] =
    "usage: zolm-load [--dir DIR] [--replace | --merge] [--edit] TEXT...\n"
    "Writes the libraries and macros of texts in the form of zolm-dump into DIR\n"
    "(default: the current folder); TEXT \"-\" is the standard input.\n"
    "A library that exists is refused unless --replace (written anew) or\n"
    "--merge (records added or replaced by their primary key).\n"
    "--edit stores macro lines as the macro editor does (statements upper case).\n"
    "Exit status: 0 written, 1 error (file:line: what), 2 usage.\n";

enum class Mode { kRefuse, kReplace, kMerge };

struct Run {
  std::string dir = ".";
  Mode mode = Mode::kRefuse;
  bool edit = false;             /* macro lines by the editor's rule */
  std::set<std::string> written; /* libraries this run has begun */
  std::string source;            /* text file name for messages */
};

int fail(const Run& run, const std::string& what) {
  std::fprintf(stderr, "zolm-load: %s: %s\n", run.source.c_str(), win::oem_to_utf8(what).c_str());
  return 1;
}

/* An error of the text reader: it quotes the text as written (UTF-8). */
int text_fail(const Run& run, const std::string& what) { return fail(run, win::utf8_to_oem(what)); }

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

std::string at(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

/* Prepares the target of a section; the base names of its files in files.
** false with error when it exists and may not be written. */
bool prepare(Run& run, const std::vector<std::string>& files, const std::string& what, std::string* error) {
  std::string key = lower(run.dir + "/" + files[0]);
  if (run.written.count(key)) return true;
  bool exists = false;
  for (const std::string& f : files) exists = exists || win::file_exists(run.dir + "/" + f);
  if (exists && run.mode == Mode::kRefuse) {
    *error = what + " exists in " + run.dir + " (--replace writes it anew, --merge into it)";
    return false;
  }
  if (exists && run.mode == Mode::kReplace) {
    for (const std::string& f : files) {
      if (win::file_exists(run.dir + "/" + f) && win::remove_file(run.dir + "/" + f) != 0) {
        *error = "cannot remove " + run.dir + "/" + f;
        return false;
      }
    }
  }
  run.written.insert(key);
  return true;
}

int load_library(Run& run, const text::Section& s, const LibraryDef& def) {
  std::string name = s.name.empty() ? (def.physical ? def.physical : "") : s.name;
  if (name.empty()) return fail(run, at(s.line, std::string(def.logical) + " needs the program's name (name = ...)"));
  const std::string b = lower(name);
  std::vector<std::string> files = def.pgm ? std::vector<std::string>{b + ".zol", b + ".pgm", b + ".pgi"}
                                           : std::vector<std::string>{b + ".zol", b, b + ".i1"};
  std::string error;
  if (!prepare(run, files, std::string(def.logical) + " " + b, &error)) return fail(run, at(s.line, error));
  OpenOptions o;
  o.physical = name;
  const int n = 1;
  Status st = lib_open(n, def, run.dir, o);
  if (!st.ok()) return fail(run, at(s.line, b + ": cannot be opened: " + ztool::explain(st)));
  std::vector<std::pair<std::string, int>> keys;
  int rc = 0;
  for (const text::Block& blk : s.blocks) {
    std::string rec;
    if (blk.kind != "record") {
      rc = fail(run, at(blk.line, "a " + std::string(def.logical) + " section holds [record] blocks"));
      break;
    }
    if (!text::record_from_block(def, blk, &rec, &error)) {
      rc = text_fail(run, error);
      break;
    }
    std::string k1 = key_of(def, rec, 1);
    int earlier = 0;
    for (const auto& k : keys) {
      if (k.first == k1) earlier = k.second;
    }
    if (earlier) {
      rc = fail(run,
                at(blk.line, "the record has the same primary key as the record of line " + std::to_string(earlier)));
      break;
    }
    keys.emplace_back(k1, blk.line);
    st = lib_write(n, rec);
    if (!st.ok()) {
      rc = fail(run, at(blk.line, "writing the record failed: " + ztool::explain(st)));
      break;
    }
  }
  st = lib_close(n);
  if (rc == 0 && !st.ok()) rc = fail(run, at(s.line, b + ": closing failed: " + ztool::explain(st)));
  return rc;
}

int load_macros(Run& run, const text::Section& s) {
  const std::string b = lower(s.name.empty() ? "zolmmlib" : s.name);
  std::string error;
  if (!prepare(run, {b + ".zol", b, b + ".i1", b + ".mcr"}, "the macro library " + b, &error))
    return fail(run, at(s.line, error));
  MacroLibrary lib;
  MacroOptions mo;
  mo.dir_name = b;
  mo.text_name = b + ".mcr";
  Status st = macrolib_open(lib, run.dir, mo);
  if (!st.ok()) return fail(run, at(s.line, b + ": cannot be opened: " + ztool::explain(st)));
  int rc = 0;
  std::set<std::string> names;
  for (const text::Block& blk : s.blocks) {
    if (blk.kind != "macro") {
      rc = fail(run, at(blk.line, "a MACROS section holds [macro] blocks"));
      break;
    }
    std::string name;
    char marks[2] = {' ', ' '};
    std::vector<std::string> lines;
    for (const text::Pair& p : blk.pairs) {
      std::string v;
      bool quoted = false;
      if (!text::value_bytes(p.value, &v, &quoted, &error)) {
        rc = text_fail(run, at(p.line, error));
        break;
      }
      if (p.key == "name") {
        name = v;
      } else if (p.key == "mark1" || p.key == "mark2") {
        if (v.size() > 1) {
          rc = fail(run, at(p.line, p.key + " is one character"));
          break;
        }
        marks[p.key == "mark2"] = v.empty() ? ' ' : v[0];
      } else if (p.key == "line") {
        if (v.size() > static_cast<size_t>(kMacroLineLength)) {
          rc = fail(run, at(p.line, "the line has " + std::to_string(v.size()) + " characters, at most 80 are stored"));
          break;
        }
        lines.push_back(v);
      } else {
        rc = fail(run, at(p.line, "\"" + p.key + "\" is no field of a macro (name, mark1, mark2, line)"));
        break;
      }
    }
    if (rc) break;
    if (name.empty() || name.size() > 32) {
      rc = fail(run, at(blk.line, "a macro needs a name of 1 to 32 characters"));
      break;
    }
    if (!names.insert(name).second) {
      rc = fail(run, at(blk.line, "the macro " + name + " is given twice"));
      break;
    }
    MacroError err;
    if (macro_write(lib, name, lines, &err, run.edit) != 0) {
      rc = fail(run, at(blk.line, "macro " + name + ": " + (err.damage.empty() ? err.text : err.damage)));
      break;
    }
    MacroEntry e;
    if (macro_lookup(lib, name, &e).ok() && (e.mark1 != marks[0] || e.mark2 != marks[1]) &&
        macro_set_marks(lib, name, marks[0], marks[1], &err) != 0) {
      rc = fail(run, at(blk.line, "macro " + name + ": " + err.text));
      break;
    }
  }
  macrolib_close(lib);
  return rc;
}

int load_text(Run& run, const std::string& text) {
  std::vector<text::Section> sections;
  std::string error;
  if (!text::parse(text, &sections, &error)) return text_fail(run, error);
  for (const text::Section& s : sections) {
    if (s.library == "MACROS") {
      if (load_macros(run, s) != 0) return 1;
      continue;
    }
    const LibraryDef* def = library_by_name(s.library);
    if (!def) return fail(run, at(s.line, "unknown library " + s.library));
    if (load_library(run, s, *def) != 0) return 1;
  }
  return 0;
}

/* The whole text of a file ("-" the standard input); false when it cannot
** be read to its end (missing, a folder, a read error). */
bool read_text(const std::string& path, std::string* content) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    if (win::is_directory(win::oem_path(path))) return false;
    file.open(path, std::ios::binary);
    if (!file) return false;
    in = &file;
  }
  try {
    content->assign(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  return !in->bad();
}

}  // namespace

int main(int argc, char** argv) {
  ztool::start();
  Run run;
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--dir" && i + 1 < argc) {
      run.dir = ztool::system_path(argv[++i]);
    } else if ((a == "--replace" || a == "--merge") && run.mode == Mode::kRefuse) {
      run.mode = a == "--replace" ? Mode::kReplace : Mode::kMerge;
    } else if (a == "--edit") {
      run.edit = true;
    } else if (a == "-" || (!a.empty() && a[0] != '-')) {
      texts.push_back(a);
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (texts.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!win::is_directory(run.dir)) {
    std::fprintf(stderr, "zolm-load: %s is no folder\n", win::oem_to_utf8(run.dir).c_str());
    return 2;
  }
  for (const std::string& t : texts) {
    run.source = t;
    std::string content;
    if (!read_text(t, &content)) return fail(run, "cannot be read");
    if (load_text(run, content) != 0) return 1;
  }
  return 0;
}
