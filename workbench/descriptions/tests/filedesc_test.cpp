/*
** File descriptions in ZOLMDLIB: record kinds, reading, saving.
*/
#include "workbench/descriptions/filedesc.h"

#include "workbench/descriptions/tests/descfixture.h"

using namespace zdesc;
using dtest::DescTest;

namespace {

// The sample that the tests save and then spoil or shorten. It has one field each of the types N,
// A, P and D, one of them without a remark, a primary key on field 1 and a secondary key on fields
// 2 and 1, and a long text of 68 characters, which takes two records of 35.
FileDescription kunden() {
  FileDescription d;
  d.file = "KUNDEN";
  d.file_type = 'E';
  d.text = "Kundenstamm";
  d.fields = {{"KDNR", 1, 'N', 6, 0, "Kundennummer"},
              {"NAME$", 2, 'A', 30, 0, "Name"},
              {"UMSATZ", 3, 'P', 11, 2, "Umsatz im Jahr"},
              {"DATUM", 4, 'D', 8, 0, ""}};
  KeyDesc k0, k1;
  k0.parts[0] = 1;
  k1.parts[0] = 2;
  k1.parts[1] = 1;
  k1.case_flag = 'J';
  d.keys = {k0, k1};
  d.long_text = "Alle Kunden mit Anschrift, Umsatz und dem Tag der ersten Bestellung.";
  return d;
}

// Steps through the whole library and keeps the records whose first 8 bytes are the file name
// padded with blanks. The name may have at most 8 characters, since the padding length is 8 minus
// its size.
std::vector<std::string> items_in_key1_order(int n, const std::string& file) {
  std::vector<std::string> items;
  std::string rec;
  for (Status st = lib_first(n, 1, &rec); st.ok(); st = lib_next(n, 1, &rec)) {
    if (rec.compare(0, 8, file + std::string(8 - file.size(), ' ')) != 0) continue;
    std::string item = rec.substr(8, 20);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    items.push_back(item);
  }
  return items;
}

// Whole records, not just their names, so that comparing two of these lists shows a change in a
// single byte.
std::vector<std::string> all_records(int n) {
  std::vector<std::string> recs;
  std::string rec;
  for (Status st = lib_first(n, 1, &rec); st.ok(); st = lib_next(n, 1, &rec)) recs.push_back(rec);
  return recs;
}

}  // namespace

// The count is stored as two separate characters, the units at offset 34 and the tens at offset
// 41, with a blank for the tens below ten: 12 gives '2' and '1', 9 gives '9' and a blank. 20 is
// the highest count; 21 and -1 are refused.
TEST(FileDescRecords, SecondaryKeyCountSplitsItsDigits) {
  struct Case {
    int count;
    char units, tens;
  } cases[] = {{0, '0', ' '}, {9, '9', ' '}, {10, '0', '1'}, {12, '2', '1'}, {20, '0', '2'}};
  for (const Case& c : cases) {
    std::string rec;
    ASSERT_TRUE(sek_record("KUNDEN", c.count, &rec)) << c.count;
    EXPECT_EQ(rec[34], c.units) << c.count;
    EXPECT_EQ(rec[41], c.tens) << c.count;
    EXPECT_EQ(parse_sek(rec), c.count);
  }
  std::string rec;
  EXPECT_FALSE(sek_record("KUNDEN", 21, &rec));
  EXPECT_FALSE(sek_record("KUNDEN", -1, &rec));
}

TEST(FileDescRecords, RecordLengthAndItsLimit) {
  // Type P takes half a byte for each digit and one half byte more, rounded up: 7 digits make 4
  // bytes, 8 make 5, and the 11 of UMSATZ make 6. Decimals are part of the length, so N 8 with 2
  // decimals stays at 8.
  EXPECT_EQ(field_bytes({"A", 1, 'P', 7, 0, ""}), 4);
  EXPECT_EQ(field_bytes({"A", 1, 'P', 8, 0, ""}), 5);
  EXPECT_EQ(field_bytes({"A", 1, 'N', 8, 2, ""}), 8);
  EXPECT_EQ(record_length(kunden().fields), 6 + 30 + 6 + 8);
  std::string rec;
  ASSERT_TRUE(len_record("KUNDEN", 32765, nullptr, &rec));
  EXPECT_EQ(rec.substr(35, 5), "32765");
  EXPECT_EQ(parse_len(rec), 32765);
  EXPECT_FALSE(len_record("KUNDEN", 32766, nullptr, &rec));
  /* the other fields of an earlier "#LEN" stay */
  std::string earlier = rec;
  // This copy was taken after the refused call and relies on rec still holding the full record of
  // the call before; replace throws when offset 61 lies beyond the end.
  earlier.replace(61, 5, "alter");
  ASSERT_TRUE(len_record("KUNDEN", 96, &earlier, &rec));
  EXPECT_EQ(rec.substr(35, 5), "00096");
  EXPECT_EQ(rec.substr(61, 5), "alter");
}

