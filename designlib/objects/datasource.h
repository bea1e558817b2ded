#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <optional>

// The data records a sheet of labels can be filled from: named fields, a
// cursor on the current record, and notifications when the source opens or
// closes and when the cursor moves.  Data-bound objects show the current
// record; the page builders walk the records.  The applications plug their
// own sources in.
class DataSource : public QObject
{
    Q_OBJECT

public:
    using Bookmark = std::int64_t;

    explicit DataSource(QObject *parent = nullptr) : QObject(parent) {}

    virtual bool Active() const = 0;
    virtual QStringList FieldNames() const = 0;
    bool HasField(const QString &name) const { return FieldNames().contains(name); }
    virtual int RecordCount() const = 0;
    // Moves to the first record.
    virtual void First() = 0;
    // Moves to the next record; false (staying put) when there is none.
    virtual bool Next() = 0;
    virtual Bookmark GetBookmark() const = 0;
    virtual void GotoBookmark(Bookmark bookmark) = 0;
    // The text of the named field of the current record; nothing when the
    // source is closed, has no such field or no current record.
    virtual std::optional<QString> FieldByName(const QString &name) const = 0;
    // True when the source has no records or the first field of the current
    // record holds nothing.
    virtual bool FirstFieldIsNull() const = 0;

    // Bound objects stop following the cursor while it moves in bulk; they
    // catch up once when the last disabling scope ends.
    void DisableControls() { ++m_disableDepth; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disableDepth > 0; }

signals:
    // The source opened or closed.
    void activeChanged();
    // The cursor moved or the records changed.
    void dataSetChanged();

protected:
    // Implementations call this after every move and change.
    void RecordsChanged();

private:
    int m_disableDepth = 0;
    bool m_changedWhileDisabled = false;
};

// Records held in memory: one list of field names and rows of texts; an
// empty text is a null value.
class MemoryDataSource : public DataSource
{
    Q_OBJECT

public:
    explicit MemoryDataSource(QObject *parent = nullptr) : DataSource(parent) {}
    MemoryDataSource(QStringList fieldNames, QVector<QStringList> rows, QObject *parent = nullptr);

    // New records; the cursor goes to the first one.
    void SetData(QStringList fieldNames, QVector<QStringList> rows);
    void SetActive(bool active);
    int Position() const { return m_position; }

    bool Active() const override { return m_active; }
    QStringList FieldNames() const override { return m_fieldNames; }
    int RecordCount() const override { return static_cast<int>(m_rows.size()); }
    void First() override;
    bool Next() override;
    Bookmark GetBookmark() const override { return m_position; }
    void GotoBookmark(Bookmark bookmark) override;
    std::optional<QString> FieldByName(const QString &name) const override;
    bool FirstFieldIsNull() const override;

private:
    void moveTo(int position);

    QStringList m_fieldNames;
    QVector<QStringList> m_rows;
    bool m_active = true;
    int m_position = 0;
};

// Disables a source's controls for a scope, re-enabling them whatever
// happens.
class DisabledControls
{
public:
    explicit DisabledControls(DataSource &data) : m_data(data) { m_data.DisableControls(); }
    ~DisabledControls() { m_data.EnableControls(); }
    DisabledControls(const DisabledControls &) = delete;
    DisabledControls &operator=(const DisabledControls &) = delete;

private:
    DataSource &m_data;
};

// A link to a data source that the application may free at any time: the
// link then has no source, reports itself inactive and tells its listeners,
// and nothing reads the freed source.  The designer keeps one; its objects'
// field links follow it, so a source set on the designer later reaches
// every object.
class DataLink : public QObject
{
    Q_OBJECT

public:
    explicit DataLink(QObject *parent = nullptr) : QObject(parent) {}

    DataSource *GetDataSource() const { return m_source.data(); }
    void SetDataSource(DataSource *source);
    bool Active() const { return m_source && m_source->Active(); }

signals:
    // The source opened, closed, was replaced or was freed.
    void activeChanged();
    // The source's cursor moved or its records changed.
    void dataSetChanged();

protected:
    // Hooks run before the signals.
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}

private:
    void sourceActiveChanged();
    void sourceDataSetChanged();
    void sourceFreed();

    QPointer<DataSource> m_source;
    QMetaObject::Connection m_activeConnection;
    QMetaObject::Connection m_changeConnection;
    QMetaObject::Connection m_freedConnection;
};
