#pragma once
// "/reports/:reportId": one periodic report read section by section, in a fixed order, each shown
// only when it has something to say; a quiet card when none does, a card of its own when the
// report came without its body, and how old the report is.
#include "core/qml_properties.h"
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
    WRITE_PROPERTY(QString, reportId, setReportId, changed, _id)
    COMPUTED_PROPERTY(QString, title, changed)
    READ_PROPERTY(bool, found, changed, _report.has_value())
    READ_PROPERTY(bool, contentMissing, changed, _report && !_report->report)
    COMPUTED_PROPERTY(bool, quiet, changed)
    // The shown sections in order, each {kind, label, ...}: "seeing" {headline, bullets},
    // "stand" {goals}, "moved" {notes, mentions, counters}, "who" {subjects}, "next" {actions, calm}.
    COMPUTED_PROPERTY(QVariantList, sections, changed)
    COMPUTED_PROPERTY(QString, footer, changed)
public:
    explicit ReportDetailViewModel(QObject* parent = nullptr);

    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    void setReportId(const QString& id);
    std::optional<ReportDetail> report() const { return _report; }

    // The report as the single-entity snapshot tells it; none while no report is loaded.
    std::optional<ordered_json> serialize() const;
    // The report shown (the page's own tests, and a caller that already holds one).
    void show(ReportDetail report);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void openGoal(const QString& goalId);
    Q_INVOKABLE void openNote(const QString& noteId);
    Q_INVOKABLE void openMention(const QString& conversationId);
    // "Not being tracked closely — tap to start tracking.": tracking starts in a new chat, whose
    // composer holds a begun sentence naming the subject for the user to finish and send.
    Q_INVOKABLE void startTracking(const QString& subjectName);
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

signals:
    void changed();
    void pushRoute(const QString& location);
    // `extra` goes with the route (a new chat's hand-off).
    void pushRouteWith(const QString& location, const QVariant& extra);

private:
    void openPath(const QString& first, const QString& id);
    QString _id;
    std::optional<ReportDetail> _report;
    std::function<QDateTime()> _clock;
};
