/*
 * Shows a picture with its fit mode and JPEG options and lets the user swap in another file.
 * fillFrom loads the values into the preview, the option lists and the fit buttons. A new file
 * goes through btChangeImageClick, which stamps the shown JPEG options on it and refits the
 * preview. writeBack hands back the picture, the chosen file and the fit mode. The preview sits
 * inside a sunken panel of fixed size, and rgAlignClick places and sizes it there according to the
 * checked fit button.
 */
#include "designlib/designer/dialogs/imageinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/picturehost.h"
#include "designlib/objects/texttable.h"
#include "platform/ui/named.h"
#include "platform/ui/picturefiledialog.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The panel's fixed outer size; the picture area is this less kBevels on each side, 182 by 219.
constexpr QSize kPanelSize(194, 231);
constexpr int kBevels = 6; // two bevels and the border, on each side
constexpr std::uint32_t kTextNotice = 5;

// Builds a named list that starts disabled; showJpegControls enables it only for a JPEG picture.
QComboBox *list(const char *name, const QStringList &items, QWidget *parent)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->addItems(items);
    combo->setEnabled(false);
    return combo;
}

} // namespace

// Fits the picture to the panel's inside keeping its proportions: full height first, then
// width-bound if that is too wide. For 400x200 in 194x231, room is 182 and tall is 219, and w =
// 400*219/200 = 438 > 182, so w = 182 and h = 200*182/400 = 91. A picture with no width or height
// gives an invalid size, which rgAlignClick skips. The 64-bit products keep large pictures from
// overflowing int.
QSize ImageInfoFitSize(QSize pictureSize, QSize panelSize)
{
    const qint64 pw = pictureSize.width();
    const qint64 ph = pictureSize.height();
    if (pw <= 0 || ph <= 0)
        return {};
    const qint64 room = panelSize.width() - 2 * kBevels;
    const qint64 tall = panelSize.height() - 2 * kBevels;
    qint64 w = pw * tall / ph;
    qint64 h = tall;
    if (room < w) {
        w = room;
        h = ph * room / pw;
    }
    // A strip keeps a pixel across, so it still shows.
    return QSize(static_cast<int>(std::max<qint64>(w, 1)), static_cast<int>(std::max<qint64>(h, 1)));
}

void TPicturePreview::paintEvent(QPaintEvent *)
{
    // An empty picture leaves the preview blank.
    if (picture.isEmpty())
        return;
    QPainter painter(this);
    // Stretch fills the whole widget; otherwise the picture is drawn at its own size from the
    // corner and the widget's edge cuts off the rest.
    picture.draw(painter, Stretch ? rect() : QRect(QPoint(0, 0), picture.size()));
}

TfrmImageInfo::TfrmImageInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImageInfo"));
    setWindowTitle(QStringLiteral("이미지 등록정보"));
    auto *row = new QHBoxLayout(this);
    ImagePanel = new QFrame(this);
    ImagePanel->setObjectName(QStringLiteral("ImagePanel"));
    ImagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The frame's line width is kBevels, and the preview is moved the same distance in so it sits
    // just inside the border.
    ImagePanel->setLineWidth(kBevels);
    ImagePanel->setFixedSize(kPanelSize);
    Image = new TPicturePreview(ImagePanel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->move(kBevels, kBevels);
    row->addWidget(ImagePanel, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsNormal = new QWidget(PageControl1);
    tsNormal->setObjectName(QStringLiteral("tsNormal"));
    auto *normal = new QVBoxLayout(tsNormal);
    rgAlignBox = new QGroupBox(GetLanguageText(111), tsNormal);
    rgAlignBox->setObjectName(QStringLiteral("rgAlign"));
    rgAlign = new QButtonGroup(rgAlignBox);
    auto *fits = new QVBoxLayout(rgAlignBox);
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(GetLanguageText(112 + i), rgAlignBox);
        b->setObjectName(QStringLiteral("rgAlign%1").arg(i));
        // Button ids 0 to 2 are the fit modes rgAlignClick switches on and the sizeMode passed in
        // and out.
        rgAlign->addButton(b, i);
        fits->addWidget(b);
    }
    normal->addWidget(rgAlignBox);
    btChangeImage = new QPushButton(GetLanguageText(115), tsNormal);
    btChangeImage->setObjectName(QStringLiteral("btChangeImage"));
    normal->addWidget(btChangeImage);
    normal->addStretch();
    PageControl1->addTab(tsNormal, GetLanguageText(73));

    tsJPEG = new QWidget(PageControl1);
    tsJPEG->setObjectName(QStringLiteral("tsJPEG"));
    auto *jpeg = new QFormLayout(tsJPEG);
    cbScale = list(
        "cbScale",
        {QStringLiteral("1:1"), QStringLiteral("1:2"), QStringLiteral("1:4"), QStringLiteral("1:8")}, tsJPEG);
    cbPixelFormat = list("cbPixelFormat", {QStringLiteral("24 bit"), QStringLiteral("8 bit")}, tsJPEG);
    cbColorSpace = list("cbColorSpace", {QStringLiteral("칼라"), QStringLiteral("흑백")}, tsJPEG);
    cbPerformance = list("cbPerformance", {QStringLiteral("화질"), QStringLiteral("속도")}, tsJPEG);
    cbProgressive = new QCheckBox(QStringLiteral("Progressive JPEG"), tsJPEG);
    cbProgressive->setObjectName(QStringLiteral("cbProgressive"));
    cbProgressive->setEnabled(false);
    jpeg->addRow(QStringLiteral("Scale:"), cbScale);
    jpeg->addRow(QStringLiteral("Pixels:"), cbPixelFormat);
    jpeg->addRow(QStringLiteral("Color Space:"), cbColorSpace);
    jpeg->addRow(QStringLiteral("Performance:"), cbPerformance);
    jpeg->addRow(QStringLiteral("Progressive:"), cbProgressive);
    PageControl1->addTab(tsJPEG, QStringLiteral("JPEG"));
    column->addWidget(PageControl1);
    column->addLayout(okCancelRow(this, Button1, Button2));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    row->addLayout(column);

    connect(rgAlign, &QButtonGroup::idClicked, this, &TfrmImageInfo::rgAlignClick);
    connect(btChangeImage, &QPushButton::clicked, this, &TfrmImageInfo::btChangeImageClick);
}

