#pragma once

#include "appkit/settings/programsettings.h"
#include "platform/core/tcolor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// The pages both settings windows show alike, built once.  Each window keeps
// its own handlers: the kit makes, names and lays out the controls, and the
// window connects what a change means for it.

// The editing controls: undo depths, the text-box border, screen clipping.
struct EditPageControls
{
    QSpinBox *seMaxUndoLevel = nullptr;
    QSpinBox *seMaxImageUndoLevel = nullptr;
    QCheckBox *cbTextBorder = nullptr;
    QSpinBox *seBorderLength = nullptr;
    QPushButton *BorderColorPanel = nullptr;
    QPushButton *btReset = nullptr;
    QCheckBox *cbClippingScreen = nullptr;

    // What OK stores; the border colour is the panel's.
    EditingSettings EditingValues(TColor borderColor) const;
};

// A place in the text-border group's grid.
enum class BorderPart { Check, SizeLabel, Size, ColourLabel, Colour, Extra, Reset };
struct BorderPlace
{
    BorderPart part;
    int row, column, rowSpan = 1, columnSpan = 1;
};

// How a window lays out its editing controls.
struct EditPageLook
{
    // A stretching column right of the undo depths.
    bool undoStretch = false;
    QString borderTitle;
    std::span<const BorderPlace> borderGrid;
    int borderStretchColumn = -1;
    // Makes the group's Extra control (after the others, inside the group).
    std::function<QWidget *(QWidget *group)> borderExtra;
};

// Adds the undo group, the text-border group and the clipping box to the
// page's layout.
void BuildEditControls(QWidget *page, QVBoxLayout *layout, EditPageControls &c, const EditPageLook &look);

// The colour panel shows color.
void ShowPanelColour(QPushButton *panel, TColor color);

// The clip-art folder page: a disc, the program's drive or a chosen folder.
struct ClipArtPageControls
{
    QRadioButton *rbCdrom = nullptr;
    QRadioButton *rbProgramDrive = nullptr;
    QRadioButton *rbDirectPath = nullptr;
    QComboBox *cbDrive = nullptr;
    QLineEdit *deDirectPath = nullptr;
    QPushButton *btnDirectPath = nullptr;
};

struct ClipArtPageLook
{
    QString cdromCaption;
    // One explanation under each choice, or none.
    QStringList notes;
    // The drive and folder rows stand this far in.
    int indent = 0;
    // The browse button's width; 0 leaves its own.
    int browseWidth = 0;
};

void BuildClipArtPage(QWidget *page, ClipArtPageControls &c, const ClipArtPageLook &look);
// A choice or an edit of the page calls changed; a choice then calls apply.
// The browse button picks a folder into the folder field.
void ConnectClipArtPage(const ClipArtPageControls &c, QWidget *window, const std::function<void()> &changed,
                        const std::function<void()> &apply);
// The drive list only for the disc, the folder only for a chosen folder.
void EnableClipArtChoice(const ClipArtPageControls &c);
// The choice: 1 a disc (dir its drive), 2 the program's drive (dir ""), 3 a
// chosen folder (dir the field), 0 none checked.
int ChosenClipArt(const ClipArtPageControls &c, QString *dir);

// "확인" and "취소" at the window's right, "취소" rejecting.
struct DialogButtons
{
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
QHBoxLayout *BuildDialogButtons(QDialog *window, DialogButtons &b);

// A word-wrapped label.
QLabel *WrappedLabel(const QString &text, QWidget *parent);
