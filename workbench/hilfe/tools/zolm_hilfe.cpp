/*
** zolm-hilfe: writes the statement pages of the reference handbook.
**
**   zolm-hilfe QUELLORDNER ZIELORDNER
**
** reads QUELLORDNER/the .txt files of befehle (workbench/hilfe) and writes one page per
** reserved word and system variable of the macro compiler, index.html and
** themen.html into ZIELORDNER (the folder BEFEHLE of the help folder). A
** description that does not fit the compiler's tables stops the build.
*/
#include <cstdio>
#include <string>

#include "workbench/hilfe/handbuch.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: zolm-hilfe QUELLORDNER ZIELORDNER\n");
    return 2;
  }
  zhb::Quellen q;
  std::string fehler;
  if (!zhb::quellen_lesen(argv[1], &q, &fehler) || !zhb::seiten_schreiben(argv[2], q, &fehler)) {
    std::fprintf(stderr, "%s", fehler.c_str());
    return 1;
  }
  return 0;
}
