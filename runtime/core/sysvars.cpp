/*
** System variables of the macro language that no routine of the run time
** reads or sets yet.
**
** A generated program names each system variable by its C name (the macro
** compiler's table); these are the ones without a layer that uses them, so
** they live here, once, and a program that reads or assigns them links.
** Numbers start at 0 and texts empty; a value assigned stays until the
** program assigns another. The variables of a layer that does use them
** (window border and selection lists, printing, the process id) are
** defined by that layer.
*/
#include "core/keys.h"
#include "zolm.h"

using zolm::neuer_string;

extern "C" {

/* Results and messages */
STRING e_errortext = neuer_string("", 0); /* ERRORTEXT$ */
STRING e_ok = neuer_string("", 0);        /* ZOLM_OK$ */
STRING zo_retry = neuer_string("", 0);    /* ZOLM_RETRY$ */
STRING e_ole_error = neuer_string("", 0); /* ZOLM_OLE_ERROR$ */
STRING e_stdout = neuer_string("", 0);    /* ZOLM_STDOUT$ */

/* Program, main window and screen */
STRING e_client_name = neuer_string("", 0);    /* ZOLM_CLIENT_NAME$ */
STRING e_file_separator = neuer_string("", 0); /* ZOLM_FILE_SEPARATOR$ */
STRING e_dec_sep = neuer_string("", 0);        /* ZOLM_DECIMAL_SEPARATOR$ */
STRING e_group_sep = neuer_string("", 0);      /* ZOLM_GROUPING_SEPARATOR$ */
STRING e_menue = neuer_string("", 0);          /* ZOLM_MENUE$ */
STRING e_menuek = neuer_string("", 0);         /* ZOLM_MENUE_KEY$ */
int e_mainsize = 0;          /* ZOLM_MAINSIZE */
int e_dlgid = 0;             /* ZOLM_DLGID */
int zo_title = 0;            /* ZOLM_TITLE */
int zo_center = 0;           /* ZOLM_CENTER */
int zo_childwindow = 0;      /* ZOLM_CHILDWINDOW */
int zo_windowstyle = 0;      /* ZOLM_WINDOWSTYLE */
int zo_wfill = 0;            /* ZOLM_WINDOWFILL */
int zo_mfill = 0;            /* ZOLM_SCREENFILL */
int zo_scroff = 0;           /* ZOLM_SCREENOFF */
int zo_shadow = 0;           /* SHADOWCOLOR */
int zo_displaymode = 0;      /* ZOLM_DISPLAYMODE */
int zo_hscroll = 0;          /* ZOLM_HSCROLL */
int zo_vscroll = 0;          /* ZOLM_VSCROLL */
int zo_standard_popup = 0;   /* ZOLM_STANDARD_POPUP */
int zo_tooltip_delay = 0;    /* ZOLM_TOOLTIP_DELAY */
int zo_gr_menue_bitmap = 0;  /* ZOLM_GR_MENUE_BITMAP */
int zo_icon_type = 0;        /* ZOLM_ICON_TYPE */
int zo_propfont_stretch = 0; /* ZOLM_PROPFONT_STRETCH */
int zo_picture_caching = 0;  /* ZOLM_PICTURE_CACHING */
int zo_hilitemode = 0;       /* ZOLM_HILITEMODE */
double zo_box_extent_hori = 0;  /* ZOLM_BOX_EXTENT_HORI */
double zo_box_extent_verti = 0; /* ZOLM_BOX_EXTENT_VERTI */

/* Keyboard, mouse and timing */
int zo_clear_keybuffer = 0;  /* ZOLM_CLEAR_KEYBOARD_BUFFER */
int zo_mouse_click = 0;      /* ZOLM_MOUSE_CLICK */
int zo_inkey_interval = 0;   /* ZOLM_INKEY_INTERVAL */
int zo_message_interval = 0; /* ZOLM_MESSAGE_INTERVAL */

/* Fields and data passed between macros and the mask engine */
double zo_ndata = 0;                    /* ZOLM_DATA */
STRING zo_adata = neuer_string("", 0);  /* ZOLM_DATA$ */
int zo_trans2 = 0;                      /* ZOLM_TRANSFER2 */
int zo_num_field_mode = 0;              /* ZOLM_NUM_FIELD_MODE */
double zo_alpha_len_1 = 0;              /* ZOLM_ALPHA_FIELDLENGTH_1 */
double zo_alpha_len_2 = 0;              /* ZOLM_ALPHA_FIELDLENGTH_2 */
int zo_intern_data = 0;                 /* ZOLM_INTERN_DATA */

/* Files, configuration, data server and ODBC */
int zo_filemode = 0;         /* ZOLM_FILEMODE */
int zo_inifile_mode = 0;     /* ZOLM_INIFILE_MODE */
int zo_read_ahead = 0;       /* ZOLM_DATA_SERVER_READ_AHEAD */
int zo_optimize_2t = 0;      /* ZOLM_OPTIMIZE_2T */
int zo_client_feedback = 0;  /* ZOLM_CLIENT_FEEDBACK */
int zo_odbc_connect = 0;     /* ZOLM_ODBC_CONNECT */
int zo_repformat = 0;        /* ZOLM_REPFORMAT */

/* Text editor control */
int zo_editor_type = 0;                        /* ZOLM_EDITOR_TYPE */
int zo_editor_fontheight = 0;                  /* ZOLM_EDITOR_FONTHEIGHT */
STRING zo_editor_fontname = neuer_string("", 0); /* ZOLM_EDITOR_FONTNAME$ */
STRING zo_editor_filter = neuer_string("", 0);   /* ZOLM_EDITOR_FILTER$ */
STRING zo_editor_def_ext = neuer_string("", 0);  /* ZOLM_EDITOR_DEFAULT_EXTENSION$ */

/* DDE conversations */
int zo_dde_ok = 0;                         /* ZOLM_DDE_OK */
STRING zo_dde_topic = neuer_string("", 0); /* ZOLM_DDE_TOPIC$ */
STRING zo_dde_item = neuer_string("", 0);  /* ZOLM_DDE_ITEM$ */

/* Key recorder */
int recorder_onoff = 0;                     /* ZOLM_RECORDER_ON */
int play_recorder = 0;                      /* ZOLM_RECORDER_PLAY */
int zo_rec_timeout = 0;                     /* ZOLM_RECORDER_TIMEOUT */
STRING zo_rec_string = neuer_string("", 0); /* ZOLM_RECORDER_STRING$ */
}
