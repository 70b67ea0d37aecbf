// The IDs of kunde.rc.
#define IDD_KUNDE 101
#define IDD_ZWEI 0x66
#define IDC_NAME 101
#define IDC_PRIVAT 103
#define IDC_NEU 110
#define IDC_STATIC -1
