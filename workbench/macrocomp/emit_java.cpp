/*
** The Java emitter: what the compiler writes for the Java targets, its
** column of the targets' table (zieltabelle.h, targets.h). Java has no
** goto: a macro whose labels stand outside blocks is one loop over the
** variable go_to, "loop0: while (go_to >= 0)", every label line closes one
** case of it and opens the next, and a GOTO sets go_to and continues the
** loop of the label's block; a body that holds a label is a loop of its
** own ("loopN"). A first pass over each macro learns its labels
** (marken_vorlauf).
**
**    private int __mac3(int syncKey) /" Macro: NAME "/
**    { int param = 0;
**      int go_to = 0;
**      ... the statements ...
**      return 1;
**    }
*/
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/macrocomp/extended.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"
#include "workbench/macrocomp/zieltabelle.h"
#include "zolm.h"

namespace mc {

namespace {

// Either of the two options switches the trace on for macros. A user function asks only option 10
// (see funktion), so with option 11 alone the macros set thilf_macro and the functions do not.
bool testhilfe(const Uebersetzung& u) { return gen::option(10, u.g) == 'J' || gen::option(11, u.g) == 'J'; }

/* ------------------------------------------------------------ frame */

void macro_kopf(Uebersetzung& u, int n, const std::string& name) {
  // The header lines bring their own leading blanks, so they are written at indentation 0; the 3
  // set at the end holds for the whole macro body. The brace opened here is closed by
  // macro_epilog, so the two must be called in pairs.
  u.g.einrueckung = 0;
  zeile_schreiben(u, " private int __mac" + std::to_string(n) + "(int syncKey) /* Macro: " + name + " */");
  if (u.g.z.zweischicht) zeile_schreiben(u, "              throws Exception");
  zeile_schreiben(u, " { int param = 0;");
  u.g.einrueckung = 3;
}

// go_to is declared even without goto emulation. With it, the loop and its first case are opened:
// go_to starts at 0, so a macro that is entered normally runs the first case. The extra
// indentation of 4 stays in force until macro_epilog takes it back.
void macro_prolog(Uebersetzung& u) {
  zeile_schreiben(u, "int go_to = 0;");
  if (u.goto_emulation) {
    zeile_schreiben(u, "loop0: while (go_to >= 0)");
    zeile_schreiben(u, "{ if (go_to == 0)");
    zeile_schreiben(u, "  { ");
    u.g.einrueckung += 4;
  }
  // This line comes after the loop head and so stands inside the first case. It runs when the
  // macro is entered, but not again when a jump continues loop0 with a label number in go_to.
  if (u.test_an || testhilfe(u)) zeile_schreiben(u, "zolmmain.thilf_macro = macroNames[" + u.macro_nr_text + "];");
}

// Closes what macro_prolog opened, under the same condition on goto_emulation. The break is
// essential: a macro that runs off its last statement still has go_to at 0, so without it the
// while condition would hold and the macro would start over. The result 1 stands for a macro that
// ended normally.
void macro_epilog(Uebersetzung& u) {
  if (u.goto_emulation) {
    u.g.einrueckung -= 4;
    zeile_schreiben(u, "  }");
    zeile_schreiben(u, "  break loop0;");
    zeile_schreiben(u, "}");
  }
  u.g.einrueckung = 0;
  zeile_schreiben(u, "   return 1;");
  zeile_schreiben(u, " }");
  zeile_schreiben(u, "");
}

// For label 3 this writes "if (go_to == 0 || go_to == 3)": the case is entered both by falling
// through from the statements above and by a jump to 3. The brace closes the previous case, which
// is why the indentation steps back by 2 and forward again; a loop with an open case must already
// exist.
void marke(Uebersetzung& u) {
  u.g.einrueckung -= 2;
  zeile_schreiben(u, "}");
  zeile_schreiben(u, "if (go_to == 0 || go_to == " + std::to_string(u.markennummer) + ")");
  // Clearing go_to marks the jump as done. If it stayed at 3, the cases of the labels that follow
  // would be skipped, since they accept 0 or their own number.
  zeile_schreiben(u, "{ go_to = 0;");
  u.g.einrueckung += 2;
}

/* The block of a label is on the path of the current block. */
bool block_umschliesst(const Uebersetzung& u, int block) {
  // The path is a list of block numbers separated by semicolons. For "0;3;7" the pieces 0, 3 and 7
  // are compared in turn. The last piece has no separator and ends at the size of the text; i then
  // becomes size + 1, which ends the loop. An empty piece is read by atoi as 0, so an empty path
  // matches block 0, the block of loop0.
  size_t i = 0;
  while (i <= u.blockpfad.size()) {
    const size_t s = u.blockpfad.find(';', i);
    const size_t ende = s == std::string::npos ? u.blockpfad.size() : s;
    if (std::atoi(u.blockpfad.substr(i, ende - i).c_str()) == block) return true;
    i = ende + 1;
  }
  return false;
}

/* The label's loop is continued; a label inside a block that does not hold
** the GOTO is out of its reach (270). The first pass only learns. */
int sprung(Uebersetzung& u, int nr) {
  // In the first pass nothing is written and no error is raised, because the label table is still
  // being filled and a label further down may be unknown. Callers can tell the results apart: 0
  // nothing written, 1 jump written, -1 error reported.
  if (u.java_durchgang == 1) return 0;
  // Label numbers count from 1 while the table counts from 0, so nr must be at least 1 and already
  // entered in the table.
  const Marke& m = u.markentabelle[static_cast<size_t>(nr - 1)];
  if (m.definiert && !block_umschliesst(u, m.block)) {
    compiler_fehler(u, 270);
    return -1;
  }
  // Label 3 in block 5 gives "go_to = 3; continue loop5;". The continue restarts the named loop,
  // whose cases are then passed over until the one that accepts 3. A label that is not defined is
  // sought in loop0. The loop names must agree with those that macro_prolog, funktion and
  // schleife_oeffnen write.
  zeile_schreiben(u, "go_to = " + std::to_string(nr) + "; continue loop" + std::to_string(m.definiert ? m.block : 0) +
                         ";");
  return 1;
}

/* ------------------------------------------------------------ after a statement */

void sprungtest(Uebersetzung& u, bool zuweisung) {
  // The generated test leaves the routine when param is 0 and otherwise sets it back to 0, so the
  // next test sees just what happened since this one. An assignment inside a user function returns
  // ret, which has the function's own result type; a macro is an int method and returns -1.
  zeile_schreiben(u, zuweisung && u.funktion_aktuell != 0
                         ? "if (param == 0) { gotoMaske = 1; masknr = -1; return ret;}"
                         : "if (param == 0) { gotoMaske = 1; masknr = -1; return -1; }");
  zeile_schreiben(u, "else param = 0;");
}

/* ------------------------------------------------------------ blocks */

std::string schleife_oeffnen(Uebersetzung& u, int c1, int c2, int c3) {
  // A loop is opened only in the second pass and only if java_marken_suchen reports a label for
  // this block. Otherwise the empty name is returned, which tells schleife_schliessen to write
  // nothing. The caller has to keep the name, because it is needed again for the break at the end
  // of the body.
  if (u.java_durchgang != 2 || java_marken_suchen(u, c1, c2, c3) != 1) return "";
  const std::string name = "loop" + std::to_string(u.blocknummer);
  // go_to is cleared before the loop so that the body begins with its first case, whose condition
  // is go_to == 0.
  zeile_schreiben(u, "go_to = 0;");
  zeile_schreiben(u, name + ": while (go_to >= 0)");
  zeile_schreiben(u, "{ if (go_to == 0)");
  zeile_schreiben(u, "  { ");
  u.g.einrueckung += 4;
  return name;
}

void schleife_schliessen(Uebersetzung& u, const std::string& name) {
  // An empty name means that schleife_oeffnen opened nothing, so neither braces nor indentation
  // may be touched. Otherwise the break ends the label loop after one passage; with go_to at 0 the
  // body would repeat by itself.
  if (name.empty()) return;
  u.g.einrueckung -= 4;
  zeile_schreiben(u, "  }");
  zeile_schreiben(u, "  break " + name + ";");
  zeile_schreiben(u, "}");
}

// Returns just the condition, without a statement or a semicolon. Type 1 is text, which goes
// through the run time's comparison because == on Java strings compares references and not
// contents. A number h_5 against 3 gives "if (h_5 == 3)".
std::string case_test(Uebersetzung& u, int typ, const std::string& h) {
  const std::string& wert = u.ebenen_text[0];
  if (typ != 1) return "if (" + h + " == " + wert + ")";
  return "if (zolmmain.__vgl(" + h + ",1," + wert + "))";
}

void case_zuweisung(Uebersetzung& u, const std::string& h, const std::string& selektor) {
  zeile_schreiben(u, h + " = " + selektor + ";");
}

// Builds the whole for header; a is the finished start assignment with its semicolon. With a
// "h_1=1;", end 10 and no step the result is "for (h_1=1;h_1 <= 10;h_1=h_1+1)". With a step the
// direction may be known only at run time, so zolmmain.__for gets value, end and step and decides
// whether to go on.
std::string for_kopf(Uebersetzung&, const Laufvariable& l, const std::string& a, const std::string& e,
                     const std::string& s) {
  // A step that begins with a minus brings its own operator: "-2" is appended as it is and gives
  // h_1-2, while "n" needs the plus and gives h_1+n. A missing step counts as +1.
  const std::string plus = !s.empty() && s[0] == '-' ? "" : "+";
  const std::string schritt = s.empty() ? "+1" : plus + s;
  if (!l.feld) {
    // The variable's name is the part of the start assignment before the equals sign, so "h_1=1;"
    // yields "h_1". The cast in the last part of the header is needed because an integer variable
    // plus a fractional step is a double, which Java does not assign to an integer without a
    // conversion.
    const std::string v = a.substr(0, a.find('=', 1));
    if (s.empty()) return "for (" + a + v + " <= " + e + ";" + v + "=" + v + "+1)";
    return "for (" + a + "zolmmain.__for((double)(" + v + "),(double)(" + e + "),(double)(" + s + "))==1;" + v +
           (l.integer ? "=(int)(" : "=(double)(") + v + schritt + "))";
  }
  /* A file field is read through its value and written back through the
  ** assignment's head (a: head + start + "));"). */
  const std::string wert = l.objekt + ".value(" + l.index + ")";
  // Cuts the start value and the three characters "));" from the end of a.
  // "I_K.set(2,zolmmain.__dtoa(8,2,1));" with start "1" becomes "I_K.set(2,zolmmain.__dtoa(8,2,",
  // after which the stepped value and "))" complete the call. The semicolon is left off because
  // the text goes into the last part of the for header. If the end of a is ever written
  // differently, this length must change too.
  const std::string setzen = a.substr(0, a.size() - l.start.size() - 3);
  const std::string weiter = setzen + wert + schritt + "))";
  if (s.empty()) return "for (" + a + wert + "<=(double)(" + e + ");" + weiter + ")";
  return "for (" + a + "zolmmain.__for(" + wert + ",(double)(" + e + "),(double)(" + s + "))==1;" + weiter + ")";
}

/* ------------------------------------------------------------ user functions */

const char* typname(char t) { return t == '1' ? "String" : t == '3' ? "long" : "double"; }

/* A method "__fnN(int syncKey, ...)" whose body is always a goto loop;
** the result starts as "" or 0, which a body left through a jump test
** hands back. */
void funktion(Uebersetzung& u, const Deklaration& d, const std::vector<std::string>& rumpf) {
  // Function numbers count from 1. The first character of the signature is the result type and
  // steers the head, the start value of ret and the last return, which must all agree: '1' is
  // String, '3' long, and the rest double.
  const gen::Funktion f = u.g.funktionen[static_cast<size_t>(d.nummer - 1)];
  const char t = f.signatur[0];
  const bool test = u.test_an || gen::option(10, u.g) == 'J';
  std::string kopf = std::string(u.g.unterprogramm ? "private " : "public ") + typname(t) + " __fn" +
                     std::to_string(d.nummer) + "(int syncKey";
  // Variables are named by their place in the common list of locals, counted from 1. If this
  // function starts at offset 4 and has two parameters, these are hh_5 and hh_6 and its other
  // locals begin at hh_7. The digit made from art is what typname expects.
  for (size_t i = 0; i < d.parameter; ++i) {
    const char pt = static_cast<char>('0' + u.g.lokale[d.lokale + i].art);
    kopf += std::string(",") + typname(pt) + " hh_" + std::to_string(d.lokale + i + 1);
  }
  u.g.einrueckung = 1;
  zeile_schreiben(u, kopf + ") /* " + f.name + " */");
  if (u.g.z.zweischicht) zeile_schreiben(u, "                     throws Exception");
  zeile_schreiben(u, "{ int param = 0;");
  u.g.einrueckung += 2;
  zeile_schreiben(u, t == '1' ? "String ret = \"\";" : t == '3' ? "long ret = 0;" : "double ret = 0;");
  // The locals behind the parameters run to the end of the list, so the list must end with this
  // function's own entries when it is written. Each gets a start value, because Java refuses to
  // compile a read of a local that might not have been assigned.
  for (size_t i = d.lokale + d.parameter; i < u.g.lokale.size(); ++i) {
    const gen::Lokale& l = u.g.lokale[i];
    const std::string h = "hh_" + std::to_string(i + 1);
    if (l.art == 1) {
      zeile_schreiben(u, "String " + h + "=\"\"; /* " + l.name + " */");
    } else {
      zeile_schreiben(u, (l.art == 3 ? "long   " : "double ") + h + "=0;  /* " + l.name + " */");
    }
  }
  if (test) {
    zeile_schreiben(u, "zolmmain.thilf_macro=macroNames[" + u.macro_nr_text + "];");
    zeile_schreiben(u, "zolmmain.__thilf(" + d.trace_zeile + ",115);");
  }
  zeile_schreiben(u, "int go_to = 0;");
  zeile_schreiben(u, "loop0: while (go_to >= 0)");
  zeile_schreiben(u, "{ if (go_to == 0)");
  zeile_schreiben(u, "  { ");
  // The body consists of finished lines, so they are written at indentation 0. The old value is
  // put back afterwards, so that the closing braces line up with the loop head.
  const int einrueckung = u.g.einrueckung;
  u.g.einrueckung = 0;
  for (const std::string& z : rumpf) zeile_schreiben(u, z);
  u.g.einrueckung = einrueckung;
  zeile_schreiben(u, "  }");
  zeile_schreiben(u, "}");
  zeile_schreiben(u, t == '1' ? "return \"\";" : "return 0;");
  u.g.einrueckung -= 2;
  zeile_schreiben(u, "}");
}

// The call is left open after syncKey; the arguments, each behind a comma as in the method's
// parameter list, and the closing parenthesis have to follow. A function of the main program is
// reached through the mainprog object.
std::string funktionsaufruf(Uebersetzung&, int nr, bool hauptprogramm) {
  return (hauptprogramm ? "mainprog.__fn" : "__fn") + std::to_string(nr) + "(syncKey";
}

// Java rejects statements that can never be reached, and a plain return in the middle of a block
// would make the following ones just that. The compiler does not evaluate the condition of an if
// for this check, so "if (true) return" is accepted with code behind it. Numbers are cast to the
// method's result type.
std::string rueckgabe(char t, const std::string& x) {
  if (t == '1') return "if (true) return " + x + ";";
  return std::string("if (true) return ") + (t == '3' ? "(long)(" : "(double)(") + x + ");";
}

/* ------------------------------------------------------------ assignments */

std::string tauschteil(const Zuweisungsziel& z) {
  // A numeric file field is read as a number through value(); plain variables, texts and mask
  // variables can be named directly.
  if (!z.feld || z.typ == kStringvariable || z.maske) return z.referenz;
  return z.objekt + ".value(" + z.index + ")";
}

/*   h_1 = e;  h_1 = zolmmain.__midz(h_1,(int)(s),(int)(n),e);
**   I_KUNDEN.set(2,e);  I_KUNDEN.set(3,zolmmain.__dtoa(8,2,e)); */
void zuweisungskopf(std::string& aus, const Zuweisungsziel& z, int modus) {
  // Writes the left side and leaves open what zuweisungsschluss must close: __midz leaves one
  // parenthesis, a file text one, a file number two, a mask number one and a mask text none.
  // Whoever changes a case here has to change the count there, and in eingabe as well.
  const std::string& ref = z.referenz;
  aus.assign(ref);
  if (z.mid) {
    aus += " = zolmmain.__midz(";
    aus += ref;
    return;
  }
  // A plain variable gets no equals sign here, since zuweisungsmitte and eingabe add their own.
  if (!z.feld) return;
  /* a file field is set through its index object, a mask variable assigned */
  if (!z.maske) {
    aus.assign(z.objekt);
    aus += ".set(";
    aus += z.index;
    aus += ',';
  } else if (z.typ != kStringvariable || modus != kGetchar) {
    // A mask text that is filled by GETCHAR stays without the equals sign, because getchar writes
    // the complete assignment from the reference itself.
    aus += " = ";
  }
  if (z.typ == kStringvariable) return;
  // The value goes through a formatting call whose last argument stays open: __dtoa takes length
  // and decimals, __stl the length alone.
  if (z.dezimal) {
    aus += "zolmmain.__dtoa(";
    aus += z.laenge;
    aus += ',';
    aus += z.nachkomma;
  } else {
    aus += "zolmmain.__stl(";
    aus += z.laenge;
  }
  aus += ',';
}

/* Java: the conversion of the value assigned to an integer variable or a
** system variable, and the parentheses it leaves open. */
void umwandlung(Uebersetzung& u, Zuweisungsziel& z) {
  static const char* const kDouble[] = {"zo_ndata",           "zo_fndata",          "zo_tabcon_headersize",
                                        "zo_tabcon_textsize", "zo_box_extent_hori", "zo_box_extent_verti",
                                        "zo_check_size",      "zo_push_size",       "zo_radio_size",
                                        "zo_alpha_len_1",     "zo_alpha_len_2"};
  static const struct {
    const char* name;
    const char* text;
  } kKlient[] = {{"zo_check_y", "(char)addClientVar(5,(int)"},
                 {"zo_check_n", "(char)addClientVar(6,(int)"},
                 {"zo_insnum", "addClientVar(1,(int)"},
                 {"zo_insalpha", "addClientVar(2,(int)"},
                 {"zo_icon_type", "addClientVar(7,(int)"}};
  // The int cast with one open parenthesis is the default and is all an ordinary integer variable
  // needs. The tables below overrule it for certain system variables; a name that is in neither
  // keeps the int cast.
  z.umwandlung_klammern = 1;
  z.umwandlung = "(int)(";
  if (z.system.empty()) return;
  const std::string n = ohne_java_objekt(z.referenz);
  for (const char* d : kDouble) {
    if (n == d) z.umwandlung = "(double)(";
  }
  // These variables are assigned the result of a call that is also given the new value. The text
  // opens exactly one parenthesis, that of addClientVar, since the (int) before the value has none
  // of its own; this fits the count of 1 set above.
  for (const auto& k : kKlient) {
    if (n == k.name) z.umwandlung = k.text;
  }
  if (n == "zo_lprint_orientation" || n == "zo_lprintmode") {
    /* The print commands replace the assignment by a call. */
    u.anweisungstext.clear();
    z.umwandlung = n == "zo_lprintmode" ? "zolmmain.__printcmd(6,zolmmain.__str(0,"
                                        : "zolmmain.__printcmd(7,zolmmain.__str(0,";
    z.umwandlung_klammern = 2;
  }
}

void zuweisungsmitte(Uebersetzung& u, Zuweisungsziel& z) {
  // The equals sign has to be appended before umwandlung is called, because that may clear the
  // statement text; in the other order a stray "= " would stand before the print call. Text and
  // plain double variables get no conversion, so z.umwandlung stays as it was.
  u.anweisungstext += "= ";
  if (z.typ == kNumvariable && (z.integer || !z.system.empty())) {
    umwandlung(u, z);
    u.anweisungstext += z.umwandlung;
  }
}

// The counterpart of zuweisungskopf and umwandlung. A file number ends in "));" for set and the
// formatting call, a mask number in ");" for the formatting call alone. A plain number closes as
// many parentheses as umwandlung_klammern says, but only if a conversion was written.
void zuweisungsschluss(std::string& aus, const Zuweisungsziel& z) {
  const bool text = z.typ == kStringvariable;
  if (z.mid) {
    aus += ");";
  } else if (z.feld) {
    aus += z.maske ? (text ? ";" : ");") : (text ? ");" : "));");
  } else {
    if (!text && !z.umwandlung.empty()) aus.append(static_cast<size_t>(z.umwandlung_klammern), ')');
    aus += ';';
  }
}

std::string getchar(Uebersetzung& u, const Zuweisungsziel& z) {
  // Reads into the variable and tests the same value in one expression. An empty text leaves the
  // routine: a user function returns ret, which fits its result type, a macro returns -1.
  return "if ((" + z.referenz + " = zolmmain.__cget()).equals(\"\")) return " + (u.funktion_aktuell != 0 ? "ret;" : "-1;");
}

/* The client setting (Java-2T) and the run time's own setting that an
** assigned system variable changes. */
void systemvariable_gesetzt(Uebersetzung& u, const std::string& name) {
  static const struct {
    const char* name;
    const char* zeile;
  } kZeilen[] = {
      {"ZOLM_PUSHBUTTON$", "addClientVarStr(1,zolmmain.zo_push_name);"},
      {"ZOLM_CHECKBOX$", "addClientVarStr(2,zolmmain.zo_check_name);"},
      {"ZOLM_RADIOBUTTON$", "addClientVarStr(3,zolmmain.zo_radio_name);"},
      {"ZOLM_STATIC_FONTNAME$", "addClientVarStr(4,zolmmain.zo_static_fontname);"},
      {"ZOLM_PICTURE_CACHING", "addClientVar(4,zolmmain.zo_picture_caching);"},
      {"ZOLM_PROPFONT_STRETCH", "addClientVar(9,zolmmain.zo_propfont_stretch);"},
      {"ZOLM_TOOLTIP_DELAY", "addClientVar(3,zolmmain.zo_tooltip_delay);"},
      {"ZOLM_HILITEMODE", "addClientVar(8,zolmmain.zo_hilitemode);"},
      {"ZOLM_PUSHBUTTON_DEPTH", "addClientVar(10,zolmmain.zo_push_depth);"},
      {"ZOLM_CHECKBOX_DEPTH", "addClientVar(11,zolmmain.zo_check_depth);"},
      {"ZOLM_RADIOBUTTON_DEPTH", "addClientVar(12,zolmmain.zo_radio_depth);"},
      {"ZOLM_EDITCONTROL_DEPTH", "addClientVar(13,zolmmain.zo_edit_depth);"},
      {"ZOLM_LISTBOX_DEPTH", "addClientVar(14,zolmmain.zo_list_depth);"},
      {"ZOLM_SAVE_SELECT", "addClientVar(15,zolmmain.zo_save_select);"},
      {"ZOLM_EDITOR_FONTHEIGHT", "addClientVar(16,zolmmain.zo_editor_fontheight);"},
      {"ZOLM_EDITOR_TYPE", "addClientVar(17,zolmmain.zo_editor_type);"},
      {"ZOLM_TABSTOPS", "addClientVar(18,zolmmain.zo_tabstops);"},
      {"ZOLM_PUSHBUTTON_SIZE", "addClientVarStr(15,\"\"+zolmmain.zo_push_size);"},
      {"ZOLM_CHECKBOX_SIZE", "addClientVarStr(16,\"\"+zolmmain.zo_check_size);"},
      {"ZOLM_RADIOBUTTON_SIZE", "addClientVarStr(17,\"\"+zolmmain.zo_radio_size);"},
      {"ZOLM_HEADER_PREFIX$", "addClientVarStr(18,zolmmain.zo_header_prefix);"},
      {"ZOLM_HEADER_SUFFIX$", "addClientVarStr(19,zolmmain.zo_header_suffix);"},
      {"ZOLM_EDITOR_FONTNAME$", "addClientVarStr(20,zolmmain.zo_editor_fontname);"},
      {"ZOLM_EDITOR_FILTER$", "addClientVarStr(21,zolmmain.zo_editor_filter);"},
      {"ZOLM_EDITOR_DEFAULT_EXTENSION$", "addClientVarStr(22,zolmmain.zo_editor_def_ext);"},
      {"ZOLM_ICONHELPTEXT_PREFIX$", "addClientVarStr(23,zolmmain.zo_iconhelptext_prefix);"},
  };
  // These lines read the zolmmain field, so they must be written after the assignment. The first
  // argument is a slot number that must agree with the receiver's numbering; addClientVar and
  // addClientVarStr count separately. The sizes are joined to an empty text because
  // addClientVarStr is handed a String.
  if (u.g.z.zweischicht) {
    for (const auto& k : kZeilen) {
      if (name == k.name) zeile_schreiben(u, k.zeile);
    }
  }
  if (name == "ZOLM_CENTER") zeile_schreiben(u, "zolmmain.__einrueck(zolmmain.zo_center);");
  if (name == "ZOLM_LPORIENTATION") zeile_schreiben(u, "zolmmain.__printcmd(10,\"\");");
  // The tooltip delay is in the table for the two-tier program. The single-tier program has the
  // same slot 3 but sets it directly, so one of the two lines is written and never both.
  if (name == "ZOLM_TOOLTIP_DELAY" && !u.g.z.zweischicht) {
    zeile_schreiben(u, "zolmmain.client_var_setzen(3,zolmmain.zo_tooltip_delay);");
  }
}

/* ------------------------------------------------------------ operands */

/* A mask variable holds the key of its text in the text table. */
std::string maskentext(const std::string& variable) { return "zolm.getString(" + variable + ")"; }

std::string zifferntext(const std::string& bezug, int nachkomma, int laenge, int grenze) {
  // Digits with decimals go through __dnks. Without decimals the length decides: with a limit of
  // 9, a field of 4 digits is read by __atoi and one of 12 by __atodVal.
  if (nachkomma != 0) return "__dnks(" + bezug + "," + std::to_string(nachkomma) + ")";
  return (laenge < grenze ? "zolmmain.__atoi(" : "zolmmain.__atodVal(") + bezug + ")";
}

std::string dateifeld_zahl(Uebersetzung& u) { return u.datei_objekt + ".value(" + u.feld_index_text + ")"; }

bool textkopie(std::string& aus, const std::string& v) {
  aus += v;
  return false;
}

/* A literal with a letter is a key of the text table. */
void literal(std::string& aus, const std::string& wort) {
  // The search covers the whole literal: "12.50" has no letter and is written as it stands, while
  // "Name" becomes zolm.getString("Name"). The 15 below is the length of "zolm.getString(", the
  // same number that literal_im_text cuts off again.
  bool buchstabe = false;
  for (char c : wort) buchstabe = buchstabe || ist_buchstabe(c);
  if (!buchstabe) {
    aus += wort;
    return;
  }
  aus.append("zolm.getString(", 15);
  aus += wort;
  aus += ')';
}

/* the array's own length, and the macro's name for the message */
std::string feldgrenze(Uebersetzung& u, const Feldzugriff& f, int d) {
  // Each further dimension is reached through element 0 of the one before: for dimension 3 of h_7
  // the text is "h_7[0][0].length". A print table has the fixed bound 255 instead.
  if (f.drucktabelle) return "255," + u.macro_name_text;
  std::string t = f.text;
  for (int i = 1; i < d; ++i) t += "[0]";
  return t + ".length," + u.macro_name_text;
}

void literal_eintragen(Uebersetzung& u) { gen::java_text(u.wort, u.g); }

/* Java passes no addresses. */
std::string typkennung(bool text) { return text ? "3," : "4,"; }

std::string feldverweis(Uebersetzung& u) { return u.feld_index_text; }

void verkettung(std::string& aus, std::string_view teile) { aus.append(teile); }

std::string textzeiger(const std::string& operand, bool) { return operand; }

/* ------------------------------------------------------------ file statements */

using enum datei::Code;

/* Every record operation runs synchronised on zolmmain.ok_sync. */
const std::string kSync = "synchronized(zolmmain.ok_sync) { ";

std::string datei_ausdruck(bool satz) { return satz ? "zolmmain.__indexfilenam(" : "zolmmain.__indexfilenr("; }

std::string ausdrucksdatei_objekt(const std::string& n, bool satz) { return satz ? "if (" + n + " != null) " + n : ""; }

// The lines that begin with kSync open a block that they do not close; dateianweisung_schluss has
// to write its end. DONTOPEN and the default case open none.
std::string dateizeile(const Dateianweisung& a) {
  const std::string& n = a.n;
  const std::string& k = a.schluessel;
  const std::string& o = a.objekt;
  // The reading direction picks the method: 0 reads by key, 1 the next record, 2 the previous one;
  // other values would run past the array. Reading by key has one argument more, hence the
  // different ending. START uses the same read method but passes 1 instead of 0 first.
  const char* vor[] = {".read(0,1,", ".readNext(true,1,", ".readPrevious(1,"};
  switch (a.code) {
    case kDELETE: return kSync + o + ".delete(1);";
    case kWRITE: return kSync + o + ".write(1);";
    case kREAD:
    case kREADS: return kSync + o + vor[a.richtung] + k + (a.richtung == 0 ? ",1);" : ");");
    case kSTART:
    case kSTARTS: return kSync + o + ".read(1,1," + k + ",1);";
    case kREORG: return kSync + "zolmmain.__reorg(" + n + ");";
    case kIOPEN: return kSync + "zolmmain.__iopen(" + n + ");";
    case kICLOSE: return kSync + "zolmmain.__iclose(" + n + ");";
    case kDONTOPEN: return "zolmmain.__dontopen(" + n + ");";
    default: return "zolmmain.__initialize(" + n + ");";
  }
}

std::string sperrzeile(const Dateianweisung& a) {
  // File number 999 addresses all files at once, as in alle_dateien. Each pair of opposite
  // statements is one run-time call whose last argument switches between 0 and 1; note that for
  // the unlock pair the 1 belongs to NOUNLOCK.
  const std::string m = a.alle ? "999" : a.n;
  switch (a.code) {
    case kUNLOCK: return "zolmmain.__nounlock(" + m + ",0);";
    case kNOUNLOCK: return "zolmmain.__nounlock(" + m + ",1);";
    case kREADLOCK: return "zolmmain.__readlock(" + m + ",1);";
    case kNOREADLOCK: return "zolmmain.__readlock(" + m + ",0);";
    case kHOLDLOCK: return "zolmmain.__holdlock(" + m + ",1);";
    default: return "zolmmain.__holdlock(" + m + ",0);";
  }
}

bool dateiwert(Uebersetzung&, const Dateianweisung& a, const std::string* s, int, std::string* text) {
  const std::string& n = a.n;
  const int c = a.code;
  // Only SERVER reads s[1] and s[2], so the caller must supply three values for it and one for the
  // others. In the default case the code's own number goes into the generated program, so
  // renumbering those codes would change what the run time receives.
  switch (c) {
    case kOPENMODE: *text = "zolmmain.__opmode(" + n + ",(int)(" + s[0] + "));"; break;
    case kFILEACCESS: *text = "zolmmain.__fileaccess(" + n + ",(int)(" + s[0] + "));"; break;
    case kRECORD: *text = "zolmmain.__setRecord(" + n + "," + s[0] + ");"; break;
    case kPATH: *text = "zolmmain.__ipath(zolmmain.indexFiles,1," + n + "," + s[0] + ");"; break;
    case kNEWNAME: *text = "zolmmain.__newnam(zolmmain.indexFiles," + n + "," + s[0] + ");"; break;
    case kSERVER: *text = "zolmmain.__iserver(" + n + "," + s[0] + "," + s[1] + "," + s[2] + ");"; break;
    case kDATA_SERVER: *text = "zolmmain.__data_server(" + n + "," + s[0] + ");"; break;
    default: *text = "zolmmain.__odbcfelder(" + std::to_string(c) + "," + n + "," + s[0] + ");"; break;
  }
  return true;
}

void alle_dateien(Uebersetzung& u, int code) {
  zeile_schreiben(u, code == kIOPEN    ? "zolmmain.__iopen(999);"
                     : code == kICLOSE ? "zolmmain.__iclose(999);"
                                       : "zolmmain.__dontopen(999);");
}

/* The synchronised block of a record statement ends; IOPEN, ICLOSE and
** REORG also keep the file's result. */
void dateianweisung_schluss(Uebersetzung& u, int code) {
  // The result is stored before the brace closes, that is, still under the lock, so no other
  // synchronised record operation can come in between.
  zeile_schreiben(u, code == kIOPEN || code == kICLOSE || code == kREORG ? " zolmmain.okMap_put(); }" : " }");
}

/* ------------------------------------------------------------ target classes */

bool behaelt(const Uebersetzung& u, Ziele klasse) {
  // Decides whether a statement reserved for a class of targets is kept. The class k2T depends on
  // the program being compiled, as it counts only for the two-tier form; a class that is not named
  // here is dropped.
  switch (klasse) {
    case kAlle:
    case kJ:
    case kWJ:
    case kW32J: return true;
    case k2T: return u.g.z.zweischicht;
    default: return false;
  }
}

std::string macroname_setzen(const std::string& nr) { return "zolmmain.thilf_macro = macroNames[" + nr + "];"; }

/* ------------------------------------------------------------ program control */

using enum steuerung::Code;

// The flag is set and tested at once. Java's compiler does not see the return as unconditional, so
// statements behind it remain legal. Other routines here use the same form with gotoMaske,
// nextfield and rep_flag.
std::string endprog(Uebersetzung& u) { return "endprog = true; if (endprog) return " + java_rueckgabe(u); }

std::string startselect(bool neu, const std::string& n) {
  // Without a row number the run time gets -1 in its place; 3 instead of 2 as the first argument
  // asks for the new form.
  return std::string("zolmmain.__selrfr(") + (neu ? "3," : "2,") + (n.empty() ? "-1);" : "(int)(" + n + "));");
}

/* The variable is assigned the result; a file field is set. */
std::string stripzeile(const Stripvariable& v, const std::string& aufruf) {
  // The call arrives without its closing parenthesis, which is added here; a file field needs a
  // second one for set.
  if (!v.feld) return v.text + " = " + aufruf + ");";
  return v.objekt + ".set(" + v.index + "," + aufruf + "));";
}

std::string programmaufruf(Uebersetzung& u, int code, const std::string& s, const std::string& s2, bool) {
  // In the four SHELL forms the first flag belongs to the W variants and the second to the CLIENT
  // variants. The KILL, MAKE_DIRECTORY and rename lines begin with kSync and therefore leave a
  // block open that the caller must have closed. s2 is used by the rename alone.
  switch (code) {
    case kCHAIN:
    case kRUN: return "zolmmain.__chain(" + s + ");";
    case kSHELL: return "zolmmain.__shell(false,false," + s + ");";
    case kSHELLW: return "zolmmain.__shell(true,false," + s + ");";
    case kSHELL_CLIENT: return "zolmmain.__shell(false,true," + s + ");";
    case kSHELLW_CLIENT: return "zolmmain.__shell(true,true," + s + ");";
    case kMESSAGE: return "zolmmain.__mess(syncKey,0," + s + ",null);";
    case kERRORMES: return "if (zolmmain.__errmes(syncKey,1," + s + ",null) == -1) return " + java_rueckgabe(u);
    case kKILL: return kSync + "zolmmain.__kill(" + s + ");";
    case kKILL_CLIENT: return kSync + (u.g.z.zweischicht ? "zolmmain.__kill_client(" : "zolmmain.__kill(") + s + ");";
    case kKILL_DIRECTORY: return kSync + "zolmmain.__kill_dir(" + s + ");";
    case kMAKE_DIRECTORY: return kSync + "zolmmain.__make_dir(" + s + ");";
    default: return kSync + "zolmmain.__rename(" + s + "," + s2 + ");";
  }
}

/* ------------------------------------------------------------ screen statements */

using enum bildschirm::Code;

// The operand is put in parentheses because a Java cast binds tighter than arithmetic:
// (double)(a+b) converts the sum, (double)a+b just a.
std::string d(const std::string& x) { return "(double)(" + x + ")"; }
std::string i(const std::string& x) { return "(int)(" + x + ")"; }

std::string cursorzeile(int, const std::string& a1, const std::string& a2, const std::string& dritt,
                        const std::string& ende) {
  // The parenthesis before a2 is left open on purpose, so dritt and ende together must close both
  // it and the call.
  return "zolmmain.__gr_cursor(syncKey,this," + d(a1) + ",(double)(" + a2 + dritt + ende;
}

std::string positionszeile(Uebersetzung&, int code, const std::string& a1, const std::string& a2, const std::string& a3,
                           const std::string& a4) {
  switch (code) {
    case kWINDOWPOS: return "zolmmain.wy= " + a1 + "; zolmmain.wx= " + a2 + ";";
    case kMOUSE_CURSOR: return "zolmmain.__mouse_cursor(" + d(a1) + "," + d(a2) + ");";
    case kGR_LPGRIDCURSOR: return "zolmmain.zolmPrintJob.setGridcursor(" + d(a1) + "," + d(a2) + ");";
    case kGR_LPCURSOR: return "zolmmain.zolmPrintJob.setCursor(" + i(a1) + "," + d(a2) + "," + d(a3) + ");";
    default: /* GR_MOVEWINDOW */
      // The third and fourth values may be missing and then count as 0, written "(double)(0)", so
      // the call has four arguments in either case.
      return "zolmmain.__move_window(" + d(a1) + "," + d(a2) + "," + d(a3.empty() ? "0" : a3) + "," +
             d(a4.empty() ? "0" : a4) + ");";
  }
}

/* Java has no dialogs of its own to redraw. */
void anzeige_alle(Uebersetzung& u, bool dlg) {
  if (!dlg) zeile_schreiben(u, "__displayAll(0);");
}

std::string anzeige_feld(const std::string& k) { return "__display(aktuelleMaske," + k + ",0);"; }

void anzeige_maskenfeld(Uebersetzung& u, bool dlg, int m, const std::string& k) {
  if (!dlg) zeile_schreiben(u, "__display(" + std::to_string(m) + "," + k + ",0);");
}

/* The return line of a GOTO to a mask or field. */
void sprung_zurueck(Uebersetzung& u) { zeile_schreiben(u, "if (gotoMaske == 1) return " + java_rueckgabe(u)); }

void feldsprung(Uebersetzung& u, const std::string& ix, const std::string& feld_java, const std::string&) {
  // masknr must be set first, because the next line compares it with the current mask and loads
  // the new one only if they differ. The return comes last, so that mask and field are both chosen
  // when the macro is left.
  zeile_schreiben(u, "gotoMaske = 1; masknr = " + ix + "; " + feld_java);
  zeile_schreiben(u, "if (aktuelleZolmMask != masknr) __masken(" + ix + ",null,1,0,-1);");
  sprung_zurueck(u);
}

void feldsprung_relativ(Uebersetzung& u, const std::string& n) {
  // The mask stays as it is, so there is no __masken call; both field counters are set to the same
  // value.
  zeile_schreiben(u, "gotoMaske = 1; absolute_fieldnr = fieldnr = (int)(" + n + ");");
  sprung_zurueck(u);
}

void maske_sprung(Uebersetzung& u, const std::string& ix) {
  // Begins at field 0 and, unlike feldsprung, calls __masken without asking whether the mask is
  // already current.
  zeile_schreiben(u, "gotoMaske = 1; masknr=" + ix + "; fieldnr=0; __masken(" + ix + ",null,1,0,-1);");
  sprung_zurueck(u);
}

/* ENABLE_FIELD / DISABLE_FIELD / ..._BUTTON for mask m and field text k. */
std::string feld_schalten(Uebersetzung& u, int m, bool an, const std::string& k) {
  const std::string ms = std::to_string(m);
  // The two-tier program hands mask and field over by number. The single-tier program calls the
  // mask object itself, which may not have been created yet, hence the null test in the generated
  // line.
  if (u.g.z.zweischicht) return "p_enableField(" + ms + "," + (an ? "1" : "0") + "," + i(k) + ");";
  return "if (maske" + ms + " != null) maske" + ms + ".enableField(" + (an ? "1" : "0") + "," + i(k) + ");";
}

void feld_schalten_position(Uebersetzung& u, int m, int, bool an, const std::string& e) {
  zeile_schreiben(u, feld_schalten(u, m, an, e));
}

void feld_schalten_name(Uebersetzung& u, int m, int, bool an, const std::string& k, bool) {
  zeile_schreiben(u, feld_schalten(u, m, an, k));
}

void feldeinstellung(Uebersetzung& u, int code, int m, int index, const std::string& k, const std::vector<std::string>& w) {
  const std::string ms = std::to_string(m);
  // The scroll range addresses its field by index and needs three values in w. The colour
  // addresses it by mask and field and takes as many values as w holds: "1" and "7" append
  // ",(int)(1),(int)(7)". Other codes write nothing.
  if (code == kGR_SET_SCROLLRANGE) {
    zeile_schreiben(u, "zolmmain.__gr_set_scrollrange(e_progname," + std::to_string(index) + "," + k + "," + i(w[0]) +
                           "," + i(w[1]) + "," + i(w[2]) + ");");
  } else if (code == kFIELD_COLOR) {
    std::string z = u.g.z.zweischicht ? "client.__field_color(maske" + ms + ",(int)(" + k + ")"
                                      : "if (maske" + ms + " != null) maske" + ms + ".fieldColor((int)(" + k + ")";
    for (const std::string& x : w) z += "," + i(x);
    zeile_schreiben(u, z + ");");
  }
}

/* ------------------------------------------------------------ calls and settings */

using enum aufrufe::Code;

std::string einfache_zeile(Uebersetzung& u, int code, const std::string& n) {
  // The operand n may be empty for CLS, which then passes -1; the statements that wrap n in an int
  // cast need one. QUIT clears gotoMaske and returns 1 like a macro that ended normally, while
  // REPEAT sets it and marks the field with -999.
  switch (code) {
    case kCLS: return "zolmmain.__cls(syncKey,this," + (n.empty() ? "-1" : i(n)) + ");";
    case kNEXTFIELD: return "nextfield = 1; if (nextfield == 1) return " + java_rueckgabe(u);
    case kQUIT: return "gotoMaske = 0; if (gotoMaske == 0) return 1;";
    case kREPEAT: return "gotoMaske = 1; fieldnr = -999; if (gotoMaske == 1) return " + java_rueckgabe(u);
    case kNODISPLAY: return "zolmmain.displayAll = 0; zolmmain.nodisplay = 1;";
    case kRANDOMIZE: return "zolmmain.__randomize();";
    case kCLEAR: return "zolmmain.__clear();";
    case kWCLOSE: return "zolmmain.__wclose(this);";
    case kWCLEAR: return "zolmmain.__wclear();";
    case kMESSAGELINE: return "zolmmain.meldz = " + i(n) + ";";
    case kREPLEN: return "zolmmain.zo_rep_lg = " + i(n) + ";";
    case kLOCKTIMEOUT: return "zolmmain.locksec = " + i(n) + ";";
    default: return "zolmmain.__setcol(" + i(n) + ");";
  }
}

/* COLOR has no effect in Java. */
std::string farbzeile(int code, const std::string& nummer, const std::string& n, const std::string& fg,
                      const std::string& bg) {
  // The empty text means that there is no line to write. For the other codes a ready colour number
  // is taken as it is, and otherwise the expression n is cast to int.
  if (code == kCOLOR) return "";
  return "zolmmain.__setColor(syncKey,this," + (nummer.empty() ? i(n) : nummer) + ",(int)(" + fg + ")," + "(int)(" +
         bg + "));";
}

/* Java takes the file's lines as they are (271 when it cannot be read). */
int include(Uebersetzung& u, const std::string& name) {
  // Opened as binary so that line ends arrive the same on every platform; the carriage return of a
  // CR LF file is removed by hand below. A last line without a line end is also taken.
  std::ifstream in(name, std::ios::binary);
  if (!in) return fehler_melden(u, 271);
  for (std::string z; std::getline(in, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    zeile_schreiben(u, z);
  }
  return 1;
}

std::string fensterzeile(Uebersetzung& u, const std::string& argumente) {
  // The arguments must bring the end of the call, as nothing is added to close it. In the two-tier
  // form the first line is written here and opens a try block that the returned line closes, so
  // the caller has to write that line directly afterwards. h_v5 takes the vector before clearv5
  // runs.
  const std::string rest = "zolmSubProg.id,zolm.zo_box_font,zolm.zo_box_style,zolmmain.wy,zolmmain.wx," + argumente;
  if (!u.g.z.zweischicht) return "zolmmain.__window(e_progname,0,null,this," + rest;
  zeile_schreiben(u, "try { Vector h_v5 = zolmmain.v5; clearv5();");
  return "      client.__window_cl(e_progname,h_v5," + rest + " } catch (Exception e) { zolmmain.exception(e); }";
}

std::string maskenaufruf(Uebersetzung& u, const std::string& n) {
  return "if (callMaske(true," + n + ",0,-1) == -1) return " + java_rueckgabe(u);
}

/* The sub-program's class, made once and kept by the main program. */
void unterprogramm(Uebersetzung& u, const std::string& name) {
  // The class is named after the program with a capital first letter: "kunden" becomes Kunden. The
  // cast to unsigned char is needed because toupper is undefined for negative char values.
  std::string x = name;
  x[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(x[0])));
  // The applet flag is asked first because it is separate from the two-tier flag; with both set,
  // the applet class must win. The suffix also fixes the constructor's arguments, since the
  // single-tier class takes no client.
  const char* art = u.g.z.applet        ? "_2T_Applet(zolm,client,mainprog).zolmSubProg;"
                    : u.g.z.zweischicht ? "_2T(zolm,client,mainprog).zolmSubProg;"
                                        : "(zolm,mainprog).zolmSubProg;";
  zeile_schreiben(u, "if ((esp = zolmmain.getSubProg(\"" + x + "\")) == null)");
  zeile_schreiben(u, "   esp = new " + x + art);
  zeile_schreiben(u, "if (zolmmain.runSubProg(esp,zolmmain.unterprogramme.size()) == -1) return " + java_rueckgabe(u));
  zeile_schreiben(u, "showIcons = true;");
  macroname_zeile(u);
}

/* The date routine of the C run time is the Java run time's own. */
const char* call_ersatz(const std::string& name) { return name == "__idatum" ? "zolmmain.computeDate();" : nullptr; }

std::string macroaufruf(const std::string& nr) { return "if (__macros(" + nr + ",syncKey) == -1) return -1;"; }

/* ------------------------------------------------------------ built-in functions */

int str_aufruf(Uebersetzung& u, const char* flag) {
  // The start of the call goes into the output before the operand is compiled, since
  // teilausdruck_uebersetzen writes behind it. On -1 the output therefore already holds the
  // unfinished call.
  ausgabe_anhaengen(u, std::string("zolmmain.__str(") + flag + ",");
  return teilausdruck_uebersetzen(u, 2, 1) < 0 ? -1 : 1;
}

/* ------------------------------------------------------------ settings */

/* The run time hands both values back in one object. */
void ausgabewerte(Uebersetzung& u, bool raster, const std::string& w1, const std::string& w2) {
  // The call is written twice, once for d1 and once for d2, so the run time is asked two times.
  // The int cast applies to the field and not to the object, because member access binds tighter
  // than a cast.
  const std::string ruf = raster ? " = zolmmain.__gr_get_lpgridcursor()." : " = (int) zolmmain.__gr_get_menue_bitmapsize().";
  zeile_schreiben(u, w1 + ruf + "d1;");
  erweitert_schreiben(u, w2 + ruf + "d2;");
}

/* ------------------------------------------------------------ options */

bool schalter_nummer(Uebersetzung& u, int nummer, bool an) {
  zeile_schreiben(u, "zolmmain.__setSwitch(syncKey,this," + std::to_string(nummer) + "," + (an ? "1" : "0") + ");");
  return true;
}

/* Only some slots have buttons in the Java run time. */
std::string icon_schalter(Uebersetzung&, const std::string& slot, bool an) {
  // The slot is compared as text, so just these plain numbers match; an expression yields the
  // empty text even if its value would be 3.
  static const char* const kSlots[] = {"3", "4", "5", "6", "7", "11", "12"};
  for (const char* k : kSlots) {
    if (slot == k) return " zolmmain.__icons_enab(" + slot + "," + (an ? "1" : "0") + ");";
  }
  return "";
}

/* ------------------------------------------------------------ declarations */

const char* ganzzahltyp(const Uebersetzung& u) { return u.g.ganzzahlbreite == 'S' ? "int " : "long "; }
// Must make the same choice as ganzzahltyp: a cast to long for a variable declared int would not
// compile in Java.
std::string ganzzahl_umwandlung(const Uebersetzung& u) { return u.g.ganzzahlbreite == 'S' ? "(int) " : "(long) "; }

std::string lokale_deklaration(Uebersetzung& u, int typ, const std::string& h, const std::string& kommentar) {
  if (typ == 1) return "String " + h + "=\"\"" + kommentar;
  return (typ == 2 ? std::string("double ") : ganzzahltyp(u)) + h + "=0" + kommentar;
}

// Nothing is left to do, since lokale_deklaration already writes the start value, "" or 0, into
// the declaration.
void lokale_initialisieren(Uebersetzung&) {}

/* SWAP swaps through a local of the block: { String s = a; a = b; b = s; } */
std::string tausch_kopf(Uebersetzung& u, bool text, const Tauschvariable& v1) {
  // Opens the block and declares the helper that keeps the first value: s for text, d for numbers,
  // with the type of the first variable. tausch_mitte relies on the head ending in "= ".
  if (text) return "{ String s = ";
  return v1.integer ? std::string("{ ") + ganzzahltyp(u) + "d = " : "{ double d = ";
}

/* The record write of a file field, up to its value. */
std::string feld_schreiben(const Tauschvariable& v, bool text) {
  std::string t = v.objekt + ".set(" + v.index + ",";
  if (!text) t += "zolmmain.__dtoa(" + v.laenge + "," + v.nachkomma + ",";
  return t;
}

void tausch_mitte(Uebersetzung& u, bool text, const Tauschvariable& v1) {
  // The statement text is now "{ double d = h_1", and what follows the first "= " is the first
  // variable again. It becomes the next target, giving "; h_1 = ", or the open set call for a file
  // field. The caller must not append anything to the first operand before this runs.
  const std::string erster = u.anweisungstext.substr(u.anweisungstext.find("= ") + 2);
  u.anweisungstext += "; " + (v1.feld ? feld_schreiben(v1, text) : erster + " = " + (v1.integer ? ganzzahl_umwandlung(u) : ""));
}

void tausch_schluss(Uebersetzung& u, bool text, const Tauschvariable& v1, const Tauschvariable& v2,
                    const std::string& zweiter) {
  // Closes the set call that tausch_mitte opened, two parentheses for a number because of __dtoa.
  // Then the second variable gets the saved value: two doubles end as "{ double d = h_1; h_1 =
  // h_2; h_2 =  d; }".
  if (v1.feld) u.anweisungstext += text ? ")" : "))";
  if (v2.feld) {
    u.anweisungstext += "; " + feld_schreiben(v2, text) + (text ? "s); }" : "d)); }");
  } else if (text) {
    u.anweisungstext += "; " + zweiter + " = s; }";
  } else {
    u.anweisungstext += "; " + zweiter + " = " + (v2.integer ? ganzzahl_umwandlung(u) : "") + " d; }";
  }
}

/* FIELD is one call per variable, which it names by its number. */
void field_variable(Uebersetzung& u, std::string& zeile, size_t anfang) {
  // The text up to anfang is the common head of the calls. Cutting the line back to it after
  // writing lets the next variable start from the same head, and since each call is complete,
  // field_schluss has nothing to close.
  zeile_schreiben(u, zeile + u.hv.nummer_text() + ",this);");
  zeile.resize(anfang);
}

void field_schluss(Uebersetzung&, const std::string&) {}

/* ------------------------------------------------------------ channels */

std::string druckkopf(const Druck& d, const char* routine) {
  // The call stays open behind the channel. No comma is put between window and channel, so
  // d.fenster must be empty or end with one.
  return std::string("zolmmain.") + routine + "(syncKey,this," + d.fenster + d.kanal + ",";
}

std::string druck_leerzeile(const Druck& d) { return druckkopf(d, "__pra") + "\"\",1,\"\",\" \");"; }

void eingabe(Uebersetzung& u, bool zeile, bool text, bool feld, bool maske, bool integer) {
  // A plain variable has no equals sign yet; for fields and mask variables zuweisungskopf has
  // already written the left side.
  if (!feld && !maske) {
    u.anweisungstext += "=";
    if (!text && integer) u.anweisungstext += u.g.ganzzahlbreite == 'S' ? "(int)" : "(long)";
  }
  // Counts the parentheses to close. Two are opened here, by the call and by its int cast; a mask
  // number adds one for its formatting call, a file text one for set, and a file number both. So a
  // file number ends in four: "I_K.set(2,zolmmain.__dtoa(8,2,zolmmain.__ninp((int)(p))));".
  int zu = 2;
  if (feld) zu = text ? 3 : 4;
  else if (maske) zu = text ? 2 : 3;
  u.anweisungstext += std::string("zolmmain.") + (zeile ? "__linp(" : text ? "__ainp(" : "__ninp(") + "(int)(" +
                      u.vorspanntext + std::string(static_cast<size_t>(zu), ')') + ";";
}

/* The Java masks have no scroll region. */
void rollbereich(Uebersetzung&, int) {}

/* ------------------------------------------------------------ bindings */

std::string tastenkopf(int nummer) { return "zolmmain.__onfu(" + std::to_string(nummer) + ",zolmSubProg.id,onKey,"; }

/* Java also hands over the label of a selection list's function key. */
std::string ereigniszeile(const Bindung& b, const std::string& macro, const std::string& label) {
  // Macro 0 stands for no macro, and then the program is 0 as well instead of this program's id.
  const std::string programm = macro == "0" ? "0" : "zolmSubProg.id";
  return "zolmmain.__setOnEvent(syncKey," + std::to_string(b.nummer) + "," + programm + "," + macro + "," + label + ");";
}

std::string timerzeile(Uebersetzung&, int t) { return "zolmmain.__timer(" + std::to_string(t) + ");"; }

std::string auswahltaste(int, const std::string&) { return ""; }

std::string literal_im_text(Uebersetzung&, const std::string& t) {
  // Cuts the 15 characters of "zolm.getString(" but keeps the quote, so the result starts with the
  // quoted text and still has the closing parenthesis behind it. Any other text gives the empty
  // result.
  return beginnt_mit(t, "zolm.getString(\"") ? t.substr(15) : "";
}

/* ------------------------------------------------------------ the preprocessor */

void symbole(Uebersetzung& u) {
  // An applet or two-tier program defines its symbols in addition to GEN_JAVA, so a source can
  // test for Java in general or for one form of it.
  u.vorprozessor_symbole.push_back(Symbol{"GEN_JAVA", 1});
  if (u.g.z.zweischicht) u.vorprozessor_symbole.push_back(Symbol{"GEN_JAVA_2T", 1});
  if (u.g.z.applet) u.vorprozessor_symbole.push_back(Symbol{"GEN_JAVA_APPLET", 1});
}

/* ------------------------------------------------------------ file built-ins */

/* A string literal is a quoted text, perhaps inside "zolm.getString(". */
bool nur_literal(const std::string& text) {
  // A quote inside the text must be escaped, so "a"+"b" is not taken for one literal. The
  // expression is static because building a regex is costly and the pattern never changes.
  static const std::regex muster(R"(^(zolm\.getString\()?"([^"\\]|\\.)*"\)?$)");
  return std::regex_match(text, muster);
}

/* Java names the summed column by its name. */
std::string reportfeld(const std::string&, const std::string& name) { return "\"" + name + "\""; }

std::string reportvariable(const std::string&, const std::string& name) { return "\"" + name + "\""; }

std::string reportschluss(const char*) { return ")"; }

/* The pictures that the Java run time carries itself are never
** registered; the others keep their case. */
bool bildname(std::string& name) {
  static const char* const kBilder[] = {"F1", "F2",   "F3",   "F4",   "F5",    "F6",     "F7",     "F8",
                                         "F9", "F10",  "F11",  "F12",  "F13",   "LEER",   "STOP",   "ZOLM",
                                         "PRNTR", "PRINTER", "SCHRIFT"};
  // The comparison works on an upper-case copy, so name itself stays unchanged. "f1.ico" matches
  // F1.ICO and gives false; "F1.BMP" gives true, since only the two listed extensions count.
  std::string g = name;
  __gross(g.data());
  for (const char* b : kBilder) {
    if (g == std::string(b) + ".ICO" || g == std::string(b) + ".GIF") return false;
  }
  return true;
}

int systemvariablen_spalte(const gen::Zustand&) { return 2; }

/* Java keeps the stack size of the character-mode targets. */
int& stapelgroesse(gen::Zustand& g) { return g.stack_dos; }

/* The line of a control statement without operands, "" for another code. */
const char* einfache_steuerung(int code) {
  // The lines that end in "return R" are not complete Java: this function has no Uebersetzung from
  // which to get the return value, so the caller must put value and semicolon in place of the R.
  // The lines for TERMINATE and EXIT need no such step, as they return -1 themselves.
  static const struct {
    int code;
    const char* zeile;
  } kZeilen[] = {
      {steuerung::kENDMENUE, "endmenue = true; if (endmenue) return R"},
      {steuerung::kTERMINATE, "zolm.exit(0,1); if (true) return -1;"},
      {steuerung::kEXIT, "zolm.exit(0,0); if (true) return -1;"},
      {steuerung::kQUITSELECT, "zolmmain.endselect = 1;"},
      {steuerung::kENDSELECT, "zolmmain.endselect = 2;"},
      {steuerung::kNEXTLINE, "zolmmain.rep_flag = 1; if (zolmmain.rep_flag != 0) return R"},
      {steuerung::kNEXTBLOCK, "zolmmain.rep_flag = 2; if (zolmmain.rep_flag != 0) return R"},
      {steuerung::kNEXTREPFIELD, "zolmmain.rep_flag = 3; if (zolmmain.rep_flag != 0) return R"},
      {steuerung::kENDREP, "zolmmain.rep_flag=99; if (zolmmain.rep_flag != 0) return R"},
      {steuerung::kNEWLINE, "zolmmain.__newline();"},
      {steuerung::kREPEATLINE, "zolmmain.rep_repeat = 1;"},
      {steuerung::kPRINTSCREEN, "zolmmain.printScreen();"},
  };
  for (const auto& z : kZeilen) {
    if (z.code == code) return z.zeile;
  }
  return "";
}

}  // namespace

/* The Java column of the targets' table (zieltabelle.h). */
const Zielformen kZielJava = {
    ZIELFORMEN(ZIELFORM_JAVA, ZIELFORM_ROUTINE)
    .dateifunktionen = {ZIELFORMEN_DATEIEN(ZIELFORM_JAVA, ZIELFORM_ROUTINE)},
};

}  // namespace mc
