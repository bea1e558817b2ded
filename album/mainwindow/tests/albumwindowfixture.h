#pragma once

// The album's real main window on a private desktop, as the window tests
// start it; their fixtures derive from this and add their own runners,
// helpers and objects.
#include "album/albumfile/tests/albumenv.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/photostep/thumbbrowser.h"
#include "album/smallwindows/formwidgets.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

class AlbumWindowFixture
{
protected:
    // The start window and the busy window's modal runs return at once,
    // unless the fixture installs its own runner.
    AlbumWindowFixture()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    }
    ~AlbumWindowFixture() { closeWindow(); }
    AlbumWindowFixture(const AlbumWindowFixture &) = delete;
    AlbumWindowFixture &operator=(const AlbumWindowFixture &) = delete;

    // The forms as the program makes them from its arguments, the main
    // window shown and its first posted message handled; for tests that
    // start the program more than once.
    static std::unique_ptr<AlbumForms> start(const QStringList &arguments = {QStringLiteral("/domj")})
    {
        auto started = std::make_unique<AlbumForms>(arguments);
        started->main->show();
        QApplication::processEvents();
        return started;
    }
    // The fixture's own forms, the main window not shown yet.
    void makeForms()
    {
        forms = std::make_unique<AlbumForms>(QStringList{QStringLiteral("/domj")});
        w = forms->main.get();
    }
    // The main window shown (at size when one is given) and its first
    // posted message handled.
    void openWindow(QSize size = {})
    {
        makeForms();
        if (size.isValid())
            w->resize(size);
        w->show();
        QApplication::processEvents();
    }
    // The window gone and the modal runs back to the real ones. Fixtures
    // whose members the window may still reach call this first in their own
    // destructor.
    void closeWindow()
    {
        forms.reset();
        w = nullptr;
        DialogKit::setModalRunner(nullptr);
    }
    // The design step with the page designer in front.
    void toPageDesigner()
    {
        w->pgMain->setCurrentWidget(w->tbStep3);
        w->DesignStep().pgDesigner->setCurrentWidget(w->DesignStep().tbPageDesigner);
    }
    QString photoDir() const { return env.path(QStringLiteral("photos")); }
    // The folder chosen in the tree, as a click on it does.
    void choose(const QString &path)
    {
        const QModelIndex node = w->PhotoStep().shellFolders->index(path);
        ASSERT_TRUE(node.isValid()) << path.toStdString();
        w->PhotoStep().tvShell->setCurrentIndex(node);
    }
    // The thumbnail thread's list of the chosen folder, complete.
    void waitForList()
    {
        QElapsedTimer clock;
        clock.start();
        while (w->PhotoStep().ThumbBrowser->Scanning() && clock.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
    }
    QPoint itemCentre(int row) const
    {
        return w->PhotoStep()
            .lvThumbnails->visualRect(w->PhotoStep().lvThumbnails->model()->index(row, 0))
            .center();
    }
    void clickItem(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(w->PhotoStep().lvThumbnails->viewport(), Qt::LeftButton, modifiers,
                          itemCentre(row));
    }
    // A new album's photo step, as the start window's "새 앨범" begins it,
    // its folder tree on the folder photoDir().
    void toPhotoStep()
    {
        QDir().mkpath(photoDir());
        w->StartNewAlbum();
        choose(photoDir());
        waitForList();
    }
    // The photos written into photoDir() since, listed as after the user
    // chose the folder again.
    void showPhotos()
    {
        choose(QFileInfo(photoDir()).path());
        waitForList();
        choose(photoDir());
        waitForList();
    }
    // A photo of the list chosen, as a click on it chooses it.
    void selectPhoto(const QString &name)
    {
        QListView *list = w->PhotoStep().lvThumbnails;
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->selectionModel()->clearSelection();
        list->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
    }
    // The template folder with only the frames a test puts there: the
    // samples the first start laid down are deleted, as a user may.
    void emptyTemplateFolder()
    {
        const QDir frames(w->TemplateDir);
        for (const QString &name : frames.entryList(QDir::Files))
            QFile::remove(frames.filePath(name));
    }
    // From the photo step: a red photo a.jpg on page 1, then on to the
    // design step with the step button, where the user saves the album as
    // "여름.mfb" in the design folder.
    void onePhotoToDesignStep()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(photoDir() + QStringLiteral("/a.jpg"), "JPEG", 95));
        showPhotos();
        selectPhoto(QStringLiteral("a.jpg"));
        click(w->PhotoStep().btnSelectImageAdd2);
        click(w->btnNext);
        EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        const QString name = w->DesignDir + QStringLiteral("여름.mfb");
        SetFileDialogRunner(
            [name](QWidget *, const QString &, const QString &, const QString &, bool) { return name; });
        w->Action(QStringLiteral("FileSaveAsCmd"))->trigger();
        SetFileDialogRunner(nullptr);
        EXPECT_EQ(w->FileName, name);
    }
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    AlbumTestEnv env;
    std::unique_ptr<AlbumForms> forms;
    TfrmMain *w = nullptr;
};
