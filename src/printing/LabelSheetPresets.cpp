/*
 * Turns label template XML into CD label sheet presets in two stages. ReadTemplates walks a file
 * with a streaming reader and collects raw TTemplate records: names, disc radius and hole, an
 * optional box, and layouts. A record is marked Bad when a length or count cannot be used. Presets
 * then resolves equiv references by brand and part and hands each record to Preset, which checks
 * diameters and positions and flattens the layouts into label corners. ReadLabelSheetPresets
 * gathers the templates of all files before resolving, so an equivalent may point into another
 * file, then sorts by name and keeps each name once.
 */
#include "LabelSheetPresets.h"

#include "TVKRegistry.h"
#include "uPrintRoundLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A template file is a few hundred kilobytes; anything far larger is not one.
constexpr qint64 MaxTemplateFileSize = 8 * 1024 * 1024;
// No real sheet has more labels in a row or a column.
constexpr int MaxLayoutCount = 1000;

// A length with its unit, in inches; none for a malformed one.
std::optional<double> Length(QStringView text)
{
    // Units are matched only at the end of the text. "25.4mm" gives 25.4 / 25.4 = 1 inch, and a
    // bare "36" gives 36 / 72 = 0.5 inch. Negative values pass here; Preset rejects them later.
    text = text.trimmed();
    static const struct {
        const char *Unit;
        double PerInch;
    } units[] = {{"pt", 72.0}, {"in", 1.0}, {"mm", 25.4}, {"cm", 2.54}, {"pc", 6.0}};
    double perInch = 72.0; // a bare number is in points
    for (const auto &u : units) {
        if (text.endsWith(QLatin1String(u.Unit))) {
            // Every unit in the table is two letters long, so two characters are removed; the trim
            // that follows allows "12 mm".
            text.chop(2);
            perInch = u.PerInch;
            break;
        }
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A text that parses to infinity or NaN is refused like a malformed one.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value / perInch;
}

struct TLayout {
    int Nx = 0, Ny = 0;
    double X0 = 0, Y0 = 0, Dx = 0, Dy = 0;
};

struct TTemplate {
    QString Brand, Part, Equiv, Description, Paper;
    bool HasCd = false;
    bool Bad = false;
    double Radius = 0, Hole = 0, Width = 0, Height = 0; // Width/Height 0: not clipped
    QList<TLayout> Layouts;
};

std::optional<double> LengthAttr(const QXmlStreamAttributes &a, const char *name, bool required, bool *bad)
{
    // A missing required length marks the template bad, while a missing optional one is simply
    // none. A length that is present but malformed marks it bad even when optional.
    if (!a.hasAttribute(QLatin1String(name))) {
        if (required)
            *bad = true;
        return std::nullopt;
    }
    const std::optional<double> v = Length(a.value(QLatin1String(name)));
    if (!v)
        *bad = true;
    return v;
}

void ReadLayout(const QXmlStreamAttributes &a, TTemplate &t)
{
    TLayout l;
    bool ok1 = false, ok2 = false;
    l.Nx = a.value(QLatin1String("nx")).toInt(&ok1);
    l.Ny = a.value(QLatin1String("ny")).toInt(&ok2);
    // A count that does not parse, or lies outside 1 to MaxLayoutCount, marks the whole template
    // bad rather than dropping only this layout.
    if (!ok1 || !ok2 || l.Nx < 1 || l.Ny < 1 || l.Nx > MaxLayoutCount || l.Ny > MaxLayoutCount) {
        t.Bad = true;
        return;
    }
    l.X0 = LengthAttr(a, "x0", true, &t.Bad).value_or(0);
    l.Y0 = LengthAttr(a, "y0", true, &t.Bad).value_or(0);
    // dx and dy may be left out; 0 suits a layout of a single column or row.
    l.Dx = LengthAttr(a, "dx", false, &t.Bad).value_or(0);
    l.Dy = LengthAttr(a, "dy", false, &t.Bad).value_or(0);
    t.Layouts << l;
}

// The paper names of template files.
const struct {
    const char *Name;
    QPageSize::PageSizeId Id;
} PaperNames[] = {
    {"A3", QPageSize::A3},       {"A4", QPageSize::A4},         {"A5", QPageSize::A5},
    {"A6", QPageSize::A6},       {"B5", QPageSize::B5},         {"US-Letter", QPageSize::Letter},
    {"US-Legal", QPageSize::Legal}, {"US-Executive", QPageSize::Executive},
};

std::optional<TLabelSheetPreset> Preset(const TTemplate &t)
{
    // A template with no Label-cd, a bad value or no layout gives no preset.
    if (!t.HasCd || t.Bad || t.Layouts.isEmpty())
        return std::nullopt;
    TLabelSheetPreset p;
    // simplified() collapses and trims the spaces, so an empty brand leaves just the part.
    p.Name = (t.Brand + QLatin1Char(' ') + t.Part).simplified();
    p.Description = t.Description.simplified();
    p.Paper = t.Paper;
    const double D = 2 * t.Radius, d = 2 * t.Hole;
    const double cm = 1 / 2.54;
    // A disc outside the allowed range (the centimetre limits turned into inches), or a hole that
    // is negative or not smaller than the disc, rejects the sheet. The negated tests also refuse
    // NaN.
    if (!(D >= MinLabelDiameterCm * cm && D <= MaxLabelDiameterCm * cm) || !(d >= 0 && d < D))
        return std::nullopt;
    p.OuterDiameter = float(D);
    p.InnerDiameter = float(d);
    // A clipped label (a business-card disc) is a w x h box around the disc.
    const double inX = t.Width > 0 ? (t.Width - D) / 2 : 0;
    const double inY = t.Height > 0 ? (t.Height - D) / 2 : 0;
    for (const TLayout &l : t.Layouts) {
        // Labels are taken layout by layout, row by row, until MaxLabelsPerPage is reached. With
        // two layouts of one column and two rows, and room for three labels, both labels of the
        // first layout and the top one of the second are kept.
        for (int iy = 0; iy < l.Ny && p.LabelsPerPage < MaxLabelsPerPage; ++iy) {
            for (int ix = 0; ix < l.Nx && p.LabelsPerPage < MaxLabelsPerPage; ++ix) {
                const double x = l.X0 + ix * l.Dx + inX, y = l.Y0 + iy * l.Dy + inY;
                // One stored position off the sheet rejects the whole preset, not just that label;
                // positions beyond the cap are never checked.
                if (!(x >= 0 && x <= TVKRegistry::MaxSheetInches && y >= 0 && y <= TVKRegistry::MaxSheetInches))
                    return std::nullopt;
                p.XMargin[size_t(p.LabelsPerPage)] = float(x);
                p.YMargin[size_t(p.LabelsPerPage)] = float(y);
                ++p.LabelsPerPage;
            }
        }
    }
    return p;
}

// The templates of one file, in file order; empty with *error for a file
// to skip.
QList<TTemplate> ReadTemplates(QIODevice &file, QString *error)
{
    QList<TTemplate> out;
    QXmlStreamReader xml(&file);
    // The root element must be Glabels-templates. The reader's own error is reported when the file
    // is not XML at all.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Glabels-templates")) {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("not a label template file");
        return {};
    }
    // `current` points into `out` and is set again right after each append, which may move the
    // list's elements.
    TTemplate *current = nullptr;
    bool inCd = false;
    // The root counts as depth 1. Templates are read only at depth 2, their Label-cd at 3 and its
    // Layouts at 4, so elements anywhere else are passed over.
    int depth = 1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = xml.name();
            const QXmlStreamAttributes a = xml.attributes();
            if (depth == 2 && name == QLatin1String("Template")) {
                out.append(TTemplate());
                current = &out.last();
                current->Brand = a.value(QLatin1String("brand")).toString();
                current->Part = a.value(QLatin1String("part")).toString();
                // Files of the older format name a template in one piece.
                if (current->Brand.isEmpty() && current->Part.isEmpty())
                    current->Part = a.value(QLatin1String("name")).toString();
                current->Equiv = a.value(QLatin1String("equiv")).toString();
                current->Paper = a.value(QLatin1String("size")).toString();
                current->Description = a.hasAttribute(QLatin1String("_description"))
                    ? a.value(QLatin1String("_description")).toString()
                    : a.value(QLatin1String("description")).toString();
            } else if (current && depth == 3 && name == QLatin1String("Label-cd") && !current->HasCd) {
                current->HasCd = true;
                inCd = true;
                current->Radius = LengthAttr(a, "radius", true, &current->Bad).value_or(0);
                current->Hole = LengthAttr(a, "hole", true, &current->Bad).value_or(0);
                // Width and height are optional; 0 means the label is not clipped to a box.
                current->Width = LengthAttr(a, "w", false, &current->Bad).value_or(0);
                current->Height = LengthAttr(a, "h", false, &current->Bad).value_or(0);
            } else if (current && inCd && depth == 4 && name == QLatin1String("Layout")) {
                ReadLayout(a, *current);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The end of any depth-3 element clears inCd, which was only set inside a Label-cd.
            if (depth == 3)
                inCd = false;
            if (depth == 2)
                current = nullptr;
            --depth;
        }
    }
    // A well-formedness error anywhere, even after complete templates, discards every template of
    // the file.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return {};
    }
    return out;
}

