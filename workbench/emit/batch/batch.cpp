/*
** The compile batch of a generation run: after the last program the
** commands that build every program generated without error are appended
** to "zolmcc.bat" (UNIX targets: the shell script "zolmcc"), together with
** each main program's link response file "zolmc" k ".inp" (k counts the
** main programs over the runs of a session), its copy beside the sources,
** the module-definition file of the Windows targets and the run batch of
** the Java targets.
**
** Method: the options and libraries of a target come from small tables
** indexed by target number; a command line is built as a string and
** written whole. Values of the run (path prefix, names, "#LINKLIB" names)
** pass through batch_wort / sh_wort before they join a command line, so a
** blank or a character of the shell's syntax in them cannot split a word or
** start a second command.
*/
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/emit/batch/buildfiles.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

bool ist(int t, std::initializer_list<int> liste) {
  for (int x : liste)
    if (x == t) return true;
  return false;
}

std::string eol(Zustand& g) { return zeilenende(g); }
// The batch command "if errorlevel 1" is true for an exit code of 1 or more, so one pair of lines
// after a command catches any positive failure code. The pause keeps the compiler's messages on
// the screen before the next command runs.
std::string fehlerpruefung(Zustand& g) {
  return "if errorlevel 1 echo on" + eol(g) + "if errorlevel 1 pause --FEHLER--" + eol(g);
}

/* Table 1 and 2: the compiler call and its optimisation and processor
** options. */
std::string compiler_praefix(int t, bool optimiert, char cpu) {
  struct Zeile {
    std::initializer_list<int> ziele;
    const char *praefix, *normal, *opt;
  };
  static const Zeile kTabelle[] = {
      {{1, 2}, "qcl ", "", ""},
      {{3}, "cl ", "-Od ", ""},
      {{4}, "cl ", "-qc ", ""},
      {{5}, "cl -Gx ", "-f ", "-Ops "},
      {{6}, "cl -YX -Gx ", "-f ", "-Ops "},
      {{7}, "tcc ", "", "-O "},
      {{8, 9, 14, 15}, "bcc ", "-Od ", "-O1 "},
      {{10}, "wcc ", "-Od ", "-Ops "},
      {{11}, "wcc386 ", "-Od ", "-Oprt "},
      {{12}, "cl ", "-Od -Gy ", "-Op -Gy "},
      {{13}, "cl -YX ", "-Od -G3 -Gy ", "-Op -G3 -Gy "},
      {{16}, "wcl -c ", "-Od -3 ", "-Ops -3 "},
      {{17, 22}, "cl -YXzolm.h ", "-Od -Gy ", "-Ot -Gy "},
      {{18}, "wcl386 -c -l=nt_win -bt=nt ", "-Od ", "-Opt "},
      {{19}, "bcc32 ", "-Od ", "-Ot "},
      {{20}, "cc -Mlt30 -SEG384 -LARGE ", "", ""},
      {{21}, "cc ", "", ""},
  };
  std::string c;
  for (const Zeile& z : kTabelle) {
    // No target number stands in two rows, so at most one row sets c; a target without a row keeps
    // an empty prefix. Target 3 without optimisation gives "cl -Od ", and with cpu '2' the code
    // below makes it "cl -Od -G2 ".
    if (ist(t, z.ziele)) c = std::string(z.praefix) + (optimiert ? z.opt : z.normal);
  }
  if (t >= 1 && t <= 6) {
    if (cpu == '1') c += "-G1 ";
    // Among targets 1 to 6 only target 6 gets "-G3"; the others fall back to "-G2" for cpu '3'. A
    // cpu character that no branch tests adds nothing and leaves the compiler's default.
    if (cpu == '2' || (cpu == '3' && t != 6)) c += "-G2 ";
    if (cpu == '3' && t == 6) c += "-G3 ";
  } else if (t == 17 || t == 22) {
    if (cpu == '4') c += "-G4 ";
    if (cpu == '5') c += "-G5 ";
  } else if (t == 10 || t == 11) {
    if (cpu >= '1' && cpu <= '3') c += std::string("-") + cpu + " ";
    // Target 10 stops at "-3": cpu '4' or '5' gives "-3 " there, while target 11 passes "-4 " or
    // "-5 " on.
    if (cpu == '4' || cpu == '5') c += t == 11 ? std::string("-") + cpu + " " : "-3 ";
  }
  return c;
}

/* Table 3: the compile options before the source. */
std::string compile_optionen(int t, bool allein, Zustand& g) {
  // The prefix is quoted on its own because it is glued to an option such as "-Fo" or "-I". An
  // empty prefix stays empty, so the option then ends directly before the blank.
  const std::string p = batch_wort(g.pfad);
  if (t >= 1 && t <= 6) return "-w -AL -Gt32 -c -J -Fo" + p + " ";
  if (t == 12 || t == 13) return "-w -AL -Gt4 -Zp -c -J -Fo" + p + " ";
  if (t == 17 || t == 22) return "-w -c -Fo" + p + " ";
  if (t == 7) return "-w- -mh -k -N -c -I" + p + " -n" + p + " ";
  if (t == 8 || t == 9) return "-Y -w- -mh -k- -N -K -c -Qx=1024 -I" + p + " -n" + p + " ";
  if (t == 14 || t == 15) return "-Ff=9 -W -w- -ml -k- -N -K -c -Qx=1024 -I" + p + " -n" + p + " ";
  if (t == 19) return "-W -w- -k- -N -K -c -I" + p + " -n" + p + " ";
  // This is the one branch that reads allein: a sub-program compiled by itself gets "-Fo=", the
  // sources of a main program get "-fo=".
  if (t == 10) return (allein ? "-w0 -ml -zt32 -Fo=" : "-w0 -ml -zt32 -fo=") + p + " ";
  if (t == 16) return "-l=windows -bt=windows -w0 -ml -zt4 -zp -Fo=" + p + " ";
  if (t == 18) return "-w0 -Fo=" + p + " ";
  if (t == 11) return "-bt=dos4g -w0 -mf -fo=" + p + " ";
  return "";
}

