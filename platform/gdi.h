/*
** Drawing of the platform layer: device contexts and drawing objects in the
** vocabulary of the classic Windows GDI, drawn with Cairo.
**
** This header also holds the basic types every window and drawing call
** shares (handles, POINT, RECT, COLORREF ...); platform/user.h includes it.
**
** Guarantees:
**   - Handles are opaque, never reused while the process runs, and a stale
**     or wrong handle is refused (the call fails, nothing crashes).
**   - Pixels: window surfaces and compatible bitmaps are 32-bit, 0x00RRGGBB
**     per pixel (the byte order of a 32-bit DIB: blue, green, red, unused).
**     Lines, rectangles, fills and blits are exact to the pixel as on the
**     original platform: FillRect fills [left,right) x [top,bottom),
**     Rectangle draws its outline inside that area, LineTo leaves out the end
**     point. Shapes are not antialiased; text is (grey levels).
**   - Text handed to the "A" calls is code page 1252; the "Oem" calls take
**     code page 850 (box-drawing characters map to their glyphs). A font
**     created with OEM_CHARSET reads code page 850 also through the "A" calls;
**     the face "Symbol" (or SYMBOL_CHARSET) reads the Symbol encoding.
**   - Face map (fontconfig + FreeType): "Courier New" -> Liberation Mono,
**     "Arial" -> Liberation Sans, "Times New Roman" -> Liberation Serif,
**     "Symbol" -> a face with the Symbol glyphs, "FIXEDSYS", "System",
**     "Terminal", OEM and the stock system fonts -> DejaVu Sans Mono
**     (resources/fonts.map). Text metrics use the faces' Windows metrics
**     (OS/2 table), so cell sizes match those of the original faces.
**   - Mapping modes: MM_TEXT, MM_TWIPS, MM_LOMETRIC, MM_HIMETRIC,
**     MM_LOENGLISH, MM_HIENGLISH, MM_ISOTROPIC and MM_ANISOTROPIC with window
**     and viewport origins and extents.
** Not guaranteed:
**   - Palettes are accepted but drawing is always true colour.
**   - Metafiles are a later addition.
*/
#pragma once

#include <string>
#include <vector>

#include <cstddef>
#include <cstdint>

namespace win {

/* ---------------------------------------------------------------- basic types */

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
typedef uint16_t ATOM;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t UINT_PTR;
typedef uintptr_t DWORD_PTR;
typedef DWORD COLORREF;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

/* Opaque handles. Drawing objects derive from HGDIOBJ__ so that HPEN, HBRUSH,
** HFONT, HBITMAP, HRGN and HPALETTE pass where HGDIOBJ is asked for. */
struct HWND__;
struct HDC__;
struct HGDIOBJ__ {};
struct HPEN__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};
struct HFONT__ : HGDIOBJ__ {};
struct HBITMAP__ : HGDIOBJ__ {};
struct HRGN__ : HGDIOBJ__ {};
struct HPALETTE__ : HGDIOBJ__ {};
struct HMENU__;
struct HICON__;
struct HINSTANCE__;
struct HHOOK__;
typedef HWND__* HWND;
typedef HDC__* HDC;
typedef HGDIOBJ__* HGDIOBJ;
typedef HPEN__* HPEN;
typedef HBRUSH__* HBRUSH;
typedef HFONT__* HFONT;
typedef HBITMAP__* HBITMAP;
typedef HRGN__* HRGN;
typedef HPALETTE__* HPALETTE;
typedef HMENU__* HMENU;
typedef HICON__* HICON;
typedef HICON__* HCURSOR; /* cursors and icons share one kind of object */
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE__* HMODULE;
typedef HHOOK__* HHOOK;

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef POINT* LPPOINT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
constexpr COLORREF PALETTEINDEX(int i) { return 0x01000000u | static_cast<COLORREF>(i & 0xFFFF); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr LONG MAKELONG(unsigned lo, unsigned hi) {
  return static_cast<LONG>((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16));
}
constexpr WORD MAKEWORD(unsigned lo, unsigned hi) { return static_cast<WORD>((lo & 0xFF) | ((hi & 0xFF) << 8)); }
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))); }
constexpr LPARAM MAKELPARAM(unsigned lo, unsigned hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
/* Signed 16-bit coordinates packed in an LPARAM (mouse messages). */
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<short>(lp & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<short>((lp >> 16) & 0xFFFF); }

/* Integer a * b / c rounded to the nearest, as the original MulDiv (-1 when c is 0). */
int MulDiv(int a, int b, int c);

/* ---------------------------------------------------------------- rectangles */

BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* r);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL IsRectEmpty(const RECT* r);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* r, POINT p);
BOOL OffsetRect(RECT* r, int dx, int dy);
BOOL InflateRect(RECT* r, int dx, int dy);
/* Both return FALSE and an empty rectangle when the result is empty. */
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b);

