#pragma once

#include <mutex>

namespace imaging::detail {

// libvips up to 8.14 compiles its vector code (convolutions, vertical
// reductions of 8-bit pictures) with liborc when it builds an operation and
// frees it when the operation goes. liborc 0.4.33 frees compiled code
// without the lock it allocates code under, so a thumbnail let go on one
// thread beside an editor's pass built on another corrupted liborc's list
// of code and crashed. Where the libvips this program is built with uses
// liborc, the program stands in front of liborc's compile and free for
// libvips: both take this lock, so code is never freed while other code is
// made or freed. The code itself runs without it. libvips from 8.15 makes
// its vector code without liborc; there nothing stands in front and the
// lock is never taken.
std::mutex &vectorCodeLock();

// Whether libvips makes its vector code with liborc in this process: the
// program was built for a libvips that uses liborc and liborc is loaded.
bool vectorCodeNeedsGuard();

// Whether libvips' compiles and frees of vector code reach the lock above:
// this program's own compile and free stand before liborc's (they do when
// the program exports them, as a program linked with libvips does).
bool vectorCodeGuarded();

} // namespace imaging::detail
