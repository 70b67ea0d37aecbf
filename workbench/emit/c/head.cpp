/*
** The head of a generated C program: the preprocessor lines that choose the
** compiler family, the includes, and the entry routine.
**
** A main program's entry initialises the run time, applies the program's
** switches, colours, fill character and date format, takes the command
** line, runs the start-up macros around the opening of all files and loops
** over the main mask; a sub-program's entry only saves and restores its
** caller's mask state around its own mask loop. The entry is written in
** the old-style form the run time's other callers expect; every function
** that the form leaves without a return type gets "int", which C99 needs.
**
** The key texts of the program become the control-key and function-key
** tables of the header here too (tasten_umsetzen).
*/
#include <cstdlib>

#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }

/* ------------------------------------------------------------ switches */

/* The line of a switch that is off: the line for every target, the line
** for Windows targets only, and the lines Windows targets get in addition. */
struct Schalterzeile {
  // Position in the switch string, counted from 1. The lines are written in table order, and
  // switches 65 and 69 have no entry because c_programmkopf asks for them itself.
  int nummer;
  // A null pointer in this or the next three fields means that no line of that kind is written.
  const char* alle;
  const char* windows;
  const char* dazu1;
  const char* dazu2;
};

const Schalterzeile kSchalter[] = {
    {1, "back_fl=0;", nullptr, nullptr, nullptr},
    {2, "bell_fl=0;", nullptr, nullptr, nullptr},
    {3, "button_fl=0;", nullptr, nullptr, nullptr},
    {4, "chain_fl=0;", nullptr, nullptr, nullptr},
    {5, "char_fl=0;", nullptr, nullptr, nullptr},
    {6, "checkfields_fl=0;", nullptr, nullptr, nullptr},
    {7, "cls_fl=0;", nullptr, nullptr, nullptr},
    {8, "cr_fl=0;", nullptr, nullptr, nullptr},
    {9, "zo_enab[1]=0;", nullptr, "__icons_enab(1);", nullptr},
    {10, "zo_enab[5]=0;", nullptr, "__icons_enab(5);", nullptr},
    {11, "zo_enab[11]=0;", nullptr, "__icons_enab(11);", nullptr},
    {12, "zo_enab[6]=0;", nullptr, "__icons_enab(6);", nullptr},
    {13, "zo_enab[2]=0;", nullptr, "__icons_enab(2);", nullptr},
    {14, "zo_enab[7]=0;", nullptr, "__icons_enab(7);", nullptr},
    {15, "zo_enab[13]=0;", nullptr, "__icons_enab(13);", nullptr},
    {16, "zo_enab[9]=0;", nullptr, "__icons_enab(9);", nullptr},
    {17, "end_fl=0;", nullptr, nullptr, nullptr},
    {18, "zo_enab[8]=0;", nullptr, "__icons_enab(8);", nullptr},
    {19, "fieldmess_fl=0;", nullptr, nullptr, nullptr},
    {20, "zo_enab[3]=0; zo_enab[4]=0;", nullptr, "__icons_enab(3);", "__icons_enab(4);"},
    {21, nullptr, "win_err_fl=0;", nullptr, nullptr},
    {22, nullptr, "justier_fl=0;", nullptr, nullptr},
    {23, "gr_men_esc=0;", nullptr, nullptr, nullptr},
    {24, nullptr, "f10_fl=0;", nullptr, nullptr},
    {25, nullptr, "focus_flag=0;", nullptr, nullptr},
    {26, nullptr, "noasync_fl=0;", nullptr, nullptr},
    {27, nullptr, "gr_showshell_fl=0;", nullptr, nullptr},
    {28, nullptr, "win_standard=0;", nullptr, nullptr},
    {29, nullptr, "gr_terminate_fl=0;", nullptr, nullptr},
    {30, nullptr, "gr_title_fl=0;", nullptr, nullptr},
    {31, nullptr, "tr_hori_fl=0;", nullptr, nullptr},
    {32, nullptr, "tr_verti_fl=0;", nullptr, nullptr},
    {33, nullptr, "waitcurs_fl=0;", nullptr, nullptr},
    {34, nullptr, "gr_waitshell_fl=0;", nullptr, nullptr},
    {36, nullptr, "border_fl=0;", nullptr, nullptr},
    {37, "home_fl=0;", nullptr, nullptr, nullptr},
    {38, "lock_fl=0;", nullptr, nullptr, nullptr},
    {39, "longjmp_fl=0;", nullptr, nullptr, nullptr},
    {40, "mainmess_fl=0;", nullptr, nullptr, nullptr},
    {41, "mouse_fl=0; Mouse_Hide();", nullptr, nullptr, nullptr},
    {42, "autoreorg_fl=0;", nullptr, nullptr, nullptr},
    {43, "blink_fl=0;", nullptr, nullptr, nullptr},
    {44, "clear_fl=0;", nullptr, nullptr, nullptr},
    {45, "conv_fl=0;", nullptr, nullptr, nullptr},
    {46, "fscr_fl=0;", nullptr, nullptr, nullptr},
    {47, "no_fl=0;", nullptr, nullptr, nullptr},
    {48, "ret_fl_num=0;", nullptr, nullptr, nullptr},
    {49, "opencl_fl=0;", nullptr, nullptr, nullptr},
    {50, "prchk_fl=0;", nullptr, nullptr, nullptr},
    {51, "{int i; for (i=1;i<=100;i++) readlock[i]=0;}", nullptr, nullptr, nullptr},
    {52, "restore_fl=0;", nullptr, nullptr, nullptr},
    {53, "ret_fl=0;", nullptr, nullptr, nullptr},
    {54, "rotate_fl=0;", nullptr, nullptr, nullptr},
    {55, "scroffcl_fl=0;", nullptr, nullptr, nullptr},
    {56, "seldouble_fl=0;", nullptr, nullptr, nullptr},
    {57, "shad_fl=0;", nullptr, nullptr, nullptr},
    {58, nullptr, "showicon_fl=0;", nullptr, nullptr},
    {59, "stv_fl=0;", nullptr, nullptr, nullptr},
    {60, "tab_fl=0;", nullptr, nullptr, nullptr},
    {61, "windowopen_fl=0;", nullptr, nullptr, nullptr},
    {62, "windowpos_fl=0;", nullptr, nullptr, nullptr},
    {63, "write_fl=0;", nullptr, nullptr, nullptr},
    {64, "zerodate_fl=0;", nullptr, nullptr, nullptr},
    {66, "autodisplay_fl=0;", nullptr, nullptr, nullptr},
    {67, "autohelp_fl=0;", nullptr, nullptr, nullptr},
    {68, "menuecls_fl=0;", nullptr, nullptr, nullptr},
    {70, nullptr, "gr_gdiprint_fl=0;", nullptr, nullptr},
    {71, nullptr, "gr_lptrunc_fl=0;", nullptr, nullptr},
    {72, nullptr, "gr_iconhelp_fl=0;", nullptr, nullptr},
    {73, "select_ascending_fl=0;", nullptr, nullptr, nullptr},
    {74, "reorg_abfrage=0;", nullptr, nullptr, nullptr},
    {75, nullptr, "gr_listbox_fl=0;", nullptr, nullptr},
    {76, "read_record_fl=0;", nullptr, nullptr, nullptr},
    {77, "fieldmark_fl=0;", nullptr, nullptr, nullptr},
    {78, "numright_fl=0;", nullptr, nullptr, nullptr},
    {79, nullptr, "autowrap_fl=0;", nullptr, nullptr},
    {80, "menue_wait_fl=0;", nullptr, nullptr, nullptr},
    {81, "no_macro_on_exit_fl=0;", nullptr, nullptr, nullptr},
    {82, "select_search_fl=0;", nullptr, nullptr, nullptr},
    {83, "select_vert_fl=0;", nullptr, nullptr, nullptr},
    {84, "gr_lpconvert_oem_fl=0;", nullptr, nullptr, nullptr},
};

