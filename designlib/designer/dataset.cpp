/*
 * Keeps a cursor over rows held in memory: a record position and a nesting depth of disabled
 * controls.
 */
#include "designlib/designer/dataset.h"

#include <utility>

MemoryDataSet::MemoryDataSet(QStringList fieldNames, QVector<QStringList> rows)
    : m_fieldNames(std::move(fieldNames)), m_rows(std::move(rows))
{
}

bool MemoryDataSet::Next()
{
    // Stays on the last record: with 3 records, position 2 stays 2 and false is returned.
    if (m_position + 1 >= RecordCount())
        return false;
    ++m_position;
    return true;
}

void MemoryDataSet::GotoBookmark(Bookmark bookmark)
{
    // Out-of-range bookmarks leave the position unchanged.
    if (bookmark >= 0 && bookmark < RecordCount())
        m_position = static_cast<int>(bookmark);
}

std::optional<QString> MemoryDataSet::FieldByName(const QString &name) const
{
    const int field = m_fieldNames.indexOf(name);
    if (field < 0 || m_position >= RecordCount())
        return std::nullopt;
    const QStringList &row = m_rows.at(m_position);
    // A row shorter than the field list gives an empty text for the missing field, not nothing.
    return field < row.size() ? row.at(field) : QString();
}

bool MemoryDataSet::FirstFieldIsNull() const
{
    if (m_position >= RecordCount() || m_fieldNames.isEmpty())
        return true;
    const QStringList &row = m_rows.at(m_position);
    return row.isEmpty() || row.first().isEmpty();
}

void MemoryDataSet::EnableControls()
{
    // The depth stays at zero when called without a matching DisableControls.
    if (m_disableDepth > 0)
        --m_disableDepth;
}
