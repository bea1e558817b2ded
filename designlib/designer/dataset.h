#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <optional>

// The data records a sheet of labels can be filled from.  The builders walk
// it record by record; the applications plug their own sources in.
class DataSet
{
public:
    using Bookmark = std::int64_t;

    virtual ~DataSet() = default;

    virtual bool Active() const = 0;
    virtual int RecordCount() const = 0;
    // Moves to the first record.
    virtual void First() = 0;
    // Moves to the next record; false (staying put) when there is none.
    virtual bool Next() = 0;
    virtual Bookmark GetBookmark() const = 0;
    virtual void GotoBookmark(Bookmark bookmark) = 0;
    // The text of the named field of the current record; nothing when the
    // set has no such field or no current record.
    virtual std::optional<QString> FieldByName(const QString &name) const = 0;
    // True when the set has no records or the first field of the current
    // record holds nothing.
    virtual bool FirstFieldIsNull() const = 0;
    // Bound controls stop following the cursor while it moves in bulk.
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;
};

// Records held in memory: one list of field names and rows of texts; an
// empty text is a null value.
class MemoryDataSet : public DataSet
{
public:
    MemoryDataSet() = default;
    MemoryDataSet(QStringList fieldNames, QVector<QStringList> rows);

    void SetActive(bool active) { m_active = active; }
    int Position() const { return m_position; }
    int DisableDepth() const { return m_disableDepth; }

    bool Active() const override { return m_active; }
    int RecordCount() const override { return static_cast<int>(m_rows.size()); }
    void First() override { m_position = 0; }
    bool Next() override;
    Bookmark GetBookmark() const override { return m_position; }
    void GotoBookmark(Bookmark bookmark) override;
    std::optional<QString> FieldByName(const QString &name) const override;
    bool FirstFieldIsNull() const override;
    void DisableControls() override { ++m_disableDepth; }
    void EnableControls() override;

private:
    QStringList m_fieldNames;
    QVector<QStringList> m_rows;
    bool m_active = true;
    int m_position = 0;
    int m_disableDepth = 0;
};

// Disables a set's controls for a scope, re-enabling them whatever happens.
class DisabledControls
{
public:
    explicit DisabledControls(DataSet &data) : m_data(data) { m_data.DisableControls(); }
    ~DisabledControls() { m_data.EnableControls(); }
    DisabledControls(const DisabledControls &) = delete;
    DisabledControls &operator=(const DisabledControls &) = delete;

private:
    DataSet &m_data;
};
