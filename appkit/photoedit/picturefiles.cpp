/*
 * Picture file helpers that the main windows share: the save filter and editor type for each
 * picture kind, the check on dropped files, and the save course. SavePictureAs works in a fixed
 * order: the kind's filter, the save dialog, the extension, the overwrite question, and then
 * WritePictureFile. The save dialog and the drop point each come from a function-local static that
 * a test can fill. While a static is empty, the real dialog or the mouse cursor is used.
 */
#include "appkit/photoedit/picturefiles.h"

#include "appkit/common/messageboxes.h"
#include "platform/core/savefile.h"
#include "platform/ui/dialogkit.h"

#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

namespace {

// This is a function-local static, built on its first call, so it exists whichever caller comes
// first.
std::function<QPoint()> &dropPointSource()
{
    static std::function<QPoint()> source;
    return source;
}

PictureSaveDialogRunner &saveDialogRunner()
{
    static PictureSaveDialogRunner runner;
    return runner;
}

QString runSaveDialog(QWidget *parent, const PictureSaveFilter &filter)
{
    // A runner that has been set answers in place of the dialog, and it gets the filter in its '|'
    // form, unconverted.
    if (saveDialogRunner())
        return saveDialogRunner()(parent, filter.filter, filter.ext);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QtNameFilters(filter.filter));
    // Qt adds this lower-cased extension to a name typed without one. SavePictureAs still adds it
    // to a suffix-less name that a runner answers.
    dialog.setDefaultSuffix(filter.ext.toLower());
    // Cancel, or an accept with no file chosen, answers empty, and SavePictureAs takes that as no
    // save.
    if (DialogKit::runModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().first();
    return {};
}

} // namespace

std::optional<PictureSaveFilter> PictureSaveFilterOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bitmap:
        return PictureSaveFilter{QStringLiteral("BMP"), QStringLiteral("Bitmaps (*.bmp)|*.bmp|")};
    case PictureKind::Jpeg:
        return PictureSaveFilter{QStringLiteral("JPG"), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|")};
    case PictureKind::Gif:
        return PictureSaveFilter{QStringLiteral("GIF"),
                                 QStringLiteral("CompuServe GIF Image (*.gif)|*.gif|")};
    case PictureKind::Icon:
        return PictureSaveFilter{QStringLiteral("ICO"), QStringLiteral("Icons (*.ico)|*.ico|")};
    case PictureKind::Metafile:
        // This filter has no trailing '|'. QtNameFilters skips empty parts, so it still yields the
        // single name that the others do.
        return PictureSaveFilter{QStringLiteral("WMF"), QStringLiteral("Metafiles (*.wmf)|*.wmf")};
    case PictureKind::Png:
        return PictureSaveFilter{QStringLiteral("PNG"), QStringLiteral("PNG Image File (*.png)|*.png|")};
    // Any other kind has no filter, and SavePictureAs then uses its fallback.
    default:
        return std::nullopt;
    }
}

QString EditorFormatOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bitmap:
        return QStringLiteral("BMP");
    case PictureKind::Metafile:
        return QStringLiteral("WMF");
    case PictureKind::Jpeg:
        return QStringLiteral("JPG");
    case PictureKind::Gif:
        return QStringLiteral("GIF");
    // Icons and PNG pictures fall here too, and they get an empty format.
    default:
        return {};
    }
}

QString QtNameFilters(const QString &filter)
{
    // The parts alternate name and pattern, so the names sit at the even indices: 'A (*.a)|*.a|B
    // (*.b)|*.b|' gives 'A (*.a);;B (*.b)'.
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2)
        names.append(parts[i]);
    return names.join(QStringLiteral(";;"));
}

bool IsDroppablePictureFile(const QString &fileName)
{
    static const QStringList accepted = {QStringLiteral("BMP"), QStringLiteral("JPG"), QStringLiteral("GIF"),
                                         QStringLiteral("ICO"), QStringLiteral("EMF"), QStringLiteral("WMF")};
    // suffix() is the text after the last dot, and only its first three letters count: 'scan.Bmp'
    // reads as BMP, and so does 'a.bmpx', which is taken.
    return accepted.contains(QFileInfo(fileName).suffix().left(3).toUpper());
}

QPoint DropPointIn(const QWidget *viewport)
{
    // A source that has been set wins. Otherwise the global cursor is mapped into the viewport,
    // and the point can lie outside it.
    return dropPointSource() ? dropPointSource()() : viewport->mapFromGlobal(QCursor::pos());
}

void SetDropPointSource(std::function<QPoint()> source)
{
    // Setting a null function empties the static, so DropPointIn goes back to the cursor.
    dropPointSource() = std::move(source);
}

void SetPictureSaveDialogRunner(PictureSaveDialogRunner runner)
{
    saveDialogRunner() = std::move(runner);
}

bool WritePictureFile(const Picture &picture, const QString &fileName, QString *error)
{
    const QByteArray &bytes = picture.bytes();
    CheckedSaveFile out(fileName);
    // The steps stop at the first failure, so a short write never reaches commit.
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    // The error pointer may be null, and then only false is reported.
    if (error)
        *error = out.failureReason();
    return false;
}

bool SavePictureAs(QWidget *parent, const Picture &picture, const PictureSaveFilter &fallback)
{
    const PictureSaveFilter filter = PictureSaveFilterOf(picture.kind()).value_or(fallback);
    QString name = runSaveDialog(parent, filter);
    if (name.isEmpty())
        return false;
    // Only a name with no suffix gets the filter's extension: 'photo' becomes 'photo.jpg' for a
    // JPEG. A name that already has an extension keeps it whatever the picture's kind, and the
    // bytes are written unchanged.
    if (QFileInfo(name).suffix().isEmpty())
        name += u'.' + filter.ext.toLower();
    // Only an existing file is asked about, and answering no ends the save with false, as a cancel
    // does.
    if (QFileInfo::exists(name) &&
        !AskYesNoBox(parent, QStringLiteral("이미 '") + QFileInfo(name).fileName() +
                                 QStringLiteral("' 파일이 있습니다.  ") +
                                 QStringLiteral("기존 파일을 이 파일로 바꾸시겠습니까?")))
        return false;
    QString error;
    if (WritePictureFile(picture, name, &error))
        return true;
    // The reason comes from WritePictureFile and is shown under the file's name.
    ShowErrorBox(parent,
                 QStringLiteral("'") + name + QStringLiteral("' 파일을 저장하지 못했습니다.\n") + error);
    return false;
}

bool ConfirmMetafileBecomesJpeg(QWidget *parent)
{
    // This only asks the question. The caller acts on a true answer.
    return AskYesNoBox(parent,
                       QStringLiteral("현재 이미지는 윈도우즈 메타파일(*.WMF)입니다.\r\n수정된 이미지를 "
                                      "적용하게 되면 이미지 형식이 JPG 형식으로 변경됩니다.\r\nJPG 이미지 "
                                      "형식으로 변경하여 적용하시겠습니까?"));
}
