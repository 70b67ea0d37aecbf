/*
** The workbench's file table and record glue.
**
** The table is built once, from the variable initialisation of the main
** program (ginit2), before anything opens a file: the operation tables of
** the Zolmtree family, the logical names, type E, and each library's field
** variables (one per field of its layout, text fields blank, number fields
** zeros). The opens (indop1) take the record length and the four key
** strings of each library's row. Keys are built from the field variables
** by the description layer's key builder (key_of) over the record the
** variables make, so files 8..11 get the upper-casing and the collation
** table there and files 1..7 their bytes as they stand.
*/
#include "workbench/shell/dateien.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "values/memory.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "zolm.h"

namespace zshell {

namespace {

struct Datei {
  std::vector<STRING> felder;  /* 1-based */
  std::vector<int> laengen;    /* negative: a number field */
  std::string struktur, flags; /* writable copies for the open */
};
Datei g_datei[kDateien + 1];
int g_ende_code = 0;

const zdesc::LibraryDef* bib(int n) { return n >= 1 && n <= kDateien ? zdesc::library_def(n) : nullptr; }

}  // namespace

STRING* feldvariablen(int n) {
  if (!bib(n) || g_datei[n].felder.empty()) return nullptr;
  return g_datei[n].felder.data();
}

void ende_code(int code) { g_ende_code = code; }

int ginit2() {
  /* the engine behind the description layer's checks of what is read */
  xzolmtre = zdesc::lib_engine;
  for (int i = 1; i <= kDateien; ++i) {
    __xiopen[i] = __iopen;
    __xiclose[i] = __iclose;
    __xunlok[i] = __unlok;
    __xlok[i] = __lok;
    __xdelete[i] = __delete;
    __xnext[i] = __next;
    __xprev[i] = __prev;
    __xread[i] = __eread;
    __xsearch[i] = __search;
    __xreplac[i] = __replac;
    __xstart[i] = __strt;
    __xwrite[i] = __ewrite;
    __xreorg[i] = __reorg;
    __xusers[i] = __users;
    __xrecno[i] = __recno;
    gdinit(i);
    /* shared: the workbench's modules open the libraries again under
    ** numbers of their own, and other workbenches may have them open */
    openmode[i] = 1;
  }
  for (int i = 1; i <= kDateien; ++i) {
    std::strncpy(iopenname[i], bib(i)->logical, sizeof iopenname[i] - 1);
    datei_typ[i] = 'E';
  }
  for (int i = 1; i <= kDateien; ++i) {
    const size_t n = std::strlen(iopenname[i]);
    if (ifilename[i] && ifilename[i]->p && static_cast<int>(n) <= ifilename[i]->max)
      std::memcpy(ifilename[i]->p, iopenname[i], n);
  }
  return 1;
}

int initdaten() {
  daten = static_cast<char*>(zolm::xmalloc(kSatzpuffer));
  daten2 = static_cast<char*>(zolm::xmalloc(kSatzpuffer));
  zo_suchkey = static_cast<char*>(zolm::xmalloc(kKeypuffer));
  zo_retkey = static_cast<char*>(zolm::xmalloc(kKeypuffer));
  zo_hilfkey = static_cast<char*>(zolm::xmalloc(kKeypuffer));
  daten[0] = daten2[0] = zo_suchkey[0] = zo_retkey[0] = zo_hilfkey[0] = 0;
  dbname[0] = static_cast<char*>(zolm::xmalloc(21));
  dbname[0][0] = 0;
  return 1;
}

int gdinit(int n) {
  const zdesc::LibraryDef* d = bib(n);
  if (!d) return __dyngdinit(n);
  Datei& f = g_datei[n];
  if (f.laengen.empty()) {
    for (int i = 0; i < d->nfields; ++i)
      f.laengen.push_back(d->fields[i].type == 'N' ? -d->fields[i].width : d->fields[i].width);
    f.felder.assign(static_cast<size_t>(d->nfields) + 1, nullptr);
  }
  __dinit_liste(0, f.felder.data(), f.laengen.data(), d->nfields);
  __finit(n, d->nfields);
  return 1;
}

int indop1(int n) {
  const zdesc::LibraryDef* d = bib(n);
  if (!d) return __dynopen(n);
  Datei& f = g_datei[n];
  f.struktur = d->structure;
  f.flags = d->flags;
  datensatz_laenge[n] = d->reclen;
  keytyp[n] = const_cast<char*>(d->keytyp);
  keytyp2[n] = const_cast<char*>(d->keytyp2);
  /* A damaged library is named with its repair and left closed: the
  ** engine never meets it, nothing reads it as empty or writes into it,
  ** and the workbench goes on with the other libraries (the open counts
  ** as done; datopen tells it is closed). */
  if (datopen[n] == 0) {
    const std::string pfad = std::string(datei_pfad[n] ? datei_pfad[n] : "") + iopenname[n];
    if (!zdesc::lib_precheck(n, pfad).ok()) {
      ok1 = ok2 = 0;
      return 1;
    }
  }
  (*__xiopen[n])(1, n, 0, d->nkeys, d->blocksize, f.struktur.data(), f.flags.data(), 1);
  /* a save that the workbench did not finish when it was ended is finished
  ** now, after the engine's repair at the open */
  if (ok1 == 0 && datopen[n] == 1) zdesc::lib_opened(n);
  return 1;
}

/* The file number through which the start finishes a replacement of a
** program description that a copy left (none of the file table's). */
constexpr int kAufraeumen = 195;

int indop(int op_flag) {
  ok1 = ok2 = 0;
  std::string text = OEM("Dateien werden geöffnet");
  const bool zeigen = op_flag != 999 && opencl_fl == 1;
  for (int i = 1; i <= kDateien; ++i) {
    if (zeigen) {
      text += '.';
      __gmess(text.c_str());
    }
    __ipath(0, i, "", hilf_frei);
    indop1(i);
    if (ok1 != 0) return 1;
  }
  /* what whole-program copies that were ended in the middle left there */
  zdesc::prog_copies_remove(kAufraeumen, datei_pfad[1] ? datei_pfad[1] : "");
  __gmess("");
  return 1;
}

int indcl(int cl_flag) {
  if (cl_flag != 999 && __endmac(kDateien) == -1) return 1;
  for (int i = 1; i <= kDateien; ++i) {
    if (datopen[i] == 1) {
      (*__xiclose[i])(i);
      datopen[i] = 0;
    }
  }
  /* Every close of the workbench's files is its end (the menu's, a
  ** signal's, the end of a script's input): the libraries its modules
  ** opened under numbers of their own close too, so that none is left
  ** open for writing. */
  zdesc::lib_close_all(kDateien + 1);
  if (cl_flag != 1 && cl_flag != 5) return 1;
  __ende();
  if (cl_flag == 5) return 0;
  std::exit(g_ende_code);
}

int lwdaten(int typ, int zugriff, int n, char* datstr) {
  if (typ == 1 && autodisplay_fl == 1) {
    disp = 1;
    disp1 = 1;
  }
  const zdesc::LibraryDef* d = bib(n);
  if (!d) return __dynlwdaten(typ, zugriff, n, datstr);
  Datei& f = g_datei[n];
  __mov_liste(zugriff, n, d->reclen, typ, f.felder.data(), datstr, f.laengen.data(), d->nfields);
  return 0;
}

int key(int n, int keynr, char* keyfeld) {
  const zdesc::LibraryDef* d = bib(n);
  if (!d) return __dynkey(n, keynr, keyfeld);
  if (keynr < 0 || keynr >= d->nkeys) return -1;
  Datei& f = g_datei[n];
  std::string satz(static_cast<size_t>(d->reclen) + 1, ' ');
  __mov_liste(0, n, d->reclen, 2, f.felder.data(), satz.data(), f.laengen.data(), d->nfields);
  const std::string k = zdesc::key_of(*d, std::string_view(satz.data(), static_cast<size_t>(d->reclen)), keynr + 1);
  if (k.size() >= static_cast<size_t>(kKeypuffer)) return -1;
  std::memcpy(keyfeld, k.data(), k.size());
  keyfeld[k.size()] = 0;
  return 0;
}

int db(int n) { return __dyndb(n); }

}  // namespace zshell