/* ---------------------------------------------------------------- constants */

/* Stock objects (GetStockObject). */
enum : int {
  WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
  NULL_BRUSH = 5, HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
  OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
  DEVICE_DEFAULT_FONT = 14, DEFAULT_PALETTE = 15, SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17,
  DC_BRUSH = 18, DC_PEN = 19,
};

/* GetObjectType. */
enum : DWORD {
  OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_METADC = 4, OBJ_PAL = 5, OBJ_FONT = 6,
  OBJ_BITMAP = 7, OBJ_REGION = 8, OBJ_METAFILE = 9, OBJ_MEMDC = 10, OBJ_EXTPEN = 11,
  OBJ_ENHMETADC = 12, OBJ_ENHMETAFILE = 13,
};

/* Pen styles. */
enum : int {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
  PS_INSIDEFRAME = 6,
};
/* Brush styles and hatches. */
enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3 };
enum : int {
  HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
  HS_DIAGCROSS = 5,
};

/* Background modes. */
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

/* Binary raster operations (SetROP2). */
enum : int {
  R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
  R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
  R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16,
};

/* Ternary raster operations (BitBlt, StretchBlt, PatBlt). Every one of the 256
** operations is carried out; these are the named ones. */
enum : DWORD {
  SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
  SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA,
  MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062,
};

/* Stretch modes. */
enum : int {
  BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4,
  STRETCH_ANDSCANS = 1, STRETCH_ORSCANS = 2, STRETCH_DELETESCANS = 3, STRETCH_HALFTONE = 4,
};

/* Polygon fill modes. */
enum : int { ALTERNATE = 1, WINDING = 2 };

/* Text alignment. */
enum : UINT {
  TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
  TA_BOTTOM = 8, TA_BASELINE = 24,
};
/* ExtTextOut options. */
enum : UINT { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

/* Mapping modes. */
enum : int {
  MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
  MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8,
};

/* GetDeviceCaps. */
enum : int {
  DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10,
  BITSPIXEL = 12, PLANES = 14, NUMBRUSHES = 16, NUMPENS = 18, NUMFONTS = 22, NUMCOLORS = 24,
  RASTERCAPS = 38, ASPECTX = 40, ASPECTY = 42, ASPECTXY = 44, LOGPIXELSX = 88, LOGPIXELSY = 90,
  SIZEPALETTE = 104, NUMRESERVED = 106, COLORRES = 108, PHYSICALWIDTH = 110,
  PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113,
};
enum : int { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };
enum : int { RC_BITBLT = 1, RC_STRETCHBLT = 0x800, RC_PALETTE = 0x100, RC_DI_BITMAP = 0x80 };

/* Regions. */
enum : int { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3, RGN_ERROR = ERROR };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

/* Fonts. */
enum : int {
  FW_DONTCARE = 0, FW_THIN = 100, FW_EXTRALIGHT = 200, FW_LIGHT = 300, FW_NORMAL = 400,
  FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700, FW_EXTRABOLD = 800, FW_HEAVY = 900,
};
enum : BYTE {
  ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128,
  GREEK_CHARSET = 161, TURKISH_CHARSET = 162, BALTIC_CHARSET = 186, RUSSIAN_CHARSET = 204,
  EASTEUROPE_CHARSET = 238, OEM_CHARSET = 255,
};
enum : BYTE {
  OUT_DEFAULT_PRECIS = 0, OUT_STRING_PRECIS = 1, OUT_CHARACTER_PRECIS = 2, OUT_STROKE_PRECIS = 3,
  OUT_TT_PRECIS = 4, OUT_DEVICE_PRECIS = 5, OUT_RASTER_PRECIS = 6, OUT_TT_ONLY_PRECIS = 7,
};
enum : BYTE { CLIP_DEFAULT_PRECIS = 0, CLIP_CHARACTER_PRECIS = 1, CLIP_STROKE_PRECIS = 2 };
enum : BYTE {
  DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3,
  ANTIALIASED_QUALITY = 4,
};
enum : BYTE { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };
enum : BYTE {
  FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40,
  FF_DECORATIVE = 0x50,
};
/* TEXTMETRIC.tmPitchAndFamily: note that TMPF_FIXED_PITCH set means a
** VARIABLE pitch font, as on the original platform. */
enum : BYTE { TMPF_FIXED_PITCH = 0x01, TMPF_VECTOR = 0x02, TMPF_TRUETYPE = 0x04, TMPF_DEVICE = 0x08 };

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
  LONG lfHeight;       /* < 0: character height, > 0: cell height, 0: default */
  LONG lfWidth;        /* average character width, 0: natural */
  LONG lfEscapement;   /* tenths of a degree, counter-clockwise */
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA LOGFONT;

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRICA TEXTMETRIC;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

/* Device-independent bitmaps. */
enum : DWORD { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };
enum : UINT { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };
constexpr DWORD CBM_INIT = 4;

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight; /* > 0: bottom-up rows, < 0: top-down */
  WORD biPlanes;
  WORD biBitCount; /* 1, 4, 8, 24 or 32 */
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)

