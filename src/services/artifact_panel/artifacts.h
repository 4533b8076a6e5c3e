#pragma once
// The content of an open artifact: an observable object a viewer watches. CSV and Markdown are
// editable buffers with dirty tracking; the media kinds only know their URL.
#include "services/artifact_panel/document_format.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

class Artifact : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString kind() const = 0;
    virtual void onVisibilityChanged(bool visible) { Q_UNUSED(visible); }
signals:
    void changed();
};

class EditableArtifact : public Artifact {
    Q_OBJECT
public:
    explicit EditableArtifact(QByteArray originalBytes, QObject* parent = nullptr)
        : Artifact(parent), _originalBytes(std::move(originalBytes))
    {}
    const QByteArray& originalBytes() const { return _originalBytes; }
    bool isDirty() const { return _dirty; }
    void markDirty();
    // New original bytes alone do not notify; leaving the dirty state does.
    void markClean(const std::optional<QByteArray>& newOriginalBytes = std::nullopt);
    virtual QByteArray serialize() const = 0;
    // Why the content cannot be written out as it is now, or none.
    virtual std::optional<QString> serializeProblem() const { return std::nullopt; }

private:
    QByteArray _originalBytes;
    bool _dirty = false;
};

struct CsvRow {
    int id = 0;  // unique within its buffer, never reused by it
    // The row's fields up to its last stored one: a row shorter than the header reads as empty
    // cells beyond its end (CsvBuffer::cell), so a file of ragged rows is not padded out in memory.
    QStringList cells;
};

class CsvBuffer : public EditableArtifact {
    Q_OBJECT
public:
    // Text encodings the buffer writes back in: the one the file came in.
    enum class Encoding { utf8, utf8WithBom, latin1 };

    // The widest a CSV opens. A row with more fields than the header widens it by unnamed
    // columns, up to this many: one line of a hundred thousand commas would otherwise give every
    // row, the grid, its header and its column menus a hundred thousand columns. Fields beyond it
    // are not read, and the file then cannot be written back (serializeProblem), so nothing is
    // lost without a word. Shorter rows are padded up to the header only as they are read, never
    // in memory, so memory follows the file's size whatever the shape of its rows.
    static constexpr int maxColumns = 1024;

    // The most a CSV is written out to. Padding every row to the header multiplies a file of
    // ragged rows (one wide line above many short ones) by up to maxColumns; past this the panel
    // refuses instead of building the text.
    static constexpr qint64 maxWrittenBytes = 256ll * 1024 * 1024;

    // The content at one moment, taken in constant time: the lists stay shared with the buffer
    // until it next changes, so a copy can be written out on another thread while edits go on.
    struct Snapshot {
        QStringList headers;
        QList<CsvRow> rows;
        Encoding encoding = Encoding::utf8;
        // True while the buffer still holds the same cells as when this was taken.
        bool sameCells(const CsvBuffer& buffer) const;
    };
    // The text a snapshot is written as: the file itself (serialize), a copy for a spreadsheet
    // (exportBytes), or a Markdown table (toMarkdownTable, as UTF-8).
    enum class Output { file, spreadsheet, markdownTable };

    static std::unique_ptr<CsvBuffer> fromBytes(const QByteArray& bytes);
    QString kind() const override { return QStringLiteral("csv"); }
    Snapshot snapshot() const { return {_headers, _rows, _encoding}; }
    // The bytes of a snapshot, and their exact number, found without building them (in time and
    // memory of the cells stored, whatever the padding adds). Both are safe off the main thread.
    static QByteArray write(const Snapshot& snapshot, Output output);
    static qint64 writtenSize(const Snapshot& snapshot, Output output);

    QStringList headers() const { return _headers; }
    const QList<CsvRow>& rows() const { return _rows; }
    int rowCount() const { return int(_rows.size()); }
    int columnCount() const { return int(_headers.size()); }
    Encoding encoding() const { return _encoding; }
    int indexOfRowId(int id) const { return _indexById.value(id, -1); }
    QStringList columnCells(int column) const;
    QString cell(int rowIndex, int column) const;

    void setCellById(int rowId, int column, const QString& text);
    void renameColumn(int column, const QString& text);
    void insertColumn(int column, const QString& header, const std::optional<QStringList>& values = std::nullopt);
    void deleteColumn(int column);
    void reorderColumns(const QList<int>& order);
    CsvRow insertRow(int rowIndex, const std::optional<QStringList>& values = std::nullopt);
    std::optional<CsvRow> duplicateRow(int rowId);
    void deleteRowById(int rowId);
    void reorderRowsByIds(const QList<int>& ids);

