/*
** The module frame: mask set-up from tables, the mask switch, refresh,
** variable initialisation, macro dispatcher, nested mask call, module
** entry and the statements CALL MACRO, CALL PROGRAM and END.
**
** Callbacks. The mask engine calls a module through plain C function
** pointers without a context. Each Modul takes one of kSlots slots when it
** is made; slot S has its own set of functions (Slot<S>) that look the
** module up in g_slot[S], so every module has callbacks of its own and a
** mask loop of one module keeps calling that module while others run.
**
** Tab pages. The tab control hands __calmsk a jump buffer for each page
** and, on a switch, ends the page's field input through the input-end flag
** and the pseudo key 5004 (runtime/graphics/tabpage.cpp): the page's mask
** loop returns the ordinary way. The buffer is therefore never set or
** jumped to here; the restores of the nested call run in their order on
** every return.
*/
#include "workbench/shell/frame.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/levels.h"
#include "values/zstring.h"
#include "masks/masks.h"
#include "masks/resdlg.h"
#include "platform/oemtext.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

extern "C" {
/* Per window level: fields added at run time, tab-control mark (tables of
** the program, runtime/core/levels.cpp). */
extern int wsichadd[];
extern int tab_control[];
}

namespace zshell {

namespace {

// Filled by the constructor and cleared by the destructor of Modul. The callbacks dereference
// their entry without a test, so a module must outlive every use the engine makes of them.
Modul* g_slot[kSlots];

template <int S>
struct Slot {
  static int macros(int nr) { return zshell::macros(*g_slot[S], nr); }
  static int masken(int nr, fles_felder* f) { return zshell::masken(*g_slot[S], nr, f); }
  static char* help(int m, int f, int flag) { return zshell::hilfe(*g_slot[S], m, f, flag); }
  static int dform() { return zshell::dform(*g_slot[S]); }
  static int calmsk(int nr, int hfrei, jmp_buf state, int warten, int exitmacro) {
    return zshell::calmsk(*g_slot[S], nr, hfrei, state, warten, exitmacro);
  }
  // Takes no jump buffer and passes null on, so calmsk leaves tabcon at 0 and the mask is set up
  // in a window of its own instead of a tab page.
  static int calmsk_start(int nr, int hfrei, void*, int warten, int exitmacro) {
    return zshell::calmsk(*g_slot[S], nr, hfrei, nullptr, warten, exitmacro);
  }
};

// Expands to one Rueckrufe per index, so entry s holds the addresses of the functions of Slot<s>.
// The order inside the braces has to follow the order of the members of Rueckrufe.
template <int... S>
constexpr std::array<Rueckrufe, sizeof...(S)> rueckrufe(std::integer_sequence<int, S...>) {
  return {Rueckrufe{&Slot<S>::macros, &Slot<S>::masken, &Slot<S>::help, &Slot<S>::dform, &Slot<S>::calmsk,
                    &Slot<S>::calmsk_start}...};
}

constexpr std::array<Rueckrufe, kSlots> kRueckrufe = rueckrufe(std::make_integer_sequence<int, kSlots>());

// Masks are numbered from 1 while the definition array starts at 0. A number outside
// 1..masken_anzahl gives null, which masken turns into its result -1.
const MaskenDef* maske_von(const Modul& m, int nr) {
  return nr >= 1 && nr <= m.def->masken_anzahl ? &m.def->masken[nr - 1] : nullptr;
}

// strchr also finds the terminating zero of the list, so a zero kind has to be ruled out first.
bool ist_control(char art) { return art != 0 && std::strchr("BPCORLIET", art) != nullptr; }

/* The highest number of texts of the module's masks. */
int texte_max(const ModulDef& d) {
  int n = 0;
  for (int i = 0; i < d.masken_anzahl; ++i) n = std::max(n, d.masken[i].texte_anzahl);
  return n;
}

// Entry 0 stays unused, hence the + 1; the addfields entries at the end are room for fields added
// at run time. With 5 fields and 10 extra ones the pointer tables get 16 entries, kopien and knopf
// only 6.
void tabelle_anlegen(Tabellen& t, int felder, int addfields) {
  const size_t n = static_cast<size_t>(felder + addfields + 1);
  t.kopien.assign(static_cast<size_t>(felder + 1), std::string());
  t.feldatt.assign(n, nullptr);
  t.buttatt.assign(n, nullptr);
  t.feldvar.assign(n, nullptr);
  t.frf1.assign(n, 0);
  t.frf2.assign(n, 0);
  t.knopf.assign(static_cast<size_t>(felder + 1), nullptr);
}

// Only pointers change hands: the buffers stay with the Tabellen object and must not be resized
// while the module points at them.
void einsetzen(Modul& m, Tabellen& t) {
  m.feldatt = t.feldatt.data();
  m.feldvar = t.feldvar.data();
  m.buttatt = t.buttatt.data();
  m.frf = t.frf1.data();
  m.frf2 = t.frf2.data();
}

/* The variable a field's descriptor binds (see MaskenFeld). */
char* variable(const MaskenFeld& f, STRING knopf) {
  const char* d = f.beschreibung;
  const char art = zolm::d_zeichen(d, 11);
  // The order decides: a push button's own label string comes before a bound number, and that
  // before a bound text.
  if (knopf) return reinterpret_cast<char*>(knopf);
  if (f.zahl) return reinterpret_cast<char*>(f.zahl);
  if (!f.text || !*f.text) return nullptr;
  // Controls and kind 'H' are handed the string object itself, other text fields only its
  // characters.
  if (ist_control(art) || art == 'H') return reinterpret_cast<char*>(*f.text);
  return (*f.text)->p;
}

/* Set-up of mask nr (the steps of a generated __msk): returns the number
** of the macro to run once the mask is shown. */
int maske_aufbauen(Modul& m, int nr, const MaskenDef& d) {
  m.rollanf = d.roll_anf;
  m.rollend = d.roll_end;
  // A mask with rows is a window, one without fills the main screen. On a tab page (tabcon) no
  // window is opened, cleared or titled, and a redisplay from dform (dispform) skips __window
  // because the window is already open.
  if (d.zeilen > 0) {
    ueb = 0;
    mflag = 0;
    if (m.tabcon == 0 && m.dispform == 0) {
      // With both coordinates 0 the mask has no place of its own and wy and wx keep their present
      // values.
      if (d.wy != 0 || d.wx != 0) {
        wy = d.wy;
        wx = d.wx;
      }
      __window(1, 0, d.zeilen, d.spalten, d.rahmen, d.attribut, const_cast<char*>(d.titel), 0);
    }
    if (m.tabcon == 0) __gr_winheader(const_cast<char*>(d.titel));
    mwindow = 1;
  } else {
    if (m.tabcon == 0) __wclear();
    mwindow = 0;
  }
  // While akt_mnr equals mnr, dform returns at once, so a redisplay asked for during the set-up
  // does not start the set-up again. masken sets it back to 0 at its end.
  m.akt_mnr = m.mnr = nr;
  if (d.leermakro != 0) manr = d.leermakro;
  if (d.zeilen == 0 && m.tabcon == 0) __ueb(const_cast<char*>(d.titel), 0, d.datum);
  // This macro runs before the mask's field tables are put in place: m.feldatt and its companions
  // still point at the previous ones.
  if (d.macro_vor) macros(m, d.macro_vor);
  for (int i = 0; i < d.boxen_anzahl; ++i) __box(1, d.boxen[i].beschreibung, d.boxen[i].titel, nullptr, -1, -1, -1);

  for (int i = 1; i <= d.texte_anzahl; ++i) {
    const MaskenText& t = d.texte[i - 1];
    char pos[16];
    // Row 5, column 12 becomes "05012". The text is kept in textpos because masktxt1 only holds a
    // pointer to it, which is therefore taken after the assignment.
    std::snprintf(pos, sizeof pos, "%02d%03d", t.zeile % 100, t.spalte % 1000);
    m.textpos[static_cast<size_t>(i)] = pos;
    m.masktxt1[static_cast<size_t>(i)] = m.textpos[static_cast<size_t>(i)].data();
    m.masktext[static_cast<size_t>(i)] = const_cast<char*>(t.text);
  }
  m.textmax = d.texte_anzahl;

  Tabellen& tab = m.tab[static_cast<size_t>(nr)];
  // Needs the counts and descriptors of this table's previous set-up, so it has to come before the
  // loop renews the descriptors and before feldmax and feldmax1 are overwritten below.
  __loeatt(tab.feldmax, tab.feldmax1, tab.feldatt.data());
  for (int i = 1; i <= d.felder_anzahl; ++i) {
    const MaskenFeld& f = d.felder[i - 1];
    const size_t k = static_cast<size_t>(i);
    // Each set-up starts from a fresh copy of the descriptor: what was changed in the copy since
    // the last one is dropped, and the constant definition is never written to.
    tab.kopien[k] = f.beschreibung;
    tab.feldatt[k] = tab.kopien[k].data();
    tab.buttatt[k] = const_cast<char*>(f.steuerung ? f.steuerung : "");
    tab.feldvar[k] = variable(f, tab.knopf[k]);
    const char art = zolm::d_zeichen(f.beschreibung, 11);
    if ((art == 'C' || art == 'R') && f.text && *f.text) __laenge(*f.text, 1);
    if (f.bezug && *f.bezug) {
      void* ref = art == 'C' || art == 'R' ? static_cast<void*>(*f.bezug) : static_cast<void*>((*f.bezug)->p);
      __feld_bezug(tab.feldatt.data(), i, ref);
    }
  }
  m.feldmax = m.feldmax1 = d.felder_anzahl;
  // Counts the spare entries behind the mask's own fields too, whereas feldmax covers only the
  // defined ones.
  m.feldattmax = d.felder_anzahl + m.def->addfields;
  einsetzen(m, tab);
  tab.feldmax = m.feldmax;
  tab.feldmax1 = m.feldmax1;
  m.stv = d.stv;
  m.stvnr = d.stvnr;
  return d.macro_nach;
}

/* Set-up of the mask of the fields added at run time (9999). */
int maske_zusatz(Modul& m) {
  // Installs no tables: it works on those calmsk has prepared for 9999 before it starts the loop,
  // and takes the number of fields from the current window level.
  m.mnr = 9999;
  m.rollanf = m.rollend = 0;
  ueb = mflag = 0;
  m.textmax = 0;
  m.feldmax = m.feldmax1 = wsichadd[wtiefe];
  m.stv = m.stvnr = 0;
  return 0;
}

}  // namespace

// Takes the first free slot and that slot's callbacks, and aborts when all are taken. g_slot keeps
// this object's address, so a module has to stay where it was made.
Modul::Modul(const ModulDef& d) : def(&d) {
  for (int s = 0; s < kSlots; ++s) {
    if (!g_slot[s]) {
      g_slot[s] = this;
      slot = s;
      r = kRueckrufe[static_cast<size_t>(s)];
      break;
    }
  }
  if (slot < 0) {
    std::fprintf(stderr, "zolmgen: more than %d modules\n", kSlots);
    std::abort();
  }
  const size_t n = static_cast<size_t>(d.masken_anzahl + 1);
  maskflag.assign(n, 0);
  mrf.assign(n, nullptr);
  mrf_kopie.assign(n, std::string());
  tab.resize(n);
  // Table 0 has no fields of its own, only the spare entries. The module points at it until a mask
  // is set up, and again for the run-time fields of mask 9999.
  tabelle_anlegen(tab[0], 0, d.addfields);
  for (int i = 1; i <= d.masken_anzahl; ++i) {
    const MaskenDef& md = d.masken[i - 1];
    tabelle_anlegen(tab[static_cast<size_t>(i)], md.felder_anzahl, d.addfields);
    // A mask with a field order of its own is marked 1, and its entry points straight at the
    // constant text until calmsk has to put a saved copy in its place.
    if (md.feldfolge) {
      maskflag[static_cast<size_t>(i)] = 1;
      mrf[static_cast<size_t>(i)] = const_cast<char*>(md.feldfolge);
    }
  }
  // Sized for the mask with the most texts, so the set-up of any mask fits without the buffers
  // moving.
  const size_t t = static_cast<size_t>(texte_max(d) + 1);
  masktxt1.assign(t, nullptr);
  masktext.assign(t, nullptr);
  textpos.assign(t, std::string());
  hfeldatt.assign(static_cast<size_t>(d.addfields + 1), nullptr);
  hbuttatt.assign(static_cast<size_t>(d.addfields + 1), nullptr);
  hfeldvar.assign(static_cast<size_t>(d.addfields + 1), nullptr);
  tabellen_null(*this);
}

Modul::~Modul() {
  if (slot >= 0) g_slot[slot] = nullptr;
}

/* ------------------------------------------------------------ the frame */

void tabellen_null(Modul& m) { einsetzen(m, m.tab[0]); }

// The redisplay callback and the key texts 1 to 43 are set on every call; everything behind the
// guard happens once per module, so variables and button labels survive a second start.
int variablen_anlegen(Modul& m) {
  p_dform = m.r.dform;
  for (int i = 1; i < 44; ++i) m.funkte[i] = nullptr;
  if (m.guard == 99) return 1;
  m.guard = 99;
  if (m.def->variablen) m.def->variablen(m);
  for (int i = 1; i <= m.def->masken_anzahl; ++i) {
    const MaskenDef& d = m.def->masken[i - 1];
    for (int k = 1; k <= d.felder_anzahl; ++k) {
      const MaskenFeld& f = d.felder[k - 1];
      const char art = zolm::d_zeichen(f.beschreibung, 11);
      // Only push buttons get a string of their own. For other fields knopf stays null and
      // variable() goes on to the number or text the field binds. A label is cut at 127
      // characters.
      if (art != 'B' && art != 'P') continue;
      STRING s = __minit(127, 1);
      const char* t = f.beschriftung ? f.beschriftung : "";
      std::memcpy(s->p, t, std::min<size_t>(std::strlen(t), 127));
      m.tab[static_cast<size_t>(i)].knopf[static_cast<size_t>(k)] = s;
    }
  }
  if (m.def->haupt) ::ginit = 1;
  return 1;
}

int masken(Modul& m, int nr, fles_felder* f) {
  __curs(1, 1, 0);
  int macnr = 0;
  if (nr == 9999) {
    macnr = maske_zusatz(m);
  } else if (const MaskenDef* d = maske_von(m, nr)) {
    macnr = maske_aufbauen(m, nr, *d);
  } else {
    return -1;
  }
  // Mask 9999 has no field order and no texts, and its number would lie outside maskflag and mrf
  // on smaller modules.
  if (nr != 9999) {
    __feldrf(m.maskflag[static_cast<size_t>(m.mnr)], m.feldmax, m.mrf[static_cast<size_t>(m.mnr)], m.frf, m.frf2);
    if (windowopen_fl == 1) __mtext(m.masktxt1.data(), m.masktext.data(), 1, m.textmax);
  }
  // The tab page mark holds for one set-up only; the next mask counts as an ordinary one unless
  // the caller sets the mark again.
  m.tabcon = 0;
  __create_buttons(1, m.feldvar, m.feldatt, m.buttatt, m.feldmax, m.frf, m.r.macros, m.funkma);
  // -1 stands for no scroll position yet, which then begins at the start of the mask's scroll
  // area.
  if (m.rolly == -1) m.rolly = m.rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  // Runs last, when texts, buttons and fields are in place. akt_mnr is still set, so a redisplay
  // of this mask from inside the macro does nothing.
  macros(m, macnr);
  m.akt_mnr = 0;
  return 0;
}

int dform(Modul& m) {
  if (m.mnr == m.akt_mnr) return 1;
  m.tabcon = tab_control[wtiefe];
  __cls();
  m.dispform = 1;
  // dispform is set just around this call: it makes maske_aufbauen draw into the open window
  // instead of opening another.
  masken(m, m.mnr, zolm::ebene_maske(wtiefe));
  m.dispform = 0;
  if (m.stv != 0) __stvmod(modus);
  return 1;
}

int macros(Modul& m, int nr) {
  // A jump left by an earlier macro is cleared first, even when nr is unknown, so a caller that
  // tests sprung afterwards sees only what this macro asked for.
  if (m.sprung > 0) m.sprung = 0;
  const ModulDef& d = *m.def;
  Macro fn = nullptr;
  for (int i = 0; i < d.macros_anzahl && !fn; ++i) {
    if (d.macros[i].nr == nr) fn = d.macros[i].macro;
  }
  // An unknown number is no error. masken relies on this when a mask has no closing macro and
  // passes 0.
  if (!fn) return 1;
  const int hfrei = hilf_frei, afrei = akt_frei;
  // With hilf_frei 3 and akt_frei 5 on entry, the macro runs with akt_frei 3. Afterwards hilf_frei
  // and fu_frei are both 3 and akt_frei is 5 again, whatever the macro did to them.
  akt_frei = hilf_frei;
  fn(m);
  hilf_frei = fu_frei = hfrei;
  akt_frei = afrei;
  __hole_5004();
  return 1;
}

char* hilfe(Modul& m, int maske, int feld, int flag) {
  // The module's own text comes first. Without one, flag 1 gives the general text nohelp, any
  // other flag an empty text.
  const char* t = m.def->hilfe ? m.def->hilfe(maske, feld) : nullptr;
  if (t && *t) return const_cast<char*>(t);
  return flag == 1 ? nohelp : const_cast<char*>("");
}

int fles(Modul& m, int typ) {
  // The table pointers go in twice, by value and by address: masken exchanges them through
  // einsetzen when a mask is set up during the loop, and the engine has to see the new ones.
  return __fles(typ, m.feldatt, m.buttatt, m.feldvar, m.frf, m.frf2, &m.feldmax, &m.fenr, m.r.macros, &m.nextfld,
                &m.sprung, &m.mnr, m.r.masken, &m.stv, &m.stvnr, 1, m.r.help, m.funkma, m.funkte, &m.rollz, &m.rollanf,
                &m.rollend, &m.rolla, &m.rolle, &m.rolly, m.r.dform, &m.feldatt, &m.buttatt, &m.feldvar, &m.frf,
                &m.frf2, &m.feldattmax, &m.feldmax1);
}

int windowcall(Modul& m, int nr, int exitmacro) {
  return __windowcall(nr, exitmacro, -1, m.feldatt, m.buttatt, m.feldvar, m.frf, m.frf2, &m.feldmax, &m.fenr,
                      m.r.macros, &m.nextfld, &m.sprung, &m.mnr, m.r.masken, &m.stv, &m.stvnr, 1, m.r.help, m.funkma,
                      m.funkte, &m.rollz, &m.rollanf, &m.rollend, &m.rolla, &m.rolle, &m.rolly, m.r.dform, &m.feldatt,
                      &m.buttatt, &m.feldvar, &m.frf, &m.frf2, &m.feldattmax, &m.feldmax1);
}

int calmsk(Modul& m, int nr, int hfrei, jmp_buf state, int warten, int exitmacro) {
  (void)hfrei;
  fles_felder* sich_f = win_f[0];
  if (!warten) {
    /* A tab page shown without running it. */
    m.tabcon = 1;
    // If the window level already has a mask it is only drawn again, otherwise the mask is opened
    // first. Neither way touches the saved state below.
    if (zolm::ebene_maske(wtiefe))
      dform(m);
    else
      windowcall(m, nr, exitmacro);
    m.tabcon = 0;
    return 1;
  }

  /* What the nested mask may change, saved. */
  char** s_feldatt = m.feldatt;
  char** s_feldvar = m.feldvar;
  char** s_buttatt = m.buttatt;
  int* s_frf = m.frf;
  int* s_frf2 = m.frf2;
  // The texts are copied, not just the pointers, so that an order rewritten in place by the nested
  // mask is noticed as well.
  std::vector<std::pair<size_t, std::string>> s_mrf;
  for (size_t i = 1; i < m.mrf.size(); ++i) {
    if (m.mrf[i] && m.mrf[i][0]) s_mrf.emplace_back(i, m.mrf[i]);
  }
  const int s_hdisp1 = m.hdisp1, s_rolla = m.rolla, s_rolle = m.rolle, s_rollanf = m.rollanf, s_rollend = m.rollend;
  const int s_rolly = m.rolly, s_stv = m.stv, s_stvnr = m.stvnr, s_mnr = m.mnr, s_fenr = m.fenr;
  const int s_textmax = m.textmax, s_feldmax = m.feldmax, s_rfeldmax = m.rfeldmax, s_repmax = m.repmax;
  // The fields with a leading h are where programm_rufen keeps its state. A program call made from
  // the nested mask overwrites them, so they are saved along with the rest.
  const int s_nextfld = m.nextfld, s_ueb = ueb, s_sprung = m.sprung, s_hsprung = m.hsprung, s_hfenr = m.hfenr;
  const int s_hmnr = m.hmnr, s_hendtast = m.hendtast, s_hmwind = m.hmwind, s_hueb = m.hueb, s_disp1 = disp1;
  const int s_mwindow = mwindow, s_end = end_taste, s_callmask = m.callmask, s_feldmax1 = m.feldmax1;
  const int s_e_col = e_col, s_feldattmax = m.feldattmax;
  std::vector<char*> s_masktext(m.masktext.begin(), m.masktext.end());
  std::vector<char*> s_masktxt1(m.masktxt1.begin(), m.masktxt1.end());

  // Only the presence of the buffer counts: it marks the nested mask as a tab page.
  m.tabcon = state ? 1 : 0;
  m.sprung = 0;
  m.mnr = nr;
  m.fenr = 1;
  m.feldmax = 0;
  m.feldmax1 = 0;
  m.nextfld = 0;
  // Makes programm_ende in the nested mask leave just that mask, even in the main program.
  m.callmask = 1;
  // The run-time fields have no definition: table 0 is filled from the h tables before the loop
  // and released after it, while the module still points at that table.
  if (nr == 9999) {
    tabellen_null(m);
    __zuwfld(m.feldatt, m.feldvar, m.buttatt, m.frf, m.frf2, m.hfeldatt.data(), m.hbuttatt.data(), m.hfeldvar.data(),
             m.def->addfields);
  }
  fles(m, 2);
  if (nr == 9999) __freefld(m.feldatt, m.buttatt);

  m.feldatt = s_feldatt;
  m.feldvar = s_feldvar;
  m.buttatt = s_buttatt;
  m.frf = s_frf;
  m.frf2 = s_frf2;
  win_f[0] = sich_f;
  for (const auto& [i, t] : s_mrf) {
    // An order that still reads the same keeps its pointer. Entries that were null or empty before
    // the call are not in the list and stay as the nested mask left them.
    if (m.mrf[i] && t == m.mrf[i]) continue;
    /* The module holds the list from now on: the buffer the entry points
    ** to now may be shorter than the saved text. */
    m.mrf_kopie[i] = t;
    m.mrf[i] = m.mrf_kopie[i].data();
  }
  m.hdisp1 = s_hdisp1;
  m.rolla = s_rolla;
  m.rolle = s_rolle;
  m.rollanf = s_rollanf;
  m.rollend = s_rollend;
  m.rolly = s_rolly;
  m.stv = s_stv;
  m.stvnr = s_stvnr;
  m.mnr = s_mnr;
  m.fenr = s_fenr;
  m.textmax = s_textmax;
  m.feldmax = s_feldmax;
  m.rfeldmax = s_rfeldmax;
  m.repmax = s_repmax;
  m.nextfld = s_nextfld;
  ueb = s_ueb;
  m.sprung = s_sprung;
  m.hsprung = s_hsprung;
  m.hfenr = s_hfenr;
  m.hmnr = s_hmnr;
  m.hendtast = s_hendtast;
  m.hmwind = s_hmwind;
  m.hueb = s_hueb;
  disp1 = s_disp1;
  mwindow = s_mwindow;
  end_taste = s_end;
  m.callmask = s_callmask;
  m.feldmax1 = s_feldmax1;
  e_col = s_e_col;
  m.feldattmax = s_feldattmax;
  for (int i = 1; i <= m.textmax; ++i) {
    m.masktext[static_cast<size_t>(i)] = s_masktext[static_cast<size_t>(i)];
    m.masktxt1[static_cast<size_t>(i)] = s_masktxt1[static_cast<size_t>(i)];
  }
  return 1;
}

int modul_starten(Modul& m) {
  fles_felder* sich_f = win_f[0];
  tabellen_null(m);
  variablen_anlegen(m);
  m.sprung = 0;
  // -99 means that no mask has been chosen. Macros 1 and 2 may set another number; if neither
  // does, the module starts with mask 1.
  m.mnr = -99;
  m.fenr = 1;
  m.feldmax = 0;
  m.feldmax1 = 0;
  m.nextfld = 0;
  macros(m, 1);
  if (m.def->masken_anzahl == 0) {
    if (m.mnr == -99) m.mnr = 1;
    win_f[0] = sich_f;
    return 1;
  }
  // A jump to mask 0 is how programm_ende ends a module. Here macro 1 has asked for it, so macro 2
  // and the mask loop are skipped.
  if (m.sprung == 1 && m.mnr == 0) {
    win_f[0] = sich_f;
    return 1;
  }
  m.nextfld = 0;
  // macros clears sprung first, but mnr stays: if macro 1 jumped to mask 3 and macro 2 chooses
  // nothing, the loop begins with mask 3.
  macros(m, 2);
  if (m.mnr == -99) m.mnr = 1;
  if (m.sprung != 1 || m.mnr != 0) fles(m, 1);
  win_f[0] = sich_f;
  return 1;
}

/* ------------------------------------------------------------ statements of macros */

bool macro_rufen(Modul& m, int nr) {
  macros(m, nr);
  // True tells the calling macro to return at once, because a jump or a change of field is
  // pending.
  return m.sprung == 1 || m.nextfld == 1;
}

bool programm_rufen(Modul& m, const char* name) {
  m.hsprung = m.sprung;
  m.hmnr = m.mnr;
  m.hfenr = m.fenr;
  m.hdisp1 = disp1;
  m.h_e_col = e_col;
  // Counts from zero in the called program, so that its share can be added afterwards: with 2
  // before and 1 left by the program, disp grows by 1 and disp1 becomes 3.
  disp1 = 0;
  m.hmwind = mwindow;
  m.hueb = ueb;
  m.hendtast = end_taste;
  programm_starten(name);
  // A module started by the call has put its own redisplay callback here in variablen_anlegen.
  p_dform = m.r.dform;
  // The whole menu is to end: the saved state is not put back, and the jump to mask 0 passes the
  // end on to this module's loop.
  if (endmenue == 1) {
    m.sprung = 1;
    m.mnr = 0;
    return true;
  }
  m.sprung = m.hsprung;
  m.fenr = m.hfenr;
  m.mnr = m.hmnr;
  mwindow = m.hmwind;
  ueb = m.hueb;
  end_taste = m.hendtast;
  disp = disp + disp1;
  disp1 = disp1 + m.hdisp1;
  e_col = m.h_e_col;
  return false;
}

void programm_ende(Modul& m) {
  // Just the main program, outside a nested mask and a window call, goes on to __indcl. In the
  // other cases the jump to mask 0 ends the present loop or module.
  if (!m.def->haupt || m.callmask != 0 || win_windowcall[wtiefe] != 0) {
    m.sprung = 1;
    m.mnr = 0;
    return;
  }
  __indcl(1);
}

int maske_rufen(Modul& m, int nr) { return calmsk(m, nr, hilf_frei, nullptr, 1, 0); }

void ereignis_binden(Modul& m, int ereignis, int macro) {
  // The event keeps module m's dispatcher beside the number, so the macro is looked up in m
  // whichever module is running. Number 0 unbinds the event.
  gfunkma[ereignis] = macro ? m.r.macros : nullptr;
  gfunknr[ereignis] = macro;
}

void ereignis_loesen(int ereignis) {
  gfunkma[ereignis] = nullptr;
  gfunknr[ereignis] = 0;
}

void standard_tasten(Modul& m, int hilfe, int neu) {
  // Keys missing from this list, such as 11, 21 to 23 or 32, keep their binding; 37 and 39 are set
  // below.
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 27, 28, 30, 31, 34, 35, 36, 38})
    __onfu(k, m.funkma, m.funkte, -1, const_cast<char*>(""));
  const std::string& k = werkbank().hilfe_knopf;
  const char* label = k.empty() ? "@g_refhlp.ico,Referenz-Handbuch" : k.c_str();
  __onfu(37, m.funkma, m.funkte, hilfe, const_cast<char*>(label));
  ereignis_binden(m, 188, hilfe);
  __onselfu(22, const_cast<char*>(label));
  __onfu(39, m.funkma, m.funkte, neu, const_cast<char*>("-----"));
}

