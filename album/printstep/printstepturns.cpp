// The print step's half turn of the middle column (labels 2, 5, 8 and 11),
// which the page sheet needs because it is printed in landscape and folded;
// each label is kept aside as stored first, and going back puts it back, so
// a trip to the print step changes no page.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/pagewords.h"
#include "album/albumfile/workingini.h"
#include "album/photoedit/albumeditrun.h"
#include "album/printstep/printpieces.h"
#include "album/printstep/printstep.h"
#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/editorcommands.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/wordart.h"
#include "platform/core/bytestream.h"
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"
#include "platform/graphics/picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

namespace {

// The labels turned for printing, in the order they are visited.
constexpr std::array<int, 4> kMiddleColumn = {2, 5, 8, 11};
// The photo editor's half turn, run without its window: the caption is the
// line its history would show.
const QString kHalfTurnCaption = QStringLiteral("                    180도 회전");

// The object's place mirrored through the centre of the label shape, in
// millimetres: the result does not depend on the zoom or on where the view
// was scrolled to, so the turned picture prints on its own label.
void mirrorOnLabel(TVLDesignerModel &m, TVLGraphic &object)
{
    const TVLSheet &sheet = m.Sheet();
    const Extended width = object.ObjectWidthMM();
    const Extended height = object.ObjectHeightMM();
    const Extended left = 2 * sheet.LeftMM() + sheet.WidthMM() - (object.ObjectLeftMM() + width);
    const Extended top = 2 * sheet.TopMM() + sheet.HeightMM() - (object.ObjectTopMM() + height);
    object.SetObjectBounds(left, top, width, height);
    object.UpdateBounds();
    m.UpdateHandlesOf(&object);
}

// A frame the working INI names, as a file of the template folder: a bare
// "*_.wmf" name that is a regular file there; "" for anything else.
QString frameFile(const QString &templateDir, const QString &value, int kind)
{
    const QString name = AlbumFrameName(value);
    if (name.isEmpty() || templateDir.isEmpty())
        return {};
    // Kind 1 the turned frame as stored, kind 2 the upright one beside it.
    const QString file = kind == 1 ? name : name.left(name.size() - 5) + QStringLiteral(".wmf");
    const QFileInfo info(QDir(templateDir).filePath(file));
    return info.isFile() && !info.isSymLink() ? info.filePath() : QString();
}

QString notEnteredText(const QList<int> &labels)
{
    return QStringLiteral("%1을(를) 인쇄할 방향으로 돌려 임시 파일에 저장하지 못해 인쇄 단계로 넘어가지 "
                          "않았습니다. 모든 페이지는 그대로 있습니다.")
        .arg(AlbumPagesText(labels));
}

QString stayedTurnedText(int label)
{
    return QStringLiteral("%1을(를) 인쇄 전의 방향으로 되돌려 놓지 못해 돌려진 채로 남았습니다.")
        .arg(AlbumPagesText({label}));
}

// Labels with content whose design is nowhere any more, but for the one on
// the surface, which holds it.
QList<int> lostLabels(const TVLDesignerModel &m)
{
    QList<int> lost = m.LostLabels();
    lost.removeAll(m.CurrentLabel);
    return lost;
}

} // namespace

