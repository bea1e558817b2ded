/*
 * Implements the borderless start window, which offers a new album, an open album or quitting. The
 * constructor builds a title panel and three picture buttons and wires each button to a handler
 * that calls back into SelectTaskHost. WMUser1025 centres the window over the host window and runs
 * it modally, guarded against being shown twice. A left press on the title parts, or a left drag
 * on the body, hands the move over to the window system.
 */
#include "album/smallwindows/selecttask.h"

#include "album/smallwindows/formwidgets.h"
#include "platform/ui/dialogkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The SVG is drawn over the whole pixmap, which starts transparent, so its background shows
// through.
QPixmap svgPixmap(const QString &file, QSize size)
{
    QSvgRenderer svg(file);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

// Our own simple pictures of the three tasks.
QPixmap taskPicture(const QString &kind)
{
    // Any kind other than "new" or "open" gets the close picture, a circle with a cross.
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2f, 0x4f, 0x7f), 2));
    p.setBrush(QColor(0xfb, 0xf7, 0xef));
    if (kind == QLatin1String("new")) {
        p.drawRect(9, 5, 22, 30);
        p.setPen(QPen(QColor(0x2f, 0x6f, 0xb5), 3));
        p.drawLine(20, 13, 20, 27);
        p.drawLine(13, 20, 27, 20);
    } else if (kind == QLatin1String("open")) {
        p.setBrush(QColor(0xf2, 0xb8, 0x4b));
        p.drawPolygon(QPolygon(
            {QPoint(4, 12), QPoint(15, 12), QPoint(18, 15), QPoint(36, 15), QPoint(36, 32), QPoint(4, 32)}));
    } else {
        p.setPen(QPen(QColor(0xc0, 0x50, 0x4d), 3));
        p.drawEllipse(7, 7, 26, 26);
        p.drawLine(14, 14, 26, 26);
        p.drawLine(26, 14, 14, 26);
    }
    return pm;
}

} // namespace

// The host's window is the parent, and m_host is held by reference, so the host must outlive this
// dialog.
TfrmSelectTask::TfrmSelectTask(SelectTaskHost &host) : QDialog(&host.HostWindow()), m_host(host)
{
    setObjectName(QStringLiteral("frmSelectTask"));
    // With no frame there is no title bar, so dragging is handled by the filter and mouseMoveEvent
    // below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(333, 138);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(15391436));
    setPalette(pal);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    pnTitle = new QWidget(this);
    pnTitle->setObjectName(QStringLiteral("pnTitle"));
    pnTitle->setAutoFillBackground(true);
    QPalette titlePal = pnTitle->palette();
    titlePal.setColor(QPalette::Window, QColor(0x2f, 0x4f, 0x7f));
    titlePal.setColor(QPalette::WindowText, Qt::white);
    pnTitle->setPalette(titlePal);
    pnTitle->setFixedHeight(34);
    auto *titleLay = new QHBoxLayout(pnTitle);
    titleLay->setContentsMargins(6, 2, 6, 2);
    auto *logo = new QLabel(pnTitle);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(svgPixmap(QStringLiteral(":/album/logo.svg"), QSize(28, 28)));
    lblTitle = new QLabel(QStringLiteral("Mireva Folibook Pro"), pnTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lblTitle->setFont(f);
    titleLay->addWidget(logo);
    titleLay->addWidget(lblTitle, 1);
    lay->addWidget(pnTitle);

    pnSelect = new QWidget(this);
    pnSelect->setObjectName(QStringLiteral("pnSelect"));
    auto *selectLay = new QHBoxLayout(pnSelect);
    selectLay->setContentsMargins(12, 6, 12, 8);
    // pnSelect must exist before these calls, because pictureButton parents each button to it.
    btnNew = pictureButton("btnNew", QStringLiteral("새로 만들기"), QStringLiteral("new"));
    btnOpen = pictureButton("btnOpen", QStringLiteral("열기"), QStringLiteral("open"));
    btnClose = pictureButton("btnClose", QStringLiteral("종료"), QStringLiteral("close"));
    for (ClickPanel *b : {btnNew, btnOpen, btnClose})
        selectLay->addWidget(b);
    lay->addWidget(pnSelect, 1);

    connect(btnNew, &ClickPanel::clicked, this, &TfrmSelectTask::btnNewClick);
    connect(btnOpen, &ClickPanel::clicked, this, &TfrmSelectTask::btnOpenClick);
    connect(btnClose, &ClickPanel::clicked, this, &TfrmSelectTask::btnCloseClick);
    // The window is dragged by its body, title panel and title (not the buttons).
    setMouseTracking(true);
    // The logo is a local, so the casts give the list a single element type; the buttons are left
    // out so that pressing them does not start a move.
    for (QWidget *w : {pnTitle, static_cast<QWidget *>(lblTitle), static_cast<QWidget *>(logo)})
        w->installEventFilter(this);
}

TfrmSelectTask::~TfrmSelectTask() = default;

ClickPanel *TfrmSelectTask::pictureButton(const char *name, const QString &caption, const QString &picture)
{
    auto *b = new ClickPanel(pnSelect);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    auto *lay = new QVBoxLayout(b);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    auto *image = new QLabel(b);
    // Child names come from the button's name, for example "btnNewPicture" and "btnNewCaption".
    image->setObjectName(QLatin1String(name) + QStringLiteral("Picture"));
    image->setPixmap(taskPicture(picture));
    image->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(caption, b);
    text->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
    text->setAlignment(Qt::AlignCenter);
    lay->addWidget(image);
    lay->addWidget(text);
    return b;
}

void TfrmSelectTask::WMUser1025()
{
    // A second request while the window is showing, or while runModal is still running, returns at
    // once.
    if (m_showing || isVisible())
        return;
    m_showing = true;
    // Centred on the main window.
    move(m_host.HostWindow().geometry().center() - rect().center());
    DialogKit::runModal(*this);
    m_showing = false;
}

bool TfrmSelectTask::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left press starts the move, and the event still goes on to normal handling.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)
        pnTitleMouseMove();
    return QDialog::eventFilter(watched, event);
}