/* Table 4: the link command before the response file's name. */
std::string link_befehl(int t, Zustand& g) {
  // The caller appends the response file's name directly, so each string must end in "<" or "@"
  // with no blank after it.
  if ((t >= 1 && t <= 6) || t == 12 || t == 13) return "link <";
  if (t == 17 || t == 22) return "link @";
  // Target 7 first collects the sub-programs in the library zolmtemp; the program itself is linked
  // by a later command in hauptprogramm. The old library is deleted first because tlib adds to an
  // existing one, and modules of the previous main program would stay in it.
  if (t == 7) return "del zolmtemp.lib" + eol(g) + "tlib zolmtemp @";
  if (t == 8 || t == 9) return "bcc -mh -Qx=1024 @";
  if (t == 14 || t == 15) return "bcc -Ff=9 -W -w- -ml -k- -N -K -Qx=1024 @";
  if (t == 19) return "bcc32 -W -w- -k- -N -K @";
  return "wlink @";
}

bool watcom_ziel(int t) { return ist(t, {10, 11, 16, 18}); }
bool c_ziel(Zustand& g) { return !g.z.java; }
bool dll_konvention(Zustand& g) { return g.arg.dll_konvention != "N"; }

/* The "#LINKLIB" names that pass the check, in their order. */
std::vector<std::string> linklibs(Zustand& g) {
  // Rejected names are dropped silently here, since linklibs_pruefen has already reported them.
  // Code that builds command lines or response files must take the names from this function and
  // not from g.linklibs.
  std::vector<std::string> r;
  for (const std::string& n : g.linklibs)
    if (linklib_gueltig(n)) r.push_back(n);
  return r;
}

/* Table 5: the run-time library list R of a main program. */
std::string bibliotheken_zusammenstellen(int t, bool odbc, Zustand& g) {
  std::string r;
  // Each name carries its separator behind it, because a run-time library follows for the targets
  // that use R. For target 10 one name "xyz" gives "xyz,zolmcw16"; for target 1 it gives
  // "xyz+zolmcms5" and the DOS options.
  for (const std::string& n : linklibs(g)) r += batch_wort(n) + (watcom_ziel(t) ? "," : "+");
  const std::string dos = " /E/NOE/ST:" + std::to_string(g.arg.stack_dos) + "/SE:384";
  const bool s = dll_konvention(g);
  if (t == 1 || t == 3) r += "zolmcms5" + dos;
  if (t == 2 || t == 4) r += "zolmcms6" + dos;
  if (t == 5) r += "zolmcms7 /OL" + dos;
  if (t == 6) r += "zolmcms8 /OL" + dos;
  if (t == 10) r += "zolmcw16";
  if (t == 11) r += "zolmcw32";
  if (t == 12 || t == 13) {
    const std::string n = t == 12 ? "7" : "8";
    r += s ? "zolmcmw" + n + "+zolmv90+shell+mmsystem+libw+commdlg+ddeml" : "zolmcmo" + n + "+shell+mmsystem+libw+commdlg+ddeml";
    r += "+ctl3dv2";
    if (odbc) r += "+odbc+odbcinst";
    // The plus sign before the line end tells the linker that the library list goes on in the next
    // line of the response file; without it the next line would be taken as the answer to the next
    // prompt.
    r += t == 12 ? "+lzexpand+zov90r+" + eol(g) + "toolhelp+llibcew+oldnames /NOD/NOE/SE:384"
                 : "+lzexpand+" + eol(g) + "toolhelp+llibcew+oldnames /NOE/SE:384";
  }
  if (t == 16) {
    r += s ? "zolmcww,zolmv90,shell,mmsystem,commdlg,ddeml,toolhelp,lzexpand" : "zolmcwo,shell,mmsystem,commdlg,ddeml,toolhelp,lzexpand";
    r += ",ctl3dv2";
    if (odbc) r += ",odbc,odbcinst";
  }
  if (t == 18) {
    r += s ? "zolmcwn,zolmv90n,shell32,tapi32,ole32,oleaut32,winmm,comdlg32,comctl32"
           : "zolmcwt,shell32,tapi32,ole32,oleaut32,winmm,comdlg32,comctl32";
    r += ",rpcrt4,zov90nr";
    if (odbc) r += ",odbc,odbcinst";
  }
  return r;
}

// One file entry of art 'C' is enough to put the llibisam library in front of R for targets 1 to
// 6, 12 and 13.
bool c_isam(Zustand& g) {
  for (const Datei& d : g.dateien)
    if (d.art == 'C') return true;
  return false;
}

/* A text file of the step: errors are reported with the C library's text. */
struct Datei_ {
  // A null f means the file is not open. There is no destructor, so whoever opens the file must
  // call schliessen on every path out.
  std::FILE* f = nullptr;
  std::string name;
};

// The error code is fetched directly after fopen, before another call can change it, and is stored
// in the state before the message is produced. On false there is nothing to close.
bool oeffnen(Datei_& d, const std::string& name, const char* modus, Zustand& g) {
  d.name = name;
  d.f = std::fopen(win::native_path(name).c_str(), modus);
  if (d.f) return true;
  schreibfehler_setzen(win::last_error(), g);
  gen_dateifehler("Fehler bei OPEN Datei " + name, g);
  return false;
}

void schliessen(Datei_& d) {
  // Setting f to null afterwards makes a second call harmless.
  if (d.f) std::fclose(d.f);
  d.f = nullptr;
}

