// The course every command of the photo editors takes (snapshot, hourglass,
// progress with abort, the work, the failure report and the snapshot back)
// and the work of the commands both editors have.
#include "appkit/photoedit/photoeditorbase.h"

#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/editorcommands.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/progress.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressDialog>
#include <optional>

using imaging::Image;
using imaging::KitDialog;
using imaging::KitDialogKind;
using imaging::KitDialogValues;

namespace {

// The hourglass while a command works; plain arrows while a dialog asks.
class CursorOverride
{
public:
    explicit CursorOverride(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~CursorOverride() { QApplication::restoreOverrideCursor(); }
    CursorOverride(const CursorOverride &) = delete;
    CursorOverride &operator=(const CursorOverride &) = delete;
};

} // namespace

// Progress with an abort button once a command runs longer than the delay.
class PhotoEditorBase::CommandProgress
{
public:
    CommandProgress(PhotoEditorBase *owner, int delayMs)
        : m_scope([this](int percent) { return report(percent); }), m_owner(owner), m_delay(delayMs),
          m_outer(owner->m_progress)
    {
        owner->m_progress = this;
    }
    ~CommandProgress() { m_owner->m_progress = m_outer; }
    CommandProgress(const CommandProgress &) = delete;
    CommandProgress &operator=(const CommandProgress &) = delete;

    // Takes the box away; the next report brings a new one after the delay.
    void close() { m_dialog.reset(); }

private:
    bool report(int percent)
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("이미지를 처리하고 있습니다..."),
                                                         QStringLiteral("중지"), 0, 100, m_owner);
            m_dialog->setObjectName("dlgProgress");
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumDuration(m_delay);
            m_dialog->setAutoReset(false);
        }
        const bool shown = m_dialog->isVisible();
        m_dialog->setValue(std::clamp(percent, 0, 99));
        // The box that has just come up takes the user's click before the
        // work goes on; later figures let it do so themselves.
        if (!shown && m_dialog->isVisible())
            QCoreApplication::processEvents();
        return !m_dialog->wasCanceled();
    }

    imaging::ProgressScope m_scope;
    PhotoEditorBase *m_owner;
    int m_delay;
    CommandProgress *m_outer;
    std::unique_ptr<QProgressDialog> m_dialog;
};

// ---- The common course ------------------------------------------------------

bool PhotoEditorBase::takeSnapshot(const QString &caption)
{
    const bool wasModified = Modified;
    // With no room kept for snapshots the user chose to work without undo.
    if (PushUndo(caption) || MaxUndo <= 0)
        return true;
    // Without a snapshot a failure could not be undone: the command does not run.
    if (lstImgEdit->count() > 0)
        delete lstImgEdit->takeItem(lstImgEdit->count() - 1);
    Modified = wasModified;
    if (noteFailure(m_writeFailure))
        ShowErrorBox(this, QStringLiteral("편집 전의 이미지를 보관하지 못해 명령을 실행하지 않았습니다.\n") +
                               imaging::failureText(imaging::Failure::FileWrite));
    return false;
}

bool PhotoEditorBase::noteFailure(const QString &reason)
{
    FailureReason = reason.isEmpty() ? imaging::failureText(imaging::Failure::Processing) : reason;
    return !CallerSaysFailures;
}

void PhotoEditorBase::reportFailure(Report report, const QString &text)
{
    if (!noteFailure(text))
        return;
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

void PhotoEditorBase::runCommand(const QString &caption, CommandStyle style,
                                 const std::function<void()> &work)
{
    if (!imgBase->hasBitmap())
        return;
    if (style.showEditPage)
        showEditPage();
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
            if (noteFailure(QString::fromLocal8Bit(e.what())))
                ShowErrorBox(this, "Error: " + QString::fromLocal8Bit(e.what()));
            restore(false);
        }
    }
    if (outer)
        m_inCommand = false;
}

void PhotoEditorBase::runTableCommand(const EditorCommand &command, const QString &caption)
{
    if (command.titled) {
        setWindowTitle("Velmora Data - " + caption);
        commandTitled();
    }
    CommandStyle style;
    style.handlesAll = command.failure != EditorFailure::Kit;
    style.report = command.failure == EditorFailure::Silent        ? Report::Silent
                   : command.failure == EditorFailure::Application ? Report::ApplicationBox
                   : command.failure == EditorFailure::Crop        ? Report::CropBox
                                                                   : Report::Box;
    style.showEditPage = command.showEditPage;
    style.hourglass = command.hourglass;
    runCommand(caption, style, [this, &command] {
        switch (command.work) {
        case EditorWork::Operation:
            applyOperation(command.operation);
            break;
        case EditorWork::Dialog:
            runDialog(*command.dialog, command.flags, command.start);
            break;
        case EditorWork::GreyBoth:
            turnPictureGrey();
            break;
        case EditorWork::GreyWhole:
            greyWhole();
            break;
        case EditorWork::SoftFocus:
            softFocus();
            break;
        case EditorWork::ColourResolution:
            changeColourResolution();
            break;
        case EditorWork::Fill:
            fillWithChosenColour();
            break;
        case EditorWork::Crop:
            cropToRegion();
            break;
        case EditorWork::Resize:
            resizeByDialog();
            break;
        }
    });
}