void TfrmSelectTask::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        pnTitleMouseMove();
    QDialog::mouseMoveEvent(event);
}

void TfrmSelectTask::pnTitleMouseMove()
{
    // The borderless window moves with the pointer as a title bar would.
    if (QWindow *w = windowHandle())
        w->startSystemMove();
}

void TfrmSelectTask::btnNewClick()
{
    // The host starts the album first, and only then does the window close as accepted.
    m_host.StartNewAlbum();
    done(QDialog::Accepted);
}

void TfrmSelectTask::btnOpenClick()
{
    // The main window's menus stay behind this modal window: its Open
    // offers the recent albums, with the open dialog as the first entry.
    QString recent;
    const QStringList albums = m_host.RecentAlbums();
    // With no recent albums no menu appears, and the open dialog is used with an empty name.
    if (!albums.isEmpty()) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("pmOpenRecent"));
        QAction *dialog = menu.addAction(QStringLiteral("다른 앨범 파일 열기..."));
        menu.addSeparator();
        for (const QString &name : albums) {
            QAction *entry = menu.addAction(QFileInfo(name).fileName());
            entry->setData(name);
            entry->setToolTip(name);
        }
        menu.setToolTipsVisible(true);
        // The menu opens under the button's bottom-left corner.
        const QAction *chosen = menu.exec(btnOpen->mapToGlobal(QPoint(0, btnOpen->height())));
        // Dismissing the menu opens nothing and leaves this window up.
        if (!chosen)
            return;
        // The first entry leaves the name empty; the others carry the full path in their data,
        // while the caption shows only the file name.
        if (chosen != dialog)
            recent = chosen->data().toString();
    }
    // This handler does not close the window itself.
    m_host.OpenAlbum(recent);
}

void TfrmSelectTask::btnCloseClick()
{
    // The dialog is ended as rejected before the host window's close is asked for.
    done(QDialog::Rejected);
    // The main window's close runs its checks; the program ends with it.
    m_host.HostWindow().close();
}
