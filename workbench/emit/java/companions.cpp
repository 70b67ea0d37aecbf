/*
** The companion files of a Java program: the client class of a two-tier
** program, the applet class and its HTML page, the archive manifest, the
** run batches and the properties file with every text the program shows.
**
** The launcher classes and the page go through the line writer (they are
** Java and HTML sources, written before the program class is opened); the
** manifest, the batches and the properties file are text files with CR LF
** written here directly. Every file is written whole or not at all
** (outfile.h), so a failed run never leaves half a manifest behind.
*/
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/codegen/genstate.h"
#include "workbench/emit/java/jprog.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/outfile.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }

/* "Fehler bei OPEN Datei " and the name, with the error number; false. */
bool oeffnen_fehler(int e, const std::string& pfad, Zustand& g) {
  schreibfehler_setzen(e, g);
  gen_dateifehler("Fehler bei OPEN Datei " + pfad, g);
  return false;
}

/* Puts a written file in place. A write that failed sets the status to
** write error; a file that cannot take its name (a folder of that name, a
** folder without write access) is a file that cannot be created. */
bool fertig(Ausgabedatei& d, const std::string& pfad, Zustand& g) {
  const int schreibfehler = ausgabedatei_flush(d);
  if (schreibfehler != 0) {
    ausgabedatei_verwerfen(d);
    schreibfehler_setzen(schreibfehler, g, pfad);
    g.status = kStatusSchreibfehler;
    return false;
  }
  const int e = ausgabedatei_fertig(d);
  return e == 0 || oeffnen_fehler(e, pfad, g);
}

/* Writes a file through the line writer: the lines that f writes. 1, or -1
** when it cannot be created (reported). */
int quelldatei(const std::string& pfad, void (*f)(Zustand&), Zustand& g) {
  if (g.unterprogramm) return 1;
  Ausgabedatei d;
  if (g.modus == kGenerieren) {
    const int e = ausgabedatei_oeffnen(d, pfad, true);
    if (e != 0) {
      oeffnen_fehler(e, pfad, g);
      return -1;
    }
  }
  const Ausgabe kanal = ausgabedatei_ausgabe(d);
  const Ausgabe* vorher = ausgabe(kAusgabeHaupt, g);
  ausgabe_setzen(kAusgabeHaupt, &kanal, g);
  const int gewaehlt = ausgabe_waehlen(kAusgabeHaupt, g);
  f(g);
  ausgabe_waehlen(gewaehlt, g);
  ausgabe_setzen(kAusgabeHaupt, vorher, g);
  if (g.modus != kGenerieren) return 1;
  return fertig(d, pfad, g) ? 1 : -1;
}

/* A text file written directly: created whole, its text written, closed.
** A file that cannot be created is reported and false; a failed write sets
** the status to write error. */
bool textdatei(const std::string& pfad, const std::string& text, Zustand& g) {
  if (g.modus != kGenerieren) return true;
  Ausgabedatei d;
  const int e = ausgabedatei_oeffnen(d, pfad, true);
  if (e != 0) return oeffnen_fehler(e, pfad, g);
  ausgabedatei_schreiben(d, text.data(), text.size());
  return fertig(d, pfad, g);
}

constexpr const char* kEol = "\r\n";

/* ------------------------------------------------------------ launchers */

void client_zeilen(Zustand& g) {
  const std::string& k = g.java_klasse;
  z("import java.rmi.*;", g);
  z("", g);
  z("public class " + k + "_Client extends Zolm_Client", g);
  z("{", g);
  z("", g);
  z(" public " + k + "_Client(String args[]) throws Exception", g);
  z(" { start(args,\"" + k + "\");", g);
  z(" }", g);
  z("", g);
  z(" public static void main(String[] args)", g);
  z(" { try", g);
  z("   { new " + k + "_Client(args);", g);
  z("   }", g);
  z("   catch (Exception e)", g);
  z("   {", g);
  z("     System.out.println(\"***Error in " + k + "_Client***\");", g);
  z("     e.printStackTrace();", g);
  z("   }", g);
  z(" }", g);
  z("}", g);
}