// Says whether switch n, counted from 1, is off: a blank at its place, or a string too short to
// reach it. With "X X", switches 1 and 3 are on, while 2, 4 and all higher ones are off. n must be
// at least 1, since n - 1 is used as an index.
bool aus(const std::string& schalter, int n) {
  return static_cast<size_t>(n) > schalter.size() || schalter[static_cast<size_t>(n - 1)] == ' ';
}

// Writes lines for switches that are off; one that is on leaves the run time's own value alone.
// For switch 9 a Windows target gets both zo_enab[1]=0; and __icons_enab(1);, other targets the
// first alone.
void schalter_zeilen(const std::string& schalter, Zustand& g) {
  const bool w = g.z.windows;
  for (const Schalterzeile& s : kSchalter) {
    if (!aus(schalter, s.nummer)) continue;
    if (s.alle) z(s.alle, g);
    if (s.windows && w) z(s.windows, g);
    if (s.dazu1 && w) z(s.dazu1, g);
    if (s.dazu2 && w) z(s.dazu2, g);
  }
}

/* ------------------------------------------------------------ parts of the head */

void praeprozessor(Zustand& g) {
  const Ziel& t = g.z;
  // A Unix target gets none of these defines, not even WIN or TURBO as 0.
  if (t.unix) return;
  const bool dll = g.arg.dll_konvention != "N";
  if (g.ziel != 10) z("#define MSDOS 1", g);
  if (t.watcom || t.watcom_extender) z("#define WATCOM 1", g);
  // TURBO is defined either way, as 1 or 0, unlike WATCOM, which is left undefined when it does
  // not apply.
  z(t.turbo_c || t.borland_dos || t.borland_windows ? "#define TURBO 1" : "#define TURBO 0", g);
  // Asked before t.windows, so a target with both flags set gets the __stdcall forms and not the
  // _far _pascal ones.
  if (t.win32) {
    z("#define WIN 1", g);
    z("#define ZOWIN32 1", g);
    z("#define CALLBACK __stdcall", g);
    z(dll ? "#define DLLTYPE __stdcall" : "#define DLLTYPE", g);
    z("#define DLLOAD DLLTYPE", g);
  } else if (t.windows) {
    z("#define WIN 1", g);
    if (dll) {
      // The three names build on one another: DLLOAD becomes CALLBACK _loadds, then DLLTYPE
      // _loadds, and at last _far _pascal _loadds. A change to DLLTYPE therefore reaches all
      // three.
      z("#define DLLTYPE _far _pascal", g);
      z("#define CALLBACK DLLTYPE", g);
      z("#define DLLOAD CALLBACK _loadds", g);
    } else {
      z("#define DLLTYPE", g);
      z("#define CALLBACK DLLTYPE", g);
      z("#define DLLOAD CALLBACK", g);
    }
  } else {
    z("#define WIN 0", g);
    z("#define DLLTYPE", g);
    z("#define DLLOAD", g);
  }
}

