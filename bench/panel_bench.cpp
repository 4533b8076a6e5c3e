// Figures of the artifact panel opening large documents, each against a bare reference measured in
// the same run, the two alternating:
//   csv: a 5 MB CSV made here, from its bytes (as the fetch hands them over) to the first frame
//   that paints the panel's grid: the CSV buffer, the panel controller and the panel view with its
//   grid model; against a bare split into lines and fields shown in a plain TableView;
//   xlsx: a workbook of 100,000 cells made here (libzip) the same way: the workbook reader, the
//   controller and the sheet view; against a bare unzip and XML read shown in the same plain table.
// While each document is open: the heap in use (allocated bytes) and the peak RSS above what the
// process held before it was opened. Prints figures; never fails on them.
#include "bench_figures.h"
#include "bench_views.h"
#include "config/brand_config.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/artifacts.h"
#include "state/app_scope.h"
#include "scene_window.h"
#include "test_env.h"
#include "visual_tree.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>
#include <zip.h>

namespace {

using bench::median;
// The panel at its usual width in the shell.
const char* kPanelScene = R"(
import QtQuick
import App.Views.Shell
Window {
    width: 520; height: 760; visible: true
    ArtifactPanelView { anchors.fill: parent }
})";

const char* kBareScene = R"(
import QtQuick
Window {
    width: 520; height: 760; visible: true
    property alias model: table.model
    TableView {
        id: table
        objectName: "bareTable"
        anchors.fill: parent
        clip: true
        columnWidthProvider: function() { return 160 }
        rowHeightProvider: function() { return 32 }
        delegate: Text { required property string display; text: display; textFormat: Text.PlainText; padding: 8 }
    }
})";

// ----- inputs ------------------------------------------------------------------------------------

// About `bytes` of CSV: a header and rows of eight fields, some quoted with commas inside.
QByteArray makeCsv(qsizetype bytes)
{
    QByteArray out = "id,region,owner,pipeline,closed,stage,updated,note\r\n";
    const char* regions[] = {"North", "South", "East", "West", "Central"};
    const char* stages[] = {"lead", "qualified", "proposal", "won", "lost"};
    for (int i = 1; out.size() < bytes; ++i)
        out += QByteArray::number(i) + ',' + regions[i % 5] + ",Owner " + QByteArray::number(i % 97) + ',' +
               QByteArray::number(1000 + (i * 7919) % 250000) + ',' + QByteArray::number((i * 104729) % 90000) + ',' +
               stages[i % 5] + ",2026-" + QByteArray::number(1 + i % 12) + '-' + QByteArray::number(1 + i % 28) +
               (i % 3 == 0 ? ",\"Renewal, follow up next week\"\r\n" : ",New logo\r\n");
    return out;
}

QString columnName(int c)
{
    QString name;
    for (++c; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

// A workbook of one sheet, `rows` x `columns` cells: a header, a text column from shared strings,
// the rest numbers.
QByteArray makeXlsx(int rows, int columns, const QString& folder)
{
    QByteArray strings;
    for (int i = 0; i < columns; ++i)
        strings += "<si><t>Column " + columnName(i).toUtf8() + "</t></si>";
    for (int i = 0; i < 50; ++i)
        strings += "<si><t>Region " + QByteArray::number(i) + "</t></si>";
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int r = 1; r <= rows; ++r) {
        sheet += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 0; c < columns; ++c) {
            const QByteArray ref = columnName(c).toUtf8() + QByteArray::number(r);
            if (r == 1)
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
            else if (c == 0)
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(columns + r % 50) + "</v></c>";
            else
                sheet += "<c r=\"" + ref + "\"><v>" + QByteArray::number((r * 31 + c * 977) % 100000) + "." +
                         QByteArray::number(c) + "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    const std::vector<std::pair<const char*, QByteArray>> parts = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                            "<sheet name=\"Pipeline\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
             strings + "</sst>"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    const QByteArray path = (folder + QStringLiteral("/bench.xlsx")).toLocal8Bit();
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return {};
        }
    }
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        return {};
    }
    QFile f(QString::fromLocal8Bit(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ----- the bare reference -------------------------------------------------------------------------

class BareTable : public QAbstractTableModel {
public:
    std::vector<QStringList> rows;
    int columns = 0;
    int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() >= int(rows.size()))
            return {};
        return rows[size_t(index.row())].value(index.column());
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "display"}}; }
};

