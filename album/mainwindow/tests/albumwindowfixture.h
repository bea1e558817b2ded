#pragma once

// The album's real main window on a private desktop, as the window tests
// start it; their fixtures derive from this and add their own runners,
// helpers and objects.
#include "album/mainwindow/albumforms.h"
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/tests/albumenv.h"
#include "platform/ui/dialogkit.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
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
    // The photo step on page 1, its folder tree holding the one folder
    // photoDir() and its list the model thumbs; frames in their own folder.
    void toPhotoStep()
    {
        QDir().mkpath(photoDir());
        auto *folder = new QStandardItem(QStringLiteral("photos"));
        folder->setData(photoDir(), QFileSystemModel::FilePathRole);
        folders.appendRow(folder);
        w->PhotoStep().tvShell->setModel(&folders);
        w->PhotoStep().tvShell->setCurrentIndex(folders.index(0, 0));
        w->PhotoStep().lvThumbnails->setModel(&thumbs);
        w->pgMain->setCurrentWidget(w->tbStep2);
        w->UpdateStepButtons();
        w->PhotoStep().MarkSlot(1);
        w->TemplateDir = env.path(QStringLiteral("frames/"));
        QDir().mkpath(w->TemplateDir);
    }
    // From the photo step: a red photo a.jpg on page 1, the album named,
    // then on to the design step with the step button.
    void onePhotoToDesignStep()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(photoDir() + QStringLiteral("/a.jpg"), "JPEG", 95));
        thumbs.appendRow(new QStandardItem(QStringLiteral("a.jpg")));
        w->PhotoStep().lvThumbnails->selectionModel()->select(thumbs.index(0, 0),
                                                              QItemSelectionModel::ClearAndSelect);
        w->PhotoStep().btnSelectImageAdd2->setEnabled(true);
        click(w->PhotoStep().btnSelectImageAdd2);
        w->FileName = w->DesignDir + QStringLiteral("여름.mfb");
        click(w->btnNext);
        EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    }
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    AlbumTestEnv env;
    // Before the forms, so that the window lets go of them first.
    QStandardItemModel folders, thumbs;
    std::unique_ptr<AlbumForms> forms;
    TfrmMain *w = nullptr;
};
