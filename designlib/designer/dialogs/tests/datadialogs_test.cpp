/*
 * Tests the postal-code and data-field property dialogs against in-memory data sources. The
 * zip-barcode dialog's InitSource runs through a table of cases. Each case decides which source
 * columns reach the field combo, which entry is selected, and whether the bound-field path or the
 * typed-code path is open. Whole edits then go through ScriptedDialogs: its act callback plays the
 * user, and its result decides between OK and Cancel. The data-label edit checks that the field
 * choice survives a FormActivate, and that Create followed by Cancel leaves the values from the
 * earlier OK run in place.
 */
#include "designlib/designer/dialogs/fieldinfo.h"
#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/designer/dialogs/tests/scripteddialogs.h"
#include "designlib/designer/dialogs/zipbarcodeinfo.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/zipbarcode.h"
#include "platform/ui/colorbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Collects every entry text of the combo in index order, so a whole list can be compared in one
// EXPECT_EQ; an empty combo gives an empty list.
QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Five column headings shared by the tests; the open-source cases expect only the second and
// fourth of them in the field combos, so the other three show which columns the dialogs leave out.
const QStringList kColumns{QStringLiteral("선택"), QStringLiteral("이름"), QStringLiteral("그룹일련번호"),
                           QStringLiteral("주소"), QStringLiteral("구성원일련번호")};

} // namespace

TEST(PostalCodeDialog, InitSourceCases)
{
    MemoryDataSource open(kColumns, {{"", "Kim", "1", "Seoul", "1"}});
    // An inactive source with no rows: the cases below expect it to list the bound field alone
    // when fieldMode is set, and nothing at all when the code is typed.
    MemoryDataSource closed(kColumns, {});
    closed.SetActive(false);
    // Each row gives the source, bound field and mode passed to InitSource, then the combo
    // entries, the selected text and the field radio's state expected afterwards; the typed-code
    // edit and the combo must follow fieldChosen in opposite directions.
    struct Case
    {
        const char *name;
        DataSource *source;
        QString field;
        bool fieldMode;
        QStringList listed;
        QString selected;
        bool fieldChosen, fieldEnabled;
    };
    // With an unknown field and fieldMode false, the selection falls back to the first listed
    // entry and the typed path stays chosen; with no source the field radio is disabled
    // altogether.
    const Case cases[] = {
        {"no source", nullptr, {}, true, {}, {}, false, false},
        {"open, own field", &open, QStringLiteral("주소"), true, {"이름", "주소"}, "주소", true, true},
        {"open, unknown field", &open, QStringLiteral("없음"), false, {"이름", "주소"}, "이름", false, true},
        {"closed, bound", &closed, QStringLiteral("주소"), true, {"주소"}, "주소", true, true},
        {"closed, typed", &closed, QStringLiteral("주소"), false, {}, {}, false, false},
    };
    for (const Case &c : cases) {
        // A fresh dialog per case, so no selection or enabled state carries from one row to the
        // next.
        TfrmZipBarCode d;
        d.InitSource(c.source, c.field, c.fieldMode);
        EXPECT_EQ(items(d.cbFields), c.listed) << c.name;
        EXPECT_EQ(d.cbFields->currentText(), c.selected) << c.name;
        EXPECT_EQ(d.rbField->isChecked(), c.fieldChosen) << c.name;
        EXPECT_EQ(d.rbField->isEnabled(), c.fieldEnabled) << c.name;
        EXPECT_EQ(d.edBarCode->isEnabled(), !c.fieldChosen) << c.name;
        EXPECT_EQ(d.cbFields->isEnabled(), c.fieldChosen) << c.name;
    }
}