// Lines and fields cut at every line feed and comma, quotes ignored.
std::unique_ptr<BareTable> bareCsv(const QByteArray& bytes)
{
    auto table = std::make_unique<BareTable>();
    const QString text = QString::fromUtf8(bytes);
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        table->rows.push_back(line.trimmed().split(QLatin1Char(',')));
        table->columns = std::max(table->columns, int(table->rows.back().size()));
    }
    return table;
}

QByteArray zipPart(zip_t* archive, const char* name)
{
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) < 0)
        return {};
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file)
        return {};
    QByteArray out(qsizetype(st.size), '\0');
    const zip_int64_t n = zip_fread(file, out.data(), st.size);
    zip_fclose(file);
    out.resize(n < 0 ? 0 : qsizetype(n));
    return out;
}

// The shared strings and the first sheet's cells, placed by their references.
std::unique_ptr<BareTable> bareXlsx(const QByteArray& bytes)
{
    auto table = std::make_unique<BareTable>();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        zip_source_free(source);
        return table;
    }
    QStringList shared;
    QXmlStreamReader strings(zipPart(archive, "xl/sharedStrings.xml"));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    QXmlStreamReader sheet(zipPart(archive, "xl/worksheets/sheet1.xml"));
    zip_close(archive);
    QString ref, type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            int column = 0, i = 0;
            for (; i < ref.size() && ref[i].isLetter(); ++i)
                column = column * 26 + (ref[i].unicode() - 'A' + 1);
            const int row = ref.mid(i).toInt() - 1;
            if (row < 0 || column < 1)
                continue;
            if (size_t(row) >= table->rows.size())
                table->rows.resize(size_t(row) + 1);
            QStringList& cells = table->rows[size_t(row)];
            while (cells.size() < column)
                cells << QString();
            cells[column - 1] = type == QLatin1String("s") ? shared.value(value.toInt()) : value;
            table->columns = std::max(table->columns, column);
        }
    }
    return table;
}

// ----- measuring ----------------------------------------------------------------------------------

long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The peak RSS counts from here on.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double heapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / 1048576.0;
}

// Whether the table of that name shows cells.
bool tableShowsCells(QQuickWindow* window, const char* name)
{
    auto* table = apptest::findVisibleItem(window, QLatin1String(name));
    if (!table)
        return false;
    auto* content = table->property("contentItem").value<QQuickItem*>();
    return content && !content->childItems().isEmpty();
}

struct Figures {
    double parseMs = 0;  // the bytes into the document's buffer (or the bare rows)
    double frameMs = 0;  // the bytes to the first frame that paints the table
    double heapMb = 0;   // heap in use while open, above the heap before
    double peakMb = 0;   // peak RSS while opening and painting, above the RSS before
};

// Runs `open` and waits for the frame after which `table` shows cells.
Figures measure(QQuickWindow* window, const char* table, const std::function<double()>& open)
{
    Figures f;
    waitFrame(window);
    const double heapBefore = heapMb();
    const long rssBefore = statusKb("VmRSS:");
    resetPeak();
    QElapsedTimer t;
    bool shown = false;
    auto c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!shown && tableShowsCells(window, table)) {
            shown = true;
            f.frameMs = double(t.nsecsElapsed()) / 1e6;
        }
    });
    t.start();
    f.parseMs = open();
    while (!shown && t.elapsed() < 30000) {
        window->requestUpdate();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(c);
    if (!shown) {
        std::fprintf(stderr, "%s never showed cells\n", table);
        f.frameMs = std::numeric_limits<double>::infinity();  // never, not "0 ms"
    }
    f.heapMb = heapMb() - heapBefore;
    f.peakMb = double(statusKb("VmHWM:") - rssBefore) / 1024.0;
    return f;
}