/* Writes text; on failure "Fehler OUTPUT " + what + the C library's text. */
bool schreiben(Datei_& d, const std::string& text, const std::string& was, Zustand& g) {
  // The flush pushes the buffered text out now, so a full disk is noticed here; schliessen ignores
  // the result of fclose.
  if (std::fwrite(text.data(), 1, text.size(), d.f) == text.size() && std::fflush(d.f) == 0) return true;
  gen_fehler("Fehler OUTPUT " + was + " " + win::error_text(win::last_error()), g);
  return false;
}

std::string name_von(const Programmeintrag& e) { return klein(ohne_endblanks(e.name)); }
// The class name is the file name with a capital first letter: an entry "KUNDE  " gives "kunde" in
// name_von and "Kunde" here. An empty name stays empty.
std::string klasse_von(const Programmeintrag& e) {
  std::string c = name_von(e);
  if (!c.empty()) c[0] = gross(c.substr(0, 1))[0];
  return c;
}

/* The state of one step. */
struct Lauf {
  Datei_ batch;
  // haupt and unter count the main programs and the sub-programs compiled alone; abschluss_melden
  // prints one of them. Once ok is false it is not set back to true, and the loops over the
  // program list stop on it.
  int haupt = 0, unter = 0;
  bool ok = true;
  std::string batchname;
};

// After the first failure nothing more is written to the batch, so the error is reported once and
// callers may chain calls without testing each result.
bool b(Lauf& l, const std::string& text, Zustand& g) {
  if (!l.ok) return false;
  l.ok = schreiben(l.batch, text, "zolmcc.bat", g);
  return l.ok;
}

// Positions in the program list count from 1, and the haupt field of a sub-program holds the
// position of its main program. With the main program at 2 and entries 3 and 4 carrying haupt 2,
// the result is {3, 4}. Entries before the main program are not searched.
std::vector<size_t> unterprogramme(size_t haupt, Zustand& g) {
  std::vector<size_t> r;
  for (size_t j = haupt + 1; j <= g.programmliste.size(); ++j)
    if (g.programmliste[j - 1].haupt == static_cast<int>(haupt)) r.push_back(j);
  return r;
}

/* Step 1: the error list shown in pages; the run's result. */
int fehler_melden(Zustand& g) {
  // The result is -1 if the list cannot be opened, 1 if there are errors or the status is not
  // kStatusOk, and 0 otherwise; compile_batch_schreiben turns -1 into an *ergebnis of 1 and stops.
  std::FILE* f = std::fopen(win::native_path(g.fehlerliste).c_str(), "rb");
  if (!f) {
    anzeige_meldung("Fehler OPEN-INPUT zolmerr.dat " + win::error_text(win::last_error()));
    return -1;
  }
  std::vector<std::string> zeilen;
  char puffer[4096];
  // The file is opened in binary mode, so both CR and LF have to be stripped by hand. A line
  // longer than 4095 bytes arrives as several entries.
  while (std::fgets(puffer, sizeof puffer, f)) {
    std::string z = puffer;
    while (!z.empty() && (z.back() == '\n' || z.back() == '\r')) z.pop_back();
    zeilen.push_back(z);
  }
  std::fclose(f);
  if (!fehlerliste_gefuellt(g)) {
    /* lines of another run in the same folder are not this run's errors;
    ** the warnings are shown */
    if (g.status != kStatusOk) return 1;
    for (const std::string& z : zeilen) {
      if (ist_warnung(z)) protokoll_zeile(z.substr(0, 78));
    }
    protokoll_zeile("");
    int n = 0;
    // A blank status marks a program generated without error; the choice of the programs to build
    // rests on the same test.
    for (const Programmeintrag& e : g.programmliste) n += e.status == ' ' ? 1 : 0;
    protokoll_zeile(std::to_string(n) + " Programm(e) wurde(n) generiert. Keine Fehler.");
    return 0;
  }
  // A page holds 15 messages, each cut to 78 characters: 32 messages give pages of 15, 15 and 2.
  // The key is awaited after each page, the last one included, but only if kann_warten allows it.
  for (size_t i = 0; i < zeilen.size(); i += 15) {
    protokoll_zeile("");
    protokoll_zeile("                     ***** Fehlermeldungen *****");
    for (size_t j = i; j < zeilen.size() && j < i + 15; ++j) protokoll_zeile(zeilen[j].substr(0, 78));
    if (kann_warten(g)) taste_warten(g);
  }
  return 1;
}

/* The deletions of intermediate files of one program. */
std::string loeschungen(const std::string& name, Zustand& g) {
  std::string r;
  const std::string p = g.pfad + name;
  // The whole path is joined before batch_wort sees it, so the quotes enclose path, name and
  // extension as one word. With both options off the result is empty and the batch gets no line.
  if (option(17, g) == 'J') r += "del " + batch_wort(p + ".obj") + eol(g);
  if (option(19, g) == 'J') r += "del " + batch_wort(p + ".c") + eol(g) + "del " + batch_wort(p + ".h") + eol(g);
  return r;
}

// "%classpath%" is literal text that the shell expands when the batch runs, whereas percent signs
// in the path or source name are doubled by batch_wort and stay plain characters. The call ends
// its own line, so the next command can follow directly.
std::string javac(const std::string& archiv, const std::string& quelle, Zustand& g, const char* nach = "") {
  return "javac -nowarn -J-Xmx" + g.java_heap + "m -classpath %classpath%;" + batch_wort(g.pfad) + ";./" + archiv + " " +
         batch_wort(g.pfad + quelle) + nach + eol(g);
}

