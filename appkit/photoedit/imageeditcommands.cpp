// The photo editor's commands: the buttons of the basic page, the items of
// the detail page's bars and the quick entry that flips or turns a picture
// without showing the window.
#include "appkit/photoedit/imageedit.h"

#include "appkit/common/messageboxes.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/progress.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>
#include <limits>
#include <optional>

using imaging::Image;
using imaging::KitDialog;
using imaging::KitDialogKind;
using imaging::KitDialogValues;

namespace {

constexpr TColor kWhite = 0xFFFFFF;

// The hourglass while a command works; plain arrows while a dialog asks.
class CursorOverride
{
public:
    explicit CursorOverride(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~CursorOverride() { QApplication::restoreOverrideCursor(); }
    CursorOverride(const CursorOverride &) = delete;
    CursorOverride &operator=(const CursorOverride &) = delete;
};

// Progress with an abort button once a command runs longer than delay.
class CommandProgress
{
public:
    CommandProgress(QWidget *owner, int delayMs)
        : m_scope([this](int percent) { return report(percent); }), m_owner(owner), m_delay(delayMs)
    {
        m_clock.start();
    }

private:
    bool report(int percent)
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("이미지를 처리하고 있습니다..."),
                                                         QStringLiteral("중지"), 0, 100, m_owner);
            m_dialog->setObjectName("dlgProgress");
            m_dialog->setWindowModality(Qt::ApplicationModal);
            // Shown here, once the work has run for the delay, not by the
            // box's own estimate.
            m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
            m_dialog->setAutoReset(false);
            m_dialog->setAutoClose(false);
        }
        m_dialog->setValue(std::clamp(percent, 0, 99));
        if (!m_dialog->isVisible() && percent < 100 && m_clock.elapsed() >= m_delay)
            m_dialog->show();
        // The Stop button is heard while the work runs.
        if (m_dialog->isVisible())
            QCoreApplication::processEvents();
        return !m_dialog->wasCanceled();
    }

    imaging::ProgressScope m_scope;
    QWidget *m_owner;
    int m_delay;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

// ---- The common course ------------------------------------------------------

bool TfrmImageEdit::takeSnapshot(const QString &caption)
{
    const bool wasModified = Modified;
    // With no room kept for snapshots the user chose to work without undo.
    if (PushUndo(caption) || MaxUndo <= 0)
        return true;
    // Without a snapshot a failure could not be undone: the command does not run.
    if (lstImgEdit->count() > 0)
        delete lstImgEdit->takeItem(lstImgEdit->count() - 1);
    Modified = wasModified;
    ShowErrorBox(this, QStringLiteral("편집 전의 이미지를 보관하지 못해 명령을 실행하지 않았습니다.\n") +
                           imaging::failureText(imaging::Failure::FileWrite));
    return false;
}

void TfrmImageEdit::reportFailure(Report report, const QString &text)
{
    switch (report) {
    case Report::Box:
        ShowErrorBox(this, "Error: " + text);
        break;
    case Report::ApplicationBox:
        ShowError("Error: " + text);
        break;
    case Report::CropBox:
        Prompter::current().ask(nullptr, QStringLiteral("Error"),
                                QStringLiteral("An error occured in your application, \n") + text,
                                Prompter::Icon::Error, Prompter::Buttons::Ok);
        break;
    case Report::Silent:
        break;
    }
}

void TfrmImageEdit::runCommand(const QString &caption, CommandStyle style, const std::function<void()> &work)
{
    if (!imgBase->hasBitmap())
        return;
    if (style.showEditPage)
        btnEditImgClick();
    if (!takeSnapshot(caption))
        return;
    std::optional<CursorOverride> wait;
    if (style.hourglass)
        wait.emplace(Qt::WaitCursor);
    const bool outer = !m_inCommand;
    m_inCommand = true;
    const auto restore = [&](bool undo) {
        if (undo)
            Undo(true);
        imgBase->setAutoRepaint(true);
    };
    try {
        CommandProgress progress(this, ProgressDelayMs);
        work();
    } catch (const imaging::ImagingError &e) {
        // An abort is the user's own choice: the picture simply goes back.
        if (e.failure() != imaging::Failure::Aborted)
            reportFailure(style.report, e.text());
        restore(true);
    } catch (const std::exception &e) {
        if (style.handlesAll) {
            reportFailure(style.report, QString::fromLocal8Bit(e.what()));
            restore(true);
        } else {
            // Not the kit's: the snapshot and history line stay for the user to undo.
            ShowErrorBox(this, "Error: " + QString::fromLocal8Bit(e.what()));
            restore(false);
        }
    }
    if (outer)
        m_inCommand = false;
}

