#pragma once

#include "appkit/designfile/designfile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DesignerPart;
class QAction;
class TEditPanel;
class TPaperChoicePanel;
class TPaperSettingsPanel;
class TVLDesigner;
struct PhotoFolders;

// What the file commands need of the window around them.
class FileCommandsHost
{
public:
    // The design surface whose design is opened, saved and closed.
    virtual TVLDesigner &Designer() const = 0;
    // The window's command of that name (its menus and tool bars carry it).
    virtual QAction *Action(const QString &name) const = 0;
    // The design folder, the temporary folder and the base folder.
    virtual const PhotoFolders &Folders() const = 0;
    // The caption and the commands a design allows follow its name and
    // saved state.
    virtual void DesignStateChanged() = 0;
    // The design page shown again with the tool pane on page; none: as a
    // click on the design page's tab does.
    virtual void ReturnToDesign(QWidget *page) = 0;

protected:
    ~FileCommandsHost() = default;
};

// The file commands of the photo-sheet window: opening, saving and closing
// designs in the program's container, the design's name and saved state,
// and handing album files and new albums to the album program.  A design
// opened or closed brings the paper sections along.
class TFileCommands : public QObject
{
    Q_OBJECT

public:
    // window: the owner of the commands' dialogs and message boxes.
    TFileCommands(FileCommandsHost &host, QWidget &window, TPaperChoicePanel &paper,
                  TPaperSettingsPanel &navigator, TEditPanel &edit);
    ~TFileCommands() override;

    // The window's file and album commands tied to these handlers.
    void BindActions();

    // --- design files (designfiles.cpp)
    // False (said so) when the file was not written or the user kept the
    // design unsaved rather than lose its texts.
    bool SaveDesignFile(const QString &fileName);
    // Reads a design file without touching the design; a file that cannot
    // be read is said so, naming it.
    DesignFile::ReadDesign ReadDesignFile(const QString &fileName);
    // The design read by ReadDesignFile given to the designer; a failure
    // found only here is said so.  A file ReadDesignFile refused (and said)
    // comes back as it was, unsaid.
    DesignFile::LoadOutcome ApplyDesignFile(const DesignFile::ReadDesign &file);
    // Both, with one box for a file that cannot be read.
    DesignFile::LoadOutcome LoadDesignFile(const QString &fileName);

    // --- the commands (filecommands.cpp)
    void FileOpenCmdExecute();
    // The design named on the command line, opened without a dialog.
    void OpenFromCommandLine(const QString &fileName);
    void FileSaveCmdExecute();
    // True when the design was saved under the chosen name.
    bool FileSaveAsCmdExecute();
    // The design closed, through the save question when it changed; false
    // when the user kept it (Cancel, or a save that wrote nothing).
    bool FileCloseCmdExecute();

    // The design's file name; empty: no design.
    const QString &DesignFileName() const { return m_designFileName; }
    // A named design with its paper: what drawing, saving and dropping need.
    bool HasDesignOnPaper() const;
    // A design without a name takes the new design's name in the design
    // folder.
    void NameNewDesign();
    // True while the open command runs.
    bool OpeningFile() const { return m_openingFile; }
    // After every change of the designer's modified flag.
    void DesignerChangeModified();

    // --- the album program (albumlaunch.cpp)
    // True when the album program is installed beside this one.
    bool AlbumInstalled() const;
    // The album command is off while it is not.
    void EnableAlbumCommands();
    // Hands an album file to the album program.
    void OpenAlbumFile(const QString &fileName);
    void FilePrnMFBExecute();

private:
    // Asks for a design and reads it, saving or closing the current one
    // first; false when the open ends there (cancelled, or an album file
    // handed to the album program).  result stays unset when nothing was
    // read.
    bool openChosenDesign(std::optional<DesignFile::LoadResult> &result);
    // What an open read: the design shown, or the window emptied.
    void finishOpen(std::optional<DesignFile::LoadResult> result);
    // The paper, tools and pages of a design just read.
    void showOpenedDesign();
    // The design closed without a question: the caller asked, or the user
    // gave it up.
    void closeDesign();
    // Starts the album program; false (said so) when it is missing or does
    // not start.
    bool startAlbum(const QStringList &arguments);

    FileCommandsHost &m_host;
    QWidget &m_window;
    TPaperChoicePanel &m_paper;
    TPaperSettingsPanel &m_navigator;
    TEditPanel &m_edit;
    std::unique_ptr<DesignerPart> m_part;
    QString m_designFileName;
    bool m_openingFile = false;
};

// Empties the program's temporary folder but for what the pending update
// list names, and puts the base folder's "$.$$$" back (the close of a
// design and of the program).
void EmptyTempFolder(const PhotoFolders &folders);
