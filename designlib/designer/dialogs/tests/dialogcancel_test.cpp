/*
 * Checks that cancelling the properties dialog of each kind of designer object leaves its
 * serialized record byte for byte as it was. One object of each kind is added to a model that has
 * a data source, each with the same bounds. The data label is bound to a field, and the image gets
 * a small JPEG so its record carries picture data. ScriptedDialogs answers every dialog with
 * Rejected after fiddle has altered its controls, and the record written before and after each
 * Edit is compared.
 */
#include "designlib/designer/dialogs/tests/scripteddialogs.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/image.h"
#include "designlib/objects/line.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/table.h"
#include "designlib/objects/tests/recordbytes.h"
#include "designlib/objects/wordart.h"
#include "designlib/objects/zipbarcode.h"
#include "platform/graphics/tests/samplepictures.h"

#include <gtest/gtest.h>

TEST(PropertyDialogs, CancelLeavesEveryRecordAsItWas)
{
    TVLDesigner designer;
    TVLDesignerModel &model = designer.Model();
    // Two columns and one row, so the data label has a real field to bind to.
    MemoryDataSource data({QStringLiteral("이름"), QStringLiteral("주소")}, {{"Kim", "Seoul"}});
    model.SetDataSource(&data);
    std::vector<TVLGraphic *> objects;
    auto add = [&](std::unique_ptr<TVLGraphic> object) {
        TVLGraphic *o = model.AddObject(std::move(object));
        o->SetBoundsRect({10, 10, 110, 80});
        objects.push_back(o);
        return o;
    };
    add(std::make_unique<TVLRect>(&model));
    add(std::make_unique<TVLEllipse>(&model));
    add(std::make_unique<TVLGradRect>(&model));
    add(std::make_unique<TVLLine>(&model));
    add(std::make_unique<TVLWordArt>(&model));
    add(std::make_unique<TVLCustomWord>(&model));
    add(std::make_unique<TVLTable>(&model));
    add(std::make_unique<TVLZipBarcode>(&model));
    static_cast<TVLData *>(add(std::make_unique<TVLData>(&model)))->SetDataField(QStringLiteral("주소"));
    static_cast<TVLImage *>(add(std::make_unique<TVLImage>(&model)))
        ->SetPicture(Picture::fromBytes(
            PictureKind::Jpeg, samplepictures::encoded(samplepictures::filled(8, 6, Qt::blue), "jpeg")));

    ScriptedDialogs dialogs;
    dialogs.result = QDialog::Rejected;
    // Counts dialogs run, so each Edit is also checked to open exactly one dialog; without it, an
    // object whose Edit showed nothing would pass the byte comparison trivially.
    int shown = 0;
    dialogs.act = [&](QDialog &d) {
        ++shown;
        fiddle(d);
    };
    // One context shared by both writes, so the bytes can differ only where the object itself
    // changed.
    const RecordContext context;
    for (TVLGraphic *object : objects) {
        const QByteArray before =
            bytesOf([&](ByteWriter &out) { VLDFileStream::WriteObject(out, context, *object); });
        const int shownBefore = shown;
        object->Edit(EditAction::Properties);
        // The object type number in the message tells which object failed.
        EXPECT_EQ(shown, shownBefore + 1) << static_cast<int>(object->ObjectType());
        const QByteArray after =
            bytesOf([&](ByteWriter &out) { VLDFileStream::WriteObject(out, context, *object); });
        EXPECT_EQ(before, after) << static_cast<int>(object->ObjectType());
    }
    // Detaches the source before data, declared after designer, is destroyed.
    model.SetDataSource(nullptr);
}
