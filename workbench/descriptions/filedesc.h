/*
** File descriptions in ZOLMDLIB: the record kinds of one description and
** reading and saving a whole description.
**
** A description of file F is the set of ZOLMDLIB records whose positions
** 1-8 hold F: one field record per field (item = field name, sequence
** 001.. in the order of the field list), "#TYP" (file type and description
** line; the description exists exactly when "#TYP" exists), "#LEN" (record
** length, five digits over positions 36-40), "#SEK" (number of secondary
** keys, units digit at 35, tens digit at 42), the key records "#K00" ..
** "#K20" (nine 3-digit field sequence numbers and a case flag) and the long
** description "#BESCHR00001".. in 35-character slices.
**
** Guarantees:
**   - The record builders write exactly the layout above; a record length
**     above 32765, more than 20 secondary keys, a key number outside 0..20
**     or a field whose length does not fit its field are refused (false).
**   - read_description reads the kind records by key 1 and the field
**     records by key 2 from sequence 001, so it sees what the code generator
**     sees; keys are taken from "#K00" upwards to the first missing number.
**   - save_description writes every new record before it deletes a record
**     that the new description no longer has, and takes every change back
**     when one fails, so a failure part-way leaves the old description;
**     a program ended in the middle of the save leaves its save log, which
**     the next open of the library replays (savelog.h).
** Not guaranteed:
**   - The content is not checked against the editor's rules (names, types,
**     key lengths); valid_field_name gives the rule for names.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/savelog.h"

namespace zdesc {

struct FieldDesc {
  std::string name; /* up to 20 characters */
  int sequence = 0; /* 1.. */
  char type = 'A';  /* A, N, D, P */
  int length = 0;
  int decimals = 0;
  std::string text; /* remark, up to 35 characters */
};

struct KeyDesc {
  int parts[9] = {};    /* field sequence numbers; 0 = part not used */
  char case_flag = 'N'; /* J: case kept, N: not */
};

struct FileDescription {
  std::string file;     /* upper case, up to 8 characters */
  bool has_typ = false; /* the description exists */
  char file_type = ' '; /* E, D, B, C, O */
  std::string text;     /* one-line description */
  bool has_len = false;
  int reclen = 0; /* "#LEN"; -1 when it holds no number */
  bool has_sek = false;
  int secondary = 0;             /* "#SEK"; -1 when it holds no number */
  std::vector<FieldDesc> fields; /* by sequence */
  std::vector<KeyDesc> keys;     /* key 0 (primary) first */
  std::string long_text;         /* "#BESCHR" slices joined, trailing blanks removed */
};

/* Bytes a field occupies in a data record: its length, for P length/2 + 1. */
int field_bytes(const FieldDesc& f);
/* Sum of field_bytes over all fields. */
int record_length(const std::vector<FieldDesc>& fields);
/* Field name rule: 1-20 characters, upper-case letters, digits and ".",
** optionally "$" as the last character. */
bool valid_field_name(const std::string& name);
/* The rule of a field's type and its name, which the description editor's
** save enforces: a text field (type A) has a name ending in "$", a field
** of another type a name without it. kTypeFits, or which side breaks it. */
enum TypeRule { kTypeFits = 0, kTextNeedsDollar = 1, kDollarNeedsText = 2 };
inline TypeRule field_type_rule(const std::string& name, char type) {
  const bool dollar = name.find('$') != std::string::npos;
  if (type == 'A' && !dollar) return kTextNeedsDollar;
  if (type != 'A' && dollar) return kDollarNeedsText;
  return kTypeFits;
}

/* Record builders (ZOLMDLIB layout, 96 bytes); false when the value cannot
** be stored. previous: the record of that kind as stored before, whose
** other fields a "#LEN" record keeps. */
bool field_record(const std::string& file, const FieldDesc& f, std::string* rec);
bool typ_record(const std::string& file, char type, const std::string& text, std::string* rec);
bool len_record(const std::string& file, int reclen, const std::string* previous, std::string* rec);
bool sek_record(const std::string& file, int secondary, std::string* rec);
bool key_record(const std::string& file, int k, const KeyDesc& key, std::string* rec);
std::vector<std::string> beschr_records(const std::string& file, const std::string& text);

/* Readers of single records. */
FieldDesc parse_field_record(const std::string& rec);
int parse_len(const std::string& rec); /* -1 when positions 36-40 are no number */
int parse_sek(const std::string& rec); /* -1 when no number */
KeyDesc parse_key_record(const std::string& rec);
/* Key number of a key record's item "#Knn", or -1. */
int key_number(const std::string& item);

/* What the format allows in one ZOLMDLIB record: a field record has a
** field name (the rule of valid_field_name, the umlauts Ä, Ö, Ü among the
** letters), sequence 001 or more, sub-number 000, a field type A, N,
** D or P with a length that type takes (D 6 or 8, N and P 1..15, A at least
** 1) and decimals only for N and P, never above the length; "#TYP" one of
** the file types E, D, B, C, O; "#LEN" a record length of 1..32765; "#SEK"
** 0..20 secondary keys; a key record "#K00".."#K20" nine sequence numbers
** and the case flag J, N or blank; "#BESCHR" a five-digit running number from
** 00001; every record-kind record sequence and sub-number 000. Returns true
** for a sound record; otherwise false with the name of the field at fault
** (as the text form of the library names it) and what it holds against the
** format. */
bool check_record(const std::string& rec, std::string* field, std::string* why);

/* Reads the description of file from the ZOLMDLIB (or ZOLMDLI2) open as
** file number n. A file without any record gives 1051/0. */
Status read_description(int n, const std::string& file, FileDescription* out);
/* Saves d (its file, #TYP, #LEN computed from the fields, #SEK from the
** keys, none without keys, the key records, the field records and the long
** description); records of the file that d no longer has are deleted
** afterwards. A failure takes back every change made so far (journal), so
** the stored description is the old one or the new one. */
Status save_description(int n, const FileDescription& d);
/* Deletes every record of the description of file from the ZOLMDLIB open
** as file number n, as one save (save_whole): a program ended in the
** middle leaves the description whole or gone once the library is opened
** for writing again. A description without records is no error. 0/0, or
** the failure (*why, when given, says its step), every record then kept. */
Status delete_description(int n, const std::string& file, SaveFailure* why = nullptr);
/* Key 1 of the record whose lock stands for the whole description of file
** (its "#TYP"): held by its editor and by every command that changes,
** removes or replaces the description. */
std::string description_lock_key(const std::string& file);
/* Test hook: the record writes of save_description after the first
** `writes` fail (1097/0, a write error of the data file); -1 switches it off. */
void save_fail_after(int writes);

}  // namespace zdesc
