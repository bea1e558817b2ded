/*
 * Tests TVLDesignerModel without a widget: its construction defaults, the shared designLibState
 * version it sets, its private temporary folders, how the sheet shape centres in the 400 × 250
 * client area and records its shift, ruler units against millimetres, zoom, signals, free-layout
 * entries and label images. Most tests build a Model96 so that pixels and millimetres convert at
 * 96 dpi. At that resolution 25.4 mm is 96 pixels, and the expected numbers below rest on that.
 * Tests that change designLibState reset it before they end, because the state outlives each
 * model.
 */
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/shapes.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A model at a known resolution: 96 dpi, zoom 100, 400 × 250 pixels.
struct Model96
{
    Model96() { model.SetScreenDpi(96); }
    TVLDesignerModel model;
};

TEST(DesignerModel, StartsWithTheConstructionValues)
{
    // ReadVersion lives in designLibState, not in the model. Setting it to 500 first shows that
    // constructing a model overwrites it: 303 for the default photo-sheet revision, 400 for an
    // album.
    designLibState().ReadVersion = 500;
    TVLDesignerModel model;
    EXPECT_EQ(designLibState().ReadVersion, 303);
    EXPECT_EQ(model.Revision(), DesignerRevision::PhotoSheet);
    {
        TVLDesignerModel album(nullptr, DesignerRevision::Album);
        EXPECT_EQ(designLibState().ReadVersion, 400);
    }
    // Reset restores the shared state so later tests in the process don't see the album's 400. The
    // end of this test checks that Reset also brings 400 back to 303.
    designLibState().Reset();
    EXPECT_EQ(model.Zoom(), 100);
    EXPECT_EQ(model.RulerUnit(), TRulerUnit::ruMM);
    EXPECT_FALSE(model.Modified());
    EXPECT_EQ(model.CurrentLabel, 1);
    EXPECT_EQ(model.LayoutMode, 5);
    EXPECT_EQ(model.PageTag, 10001);
    EXPECT_EQ(model.GetMixLabelIndex(), 1);
    EXPECT_EQ(model.DrawObjectType(), TObjectType::otNone);
    EXPECT_FALSE(model.Sheet().Visible());
    EXPECT_EQ(model.Sheet().ShadowColor(), 5592405u);
    // The empty record's first entry is all "0": the shape starts empty.
    EXPECT_EQ(model.Sheet().GetWidth(), 0);
    EXPECT_EQ(model.Sheet().GetHeight(), 0);
    EXPECT_EQ(model.ClientSize(), QSize(400, 250));
    EXPECT_TRUE(model.textBorderVisible());
    EXPECT_EQ(model.textBorderLength(), 4);
    EXPECT_EQ(model.textBorderColor(), clGray);
    EXPECT_EQ(model.DesignerFont().name, QString::fromUtf8("굴림"));
    EXPECT_EQ(model.DesignerFont().size, 10);
    EXPECT_EQ(model.SourceKind, 5);
    EXPECT_TRUE(model.ClipArtFolder.isEmpty());
    const TVLPrintSettings &p = model.Print;
    EXPECT_EQ(p.RecordLimit, 1);
    EXPECT_EQ(p.RepeatCount, 2);
    EXPECT_EQ(p.FieldCountMode, -1);
    EXPECT_EQ(p.OutlineWidth, 0);
    EXPECT_EQ(p.OutlineColor, 0u);

    TVLDesignerModel album(nullptr, DesignerRevision::Album);
    EXPECT_EQ(album.revision(), DesignerRevision::Album);

    designLibState().ReadVersion = 400;
    designLibState().Reset();
    EXPECT_EQ(designLibState().ReadVersion, 303);
}

