#pragma once
// The blocks of one Markdown text for a QML list of delegates. While `streaming` is set, text
// changes are applied at most once per frame: the first change after a quiet frame at once, later
// ones at the end of the frame; each update changes only the rows that differ, so
// the blocks above the one being written keep their delegates.
#include "models/markdown/markdown_document.h"

#include <QAbstractListModel>
#include <QColor>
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

    explicit MarkdownBlockModel(QObject* parent = nullptr);

    QString text() const { return _pending; }
    void setText(const QString& text);
    bool streaming() const { return _streaming; }
    void setStreaming(bool streaming);
    QStringList artifactUrls() const { return _artifactUrls; }
    void setArtifactUrls(const QStringList& urls);
    QColor linkColor() const { return _style.link; }
    void setLinkColor(const QColor& c);
    QColor inlineCodeBackground() const { return _style.inlineCodeBackground; }
    void setInlineCodeBackground(const QColor& c);
    int count() const { return int(_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Applies the pending text now (tests, and the end of a stream).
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
    // The rows were brought up to date with the text.
    void applied();

private:
    void apply();

    MarkdownDocument _document;
    MarkdownStyle _style;
    QStringList _artifactUrls;
    QString _pending;
    bool _streaming = false;
    bool _dirty = false;
    QTimer _frame;
    QList<MarkdownBlock> _rows;
    QList<QString> _codeHtml;  // highlighted code per row, computed once per change of the row
    int _applies = 0;
};