// The suffix is empty for a one-tier program, "_2T" for a two-tier one and "_2T_Applet" for a
// two-tier applet. It must agree with the class names that hauptprogramm gives to javac.
std::string java_suffix(Zustand& g) { return g.z.zweischicht ? (g.z.applet ? "_2T_Applet" : "_2T") : ""; }

/* The object list and the library part of a main program's response file. */
std::string antwortdatei(int t, size_t haupt, bool odbc, Zustand& g) {
  const std::string p = g.pfad;
  const std::string name = name_von(g.programmliste[haupt - 1]);
  const bool o7 = g.programmliste[haupt - 1].option7 == 'J';
  const std::string e = eol(g);
  std::string r;
  if (t == 18) r += "system nt_win" + e;
  if (t == 16) r += "system windows" + e;
  if (t == 10) r += "system dos" + e;
  if (t == 11) r += "system dos4g" + e;
  // Parentheses round an object put it into an overlay for the linkers that know this notation.
  // Only sub-programs are wrapped; the main program stays in the root.
  auto klammer = [&](const std::string& s) { return o7 ? "(" + s + ")" : s; };
  const bool ms = (t >= 1 && t <= 6) || t == 12 || t == 13;
  if (ms || t == 17 || t == 22) r += batch_wort(p + name);
  else if (t == 10) r += "file " + batch_wort(p + name) + (o7 ? e + "begin" : "");
  else if (watcom_ziel(t)) r += "file " + batch_wort(p + name);
  else if (t == 8 || t == 9) r += "-Y " + batch_wort(p + name + ".obj") + " -Yo ";
  else if (t == 14 || t == 15 || t == 19) r += batch_wort(p + name + ".obj") + " ";
  for (size_t j : unterprogramme(haupt, g)) {
    const std::string sub = name_von(g.programmliste[j - 1]);
    const std::string w = batch_wort(p + sub);
    // The plus sign comes before the line break because it continues the object list. A main
    // program "a" with sub-program "b" and option7 'J' gives the two lines "a+" and "(b)".
    if (ms) r += "+" + e + klammer(w);
    else if (t == 17 || t == 22) r += e + klammer(w);
    else if (t == 10) r += (o7 ? "" : ",") + e + (o7 ? "section file " : "") + w;
    else if (t == 11) r += "," + e + klammer(w);
    else if (t == 16 || t == 18) r += (t == 16 && o7 ? "" : ",") + e + (o7 ? "(" : "") + w;
    else if (t == 7) r += " &" + e + "+" + klammer(w);
    else r += e + klammer(batch_wort(p + sub + ".obj")) + " ";
  }
  // This closes the "begin" written after the main object; both depend on the same condition and
  // must change together.
  if (t == 10 && o7) r += e + "end";
  const std::string R = bibliotheken_zusammenstellen(t, odbc, g);
  const std::string wn = batch_wort(p + name);
  const bool s = dll_konvention(g);
  // The Borland command lines want the names separated by blanks, so they use this string and not
  // R, which joins with "+" or ",".
  std::string libs;
  for (const std::string& n : linklibs(g)) libs += " " + batch_wort(n);
  // The linker reads its answers line by line: objects, program name, map file, libraries. The
  // second line end leaves the map answer empty, and the semicolon accepts the defaults for the
  // rest. Dropping a line end would shift the libraries into the wrong answer.
  if (t >= 1 && t <= 6) r += e + wn + e + e + (c_isam(g) ? "llibce llibisam " + R + "/NOD;" : R + ";");
  // Here the library answer is followed by a comma and the program's path once more, which names
  // the module-definition file; def_datei_schreiben creates it under the same name with ".def".
  if (t == 12 || t == 13) r += e + wn + e + e + (c_isam(g) ? "llibisam " : "") + R + "," + wn + e;
  // The stack size is divided as an integer and the remainder dropped: 20480 gives "op st=20k".
  if (t == 10 || t == 11) r += e + "name " + wn + e + "lib " + R + " op st=" + std::to_string(g.arg.stack_dos / 1000) + "k";
  if (t == 16) r += e + "name " + wn + e + "lib " + R + " op st=" + std::to_string(g.arg.stack_win16 / 1000) + "k";
  if (t == 18) r += e + "name " + wn + e + "lib " + R;
  if (t == 8) r += " zolmcb03.lib" + libs;
  if (t == 9) r += " zolmcb04.lib" + libs;
  if (t == 14 || t == 15) {
    const std::string n = t == 14 ? "3" : "4";
    r += s ? " zolmcbw" + n + ".lib zolmv90.lib" : " zolmcbo" + n + ".lib ";
    r += " ctl3dv2.lib";
    if (odbc) r += " odbc.lib odbcinst.lib";
    r += libs;
  }
  if (t == 19) {
    r += e + (s ? "zolmv90n.lib" + e + "zolmcbn4.lib" + e : "zolmcbq4.lib" + e);
    for (const std::string& n : linklibs(g)) r += batch_wort(n) + e;
  }
  if (t == 17 || t == 22) {
    const std::string n = t == 17 ? "2" : "6";
    r += e + (s ? "zolmv90n.lib" + e + "zolmcmn" + n + ".lib" + e : "zolmcmq" + n + ".lib" + e);
    for (const std::string& l : linklibs(g)) r += batch_wort(l) + e;
    for (const char* l : {"winspool.lib", "shell32.lib", "tapi32.lib", "ole32.lib", "oleaut32.lib", "wininet.lib", "uuid.lib",
                          "winmm.lib", "user32.lib", "gdi32.lib"})
      r += l + e;
    if (odbc) r += "odbc32.lib" + e + "odbccp32.lib" + e;
    for (const char* l : {"comdlg32.lib", "comctl32.lib", "advapi32.lib", "msimg32.lib", "rpcrt4.lib"}) r += l + e;
    // The resource file named here is made by the rc command that hauptprogramm places before the
    // link. The text ends with a line end, on which the option appended later to the copy relies.
    r += batch_wort(p + name + ".res") + e + "/OUT:" + batch_wort(p + name + ".exe") + e + "/DEF:" +
         batch_wort(p + name + ".def") + e + "/SUBSYSTEM:windows" + e;
  }
  return r;
}

