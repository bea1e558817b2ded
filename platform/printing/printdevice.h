#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class CheckedSaveFile;
class QPdfWriter;
class QPrinter;

// The printer as the print engine sees it: a resolution, the unprintable
// margin at the left and top (physical offsets, in device pixels), and a job
// of pages.  The painter's origin is the top-left of the printable area, so a
// page object drawn at paper position p must be drawn at p - offset.
class PrintDevice
{
public:
    virtual ~PrintDevice() = default;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    virtual int physicalOffsetX() const = 0;
    virtual int physicalOffsetY() const = 0;
    // Printable area in device pixels.
    virtual QSize pageSizePixels() const = 0;

    virtual void setOrientation(QPageLayout::Orientation orientation) = 0;
    virtual QPageLayout::Orientation orientation() const = 0;
    virtual void setDocumentName(const QString &name) = 0;
    virtual QString documentName() const = 0;

    // A job: beginDoc, then pages separated by newPage, then endDoc (or abort).
    virtual bool beginDoc() = 0;
    virtual bool newPage() = 0;
    virtual bool endDoc() = 0;
    virtual void abort() = 0;
    virtual bool isPrinting() const = 0;

    // The painter of the current page; valid between beginDoc and endDoc.
    virtual QPainter *painter() = 0;

    // Why the last job failed, in Korean, for the user's message: the
    // file's reason or the printer's; empty when nothing is known.
    virtual QString failureReason() const { return QString(); }
};

// A real printer queue (CUPS) or a PDF file, through QPrinter.
class QPrinterDevice : public PrintDevice
{
public:
    // Prints to the queue jobs go to without a choice (PrinterInUse).
    QPrinterDevice();
    // Prints to the named printer queue, in colour unless the queue says it
    // prints black and white only.
    explicit QPrinterDevice(const QString &printerName);
    ~QPrinterDevice() override;

    // Writes PDF to the file instead of a queue: a PdfFileDevice.
    static std::unique_ptr<PrintDevice> pdf(const QString &fileName, const QSizeF &paperMm, int dpi = 600);

    int dpiX() const override;
    int dpiY() const override;
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;
    QSize pageSizePixels() const override;
    void setOrientation(QPageLayout::Orientation orientation) override;
    QPageLayout::Orientation orientation() const override;
    void setDocumentName(const QString &name) override;
    QString documentName() const override;
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;
    void abort() override;
    bool isPrinting() const override;
    QPainter *painter() override;
    // A queue that refused the job: that it takes no jobs and the print
    // system's word why, or that it is gone.
    QString failureReason() const override { return m_failure; }

    QPrinter &printer() { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_queue; // as named, empty for the system's choice
    QString m_failure;
};

// A PDF file, paper as given and no margins, written whole or not at all.
// A job is written beside the file it replaces (where a chain of links ends,
// so the last step is a rename on one file system) and takes the file's name
// only once it ended well: a job aborted or failed (a full disk, a folder
// that cannot be written) leaves no file, or the earlier one as it was. A
// file the user made read-only (no write bit in its mode, whoever runs the
// program) is not replaced.
class PdfFileDevice : public PrintDevice
{
public:
    PdfFileDevice(const QString &fileName, const QSizeF &paperMm, int dpi);
    ~PdfFileDevice() override;

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }
    int physicalOffsetX() const override { return 0; }
    int physicalOffsetY() const override { return 0; }
    QSize pageSizePixels() const override;
    void setOrientation(QPageLayout::Orientation orientation) override;
    QPageLayout::Orientation orientation() const override { return m_layout.orientation(); }
    void setDocumentName(const QString &name) override { m_documentName = name; }
    QString documentName() const override { return m_documentName; }
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;
    void abort() override;
    bool isPrinting() const override { return m_painter != nullptr; }
    QPainter *painter() override { return m_painter.get(); }
    // Why the file could not be written, from the system's error.
    QString failureReason() const override { return m_failure; }

private:
    bool writeFailed();
    void closeJob();

    QString m_fileName;
    QPageLayout m_layout;
    int m_dpi;
    QString m_documentName;
    std::unique_ptr<CheckedSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QString m_failure;
};

// A device that renders each page into a QImage of the whole paper at a chosen
// resolution and physical offsets: what a printer would put on paper, for tests
// and for saving pages as pictures.
class ImagePrintDevice : public PrintDevice
{
public:
    // Negative offsets count as 0: a printer cannot print outside its paper.
    ImagePrintDevice(int dpi, const QSizeF &paperMm, int offsetX = 0, int offsetY = 0);
    ~ImagePrintDevice() override;

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }
    int physicalOffsetX() const override { return m_offsetX; }
    int physicalOffsetY() const override { return m_offsetY; }
    QSize pageSizePixels() const override;
    void setOrientation(QPageLayout::Orientation orientation) override { m_orientation = orientation; }
    QPageLayout::Orientation orientation() const override { return m_orientation; }
    void setDocumentName(const QString &name) override { m_documentName = name; }
    QString documentName() const override { return m_documentName; }
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;
    void abort() override;
    bool isPrinting() const override { return m_painter != nullptr; }
    QPainter *painter() override { return m_painter.get(); }

    // Pages of the last finished (or running) job, each the whole paper.  A
    // page shows its ink once the next page or the end of the job is reached.
    const std::vector<QImage> &pages() const { return m_pages; }
    int jobsEnded() const { return m_jobsEnded; }
    int jobsAborted() const { return m_jobsAborted; }

private:
    QSize paperPixels() const;
    void startPage();
    void finishPage();

    int m_dpi;
    QSizeF m_paperMm;
    int m_offsetX;
    int m_offsetY;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QString m_documentName;
    std::vector<QImage> m_pages;
    QImage m_printable; // the running page's printable area: a view into the last page's pixels
    std::unique_ptr<QPainter> m_painter;
    int m_jobsEnded = 0;
    int m_jobsAborted = 0;
};
