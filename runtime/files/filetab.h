/*
** The file layer: what its source files share (internal interface).
**
** Public state (per-file tables, operation tables, switches) is declared
** with C linkage in zolm.h; this header adds the C++ helpers of the layer:
** the engine call of the file operations, the test whether a file lies on a
** database server, the file descriptions of files that a program describes
** at run time, the event numbers of the file events and the conversion of
** dBASE field texts.
**
** Guarantees:
**   - engine() passes its arguments in the positions of the engine entry and
**     leaves the result pair in ok1/ok2; a file held by a database server
**     goes to the server client when one is linked, else it answers
**     1031/919 like an operation of a file type that is not available.
**   - file_event() numbers are unique over files 1..250 and all four kinds,
**     and none of them is an event number of anything else.
*/
#pragma once

#include <string>
#include <vector>

#include "files/firstuse.h"
#include "zolm.h"

/* ZOLM_INDEXKEY$ itself; a program and the rest of the run time reach it
** through __indexkey (the name e_indexkey), which fills in a waiting key. */
extern "C" STRING indexkey_text;

namespace zfile {

/* ------------------------------------------------------------ collation */

/* Fills the collation table sorttab with the rank of each byte (at start,
** before any key is built). */
void collation_build();

/* Translates len key bytes from collation ranks back to characters into
** out (room for len bytes; in may be out), as __konv_zurueck does with a
** string; returns the length of the key's text, which ends at its first
** NUL (len when no byte is NUL). */
int key_ranks_to_codes(char* out, const char* in, int len);

/* Converts the key text at key (it ends at its first NUL) as every key a
** program builds is converted before the engine sees it (__konv): mode 1
** upper-cased (ASCII, and the code page 850 letters ä ö ü), then mapped
** through the collation table; mode 0 the collation table alone. */
void convert_key(char* key, int mode);

/* -------------------------------------------------------------- engine call */

/* One call of the engine (or the server client) for file n: positions 1 and
** 2 are op and n, the rest as named in the table of the file operations.
** Texts may be null (passed as empty texts). Returns the entry's result. */
int engine(int op, int n, int p3, int p5, int p6, char* p7, char* p8, char* p9, int p10, int p11);

/* 1 when file n is held by a database server (its protocol sequence is set). */
int remote(int n);

/* The database-server client, which is not built yet, serves the file
** operations through this table (the registration mechanism of
** core/registry.h): whether file n lies on a server, and the request that
** carries an engine call there. The stand-ins: no file lies on a server; a
** request answers 1031/919 like an operation of a file type that is not
** available. */
struct ServerClient {
  bool (*on_server)(int n);
  int (*anfrage)(int op, int n, int a, int* value, int b, int c, char* text1, char* text2, char* buffer,
                 int d, int e, int* r1, int* r2);
};
extern ServerClient server_client;
ServerClient server_client_defaults();

/* The client's box for its messages and questions ("Achtung", the stop
** picture, centred): the text (";" separates lines), the buttons and their
** values ("&Ja;&Nein", "1;2"); returns the value chosen. The mask layer
** puts its message box in; the stand-in writes the text to stderr and
** answers the last value, as an unattended run must. */
struct ServerBox {
  int (*achtung)(const char* text, const char* buttons, const char* values);
};
extern ServerBox server_box;
ServerBox server_box_defaults();

/* Fills server_client, server_box's stand-in stays, and the keep-alive of
** file_services (part of dateien_anmelden). */
void server_client_anmelden();

/* The share mode of file n as the engine or the server client keeps it:
** 0 single user, 1 shared, 2 exclusive; 0 for a closed file. */
int share_mode(int n);

/* Record length of file n for copies and comparisons (at least 1). */
int record_length(int n);
/* f(i) for file n (1..250), or for every file when n is 999 (the "all
** files" of the file settings); false for any other n. */
template <typename F>
bool each_file(int n, F f) {
  if (n >= 1 && n <= 250) {
    f(n);
    return true;
  }
  if (n != 999) return false;
  for (int i = 1; i <= 250; ++i) f(i);
  return true;
}
/* The ODBC statements' texts of file n for the ODBC file family: code 167
** user id, 168 password, 169 database, 170 table (empty when unset). */
const std::string& odbc_text(int code, int n);

/* The text of a failure that has one of its own (the driver's message of
** an ODBC table, a file type that is not available): sets the result pair
** and keeps the text for it; __fehlertext gives this text for that pair
** until the next file operation clears it. Texts are code page 850 and
** begin with a blank, as the run time's texts of result pairs do. */
void eigener_fehler(int code, int detail, const std::string& text);
void eigener_fehler_loeschen();
const std::string& eigener_fehlertext();
/* ERRORTEXT$ after a file operation or statement: empty when the result
** pair is 0, else the error text of the pair (its own text when the
** failure has one: the driver's SQLSTATE and message, the server client's
** message), without the leading blank. */
void fehlertext_setzen();
/* The text ERRORTEXT$ got last from the file layer, and the same text put
** back (a macro run in between may have changed it). */
const std::string& fehlertext_jetzt();
void fehlertext_zurueck(const std::string& text);

/* What the file layer asks of the ODBC family: the share mode of file n
** when it is open as a table of the family, else -1 (the stand-in: no
** table is open). The family puts its routine in at its first open, so
** that a program without such files does not link it. */
struct OdbcFamily {
  int (*share_mode)(int n);
};
extern OdbcFamily odbc_family;
OdbcFamily odbc_family_defaults();

/* One pause of a wait for a record that another program holds: ms
** milliseconds with the window messages dispatched meanwhile, and an
** automation script's next step run, as a user's key would arrive. */
void sperre_abwarten(int ms);

/* --------------------------------------------------------- record statements */

/* Event numbers of the file events. */
enum EventKind { kBeforeRead = 0, kAfterRead = 1, kAfterDelete = 2, kAfterWrite = 3 };
int file_event(EventKind kind, int n);

/* ------------------------------------------------ files described at run time */

/* The description of a file for which the program has no generated code
** (the defaults __dynopen, __dynlwdaten, __dynkey, __dyngdinit, __dyndb
** read it). Nothing of the system fills it yet; tests and later work do. */
struct DynFile {
  STRING* vars = nullptr;             /* field variables, indexed from 1 */
  int nfields = 0;
  std::vector<int> lengths;           /* per field; negative: numeric */
  std::string structure;              /* structure text (record length and keys) */
  std::string keyflags;               /* key flags text, 21 characters */
  int nkeys = 0;
  std::vector<std::string> keysegs;   /* per key: nine 3-digit field numbers */
  std::vector<std::string> fielddesc; /* per field: its description, type letter first */
  std::string dbfields;               /* dBASE: "NAME,len,dec,T;" per field */
  std::string dblengths, dbdecimals;  /* dBASE: comma lists for the record split */
};
extern FirstUseTable<DynFile, 251> dyn_file; /* rows made at their first use */
extern int dyn_key_fl; /* -1 until run-time descriptions are in use */

/* ------------------------------------------------------------- dBASE fields */


/* The kind that CHANGE_FILETYPE gave file n, plus 1 (0: the program's). */
extern int changed_kind[251];

/* ------------------------------------------------------------- master data */

/* The file layer's routines in the core's table file_services (program
** start, runtime/start). */
void dateien_anmelden();

/* The record operation of the mask engine's master-data mode: 'R' read,
** 'W' write, 'D' delete on file n by key 0, as the run time's own call (no
** file error handler); the result in ok1, ok2. */
int master_data_op(int op, int n);

}  // namespace zfile
