/* Stub of the Java run-time object zolmmain: the members that generated
** macros call, with the argument types of the compiler's Java forms. Only
** for compiling generated code in the tests; nothing here runs. */
class ZolmMain {
  String thilf_macro;
  Object ok_sync = new Object();
  int ok1;
  void __thilf(int zeile, int code) {}
  int __prf(int zeile, String name, int dim, int laenge, String macro, int index) { return index; }
  double __zoround(int d, double x) { return x; }
  String __midz(String s, int pos, int n, String x) { return s; }
  String __stl(int laenge, double x) { return ""; }
  String __dtoa(int laenge, int nachkomma, double x) { return ""; }
  int __atoi(String s) { return 0; }
  double __atodVal(String s) { return 0; }
  String __str(int flag, double x) { return ""; }
  String __left(String s, int n) { return s; }
  double __val(String s) { return 0; }
  long __datadd(int modus, long a, long b) { return a; }
  /* built-in CALL functions */
  ZolmChooseColorRetcode __choosecolor(String titel, int r, int g, int b) { return null; }
  ZolmChooseFontRetcode __choosefont(int modus, String name, String stil, int groesse) { return null; }
  ZolmObject __openfile(boolean neu, String t, String f, String o, String d, String e, int a, int b, String s, int c, int d2) { return null; }
  ZolmObject __openfile_client(boolean neu, String t, String f, String o, String d, String e, int a, int b, String s, int c, int d2) { return null; }
  ZolmRetcode __opencomm(String port, String einst, int ein, int aus) { return null; }
  ZolmRetcode __readcomm(int port, int n) { return null; }
  ZolmRetcode __writecomm(int port, String daten) { return null; }
  ZolmRetcode __closecomm(int port) { return null; }
  String __getprofilestring(String datei, String abschnitt, String schluessel) { return ""; }
  void __writeprofilestring(String datei, String abschnitt, String schluessel, String wert) {}
  ZolmBildschirm __getScreenSize() { return null; }
  String __getSystemDir() { return ""; }
  int __callPrintDialog(int h, String auftrag) { return h; }
  void startKonfigurationsMaske() {}
  /* built-in functions */
  int __asc(String s) { return 0; }
  String __chr(int n) { return ""; }
  String __hex(long n) { return ""; }
  String __oct(long n) { return ""; }
  int __inst(int start, String s, String t) { return 0; }
  String __right(String s, int n) { return s; }
  String __mid(String s, int pos, int n) { return s; }
  String __stri(int n, String s) { return s; }
  String __upper(String s) { return s; }
  String __lower(String s) { return s; }
  int __isspace(String s) { return 0; }
  String __strnum(double x, int laenge, int nachkomma, String punkt, String trenner, int minus, int blank) { return ""; }
  String __strval(int art, String s) { return s; }
  String __ansi_to_oem(String s) { return s; }
  String __oem_to_ansi(String s) { return s; }
  String __unicode_to_oem(String s) { return s; }
  String __oem_to_unicode(String s) { return s; }
  double __fix(double x) { return x; }
  double __sgn(double x) { return x; }
  double __rnd() { return 0; }
  int __bit_and(int a, int b) { return a & b; }
  int __bit_or(int a, int b) { return a | b; }
  int __bit_xor(int a, int b) { return a ^ b; }
  int __bit_cmp(int a) { return ~a; }
  long __numdate(String s) { return 0; }
  String __strdate(int datum, int art) { return ""; }
  int __dayOfWeek(int datum) { return 0; }
  int __weekOfYear(int datum) { return 0; }
  int __date_easter_sunday(int jahr) { return 0; }
  int __get_ddmmyy(int teil, int datum) { return 0; }
  int __eof(int kanal) { return 0; }
  String __ink() { return ""; }
  String __cinp(int n, int kanal) { return ""; }
  int __ready(int n) { return 0; }
  String __getenv(String name) { return ""; }
  int __putenv(String s) { return 0; }
  String __get_clipboard(int art) { return ""; }
  int __put_clipboard(int art, String s) { return 0; }
  int __mouse_status() { return 0; }
  int __get_keystate() { return 0; }
  String __get_username() { return ""; }
  String __get_fileinfo(String ordner, String muster, String trenner, int a, int b, int c) { return ""; }
  long __get_processtime() { return 0; }
  String __getpath() { return ""; }
  int __zoconfig_enable(int wert, String name) { return 0; }
  String __tempnam() { return ""; }
  int __get_data(String name) { return 0; }
  long __get_idletime() { return 0; }
  String __get_lookandfeels() { return ""; }
  String __get_data_string(String name) { return ""; }
  String __get_current_lookandfeel() { return ""; }
  String __get_computername() { return ""; }
  String __get_locale() { return ""; }
  void __printcmd(int art, String s) {}
  int __field(int kanal, int laenge, int variable, Object programm) { return 0; }
  int __get(int kanal, long satz) { return 0; }
  int __put(int kanal, long satz) { return 0; }
  int __zoclose(int kanal) { return 0; }
  int __buffer(int zahl) { return 0; }
  String __cget() { return ""; }
  String __time() { return ""; }
  void okMap_put() {}
  int okMap_getOk1() { return 0; }
  void __einrueck(int n) {}
  void client_var_setzen(int n, int wert) {}
  /* channels */
  int __zoopen(int kanal, String name, String modus, long satzlaenge) { return 0; }
  String __linp(int kanal) { return ""; }
  String __ainp(int kanal) { return ""; }
  double __ninp(int kanal) { return 0; }
  void __pra(int syncKey, Object programm, int fenster, int kanal, String bild, int posten, String s, String trenner) {}
  void __prl(int syncKey, Object programm, int fenster, int kanal, String bild, int posten, long x, String trenner) {}
  void __prn(int syncKey, Object programm, int fenster, int kanal, String bild, int posten, double x, String trenner) {}
  String __lset(String ziel, String s) { return s; }
  String __rset(String ziel, String s) { return s; }
  /* screen, cursor and fields */
  int wy, wx, e_fenr;
  void __bell() {}
  void __gr_cursor(int syncKey, Object programm, double zeile, double spalte, int n, int art) {}
  void __mouse_cursor(double zeile, double spalte) {}
  void __move_window(double zeile, double spalte, double hoehe, double breite) {}
  void __gr_set_scrollrange(String programm, int maske, int feld, int a, int b, int c) {}
  ZolmDruck zolmPrintJob = new ZolmDruck();
  /* CALL and its neighbours */
  int displayAll, nodisplay, meldz, zo_rep_lg, locksec;
  void __cls(int syncKey, Object programm, int n) {}
  void __randomize() {}
  void __clear() {}
  void __wclose(Object programm) {}
  void __wclear() {}
  void __setcol(int n) {}
  void __setColor(int syncKey, Object programm, int n, int vg, int hg) {}
  void __iconhelpfontname(String name, int hoehe) {}
  /* conditions and loops */
  boolean __vgl(String a, int op, String b) { return false; }
  int __for(double x, double limit, double step) { return 0; }
  /* options */
  void __setSwitch(int syncKey, Object programm, int nummer, int wert) {}
  void __icons_enab(int slot, int wert) {}
  void __readlock(int datei, int wert) {}
  int[] zo_enab = new int[20];
  int end_fl, readlock_fl, tr_hori_fl, tr_verti_fl, back_fl, home_fl, write_fl, cr_fl, ret_fl, ret_fl_num,
      stv_fl, lock_fl, no_fl, clear_fl, conv_fl, blink_fl, fscr_fl, chain_fl, shad_fl, bell_fl, prchk_fl, cls_fl,
      autoreorg_fl, reorg_abfrage, restore_fl, char_fl, tab_fl, button_fl, gr_men_esc, rotate_fl, opencl_fl,
      scroffcl_fl, seldouble_fl, fieldmess_fl, fieldmark_fl, numright_fl, mainmess_fl, longjmp_fl, chr0_fl,
      zerodate_fl, windowpos_fl, f10_fl, checkfields_fl, windowopen_fl, autodisplay_fl, autohelp_fl, menuecls_fl,
      menue_wait_fl, no_macro_on_exit_fl, select_ascending_fl, select_search_fl, select_vert_fl, read_record_fl,
      gr_statusline_fl, gr_iconhelp_fl, gr_terminate_fl, gr_title_fl, win_err_fl, border_fl, justier_fl,
      noasync_fl, waitcurs_fl, showicon_fl, gr_waitshell_fl, gr_showshell_fl, gr_gdiprint_fl, gr_lptrunc_fl,
      autowrap_fl, gr_lpconvert_oem_fl, gr_listbox_fl, focus_flag, selecta_sort_fl, multilang_fl;
  /* key and event bindings */
  void __onfu(int taste, int programm, Object onKey, int macro, String text) {}
  void __setOnEvent(int syncKey, int ereignis, int programm, int macro, String text) {}
  void __timer(int ereignis) {}
  /* program, menu, report and selection-list control */
  int endselect, rep_flag, rep_repeat;
  void __newline() {}
  void printScreen() {}
  void __selrfr(int art, int n) {}
  void __rdsel(int syncKey, boolean neu) {}
  void __repline(String s) {}
  void __ungetchar(int syncKey, Object programm, int art, String s, int modus) {}
  void __gr_set_windowstyle(int n) {}
  void __gr_hide(int n) {}
  void __enable_window(int n, int wert) {}
  String __lstrip(String s, int n) { return s; }
  String __rstrip(String s, int n) { return s; }
  String __mstrip(String s, int pos, int n) { return s; }
  void __chain(String programm) {}
  void __shell(boolean warten, boolean client, String befehl) {}
  void __mess(int syncKey, int art, String text, Object titel) {}
  int __errmes(int syncKey, int art, String text, Object titel) { return 0; }
  void __kill(String name) {}
  void __kill_client(String name) {}
  void __kill_dir(String name) {}
  void __make_dir(String name) {}
  void __rename(String alt, String neu) {}
  int modus, end_taste, zo_center, zo_tooltip_delay, zo_insnum, zo_insalpha, zo_lprintmode, zo_lprint_orientation;
  double zo_fndata;
  char zo_check_y, zo_check_n;
  String zo_push_name = "", zo_adata = "";
  String[] zo_prtab = new String[256];
  int[] zo_prlen = new int[256];
  String[] ifilename = new String[251];
  /* settings statements: fonts, styles, colours, windows, icons, cursors, menus, printer layout */
  int zo_print_font, zo_box_font, zo_tabcon_font, zo_treeview_font;
  int zo_text_style, zo_field_style, zo_print_style, zo_select_style, zo_box_style;
  double zo_push_size, zo_sel_border, gr_lp_y_offset, gr_lp_x_offset, zo_print_fontheight;
  int select_ymax, select_xmax;
  String zo_header_prefix = "", zo_header_suffix = "", jobName = "";
  void __gr_textfont(int n) {}
  void __gr_fieldfont(int n) {}
  void __gr_selectfont(int n) {}
  void __gr_rgb(int syncKey, Object programm, int n, int r, int g, int b) {}
  void __textcolor(int syncKey, Object programm, int n, int r, int g, int b) {}
  void __gradientcolor(boolean an, int n, int r1, int g1, int b1, int r2, int g2, int b2, int art) {}
  void __gr_header(int art, String vor, String nach, String text) {}
  void __gr_size(int art) {}
  void __fontname(int art, String name) {}
  void __gr_mainsize(int zeilen, int spalten, int hoehe, int breite, int oben, int links) {}
  void __gr_lpgridsetting(int zeilen, int spalten) {}
  void __gr_iconmode(int n, int m) {}
  void __gr_statusline_text(String s) {}
  void __blink_frequency(int ms) {}
  void __gr_neucursor(int art, String name) {}
  void __gr_maxicons(int n) {}
  void __gr_create_menue(int n) {}
  void __gr_showdropdown(int n) {}
  ZolmPaar __gr_get_lpgridcursor() { return new ZolmPaar(); }
  ZolmPaar __gr_get_menue_bitmapsize() { return new ZolmPaar(); }
  void __gr_menuefontname(String name) {}
  void __gr_menuefont(int n) {}
  void __gr_menuefontheight(int n) {}
  void __repaint(int syncKey, Object programm, int an) {}
  void __setMainSize(int hoehe, int breite) {}
  void __set_lookandfeel(String name) {}
  /* program services */
  String traceout = "", output_charset = "", input_charset = "";
  int autorecorder_fl, show_f1button;
  void __set_wdepth(int syncKey, Object programm, int art, int n) {}
  void __newpage() {}
  void __reset_select() {}
  void __close_messagebox(int n) {}
  void __close_select(int n) {}
  void __close_treeview(int n) {}
  void __close_tabcontrol(int n) {}
  void __close_windowcall(int n) {}
  void __lprint_justified(int art, String s, double breite) {}
  void __workingline(int a, int b, int c, int d, int e, int f) {}
  void __rep_datablocklength(int n) {}
  void __rep_groupblocklength(int n) {}
  void __rep_endblocklength(int n) {}
  void computeDate() {}
  void __set_locale(String sprache, String land) {}
  void __terminate_server_on_exit(String server, double art) {}
  void __field_access(int art, int datei, int feld) {}
  /* file statements */
  Object indexFiles;
  ZolmDatei __indexfilenam(String name) { return null; }
  int __indexfilenr(String name) { return 0; }
  void __reorg(int datei) {}
  void __iopen(int datei) {}
  void __iclose(int datei) {}
  void __dontopen(int datei) {}
  void __nounlock(int datei, int wert) {}
  void __holdlock(int datei, int wert) {}
  void __initialize(int datei) {}
  void __setRecord(int datei, String satz) {}
  void __ipath(Object dateien, int art, int datei, String pfad) {}
  void __newnam(Object dateien, int datei, String name) {}
  void __opmode(int datei, int modus) {}
  void __fileaccess(int datei, int zugriff) {}
  void __odbcfelder(int code, int datei, String wert) {}
  void __iserver(int datei, String protokoll, String adresse, String endpunkt) {}
  void __data_server(int datei, String name) {}
  /* built-in functions of files, databases, windows, graphics and communication (mfunc) */
  int __minmax(char art, String spalte, int... index) { return 0; }
  String __fieldvalueAlpha(String a0, String a1) { return ""; }
  String __get_database_name(int a0) { return ""; }
  String __get_fieldnames(String a0) { return ""; }
  String __get_fieldtypes(String a0) { return ""; }
  String __get_selecta_selected_rows() { return ""; }
  int __odbc_join(Object a0, int a1, int a2, int a3, int a4) { return 0; }
  int __odbc_extfetch(Object a0, int a1, int a2, int a3, int a4, int a5) { return 0; }
  int __gr_get_bitmapsize(Object a0, String a1, int a2, int a3, int a4, int a5, int a6) { return 0; }
  String __odbc_col_names(int a0) { return ""; }
  String __odbc_data_types(int a0) { return ""; }
  String __odbc_get_database_name(int a0) { return ""; }
  String __odbc_get_string(int a0, int a1) { return ""; }
  String __odbc_index_names(int a0, String a1) { return ""; }
  String __odbc_table_names(int a0, String a1) { return ""; }
  String __recrd(int a0) { return ""; }
  String __seldb(int a0, Object a1, String a2, String a3, int a4, int a5) { return ""; }
  String odbc_last_error = "";
  String zo_lpfontname = "";
  int __change_filetype(int a0, String a1) { return 0; }
  int __fieldvalueNum(String a0, String a1) { return 0; }
  int __gr_circle(int a0, Object a1, double a2, double a3, double a4, double a5, int a6, int a7, int a8, int a9, int a10) { return 0; }
  int __gr_fillrect(int a0, Object a1, double a2, double a3, double a4, double a5, int a6, int a7, int a8, int a9) { return 0; }
  int __gr_fillrect_gradient(int a0, Object a1, double a2, double a3, double a4, double a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12, int a13) { return 0; }
  int __gr_graphic(String a0, int a1, double a2, double a3, double a4, double a5, String a6, String a7, String a8, String a9, String a10, String a11, String a12, String a13, String a14, String a15, String a16, String a17) { return 0; }
  int __gr_len(String a0, int a1, double a2) { return 0; }
  int __gr_line(int a0, Object a1, double a2, double a3, double a4, double a5, int a6, int a7, int a8, int a9, int a10) { return 0; }
  int __gr_lpcircle(int a0, double a1, double a2, double a3, double a4, int a5, int a6, int a7, int a8) { return 0; }
  int __gr_lpfillrect(int a0, double a1, double a2, double a3, double a4, int a5, int a6, int a7) { return 0; }
  int __gr_lpline(int a0, double a1, double a2, double a3, double a4, int a5, int a6, int a7, int a8) { return 0; }
  int __gr_lppolygon(int a0, String a1, int a2, int a3, int a4, int a5, int a6) { return 0; }
  int __gr_polygon(int a0, Object a1, String a2, int a3, int a4, int a5, int a6, int a7, int a8) { return 0; }
  int __gr_remove_graphic(double a0, double a1) { return 0; }
  int __load_picture(Object a0, double a1, double a2, double a3, double a4, int a5, int a6, String a7, int a8, int a9) { return 0; }
  int __lprint_picture(double a0, double a1, double a2, double a3, int a4, String a5) { return 0; }
  int __move_picture(String a0, double a1, double a2, double a3, double a4, int a5) { return 0; }
  int __odbc_commit(int a0) { return 0; }
  int __odbc_connect(int a0, int a1, String a2, String a3, String a4, String a5) { return 0; }
  int __odbc_disconnect(int a0) { return 0; }
  int __odbc_exec_direct(int a0, String a1) { return 0; }
  int __odbc_exec_prepared(int a0) { return 0; }
  int __odbc_fetch(int a0) { return 0; }
  int __odbc_get_int(int a0, int a1) { return 0; }
  int __odbc_get_num(int a0, int a1) { return 0; }
  int __odbc_get_number_rows(int a0) { return 0; }
  int __odbc_prepare(int a0, String a1) { return 0; }
  int __odbc_rollback(int a0) { return 0; }
  int __odbc_set_autocommit(int a0, int a1) { return 0; }
  int __odbc_set_concurrency(int a0, int a1) { return 0; }
  int __odbc_set_cursortype(int a0, int a1) { return 0; }
  int __odbc_set_isolation(int a0, int a1) { return 0; }
  int __odbc_setparam(int a0, String a1, int a2) { return 0; }
  int __play_pictures(int a0, int a1, double a2, double a3, double a4, double a5, int a6, String a7, int a8, int a9) { return 0; }
  int __recnumber(int a0) { return 0; }
  int __remove_picture(String a0, double a1, double a2, int a3) { return 0; }
  int __set_fieldvalue(String a0, String a1, String a2) { return 0; }
  int __set_selecta(int a0, int a1) { return 0; }
  int __show_lprecorder_file(int a0, String a1, int a2) { return 0; }
  int __substitute_image(String a0, String a1) { return 0; }
  int __users(int a0) { return 0; }
  int gr_get_client_user(int a0) { return 0; }
  int zo_hilitemode;
  int zo_lpgrid_spalten;
  String __client_socket_read(int a0, int a1) { return ""; }
  String __ftp_getfileinfo(String a0, String a1, String a2, String a3, String a4, String a5, int a6, int a7, int a8) { return ""; }
  String __get_file_from_client(String a0, int a1) { return ""; }
  String __get_property(int a0, String a1) { return ""; }
  String __get_styledtext_from_file(int a0, String a1) { return ""; }
  String __get_userlist_2t() { return ""; }
  String __getmacros(Object a0, int a1) { return ""; }
  String __gr_get_fontnames(int a0, int a1, String a2) { return ""; }
  String __gr_get_printernames(String a0) { return ""; }
  String __gr_lpdevicename() { return ""; }
  String __gr_lppaperboxnames() { return ""; }
  String __server_socket_read(int a0, int a1) { return ""; }
  String __treeview_get_path(int a0) { return ""; }
  int __activate(int a0, int a1, String a2, int a3) { return 0; }
  int __addmenu(int a0, int a1, String a2, String a3, String a4, int a5) { return 0; }
  int __change_fieldsequence(int a0, int a1) { return 0; }
  int __client_socket(String a0, int a1, int a2) { return 0; }
  int __client_socket_set_timeout(int a0, int a1) { return 0; }
  int __client_socket_write(int a0, String a1) { return 0; }
  int __close_socket(int a0) { return 0; }
  int __connection_server(String a0, String a1, String a2) { return 0; }
  int __copy_file_to_client(String a0, String a1) { return 0; }
  int __delfield(int a0, int a1, int a2) { return 0; }
  int __delmenu(int a0, int a1, String a2) { return 0; }
  int __ftp_deletefile(String a0, String a1, String a2, String a3) { return 0; }
  int __ftp_getfile(String a0, String a1, String a2, String a3, String a4, String a5) { return 0; }
  int __ftp_putfile(String a0, String a1, String a2, String a3, String a4, String a5) { return 0; }
  int __get_lpcolor() { return 0; }
  int __get_maincoordinate(int a0) { return 0; }
  int __get_mainsize(int a0) { return 0; }
  int __get_styledtext_lprintlength(int a0, int a1, int a2, double a3, double a4, double a5, double a6, double a7, String a8) { return 0; }
  int __gr_lplen(int a0, int a1, String a2, int a3, int a4, String a5, int a6, int a7, double a8) { return 0; }
  int __gr_lppaperboxnumber(String a0) { return 0; }
  int __gr_playsound(String a0, int a1, int a2) { return 0; }
  int __is_window_enabled(int a0) { return 0; }
  int __kill_user_on_server(String a0, String a1, String a2, int a3, String a4) { return 0; }
  int __listview_change(int a0, int a1, String a2) { return 0; }
  int __listview_hilite(int a0, int a1) { return 0; }
  int __lprint_styledtext(int a0, double a1, double a2, double a3, double a4, double a5, String a6) { return 0; }
  int __putmacros(int a0, Object a1, Object a2, int a3, String a4, int a5) { return 0; }
  int __remove_split_window(int a0) { return 0; }
  int __repext(int a0, String a1, String[] a2, Object a3, Object a4, int a5, String a6, String a7, int a8, int a9, int a10) { return 0; }
  int __send_mail(int a0, String a1, String a2, String a3, String a4, String a5, int a6, String a7, String a8, String a9) { return 0; }
  int __send_message(String a0, String a1, String a2, String a3, String a4) { return 0; }
  int __server_socket(int a0, int a1, int a2, int a3) { return 0; }
  int __server_socket_set_timeout(int a0, int a1) { return 0; }
  int __server_socket_write(int a0, String a1) { return 0; }
  int __set_fieldmode(String a0, String a1, int a2) { return 0; }
  int __set_synchronized(int a0, int a1, int a2) { return 0; }
  int __set_synchronized(int a0, int a1, int a2, int a3) { return 0; }
  int __split_window(int a0, Object a1, int a2, int a3, double a4) { return 0; }
  int __split_window_info(int a0, int a1, double a2) { return 0; }
  int __split_window_info(int a0, int a1, int a2) { return 0; }
  int __startfield() { return 0; }
  int __treeview_change(int a0, String a1, String a2) { return 0; }
  String __get_varname(int a0, String a1, int a2, int a3) { return ""; }
  int __get_source_mnr(int a0, int a1) { return 0; }
  String __gr_get_listbox_items(String a0, int a1, int a2, String a3) { return ""; }
  String __gr_get_listbox_selected_items(String a0, int a1, int a2, String a3) { return ""; }
  int __activateTabcon(int a0, int a1, int a2) { return 0; }
  int __addcontrol(ZolmText a0, int a1, Object a2, String a3, String a4, String a5, int a6, int a7, int a8, String a9, int a10, int a11) { return 0; }
  int __addfield(ZolmText a0, int a1, Object a2, String a3, String a4, int a5, int a6, int a7, String a8, int a9, int a10) { return 0; }
  int __append_text(String a0, int a1, int a2, String a3, int a4) { return 0; }
  ZolmEditorErgebnis __editor_function(int a0, String a1, int a2, int a3, String a4, int a5) { return null; }
  int __get_zolm_fenr(String a0) { return 0; }
  int __get_zolm_fenr(int a0, int a1) { return 0; }
  int __gr_listbox_add(int a0, String a1, int a2, int a3, String a4) { return 0; }
  int __set_tab_stops(String a0, int a1, int a2, int a3) { return 0; }
  int __mesbox(Object a0, int a1, int a2, int a3, String a4, String a5, String a6, String a7, String a8, String a9, int a10, int a11, int a12, double a13, double a14, int a15, int a16, int a17, int a18, int a19, int a20, int a21, int a22, int a23, int a24) { return 0; }
  int __startmenu(Object a0, int a1, int a2, int a3, double a4, double a5, int a6, int a7, String a8) { return 0; }
  int zo_border;
  int zo_sel_checkboxchar;
  int __sel(ZolmText a0, ZolmMain a1, Object a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12, int a13, ZolmDatei a14, int a15, int a16, String a17, String a18, int a19, String a20, int a21, int a22, String a23, int a24, int a25, int a26, String a27) { return 0; }
  String __getmemo(String a0, int a1, String a2) { return ""; }
  int __putmemo(String a0, int a1, int a2, String a3) { return 0; }
  String __seledit(int a0, Object a1, int a2, int a3, int a4, int a5, int a6, int a7) { return ""; }
  int __listview(int a0, Object a1, int a2, int a3, int a4, String[] a5, int a6, String a7, int a8, String a9, String a10, double a11, double a12, int a13, int a14, int a15, int a16, String a17, String a18, int a19) { return 0; }
  int __treeview_get_table(String[] a0, int a1, int a2, int a3, int a4) { return 0; }
  int zo_on_selectline_columns;
  int zo_sela_columns;
  int zo_sela_selection;

  int __treeview(int a0, int a1, Object a2, Object a3, int a4, int a5, int a6, int a7, int a8, String[] a9, int a10, String a11, int a12, String a13, String a14, int a15, int a16, int a17, int a18, int a19, int a20, Object a21) { return 0; }
  int __change_bitmap(String a0, int a1, int a2, String a3) { return 0; }
  String __menu() { return ""; }
}

/* The answer of an editor function: a number and a text. */
class ZolmEditorErgebnis {
  int i1;
  String str = "";
}

/* Two values of the Java run time (a position or a size). */
class ZolmPaar {
  double d1, d2;
}
