/*
** The control attribute text of a field (feldsteuerung, 80 characters:
** AT text 145-204 and 206-225): one form per field kind, "@L" list or
** combo box (34 characters), "@E" edit field (73), "@O" scroll bar (28),
** "@T" static text (39), "@A" the further attributes of an alphanumeric
** field, and the button form (ten fields separated by ";") of push
** buttons, default push buttons, check boxes and radio buttons.
**
** This file is the one reader and composer of these texts: the field
** checks, the attribute dialog, the control sub-dialogs and the designers'
** control sizes all go through it.
**
**   steuerung_lesen / steuerung_schreiben   an "@" form into its values
**                                           and back
**   buttonform_lesen / buttonform_schreiben the button form
**   button_lesen ... text_lesen             a field's feldsteuerung into
**                                           the shared values of the state
**   steuerung_laden                         akt_at_text unpacked, its form
**                                           read, the size defaults set
**
** Guarantees:
**   - Reading sets every value to its default first; a text without the
**     form's marker (the button form: a blank text or one beginning with
**     "@") reads as the defaults.
**   - A text that has the marker but does not fit its form (a number slot
**     that holds other than digits or blanks, non-blank characters beyond
**     the form's length, a button form with more than ten fields or a
**     number field that is no number) is never read in part: it reads as
**     the defaults and the result says it was malformed.
**   - Reading what composing wrote gives the same values (numbers within
**     their widths, tenths rounded to one decimal).
**   - Composing never writes more than 80 characters, and never cuts the
**     button form inside an item: a button form longer than 80 in its
**     written layout is written short (a blank letter as an empty part,
**     blank letters and empty items at the end left out), which reads the
**     same here and in the run time.
**   - A button form whose values not even the short layout holds in 80
**     characters (a long picture name) is malformed: it could not be
**     written back whole. So every button form that reads is written
**     back to the same values. Only values that no text reads to (the
**     dialog's largest numbers all at once) are written with the picture
**     name cut at its end, or without the items at the end when the name
**     alone is not enough.
** Caveats:
**   - A number slot of blanks keeps its default (a text shorter than its
**     form reads so), while a flag slot of blanks takes its repair value.
**   - "@A" is composed with three digits and read with five (3-7), so that
**     "@A00040" reads as 40 too; 0 reads as the field's length.
*/
#pragma once

#include <string>
#include <vector>

