/*
** The plug-in points after a program's start: every entry of every table
** holds a routine. A layer that forgot to fill an entry, or a registration
** that put a null in, shows here rather than at the key of a user that
** reaches it.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/channels.h"
#include "core/filescreen.h"
#include "core/registry.h"
#include "core/services.h"
#include "files/filetab.h"
#include "masks/screen.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/print.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "platform/user/textview.h"
#include "print/preview.h"
#include "testsupport/start.h"
#include "values/message.h"

namespace {

const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

/* The numbers of the entries of a table (a struct of routine pointers and
** names) that are null. */
template <typename Table>
std::vector<size_t> empty_entries(const Table& table) {
  using Routine = void (*)();
  static_assert(sizeof(Table) % sizeof(Routine) == 0, "a table holds routine pointers only");
  std::vector<size_t> out;
  for (size_t i = 0; i < sizeof(Table) / sizeof(Routine); ++i) {
    Routine r = nullptr;
    std::memcpy(&r, reinterpret_cast<const char*>(&table) + i * sizeof r, sizeof r);
    if (!r) out.push_back(i);
  }
  return out;
}

TEST(PluginPoints, NoEntryOfAnyTableIsEmptyAfterTheStart) {
  (void)kHeadless;
  zolm_test::programm_einmal_starten("/opt/zolm/maskentest");
  const std::vector<size_t> none;
  /* the run time's tables */
  EXPECT_EQ(empty_entries(zolm::file_services), none) << "file_services";
  EXPECT_EQ(empty_entries(zolm::print_services), none) << "print_services";
  EXPECT_EQ(empty_entries(zolm::graphics_services), none) << "graphics_services";
  EXPECT_EQ(empty_entries(zolm::mask_services), none) << "mask_services";
  EXPECT_EQ(empty_entries(zolm::file_screen), none) << "file_screen";
  EXPECT_TRUE(zolm::file_screen.fenster()) << "the file routines see the main window";
  EXPECT_EQ(empty_entries(zolm::message_screen), none) << "message_screen";
  EXPECT_EQ(empty_entries(zolm::print_screen), none) << "print_screen";
  EXPECT_EQ(empty_entries(zolm::menue_kuerzel), none) << "menue_kuerzel";
  EXPECT_EQ(empty_entries(zolm::ausgabe_beobachter), none) << "ausgabe_beobachter";
  EXPECT_EQ(empty_entries(zfile::server_client), none) << "server_client";
  EXPECT_EQ(empty_entries(zfile::server_box), none) << "server_box";
  EXPECT_EQ(empty_entries(zfile::odbc_family), none) << "odbc_family";
  EXPECT_EQ(empty_entries(zolm::druck::preview_search_window), none) << "preview_search_window";
  EXPECT_EQ(empty_entries(zolm::druck::preview_question), none) << "preview_question";
  /* the platform's */
  EXPECT_EQ(empty_entries(win::display::backend()), none) << "the display's back end";
  EXPECT_EQ(empty_entries(win::display::window_system), none) << "window_system";
  EXPECT_EQ(empty_entries(win::display::text_source), none) << "text_source";
  EXPECT_EQ(empty_entries(win::textview::hooks), none) << "textview::hooks";
  EXPECT_EQ(empty_entries(win::menu_tracker), none) << "menu_tracker";
  EXPECT_EQ(empty_entries(win::automation::dump_hooks), none) << "dump_hooks";
  EXPECT_EQ(empty_entries(win::print_dialogs), none) << "print_dialogs";
  EXPECT_EQ(empty_entries(win::printer_listing), none) << "printer_listing";
  EXPECT_NE(win::system_clipboard.publish, nullptr);
  EXPECT_NE(win::system_clipboard.fetch, nullptr);
}

/* The check itself: a table with a null entry is found. */
TEST(PluginPoints, ANullEntryIsFound) {
  zolm::PrintScreen s = zolm::print_screen_defaults();
  s.newline = nullptr;
  EXPECT_EQ(empty_entries(s), std::vector<size_t>{2});
}

}  // namespace
