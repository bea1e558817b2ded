// The print step's half turn of the middle column (labels 2, 5, 8 and 11),
// which the page sheet needs because it is printed in landscape and folded;
// each label is kept as stored first, and going back restores it, so a trip
// to the print step changes no page.
#include "album/albumfile/albumfolders.h"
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
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"
#include "platform/graphics/picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

QString stayedTurnedText(int label)
{
    return QStringLiteral("레이블 %1을(를) 인쇄 전의 방향으로 되돌려 놓지 못해 돌려진 채로 남았습니다.")
        .arg(label);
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

bool TAlbumPrintStep::turnPicture(TVLImage &image)
{
    const Picture picture = image.GetPicture();
    if (picture.isEmpty())
        return false;
    // The editor's hand-over and result files in a folder of this turn
    // alone: a result left by an earlier edit can never be taken for it.
    AlbumEditRun run = m_host.TurnEditRun();
    if (!QFileInfo(run.tempDir).isDir())
        return false;
    QTemporaryDir work(run.tempDir + QStringLiteral("turn-XXXXXX"));
    if (!work.isValid())
        return false;
    run.tempDir = work.path() + u'/';
    const QString result = RunAlbumPictureCommand(picture, EditorCode::HalfTurn, kHalfTurnCaption, run);
    // Applied only once the editor wrote its result whole.
    if (result.isEmpty())
        return false; // the picture keeps its content; its place still turns
    const Extended left = image.ObjectLeftMM(), top = image.ObjectTopMM();
    const Extended width = image.ObjectWidthMM(), height = image.ObjectHeightMM();
    try {
        if (!image.LoadPicture(result))
            return false;
    } catch (const PictureLoadError &) {
        return false;
    }
    // The object keeps its size.
    image.SetObjectBounds(left, top, width, height);
    image.UpdateBounds();
    return true;
}

void TAlbumPrintStep::turnRowImages()
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    m.SelectAll();
    bool turned = false;
    // Every picture on the label, grouped ones too.
    for (TVLGraphic *object : m.Objects()) {
        auto *image = dynamic_cast<TVLImage *>(object);
        if (!image)
            continue;
        if (!image->ClipArt() && turnPicture(*image)) {
            turned = true;
            m.repaintObject(*image);
        }
        mirrorOnLabel(m, *image);
    }
    if (turned) {
        m.SetModified(true);
        m.RenderCurrentLabelImage();
    }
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

bool TAlbumPrintStep::moveToLabel(int label)
{
    m_host.PageNavigator().SelectLabel(label);
    return m_host.PageDesigner().Model().CurrentLabel == label;
}

void TAlbumPrintStep::TurnMiddleColumn()
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    const bool modified = m.Modified();
    // Every label as stored before its turn, for the way back.
    m.SaveCurrentLabel();
    m_uprightLabels.clear();
    for (int label : kMiddleColumn) {
        UprightLabel &kept = m_uprightLabels[label];
        kept.content = m.LabelContent(label);
        if (kept.content) {
            QFile file(m.LabelFileName(label));
            if (file.open(QIODevice::ReadOnly))
                kept.bytes = file.readAll();
            else
                m_uprightLabels.erase(label); // turned back on the way back
        }
    }
    for (int label : kMiddleColumn) {
        // A label the designer could not move to (the one on the surface
        // could not be written) is left upright: turning what the surface
        // holds would turn another page.
        if (!moveToLabel(label))
            continue;
        placeFrameForLabel(1, label);
        turnRowImages();
        turnRowWordArt();
    }
    // The turn is the print's, not the user's: what a save would store is
    // the temp design just written, so the album counts as changed only
    // when it was before.
    m.SetModified(modified);
}

QString TAlbumPrintStep::RestoreMiddleColumn()
{
    TVLDesignerModel &m = m_host.PageDesigner().Model();
    // A save in the print step counts for the pages it stored.
    const bool modified = m.Modified();
    // The turned labels are stored in their files, none of them current.
    if (std::find(kMiddleColumn.begin(), kMiddleColumn.end(), m.CurrentLabel) != kMiddleColumn.end())
        m_host.PageNavigator().SelectLabel(1);
    else
        m.SaveCurrentLabel();
    QStringList unrestored;
    for (int label : kMiddleColumn) {
        const auto kept = m_uprightLabels.find(label);
        if (kept == m_uprightLabels.end()) {
            // Not kept (the file could not be read): turned back instead.
            if (!moveToLabel(label)) {
                unrestored << stayedTurnedText(label);
                continue;
            }
            placeFrameForLabel(2, label);
            turnRowImages();
            turnRowWordArt();
            continue;
        }
        // Replaced only once the upright label is whole: a full disk keeps
        // the turned one as it was, never half of either.
        QString reason;
        if (kept->second.content && !SaveFileWhole(m.LabelFileName(label), kept->second.bytes, &reason)) {
            unrestored << FileMessage(stayedTurnedText(label), m.LabelFileName(label), reason);
            continue;
        }
        if (!kept->second.content)
            QFile::remove(m.LabelFileName(label));
        m.SetLabelContent(label, kept->second.content);
        m.RenderLabelImage(label, true);
    }
    m_uprightLabels.clear();
    m.SetModified(modified);
    return unrestored.join(QStringLiteral("\n\n"));
}
