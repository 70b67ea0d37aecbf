/*
** Inside the dialogs: making and running dialogs from templates, the error
** of the last common dialog, and the folder helpers that the file and
** folder dialogs share.
*/
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace win::dialogs {

/* A dialog from a template, hidden, after WM_INITDIALOG; null on failure. */
HWND make_dialog(const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM init);
/* Shows it and runs its modal loop (owner disabled meanwhile); destroys
** it and returns the EndDialog result (-1 when it went away otherwise). */
INT_PTR run_modal(HWND dlg, HWND owner);
HFONT dialog_font(const char* face, int points);
/* CommDlgExtendedError's answer. */
void set_error(DWORD e);
DWORD last_error_code();

/* ---------------------------------------------------------------- folders */

/* A path handed in by a program (code page 1252; "\" a separator, a
** drive letter ignored) as the system's path; relative ones lie in the
** current folder; "." and ".." are resolved. */
std::string system_path(const std::string& ansi);
/* A system path as the dialogs show it (code page 1252). */
std::string shown_path(const std::string& system);
/* The parent folder of a system path ("/" stays "/"). */
std::string parent_of(const std::string& system);
std::string join(const std::string& folder, const std::string& name);
bool is_folder(const std::string& system);
bool exists(const std::string& system);
/* The sub-folders and files of a folder (system names, hidden ones
** left out), each sorted without regard to case. */
void list_folder(const std::string& system, std::vector<std::string>* folders, std::vector<std::string>* files);
/* A file name against patterns separated by ";" ("*.txt;*.DOC"),
** without regard to case; an empty pattern list matches everything. */
bool matches(const std::string& name, const std::string& patterns);

/* A list box entry that stands for a folder: "[name]". */
std::string folder_entry(const std::string& shown_name);

}  // namespace win::dialogs