    QString toMarkdownTable() const;
    // CR LF between records, none after the last, fields quoted only when they need it; in the
    // file's own encoding (a UTF-8 file keeps its byte order mark, a non-UTF-8 file its bytes).
    QByteArray serialize() const override;
    // As serialize, for a copy exported to a spreadsheet: a cell beginning with "=", "+", "-" or
    // "@" gets a leading apostrophe, so the spreadsheet shows it as text instead of running it
    // as a formula. Saving in place keeps the cells as they are.
    QByteArray exportBytes() const;
    // A file read as Latin-1 cannot hold characters beyond U+00FF typed into it; a file with
    // rows wider than maxColumns was not read whole.
    std::optional<QString> serializeProblem() const override;

private:
    explicit CsvBuffer(QByteArray bytes) : EditableArtifact(std::move(bytes)) {}
    void reindex();

    QStringList _headers;
    QList<CsvRow> _rows;
    int _nextRowId = 0;
    QHash<int, int> _indexById;
    Encoding _encoding = Encoding::utf8;
    bool _cutAtMaxColumns = false;
};

// The editor writes its text through setText; typing the saved text back makes it clean again.
class MarkdownBuffer : public EditableArtifact {
    Q_OBJECT
public:
    static std::unique_ptr<MarkdownBuffer> fromBytes(const QByteArray& bytes);
    QString kind() const override { return QStringLiteral("markdown"); }
    QString rawMarkdown() const { return _text; }
    QString savedText() const { return _savedText; }
    void setText(const QString& text);
    // After a save in place: the saved text becomes the clean state.
    void acceptSaved(const QString& text, const QByteArray& bytes);
    QByteArray serialize() const override { return _text.toUtf8(); }

private:
    explicit MarkdownBuffer(QByteArray bytes) : EditableArtifact(std::move(bytes)) {}
    QString _text;
    QString _savedText;
};

// Media: the viewer loads the URL itself.
class UrlArtifact : public Artifact {
    Q_OBJECT
    // Where the document is fetched from: the viewers' download and link actions use it.
    Q_PROPERTY(QString url READ url CONSTANT)
public:
    UrlArtifact(DocumentFormat format, QString url, QObject* parent = nullptr)
        : Artifact(parent), _format(format), _url(std::move(url))
    {}
    QString kind() const override { return DocumentFormats::kindText(_format); }
    DocumentFormat format() const { return _format; }
    const QString& url() const { return _url; }

private:
    DocumentFormat _format;
    QString _url;
};

struct UrlSource {
    QString url;
    std::optional<QString> saveUrl;
};
struct InlineSource {};
using ArtifactSource = std::variant<UrlSource, InlineSource>;

struct OpenArtifact {
    QString localId;  // a UUID made when opened; kept when changes are discarded
    QString title;
    std::optional<QString> summary;
    ArtifactSource source;
    DocumentFormat format = DocumentFormat::markdown;
    std::shared_ptr<Artifact> artifact;
    std::optional<QString> backendArtifactId;
    std::optional<QString> openedFromConversationId;

    EditableArtifact* editable() const { return dynamic_cast<EditableArtifact*>(artifact.get()); }
    bool canSaveToSource() const
    {
        const auto* url = std::get_if<UrlSource>(&source);
        return editable() && url && url->saveUrl && !url->saveUrl->isEmpty();
    }
};

// A workbook, read-only: never dirty; wherever its bytes are needed its original bytes are used.
class XlsxBuffer : public EditableArtifact {
    Q_OBJECT
public:
    // Fails (ArtifactError) when the workbook cannot be read.
    static std::unique_ptr<XlsxBuffer> fromBytes(const QByteArray& bytes);
    QString kind() const override { return QStringLiteral("xlsx"); }
    QByteArray serialize() const override { return originalBytes(); }
    QStringList sheetNames() const;
    const std::optional<QString>& activeSheetName() const { return _active; }
    void setActiveSheetName(const QString& name);
    QStringList headersFor(const QString& sheet) const;
    QList<QStringList> bodyFor(const QString& sheet) const;
    const QList<QStringList>* rowsFor(const QString& sheet) const;
    // CR LF after every row, the last one too; cells quoted only where needed, and cells a
    // spreadsheet would run as formulas behind an apostrophe (Csv::guardFormula).
    QByteArray exportSheetAsCsv(const QString& sheet) const;

private:
    explicit XlsxBuffer(QByteArray bytes) : EditableArtifact(std::move(bytes)) {}
    QList<QPair<QString, QList<QStringList>>> _sheets;
    std::optional<QString> _active;
};