/* Palettes (accepted; drawing is true colour). */
enum : BYTE { PC_RESERVED = 1, PC_EXPLICIT = 2, PC_NOCOLLAPSE = 4 };
struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

/* Gradients. */
typedef uint16_t COLOR16;
struct TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red; /* 0x0000..0xFF00 */
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};
struct GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};
struct GRADIENT_TRIANGLE {
  ULONG Vertex1;
  ULONG Vertex2;
  ULONG Vertex3;
};
enum : ULONG { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1, GRADIENT_FILL_TRIANGLE = 2 };

/* DrawEdge / DrawFrameControl (used by the window layer and controls). */
enum : UINT {
  BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
  EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};
enum : UINT {
  BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_RECT = 0xF,
  BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000,
};
enum : UINT { DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4 };
enum : UINT {
  DFCS_CAPTIONCLOSE = 0x0, DFCS_CAPTIONMIN = 0x1, DFCS_CAPTIONMAX = 0x2,
  DFCS_CAPTIONRESTORE = 0x3, DFCS_CAPTIONHELP = 0x4,
  DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3,
  DFCS_SCROLLSIZEGRIP = 0x8,
  DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIO = 0x4, DFCS_BUTTONPUSH = 0x10,
  DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_FLAT = 0x4000,
};

/* DrawText formats. */
enum : UINT {
  DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8,
  DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000,
};

/* ---------------------------------------------------------------- device contexts */

HDC CreateCompatibleDC(HDC dc);   /* dc null: compatible with the screen */
/* "DISPLAY" gives a context of the whole screen (reads only: drawing on it
** draws into no window). Other drivers are printers (a later addition). */
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved); /* saved < 0: relative to the latest */
int GetDeviceCaps(HDC dc, int index);
HWND WindowFromDC(HDC dc);

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj); /* a region: returns the region kind as a handle value */
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
BOOL DeleteObject(HGDIOBJ obj);            /* stock objects and selected objects are kept */
HGDIOBJ GetStockObject(int index);
int GetObjectA(HGDIOBJ obj, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ obj);

COLORREF SetTextColor(HDC dc, COLORREF c);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF c);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);
int SetROP2(HDC dc, int rop);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* old);
COLORREF GetNearestColor(HDC dc, COLORREF c);
COLORREF SetDCBrushColor(HDC dc, COLORREF c);
COLORREF SetDCPenColor(HDC dc, COLORREF c);

/* Coordinates. */
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetWindowOrgEx(HDC dc, POINT* out);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC dc, POINT* out);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old);
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* old);
BOOL GetWindowExtEx(HDC dc, SIZE* out);
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* old);
BOOL GetViewportExtEx(HDC dc, SIZE* out);
BOOL LPtoDP(HDC dc, POINT* pts, int n);
BOOL DPtoLP(HDC dc, POINT* pts, int n);
/* The origin of the context's surface on the screen (window contexts). */
BOOL GetDCOrgEx(HDC dc, POINT* out);

/* ---------------------------------------------------------------- pens and brushes */

HPEN CreatePen(int style, int width, COLORREF c);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF c);
HBRUSH CreateHatchBrush(int hatch, COLORREF c);
HBRUSH CreatePatternBrush(HBITMAP bm);   /* the bitmap is copied */
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);