TEST(DesignerModel, EachDesignerKeepsItsFilesInAPrivateFolderOfTheProcess)
{
    QString gone;
    {
        TVLDesignerModel a;
        TVLDesignerModel b;
        ASSERT_FALSE(a.TempDir.isEmpty());
        EXPECT_NE(a.TempDir, b.TempDir);
        EXPECT_TRUE(a.TempDir.startsWith(designLibState().TempFolder()));
        EXPECT_TRUE(a.TempDir.endsWith('/'));
        const QFileInfo info(a.TempDir);
        EXPECT_TRUE(info.isDir());
        // Masking out every group and other bit must leave no permission at all, so only the owner
        // can read, write or enter the folder.
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
        gone = a.TempDir;
    }
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST(LabelShape, WidthAndHeightCentreTheShapeAndRecordTheShift)
{
    Model96 m;
    TVLSheet &sheet = m.model.Sheet();
    // 400 pixels are 105.833 mm at 96 dpi.
    const Extended clientWidth = m.model.PixelsToUnits(400);
    sheet.SetWidth(50);
    // The client is 105.833 mm wide, so a 50 mm shape starts at (105.833 − 50) / 2 ≈ 27.92 mm.
    EXPECT_NEAR(double(sheet.CenterLeft), double((clientWidth - 50) / 2), 1e-12);
    EXPECT_EQ(sheet.PaintBoxBounds().left(), m.model.UnitsToPixels(sheet.CenterLeft));
    // The paint box is three pixels wider than the shape for its shadow, which a picture paper
    // drops below.
    EXPECT_EQ(sheet.PaintBoxBounds().width(), m.model.UnitsToPixels(50) + 3);
    const Extended before = sheet.CenterLeft;

    // Wider than the designer: the shape starts at the left edge.
    sheet.SetWidth(200);
    EXPECT_EQ(sheet.CenterLeft, 0);
    EXPECT_EQ(sheet.GetLeft(), 0);
    // A 200 mm shape can't be centred, so CenterLeft falls to 0 and ShiftX keeps the earlier left
    // of about 27.92 mm.
    EXPECT_EQ(sheet.ShiftX, before);

    sheet.SetHeight(30);
    EXPECT_NEAR(double(sheet.CenterTop), double((m.model.PixelsToUnits(250) - 30) / 2), 1e-12);

    // A picture paper has no shadow.
    sheet.SetStyle(TVLSheetStyle::stImage);
    sheet.SetWidth(50);
    EXPECT_EQ(sheet.PaintBoxBounds().width(), m.model.UnitsToPixels(50));
    // Nor after the paint box is laid out again for a new zoom.
    m.model.SetZoom(200);
    EXPECT_EQ(sheet.PaintBoxBounds().width(), m.model.UnitsToPixels(50));
}

TEST(LabelShape, LengthsReadAndWriteInTheDesignerUnit)
{
    Model96 m;
    m.model.SetRulerUnit(TRulerUnit::ruInch);
    TVLSheet &sheet = m.model.Sheet();
    sheet.SetWidth(2);
    // With the ruler in inches, SetWidth(2) stores 2 × 25.4 = 50.8 mm while GetWidth still reads
    // 2. The round height of 0.5 in becomes 12.7 mm the same way, and labelShape holds
    // millimetres.
    EXPECT_EQ(sheet.WidthMM(), 50.8L);
    EXPECT_EQ(sheet.GetWidth(), 2);
    sheet.SetRoundHeight(0.5L);
    EXPECT_EQ(sheet.RoundHeightMM(), 12.7L);
    EXPECT_EQ(m.model.labelShape().Width, 50.8L);
}

TEST(LabelShape, ShiftingMovesEveryObjectBackByTheShapesMove)
{
    Model96 m;
    TVLGraphic *object = m.model.AddObject(std::make_unique<TVLGraphic>());
    // AddObject takes ownership and links the object to the model. TakeObject at the end hands it
    // back and clears that link.
    ASSERT_EQ(object->Designer(), &m.model);
    m.model.Sheet().SetWidth(50);
    m.model.Sheet().SetHeight(40);
    object->SetObjectLeft(40);
    object->SetObjectTop(20);
    m.model.Sheet().SetWidth(80); // moves the shape 15 mm left
    m.model.Sheet().SetHeight(40);
    // Centred in 105.833 mm, the 50 mm shape's left is 27.92 mm and the 80 mm shape's left is
    // 12.92 mm. That is 15 mm less, so the object moves from 40 to 25 mm. The height stays 40, so
    // the top stays 20.
    m.model.ShiftObjectsWithSheet();
    EXPECT_NEAR(double(object->GetObjectLeft()), 25, 1e-12);
    EXPECT_EQ(object->GetObjectTop(), 20);
    auto taken = m.model.TakeObject(object);
    EXPECT_EQ(taken.get(), object);
    EXPECT_EQ(m.model.ObjectCount(), 0);
    EXPECT_EQ(object->Designer(), nullptr);
}

TEST(DesignerModel, ZoomReachesTheShapeAndTheObjects)
{
    Model96 m;
    QSignalSpy zooms(&m.model, &TVLDesignerModel::zoomChanged);
    TVLGraphic *object = m.model.AddObject(std::make_unique<TVLGraphic>());
    object->SetObjectBounds(0, 0, 25.4L, 25.4L);
    object->UpdateBounds();
    m.model.Sheet().SetWidth(25.4L);
    m.model.SetZoom(150);
    // Setting the same zoom again emits nothing, so zoomChanged fires only once.
    m.model.SetZoom(150);
    EXPECT_EQ(zooms.count(), 1);
    EXPECT_EQ(object->Zoom(), 150);
    // 25.4 mm is 96 pixels at 96 dpi, which is 144 at zoom 150. The shape's paint box adds its
    // three shadow pixels to make 147.
    EXPECT_EQ(object->Width(), 144);
    EXPECT_EQ(m.model.Sheet().PaintBoxBounds().width(), 147);
}

TEST(DesignerModel, EventsFireAsTheProgramsExpect)
{
    Model96 m;
    QSignalSpy modified(&m.model, &TVLDesignerModel::ChangeModified);
    // ChangeModified is emitted on every SetModified call, whether or not the flag changes, hence
    // three. The DesignHost interface's setModified emits it as well.
    m.model.SetModified(false); // also without a change
    m.model.SetModified(true);
    m.model.SetModified(true);
    EXPECT_EQ(modified.count(), 3);
    EXPECT_TRUE(m.model.Modified());
    static_cast<DesignHost &>(m.model).setModified(false);
    EXPECT_EQ(modified.count(), 4);

    QSignalSpy drawType(&m.model, &TVLDesignerModel::AfterDrawObjectTypeChange);
    m.model.SetDrawObjectType(TObjectType::otRect);
    ASSERT_EQ(drawType.count(), 1);
    EXPECT_EQ(drawType.at(0).at(0).value<TObjectType>(), TObjectType::otRect);

    // The pointer position goes out in millimetres, also in inches.
    m.model.SetRulerUnit(TRulerUnit::ruInch);
    // The 96-pixel scroll offset is added to x: 96 + 96 = 192 px is 2 in, sent as 50.8 mm. 48 px
    // is 0.5 in, sent as 12.7 mm.
    m.model.ScrollChanged(QPoint(96, 0));
    QSignalSpy position(&m.model, &TVLDesignerModel::SetRulerPosition);
    m.model.ReportRulerPosition(96, 48);
    ASSERT_EQ(position.count(), 1);
    EXPECT_NEAR(double(position.at(0).at(0).value<Extended>()), 50.8, 1e-9);
    EXPECT_NEAR(double(position.at(0).at(1).value<Extended>()), 12.7, 1e-9);

    QSignalSpy dropped(&m.model, &TVLDesignerModel::DropFiles);
    // Only the first of several dropped files is sent, and an empty list sends nothing.
    m.model.HandleDroppedFiles({QStringLiteral("/tmp/a.vld"), QStringLiteral("/tmp/b.vld")});
    m.model.HandleDroppedFiles({});
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toString(), "/tmp/a.vld");
}

