#pragma once
// The supporter's side: "/my-leaders" lists the leaders the signed-in user backs, each with how
// long the support has lasted; the edit page changes the level of one relation or withdraws from
// it, and closes with true after a saved change or "withdrawn" after a withdrawal, which the list
// answers by loading again. A change or withdrawal the service does not answer with "success"
// counts as not done.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "view_models/async_view_model.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class MyLeadersViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QVariantList, leaders, changed, _leaders)
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load leaders");
    explicit MyLeadersViewModel(QObject* parent = nullptr);
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    QString cardName() const;
    // A leader entry of the service as a card: leaderId, name, email, avatar, initial,
    // introduction, category, since ("Supporting for 3 days").
    static QVariantMap cardOf(const ordered_json& entry, const QDateTime& now);

    Q_INVOKABLE void load();
    // The edit page closed with `value`: true or "withdrawn" load the list again.
    Q_INVOKABLE void editClosed(const QVariant& value);
    Q_INVOKABLE void scanQrCode();
    Q_INVOKABLE void openAlerts();

signals:
    void changed();
    void goRoute(const QString& location);

private:
    QVariantList _leaders;
    std::function<QDateTime()> _clock;
};

class EditSupportViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, leaderId, setLeaderId, changed, _leaderId)
    WRITE_PROPERTY(QString, leaderName, setLeaderName, changed, _leaderName)
    COMPUTED_PROPERTY(QString, leaderInitial, changed)
    WRITE_PROPERTY(QString, category, setCategory, changed, _category)
    WRITE_PROPERTY(QString, selectedLevel, setSelectedLevel, changed, _selectedLevel)
    READ_PROPERTY(bool, saving, changed, _operations.isBusy(saveOperation))
    READ_PROPERTY(bool, withdrawing, changed, _operations.isBusy(withdrawOperation))
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
public:
    explicit EditSupportViewModel(QObject* parent = nullptr);

    void setLeaderId(const QString& id);
    void setLeaderName(const QString& name);
    // Also chooses the starting level.
    void setCategory(const QString& category);
    void setSelectedLevel(const QString& level);
    QString cardName() const;

    Q_INVOKABLE void save();
    Q_INVOKABLE void withdraw();

signals:
    void changed();
    void closed(const QVariant& value);

private:
    QCoro::Task<void> saveTask();
    QCoro::Task<void> withdrawTask();
    static inline const QString saveOperation = QStringLiteral("save");
    static inline const QString withdrawOperation = QStringLiteral("withdraw");
    QString _leaderId, _leaderName, _category;
    QString _selectedLevel = QStringLiteral("REGULAR");
    RecordListModel _operations;
};
