#include "services/artifact_panel/xlsx_reader.h"

#include "services/artifact_panel/artifact_error.h"
#include "utils/runtime_library.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <cmath>
#include <optional>
#include <QMap>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <zip.h>

namespace {
// The largest sheet a workbook can describe: 16,384 columns by 1,048,576 rows.
constexpr int kMaxColumn = 16383;
constexpr int kMaxRow = 1048575;

[[noreturn]] void fail(const QString& message) { throw ArtifactError(message); }

#define APP_ZIP_FUNCTIONS(X)    \
    X(zip_error_init)           \
    X(zip_error_fini)           \
    X(zip_error_strerror)       \
    X(zip_source_buffer_create) \
    X(zip_source_free)          \
    X(zip_open_from_source)     \
    X(zip_discard)              \
    X(zip_strerror)             \
    X(zip_name_locate)          \
    X(zip_fopen_index)          \
    X(zip_fread)                \
    X(zip_fclose)

// libzip's functions, from the library opened with the first workbook (never at start-up: it
// brings a cryptography library the size of the rest of the start-up's libraries).
struct Zip {
#define APP_ZIP_DECLARE(name) decltype(&::name) name = nullptr;
    APP_ZIP_FUNCTIONS(APP_ZIP_DECLARE)
#undef APP_ZIP_DECLARE
};

// The library's functions; throws the opening error where libzip or one of them is missing.
const Zip& zipLibrary()
{
    static RuntimeLibrary library({QStringLiteral("libzip.so.4"), QStringLiteral("libzip.so.5"), QStringLiteral("zip.dll"),
                                   QStringLiteral("libzip.dll"), QStringLiteral("libzip-5.dll"), QStringLiteral("libzip.5.dylib"),
                                   QStringLiteral("libzip.4.dylib")});
    static const Zip api = [] {
        Zip z;
#define APP_ZIP_RESOLVE(name) library.resolve(z.name, #name);
        APP_ZIP_FUNCTIONS(APP_ZIP_RESOLVE)
#undef APP_ZIP_RESOLVE
        return z;
    }();
    if (!library.errorString().isEmpty())
        fail(QStringLiteral("This spreadsheet could not be opened: the zip library is not available (") + library.errorString() +
             QLatin1Char(')'));
    return api;
}

class Archive {
public:
    Archive(const QByteArray& bytes, const Xlsx::Limits& limits) : _z(zipLibrary()), _limits(limits)
    {
        zip_error_t error;
        _z.zip_error_init(&error);
        zip_source_t* source = _z.zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (source)
            _zip = _z.zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!_zip) {
            if (source)
                _z.zip_source_free(source);
            const QString why = QString::fromUtf8(_z.zip_error_strerror(&error));
            _z.zip_error_fini(&error);
            fail(QStringLiteral("This spreadsheet could not be opened: ") + why);
        }
        _z.zip_error_fini(&error);
    }
    ~Archive()
    {
        if (_zip)
            _z.zip_discard(_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The entry's text (strict UTF-8), or none when there is no such entry.
    std::optional<QString> text(const QString& name)
    {
        const QByteArray utf8Name = name.toUtf8();
        const zip_int64_t index = _z.zip_name_locate(_zip, utf8Name.constData(), 0);
        if (index < 0)
            return std::nullopt;
        zip_file_t* file = _z.zip_fopen_index(_zip, zip_uint64_t(index), 0);
        if (!file)
            fail(QStringLiteral("This spreadsheet is damaged: ") + QString::fromUtf8(_z.zip_strerror(_zip)));
        // The sizes in the archive's headers are not trusted: reading stops at the cap.
        QByteArray data;
        char chunk[64 * 1024];
        while (true) {
            const zip_int64_t n = _z.zip_fread(file, chunk, sizeof chunk);
            if (n < 0) {
                _z.zip_fclose(file);
                fail(QStringLiteral("This spreadsheet is damaged: ") + name + QStringLiteral(" cannot be read."));
            }
            if (n == 0)
                break;
            data.append(chunk, qsizetype(n));
            _total += n;
            if (data.size() > _limits.maxPartBytes || _total > _limits.maxTotalBytes) {
                _z.zip_fclose(file);
                fail(QStringLiteral("This spreadsheet is too large to open (more than %1 MB of data).")
                         .arg((data.size() > _limits.maxPartBytes ? _limits.maxPartBytes : _limits.maxTotalBytes) /
                              (1024 * 1024)));
            }
        }
        _z.zip_fclose(file);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = decoder(data);
        if (decoder.hasError())
            fail(QStringLiteral("This spreadsheet is damaged: ") + name + QStringLiteral(" is not valid UTF-8."));
        return decoded;
    }

private:
    const Zip& _z;
    zip_t* _zip = nullptr;
    Xlsx::Limits _limits;
    qint64 _total = 0;
};

void checkXml(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        fail(QStringLiteral("This spreadsheet is damaged: ") + part + QStringLiteral(" (") + xml.errorString() +
             QLatin1Char(')'));
}

// Element and attribute names are matched by their local name, whatever prefix the writer chose.
QString attribute(const QXmlStreamReader& xml, QLatin1String localName)
{
    for (const auto& a : xml.attributes())
        if (a.name() == localName)
            return a.value().toString();
    return {};
}

struct SheetRef {
    QString name;
    QString relationshipId;
};

// The workbook's sheets, and whether its serial dates count from 1904 (its "date1904" property)
// rather than from 1900.
QList<SheetRef> sheetRefs(Archive& archive, bool& date1904)
{
    date1904 = false;
    const auto text = archive.text(QStringLiteral("xl/workbook.xml"));
    if (!text)
        return {};
    QList<SheetRef> refs;
    QXmlStreamReader xml(*text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("workbookPr")) {
            const QString flag = attribute(xml, QLatin1String("date1904")).trimmed();
            date1904 = flag == QLatin1String("1") || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        }
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            SheetRef ref{attribute(xml, QLatin1String("name")), attribute(xml, QLatin1String("id"))};
            if (!ref.name.isEmpty() && !ref.relationshipId.isEmpty())
                refs << ref;
        }
    }
    checkXml(xml, QStringLiteral("xl/workbook.xml"));
    return refs;
}

