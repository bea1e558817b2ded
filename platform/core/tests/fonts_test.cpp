#include "platform/core/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

// The test main installs the substitutes; resolving through Qt's font
// matching shows they reach the installed files.
TEST(Fonts, WindowsFacesResolveToInstalledFamilies)
{
    installFontSubstitutes(); // a second call changes nothing
    struct Case
    {
        const char *face;
        const char *family;
    };
    const Case cases[] = {
        {"굴림", "NanumGothic"},
        {"돋움", "NanumGothic"},
        {"굴림체", "NanumGothicCoding"},
        {"돋움체", "NanumGothicCoding"},
        {"바탕", "NanumMyeongjo"},
        {"궁서", "NanumMyeongjo"},
        {"Gulim", "NanumGothic"},
        {"Arial", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const Case &c : cases) {
        QFont font(QString::fromUtf8(c.face), 12);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family)) << c.face;
    }
}