/* ---------------------------------------------------------------- fonts and text */

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeout, DWORD charset,
                  DWORD out_precision, DWORD clip_precision, DWORD quality,
                  DWORD pitch_and_family, LPCSTR face);
HFONT CreateFontIndirectA(const LOGFONTA* lf);

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int n);
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT n,
                 const INT* dx);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int n, SIZE* out);
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int n, SIZE* out);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* out);
int GetTextFaceA(HDC dc, int size, LPSTR out);
BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, INT* out);
BOOL GetCharWidthA(HDC dc, UINT first, UINT last, INT* out);
/* Draws formatted text in a rectangle (single line, word break, alignment,
** "&" prefixes); returns the text height. */
int DrawTextA(HDC dc, LPCSTR text, int n, RECT* r, UINT format);

/* The same for code page 850 texts (the system's own), with box-drawing
** characters drawn from their glyphs. */
BOOL TextOutOem(HDC dc, int x, int y, const char* text, int n);
BOOL ExtTextOutOem(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                   UINT n, const INT* dx);
BOOL GetTextExtentPointOem(HDC dc, const char* text, int n, SIZE* out);
/* And for UTF-8 texts (tools, dumps). */
BOOL TextOutUtf8(HDC dc, int x, int y, const char* text, int n);
BOOL GetTextExtentPointUtf8(HDC dc, const char* text, int n, SIZE* out);

/* The font file and family that a face name maps to (for tests and tools);
** empty when nothing matches. */
struct FontMatch {
  char family[64];
  char file[256];
};
BOOL font_face_match(const char* face, int weight, BOOL italic, BYTE charset, FontMatch* out);
/* The face names that programs can ask for (those of the face map), in
** the order of the alphabet, and whether each draws with fixed pitch. */
struct FaceName {
  std::string name;
  bool fixed;
};
std::vector<FaceName> font_face_names();

/* ---------------------------------------------------------------- lines and shapes */

BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL GetCurrentPositionEx(HDC dc, POINT* out);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* pts, int n);
BOOL PolylineTo(HDC dc, const POINT* pts, DWORD n);
BOOL Polygon(HDC dc, const POINT* pts, int n);
BOOL PolyPolygon(HDC dc, const POINT* pts, const INT* counts, int polygons);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
int FillRect(HDC dc, const RECT* r, HBRUSH brush);
int FrameRect(HDC dc, const RECT* r, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* r);
BOOL DrawFocusRect(HDC dc, const RECT* r); /* dotted XOR frame; twice restores the pixels */
BOOL DrawEdge(HDC dc, RECT* r, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC dc, RECT* r, UINT type, UINT state);
COLORREF GetPixel(HDC dc, int x, int y); /* CLR_INVALID outside the surface or the clip */
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF c);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* r);
BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG nv, void* mesh, ULONG nm, ULONG mode);
BOOL FloodFill(HDC dc, int x, int y, COLORREF border);

/* ---------------------------------------------------------------- regions and clipping */

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* r);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* r);
HRGN CreatePolygonRgn(const POINT* pts, int n, int mode);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, RECT* out);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* r);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int w, int h);
BOOL InvertRgn(HDC dc, HRGN rgn);
BOOL PaintRgn(HDC dc, HRGN rgn);
/* Clipping: the region is in device units of the context; null removes it. */
int SelectClipRgn(HDC dc, HRGN rgn);
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int GetClipBox(HDC dc, RECT* out);
int GetClipRgn(HDC dc, HRGN out); /* 1 with a clip region copied, 0 without, -1 error */
/* The rectangles of a region, top to bottom, left to right (for tools and
** tests; the original's GetRegionData in a simpler form). */
int region_rectangles(HRGN rgn, RECT* out, int max);
/* CreatePolygonRgn and CreateEllipticRgn kept to the pixels inside box:
** rows outside it are not visited, so a shape far larger than the device
** it is made for costs no more than the box (see device_box). */
HRGN polygon_region_within(const POINT* pts, int n, int mode, const RECT* box);
HRGN ellipse_region_within(int left, int top, int right, int bottom, const RECT* box);
/* What the context can show, in its logical units: the window's visible
** part, the selected bitmap or the printer's page, whatever clip region
** is selected. ERROR without a context, else the kind of that area. */
int device_box(HDC dc, RECT* out);

