// The document's records as bytes: offsets, padding, strings in code pages,
// round trips, and records made of hostile bytes.

#include "CDDataTypes.h"
#include "DocumentColors.h"
#include "VelMeasureRoutines.h"

#include "TestSupport.h"

#include <QPalette>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Builds a 32-bit value from four bytes, least significant first: byte i is shifted left by 8 * i,
// so the bytes 56 34 12 00 give 0x00123456. off + 3 must lie inside b.
std::uint32_t u32At(const QByteArray &b, int off)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(b[off + i])) << (8 * i);
    return v;
}
// The same bits read as signed, so FF FF FF FF gives -1; the negative Order in imageRecordLayout
// relies on this.
std::int32_t i32At(const QByteArray &b, int off) { return std::int32_t(u32At(b, off)); }
// std::bit_cast keeps the exact bit pattern, so a packed float compares equal to the value put
// into the record with no rounding.
float f32At(const QByteArray &b, int off) { return std::bit_cast<float>(u32At(b, off)); }
std::uint8_t u8At(const QByteArray &b, int off) { return std::uint8_t(b[off]); }

// The inverse of u32At: v is written least significant byte first, so le32(0x00123456) gives 56 34
// 12 00. Used to patch counts and floats into raw records.
QByteArray le32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}
// A float's bit pattern in the same little-endian order, for writing NaN, infinities and huge
// values straight into a record.
QByteArray leFloat(float f) { return le32(std::bit_cast<std::uint32_t>(f)); }

// Fails the test at the first non-zero byte in [off, off + len) and names its index; unused string
// tails and padding must be zero, not leftover memory.
void expectZero(const QByteArray &b, int off, int len)
{
    for (int i = off; i < off + len; ++i)
        QVERIFY2(b[i] == '\0', qPrintable(QStringLiteral("byte %1 is not zero").arg(i)));
}

// A text record with every field set to a distinctive non-default value, so a field that is
// dropped or written at the wrong offset shows up in the layout and round-trip checks.
TTextElementRecord sampleText()
{
    TTextElementRecord r;
    r.Text = QStringLiteral("Abbey Road");
    r.XPosCm = 1.5f;
    r.YPosCm = 2.25f;
    r.XPosInches = 0.5905512f;
    r.YPosInches = 0.8858268f;
    r.RealFontSize = 22;
    r.FontName = QStringLiteral("Arial");
    r.FontSize = 20;
    r.FontStyle = fbBold | fbUnderline;
    r.FontColor = 0x00123456;
    r.Angle = 270;
    r.Transparent = true;
    r.BackColor = clWhite;
    // Packs as the byte 3, as textRecordLayout checks; hostileRecords shows that 3 comes back
    // unchanged after a round trip.
    r.SurfaceIndex = TSurfaceCode::Back;
    r.ArrayIndex = 17;
    r.SavedZoom = 0.9f;
    return r;
}

