#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/pictureeditrun.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/ui/dialogkit.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>

namespace {

TfrmPhotoEdit::SaveDialogRunner &saveDialogRunner()
{
    static TfrmPhotoEdit::SaveDialogRunner runner;
    return runner;
}

std::function<void(TfrmImageEdit &)> &imageEditHook()
{
    static std::function<void(TfrmImageEdit &)> hook;
    return hook;
}

// The photo editor's quick commands of the two quarter turns.
constexpr int kQuickTurnRight = 5029;
constexpr int kQuickTurnLeft = 5030;

struct SaveFilter
{
    QString ext;
    QString filter;
};

// The save dialog's extension and filter by the picture's kind; none for a
// kind without a file of its own.
bool saveFilterOf(PictureKind kind, SaveFilter &out)
{
    switch (kind) {
    case PictureKind::Bitmap:
        out = {QStringLiteral("BMP"), QStringLiteral("Bitmaps (*.bmp)|*.bmp|")};
        return true;
    case PictureKind::Jpeg:
        out = {QStringLiteral("JPG"), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|")};
        return true;
    case PictureKind::Gif:
        out = {QStringLiteral("GIF"), QStringLiteral("CompuServe GIF Image (*.gif)|*.gif|")};
        return true;
    case PictureKind::Icon:
        out = {QStringLiteral("ICO"), QStringLiteral("Icons (*.ico)|*.ico|")};
        return true;
    case PictureKind::Metafile:
        out = {QStringLiteral("WMF"), QStringLiteral("Metafiles (*.wmf)|*.wmf")};
        return true;
    case PictureKind::Png:
        out = {QStringLiteral("PNG"), QStringLiteral("PNG Image File (*.png)|*.png|")};
        return true;
    default:
        return false;
    }
}

// "Name (*.x)|*.x|" as the Qt dialog's filter list.
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2)
        names.append(parts[i]);
    return names.join(QStringLiteral(";;"));
}

} // namespace

void TfrmPhotoEdit::SetSaveDialogRunner(SaveDialogRunner runner)
{
    saveDialogRunner() = std::move(runner);
}

void TfrmPhotoEdit::SetImageEditHook(std::function<void(TfrmImageEdit &)> hook)
{
    imageEditHook() = std::move(hook);
}

QString TfrmPhotoEdit::ImageFormatOf(const TVLImage &image)
{
    switch (image.GetPicture().kind()) {
    case PictureKind::Bitmap:
        return QStringLiteral("BMP");
    case PictureKind::Metafile:
        return QStringLiteral("WMF");
    case PictureKind::Jpeg:
        return QStringLiteral("JPG");
    case PictureKind::Gif:
        return QStringLiteral("GIF");
    // An edited icon comes back as a PNG picture.
    case PictureKind::Png:
    case PictureKind::Icon:
        return QStringLiteral("PNG");
    default:
        return {};
    }
}

bool TfrmPhotoEdit::loadEditedPicture(TVLImage &image, const QString &resultFile, bool quarterTurn)
{
    if (resultFile.isEmpty() || !QFileInfo::exists(resultFile))
        return false;
    try {
        image.SetPicture(Picture::load(resultFile));
    } catch (const PictureLoadError &e) {
        ShowErrorBox(this, e.message());
        return false;
    }
    if (quarterTurn) {
        // A quarter turn keeps the picture's area: width and height swap
        // about the centre.  Fitting the turned picture into the old box
        // would shrink it at every turn.
        const Extended w = image.ObjectWidthMM(), h = image.ObjectHeightMM();
        const Extended cx = image.ObjectLeftMM() + w / 2, cy = image.ObjectTopMM() + h / 2;
        image.SetObjectBounds(cx - h / 2, cy - w / 2, h, w);
    } else {
        image.SetBoundsRect(DeviceRect{image.Left(), image.Top(), image.Left() + image.Width(),
                                       image.Top() + image.Height()});
    }
    image.StyleChanged();
    VLDesigner->Model().UpdateHandlesOf(&image);
    return true;
}

bool TfrmPhotoEdit::quickPictureCommand(TVLImage &image, int code)
{
    const PictureEditRun run{PhotoTempDir, DocumentsDir, MaxImageUndoLevel, this, imageEditHook()};
    return loadEditedPicture(image,
                             ApplyQuickPictureCommand(image.GetPicture(), ImageFormatOf(image), code, run),
                             code == kQuickTurnRight || code == kQuickTurnLeft);
}

