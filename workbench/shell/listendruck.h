/*
** The list printer of the workbench's listings (the file description, the
** macro library, the report designer's test print): the print dialog or a
** device typed, and the printer control characters of the parameters.
**
** Guarantees: with graphic list printing on and an output device that is
** empty or a printer port ("PRN", "LPT1" .. "LPT3", each also with ":"),
** the listing goes through the print dialog to a Windows printer with a
** page of "Courier New" in 132 columns; any other device (a port or a
** file) takes the listing raw. Control characters are sent only while
** graphic list printing is off, never to a Windows printer nor to a file
** typed while it is on.
*/
#pragma once

#include <string>

namespace zshell {

/* The bytes a control-character text stands for: each group of three
** characters from the first that is not blank, read as a decimal code (a
** group that is no number 0..255 is left out). */
std::string steuerzeichen(const std::string& text);

/* Whether a listing to this device goes through the print dialog. */
bool ueber_druckdialog(const std::string& geraet, bool grafisch);

/* The page of the Windows printer in zeilen lines by 132 columns: the
** margin of the parameters, "Courier New", the cell height and width from
** the page's size. */
void druckraster_einrichten(int zeilen);

/* Opens the list printer for the device (listendruck_vorbereiten): the
** print dialog and a page of zeilen lines, or the device itself with
** graphic printing off. False when the dialog was cancelled: nothing is
** printed and graphic printing is off. */
bool listendruck_vorbereiten(const std::string& geraet, int zeilen);

/* Sends the control characters of the parameters to the list printer
** when graphic list printing is off (druckersteuerung_senden). */
void druckersteuerung_senden();

}  // namespace zshell
