/*
** The mask of a window that the run time builds and runs itself: the file
** engine's question ("Achtung"), the print preview's search ("Suchen").
**
** Its fields are added at run time (__addfld, __strtfld, __zuwfld) on a
** private set of mask tables, so that the program's masks stay untouched;
** the mask runs as number 9999. The field loop's callbacks carry no
** context: each window keeps a pointer to its open tables and hands the
** tables, and its field macros, to the routines below.
**
** Guarantees: the tables hold N fields; eigenmaske_laufen ends with the
** tables' field attributes freed and hilf_frei as it was at the call.
*/
#ifndef ZOLM_MASKS_EIGENMASKE_H
#define ZOLM_MASKS_EIGENMASKE_H

#include <string>

#include "masks/controls.h"
#include "masks/masks.h"
#include "zolm.h"

extern "C" {
int __addfld(char** feldatt, char** feldvar, int* frf, int* frf2, int* feldmax, int feldattmax,
             const char* dezimal, int addfields, char** hfeldatt, char** hbuttatt, char** hfeldvar,
             int* funkma, STRING definition, int typ, int datei, char* var, int vor, int nach,
             int (*macros)(int), int* startfld_aktiv, char** buttatt);
int __strtfld(int (*calmsk)(int, int, void*, int, int), int* startfld_aktiv, int hfrei);
int __zuwfld(char** feldatt, char** feldvar, char** buttatt, int* frf, int* frf2, char** hfeldatt,
             char** hbuttatt, char** hfeldvar, int addfields);
int __freefld(char** feldatt, char** buttatt);
}

namespace zolm {

/* The private mask tables of a window with N fields added at run time. */
template <int N>
struct Eigenmaske {
  static constexpr int kFelder = N;
  char* feldatt[N + 1] = {};
  char* buttatt[N + 1] = {};
  char* feldvar[N + 1] = {};
  char* hfeldatt[N + 1] = {};
  char* hbuttatt[N + 1] = {};
  char* hfeldvar[N + 1] = {};
  int frf[N + 1] = {}, frf2[N + 1] = {};
  int funkma[44] = {};
  char* funkte[44] = {};
  char** p_feldatt = feldatt;
  char** p_buttatt = buttatt;
  char** p_feldvar = feldvar;
  int* p_frf = frf;
  int* p_frf2 = frf2;
  int feldmax = 0, feldmax1 = 0, feldattmax = N, fenr = 1, nextfld = 0, sprung = 0, mnr = 0;
  int stv = 0, stvnr = 0, rollanf = 0, rollend = 0, rolla = 0, rolle = 0, rolly = -1;
  char** rollz = nullptr;
  int startfld_aktiv = 0;
};

/* The mask switch of the field loop for tables q: back to the window's own
** tables (mask 9999, no master data, so the program's mode stays) and its
** buttons made again with the field macros makro. */
template <int N>
int eigenmaske_wechsel(Eigenmaske<N>& q, int (*makro)(int), fles_felder* f) {
  q.mnr = 9999;
  q.stv = q.stvnr = 0;
  q.p_feldatt = q.feldatt;
  q.p_buttatt = q.buttatt;
  q.p_feldvar = q.feldvar;
  q.p_frf = q.frf;
  q.p_frf2 = q.frf2;
  q.feldmax = addfelder_anzahl(wtiefe);
  q.feldmax1 = 0;
  q.fenr = 1;
  mwindow = 0;
  __create_buttons(1, q.p_feldvar, q.p_feldatt, q.p_buttatt, q.feldmax, q.p_frf, makro, q.funkma);
  __fles_felder_setzen(f);
  return 0;
}

/* A run-time window of its own, centred, of rows x columns with the title
** (frame 3, attribute 3), its level without fields added before: inhalt
** runs in it, then the window closes with every level opened over it and
** the window position of the program comes back. False when the window
** could not be opened (inhalt did not run). */
template <typename Inhalt>
bool eigenmaske_fenster(int zeilen, double spalten, const char* titel, Inhalt inhalt) {
  const int alt_wx = wx, alt_wy = wy;
  wx = wy = 0;
  const bool offen = __window(0, 0, zeilen, spalten, 3, 3, const_cast<char*>(titel), 0) != 0;
  if (offen) {
    const int ebene = wtiefe;
    addfelder_setzen(ebene, 0);
    inhalt();
    if (wtiefe >= ebene && ebene > 0) {
      while (wtiefe > ebene) __wclose(1);
      __wclose(1);
    }
  }
  wx = alt_wx;
  wy = alt_wy;
  return offen;
}

/* A field of tables q: the head of its descriptor, 20 blanks, its picture
** (descriptor), bound to var, calling field macro nr of makro; 0, else
** the error of __addfld. */
template <int N>
int eigenmaske_feld(Eigenmaske<N>& q, const std::string& kopf, const std::string& bild, STRING var, int nr,
                    int (*makro)(int)) {
  std::string d = kopf + std::string(20, ' ') + bild;
  struct string defs = {static_cast<int>(d.size()), static_cast<int>(d.size()), d.data()};
  return __addfld(q.feldatt, q.feldvar, q.frf, q.frf2, &q.feldmax, q.feldattmax, ",", N, q.hfeldatt, q.hbuttatt,
                  q.hfeldvar, q.funkma, &defs, 3, 0, reinterpret_cast<char*>(var), 0, nr, makro, &q.startfld_aktiv,
                  q.buttatt);
}

inline char* eigenmaske_ohne_hilfe(int, int, int) { return const_cast<char*>(""); }
inline int eigenmaske_ohne_dform() { return 1; }

/* The fields of tables q, mask n, run until the mask ends (the start
** routine of __strtfld calls it); makro runs the field macros, wechsel is
** the window's mask switch over eigenmaske_wechsel. */
template <int N>
int eigenmaske_laufen(Eigenmaske<N>& q, int n, int hfrei, int (*makro)(int),
                      int (*wechsel)(int, fles_felder*)) {
  q.sprung = 0;
  q.feldmax = 0;
  q.fenr = 1;
  q.mnr = n;
  __zuwfld(q.feldatt, q.feldvar, q.buttatt, q.frf, q.frf2, q.hfeldatt, q.hbuttatt, q.hfeldvar, N);
  __fles(2, q.p_feldatt, q.p_buttatt, q.p_feldvar, q.p_frf, q.p_frf2, &q.feldmax, &q.fenr, makro, &q.nextfld,
         &q.sprung, &q.mnr, wechsel, &q.stv, &q.stvnr, 1, eigenmaske_ohne_hilfe, q.funkma, q.funkte, &q.rollz,
         &q.rollanf, &q.rollend, &q.rolla, &q.rolle, &q.rolly, eigenmaske_ohne_dform, &q.p_feldatt,
         &q.p_buttatt, &q.p_feldvar, &q.p_frf, &q.p_frf2, &q.feldattmax, &q.feldmax1);
  __freefld(q.feldatt, q.buttatt);
  hilf_frei = hfrei;
  return 1;
}

}  // namespace zolm

#endif