void includes(Zustand& g) {
  const Ziel& t = g.z;
  /* a sub-program's program name is its own (static) */
  if (g.unterprogramm) z("#define ZOLM_UNTERPROGRAMM 1", g);
  // The includes come after all the defines, so that the headers are read with WIN, DLLTYPE and
  // ZOLM_UNTERPROGRAMM already in force. The program's own header follows zolm.h and can use what
  // that declares.
  z("#include \"stdio.h\"", g);
  if (t.ms_dos || t.windows || t.watcom || t.watcom_extender) z("#include \"stdlib.h\"", g);
  z("#include \"string.h\"", g);
  z("#include \"math.h\"", g);
  z("#include \"zolm.h\"", g);
  z("#include \"" + g.basisname + ".h\"", g);
  z(" ", g);
}

// Writes the entry's first line, its parameters and its first declarations. The brace it opens
// stays open until c_programmkopf writes the closing one.
void eintritt_kopf(bool masken, Zustand& g) {
  if (g.unterprogramm) {
    z("int " + klein(ohne_endblanks(g.programmname)) + "()", g);
  } else if (g.z.windows) {
    z("int ZolmMain(command,envp)", g);
    z("char *command;", g);
    z("char *envp;", g);
  } else {
    z("int main(argc,argv,envp)", g);
    z("int argc;", g);
    z("char *argv[];", g);
    z("char *envp[];", g);
  }
  z("{ int feld_inv;", g);
  z("  int __macros();", g);
  if (masken) {
    // These two are declared just for a program with masks, the same condition under which the
    // __fles call that names them is written.
    z("  int __masken();", g);
    z("  char *__help();", g);
  }
  if (g.unterprogramm) {
    z("  struct fles_felder *sich_f;", g);
    // This is the first statement of a sub-program's entry and so follows its last declaration, as
    // older C demands. The saved pointer goes back into win_f[0] after the mask run.
    z("sich_f = win_f[0];", g);
  }
}