void TfrmPhotoEdit::ImageEditCmdExecute()
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    const PictureEditRun run{PhotoTempDir, DocumentsDir,    MaxImageUndoLevel,
                             this,         imageEditHook(), image->SourceFileName()};
    bool handOverFailed = false;
    const QString result = EditPictureModal(image->GetPicture(), ImageFormatOf(*image), run, &handOverFailed);
    if (handOverFailed)
        ShowErrorBox(this, QStringLiteral("사진을 편집기로 넘기지 못했습니다."));
    if (loadEditedPicture(*image, result)) {
        VLDesigner->Model().SetModified(true);
        VLDesigner->Model().RenderCurrentLabelImage();
    }
}

void TfrmPhotoEdit::ImageSaveFileCmdExecute()
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    SaveFilter filter{QStringLiteral("JPG"), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|")};
    saveFilterOf(image->GetPicture().kind(), filter);
    QString name;
    if (saveDialogRunner())
        name = saveDialogRunner()(this, filter.filter, filter.ext);
    else {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(qtFilter(filter.filter));
        dialog.setDefaultSuffix(filter.ext.toLower());
        if (DialogKit::runModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name = dialog.selectedFiles().first();
    }
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += u'.' + filter.ext.toLower();
    if (QFileInfo::exists(name) &&
        !AskYesNoBox(this, QStringLiteral("이미 '") + QFileInfo(name).fileName() +
                               QStringLiteral("' 파일이 있습니다.  ") +
                               QStringLiteral("기존 파일을 이 파일로 바꾸시겠습니까?")))
        return;
    const QByteArray &bytes = image->GetPicture().bytes();
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        ShowErrorBox(this, QStringLiteral("'") + name + QStringLiteral("' 파일을 저장하지 못했습니다.\n") +
                               out.errorString());
}

void TfrmPhotoEdit::ImageVFlipCmdExecute(QObject *sender)
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    const int code = sender && sender->property("Tag").toInt() == 50 ? 5026 : 5027;
    if (quickPictureCommand(*image, code)) {
        VLDesigner->Model().SetModified(true);
        VLDesigner->Model().RenderCurrentLabelImage();
    }
}

void TfrmPhotoEdit::Image90CWCmdExecute(QObject *sender)
{
    const int code = sender && sender->property("Tag").toInt() == 64 ? kQuickTurnLeft : kQuickTurnRight;
    bool loaded = false;
    const QList<DesignItem> selection = VLDesigner->Model().Selection();
    for (const DesignItem &item : selection) {
        auto *image = dynamic_cast<TVLImage *>(item.Object());
        if (!image)
            continue;
        if (image->GetPicture().kind() == PictureKind::Metafile &&
            !AskYesNoBox(this,
                         QStringLiteral("현재 이미지는 윈도우즈 메타파일(*.WMF)입니다.\r\n수정된 이미지를 "
                                        "적용하게 되면 이미지 형식이 JPG 형식으로 변경됩니다.\r\nJPG 이미지 "
                                        "형식으로 변경하여 적용하시겠습니까?")))
            continue;
        loaded = quickPictureCommand(*image, code) || loaded;
    }
    if (loaded) {
        VLDesigner->Model().SetModified(true);
        VLDesigner->Model().RenderCurrentLabelImage();
    }
}

// The navigator's label operations: 0 cut, 1 copy, 2 paste, 3 delete,
// 4 fill every label.
void TfrmPhotoEdit::navigatorLabelCommand(int op)
{
    switch (op) {
    case 0:
        vlPrvLabel->CutLabel();
        break;
    case 1:
        vlPrvLabel->CopyLabel();
        break;
    case 2:
        vlPrvLabel->PasteLabel();
        break;
    case 3:
        vlPrvLabel->DeleteLabel();
        break;
    default:
        vlPrvLabel->FillAllLabels(true);
        break;
    }
}

void TfrmPhotoEdit::mnCutClick()
{
    navigatorLabelCommand(0);
}

void TfrmPhotoEdit::mnCopyClick()
{
    navigatorLabelCommand(1);
    if (auto *b = findChild<QPushButton *>(QStringLiteral("btnPasteAll")))
        b->setEnabled(true);
}

void TfrmPhotoEdit::mnPasteClick()
{
    navigatorLabelCommand(2);
}

void TfrmPhotoEdit::mnDeleteClick()
{
    navigatorLabelCommand(3);
}

void TfrmPhotoEdit::btnPasteAllClick()
{
    if (!VLDesigner->Model().Sheet().Visible())
        return;
    if (vlPrvLabel->SheetInfo().MixedLabelCnt <= 0)
        navigatorLabelCommand(4);
    else
        ShowInfoBox(this, QStringLiteral("복합라벨은 전체 붙여넣기 기능을 지원하지 않습니다."));
}
