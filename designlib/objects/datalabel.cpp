/*
 * Binds a text label to one field of the designer's data source through a FieldLink whose two
 * callbacks rebuild the caption. FieldActiveChange chooses the placeholder or the error text, or
 * hands the field name to the link. FieldDataChange copies the bound field's text for the current
 * record. Printing uses whatever Caption holds at that moment.
 */
#include "designlib/objects/datalabel.h"

#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"

namespace {

constexpr std::uint32_t kTextField = 30;

} // namespace

TVLData::TVLData(DesignHost *owner)
    : TVLCustomLabel(owner), m_link([this] { FieldActiveChange(); }, [this] { FieldDataChange(); })
{
    SetObjectType(TObjectType::otData);
    SetKindName(GetLanguageText(kTextField));
    DataLink *link = owner ? owner->dataLink() : nullptr;
    // With a link, SetDataLink already runs FieldActiveChange through the active callback. With no
    // link it returns at once, so the caption must be set by hand below.
    m_link.SetDataLink(link);
    if (!link)
        FieldActiveChange(); // the caption of a label without data
}

void TVLData::SetDataField(const QString &name)
{
    m_dataField = name;
    // The active check runs first, because it hands the new name to the link. HasField then
    // reflects that name before FieldDataChange reads the value.
    FieldActiveChange();
    FieldDataChange();
}

void TVLData::FieldActiveChange()
{
    const QString bracketed = QLatin1Char('[') + m_dataField + QLatin1Char(']');
    if (!m_link.Active()) {
        m_link.SetFieldName(QString());
        SetBoundCaption(bracketed);
    } else if (m_link.GetDataSource()->HasField(m_dataField)) {
        // No caption is set here; once the link binds, it calls FieldDataChange, which writes the
        // field's value.
        m_link.SetFieldName(m_dataField);
    } else {
        m_link.SetFieldName(QString());
        SetBoundCaption(bracketed + QStringLiteral(" ERROR !!"));
    }
}

void TVLData::FieldDataChange()
{
    if (!m_link.HasField())
        return;
    SetBoundCaption(m_link.DisplayText());
    // An auto-sized label may have changed its size.
    if (AutoSize() && Designer())
        Designer()->updateHandlesOf(*this);
}

bool TVLData::Edit(EditAction action)
{
    if (!m_link.Active())
        return false;
    // A new label gets an empty field, so the dialog starts on the first entry of its list.
    m_dialogField = action == EditAction::Properties ? m_dataField : QString();
    auto *host = TextHost();
    if (host && host->editProperties(*this)) {
        if (Designer()) {
            Designer()->updateHandlesOf(*this);
            Designer()->setModified(true);
        }
        host->renderCurrentLabelImage();
    }
    // True even when there is no host or the dialog was cancelled.
    return true;
}

void TVLData::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                      Extended clipAdjustY)
{
    // Caption already follows the cursor, so each record's print shows that record's value.
    PrintTextBox(document, cellLeft, cellTop, clipAdjustX, clipAdjustY, Caption());
}