/* One archive line of a Java main program, written when it grows past the
** limit and continued with "jar uvf". */
struct Archiv {
  // zeile is the command collected so far, and basis the archive name without ".jar", needed to
  // address the same archive again in a continued command.
  std::string zeile, basis;
};

void archiv_anhaengen(Lauf& l, Archiv& a, const std::string& teil, Zustand& g) {
  const size_t grenze = 467;
  // The length is tested before the part is added, so a line may pass the limit by one part and a
  // continued command is never left without a file. A line of 460 characters still takes a part of
  // 40; at 500 the next call writes it out and starts a new one. The last line stays in a.zeile
  // for the caller to write.
  if (a.zeile.size() > grenze) {
    b(l, a.zeile + eol(g) + fehlerpruefung(g), g);
    a.zeile = "jar uvf  " + batch_wort(g.pfad + a.basis + ".jar");
  }
  a.zeile += teil;
}

/* The directory and the file part of a registered picture name. */
std::string bild_teil(const std::string& name, Zustand& g) {
  // "C:\bilder\Logo.gif" gives " -C C:\bilder logo.gif". A bare name is looked for in the run's
  // folder, or in "." if the path prefix is empty.
  const size_t s = name.find_last_of(":\\");
  const std::string dir = s == std::string::npos ? g.pfad : name.substr(0, s);
  const std::string datei = klein(s == std::string::npos ? name : name.substr(s + 1));
  return " -C " + batch_wort(dir.empty() ? "." : dir) + " " + batch_wort(datei);
}

// The length test must come first, or the subtraction would wrap round for a string shorter than
// the ending.
bool endet(const std::string& s, const std::string& e) { return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0; }

/* A toolbar icon or button picture: ".ico" becomes the picture extension;
** the run time's own "zol*.gif" pictures are in the archive already. */
bool java_bild(std::string& name, Zustand& g) {
  const size_t s = name.find_last_of(":\\");
  std::string datei = klein(s == std::string::npos ? name : name.substr(s + 1));
  // The longer-than-four test leaves a file named just ".ico" alone.
  if (endet(datei, ".ico") && datei.size() > 4) {
    // The caller's string is changed in place, so the lists in g keep the new extension for the
    // next main program. With the extension "gif", "Pfeil.ico" becomes "Pfeil.gif"; name keeps its
    // case, only the copy used for comparing is in small letters.
    name = name.substr(0, name.size() - 3) + g.bildendung;
    datei = klein(datei.substr(0, datei.size() - 3) + g.bildendung);
  }
  return !(endet(datei, ".gif") && datei.compare(0, 3, "zol") == 0);
}

void archive_schreiben(Lauf& l, size_t haupt, Zustand& g) {
  const std::string p = g.pfad, c = klasse_von(g.programmliste[haupt - 1]);
  const bool zwei = g.z.zweischicht, applet = g.z.applet;
  const std::string client_jar = applet ? "zolm_client_applet.jar" : "zolm_client.jar";
  // The run-time classes are unpacked into the current folder because the jar commands below pack
  // them again by pattern. Old ones are deleted first, so that classes left by another library
  // archive do not get in.
  b(l, "if exist Zolm*.class del Zolm*.class" + eol(g) + "jar xf " + (zwei ? client_jar : std::string("zolm.jar")) + " >nul" + eol(g), g);
  Archiv a, a2;
  const std::string wp = batch_wort(p);
  // A one-tier program becomes one archive with a manifest. A two-tier program becomes two: a
  // holds the "_2T" part and is made without a manifest file, a2 holds the client part and has
  // one.
  if (!zwei) {
    a.basis = c;
    a.zeile = "jar cmf " + batch_wort(p + c + ".mf") + " " + batch_wort(p + c + ".jar") + " -C " + wp + " " + c + ".class zolm*.class zol*.gif";
  } else {
    a.basis = c + java_suffix(g);
    a.zeile = "jar cvf " + batch_wort(p + a.basis + ".jar") + " -C " + wp + " " + a.basis + ".class zol*.gif";
    a2.basis = c + (applet ? "_Applet" : "_Client");
    a2.zeile = "jar cmf " + batch_wort(p + a2.basis + ".mf") + " " + batch_wort(p + a2.basis + ".jar") + " -C " + wp + " " + a2.basis +
               ".class Zolm*.class zol*.gif";
  }
  // Sub-program classes go into the first archive only, whereas the pictures added by the function
  // below go into both archives of a two-tier program.
  for (size_t j : unterprogramme(haupt, g)) archiv_anhaengen(l, a, " -C " + wp + " " + klasse_von(g.programmliste[j - 1]) + java_suffix(g) + ".class", g);
  auto bild = [&](const std::string& name) {
    archiv_anhaengen(l, a, bild_teil(name, g), g);
    if (zwei) archiv_anhaengen(l, a2, bild_teil(name, g), g);
  };
  for (std::string& n : g.programm_icons)
    if (!n.empty() && java_bild(n, g)) bild(n);
  for (std::string& n : g.button_bilder) {
    bool icon = false;
    for (const std::string& i : g.programm_icons) icon = icon || i == n;
    const bool nehmen = java_bild(n, g);
    const size_t s = n.find_last_of(":\\");
    if (nehmen && !icon && !endet(klein(s == std::string::npos ? n : n.substr(s + 1)), ".bmp")) bild(n);
  }
  for (const std::string& n : g.cursor_dateien) bild(n);
  // archiv_anhaengen writes a line only when a further part arrives, so the last line of each
  // archive must be written here.
  b(l, a.zeile + eol(g) + fehlerpruefung(g), g);
  if (zwei) b(l, a2.zeile + eol(g) + fehlerpruefung(g), g);
}

