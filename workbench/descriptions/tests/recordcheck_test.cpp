/*
** What the workbench relies on in a record: every record its writers build
** passes, and bytes no writer writes in a number or a type letter are
** named.
*/
#include "workbench/descriptions/recordcheck.h"

#include <gtest/gtest.h>

#include "workbench/descriptions/filedesc.h"

using namespace zdesc;

namespace {

const LibraryDef& dlib() { return *library_def(kZOLMDLIB); }

/* A description record of file KUNDEN with item, the bytes at 1-based
** position pos replaced by what. */
std::string dlib_record(const std::string& item, int pos = 0, const std::string& what = "") {
  std::string r = clear_record(dlib());
  set(dlib(), r, "file", "KUNDEN");
  set(dlib(), r, "item", item);
  if (pos > 0) r.replace(static_cast<size_t>(pos - 1), what.size(), what);
  return r;
}

}  // namespace

/* Every record the writers of descriptions build, in every form they take. */
TEST(RecordCheck, WhatTheWritersBuildPasses) {
  std::vector<std::string> records;
  std::string r;
  for (char type : {'A', 'N', 'D', 'P', ' '}) {
    FieldDesc f;
    f.name = type == 'A' ? "NAME$" : "BETRAG";
    f.sequence = 12;
    f.type = type;
    f.length = type == 'D' ? 8 : 7;
    f.decimals = type == 'N' || type == 'P' ? 2 : 0;
    f.text = "Bemerkung";
    ASSERT_TRUE(field_record("KUNDEN", f, &r));
    records.push_back(r);
  }
  for (char type : {'E', 'D', 'B', 'C', 'O', ' '}) {
    ASSERT_TRUE(typ_record("KUNDEN", type, "Kundenstamm", &r));
    records.push_back(r);
  }
  ASSERT_TRUE(len_record("KUNDEN", 32765, nullptr, &r));
  records.push_back(r);
  const std::string older = r;
  ASSERT_TRUE(len_record("KUNDEN", 41, &older, &r));
  records.push_back(r);
  for (int sek : {0, 9, 12, 20}) {
    ASSERT_TRUE(sek_record("KUNDEN", sek, &r));
    records.push_back(r);
  }
  for (int k : {0, 9, 10, 20}) {
    KeyDesc key;
    key.parts[0] = 1;
    key.parts[8] = 999;
    key.case_flag = k % 2 == 0 ? 'J' : 'N';
    ASSERT_TRUE(key_record("KUNDEN", k, key, &r));
    records.push_back(r);
  }
  for (const std::string& s : beschr_records("KUNDEN", std::string(80, 'x'))) records.push_back(s);
  /* cleared records of every layout, a blank item, numbers blanked by hand,
  ** a key loaded from a text with a blank case flag */
  records.push_back(clear_record(dlib(), layout_named(dlib(), "#LEN")));
  records.push_back(dlib_record(""));
  records.push_back(dlib_record("NAME$", 29, std::string(13, ' ')));
  records.push_back(dlib_record("#K01", 62, " "));
  for (const std::string& rec : records) EXPECT_EQ(record_fault(dlib(), rec), "") << rec;
}

/* A number with other bytes than digits and blanks, or a type letter that
** no writer writes, is named; so is a macro's first text record that is no
** number. The other libraries take any bytes. */
TEST(RecordCheck, BytesNoWriterWritesAreNamed) {
  const LibraryDef& mlib = *library_def(kZOLMMLIB);
  std::string macro = clear_record(mlib);
  set(mlib, macro, "name", "KUNDE.START");
  struct Fall {
    const LibraryDef* def;
    std::string record;
    const char* fault; /* "" for none */
  } const faelle[] = {
      {&dlib(), dlib_record("#TYP", 35, ")"), "type \")\" is no file type (B, C, D, E, O)"},
      {&dlib(), dlib_record("#TYP", 35, "e"), "type \"e\" is no file type"},
      {&dlib(), dlib_record("#TYP", 35, std::string(1, '\0')), "type 0x00 is no file type"},
      {&dlib(), dlib_record("NAME$", 35, "X"), "type \"X\" is no field type (A, N, D, P)"},
      {&dlib(), dlib_record("NAME$", 36, "0X1"), "length holds other bytes than digits"},
      {&dlib(), dlib_record("NAME$", 41, "X"), "decimals holds other bytes than digits"},
      {&dlib(), dlib_record("NAME$", 29, "\xB3"), "sequence holds other bytes than digits"},
      {&dlib(), dlib_record("#LEN", 36, "12a45"), "reclen holds other bytes than digits"},
      {&dlib(), dlib_record("#LEN", 41, "XYZ"), ""}, /* the rest of "#LEN" is text */
      {&dlib(), dlib_record("#K03", 38, "1A2"), "part2 holds other bytes than digits"},
      {&dlib(), dlib_record("#K03", 62, "X"), "case \"X\" is no case flag (J, N)"},
      {&dlib(), dlib_record("#SEK", 35, "a"), "the number of secondary keys is no number"},
      {&dlib(), dlib_record("#SEK", 42, "x"), "the number of secondary keys is no number"},
      {&dlib(), dlib_record("NAME$", 42, "frei"), ""}, /* spare and remark are text */
      {&dlib(), dlib_record("#FOO", 35, ")"), ""},   /* a kind no reader knows is read by none */
      {&mlib, macro, ""},
      {&mlib, macro.substr(0, 32) + "00000012" + macro.substr(40), ""},
      {&mlib, macro.substr(0, 32) + "1234567X" + macro.substr(40), "first is neither eight digits nor blanks"},
      {&mlib, macro.substr(0, 32) + "   12345" + macro.substr(40), "first is neither eight digits nor blanks"},
      {library_def(kZOLMPRGM), std::string(231, '\x1e'), ""},
      {library_def(kZOLMHREP), std::string(67, ')'), ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.record);
    const std::string got = record_fault(*f.def, f.record);
    if (*f.fault == 0)
      EXPECT_EQ(got, "");
    else
      EXPECT_NE(got.find(f.fault), std::string::npos) << got;
  }
  EXPECT_NE(record_fault(dlib(), "kurz"), "") << "a record of another length";
}

/* A record is named by its key 1, bytes that show as nothing replaced. */
TEST(RecordCheck, ARecordIsNamedByItsKey) {
  EXPECT_EQ(record_name(dlib(), dlib_record("#TYP")), "KUNDEN #TYP");
  EXPECT_EQ(record_name(dlib(), dlib_record("A\x01\x1b" "B\x8e")), "KUNDEN A??B\x8e");
}