void TfrmImageInfo::fillFrom(const PictureDialogValues &values)
{
    setWindowTitle(values.caption);
    m_startFolder = values.startFolder;
    const Picture &picture = values.picture;
    const bool jpeg = picture.kind() == PictureKind::Jpeg;
    // A picture that is not a JPEG shows default options, and its lists are disabled anyway.
    const Picture::JpegOptions o = jpeg ? picture.jpegOptions() : Picture::JpegOptions{};
    cbPixelFormat->setCurrentIndex(o.PixelFormat);
    cbScale->setCurrentIndex(o.Scale);
    cbColorSpace->setCurrentIndex(o.Grayscale);
    cbPerformance->setCurrentIndex(o.Performance);
    cbProgressive->setChecked(o.ProgressiveDisplay != 0);
    Image->picture = picture;
    showJpegControls();
    // A sizeMode with no matching button leaves none checked, and rgAlignClick then leaves the
    // preview's geometry alone.
    if (QAbstractButton *b = rgAlign->button(values.sizeMode))
        b->setChecked(true);
    // setChecked emits no idClicked, so the preview is placed by an explicit call.
    rgAlignClick();
}

void TfrmImageInfo::showJpegControls()
{
    const bool jpeg = Image->picture.kind() == PictureKind::Jpeg;
    // A non-JPEG picture hides the JPEG tab outright, and the progressive box is enabled only for
    // a progressive JPEG.
    PageControl1->setTabVisible(PageControl1->indexOf(tsJPEG), jpeg);
    for (QWidget *w : std::initializer_list<QWidget *>{cbScale, cbPixelFormat, cbColorSpace, cbPerformance})
        w->setEnabled(jpeg);
    cbProgressive->setEnabled(jpeg && Image->picture.isProgressiveJpeg());
}

void TfrmImageInfo::rgAlignClick()
{
    // The panel's inside: kBevels in from each edge, 182 by 219.
    const QRect inside(kBevels, kBevels, kPanelSize.width() - 2 * kBevels, kPanelSize.height() - 2 * kBevels);
    switch (rgAlign->checkedId()) {
    case 0:
        // Mode 0 keeps the natural size, clipped to the inside.
        Image->Stretch = false;
        Image->setGeometry(inside);
        break;
    case 1: {
        // Mode 1 only resizes; the position stays at kBevels, kBevels, as set by the constructor
        // or an earlier mode.
        const QSize size = ImageInfoFitSize(Image->picture.size(), kPanelSize);
        Image->Stretch = true;
        if (size.isValid())
            Image->resize(size);
        break;
    }
    case 2:
        Image->Stretch = true;
        Image->setGeometry(inside);
        break;
    default:
        break;
    }
    Image->update();
}

void TfrmImageInfo::btChangeImageClick()
{
    PictureFileDialog::Request request;
    request.owner = this;
    request.startFolder = m_startFolder;
    request.filter = PictureFileDialog::pictureFilter();
    const QString fileName = PictureFileDialog::current().choose(request);
    // An empty name means the chooser was cancelled.
    if (fileName.isEmpty())
        return;
    try {
        Image->picture = Picture::load(fileName);
        // m_chosenFile changes only after a successful load, so writeBack never reports a file
        // that failed to load.
        m_chosenFile = fileName;
    } catch (const PictureLoadError &error) {
        // The preview keeps its picture and the dialog stays open.
        Prompter::current().ask(this, GetLanguageText(kTextNotice), error.message(), Prompter::Icon::Warning,
                                Prompter::Buttons::Ok);
        return;
    }
    SetJPEGOptions();
    // The new picture's own proportions, whichever the old one had.
    rgAlignClick();
}

Picture::JpegOptions TfrmImageInfo::chosenOptions() const
{
    // No selection (-1) is read as the first entry.
    auto item = [](const QComboBox *c) { return static_cast<std::uint8_t>(std::max(0, c->currentIndex())); };
    Picture::JpegOptions o;
    o.PixelFormat = item(cbPixelFormat);
    o.Scale = item(cbScale);
    o.Grayscale = item(cbColorSpace);
    o.Performance = item(cbPerformance);
    o.ProgressiveDisplay = cbProgressive->isChecked() ? 1 : 0;
    return o;
}

// A newly loaded JPEG takes the choices the lists show, not its own.
void TfrmImageInfo::SetJPEGOptions()
{
    if (Image->picture.kind() == PictureKind::Jpeg)
        Image->picture.setJpegOptions(chosenOptions());
    showJpegControls();
}

void TfrmImageInfo::writeBack(PictureDialogValues &values) const
{
    values.picture = Image->picture;
    values.sourceFile = m_chosenFile;
    // The options are stamped only when they differ from the picture's own.
    if (values.picture.kind() == PictureKind::Jpeg && values.picture.jpegOptions() != chosenOptions())
        values.picture.setJpegOptions(chosenOptions());
    // With no fit button checked, the caller's sizeMode stays as given.
    if (rgAlign->checkedId() >= 0)
        values.sizeMode = rgAlign->checkedId();
}
