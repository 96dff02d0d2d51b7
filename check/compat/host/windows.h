// Of <windows.h>, only the console's code pages: here the output is bytes
// as the program writes them, whatever page it asks for. Any other call of
// the Windows API still does not build.
#pragma once
#pragma GCC system_header

typedef unsigned int UINT;
typedef int BOOL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

static inline BOOL SetConsoleOutputCP(UINT page)
{
    (void)page;
    return TRUE;
}
static inline BOOL SetConsoleCP(UINT page)
{
    (void)page;
    return TRUE;
}