TEST(FileDescRecords, KeyAndLongDescriptionRecords) {
  KeyDesc k;
  k.parts[0] = 3;
  k.parts[1] = 12;
  k.case_flag = 'J';
  std::string rec;
  ASSERT_TRUE(key_record("KUNDEN", 12, k, &rec));
  EXPECT_EQ(rec.substr(8, 20), "#K12" + std::string(16, ' '));
  EXPECT_EQ(rec.substr(28, 6), "000000");
  // Nine field numbers of three digits each: 3 and 12 become 003 and 012, and the seven unused
  // parts are 000.
  EXPECT_EQ(rec.substr(34, 27), "003012000000000000000000000");
  EXPECT_EQ(rec[61], 'J');
  EXPECT_EQ(rec.substr(62), std::string(34, ' '));
  EXPECT_EQ(key_number("#K12"), 12);
  // Key numbers end at 20, so a name with a higher number is not taken for a key record at all.
  EXPECT_EQ(key_number("#K21"), -1);
  KeyDesc back = parse_key_record(rec);
  EXPECT_EQ(back.parts[1], 12);
  EXPECT_EQ(back.case_flag, 'J');
  ASSERT_TRUE(key_record("KUNDEN", 5, k, &rec));
  EXPECT_EQ(rec.substr(8, 4), "#K05");
  EXPECT_FALSE(key_record("KUNDEN", 21, k, &rec));

  // Each slice holds 35 characters from offset 61 to the record's end at 96. 36 characters
  // therefore need a second record, which is filled up with blanks, while a text of blanks alone
  // gives none.
  std::vector<std::string> slices = beschr_records("KUNDEN", std::string(35, 'x') + "y");
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_EQ(slices[0].substr(8, 12), "#BESCHR00001");
  EXPECT_EQ(slices[0].substr(61), std::string(35, 'x'));
  EXPECT_EQ(slices[1].substr(8, 12), "#BESCHR00002");
  EXPECT_EQ(slices[1].substr(61), "y" + std::string(34, ' '));
  EXPECT_TRUE(beschr_records("KUNDEN", "   ").empty());
}

// The limits lie between the two lists: 20 characters pass and 21 fail, '$' is accepted at the end
// but not inside, and lower case, blanks and the code page 850 umlaut are refused.
TEST(FileDescRecords, FieldNameRule) {
  for (const char* ok : {"KDNR", "NAME$", "A.B.C", "X1", "ABCDEFGHIJKLMNOPQRST"})
    EXPECT_TRUE(valid_field_name(ok)) << ok;
  for (const char* bad : {"", "kdnr", "NA$ME", "A B", "ABCDEFGHIJKLMNOPQRSTU", "\x8e"})
    EXPECT_FALSE(valid_field_name(bad)) << bad;
}

TEST_F(DescTest, DescriptionIsSavedAndReadBack) {
  ASSERT_TRUE(lib_open(1, *library_def(kZOLMDLIB), dir).ok());
  FileDescription d = kunden();
  ASSERT_TRUE(save_description(1, d).ok());
  FileDescription r;
  ASSERT_TRUE(read_description(1, "KUNDEN", &r).ok());
  EXPECT_TRUE(r.has_typ && r.has_len && r.has_sek);
  EXPECT_EQ(r.file_type, 'E');
  EXPECT_EQ(r.text, "Kundenstamm");
  // The sample sets neither this length nor the number of secondary keys. The save derives them: 6
  // + 30 + 6 + 8 = 50 from the fields, and 1 from two keys less the primary one.
  EXPECT_EQ(r.reclen, 50);
  EXPECT_EQ(r.secondary, 1);
  ASSERT_EQ(r.fields.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r.fields[i].name, d.fields[i].name);
    EXPECT_EQ(r.fields[i].sequence, d.fields[i].sequence);
    EXPECT_EQ(r.fields[i].type, d.fields[i].type);
    EXPECT_EQ(r.fields[i].length, d.fields[i].length);
    EXPECT_EQ(r.fields[i].decimals, d.fields[i].decimals);
    EXPECT_EQ(r.fields[i].text, d.fields[i].text);
  }
  ASSERT_EQ(r.keys.size(), 2u);
  EXPECT_EQ(r.keys[1].parts[0], 2);
  EXPECT_EQ(r.keys[1].parts[1], 1);
  EXPECT_EQ(r.keys[1].case_flag, 'J');
  EXPECT_EQ(r.long_text, d.long_text);
  FileDescription none;
  EXPECT_TRUE(read_description(1, "ARTIKEL", &none).missing());
  /* kind records first: long description, keys, #LEN, #SEK, #TYP; then the
  ** fields by name */
  EXPECT_EQ(items_in_key1_order(1, "KUNDEN"),
            (std::vector<std::string>{"#BESCHR00001", "#BESCHR00002", "#K00", "#K01", "#LEN", "#SEK", "#TYP", "DATUM",
                                      "KDNR", "NAME$", "UMSATZ"}));
}