/* Items 1 to 12 of a main program (entry i). */
void hauptprogramm(Lauf& l, size_t i, const std::string& C, Zustand& g) {
  const int t = g.ziel;
  const Programmeintrag& e = g.programmliste[i - 1];
  const std::string p = g.pfad, name = name_von(e), c = klasse_von(e);
  const std::string O = compile_optionen(t, false, g);
  bool odbc = e.odbc;
  ++l.haupt;
  std::string zeile;
  if (c_ziel(g)) {
    zeile = C + O + batch_wort(p + name + ".c") + (watcom_ziel(t) ? "" : " ");
    for (size_t j : unterprogramme(i, g)) {
      const std::string sub = name_von(g.programmliste[j - 1]);
      // The main program is linked with the ODBC libraries if it or one of its sub-programs needs
      // them, so the flag has to be gathered before the response file is built.
      odbc = odbc || g.programmliste[j - 1].odbc;
      // The listed targets get one command per source file; the others collect sources until the
      // line would grow too long. With 60 characters so far, a prefix of 10 and a name of 8, the
      // sum of 78 exceeds 77: the line is written and a new one starts with the same options.
      if (zeile.size() + p.size() + sub.size() > 77 || ist(t, {1, 2, 10, 11, 16, 18})) {
        b(l, zeile + eol(g) + fehlerpruefung(g), g);
        zeile = C + O;
      }
      zeile += batch_wort(p + sub + ".c") + " ";
    }
  } else if (!g.z.zweischicht) {
    // The closing "@echo off" has no line end of its own, because the common write below adds it
    // for the C and Java commands alike.
    zeile = "@echo on" + eol(g) + javac("zolm.jar", c + ".java", g) + "@echo off";
  } else {
    const bool applet = g.z.applet;
    zeile = "@echo on" + eol(g) + javac("zolm.jar", c + (applet ? "_2T_Applet.java" : "_2T.java"), g, " ") +
            javac(applet ? "zolm_client_applet.jar" : "zolm_client.jar", c + (applet ? "_Applet.java" : "_Client.java"), g) + "@echo off";
  }
  b(l, zeile + eol(g) + fehlerpruefung(g), g);
  const std::string wn = batch_wort(p + name);
  // The resource compiler must run before the link, whose response file names the ".res" file.
  if (t == 17 || t == 22)
    b(l, "@echo on" + eol(g) + "rc -fo" + batch_wort(p + name + ".res") + " " + batch_wort(p + name + ".rc") + eol(g) + "@echo off" + eol(g) +
             fehlerpruefung(g), g);
  // The counter lives in g and is raised before use: after three main programs the next file is
  // "zolmc4.inp". Java targets use up a number too.
  const int k = ++g.antwortdatei_zaehler;
  const std::string inp = "zolmc" + std::to_string(k) + ".inp";
  if (c_ziel(g)) {
    // The link command may be written before its response file exists, because the batch runs only
    // after the step has ended.
    std::string link = link_befehl(t, g) + inp + eol(g) + fehlerpruefung(g);
    // For these targets the resources are put into the finished ".exe", so this command has to
    // follow the link.
    if (ist(t, {12, 13, 14, 15, 16, 18, 19})) {
      link += t == 19 ? "brc32 -K " : (t == 16 || t == 18) ? "wrc -K " : "rc -K ";
      if (t == 18) link += "-bt=nt ";
      link += batch_wort(p + name + ".rc") + " " + batch_wort(p + name + ".exe") + eol(g) + fehlerpruefung(g);
    }
    if (t == 17 || t == 22) link += "del " + batch_wort(p + name + ".lib") + eol(g) + "del " + batch_wort(p + name + ".exp") + eol(g);
    if (!b(l, link, g)) return;
    if (g.z.windows && def_datei_schreiben(name, g) < 0) {
      l.ok = false;
      return;
    }
    // For target 7 the command above has only filled zolmtemp.lib; this one links the main object
    // with that library and must come after it.
    if (t == 7) b(l, C + "-w- -mh -k -N " + batch_wort(p + name + ".obj") + " zolmctc.lib zolmtemp.lib" + eol(g) + fehlerpruefung(g), g);
    // The deletions come last in the batch, since the link still reads the object files of the
    // main program and of its sub-programs.
    std::string del = loeschungen(name, g);
    for (size_t j : unterprogramme(i, g)) del += loeschungen(name_von(g.programmliste[j - 1]), g);
    if (!del.empty()) b(l, del, g);
  }
  if (!l.ok) return;
  Datei_ antwort;
  if (!oeffnen(antwort, inp, "wb", g)) {
    l.ok = false;
    return;
  }
  // For a Java target nothing is written and the response file stays empty, though it is created
  // all the same.
  const bool geschrieben = !c_ziel(g) || schreiben(antwort, antwortdatei(t, i, odbc, g), "<progname>.inp", g);
  schliessen(antwort);
  if (!geschrieben) {
    l.ok = false;
    return;
  }
  if (g.z.java) {
    Datei_ lauf;
    // If the run batch cannot be opened the error is reported, but l.ok stays true and the archive
    // commands are still written.
    if (oeffnen(lauf, p + c + ".bat", "wb", g)) {
      const std::string jar = g.z.zweischicht ? (g.z.applet ? "zolm_client_applet.jar" : "zolm_client.jar") : "zolm.jar";
      schreiben(lauf, "java -Xmx" + g.java_heap + "m -classpath %classpath%;./" + jar + " " + c, p + c + ".bat", g);
      schliessen(lauf);
    }
    archive_schreiben(l, i, g);
    return;
  }
  const std::string kopie = p + name + ".inp";
  // The batch links with the numbered file in the current folder, so a failed copy is reported
  // without ending the step.
  if (win::copy_file(inp, kopie, false) != 0) {
    gen_dateifehler("Fehler bei OPEN Datei " + kopie, g);
  } else if (t == 17 || t == 22) {
    Datei_ k2;
    if (oeffnen(k2, kopie, "ab", g)) {
      // The option goes into the copy beside the sources only; the numbered file that the batch
      // uses does not get it.
      schreiben(k2, "/INCREMENTAL:yes", "<progname>.inp", g);
      schliessen(k2);
    }
  }
}

