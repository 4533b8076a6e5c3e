#pragma once
// "/mentions/reports/:reportId": one mentions dossier: the totals, the seven counters and the
// split by platform, the executive summary and the mentions (negative first, then positive,
// neutral, the rest). While the backend compiles it, the pending view (no polling: Refresh checks
// again). A FAILED dossier says so and shows no counters or mentions. Links and the signed PDF
// address open outside the app, and only as http or https.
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
    Q_PROPERTY(QString reportId READ reportId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // "loading", "error", "noData", "pending", "failed" or "dossier"
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(QString statusHeading READ statusHeading NOTIFY changed)
    Q_PROPERTY(bool canDownloadPdf READ canDownloadPdf NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY changed)
    Q_PROPERTY(QString completedDate READ completedDate NOTIFY changed)
    // Seven pills {label, count, tone ("tertiary", "secondary", "green", "red"), emphasised}; empty
    // without counters.
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    Q_PROPERTY(QStringList platformChips READ platformChips NOTIFY changed)
    Q_PROPERTY(QString executiveSummary READ executiveSummary NOTIFY changed)
    // {author, meta, content, rationale, dot ("positive", "negative", "neutral", "other"), url}
    Q_PROPERTY(QVariantList mentions READ mentions NOTIFY changed)
    Q_PROPERTY(QString mentionsHeading READ mentionsHeading NOTIFY changed)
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

    QString reportId() const { return _reportId; }
    QString title() const;
    QString view() const;
    QString loadError() const { return _error; }
    QString statusHeading() const;
    bool canDownloadPdf() const;
    QString totalText() const;
    QString totalLabel() const;
    QString completedDate() const { return _dossier ? completedDateOf(*_dossier) : QString(); }
    QVariantList pills() const { return _dossier ? pillsOf(*_dossier) : QVariantList(); }
    QStringList platformChips() const { return _dossier ? platformChipsOf(*_dossier) : QStringList(); }
    QString executiveSummary() const;
    QVariantList mentions() const;
    QString mentionsHeading() const;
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
