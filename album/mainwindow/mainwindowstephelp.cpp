// The step help line under the wizard: each step's picture and its text.
#include "album/mainwindow/mainwindow.h"

#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <algorithm>
#include <array>

// The texts are indexed by step order, so tbStep3 gives index 2, picture "Step3" and the third
// text. The image count is updated even when the current page is not one of the four steps, in
// which case the picture and text are left as they were.
void TfrmMain::ShowStepHelp()
{
    static const std::array<QString, 4> kStepHelp = {
        QStringLiteral(
            "앨범을 새로 편집하여 만들 것인지, 기존에 저장된 파일을 불러올 것인지 선택하여 주십시요.\r\n"
            "앨범을 새로 만들거나 기존에 저장된 파일을 불러옵니다."),
        QStringLiteral("앨범을 제작하기 위하여 필요한 이미지 12개를 선택하여 주십시요.\r\n"
                       "왼쪽의 디렉토리에서 이미지가 저장되어 있는 폴더를 선택하여 주십시요.\r\n"
                       "오른쪽 하단에 나타난 이미지를 선택한 후 추가 또는 삭제 버튼을 눌러 삽입 및 삭제 할 "
                       "수 있습니다."),
        QStringLiteral("선택한 이미지를 바탕으로 사용자가 원하는 세부사항을 편집할 수 있습니다.\r\n"
                       "편집을 위해 필요한 개체를 선택하여 주십시요."),
        QStringLiteral("최종적으로 완성된 앨범을 용지에 출력할 수 있습니다.\r\n"
                       "출력과 관련된 설정을 확인 후 인쇄해 주십시요."),
    };
    PhotoStep().UpdateImageCount();
    const std::array<QWidget *, 4> steps = {tbStep1, tbStep2, tbStep3, tbStep4};
    const auto at = std::find(steps.begin(), steps.end(), pgMain->currentWidget());
    if (at == steps.end())
        return;
    const auto step = static_cast<std::size_t>(at - steps.begin());
    imgStp->setPixmap(QPixmap::fromImage(InterfacePicture(QStringLiteral("Step%1").arg(step + 1))));
    lblInfo->setText(kStepHelp.at(step));
}
