/*
 * Packs the texts, font names and picture paths of the used slots into one checksummed
 * little-endian block, and takes them back into records read from the same place.
 * PackExtensionBlock first scans the used texts to pick the lowest version that holds them. It
 * then writes the code page and one entry per used slot, and puts magic, version, length and CRC
 * in front. ApplyExtensionBlock checks that header and the CRC, then walks the entries with
 * TCursor. A slot takes its first entry only when it decodes, fits the bounds and encodes to the
 * same code-page bytes as the record's string; otherwise the record is left unchanged.
 */
#include "DocumentExtension.h"

#include <QStringDecoder>

#include <zlib.h>

#include <bit>
#include <optional>

namespace DocumentExtension {

namespace {

constexpr char Magic[4] = {'T', 'V', 'K', 'u'};
constexpr quint16 PlainVersion = 1;
constexpr quint16 BlockVersion = 2;
// A block with a curved text: the text entries are those of version 2 with
// one more field. Older copies of the program do not read such a block and
// show every text straight, by its record line.
constexpr quint16 CurveVersion = 3;
// 4 bytes of magic, 2 of version, 4 of payload length and 4 of CRC: 4 + 2 + 4 + 4 = 14.
constexpr qsizetype HeaderBytes = 14;
// The record fields the strings come from, in bytes of the code page.
constexpr int RecordTextBytes = 255;
constexpr int RecordFontNameBytes = 50;
constexpr int RecordPathBytes = 255;

enum TEntryKind : quint8 {
    ekText = 1,
    ekImage = 2,
};

// The tagged fields of a text's layout (version 2).
enum TBlockTag : quint8 {
    btAlignment = 1,
    btLineSpacing = 2,
    btBox = 3,
    btShrink = 4,
    btCurve = 5,
};

bool needsBlockVersion(const TTextElementRecord &t)
{
    // Either case forces version 2, so that the longer text bound applies to every text.
    return t.Text.size() > MaxTextChars || IsBlockText(t.Text, t.Block);
}

void putU16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void putU32(QByteArray &b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

void putFloat(QByteArray &b, float v)
{
    putU32(b, std::bit_cast<quint32>(v));
}

void putString(QByteArray &b, const QByteArray &utf8)
{
    // The 16-bit length prefix is the same one TCursor::utf8 reads back with number(2).
    putU16(b, quint16(utf8.size()));
    b.append(utf8);
}

// At most `max` UTF-16 units, never half a surrogate pair.
QString cutUnits(const QString &s, int max)
{
    if (s.size() <= max)
        return s;
    qsizetype n = max;
    // Example: with max 3 and "ab" followed by a surrogate pair, at(2) is the high half, so n
    // drops to 2 and "ab" is returned.
    if (n > 0 && s.at(n - 1).isHighSurrogate())
        --n;
    return s.left(n);
}

// At most `max` bytes of UTF-8, never half a character.
QByteArray cutUtf8(const QString &s, int max)
{
    QByteArray b = s.toUtf8();
    if (b.size() <= max)
        return b;
    qsizetype n = max;
    // Example: "aé" is 61 C3 A9 in UTF-8. With max 2, b[2] = A9 is a continuation byte, so n
    // becomes 1 and only "a" is kept.
    while (n > 0 && (quint8(b[n]) & 0xC0) == 0x80)
        --n; // b[n] continues a character: end before that character
    b.truncate(n);
    return b;
}

quint32 crcOf(QByteArrayView data)
{
    // The CRC covers the payload only; the seed is zlib's initial value from crc32(0, Z_NULL, 0).
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(data.data()), uInt(data.size())));
}

// Reads numbers and strings from untrusted bytes; once anything runs past
// the end, every later read fails too.
class TCursor
{
public:
    explicit TCursor(QByteArrayView data)
        : FData(data)
    {
    }
    bool ok() const { return FOk; }
    bool atEnd() const { return FPos >= FData.size(); }
    QByteArrayView take(qsizetype n)
    {
        // The test is written as n > size - pos so that pos + n cannot overflow. FOk stays false
        // from then on, so every later take returns an empty view.
        if (!FOk || n < 0 || n > FData.size() - FPos) {
            FOk = false;
            return {};
        }
        const QByteArrayView v = FData.sliced(FPos, n);
        FPos += n;
        return v;
    }
    quint32 number(int bytes)
    {
        // A failed take gives an empty view, so the result is then 0. Bytes are read low byte
        // first.
        const QByteArrayView v = take(bytes);
        quint32 n = 0;
        for (qsizetype i = 0; i < v.size(); ++i)
            n |= quint32(quint8(v[i])) << (8 * i);
        return n;
    }
    // A string of at most `maxBytes` bytes of valid UTF-8.
    std::optional<QString> utf8(qsizetype maxBytes)
    {
        const qsizetype n = number(2);
        const QByteArrayView bytes = take(n);
        // The bytes are taken before the bound is checked, so an over-long string still moves the
        // cursor past itself.
        if (!FOk || n > maxBytes)
            return std::nullopt;
        // a leading byte-order mark is part of the text, not a mark to drop
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString s = decoder.decode(bytes);
        // Invalid UTF-8 rejects the string instead of letting replacement characters through.
        if (decoder.hasError())
            return std::nullopt;
        return s;
    }

private:
    QByteArrayView FData;
    qsizetype FPos = 0;
    bool FOk = true;
};

// Whether the record's string is what the block's string became when the
// record was written.
bool sameInRecord(const QString &record, int readCodePage, const QString &block, int writeCodePage, int fieldBytes)
{
    // The comparison is made on encoded bytes, with both sides cut to the record field's width.
    // Strings that reduce to the same code-page bytes therefore count as the same.
    return EncodeCodePage(record, readCodePage, fieldBytes) == EncodeCodePage(block, writeCodePage, fieldBytes);
}

} // namespace

