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
#include "core/qml_properties.h"
#include "models/markdown/markdown_document.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <limits>
#include <vector>

class MarkdownBlockModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The source row's text while a source is set, else the text set.
    WRITE_PROPERTY(QString, text, setText, textChanged, currentText())
    WRITE_PROPERTY(bool, streaming, setStreaming, streamingChanged, _streaming)
    WRITE_PROPERTY(QStringList, artifactUrls, setArtifactUrls, artifactUrlsChanged, _artifactUrls)
    WRITE_PROPERTY(QColor, linkColor, setLinkColor, styleChanged, _style.link)
    WRITE_PROPERTY(QColor, inlineCodeBackground, setInlineCodeBackground, styleChanged, _style.inlineCodeBackground)
    READ_PROPERTY(int, count, countChanged, int(_rows.size()))
    WRITE_PROPERTY(QObject*, source, setSource, sourceChanged, _source.data())
    WRITE_PROPERTY(int, sourceRow, setSourceRow, sourceChanged, _sourceRow)
    READ_PROPERTY(bool, truncated, truncatedChanged, _truncated)
    // The text is longer than one turn's parse: its rows go on growing over the turns that follow.
    READ_PROPERTY(bool, layingOut, layingOutChanged, _layingOut)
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

    // Kept, but not shown while a source is set: the source's row holds the text then.
    void setText(const QString& text);
    void setSource(QObject* source);
    void setSourceRow(int row);
    void setStreaming(bool streaming);
    void setArtifactUrls(const QStringList& urls);
    void setLinkColor(const QColor& c);
    void setInlineCodeBackground(const QColor& c);
    // The rows cover the whole shown text.
    bool complete() const { return _document.complete() && !_dirty; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    static QHash<int, QByteArray> blockRoleNames();

    // Applies the whole pending text now, however long (tests).
    Q_INVOKABLE void flush();
    // How many updates reached the rows; for tests and benchmarks.
    int applyCount() const { return _applies; }
    // The text the blocks were made from (the shown part); for tests and benchmarks.
    const QString& shownText() const { return _document.text(); }
    const QList<MarkdownBlock>& blocks() const { return _rows; }

signals:
    void textChanged();
    void streamingChanged();
    void artifactUrlsChanged();
    void styleChanged();
    void countChanged();
    void sourceChanged();
    void truncatedChanged();
    void layingOutChanged();
    // The rows were brought up to date with the text.
    void applied();

private:
    void apply();
    void syncRows();
    void textChangedNow();
    void bindSourceRow();
    void readSource();
    QString currentText() const;
    QString sourceText() const;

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
    bool _layingOut = false;
    QList<MarkdownBlock> _rows;
    QList<QString> _codeHtml;  // highlighted code per row, computed once per change of the row
    int _applies = 0;
};

// The blocks of a MarkdownBlockModel that lie within a window of the text's height, as a list
// model of their own: a view makes items only for these, however many blocks the text has. Every
// block keeps the height it had when it was last shown (an estimate from its text until then), so
// the space above and below the window is known without an item for each block: the view puts
// `topSpace` above the window's blocks and `bottomSpace` below them. The window is in the text's
// own coordinates, blocks `spacing` apart; a block touching it is in it. Moving the window or a
// block's new height take effect in the next turn of the event loop, all at once, so an item never
// goes away in the middle of its own change; blocks coming or going take effect at once. The rows
// are in block order and carry every role of the blocks' model, plus "blockIndex".
class MarkdownBlockWindow : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(MarkdownBlockModel*, blockModel, setBlockModel, blockModelChanged, _blocks.data())
    WRITE_PROPERTY(qreal, windowTop, setWindowTop, windowChanged, _top)
    WRITE_PROPERTY(qreal, windowBottom, setWindowBottom, windowChanged, _bottom)
    // The width the blocks are laid out in, for the estimates.
    WRITE_PROPERTY(qreal, width, setWidth, widthChanged, _width)
    WRITE_PROPERTY(qreal, spacing, setSpacing, spacingChanged, _spacing)
    READ_PROPERTY(qreal, topSpace, spacesChanged, _topSpace)
    READ_PROPERTY(qreal, bottomSpace, spacesChanged, _bottomSpace)
    // The block index of the window's first row, and how many rows it has.
    READ_PROPERTY(int, first, spacesChanged, _first)
    READ_PROPERTY(int, count, spacesChanged, _last - _first)
public:
    static constexpr int BlockIndexRole = Qt::UserRole + 100;

    explicit MarkdownBlockWindow(QObject* parent = nullptr);

    void setBlockModel(MarkdownBlockModel* blocks);
    void setWindowTop(qreal top);
    void setWindowBottom(qreal bottom);
    void setWidth(qreal width);
    void setSpacing(qreal spacing);

    // The height block `block` was shown at.
    Q_INVOKABLE void setBlockHeight(int block, qreal height);
    // Brings the window up to date now instead of in the next turn of the event loop.
    Q_INVOKABLE void update();
    // The height a block is counted at: as last shown, else its estimate.
    qreal blockHeight(int block) const;
    // Where block `block` starts, in the text's coordinates.
    qreal blockTop(int block) const;
    // How many times the window's rows changed; for tests and benchmarks.
    int updateCount() const { return _updates; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void blockModelChanged();
    void windowChanged();
    void widthChanged();
    void spacingChanged();
    void spacesChanged();

private:
    void schedule();
    // With `bounded` set (the turns of the event loop), the items made at once hold about
    // makeBudgetChars of text at most, the rest a frame later; update() makes them all.
    void relayout(bool bounded = true);
    qsizetype blockChars(int block) const;
    // The space above and below the window's rows as they stand, announced when it changed.
    void updateSpaces();
    void ensureOffsets() const;
    qreal estimate(int block) const;
    void clearRows();
    void sourceInserted(int from, int to);
    void sourceAboutToRemove(int from, int to);
    void sourceRemoved(int from, int to);
    void sourceChanged(int from, int to);
    void sourceReset();

    QPointer<MarkdownBlockModel> _blocks;
    QList<QMetaObject::Connection> _connections;
    qreal _top = -std::numeric_limits<qreal>::infinity();
    qreal _bottom = std::numeric_limits<qreal>::infinity();
    qreal _width = 640;
    qreal _spacing = 0;
    qreal _topSpace = 0;
    qreal _bottomSpace = 0;
    // A window over a few huge blocks (a 10 MB word cut into runs of 8,000 characters) would lay
    // all of them out in one frame: a finite window makes about this much text into items a turn.
    static constexpr qsizetype makeBudgetChars = 12000;
    QTimer _later;   // makes the rest of a window that was over the budget
    int _first = 0;  // the window's rows are the blocks [_first, _last)
    int _last = 0;
    std::vector<qreal> _shown;              // per block: the height last shown, or < 0
    mutable std::vector<qreal> _estimates;  // per block: its estimate, or < 0 until computed
    mutable std::vector<qreal> _offsets;    // per block and one past the end: its top
    mutable bool _offsetsDirty = true;
    QTimer _pending;
    int _updates = 0;
    int _reported = 0;  // the update the spaces were last announced for
};
