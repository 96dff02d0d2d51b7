// The precompiled header of older Visual Studio templates, where a hand-in
// has none of its own: what the template includes.
#pragma once
#pragma GCC system_header
#include <stdio.h>
#include <tchar.h>
