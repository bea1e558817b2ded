/*
 * Implements the notification plumbing of data sources and their links. A source counts nested
 * DisableControls scopes and holds back dataSetChanged until the last scope ends. MemoryDataSource
 * keeps its rows and a cursor index and reports each real move through RecordsChanged. DataLink
 * forwards its source's signals to its hooks and its own signals, drops data changes while the
 * source is inactive, and watches for the source's destruction.
 */
#include "designlib/objects/datasource.h"

#include <utility>

// --- source ---

void DataSource::EnableControls()
{
    // An unmatched EnableControls is ignored, so the depth never goes below zero.
    if (m_disableDepth == 0)
        return;
    // Only the outermost scope emits, and at most once. For example, two nested scopes with five
    // moves between them give one dataSetChanged when the depth falls from 1 to 0.
    if (--m_disableDepth > 0 || !m_changedWhileDisabled)
        return;
    m_changedWhileDisabled = false;
    emit dataSetChanged();
}

void DataSource::RecordsChanged()
{
    if (ControlsDisabled()) {
        m_changedWhileDisabled = true;
        return;
    }
    emit dataSetChanged();
}

// --- records in memory ---

MemoryDataSource::MemoryDataSource(QStringList fieldNames, QVector<QStringList> rows, QObject *parent)
    : DataSource(parent), m_fieldNames(std::move(fieldNames)), m_rows(std::move(rows))
{
}

void MemoryDataSource::SetData(QStringList fieldNames, QVector<QStringList> rows)
{
    m_fieldNames = std::move(fieldNames);
    m_rows = std::move(rows);
    // RecordsChanged is called directly rather than through moveTo, so listeners hear of the new
    // rows even when the cursor was already 0.
    m_position = 0;
    RecordsChanged();
}

void MemoryDataSource::SetActive(bool active)
{
    if (active == m_active)
        return;
    // Closing the source leaves the cursor and the rows untouched.
    m_active = active;
    emit activeChanged();
}

void MemoryDataSource::moveTo(int position)
{
    // Moving to the current record sends nothing, so First on the first record stays quiet.
    if (position == m_position)
        return;
    m_position = position;
    RecordsChanged();
}

void MemoryDataSource::First()
{
    moveTo(0);
}

bool MemoryDataSource::Next()
{
    // This is also false for an empty source, since 0 + 1 >= 0.
    if (m_position + 1 >= RecordCount())
        return false;
    moveTo(m_position + 1);
    return true;
}

void MemoryDataSource::GotoBookmark(Bookmark bookmark)
{
    // An out-of-range bookmark leaves the cursor where it is.
    if (bookmark >= 0 && bookmark < RecordCount())
        moveTo(static_cast<int>(bookmark));
}

std::optional<QString> MemoryDataSource::FieldByName(const QString &name) const
{
    const auto field = m_fieldNames.indexOf(name);
    if (!m_active || field < 0 || m_position >= RecordCount())
        return std::nullopt;
    const QStringList &row = m_rows.at(m_position);
    // A row shorter than the field list yields an empty text, the null value, rather than nothing.
    return field < row.size() ? row.at(field) : QString();
}

bool MemoryDataSource::FirstFieldIsNull() const
{
    // This does not look at Active, so a closed source still answers from its rows.
    if (m_position >= RecordCount() || m_fieldNames.isEmpty())
        return true;
    const QStringList &row = m_rows.at(m_position);
    return row.isEmpty() || row.first().isEmpty();
}

// --- link ---

void DataLink::SetDataSource(DataSource *source)
{
    if (source == m_source)
        return;
    // The connections to the old source are dropped first, so it can no longer reach this link.
    QObject::disconnect(m_activeConnection);
    QObject::disconnect(m_changeConnection);
    QObject::disconnect(m_freedConnection);
    m_source = source;
    if (source) {
        m_activeConnection =
            connect(source, &DataSource::activeChanged, this, &DataLink::sourceActiveChanged);
        m_changeConnection =
            connect(source, &DataSource::dataSetChanged, this, &DataLink::sourceDataSetChanged);
        // Only the address is known by then: the source is half destroyed.
        m_freedConnection = connect(source, &QObject::destroyed, this, &DataLink::sourceFreed);
    }
    // This also runs when the source becomes null, so listeners recheck their fields after any
    // swap.
    sourceActiveChanged();
}

void DataLink::sourceActiveChanged()
{
    ActiveChanged();
    emit activeChanged();
}

void DataLink::sourceDataSetChanged()
{
    // Data changes of a closed source are not passed on.
    if (!Active())
        return;
    DataSetChanged();
    emit dataSetChanged();
}

void DataLink::sourceFreed()
{
    m_source.clear();
    // With the pointer cleared, Active is false for every listener that asks from here on.
    sourceActiveChanged();
}