QList<TTemplate> ReadTemplateFile(const QString &path)
{
    const QFileInfo info(path);
    // Anything that is not a regular file, or is larger than MaxTemplateFileSize, is skipped
    // before opening. Read errors are dropped here.
    if (!info.isFile() || info.size() > MaxTemplateFileSize)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadTemplates(file, nullptr);
}

// The presets of `templates`, equivalents resolved among them.
QList<TLabelSheetPreset> Presets(const QList<TTemplate> &templates)
{
    // Only templates without equiv are entered, so an equivalent of an equivalent finds nothing
    // and is dropped. For a repeated brand and part, the later template replaces the earlier one.
    // The newline keeps brand "A B" with part "C" apart from brand "A" with part "B C".
    QHash<QString, const TTemplate *> byPart; // brand + '\n' + part
    for (const TTemplate &t : templates)
        if (t.Equiv.isEmpty())
            byPart.insert(t.Brand + QLatin1Char('\n') + t.Part, &t);
    QList<TLabelSheetPreset> out;
    for (const TTemplate &t : templates) {
        const TTemplate *sheet = &t;
        if (!t.Equiv.isEmpty()) {
            // The sheet is looked up under the equivalent's own brand.
            sheet = byPart.value(t.Brand + QLatin1Char('\n') + t.Equiv);
            if (!sheet)
                continue;
        }
        std::optional<TLabelSheetPreset> p = Preset(*sheet);
        if (!p)
            continue;
        // An equivalent takes the sheet's geometry and paper, but keeps its own name and its own
        // description unless that is empty.
        if (sheet != &t) {
            p->Name = (t.Brand + QLatin1Char(' ') + t.Part).simplified();
            if (!t.Description.isEmpty())
                p->Description = t.Description.simplified();
        }
        out << *p;
    }
    return out;
}

} // namespace

