// A preload for benchmarks: counts the frames a program shows (its
// glXSwapBuffers calls) and keeps the count, as decimal digits, at the start of
// the file VELARIDOMO_SWAP_COUNT names, rewritten at every frame, so that a
// script can read how many frames were shown between two moments.
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
using SwapBuffers = void (*)(Display*, GLXDrawable);
unsigned long long swaps = 0;
int countFile = -2;  // not opened yet
}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static auto next = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (next) next(display, drawable);
    if (countFile == -2) {
        const char* path = std::getenv("VELARIDOMO_SWAP_COUNT");
        countFile = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    if (countFile < 0) return;
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%020llu\n", ++swaps);
    if (pwrite(countFile, digits, static_cast<size_t>(n), 0) != n) countFile = -1;
}
