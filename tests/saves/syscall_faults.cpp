// Stand-ins for the C library's fsync, fdatasync, pread and write (see syscall_faults.h). The C
// library's headers are left out on purpose: they rename pread on some systems, and this
// file must define exactly the names other code links against.
#include "syscall_faults.h"

#include <cerrno>
#include <cstddef>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace mf::test::faults {
int fileSync = 0;
int folderSync = 0;
int positionalRead = 0;
bool stalledWrite = false;
}  // namespace mf::test::faults

namespace {
using namespace mf::test::faults;

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The fault a sync of this descriptor is to give, if any.
int syncFault(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return 0;
    return S_ISDIR(info.st_mode) ? folderSync : S_ISREG(info.st_mode) ? fileSync : 0;
}

int failWith(int error) {
    errno = error;
    return -1;
}
}  // namespace

extern "C" {

int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    if (const int error = syncFault(fd)) return failWith(error);
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    if (const int error = syncFault(fd)) return failWith(error);
    return real(fd);
}

ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, std::size_t, off_t)>("pread");
    if (positionalRead) return failWith(positionalRead);
    return real(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, std::size_t count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, std::size_t, off_t)>("pread64");
    if (positionalRead) return failWith(positionalRead);
    return real(fd, buffer, count, offset);
}

// Only ordinary files stall: the test's own output and pipes go on as usual.
ssize_t write(int fd, const void* buffer, std::size_t count) {
    static const auto real = next<ssize_t (*)(int, const void*, std::size_t)>("write");
    struct stat info {};
    if (stalledWrite && count > 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return 0;
    return real(fd, buffer, count);
}

}  // extern "C"
