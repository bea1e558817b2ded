/*
 * Tests a page build that prints from a data source attached to the designer: each record fills
 * one label, the source's position and the design's modified flag are left as they were, and a
 * source freed before or during a build detaches from the model and stops the build with a
 * PageBuildError. The fixture gives every test a two-by-sixteen sheet and one data label bound to
 * the field "name". `printedTexts` reads the text objects of the preview, page by page, so a test
 * can compare exactly what was printed.
 */
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/textobjects.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A designer that counts its data-link hooks.
class CountingDesigner : public TVLDesignerModel
{
public:
    // Raised by the model's data-link hooks: one on each attach or detach, the other on each move
    // of the attached source's record.
    int activeChanges = 0;
    int dataSetChanges = 0;
    void DataLinkActiveChanged() override { ++activeChanges; }
    void DataLinkDataSetChanged() override { ++dataSetChanges; }
};

// An object that runs a callback each time it is printed.
class PrintHook : public TVLGraphic
{
public:
    PrintHook(DesignHost *host, std::function<void(int)> onPrint)
        : TVLGraphic(host), m_onPrint(std::move(onPrint))
    {
    }
    // `m_prints` goes up before the callback, so the first print passes 1, the second 2.
    void PrintTo(TVLPDocument &, Extended, Extended, Extended, Extended) override { m_onPrint(++m_prints); }

private:
    std::function<void(int)> m_onPrint;
    int m_prints = 0;
};

struct DataDesigner : ::testing::Test
{
    DataDesigner()
    {
        EXPECT_EQ(model.SetSheetInfo(twoBySixteen()), SheetInfoFault::None);
        model.LayoutMode = 1;
        // The quantity mode under which the first test prints one label per record.
        model.Print.QuantityMode = 3;
        label = static_cast<TVLData *>(model.AddObject(std::make_unique<TVLData>(&model)));
        label->SetObjectBounds(0, 0, 30, 8);
        label->SetDataField(QStringLiteral("name"));
    }

    // The texts printed, page by page in order.
    QStringList printedTexts() const
    {
        QStringList texts;
        for (const auto &page : preview.Pages())
            for (const auto &object : page->Objects())
                if (const auto *text = dynamic_cast<const TVLPTextObject *>(object.get()))
                    texts.append(text->Text);
        return texts;
    }

    CountingDesigner model;
    TVLPPreview preview;
    TVLData *label = nullptr;
};

} // namespace

TEST_F(DataDesigner, DataLabelsPrintOneRecordPerLabel)
{
    MemoryDataSource data({QStringLiteral("name")}, {{"Kim"}, {"Lee"}, {"Park"}});
    model.SetDataSource(&data);
    EXPECT_EQ(model.GetDataSource(), &data);
    // The label's caption follows the current record as soon as the source is attached.
    EXPECT_EQ(label->Caption(), QStringLiteral("Kim"));
    // One `Next` leaves the source at position 1, on "Lee". Clearing the modified flag lets the
    // last check catch any design change the build makes.
    data.Next();
    model.SetModified(false);

    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(printedTexts(), (QStringList{"Kim", "Lee", "Park"}));
    // The build walks all three records from the first, yet it still puts the source back on
    // "Lee".
    EXPECT_EQ(data.Position(), 1) << "the data goes back to where it was";
    EXPECT_EQ(label->Caption(), QStringLiteral("Lee"));
    EXPECT_FALSE(model.Modified()) << "printing records changes no design";
}

TEST_F(DataDesigner, FreedDataSetDetachesAndPrintsNothing)
{
    auto data = std::make_unique<MemoryDataSource>(QStringList{QStringLiteral("name")},
                                                   QVector<QStringList>{{"Kim"}, {"Lee"}});
    model.SetDataSource(data.get());
    EXPECT_EQ(model.activeChanges, 1);
    data->Next();
    EXPECT_EQ(model.dataSetChanges, 1);
    ASSERT_EQ(label->Caption(), QStringLiteral("Lee"));

    // Freeing the source detaches it: the model drops it, the active hook fires a second time, and
    // the label falls back to showing its field name.
    data.reset();
    EXPECT_EQ(model.GetDataSource(), nullptr);
    EXPECT_EQ(model.activeChanges, 2);
    EXPECT_EQ(label->Caption(), QStringLiteral("[name]"));
    try {
        PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
        ADD_FAILURE() << "a build from freed data";
    } catch (const PageBuildError &e) {
        EXPECT_EQ(e.message(), GetLanguageText(7));
    }
    EXPECT_TRUE(printedTexts().isEmpty());
}

TEST_F(DataDesigner, DataSetFreedDuringABuildStopsIt)
{
    // A raw pointer, because the hook deletes the source in the middle of the build.
    auto *data = new MemoryDataSource({QStringLiteral("name")}, {{"Kim"}, {"Lee"}, {"Park"}});
    model.SetDataSource(data);
    // The application frees its data while the build lets events run.
    model.AddObject(std::make_unique<PrintHook>(&model, [&](int printed) {
        // The hook object prints once per label, so the source goes after "Lee" is printed and
        // before "Park" is.
        if (printed == 2)
            delete data;
    }));
    // The build stops with an error rather than reading a freed source. The two labels already
    // printed stay in the preview, and the model has let go of the source.
    EXPECT_THROW(PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false), PageBuildError);
    EXPECT_EQ(printedTexts(), (QStringList{"Kim", "Lee"}));
    EXPECT_EQ(model.GetDataSource(), nullptr);
}