void feld_bleibt(Modul& m) {
  // Takes the field number through the order table before the jump. mnr is left alone, so the jump
  // stays in the same mask.
  if (m.fenr >= 1 && m.frf) m.fenr = m.frf[m.fenr];
  m.sprung = 1;
}

/* ------------------------------------------------------------ text helpers */

bool angekreuzt(STRING s) {
  // A null or empty string counts as not ticked, and only the first character is compared.
  return s && s->p && s->len > 0 && s->p[0] == static_cast<char>(zo_check_y);
}

std::string text(STRING s) { return zolm::text_of(s); }

void drucken(const std::string& t) {
  Zwischenwerte z;
  __pra(-1, "", 1, zolm::make_temporary(t.data(), static_cast<int>(t.size())), ";");
}

std::string ohne_blanks(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  // Zero bytes go only at the end, blanks at both ends; a text of blanks becomes empty.
  size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  return s;
}

void setzen(STRING s, const std::string& t) {
  if (s) zolm::assign_text(s, t.data(), static_cast<int>(t.size()));
}

void fest_setzen(STRING s, const std::string& t) {
  if (!s) return;
  // The string keeps its present length: "ABC" becomes "ABC  " in a string of 5 and "AB" in one of
  // 2.
  std::string f = t.substr(0, static_cast<size_t>(std::max(0, s->len)));
  f.resize(static_cast<size_t>(std::max(0, s->len)), ' ');
  zolm::assign_text(s, f.data(), static_cast<int>(f.size()));
}

std::string gross(const std::string& t) {
  Zwischenwerte z;
  // text() copies the result into a string of its own before z goes out of scope.
  return text(__upper(zolm::make_temporary(t.data(), static_cast<int>(t.size()))));
}

std::string klein(const std::string& t) {
  Zwischenwerte z;
  return text(__lower(zolm::make_temporary(t.data(), static_cast<int>(t.size()))));
}

}  // namespace zshell
