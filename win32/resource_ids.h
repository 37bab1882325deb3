#pragma once

// Identifiers shared by quenmarch.rc and the window's code (the resource
// compiler reads this file too, so it holds plain defines only).

#define IDI_QUENMARCH 1
#define IDI_SAVE 10
#define IDI_MOVE_UP 11
#define IDI_MOVE_DOWN 12
#define IDI_MOVE_TOP 13
#define IDI_MOVE_BOTTOM 14
#define IDI_SORT 15
#define IDI_UNDO 16
#define IDI_REDO 17
#define IDI_DEFAULT_ACCOUNT 18
#define IDI_NOT_SHOWN 19
#define IDI_SKIPPED 20
// Each tool bar picture's faded twin for a disabled button: its id plus this.
#define IDI_DISABLED_OFFSET 50

#define IDM_OPEN 200
#define IDM_SAVE 201
#define IDM_QUIT 202
#define IDM_RESTORE_BACKUP 203
#define IDM_UNDO 210
#define IDM_REDO 211
#define IDM_MOVE_UP 212
#define IDM_MOVE_DOWN 213
#define IDM_MOVE_TOP 214
#define IDM_MOVE_BOTTOM 215
#define IDM_SORT 216
#define IDM_SET_DEFAULT 217
#define IDM_IDENTITIES 218
#define IDM_OUTGOING_SERVERS 219
#define IDM_ABOUT 220
#define IDM_STATUS_DETAILS 221
// File > Open Profile: the profiles offered, from this id on.
#define IDM_OPEN_PROFILE_FIRST 1000
#define IDM_OPEN_PROFILE_LAST 1099

#define IDC_TOOLBAR 300
#define IDC_ACCOUNTS 301
#define IDC_STATUS 302

#define IDD_BACKUPS 400
#define IDC_BACKUP_LIST 401

#define IDD_LIST_ORDER 410
#define IDC_LIST_ENTRIES 411
#define IDC_LIST_STATUS 412