/* The colour pairs of mode "F" in the order colc, coln, coli, cold, colm,
** colu, colme (the order of g.farben), with the defaults of a pair 0, 0. */
void farbzeilen(Zustand& g) {
  static const char* const kNamen[7] = {"colc", "coln", "coli", "cold", "colm", "colu", "colme"};
  static const int kVorgaben[7][2] = {{9, 7}, {3, 7}, {15, 4}, {2, 7}, {13, 7}, {15, 6}, {15, 2}};
  for (int i = 0; i < 7; ++i) {
    const std::string& f = g.farben[i];
    int a = zahl_bei(f, 0, 2), b = zahl_bei(f, 2, 2);
    // The defaults apply only when both numbers are 0; a pair such as 0, 7 is kept as it is. For
    // the first colour, 0, 0 gives "colc1=9; colc2=7;".
    if (a == 0 && b == 0) {
      a = kVorgaben[i][0];
      b = kVorgaben[i][1];
    }
    z(std::string(kNamen[i]) + "1=" + std::to_string(a) + "; " + kNamen[i] + "2=" + std::to_string(b) + ";", g);
  }
}

void befehlszeile(Zustand& g) {
  if (g.z.windows) {
    // The Windows entry receives two strings instead of an argument vector; they are joined with a
    // blank into e_command, and the second is also handed to __lade_environment.
    z("__zuwh(e_command,__konst(command));", g);
    z("__zuwh(e_command,__plus(e_command,", g);
    z("       __konst(\" \"),__konst(envp),NULL));", g);
    z("__lade_environment(envp);", g);
    return;
  }
  z("__zuwh(e_command,__konst(argv[0]));", g);
  // The generated loop counts one ahead of the index it uses: with argc 3, i runs over 2 and 3 and
  // appends argv[1] and argv[2].
  z("for (i=2;i<=argc;i++)", g);
  z("    __zuwh(e_command,__plus(e_command,", g);
  z("           __konst(\" \"),__konst(argv[i-1]),NULL));", g);
  // With exactly three arguments the caller sets the look: the first gives the fill character and
  // the third goes to __cfarb. The second was already taken as farbe in hauptprogramm_start. These
  // lines must follow the program's own zo_fill and colour lines, or those would overwrite the
  // caller's values.
  z("if (argc==4)", g);
  z(" { zo_fill=argv[1][0];", g);
  z("   __cfarb(argv[3]);", g);
  z(" }", g);
}

