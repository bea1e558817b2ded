// Step 4's column of printer controls beside the previews.
#include "album/mainwindow/mainwindow.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

QWidget *TfrmMain::buildPrintPanel(QWidget *parent)
{
    pnPrinterSet = named(new QWidget(parent), "pnPrinterSet");
    pnPrinterSet->setFixedWidth(200);
    auto *lay = new QVBoxLayout(pnPrinterSet);
    lay->setContentsMargins(6, 6, 6, 6);

    btnPrLst = named(new QPushButton(pnPrinterSet), "btnPrLst");
    btnPrLst->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px"));
    auto *arrowLay = new QHBoxLayout(btnPrLst);
    arrowLay->setContentsMargins(0, 0, 4, 0);
    arrowLay->addStretch();
    // The arrow opens the popup as the button does: clicks pass through it.
    imgVArrow = named(new QLabel(QStringLiteral("▼"), btnPrLst), "imgVArrow");
    imgVArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrowLay->addWidget(imgVArrow);
    ppPrinters = named(new QMenu(pnPrinterSet), "ppPrinters");
    connect(btnPrLst, &QPushButton::clicked, this, &TfrmMain::btnPrLstClick);
    lay->addWidget(btnPrLst);

    btnPrinterSet = named(new QPushButton(QStringLiteral("프린터 설정"), pnPrinterSet), "btnPrinterSet");
    connect(btnPrinterSet, &QPushButton::clicked, this, &TfrmMain::btnPrinterSetClick);
    lay->addWidget(btnPrinterSet);
    btnTestPrint = named(new QPushButton(QStringLiteral("프린터 여백조정"), pnPrinterSet), "btnTestPrint");
    connect(btnTestPrint, &QPushButton::clicked, this, &TfrmMain::btnTestPrintClick);
    lay->addWidget(btnTestPrint);
    lay->addStretch();
    return pnPrinterSet;
}