/* A program generated alone as a sub-program: compiled, not linked. */
void einzelnes_unterprogramm(Lauf& l, const Programmeintrag& e, const std::string& C, Zustand& g) {
  ++l.unter;
  const std::string name = name_von(e);
  std::string zeile;
  if (c_ziel(g)) {
    // The line end is part of zeile here, unlike in hauptprogramm, because the error check is
    // appended directly below.
    zeile = C + compile_optionen(g.ziel, true, g) + batch_wort(g.pfad + name + ".c") + eol(g);
  } else {
    const std::string s = g.z.zweischicht ? (g.z.applet ? "_2T_Applet" : "_2T") : "";
    zeile = "@echo on" + eol(g) + javac("zolm.jar", klasse_von(e) + s + ".java", g) + "@echo off" + eol(g);
  }
  b(l, zeile + fehlerpruefung(g) + (c_ziel(g) ? loeschungen(name, g) : ""), g);
}

/* The "#LINKLIB" names that fail the check are reported once per step. */
bool linklibs_pruefen(Zustand& g) {
  // The loop goes on after a bad name so that each one is reported. The caller sets the result to
  // 1 but still writes the batch with the names that remain.
  bool ok = true;
  for (const std::string& n : g.linklibs) {
    if (linklib_gueltig(n)) continue;
    gen_fehler(OEM("#LINKLIB: ungültiger Bibliotheksname ") + n, g);
    ok = false;
  }
  return ok;
}

/* Step 6: one line per program of the UNIX script. The library's compile
** and link flags come from its pkg-config file zolmc.pc. The script lies in
** the current folder, the sources in the folder of the run: their names
** carry the run's path prefix, as a Linux path (the shell knows no code
** page 850), and the program is linked beside its source. */
void unix_script(Lauf& l, const std::string& C, Zustand& g) {
  const std::string P = g.pfad.empty() ? std::string() : win::native_path(g.pfad);
  for (size_t i = 1; i <= g.programmliste.size() && l.ok; ++i) {
    const Programmeintrag& e = g.programmliste[i - 1];
    if (e.status != ' ') continue;
    const std::string name = name_von(e);
    // A haupt of -1 is compiled with "-c" and not linked, and 0 is a main program. An entry with a
    // positive haupt gets no line of its own; its source stands in the command of its main
    // program.
    if (e.haupt == -1) {
      ++l.unter;
      b(l, C + "-c $(pkg-config --cflags zolmc) " + sh_wort(P + name + ".c") + eol(g), g);
    } else if (e.haupt == 0) {
      ++l.haupt;
      std::string z = C + "$(pkg-config --cflags zolmc) " + sh_wort(P + name + ".c") + " ";
      for (size_t j : unterprogramme(i, g)) z += sh_wort(P + name_von(g.programmliste[j - 1]) + ".c") + " ";
      // The libraries follow the sources because a UNIX linker commonly resolves symbols from left
      // to right, and a library named before its user could be passed over.
      for (const std::string& n : linklibs(g)) z += sh_wort(n) + " ";
      /* target 21 links curses (ncurses here), 20 does not */
      z += "$(pkg-config --libs zolmc) -lm " + std::string(g.ziel == 21 ? "-lcurses " : "") + "-o " + sh_wort(P + name) + eol(g);
      b(l, z, g);
    }
  }
}

void abschluss_melden(const Lauf& l, int ergebnis, Zustand& g) {
  const std::string text = l.haupt == 0 && l.unter > 0
                               ? OEM("Compiler-Aufrufe für ") + std::to_string(l.unter) + " Unterprogramm(e) wurde(n) nach " + l.batchname + " geschrieben."
                               : OEM("Compiler-Aufrufe für ") + std::to_string(l.haupt) + " Hauptprogramm(e) wurde(n) nach " + l.batchname + " geschrieben.";
  // If the status went bad during the step, no success message appears, even though the batch was
  // written.
  if (g.status != kStatusOk) return;
  protokoll_zeile("");
  protokoll_zeile(text);
  if (ergebnis == 0 && option(14, g) == 'J') return;
  /* the workbench then waits for F10; an unattended run asks for no key */
  if (ergebnis == 0 && (g.z.windows || g.z.dos) && !g.unbeaufsichtigt) protokoll_zeile("F10 = Start C-Compiler.");
  // A result of 1 holds the screen until a key is pressed, so that the messages can be read.
  if (ergebnis == 1 && kann_warten(g)) taste_warten(g);
}

}  // namespace

