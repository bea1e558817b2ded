/*
 * Gives each photo-step test an album window that is open at 1000 x 700, showing the photo step
 * with slot 1 marked, and closes it again when the test ends. The helpers make folders under the
 * test environment and write numbered JPEG photos into them. Others read back what the window
 * shows or keeps: the status panel text, the Page entries of the working ini and the sorted
 * selection of the thumbnail list. The scripted prompter guard lasts as long as the fixture.
 */
#pragma once

// The album window on its photo step, its folder tree on a private desktop:
// folders made, photos written, a folder chosen in the tree and the
// thread's list waited for, items clicked as a user clicks them.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/photostep/thumbbrowser.h"
#include "album/smallwindows/formwidgets.h"
#include "albumwindowfixture.h"
#include "platform/core/inifile.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QListView>
#include <QPainter>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

class PhotoStepFixture : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    PhotoStepFixture()
    {
        openWindow(QSize(1000, 700));
        // The page is switched before UpdateStepButtons and MarkSlot, so both run with the photo
        // step current.
        w->pgMain->setCurrentWidget(w->tbStep2);
        w->UpdateStepButtons();
        w->PhotoStep().MarkSlot(1);
    }
    ~PhotoStepFixture() override { closeWindow(); }
    QString folder(const QString &name) const
    {
        const QString path = env.path(name);
        QDir().mkpath(path);
        return path;
    }
    // count JPEG photos of 640 x 480 named <prefix>NN.jpg, each its colour
    // and its number.
    static void photos(const QString &folder, int count, const QString &prefix = QStringLiteral("photo"))
    {
        for (int i = 0; i < count; ++i) {
            QImage image(640, 480, QImage::Format_RGB32);
            // Each photo gets its own hue, (i * 37) % 360: for example 0, 37 and 74 for the first
            // three, with i = 10 wrapping to 10.
            image.fill(QColor::fromHsv((i * 37) % 360, 160, 230));
            QPainter painter(&image);
            QFont font = painter.font();
            font.setPixelSize(200);
            painter.setFont(font);
            painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i + 1));
            painter.end();
            // The index is zero-padded to two digits and starts at 0, so the third photo is
            // photo02.jpg while it shows "3". A failed save stops the loop through ASSERT_TRUE.
            ASSERT_TRUE(image.save(
                QStringLiteral("%1/%2%3.jpg").arg(folder, prefix).arg(i, 2, 10, QChar(u'0')), "JPEG"));
        }
    }
    QString status() const { return w->PhotoStep().sbInformPanel0->text(); }
    QString pageEntry(int k) const
    {
        return IniFile(w->AlbumDir + kWorkingIniName).readString(QStringLiteral("Page"), QString::number(k));
    }
    int filledPages() const
    {
        int filled = 0;
        // Only Page keys 1 to 12 are counted, and any entry that is not empty counts as filled.
        for (int k = 1; k <= 12; ++k)
            filled += pageEntry(k).isEmpty() ? 0 : 1;
        return filled;
    }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &index : w->PhotoStep().lvThumbnails->selectionModel()->selectedIndexes())
            rows.append(index.row());
        // The rows are sorted so that a comparison does not depend on the order in which they were
        // selected.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static void saveGrab(const QImage &image, const char *name)
    {
        // Grabs are written only when VL_GRAB_DIR is set, and a failed save is ignored.
        const QByteArray dir = qgetenv("VL_GRAB_DIR");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + u'/' + QLatin1String(name));
    }

    ScriptedPrompterGuard prompts;
};
