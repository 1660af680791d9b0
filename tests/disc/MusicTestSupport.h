#pragma once
// Music files for the tests, made here: silent WAV, FLAC, MP3 and Opus audio of a
// given length written frame by frame, tagged afterwards through TagLib the
// way a ripper tags them, and a small PNG to embed.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <attachedpictureframe.h>
#include <flacfile.h>
#include <flacpicture.h>
#include <id3v1tag.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <opusfile.h>
#include <textidentificationframe.h>
#include <tpropertymap.h>
#include <xiphcomment.h>

namespace MusicTest {

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline void Put16BE(QByteArray &b, int v)
{
    b.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
}

// Mono 16-bit PCM at 8 kHz, silent.
inline QByteArray Wav(int seconds)
{
    const quint32 data = quint32(seconds) * 8000 * 2;
    QByteArray b("RIFF");
    auto le32 = [&b](quint32 v) { b.append(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 4); };
    auto le16 = [&b](quint16 v) { b.append(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 2); };
    le32(36 + data);
    b.append("WAVEfmt ");
    le32(16);
    le16(1);    // PCM
    le16(1);    // mono
    le32(8000); // sample rate
    le32(16000);
    le16(2);
    le16(16);
    b.append("data");
    le32(data);
    b.append(QByteArray(data, '\0'));
    return b;
}

inline quint8 Crc8(const QByteArray &b)
{
    quint8 crc = 0;
    for (const char c : b) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80) ? quint8((crc << 1) ^ 0x07) : quint8(crc << 1);
    }
    return crc;
}

