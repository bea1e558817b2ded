// Every symbology a real decoder reads, drawn and read back: zxing-cpp in
// process, zbarimg as a second opinion.  A decoder that does not know a
// symbology (zbar: UPC-E number system 1, full-ASCII Code 39) gets what it
// does read instead, or nothing to compare.

#include "designlib/objects/barcode/tests/decoders.h"
#include "designlib/objects/barcode/tests/testing.h"

#include <algorithm>

namespace {

struct RoundTrip
{
    TTypBarCode type;
    QString typed;     // as the user types it; completed before drawing
    QStringList zxing; // "Format:text" of each symbol zxing-cpp finds, any order
    QStringList zbar;  // "TYPE:text" of each symbol zbarimg finds; empty: not compared
};

const RoundTrip kRoundTrips[] = {
    // EAN/UPC, add-ons reported by zxing behind a blank, by zbar as own symbols
    {bcEan8, "1234567", {"EAN-8:12345670"}, {"EAN-8:12345670"}},
    {bcEan8, "9638507", {"EAN-8:96385074"}, {"EAN-8:96385074"}},
    {bcEan8, "55123450 12", {"EAN-8:55123457 12"}, {"EAN-8:55123457", "EAN-2:12"}},
    {bcEan13, "400638133393", {"EAN-13:4006381333931"}, {"EAN-13:4006381333931"}},
    {bcEan13, "9771210107009", {"EAN-13:9771210107001"}, {"EAN-13:9771210107001"}},
    {bcEan13, "2000000000000 99", {"EAN-13:2000000000008 99"}, {"EAN-13:2000000000008", "EAN-2:99"}},
    {bcEan13, "5901234123450 12345", {"EAN-13:5901234123457 12345"}, {"EAN-13:5901234123457", "EAN-5:12345"}},
    {bcUPCA, "03600029145", {"UPC-A:036000291452"}, {"EAN-13:0036000291452"}},
    {bcUPCA, "012345678900 12345", {"UPC-A:012345678905 12345"}, {"EAN-13:0012345678905", "EAN-5:12345"}},
    {bcUPCE0, "012345", {"UPC-E:00123457"}, {"EAN-13:0001234000057"}},
    {bcUPCE0, "0654321", {"UPC-E:06543217"}, {"EAN-13:0065100004327"}},
    {bcUPCE0, "01234560 07", {"UPC-E:01234565 07"}, {"EAN-13:0012345000065", "EAN-2:07"}},
    {bcUPCE1, "123456", {"UPC-E:11234562"}, {}},
    {bcUPCE1, "0654321", {"UPC-E:16543214"}, {}},
    {bcJAN8, "49123456", {"EAN-8:49123456"}, {"EAN-8:49123456"}},
    {bcJAN13, "001234567890", {"EAN-13:4912345678904"}, {"EAN-13:4912345678904"}},
    {bcISBN, "89-5674-316", {"EAN-13:9788956743165"}, {"EAN-13:9788956743165"}},
    {bcISBN, "978-0-306-40615", {"EAN-13:9780306406157"}, {"EAN-13:9780306406157"}},
    {bcISBN, "0-8044-2957", {"EAN-13:9780804429573"}, {"EAN-13:9780804429573"}},
    {bcISSN, "1227-116", {"EAN-13:9771227116003"}, {"EAN-13:9771227116003"}},
    {bcISSN, "0317-8471 05", {"EAN-13:9770317847001 05"}, {"EAN-13:9770317847001", "EAN-2:05"}},
    {bcISSN, "2434-561", {"EAN-13:9772434561006"}, {"EAN-13:9772434561006"}},
    {bcISMN, "80-7226-102", {"EAN-13:9798072261023"}, {"EAN-13:9798072261023"}},
    // Interleaved 2 of 5 and the codes drawn with it
    {bc25Interleaved, "123456", {"ITF:123456"}, {"I2/5:123456"}},
    {bc25Interleaved, "00001234567890", {"ITF:00001234567890"}, {"I2/5:00001234567890"}},
    {bcITF, "12345", {"ITF:123457"}, {"I2/5:123457"}},
    {bcITF, "0977121010700", {"ITF:09771210107001"}, {"I2/5:09771210107001"}},
    {bcITF, "123456789012345", {"ITF:1234567890123452"}, {"I2/5:1234567890123452"}},
    {bcOPC, "123456789", {"ITF:1234567897"}, {"I2/5:1234567897"}},
    {bcOPC, "9876543210", {"ITF:9876543217"}, {"I2/5:9876543217"}},
    {bcUPCShipping, "1234567890123", {"ITF:12345678901231"}, {"I2/5:12345678901231"}},
    {bcUPCShipping,
     "00012345678900 123456",
     {"ITF:00012345678905", "ITF:123456"},
     {"I2/5:00012345678905", "I2/5:123456"}},
    // Code 39 family (zbar reads no full ASCII: it returns the sequences)
    {bcCode39Standard, "KAVRO", {"Code39:KAVRO"}, {"CODE-39:KAVRO"}},
    {bcCode39Standard, "CODE 39-./+%$", {"Code39:CODE 39-./+%$"}, {"CODE-39:CODE 39-./+%$"}},
    {bcCode39Standard, "0123456789", {"Code39:0123456789"}, {"CODE-39:0123456789"}},
    {bcCode39Full, "Velmora", {"Code39:Velmora"}, {"CODE-39:V+E+L+M+O+R+A"}},
    {bcCode39Full, "a~{@}!", {"Code39:a~{@}!"}, {"CODE-39:+A%S%P%V%R/A"}},
    {bcPZN, "123456", {"Code39:-1234562"}, {"CODE-39:-1234562"}},
    {bcPZN, "023791", {"Code39:-0237914"}, {"CODE-39:-0237914"}},
    // Code 93 (decoders always apply the full-ASCII shifts)
    {bcCode93Standard, "KAVRO", {"Code93:KAVRO"}, {"CODE-93:KAVRO"}},
    {bcCode93Standard, "CODE 93-./+%$", {"Code93:CODE 93-./+%$"}, {"CODE-93:CODE 93-./+%$"}},
    {bcCode93Standard, "A&B", {QStringLiteral("Code93:A\x02")}, {QStringLiteral("CODE-93:A\x02")}},
    {bcCode93Full, "Velmora", {"Code93:Velmora"}, {"CODE-93:Velmora"}},
    {bcCode93Full, "Hello, World! {~}", {"Code93:Hello, World! {~}"}, {"CODE-93:Hello, World! {~}"}},
    // Code 128 family
    {bcCode128, "Velmora", {"Code128:Velmora"}, {"CODE-128:Velmora"}},
    {bcCode128, "123456", {"Code128:123456"}, {"CODE-128:123456"}},
    {bcCode128, "12345", {"Code128:12345"}, {"CODE-128:12345"}},
    {bcCode128,
     " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
     {"Code128: !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
     {"CODE-128: !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"}},
    {bcEan128, "EAN 128", {"Code128:EAN 128"}, {"CODE-128:EAN 128"}},
    {bcEan128, "0195012345678903", {"Code128:0195012345678903"}, {"CODE-128:0195012345678903"}},
    {bcEan128, "lot abc", {"Code128:lot abc"}, {"CODE-128:lot abc"}},
    // Codabar: the text brings its start and stop, the mod 16 check goes before the stop
    {bcCodabar, "A123B", {"Codabar:A1239B"}, {"Codabar:A1239B"}},
    {bcCodabar, "A37859B", {"Codabar:A37859+B"}, {"Codabar:A37859+B"}},
    {bcCodabar, "C0123456789-$:/.+D", {"Codabar:C0123456789-$:/.+3D"}, {"Codabar:C0123456789-$:/.+3D"}},
};

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

TEST(RoundTrip, DecodersReadBackWhatWasEncoded)
{
    for (const RoundTrip &c : kRoundTrips) {
        const QString text = Completed(c.type, c.typed);
        SCOPED_TRACE(BarcodeTypeIdentifier(c.type).toStdString() + " \"" + text.toStdString() + "\"");
        // With human-readable text on, so the room left for the outside
        // digits is part of what is read.
        const QString modules = Modules(c.type, text, true);
        ASSERT_FALSE(modules.isEmpty());
        const QImage image = RenderModules(modules);

        ZxingOptions options;
        options.readAddOns = true;
        options.code39FullAscii = c.type == bcCode39Full;
        EXPECT_EQ(sorted(ZxingRead(image, options)), sorted(c.zxing));
        if (!c.zbar.isEmpty()) {
            EXPECT_EQ(sorted(ZbarRead(image)), sorted(c.zbar));
        }
    }
}

TEST(RoundTrip, SamplesOfEveryReadableTypeDecode)
{
    // The texts the barcode dialog starts with must scan as well.
    const QList<TTypBarCode> unreadable = {bcABCCodabar, bc25Datalogic, bc25Matrix, bc25Industrial,
                                           bc25IATA,     bc25Invert,    bc25Coop,   bcMSIPlessey,
                                           bcPostNet,    bcCode11};
    for (int t = 0; t < kBarcodeTypeCount; ++t) {
        const TTypBarCode type = TTypBarCode(t);
        if (unreadable.contains(type))
            continue;
        const QString text = Completed(type, BarcodeTypeInfo(type).Sample);
        ZxingOptions options;
        options.code39FullAscii = type == bcCode39Full;
        EXPECT_EQ(ZxingRead(RenderModules(Modules(type, text)), options).size(), 1)
            << BarcodeTypeIdentifier(type).toStdString() << " " << text.toStdString();
    }
}