// A free-layout sheet of three labels; the second has a value that is not
// a number.
TVLSheetInfo freeLayoutSheet()
{
    TVLSheetInfo info;
    info.SheetWidth = 210;
    info.SheetHeight = 297;
    info.MixedLabelCnt = 3;
    TVLMixLBLInfo &l = info.MixedLabelInfo;
    l.LABL_TYPE = QStringLiteral("3/2/2/");
    l.MAGN_LEFT = QStringLiteral("10/10/10/");
    l.MAGN_TOPX = QStringLiteral("10/60/110/");
    // The third entry's height "4 0" is not a number, which makes that entry a failed one.
    l.LABL_HIGT = QStringLiteral("40/40/4 0/");
    l.LABL_WIDT = QStringLiteral("60/60/60/");
    l.ROND_HIGT = QStringLiteral("2/2/2/");
    l.ROND_WIDT = QStringLiteral("2/2/2/");
    l.HOLE_TYPE = QStringLiteral("0/0/0/");
    return info;
}

TEST(DesignerModel, ABadFreeLayoutEntryShowsNoShape)
{
    Model96 m;
    m.model.Sheet().SetVisible(true);
    // SetSheetInfo accepts the sheet as a whole; the bad entry only shows once that label is
    // selected.
    ASSERT_EQ(m.model.SetSheetInfo(freeLayoutSheet()), SheetInfoFault::None);
    m.model.SelectMixLabel(1);
    m.model.UpdateSheetRegion();
    EXPECT_EQ(m.model.MixShapeKind(), 1);
    EXPECT_FALSE(m.model.SheetRegion().isEmpty());
    m.model.SelectMixLabel(2);
    m.model.UpdateSheetRegion();
    EXPECT_EQ(m.model.MixShapeKind(), 2);

    m.model.SelectMixLabel(3);
    EXPECT_EQ(m.model.GetMixLabelIndex(), 3);
    EXPECT_TRUE(IsFailedMixEntry(m.model.GetMixLabelInfo(3)));
    m.model.UpdateSheetRegion();
    // A failed entry gives shape kind 0 and an empty region rather than an error.
    EXPECT_EQ(m.model.MixShapeKind(), 0);
    EXPECT_TRUE(m.model.SheetRegion().isEmpty());
    EXPECT_EQ(m.model.Sheet().GetWidth(), 40); // the last good entry's size stays
}