bool PhotoEditorBase::runTableCode(int code, const QString &caption)
{
    const EditorCommand *command = FindEditorCommand(code);
    if (!command)
        return false;
    runTableCommand(*command, caption);
    return true;
}

void PhotoEditorBase::runWithoutSnapshot(const std::function<void()> &work)
{
    CursorOverride wait(Qt::WaitCursor);
    try {
        CommandProgress progress(this, ProgressDelayMs);
        work();
    } catch (const imaging::ImagingError &e) {
        if (e.failure() != imaging::Failure::Aborted)
            ShowErrorBox(this, "Error: " + e.text());
    }
    imgBase->setAutoRepaint(true);
}

void PhotoEditorBase::applyOperation(const Operation &operation)
{
    if (imgBase->picture().hasRegion()) {
        CopyRegionToTemp();
        imgTemp->setPicture(operation(imgTemp->picture()));
        PasteTempToRegion();
    } else {
        setBasePicture(operation(imgBase->picture()));
    }
}

int PhotoEditorBase::executeDialog(KitDialog &dialog)
{
    CursorOverride arrows(Qt::ArrowCursor);
    // A progress box of the work before (the region's copy) would open over
    // the dialog after its delay and, being modal, block it: it goes while
    // the dialog asks.  Work after the answer brings a new one.
    if (m_progress)
        m_progress->close();
    return dialog.Execute();
}

void PhotoEditorBase::runDialog(KitDialogKind kind, unsigned flags,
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

// ---- Work both editors share ------------------------------------------------

void PhotoEditorBase::softFocus()
{
    // Soft focus over the whole picture, whatever the region.
    const Image &picture = imgBase->picture();
    const Image whole = imaging::freeRegion(picture);
    Image soft = imaging::motionBlur(whole, 2, 0, false);
    soft = imaging::changeContrast(soft, 300);
    soft = imaging::changeIntensity(soft, 85);
    soft = imaging::alphaBlend(soft, whole.rect(), whole, {0, 0}, 2);
    soft.setRegion(picture.region());
    setBasePicture(soft);
}

void PhotoEditorBase::greyWhole()
{
    setBasePicture(imaging::greyScale(imgBase->picture(), 8));
}

void PhotoEditorBase::turnPictureGrey()
{
    // Both pictures turn grey, so the whole picture does.
    if (imgBase->picture().hasRegion()) {
        CopyRegionToTemp();
        setRegionPicture(imaging::greyScale(imgBase->picture(), 8));
        imgTemp->setPicture(imaging::greyScale(imgTemp->picture(), 8));
        PasteTempToRegion();
    } else {
        setBasePicture(imaging::greyScale(imgBase->picture(), 8));
    }
}

void PhotoEditorBase::changeColourResolution()
{
    KitDialog colourRes(KitDialogKind::ColorRes, this);
    colourRes.values.bits = imgBase->picture().bitsPerPixel();
    colourRes.values.options = 0x3FFFFFFF;
    colourRes.bind(imgBase);
    if (!imgBase->picture().hasRegion()) {
        colourRes.flags = 29;
        executeDialog(colourRes);
        return;
    }
    colourRes.flags = 28;
    if (executeDialog(colourRes) != imaging::kDlgOk)
        return;
    CopyRegionToTemp();
    const KitDialogValues &v = colourRes.values;
    Image base = imgBase->picture(), work = imgTemp->picture();
    if (v.bits <= 8 && !v.paletteColours.isEmpty()) {
        base.setPalette(v.paletteColours);
        work.setPalette(v.paletteColours);
    }
    setRegionPicture(colourRes.apply(base));
    imgTemp->setPicture(colourRes.apply(work));
    PasteTempToRegion();
}

void PhotoEditorBase::fillWithChosenColour()
{
    KitDialog colour(KitDialogKind::Color, this);
    colour.values.colour = 0xFFFFFF;
    colour.flags = 2190;
    if (executeDialog(colour) != imaging::kDlgOk)
        return;
    const TColor chosen = colour.values.colour;
    applyOperation([chosen](const Image &i) { return imaging::fill(i, chosen); });
}

void PhotoEditorBase::cropToRegion()
{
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
}

void PhotoEditorBase::resizeByDialog()
{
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
}