QHash<QString, QString> relationships(Archive& archive)
{
    const auto text = archive.text(QStringLiteral("xl/_rels/workbook.xml.rels"));
    QHash<QString, QString> out;
    if (!text)
        return out;
    QXmlStreamReader xml(*text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const QString id = attribute(xml, QLatin1String("Id"));
            const QString target = attribute(xml, QLatin1String("Target"));
            if (!id.isEmpty() && !target.isEmpty())
                out.insert(id, target);
        }
    }
    checkXml(xml, QStringLiteral("xl/_rels/workbook.xml.rels"));
    return out;
}

// The text of every "t" inside the current element, in document order, leaving out phonetic
// runs ("rPh") and their properties: a reading guide is not part of the value.
QString runText(QXmlStreamReader& xml)
{
    QString out;
    int depth = 1;
    int skipDepth = 0;  // >0 while inside a phonetic run
    bool inText = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (!skipDepth && (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr")))
                skipDepth = depth;
            inText = !skipDepth && xml.name() == QLatin1String("t");
        } else if (xml.isEndElement()) {
            if (skipDepth == depth)
                skipDepth = 0;
            --depth;
            inText = false;
        } else if (xml.isCharacters() && inText) {
            out += xml.text();
        }
    }
    return out;
}

QStringList sharedStrings(Archive& archive)
{
    const auto text = archive.text(QStringLiteral("xl/sharedStrings.xml"));
    QStringList out;
    if (!text)
        return out;
    QXmlStreamReader xml(*text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            out << runText(xml);
    }
    checkXml(xml, QStringLiteral("xl/sharedStrings.xml"));
    return out;
}

// What a cell style makes of a number: the number itself, or a date, a time or both.
enum class NumberKind { number, date, time, dateTime };
using StyleKinds = QList<NumberKind>;  // by cell style index ("s")

// A number format code's kind: the letters of dates (d, y, and m without h or s) and of times
// (h, s), outside quoted text, bracketed parts (colours, elapsed times' counts) and escapes.
NumberKind kindOfFormatCode(const QString& code)
{
    bool date = false, time = false, month = false;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            ++bracket;
        } else if (c == QLatin1Char(']')) {
            bracket = std::max(0, bracket - 1);
        } else if (bracket == 0) {
            const QChar l = c.toLower();
            if (l == QLatin1Char('d') || l == QLatin1Char('y'))
                date = true;
            else if (l == QLatin1Char('h') || l == QLatin1Char('s'))
                time = true;
            else if (l == QLatin1Char('m'))
                month = true;
        }
    }
    if (month && !time)
        date = true;
    return date && time ? NumberKind::dateTime : date ? NumberKind::date : time ? NumberKind::time : NumberKind::number;
}

