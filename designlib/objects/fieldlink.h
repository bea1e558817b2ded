#pragma once

#include "designlib/objects/datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// Binds one field of the designer's data source to a data-bound object.
// The link follows the designer's DataLink, so it sees whatever source the
// designer holds, and a freed source leaves it inactive.  The object is
// told when the source opens or closes (after the bound field was checked
// again) and when the bound field's value may have changed.
class FieldLink : public QObject
{
public:
    FieldLink(std::function<void()> activeChange, std::function<void()> dataChange);

    void SetDataLink(DataLink *link);
    DataSource *GetDataSource() const { return m_link ? m_link->GetDataSource() : nullptr; }
    bool Active() const { return m_link && m_link->Active(); }

    // The field to bind; it is bound only while the source is active and
    // has a field of that name.
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    bool HasField() const { return m_bound; }
    // The bound field's text in the current record; empty without a field.
    QString DisplayText() const;

private:
    void updateField();
    void linkActiveChanged();
    void linkDataSetChanged();

    std::function<void()> m_activeChange;
    std::function<void()> m_dataChange;
    QPointer<DataLink> m_link;
    QString m_fieldName;
    bool m_bound = false;
};
