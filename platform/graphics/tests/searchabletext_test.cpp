/*
 * Checks that text drawn by Canvas into a PDF can still be pulled out as words with their blanks,
 * and that it renders exactly like the same text drawn straight with QPainter in the Canvas's Qt
 * font. A second check compares the two ways of drawing on a plain image. printPdf builds each
 * page, rendered turns it into pixels through pdftoppm, and run starts these poppler tools and
 * returns their output. The PDF test is skipped when pdftotext is not installed.
 */
#include "platform/graphics/canvas.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Waits at most 30 seconds and ignores the exit status, so a tool that fails or times out gives
// only the output it had, which may be empty.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One A6 page of PDF at 600 dpi, painted by paint.
void printPdf(const QString &file, const std::function<void(QPainter &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A6));
    // With full page, painter coordinates start at the paper corner rather than the margin, so
    // both pages put the text at the same device point.
    printer.setFullPage(true);
    QPainter painter(&printer);
    paint(painter);
}

QImage rendered(const QString &pdf)
{
    // chopped(4) drops ".pdf"; with -singlefile, pdftoppm writes stem.png with no page suffix, and
    // that file is read back, giving a null image if it was never written.
    const QString stem = pdf.chopped(4);
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

struct Case
{
    const char *name;
    QString text;
    QString face;
    std::uint8_t style;
    // In tenths of a degree: 900 becomes a rotation of -90 in the reference drawing.
    int escapement;
};

} // namespace

// Words printed to PDF read back with the blanks between them, and the page
// looks exactly as the text drawn by Qt alone, decorations and turns included.
TEST(SearchableText, PdfWordsKeepTheirBlanksAndTheirLooks)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    const Case cases[] = {
        {"plain", QStringLiteral("Summer picnic photos"), QStringLiteral("굴림"), 0, 0},
        {"Korean and Latin", QStringLiteral("여름 소풍 사진 Summer 2026"), QStringLiteral("돋움"), 0, 0},
        {"other face", QStringLiteral("Class photo of 1998"), QStringLiteral("Arial"), FontBold | FontItalic,
         0},
        {"underlined", QStringLiteral("Our new address label"), QStringLiteral("굴림"), FontUnderline, 0},
        {"struck out", QStringLiteral("Old price 12 000 won"), QStringLiteral("굴림"),
         FontStrikeOut | FontUnderline | FontBold, 0},
        {"blank without break", QStringLiteral("Room\u00a0101 north"), QStringLiteral("굴림"), 0, 0},
        {"turned", QStringLiteral("Turned label text"), QStringLiteral("굴림"), FontUnderline, 900},
    };
    QTemporaryDir dir;
    for (const Case &k : cases) {
        CanvasFont font;
        font.name = k.face;
        font.size = 14;
        font.color = clBlack;
        font.style = k.style;
        font.escapement = k.escapement;
        // Both paths are reused for every case, so each printPdf overwrites the previous case's
        // file.
        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        const QString qts = dir.filePath(QStringLiteral("qt.pdf"));
        printPdf(ours, [&](QPainter &p) {
            Canvas c(&p);
            c.setFont(font);
            // A clear brush keeps textOut from filling a background box, which the reference
            // drawing never paints.
            c.setBrush({clWhite, BrushStyle::Clear});
            c.textOut(200, 1200, k.text);
        });
        printPdf(qts, [&](QPainter &p) {
            Canvas c(&p);
            c.setFont(font);
            QTransform t;
            t.translate(200, 1200);
            t.rotate(-k.escapement / 10.0);
            p.setTransform(t);
            p.setFont(c.qtFont());
            p.setPen(Qt::black);
            // drawText places the baseline, so adding the ascent puts the top of the text at the
            // translated origin.
            p.drawText(QPointF(0, c.textAscent()), k.text);
        });
        // Extraction is checked only on unturned text; the turned case is compared by pixels
        // alone.
        if (k.escapement == 0) {
            const QString text = run(QStringLiteral("pdftotext"), {ours, QStringLiteral("-")}).simplified();
            EXPECT_EQ(text.toStdString(), QString(k.text).replace(QChar(0xa0), u' ').toStdString()) << k.name;
        }
        const QImage a = rendered(ours), b = rendered(qts);
        ASSERT_FALSE(a.isNull()) << k.name;
        // Exact equality at 200 dpi, so any shift in a glyph, underline or strike-out line fails
        // the case.
        EXPECT_TRUE(a == b) << k.name;
    }
}

// Away from PDF, the text is drawn by Qt as before: the same pixels.
TEST(SearchableText, ImagesAreDrawnAsBefore)
{
    CanvasFont font;
    font.name = QStringLiteral("굴림");
    font.size = 12;
    font.color = clBlack;
    font.style = FontUnderline;
    QImage ours(400, 80, QImage::Format_RGB32), qts(400, 80, QImage::Format_RGB32);
    ours.fill(Qt::white);
    qts.fill(Qt::white);
    {
        Canvas c(&ours);
        c.setFont(font);
        c.setBrush({clWhite, BrushStyle::Clear});
        c.textOut(10, 10, QStringLiteral("Summer picnic photos"));
    }
    {
        QPainter p(&qts);
        Canvas c(&p);
        c.setFont(font);
        p.setFont(c.qtFont());
        p.setPen(Qt::black);
        p.drawText(QPointF(10, 10 + c.textAscent()), QStringLiteral("Summer picnic photos"));
    }
    EXPECT_TRUE(ours == qts);
}