NumberKind kindOfBuiltInFormat(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 50 && id <= 58))
        return NumberKind::date;
    if (id == 22)
        return NumberKind::dateTime;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || (id >= 32 && id <= 35))
        return NumberKind::time;
    return NumberKind::number;
}

// The kind of every cell style of the workbook, from its styles part (none: all numbers).
StyleKinds styleKinds(Archive& archive)
{
    const auto text = archive.text(QStringLiteral("xl/styles.xml"));
    StyleKinds kinds;
    if (!text)
        return kinds;
    QHash<int, NumberKind> custom;
    QXmlStreamReader xml(*text);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                bool ok = false;
                const int id = attribute(xml, QLatin1String("numFmtId")).toInt(&ok);
                if (ok)
                    custom.insert(id, kindOfFormatCode(attribute(xml, QLatin1String("formatCode"))));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                bool ok = false;
                const int id = attribute(xml, QLatin1String("numFmtId")).toInt(&ok);
                kinds << (!ok ? NumberKind::number : custom.contains(id) ? custom.value(id) : kindOfBuiltInFormat(id));
                xml.skipCurrentElement();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    checkXml(xml, QStringLiteral("xl/styles.xml"));
    return kinds;
}

// A serial day number as the date or time it stands for, in the workbook's date system; none
// outside the years a sheet can hold.
std::optional<QString> serialAsText(const QString& value, NumberKind kind, bool date1904)
{
    bool ok = false;
    const double serial = value.trimmed().toDouble(&ok);
    // The 1904 system's last day is 1462 serials earlier: both end on 9999-12-31.
    if (!ok || !std::isfinite(serial) || serial < 0 || serial >= (date1904 ? 2957004 : 2958466))
        return std::nullopt;
    const qint64 days = qint64(std::floor(serial));
    qint64 seconds = qint64(std::llround((serial - double(days)) * 86400.0));
    qint64 dayShift = 0;
    if (seconds >= 86400) {
        seconds -= 86400;
        dayShift = 1;
    }
    // In the 1904 system day 0 is 1904-01-01. In the 1900 system day 0 is 1899-12-30 for serials
    // from 61 on (it counts a 29 February 1900 that never was); below that the count starts a day
    // later.
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, days + dayShift < 61 ? 31 : 30);
    const QDate date = epoch.addDays(days + dayShift);
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    const QString timeText = time.toString(time.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    switch (kind) {
    case NumberKind::date: return date.toString(QStringLiteral("yyyy-MM-dd"));
    case NumberKind::time: return timeText;
    case NumberKind::dateTime: return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + timeText;
    case NumberKind::number: break;
    }
    return std::nullopt;
}

// Reads the rest of a cell element: its value by type.
QString cellValue(QXmlStreamReader& xml, const QString& type, const QStringList& shared)
{
    QString value;
    bool haveValue = false;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (depth == 1 && type == QLatin1String("inlineStr") && xml.name() == QLatin1String("is") && !haveValue) {
                value = runText(xml);
                haveValue = true;
                continue;  // runText consumed the element's end
            }
            if (depth == 1 && type != QLatin1String("inlineStr") && xml.name() == QLatin1String("v") && !haveValue) {
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                haveValue = true;
                continue;
            }
            ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    if (!haveValue || type == QLatin1String("inlineStr"))
        return value;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = value.trimmed().toInt(&ok);
        return ok && i >= 0 && i < shared.size() ? shared[i] : QString();
    }
    if (type == QLatin1String("b"))
        return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return value;
}

