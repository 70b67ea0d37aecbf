/*
** Recorder files as the workbench edits them: the note windows they hold,
** the rewrite of a file with one note replaced or deleted, and the merge of
** several files into one.
**
** A recorder file is a text file (CR LF line ends; LF alone is read too).
** Every line outside a note window begins with "#" and carries its time
** stamp, a decimal number, after its last "#". A note window is a header
** line "#H", its text lines (taken as they are) and an end line "#h". The
** header line as written here:
**
**   "#H " + 17 fields joined by CHR$(1) + " " + tail
**
** where the tail is the old header's part from its last "#" on (the "#"
** and the recorder's time stamp). Fields: 1 top row, 2 left column, 3 font
** kind 0..8, 4-6 text colour, 7 size factor x 10, 8 button height x 10,
** 9 display time, 10 picture position (0 left, 1 centred), 11 the
** no-more-notes box ("X" or empty), 12 picture file, 13 title, 14 abort
** caption (empty: no abort button), 15-17 window colour (-1 standard).
**
**   hinweise_lesen(name)            the notes (at most 200) for the list
**   hinweis_aus_satz(satz)          a note's settings from its record
**   hinweis_kopfzeile(h, tail), textzeilen(h)  the lines of a saved note
**   recorderdatei_pruefen(name)     the structure check of a file
**   umschreiben(name, n, h / null)  note n replaced (or deleted, h null)
**   quellen_pruefen(text, ziel)     the source list of a merge
**   zusammenfuegen(quellen, ziel)   the merge
**
** Guarantees:
**   - Every function returns the message to show ("" when it went well);
**     an error number is the platform's (win::last_error).
**   - A rewrite or a merge writes a new file beside the target and renames
**     it over the target: a failure leaves the old file whole, and two
**     workbenches never share a temporary file.
**   - A note text line beginning with "#h" is written with a leading blank,
**     so that it cannot end the note when the file is read again.
**   - A note's record always holds its header as 17 fields (missing ones
**     empty, further ones dropped), so a CHR$(1) in the text stays text and
**     a note saved back unchanged reads back with the same text.
**   - Numbers are written as plain digits however large they are (VAL
**     reads them back to the same number); one beyond the range of numbers
**     (more than 308 digits) is written as 0.
**   - In a merge every time stamp of a file after the first is moved by the
**     same amount (end lines of notes too), so recordings follow each other
**     without a gap; the first file's times count from its first line.
** Caveats:
**   - Files are read whole into memory.
**   - Names are system paths (code page 850, "\" or "/").
*/
#pragma once

#include <string>
#include <vector>

namespace genparam {

constexpr int kHinweiseMax = 200;

/* The nine font kinds in the order whose position the file stores (code
** page 850). */
extern const char* const kSchriftarten[9];

/* The settings of a note window. */
struct Hinweis {
  std::string text; /* lines joined by CR LF */
  double zeile = 0, spalte = 0;
  std::string titel;
  double anzeigezeit = 0;
  std::string schriftart = "Proportionalschrift fett";
  double faktor = 1.0;
  double textfarbe[3] = {0, 0, 0};
  double fensterfarbe[3] = {-1, -1, -1};
  double knopfhoehe = 1.5;
  bool abbruch = false;
  std::string abbruch_text;
  std::string keine_weiteren; /* "X" ticked, else empty */
  std::string bild = "stop.ico";
  std::string bildposition = "l"; /* "l" left, "z" centred */
};

/* The notes of a file: record k (the 17 header fields from the blank after
** "#H", CHR$(1), the text joined by CR LF) and list line k (title,
** CHR$(1), the text joined by blanks). */
struct Hinweisliste {
  std::vector<std::string> saetze, zeilen;
};

/* Reads the notes (200 at most; later ones are skipped). The message: an
** open or read error, "... ist keine Recorderdatei.", or "Keine
** Hinweis-Windows gefunden in ..." ("" when notes were found). */
std::string hinweise_lesen(const std::string& name, Hinweisliste& liste);
Hinweis hinweis_aus_satz(const std::string& satz);

/* The text normalised: trailing CR LF pairs off, inner CR LF as LF. */
std::string text_normalisiert(const std::string& text);
/* Position 0..8 of a font kind's name; 0 when it is none of them. */
int schriftart_nummer(const std::string& name);
std::string hinweis_kopfzeile(const Hinweis& h, const std::string& tail);
std::vector<std::string> textzeilen(const Hinweis& h);

std::string recorderdatei_pruefen(const std::string& name);
/* Note n (1-based) replaced by h, or deleted when h is null. A file with
** fewer notes is written unchanged. */
std::string umschreiben(const std::string& name, int n, const Hinweis* h);

/* The entries of the source list (the multi-line field's text, one name a
** line; blank lines count in the numbering): each checked, none the target
** (by name in upper case, or the same file), at least two. */
std::string quellen_pruefen(const std::string& liste, const std::string& ziel, std::vector<std::string>& quellen);
std::string zusammenfuegen(const std::vector<std::string>& quellen, const std::string& ziel);

/* A time stamp written back: plain decimal, at most 15 significant digits. */
std::string zeitstempel(double t);

}  // namespace genparam
