#pragma once

#include <QDialog>

class QLabel;

// The program's about window: its picture, name and build, the maker's web
// and mail links, and the link to the end-user agreement.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    // The maker's addresses the links open (a reserved domain until the
    // product has its own).
    static constexpr const char *kHomeUrl = "https://www.example.com/velmora/";
    static constexpr const char *kSupportMail = "support@example.com";

    explicit TfrmAbout(QWidget *parent = nullptr);

    void FormCreate();
    void lblHomeLinkClick();
    void lblMailToClick();
    // Shows the agreement modally.
    void lblLegalClick();

    QLabel *lblPGVer = nullptr;
    QLabel *lblHomeLink = nullptr;
    QLabel *lblMailTo = nullptr;
    QLabel *lblLegal = nullptr;
};
