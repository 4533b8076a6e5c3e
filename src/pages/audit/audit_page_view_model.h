#pragma once
// "/audit": starts a social-media audit of the effective user over a chosen range, with or
// without competitors (every competitor chosen after each load; a person's accounts change
// together), and lists the recent audits. A failed list read shows the error view with "Try
// again", told apart from no audits yet. The trigger toasts its own outcome and reloads only
// after a success, so a refused one leaves the form as it was.
#include "core/qml_properties.h"
#include "models/audit_report.h"
#include "models/competitor.h"
#include "models/screen_snapshot.h"
#include "view_models/async_view_model.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "widgets/mixins/screen_context_mixins.h"

class AuditPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // {id, status, statusLabel, tone, period, userCount (0 when 1 or less), summary, platforms}
    COMPUTED_PROPERTY(QVariantList, reportCards, dataChanged)
    // {index, competitorUserId, name, platform (lower case)}, made again only when the competitors
    // are read: a chip's delegate (and the keyboard focus on it) stays when a pick changes, which
    // `selectedIds` tells.
    COMPUTED_PROPERTY(QVariantList, competitorChips, dataChanged)
    READ_PROPERTY(QStringList, selectedIds, selectionChanged, selection())
    READ_PROPERTY(bool, hasCompetitors, dataChanged, !_competitors.isEmpty())
    // Why the competitors could not be read (a refusal under its heading); empty once they were.
    READ_PROPERTY(QString, competitorsNote, dataChanged, _competitorsNote)
    READ_PROPERTY(QString, selectLinkText, selectionChanged,
                  allSelected() ? QStringLiteral("Deselect all") : QStringLiteral("Select all"))
    READ_PROPERTY(QString, preset, rangeChanged, _preset)
    READ_PROPERTY(bool, customShown, rangeChanged, _customShown)
    READ_PROPERTY(QDateTime, rangeStart, rangeChanged, _start)
    READ_PROPERTY(QDateTime, rangeEnd, rangeChanged, _end)
    COMPUTED_PROPERTY(QString, startLabel, rangeChanged)
    COMPUTED_PROPERTY(QString, endLabel, rangeChanged)
    // A member refused the competitors may not have them audited: the switch is then off and
    // stays off, the refusal said beside it.
    READ_PROPERTY(bool, competitorsAvailable, dataChanged, !_competitorsRefused)
    Q_PROPERTY(bool includeCompetitors READ includeCompetitors WRITE setIncludeCompetitors NOTIFY includeChanged)
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
public:
    explicit AuditPageViewModel(QObject* parent = nullptr);

    // What the page reads of the app; tests hand in their own.
    struct Dependencies {
        std::function<std::optional<QString>()> effectiveUserId;  // the leader acted for, else the user
        std::function<QDateTime()> clock;                         // local now
    };
    void setDependencies(Dependencies deps);

    const QList<AuditReport>& reports() const { return _reports; }
    const QList<Competitor>& competitors() const { return _competitors; }
    QStringList selection() const;
    bool allSelected() const;
    QVariantList presets() const;
    bool includeCompetitors() const { return _include; }
    void setIncludeCompetitors(bool on);

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void selectPreset(const QString& key);
    Q_INVOKABLE void toggleCompetitor(const QString& competitorUserId);
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void toggleIncludeCompetitors() { setIncludeCompetitors(!_include); }
    // The pickers' bounds and answers (a day at local midnight).
    Q_INVOKABLE QVariantMap startPickerBounds() const;
    Q_INVOKABLE QVariantMap endPickerBounds() const;
    Q_INVOKABLE void pickStart(const QDateTime& day);
    Q_INVOKABLE void pickEnd(const QDateTime& day);
    Q_INVOKABLE void triggerAudit();
    Q_INVOKABLE void openReport(const QString& reportId);
    Q_INVOKABLE void bindScreenContext(ScreenContextRegistrar* registrar);

    // The competitor ids the trigger sends: the selection when competitors are included and there
    // are rows, else none (no key).
    std::optional<QStringList> competitorIdsToSend() const;
    ScreenSnapshot buildScreenSnapshot() const;

    QCoro::Task<void> loadAll();
    QCoro::Task<void> runTrigger();

    static inline const QString listFailure = QStringLiteral("I couldn't load your audits just now. Please try again.");

signals:
    void dataChanged();
    void selectionChanged();
    void rangeChanged();
    void includeChanged();
    void pushRoute(const QString& location);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    QDateTime now() const;
    Dependencies _deps;
    QList<AuditReport> _reports;
    QList<Competitor> _competitors;
    QString _competitorsNote;
    bool _competitorsRefused = false;
    QSet<QString> _selected;
    QString _preset = QStringLiteral("30d");
    QDateTime _start;
    QDateTime _end;
    bool _include = true;
    bool _customShown = false;
    bool _reloadAfterTrigger = false;
};