TEST(LabelImages, PaperFitsTheImageBoxWithItsProportions)
{
    struct Case
    {
        Extended paperWidth;
        Extended paperHeight;
        int width;
        Extended scale;
    };
    // Portrait A4 fills the 210 × 297 box at scale 1. Landscape 297 × 210 is held back by its
    // width, so the scale is 210 / 297 and the width is 297 × 210 / 297 = 210 pixels.
    const Case cases[] = {{210, 297, 210, 1.0L}, {297, 210, 210, 210.0L / 297}};
    for (const Case &c : cases) {
        Model96 m;
        TVLSheetInfo info;
        info.SheetWidth = c.paperWidth;
        info.SheetHeight = c.paperHeight;
        info.LabelRows = 1;
        info.LabelCols = 1;
        ASSERT_EQ(m.model.SetSheetInfo(info), SheetInfoFault::None);
        m.model.SetImageBoxSize(210, 297);
        EXPECT_EQ(m.model.UpdateImageScale(), -1); // the shape is hidden
        // UpdateImageScale gives -1 until the shape is visible. After that it gives the paper's
        // width in image pixels.
        m.model.Sheet().SetVisible(true);
        EXPECT_EQ(m.model.UpdateImageScale(), c.width);
        EXPECT_DOUBLE_EQ(static_cast<double>(m.model.ImageScale()), static_cast<double>(c.scale));
    }
}

TEST(LabelImages, CurrentLabelImageShowsItsObjectsUnlessOneDesignServesAll)
{
    Model96 m;
    TVLSheetInfo info;
    info.SheetWidth = 100;
    info.SheetHeight = 100;
    info.LabelRows = 1;
    info.LabelCols = 1;
    info.SheetColor = clWhite;
    info.RightMargin = 50; // a 50 × 20 mm label
    info.BottomMargin = 80;
    ASSERT_EQ(m.model.SetSheetInfo(info), SheetInfoFault::None);
    m.model.Sheet().SetVisible(true);
    m.model.Sheet().SetWidth(50);
    m.model.Sheet().SetHeight(20);
    m.model.SetImageBoxSize(200, 200); // two pixels to the millimetre
    TVLGraphic *object = m.model.AddObject(std::make_unique<TVLRect>());
    // The rectangle is 20 × 10 mm, 10 mm right and 5 mm down inside the label. At 2 px/mm it
    // covers x 20–60 and y 10–30 of the 100 × 40 image.
    object->SetObjectBounds(m.model.Sheet().LeftMM() + 10, m.model.Sheet().TopMM() + 5, 20, 10);

    m.model.LayoutMode = 1;
    // LayoutMode 1 renders no image for the current label; 5, the default, does.
    m.model.RenderCurrentLabelImage();
    EXPECT_TRUE(m.model.LabelImage(m.model.CurrentLabel).isNull());

    m.model.LayoutMode = 5;
    m.model.RenderCurrentLabelImage();
    const QImage image = m.model.LabelImage(m.model.CurrentLabel);
    ASSERT_EQ(image.size(), QSize(100, 40));
    EXPECT_NE(image.pixel(20, 15), image.pixel(5, 5)); // the object's left edge
    // Only the current label is rendered, so label 2 has no image.
    EXPECT_TRUE(m.model.LabelImage(2).isNull());
}

} // namespace
