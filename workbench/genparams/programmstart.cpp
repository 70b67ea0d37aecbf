/*
** The build run (macro 22: the compile batch run and deleted) and the
** start of the generated program (macro 24).
**
** The compile batch is run by the system's batch runner zolm-batch
** (beside the workbench, else from PATH), started by argument vector and
** waited for; its exit status decides: a batch that failed is reported
** with its status and the program is not started. A UNIX target's script
** is "zolmcc", every other target's batch "zolmcc.bat".
**
** Values pasted into the Java start batch (folder, class path, class name,
** server) are quoted for the command interpreter where they need it.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/services.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/emit/batch/buildfiles.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace genparam {

using namespace zshell;

namespace {

std::string gross_ascii(std::string t) {
  for (char& c : t) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return t;
}

bool unix_ziel(int ziel) { return ziel == 20 || ziel == 21; }

/* A word of a command line for the program starter: in double quotes
** when it holds a blank. */
std::string wort(const std::string& t) { return t.find(' ') == std::string::npos ? t : "\"" + t + "\""; }

/* The error output of the last build run, beside the batch. */
const char kFehlerausgabe[] = "zolmcc.err";

/* The line of a build's error output that says why it failed: the first
** that is a tool's reason, not the lines around one: a warning or note, the
** compiler's heading ("In function 'main':") and its excerpt of the source
** (indented), collect2's summary of a failed link, zolm-batch's line about
** the failed command (it follows the tool's reason). Else the first line. */
std::string fehlergrund(const std::string& ausgabe) {
  std::vector<std::string> zeilen;
  size_t a = 0;
  while (a < ausgabe.size()) {
    size_t e = ausgabe.find('\n', a);
    if (e == std::string::npos) e = ausgabe.size();
    std::string z = ausgabe.substr(a, e - a);
    while (!z.empty() && (z.back() == '\r' || z.back() == ' ')) z.pop_back();
    if (!z.empty()) zeilen.push_back(z);
    a = e + 1;
  }
  for (const std::string& z : zeilen) {
    const bool umgebung = z[0] == ' ' || z.back() == ':' || z.rfind("zolm-batch: ", 0) == 0 ||
                          z.rfind("collect2: ", 0) == 0 || z.find("warning") != std::string::npos ||
                          z.find("note:") != std::string::npos;
    if (!umgebung) return z;
  }
  return zeilen.empty() ? std::string() : zeilen.front();
}

/* The error output of the build run: read, given to the workbench's own
** error stream as the batch would have written it there, and removed
** when the build went through. */
std::string fehlerausgabe_nehmen(bool behalten) {
  std::string text;
  if (std::FILE* f = std::fopen(kFehlerausgabe, "rb")) {
    char puffer[4096];
    size_t n;
    while (text.size() < (1u << 20) && (n = std::fread(puffer, 1, sizeof puffer, f)) > 0) text.append(puffer, n);
    std::fclose(f);
  }
  if (!text.empty()) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
  if (!behalten) std::remove(kFehlerausgabe);
  return text;
}

bool leer_oder_fehlt(const std::string& datei) {
  std::FILE* f = std::fopen(datei.c_str(), "rb");
  if (!f) return true;
  const int c = std::fgetc(f);
  std::fclose(f);
  return c == EOF;
}

}  // namespace

std::string batchprogramm() {
  const std::string selbst = win::module_file_name();
  const size_t s = selbst.find_last_of('/');
  if (s != std::string::npos) {
    const std::string daneben = selbst.substr(0, s + 1) + "zolm-batch";
    if (win::file_exists(daneben)) return daneben;
  }
  return "zolm-batch";
}

/* Macro 22: the build run. */
void macro22_compilieren(Modul& m) {
  Dialog& d = dialog();
  d.fortsetzung = 0;
  const int ziel = static_cast<int>(parameter_zahl(par::gen_ziel));
  const std::string batch = unix_ziel(ziel) ? "zolmcc" : "zolmcc.bat";
  if (leer_oder_fehlt(batch)) {
    meldung(1, "Kommandodatei ZOLMCC.BAT ist leer.");
    return;
  }
  if (macro_rufen(m, 83)) return;
  const int warten = gr_waitshell_fl;
  gr_waitshell_fl = 1;
  /* a script driving the workbench goes on after the build, not during it */
  win::automation::hold_script(true);
  /* through the command interpreter, which puts the batch's error output
  ** into a file of its own: a failed build names its reason from it */
  const std::string befehl = gen::sh_wort(batchprogramm()) + " " + batch + " 2>" + kFehlerausgabe;
  const int r = __starte(("command.com /c " + befehl).c_str(), 1);
  win::automation::hold_script(false);
  const int status = __starte_status();
  gr_waitshell_fl = warten;
  const std::string grund =
      r == 0 ? win::utf8_to_oem(fehlergrund(fehlerausgabe_nehmen(status != 0)).substr(0, 300)) : std::string();
  if (macro_rufen(m, 77)) return;
  std::remove(batch.c_str());
  /* the interpreter's 126 and 127: zolm-batch itself could not be started
  ** (its own statuses are 0, 1 and 2) */
  if (r != 0 || status == 126 || status == 127) {
    meldung(1, "Fehler" + zahl_str(r != 0 ? r : status) + " beim Start des Programmes zolm-batch" +
                   (grund.empty() ? std::string() : ":;" + grund));
    return;
  }
  if (status != 0) {
    const std::string fehler = "Fehler" + zahl_str(status) + " bei der Compilierung (" + batch + ")";
    std::string text = fehler;
    if (!grund.empty())
      text += ":;" + grund + OEM(";Die ganze Fehlerausgabe steht in ") + kFehlerausgabe + ".";
    meldung(1, text);
    __mess(fehler.c_str());
    return;
  }
  /* the status line says that the build went through */
  __mess(("Programm " + ohne_blanks_hinten(feld(d.programm)) + OEM(" wurde übersetzt.")).c_str());
  if (parameter_ja(par::auto_starten) &&
      (ja_nein(d.unterprogramm) == "N" || parameter_ja(par::unterprogramme_binden)))
    macro_rufen(m, 24);
}