/* Step 6: what only a main program sets up. */
void hauptprogramm_start(const std::string& schalter, bool masken, Zustand& g) {
  const Ziel& t = g.z;
  // Still a declaration, so it has to come before the first statement written below.
  z("  int i;", g);
  // Mask numbers start at 1: three masks give "i<4", which clears maskflag[1] to maskflag[3].
  if (masken) z("for (i=1;i<" + std::to_string(g.masken.size() + 1) + ";i++) maskflag[i]=0;", g);
  const char modus = option(8, g);
  z(std::string("farbe=") + (modus == 'R' ? "1;" : modus == 'N' ? "2;" : modus == 'I' ? "3;" : "9;"), g);
  if (!t.windows) z("if (argc==4) farbe=atoi(argv[2]);", g);
  z("__init(0); lotabmax=" + std::to_string(g.arg.lotabmax) + "; lotabakt= -1;", g);
  // The switch lines follow the __init call, so their values stand whatever __init has put there.
  schalter_zeilen(schalter, g);
  z("for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;", g);
  z("windmax=" + std::to_string(g.arg.windmax) + ";", g);
  z(t.windows ? "akt_funkte=funkte;" : "for (i=0;i<=windmax;i++) wsich[i]=NULL;", g);
  // Makes e_home a string of one character, code 27, with its end mark and length set to match.
  if (g.home_taste == 'E') z("home_esc=27; e_home->p[0]=27; e_home->p[1]='\\0'; e_home->len=1;", g);
  z("zo_fill='" + c_zeichen(option(9, g)) + "';", g);
  if (modus == 'F') farbzeilen(g);
  befehlszeile(g);
  // Here and in the Unix line only the value 9 is replaced, so a mode from the program or the
  // command line survives. Both lines must follow the argv[2] line and precede the test that calls
  // __farbe.
  if (t.dos) z("if (seg==0xB000 && farbe==9) farbe=1;", g);
  if (t.unix) z("if (esc_term!=1 && esc_term!=2 && farbe==9) farbe=1;", g);
  z("if (farbe!=9) __farbe();", g);
  // The date format is written without quotes and must therefore read as a C value, such as the
  // digit 1; the separator is written as a character constant.
  z("dformat=" + std::string(1, option(12, g)) + "; dtrennz='" + c_zeichen(option(13, g)) + "';", g);
}

/* Step 9 and 11: a start-up macro; -1 when its name cannot be registered. */
int startmacro(const std::string& name, int* nummer, Zustand& g) {
  *nummer = 0;
  // A blank name is no error: the result is 0 and the number stays 0, which tells the caller to
  // write no macro call.
  if (ist_leer(name)) return 0;
  *nummer = macro_nummer(name, g);
  return *nummer < 0 ? -1 : 1;
}

// Feldatt, feldvar, frf, frf2 and buttatt are passed twice, by value and by address, so the called
// routine can also exchange the pointers themselves.
void fles_aufruf(Zustand& g) {
  z("__fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,", g);
  z("&sprung,&mnr,__masken,&stv,&stvnr,feld_inv,__help,funkma,funkte,", g);
  z("&rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,", g);
  z("&feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);", g);
}

}  // namespace