void TAlbumPrintStep::placeFrameForLabel(int kind, int label)
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    // Only a frame the working INI names and the template folder holds is
    // exchanged: without one the label keeps its pictures as they are.
    const QString value =
        IniFile(m_host.WorkingIniFile()).readString(QStringLiteral("Frame"), QString::number(label));
    const QString file = frameFile(m_host.TemplateFolder(), value, kind);
    if (file.isEmpty())
        return;
    // The frame on the label shows the other file of the pair; other clip
    // art stays where it is.  A label whose frame shows neither file (a
    // frame from elsewhere) has all its clip art taken as its frame.
    QByteArray shown;
    if (const QString other = frameFile(m_host.TemplateFolder(), value, kind == 1 ? 2 : 1);
        !other.isEmpty()) {
        QFile f(other);
        if (f.open(QIODevice::ReadOnly))
            shown = f.readAll();
    }
    const auto isFrame = [&shown](const TVLGraphic *object) {
        const auto *image = dynamic_cast<const TVLImage *>(object);
        return image && image->ClipArt() && (shown.isEmpty() || image->GetPicture().bytes() == shown);
    };
    const QList<TVLGraphic *> objects = m.Objects();
    if (std::none_of(objects.begin(), objects.end(), isFrame))
        shown.clear();
    const auto first = std::find_if(objects.begin(), objects.end(), isFrame);
    if (first == objects.end())
        return;
    const TVLGraphic &frame = **first;
    // Left, top, width and height in pixels, as picture objects take them.
    const DeviceRect box{m.UnitsToPixels(frame.GetObjectLeft()), m.UnitsToPixels(frame.GetObjectTop()),
                         m.UnitsToPixels(frame.GetObjectWidth()), m.UnitsToPixels(frame.GetObjectHeight())};
    // Only the frames go: photos and word art grouped with a frame stay.
    const Extended left = frame.ObjectLeftMM(), top = frame.ObjectTopMM();
    const Extended width = frame.ObjectWidthMM(), height = frame.ObjectHeightMM();
    m.DeleteClipArtObjects(shown);
    if (TVLGraphic *added = m.AddObjectFromFile(TObjectType::otClipArt, file, box)) {
        // Exactly where the old frame stood, whatever the pixels rounded.
        added->SetObjectBounds(left, top, width, height);
        added->UpdateBounds();
        m.UpdateHandlesOf(added);
    }
    EndSingleDraw(m_host.PageDesigner());
}

bool TAlbumPrintStep::turnPicture(TVLImage &image, QString &reason)
{
    const Picture picture = image.GetPicture();
    if (picture.isEmpty())
        return true; // nothing to turn
    // The editor's hand-over and result files in a folder of this turn
    // alone: a result left by an earlier edit can never be taken for it.
    // The editor says nothing itself: the refused entry says it once.
    AlbumEditRun run = m_host.TurnEditRun();
    run.failure = &reason;
    if (!QFileInfo(run.tempDir).isDir()) {
        reason = FileFailureReason(ENOENT);
        return false;
    }
    errno = 0;
    QTemporaryDir work(run.tempDir + QStringLiteral("turn-XXXXXX"));
    if (!work.isValid()) {
        reason = FileFailureReason(errno ? errno : EIO);
        return false;
    }
    run.tempDir = work.path() + u'/';
    const QString result = RunAlbumPictureCommand(picture, EditorCode::HalfTurn, kHalfTurnCaption, run);
    // Applied only once the editor wrote its result whole.
    if (result.isEmpty())
        return false;
    const Extended left = image.ObjectLeftMM(), top = image.ObjectTopMM();
    const Extended width = image.ObjectWidthMM(), height = image.ObjectHeightMM();
    bool loaded = false;
    try {
        loaded = image.LoadPicture(result);
    } catch (const PictureLoadError &) {
    }
    if (!loaded) {
        reason = QStringLiteral("돌린 사진을 읽지 못했습니다.");
        return false;
    }
    // The object keeps its size.
    image.SetObjectBounds(left, top, width, height);
    image.UpdateBounds();
    return true;
}

bool TAlbumPrintStep::turnRowImages(QString &reason)
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    m.SelectAll();
    bool turned = false;
    // Every picture on the label, grouped ones too.  A photo that cannot be
    // turned stops the label: printed upright in a turned frame, it would
    // stand on its head.
    for (TVLGraphic *object : m.Objects()) {
        auto *image = dynamic_cast<TVLImage *>(object);
        if (!image)
            continue;
        if (!image->ClipArt()) {
            if (!turnPicture(*image, reason))
                return false;
            turned = true;
            m.repaintObject(*image);
        }
        mirrorOnLabel(m, *image);
    }
    if (turned) {
        m.SetModified(true);
        m.RenderCurrentLabelImage();
    }
    return true;
}

void TAlbumPrintStep::turnRowWordArt()
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    for (TVLGraphic *object : m.Objects()) {
        if (object->ObjectType() != TObjectType::otWordArt)
            continue;
        m.SelectAll();
        object->Rotate180();
        mirrorOnLabel(m, *object);
    }
}

void TAlbumPrintStep::showLabel(int label)
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    m.CurrentLabel = label;
    try {
        m.LoadCurrentLabel(true, m.CommonObjects);
    } catch (const StreamReadError &e) {
        // As a click on the label says it; what was read is turned.
        ShowErrorBox(&m_window, m.UnreadLabelText(label, e));
    }
    m_host.PageNavigator().update();
}

