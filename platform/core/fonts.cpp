/*
 * Maps desktop face names to installed fallback families through Qt's substitution table, one
 * entry per face, without touching faces that already have substitutes.
 */
#include "platform/core/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace {

// One face name and the families Qt tries for it, in order.
struct Substitute
{
    // UTF-16 so the Korean face names can be written as literals and read without a CP949 round
    // trip.
    const char16_t *face;
    const char *families; // best first, comma separated
};

// Each list ends in a family of the other script or a Liberation face, so a missing Nanum or
// Liberation family still leaves a font of the same kind.
const char *const kKoreanSans = "NanumGothic,NanumBarunGothic,Liberation Sans";
const char *const kKoreanMono = "NanumGothicCoding,NanumGothic,Liberation Mono";
const char *const kKoreanSerif = "NanumMyeongjo,NanumGothic,Liberation Serif";
const char *const kLatinSans = "Liberation Sans,NanumGothic";
const char *const kLatinSerif = "Liberation Serif,NanumMyeongjo";
const char *const kLatinMono = "Liberation Mono,NanumGothicCoding";

// Korean faces by their Korean and their Latin names: the files use either.
const Substitute kSubstitutes[] = {
    {u"굴림", kKoreanSans},
    {u"Gulim", kKoreanSans},
    {u"돋움", kKoreanSans},
    {u"Dotum", kKoreanSans},
    {u"맑은 고딕", kKoreanSans},
    {u"Malgun Gothic", kKoreanSans},
    {u"새굴림", kKoreanSans},
    {u"New Gulim", kKoreanSans},
    {u"휴먼엑스포", kKoreanSans},
    {u"굴림체", kKoreanMono},
    {u"GulimChe", kKoreanMono},
    {u"돋움체", kKoreanMono},
    {u"DotumChe", kKoreanMono},
    {u"바탕체", kKoreanMono},
    {u"BatangChe", kKoreanMono},
    {u"궁서체", kKoreanMono},
    {u"GungsuhChe", kKoreanMono},
    {u"바탕", kKoreanSerif},
    {u"Batang", kKoreanSerif},
    {u"궁서", kKoreanSerif},
    {u"Gungsuh", kKoreanSerif},
    {u"휴먼명조", kKoreanSerif},
    {u"Arial", kLatinSans},
    {u"Arial Black", kLatinSans},
    {u"Tahoma", kLatinSans},
    {u"Verdana", kLatinSans},
    {u"MS Sans Serif", kLatinSans},
    {u"Microsoft Sans Serif", kLatinSans},
    {u"Segoe UI", kLatinSans},
    {u"Helvetica", kLatinSans},
    {u"Times New Roman", kLatinSerif},
    {u"Times", kLatinSerif},
    {u"Georgia", kLatinSerif},
    {u"MS Serif", kLatinSerif},
    {u"Courier New", kLatinMono},
    {u"Courier", kLatinMono},
    {u"Lucida Console", kLatinMono},
    {u"Consolas", kLatinMono},
};

} // namespace

void installFontSubstitutes()
{
    // Each face is considered alone, so several names for one face get their own entries.
    for (const Substitute &s : kSubstitutes) {
        const QString face = QString::fromUtf16(s.face);
        // Only a face with no substitutes yet gets any: a second call inserts nothing, and
        // substitutions set before this call are kept.
        if (QFont::substitutes(face).isEmpty())
            QFont::insertSubstitutions(face, QString::fromLatin1(s.families).split(u','));
    }
}
