/*
 * Keeps a FieldLink's bound state in step with the designer's DataLink and SetFieldName. Each
 * active change of the link rechecks the binding, then runs the object's active callback. The data
 * callback runs when updateField finds the field bound, or when a binding is lost on an active
 * change. It also runs on every data change while the field is bound.
 */
#include "designlib/objects/fieldlink.h"

#include <utility>

FieldLink::FieldLink(std::function<void()> activeChange, std::function<void()> dataChange)
    : m_activeChange(std::move(activeChange)), m_dataChange(std::move(dataChange))
{
}

void FieldLink::SetDataLink(DataLink *link)
{
    if (link == m_link)
        return;
    // This removes every connection from the old link to this object.
    if (m_link)
        m_link->disconnect(this);
    m_link = link;
    if (link) {
        connect(link, &DataLink::activeChanged, this, &FieldLink::linkActiveChanged);
        connect(link, &DataLink::dataSetChanged, this, &FieldLink::linkDataSetChanged);
    }
    // This also runs when switching to no link, so a bound field is dropped and the object is
    // told.
    linkActiveChanged();
}

void FieldLink::SetFieldName(const QString &name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    // Because of the reset, a new name that does not bind returns quietly, while one that binds
    // always runs the data callback.
    m_bound = false;
    updateField();
}

void FieldLink::updateField()
{
    const DataSource *source = GetDataSource();
    // A name the source lacks binds nothing rather than failing: a design
    // may name a field of another data file.
    const bool bound = Active() && !m_fieldName.isEmpty() && source->HasField(m_fieldName);
    // The only silent case is unbound before and after. Bound to bound still fires, so a source
    // reopened with the same field refreshes its value.
    if (bound == m_bound && !bound)
        return;
    m_bound = bound;
    if (m_dataChange)
        m_dataChange();
}

QString FieldLink::DisplayText() const
{
    if (!m_bound || !GetDataSource())
        return QString();
    // A source that has lost the field or the current record gives an empty text.
    return GetDataSource()->FieldByName(m_fieldName).value_or(QString());
}

void FieldLink::linkActiveChanged()
{
    // The binding is checked before the object's callback, so the callback sees an up-to-date
    // HasField.
    updateField();
    if (m_activeChange)
        m_activeChange();
}

void FieldLink::linkDataSetChanged()
{
    if (m_bound && m_dataChange)
        m_dataChange();
}
