/*
** Built-in functions that draw, show and print pictures, measure and print
** text, ask the printer and the sound devices, and talk to other programs
** and machines (DDE, mail, OLE, telephony, FTP, sockets of the Java
** client and server):
**
**   N = GR_LINE(1, 1, 5, 5, 0, 1, 0, 0)   __gr_line((double)(1),...,(int)(0))
**   N = DDE_CLIENT_EXECUTE(A$, B$, C$)    ddecl_execute(h_1,h_2,h_3)
**
** Every function is a row of the table below, read by the form reader of
** builtins.cpp. Trailing numbers that only the Java run time takes are
** read on C targets too and cut away again (%_), so that every error is
** found on every target. The DDE functions exist on Windows targets, the
** OLE functions and TAPI_REQUEST on 32-bit Windows targets only.
*/
#include "workbench/macrocomp/builtins.h"

namespace mc {

namespace {

// Four numbers, each turned into a double. The macro is a plain string literal, so the compiler
// pastes it into the literals before and after it, and one row can use it in both its C and its
// Java form. The parentheses around each %n make the cast cover the whole argument: for 1/2 the
// row yields (double)(1/2), where without them the cast would reach only the 1. There is no comma
// at either end, so a row that puts something next to it must write that comma itself, as in
// "(int)(%n)," D4. A change here changes the argument list of each row that uses it.
#define D4 "(double)(%n),(double)(%n),(double)(%n),(double)(%n)"
// Three numbers cast to int, again without outer commas. GR_LINE(1, 1, 5, 5, 0, 1, 0, 0) takes 1,
// 1, 5, 5 through D4, then 0, 1, 0 through this macro and the last 0 through the (int)(%n) written
// in the row; the Java form puts syncKey,this in front and ends in ,-1 when no ninth number is
// given. The gradient row uses the macro twice in a row for six numbers. Rows 291 and 292 name the
// same Java method with three and four ints, so the number of arguments alone tells the two calls
// apart.
#define I3 "(int)(%n),(int)(%n),(int)(%n)"
// Six strings in a row, with no cast. The FTP get and put rows consist of nothing else, while the
// file info row adds three ints behind them. The __gr_graphic row continues with five more strings
// and an optional twelfth: when that one is left out, pnull takes its place, so the called
// function gets the same number of arguments either way. Row 181 relies on this in both forms, so
// a string added here would shift the later arguments of both.
#define S6 "%s,%s,%s,%s,%s,%s"

// Each row holds a number, the C form, the Java form, the targets and two more settings. A null
// form goes with a target set that excludes that language, so widening the targets means adding
// the form too. Rows are grouped by topic, not sorted by number. Between %[ and %] stands the text
// for a given optional argument, after %| the text for a missing one; both branches must close the
// open parentheses. Row 82 with 5 as its second argument and no third gives (int)(5),(double) 1).
// Row 67 in C ends in ,(double)0,(double)0) with one argument, in ,(double)(2),(double)(3)) with 2
// and 3 added; Java then also appends ,-1).
const Funktion kZeilen[] = {
    /* pictures */
    {66, "__load_picture(" D4 ",(int)(%n),(int)(%n),%P%[%_%_)%|)%]",
     "zolmmain.__load_picture(this," D4 ",(int)(%n),(int)(%n),%P%[,(int)(%n),(int)(%n))%|,-1,0)%]", kWJ, "0", kKeine},
    {67, "__remove_picture(%s%[,(double)(%n),(double)(%n)%[%_)%|)%]%|,(double)0,(double)0)%]",
     "zolmmain.__remove_picture(%s%[,(double)(%n),(double)(%n)%[,(int)(%n))%|,-1)%]%|,(double)0,(double)0,-1)%]", kWJ,
     "0", kKeine},
    {111, "__lprint_picture(" D4 ",(int)(%n),%P)", "zolmmain.__lprint_picture(" D4 ",(int)(%n),%P)", kWJ, "0",
     kKeine},
    {112, "__show_lprecorder_file(%s%[,(int)(%n))%|,1)%]", "zolmmain.__show_lprecorder_file(1,%s%[,(int)(%n))%|,1)%]",
     kWJ, "0", kKeine},
    {113, "__lprint_lprecorder_file(%s)", "zolmmain.__show_lprecorder_file(0,%s,0)", kWJ, nullptr, kKeine},
    {166, "__gr_get_bitmapsize(%s,%&%V13,%&%V13%[%_)%|)%]",
     "zolmmain.__gr_get_bitmapsize(this,%s,%&%V13,%&%V13%[,(int)(%n))%|,0)%]", kWJ, nullptr, kKeine},
    {174, "__move_picture(%s,(double)(%n),(double)(%n)%[,(double)(%n),(double)(%n)%[%_)%|)%]%|,(double)0,(double)0)%]",
     "zolmmain.__move_picture(%s,(double)(%n),(double)(%n)%[,(double)(%n),(double)(%n)%[,(int)(%n))%|,-1)%]"
     "%|,(double)0,(double)0,-1)%]",
     kWJ, nullptr, kKeine},
    {178, "(%s,%s,%n,%n,%n)", nullptr, kKeins, nullptr, kKeine},
    {247, nullptr, "__lprint_to_image(%s)", kJ, nullptr, kKeine},
    {250, nullptr, "zolmmain.__substitute_image(%s,%s)", kJ, nullptr, kKeine},
    {318, "__play_pictures((int)(%n),(int)(%n)," D4 ",(int)(%n),%L%[%_%_)%|)%]",
     "zolmmain.__play_pictures((int)(%n),(int)(%n)," D4 ",(int)(%n),%L%[,(int)(%n),(int)(%n))%|,-1,0)%]", kWJ,
     nullptr, kKeine},
    /* figures in the window and on the printer */
    {136, "__gr_fillrect(" D4 "," I3 "%[%_)%|)%]", "zolmmain.__gr_fillrect(syncKey,this," D4 "," I3 "%[,(int)(%n))%|,-1)%]",
     kWJ, nullptr, kKeine},
    {137, "__gr_line(" D4 "," I3 ",(int)(%n)%[%_)%|)%]",
     "zolmmain.__gr_line(syncKey,this," D4 "," I3 ",(int)(%n)%[,(int)(%n))%|,-1)%]", kWJ, nullptr, kKeine},
    {226, "__gr_circle(" D4 "," I3 ",(int)(%n)%[%_)%|)%]",
     "zolmmain.__gr_circle(syncKey,this," D4 "," I3 ",(int)(%n)%[,(int)(%n))%|,-1)%]", kWJ, nullptr, kKeine},
    {242, "__gr_fillrect_gradient(" D4 "," I3 "," I3 ",(int)(%n)%[%_)%|)%]",
     "zolmmain.__gr_fillrect_gradient(syncKey,this," D4 "," I3 "," I3 ",(int)(%n)%[,(int)(%n))%|,-1)%]", kWJ, nullptr,
     kKeine},
    {139, "__gr_lpline((int)(%n)," D4 "," I3 ",(int)(%n))", "zolmmain.__gr_lpline((int)(%n)," D4 "," I3 ",(int)(%n))",
     kWJ, nullptr, kKeine},
    {232, "__gr_lpcircle((int)(%n)," D4 "," I3 ",(int)(%n))",
     "zolmmain.__gr_lpcircle((int)(%n)," D4 "," I3 ",(int)(%n))", kWJ, nullptr, kKeine},
    {120, "__gr_lpfillrect((int)(%n)," D4 "," I3 ")", "zolmmain.__gr_lpfillrect((int)(%n)," D4 "," I3 ")", kWJ,
     nullptr, kKeine},
    {319, "__gr_lppolygon((int)(%n),%s," I3 ",(int)(%n),(int)(%n))",
     "zolmmain.__gr_lppolygon((int)(%n),%s," I3 ",(int)(%n),(int)(%n))", kWJ, nullptr, kKeine},
    {321, "__gr_polygon(%s," I3 ",(int)(%n),(int)(%n)%[%_)%|)%]",
     "zolmmain.__gr_polygon(syncKey,this,%s," I3 ",(int)(%n),(int)(%n)%[,(int)(%n))%|,-1)%]", kWJ, nullptr, kKeine},
    {181, "__gr_graphic(%s,(int)(%n)," D4 "," S6 ",%s,%s,%s,%s,%s%[,%s)%|,pnull)%]",
     "zolmmain.__gr_graphic(%s,(int)(%n)," D4 "," S6 ",%s,%s,%s,%s,%s%[,%s)%|,pnull)%]", kWJ, nullptr, kKeine},
    {186, "__gr_remove_graphic((double)(%n),(double)(%n))", "zolmmain.__gr_remove_graphic((double)(%n),(double)(%n))",
     kWJ, nullptr, kKeine},
    /* text on the printer */
    {82, "__gr_len(%s->p,(int)(%n%[),(double)(%n))%|),(double) 1)%]",
     "zolmmain.__gr_len(%s,(int)(%n%[),(double)(%n))%|),(double) 1)%]", kAlle, nullptr, kKeine},
    {143, "__gr_lplen((int)(%n),%s->p,(int)(%n),(int)(%n),(int)(%[%n%|0%]))",
     "zolmmain.__gr_lplen(zolmmain.zolmPrintJob.dpi_x,zolmmain.zolmPrintJob.pixel_pro_spalte,zolmmain.zo_lpfontname,"
     "zolmmain.zo_lpgrid_spalten,(int)(%n),%s,(int)(%n),(int)(%n),(double)(%[%n%|0%]))",
     kAlle, nullptr, kKeine},
    {109, "__win_pageheight((int)(%n))", "zolmmain.zolmPrintJob.getPageHeight((int)(%n))", kWJ, nullptr, kKeine},
    {110, "__win_pagewidth((int)(%n))", "zolmmain.zolmPrintJob.getPageWidth((int)(%n))", kWJ, nullptr, kKeine},
    {303, nullptr, "zolmmain.__get_styledtext_from_file((int)(%n),%s)", kJ, nullptr, kT},
    {304, nullptr, "zolmmain.__get_styledtext_lprintlength(" I3 "," D4 ",(double)(%n),%s)", kJ, nullptr, kKeine},
    {307, nullptr, "zolmmain.__lprint_styledtext((int)(%n)," D4 ",(double)(%n),%s)", kJ, nullptr, kKeine},
    /* the printer and the sound devices */
    {117, "__gr_lppaperboxnames()", "zolmmain.__gr_lppaperboxnames()", kWJ, nullptr, kT},
    {118, "__gr_lppaperboxnumber(%s)", "zolmmain.__gr_lppaperboxnumber(%s)", kWJ, nullptr, kKeine},
    {144, "__gr_lpdevicename()", "zolmmain.__gr_lpdevicename()", kWJ, nullptr, kT},
    {145, "__gr_lpqueuestatus(%s,%&%v13)", nullptr, kW32, nullptr, kT},
    {184, "__gr_get_fontnames((int)(%n),(int)(%n),%s)", "zolmmain.__gr_get_fontnames((int)(%n),(int)(%n),%s)", kWJ,
     nullptr, kT},
    {223, "__gr_get_printernames(%s)", "zolmmain.__gr_get_printernames(%s)", kWJ, nullptr, kT},
    {225, "__get_lpcolor()", "zolmmain.__get_lpcolor()", kWJ, nullptr, kKeine},
    {138, "__gr_playsound(%s,(int)(%n),(int)(%n))", "zolmmain.__gr_playsound(%s,(int)(%n),(int)(%n))", kWJ, nullptr,
     kKeine},
    {161, "__gr_mci_send(%s,%&%v13)", nullptr, kW, nullptr, kKeine},
    {162, "__gr_mci_get_error((long)(%n))", nullptr, kW, nullptr, kKeine},
    /* DDE */
    {68, "ddecl_execute(%s,%s,%s)", nullptr, kW, nullptr, kKeine},
    {69, "ddecl_poke(%s,%s,%s,%s)", nullptr, kW, nullptr, kKeine},
    {70, "ddecl_hole_req_item(%s,%s,%s,%V1,%M)", nullptr, kW, nullptr, kKeine},
    {71, "ddecl_anmeld_adv(%s,%s,%s,%V1,%M)", nullptr, kW, nullptr, kKeine},
    {72, "ddecl_stop_adv(%s,%s,%s)", nullptr, kW, nullptr, kKeine},
    {73, "ddese_anmeld_item_adv(%s,%s,%s)", nullptr, kW, nullptr, kKeine},
    {74, "ddese_liefere_item_adv(%s,%s,%s,%s)", nullptr, kW, nullptr, kKeine},
    {75, "ddese_stop(%s,%s)", nullptr, kW, nullptr, kKeine},
    {76, "ddese_anmeld_execute(%s,%s,%v1,%M)", nullptr, kW, nullptr, kKeine},
    {77, "ddese_anmeld_poke(%s,%s,%v1,%M)", nullptr, kW, nullptr, kKeine},
    {78, "ddese_anmeld_item_req(%s,%s,%V1,%M)", nullptr, kW, nullptr, kKeine},
    {79, "ddese_anmeld_service(%s)", nullptr, kW, nullptr, kKeine},
    {80, "ddecl_connect(%s,%s)", nullptr, kW, nullptr, kKeine},
    {81, "ddecl_hole_req_item_sync(%s,%s,%s,%V1,(int)(%n))", nullptr, kW, nullptr, kKeine},
    /* mail */
    {179, "__mapi_send_mail((int)(%n),%s,%s,%s,%s,%s%[,(int)(%n%[),%s,%s,%s)%|),pnull,pnull,pnull)%]%|,0,pnull,pnull,pnull)%]",
     "zolmmain.__send_mail((int)(%n),%s,%s,%s,%s,%s%[,(int)(%n%[),%s,%s,%s)%|),pnull,pnull,pnull)%]"
     "%|,0,pnull,pnull,pnull)%]",
     kWJ, nullptr, kKeine},
    {191, "__mapi_logon((int)(%n),%s)", nullptr, kW, nullptr, kKeine},
    {192, "__mapi_logoff()", nullptr, kW, nullptr, kKeine},
    {193, "__mapi_read_mail(%v1,%v1,%v1,%v1,%v1,%v1,%v1,%s,(int)(%n),(int)(%n))", nullptr, kW, nullptr, kKeine},
    /* the database server */
    {194, "__connection_server(%s,%s,%s)", "zolmmain.__connection_server(%s,%s,%s)", kW32J, nullptr, kKeine},
    {199, "__kill_user_on_server(%s,%s,%s,(int)(%n),%s)", "zolmmain.__kill_user_on_server(%s,%s,%s,(int)(%n),%s)",
     kW32J, nullptr, kKeine},
    /* OLE automation, telephony, dial-up */
    {211, "__ole_initialize()", nullptr, kW32, nullptr, kKeine},
    {212, "__ole_uninitialize()", nullptr, kW32, nullptr, kKeine},
    {213, "__ole_createobject(%s,%&%v13)", nullptr, kW32, nullptr, kKeine},
    {214, "__ole_invoke(1,%n,%s,%s%+,0)", nullptr, kW32, nullptr, kKeine},
    {215, "__ole_invoke(2,%n,%s,%s%+,0)", nullptr, kW32, nullptr, kKeine},
    {216, "__ole_invoke(3,%n,%s,%s%+,0)", nullptr, kW32, nullptr, kKeine},
    {219, "__tapi(%s%[,%s%[,%s%[,%s)%|,pnull)%]%|,pnull,pnull)%]%|,pnull,pnull,pnull)%]", nullptr, kW32, nullptr,
     kKeine},
    {238, "__internet_dial((int)(%n),%s)", nullptr, kW32, nullptr, kKeine},
    {239, "__get_internet_connection()", nullptr, kW32, nullptr, kT},
    {240, "__internet_hangup(%(%))", nullptr, kW32, nullptr, kKeine},
    /* FTP */
    {295, "__ftp_getfile(" S6 ")", "zolmmain.__ftp_getfile(" S6 ")", kWJ, nullptr, kKeine},
    {296, "__ftp_putfile(" S6 ")", "zolmmain.__ftp_putfile(" S6 ")", kWJ, nullptr, kKeine},
    {308, "__ftp_deletefile(%s,%s,%s,%s)", "zolmmain.__ftp_deletefile(%s,%s,%s,%s)", kWJ, nullptr, kKeine},
    {309, "__ftp_getfileinfo(" S6 "," I3 ")", "zolmmain.__ftp_getfileinfo(" S6 "," I3 ")", kAlle, nullptr, kT},
    /* the Java client and server */
    {245, nullptr, "__show_document(%s,%s)", kJ, nullptr, kKeine},
    {246, nullptr, "__getcodebase()", kJ, nullptr, kKeine},
    {260, nullptr, "zolmmain.__get_property(1,%s)", kJ, nullptr, kT},
    {261, nullptr, "zolmmain.__get_property(2,%s)", kJ, nullptr, kT},
    {265, nullptr, "zolmmain.__server_socket(zolmSubProg.id,(int)(%n),(int)(%n),%m)", kJ, nullptr, kKeine},
    {266, nullptr, "zolmmain.__client_socket(%s,(int)(%n),(int)(%n))", kJ, nullptr, kKeine},
    {267, nullptr, "zolmmain.__server_socket_read((int)(%n),(int)(%n))", kJ, nullptr, kT},
    {268, nullptr, "zolmmain.__server_socket_write((int)(%n),%s)", kJ, nullptr, kKeine},
    {269, nullptr, "zolmmain.__close_socket((int)(%n))", kJ, nullptr, kKeine},
    {270, nullptr, "zolmmain.__client_socket_read((int)(%n),(int)(%n))", kJ, nullptr, kT},
    {271, nullptr, "zolmmain.__client_socket_write((int)(%n),%s)", kJ, nullptr, kKeine},
    {272, nullptr, "zolmmain.__server_socket_set_timeout((int)(%n),(int)(%n))", kJ, nullptr, kKeine},
    {273, nullptr, "zolmmain.__client_socket_set_timeout((int)(%n),(int)(%n))", kJ, nullptr, kKeine},
    {274, nullptr, "zolmmain.__get_file_from_client(%s,(int)(%n))", kJ, nullptr, kT},
    {277, nullptr, "zolmmain.__copy_file_to_client(%s,%s)", kJ, nullptr, kKeine},
    {278, nullptr, "zolmmain.__send_message(%s,%s,%s,%s,%s)", k2T, nullptr, kKeine},
    {279, nullptr, "zolmmain.__get_userlist_2t()", k2T, nullptr, kT},
    {291, nullptr, "zolmmain.__set_synchronized(" I3 ")", kJ, nullptr, kKeine},
    {292, nullptr, "zolmmain.__set_synchronized(" I3 ",(int)(%n))", kJ, nullptr, kKeine},
};

#undef D4
#undef I3
#undef S6

}  // namespace

// This is the way out of the file for the table, since kZeilen sits in an unnamed namespace and
// cannot be named elsewhere. The row count is the size of the array divided by the size of one
// row, worked out at compile time, so a new row is counted without any change here. That works
// only because the array itself is visible at this point; applied to a pointer the division would
// give a wrong count. The family keeps a pointer to the rows, not a copy, which holds because the
// array lives as long as the program. Being const, the object has external linkage only if it was
// declared extern beforehand.
const Familie kGrafikfunktionen = {kZeilen, sizeof kZeilen / sizeof kZeilen[0], nullptr, nullptr, 0};

}  // namespace mc
