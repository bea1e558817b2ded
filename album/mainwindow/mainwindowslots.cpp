// Step 2: the photo slots and the working photos.
#include "album/mainwindow/mainwindow.h"

#include <QLabel>

void TfrmMain::MarkSlot(int page)
{
    for (int k = 1; k <= 12; ++k) {
        const bool marked = k == page;
        pnAddImage[static_cast<std::size_t>(k - 1)]->setStyleSheet(
            marked ? QStringLiteral("#pnAddImage%1 { border: 2px solid red }").arg(k)
                   : QStringLiteral("#pnAddImage%1 { border: 2px solid black }").arg(k));
        lblPgNum[static_cast<std::size_t>(k - 1)]->setStyleSheet(marked ? QStringLiteral("color: red")
                                                                        : QStringLiteral("color: gray"));
        pnAddImage[static_cast<std::size_t>(k - 1)]->setProperty("Marked", marked);
    }
}

void TfrmMain::imgPgAdd1Click(int) {}

void TfrmMain::btnSelectImageAdd2Click() {}

void TfrmMain::btnSelectImageDelete2Click() {}

void TfrmMain::btnSelectImageAdd1Click() {}

void TfrmMain::btnSelectImageDelete1Click() {}

void TfrmMain::MakeWorkingPhoto(int) {}

void TfrmMain::MarkNextEmptySlot() {}

void TfrmMain::UpdateSlotButtons() {}