Figures openInPanel(QQuickWindow* window, ArtifactPanelController* panel, DocumentFormat format, const QByteArray& bytes)
{
    const char* table = format == DocumentFormat::csv ? "csvTable" : "xlsxTable";
    const Figures f = measure(window, table, [&] {
        QElapsedTimer parse;
        parse.start();
        OpenArtifact a;
        a.localId = QStringLiteral("bench");
        a.title = format == DocumentFormat::csv ? QStringLiteral("pipeline.csv") : QStringLiteral("pipeline.xlsx");
        a.source = InlineSource{};
        a.format = format;
        if (format == DocumentFormat::csv)
            a.artifact = std::shared_ptr<Artifact>(CsvBuffer::fromBytes(bytes).release());
        else
            a.artifact = std::shared_ptr<Artifact>(XlsxBuffer::fromBytes(bytes).release());
        const double ms = double(parse.nsecsElapsed()) / 1e6;
        panel->open(std::move(a));
        return ms;
    });
    panel->close();
    waitFrame(window);
    return f;
}

Figures openBare(QQmlEngine& engine, DocumentFormat format, const QByteArray& bytes)
{
    auto window = createWindow(engine, kBareScene);
    std::unique_ptr<BareTable> model;
    const Figures f = measure(window.get(), "bareTable", [&] {
        QElapsedTimer parse;
        parse.start();
        model = format == DocumentFormat::csv ? bareCsv(bytes) : bareXlsx(bytes);
        const double ms = double(parse.nsecsElapsed()) / 1e6;
        window->setProperty("model", QVariant::fromValue<QObject*>(model.get()));
        return ms;
    });
    window.reset();
    return f;
}

struct Series {
    std::vector<double> parse, frame, heap, peak;
    void add(const Figures& f)
    {
        parse.push_back(f.parseMs);
        frame.push_back(f.frameMs);
        heap.push_back(f.heapMb);
        peak.push_back(f.peakMb);
    }
};

void print(const char* label, const Series& s)
{
    const double frame = median(s.frame);
    char frameText[32];
    if (std::isinf(frame))
        std::snprintf(frameText, sizeof frameText, "%s", "  > 30 s");
    else
        std::snprintf(frameText, sizeof frameText, "%8.1f ms", frame);
    std::printf("  %-6s first frame %s (parse %7.1f ms)   heap while open %7.1f MB   peak RSS +%7.1f MB\n", label, frameText,
                median(s.parse), median(s.heap), median(s.peak));
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type >= QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    BrandConfig::initialize(QStringLiteral("mendara"));
    TestEnv env;
    QTemporaryDir folder;
    const QByteArray csv = makeCsv(5 * 1000 * 1000);
    const QByteArray xlsx = makeXlsx(10000, 10, folder.path());
    if (xlsx.isEmpty()) {
        std::fprintf(stderr, "the workbook could not be made\n");
        return 1;
    }
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto panelWindow = createWindow(engine, kPanelScene);
    ArtifactPanelController* panel = AppScope::instance().artifactPanel();

    std::printf("panel_bench: bytes in hand to the first painted frame, median of %d, alternating with the bare table\n", runs);
    const struct {
        const char* name;
        DocumentFormat format;
        const QByteArray& bytes;
        const char* what;
    } cases[] = {{"csv", DocumentFormat::csv, csv, "rows of 8 fields"},
                 {"xlsx", DocumentFormat::xlsx, xlsx, "10,000 rows x 10 columns = 100,000 cells"}};
    std::vector<std::pair<double, double>> ratios;
    for (const auto& c : cases) {
        Series real, bare;
        for (int r = 0; r < runs; ++r) {
            real.add(openInPanel(panelWindow.get(), panel, c.format, c.bytes));
            bare.add(openBare(engine, c.format, c.bytes));
        }
        std::printf("%s: %.2f MB file, %s\n", c.name, double(c.bytes.size()) / 1048576.0, c.what);
        print("panel", real);
        print("bare", bare);
        ratios.emplace_back(median(bare.frame) > 0 ? median(real.frame) / median(bare.frame) : 0,
                            median(bare.heap) > 0 ? median(real.heap) / median(bare.heap) : 0);
    }
    std::printf("ratios (panel / bare): csv first frame %.2f, heap %.2f; xlsx first frame %.2f, heap %.2f\n", ratios[0].first,
                ratios[0].second, ratios[1].first, ratios[1].second);
    return 0;
}
