#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <vector>

// What a command-line tool prints (pdfinfo, pdftoppm).
inline QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Page n of a PDF file at dpi, rendered by pdftoppm into dir; null when
// the page cannot be rendered.
inline QImage pdfPage(const QTemporaryDir &dir, const QString &file, int n, int dpi)
{
    const QString png = dir.filePath(QStringLiteral("page%1").arg(n));
    toolOutput(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(n),
                QStringLiteral("-l"), QString::number(n), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), file, png});
    return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The images a PDF file holds, as pdfimages lists them, each once however
// often its pages draw it (by its object number): their widths and heights.
inline std::vector<QSize> pdfImageObjects(const QString &file)
{
    const QString list = toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    // page num type width height color comp bpc enc interp object ID ...
    const QRegularExpression row(
        QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)(?:\\s+\\S+){5}\\s+(\\d+)\\s+\\d+\\s"),
        QRegularExpression::MultilineOption);
    std::map<int, QSize> objects;
    for (auto it = row.globalMatch(list); it.hasNext();) {
        const auto match = it.next();
        objects[match.captured(3).toInt()] = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    std::vector<QSize> sizes;
    for (const auto &[object, size] : objects)
        sizes.push_back(size);
    return sizes;
}
