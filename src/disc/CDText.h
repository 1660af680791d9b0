#pragma once
// The titles a disc carries itself: the CD-Text of a drive's disc, read
// through libcdio (its first language block), and the text lines of a disc
// image (TITLE, PERFORMER and SONGWRITER of a cue sheet, and the binary
// CD-Text file its CDTEXTFILE line names). Only the text is read here; the
// table of contents of the same source stays ReadToc's (CDDevice.h).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TTrackText {
    int Number = 0; // the track's number on the disc
    QString Title;
    QString Performer;
    QString Songwriter;
};

struct TDiscText {
    QString Title;
    QString Performer;
    QString Songwriter;
    QList<TTrackText> Tracks; // in disc order

    // True when neither the disc nor any track has a title or performer.
    bool IsEmpty() const;
};

// One line a track, as the wizard's track box takes them: the track's title,
// or "Performer / Title" where the track's performer differs from the disc's.
QStringList DiscTextLines(const TDiscText &text);

// The text of a sheet: UTF-8 when the bytes are valid UTF-8 (a byte-order
// mark is dropped), otherwise ISO-8859-1, as older rippers write it.
QString DecodeSheetText(const QByteArray &bytes);

// TITLE, PERFORMER and SONGWRITER of a cue sheet: before the first TRACK
// line they belong to the disc, after it to that track. The CDTEXTFILE it
// names, as written there (empty when none).
TDiscText CueSheetText(const QByteArray &sheet, QString *cdTextFile = nullptr);

// Binary CD-Text as a drive returns it or a CD-Text file holds it (packs of
// 18 bytes, with or without the 4-byte header). Only packs whose check sum
// is right are believed; false when none is.
bool ParseCDTextPacks(const QByteArray &bytes, TDiscText &text);

// The CD-Text of a CD drive, a cue sheet or a cdrdao toc file. False with
// *reason when the source cannot be read; true with an empty text when it
// carries none.
bool ReadDiscText(const QString &source, TDiscText &text, QString *reason = nullptr);

// libcdio's CD-Text of tracks first to last, from its first language block
// (the drive and toc-file readers in CDDevice.cpp share it).
struct cdtext_s;
void FillDiscText(cdtext_s *cdtext, int firstTrack, int lastTrack, TDiscText &text);