// The value a b%c becomes "a b%%c" with quotes round it; a value without special characters comes
// back bare, and an empty one stays empty. Pass the complete word, since joining text to a quoted
// result puts it outside the quotes.
std::string batch_wort(const std::string& wert) {
  std::string r;
  bool quoten = false;
  for (char c : wert) {
    // In a batch file two percent signs stand for one; a single one could start a variable and
    // swallow text up to the next percent sign.
    if (c == '%') r += '%';
    if (c == '"') {
      r += "\"\"";
      quoten = true;
      continue;
    }
    if (std::strchr(" \t&|<>^(),;=!", c)) quoten = true;
    r += c;
  }
  return quoten ? "\"" + r + "\"" : r;
}

// An empty value gives a pair of quotes, so that it still counts as one argument. The loop uses
// unsigned char because isalnum is undefined for negative values, which bytes above 127 could
// otherwise become.
std::string sh_wort(const std::string& wert) {
  bool quoten = wert.empty();
  for (unsigned char c : wert)
    if (!(std::isalnum(c) || std::strchr("_./+-=:,@%", c))) quoten = true;
  if (!quoten) return wert;
  std::string r = "'";
  // Nothing can be escaped inside single quotes, so a quote in the value closes the string, adds
  // an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : wert) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

// A name has 1 to 64 characters and may not begin with "-", which a compiler or linker would read
// as an option. Blanks, quotes and commas fail the character test below.
bool linklib_gueltig(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '-') return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || std::strchr("_-.\\/:+", c))) return false;
  return true;
}

// Returns -1 only if the file cannot be opened, which ends the step in hauptprogramm, and 1
// otherwise.
int def_datei_schreiben(const std::string& programm, Zustand& g) {
  const std::string pfad = g.pfad + programm + ".def";
  win::remove_file(pfad);
  Datei_ d;
  if (!oeffnen(d, pfad, "wb", g)) return -1;
  const std::string n = gross(programm), e = eol(g);
  std::string text = "NAME        " + n + e + "DESCRIPTION '" + n + "'" + e;
  // The 32-bit form needs only the heap and stack sizes; the 16-bit form also names the stub
  // program and the segment attributes, and takes its stack size from a different setting.
  if (g.z.win32) {
    text += "HEAPSIZE    1024" + e + "STACKSIZE   " + std::to_string(g.arg.stack_win32) + e;
  } else {
    text += "EXETYPE     WINDOWS" + e + "STUB        'WINSTUB.EXE'" + e + "CODE        PRELOAD MOVEABLE DISCARDABLE" + e +
            "DATA        PRELOAD MOVEABLE MULTIPLE" + e + "HEAPSIZE    1024" + e + "STACKSIZE   " + std::to_string(g.arg.stack_win16) + e;
  }
  // A short write is kept in g.status, and abschluss_melden then leaves out its closing message.
  if (std::fwrite(text.data(), 1, text.size(), d.f) != text.size()) {
    schreibfehler_setzen(win::last_error(), g, d.name);
    g.status = kStatusSchreibfehler;
  }
  schliessen(d);
  return 1;
}

// The return value is 1 on every path; the outcome is in *ergebnis, where 0 means no errors and 1
// means errors or nothing to build.
int compile_batch_schreiben(int* ergebnis, Zustand& g) {
  *ergebnis = 0;
  if (g.modus != kGenerieren || g.status == kStatusAbbruch) return 1;
  const int fehler = fehler_melden(g);
  if (fehler < 0) {
    *ergebnis = 1;
    return 1;
  }
  *ergebnis = fehler;
  if (!linklibs_pruefen(g)) *ergebnis = 1;
  /* A run in which no program was generated without error has nothing to
  ** build: it writes no batch (nor a line of it), so that running the
  ** batch afterwards cannot report a build that never was. */
  bool zu_bauen = false;
  // Only entries with haupt 0 or -1 count, because a sub-program with a positive haupt is built
  // through its main program and cannot start a build by itself.
  for (const Programmeintrag& e : g.programmliste) zu_bauen = zu_bauen || (e.status == ' ' && e.haupt <= 0);
  if (!zu_bauen) {
    *ergebnis = 1;
    return 1;
  }
  Lauf l;
  l.batchname = g.z.unix ? "zolmcc" : "zolmcc.bat";
  // Append mode keeps the commands of earlier runs, so several runs can add to one batch.
  if (!oeffnen(l.batch, l.batchname, "ab", g)) return 1;
  const int t = g.ziel;
  const std::string C = compiler_praefix(t, option(18, g) == 'J', option(16, g));
  // The include path has to be set before the first compiler call; "%WATCOM%" is expanded when the
  // batch runs.
  if (t == 18) b(l, "set include=%WATCOM%\\h\\nt;%WATCOM%\\h" + eol(g), g);
  if (g.z.unix) {
    unix_script(l, C, g);
  } else {
    std::string kopf = "@echo off" + eol(g);
    // The setup batch is optional, hence the "if exist". Without "call" the shell would not come
    // back to this batch after it.
    kopf += g.z.win32 ? "if exist zolmcc32.bat call zolmcc32.bat" + eol(g) : "";
    kopf += !g.z.win32 && !g.z.java ? "if exist zolmcc16.bat call zolmcc16.bat" + eol(g) : "";
    if (!g.z.java) kopf += "seterr1" + eol(g);
    b(l, kopf, g);
    for (size_t i = 1; i <= g.programmliste.size() && l.ok; ++i) {
      const Programmeintrag& e = g.programmliste[i - 1];
      // Sub-programs with a positive haupt are passed over, since hauptprogramm compiles them
      // together with their main program.
      if (e.status != ' ' || e.haupt > 0) continue;
      if (e.haupt == -1) einzelnes_unterprogramm(l, e, C, g);
      else hauptprogramm(l, i, C, g);
    }
  }
  // The batch is closed whether or not a write failed; the closing message follows only if all
  // went well.
  schliessen(l.batch);
  if (l.ok) abschluss_melden(l, *ergebnis, g);
  return 1;
}

}  // namespace gen
