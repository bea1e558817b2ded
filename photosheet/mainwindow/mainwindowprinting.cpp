#include "appkit/common/messageboxes.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/printing/printdevice.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

std::unique_ptr<PrintDevice> TfrmPhotoEdit::preparePrintTarget()
{
    if (m_printDevice || PrintFileName.isEmpty())
        return nullptr;
    // The PDF page is the preview's paper, without margins: exactly what the
    // preview shows.  The job turns it for a landscape design.
    QSizeF paper(static_cast<double>(VLPreview->PaperWidth().GetMillimeters()),
                 static_cast<double>(VLPreview->PaperHeight().GetMillimeters()));
    if (VLPreview->Orientation() == TVLPOrientation::VLPLandscape)
        paper.transpose();
    std::unique_ptr<PrintDevice> device = QPrinterDevice::pdf(PrintFileName, paper, 600);
    VLPreview->SetPrintDevice(device.get());
    return device;
}

void TfrmPhotoEdit::sayPrintFailed(const QString &what)
{
    QString target;
    if (!PrintFileName.isEmpty() && !m_printDevice) {
        const QFileInfo folder(QFileInfo(PrintFileName).absolutePath());
        target = QStringLiteral("파일: %1").arg(QDir::toNativeSeparators(PrintFileName));
        if (!folder.isDir() || !folder.isWritable())
            target += QStringLiteral("\n폴더에 쓸 수 없습니다.");
    } else if (!m_printDevice) {
        const QString queue = VLPreview->PrinterName().isEmpty() ? QPrinterInfo::defaultPrinterName()
                                                                 : VLPreview->PrinterName();
        target = queue.isEmpty() ? QStringLiteral("설치된 프린터가 없습니다.")
                                 : QStringLiteral("프린터: %1").arg(queue);
    }
    ShowErrorBox(this, target.isEmpty() ? what : what + u'\n' + target);
}
