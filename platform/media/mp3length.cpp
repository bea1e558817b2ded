/*
 * Works out an MP3's playing time with libmpg123: opens the file, scans every frame for an exact
 * sample count and divides by the sample rate. Any failing step answers 0, and the unique_ptr with
 * HandleCloser frees the handle on every return.
 */
#include "platform/media/mp3length.h"

#include <QFile>
#include <memory>
#include <mpg123.h>

namespace {

struct HandleCloser
{
    // Runs for every return after mpg123_new succeeded, whether or not the file was opened.
    void operator()(mpg123_handle *handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

} // namespace

std::int64_t Mp3LengthMs(const QString &path)
{
    // Kept for the whole process: the library's tables are built once.
    static const int initialised = mpg123_init();
    if (initialised != MPG123_OK)
        return 0;
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &error));
    if (!handle)
        return 0;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(handle.get(), QFile::encodeName(path).constData()) != MPG123_OK)
        return 0;
    if (mpg123_scan(handle.get()) != MPG123_OK)
        return 0;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
        return 0;
    const off_t samples = mpg123_length(handle.get());
    if (samples <= 0)
        return 0;
    // The product is taken in 64 bits before dividing, so milliseconds survive: 441000 samples at
    // 44100 Hz give 10000.
    return static_cast<std::int64_t>(samples) * 1000 / rate;
}
