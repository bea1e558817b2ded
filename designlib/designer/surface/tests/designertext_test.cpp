#include "designlib/designer/surface/designer.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/memobox.h"
#include "platform/graphics/canvas.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr TColor kFill = 0xFFFFFF; // white label

QRgb rgb(TColor c)
{
    return toQColor(c).rgb();
}

// A shown, active designer at 96 dpi with a visible 60 × 40 mm label on an
// A4 sheet of one label, kept as a label image.
struct TextDesigner
{
    TVLDesigner designer;
    TVLDesignerModel &model = designer.Model();

    TextDesigner()
    {
        designer.resize(400, 250);
        model.SetScreenDpi(96);
        TVLSheetInfo info;
        info.SheetWidth = 210;
        info.SheetHeight = 297;
        info.SheetColor = clWhite; // the label images' background
        info.LabelRows = 1;
        info.LabelCols = 1;
        info.SheetColor = clWhite;
        EXPECT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
        TVLSheet &sheet = model.Sheet();
        sheet.SetVisible(true);
        sheet.SetBrush({kFill, BrushStyle::Solid});
        sheet.SetWidth(60);
        sheet.SetHeight(40);
        model.SetImageBoxSize(2100, 2970); // 10 pixels to the millimetre
        designer.show();
        QApplication::setActiveWindow(&designer);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&designer));
    }

    // A text label 30 × 10 mm, 5 mm inside the shape's corner.
    TVLLabel *addLabel()
    {
        auto label = std::make_unique<TVLLabel>(&model);
        const TVLSheet &sheet = model.Sheet();
        label->SetObjectBounds(sheet.GetLeft() + 5, sheet.GetTop() + 5, 30, 10);
        return static_cast<TVLLabel *>(model.AddObject(std::move(label)));
    }

    QImage surface()
    {
        QImage image(designer.viewport()->size(), QImage::Format_RGB32);
        Canvas canvas(&image);
        designer.PaintSurface(canvas);
        return image;
    }
};

void deliverDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DesignerText, CornerMarksAreDrawnByDefault)
{
    TextDesigner f;
    TVLLabel *label = f.addLabel();
    const QImage image = f.surface();
    const QPoint corner(label->Left(), label->Top());
    const QPoint far(label->Left() + label->Width() - 1, label->Top() + label->Height() - 1);
    // Arms of 4 pixels in grey at every corner; the rest of the edge is open.
    for (const QPoint &p : {corner, corner + QPoint(3, 0), corner + QPoint(0, 3), far, far - QPoint(3, 0)})
        EXPECT_EQ(image.pixel(p), rgb(clGray)) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixel(corner + QPoint(6, 0)), rgb(kFill));

    f.model.SetTextBorder(false, 4, clGray);
    EXPECT_EQ(f.surface().pixel(corner), rgb(kFill));
}

TEST(DesignerText, DoubleClickEditsOnTheSurfaceUntilAnotherControlTakesTheFocus)
{
    TextDesigner f;
    TVLLabel *label = f.addLabel();
    f.model.SelectObject(label);
    f.model.SetModified(false);
    QSignalSpy images(&f.model, &TVLDesignerModel::LabelImageChanged);
    const QPoint inside = label->GetObjectBounds().center();

    QTest::mouseDClick(f.designer.viewport(), Qt::LeftButton, {}, inside);
    QPointer<TVLMemoBox> editor = label->InPlaceEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->parentWidget(), f.designer.viewport());
    EXPECT_TRUE(label->IsEditing());
    EXPECT_TRUE(f.model.ReadOnly);
    EXPECT_FALSE(f.model.HandlesAt(0)->Visible());
    EXPECT_TRUE(editor->hasFocus());

    // The placeholder is selected: typing replaces it.
    QTest::keyClicks(editor, QStringLiteral("Hello"));
    EXPECT_EQ(label->Caption(), QStringLiteral("Hello"));
    EXPECT_TRUE(f.model.Modified());

    // Switching to another window and back keeps the edit.
    QWidget other;
    other.resize(100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    deliverDeletes();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(label->IsEditing());
    QApplication::setActiveWindow(&f.designer);
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("!"));

    // A click on the surface ends it (with Ctrl, so that it keeps the
    // selection).
    QTest::mouseClick(f.designer.viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
    deliverDeletes();
    EXPECT_FALSE(editor);
    EXPECT_FALSE(label->IsEditing());
    EXPECT_FALSE(f.model.ReadOnly);
    EXPECT_TRUE(f.model.HandlesAt(0)->Visible());
    EXPECT_EQ(label->Caption(), QStringLiteral("Hello!"));
    EXPECT_EQ(images.count(), 1);
    // The label image shows the text: dark pixels on the white label.
    const QImage image = f.model.LabelImage(f.model.CurrentLabel);
    ASSERT_FALSE(image.isNull());
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 0);
}

TEST(DesignerText, OnlyObjectsOnTheDesignerMarkItModified)
{
    TextDesigner f;
    f.model.SetModified(false);
    auto label = std::make_unique<TVLLabel>(&f.model);
    label->SetAlignment(TAlignment::taCenter);
    EXPECT_FALSE(f.model.Modified());
    TVLGraphic *placed = f.model.AddObject(std::move(label));
    static_cast<TVLLabel *>(placed)->SetCaption(QStringLiteral("on it"));
    EXPECT_TRUE(f.model.Modified());
}

TEST(DesignerText, AFunctionLabelIsKeptUnlessItsDialogIsCancelled)
{
    TVLDesignerModel model;
    TVLGraphic *fx = model.AddObject(std::make_unique<TVLFxLabel>(&model));
    EXPECT_TRUE(fx->Edit(EditAction::Create));
    EXPECT_FALSE(fx->Edit(EditAction::InPlace)); // not the function label's
    QObject::connect(&model, &TVLDesignerModel::PropertiesRequested,
                     [](TVLGraphic *, bool *accepted) { *accepted = false; });
    EXPECT_FALSE(fx->Edit(EditAction::Create));
}

} // namespace