std::array<float, 3> TLabelSheetPreset::XMarginFor(float diameter) const
{
    // Every entry of the array is shifted, including those past LabelsPerPage.
    std::array<float, 3> m = XMargin;
    for (float &x : m)
        x = std::max(0.0f, x + (OuterDiameter - diameter) / 2);
    return m;
}

std::array<float, 3> TLabelSheetPreset::YMarginFor(float diameter) const
{
    std::array<float, 3> m = YMargin;
    for (float &y : m)
        y = std::max(0.0f, y + (OuterDiameter - diameter) / 2);
    return m;
}

std::optional<QPageSize> TLabelSheetPreset::PaperSize() const
{
    // The name is matched regardless of case, so "a4" finds A4.
    for (const auto &p : PaperNames)
        if (Paper.compare(QLatin1String(p.Name), Qt::CaseInsensitive) == 0)
            return QPageSize(p.Id);
    return std::nullopt;
}

QString TLabelSheetPreset::PaperName() const
{
    const std::optional<QPageSize> paper = PaperSize();
    return paper ? PaperDisplayName(*paper) : Paper;
}

QString PaperDisplayName(const QPageSize &paper)
{
    // isEquivalentTo compares sizes, so any page of A4's size is called "A4". The hyphen becomes a
    // space: "US-Letter" gives "US Letter".
    for (const auto &p : PaperNames)
        if (paper.isEquivalentTo(QPageSize(p.Id)))
            return QString::fromLatin1(p.Name).replace(QLatin1Char('-'), QLatin1Char(' '));
    const QSizeF in = paper.size(QPageSize::Inch);
    // A 5 × 7 in page gives "5.00 × 7.00 in".
    return QStringLiteral("%1 \u00d7 %2 in").arg(in.width(), 0, 'f', 2).arg(in.height(), 0, 'f', 2);
}

QList<TLabelSheetPreset> ReadLabelTemplates(QIODevice &file, QString *error)
{
    // Here equivalents are resolved only among the templates of this one file.
    return Presets(ReadTemplates(file, error));
}

QList<TLabelSheetPreset> ReadLabelSheetPresets(const QStringList &files)
{
    QList<TTemplate> templates;
    for (const QString &path : files)
        templates << ReadTemplateFile(path);
    QList<TLabelSheetPreset> presets = Presets(templates);
    // The sort is stable, so among equal names the preset of the earlier file in `files` comes
    // first, and unique keeps it.
    std::stable_sort(presets.begin(), presets.end(), [](const TLabelSheetPreset &a, const TLabelSheetPreset &b) {
        return QString::localeAwareCompare(a.Name, b.Name) < 0;
    });
    // The same sheet installed twice (both designers' data) is listed once.
    presets.erase(std::unique(presets.begin(), presets.end(),
                              [](const TLabelSheetPreset &a, const TLabelSheetPreset &b) { return a.Name == b.Name; }),
                  presets.end());
    return presets;
}

QStringList LabelTemplateFiles()
{
    QStringList files;
    // The first folder's files are listed first, so its preset wins when both folders hold a sheet
    // of the same name.
    for (const char *folder : {"libglabels-3.0/templates", "glabels-qt/templates"}) {
        const QStringList dirs = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QLatin1String(folder),
                                                           QStandardPaths::LocateDirectory);
        for (const QString &dir : dirs) {
            const QFileInfoList entries =
                QDir(dir).entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable, QDir::Name);
            for (const QFileInfo &f : entries)
                files << f.filePath();
        }
    }
    return files;
}
