// System calls that fail on demand, for the save tests: this test program carries its own
// fsync, fdatasync, pread and write, which stand in front of the C library's for all code in the
// process (the game's included) and give the error set here instead of doing the call.
// Zero means no fault: the real call runs. Set them only in a child process.
#pragma once

namespace mf::test::faults {

extern int fileSync;        // errno for a sync of an ordinary file
extern int folderSync;      // errno for a sync of a folder
extern int positionalRead;  // errno for pread
extern bool stalledWrite;   // a write to an ordinary file takes nothing and returns 0

}  // namespace mf::test::faults