void TfrmImageEdit::applyOperation(const Operation &operation)
{
    if (imgBase->picture().hasRegion()) {
        CopyRegionToTemp();
        imgTemp->setPicture(operation(imgTemp->picture()));
        PasteTempToRegion();
    } else {
        setBasePicture(operation(imgBase->picture()));
    }
}

int TfrmImageEdit::executeDialog(KitDialog &dialog)
{
    CursorOverride arrows(Qt::ArrowCursor);
    return dialog.Execute();
}

void TfrmImageEdit::runDialog(KitDialogKind kind, unsigned flags,
                              const std::function<void(KitDialogValues &)> &start)
{
    KitDialog dialog(kind, this);
    if (start)
        start(dialog.values);
    if (imgBase->picture().hasRegion()) {
        CopyRegionToTemp();
        dialog.flags = flags;
        dialog.bind(imgTemp);
        if (executeDialog(dialog) == imaging::kDlgOk)
            imgTemp->setPicture(dialog.apply(imgTemp->picture()));
        // Also after Cancel: the unchanged work image goes back.
        PasteTempToRegion();
    } else {
        dialog.flags = flags | imaging::kDlgApplyToBound;
        dialog.bind(imgBase);
        executeDialog(dialog);
    }
}

// ---- Turns, flips and the quick entry ---------------------------------------

void TfrmImageEdit::RotateImage(int degrees)
{
    if (!imgBase->hasBitmap())
        return;
    const int angle = degrees * 100;
    const auto turn = [angle](const Image &image) { return imaging::rotate(image, angle, true, kWhite); };
    if (m_inCommand) {
        applyOperation(turn);
        return;
    }
    // On its own (the quick entry) it keeps no snapshot: a failure leaves the picture as it was.
    CursorOverride wait(Qt::WaitCursor);
    try {
        CommandProgress progress(this, ProgressDelayMs);
        applyOperation(turn);
    } catch (const imaging::ImagingError &e) {
        if (e.failure() != imaging::Failure::Aborted)
            ShowErrorBox(this, "Error: " + e.text());
    }
    imgBase->setAutoRepaint(true);
}

void TfrmImageEdit::RunCommand(int code)
{
    switch (code) {
    case 5026:
        runCommand(QStringLiteral("수평 뒤집기(Horizontal Flip)"), {true},
                   [this] { applyOperation(imaging::reverse); });
        break;
    case 5027:
        runCommand(QStringLiteral("수직 뒤집기(Vertical Flip)"), {true},
                   [this] { applyOperation(imaging::flip); });
        break;
    case 5029:
        RotateImage(90);
        break;
    case 5030:
        RotateImage(270);
        break;
    default:
        break;
    }
}

void TfrmImageEdit::ApplyQuickCommand()
{
    RunCommand(QuickCommand);
    ResultFileName.clear();
    if (!imgBase->hasBitmap())
        return;
    if (ImageFormat == "WMF")
        ImageFormat = QStringLiteral("JPG");
    // An older result is deleted first; the name is handed back only when written.
    const QString result = tempPath(QStringLiteral("$.") + ImageFormat);
    QString error;
    if (writePicture(result, resultFormat(), &error))
        ResultFileName = result;
}

// ---- Basic page ---------------------------------------------------------------

void TfrmImageEdit::btnClearClick()
{
    runCommand(btnClear->text(), {},
               [this] { applyOperation([](const Image &i) { return imaging::sharpen(i, 800); }); });
}

