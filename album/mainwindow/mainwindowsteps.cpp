// The step wizard: transitions, the album sheets and the print step's
// turns of the middle column.
#include "album/mainwindow/formwidgets.h"
#include "album/mainwindow/mainwindow.h"

#include <QLabel>

void TfrmMain::SetStepButtons(bool prevOn, bool nextOn)
{
    const auto set = [this](ClickPanel *button, QLabel *picture, QLabel *caption, bool on, const char *onKey,
                            const char *offKey) {
        button->setEnabled(on);
        QPalette p = caption->palette();
        p.setColor(QPalette::WindowText, on ? Qt::black : Qt::gray);
        p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
        caption->setPalette(p);
        const Qt::CursorShape cursor = on ? Qt::PointingHandCursor : Qt::ArrowCursor;
        for (QWidget *w : {static_cast<QWidget *>(button), static_cast<QWidget *>(picture),
                           static_cast<QWidget *>(caption)})
            w->setCursor(cursor);
        picture->setPixmap(QPixmap::fromImage(InterfacePicture(QLatin1String(on ? onKey : offKey))));
    };
    set(btnPrev, imgPrev, lblPrev, prevOn, "PrvE", "PrvD");
    set(btnNext, imgNext, lblNext, nextOn, "NxtE", "NxtD");
}

void TfrmMain::btnNextClick() {}

void TfrmMain::btnPrevClick() {}

void TfrmMain::UpdateStepButtons() {}

void TfrmMain::SetupAlbumSheets() {}

void TfrmMain::SetupThumbnailSheet() {}

void TfrmMain::ApplySheetsToDesigners() {}

void TfrmMain::PlacePhotosOnPages() {}

void TfrmMain::PlaceFrameForLabel(int, int) {}

void TfrmMain::TurnRowImages() {}

void TfrmMain::TurnRowWordArt() {}

void TfrmMain::pnDrawBtn1Click() {}

void TfrmMain::pnDrawBtn2Click() {}

void TfrmMain::pnDrawBtn3Click() {}

void TfrmMain::pnDrawBack1Resize() {}

void TfrmMain::pnDrawBack2Resize() {}

void TfrmMain::pnCvPreviewResize() {}

void TfrmMain::tbPageDesignerResize() {}
