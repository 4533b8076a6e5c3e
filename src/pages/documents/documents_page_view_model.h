#pragma once
// "/documents" (and "?filter=recent", "New Documents"): the whole library, read page by page, then
// filtered here at every keystroke and status choice without a request: the search text in lower
// case as typed (file name, description, summary, any tag), the status, and on the recent page the
// last seven days. A format choice reads the library again with the formats in the order picked.
// A tap opens the document in the app-wide artifact panel; that opening runs to its end in the
// panel even when the page has closed meanwhile. In a window too narrow for the panel the document
// goes to the system's application for it instead. A document saved from the panel reads its card
// again alone (its size), the rest of the list staying as it is.
#include "core/qml_properties.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format.h"
#include "services/document_service.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace DocumentsFilter {
inline constexpr qint64 recentSeconds = 604800;
// The format the artifact panel opens a document in: from its file name, else its MIME type
// (CSV, Markdown or plain text, spreadsheets); none otherwise.
std::optional<DocumentFormat> formatFor(const Document& document);
struct Criteria {
    QString query;  // lower case, not trimmed; empty: no search
    std::optional<DocumentStatus> status;
    bool recentOnly = false;
    QDateTime now;
};
bool matches(const Document& document, const Criteria& criteria);
// The format filter's entries in menu order: {key, label, icon}.
struct FormatEntry {
    const char* key;
    const char* label;
    const char* icon;
};
extern const FormatEntry formatEntries[4];
// "All formats", the one entry's label, or "<n> formats".
QString formatLabel(const QStringList& keys);
}  // namespace DocumentsFilter

class DocumentsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(bool, recentOnly, setRecentOnly, filtersChanged, _recentOnly)
    READ_PROPERTY(QString, title, filtersChanged, _recentOnly ? QStringLiteral("New Documents") : QStringLiteral("Documents"))
    CONSTANT_PROPERTY(RecordListModel*, documents, _rows)
    READ_PROPERTY(QString, searchText, filtersChanged, _typed)
    READ_PROPERTY(bool, searching, filtersChanged, !_typed.isEmpty())
    COMPUTED_PROPERTY(QString, statusFilter, filtersChanged)
    READ_PROPERTY(QStringList, formats, filtersChanged, _formats)
    COMPUTED_PROPERTY(QString, statusLabel, filtersChanged)
    READ_PROPERTY(QString, formatLabel, filtersChanged, DocumentsFilter::formatLabel(_formats))
    COMPUTED_PROPERTY(QVariantList, statusMenu, filtersChanged)
    COMPUTED_PROPERTY(QVariantList, formatMenu, filtersChanged)
    // A search, a status or a format that matches nothing is no empty library: it says so.
    READ_PROPERTY(QString, emptyTitle, filtersChanged,
                  narrowed() ? QStringLiteral("No documents found") : QStringLiteral("No documents yet"))
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY filtersChanged)
    VALUE_PROPERTY(ArtifactPanelController*, panel, setPanel, panelChanged, _panel)
public:
    static constexpr int libraryPageSize = 100;
    static inline const QString loadFailure = QStringLiteral("I couldn't load your documents just now. Please try again.");
    static inline const QString stillProcessing = QStringLiteral("This document is still processing. Try again in a moment.");
    static inline const QString processingFailed = QStringLiteral("This document could not be processed.");
    // What is said of a document read without its address: one whose processing failed says so
    // (with the service's reason when it gives one), as waiting for it would never help; any
    // other is still processing.
    static QString notReadyText(const Document& document);
    // A document whose read the service answered with 404: gone since the list was read.
    static inline const QString noLongerAvailable = QStringLiteral("This document is no longer available.");
    // What the panel says when a document's read failed: gone (404), refused (the refusal's
    // words), or the failure's friendly message.
    static QString openFailureText(const std::exception& error);

    explicit DocumentsPageViewModel(QObject* parent = nullptr);

    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }
    void setRepositoryForTesting(std::shared_ptr<DocumentRepository> repository) { _repository = std::move(repository); }

    void setRecentOnly(bool recent);
    QString emptyText() const
    {
        return narrowed() ? QStringLiteral("Try adjusting your search terms or filters")
                          : QStringLiteral("Upload documents to get started");
    }
    bool narrowed() const { return searching() || _status.has_value() || !_formats.isEmpty(); }
    const QList<Document>& loaded() const { return _all; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setSearchText(const QString& text);
    // "" for every status, else "ready", "processing", "failed" or "queued".
    Q_INVOKABLE void chooseStatus(const QString& status);
    // Adds the format key, or takes it out when it is there; then reads the library again.
    Q_INVOKABLE void toggleFormat(const QString& key);
    Q_INVOKABLE void open(const QString& id);

signals:
    void filtersChanged();
    void panelChanged();

protected:
    // A document announced changed (saved from the panel): read again alone, as its card.
    QCoro::Task<std::optional<QVariant>> fetchRow(RecordListModel* list, QString id) override;

private:
    void applyFilters();
    static QVariantMap rowOf(const Document& document, const QDateTime& now);
    // A card read again replaces the one kept for the filters, so a later keystroke shows it too.
    void keepCardsOf(int firstRow, int lastRow);
    std::shared_ptr<DocumentRepository> _repository;
    std::function<QDateTime()> _clock;
    RecordListModel* _rows;
    QPointer<ArtifactPanelController> _panel;
    QList<Document> _all;
    // Each loaded document's card, made once per load: a keystroke only chooses among them.
    QVariantList _cards;
    QString _typed;
    std::optional<DocumentStatus> _status;
    QStringList _formats;
    bool _recentOnly = false;
};