void applet_zeilen(Zustand& g) {
  const std::string& k = g.java_klasse;
  z("import java.rmi.*;", g);
  z("import javax.swing.*;", g);
  z("", g);
  z("public class " + k + "_Applet extends JApplet", g);
  z("{ Zolm_Client_Applet zolmClientApplet;", g);
  z("", g);
  z("", g);
  z(" public void init()", g);
  z(" { String server = getParameter(\"Server\");", g);
  z("   try", g);
  z("   { zolmClientApplet = new Zolm_Client_Applet(this,\"" + k + "\",server);", g);
  z("   }", g);
  z("   catch (Exception e)", g);
  z("   { e.printStackTrace();", g);
  z("   }", g);
  z(" }", g);
  z("", g);
  z(" public void destroy()", g);
  z(" { zolmClientApplet.destroy();", g);
  z(" }", g);
  z("}", g);
}

void seite_zeilen(Zustand& g) {
  const std::string& k = g.java_klasse;
  z("<HTML>", g);
  z("<HEAD>", g);
  z("<TITLE> " + k + " </TITLE>", g);
  z("</HEAD>", g);
  z("<BODY>", g);
  z("<TABLE WIDTH=\"100%\" COLS=\"1\" CELLPADDING=\"0\"CELLSPACING=\"10\" ALIGN=\"center\">", g);
  z("<TBODY>", g);
  z("  <TR ALIGN=\"center\">", g);
  z("  <TD><B>Applet wird gestartet ...", g);
  /* the sharp s as the byte of the Windows character set */
  z("  <BR>Beim Schlie\xDF" "en dieses Fensters wird auch das Applet beendet.</B></TD>", g);
  z("  </TR>", g);
  z("  <TR ALIGN=\"center\">", g);
  z("  <TD><APPLET CODE=\"" + k + "_Applet.class\" ARCHIVE=\"" + k + "_Applet.jar\" WIDTH=\"400\" HEIGHT=\"20\">", g);
  z("      <PARAM NAME=\"Server\" VALUE=\"" + g.server_host + "\">", g);
  z("      <PARAM NAME=\"java.security.policy\" VALUE=\"policy.txt\">", g);
  z("      <PARAM NAME=\"cache_option\" VALUE=\"Plugin\">", g);
  z("      <PARAM NAME=\"cache_archive\" VALUE=\"" + k + "_Applet.jar\">", g);
  z("      </APPLET>", g);
  z("  <BR>", g);
  z("  </TD>", g);
  z("  </TR>", g);
  z("</TBODY>", g);
  z("</TABLE>", g);
  z("</BODY>", g);
  z("</HTML>", g);
}

/* ------------------------------------------------------------ manifest */

std::string manifest_text(const std::string& hauptklasse) {
  return std::string("Manifest-Version: 1.0") + kEol + "Main-Class: " + hauptklasse + kEol +
         "Class-Path: . comm.jar mail.jar mailapi.jar activation.jar jai_codec.jar jai_core.jar mlibwrapper.jar" +
         kEol;
}

/* ------------------------------------------------------------ properties */

/* The whole of a file; false when it cannot be opened or read. */
bool datei_lesen(const std::string& pfad, std::string* inhalt) {
  const int fd = win::sopen(pfad, win::OF_READ, win::SH_DENYNO);
  if (fd < 0) return false;
  char puffer[8192];
  long n;
  while ((n = win::read(fd, puffer, sizeof puffer)) > 0) inhalt->append(puffer, static_cast<size_t>(n));
  win::close(fd);
  return n == 0;
}

