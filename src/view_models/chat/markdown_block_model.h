#pragma once
// The blocks of one Markdown text for a QML list of delegates. While `streaming` is set, text
// changes are applied at most once per frame: the first change after a quiet frame at once, later
// ones at the end of the frame; each update changes only the rows that differ, so
// the blocks above the one being written keep their delegates. The text comes from `text`, or,
// with a `source` model set, from the "content" role of its row `sourceRow`, read in C++ on each
// change of that row: a streamed answer then never passes through a QML string property.
// A long text is parsed a budget of characters at a time, the rest in the turns of the event loop
// that follow (the rows grow meanwhile), so no update holds a frame back for long; `truncated`
// says the text is longer than what is shown, while `text` stays the whole text.
#include "models/markdown/markdown_document.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class MarkdownBlockModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool streaming READ streaming WRITE setStreaming NOTIFY streamingChanged)
    Q_PROPERTY(QStringList artifactUrls READ artifactUrls WRITE setArtifactUrls NOTIFY artifactUrlsChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY styleChanged)
    Q_PROPERTY(QColor inlineCodeBackground READ inlineCodeBackground WRITE setInlineCodeBackground NOTIFY styleChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int sourceRow READ sourceRow WRITE setSourceRow NOTIFY sourceChanged)
    Q_PROPERTY(bool truncated READ truncated NOTIFY truncatedChanged)
public:
    enum Roles {
        KindRole = Qt::UserRole + 1,
        LevelRole,
        HtmlRole,
        CodeRole,
        CodeHtmlRole,
        LanguageRole,
        ItemsRole,
        HeaderRole,
        RowsRole,
        AlignmentsRole,
        UrlRole,
        LabelRole
    };
    static constexpr int frameMs = 16;
    // The characters parsed in one turn of the event loop.
    static constexpr qsizetype parseBudgetChars = 16 * 1024;

    explicit MarkdownBlockModel(QObject* parent = nullptr);

    QString text() const { return _pending; }
    // Ignored while a source is set: the source's row holds the text then.
    void setText(const QString& text);
    QObject* source() const { return _source.data(); }
    void setSource(QObject* source);
    int sourceRow() const { return _sourceRow; }
    void setSourceRow(int row);
    bool streaming() const { return _streaming; }
    void setStreaming(bool streaming);
    QStringList artifactUrls() const { return _artifactUrls; }
    void setArtifactUrls(const QStringList& urls);
    QColor linkColor() const { return _style.link; }
    void setLinkColor(const QColor& c);
    QColor inlineCodeBackground() const { return _style.inlineCodeBackground; }
    void setInlineCodeBackground(const QColor& c);
    int count() const { return int(_rows.size()); }
    bool truncated() const { return _truncated; }
    // The rows cover the whole shown text.
    bool complete() const { return _document.complete() && !_dirty; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Applies the whole pending text now, however long (tests).
    Q_INVOKABLE void flush();
    // How many updates reached the rows; for tests and benchmarks.
    int applyCount() const { return _applies; }
    const QList<MarkdownBlock>& blocks() const { return _rows; }

signals:
    void textChanged();
    void streamingChanged();
    void artifactUrlsChanged();
    void styleChanged();
    void countChanged();
    void sourceChanged();
    void truncatedChanged();
    // The rows were brought up to date with the text.
    void applied();

private:
    void apply();
    void syncRows();
    void takeText(const QString& text);
    void bindSourceRow();
    void readSource();

    MarkdownDocument _document;
    MarkdownStyle _style;
    QStringList _artifactUrls;
    QPointer<QAbstractItemModel> _source;
    int _sourceRow = -1;
    int _sourceRole = -1;
    QPersistentModelIndex _sourceIndex;
    QList<QMetaObject::Connection> _sourceConnections;
    QString _pending;
    bool _streaming = false;
    bool _dirty = false;
    QTimer _frame;
    QTimer _more;  // goes on parsing a long text
    bool _truncated = false;
    QList<MarkdownBlock> _rows;
    QList<QString> _codeHtml;  // highlighted code per row, computed once per change of the row
    int _applies = 0;
};