QByteArray PackExtensionBlock(const TTexts &texts, const TImages &images, int codePage)
{
    bool blocks = false;
    bool curves = false;
    for (const TTextElementRecord &t : texts) {
        blocks = blocks || (t.isUsed() && needsBlockVersion(t));
        // Only used slots count; a curved text needs version 3.
        curves = curves || (t.isUsed() && SaneTextCurve(t.Curve).IsCurved());
    }
    // A curve forces the tagged form, since version 3 is version 2 with one more field.
    blocks = blocks || curves;
    QByteArray payload;
    putU16(payload, quint16(codePage));
    auto entry = [&payload](TEntryKind kind, int slot, const QByteArray &data) {
        payload.append(char(kind));
        payload.append(char(slot));
        putU16(payload, quint16(data.size()));
        payload.append(data);
    };
    for (int slot = 0; slot < TextSlotCount; ++slot) {
        const TTextElementRecord &t = texts[slot];
        if (!t.isUsed())
            continue;
        QByteArray data;
        // When any text needs the tagged form, every text is cut to the block bound; otherwise
        // each is cut to 255 units.
        putString(data, cutUnits(t.Text, blocks ? MaxBlockTextChars : MaxTextChars).toUtf8());
        putString(data, cutUnits(t.FontName, MaxFontNameChars).toUtf8());
        auto field = [&data](TBlockTag tag, const QByteArray &value) {
            data.append(char(tag));
            putU16(data, quint16(value.size()));
            data.append(value);
        };
        // A default layout writes no fields, and the reader then keeps TTextBlock's defaults.
        if (blocks && !t.Block.IsDefault()) {
            const TTextBlock b = SaneTextBlock(t.Block);
            field(btAlignment, QByteArray(1, char(b.Alignment)));
            QByteArray v;
            putFloat(v, b.LineSpacing);
            field(btLineSpacing, v);
            v.clear();
            putFloat(v, b.BoxWidthInches);
            putFloat(v, b.BoxHeightInches);
            field(btBox, v);
            field(btShrink, QByteArray(1, char(b.ShrinkToFit ? 1 : 0)));
        }
        // The curve field is written only when the version will be 3, so a version-2 reader never
        // meets tag 5.
        if (const TTextCurve c = SaneTextCurve(t.Curve); curves && c.IsCurved()) {
            QByteArray v(1, char(c.Kind));
            putFloat(v, c.TurnDegrees);
            putFloat(v, c.RadiusInches);
            field(btCurve, v);
        }
        entry(ekText, slot, data);
    }
    for (int slot = 0; slot < ImageSlotCount; ++slot) {
        const TImageElementRecord &i = images[slot];
        if (!i.isUsed())
            continue;
        QByteArray data;
        putString(data, cutUtf8(i.ImageFileName, MaxPathBytes));
        entry(ekImage, slot, data);
    }

    QByteArray block(Magic, sizeof Magic);
    putU16(block, curves ? CurveVersion : blocks ? BlockVersion : PlainVersion);
    putU32(block, quint32(payload.size()));
    // The header order (magic, version, length, CRC) is the one ApplyExtensionBlock reads and the
    // one HeaderBytes counts.
    putU32(block, crcOf(payload));
    block.append(payload);
    return block;
}

