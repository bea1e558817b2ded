#include "platform/imaging/jpegcheck.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>
#include <vector>

namespace imaging::detail {

namespace {

struct Watcher
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char first[JMSG_LENGTH_MAX] = {};
    bool complained = false;
};

void note(j_common_ptr cinfo)
{
    auto *watcher = reinterpret_cast<Watcher *>(cinfo->err);
    if (watcher->complained)
        return;
    watcher->complained = true;
    (*cinfo->err->format_message)(cinfo, watcher->first);
}

[[noreturn]] void onError(j_common_ptr cinfo)
{
    note(cinfo);
    std::longjmp(reinterpret_cast<Watcher *>(cinfo->err)->jump, 1);
}

// Warnings are where libjpeg tells of corrupt data it decodes past; trace
// messages (level 0 and up) say nothing of the file.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        note(cinfo);
}

// Walks the data; no object with a destructor lives in this frame across
// the jump.
void walk(const QByteArray &bytes, Watcher &watcher, std::vector<JSAMPLE> &row)
{
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&watcher.pub);
    watcher.pub.error_exit = onError;
    watcher.pub.emit_message = onMessage;
    if (setjmp(watcher.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The cheapest output: an eighth of each side, plain upsampling. The
    // Huffman decoder walks every coefficient of every block whatever the
    // scale, and it is the one that tells of damage.
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    cinfo.do_block_smoothing = FALSE;
    cinfo.out_color_space = cinfo.jpeg_color_space; // no colour conversion
    jpeg_start_decompress(&cinfo);
    row.resize(size_t(cinfo.output_width) * size_t(cinfo.output_components));
    JSAMPROW rows[1] = {row.data()};
    // Skipped rows are Huffman-decoded and dropped; a skip that reaches the
    // last row would decode nothing, so the last row is read.
    if (cinfo.output_height > 1)
        jpeg_skip_scanlines(&cinfo, cinfo.output_height - 1);
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows, 1);
    jpeg_abort_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

} // namespace

QString jpegComplaint(const QByteArray &bytes)
{
    Watcher watcher;
    std::vector<JSAMPLE> row;
    walk(bytes, watcher, row);
    return watcher.complained ? QString::fromLatin1(watcher.first) : QString();
}

} // namespace imaging::detail