// Writes the whole entry in the order in which the generated program runs it. Returns 0 when done,
// 1 for a Java target, for which nothing is written, and -1 when counting or a start-up macro
// fails. In the macro case part of the head has already been written, so the caller must not take
// the output as complete.
int c_programmkopf(const std::string& schalter, Zustand& g) {
  if (g.z.java) return 1;
  // List and index are emptied together, before anything here asks for a macro number, so that no
  // number from an earlier run is carried over.
  g.macros.clear();
  g.macro_index.clear();
  if (masken_zaehlen(g) < 0) return -1;
  if (g.z.windows && dialoge_zaehlen(g) < 0) return -1;
  const bool haupt = !g.unterprogramm;
  const bool masken = !g.masken.empty();
  const bool w = g.z.windows;
  if (w && !aus(schalter, 69)) g.p.zolm_standard = 1;

  praeprozessor(g);
  includes(g);
  eintritt_kopf(masken, g);
  if (haupt) hauptprogramm_start(schalter, masken, g);
  z("feldatt = feldatt0;", g);
  z("feldvar = feldvar0;", g);
  z("frf = frf0_1;", g);
  z("frf2 = frf0_2;", g);
  if (w) z("buttatt = buttatt0;", g);
  if (haupt) z("__initdaten();", g);
  z("__ginit();", g);
  // The -99 in mnr marks that no mask has been chosen. A start-up macro may set another number;
  // the later test turns the mark into 1 only if it is still there.
  z("sprung=0; mnr= -99; fenr=1; feld_inv=1;", g);
  /* a program without masks has no mask run that takes it */
  if (!masken) z("(void)feld_inv;", g);
  z("feldmax=0; feldmax1=0;", g);
  if (haupt) z("if (mouse_fl==1) Mouse_Show();", g);
  if (haupt && w) z("__scrn(2);", g);

  int vorher = 0, nachher = 0;
  if (startmacro(g.macro_vorher, &vorher, g) < 0) return -1;
  if (vorher > 0) {
    z("nextfld=0; __macros(" + std::to_string(vorher) + ");", g);
    // Lets the first start-up macro end the program before the files are opened, by leaving sprung
    // at 1 and mnr at 0.
    if (masken) z("if (sprung==1 && mnr==0) return 1;", g);
  }
  if (haupt) {
    // In C an else belongs to the nearest open if, so this line has three outcomes: cls_fl 1 with
    // farbe 9 gives __scrn(2), cls_fl 1 with another farbe gives __scrn(0), and any other cls_fl
    // gives __scrn(99).
    if (!w) z("if (cls_fl==1) if (farbe==9) __scrn(2); else __scrn(0); else __scrn(99);", g);
    z("__indop(1); if (ok1!=0) __indcl(1);", g);
  }
  if (startmacro(g.macro_nachher, &nachher, g) < 0) return -1;
  if (nachher == 0) {
    z("if (mnr== -99) mnr=1;", g);
  } else {
    z("nextfld=0; __macros(" + std::to_string(nachher) + ");", g);
    z("if (mnr== -99) mnr=1;", g);
    // This if has no statement of its own and governs the __fles call written next. Any statement
    // put between the two would be taken as its body instead.
    if (masken) z("if (sprung!=1 || mnr!=0)", g);
  }
  // The label belongs to the __fles call. The goto at the end jumps straight to it, past the
  // condition above, which is therefore tested once and not on later rounds.
  if (haupt && masken) z("n1:", g);
  if (masken) fles_aufruf(g);
  if (!haupt) {
    z("win_f[0] = sich_f;", g);
    z("return 1;", g);
  } else {
    z("__indcl(1);", g);
    z(masken ? "goto n1;" : "return 1;", g);
  }
  z("}", g);
  if (haupt && w) {
    z("int __gr_stat_fl()", g);
    z("{", g);
    // Switch 65 is applied in a function of its own, when that is called, and not among the
    // entry's switch lines.
    if (aus(schalter, 65)) z("  gr_statusline_fl=0;", g);
    z("  return 1;", g);
    z("}", g);
  }
  return 0;
}

/* ------------------------------------------------------------ key tables */

int ftaste(int n) {
  // Turns a key number into its code, where 13 to 24 are the shifted keys 1 to 12. The codes are
  // not continuous: 10 gives 1068 but 11 gives 1133, 13 gives 1084 and 24 gives 1136. Other
  // numbers give 0, which callers read as "no key".
  if (n >= 1 && n <= 10) return 1058 + n;
  if (n == 11 || n == 12) return 1122 + n;
  if (n >= 13 && n <= 22) return 1071 + n;
  if (n == 23 || n == 24) return 1112 + n;
  return 0;
}

// A gives 1 and Z gives 26. Small letters and other characters give 0, which makes steuer_code
// stop.
int steuerzeichen_code(char c) {
  if (c >= 'A' && c <= 'Z') return c - 64;
  if (c == '+') return 29;
  if (c == '-') return 31;
  return 0;
}

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

/* The three keys named by words, and the first letter by which the reader
** knows them. */
struct Benannt {
  const char* name;
  int code;
};
// The first letters must stay different: a short lookup compares nothing else and takes the first
// match.
constexpr Benannt kBenannt[3] = {{"DEL", 1083}, {"END", 1079}, {"INS", 1082}};

}  // namespace

// Reads "F" or "SF" with up to two digits at position i. "SF3" gives n 3, laenge 3 and f 15. Of
// "F123" only "F12" is read, and the 3 is left to the caller.
Tastenname tastenname_lesen(const std::string& t, size_t i) {
  Tastenname n;
  if (i < t.size() && t[i] == 'F') {
    n.ziffer = i + 1;
  } else if (t.compare(i < t.size() ? i : t.size(), 2, "SF") == 0) {
    n.shift = true;
    n.ziffer = i + 2;
  } else {
    return n;
  }
  // Set even when no digit follows, so a caller that needs a number must look at ziffern as well.
  n.name = true;
  size_t e = n.ziffer;
  while (e < t.size() && e < n.ziffer + 2 && ziffer(t[e])) n.n = n.n * 10 + (t[e++] - '0');
  n.ziffern = static_cast<int>(e - n.ziffer);
  n.laenge = e - i;
  // Shifted keys lie 12 higher, the numbering ftaste expects; "SF1" and "F13" thus mean the same
  // key.
  n.f = n.shift ? n.n + 12 : n.n;
  return n;
}

