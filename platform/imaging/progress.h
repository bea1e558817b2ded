#pragma once

#include <functional>

namespace imaging {

// Reports the progress of the long operations run on this thread while it
// lives, and lets the caller abort them: the callback gets 0..100 and returns
// false to stop, and the operation then throws ImagingError(Aborted). Scopes
// nest; the innermost one is told.
class ProgressScope
{
public:
    using Callback = std::function<bool(int percent)>;

    explicit ProgressScope(Callback callback);
    ~ProgressScope();
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    static ProgressScope *current();
    // Passes the figure on; answers whether to go on.
    bool report(int percent);

private:
    Callback m_callback;
    ProgressScope *m_outer;
};

} // namespace imaging