int ApplyExtensionBlock(TTexts &texts, TImages &images, QByteArrayView block, int codePage)
{
    TCursor header(block);
    // A block shorter than 4 bytes makes take fail and return an empty view, which does not equal
    // the magic.
    if (header.take(4) != QByteArrayView(Magic, sizeof Magic))
        return 0;
    const quint32 version = header.number(2);
    if (version != PlainVersion && version != BlockVersion && version != CurveVersion)
        return 0;
    const qsizetype length = header.number(4);
    const quint32 crc = header.number(4);
    // The length is checked against the overall bound and against the bytes actually present,
    // before sliced is called. header.ok() catches a header cut inside its 14 bytes.
    if (!header.ok() || length > MaxBlockBytes - HeaderBytes || length > block.size() - HeaderBytes)
        return 0; // not this block, or cut short
    const QByteArrayView payload = block.sliced(HeaderBytes, length);
    if (crcOf(payload) != crc)
        return 0; // damaged

    TCursor in(payload);
    // An empty payload makes this read fail, so the loop below never runs and 0 is returned.
    const int writeCodePage = int(in.number(2));
    // Each slot is tried once, with its first entry; so a block of many
    // entries costs no more conversions than the slots there are.
    std::array<bool, TextSlotCount> textTried{};
    std::array<bool, ImageSlotCount> imageTried{};
    int taken = 0;
    while (in.ok() && !in.atEnd()) {
        const quint8 kind = quint8(in.number(1));
        const int slot = int(in.number(1));
        const qsizetype size = in.number(2);
        // A cut entry makes take fail and also clears in.ok(), which ends the walk.
        TCursor data(in.take(size));
        if (!in.ok())
            break; // the last entry is cut
        // The slot is a single byte (0 to 255) and must be below the slot count. The slot is
        // marked as tried before validation, so a bad first entry also shuts out any later entry
        // for that slot.
        if (kind == ekText && slot < TextSlotCount && !textTried[slot]) {
            textTried[slot] = true;
            TTextElementRecord &r = texts[slot];
            const bool tagged = version != PlainVersion;
            const int maxText = tagged ? MaxBlockTextChars : MaxTextChars;
            // One UTF-16 unit needs at most 3 UTF-8 bytes, so maxText * 3 bytes bounds the raw
            // length. The unit count is then checked again after decoding.
            const std::optional<QString> text = data.utf8(qsizetype(maxText) * 3);
            const std::optional<QString> font = data.utf8(qsizetype(MaxFontNameChars) * 3);
            if (!text || !font || !r.isUsed() || text->isEmpty() || text->size() > maxText
                || font->size() > MaxFontNameChars)
                continue;
            TTextBlock block;
            TTextCurve curve;
            bool whole = true;
            if (tagged) {
                while (data.ok() && !data.atEnd()) {
                    const quint8 tag = quint8(data.number(1));
                    const qsizetype n = data.number(2);
                    // Each value is taken whole, so a tag the reader does not know, or a field of
                    // the wrong size, is skipped without losing its place.
                    TCursor value(data.take(n));
                    if (!data.ok())
                        break;
                    // a field of the wrong size is left at its default
                    if (tag == btAlignment && n == 1)
                        block.Alignment = TLineAlignment(value.number(1));
                    else if (tag == btLineSpacing && n == 4)
                        block.LineSpacing = std::bit_cast<float>(value.number(4));
                    else if (tag == btBox && n == 8) {
                        block.BoxWidthInches = std::bit_cast<float>(value.number(4));
                        block.BoxHeightInches = std::bit_cast<float>(value.number(4));
                    } else if (tag == btShrink && n == 1)
                        block.ShrinkToFit = value.number(1) != 0;
                    else if (tag == btCurve && n == 9) {
                        curve.Kind = TCurveKind(value.number(1));
                        curve.TurnDegrees = std::bit_cast<float>(value.number(4));
                        curve.RadiusInches = std::bit_cast<float>(value.number(4));
                    }
                }
                // A field cut short discards the whole entry. In version 1, bytes after the font
                // name do the same.
                whole = data.ok();
            } else {
                whole = data.atEnd();
            }
            if (!whole)
                continue;
            // The block text is passed through RecordLine before the comparison, so that it is set
            // beside the form the record holds.
            if (!sameInRecord(r.Text, codePage, RecordLine(*text), writeCodePage, RecordTextBytes)
                || !sameInRecord(r.FontName, codePage, *font, writeCodePage, RecordFontNameBytes))
                continue;
            r.Text = *text;
            r.FontName = *font;
            // The values decoded above, including raw floats and enum bytes, are passed through
            // the Sane functions before they are stored.
            r.Block = SaneTextBlock(block);
            r.Curve = SaneTextCurve(curve);
            ++taken;
        } else if (kind == ekImage && slot < ImageSlotCount && !imageTried[slot]) {
            imageTried[slot] = true;
            TImageElementRecord &r = images[slot];
            const std::optional<QString> path = data.utf8(MaxPathBytes);
            // The path must be the entry's last bytes, and the slot must already be in use.
            if (!path || !data.atEnd() || !r.isUsed() || path->isEmpty())
                continue;
            if (!sameInRecord(r.ImageFileName, codePage, *path, writeCodePage, RecordPathBytes))
                continue;
            r.ImageFileName = *path;
            ++taken;
        }
    }
    return taken;
}

} // namespace DocumentExtension
