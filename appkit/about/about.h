#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// What a program's about window shows besides the maker's links and the build.
struct AboutProgram
{
    QString caption;
    QString title;
    QString picture; // an SVG file or resource
    // The end-user agreement's text (a file or resource); none: no link.
    QString agreement;
    // The caption of the button that closes the window.
    QString closeCaption = QStringLiteral("닫기");
};

// A program's about window: its picture, name and build, the maker's web
// and mail links, and the link to the end-user agreement when it has one.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    // The maker's addresses the links open (a reserved domain until the
    // product has its own).
    static constexpr const char *kHomeUrl = "https://www.example.com/velmora/";
    static constexpr const char *kSupportMail = "support@example.com";

    explicit TfrmAbout(AboutProgram program, QWidget *parent = nullptr);

    void FormCreate();
    void lblHomeLinkClick();
    void lblMailToClick();
    // Shows the agreement modally.
    void lblLegalClick();

    QLabel *lblPGVer = nullptr;
    QLabel *lblHomeLink = nullptr;
    QLabel *lblMailTo = nullptr;
    QLabel *lblLegal = nullptr;
    QPushButton *btnClose = nullptr;

private:
    AboutProgram m_program;
};
