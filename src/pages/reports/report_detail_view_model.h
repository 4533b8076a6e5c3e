#pragma once
// "/reports/:reportId": one periodic report read section by section, in a fixed order, each shown
// only when it has something to say; a quiet card when none does, a card of its own when the
// report came without its body, and how old the report is.
#include "models/reports/report_detail.h"
#include "view_models/async_view_model.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "widgets/mixins/screen_context_mixins.h"

class ReportDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString reportId READ reportId WRITE setReportId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(bool contentMissing READ contentMissing NOTIFY changed)
    Q_PROPERTY(bool quiet READ quiet NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
public:
    explicit ReportDetailViewModel(QObject* parent = nullptr);

    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    QString reportId() const { return _id; }
    void setReportId(const QString& id);
    QString title() const;
    bool found() const { return _report.has_value(); }
    bool contentMissing() const { return _report && !_report->report; }
    bool quiet() const;
    // The shown sections in order, each {kind, label, ...}: "seeing" {headline, bullets},
    // "stand" {goals}, "moved" {notes, mentions, counters}, "who" {subjects}, "next" {actions, calm}.
    QVariantList sections() const;
    QString footer() const;
    std::optional<ReportDetail> report() const { return _report; }

    // The report as the single-entity snapshot tells it; none while no report is loaded.
    std::optional<ordered_json> serialize() const;
    // The report shown (the page's own tests, and a caller that already holds one).
    void show(ReportDetail report);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void openGoal(const QString& goalId);
    Q_INVOKABLE void openNote(const QString& noteId);
    Q_INVOKABLE void openMention(const QString& conversationId);
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

signals:
    void changed();
    void pushRoute(const QString& location);

private:
    void openPath(const QString& first, const QString& id);
    QString _id;
    std::optional<ReportDetail> _report;
    std::function<QDateTime()> _clock;
};