// `cellsBefore` counts the cells of the sheets read before this one: the cap is on the workbook,
// or a workbook listing one compact far-reaching sheet many times would fill memory a sheet at a
// time. Adds this sheet's cells to it.
Xlsx::Rows parseSheet(const QString& text, const QStringList& shared, const StyleKinds& styles, bool date1904,
                      const QString& part, const Xlsx::Limits& limits, qint64& cellsBefore)
{
    QXmlStreamReader xml(text);
    // Find sheetData.
    bool found = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheetData")) {
            found = true;
            break;
        }
    }
    checkXml(xml, part);
    if (!found)
        return {};

    QMap<int, QMap<int, QString>> stored;
    int highestRow = -1;
    int highestColumn = -1;
    int nextRow = 0;  // a row without "r" follows the one before it
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("sheetData"))
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() != QLatin1String("row")) {
            xml.skipCurrentElement();
            continue;
        }
        bool ok = false;
        const int r = attribute(xml, QLatin1String("r")).toInt(&ok);
        const int rowIndex = ok && r >= 1 ? r - 1 : nextRow;
        if (rowIndex > kMaxRow)
            fail(QStringLiteral("This spreadsheet is damaged: a row lies beyond the last row a sheet can have."));
        nextRow = rowIndex + 1;
        QMap<int, QString> cells;
        int nextColumn = 0;  // a cell without "r" follows the one before it
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("row"))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            const QString reference = attribute(xml, QLatin1String("r"));
            int column = reference.isEmpty() ? nextColumn : Xlsx::columnRefToIndex(reference);
            const QString type = attribute(xml, QLatin1String("t"));
            bool styled = false;
            const int style = attribute(xml, QLatin1String("s")).toInt(&styled);
            QString value = cellValue(xml, type, shared);
            // A number in a date or time style shows as that date or time.
            if (styled && style >= 0 && style < styles.size() && styles[style] != NumberKind::number &&
                (type.isEmpty() || type == QLatin1String("n")))
                if (auto shown = serialAsText(value, styles[style], date1904))
                    value = *shown;
            if (column < 0)
                continue;
            if (column > kMaxColumn)
                fail(QStringLiteral("This spreadsheet is damaged: a cell lies beyond the last column a sheet can have."));
            nextColumn = column + 1;
            highestColumn = std::max(highestColumn, column);
            if (!value.isEmpty())
                cells.insert(column, value);
        }
        if (!cells.isEmpty()) {
            stored.insert(rowIndex, cells);
            highestRow = std::max(highestRow, rowIndex);
        }
    }
    checkXml(xml, part);
    if (stored.isEmpty() || highestColumn < 0)
        return {};
    const qint64 cellCount = qint64(highestRow + 1) * qint64(highestColumn + 1);
    if (cellCount > limits.maxCells)
        fail(QStringLiteral("This sheet is too large to show: it spans %1 rows by %2 columns.")
                 .arg(highestRow + 1)
                 .arg(highestColumn + 1));
    if (cellsBefore + cellCount > limits.maxCells)
        fail(QStringLiteral("This workbook is too large to show: its sheets span more than %1 cells together.")
                 .arg(limits.maxCells));
    cellsBefore += cellCount;
    Xlsx::Rows rows(highestRow + 1, QStringList(highestColumn + 1, QString()));
    for (auto r = stored.cbegin(); r != stored.cend(); ++r)
        for (auto c = r->cbegin(); c != r->cend(); ++c)
            rows[r.key()][c.key()] = c.value();
    return rows;
}
}  // namespace

namespace Xlsx {
int columnRefToIndex(QStringView reference)
{
    qint64 n = 0;
    qsizetype i = 0;
    for (; i < reference.size(); ++i) {
        const char16_t ch = reference[i].unicode();
        int digit;
        if (ch >= u'A' && ch <= u'Z')
            digit = ch - u'A' + 1;
        else if (ch >= u'a' && ch <= u'z')
            digit = ch - u'a' + 1;
        else
            break;
        n = n * 26 + digit;
        if (n > kMaxColumn + 1)
            return kMaxColumn + 1;  // beyond any sheet: the caller refuses it
    }
    return i == 0 ? -1 : int(n - 1);
}

Sheets read(const QByteArray& bytes, const Limits& limits)
{
    Archive archive(bytes, limits);
    bool date1904 = false;
    const QList<SheetRef> refs = sheetRefs(archive, date1904);
    const QHash<QString, QString> rels = relationships(archive);
    const QStringList shared = sharedStrings(archive);
    const StyleKinds styles = styleKinds(archive);
    Sheets sheets;
    qint64 cells = 0;
    for (const auto& ref : refs) {
        const auto target = rels.constFind(ref.relationshipId);
        if (target == rels.constEnd())
            continue;
        const QString part = target->startsWith(QLatin1Char('/')) ? target->mid(1) : QStringLiteral("xl/") + *target;
        const auto text = archive.text(part);
        if (!text)
            continue;
        Rows rows = parseSheet(*text, shared, styles, date1904, part, limits, cells);
        bool replaced = false;
        for (auto& existing : sheets) {
            if (existing.first == ref.name) {
                existing.second = std::move(rows);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            sheets.append({ref.name, std::move(rows)});
    }
    return sheets;
}
}  // namespace Xlsx
