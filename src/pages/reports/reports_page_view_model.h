#pragma once
// "/reports/by-subject", "/reports/by-goal", "/reports/mentions" and "/reports/social": one page,
// four faces. The periodic faces list the latest memo of each period per subject (grouped by state
// and district, sections closed at first) or per goal; the special faces list the dossiers or
// audits, whose cards open the route the service gives. The mentions face compiles a fresh
// dossier on the operator for a chosen period and then lists again.
#include "core/qml_properties.h"
#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"
#include "pages/reports/report_format.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "widgets/mixins/screen_context_mixins.h"

class ReportsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, kind, setKind, faceChanged, _face.kind)
    READ_PROPERTY(QString, title, faceChanged, _face.title)
    READ_PROPERTY(QString, introKey, faceChanged, _face.introKey)
    READ_PROPERTY(QString, introBody, faceChanged, _face.introBody)
    READ_PROPERTY(QString, introExample, faceChanged, _face.introExample)
    READ_PROPERTY(QString, emptyText, faceChanged, _face.emptyText)
    READ_PROPERTY(bool, special, faceChanged, !_face.capability.isEmpty())
    READ_PROPERTY(bool, canCompile, faceChanged, _face.kind == u"mentions")
    // One row per state: {id, name, countLabel, open}.
    CONSTANT_PROPERTY(RecordListModel*, sections, _sections)
    READ_PROPERTY(QVariantList, plainCards, dataChanged, _plainCards)
    COMPUTED_PROPERTY(QVariantList, goalCards, dataChanged)
    COMPUTED_PROPERTY(QVariantList, specialCards, dataChanged)
    Q_PROPERTY(QVariantList periods READ periods CONSTANT)
public:
    explicit ReportsPageViewModel(QObject* parent = nullptr);

    void setKind(const QString& kind);
    // The period menu: {value, label, iconAsset}.
    QVariantList periods() const;

    const ReportsListResponse& listResponse() const { return _list; }
    const SpecialReportsListResponse& specialResponse() const { return _special; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleSection(const QString& state);
    // The open section's districts: [{district, cards}], districts in plain string order.
    Q_INVOKABLE QVariantList districtsOf(const QString& state) const;
    Q_INVOKABLE void openReport(const QString& reportId);
    Q_INVOKABLE void openSpecial(const QString& detailRoute);
    Q_INVOKABLE void compile(const QString& period);
    Q_INVOKABLE void bindScreenContext(ScreenContextRegistrar* registrar);

    // What the assistant is told about this face.
    ScreenSnapshot buildScreenSnapshot() const;
    // The toast text of a compile that failed: the backend's message where it gave one.
    static QString compileFailureText(const std::exception& error);

signals:
    void faceChanged();
    void dataChanged();
    void pushRoute(const QString& location);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    // `anotherKind`: the kind changed, so what is shown goes as the new kind's list is read.
    QCoro::Task<void> fetch(bool anotherKind);
    // Takes away the former kind's rows.
    void dropShownKind();
    void applyList(ReportsListResponse list);
    void applySpecial(SpecialReportsListResponse special);
    ReportFormat::FaceTexts _face = ReportFormat::faceOf(QStringLiteral("subjects"));
    ReportsListResponse _list;
    SpecialReportsListResponse _special;
    ReportFormat::RegionGrouping _grouping;
    RecordListModel* _sections;
    QVariantList _plainCards;
    bool _started = false;
};
