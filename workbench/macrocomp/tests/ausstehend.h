/*
** What generated macro functions name that neither the run-time library
** (zolm.h) nor the test frames provide yet: routines and switches of the
** run time that later parts build. The compile checks of the compiler's
** cases declare them from here (with -fsyntax-only, nothing is linked), so
** the C the compiler writes for them is checked against the argument forms
** the compiler gives them. A routine that the run time gets moves to zolm.h
** and out of this list (a different signature there then fails the check).
*/
#ifndef MACROCOMP_AUSSTEHEND_H
#define MACROCOMP_AUSSTEHEND_H

/* the dispatcher of CALLDIALOG, which a generated Windows program defines
** itself (static, beside its dialog functions) */
int __dialog(int n);                                    /* CALLDIALOG */

/* built-in functions of files, databases, windows, graphics and
** communication (mfunc) */
int __dusers(int n);                          /* USERS of a file named at run time */
int __drecno(int n);                          /* RECNUMBER of a file named at run time */
STRING __zo_get_database_name(int n);
int gr_get_client_user(int n);
int __change_filetype(int n, STRING kind);
double __getfln(STRING file, STRING field);
STRING __getfla(STRING file, STRING field);
double __get_fieldvaluenum(STRING file, STRING field);
STRING __get_fieldvaluealpha(STRING file, STRING field);
STRING __get_fieldnames(STRING file);
STRING __get_fieldtypes(STRING file);
int __set_fieldvalue(STRING file, STRING field, STRING value);
/* SELECT, SHOW: the columns follow as a list of numbers (and texts), 0 at its end */
STRING __getmem(const char *file, int n, STRING field);
int __putmem(const char *file, int n, STRING field, STRING text);
int __trview(int *sprung, char **funkte, int (*macros)(int), int wait, int macro, int interval, STRING *rows,
             STRING title, long n, STRING a, STRING b, int c1, int c2, int c3, int c4, int c5, int c6);
int __list_view(int *sprung, char **funkte, int (*macros)(int), int wait, int macro, int interval, STRING *rows,
                STRING title, long n, STRING a, STRING b, int c1, int c2, int c3, int c4, int c5, int c6, STRING sep,
                STRING var, int n2);
int __treeview_get_table(STRING *rows, int n, long *count);
/* MENUE$: the colours as four colour variables, then pairs of texts, NULL at the end */
STRING __menu(STRING title, int mode, int vertical, int row, int col, int width, int c1, int c2, int c3, int c4, ...);
STRING __seldb(int *sprung, char **funkte, int (*macros)(int), STRING a, STRING b, int row, int col);
int __editfield(int mode, int *funkma, char **funkte, int (*macros)(int), int *callmask, int *sprung, int *mnr,
                int *fenr, int row, int col, STRING var, STRING a, STRING b, STRING c, STRING var2);
int __selaedit(int *frf, int *callmask, int *sprung, int *mnr, int *fenr, int *nextfld, STRING a, STRING b,
               STRING c, STRING var, int *funkma, char **funkte, int (*macros)(int), int macro1, int macro2);
int __fmove(char **feldatt, int *feldmax, char **masktxt1, char **masktext, int *textmax, int mnr,
            int (*dform)(void), int (*masken)(int, struct fles_felder *), char *progname, int *maskflag, char **mrf, int *frf,
            int *frf2, int *sprung, char ***p_feldatt);
int __fload(char **feldatt, int *feldmax, char **masktxt1, char **masktext, int *textmax, int mnr, char *progname,
            int *maskflag, char **mrf, int *frf, int *frf2);
int __change_fieldsequence(char **feldatt, char **feldvar, char **buttatt, int feldmax, int *maskflag, char **mrf,
                           int *frf, int *frf2, int mnr, int (*macros)(int), int *funkma, int from, int to);
