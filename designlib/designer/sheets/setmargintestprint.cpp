/*
 * Prints the page on which a user measures a printer's offsets, and backs the margin window's test
 * print and its target caption. PrintOffsetTestPage records the instruction lines and two
 * reference lines on an unseen preview's canvas, then prints it to the caller's device or to a
 * temporary device for the program's printer. btTestPrintClick picks the device in order: the
 * window's own device, else a PDF file of the chosen name once MayWriteTestPageTo allows it, else
 * the program's printer. On failure it shows an error box.
 */
#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/core/numbers.h"
#include "platform/printing/printdevice.h"
#include "platform/printing/printersetup.h"
#include "platform/ui/prompter.h"

#include <QFileInfo>
#include <memory>
#include <optional>

namespace {

// One line of the instructions, placed offset millimetres below y0; a null text is filled in by
// program when the page is printed.
struct InstructionLine
{
    int offset; // millimetres below the first line
    const char16_t *text;
};

// The album's example uses whole millimetres: its fields take no tenths.
const char16_t kPhotoExample[] =
    u"예를 들어, 실제 인쇄된 이 용지의 왼쪽여백이 28mm이고, 위쪽여백이 31.5mm 라면 ";
const char16_t kAlbumExample[] =
    u"예를 들어, 실제 인쇄된 이 용지의 왼쪽여백이 28mm이고, 위쪽여백이 31mm 라면 ";
const char16_t kPhotoAnswer[] = u"위쪽여백에는 -1.5 를 입력하시면 됩니다.  (30.0 - 31.5 = -1.5)";
const char16_t kAlbumAnswer[] = u"위쪽여백에는 -1 을 입력하시면 됩니다.  (30.0 - 31 = -1)";

// Offsets 32 and 48 must stay the only null entries: PrintOffsetTestPage matches on these two
// numbers to insert the program's example and answer.
const InstructionLine kInstructions[] = {
    {0, u"프린터 여백을 조정 합니다."},
    {8, u"왼쪽여백 30mm, 위쪽여백 30mm 의 두 선을 인쇄했습니다."},
    {16, u"문구용 자를 이용하여 왼쪽여백과 위쪽여백을 실지로 재어 보십시요."},
    {24, u"그리고 그 차이를 여백조정란에 입력하십시요."},
    {32, nullptr}, // the example, by program
    {40, u"여백조정의 왼쪽여백에 2 를 입력하시고,   (30.0 - 28.0 =  2.0)"},
    {48, nullptr}, // its answer, by program
    {63, u"확인을 위하여 다시한번 테스트 문서를 인쇄하신 다음 입력내용을 확인하십시요."},
    {78, u"<TIP>"},
    {86, u"라벨외곽선 인쇄기능을 이용하여 일반 A4용지에 출력해 봄으로써"},
    {94, u"불필요한 라벨지의 낭비를 줄일 수 있습니다."},
    {102, u"라벨외곽선 인쇄기능의 사용은 '파일'->'인쇄범위설정' 대화상자에서 "},
    {110, u"'칼선 인쇄'를 체크하신후 출력하시거나 인쇄 미리보기 화면에서 '인쇄'버튼"},
    {118, u"좌측의 칼선인쇄 버튼을 누르신 후 출력하시면 됩니다."},
    {133,
     u"또한 Print1, Print2 구분은 서로다른 두대의 프린터를 각각 최적화하고 필요시 해당프린터를 선택하는"},
    {141, u"것으로 프린터가 바뀜에 따라 매번 설정값을 바꾸는 수고를 줄일 수 있습니다."},
};

} // namespace