bool TAlbumPrintStep::turnLabel(int label, QString &reason)
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    showLabel(label);
    UprightLabel kept;
    kept.content = m.LabelContent(label);
    // Kept whole in memory wherever it lies, so the way back needs no room
    // on the disk and loses nothing when the working folder or its files go.
    if (kept.content && !m.KeepLabelAside(label, &reason))
        return false;
    placeFrameForLabel(1, label);
    if (turnRowImages(reason)) {
        turnRowWordArt();
        if (m.SaveCurrentLabel()) {
            m_uprightLabels[label] = kept;
            return true;
        }
        reason = m.LabelSaveFailure();
    }
    // The turned label was never written: its file goes back as it was,
    // and the surface shows it so.  A file that would not go back is tried
    // again, and said, with the others.
    if (QString again; !putBack(label, kept, again))
        m_uprightLabels[label] = kept;
    showLabel(label);
    return false;
}

QString TAlbumPrintStep::TurnMiddleColumn()
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    const bool modified = m.Modified();
    const int shown = m.CurrentLabel;
    ForgetUprightLabels();
    // The page on show is stored first, so that every label, this one too,
    // can be read back from its file.
    if (!m.SaveCurrentLabel())
        return m.UnsavedLabelText(notEnteredText({shown}));
    QList<int> unwritten;
    QString reason;
    for (int label : kMiddleColumn)
        if (QString why; !turnLabel(label, why)) {
            unwritten << label;
            reason = why;
        }
    if (unwritten.isEmpty()) {
        showLabel(1);
        // The turn is the print's, not the user's: what a save would store
        // is the temp design just written, so the album counts as changed
        // only when it was before.
        m.SetModified(modified);
        return {};
    }
    // All four or none: the print needs them all, and the design step
    // takes the pages back as they were.
    QStringList said = putBackAll();
    showLabel(shown);
    m.SetModified(modified);
    said.prepend(FileMessage(notEnteredText(unwritten), m.TempDir, reason));
    return said.join(QStringLiteral("\n\n"));
}

bool TAlbumPrintStep::putBack(int label, const UprightLabel &kept, QString &reason)
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    if (kept.content && !m.GiveLabelBack(label, &reason))
        return false;
    m.SetLabelContent(label, kept.content);
    m.RenderLabelImage(label, true);
    return true;
}

QStringList TAlbumPrintStep::putBackAll()
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    QStringList unrestored;
    for (const auto &[label, kept] : m_uprightLabels)
        if (QString reason; !putBack(label, kept, reason))
            unrestored << FileMessage(stayedTurnedText(label), m.LabelFileName(label), reason);
    m_uprightLabels.clear();
    return unrestored;
}

QString TAlbumPrintStep::RestoreMiddleColumn()
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    const bool modified = m.Modified();
    // The turned labels go back as files; the label shown (label 1 since
    // the step was entered) is read again only if it was one of them.
    const bool shownTurned = m_uprightLabels.contains(m.CurrentLabel);
    const QStringList unrestored = putBackAll();
    if (shownTurned)
        showLabel(m.CurrentLabel);
    m.SetModified(modified);
    return unrestored.join(QStringLiteral("\n\n"));
}

QString TAlbumPrintStep::LostPagesText()
{
    const TVLDesignerModel &pages = m_host.PageDesigner().Model();
    const TVLDesignerModel &cover = m_host.CoverDesigner().Model();
    const QList<int> lost = lostLabels(pages);
    const QList<int> coverLost = lostLabels(cover);
    if (lost.isEmpty() && coverLost.isEmpty())
        return {};
    QStringList names, folders;
    if (!lost.isEmpty()) {
        names << pages.LabelNames(lost);
        folders << QDir::toNativeSeparators(pages.TempDir);
    }
    if (!coverLost.isEmpty()) {
        names << cover.LabelNames(coverLost);
        folders << QDir::toNativeSeparators(cover.TempDir);
    }
    return TVLDesignerModel::LostDesignsText(names.join(QStringLiteral(", ")),
                                             QStringLiteral("인쇄 단계로 넘어가지 않았습니다.")) +
           u'\n' + folders.join(u'\n');
}

void TAlbumPrintStep::ForgetUprightLabels()
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    for (const auto &[label, kept] : m_uprightLabels)
        m.DropLabelAside(label);
    m_uprightLabels.clear();
}
