/*
 * Builds the built-in text styles and carries them to and from the settings store, one group
 * "Preferences/Styles/n" per style. DefaultStyle gives the fixed values; ReadStyle starts from it
 * and replaces each value the store holds and can parse, falling back field by field. WriteStyle
 * hands all values as text to TVKRegistry, with positions formatted by StyleNumberText in the
 * user's number format. LoadStyles reads all eleven styles into the settings and builds the style
 * list; ResetStyles restores the defaults in memory only.
 */
#include "DefaultStyles.h"

#include "TVKRegistry.h"
#include "uResource.h"

#include <QLocale>
#include <QSettings>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

QString styleGroup(int n)
{
    return QStringLiteral("Preferences/Styles/%1").arg(n);
}

// The English names, for a string table that does not hold them.
const char *const EnglishStyleNames[] = {
    "CD Title", "CD Author", "CD Tracks", "CD Information", "Left Spine", "Right Spine", "Round Label",
};

float rightSpineX()
{
    // Taken from the fixed surface sizes of Defaults, so the right spine's default X does not
    // follow the user's own settings.
    const TCoverSettings s = TCoverSettings::Defaults();
    const float inner = s.BackWidth - s.RightSpineWidth;
    // The inner edge of the right spine on the back cover, moved 0.04 inches inward from it.
    return inner + 0.04f;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// X or Y as written by StyleNumberText, or in the C format of a settings file
// brought from another machine; -1 when it is no usable number.
float readPosition(const QVariant &v)
{
    if (!v.isValid())
        return -1.0f;
    const QString s = v.toString().trimmed();
    bool ok = false;
    // The user's locale first, since StyleNumberText writes in it (for example "0,02" with a comma
    // decimal); the C locale then reads "0.02" from a file made on another machine.
    double d = QLocale().toDouble(s, &ok);
    if (!ok)
        d = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(d))
        return -1.0f;
    // A finite value is still clamped to +-MaxRecordFloat, as record floats are.
    return SaneRecordFloat(static_cast<float>(d));
}

int readInt(const QSettings &s, const char *name, int fallback)
{
    bool ok = false;
    // Base 10 only: a missing value, "0x10" or "12.5" fails to parse and gives the fallback.
    const int v = s.value(QLatin1String(name)).toString().trimmed().toInt(&ok, 10);
    return ok ? v : fallback;
}

} // namespace

QString StyleName(int n)
{
    if (n < 0 || n > 6)
        return {};
    // Ids 1570, 1580, ... 1630 for styles 0 to 6; an empty table entry falls back to the English
    // name.
    const QString name = Str(1570 + 10 * n);
    return name.isEmpty() ? QString::fromLatin1(EnglishStyleNames[n]) : name;
}

TTextStyleRecord DefaultStyle(int n)
{
    TTextStyleRecord r;
    r.Name = StyleName(n);
    r.FontName = QStringLiteral("Arial");
    r.FontColor = clBlack;
    r.FontStyle = 0;
    r.Angle = 360;
    r.Transparent = true;
    r.BackColor = clWhite;
    r.X = -1;
    r.Y = -1;
    switch (n) {
    case 0: r.FontSize = 22; r.FontStyle = fbBold; break;
    case 1: r.FontSize = 20; r.FontStyle = fbBold; break;
    case 2: r.FontSize = 11; break;
    case 3: r.FontSize = 9; break;
    case 4: r.FontSize = 10; r.Angle = 90; r.X = 0.02f; r.Y = 0.02f; break;
    case 5: r.FontSize = 10; r.Angle = 270; r.X = rightSpineX(); r.Y = 0.02f; break;
    case 6: r.FontSize = 8; r.Angle = 0; r.X = 0; r.Y = 0; break;
    default:
        // spare styles: no name, so never listed or stored
        r.FontSize = 10;
        break;
    }
    return r;
}

