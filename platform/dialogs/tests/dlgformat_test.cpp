/*
** Tests of dialog templates as bytes: a template and the library come
** back as they were written, and damaged bytes are refused whole.
*/
#include <gtest/gtest.h>

#include <string>

#include "platform/dlgformat.h"

using namespace win;

namespace {

DialogTemplate beispiel() {
  DialogTemplate t;
  t.title = "Kunde \xE4ndern";  // code page 1252
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.x = -3, t.y = 7, t.cx = 220, t.cy = 110;
  t.font = "Arial";
  t.point_size = 10;
  t.items.push_back({"Static", "&Name:", -1, SS_LEFT, 8, 10, 40, 8});
  t.items.push_back({"Edit", "", 101, ES_AUTOHSCROLL | WS_TABSTOP, 50, 8, 100, 12, WS_EX_CLIENTEDGE});
  t.items.push_back({"Button", "OK", 1, BS_DEFPUSHBUTTON | WS_TABSTOP, 160, 90, 50, 14});
  return t;
}

TEST(DialogFormat, ATemplateComesBackAsItWasWritten) {
  const std::string b = dialog_encode(beispiel());
  auto d = dialog_decode(b.data(), b.size());
  ASSERT_TRUE(d);
  const DialogTemplate& t = d->t;
  EXPECT_EQ(t.title, "Kunde \xE4ndern");
  EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION | DS_MODALFRAME);
  EXPECT_EQ(t.x, -3);
  EXPECT_EQ(t.y, 7);
  EXPECT_EQ(t.cx, 220);
  EXPECT_EQ(t.cy, 110);
  EXPECT_STREQ(t.font, "Arial");
  EXPECT_EQ(t.point_size, 10);
  ASSERT_EQ(t.items.size(), 3u);
  EXPECT_STREQ(t.items[0].cls, "Static");
  EXPECT_STREQ(t.items[0].text, "&Name:");
  EXPECT_EQ(t.items[0].id, -1);
  EXPECT_EQ(t.items[1].exstyle, WS_EX_CLIENTEDGE);
  EXPECT_EQ(t.items[1].style, ES_AUTOHSCROLL | WS_TABSTOP);
  EXPECT_EQ(t.items[2].x, 160);
  EXPECT_EQ(t.items[2].cy, 14);
  /* Written again, the bytes are the same. */
  EXPECT_EQ(dialog_encode(t), b);
}

TEST(DialogFormat, DamagedTemplatesAreRefused) {
  const std::string b = dialog_encode(beispiel());
  /* Every shortened form, and one byte too many. */
  for (size_t n = 0; n < b.size(); ++n) EXPECT_FALSE(dialog_decode(b.data(), n)) << n;
  EXPECT_FALSE(dialog_decode((b + "x").data(), b.size() + 1));
  struct Fall {
    const char* name;
    size_t stelle;
    std::string bytes;
  } faelle[] = {
      {"magic", 0, "ZDT2"},
      {"caption longer than the data", 29, "\xFF\x7F"},
      {"too many controls", 43, "\x01\x04"},
      {"zero byte in a text", 24, std::string(1, '\0')},
  };
  for (const Fall& f : faelle) {
    std::string d = b;
    d.replace(f.stelle, f.bytes.size(), f.bytes);
    EXPECT_FALSE(dialog_decode(d.data(), d.size())) << f.name;
  }
  EXPECT_FALSE(dialog_decode(nullptr, 10));
}

TEST(DialogFormat, TheLibraryFindsTemplatesByNameInAnyCase) {
  DialogTemplate leer;
  leer.title = "Leer";
  const std::string lib = dialog_library_encode({{"Kunde_4", dialog_encode(beispiel())}, {"KUNDE_5", dialog_encode(leer)}});
  DialogLibrary l;
  ASSERT_TRUE(dialog_library_decode(lib, &l));
  auto d4 = dialog_library_find(l, "KUNDE_4");
  ASSERT_TRUE(d4);
  EXPECT_EQ(d4->t.items.size(), 3u);
  auto d5 = dialog_library_find(l, "kunde_5");
  ASSERT_TRUE(d5);
  EXPECT_EQ(d5->t.title, "Leer");
  EXPECT_FALSE(dialog_library_find(l, "KUNDE_6"));
  /* Shortened, extended or with a record length past the end: refused. */
  for (size_t n = 0; n < lib.size(); ++n) EXPECT_FALSE(dialog_library_decode(lib.substr(0, n), &l)) << n;
  EXPECT_FALSE(dialog_library_decode(lib + "x", &l));
  std::string lang = lib;
  lang[8 + 4 + 2 + 7 + 3] = '\x7F';  // high byte of the first record's length
  EXPECT_FALSE(dialog_library_decode(lang, &l));
  /* A library whose record is damaged is read, the record is refused. */
  const std::string kaputt = dialog_library_encode({{"X_1", "ZDT1"}});
  ASSERT_TRUE(dialog_library_decode(kaputt, &l));
  EXPECT_FALSE(dialog_library_find(l, "X_1"));
}

}  // namespace
