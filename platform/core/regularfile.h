#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A file read only where it is a regular file.  A FIFO, device or socket in
// a file's place is no file: opening a FIFO waits for a writer, perhaps for
// ever, and a device gives whatever it gives.  The file is opened without
// waiting and then asked what it is, so one put in the place between a
// look and the open never holds the caller still.
class RegularFile
{
public:
    explicit RegularFile(const QString &fileName);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    // Opened, and a regular file.
    bool isOpen() const { return m_fd >= 0; }
    qint64 size() const { return m_size; }
    // Exactly count bytes from at; none where the file is not open, holds
    // fewer, or a read fails.
    std::optional<QByteArray> read(qint64 at, qint64 count) const;
    // The whole file at the size it had when opened; none where it is
    // shorter by now or a read fails.
    std::optional<QByteArray> readAll() const { return read(0, m_size); }

private:
    int m_fd = -1;
    qint64 m_size = -1;
};