int __gr_findwindow(STRING cls, STRING caption);
int __gr_send_to_window(long handle, int message, STRING text);
STRING __gr_get_window_handles(long handle);
STRING __gr_get_childwindow_handles(long handle, long n);
STRING __gr_get_window_text(long handle);
STRING __gr_get_class_name(long handle);
int __is_window_enabled(int n);
int __treeview_delete_item(STRING item);
int __treeview_insert_item(STRING item, STRING text);
int __treeview_delete_item2(int n);
int __treeview_insert_item2(int n, STRING text);
int __trview_select_item(long n);
int __treeview_change_bitmap(int n, STRING picture);
int __treeview_change_text(int n, STRING text);
int __treeview_edit_text(int n);
STRING __treeview_get_path(int n);
int __listview_delete_item(STRING item);
int __listview_insert_item(STRING item);
int __gr_listview_hilite(long row, int mode);
int __listview_change_text(int n, STRING text);
int __listview_set_mode(int mode);
STRING __gr_get_listbox_selected_items(int mnr, int mask, int field, char **feldatt, char **feldvar, int feldmax,
                                       int *frf, STRING separator);
int __set_tab_stops(int mnr, int mask, int field, char **feldatt, char **feldvar, int feldmax, int *frf, int n);
STRING __get_helptext(char *(*help)(int, int, int), int mnr, int fenr, int a, int b);
int __get_source_mnr(int *source_mnr, int n);
STRING __get_varname(char **varnames, int a, int b);
int __lprint_picture(double row, double col, double height, double width, int mode, STRING name);
int __show_lprecorder_file(STRING name, int mode);
int __move_picture(STRING name, double row, double col, double row2, double col2);
int __play_pictures(int a, int b, double row, double col, double height, double width, int c, STRING names);
int __gr_lpline(int unit, double row, double col, double row2, double col2, int pen, int r, int g, int b);
int __gr_lpcircle(int unit, double row, double col, double radius, double filled, int pen, int r, int g, int b);
int __gr_lpfillrect(int unit, double row, double col, double height, double width, int r, int g, int b);
int __gr_lppolygon(int unit, STRING points, int filled, int pen, int r, int g, int b);
STRING __gr_lppaperboxnames(void);
int __gr_lppaperboxnumber(STRING name);
STRING __gr_lpdevicename(void);
STRING __gr_lpqueuestatus(STRING printer, long *count);
STRING __gr_get_fontnames(int a, int b, STRING sep);
STRING __gr_get_printernames(STRING sep);
int __get_lpcolor(void);
int __gr_playsound(STRING name, int a, int b);
STRING __gr_mci_send(STRING command, long *error);
STRING __gr_mci_get_error(long error);
int ddecl_execute(STRING service, STRING topic, STRING command);
int ddecl_poke(STRING service, STRING topic, STRING item, STRING data);
int ddecl_hole_req_item(STRING service, STRING topic, STRING item, STRING var, int (*macro)());
int ddecl_anmeld_adv(STRING service, STRING topic, STRING item, STRING var, int (*macro)());
int ddecl_stop_adv(STRING service, STRING topic, STRING item);
int ddecl_connect(STRING service, STRING topic);
int ddecl_hole_req_item_sync(STRING service, STRING topic, STRING item, STRING var, int timeout);
int ddese_anmeld_item_adv(STRING service, STRING topic, STRING item);
int ddese_liefere_item_adv(STRING service, STRING topic, STRING item, STRING data);
int ddese_stop(STRING service, STRING topic);
int ddese_anmeld_execute(STRING service, STRING topic, STRING var, int (*macro)());
int ddese_anmeld_poke(STRING service, STRING topic, STRING var, int (*macro)());
int ddese_anmeld_item_req(STRING service, STRING topic, STRING var, int (*macro)());
int ddese_anmeld_service(STRING service);
int __mapi_send_mail(int flags, STRING to, STRING cc, STRING subject, STRING text, STRING files, int n, STRING a,
                     STRING b, STRING c);
int __mapi_logon(int flags, STRING profile);
int __mapi_logoff(void);
int __mapi_read_mail(STRING a, STRING b, STRING c, STRING d, STRING e, STRING f, STRING g, STRING sep, int n,
                     int flags);
