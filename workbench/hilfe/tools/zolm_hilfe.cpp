/*
** zolm-hilfe: writes the statement pages of the reference handbook.
**
**   zolm-hilfe QUELLORDNER ZIELORDNER
**
** reads QUELLORDNER/the .txt files of befehle (workbench/hilfe) and writes one page per
** reserved word and system variable of the macro compiler, index.html and
** themen.html into ZIELORDNER (the folder BEFEHLE of the help folder). A
** description that does not fit the compiler's tables stops the build.
**
**   zolm-hilfe --zolmhelp QUELLORDNER DATEI
**
** writes the statement help library ZOLMHELP of the same descriptions in
** the text form of zolm-load into DATEI.
*/
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "workbench/hilfe/handbuch.h"

int main(int argc, char** argv) {
  const bool bibliothek = argc == 4 && std::strcmp(argv[1], "--zolmhelp") == 0;
  if (argc != 3 && !bibliothek) {
    std::fprintf(stderr, "Aufruf: zolm-hilfe QUELLORDNER ZIELORDNER\n"
                         "       zolm-hilfe --zolmhelp QUELLORDNER DATEI\n");
    return 2;
  }
  zhb::Quellen q;
  std::string fehler;
  if (bibliothek) {
    if (!zhb::quellen_lesen(argv[2], &q, &fehler)) {
      std::fprintf(stderr, "%s", fehler.c_str());
      return 1;
    }
    const std::string text = zhb::hilfesaetze_text(zhb::hilfesaetze(q));
    std::ofstream aus(argv[3], std::ios::binary | std::ios::trunc);
    aus << text;
    aus.close();
    if (!aus) {
      std::fprintf(stderr, "%s: nicht geschrieben\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (!zhb::quellen_lesen(argv[1], &q, &fehler) || !zhb::seiten_schreiben(argv[2], q, &fehler)) {
    std::fprintf(stderr, "%s", fehler.c_str());
    return 1;
  }
  return 0;
}
