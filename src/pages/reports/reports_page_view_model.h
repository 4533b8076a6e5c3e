#pragma once
// "/reports/by-subject", "/reports/by-goal", "/reports/mentions" and "/reports/social": one page,
// four faces. The periodic faces list the latest memo of each period per subject (grouped by state
// and district, sections closed at first) or per goal; the special faces list the dossiers or
// audits, whose cards open the route the service gives. The mentions face compiles a fresh
// dossier on the operator for a chosen period and then lists again.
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
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY faceChanged)
    Q_PROPERTY(QString title READ title NOTIFY faceChanged)
    Q_PROPERTY(QString introKey READ introKey NOTIFY faceChanged)
    Q_PROPERTY(QString introBody READ introBody NOTIFY faceChanged)
    Q_PROPERTY(QString introExample READ introExample NOTIFY faceChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY faceChanged)
    Q_PROPERTY(bool special READ special NOTIFY faceChanged)
    Q_PROPERTY(bool canCompile READ canCompile NOTIFY faceChanged)
    Q_PROPERTY(RecordListModel* sections READ sections CONSTANT)
    Q_PROPERTY(QVariantList plainCards READ plainCards NOTIFY dataChanged)
    Q_PROPERTY(QVariantList goalCards READ goalCards NOTIFY dataChanged)
    Q_PROPERTY(QVariantList specialCards READ specialCards NOTIFY dataChanged)
    Q_PROPERTY(QVariantList periods READ periods CONSTANT)
public:
    explicit ReportsPageViewModel(QObject* parent = nullptr);

    QString kind() const { return _face.kind; }
    void setKind(const QString& kind);
    QString title() const { return _face.title; }
    QString introKey() const { return _face.introKey; }
    QString introBody() const { return _face.introBody; }
    QString introExample() const { return _face.introExample; }
    QString emptyText() const { return _face.emptyText; }
    bool special() const { return !_face.capability.isEmpty(); }
    bool canCompile() const { return _face.kind == u"mentions"; }
    // One row per state: {id, name, countLabel, open}.
    RecordListModel* sections() const { return _sections; }
    QVariantList plainCards() const { return _plainCards; }
    QVariantList goalCards() const;
    QVariantList specialCards() const;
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
    QCoro::Task<void> fetch();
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