// An image record with every field set; its path holds a space and is 35 bytes long, a length that
// truncatedInput relies on.
TImageElementRecord sampleImage()
{
    TImageElementRecord r;
    r.XPosCm = 0.25f;
    r.YPosCm = 0.5f;
    r.XPosInches = 0.0984252f;
    r.YPosInches = 0.1968504f;
    r.ImageFileName = QStringLiteral("/home/user/pictures/cover front.jpg");
    r.ImageType = itJpg;
    r.WidthCm = 12.2f;
    r.HeightCm = 12.1f;
    r.WidthInches = 4.80315f;
    r.HeightInches = 4.76378f;
    r.Angle = 90;
    r.FitStyle = fsAllBack;
    r.SurfaceIndex = TSurfaceCode::RoundLabel;
    r.ArrayIndex = 50;
    // A negative Order checks that the signed field survives packing.
    r.Order = -3;
    r.SavedZoom = 1.0f;
    return r;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function, so each case starts with 1252 as the current code page
    // even after currentCodePage has changed it.
    void init() { SetCurrentCodePage(1252); }

    // Text record layout: length byte at 0 and 255 text bytes up to 256, four floats at 256 to
    // 271, RealFontSize at 272, the font name's length byte at 276 with 50 bytes to 326, one
    // padding byte at 327, then 4-byte fields up to 364.
    void textRecordLayout()
    {
        const QByteArray b = PackTextRecord(sampleText());
        QCOMPARE(b.size(), 364);
        // A short string stores its byte count first: "Abbey Road" is 10 bytes.
        QCOMPARE(u8At(b, 0), 10);
        QCOMPARE(b.mid(1, 10), QByteArray("Abbey Road"));
        // Everything after the text up to the first float must be zero.
        expectZero(b, 11, 256 - 11);
        QCOMPARE(f32At(b, 256), 1.5f);
        QCOMPARE(f32At(b, 260), 2.25f);
        QCOMPARE(f32At(b, 264), 0.5905512f);
        QCOMPARE(f32At(b, 268), 0.8858268f);
        QCOMPARE(i32At(b, 272), 22);
        QCOMPARE(u8At(b, 276), 5);
        QCOMPARE(b.mid(277, 5), QByteArray("Arial"));
        expectZero(b, 282, 328 - 282); // rest of the font name and the padding byte
        QCOMPARE(i32At(b, 328), 20);
        // The font style is a single byte, followed by three zero padding bytes that align the
        // colour at 336.
        QCOMPARE(u8At(b, 332), fbBold | fbUnderline);
        expectZero(b, 333, 3);
        QCOMPARE(i32At(b, 336), 0x00123456);
        QCOMPARE(i32At(b, 340), 270);
        // Transparent true is stored as exactly 1, not as some other non-zero byte.
        QCOMPARE(u8At(b, 344), 1);
        expectZero(b, 345, 3);
        // clWhite is expected as 0x00FFFFFF.
        QCOMPARE(i32At(b, 348), 0x00FFFFFF);
        QCOMPARE(u8At(b, 352), 3);
        expectZero(b, 353, 3);
        QCOMPARE(i32At(b, 356), 17);
        QCOMPARE(f32At(b, 360), 0.9f);
    }

    // Image record layout: four floats at 0 to 15, then the path as a length byte plus 255 bytes
    // ending at 272, a one-byte image type with three padding bytes, four size floats at 276 to
    // 291, Angle at 292, two single bytes at 296 and 297, two padding bytes, then ArrayIndex,
    // Order and SavedZoom.
    void imageRecordLayout()
    {
        const QByteArray b = PackImageRecord(sampleImage());
        QCOMPARE(b.size(), 312);
        QCOMPARE(f32At(b, 0), 0.25f);
        QCOMPARE(f32At(b, 4), 0.5f);
        QCOMPARE(f32At(b, 8), 0.0984252f);
        QCOMPARE(f32At(b, 12), 0.1968504f);
        const QByteArray path("/home/user/pictures/cover front.jpg");
        // The length byte holds the path's byte count, 35 here.
        QCOMPARE(u8At(b, 16), path.size());
        QCOMPARE(b.mid(17, path.size()), path);
        expectZero(b, 17 + path.size(), 272 - 17 - path.size());
        // itJpg is expected as the byte 4.
        QCOMPARE(u8At(b, 272), 4);
        expectZero(b, 273, 3);
        QCOMPARE(f32At(b, 276), 12.2f);
        QCOMPARE(f32At(b, 280), 12.1f);
        QCOMPARE(f32At(b, 284), 4.80315f);
        QCOMPARE(f32At(b, 288), 4.76378f);
        QCOMPARE(i32At(b, 292), 90);
        // fsAllBack is expected as 5 and TSurfaceCode::RoundLabel as 6, each as a single byte.
        QCOMPARE(u8At(b, 296), 5);
        QCOMPARE(u8At(b, 297), 6);
        expectZero(b, 298, 2);
        QCOMPARE(i32At(b, 300), 50);
        QCOMPARE(i32At(b, 304), -3);
        QCOMPARE(f32At(b, 308), 1.0f);
    }

    // Document layout: text slots of 364 bytes from 0, image slots of 312 bytes from 36764 (101 *
    // 364), FormatVersion at 52676 (36764 + 51 * 312), Reserved from 52687, one padding byte, then
    // eight 32-bit colours from 52944 to 52976.
    void documentLayout()
    {
        TDocumentRecord doc;
        doc.Texts[5] = sampleText();
        doc.Images[7] = sampleImage();
        // The last colour is negative to check that the colour fields are signed.
        doc.Colors = {1, 2, 3, 4, 5, 6, 7, -8};
        const QByteArray b = PackDocumentRecord(doc);
        QCOMPARE(b.size(), 52976);
        QCOMPARE(b.mid(5 * 364, 364), PackTextRecord(sampleText()));
        QCOMPARE(b.mid(36764 + 7 * 312, 312), PackImageRecord(sampleImage()));
        // A text slot counts as unused when its text length byte is 0.
        QCOMPARE(u8At(b, 4 * 364), 0);                    // unused text slot
        // For images, the unused mark is the path length byte at offset 16 inside the slot.
        QCOMPARE(u8At(b, 36764 + 6 * 312 + 16), 0);       // unused image slot
        // The record did not set FormatVersion, yet it is packed as "1.1" with length 3, and its
        // 10-byte field is padded with zeros.
        QCOMPARE(b.mid(52676, 11), QByteArray("\x03" "1.1\0\0\0\0\0\0\0", 11));
        QCOMPARE(u8At(b, 52687), 0);                      // Reserved, empty
        // The range is Reserved's length byte, its 255 bytes and the padding byte: 52687 + 257 =
        // 52944, where the colours begin.
        expectZero(b, 52687, 257);                        // Reserved and the padding byte
        for (int i = 0; i < 8; ++i)
            QCOMPARE(i32At(b, 52944 + 4 * i), doc.Colors[i]);
    }

    // Clipboard block layout: Count, TextCount and ImageCount as 32-bit ints at 0, 4 and 8, one
    // kind byte per selected position from 12 to 83, 51 image records from 84, and 101 text
    // records from 15996 to 52760.
    void clipboardBlockLayout()
    {
        // a text selected first and an image second
        TTarvikData d;
        d.Count = 2;
        d.TextCount = 1;
        d.ImageCount = 1;
        // Elements are indexed by selection order, so kind 0 at position 0 goes with Texts[0], and
        // kind 1 at position 1 goes with Images[1].
        d.Kinds[0] = 0;
        d.Kinds[1] = 1;
        d.Texts[0] = sampleText();
        d.Images[1] = sampleImage();
        const QByteArray b = PackTarvikData(d);
        QCOMPARE(b.size(), 52760);
        QCOMPARE(i32At(b, 0), 2);
        QCOMPARE(i32At(b, 4), 1);
        QCOMPARE(i32At(b, 8), 1);
        QCOMPARE(u8At(b, 12), 0);
        QCOMPARE(u8At(b, 13), 1);
        // Kind bytes 14 to 83 belong to unselected positions and must be zero.
        expectZero(b, 14, 70);
        expectZero(b, 84, 312);                            // image record 0
        QCOMPARE(b.mid(84 + 312, 312), PackImageRecord(sampleImage()));
        QCOMPARE(b.mid(15996, 364), PackTextRecord(sampleText()));
        expectZero(b, 15996 + 364, 364);                   // text record 1
        // The last text slot lies at 52760 - 364 and stays zero.
        QCOMPARE(b.mid(52760 - 364, 364), QByteArray(364, '\0'));

        // Unpacking and packing again must give back the identical bytes.
        const TTarvikData back = UnpackTarvikData(b);
        QCOMPARE(back.Count, 2);
        QCOMPARE(back.Texts[0], sampleText());
        QCOMPARE(back.Images[1], sampleImage());
        QCOMPARE(PackTarvikData(back), b);
    }

    // Unpacking a packed record must give an equal record, and packing that again must give
    // identical bytes.
    void roundTrips()
    {
        QCOMPARE(UnpackTextRecord(PackTextRecord(sampleText())), sampleText());
        QCOMPARE(UnpackImageRecord(PackImageRecord(sampleImage())), sampleImage());

        TDocumentRecord doc;
        doc.Texts[0] = sampleText();
        doc.Texts[100] = sampleText();
        // 255 characters fill the text field exactly, which checks that the last byte of the field
        // is kept.
        doc.Texts[100].Text = QString(255, QLatin1Char('x'));
        doc.Texts[100].Angle = 360;
        doc.Images[50] = sampleImage();
        doc.Colors = DefaultDocumentColors();
        doc.Colors[ciLines] = 0x0000FF;
        const QByteArray bytes = PackDocumentRecord(doc);
        bool hasColors = false;
        // hasColors is an out-parameter that reports whether the input reached the colour block.
        const TDocumentRecord back = UnpackDocumentRecord(bytes, &hasColors);
        QVERIFY(hasColors);
        QCOMPARE(back, doc);
        QCOMPARE(back.Texts[100].Text.size(), 255);
        QCOMPARE(PackDocumentRecord(back), bytes);
    }

    // Each row holds a string, the code page to pack with, the exact bytes expected after the
    // length byte, and the string read back. A character the code page cannot hold becomes '?',
    // and a character outside the BMP becomes a single '?'.
    void shortStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");

        QTest::newRow("latin-1") << QStringLiteral("Café Noël") << 1252
                                 << QByteArray("Caf\xE9 No\xEBl") << QStringLiteral("Café Noël");
        QTest::newRow("euro sign in 1252") << QStringLiteral("5 €") << 1252 << QByteArray("5 \x80")
                                           << QStringLiteral("5 €");
        QTest::newRow("cyrillic in 1251") << QStringLiteral("Привет") << 1251
                                          << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << QStringLiteral("Привет");
        QTest::newRow("cyrillic in 1252") << QStringLiteral("Пиф") << 1252 << QByteArray("???")
                                          << QStringLiteral("???");
        QTest::newRow("greek in 1253") << QStringLiteral("Ωμέγα") << 1253 << QByteArray("\xD9\xEC\xDD\xE3\xE1")
                                       << QStringLiteral("Ωμέγα");
        QTest::newRow("japanese in 932") << QStringLiteral("日本") << 932 << QByteArray("\x93\xFA\x96\x7B")
                                         << QStringLiteral("日本");
        QTest::newRow("outside the BMP") << QStringLiteral("a\U0001D11Eb") << 1252 << QByteArray("a?b")
                                         << QStringLiteral("a?b");
        // A code page the program does not know packs and unpacks as 1252 does.
        QTest::newRow("unknown code page falls back to 1252")
            << QStringLiteral("é") << 12345 << QByteArray("\xE9") << QStringLiteral("é");
    }

    // Text and FontName get the same string, so both string fields are checked against the same
    // bytes, at offsets 1 and 277.
    void shortStrings()
    {
        QFETCH(QString, text);
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);

        TTextElementRecord r;
        r.Text = text;
        r.FontName = text;
        // Here the code page is passed explicitly instead of the current one set in init.
        const QByteArray b = PackTextRecord(r, codePage);
        QCOMPARE(u8At(b, 0), bytes.size());
        QCOMPARE(b.mid(1, bytes.size()), bytes);
        QCOMPARE(b.mid(277, bytes.size()), bytes);
        const TTextElementRecord back = UnpackTextRecord(b, codePage);
        QCOMPARE(back.Text, readBack);
        QCOMPARE(back.FontName, readBack);
    }

    // Strings longer than their field are cut: 300 characters to 255, and a 60-character font name
    // to 50, which leaves the padding byte at 327 zero.
    void stringsAreCutToTheField()
    {
        TTextElementRecord r;
        r.Text = QString(300, QLatin1Char('t'));
        r.FontName = QString(60, QLatin1Char('f'));
        QByteArray b = PackTextRecord(r);
        QCOMPARE(u8At(b, 0), 255);
        QCOMPARE(u8At(b, 276), 50);
        QCOMPARE(u8At(b, 327), 0); // the padding byte after a full font name
        TTextElementRecord back = UnpackTextRecord(b);
        QCOMPARE(back.Text, QString(255, QLatin1Char('t')));
        QCOMPARE(back.FontName, QString(50, QLatin1Char('f')));

        // a double-byte character that does not fit whole is left out
        r.FontName = QStringLiteral("a") + QString(25, QChar(0x65E5)); // 1 + 25 * 2 bytes
        // In 932 the name needs 1 + 25 * 2 = 51 bytes; the 25th character would end past the
        // 50-byte field, so 1 + 24 * 2 = 49 bytes are kept rather than half a character.
        b = PackTextRecord(r, 932);
        QCOMPARE(u8At(b, 276), 49);
        QCOMPARE(UnpackTextRecord(b, 932).FontName, QStringLiteral("a") + QString(24, QChar(0x65E5)));
    }

    void codePageOfCharset_data()
    {
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("codePage");
        // Several charsets, among them 0, 1, 2 and 255, give 1252.
        const int table[][2] = {{0, 1252},   {1, 1252},   {204, 1251}, {238, 1250}, {161, 1253}, {162, 1254},
                                {177, 1255}, {178, 1256}, {186, 1257}, {222, 874},  {163, 1258}, {128, 932},
                                {134, 936},  {129, 949},  {136, 950},  {2, 1252},   {255, 1252}};
        for (const auto &row : table)
            QTest::addRow("%d", row[0]) << row[0] << row[1];
    }

    void codePageOfCharset()
    {
        QFETCH(int, charset);
        QFETCH(int, codePage);
        // Checks the mapping, and that the code page it yields can encode a plain character.
        QCOMPARE(CodePageOfCharset(charset), codePage);
        // every code page the program can choose converts
        QVERIFY(!EncodeCodePage(QStringLiteral("A"), codePage).isEmpty());
    }

    // The current code page is used whenever none is passed; in 1251 this one-character string
    // packs as length 1 followed by one byte.
    void currentCodePage()
    {
        SetCurrentCodePage(1251);
        TTextElementRecord r;
        r.Text = QStringLiteral("Я");
        QCOMPARE(PackTextRecord(r).mid(0, 2), QByteArray("\x01\xDF"));
        SetCurrentCodePage(99999); // no such code page
        // An unknown number is replaced by 1252; init resets it for the next case anyway.
        QCOMPARE(CurrentCodePage(), 1252);
    }

    // Hostile bytes patched into a good record; the record is unpacked and
    // packed again, and the patched field must come back with its safe value.
    void hostileRecords_data()
    {
        // image picks the record type, offset and patch give the bytes overwritten, and repacked
        // gives the bytes expected at that offset after unpacking and packing again.
        QTest::addColumn<bool>("image");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QByteArray>("repacked");

        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // Non-finite floats, whether NaN, +Inf or -Inf and whether in a position or the zoom, come
        // back as 0.
        QTest::newRow("text: NaN position") << false << 256 << leFloat(nan) << leFloat(0);
        QTest::newRow("text: +Inf position") << false << 264 << leFloat(inf) << leFloat(0);
        QTest::newRow("text: -Inf zoom") << false << 360 << leFloat(-inf) << leFloat(0);
        // Finite values out of range are clamped to ±100000: 3e38 becomes 100000 and -1e30 becomes
        // -100000.
        QTest::newRow("text: huge position") << false << 268 << leFloat(3e38f) << leFloat(100000.0f);
        QTest::newRow("text: huge negative") << false << 260 << leFloat(-1e30f) << leFloat(-100000.0f);
        // An out-of-range surface byte is reset to 0, while 6, like the sample's 3, is kept.
        QTest::newRow("text: surface 2") << false << 352 << QByteArray("\x02") << QByteArray("\x00", 1);
        QTest::newRow("text: surface 7") << false << 352 << QByteArray("\x07") << QByteArray("\x00", 1);
        QTest::newRow("text: surface 255") << false << 352 << QByteArray("\xFF") << QByteArray("\x00", 1);
        QTest::newRow("text: surface 6 kept") << false << 352 << QByteArray("\x06") << QByteArray("\x06");
        // Any non-zero transparent byte comes back as 1.
        QTest::newRow("text: transparent 7") << false << 344 << QByteArray("\x07") << QByteArray("\x01");
        // Style bits above the low four are dropped: 0xFF becomes 0x0F.
        QTest::newRow("text: style bits beyond strikeout") << false << 332 << QByteArray("\xFF")
                                                           << QByteArray("\x0F");
        // Padding is written as zeros on packing, never copied from the input.
        QTest::newRow("text: padding not carried") << false << 333 << QByteArray("\xAA\xBB\xCC")
                                                   << QByteArray(3, '\0');
        // A line break inside the text comes back as a space, while the length byte 5 is
        // unchanged.
        QTest::newRow("text: a line break is a space") << false << 0 << QByteArray("\x05" "AB\nCD")
                                                      << QByteArray("\x05" "AB CD");
        // A font name length of 255 is clamped to the field's 50, that is 0x32.
        QTest::newRow("text: font name length 255") << false << 276 << QByteArray("\xFF") << QByteArray("\x32");
        // Image floats get the same zeroing of non-finite values and the same clamping as text
        // floats.
        QTest::newRow("image: NaN width") << true << 276 << leFloat(nan) << leFloat(0);
        QTest::newRow("image: huge height") << true << 288 << leFloat(1e20f) << leFloat(100000.0f);
        // Image type 5, fit styles 7 and 255, and surfaces 2, 7 and 255 all come back as 0;
        // surface 1 is kept.
        QTest::newRow("image: image type 5") << true << 272 << QByteArray("\x05") << QByteArray("\x00", 1);
        QTest::newRow("image: fit style 7") << true << 296 << QByteArray("\x07") << QByteArray("\x00", 1);
        QTest::newRow("image: fit style 255") << true << 296 << QByteArray("\xFF") << QByteArray("\x00", 1);
        QTest::newRow("image: surface 2") << true << 297 << QByteArray("\x02") << QByteArray("\x00", 1);
        QTest::newRow("image: surface 7") << true << 297 << QByteArray("\x07") << QByteArray("\x00", 1);
        QTest::newRow("image: surface 255") << true << 297 << QByteArray("\xFF") << QByteArray("\x00", 1);
        QTest::newRow("image: surface 1 kept") << true << 297 << QByteArray("\x01") << QByteArray("\x01");
    }

    // Only the patched range is compared, so each row checks one field, and the other fields need
    // no expected values.
    void hostileRecords()
    {
        QFETCH(bool, image);
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(QByteArray, repacked);

        QByteArray b = image ? PackImageRecord(sampleImage()) : PackTextRecord(sampleText());
        // The replacement has the patch's own length, so the record keeps its size and only those
        // bytes change.
        b.replace(offset, patch.size(), patch);
        const QByteArray again = image ? PackImageRecord(UnpackImageRecord(b)) : PackTextRecord(UnpackTextRecord(b));
        QCOMPARE(again.mid(offset, repacked.size()), repacked);
    }

    void lengthBytesAreClamped()
    {
        // 255 in every string field, all bytes after it 'A': each string is
        // cut to its own field and never reaches into the next one.
        QByteArray t(364, 'A');
        // Both string length bytes say 255 while every other byte is 'A', so an unclamped font
        // name would run on into the following fields.
        t[0] = char(0xFF);
        t[276] = char(0xFF);
        const TTextElementRecord tr = UnpackTextRecord(t);
        QCOMPARE(tr.Text, QString(255, QLatin1Char('A')));
        // The font name stops at its 50 bytes even though 'A' continues well past 327.
        QCOMPARE(tr.FontName, QString(50, QLatin1Char('A')));

        QByteArray img(312, '\0');
        // With every other byte zero, the path still reads as 255 characters taken from the bytes
        // after the length byte.
        img[16] = char(0xFF);
        QCOMPARE(UnpackImageRecord(img).ImageFileName.size(), 255);

        QByteArray doc = PackDocumentRecord(TDocumentRecord());
        // FormatVersion's length of 255 is cut to its 10-byte field, so "ABCDEFGHIJ" is read and
        // Reserved's length byte is not swallowed.
        doc[52676] = char(0xFF); // FormatVersion holds 10
        doc.replace(52677, 10, "ABCDEFGHIJ");
        // Reserved's field holds 255 bytes, so here the length byte 255 is kept in full.
        doc[52687] = char(0xFF);
        const TDocumentRecord d = UnpackDocumentRecord(doc);
        QCOMPARE(d.FormatVersion, QStringLiteral("ABCDEFGHIJ"));
        QCOMPARE(d.Reserved.size(), 255);
    }

    void truncatedInput()
    {
        // a text record cut inside its font name: what is there is read,
        // the rest counts as zero
        const QByteArray full = PackTextRecord(sampleText());
        // 279 bytes end two bytes into the font name (277 and 278), so "Ar" is read; SavedZoom at
        // 360 is past the end and reads 0.
        const TTextElementRecord cut = UnpackTextRecord(QByteArrayView(full).first(279));
        QCOMPARE(cut.Text, QStringLiteral("Abbey Road"));
        QCOMPARE(cut.FontName, QStringLiteral("Ar"));
        QCOMPARE(cut.SavedZoom, 0.0f);
        // An empty view gives a default-constructed record.
        QCOMPARE(UnpackTextRecord(QByteArrayView()), TTextElementRecord());
        // 20 bytes hold the length byte at 16 and path bytes 17 to 19, so 3 characters of the 35
        // survive.
        QCOMPARE(UnpackImageRecord(QByteArrayView(PackImageRecord(sampleImage())).first(20)).ImageFileName,
                 QStringLiteral("/ho")); // length byte says 35, only 3 bytes exist

        TDocumentRecord doc;
        doc.Texts[1] = sampleText();
        doc.Colors[0] = 0x123456;
        const QByteArray bytes = PackDocumentRecord(doc);

        bool hasColors = true;
        // 52944 bytes stop just before the colours: hasColors becomes false and Colors gets
        // DefaultDocumentColors, not zeros.
        const TDocumentRecord older = UnpackDocumentRecord(QByteArrayView(bytes).first(52944), &hasColors);
        QVERIFY(!hasColors);
        QCOMPARE(older.Texts[1], sampleText());
        // "1.1" is read back because packing wrote it by default.
        QCOMPARE(older.FormatVersion, QStringLiteral("1.1"));
        QCOMPARE(older.Colors, DefaultDocumentColors());

        // 1000 bytes hold slots 0 and 1 whole (0 to 727) and only part of slot 2; every later slot
        // and FormatVersion lie past the end and read as empty.
        const TDocumentRecord shortOne = UnpackDocumentRecord(QByteArrayView(bytes).first(1000), &hasColors);
        QVERIFY(!hasColors);
        QCOMPARE(shortOne.Texts[1].Text, QStringLiteral("Abbey Road"));
        QVERIFY(!shortOne.Texts[2].isUsed());
        QVERIFY(shortOne.FormatVersion.isEmpty());

        // longer input: the extra bytes are ignored
        const TDocumentRecord longer = UnpackDocumentRecord(bytes + QByteArray(100, 'z'), &hasColors);
        // Trailing bytes past 52976 are ignored, and the colours are found at their fixed offset.
        QVERIFY(hasColors);
        QCOMPARE(longer, doc);
    }

    // Each row holds a raw block, the Count expected after unpacking, and the kind byte expected
    // at index 60.
    void hostileClipboardBlock_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kind60");

        QByteArray big(52760, '\0');
        // Count 1000000 is clamped to 72, the number of kind bytes from 12 to 83.
        big.replace(0, 4, le32(1000000));
        big[12 + 60] = 1;
        QTest::newRow("count too big, image kind at 60") << big << 72 << 0xFF;
        QByteArray negative(52760, '\0');
        // -5 stored as unsigned reads back as the signed -5 and is clamped to 0.
        negative.replace(0, 4, le32(std::uint32_t(-5)));
        negative[12 + 60] = 0;
        QTest::newRow("negative count") << negative << 0 << 0;
        QByteArray text60(52760, '\0');
        text60.replace(0, 4, le32(61));
        text60[12 + 60] = 7;
        // With Count 61, index 60 lies inside the selection and the unknown kind 7 is kept as it
        // is.
        QTest::newRow("unknown kind kept") << text60 << 61 << 7;
        // No bytes at all give Count 0.
        QTest::newRow("empty block") << QByteArray() << 0 << 0;
        // The missing fourth byte counts as zero, so 05 00 00 reads as Count 5.
        QTest::newRow("three bytes") << QByteArray("\x05\x00\x00", 3) << 5 << 0;
    }

    void hostileClipboardBlock()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, count);
        QFETCH(int, kind60);
        const TTarvikData d = UnpackTarvikData(block);
        QCOMPARE(d.Count, count);
        QCOMPARE(int(d.Kinds[60]), kind60);
    }

    // A document colour holds red in the low byte, green in the next and blue in the third:
    // 0x00123456 gives red 0x56, green 0x34, blue 0x12. Otherwise the high byte is dropped, except
    // that 0x80 selects an application palette colour.
    void colorConversion_data()
    {
        QTest::addColumn<int>("tcolor");
        QTest::addColumn<QColor>("qcolor");
        QTest::addColumn<int>("back");
        QTest::newRow("red in the low byte") << 0x000000FF << QColor(255, 0, 0) << 0x000000FF;
        QTest::newRow("green") << 0x0000FF00 << QColor(0, 255, 0) << 0x0000FF00;
        QTest::newRow("blue in the third byte") << 0x00FF0000 << QColor(0, 0, 255) << 0x00FF0000;
        QTest::newRow("mixed") << 0x00123456 << QColor(0x56, 0x34, 0x12) << 0x00123456;
        QTest::newRow("white") << clWhite << QColor(255, 255, 255) << clWhite;
        // 0xFF00000F loses its high byte: the result is red 0x0F, and 0x0000000F comes back.
        QTest::newRow("high byte dropped") << int(0xFF00000F) << QColor(0x0F, 0, 0) << 0x0000000F;
        // 0x80 in the high byte names a colour of the desktop's palette
        QTest::newRow("button face") << int(0x8000000F) << QGuiApplication::palette().color(QPalette::Button)
                                     << int(QColorToColor(QGuiApplication::palette().color(QPalette::Button)));
        // 0x80000008 takes the palette's Text colour, just as 0x8000000F takes Button.
        QTest::newRow("window text") << int(0x80000008) << QGuiApplication::palette().color(QPalette::Text)
                                     << int(QColorToColor(QGuiApplication::palette().color(QPalette::Text)));
    }
    void colorConversion()
    {
        QFETCH(int, tcolor);
        QFETCH(QColor, qcolor);
        QFETCH(int, back);
        QCOMPARE(ColorToQColor(tcolor), qcolor);
        // The overload that takes a palette must agree with the one that uses the application
        // palette.
        QCOMPARE(ColorToQColor(tcolor, QGuiApplication::palette()), qcolor);
        QCOMPARE(QColorToColor(ColorToQColor(tcolor)), back);
        // Alpha and other colour specs do not leak into the document's form.
        QColor translucentHsv = qcolor.toHsv();
        // An HSV colour with alpha 10 must still pack to the plain RGB value, without alpha.
        translucentHsv.setAlpha(10);
        QCOMPARE(QColorToColor(translucentHsv), back);
    }

    // Defaults are held in inches: each figure in centimetres is divided by 2.54, so the back
    // width 15.05 cm is about 5.92520 inches.
    void coverSettingsDefaults()
    {
        const TCoverSettings s = TCoverSettings::Defaults();
        QCOMPARE(s.FrontWidth, 12.2f / 2.54f);
        QCOMPARE(s.FrontHeight, 12.1f / 2.54f);
        QCOMPARE(s.InsideWidth, 12.2f / 2.54f);
        QCOMPARE(s.InsideHeight, 12.1f / 2.54f);
        QCOMPARE(s.BackWidth, 15.05f / 2.54f);
        QCOMPARE(s.BackHeight, 11.8f / 2.54f);
        QCOMPARE(s.LeftSpineWidth, 0.6f / 2.54f);
        QCOMPARE(s.RightSpineWidth, 0.6f / 2.54f);
        QCOMPARE(s.OuterDiameter, 11.5f / 2.54f);
        QCOMPARE(s.InnerDiameter, 4.5f / 2.54f);
        QCOMPARE(s.LabelsPerPage, 2);
        // Each label position has its own margin pair; the third entry of each array is 0.
        QCOMPARE(s.LabelXMargin, (std::array<float, 3>{4.8f / 2.54f, 4.8f / 2.54f, 0.0f}));
        QCOMPARE(s.LabelYMargin, (std::array<float, 3>{2.2f / 2.54f, 16.3f / 2.54f, 0.0f}));
        // Colours default to white, except the seventh entry, which is 0.
        QCOMPARE(s.Colors, (std::array<TColor, 8>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF}));
        QVERIFY(qAbs(s.BackWidth - 5.92520f) < 1e-5f);
    }

    // ClearDocumentRecord must leave every text and image slot unused, which the packed length
    // bytes show: the text length at each 364-byte stride, and the path length at offset 16 of
    // each 312-byte image slot.
    void clearDocumentRecord()
    {
        TDocumentRecord doc;
        doc.Texts[3] = sampleText();
        doc.Images[4] = sampleImage();
        ClearDocumentRecord(doc);
        const QByteArray b = PackDocumentRecord(doc);
        for (int i = 0; i < TextSlotCount; ++i)
            QCOMPARE(u8At(b, i * 364), 0);
        for (int i = 0; i < ImageSlotCount; ++i)
            QCOMPARE(u8At(b, 36764 + i * 312 + 16), 0);
    }
};

TARVIK_TEST_MAIN(TestRecords)
#include "test_records.moc"
