#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                            QString::number(n), QStringLiteral("-l"), QString::number(n),
                                            QStringLiteral("-png"), QStringLiteral("-singlefile"), file, png});
    return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
