#pragma once

class QString;
class TVLDesigner;
struct PhotoFolders;

// What the paper sections of the tool pane need of the window around them.
class PaperPanelHost
{
public:
    // The design surface the papers are laid on.
    virtual TVLDesigner &Designer() const = 0;
    // The photo data folder (the catalogue) and the picture folder.
    virtual const PhotoFolders &Folders() const = 0;
    // The status bar's paper text.
    virtual void ShowStatus(const QString &text) = 0;
    // The open design closed before another paper takes its place (the
    // close command, which may ask to save); false when the user kept it.
    virtual bool CloseForNewPaper() = 0;
    // A paper laid out for a design without a name: the new design's name.
    virtual void NameNewDesign() = 0;
    // A paper chosen by a double click is on the design surface: the window
    // shows the editing page with the commands a paper allows.
    virtual void PaperPrepared() = 0;

protected:
    ~PaperPanelHost() = default;
};
