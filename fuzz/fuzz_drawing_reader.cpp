// Bytes as a drawing (SVG, or gzip-compressed SVGZ): the text never expands
// beyond its bound, and the check for references to other files copes with
// anything. Every other input has a gzip header put in front, so that the
// expansion is reached with any data.

#include "FuzzCheck.h"
#include "PictureLimits.h"

#include <QByteArray>

#include <cstdint>

namespace {

void checkDrawing(const QByteArray &bytes)
{
    QByteArray text = bytes;
    if (ExpandVectorText(text))
        check(text.size() <= MaxVectorTextBytes, "drawing expanded beyond its bound");
    RefersToOtherFiles(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray copy(reinterpret_cast<const char *>(data), qsizetype(size));
    checkDrawing((size & 1) ? QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + copy : copy);
    return 0;
}
