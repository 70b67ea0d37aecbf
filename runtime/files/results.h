/*
** Result codes of the file layer and the Zolmtree engine.
**
** Every file operation leaves a pair in the run-time globals ok1/ok2: a main
** code that says what kind of outcome it is, and a detail that says why.
** 0/0 is success. The numbers are part of the programs' interface (macros
** test them, the message table of the run time keeps a text for most
** details), so they never change; this header only gives them names.
**
** Failures of the operating system are reported as 2000 + the platform's
** error number / that number (kIoBase + win::last_error()); a damaged index
** block found outside shared mode as kIoBase / 0.
*/
#pragma once

namespace zres {

/* ---------------------------------------------------------------- main codes */

constexpr int kNoMemory = 1014;        /* with kDetailNoMemory */
constexpr int kNoPosition = 1021;      /* NEXT/PREVIOUS without a position on that key */
constexpr int kNotAvailable = 1031;    /* file type not available, or held by a server without client */
constexpr int kArgument = 1041;        /* bad argument: file number, command, syntax, key length */
constexpr int kBlockSize = 1042;       /* block size above 1024 at create */
constexpr int kNotFound = 1051;        /* not found, end or beginning of the file */
constexpr int kExists = 1061;          /* WRITE: the primary key exists */
constexpr int kNotLocked = 1062;       /* the record is not locked by this program */
constexpr int kReadOnly = 1063;        /* no write permission */
constexpr int kChangedMeanwhile = 1065; /* another program changed or deleted the record */
constexpr int kOpen = 1071;            /* open, create or close failed (detail: why, or the error number) */
constexpr int kCreateWrite = 1072;     /* record 1 or an index block of a new file not written */
constexpr int kReorgRefused = 1090;    /* repair refused or stopped */
constexpr int kReadCancelled = 1096;   /* record statement cancelled by its before-read event */
constexpr int kHeaderWrite = 1097;     /* the header file could not be written */
constexpr int kReadAborted = 1098;     /* record statement cancelled by the program's event */
constexpr int kLocked = 1901;          /* record lock not obtained (detail the error number, or 0) */
constexpr int kDbaseRead = 1903;       /* the .dbf header could not be read (detail the error number) */
constexpr int kDbaseWrite = 1904;      /* the .dbf header could not be written (detail the error number) */
constexpr int kRecordNul = 1905;       /* with kDetailNul */
constexpr int kOutOfStep = 1999;       /* reorganisation: record numbers out of step (kDetailOutOfStep) */
constexpr int kIoBase = 2000;          /* + the error number: a read or write failed */

/* ---------------------------------------------------------------- details */

constexpr int kDetailKeyMissing = 800; /* + key number - 1: DELETE found no entry of that key */
constexpr int kAlreadyOpen = 901;
constexpr int kNotOpen = 902;
constexpr int kKeyLength = 903;
constexpr int kNoFile = 904;           /* none of header, index or data file exists */
constexpr int kBlockTooLarge = 905;
constexpr int kHeaderExists = 906;     /* create: the header file exists */
constexpr int kExclusive = 907;        /* another program has the file open exclusively */
constexpr int kHeaderDefect = 908;     /* header unreadable or outside the format's limits */
constexpr int kSyntax = 909;
constexpr int kBadCommand = 910;
constexpr int kDetailNoMemory = 911;
constexpr int kIndexDefect = 912;
constexpr int kStructureChanged = 914;
constexpr int kHeaderMissing = 915;
constexpr int kTypeMismatch = 916;     /* own/dBASE mark differs from the program's file kind */
constexpr int kReorgStopped = 917;
constexpr int kDbaseStructure = 918;
constexpr int kBadFileNumber = 919;
constexpr int kDataMissing = 920;
constexpr int kNoSecondaryKey = 921;
constexpr int kDetailNul = 922;
constexpr int kNoUserSlot = 925;
constexpr int kRecordChanged = 926;
constexpr int kRecordDeleted = 927;
constexpr int kInUse = 928;            /* REORG: other programs have the file open (shared) */
constexpr int kDetailOutOfStep = 9999;

}  // namespace zres
