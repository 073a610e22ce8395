// matfeud.exe is a windowed program: Windows gives it no console. Started from a console
// window with --help or --version, it prints there all the same (command_line.h).
#include "app/command_line.h"

#include <cstdio>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace mf {

void printToStartingConsole() {
    // Output sent to a file or a pipe stays there.
    const auto sentSomewhere = [](DWORD which) {
        const HANDLE h = ::GetStdHandle(which);
        return h && h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_UNKNOWN;
    };
    const bool out = sentSomewhere(STD_OUTPUT_HANDLE), err = sentSomewhere(STD_ERROR_HANDLE);
    if (out && err) return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from the desktop: nowhere to print
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace mf
