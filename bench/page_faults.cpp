// What a new window's first frame pays for its back buffer's memory: the time to write one
// byte into each page of fresh memory the size of a full-screen buffer, as drawing the first
// frame row by row does, against having prefault() supply the same pages first.
// Usage: matfeud-bench-page-faults [WIDTH HEIGHT [ROUNDS]]   (1280 1024 15)
// Prints the median and the range of each, in milliseconds.
#include "view/back_buffer.h"

#include <QImage>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times `use` on fresh shared memory of `bytes`, as a back buffer shared with the X server is.
template <typename Use>
double timeOnFreshMemory(std::size_t bytes, Use use) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) std::exit(1);
    const auto start = Clock::now();
    use(static_cast<unsigned char*>(memory));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    munmap(memory, bytes);
    return ms;
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-38s %7.2f ms (%.2f-%.2f)\n", what, ms[ms.size() / 2], ms.front(), ms.back());
}

}  // namespace

int main(int argc, char* argv[]) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1024;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::printf("%dx%d, %zu pages, median (min-max) of %d rounds\n", width, height, bytes / page, rounds);

    // The two alternate round by round: how costly fresh memory is here drifts with what the
    // system has freed lately, and each should meet the same drift.
    std::vector<double> touched, supplied;
    bool kernelSupplied = true;
    const auto touch = [&](unsigned char* m) {
        for (std::size_t at = 0; at < bytes; at += page) m[at] = 1;
    };
    for (int i = 0; i < rounds; ++i) {
        touched.push_back(timeOnFreshMemory(bytes, touch));
        supplied.push_back(timeOnFreshMemory(bytes, [&](unsigned char* m) {
            kernelSupplied = mf::prefault(QImage(m, width, height, width * 4, QImage::Format_RGB32)) && kernelSupplied;
            touch(m);
        }));
    }
    report("one byte into each page, in order", touched);
    report("prefault(), then the same bytes", supplied);
    if (!kernelSupplied) std::printf("(this kernel could not supply the pages ahead: both rows fault page by page)\n");
    return 0;
}
