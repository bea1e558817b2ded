// Step 3: undo, cut, copy, paste and delete on the shown designer, and the
// page frames they carry.  Each page label shows at most one frame (a
// clip-art picture); [Frame] of the working INI names it for the album file
// and the print step, and FrameClip names the frame on the clipboard.
#include "album/albumfile/albumfolders.h"
#include "album/mainwindow/mainwindow.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "platform/core/inifile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace {

const QString kFrameSection = QStringLiteral("Frame");

bool isFramePicture(const TVLGraphic *object)
{
    const auto *image = dynamic_cast<const TVLImage *>(object);
    return image && image->ClipArt();
}

// The first selected item as a design object; a group is none.
const TVLGraphic *firstSelectedObject(const TVLDesignerModel &m)
{
    const QList<DesignItem> &selection = m.Selection();
    return selection.isEmpty() ? nullptr : selection.first().Object();
}

// Whether removing the selection takes a frame with it (grouped ones too).
bool selectionHoldsFrame(const TVLDesignerModel &m)
{
    const QList<TVLGraphic *> objects = m.GetSelectedObjects();
    return std::any_of(objects.begin(), objects.end(), isFramePicture);
}

class FrameEntry
{
public:
    FrameEntry(const QString &albumDir, int label)
        : m_ini(albumDir + kWorkingIniName), m_key(QString::number(label))
    {
    }
    QString value() const { return m_ini.readString(kFrameSection, m_key); }
    // Each write rewrites the file: an entry that holds the value stays.
    void set(const QString &value)
    {
        if (!m_ini.valueExists(kFrameSection, m_key) || m_ini.readString(kFrameSection, m_key) != value)
            m_ini.writeString(kFrameSection, m_key, value);
    }

private:
    IniFile m_ini;
    QString m_key;
};

} // namespace

void TfrmMain::bindEditCommands()
{
    const auto bind = [this](const char *name, void (TfrmMain::*handler)()) {
        connect(Action(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    bind("EditCancelCmd", &TfrmMain::EditCancelCmdExecute);
    bind("EditCutCmd", &TfrmMain::EditCutCmdExecute);
    bind("EditCopyCmd", &TfrmMain::EditCopyCmdExecute);
    bind("EditPasteCmd", &TfrmMain::EditPasteCmdExecute);
    bind("EditDeleteCmd", &TfrmMain::EditDeleteCmdExecute);
    // The designer reports a key before it acts on it.
    connect(&vlPgDesigner->Model(), &TVLDesignerModel::keyInput, this, &TfrmMain::vlPgDesignerKeyDown);
}

QString TfrmMain::frameNameOf(const QByteArray &picture) const
{
    if (picture.isEmpty())
        return {};
    const QDir dir(TemplateDir);
    for (const QString &bitmap : CompleteFrameBitmaps(TemplateDir)) {
        const QString base = bitmap.chopped(4);
        // The label shows the upright metafile; during the print step the
        // turned one.
        for (const QString &file : {base + QStringLiteral(".wmf"), base + QStringLiteral("_.wmf")}) {
            const QString path = dir.filePath(file);
            if (QFileInfo(path).size() != picture.size())
                continue;
            QFile f(path);
            if (f.open(QIODevice::ReadOnly) && f.readAll() == picture)
                return base + QStringLiteral("_.wmf");
        }
    }
    return {};
}

void TfrmMain::syncFrameEntry()
{
    const TVLDesignerModel &m = vlPgDesigner->Model();
    FrameEntry entry(AlbumDir, m.CurrentLabel);
    const QString current = entry.value();
    QStringList shown;
    bool unnamed = false;
    for (const TVLGraphic *object : m.Objects()) {
        if (!isFramePicture(object))
            continue;
        const QString name = frameNameOf(static_cast<const TVLImage *>(object)->GetPicture().bytes());
        if (name.isEmpty())
            unnamed = true;
        else
            shown.append(name);
    }
    if (shown.contains(current))
        return;
    // A frame whose template files have gone cannot be told by its bytes:
    // while an unnamed frame shows, its entry stays.
    if (!current.isEmpty() && unnamed && !QFileInfo(QDir(TemplateDir).filePath(current)).isFile())
        return;
    entry.set(shown.value(0));
}

void TfrmMain::noteClipFrames(TVLDesigner &designer, bool cut)
{
    const TVLDesignerModel &m = designer.Model();
    FrameEntry entry(AlbumDir, m.CurrentLabel);
    // A designer that copies nothing leaves the clipboard, and its frame,
    // as they were.
    if (m.ReadOnly || m.Selection().isEmpty())
        return;
    // Both designers share one clipboard: whatever else is copied, the
    // clipboard holds no page frame afterwards.
    if (&designer != vlPgDesigner) {
        FrameClip.clear();
        return;
    }
    const QString value = entry.value();
    FrameClip = isFramePicture(firstSelectedObject(m)) ? value : QString();
    if (cut && selectionHoldsFrame(m))
        entry.set(QString());
}

void TfrmMain::replaceFrameForPaste()
{
    TVLDesignerModel &m = vlPgDesigner->Model();
    FrameEntry entry(AlbumDir, m.CurrentLabel);
    if (FrameClip.isEmpty() || m.ClipboardStream().isEmpty())
        return;
    // Only the label's frames give way: photos and texts grouped with them
    // stay.
    m.DeleteClipArtObjects();
    entry.set(FrameClip);
}

void TfrmMain::noteDeletedFrames()
{
    const TVLDesignerModel &m = vlPgDesigner->Model();
    FrameEntry entry(AlbumDir, m.CurrentLabel);
    // Word art or a photo going leaves the label's frame where it is.
    if (selectionHoldsFrame(m))
        entry.set(QString());
}

void TfrmMain::EditCancelCmdExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer || designer->Model().ReadOnly)
        return;
    try {
        designer->Model().Undo();
    } catch (const std::exception &e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    // The step may bring a frame back or take one away.
    if (designer == vlPgDesigner)
        syncFrameEntry();
}

void TfrmMain::EditCutCmdExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    noteClipFrames(*designer, true);
    designer->Model().CutSelection();
}

void TfrmMain::EditCopyCmdExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    noteClipFrames(*designer, false);
    designer->Model().CopySelection();
}

void TfrmMain::EditPasteCmdExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer || designer->Model().ReadOnly)
        return;
    if (designer == vlPgDesigner)
        replaceFrameForPaste();
    try {
        designer->Model().Paste(true);
    } catch (const std::exception &e) {
        // What was read stays on the label.
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    RefreshPageThumbnails();
}

void TfrmMain::EditDeleteCmdExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer || designer->Model().ReadOnly)
        return;
    if (designer == vlPgDesigner)
        noteDeletedFrames();
    designer->Model().DeleteSelection();
}

void TfrmMain::vlPgDesignerKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The designer copies, cuts, pastes, deletes or undoes once this returns.
    if (key == Qt::Key_Delete) {
        if (!vlPgDesigner->Model().ReadOnly)
            noteDeletedFrames();
        return;
    }
    if (!modifiers.testFlag(Qt::ControlModifier))
        return;
    switch (key) {
    case Qt::Key_C:
        noteClipFrames(*vlPgDesigner, false);
        break;
    case Qt::Key_X:
        noteClipFrames(*vlPgDesigner, true);
        break;
    case Qt::Key_V:
        replaceFrameForPaste();
        break;
    case Qt::Key_Z:
        // What the undo brings back is known only after it.
        QMetaObject::invokeMethod(this, &TfrmMain::syncFrameEntry, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}