inline quint16 Crc16(const QByteArray &b)
{
    quint16 crc = 0;
    for (const char c : b) {
        crc ^= quint16(quint8(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x8005) : quint16(crc << 1);
    }
    return crc;
}

// A FLAC stream of silence: mono, 16 bits, 8 kHz, blocks of 4096 samples
// each holding one constant subframe.
inline QByteArray Flac(int seconds)
{
    const qint64 total = qint64(seconds) * 8000;
    QByteArray b("fLaC");
    b.append(char(0x80)).append('\0').append('\0').append(char(34)); // STREAMINFO, the last block
    Put16BE(b, 4096);
    Put16BE(b, 4096);
    b.append(QByteArray(6, '\0')); // frame sizes unknown
    // 20 bits of sample rate, 3 of channels - 1, 5 of bits - 1, 36 of samples
    const quint64 packed = (quint64(8000) << 44) | (quint64(0) << 41) | (quint64(15) << 36) | quint64(total);
    for (int shift = 56; shift >= 0; shift -= 8)
        b.append(char((packed >> shift) & 0xFF));
    b.append(QByteArray(16, '\0')); // no MD5
    qint64 done = 0;
    for (int frame = 0; done < total; ++frame) {
        const qint64 size = qMin<qint64>(4096, total - done);
        QByteArray f;
        f.append(char(0xFF)).append(char(0xF8));
        f.append(char((size == 4096 ? 0xC0 : 0x70) | 0x04)); // block size code, 8 kHz
        f.append(char(0x08));                                // mono, 16 bits
        f.append(char(frame));                               // frame number (below 128)
        if (size != 4096)
            Put16BE(f, int(size - 1));
        f.append(char(Crc8(f)));
        f.append('\0').append('\0').append('\0'); // constant subframe of 0
        Put16BE(f, Crc16(f));
        b.append(f);
        done += size;
    }
    return b;
}

// MPEG-1 layer III frames of silence: 32 kbit/s, 32 kHz, mono; 144 bytes
// a frame of 36 ms.
inline QByteArray Mp3(int seconds)
{
    const int frames = (seconds * 1000 + 35) / 36;
    QByteArray frame(144, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x18);
    frame[3] = char(0xC0);
    return frame.repeated(frames);
}

// An Ogg page: CRC-32 of the polynomial 0x04C11DB7 over the page with its
// check sum field zero.
inline QByteArray OggPage(const QByteArray &packet, int type, qint64 granule, int sequence)
{
    QByteArray page("OggS");
    page.append('\0').append(char(type));
    for (int i = 0; i < 8; ++i)
        page.append(char((granule >> (8 * i)) & 0xFF));
    for (const quint32 v : {quint32(0x7A12), quint32(sequence), quint32(0)})
        for (int i = 0; i < 4; ++i)
            page.append(char((v >> (8 * i)) & 0xFF));
    QByteArray lacing;
    qsizetype left = packet.size();
    do {
        lacing.append(char(qMin<qsizetype>(left, 255)));
        left -= 255;
    } while (left >= 0);
    page.append(char(lacing.size())).append(lacing).append(packet);
    quint32 crc = 0;
    for (const char c : page) {
        crc ^= quint32(quint8(c)) << 24;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i)
        page[22 + i] = char((crc >> (8 * i)) & 0xFF);
    return page;
}

// An Opus stream: its two header packets and one packet of audio whose
// granule position gives the length (48 kHz, a pre-skip of 312).
inline QByteArray Opus(int seconds)
{
    QByteArray head("OpusHead");
    head.append(char(1)).append(char(1));
    head.append(char(312 & 0xFF)).append(char(312 >> 8));
    head.append(char(0x80)).append(char(0xBB)).append('\0').append('\0'); // 48000
    head.append('\0').append('\0').append('\0');
    QByteArray tags("OpusTags");
    tags.append(char(4)).append('\0').append('\0').append('\0').append("test");
    tags.append(QByteArray(4, '\0'));
    return OggPage(head, 0x02, 0, 0) + OggPage(tags, 0, 0, 1)
           + OggPage(QByteArray("\xF8\xFF\xFE", 3), 0x04, qint64(seconds) * 48000 + 312, 2);
}

inline QByteArray Png(QRgb color, int size = 8)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline TagLib::String T(const QString &s)
{
    return TagLib::String(s.toStdString(), TagLib::String::UTF8);
}

struct TTags {
    QString Title, Artist, Album, AlbumArtist, Track, Disc, Date;
};

inline TagLib::PropertyMap PropertiesOf(const TTags &t)
{
    TagLib::PropertyMap map;
    auto set = [&map](const char *key, const QString &value) {
        if (!value.isEmpty())
            map.replace(key, TagLib::StringList(T(value)));
    };
    set("TITLE", t.Title);
    set("ARTIST", t.Artist);
    set("ALBUM", t.Album);
    set("ALBUMARTIST", t.AlbumArtist);
    set("TRACKNUMBER", t.Track);
    set("DISCNUMBER", t.Disc);
    set("DATE", t.Date);
    return map;
}

// A FLAC file with Vorbis comments and, when given, picture blocks.
inline QString TaggedFlac(const QString &path, int seconds, const TTags &tags,
                          const QList<std::pair<QByteArray, bool>> &pictures = {})
{
    WriteBytes(path, Flac(seconds));
    TagLib::FLAC::File f(QFile::encodeName(path).constData());
    if (!f.isValid())
        qFatal("TagLib does not take the FLAC made for %s", qPrintable(path));
    f.xiphComment(true)->setProperties(PropertiesOf(tags));
    for (const auto &[bytes, front] : pictures) {
        auto *p = new TagLib::FLAC::Picture;
        p->setType(front ? TagLib::FLAC::Picture::FrontCover : TagLib::FLAC::Picture::BackCover);
        p->setMimeType("image/png");
        p->setData(TagLib::ByteVector(bytes.constData(), uint(bytes.size())));
        f.addPicture(p);
    }
    if (!f.save())
        qFatal("cannot tag %s", qPrintable(path));
    return path;
}

// An Opus file with Vorbis comments and, when given, pictures.
inline QString TaggedOpus(const QString &path, int seconds, const TTags &tags,
                          const QList<std::pair<QByteArray, bool>> &pictures = {})
{
    WriteBytes(path, Opus(seconds));
    TagLib::Ogg::Opus::File f(QFile::encodeName(path).constData());
    if (!f.isValid())
        qFatal("TagLib does not take the Opus stream made for %s", qPrintable(path));
    f.tag()->setProperties(PropertiesOf(tags));
    for (const auto &[bytes, front] : pictures) {
        auto *p = new TagLib::FLAC::Picture;
        p->setType(front ? TagLib::FLAC::Picture::FrontCover : TagLib::FLAC::Picture::Other);
        p->setMimeType("image/png");
        p->setData(TagLib::ByteVector(bytes.constData(), uint(bytes.size())));
        f.tag()->addPicture(p);
    }
    if (!f.save())
        qFatal("cannot tag %s", qPrintable(path));
    return path;
}

// An MP3 file with an ID3v2 tag (and pictures as APIC frames), or with an
// ID3v1 tag only.
inline QString TaggedMp3(const QString &path, int seconds, const TTags &tags,
                         const QList<std::pair<QByteArray, bool>> &pictures = {}, bool id3v1Only = false)
{
    WriteBytes(path, Mp3(seconds));
    TagLib::MPEG::File f(QFile::encodeName(path).constData());
    if (!f.isValid())
        qFatal("TagLib does not take the MP3 made for %s", qPrintable(path));
    if (id3v1Only) {
        TagLib::ID3v1::Tag *tag = f.ID3v1Tag(true);
        tag->setTitle(T(tags.Title));
        tag->setArtist(T(tags.Artist));
        tag->setAlbum(T(tags.Album));
        tag->setTrack(tags.Track.toUInt());
        tag->setYear(tags.Date.toUInt());
        if (!f.save(TagLib::MPEG::File::ID3v1))
            qFatal("cannot tag %s", qPrintable(path));
        return path;
    }
    TagLib::ID3v2::Tag *tag = f.ID3v2Tag(true);
    tag->setProperties(PropertiesOf(tags));
    for (const auto &[bytes, front] : pictures) {
        auto *apic = new TagLib::ID3v2::AttachedPictureFrame;
        apic->setType(front ? TagLib::ID3v2::AttachedPictureFrame::FrontCover
                            : TagLib::ID3v2::AttachedPictureFrame::Other);
        apic->setMimeType("image/png");
        apic->setPicture(TagLib::ByteVector(bytes.constData(), uint(bytes.size())));
        tag->addFrame(apic);
    }
    if (!f.save(TagLib::MPEG::File::ID3v2))
        qFatal("cannot tag %s", qPrintable(path));
    return path;
}

} // namespace MusicTest
