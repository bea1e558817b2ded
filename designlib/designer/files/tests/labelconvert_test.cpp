/*
 * Checks that a design part written at stream version 302, in per-label layout 5 with text records
 * that end in a style byte, loads into the model and keeps each text's caption and font style. It
 * also checks that this still holds after a clipboard copy changes the version in force. The part
 * is built by hand from serialized label items, read with LoadFromStream, and then each label is
 * read back through LoadLabelObjectList. The scripted prompter must record no question at any
 * point.
 */
#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/labelkinds.h"
#include "platform/ui/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelConvert, APerLabelDesignOf302ReadsRightOnceTheCurrentVersionIsInForce)
{
    StreamDesign d;
    ASSERT_EQ(d.model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
    // Both modes are set to 5, the same layout byte the part starts with below, so the loader
    // reads label blocks rather than a single design.
    d.model.LayoutMode = d.model.ForcedLayoutMode = 5;
    // A part as a 302 design carries it: label streams without a version
    // word whose text records end in a style byte.
    designLibState().ReadVersion = 302;
    // Builds a text label with the given caption and style and returns its item bytes, written
    // while ReadVersion is 302, so they carry the older text record.
    auto text = [&](const QString &caption, TVLFontStyle style) {
        TVLLabel label(&d.model);
        label.SetCaption(caption);
        label.SetVLFontStyle(style);
        return d.item(label);
    };
    // Each entry pairs a label number with the concatenated items of that label: two texts for
    // label 1 and one for label 2.
    const std::pair<std::int32_t, QByteArray> labels[] = {
        {1, text(QStringLiteral("하나"), TVLFontStyle::vlfsShade) +
                text(QStringLiteral("둘"), TVLFontStyle::vlfsOutLine)},
        {2, text(QStringLiteral("셋"), TVLFontStyle::vlfsShade)},
    };
    // The part holds the layout byte, the sheet info, and then for each label its number, its byte
    // length and its items; the length is what lets the reader find where one label's block ends.
    const QByteArray part = d.write([&](ByteWriter &out) {
        out.writeUInt8(5);
        VLDFileStream::WriteSheetInfo(out, d.model);
        for (const auto &[n, bytes] : labels) {
            out.writeInt32(n);
            out.writeInt32(static_cast<std::int32_t>(bytes.size()));
            out.writeBytes(bytes);
        }
    });
    ScriptedPrompterGuard prompter;
    ByteReader in(part);
    LoadFromStream(d.model, in, 302);
    // Two objects means that only label 1's own texts are placed on the surface after the load.
    ASSERT_EQ(d.model.ObjectCount(), 2);

    // A clipboard copy writes at the current version and leaves it in force.
    d.model.SelectAll();
    d.model.CopySelection();
    ASSERT_TRUE(d.model.SwitchToLabel(2));
    // Joins each object's caption with its style number, using an empty entry for anything that is
    // not a text; the expectations show shade as 2 and outline as 1.
    auto texts = [&](int label) {
        QStringList list;
        for (const auto &object : d.model.LoadLabelObjectList(label, false)) {
            const auto *t = dynamic_cast<const TVLLabel *>(object.get());
            list << (t ? t->Caption() + QString::number(int(t->GetVLFontStyle())) : QString());
        }
        return list;
    };
    EXPECT_EQ(texts(1), QStringList({QStringLiteral("하나2"), QStringLiteral("둘1")}));
    EXPECT_EQ(texts(2), QStringList({QStringLiteral("셋2")}));
    // The whole round trip, including the label switch, must finish without any question being put
    // to the user.
    EXPECT_TRUE(prompter->calls().isEmpty());
}

} // namespace
