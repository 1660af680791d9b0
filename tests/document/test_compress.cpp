// Document files as zlib streams, with real zlib on both sides.

#include "ZlibReference.h"
#include "CDDataTypes.h"
#include "CompressExpand.h"
#include "TarvikError.h"

#include "TestSupport.h"

#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// A zlib stream of `size` bytes of `fill`, made piece by piece.
QByteArray zlibStream(qint64 size, char fill, int level = 9)
{
    // Feeds the same 1 MiB piece of `fill` to deflate again and again until `size` bytes have gone
    // in, so a 256 MB stream needs one megabyte of input and a 64 KB output buffer at a time. The
    // expanded content is never held whole, which is what lets the bomb test build its stream
    // cheaply.
    z_stream zs{};
    deflateInit(&zs, level);
    const QByteArray piece(1 << 20, fill);
    QByteArray out;
    QByteArray buf(1 << 16, Qt::Uninitialized);
    qint64 left = size;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 n = std::min<qint64>(left, piece.size());
        left -= n;
        // Only the piece that brings `left` to zero is deflated with Z_FINISH, so the stream gets
        // its end and trailer once and the outer loop stops after it. A `size` of zero goes
        // straight to Z_FINISH and gives an empty stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        zs.avail_in = uInt(n);
        // A full output buffer means deflate may still hold output for this input, so the buffer
        // is drained and refilled until deflate leaves some of it free.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(buf.data());
            zs.avail_out = uInt(buf.size());
            deflate(&zs, flush);
            // Only what deflate wrote is kept: the buffer's size less the space it left free.
            out.append(buf.constData(), buf.size() - zs.avail_out);
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    return out;
}

// Passes only when ExpandDocument throws ETarvikError whose message is "error". A return without a
// throw reaches QFAIL; other exception types are not caught here.
void expectError(const QByteArray &file)
{
    try {
        ExpandDocument(file);
    } catch (const ETarvikError &e) {
        QCOMPARE(e.message(), QStringLiteral("error"));
        return;
    }
    QFAIL("no error");
}

} // namespace

class TestCompress : public QObject
{
    Q_OBJECT

private slots:
    // A cleared record with default colours and a marked spare colour is compressed. It must read
    // back byte for byte, both through the reference zlib and through ExpandDocument.
    void savedEmptyDocument()
    {
        TDocumentRecord doc;
        ClearDocumentRecord(doc);
        doc.Colors = DefaultDocumentColors();
        doc.Colors[ciSpare] = 0x42;
        const QByteArray record = PackDocumentRecord(doc);
        const QByteArray file = CompressDocument(record);
        // Every document stream written here must begin with these two header bytes, and the other
        // tests check the same pair.
        QCOMPARE(file.left(2), QByteArray("\x78\x01"));
        // any zlib reads it back
        QCOMPARE(zlibExpand(file, 60000), record);

        const QByteArray back = ExpandDocument(file);
        // The record comes back at its full 52976 bytes. The format version sits at offset 52676,
        // a length byte of 3 followed by three characters, and the byte at 52687 is zero.
        QCOMPARE(back.size(), 52976);
        QCOMPARE(back.mid(52676, 4), QByteArray("\x03" "1.1"));
        QCOMPARE(back.at(52687), '\0');
        QCOMPARE(UnpackDocumentRecord(back).Colors, doc.Colors);
        QCOMPARE(back, record);
    }

    void expandedSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expected");
        // Contents between the older size and the record size come back as they are. A longer
        // content is cut, so 60000 bytes expand to the first 52976 of them.
        QTest::newRow("older form") << 52944 << 52944;
        QTest::newRow("between the forms") << 52950 << 52950;
        QTest::newRow("longer than a record") << 60000 << 52976;
    }

    void expandedSizes()
    {
        QFETCH(int, size);
        QFETCH(int, expected);
        QByteArray content(size, '\0');
        // `i * 7` fills the bytes with a varying pattern, so a cut at the wrong offset or a
        // shifted byte shows up in the comparison.
        for (int i = 0; i < size; ++i)
            content[i] = char(i * 7);
        const QByteArray back = ExpandDocument(CompressDocument(content));
        QCOMPARE(back, content.left(expected));
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        // A well-formed stream of a full-size record; the cut and damaged rows below are made from
        // it.
        const QByteArray good = CompressDocument(QByteArray(52976, 'a'));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not zlib") << QByteArray("PK\x03\x04 this is a zip file, not a document");
        QTest::newRow("gzip") << QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8);
        // One byte below the older form's 52944 bytes is a valid zlib stream whose content is too
        // short to be a document.
        QTest::newRow("too short when expanded") << CompressDocument(QByteArray(52943, 'a'));
        QTest::newRow("cut inside the record") << good.left(good.size() / 2);
        QByteArray badSum = good;
        // Inverting the last byte damages the stream's trailing checksum and leaves the deflate
        // data intact, so only the checksum check can catch it.
        badSum[badSum.size() - 1] = char(badSum[badSum.size() - 1] ^ 0xFF);
        QTest::newRow("wrong checksum") << badSum;
        QByteArray badData = CompressDocument(QByteArray(52976, 'a').replace(100, 100, QByteArray(100, 'b')));
        // Byte 4 lies inside the compressed data, past the two header bytes, so the damage is
        // found while inflating rather than by the header check.
        badData[4] = char(0xFF);
        QTest::newRow("damaged data") << badData;
    }

    void badFiles()
    {
        QFETCH(QByteArray, file);
        expectError(file);
    }

    void bombIsReadInConstantMemory()
    {
        // 256 MB of zeros in about 250 KB. Memory is bounded to 32 MB above
        // what the process uses now, so expanding the whole stream would
        // fail; reading only the record does not.
        const QByteArray bomb = zlibStream(qint64(256) << 20, '\0');
        // Zeros compress so well that 256 MB fit in under a megabyte of stream.
        QVERIFY(bomb.size() < 1 << 20);

        QByteArray back;
        bool ok = true;
        {
            // The bound holds only inside this scope. ok() fails the test if the limit could not
            // be set, and withinBound() checks that use stayed under it while expanding.
            TarvikTest::MemoryBound bound(rlim_t(32) << 20);
            QVERIFY(bound.ok());
            try {
                back = ExpandDocument(bomb);
            } catch (...) {
                ok = false;
            }
            QVERIFY(bound.withinBound());
        }
        QVERIFY(ok);
        // Only the record's length of zeros is expected back, not the 256 MB the stream holds.
        QCOMPARE(back, QByteArray(52976, '\0'));
    }
};

TARVIK_TEST_MAIN(TestCompress)
#include "test_compress.moc"
