// Document files on disk: saving, opening both forms, failed saves that must
// keep the old file, hostile files, the whole-file helpers and where the
// pictures of a document are found. Real files and real zlib throughout.

#include "ZlibReference.h"
#include "CDDataTypes.h"
#include "CompressExpand.h"
#include "CompressExpandFiles.h"
#include "DocumentExtension.h"
#include "DocumentFile.h"
#include "TarvikError.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// An unreadable or missing file yields an empty array, so a missing target compares equal to empty
// bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened for writing, which truncates it, and every byte was written.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// ::stat follows links, so for a link this returns the mode of its target. It returns 0 when stat
// fails, and no S_IS check accepts 0.
mode_t modeOfTarget(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// A cleared record with the default colours. Failed reads are compared against this as the new,
// empty document the caller receives.
TDocumentRecord emptyDocument()
{
    TDocumentRecord doc;
    ClearDocumentRecord(doc);
    doc.Colors = DefaultDocumentColors();
    return doc;
}

// A document that uses every value each field can take: all angles, fit
// styles, surfaces, image types and font style bits, texts of 255 characters,
// font names of 50, distinct colours and numbers everywhere.
TDocumentRecord fullDocument()
{
    // Slot i takes surfaces[i % 4] and angles[i % 5], so across all slots every surface and every
    // angle, both 0 and 360, is used.
    const TSurfaceCode surfaces[] = {TSurfaceCode::Front, TSurfaceCode::Inside, TSurfaceCode::Back,
                                     TSurfaceCode::RoundLabel};
    const std::int32_t angles[] = {90, 180, 270, 360, 0};
    TDocumentRecord doc = emptyDocument();
    for (int i = 0; i < TextSlotCount; ++i) {
        TTextElementRecord &t = doc.Texts[i];
        // Slot 0's text is 255 copies of é, the longest text a read record may keep. It is one
        // character beyond ASCII, repeated.
        t.Text = i == 0 ? QString(255, QChar(0xE9)) : QStringLiteral("Text %1 äöü €").arg(i);
        t.XPosCm = 0.25f * float(i);
        t.YPosCm = -1.5f + float(i);
        t.XPosInches = t.XPosCm / 2.54f;
        t.YPosInches = t.YPosCm / 2.54f;
        t.RealFontSize = 6 + i;
        t.FontName = i == 1 ? QString(50, QLatin1Char('F')) : QStringLiteral("Liberation Sans");
        t.FontSize = 7 + i;
        // `i % 16` runs the font style through all sixteen values that verifySanitised accepts
        // (below 16).
        t.FontStyle = std::uint8_t(i % 16);
        t.FontColor = 0x010203 * i;
        t.Angle = angles[i % 5];
        t.Transparent = i % 2 == 0;
        t.BackColor = 0xFFFFFF - i;
        t.SurfaceIndex = surfaces[i % 4];
        t.ArrayIndex = i;
        // i % 40 keeps the zoom between 0.1 and 2.05, a distinct value for each of 40 slots.
        t.SavedZoom = 0.1f + 0.05f * float(i % 40);
    }
    for (int i = 0; i < ImageSlotCount; ++i) {
        TImageElementRecord &m = doc.Images[i];
        // Image slot 0's path is a slash and 254 characters, 255 in all, while the other slots use
        // short paths.
        m.ImageFileName = i == 0 ? QLatin1Char('/') + QString(254, QLatin1Char('p')) : QStringLiteral("/pics/%1.jpg").arg(i);
        m.XPosCm = 0.5f * float(i);
        m.YPosCm = 0.75f * float(i);
        m.XPosInches = m.XPosCm / 2.54f;
        m.YPosInches = m.YPosCm / 2.54f;
        // `i % 5` and `i % 7` cycle the image type and fit style through every value up to itJpg
        // and fsRoundLabel, the bounds verifySanitised checks.
        m.ImageType = TVelImageType(i % 5);
        m.WidthCm = 1.0f + float(i);
        m.HeightCm = 2.0f + float(i);
        m.WidthInches = m.WidthCm / 2.54f;
        m.HeightInches = m.HeightCm / 2.54f;
        m.Angle = angles[i % 5];
        m.FitStyle = TFitStyle(i % 7);
        // `(i + 1) % 4` puts images on different surfaces than the text of the same slot number.
        m.SurfaceIndex = surfaces[(i + 1) % 4];
        m.ArrayIndex = i;
        // Order runs from -25 upward, so negative orders are stored too.
        m.Order = i - 25;
        m.SavedZoom = 2.05f - 0.05f * float(i % 30);
    }
    doc.Colors = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0x654321, 0xABCDEF, 0x0000FF, 0x7F7F7F};
    return doc;
}

// Every field of a record read from a file holds a value the program can use.
void verifySanitised(const TDocumentRecord &r)
{
    // NaN and both infinities fail `sane`, and so does any finite value whose magnitude is above
    // MaxRecordFloat.
    auto sane = [](float v) { return std::isfinite(v) && std::abs(v) <= MaxRecordFloat; };
    for (const auto &t : r.Texts) {
        QVERIFY(t.Text.size() <= 255 && t.FontName.size() <= 50);
        for (float v : {t.XPosCm, t.YPosCm, t.XPosInches, t.YPosInches, t.SavedZoom})
            QVERIFY(sane(v));
        QVERIFY(t.FontStyle < 16);
        const auto s = static_cast<int>(t.SurfaceIndex);
        // A read record may hold only these four numeric surface codes, whatever the file
        // contained.
        QVERIFY(s == 0 || s == 1 || s == 3 || s == 6);
    }
    for (const auto &m : r.Images) {
        // The path is bounded in UTF-8 bytes, not in characters, so a path of non-ASCII letters
        // reaches the bound at fewer characters.
        QVERIFY(m.ImageFileName.toUtf8().size() <= DocumentExtension::MaxPathBytes);
        for (float v : {m.XPosCm, m.YPosCm, m.XPosInches, m.YPosInches, m.WidthCm, m.HeightCm, m.WidthInches,
                        m.HeightInches, m.SavedZoom})
            QVERIFY(sane(v));
        QVERIFY(m.FitStyle <= fsRoundLabel && m.ImageType <= itJpg);
        const auto s = static_cast<int>(m.SurfaceIndex);
        QVERIFY(s == 0 || s == 1 || s == 3 || s == 6);
    }
    // The format version and reserved strings are bounded as well, at 10 and 255 characters.
    QVERIFY(r.FormatVersion.size() <= 10 && r.Reserved.size() <= 255);
}