bool nur_steuer(const std::string& t) {
  for (char c : t) {
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

}  // namespace

int client_klasse_schreiben(const std::string& datei, Zustand& g) { return quelldatei(datei, client_zeilen, g); }
int applet_klasse_schreiben(const std::string& datei, Zustand& g) { return quelldatei(datei, applet_zeilen, g); }
int applet_seite_schreiben(const std::string& datei, Zustand& g) { return quelldatei(datei, seite_zeilen, g); }

int java_starter(Zustand& g) {
  const std::string p = g.pfad + g.java_klasse;
  if (g.z.applet) {
    if (applet_klasse_schreiben(p + "_Applet.java", g) < 0) return -1;
    return applet_seite_schreiben(p + "_Applet.html", g);
  }
  if (g.z.zweischicht) return client_klasse_schreiben(p + "_Client.java", g);
  return 1;
}

int manifest_schreiben(Zustand& g) {
  const std::string& m = g.java_hauptklasse;
  const std::string p = g.pfad;
  const std::string art = g.z.applet ? "_Applet" : g.z.zweischicht ? "_Client" : "";
  if (!textdatei(p + m + art + ".mf", manifest_text(m + art), g)) return g.status == kStatusSchreibfehler ? -1 : 1;
  if (g.z.applet) return 1;
  bool gut;
  if (!g.z.zweischicht) {
    gut = textdatei(p + "run_" + m + ".bat", "java -jar -Xmx" + g.java_speicher + "m " + m + ".jar " + kEol, g) &&
          textdatei(p + "run_" + m + "_data.bat", "java -Djava.security.policy=policy.txt -jar -Xmx" +
                                                    g.java_speicher + "m " + m + ".jar " + kEol, g);
  } else {
    const std::string jar = "-jar " + m + "_Client.jar %1 %2 ";
    gut = textdatei(p + "run_" + m + "_Client.bat",
                    std::string("@echo off ") + kEol +
                        "if not \"%2\"==\"\" java -Xmx128m -Djava.rmi.server.hostname=%2 "
                        "-Djava.security.policy=policy.txt " +
                        jar + kEol + "if \"%2\"==\"\" java -Xmx128m -Djava.security.policy=policy.txt " + jar + kEol, g);
  }
  return gut || g.status != kStatusSchreibfehler ? 1 : -1;
}

int java_dateien(Zustand& g) {
  if (option(21, g) != 'N' && properties_schreiben(g) < 0) return -1;
  return manifest_schreiben(g);
}

/* ------------------------------------------------------------ text table */

void standardtexte_eintragen(Zustand& g) {
  for (int i = 0; i < standardtexte_anzahl(); ++i) {
    /* the table holds the program's character set: the texts of the
    ** program's literals arrive converted by java_text, so the standard
    ** texts are converted the same way and one text is one entry */
    std::string t = standardtext(i);
    for (char& c : t) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u > 32) c = static_cast<char>(win::oem_to_ansi(u));
    }
    text_eintragen(t, g);
  }
}

void properties_lesen(Zustand& g) {
  if (!g.unterprogramm) return;
  const std::string pfad = g.pfad + g.java_hauptklasse + ".properties";
  std::string inhalt;
  /* a file that cannot be read ends the reading with what was read */
  datei_lesen(pfad, &inhalt);
  size_t p = 0;
  while (p < inhalt.size()) {
    size_t e = inhalt.find('\n', p);
    if (e == std::string::npos) e = inhalt.size();
    std::string zeile = inhalt.substr(p, e - p);
    p = e + 1;
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    const size_t gleich = zeile.find('=');
    if (gleich == std::string::npos) continue;
    size_t a = gleich + 1;
    while (a < zeile.size() && zeile[a] == ' ') ++a;
    text_eintragen(zeile.substr(a), g);
  }
}

int text_eintragen(const std::string& text, Zustand& g) { return java_text_eintragen(text, g); }

std::string property_schluessel(const std::string& text) {
  std::string r;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      if (i + 1 < text.size() && text[i + 1] == '\\') {
        r += "\\\\";
        ++i;
        continue;
      }
      if (i + 1 >= text.size()) continue;
      /* the escaped character is kept, a double quote handled below */
      if (text[i + 1] != '"') {
        r += text[++i];
        continue;
      }
      continue;
    }
    if (c == ' ' || c == '=') {
      r += '_';
    } else if (c == '"' || c == '\'' || c == ':' || c < 32) {
      r += "_" + std::to_string(c);
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

int properties_schreiben(Zustand& g) {
  if (g.modus != kGenerieren) return 1;
  const std::string pfad = g.pfad + g.java_hauptklasse + ".properties";
  std::string text;
  for (const std::string& t : g.java_texte) {
    if (nur_steuer(t)) continue;
    text += property_schluessel(t) + " = " + t + kEol;
  }
  textdatei(pfad, text, g);
  return g.status == kStatusSchreibfehler ? -1 : 1;
}

}  // namespace gen
