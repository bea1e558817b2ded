#pragma once

#include "album/photoedit/editimage.h"
#include "appkit/photoedit/tests/editorcommandcases.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/image.h"
#include "platform/ui/scriptedprompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace editortest {

using editorcases::photo;
using editorcases::pixels;
// A picture of a design as the album window hands it over.
Picture pictureOf(const imaging::Image &image, PictureKind kind);
// The album's own resource modules.
QString resources();

// The editor shown on a handed-over bitmap, with scripted message boxes.
class AlbumEditor : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh editor on a picture, shown.
    void open(const imaging::Image &image, PictureKind kind = PictureKind::Bitmap);
    // A menu label clicked with the mouse.
    void click(int tag);
    void mark(const QRect &rect);
    const imaging::Image &picture() const;
    QStringList snapshots() const;

    QTemporaryDir dir;
    QString temp;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmEditImage> frm;
};

} // namespace editortest
