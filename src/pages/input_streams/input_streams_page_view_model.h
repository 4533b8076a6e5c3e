#pragma once
// "/input-streams": the sources the assistant watches, optionally of one provider, 100 a page by
// offset as the list scrolls. A card's menu pauses, resumes, stops (after a question) or re-times
// a stream; after each success the list is read again from the service (the menu counts follow
// the same announcement). New sources are asked for in the floating composer.
#include "core/qml_properties.h"
#include "models/input_stream.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class InputStreamsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    WRITE_PROPERTY(QString, provider, setProvider, providerChanged, _provider)
    COMPUTED_PROPERTY(QString, title, providerChanged)
    COMPUTED_PROPERTY(QVariantList, snapshotItems, rowsChanged)
    COMPUTED_PROPERTY(QString, summary, rowsChanged)
    Q_PROPERTY(QVariantList cadenceOptions READ cadenceOptions CONSTANT)
    // Adding, pausing, resuming, stopping and re-timing a source: the own account, or a member
    // holding "social_media_accounts_management" (the service refuses the others); the list
    // itself is every member's.
    READ_PROPERTY(bool, canManage, permissionChanged, _canManage)
public:
    static inline const QString addSeed = QStringLiteral("Watch the ");
    static inline const QString loadFailedText = QStringLiteral("Something went wrong.");

    explicit InputStreamsPageViewModel(QObject* parent = nullptr);

    using List = std::function<QCoro::Task<InputStreamListResult>(QString provider, int offset)>;
    void setListForTesting(List list) { _listCall = std::move(list); }

    void setProvider(const QString& provider);
    QVariantList cadenceOptions() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload() { _pages->reload(); }
    Q_INVOKABLE void pause(const QString& id);
    Q_INVOKABLE void resume(const QString& id);
    Q_INVOKABLE void stop(const QString& id);
    // The options of the cadence dialog for this stream, each {minutes, label, current}.
    Q_INVOKABLE QVariantList cadenceChoices(const QString& id) const;
    // A choice equal to the current cadence (60 when it has none) sends nothing.
    Q_INVOKABLE void changeCadence(const QString& id, int minutes);
    Q_INVOKABLE void watchNewSource();

signals:
    void providerChanged();
    void rowsChanged();
    void permissionChanged();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    List _listCall;
    QString _provider;
    bool _started = false;
    bool _canManage = true;
    void readPermission();
    PaginatedListController* _pages;
};