bool PrintOffsetTestPage(double left, double top, std::optional<double> penWidth, bool album,
                         PrintDevice *device, QString *failure)
{
    auto preview = std::make_unique<TVLPPreview>();
    preview->Header()->SetVisible(false);
    preview->Footer()->SetVisible(false);
    TVLPCanvas &canvas = *preview->Canvas();
    canvas.Font.name = QStringLiteral("굴림");
    canvas.Font.size = 10;
    canvas.Font.style = FontBold;
    canvas.Font.color = clBlack;

    const Extended x = Extended(left) + 40;
    // Only the top is rounded, so the text starts on a whole millimetre down. For example, top
    // -1.5 gives 38.5, which rounds half to even to 38, while left 2 gives x = 42.
    const Extended y0 = static_cast<Extended>(Round(Extended(top) + 40));
    for (const InstructionLine &line : kInstructions) {
        const char16_t *text = line.text;
        // The example and its answer differ by program, because the album's fields take no tenths.
        if (line.offset == 32)
            text = album ? kAlbumExample : kPhotoExample;
        else if (line.offset == 48)
            text = album ? kAlbumAnswer : kPhotoAnswer;
        canvas.TextOut(QString::fromUtf16(text), VLPUnitCode::Millimeters, x, y0 + line.offset);
    }

    canvas.Brush.style = BrushStyle::Clear;
    if (penWidth)
        canvas.PenWidth = Extended(*penWidth);
    const Extended l = left, t = top;
    // Both lines start 30 mm inside the shifted origin. With left 2 and top -1.5, the horizontal
    // line runs at 28.5 mm from x 32 to 192, and the vertical one at x 32 down to 198.5.
    canvas.Line(VLPUnitCode::Millimeters, l + 30, t + 30, l + 190, t + 30);
    canvas.Line(VLPUnitCode::Millimeters, l + 30, t + 30, l + 30, t + 200);

    preview->UpdatePreview();
    // Without a device of the caller's, the page goes to the program's
    // printer, the one its print panel names.
    std::unique_ptr<PrintDevice> current;
    // current owns the temporary device, so it has to outlive the Print call below.
    if (!device) {
        current = std::make_unique<QPrinterDevice>(PrinterInUse());
        device = current.get();
    }
    preview->SetPrintDevice(device);
    const bool printed = preview->Print();
    // failure is written only when printing failed and the caller gave somewhere to put it.
    if (!printed && failure)
        *failure = preview->PrintFailure();
    return printed;
}

bool MayWriteTestPageTo(QWidget *owner, const QString &file)
{
    // An empty name or a file that is not there needs no question.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return true;
    const QString text = QStringLiteral("'%1' 파일이 이미 존재합니다. 테스트 문서로 덮어쓰시겠습니까?")
                             .arg(QFileInfo(file).fileName());
    return Prompter::current().ask(owner, QStringLiteral("질의"), text, Prompter::Icon::Question,
                                   Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

QString PrintTargetCaption(const QString &file)
{
    // A chosen file takes precedence over the printer. An empty queue name gets a caption of its
    // own.
    if (!file.isEmpty())
        return QStringLiteral("인쇄 대상: PDF 파일 '%1'").arg(QFileInfo(file).fileName());
    const QString queue = PrinterInUse();
    return queue.isEmpty() ? QStringLiteral("인쇄 대상: 설치된 프린터가 없습니다.")
                           : QStringLiteral("인쇄 대상: 프린터 '%1'").arg(queue);
}

bool TfrmSetMargin::btTestPrintClick()
{
    showTakenValues();
    // Both values come from the edits of the profile that is selected now.
    const Extended a = spinValue(leftEdit(FirstProfileSelected()));
    const Extended b = spinValue(topEdit(FirstProfileSelected()));
    // The album measures its lines with the page designer whichever
    // profile is shown.
    std::optional<double> penWidth;
    if (m_pageDesigner)
        penWidth = static_cast<double>(m_pageDesigner->Print.OutlineWidth);
    PrintDevice *device = m_printDevice;
    std::unique_ptr<PrintDevice> fileDevice;
    // A device set on the window wins, so neither the file nor the question is used then.
    if (!device && !m_printFile.isEmpty()) {
        // The user's pages in the file are not replaced without a Yes.
        if (!MayWriteTestPageTo(this, m_printFile))
            return false;
        // The PDF page is A4 upright, 210 × 297 mm. fileDevice keeps it alive until the print
        // below returns.
        fileDevice = QPrinterDevice::pdf(m_printFile, QSizeF(210, 297));
        device = fileDevice.get();
    }
    QString failure;
    if (!PrintOffsetTestPage(a, b, penWidth, m_album, device, &failure)) {
        QString text = QStringLiteral("테스트 문서를 인쇄하지 못했습니다.");
        // Only when no device was set on the window does the message add the file or printer
        // target and the device's reason.
        if (!m_printDevice)
            text += u'\n' + PrintTargetText(m_printFile, CurrentPrinterName(), failure);
        Prompter::current().ask(this, QStringLiteral("오류"), text, Prompter::Icon::Error,
                                Prompter::Buttons::Ok);
        return false;
    }
    Prompter::current().ask(
        this, QStringLiteral("안내"),
        QStringLiteral("테스트문서가 인쇄되었습니다. 인쇄된 테스트 문서를 참고하여 여백을 조정 하십시요."),
        Prompter::Icon::Information, Prompter::Buttons::Ok);
    return true;
}
