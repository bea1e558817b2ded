#include "designlib/designer/dialogs/symbolsets.h"

#include "platform/core/cp949.h"

// The hand-picked pages are written one grid row to a line.  Three
// characters have look-alikes that Unicode normalisation would swap in and
// that map to other codes of the code page, so they are written as escapes:
// the ohm sign, the angstrom sign and the compatibility ideograph for gold.

namespace {

const char16_t kShapes[] = u"☆★♡◇♤♧※∴∵☏☎⊙◎☞☜▷◁▶◀△▽▲"
                           u"▼○●▨▧▤▥▣▦▩◈▣◐◑□■▒『』【】〓"
                           u"〔〕∼♥◆♣♠♨￣＿│┌─┐└┘├┤┴┬┼━"
                           u"┃┏┓┗┛┣┫┻┳╋┍┑┕┙┝┥┷┯┿┎┒┖"
                           u"┚┠┨┸┰╂┞┟┡┢┦┧┩┪┭┮┱┲┵┶┹┺"
                           u"┽┾╀╁╃╄╅╆╇╈╉╊";

const char16_t kLettersAndArrows[] = u"㈜㉿ⓒ♀♂㏂㏘℃℉ℓ№℡™\u2126\u212BÐØÞßæðþ"
                                     u"⅓⅔¼½¾⅛⅜⅝⅞ːΣФ˘ЬЯб†‡↑↓↖↗"
                                     u"↘↙⇒⇔↔↕←→≪≫￠￡¤￥§ª±μⅠⅡⅢⅣ"
                                     u"ⅤⅥⅦⅧⅨⅩⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹ～ˇ˘˝˚˙"
                                     u"¶ØøđðħŦÞŒĦĳłΑΒΓΔΕΖΗΘΙΚ"
                                     u"ΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθ"
                                     u"ικλμνξοπρστυφχψω";

const char16_t kMathsAndOthers[] = u"παßΓ∀∂∃∇∈∋∏∑√∝∞∠∥∧∨∩∪∫"
                                   u"∬∮∴∵∽≒＋―±×÷≠≡≤≥≪≫⊂⊃⊆⊇⊙"
                                   u"⊥⅓⅔¼½¾⅛⅜⅝⅞₁₂₃₄¹²³⁴ⁿØø‰"
                                   u"§ªμ¿¡♩♪♬♭日月火水木\uF90A土年㏇㎈㎉㎀㎂"
                                   u"㎁㎃㎄㎊㎋㎌㎍㎎㎏㎐㎑㎒㎓㎔㎕㎖㎗㎘㎙㎚㎛㎜"
                                   u"㎝㎞㎟㎠㎡㎢㎣㎤㎥㎦㎧㎨㎩㎪㎫㎬㎭㎮㎯㎰㎱㎲"
                                   u"㎳㎴㎵㎶㎷㎸㎹㎺㎻㎼㎽㎾㎿㏀㏁㏃㏄㏅㏆㏇㏈㏉"
                                   u"㏊㏏㏐㏓㏖㏛㏜㏝đðħŦÞŒĦĳł";

struct ByteRange
{
    unsigned lead;
    unsigned firstTrail;
    unsigned lastTrail;
};

// Every two-byte code of the ranges, decoded in order.
QStringList decodeRanges(std::initializer_list<ByteRange> ranges)
{
    QByteArray bytes;
    for (const ByteRange &range : ranges) {
        for (unsigned trail = range.firstTrail; trail <= range.lastTrail; ++trail) {
            bytes.append(static_cast<char>(range.lead));
            bytes.append(static_cast<char>(trail));
        }
    }
    return SplitSymbols(decodeCp949(bytes));
}

QStringList compatibilityIdeographs()
{
    QStringList cells;
    for (char16_t c = 0xF900; c <= 0xFA0B; ++c)
        cells.append(QString(QChar(c)));
    return cells;
}

} // namespace

QStringList SplitSymbols(const QString &text)
{
    QStringList cells;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Every symbol of the pages is one UTF-16 unit; a pair stays whole.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        cells.append(text.mid(i, n));
        i += n - 1;
    }
    return cells;
}

const std::vector<SymbolPage> &SymbolPages()
{
    static const std::vector<SymbolPage> pages = [] {
        const QString hint = QStringLiteral("  추가하고 싶은 문자를 더블클릭하세요  ");
        std::vector<SymbolPage> list;
        list.push_back({QStringLiteral("도형"), QStringLiteral("SgFontDo"),
                        QStringLiteral("  추가하고 싶은 문자를 더블클릭하거나 Enter키를 치세요.  "), 22,
                        false, SplitSymbols(QString::fromUtf16(kShapes))});
        list.push_back({QStringLiteral("화살표"), QStringLiteral("SgFontKi"), hint, 22, false,
                        SplitSymbols(QString::fromUtf16(kLettersAndArrows))});
        list.push_back({QStringLiteral("수학 및 기타"), QStringLiteral("SgFontSu"), hint, 22, false,
                        SplitSymbols(QString::fromUtf16(kMathsAndOthers))});
        // Circled and parenthesised numbers, then the circled and the
        // parenthesised Hangul and Latin small letters.
        list.push_back(
            {QStringLiteral("괄호 및 원 문자"), QStringLiteral("SgFontWon"), hint, 22, false,
             decodeRanges({{0xA8, 0xE7, 0xF5}, {0xA9, 0xE7, 0xF5}, {0xA8, 0xB1, 0xE6}, {0xA9, 0xB1, 0xE6}})});
        // Hiragana; katakana with its first letter twice; Cyrillic capitals
        // and small letters.
        list.push_back({QStringLiteral("일어/러시아"), QStringLiteral("SgFontHira"), hint, 21, true,
                        decodeRanges({{0xAA, 0xA1, 0xF3},
                                      {0xAB, 0xA1, 0xA1},
                                      {0xAB, 0xA1, 0xF4},
                                      {0xAC, 0xA1, 0xC1},
                                      {0xAC, 0xD1, 0xF1}})});
        list.push_back({QStringLiteral("한중일 호환용 한자"), QStringLiteral("SgFontChina1"), hint, 21, true,
                        compatibilityIdeographs()});
        return list;
    }();
    return pages;
}
