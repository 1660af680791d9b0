#pragma once
// The UTF-8 extension block: the texts, font names and picture paths of the
// used slots, whole. The record keeps its single-byte strings in a code page
// (a character the code page lacks becomes '?', a path is cut at 255 bytes)
// so that everything that reads the record reads it as before; the block
// travels after the record, where readers of the record do not look (inside
// a document's compressed stream; beside the clipboard's fixed block), and
// this program takes the full strings back from it.
//
// Layout, numbers little-endian:
//    0   4  "TVKu"
//    4   2  version: 1, or 2 when a text has several lines or a layout, or 3
//           when a text follows the disc's rim
//    6   4  payload length n
//   10   4  CRC-32 of the payload
//   14   n  payload: the code page (2 bytes) the record's strings were
//           written in, then entries of kind (1 byte: 1 text slot, 2 image
//           slot), slot (1 byte), data length m (2 bytes) and m data bytes:
//             text:  text, font name; in versions 2 and 3 then the
//                    text's layout (TTextBlock, TTextCurve) as tagged
//                    fields: tag (1 byte), length (2 bytes), data:
//                      1 alignment (1 byte), 2 line spacing (float),
//                      3 box width and height in inches (2 floats),
//                      4 shrink to fit (1 byte),
//                      5 curve: kind (1 byte), turn in degrees and
//                        distance from the centre in inches (2 floats)
//                        (version 3 only)
//             image: picture path
//           each string a length (2 bytes) and that many bytes of UTF-8,
//           floats 32-bit IEEE.
// A reader skips entries of a kind and fields of a tag it does not know.
// The lowest version that holds the texts is written, so older copies of
// the program keep reading such files whole; a copy that does not know a
// block's version shows its texts by their record line, straight.
//
// The block is read as hostile input: every length is checked against what
// is there and against the bounds below before anything is taken.

#include "CDDataTypes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

namespace DocumentExtension {

// The largest block, header included: above what 101 texts of
// MaxBlockTextChars and 51 paths at their bounds need (about 5 MB).
constexpr qsizetype MaxBlockBytes = qsizetype(8) << 20;
// A text and a font name hold at most as many UTF-16 units as an element
// holds (one line: 255; several: MaxBlockTextChars); a path at most the
// bytes of the longest path the system opens.
constexpr int MaxTextChars = 255;
constexpr int MaxFontNameChars = 50;
constexpr int MaxPathBytes = 4096;

using TTexts = std::array<TTextElementRecord, TextSlotCount>;
using TImages = std::array<TImageElementRecord, ImageSlotCount>;

// The block for every used slot (a text slot with a text, an image slot
// with a path); the strings cut to the bounds above. `codePage` is the one
// the record's strings are written in.
QByteArray PackExtensionBlock(const TTexts &texts, const TImages &images, int codePage = CurrentCodePage());

// Takes the full strings back into the records read from the same place.
// A slot takes its entry only when the entry is whole, within the bounds,
// valid UTF-8, and matches the slot: the slot is used and its record
// strings are the code-page form of the entry's (the block's code page
// written, `codePage` read). Everything else is ignored: no block, another
// version, a damaged or cut block (a slot then keeps its record strings),
// an entry that does not match. Returns how many slots took an entry.
int ApplyExtensionBlock(TTexts &texts, TImages &images, QByteArrayView block, int codePage = CurrentCodePage());

} // namespace DocumentExtension
