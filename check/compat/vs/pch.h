// Visual Studio's precompiled header, where a hand-in has none of its own:
// its template holds nothing a program needs.
#ifndef PCH_H
#define PCH_H
#endif