namespace zmask {

struct Maskenzustand;

/* The forms' markers. */
enum Steuerform : char { kFormListe = 'L', kFormEdit = 'E', kFormScroll = 'O', kFormText = 'T', kFormAlpha = 'A' };

/* One value of an "@" form: numbers (tenths already divided) in zahl,
** flags (one letter) and the font name in text. */
struct Steuerwert {
  double zahl = 0;
  std::string text;
};

/* The values of one "@" form, in the order of its slots (indices below). */
struct Steuerwerte {
  char form = 0;
  std::vector<Steuerwert> w;
};

/* Slot indices of the forms. */
enum ListeSlot {
  kL_stil, kL_sortierung, kL_hoehe, kL_hschieber, kL_maximum, kL_systemfont, kL_schriftgroesse, kL_fett,
  kL_kursiv, kL_schriftname, kL_vschieber, kL_mehrfach
};
enum EditSlot {
  kE_maximum, kE_hoehe, kE_mehrzeilig, kE_hschieber, kE_autoscroll_h, kE_vschieber, kE_autoscroll_v, kE_passwort,
  kE_return, kE_umrahmung, kE_ausrichtung, kE_systemfont, kE_schriftgroesse, kE_fett, kE_kursiv, kE_schriftname,
  kE_nicht_aenderbar, kE_html, kE_rtf, kE_wordprozessor, kE_wp_typ,
  kE_wp_erste_funktion, /* 44 Neues Dokument ... 63 änderbar: 20 flags */
  kE_wp_ohne_icons = kE_wp_erste_funktion + 20, kE_wp_umrahmung, kE_wp_hoehe, kE_wp_breite
};
enum ScrollSlot { kO_richtung, kO_hoehe, kO_breite, kO_von, kO_bis, kO_seite, kO_breite4 };
enum TextSlot {
  kT_hoehe, kT_breite, kT_schriftgroesse, kT_schriftname, kT_ausrichtung, kT_gesperrt, kT_kein_umbruch,
  kT_kein_hervorheben, kT_umrahmung, kT_leicht_versunken, kT_stark_versunken, kT_doppelrand, kT_fett, kT_kursiv,
  kT_breite4
};
enum AlphaSlot { kA_maximum };

/* The text of a malformed control attribute text's message. */
extern const char* const kSteuertextFehlerhaft;

/* Reads text as form `form` (feldlaenge and grossklein give the defaults
** that depend on the field); false when the text has the marker but is
** malformed (the values are then the defaults). */
bool steuerung_lesen(char form, const std::string& text, int feldlaenge, const std::string& grossklein,
                     Steuerwerte* werte);
/* The "@" form of the values (at most 80 characters). */
std::string steuerung_schreiben(const Steuerwerte& werte);

/* The button form's values. */
struct Buttonwerte {
  std::string bild;                   /* picture file name */
  char buchstabe[3] = {' ', ' ', ' '}; /* first letters of the three further pictures */
  double groesse = 0;                 /* Buttongröße, rows */
  double text_x = 0, text_y = 0;      /* text position */
  double textgroesse = 0;
  char rand3d = 'J';
  char stil = 'J';                    /* "J" Win95, "N" Win3.1, blank neither */
  char bildposition = 'L';            /* "L", "M", "R" */
  char bildanzeige = 'A';             /* "O", "A", "T", "G" */
  double bild_x = 0, bild_y = 0;
  double gesamtbreite = 0;
};
/* Reads the button form; *feldzeichen beginning with "@" gives the button
** size and is emptied (feldzeichen may be null). false when malformed. */
bool buttonform_lesen(const std::string& text, std::string* feldzeichen, Buttonwerte* werte);
/* The button form of the values: 60 blanks when there is neither picture
** nor number; at most 80 characters (see the guarantees above). */
std::string buttonform_schreiben(const Buttonwerte& werte);
/* Whether buttonform_schreiben writes the values whole (cuts neither the
** picture name nor items). */
bool buttonform_passt(const Buttonwerte& werte);

/* The form of a field kind for a field of format character format: 'B' the
** button form, 'L', 'E', 'O', 'T', 'A', or 0 (no control text). */
char steuerform_der_art(char feldart, char format);

/* The reading operations of the designers: z.feldsteuerung into the shared
** values (z.steuerwerte, z.buttonwerte and the sizes button_hoehe ...); a
** malformed text shows kSteuertextFehlerhaft and reads as the defaults.
** false when it was malformed. */
bool button_lesen(Maskenzustand& z);
bool liste_lesen(Maskenzustand& z);
bool editfeld_lesen(Maskenzustand& z);
bool scrollbar_lesen(Maskenzustand& z);
bool text_lesen(Maskenzustand& z);
/* akt_at_text unpacked, the form of the field's kind read, and the size
** defaults (button 1.5 rows for B and P, else 1; list and edit 1 row). */
void steuerung_laden(Maskenzustand& z);

/* The size of the object of the field with AT text at_text as the status
** line of graphics mode shows it: the control height of its kind (button
** 1.5 rows for B and P, else 1; list and edit 1 row when their texts give
** none; any kind without a control height 1), a comma and its length (a
** static text's own width), numbers without a leading blank: "1.5,10".
** Nothing is shown of a malformed control text: its defaults count. */
std::string objektgroesse_text(const std::string& at_text);

/* The maxima of input characters the field checks need. */
/* "@E" positions 3-7. */
int editfeld_maximum(const std::string& steuerung, int feldlaenge);
/* "@L" positions 8-12; *listenart the list style of position 3 ("O"
** combo box without edit field, "M" with edit field, "L" list box; any
** other letter reads as "O"). */
int listen_maximum(const std::string& steuerung, int feldlaenge, char* listenart);
/* "@A" positions 3-7; 0 reads as the field's length. */
int alpha_maximum(const std::string& steuerung, int feldlaenge);

}  // namespace zmask
