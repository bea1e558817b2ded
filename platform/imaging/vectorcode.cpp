#include "platform/imaging/vectorcode.h"

// The build says whether the libvips it links makes its vector code with
// liborc (1) or not (0); only then are liborc's headers needed.
#ifndef VL_VIPS_LIBORC
#error "VL_VIPS_LIBORC must say whether libvips uses liborc"
#endif

#if VL_VIPS_LIBORC
#include <dlfcn.h>
#include <orc/orcprogram.h>
#endif

namespace imaging::detail {

std::mutex &vectorCodeLock()
{
    static std::mutex lock;
    return lock;
}

#if VL_VIPS_LIBORC

namespace {

using Compile = OrcCompileResult (*)(OrcProgram *);
using Free = void (*)(OrcProgram *);

// liborc's own functions, the next after this program's.
template <typename F> F liborc(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

Compile realCompile()
{
    static const Compile compile = liborc<Compile>("orc_program_compile");
    return compile;
}

Free realFree()
{
    static const Free free = liborc<Free>("orc_program_free");
    return free;
}

} // namespace

bool vectorCodeNeedsGuard()
{
    return realCompile() || realFree();
}

bool vectorCodeGuarded()
{
    return realCompile() && realFree() &&
           dlsym(RTLD_DEFAULT, "orc_program_compile") == reinterpret_cast<void *>(&orc_program_compile) &&
           dlsym(RTLD_DEFAULT, "orc_program_free") == reinterpret_cast<void *>(&orc_program_free);
}

#else

bool vectorCodeNeedsGuard()
{
    return false;
}

bool vectorCodeGuarded()
{
    return false;
}

#endif

} // namespace imaging::detail

#if VL_VIPS_LIBORC

extern "C" OrcCompileResult orc_program_compile(OrcProgram *program)
{
    const std::lock_guard hold(imaging::detail::vectorCodeLock());
    return imaging::detail::realCompile()(program);
}

extern "C" void orc_program_free(OrcProgram *program)
{
    const std::lock_guard hold(imaging::detail::vectorCodeLock());
    imaging::detail::realFree()(program);
}

#endif
