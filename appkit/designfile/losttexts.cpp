/*
 * Gathers the texts a designer cannot store in a design file, with each text's place named by the
 * caller's function. Before saving, it asks the user whether to save anyway, listing at most eight
 * of those texts.
 */
#include "appkit/designfile/losttexts.h"

#include "appkit/common/messageboxes.h"
#include "designlib/designer/surface/designermodel.h"

namespace DesignFile {

QList<LostText> LostTexts(TVLDesignerModel &designer, const std::function<QString(int label)> &place)
{
    QList<LostText> out;
    for (const UnstorableText &t : designer.UnstorableTexts())
        out.append({place(t.label), t.kindName, t.text});
    return out;
}

QString LostTextsQuestion(const QList<LostText> &texts)
{
    // Eleven texts give eight lines plus one line counting the other 3.
    constexpr int kListed = 8;
    constexpr int kShownChars = 30;
    QString list;
    for (int i = 0; i < texts.size() && i < kListed; ++i) {
        const LostText &t = texts[i];
        // Whitespace is collapsed first; past 30 characters the text is cut and an ellipsis is
        // added.
        QString shown = t.text.simplified();
        if (shown.size() > kShownChars)
            shown = shown.left(kShownChars) + QStringLiteral("…");
        list += QStringLiteral("\n  · ");
        if (!t.place.isEmpty())
            list += t.place + QStringLiteral(", ");
        list += t.kindName;
        if (!shown.isEmpty())
            list += QStringLiteral(": \"%1\"").arg(shown);
    }
    if (texts.size() > kListed)
        list += QStringLiteral("\n  · 그 밖에 %1개").arg(texts.size() - kListed);
    return QStringLiteral("다음 개체의 글자 가운데 디자인 파일에 저장할 수 없는 글자가 있습니다."
                          "\n저장하면 그 글자는 '?'로 바뀝니다.\n%1\n\n그대로 저장할까요?")
        .arg(list);
}

bool AskToSaveLostTexts(QWidget *owner, const QList<LostText> &texts)
{
    // With no lost texts there is nothing to ask, and saving goes ahead.
    return texts.isEmpty() || AskYesNoBox(owner, LostTextsQuestion(texts));
}

} // namespace DesignFile