TTextStyleRecord ReadStyle(int n)
{
    const TTextStyleRecord def = DefaultStyle(n);
    const std::unique_ptr<QSettings> store = TVKRegistry::OpenStore();
    if (!store)
        return def;
    QSettings &s = *store;
    s.beginGroup(styleGroup(n));
    // Without a Name value the whole group counts as absent and every default is kept, even when
    // other values are stored.
    if (!s.contains(QStringLiteral("Name")))
        return def;

    TTextStyleRecord r;
    // The stored Name is ignored, so the name follows the current string table.
    r.Name = def.Name;
    r.FontName = s.value(QStringLiteral("FontName")).toString().left(50);
    if (r.FontName.isEmpty())
        r.FontName = def.FontName;
    r.FontSize = readInt(s, "FontSize", def.FontSize);
    // a size of no points is no size: the style's own takes its place, as a
    // text element's does (ElementRecords)
    if (r.FontSize <= 0)
        r.FontSize = def.FontSize;
    r.FontSize = std::min(r.FontSize, MaxStyleFontSize);
    r.FontColor = readInt(s, "FontColor", def.FontColor);
    auto flag = [&s](const char *name) { return s.value(QLatin1String(name)).toString() == QLatin1String("True"); };
    r.FontStyle = (flag("FontBold") ? fbBold : 0) | (flag("FontItalic") ? fbItalic : 0)
                  | (flag("FontUnderline") ? fbUnderline : 0) | (flag("FontStrikeout") ? fbStrikeout : 0);
    r.Angle = readInt(s, "Angle", def.Angle);
    // Unlike the other values, a missing Transparent reads as false, not the default true, because
    // flag accepts only "True" exactly.
    r.Transparent = flag("Transparent");
    r.BackColor = readInt(s, "BackColor", def.BackColor);
    // An absent or unparsable position gives -1, not the default's position.
    r.X = readPosition(s.value(QStringLiteral("X")));
    r.Y = readPosition(s.value(QStringLiteral("Y")));
    return r;
}

void WriteStyle(int n, const TTextStyleRecord &style)
{
    float x = style.X;
    float y = style.Y;
    // When a spine's X is -1, Y is replaced too, even if it was set.
    if (n == stLeftSpine && x == -1.0f) {
        x = 0.02f;
        y = 0.02f;
    } else if (n == stRightSpine && x == -1.0f) {
        x = rightSpineX();
        y = 0.02f;
    }
    QMap<QString, QVariant> s;
    s.insert(QStringLiteral("Name"), style.Name);
    s.insert(QStringLiteral("FontName"), style.FontName);
    s.insert(QStringLiteral("FontSize"), QString::number(style.FontSize));
    s.insert(QStringLiteral("FontColor"), QString::number(style.FontColor));
    s.insert(QStringLiteral("FontBold"), boolText(style.FontStyle & fbBold));
    s.insert(QStringLiteral("FontItalic"), boolText(style.FontStyle & fbItalic));
    s.insert(QStringLiteral("FontUnderline"), boolText(style.FontStyle & fbUnderline));
    s.insert(QStringLiteral("FontStrikeout"), boolText(style.FontStyle & fbStrikeout));
    s.insert(QStringLiteral("Angle"), QString::number(style.Angle));
    s.insert(QStringLiteral("Transparent"), boolText(style.Transparent));
    s.insert(QStringLiteral("BackColor"), QString::number(style.BackColor));
    s.insert(QStringLiteral("X"), StyleNumberText(x));
    s.insert(QStringLiteral("Y"), StyleNumberText(y));
    TVKRegistry::WriteValues(styleGroup(n), s);
}

void ResetStyles(TCoverSettings &settings)
{
    for (int n = 0; n < StyleCount; ++n)
        settings.Styles[n] = DefaultStyle(n);
}

QStringList LoadStyles(TCoverSettings &settings)
{
    for (int n = 0; n < StyleCount; ++n)
        settings.Styles[n] = ReadStyle(n);
    QStringList names{QString()};
    // Styles 0 to 6 always get a name (from the table or the English fallback), so the list has an
    // empty entry plus seven names.
    for (int n = 0; n < StyleCount && !settings.Styles[n].Name.isEmpty(); ++n)
        names.append(settings.Styles[n].Name);
    return names;
}

QString StyleNumberText(float value)
{
    // The shortest decimal form of the float tells how many significant
    // digits the user's format needs.
    char buf[64];
    // Without a precision, to_chars writes the shortest form that reads back as the same float:
    // 0.02f gives "0.02".
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    int digits = 0;
    bool leading = true;
    for (const char *p = buf; p != res.ptr; ++p) {
        if (*p == 'e' || *p == 'E')
            break;
        if (*p < '0' || *p > '9')
            continue;
        // Leading zeros are not significant: "0.02" counts 2 digits, and 'g' with precision 2
        // prints 0.02 again; 0 counts none and is printed with one digit.
        if (leading && *p == '0')
            continue;
        leading = false;
        ++digits;
    }
    QLocale loc;
    // No thousands separator, so a large position such as 1234.5 is written as plain digits.
    loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
    return loc.toString(static_cast<double>(value), 'g', std::max(digits, 1));
}
