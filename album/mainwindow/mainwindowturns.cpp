// The album pages on the page sheet: the photos placed in step 3, and the
// print step's half turn of the middle column (labels 2, 5, 8 and 11),
// which the sheet needs because it is printed in landscape and folded.
#include "album/albumfile/albumfolders.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/workingini.h"
#include "album/photoedit/albumeditrun.h"
#include "appkit/common/files.h"
#include "appkit/photoedit/editorcommands.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/wordart.h"
#include "platform/core/inifile.h"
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

// The designer ends single-draw mode after placing a picture.
void endSingleDraw(TVLDesigner &designer)
{
    TVLDesignerModel &m = designer.Model();
    if (m.SingleDrawMode && m.DrawObjectType() != TObjectType::otNone) {
        m.SetDrawObjectType(TObjectType::otNone);
        designer.unsetCursor();
    }
}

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

} // namespace

void TfrmMain::PlacePhotosOnPages()
{
    const IniFile ini(AlbumDir + kWorkingIniName);
    TVLDesignerModel &pages = vlPgDesigner->Model();
    for (int p = 1; p <= 12; ++p) {
        const QString photo = TempDir + QString::number(p) + QStringLiteral(".jpg");
        if (ini.readString(QStringLiteral("Page"), QString::number(p)).isEmpty() || !QFileInfo::exists(photo))
            continue; // no working copy: the page stays empty without a word
        vlPgPvLbl->SelectLabel(kPageLabels[static_cast<std::size_t>(p - 1)]);
        pages.AddCenteredObject(TObjectType::otImage, photo);
    }
    vlPgPvLbl->SelectLabel(1);
    CurrentLabel = 1;
    QString &cover = PhotoStep().CoverPhoto;
    cover = ini.readString(QStringLiteral("Cover"), QStringLiteral("1"));
    if (!cover.isEmpty()) {
        vlCvPvLbl->SelectLabel(1);
        vlCvDesigner->Model().AddCenteredObject(TObjectType::otImage, cover);
    }
    endSingleDraw(*vlPgDesigner);
    endSingleDraw(*vlCvDesigner);
}

void TfrmMain::PlaceFrameForLabel(int kind, int label)
{
    TVLDesignerModel &m = vlPgDesigner->Model();
    // Only a frame the working INI names and the template folder holds is
    // exchanged: without one the label keeps its pictures as they are.
    const QString value =
        IniFile(AlbumDir + kWorkingIniName).readString(QStringLiteral("Frame"), QString::number(label));
    const QString file = frameFile(TemplateDir, value, kind);
    if (file.isEmpty())
        return;
    // The frame on the label shows the other file of the pair; other clip
    // art stays where it is.  A label whose frame shows neither file (a
    // frame from elsewhere) has all its clip art taken as its frame.
    QByteArray shown;
    if (const QString other = frameFile(TemplateDir, value, kind == 1 ? 2 : 1); !other.isEmpty()) {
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
    endSingleDraw(*vlPgDesigner);
}

bool TfrmMain::turnPicture(TVLImage &image)
{
    const Picture picture = image.GetPicture();
    if (picture.isEmpty())
        return false;
    // The editor's hand-over and result files in a folder of this turn
    // alone: a result left by an earlier edit can never be taken for it.
    if (!QFileInfo(TempDir).isDir())
        return false;
    QTemporaryDir work(TempDir + QStringLiteral("turn-XXXXXX"));
    if (!work.isValid())
        return false;
    AlbumEditRun run;
    run.tempDir = work.path() + u'/';
    run.documentsDir = DocumentsDir;
    run.resourceDir = programFolder();
    run.maxUndo = MaxImageUndoLevel;
    run.parent = this;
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

void TfrmMain::TurnRowImages()
{
    TVLDesignerModel &m = vlPgDesigner->Model();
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

void TfrmMain::TurnRowWordArt()
{
    TVLDesignerModel &m = vlPgDesigner->Model();
    for (TVLGraphic *object : m.Objects()) {
        if (object->ObjectType() != TObjectType::otWordArt)
            continue;
        m.SelectAll();
        object->Rotate180();
        mirrorOnLabel(m, *object);
    }
}

void TfrmMain::TurnMiddleColumn()
{
    TVLDesignerModel &m = vlPgDesigner->Model();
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
        vlPgPvLbl->SelectLabel(label);
        PlaceFrameForLabel(1, label);
        TurnRowImages();
        TurnRowWordArt();
    }
    // The turn is the print's, not the user's: what a save would store is
    // the temp design just written, so the album counts as changed only
    // when it was before.
    m.SetModified(modified);
}

void TfrmMain::RestoreMiddleColumn()
{
    TVLDesignerModel &m = vlPgDesigner->Model();
    // A save in the print step counts for the pages it stored.
    const bool modified = m.Modified();
    // The turned labels are stored in their files, none of them current.
    if (std::find(kMiddleColumn.begin(), kMiddleColumn.end(), m.CurrentLabel) != kMiddleColumn.end())
        vlPgPvLbl->SelectLabel(1);
    else
        m.SaveCurrentLabel();
    for (int label : kMiddleColumn) {
        const auto kept = m_uprightLabels.find(label);
        if (kept == m_uprightLabels.end()) {
            // Not kept (the file could not be read): turned back instead.
            vlPgPvLbl->SelectLabel(label);
            PlaceFrameForLabel(2, label);
            TurnRowImages();
            TurnRowWordArt();
            continue;
        }
        bool restored = true;
        if (kept->second.content) {
            QFile file(m.LabelFileName(label));
            restored = file.open(QIODevice::WriteOnly) &&
                       file.write(kept->second.bytes) == kept->second.bytes.size();
        } else {
            QFile::remove(m.LabelFileName(label));
        }
        if (restored) {
            m.SetLabelContent(label, kept->second.content);
            m.RenderLabelImage(label, true);
        }
    }
    m_uprightLabels.clear();
    m.SetModified(modified);
}
