#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class QFile;

// A file read only where it is a regular file.  A FIFO, device or socket in
// a file's place is no file: opening a FIFO waits for a writer, perhaps for
// ever, and a device gives whatever it gives.  The file is opened without
// waiting and then asked what it is, so one put in the place between a
// look and the open never holds the caller still.
class RegularFile
{
public:
    // What stands in the file's place.
    enum class Kind : std::uint8_t {
        Regular, // opened
        Missing, // nothing of that name, or a link to nothing
        Folder,
        Fifo, // a named pipe
        Socket,
        Device,       // a character or block device
        NoPermission, // the user may not read it (or search its folder)
        Unreadable,   // the system refused it for another reason
    };

    explicit RegularFile(const QString &fileName);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    // Opened, and a regular file.
    bool isOpen() const { return m_fd >= 0; }
    qint64 size() const { return m_size; }
    Kind kind() const { return m_kind; }
    // Why it is not open, in Korean for the user's message: what stands in
    // its place, or the system's reason.  Empty where it is open.
    QString failureReason() const;
    // Exactly count bytes from at; none where the file is not open, holds
    // fewer, or a read fails.
    std::optional<QByteArray> read(qint64 at, qint64 count) const;
    // The whole file at the size it had when opened; none where it is
    // shorter by now or a read fails.
    std::optional<QByteArray> readAll() const { return read(0, m_size); }

    // Gives what was opened to a reader that reads a device: file is open
    // for reading on it afterwards and closes it when it closes; this one
    // is not open any more.  False, and file untouched, where nothing is
    // open.
    bool handTo(QFile &file);

private:
    int m_fd = -1;
    qint64 m_size = -1;
    Kind m_kind = Kind::Missing;
    int m_errno = 0;
};