TEST(PostalCodeDialog, TypedCodeColoursAndCancel)
{
    TVLDesigner designer;
    // AddObject hands back a base pointer to the object the model now holds; the cast is sound
    // because a zip barcode was just added.
    auto *zip = static_cast<TVLZipBarcode *>(
        designer.Model().AddObject(std::make_unique<TVLZipBarcode>(&designer.Model())));
    zip->SetZipCode(QStringLiteral("123456"));
    zip->SetTransparent(true);
    ScriptedDialogs dialogs;
    // The stored six digits come back formatted as 123-456 in the edit; picking a colour must
    // untick transparency, and the new digits are stored as typed, without a dash.
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmZipBarCode &>(dialog);
        EXPECT_FALSE(d.rbField->isEnabled());
        EXPECT_EQ(d.edBarCode->text(), QStringLiteral("123-456"));
        d.edBarCode->setText(QStringLiteral("654321"));
        d.cmbBackColor->choose(clYellow);
        EXPECT_FALSE(d.cbTransparent->isChecked());
    };
    EXPECT_TRUE(zip->Edit(EditAction::Properties));
    EXPECT_EQ(zip->GetZipCode(), QStringLiteral("654321"));
    EXPECT_EQ(zip->BackColor(), clYellow);
    EXPECT_FALSE(zip->GetTransparent());

    dialogs.result = QDialog::Rejected;
    // With Rejected, the code and transparency changes made here must not reach the object, which
    // keeps what the OK run above stored.
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmZipBarCode &>(dialog);
        d.edBarCode->setText(QStringLiteral("111111"));
        d.cbTransparent->setChecked(true);
    };
    EXPECT_FALSE(zip->Edit(EditAction::Properties));
    EXPECT_EQ(zip->GetZipCode(), QStringLiteral("654321"));
    EXPECT_FALSE(zip->GetTransparent());
}

TEST(FieldDialog, ListsDataFieldsAndKeepsTheChoiceAcrossActivations)
{
    TVLDesigner designer;
    MemoryDataSource data(kColumns, {{"", "Kim", "1", "Seoul", "1"}});
    // The label's field combo is filled from this source, so it must be set before Edit.
    designer.Model().SetDataSource(&data);
    auto *label =
        static_cast<TVLData *>(designer.Model().AddObject(std::make_unique<TVLData>(&designer.Model())));
    label->SetDataField(QStringLiteral("주소"));
    ScriptedDialogs dialogs;
    // The combo lists the same two columns as the open-source case; after the first entry is
    // picked, FormActivate must not reset the selection to the label's stored field.
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmFieldInfo &>(dialog);
        EXPECT_EQ(items(d.cbFields), (QStringList{"이름", "주소"}));
        EXPECT_EQ(d.cbFields->currentText(), QStringLiteral("주소"));
        d.cbFields->setCurrentIndex(0);
        d.FormActivate(); // back from the font dialog
        EXPECT_EQ(d.cbFields->currentText(), QStringLiteral("이름"));
        d.cbTransparency->setChecked(true);
        d.cmbBackColor->choose(clAqua);
        EXPECT_FALSE(d.cbTransparency->isChecked());
        d.layoutControls->seRowDist->setValue(3);
    };
    EXPECT_TRUE(label->Edit(EditAction::Properties));
    EXPECT_EQ(label->GetDataField(), QStringLiteral("이름"));
    EXPECT_EQ(label->Color(), clAqua);
    EXPECT_EQ(label->RowDist(), 3);

    // A new label starts on the first field; Cancel keeps the label.
    dialogs.result = QDialog::Rejected;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmFieldInfo &>(dialog);
        EXPECT_EQ(d.cbFields->currentText(), QStringLiteral("이름"));
        d.cbFields->setCurrentIndex(1);
        d.layoutControls->seRowDist->setValue(7);
    };
    // The true result comes with the values the OK run stored left alone: the field stays on the
    // second column and the row distance stays 3, despite the changes made in act.
    EXPECT_TRUE(label->Edit(EditAction::Create));
    EXPECT_EQ(label->GetDataField(), QStringLiteral("이름"));
    EXPECT_EQ(label->RowDist(), 3);
    // Detaches the source before data, declared after designer and so destroyed first, goes away.
    designer.Model().SetDataSource(nullptr);
}
