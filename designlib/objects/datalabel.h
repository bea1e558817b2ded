#pragma once

#include "designlib/objects/fieldlink.h"
#include "designlib/objects/textlabel.h"

// A text label showing one field of the designer's data source: when
// labels are printed one per record, each shows its record's value.  It
// draws, wraps and sizes its text as the other text labels do; its caption
// comes only from the binding:
//   source closed                "[" + field + "]"
//   open, no field of that name  "[" + field + "] ERROR !!"
//   open, field found            the field's text in the current record
class TVLData : public TVLCustomLabel
{
public:
    explicit TVLData(DesignHost *owner = nullptr);

    const QString &GetDataField() const { return m_dataField; }
    void SetDataField(const QString &name);
    const FieldLink &Link() const { return m_link; }

    // Nothing (false) while the source is closed; otherwise the property
    // dialog, and true whatever the user chose.
    bool Edit(EditAction action) override;
    // The field the property dialog starts on: the bound one when the
    // properties are asked for, none (the list's first) for a new label.
    const QString &DialogField() const { return m_dialogField; }
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;

    void FieldActiveChange();
    void FieldDataChange();

private:
    QString m_dataField;
    QString m_dialogField;
    FieldLink m_link;
};