int __connection_server(STRING a, STRING b, STRING c);
int __kill_user_on_server(STRING a, STRING b, STRING c, int n, STRING d);
int __ole_initialize(void);
int __ole_uninitialize(void);
int __ole_createobject(STRING name, long *object);
int __ole_invoke(int kind, long object, STRING name, STRING types, ...);
int __tapi(STRING a, STRING b, STRING c, STRING d);
int __internet_dial(int flags, STRING entry);
STRING __get_internet_connection(void);
int __internet_hangup(void);
int __ftp_getfile(STRING host, STRING user, STRING password, STRING remote, STRING local, STRING mode);
int __ftp_putfile(STRING host, STRING user, STRING password, STRING local, STRING remote, STRING mode);
int __ftp_deletefile(STRING host, STRING user, STRING password, STRING remote);
STRING __ftp_getfileinfo(STRING host, STRING user, STRING password, STRING path, STRING mask, STRING sep, int a,
                         int b, int c);
/* what the generated program declares for them (its report tables, the
** tables of the mask functions and of the external report) */
extern char *repatt[], *repvar[];
extern int rfeldmax;
extern double repsum[], repfmin[], repfmax[], repfanz[];
extern char **d_d, **d_dnam, **h_h, **h_n, **varnames;
extern char *masktxt1[], *masktext[], *mrf[], *hfeldatt[], *hbuttatt[], *hfeldvar[];
extern int textmax, maskflag[], feldmax1, startfld_aktiv, source_mnr[];
extern int *frf2;
extern char **buttatt;
extern int stv, stvnr, feldattmax;
char *__help(int, int, int);
char *__uebtext(int);

/* built-in CALL functions: serial ports, registry, DLL, folders, topmost
** window and the client's file dialog; outputs are integer helper
** variables (long) */
int __opencomm(long *handle, STRING port, STRING settings, int inbuf, int outbuf, long *rc);
int __writecomm(int handle, STRING data, long *written, long *rc);
int __readcomm(int handle, STRING buffer, int count, long *got, long *rc);
int __closecomm(int handle, long *rc);
int __getregvalue(STRING root, STRING key, STRING name, STRING result, long *rc);
int __setregvalue(STRING root, STRING key, STRING name, STRING value, long *rc);
int __delregvalue(STRING root, STRING key, STRING name, long *rc);
int __dllfunction(STRING library, STRING function, STRING kinds, ...);
int __getsystemdir(STRING result);
int __getwindowsdir(STRING result);
int __topmost(int on, int a, int b);
int __openfile_client(STRING result, long *code, STRING title, STRING filter, STRING folder, STRING file,
                      STRING default_ext, int filter_index, int multiple, STRING separator, int save, int reserved);

/* mext: settings and services of the extended statements */
int __blink_timeout(int ms);                            /* GR_BLINK_FREQUENCY */
int __gr_hscrollpos(int n);                             /* GR_HSCROLLPOS */
int __gr_vscrollpos(int n);                             /* GR_VSCROLLPOS */
int __gr_comboboxheight(int n);                         /* GR_COMBOBOXHEIGHT */
int __gr_dlgheader(int n, STRING text);                 /* GR_DIALOGHEADER */
int __gr_grid(double rows, double cols, int a, int b, int c, int d); /* GR_GRIDSETTING */
int __gr_create_menue(int n);                           /* GR_CREATE_MENUE */
int __gr_showdropdown(char **feldatt, int *frf, int feldmax, int fenr, int n); /* GR_SHOWDROPDOWN */
int __gr_get_menue_bitmapsize(long *height, long *width); /* GR_GET_MENUE_BITMAPSIZE */
int __wquit(int n);                                     /* WQUIT */
int __field_access(int kind, int file, int field);      /* ALLOW_ACCESS, DENY_ACCESS */
int __add_indexfile(STRING name);                       /* ADD_INDEXFILE */
int __remove_indexfile(STRING name);                    /* REMOVE_INDEXFILE */

#endif