/* ---------------------------------------------------------------- bitmaps */

HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h);   /* 32-bit, or 1-bit on a fresh memory context */
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bits_per_pixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bm);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* bmi, UINT usage, void** bits, void* section,
                         DWORD offset);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* bmi, UINT usage);
int SetDIBits(HDC dc, HBITMAP bm, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* bmi, UINT usage);
/* bits null: fills in the header (size, image size) only. Writes 1, 4, 8, 24
** or 32 bits per pixel as the header asks. */
int GetDIBits(HDC dc, HBITMAP bm, UINT start, UINT lines, void* bits, BITMAPINFO* bmi,
              UINT usage);
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD w, DWORD h, int sx, int sy, UINT start,
                      UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage);
int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop);
LONG GetBitmapBits(HBITMAP bm, LONG size, LPVOID out);
LONG SetBitmapBits(HBITMAP bm, DWORD size, const void* bits);
BOOL GetBitmapDimensionEx(HBITMAP bm, SIZE* out);

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);
/* Copies src, leaving out the pixels of the colour transparent. */
BOOL TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    UINT transparent);

/* ---------------------------------------------------------------- palettes */

HPALETTE CreatePalette(const LOGPALETTE* lp);
HPALETTE SelectPalette(HDC dc, HPALETTE pal, BOOL background);
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT n, PALETTEENTRY* out);
UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT n, const PALETTEENTRY* in);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT n, PALETTEENTRY* out);

/* ---------------------------------------------------------------- icons */

struct ICONINFO {
  BOOL fIcon;       /* TRUE icon, FALSE cursor */
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;  /* 1-bit AND mask (may be null when hbmColor is 32-bit with alpha) */
  HBITMAP hbmColor;
};
HICON CreateIconIndirect(ICONINFO* ii);
BOOL GetIconInfo(HICON icon, ICONINFO* out);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
enum : UINT { DI_MASK = 1, DI_IMAGE = 2, DI_NORMAL = 3 };
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int w, int h, UINT step, HBRUSH flicker,
                UINT flags);
/* An icon (or cursor) from the bytes of an .ico (.cur) file: of its images
** the one of the wanted size (0: 32 x 32) with the most colours, else the
** nearest in size. Bitmap images of 1, 4, 8, 24 and 32 bits per pixel with
** their AND mask, and PNG images. Null for data that is not such a file or
** whose sizes and offsets do not fit the data. */
HICON CreateIconFromIcoData(const void* data, size_t size, int want_w, int want_h);
/* The shell's ExtractIcon for .ico files: icon 0 of the file (a system
** path, case-insensitive lookup of the name); null when it cannot be read. */
HICON ExtractIconA(HINSTANCE inst, LPCSTR file, UINT index);
/* Width and height of an icon's image. */
BOOL GetIconSize(HICON icon, SIZE* out);

/* ---------------------------------------------------------------- resources */

/* The program's bitmap and icon resources by name, as a resource compiler
** binds them into a program file: the bytes of a .bmp (RT_BITMAP) or .ico
** (RT_ICON) file registered under a name by the code that carries them,
** kept by pointer (they must live as long as the program) and found again
** without regard to case. One program instance holds them all. */
enum : int { RT_BITMAP = 2, RT_ICON = 3 };
BOOL register_resource(int type, LPCSTR name, const void* data, size_t size);
/* The bytes of a registered resource and their size, or null. */
const void* find_resource(HINSTANCE inst, int type, LPCSTR name, size_t* size);

/* ---------------------------------------------------------------- surfaces */

/* Direct pixel access for the platform's own code, tools and tests: the
** 32-bit pixels (0x00RRGGBB) of a memory context's bitmap or a window
** context's surface, the stride in bytes and the size. Returns FALSE for
** contexts without a pixel surface. Call gdi_flush first when drawing just
** happened. */
struct PixelView {
  uint32_t* pixels;
  int stride;
  int width;
  int height;
};
BOOL dc_pixels(HDC dc, PixelView* out);
BOOL bitmap_pixels(HBITMAP bm, PixelView* out);
/* Writes the bitmap selected in a memory context, or a bitmap, as PNG. */
BOOL bitmap_write_png(HBITMAP bm, const char* path);
void gdi_flush(HDC dc);
/* Number of live drawing objects (leak checks in tests). */
int gdi_object_count();

}  // namespace win