/* Macro 24: the start of the generated program (of the main program when
** the program is a sub-program). */
void macro24_programm_starten(Modul&) {
  Dialog& d = dialog();
  const std::string name = ohne_blanks_hinten(feld(d.programm));
  if (name.empty()) {
    __bell();
    return;
  }
  const std::string dir = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  if (beschreibung_oeffnen(dir, name) != 0) {
    beschreibung_schliessen();
    __mess_fehler(OEM("Fehler beim Öffnen der Programmbeschreibung"));
    return;
  }
  std::string gg;
  if (!satz_lesen("GG", gg)) gg = std::string(11, ' ') + "N" + name;
  gg.resize(108, ' ');
  beschreibung_schliessen();
  std::string programm = gg[11] == 'J' ? ohne_blanks_hinten(gg.substr(12, 8)) : name;
  if (programm.empty()) programm = name;
  verzeichnis_merken();
  const std::string k = ohne_blanks_hinten(programm);
  const std::string klasse = k.substr(0, 1) + klein(k.substr(1));
  const int ziel = static_cast<int>(parameter_zahl(par::gen_ziel));
  std::string klassenpfad = dir + ";%CLASSPATH%";
  std::string verzeichnis_jetzt;
  verzeichnis_holen(verzeichnis_jetzt);
  if (ziel == 24) klassenpfad += " -Djava.security.policy=" + ohne_blanks_hinten(verzeichnis_jetzt) + "policy.txt";
  std::string datei;
  const std::string hinweis_text = OEM("ACHTUNG: Die Datei ") + dir + klasse;
  const std::string hinweis_ende = OEM(" muß zuerst in das Verzeichnis kopiert werden, in dem der Zolm_2T_Server läuft.");
  if (ziel == 23) {
    datei = dir + klasse + ".jar";
  } else if (ziel == 24) {
    datei = dir + "run_" + klasse + "_Client.bat";
    if (d.hinweis_2t) {
      d.hinweis_2t = false;
      __errmes((hinweis_text + "_2T.jar" + hinweis_ende).c_str());
    }
  } else if (ziel == 25) {
    datei = dir + klasse + "_Applet.html";
    if (d.hinweis_2t) {
      d.hinweis_2t = false;
      __errmes((hinweis_text + "_2T_Applet.jar" + hinweis_ende).c_str());
    }
  } else {
    datei = dir + klein(k) + (unix_ziel(ziel) ? "" : ".exe");
  }
  if (!win::file_exists(datei)) {
    meldung(1, "Programm " + gross_ascii(datei) + " nicht gefunden");
    verzeichnis_zurueck();
    return;
  }
  verzeichnis_setzen(dir);
  const int warten = gr_waitshell_fl;
  gr_waitshell_fl = 0;
  int r = 0;
  if (ziel == 23 || ziel == 24) {
    std::FILE* f = std::fopen("run_javap.bat", "wb");
    if (!f) {
      __errmes(("Fehler" + zahl_str(win::last_error()) + " bei OPEN OUTPUT run_javap.bat").c_str());
    } else {
      const double speicher = std::max(64.0, std::strtod(zustand(zst::java_speicher_programm).c_str(), nullptr));
      zustand(zst::java_speicher_programm) = zahl_text(speicher);
      std::string zeile = "java -Djava.security.policy=policy.txt -Xmx" + zahl_text(speicher) + "m -cp " +
                          gen::batch_wort(klassenpfad) + " -jar ";
      zeile += ziel == 23 ? gen::batch_wort(klasse + ".jar")
                          : gen::batch_wort(klasse + "_Client.jar") + " " +
                                gen::batch_wort(ohne_blanks_hinten(zustand(zst::java_server)));
      const bool gut = std::fputs((zeile + "\r\n").c_str(), f) >= 0;
      const int fehler = win::last_error();
      if (std::fclose(f) != 0 || !gut) {
        __errmes(("Fehler" + zahl_str(fehler) + " bei OUTPUT").c_str());
      } else {
        r = __starte((batchprogramm() + " run_javap.bat").c_str(), 1);
      }
    }
  } else if (ziel == 25) {
    Zwischenwerte z;
    __shell_execute(__konst("open"), __konst(datei.c_str()), 0);
  } else {
    r = __starte(wort(datei).c_str(), 1);
  }
  if (r != 0) meldung(1, "Fehler" + zahl_str(r) + " beim Start des Programmes " + datei);
  gr_waitshell_fl = warten;
  verzeichnis_zurueck();
}

}  // namespace genparam
