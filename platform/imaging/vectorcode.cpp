#include "platform/imaging/vectorcode.h"

#include <dlfcn.h>
#include <orc/orcprogram.h>

namespace imaging::detail {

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

std::mutex &vectorCodeLock()
{
    static std::mutex lock;
    return lock;
}

bool vectorCodeGuarded()
{
    return realCompile() && realFree() &&
           dlsym(RTLD_DEFAULT, "orc_program_compile") == reinterpret_cast<void *>(&orc_program_compile) &&
           dlsym(RTLD_DEFAULT, "orc_program_free") == reinterpret_cast<void *>(&orc_program_free);
}

} // namespace imaging::detail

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
