/*
 * GoogleTest cases for the barcode dialog and for printed barcodes. Each dialog test builds a
 * designer holding one single-label A4 sheet and one barcode. Most of them replace the dialog's
 * modal run with a lambda that finds child widgets by object name, checks and drives them, and
 * then returns Accepted or Rejected; the test then inspects the barcode object after Edit. The
 * print tests print a preview to PDF, rasterise it with pdftoppm and decode each barcode with the
 * zxing helper, and with zbar for the family test; they skip when those tools are missing. Every
 * decoded image gets a white border first, so each symbol has a quiet zone around it.
 */
#include "designlib/designer/dialogs/barcodedialog.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/barcode/eanwidget.h"
#include "designlib/objects/barcode/tests/decoders.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/datasource.h"
#include "designlib/printengine/preview.h"
#include "platform/graphics/metafilepicture.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A widget missing under that object name is recorded as a test failure naming it. Whatever
// findChild returned, null included, is handed back.
template <typename T> T *Child(const QWidget &parent, const char *name)
{
    T *child = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A designer with one label shape and a barcode on it.
struct BarcodeDesigner
{
    // A 210 by 297 sheet with one label. SetSheetInfo must report no fault before the barcode is
    // added 5 in from the sheet's corner at 60 by 30.
    BarcodeDesigner()
    {
        TVLSheetInfo info;
        info.SheetWidth = 210;
        info.SheetHeight = 297;
        info.LabelRows = 1;
        info.LabelCols = 1;
        EXPECT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
        model.SetScreenDpi(96);
        model.LayoutMode = 1;
        designer.resize(600, 500);
        auto object = std::make_unique<TVLBarcode>(&model);
        object->SetObjectBounds(model.Sheet().GetLeft() + 5, model.Sheet().GetTop() + 5, 60, 30);
        // AddObject takes the unique_ptr and returns the stored object as a base pointer. The cast
        // is sound because a TVLBarcode was just added.
        barcode = static_cast<TVLBarcode *>(model.AddObject(std::move(object)));
    }
    TfrmBarCode &dialog() { return designer.BarcodeDialog(); }

    TVLDesigner designer;
    // Bound only after designer is constructed, which holds because designer is declared first.
    // Reordering these members would bind the reference to an unbuilt designer.
    TVLDesignerModel &model = designer.Model();
    TVLBarcode *barcode = nullptr;
};

// The picture of an object drawn at its component's size, read by zxing.
QStringList ReadPicture(const MetafilePicture &picture, QSize size)
{
    // The image is 80 pixels larger each way and the picture is drawn at offset 40, leaving a
    // 40-pixel white margin on every side.
    QImage image(size.width() + 80, size.height() + 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.draw(painter, QRect(QPoint(40, 40), size));
    painter.end();
    QStringList texts;
    for (const QString &read : ZxingRead(image))
        texts << read.section(u':', 1);
    return texts;
}

TEST(BarcodeDialog, NewBarcodeShowsTheSampleAndOkRendersTheObject)
{
    BarcodeDesigner f;
    // Records every prompt raised, so the last check can require that none was.
    ScriptedPrompterGuard prompts;
    // Starts true so that only the runner's own reading can make the later EXPECT_FALSE pass.
    bool shownWhileHidden = true;
    f.dialog().SetModalRunner([&](TfrmBarCode &d) {
        shownWhileHidden = d.isVisible();
        EXPECT_EQ(Child<QComboBox>(d, "cbBarCodeType")->currentText(), "EAN 13");
        EXPECT_EQ(Child<QLineEdit>(d, "edBarCode")->text(), "9771210107001");
        EXPECT_EQ(d.eaBarCode().BarCode(), "9771210107001");
        EXPECT_TRUE(d.Active());
        // Code 128, typed text: the preview follows every keystroke.
        auto *types = Child<QComboBox>(d, "cbBarCodeType");
        types->setCurrentIndex(types->findText("Code 128"));
        // Changing the index from code is followed by an explicit call to the change handler,
        // which loads that type's sample text.
        d.cbBarCodeTypeChange();
        EXPECT_EQ(Child<QLineEdit>(d, "edBarCode")->text(), "Velmora");
        Child<QLineEdit>(d, "edBarCode")->setText("SHELF-12");
        EXPECT_EQ(d.eaBarCode().BarCode(), "SHELF-12");
        return int(QDialog::Accepted);
    });
    // Cleared so that the Modified check afterwards proves Edit set it.
    f.model.SetModified(false);
    ASSERT_TRUE(f.barcode->Edit(EditAction::Create));
    EXPECT_FALSE(shownWhileHidden);
    EXPECT_FALSE(f.dialog().isVisible());
    EXPECT_EQ(f.barcode->TypBarCode, bcCode128);
    EXPECT_EQ(f.barcode->Value, "SHELF-12");
    EXPECT_EQ(f.barcode->DataGubun(), TVLDataGubun::dgFixed);
    EXPECT_TRUE(f.model.Modified());
    ASSERT_NE(f.barcode->Picture(), nullptr);
    // The object's picture, drawn at the component's 268 by 135 size, must scan as exactly the
    // typed value.
    EXPECT_EQ(ReadPicture(*f.barcode->Picture(), QSize(268, 135)), QStringList{"SHELF-12"});
    EXPECT_TRUE(prompts->calls().isEmpty());

    // Cancel leaves the object as it was.
    f.dialog().SetModalRunner([](TfrmBarCode &d) {
        Child<QLineEdit>(d, "edBarCode")->setText("OTHER");
        return int(QDialog::Rejected);
    });
    // A rejected dialog makes Edit return false, and the text typed into the box never reaches the
    // object.
    EXPECT_FALSE(f.barcode->Edit(EditAction::Properties));
    EXPECT_EQ(f.barcode->Value, "SHELF-12");
}

// The font button opens the real font dialog on the barcode's own face;
// OK with nothing changed keeps face, size and style.
TEST(BarcodeDialog, FontButtonKeepsTheFontTheUserLeftAlone)
{
    BarcodeDesigner f;
    CanvasFont font = f.dialog().eaBarCode().Font();
    font.name = QStringLiteral("굴림");
    font.size = 11;
    font.style = FontBold | FontItalic;
    f.dialog().eaBarCode().SetFont(font);
    QString shownFamily;
    // This is the DialogKit-wide runner, not the barcode dialog's own. It catches the QFontDialog
    // that BitBtn3Click opens, notes its family and accepts without change.
    DialogKit::setModalRunner([&](QDialog &d) {
        auto *fonts = qobject_cast<QFontDialog *>(&d);
        EXPECT_NE(fonts, nullptr);
        if (fonts)
            shownFamily = fonts->currentFont().family();
        return int(QDialog::Accepted);
    });
    f.dialog().BitBtn3Click();
    // Reset so later code runs real modal dialogs again.
    DialogKit::setModalRunner(nullptr);
    // Compared through QFontInfo because the system may resolve the face to a different family
    // name.
    EXPECT_EQ(shownFamily, QFontInfo(QFont(QStringLiteral("굴림"))).family());
    const CanvasFont kept = f.dialog().eaBarCode().Font();
    EXPECT_EQ(kept.name, QStringLiteral("굴림"));
    EXPECT_EQ(kept.size, 11);
    EXPECT_EQ(kept.style, FontBold | FontItalic);
}

TEST(BarcodeDialog, DoubleClickOnTheSurfaceOpensTheObjectsSettings)
{
    BarcodeDesigner f;
    f.barcode->TypBarCode = bcCode39Standard;
    f.barcode->Value = "BOX7";
    f.barcode->ShowLabels = true;
    f.barcode->Angle = 180;
    // Rendered before the designer is shown, so the surface draws the barcode as set.
    f.barcode->Render();
    f.designer.show();
    // The double-click is only sent once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.designer));
    QString seen;
    QString angle;
    f.dialog().SetModalRunner([&](TfrmBarCode &d) {
        seen = Child<QLineEdit>(d, "edBarCode")->text();
        // An upright barcode is shown at 268 by 135. After the turn to 90 it must come back as 135
        // by 268.
        EXPECT_EQ(d.eaBarCode().Width(), 268);
        EXPECT_EQ(d.eaBarCode().Height(), 135);
        angle = Child<QComboBox>(d, "cmbBarRot")->currentText();
        EXPECT_TRUE(Child<QCheckBox>(d, "CheckBox1")->isChecked());
        Child<QComboBox>(d, "cmbBarRot")->setCurrentText("90");
        return int(QDialog::Accepted);
    });
    // Double-clicks the viewport at the centre of the barcode's bounds, which should open the
    // dialog through the set runner.
    QTest::mouseDClick(f.designer.viewport(), Qt::LeftButton, {}, f.barcode->GetObjectBounds().center());
    EXPECT_EQ(seen, "BOX7");
    EXPECT_EQ(angle, "180");
    EXPECT_EQ(f.barcode->Angle, 90);
    EXPECT_EQ(f.barcode->Value, "BOX7");
    // The turned preview stands upright in a turned component.
    EXPECT_EQ(f.dialog().eaBarCode().Width(), 135);
    EXPECT_EQ(f.dialog().eaBarCode().Height(), 268);
}

// The turn box takes whole degrees; the bars turn by quarters, and the box
// shows the turn they took once it is left.  A key that is no part of a
// whole number is refused with a word of why.
TEST(BarcodeDialog, TheTurnBoxShowsTheQuarterTurnTakenOnceLeft)
{
    BarcodeDesigner f;
    TfrmBarCode &d = f.dialog();
    // FormShow and an active, visible dialog let focus and key events reach the turn box.
    d.FormShow();
    d.show();
    QApplication::setActiveWindow(&d);
    auto *turn = Child<QComboBox>(d, "cmbBarRot");
    const struct
    {
        const char *typed;
        int angle;
        bool refused;
    } cases[] = {{"180", 180, false}, {"100", 90, false}, {"2.5", 0, true}, {"-90", -90, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears any earlier notice, so each case sees only its own refusal.
        NumberEntry::HideNotice();
        turn->setFocus();
        // Selecting all lets the typed text replace the previous angle instead of adding to it.
        turn->lineEdit()->selectAll();
        QTest::keyClicks(turn, QString::fromLatin1(c.typed));
        // Tab leaves the box, and that is when the turn is taken and redisplayed.
        QTest::keyClick(turn, Qt::Key_Tab);
        EXPECT_EQ(d.eaBarCode().Angle(), c.angle);
        EXPECT_EQ(turn->currentText(), QString::number(c.angle));
        EXPECT_EQ(!NumberEntry::ShownNotice().isEmpty(), c.refused);
    }
    EXPECT_EQ(turn->count(), 4); // nothing typed joins the list
}

TEST(BarcodeDialog, WidthFollowsTheValueAndSerialsPreviewAtOnce)
{
    BarcodeDesigner f;
    f.barcode->TypBarCode = bcCode128;
    TfrmBarCode &d = f.dialog();
    TEan &ean = d.eaBarCode();
    auto *types = Child<QComboBox>(d, "cbBarCodeType");
    types->setCurrentIndex(types->findText("Code 128"));
    d.cbBarCodeTypeChange();
    // Both the component's Width and the widget's own width are checked, since the widget follows
    // the component.
    EXPECT_EQ(ean.Width(), 268);
    EXPECT_EQ(ean.width(), 268); // the widget follows the component
    d.FormShow();
    f.dialog().SetModalRunner([&](TfrmBarCode &) {
        auto *edit = Child<QLineEdit>(d, "edBarCode");
        edit->setText(QString(30, u'K'));
        // Thirty characters widen the component from 268 to 654. A two-character value brings it
        // back to 268, not below.
        EXPECT_EQ(ean.Width(), 654);
        edit->setText("77");
        EXPECT_EQ(ean.Width(), 268);

        // Choosing the serial source disables the typed-value box. The number-width box stays off
        // until zero padding is ticked.
        Child<QRadioButton>(d, "rbSerial")->click();
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_FALSE(Child<QSpinBox>(d, "seNumberWidth")->isEnabled());
        Child<QLineEdit>(d, "edPrefix")->setText("NO");
        Child<QSpinBox>(d, "seStartNo")->setValue(5);
        Child<QCheckBox>(d, "cbPaddingZero")->click();
        EXPECT_TRUE(Child<QSpinBox>(d, "seNumberWidth")->isEnabled());
        Child<QSpinBox>(d, "seNumberWidth")->setValue(3);
        // Prefix "NO", start 5, padded to width 3 gives "NO005".
        EXPECT_EQ(ean.BarCode(), "NO005");
        // The step does not change the first number shown, so it is checked only on the object
        // after OK.
        Child<QSpinBox>(d, "seStepNo")->setValue(2);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(f.barcode->Edit(EditAction::Properties));
    EXPECT_EQ(f.barcode->DataGubun(), TVLDataGubun::dgSerial);
    EXPECT_EQ(f.barcode->Prefix, "NO");
    EXPECT_EQ(f.barcode->StartNo, 5);
    EXPECT_EQ(f.barcode->StepNo, 2);
    EXPECT_EQ(f.barcode->NumberWidth, 3);
    EXPECT_TRUE(f.barcode->PaddingZero);
}

TEST(BarcodeDialog, FieldSourceListsOnlyTheDataFields)
{
    BarcodeDesigner f;
    // The data has three columns, but the field list must offer only 이름 and 코드.
    MemoryDataSource data({"선택", "이름", "코드"}, {{"1", "Kim", "K-100"}});
    f.model.SetDataSource(&data);
    f.barcode->TypBarCode = bcCode128;
    f.barcode->BackgroundColor = clWhite;
    f.dialog().SetModalRunner([&](TfrmBarCode &d) {
        auto *fields = Child<QComboBox>(d, "cbFields");
        QStringList names;
        for (int i = 0; i < fields->count(); ++i)
            names << fields->itemText(i);
        EXPECT_EQ(names, (QStringList{"이름", "코드"}));
        EXPECT_TRUE(Child<QRadioButton>(d, "rbField")->isEnabled());
        Child<QRadioButton>(d, "rbField")->click();
        // Index 1 of that list is 코드. Its value in the single record is K-100, which becomes the
        // barcode's value.
        fields->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(f.barcode->Edit(EditAction::Properties));
    EXPECT_EQ(f.barcode->DataGubun(), TVLDataGubun::dgField);
    EXPECT_EQ(f.barcode->DataField(), "코드");
    EXPECT_EQ(f.barcode->Value, "K-100");
    EXPECT_EQ(ReadPicture(*f.barcode->Picture(), QSize(268, 135)), QStringList{"K-100"});

    // Without a data set only the typed and serial sources are offered.
    f.model.SetDataSource(nullptr);
    // With no data source, the field choice is disabled and the fixed source is checked, even
    // though a field name is passed.
    f.dialog().InitSource(nullptr, "코드", 1);
    EXPECT_FALSE(Child<QRadioButton>(f.dialog(), "rbField")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(f.dialog(), "rbFixed")->isChecked());
}

TEST(BarcodeDialog, ExportBoxSavesToTheDocumentsFolderOrTheClipboard)
{
    BarcodeDesigner f;
    TfrmBarCode &d = f.dialog();
    auto *path = Child<QLineEdit>(d, "FilenameEdit1");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Before anything is chosen, the path is barcode.wmf in the Documents folder and the path box
    // is disabled.
    EXPECT_EQ(QDir::fromNativeSeparators(path->text()), QDir(documents).filePath("barcode.wmf"));
    EXPECT_FALSE(path->isEnabled());

    // Nothing chosen yet: the metafile goes to the clipboard.
    QGuiApplication::clipboard()->clear();
    // With the default destination, the export puts SVG data on the clipboard rather than writing
    // a file.
    d.Button1Click();
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));

    QTemporaryDir dir;
    path->setText(dir.filePath("label.wmf"));
    // Format index 0 switches the extension from .wmf to .bmp. Destination index 0 then enables
    // the path box and writes the file.
    d.SetFormatIndex(0);
    EXPECT_EQ(path->text(), dir.filePath("label.bmp"));
    d.SetDestinationIndex(0);
    EXPECT_TRUE(path->isEnabled());
    d.Button1Click();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("label.bmp")));

    // A folder that does not exist: the user is told, nothing claims success.
    ScriptedPrompterGuard prompts;
    path->setText(dir.filePath("missing/label.bmp"));
    d.Button1Click();
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].icon, Prompter::Icon::Error);
}

TEST(BarcodeDialog, AValueThatCannotFitIsReported)
{
    BarcodeDesigner f;
    ScriptedPrompterGuard prompts;
    f.dialog().SetModalRunner([](TfrmBarCode &d) {
        auto *types = Child<QComboBox>(d, "cbBarCodeType");
        types->setCurrentIndex(types->findText("Code 93 Standard"));
        d.cbBarCodeTypeChange();
        // Eighty W's in Code 93 Standard. Edit still returns true, but the object stays unrendered
        // and one warning is shown.
        Child<QLineEdit>(d, "edBarCode")->setText(QString(80, u'W'));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(f.barcode->Edit(EditAction::Properties));
    EXPECT_FALSE(f.barcode->Rendered());
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].icon, Prompter::Icon::Warning);
}

// The printed text turns with the bars: the picture of a quarter-turned
// barcode is the upright picture turned.
TEST(BarcodeDialog, ReadableTextTurnsWithTheBars)
{
    BarcodeDesigner f;
    f.barcode->TypBarCode = bcCode128;
    f.barcode->Value = "TURN-90";
    f.barcode->ShowLabels = true;
    f.barcode->BackgroundColor = clWhite;
    // Renders the barcode at the given angle and draws its picture to fill a white image of the
    // given size.
    const auto draw = [&](int angle, QSize size) {
        f.barcode->Angle = angle;
        f.barcode->Render();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        f.barcode->Picture()->draw(painter, QRect(QPoint(), size));
        return image;
    };
    // The upright 268 by 135 render, turned by -90 degrees, becomes 135 by 268, the same size as
    // the render made at 90.
    const QImage upright = draw(0, QSize(268, 135)).transformed(QTransform().rotate(-90));
    const QImage turned = draw(90, QSize(135, 268));
    ASSERT_EQ(upright.size(), turned.size());
    int differ = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            differ += std::abs(qGray(upright.pixel(x, y)) - qGray(turned.pixel(x, y))) > 128;
    // Fewer than 1 in 200 may differ. At 135 by 268, that is fewer than 180 of 36180 pixels.
    EXPECT_LT(differ, turned.width() * turned.height() / 200) << differ;
}

// A whole A4 sheet of 65 numbered labels printed to PDF, rasterised at
// 300 dpi by poppler: every label scans as its own number.
TEST(BarcodePrint, SixtyFiveSerialLabelsScanFromThePrintedPage)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm not installed";
    TVLDesigner designer;
    TVLDesignerModel &model = designer.Model();
    TVLSheetInfo info;
    info.SheetWidth = 210;
    info.SheetHeight = 297;
    info.LabelRows = 5;
    info.LabelCols = 13;
    info.LeftMargin = info.RightMargin = 4.75L;
    info.TopMargin = info.BottomMargin = 10.7L;
    info.DistRows = 2.5L;
    info.HoleStyle = TVLHoleStyle::hsNone;
    ASSERT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
    model.LayoutMode = 1;
    auto object = std::make_unique<TVLBarcode>(&model);
    // One barcode 2 in from the sheet's corner at 34 by 17. It is set below to serial numbers A-
    // plus a 4-digit zero-padded number, starting at 7 and stepping by 3.
    object->SetObjectBounds(model.Sheet().GetLeft() + 2, model.Sheet().GetTop() + 2, 34, 17);
    auto *barcode = static_cast<TVLBarcode *>(model.AddObject(std::move(object)));
    barcode->TypBarCode = bcCode128;
    barcode->ShowLabels = true;
    barcode->BackgroundColor = clWhite;
    barcode->SetDataGubun(TVLDataGubun::dgSerial);
    barcode->Prefix = "A-";
    barcode->PaddingZero = true;
    barcode->NumberWidth = 4;
    barcode->StartNo = 7;
    barcode->StepNo = 3;
    barcode->ShowFirstSerial();
    model.Print.QuantityMode = 2;
    model.Print.SheetCount = 1;

    TVLPPreview preview;
    ASSERT_TRUE(designer.PrintToPreview(preview.Document(), false, false, false));
    // Building the preview walks through the serials, yet the object must again show the first
    // number.
    EXPECT_EQ(barcode->Value, "A-0007"); // the first number shows again
    QTemporaryDir dir;
    const QString pdf = dir.filePath("labels.pdf");
    auto device = QPrinterDevice::pdf(pdf, QSizeF(210, 297), 300);
    preview.SetPrintDevice(device.get());
    ASSERT_TRUE(preview.Print());
    // The device is released before pdftoppm opens the PDF.
    device.reset();

    QProcess proc;
    proc.start(pdftoppm, {"-r", "300", "-gray", "-png", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(proc.waitForFinished(60000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    const Extended w = model.GetLabelWidth();
    const Extended h = model.GetLabelHeight();
    // Millimetres to 300-dpi pixels, truncated. For example, the 4.75 mm margin becomes 56 pixels.
    const auto px = [](Extended mm) { return static_cast<int>(mm * 300 / 25.4L); };
    int n = 0;
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 5; ++col, ++n) {
            const QRect cell(px(info.LeftMargin + col * (w + info.DistRows)), px(info.TopMargin + row * h),
                             px(w), px(h));
            // Each cut-out label is padded with a 30-pixel white border before decoding.
            QImage label(cell.width() + 60, cell.height() + 60, QImage::Format_RGB32);
            label.fill(Qt::white);
            QPainter painter(&label);
            painter.drawImage(30, 30, page.copy(cell));
            painter.end();
            QStringList texts;
            for (const QString &read : ZxingRead(label))
                texts << read.section(u':', 1);
            // Label n must read 7 + 3n padded to 4 digits. The first is A-0007, the second A-0010
            // and the 65th A-0199.
            const QString expected = QStringLiteral("A-%1").arg(7 + 3 * n, 4, 10, QChar(u'0'));
            EXPECT_EQ(texts, QStringList{expected}) << "row " << row << " column " << col;
        }

    // A landscape build too puts the first number back on screen.
    model.Orientation = 1;
    TVLPPreview turned;
    ASSERT_TRUE(designer.PrintToPreview(turned.Document(), false, false, false));
    EXPECT_EQ(barcode->Value, "A-0007");
}

// One barcode of every family a scanner reads, all on one printed page, as
// the print job draws them (their bars filled as boxes): each scans from
// the page rasterised at 150 and at 300 dpi, by zxing-cpp and by zbar.
TEST(BarcodePrint, EveryFamilyScansFromThePrintedPageByBothDecoders)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "pdftoppm or zbarimg not installed";
    struct Case
    {
        TTypBarCode type;
        QString value;
        QString zxing; // "Format:text"
        QString zbar;  // "TYPE:text"
    };
    // Each case lists the value set and what each decoder should report. Check digits are added,
    // as when 1234567 reads as 12345670, and zbar reports UPC-A and UPC-E as EAN-13 with leading
    // zeros.
    const QList<Case> cases = {
        {bcEan13, "9771210107001", "EAN-13:9771210107001", "EAN-13:9771210107001"},
        {bcEan8, "1234567", "EAN-8:12345670", "EAN-8:12345670"},
        {bcUPCA, "03600029145", "UPC-A:036000291452", "EAN-13:0036000291452"},
        {bcUPCE0, "012345", "UPC-E:00123457", "EAN-13:0001234000057"},
        {bcISBN, "89-5674-316", "EAN-13:9788956743165", "EAN-13:9788956743165"},
        {bc25Interleaved, "123456", "ITF:123456", "I2/5:123456"},
        {bcITF, "0977121010700", "ITF:09771210107001", "I2/5:09771210107001"},
        {bcCode39Standard, "KAVRO", "Code39:KAVRO", "CODE-39:KAVRO"},
        {bcPZN, "123456", "Code39:-1234562", "CODE-39:-1234562"},
        {bcCode93Standard, "KAVRO", "Code93:KAVRO", "CODE-93:KAVRO"},
        {bcCode93Full, "Velmora", "Code93:Velmora", "CODE-93:Velmora"},
        {bcCode128, "LBL0000001", "Code128:LBL0000001", "CODE-128:LBL0000001"},
        {bcCode128, "123456", "Code128:123456", "CODE-128:123456"},
        {bcEan128, "EAN 128", "Code128:EAN 128", "CODE-128:EAN 128"},
        {bcCodabar, "A123B", "Codabar:A1239B", "Codabar:A1239B"},
    };
    TVLDesigner designer;
    TVLDesignerModel &model = designer.Model();
    TVLSheetInfo info;
    info.SheetWidth = 210;
    info.SheetHeight = 297;
    info.LabelRows = 1;
    info.LabelCols = 1;
    info.LeftMargin = info.RightMargin = info.TopMargin = info.BottomMargin = 5;
    info.HoleStyle = TVLHoleStyle::hsNone;
    ASSERT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
    model.LayoutMode = 1;
    // Two columns of 70 x 28 mm barcodes, 12 mm apart every way.
    const auto box = [](int i) { return QRectF(12 + (i % 2) * 94, 12 + (i / 2) * 34, 70, 28); };
    for (int i = 0; i < cases.size(); ++i) {
        auto object = std::make_unique<TVLBarcode>(&model);
        const QRectF b = box(i);
        // The label starts at the 5 mm margin, so 5 is taken off to place each box relative to the
        // sheet.
        object->SetObjectBounds(model.Sheet().GetLeft() + b.x() - 5, model.Sheet().GetTop() + b.y() - 5,
                                b.width(), b.height());
        auto *barcode = static_cast<TVLBarcode *>(model.AddObject(std::move(object)));
        barcode->TypBarCode = cases[i].type;
        barcode->Value = cases[i].value;
        barcode->ShowLabels = true;
        barcode->BackgroundColor = clWhite;
        barcode->Render();
        // Every case must render before printing, and the failure message names the case.
        ASSERT_TRUE(barcode->Rendered()) << cases[i].zxing.toStdString();
    }
    model.Print.QuantityMode = 2;
    model.Print.SheetCount = 1;
    TVLPPreview preview;
    ASSERT_TRUE(designer.PrintToPreview(preview.Document(), false, false, false));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("families.pdf");
    auto device = QPrinterDevice::pdf(pdf, QSizeF(210, 297), 300);
    preview.SetPrintDevice(device.get());
    ASSERT_TRUE(preview.Print());
    device.reset();

    // The page is rasterised at 150 and at 300 dpi, so each symbol must scan at both resolutions.
    for (const int dpi : {150, 300}) {
        QProcess proc;
        proc.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", pdf,
                                dir.filePath(QStringLiteral("page%1").arg(dpi))});
        ASSERT_TRUE(proc.waitForFinished(60000));
        const QImage page(dir.filePath(QStringLiteral("page%1.png").arg(dpi)));
        ASSERT_FALSE(page.isNull());
        const auto px = [dpi](qreal mm) { return qRound(mm * dpi / 25.4); };
        for (int i = 0; i < cases.size(); ++i) {
            // Five millimetres are added on each side as a quiet zone. At 150 dpi, the 80 by 38 mm
            // region becomes 472 by 224 pixels.
            const QRectF b = box(i).adjusted(-5, -5, 5, 5); // with its quiet zone
            const QImage symbol = page.copy(px(b.x()), px(b.y()), px(b.width()), px(b.height()));
            ZxingOptions options;
            // Default zxing options. Each cut-out must yield exactly one result, in the expected
            // format and text.
            EXPECT_EQ(ZxingRead(symbol, options), QStringList{cases[i].zxing})
                << dpi << " dpi " << cases[i].zxing.toStdString();
            EXPECT_EQ(ZbarRead(symbol), QStringList{cases[i].zbar})
                << dpi << " dpi " << cases[i].zbar.toStdString();
        }
    }
}

} // namespace