// With ganz the full three letters must stand at i; without it the first letter is enough, so "D"
// alone gives the code of DEL.
int benannte_taste(const std::string& t, size_t i, bool ganz) {
  if (i >= t.size()) return 0;
  for (const Benannt& b : kBenannt)
    if (ganz ? t.compare(i, 3, b.name) == 0 : t[i] == b.name[0]) return b.code;
  return 0;
}

// Reads one or two control keys at the start of the text, after leading blanks. "^K^A" gives 11 *
// 256 + 1 = 2817. The second must follow directly: "^K ^A" gives just 11. A text without a control
// key gives 0.
int steuer_code(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  int code = 0;
  for (int teile = 0; teile < 2 && i != std::string::npos && i + 1 < text.size() && text[i] == '^'; ++teile) {
    const int k = steuerzeichen_code(text[i + 1]);
    if (k == 0) break;
    code = teile == 0 ? k : code * 256 + k;
    i += 2;
  }
  return code;
}

/* Codes above it are two-key sequences; a single key's code lies below. */
constexpr int kFolgeAb = 2000;

// The counterpart of steuer_code for the same text: it passes over control keys and blanks and
// reads up to two function keys, or a key named by a word.
int ftasten_code(const std::string& t) {
  int code = 0;
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] == '^') {
      // Skips the sign and its letter. After a lone "^" at the end, i lies past the size, which
      // the loop condition catches.
      i += 2;
      continue;
    }
    if (t[i] == ' ') {
      ++i;
      continue;
    }
    const Tastenname n = tastenname_lesen(t, i);
    // Without a key number the first letter alone decides, and the rest of the text is not read.
    if (n.ziffern == 0) {
      if (const int k = benannte_taste(t, i, false)) code = k;
      break;
    }
    const int k = ftaste(n.f);
    /* a third key: no key sequence has more than two, and the code of one
    ** would run past the range of a code */
    if (k != 0 && code > kFolgeAb) return 0;
    // A second key is packed behind the first: "F1F2" gives 1059 * 256 + 1060 - 257000 = 15164.
    // Pairs run from 15163 to 34952 and single keys end at 1136, so kFolgeAb tells them apart. A
    // number without a key, such as F0, is passed over.
    if (k != 0) code = code == 0 ? k : code * 256 + k - 257000;
    i += n.laenge;
  }
  return code;
}

namespace {

/* Entries of the two tables for key texts 1..16 (0: none). */
constexpr int kSteuerPlatz[16] = {1, 2, 4, 5, 6, 8, 11, 12, 15, 16, 17, 18, 21, 26, 29, 31};
// Text 6 has no place here, and no text leads to place 10. Places reach up to 16 here and 31 in
// the table above, so the target arrays need at least 17 and 32 entries.
constexpr int kFunktionsPlatz[16] = {1, 14, 5, 13, 11, 0, 12, 6, 2, 7, 16, 8, 15, 9, 3, 4};

}  // namespace

// Each text is read for both tables: "^K F2" puts 11 into the control keys and 1060 into the
// function keys. Places that no text fills stay 0 from the clearing at the start.
int tasten_umsetzen(Zustand& g) {
  for (int& v : g.c.steuertasten) v = 0;
  for (int& v : g.c.funktionstasten) v = 0;
  for (int i = 0; i < 16; ++i) {
    g.c.steuertasten[kSteuerPlatz[i]] = steuer_code(g.tasten[i]);
    if (kFunktionsPlatz[i] > 0) g.c.funktionstasten[kFunktionsPlatz[i]] = ftasten_code(g.tasten[i]);
  }
  g.c.funktionstasten[10] = 0;
  return 1;
}

}  // namespace gen
