#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QDialog>
#include <QStringList>
#include <QTreeWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TVLGraphic;
struct FolderListingResult;

// The tree of the folder-listing dialog: mount points, folders and files
// with a check box on every line.  Moving and deleting entries are refused
// with a message; nothing on the disc ever changes.
class TFolderTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TFolderTree(QWidget *parent = nullptr);

    void refuseMove();
    void refuseDelete();

protected:
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

// "폴더 목록 등록정보": ticks entries of the file system in a tree and turns
// them into an indented text listing for the folder-listing label.
class TfrmDF : public QDialog
{
    Q_OBJECT

public:
    // Tree columns.
    enum Column { colFullPath, colName, colSize, colDate, colTime, colCount };

    explicit TfrmDF(QWidget *parent = nullptr);

    // Starting values (the caption's kind name, the listing font); what the
    // dialog built on confirmation.
    void fillFrom(const TVLGraphic &object, const FolderListingResult &start);
    void writeBack(FolderListingResult &result) const;

    // One root line per mount point; replaces the tree.
    void addRoots(const QStringList &rootPaths);
    // Loads the children of item from the disc (a folder's entries).
    void loadChildren(QTreeWidgetItem *item);

    void treeItemExpanded(QTreeWidgetItem *item);
    void treeItemCollapsed(QTreeWidgetItem *item);
    void treeItemChanged(QTreeWidgetItem *item, int column);
    void headerClicked(int section);
    void btnNextClick();
    void btnPreClick();
    void btnFontClick();

    // The listing of every ticked line, as "다음" builds it.
    QStringList BuildListing() const;
    // The indentation of a line of the given level (roots are level 0).
    static QString Indentation(int level);

    TFolderTree *Tree = nullptr;
    QPlainTextEdit *memTree = nullptr;
    QLabel *imgDF = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *chkSize = nullptr;
    QCheckBox *chkDate = nullptr;
    QCheckBox *chkTime = nullptr;
    QPushButton *btnPre = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *ExitBtn = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnFont = nullptr;

private:
    void buildForm();
    void setUpTree();
    void setListingShown(bool shown);

    CanvasFont m_font;
    QTreeWidgetItem *m_lastExpanded = nullptr;
    bool m_propagating = false;
};

// The mount points the folder-listing dialog starts with: "/" first, then
// every ready mounted volume, each once and ending in "/".
QStringList FolderListingRoots();