TEST_F(DescTest, SavingAShorterDescriptionRemovesWhatItNoLongerHas) {
  ASSERT_TRUE(lib_open(1, *library_def(kZOLMDLIB), dir).ok());
  ASSERT_TRUE(save_description(1, kunden()).ok());
  FileDescription d = kunden();
  d.fields.resize(2);
  d.keys.resize(1);
  d.long_text = "Kurz";
  // Writing the new records is not enough here: the second long text slice, #K01, DATUM and UMSATZ
  // have no successor that would replace them, so the save has to delete them.
  ASSERT_TRUE(save_description(1, d).ok());
  EXPECT_EQ(items_in_key1_order(1, "KUNDEN"),
            (std::vector<std::string>{"#BESCHR00001", "#K00", "#LEN", "#SEK", "#TYP", "KDNR", "NAME$"}));
  FileDescription r;
  ASSERT_TRUE(read_description(1, "KUNDEN", &r).ok());
  EXPECT_EQ(r.reclen, 36);
  EXPECT_EQ(r.secondary, 0);
}

/* A value that cannot be stored refuses the save before anything is
** written: the stored description stays whole. */
TEST_F(DescTest, RefusedSaveChangesNothing) {
  ASSERT_TRUE(lib_open(1, *library_def(kZOLMDLIB), dir).ok());
  ASSERT_TRUE(save_description(1, kunden()).ok());
  std::vector<std::string> before = all_records(1);
  struct Bad {
    const char* what;
    void (*spoil)(FileDescription&);
  } cases[] = {
      {"record length above 32765",
       [](FileDescription& d) {
         // 33 fields of 999 bytes add 32967 to the sample's 50, which gives 33017; 32 of them
         // would still fit with 32018.
         for (int i = 0; i < 33; ++i) d.fields.push_back({"F" + std::to_string(i), 5 + i, 'A', 999, 0, ""});
       }},
      {"21 secondary keys", [](FileDescription& d) { d.keys.resize(22); }},
      {"field length of four digits", [](FileDescription& d) { d.fields[0].length = 1000; }},
      {"remark longer than 35", [](FileDescription& d) { d.fields[1].text = std::string(36, 'x'); }},
  };
  for (const Bad& b : cases) {
    FileDescription d = kunden();
    // The new text differs from the stored one, so a save that wrote something before it was
    // refused would show up in the comparison.
    d.text = "geaendert";
    b.spoil(d);
    Status st = save_description(1, d);
    EXPECT_FALSE(st.ok()) << b.what;
    EXPECT_EQ(all_records(1), before) << b.what;
  }
}

/* A description is saved before its keys exist (the editor's keys name
** stored fields): "#SEK" 0 and no key record. A write that fails half-way
** takes back what was written: the stored description stays whole. */
TEST_F(DescTest, SaveWithoutKeysAndFailureHalfWay) {
  ASSERT_TRUE(lib_open(1, *library_def(kZOLMDLIB), dir).ok());
  FileDescription d = kunden();
  d.keys.clear();
  ASSERT_TRUE(save_description(1, d).ok());
  FileDescription r;
  ASSERT_TRUE(read_description(1, "KUNDEN", &r).ok());
  EXPECT_TRUE(r.keys.empty());
  // Without keys the count must be 0 and not the number of keys less one: sek_record refuses -1.
  EXPECT_TRUE(r.has_sek);
  EXPECT_EQ(r.secondary, 0);

  ASSERT_TRUE(save_description(1, kunden()).ok());
  const std::vector<std::string> before = all_records(1);
  // The failure comes at different depths of the save. The changed description consists of nine
  // records (two slices, two keys, #LEN, #SEK, #TYP, two fields) and no longer has NAME$, UMSATZ
  // and DATUM, so a save left half done would mix both versions.
  for (int after : {0, 3, 7}) {
    FileDescription changed = kunden();
    changed.text = "geaendert";
    changed.fields.resize(1);
    changed.fields.push_back({"NEU", 2, 'N', 4, 0, ""});
    save_fail_after(after);
    const Status st = save_description(1, changed);
    // Switched off directly after the save, before the checks, so that the forced failure does not
    // reach a later save.
    save_fail_after(-1);
    EXPECT_EQ(st.a, 1097) << after;
    EXPECT_EQ(all_records(1), before) << after;
  }
}
