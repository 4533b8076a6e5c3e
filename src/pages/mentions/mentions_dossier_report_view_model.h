#pragma once
// "/mentions/reports/:reportId": one mentions dossier: the totals, the seven counters and the
// split by platform, the executive summary and the mentions (negative first, then positive,
// neutral, the rest). While the backend compiles it, the pending view (no polling: Refresh checks
// again). A FAILED dossier says so and shows no counters or mentions. Links and the signed PDF
// address open outside the app, and only as http or https.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class MentionsDossierReportViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, reportId, changed, _reportId)
    COMPUTED_PROPERTY(QString, title, changed)
    // "loading", "error", "noData", "pending", "failed" or "dossier"
    COMPUTED_PROPERTY(QString, view, changed)
    READ_PROPERTY(QString, loadError, changed, _error)
    COMPUTED_PROPERTY(QString, statusHeading, changed)
    COMPUTED_PROPERTY(bool, canDownloadPdf, changed)
    COMPUTED_PROPERTY(QString, totalText, changed)
    COMPUTED_PROPERTY(QString, totalLabel, changed)
    READ_PROPERTY(QString, completedDate, changed, _dossier ? completedDateOf(*_dossier) : QString())
    // Seven pills {label, count, tone ("tertiary", "secondary", "green", "red"), emphasised}; empty
    // without counters.
    READ_PROPERTY(QVariantList, pills, changed, _dossier ? pillsOf(*_dossier) : QVariantList())
    READ_PROPERTY(QStringList, platformChips, changed, _dossier ? platformChipsOf(*_dossier) : QStringList())
    COMPUTED_PROPERTY(QString, executiveSummary, changed)
    // {author, meta, content, rationale, dot ("positive", "negative", "neutral", "other"), url}
    COMPUTED_PROPERTY(QVariantList, mentions, changed)
    COMPUTED_PROPERTY(QString, mentionsHeading, changed)
public:
    explicit MentionsDossierReportViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<bool(const QUrl&)> openExternal;
    };
    void setDependencies(Dependencies deps);

    // The rules, on a dossier object as the service sent it.
    static QString statusOf(const ordered_json& dossier);  // upper-cased, empty when absent
    static QString completedDateOf(const ordered_json& dossier);
    static QStringList platformChipsOf(const ordered_json& dossier);
    static QVariantList pillsOf(const ordered_json& dossier);
    // The mentions shown, in display order.
    static QList<ordered_json> mentionsOf(const ordered_json& dossier);
    static QString metaLineOf(const ordered_json& mention);
    static qint64 countOf(const ordered_json* value);

    const std::optional<ordered_json>& dossier() const { return _dossier; }

    Q_INVOKABLE void start(const QString& reportId);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openMention(const QString& url);
    Q_INVOKABLE void downloadPdf();

    QCoro::Task<void> fetch();
    QCoro::Task<void> fetchPdf();

signals:
    void changed();

private:
    Dependencies _deps;
    QString _reportId;
    std::optional<ordered_json> _dossier;
    QString _error;
};
