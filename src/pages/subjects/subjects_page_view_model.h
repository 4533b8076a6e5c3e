#pragma once
// "/subjects": what the assistant watches for the operator, sorted by name. A member with
// "subjects_management" stops watching one (after a question) and asks for new ones in the
// floating composer; the list follows subjects changed elsewhere (an approved proposal). A failed
// load is an error with Retry, never an empty list. A subject is stopped where its list came from.
#include "core/qml_properties.h"
#include "repositories/subject_repository.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class SubjectsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    READ_PROPERTY(bool, canManage, permissionChanged, _canManage)
    COMPUTED_PROPERTY(QVariantList, snapshotItems, listChanged)
    COMPUTED_PROPERTY(QString, summary, listChanged)
public:
    static inline const QString addSeed = QStringLiteral("I'd like to start watching ");
    static inline const QString loadFailedTitle = QStringLiteral("I had trouble loading what you're watching");
    static inline const QString loadFailedText = QStringLiteral("Please check your connection and try again.");

    explicit SubjectsPageViewModel(QObject* parent = nullptr);

    using List = std::function<QCoro::Task<std::optional<SubjectRepository::SubjectList>>()>;
    void setListForTesting(List list) { _list = std::move(list); }
    using Stop = std::function<QCoro::Task<bool>(QString id, SubjectRepository::Source source)>;
    void setStopForTesting(Stop stop) { _stop = std::move(stop); }

    const QList<Subject>& subjects() const { return _subjects; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // Asks first; without "subjects_management" does nothing.
    Q_INVOKABLE void stopWatching(const QString& id);
    Q_INVOKABLE void watchSomethingNew();

signals:
    void permissionChanged();
    void listChanged();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    List _list;
    Stop _stop;
    RecordListModel* _rows;
    QList<Subject> _subjects;
    SubjectRepository::Source _source = SubjectRepository::Source::watched;
    bool _canManage = true;
};