// Slot 0 holds a text beyond the Western code page, slot 1 a plain one,
// image slot 3 a path in Cyrillic.
TDocumentRecord faultDocument()
{
    // Slot 0's text and image 3's path cannot be held in code page 1252, so only the extension
    // block can restore them. Slot 1's plain text is one the block does not need to name.
    TDocumentRecord doc = emptyDocument();
    doc.Texts[0].Text = QStringLiteral("東京 A");
    doc.Texts[0].FontName = QStringLiteral("Arial");
    doc.Texts[1].Text = QStringLiteral("plain");
    doc.Images[3].ImageFileName = QStringLiteral("/p/Картинки/a.png");
    return doc;
}

// Pieces of extension blocks, to build broken ones.
QByteArray u16(int v)
{
    // Two bytes, low byte first, the byte order the block uses for its 16-bit numbers.
    return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF);
}
QByteArray str(const QByteArray &utf8)
{
    // A string as the block stores it: a 16-bit byte count, then the UTF-8 bytes, with no
    // terminator.
    return u16(int(utf8.size())) + utf8;
}
QByteArray str(const char *utf8)
{
    return str(QByteArray(utf8));
}
QByteArray entry(int kind, int slot, const QByteArray &data)
{
    // An entry is a kind byte, a slot byte, a 16-bit length and the data. Since the slot is one
    // byte, `char(slot)` keeps only its low 8 bits.
    return QByteArray(1, char(kind)) + char(slot) + u16(int(data.size())) + data;
}
// A block with a right header and checksum around `entries` (written in 1252).
QByteArray block(const QByteArray &entries, int version = 1)
{
    // The payload is the 16-bit code page followed by the entries. The header is the four magic
    // bytes, the 16-bit version, then the payload length and its CRC-32, each as four bytes low
    // first.
    const QByteArray payload = u16(1252) + entries;
    QByteArray b("TVKu", 4);
    b += u16(version);
    const quint32 n = quint32(payload.size());
    // zlib's crc32 started from 0 over the payload alone. A reader that checks the CRC therefore
    // rejects any change to the code page or the entries.
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef *>(payload.constData()), uInt(payload.size())));
    for (quint32 v : {n, crc})
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    // Header of 14 bytes and payload; with no entries the payload is the 2-byte code page, 16
    // bytes in all.
    return b + payload;
}

} // namespace

class TestDocumentFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every file of the shared tests goes in one temporary folder, which is removed with the test
    // object.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Saves an empty document and inspects the stream byte by byte. The check is on the record at
    // its head and the extension block after it.
    void savedEmptyDocument()
    {
        TDocumentRecord doc = emptyDocument();
        doc.Colors[ciSpare] = 0x5A5A5A;
        const QString file = path(QStringLiteral("empty.tvk"));
        const TDocumentSaveResult saved = WriteDocumentFile(file, doc);
        QVERIFY2(saved.Ok, qPrintable(saved.UserMessage));
        QVERIFY(saved.UserMessage.isEmpty());

        const QByteArray bytes = readAll(file);
        QCOMPARE(bytes.left(2), QByteArray("\x78\x01"));
        // The expansion is capped at twice the record size, enough for the record and the block
        // that follows it.
        const QByteArray whole = zlibExpand(bytes, 2 * TDocumentRecord::Size);
        // the record, then the extension block, which for an empty document
        // holds its header and code page alone
        const QByteArray content = whole.left(TDocumentRecord::Size);
        QCOMPARE(content, PackDocumentRecord(doc));
        QCOMPARE(whole.mid(TDocumentRecord::Size, 4), QByteArray("TVKu"));
        // An empty document's block is 16 bytes: 4 of magic, 2 of version, 4 of length, 4 of CRC
        // and the 2-byte code page.
        QCOMPARE(whole.size(), TDocumentRecord::Size + 16);
        for (int i = 0; i < TextSlotCount; ++i)
            QCOMPARE(content.at(i * TTextElementRecord::Size), '\0');
        for (int i = 0; i < ImageSlotCount; ++i)
            QCOMPARE(content.at(TDocumentRecord::ImagesOffset + i * TImageElementRecord::Size + 16), '\0');
        QCOMPARE(content.mid(TDocumentRecord::FormatVersionOffset, 4), QByteArray("\x03" "1.1"));
        QCOMPARE(content.at(TDocumentRecord::ReservedOffset), '\0');
        const QByteArray white("\xFF\xFF\xFF\x00", 4);
        // Six default colours stored as FF FF FF 00 each, then four zero bytes, then the spare
        // colour 0x5A5A5A low byte first.
        QCOMPARE(content.mid(TDocumentRecord::ColorsOffset),
                 white.repeated(6) + QByteArray(4, '\0') + QByteArray("\x5A\x5A\x5A\x00", 4));
    }

    void everyFieldSurvivesAFile()
    {
        const TDocumentRecord doc = fullDocument();
        const QString file = path(QStringLiteral("full.tvk"));
        // fullDocument uses every field, so any field the writer or reader drops fails one of the
        // slot comparisons below.
        QVERIFY(WriteDocumentFile(file, doc).Ok);

        const TDocumentReadResult read = ReadDocumentFile(file);
        QCOMPARE(read.Status, TDocumentReadResult::Ok);
        QVERIFY(read.HasColors);
        // A clean read leaves both messages empty, not just the status Ok.
        QVERIFY(read.UserMessage.isEmpty() && read.LogMessage.isEmpty());
        QCOMPARE(read.Record.Texts[0].Text.size(), 255);
        for (int i = 0; i < TextSlotCount; ++i)
            QVERIFY2(read.Record.Texts[i] == doc.Texts[i], qPrintable(QStringLiteral("text slot %1").arg(i)));
        for (int i = 0; i < ImageSlotCount; ++i)
            QVERIFY2(read.Record.Images[i] == doc.Images[i], qPrintable(QStringLiteral("image slot %1").arg(i)));
        QCOMPARE(read.Record.Colors, doc.Colors);
        QVERIFY(read.Record == doc);

        // saving what was opened writes the same bytes again
        const QString again = path(QStringLiteral("again.tvk"));
        // Saving what was opened must give the same bytes. Reading therefore loses nothing the
        // writer stores, and the writer puts nothing in that depends on the run.
        QVERIFY(WriteDocumentFile(again, read.Record).Ok);
        QCOMPARE(readAll(again), readAll(file));
    }

    // Characters beyond the record's code page and paths beyond its 255
    // bytes come back whole, while the record itself stays what every
    // reader of the record has always read.
    void fullStringsSurviveAFile()
    {
        TDocumentRecord doc = emptyDocument();
        auto text = [&](int slot, const QString &t, const QString &font) {
            doc.Texts[slot].Text = t;
            doc.Texts[slot].FontName = font;
            doc.Texts[slot].RealFontSize = 12;
        };
        // Slot 0 mixes characters 1252 can hold with two it cannot. Slot 7 has a Cyrillic text and
        // a full-width font name, and slot 100 is 255 characters none of which 1252 holds.
        text(0, QStringLiteral("Björk ½ 東京 €"), QStringLiteral("Liberation Sans"));
        text(7, QStringLiteral("Привет, мир"), QStringLiteral("ＭＳ 明朝"));
        text(100, QString(255, QChar(0x6771)), QStringLiteral("Arial"));
        // A character outside the Basic Multilingual Plane, two UTF-16 units in a QString, and a
        // U+FEFF, with an empty font name.
        text(50, QStringLiteral("\u2014 a\U0001F3B5b \uFEFF"), QString());
        doc.Images[0].ImageFileName = QStringLiteral("/home/u/Картинки/cover.png");
        // 1 + 300 + 9 = 310 characters, beyond the 255 the record can keep for a path.
        const QString longPath = QLatin1Char('/') + QString(300, QLatin1Char('p')) + QStringLiteral("/back.jpg");
        doc.Images[50].ImageFileName = longPath;

        const QString file = path(QStringLiteral("unicode.tvk"));
        // Both the write and the read pass code page 1252 explicitly, so the record's narrow
        // strings are fixed whatever the system's page is.
        QVERIFY(WriteDocumentFile(file, doc, 1252).Ok);
        const TDocumentReadResult read = ReadDocumentFile(file, 1252);
        QVERIFY(read.ok());
        for (int slot : {0, 7, 50, 100}) {
            QCOMPARE(read.Record.Texts[slot].Text, doc.Texts[slot].Text);
            QCOMPARE(read.Record.Texts[slot].FontName, doc.Texts[slot].FontName);
        }
        QCOMPARE(read.Record.Images[0].ImageFileName, doc.Images[0].ImageFileName);
        QCOMPARE(read.Record.Images[50].ImageFileName, longPath);
        QVERIFY(read.Record == doc);

        // what others read: the record at the head of the stream, in the code page
        const QByteArray head = zlibExpand(readAll(file), 2 * TDocumentRecord::Size).left(TDocumentRecord::Size);
        // The head of the stream is exactly the 1252 record, so a reader of the record alone still
        // finds what it always did.
        QCOMPARE(head, PackDocumentRecord(doc, 1252));
        const TDocumentRecord plain = UnpackDocumentRecord(head, nullptr, 1252);
        QCOMPARE(plain.Texts[0].Text, QStringLiteral("Björk ½ ?? €"));
        // The 310-character path is cut to the record's 255.
        QCOMPARE(plain.Images[50].ImageFileName.size(), 255);

        // read where another code page is the system's: the record's forms
        // still match the block
        const TDocumentReadResult cyrillic = ReadDocumentFile(file, 1251);
        QCOMPARE(cyrillic.Record.Texts[7].Text, QStringLiteral("Привет, мир"));
        QCOMPARE(cyrillic.Record.Images[0].ImageFileName, doc.Images[0].ImageFileName);

        // saving what was opened writes the same bytes again
        const QString again = path(QStringLiteral("unicode-again.tvk"));
        // Re-saving the opened record with the same page reproduces the file byte for byte, the
        // block included.
        QVERIFY(WriteDocumentFile(again, read.Record, 1252).Ok);
        QCOMPARE(readAll(again), readAll(file));
    }

    // Texts of several lines with their layout: whole in the block, their
    // first line in the record, and a file without any stays in the first
    // version of the block, which older copies of the program read whole.
    void textBlocksSurviveAFile()
    {
        TDocumentRecord doc = emptyDocument();
        auto text = [&](int slot, const QString &t, const TTextBlock &b) {
            doc.Texts[slot].Text = t;
            doc.Texts[slot].FontName = QStringLiteral("Arial");
            doc.Texts[slot].RealFontSize = 11;
            doc.Texts[slot].Block = b;
        };
        TTextBlock tracks;
        tracks.BoxWidthInches = 4.1f;
        tracks.BoxHeightInches = 4.5f;
        tracks.ShrinkToFit = true;
        QStringList many;
        // 99 lines of roughly fifty characters each make a text of over 5000 characters, far
        // beyond the record's 255.
        for (int i = 1; i <= 99; ++i)
            many << QStringLiteral("%1 - Ein ziemlich langer Titel Nummer %1 für Tests\t%2:05").arg(i).arg(i % 9);
        text(0, many.join(QLatin1Char('\n')), tracks);
        TTextBlock centred;
        centred.Alignment = laCenter;
        centred.LineSpacing = 1.5f;
        text(5, QStringLiteral("\n\nZweite 東京\ndritte"), centred); // first lines empty
        // A single line with its own layout. The record's text is the same as the whole text, but
        // the layout still needs the block.
        text(9, QStringLiteral("one line, own layout"), TTextBlock{laRight, 2.0f, 0, 0, false});
        // A plain text with a default layout, which needs no block data beyond the record.
        text(10, QStringLiteral("plain"), TTextBlock{});

        const QString file = path(QStringLiteral("blocks.tvk"));
        QVERIFY(WriteDocumentFile(file, doc, 1252).Ok);
        const TDocumentReadResult read = ReadDocumentFile(file, 1252);
        QVERIFY(read.ok());
        QVERIFY(read.Record.Texts[0].Text.size() > 5000);
        for (int slot : {0, 5, 9, 10})
            QVERIFY2(read.Record.Texts[slot] == doc.Texts[slot], qPrintable(QString::number(slot)));

        // an older reader: the record alone, each text's first line
        const QByteArray stream = zlibExpand(readAll(file), 4 * TDocumentRecord::Size);
        const TDocumentRecord plain = UnpackDocumentRecord(stream.left(TDocumentRecord::Size), nullptr, 1252);
        // The record holds only the first of the 99 lines, cut to 255 characters.
        QCOMPARE(plain.Texts[0].Text, many.first().left(255));
        QCOMPARE(plain.Texts[5].Text, QStringLiteral("Zweite ??"));
        QCOMPARE(plain.Texts[9].Text, doc.Texts[9].Text);
        // The two bytes after the four magic bytes are the block's version, 2 once any text has a
        // layout.
        QCOMPARE(stream.mid(TDocumentRecord::Size + 4, 2), u16(2));

        // without blocks the first version of the block is written
        doc.Texts[0] = doc.Texts[5] = doc.Texts[9] = TTextElementRecord{};
        doc.Texts[1].Text = QStringLiteral("東京");
        QVERIFY(WriteDocumentFile(file, doc, 1252).Ok);
        QCOMPARE(zlibExpand(readAll(file), 4 * TDocumentRecord::Size).mid(TDocumentRecord::Size + 4, 2), u16(1));
        QVERIFY(ReadDocumentFile(file, 1252).Record == doc);
    }

    // A text along the rim keeps its curve through a file; only a file with
    // a curve takes the third version of the block (an older copy of the
    // program then shows its texts straight, by their record lines), and a
    // damaged curve field becomes a sane curve.
    void curvedTextsSurviveAFile()
    {
        TDocumentRecord doc = emptyDocument();
        doc.Texts[0].Text = QStringLiteral("Along the rim");
        // The text sits on the round label with a top curve. The negative turn checks that signed
        // values survive.
        doc.Texts[0].SurfaceIndex = TSurfaceCode::RoundLabel;
        doc.Texts[0].Curve = TTextCurve{ckTop, -30.5f, 2.1f};
        doc.Texts[1].Text = QStringLiteral("Under it\nand a second line");
        doc.Texts[1].Block.Alignment = laCenter;
        // A curve whose two numbers are zero still counts as a curve, so the block keeps version 3
        // for it.
        doc.Texts[1].Curve = TTextCurve{ckBottom, 0, 0};
        doc.Texts[2].Text = QStringLiteral("straight");
        for (int slot : {0, 1, 2})
            doc.Texts[slot].FontName = QStringLiteral("Arial");

        const QString file = path(QStringLiteral("curves.tvk"));
        QVERIFY(WriteDocumentFile(file, doc, 1252).Ok);
        const TDocumentReadResult read = ReadDocumentFile(file, 1252);
        QVERIFY(read.ok());
        for (int slot : {0, 1, 2})
            QVERIFY2(read.Record.Texts[slot] == doc.Texts[slot], qPrintable(QString::number(slot)));
        const QByteArray stream = zlibExpand(readAll(file), 4 * TDocumentRecord::Size);
        // A curve in any text raises the block to version 3.
        QCOMPARE(stream.mid(TDocumentRecord::Size + 4, 2), u16(3));
        const TDocumentRecord plain = UnpackDocumentRecord(stream.left(TDocumentRecord::Size), nullptr, 1252);
        QCOMPARE(plain.Texts[0].Text, doc.Texts[0].Text);
        // Slot 1's record line is the first line of its two-line text, with no trace of the curve.
        QCOMPARE(plain.Texts[1].Text, QStringLiteral("Under it"));

        // no curve left: the block goes back to the version its texts need
        doc.Texts[0].Curve = doc.Texts[1].Curve = TTextCurve{};
        QVERIFY(WriteDocumentFile(file, doc, 1252).Ok);
        // With every curve back to the default, the block drops to version 2, which the centred
        // two-line text still needs.
        QCOMPARE(zlibExpand(readAll(file), 4 * TDocumentRecord::Size).mid(TDocumentRecord::Size + 4, 2), u16(2));

        // damaged values in the curve field
        TDocumentRecord damaged = emptyDocument();
        damaged.Texts[2].Text = QStringLiteral("A");
        damaged.Texts[2].FontName = QStringLiteral("Arial");
        // A layout field is a tag byte, a 16-bit length and the value.
        auto field = [](int tag, const QByteArray &value) { return QByteArray(1, char(tag)) + u16(int(value.size())) + value; };
        // The curve field is 9 bytes: a kind byte, then the turn and the radius as 4-byte floats.
        QByteArray curve(9, '\0');
        curve[0] = char(ckBottom);
        const float turn = 900.0f, radius = std::nanf("");
        memcpy(curve.data() + 1, &turn, 4);
        memcpy(curve.data() + 5, &radius, 4);
        // A turn of 900 is brought down to 180 and a NaN radius becomes 0. ApplyExtensionBlock
        // returns 1 for this block of one entry.
        QCOMPARE(DocumentExtension::ApplyExtensionBlock(damaged.Texts, damaged.Images,
                                                        block(entry(1, 2, str("A") + str("Arial") + field(5, curve)), 3),
                                                        1252),
                 1);
        QCOMPARE(damaged.Texts[2].Curve, (TTextCurve{ckBottom, 180, 0}));
        // A curve kind of 9 leaves the text straight, the default curve, rather than failing the
        // entry.
        curve[0] = char(9); // a kind this program does not know: straight
        damaged.Texts[2].Curve = TTextCurve{};
        DocumentExtension::ApplyExtensionBlock(damaged.Texts, damaged.Images,
                                               block(entry(1, 2, str("A") + str("Arial") + field(5, curve)), 3), 1252);
        QCOMPARE(damaged.Texts[2].Curve, TTextCurve{});
    }

    // A layout field of a tag the reader does not know, or of the wrong
    // size, is passed over; the fields around it count.
    void textBlockFields()
    {
        TDocumentRecord doc = emptyDocument();
        doc.Texts[2].Text = QStringLiteral("A");
        doc.Texts[2].FontName = QStringLiteral("Arial");
        // Four bytes made as two zero u16s, then overwritten with the float 2.0.
        QByteArray spacing = u16(0) + u16(0);
        const float two = 2.0f;
        memcpy(spacing.data(), &two, 4);
        auto field = [](int tag, const QByteArray &value) { return QByteArray(1, char(tag)) + u16(int(value.size())) + value; };
        // The fields are a right alignment, tag 77 which is unknown, tag 4 with 2 bytes where it
        // expects another size, and a spacing of 2.0. Only the first and the last apply, giving
        // {laRight, 2.0, 0, 0, false}.
        const QByteArray fields = field(1, QByteArray(1, char(laRight))) + field(77, "a curve, say")
                                + field(4, QByteArray(2, '\1')) + field(2, spacing);
        QVERIFY(DocumentExtension::ApplyExtensionBlock(
                    doc.Texts, doc.Images, block(entry(1, 2, str("A\nB") + str("Arial") + fields), 2), 1252)
                == 1);
        QCOMPARE(doc.Texts[2].Text, QStringLiteral("A\nB"));
        QCOMPARE(doc.Texts[2].Block, (TTextBlock{laRight, 2.0f, 0, 0, false}));

        // an alignment or spacing out of range is brought into it
        doc.Texts[2].Text = QStringLiteral("A");
        // A spacing of 1e30 is clamped to MaxLineSpacing, and alignment 9 falls back to laLeft.
        const float huge = 1e30f;
        memcpy(spacing.data(), &huge, 4);
        DocumentExtension::ApplyExtensionBlock(
            doc.Texts, doc.Images,
            block(entry(1, 2, str("A\nB") + str("Arial") + field(1, "\x09") + field(2, spacing)), 2), 1252);
        QCOMPARE(doc.Texts[2].Block, (TTextBlock{laLeft, TTextBlock::MaxLineSpacing, 0, 0, false}));
    }

    // The block is read as hostile input: whatever is damaged, cut, out of
    // bounds or does not match its slot is ignored, and costs no more than
    // that slot (or the block, when the block as a whole is in doubt).
    void extensionBlockFaults_data()
    {
        using namespace DocumentExtension;
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("recordText"); // slot 0's text as the record holds it
        QTest::addColumn<bool>("textWhole");
        QTest::addColumn<bool>("pathWhole");

        const QString record = QStringLiteral("?? A");
        const QByteArray good = PackExtensionBlock(faultDocument().Texts, faultDocument().Images, 1252);
        // Copies the good block and overwrites bytes from offset `at`: 0 is the magic, 4 the
        // version and 6 the payload length.
        auto patched = [&](int at, QByteArray bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
        const QByteArray text = entry(1, 0, str("東京 A") + str("Arial"));
        const QByteArray image = entry(2, 3, str("/p/Картинки/a.png"));

        QTest::newRow("whole") << good << record << true << true;
        QTest::newRow("no block") << QByteArray() << record << false << false;
        QTest::newRow("another magic") << patched(0, "TVKx") << record << false << false;
        QTest::newRow("another version") << patched(4, QByteArray("\x04\x00", 2)) << record << false << false;
        QTest::newRow("cut short") << good.left(good.size() - 3) << record << false << false;
        QTest::newRow("length beyond everything") << patched(6, QByteArray("\xFF\xFF\xFF\xFF", 4)) << record << false << false;
        QByteArray flipped = good;
        // Flipping one bit near the end of the payload makes the CRC disagree, and the whole block
        // is ignored.
        flipped[good.size() - 2] = char(flipped[good.size() - 2] ^ 0x20);
        QTest::newRow("damaged payload") << flipped << record << false << false;
        // The record's text no longer matches the block's entry for slot 0, so that entry is
        // passed over while image 3's entry still applies.
        QTest::newRow("record text not the block's") << good << QStringLiteral("?? B") << false << true;
        QTest::newRow("slot not used") << good << QString() << false << true;
        QTest::newRow("not UTF-8") << block(entry(1, 0, str("\xFF\xFE A") + str("Arial")) + image) << record << false << true;
        // A string length of 500 reaches past the end of its entry, which costs that entry and not
        // the image entry after it.
        QTest::newRow("string past its entry") << block(entry(1, 0, u16(500) + "?? A") + image) << record << false << true;
        // A text of 256 characters is refused. The record text given is 255 A's, and it stays as
        // it is.
        QTest::newRow("text over 255 characters")
            << block(entry(1, 0, str(QString(256, QLatin1Char('A')).toUtf8()) + str("Arial")) + image)
            << QString(255, QLatin1Char('A')) << false << true;
        // An entry of kind 9 and a text entry for slot 200 are passed over, and the good entries
        // after them still apply.
        QTest::newRow("unknown kind and slot skipped")
            << block(entry(9, 0, "??") + entry(1, 200, str("x") + str("y")) + text + image) << record << true << true;
        QTest::newRow("first entry of a slot counts")
            << block(entry(1, 0, str("東京 B") + str("Arial")) + text + image) << record << false << true;
        // Cutting one byte off the last entry costs only that entry; the text entry before it
        // applies.
        QTest::newRow("last entry cut") << block(text + image.left(image.size() - 1)) << record << true << false;
    }
    void extensionBlockFaults()
    {
        QFETCH(QByteArray, block);
        QFETCH(QString, recordText);
        QFETCH(bool, textWhole);
        QFETCH(bool, pathWhole);
        // The record is packed and unpacked in 1252, so it holds the narrowed strings a file read
        // would give before the block is applied.
        TDocumentRecord doc = UnpackDocumentRecord(PackDocumentRecord(faultDocument(), 1252), nullptr, 1252);
        doc.Texts[0].Text = recordText;
        DocumentExtension::ApplyExtensionBlock(doc.Texts, doc.Images, block, 1252);
        QCOMPARE(doc.Texts[0].Text, textWhole ? QStringLiteral("東京 A") : recordText);
        // The eight letters of "Картинки" become eight '?' in the record form of the path.
        QCOMPARE(doc.Images[3].ImageFileName, pathWhole ? QStringLiteral("/p/Картинки/a.png")
                                                         : QStringLiteral("/p/") + QString(8, u'?') + QStringLiteral("/a.png"));
        // the slot the block does not name keeps its record text
        QCOMPARE(doc.Texts[1].Text, QStringLiteral("plain"));
    }

    // Contents of other sizes written by other programs.
    void contentSizes()
    {
        const TDocumentRecord doc = fullDocument();
        const QByteArray packed = PackDocumentRecord(doc);

        const QString older = path(QStringLiteral("older.tvk"));
        // Only the older size of the content is stored, so there are no colours. HasColors is
        // false and the defaults fill in, while texts and images come through.
        QVERIFY(writeAll(older, CompressDocument(packed.left(TDocumentRecord::OlderSize))));
        const TDocumentReadResult o = ReadDocumentFile(older);
        QCOMPARE(o.Status, TDocumentReadResult::Ok);
        QVERIFY(!o.HasColors);
        QCOMPARE(o.Record.Colors, DefaultDocumentColors()); // white surfaces, black lines
        QVERIFY(o.Record.Texts == doc.Texts && o.Record.Images == doc.Images);

        const QString longer = path(QStringLiteral("longer.tvk"));
        // 5000 extra bytes after a full record are ignored, and the record reads as saved.
        QVERIFY(writeAll(longer, CompressDocument(packed + QByteArray(5000, '\xEE'))));
        const TDocumentReadResult l = ReadDocumentFile(longer);
        QCOMPARE(l.Status, TDocumentReadResult::Ok);
        QVERIFY(l.HasColors);
        QVERIFY(l.Record == doc);
    }

    void filesThatOpenNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("userText");
        QTest::addColumn<QString>("log");
        const auto notDoc = int(TDocumentReadResult::NotADocument);
        const QString notDocText = QStringLiteral("“%1” is not a Tarvik document.");
        QTest::newRow("empty file") << "empty-file.tvk" << QByteArray() << notDoc << notDocText << "error";
        QTest::newRow("not zlib") << "text.tvk" << QByteArray("Hello, this is plain text\n") << notDoc << notDocText
                                  << "error";
        // A valid stream whose content is one byte shorter than the older form is refused like a
        // file that is not a document.
        QTest::newRow("shorter than the older form")
            << "short.tvk" << CompressDocument(QByteArray(TDocumentRecord::OlderSize - 1, '\0')) << notDoc
            << notDocText << "error";
        // A missing file has its own status and sets no message.
        QTest::newRow("no such file") << "missing.tvk" << QByteArray() << int(TDocumentReadResult::Missing)
                                      << QString() << QString();
        // A folder of the document's name is found but refused as unreadable, with a reason shown
        // to the user and logged.
        QTest::newRow("a folder") << "folder.tvk" << QByteArray() << int(TDocumentReadResult::Unreadable)
                                  << "“%1” could not be read: It is not a regular file"
                                  << "It is not a regular file";
    }

    void filesThatOpenNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, userText);
        QFETCH(QString, log);
        const QString file = path(name);
        // The folder row makes a directory and the missing row writes nothing. Every other row
        // writes its bytes as the file.
        if (name == QLatin1String("folder.tvk"))
            QVERIFY(QDir().mkpath(file));
        else if (name != QLatin1String("missing.tvk"))
            QVERIFY(writeAll(file, bytes));

        const TDocumentReadResult r = ReadDocumentFile(file);
        QCOMPARE(int(r.Status), status);
        QCOMPARE(r.UserMessage, userText.isEmpty() ? QString() : userText.arg(name));
        QCOMPARE(r.LogMessage, log);
        // what the caller gets is a new, empty document
        QVERIFY(r.Record == emptyDocument());
    }

    void unreadableFile()
    {
        // Root reads the file despite its permissions, so the unreadable case cannot be produced.
        if (geteuid() == 0)
            QSKIP("root reads a file without read permission");
        const QString file = path(QStringLiteral("locked.tvk"));
        QVERIFY(WriteDocumentFile(file, fullDocument()).Ok);
        // Only the owner's write bit is left, so opening for reading fails.
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        const TDocumentReadResult r = ReadDocumentFile(file);
        QCOMPARE(r.Status, TDocumentReadResult::Unreadable);
        // The user message names the file and then gives the system's reason. The log message
        // carries that reason too.
        QVERIFY(r.UserMessage.startsWith(QStringLiteral("“locked.tvk” could not be read: ")));
        QVERIFY(!r.LogMessage.isEmpty());
    }

    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder under a regular file") << "notdir";
        QTest::newRow("target is a folder") << "isdir";
        QTest::newRow("disk full") << "full";
        QTest::newRow("read-only folder") << "readonly";
        // Save As onto a pipe or a link to one: refused, the pipe stays
        QTest::newRow("target is a pipe") << "fifo";
        QTest::newRow("target is a link to a pipe") << "link-fifo";
    }

    void failedSaveKeepsOldFile()
    {
        QFETCH(QString, kind);
        // Each row gets its own folder, so the read-only permission and the check for leftover
        // files concern only this row's files.
        QTemporaryDir dir;
        const QString folder = dir.path();
        const TDocumentRecord oldDoc = fullDocument();
        TDocumentRecord newDoc = emptyDocument();
        newDoc.Texts[0].Text = QStringLiteral("new");

        QString target = folder + QStringLiteral("/cover.tvk");
        QByteArray oldBytes;
        // A regular file named "plain" stands where the target's folder should be, so the path
        // cannot be created.
        if (kind == QLatin1String("notdir")) {
            QVERIFY(writeAll(folder + QStringLiteral("/plain"), "x"));
            target = folder + QStringLiteral("/plain/cover.tvk");
        } else if (kind == QLatin1String("isdir")) {
            // The target is a folder with something inside, and it must still be there after the
            // save.
            QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (kind == QLatin1String("link-fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe")).constData(), 0600), 0);
            QVERIFY(QFile::link(folder + QStringLiteral("/pipe"), target));
        } else {
            // The rows that fail during writing first save a real document. The save of newDoc
            // must then leave these old bytes as they were.
            QVERIFY(WriteDocumentFile(target, oldDoc).Ok);
            oldBytes = readAll(target);
        }
        // The folder's entries, hidden ones included, are listed before the save. The list after
        // must be the same, so no temporary file is left behind.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        TDocumentSaveResult saved;
        if (kind == QLatin1String("full")) {
            bool limited = false;
            {
                // nothing may be printed while the limit holds: the test's
                // own output may be a file
                TarvikTest::FileSizeLimit limit(16); // well below a compressed document
                limited = limit.ok();
                saved = WriteDocumentFile(target, newDoc);
            }
            QVERIFY(limited);
            QCOMPARE(saved.LogMessage, qt_error_string(EFBIG));
        } else if (kind == QLatin1String("readonly")) {
            if (geteuid() == 0)
                QSKIP("root writes into a read-only folder; the other cases fail for root too");
            // Read and search only: no file can be made in the folder. Write permission is given
            // back so the temporary folder can be removed.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            saved = WriteDocumentFile(target, newDoc);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        } else {
            saved = WriteDocumentFile(target, newDoc);
        }

        QVERIFY(!saved.Ok);
        QVERIFY(!saved.LogMessage.isEmpty());
        QVERIFY2(saved.UserMessage.startsWith(
                     QStringLiteral("The document could not be saved to “%1”: ").arg(target)),
                 qPrintable(saved.UserMessage));
        // the old file is as it was and no half-written file is left behind
        if (!oldBytes.isEmpty()) {
            QCOMPARE(readAll(target), oldBytes);
            QVERIFY(ReadDocumentFile(target).Record == oldDoc);
        }
        if (kind == QLatin1String("isdir"))
            QVERIFY(QFileInfo(target + QStringLiteral("/inside")).isDir());
        if (kind.endsWith(QLatin1String("fifo"))) {
            // The save is refused before writing, and the target stays a pipe.
            QVERIFY(saved.UserMessage.endsWith(QStringLiteral("it is not a regular file (a device or a pipe)")));
            QVERIFY(S_ISFIFO(modeOfTarget(target)));
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }

    // Every file of the corpus gives an error or a record whose fields are
    // all usable, without crashing and in bounded memory.
    void hostileFiles()
    {
        // outcomes that matter: these must be refused...
        const QStringList refused = {
            "empty.tvk", "random-bytes.tvk", "gzip-not-zlib.tvk", "preset-dictionary.tvk", "truncated-half.tvk",
            "truncated-header-only.tvk", "wrong-checksum.tvk", "content-too-short.tvk", "content-tiny.tvk"};
        // ...and these must open, sanitised
        const QStringList opened = {"oversize-shortstrings.tvk", "oversize-shortstrings-older-form.tvk",
                                    "nan-and-huge-numbers.tvk", "unknown-surfaces-and-fits.tvk",
                                    "expands-to-a-gigabyte.tvk"};
        // ...and these open with the record's own strings, their extension
        // blocks ignored (all but the last, whose block is whole)
        const QStringList extensions = {"ext-wrong-checksum.tvk", "ext-cut-short.tvk",
                                        "ext-length-beyond-everything.tvk", "ext-another-version.tvk",
                                        "ext-not-matching-the-record.tvk", "ext-hostile-entries.tvk",
                                        "ext-then-64-megabytes.tvk"};

        // The corpus folder also holds pictures, so only the .tvk files are read.
        const QDir corpus(QStringLiteral(TARVIK_TEST_DATA "/hostile"));
        // the pictures beside the documents are for the documents
        const QStringList files = corpus.entryList({QStringLiteral("*.tvk")}, QDir::Files, QDir::Name);
        // The corpus may hold more files than the three lists name; those only have to follow the
        // general rules in the loop below.
        QVERIFY(files.size() >= refused.size() + opened.size() + extensions.size());
        QHash<QString, TDocumentReadResult> results;
        {
            // a real document needs well under a megabyte; the largest file
            // expands to a gigabyte if read to its end
            TarvikTest::MemoryBound bound(rlim_t(48) << 20);
            QVERIFY(bound.ok());
            for (const QString &name : files)
                results.insert(name, ReadDocumentFile(corpus.filePath(name)));
            QVERIFY(bound.withinBound());
        }
        for (const QString &name : files) {
            const TDocumentReadResult &r = results[name];
            const QByteArray tag = name.toUtf8();
            if (r.ok()) {
                // Any file that opens, listed or not, must give only usable field values.
                verifySanitised(r.Record);
                QVERIFY2(!refused.contains(name), tag.constData());
                // A sanitised record written to bytes and read back equals itself, so sanitising
                // leaves nothing the writer would change again.
                QVERIFY2(ReadDocumentBytes(DocumentFileBytes(r.Record)).Record == r.Record, tag.constData());
            } else {
                QVERIFY2(!opened.contains(name) && !extensions.contains(name), tag.constData());
                // Every refusal in the corpus is NotADocument, with the same logged word and the
                // same message shown to the user.
                QCOMPARE(r.Status, TDocumentReadResult::NotADocument);
                QCOMPARE(r.LogMessage, QStringLiteral("error"));
                QCOMPARE(r.UserMessage, QStringLiteral("“%1” is not a Tarvik document.").arg(name));
            }
        }

        // what the sanitising did to the worst fields
        const TDocumentRecord &big = results[QStringLiteral("oversize-shortstrings.tvk")].Record;
        // Strings too long for their fields are cut to 255 characters of text, 50 of font name and
        // 10 of version.
        QCOMPARE(big.Texts[0].Text.size(), 255);
        QCOMPARE(big.Texts[0].FontName.size(), 50);
        QCOMPARE(big.FormatVersion.size(), 10);
        const TDocumentRecord &nan = results[QStringLiteral("nan-and-huge-numbers.tvk")].Record;
        QCOMPARE(nan.Texts[0].XPosCm, 0.0f);           // NaN
        QCOMPARE(nan.Texts[0].YPosCm, 0.0f);           // infinity
        QCOMPARE(nan.Texts[0].YPosInches, MaxRecordFloat); // 3.4e38
        for (const QString &name : extensions) {
            const TDocumentRecord &r = results[name].Record;
            // Only ext-then-64-megabytes keeps the full strings; its block is whole and the
            // megabytes after it are not read.
            const bool whole = name == QLatin1String("ext-then-64-megabytes.tvk");
            QCOMPARE(r.Texts[0].Text, whole ? QStringLiteral("Björk ½ 東京 €") : QStringLiteral("Björk ½ ?? €"));
            QCOMPARE(r.Images[0].ImageFileName,
                     whole ? QStringLiteral("/home/u/Картинки/cover.png") : QStringLiteral("/home/u/") + QString(8, u'?') + QStringLiteral("/cover.png"));
        }
        const TDocumentRecord &odd = results[QStringLiteral("unknown-surfaces-and-fits.tvk")].Record;
        // Unknown surfaces, fits and image types in the file become Front, fsNone and itNone.
        QCOMPARE(odd.Texts[0].SurfaceIndex, TSurfaceCode::Front);
        QCOMPARE(odd.Images[0].FitStyle, fsNone);
        QCOMPARE(odd.Images[0].ImageType, itNone);
    }

    void wholeFileHelpers()
    {
        QByteArray content;
        // 100000 bytes of a varying pattern, so any misplaced or dropped byte changes the result.
        for (int i = 0; i < 100000; ++i)
            content += char(i * 31 % 251);
        const QString source = path(QStringLiteral("plain.bin"));
        const QString packed = path(QStringLiteral("packed.z"));
        const QString back = path(QStringLiteral("back.bin"));
        QVERIFY(writeAll(source, content));
        // The target already holds 200000 bytes, so a leftover tail would show if it were appended
        // to instead of replaced.
        QVERIFY(writeAll(back, QByteArray(200000, 'x'))); // overwritten, not appended to

        CompressFile(source, packed);
        const QByteArray z = readAll(packed);
        // CompressFile writes a plain zlib stream with the same header as documents, which the
        // reference zlib expands back to the content.
        QCOMPARE(z.left(2), QByteArray("\x78\x01"));
        QCOMPARE(zlibExpand(z, content.size()), content);
        ExpandFile(packed, back);
        QCOMPARE(readAll(back), content);

        // nothing to do: no target is made
        const QString untouched = path(QStringLiteral("never.bin"));
        // A missing source, an empty source name and an empty target name each do nothing, and no
        // target file is made.
        CompressFile(path(QStringLiteral("no-such-file")), untouched);
        ExpandFile(path(QStringLiteral("no-such-file")), untouched);
        CompressFile(QString(), untouched);
        ExpandFile(source, QString());
        QVERIFY(!QFile::exists(untouched));

        // not a zlib stream, or a cut one
        for (const QByteArray &bad : {content.left(5000), z.left(z.size() / 2)}) {
            // The first 5000 bytes of the plain content are not a zlib stream, and half of the
            // real stream is a cut one. Both must throw ETarvikError.
            QVERIFY(writeAll(packed, bad));
            try {
                ExpandFile(packed, back);
                QFAIL("no error");
            } catch (const ETarvikError &e) {
                QCOMPARE(e.message(), QStringLiteral("error"));
            }
        }
    }

    void findImage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected"); // "@" stands for the temporary folder
        QTest::addColumn<bool>("asks");
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("where it was stored") << "@/pics/a.jpg" << "@/pics/a.jpg" << false;
        // The name after the last backslash is looked for beside the document, so b.jpg is found
        // in the document's folder.
        QTest::newRow("moved beside the document, Windows path") << "C:\\pics\\b.jpg" << "@/doc/b.jpg" << false;
        QTest::newRow("moved beside the document") << "/gone/pics/b.jpg" << "@/doc/b.jpg" << false;
        QTest::newRow("nowhere") << "/gone/pics/c.jpg" << "chosen" << true;
        // A folder doc/sub exists beside the document, but only a regular file is accepted, so the
        // user is asked.
        QTest::newRow("a folder of that name") << "/gone/sub" << "chosen" << true;
        // pics/a.jpg exists relative to the working folder set below, yet a relative path is not
        // looked up there and the user is asked.
        QTest::newRow("relative path, not looked up in the working folder") << "pics/a.jpg" << "chosen" << true;
        // A path ending in a separator leaves an empty name, which matches nothing, so the user is
        // asked.
        QTest::newRow("path ends in a separator") << "C:\\pics\\" << "chosen" << true;
    }

    void findImage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(bool, asks);
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(QDir().mkpath(root + QStringLiteral("/pics")) && QDir().mkpath(root + QStringLiteral("/doc/sub")));
        QVERIFY(writeAll(root + QStringLiteral("/pics/a.jpg"), "a"));
        QVERIFY(writeAll(root + QStringLiteral("/doc/b.jpg"), "b"));
        const QString document = root + QStringLiteral("/doc/cover.tvk");
        const QString oldCurrent = QDir::currentPath();
        // The working folder is the temporary root, so the relative row would find a file if the
        // working folder were searched. The guard restores the old folder on any exit.
        QVERIFY(QDir::setCurrent(root)); // "pics/a.jpg" exists relative to here
        const auto restore = qScopeGuard([&] { QDir::setCurrent(oldCurrent); });

        stored.replace(QLatin1Char('@'), root);
        QStringList asked;
        // The callback records each path it is asked about and answers "chosen". A row that asks
        // must ask exactly once, with the stored path.
        const QString found = FindImage(stored, document, [&](const QString &s) {
            asked << s;
            return QStringLiteral("chosen");
        });
        QCOMPARE(found, expected.replace(QLatin1Char('@'), root));
        // Rows found without asking must not call the callback at all.
        QCOMPARE(asked, asks ? QStringList{stored} : QStringList{});
        // without a way to ask, a picture that is not found gives nothing
        QCOMPARE(FindImage(stored, document, {}), asks ? QString() : found);
    }

    void imageQuestion()
    {
        QCOMPARE(ImageNotFoundQuestion(QStringLiteral("C:\\pics\\a.jpg")),
                 QStringLiteral("The Image C:\\pics\\a.jpg could not be found! Do you want to search the image?"));
        // The stored name is the part after the last separator, a backslash or a slash, with
        // spaces kept.
        QCOMPARE(StoredImageFileName(QStringLiteral("C:\\pics\\a.jpg")), QStringLiteral("a.jpg"));
        QCOMPARE(StoredImageFileName(QStringLiteral("/home/me/b c.png")), QStringLiteral("b c.png"));
    }
};

TARVIK_TEST_MAIN(TestDocumentFile)
#include "test_document_file.moc"