void TfrmImageEdit::btnBrightClick()
{
    setWindowTitle("Velmora Data - " + btnBright->text());
    runCommand(btnBright->text(), {true}, [this] {
        // Soft focus over the whole picture, whatever the region.
        const Image &picture = imgBase->picture();
        const Image whole = imaging::freeRegion(picture);
        Image soft = imaging::motionBlur(whole, 2, 0, false);
        soft = imaging::changeContrast(soft, 300);
        soft = imaging::changeIntensity(soft, 85);
        soft = imaging::alphaBlend(soft, whole.rect(), whole, {0, 0}, 2);
        soft.setRegion(picture.region());
        setBasePicture(soft);
    });
}

void TfrmImageEdit::btnOldPhotoClick()
{
    runCommand(btnOldPhoto->text(), {true}, [this] {
        applyOperation([](const Image &i) { return imaging::colouredGrey(i, 250, 625, 125, 300, 200, 100); });
    });
}

void TfrmImageEdit::btnGrayClick()
{
    setWindowTitle("Velmora Data - " + btnGray->text());
    runCommand(btnGray->text(), {true, Report::ApplicationBox},
               [this] { setBasePicture(imaging::greyScale(imgBase->picture(), 8)); });
}

void TfrmImageEdit::btnFilmClick()
{
    runCommand(btnFilm->text(), {},
               [this] { applyOperation([](const Image &i) { return imaging::addNoise(i, 40); }); });
}

void TfrmImageEdit::btnSimpleClick()
{
    runCommand(btnSimple->text(), {}, [this] {
        applyOperation([](const Image &i) { return imaging::intensityDetect(i, 82, 255, 0x000000, kWhite); });
    });
}

void TfrmImageEdit::btnRedEyeClick()
{
    runCommand(btnRedEye->text(), {true}, [this] {
        runDialog(KitDialogKind::RemoveRedeye, 12, [](KitDialogValues &v) {
            v.colour = 0x808080;
            v.threshold = 0;
            v.lightness = 100;
        });
    });
}

void TfrmImageEdit::btnImageCutClick()
{
    runCommand(btnImageCut->text(), {true, Report::CropBox}, [this] {
        if (!imgBase->picture().hasRegion()) {
            imaging::copyToClipboard(imgBase->picture());
            return;
        }
        // The crop is the work image itself (white outside the region); the
        // clipboard gets a copy instead of handing the picture back.
        CopyRegionToTemp();
        const Image cut = imaging::freeRegion(imgTemp->picture());
        imgTemp->clear();
        setBasePicture(cut);
        imgBase->setAutoRepaint(true);
        Modified = true;
        imaging::copyToClipboard(cut);
    });
}

void TfrmImageEdit::btnResizeClick()
{
    runCommand(btnResize->text(), {false, Report::Box, false}, [this] {
        const Image &picture = imgBase->picture();
        const bool region = picture.hasRegion();
        runDialog(KitDialogKind::Resize, 252, [&](KitDialogValues &v) {
            v.xResolution = int(picture.xResolution());
            v.yResolution = int(picture.yResolution());
            v.bits = picture.bitsPerPixel();
            v.further = 0;
            const QSize bound = region ? imaging::regionBounds(picture).size() : picture.rect().size();
            v.width = bound.width();
            v.height = bound.height();
        });
    });
}

// ---- Bar "이미지" -------------------------------------------------------------

void TfrmImageEdit::pnImageItemsClick(int item)
{
    auto *control = tbEditDetail->findChild<QPushButton *>("pnImageItems" + QString::number(item));
    const QString caption = control ? control->text() : QString();
    switch (item) {
    case 0:
        runCommand(caption, {true}, [this] { applyOperation(imaging::reverse); });
        break;
    case 1:
        runCommand(caption, {true}, [this] { applyOperation(imaging::flip); });
        break;
    case 2:
    case 3: {
        const int tag = control ? control->property("Tag").toInt() : 102 + item - 2;
        runCommand(caption, {true}, [this, tag] { RotateImage(tag == 102 ? 90 : 270); });
        break;
    }
    case 4:
        runCommand(caption, {}, [this] {
            runDialog(KitDialogKind::Rotate, 28, [](KitDialogValues &v) {
                v.angle = 0;
                v.enlarge = true;
            });
        });
        break;
    case 5:
        runCommand(caption, {}, [this] {
            runDialog(KitDialogKind::Shear, 4, [](KitDialogValues &v) {
                v.angle = 0;
                v.horizontal = true;
            });
        });
        break;
    default:
        break;
    }
}
