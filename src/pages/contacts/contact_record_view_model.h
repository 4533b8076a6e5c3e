#pragma once
// What the pages of one contact and of one contact list share: the record opened by its id and
// read again by the reload action, the page's screen context (the snapshot of the record shown,
// none before it is in), the snapshot's head and tags, and deleting the record behind a
// confirmation, which closes the page. The pages differ in what they read, show and change.
#include "view_models/async_view_model.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ContactRecordViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the contact and contact list pages")
public:
    Q_INVOKABLE void start(const QString& id);
    Q_INVOKABLE void reload();
    // The page's screen context: its envelope is the snapshot of the record shown, none before.
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

signals:
    void pushRoute(const QString& location);
    void closePage();

protected:
    using AsyncViewModel::AsyncViewModel;

    // Reads the record `_id` names (the reload action too).
    virtual QCoro::Task<void> loadRecord() = 0;
    // The snapshot of the record shown; none while there is none.
    virtual std::optional<ordered_json> snapshot() const = 0;

    // A snapshot's first keys, in this order: "id", "name", "type".
    static ordered_json snapshotHead(const QString& id, const QString& name, const QString& type);
    // "tags" as a list, left out when there are none.
    static void addTags(ordered_json& snapshot, const QStringList& tags);

    // Asks `title` ("This action cannot be undone."); on yes runs `call`, toasts `successTitle`
    // (none when empty) and closes the page, which reads nothing more.
    QCoro::Task<void> deleteThenClose(QString title, QString successTitle, Call call);

    QString _id;
    bool _deleted = false;
};
