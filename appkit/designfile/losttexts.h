#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TVLDesignerModel;

// Design files hold code page 949 only: a character it lacks is stored as
// "?".  Both programs tell the user which objects a save would change, once
// and before anything is written, and let the design stay unsaved instead.
namespace DesignFile {

struct LostText
{
    QString place; // where the object lies, as the program names it; may be empty
    QString kindName;
    QString text; // what it shows now
};

// The objects of a designer, on every label, whose texts a save would
// change.  place names a label number (0 the common objects, -1 a design
// of one layout).
QList<LostText> LostTexts(TVLDesignerModel &designer, const std::function<QString(int label)> &place);

// The question before such a save: which objects and what they show, a
// long list cut short.
QString LostTextsQuestion(const QList<LostText> &texts);

// True when the save may go on: nothing would change, or the user agreed.
bool AskToSaveLostTexts(QWidget *owner, const QList<LostText> &texts);

} // namespace DesignFile
