#pragma once
// The welcome page: the owner's introduction ("Tell me about yourself") and which of the two
// social accounts the assistant should read, each connected in the browser from its tile.
// "Continue" stores both as the walker's introduction step and opens the persona pick.
//
// The first load reads the profile (a returning owner finds the introduction prefilled; a name
// alone is prefilled as "Name - ", which does not count as an introduction) and the connections
// together; a profile that cannot be read fails that load (the page says so, with "Try Again"),
// never shows as a first visit; the connections are read again whenever the app comes back from being hidden or
// minimised (after a browser sign-in, say). A connection read that fails keeps the connected
// accounts the page had. One browser connection at a time: the tile whose connection runs is the
// busy row of `platforms`.
#include "services/oauth_connection_service.h"
#include "models/oauth_connection.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"
#include "core/qml_properties.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class OnboardingWelcomeViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, introduction, setIntroduction, introductionChanged, _introduction)
    READ_PROPERTY(bool, returning, prefillChanged, _returning)
    READ_PROPERTY(QString, namePrefix, prefillChanged, _namePrefix)
    // The first read has given the profile (and the connections, when they could be read).
    READ_PROPERTY(bool, shown, shownChanged, _shown)
    COMPUTED_PROPERTY(QString, title, prefillChanged)
    COMPUTED_PROPERTY(QString, subtitle, prefillChanged)
    // One row per platform, in display order: {id, label, icon, selected, connected, error};
    // `rowBusy` while its browser connection runs.
    Q_PROPERTY(RecordListModel* platforms READ platforms CONSTANT)
    READ_PROPERTY(QStringList, selectedPlatforms, selectionChanged, _selected)
    COMPUTED_PROPERTY(bool, canContinue, canContinueChanged)
public:
    static inline const QString saveFailure = QStringLiteral("We couldn't save that. Try again.");
    static inline const QString connectFailure = QStringLiteral("Couldn't connect. Try again.");
    // The first read could not get the profile; "Try Again" (or the service coming back) reads it again.
    static inline const QString profileFailure = QStringLiteral("We couldn't load what you've told me so far. Try again.");

    // What the profile prefills: the field's text, whether the owner is returning, and the name
    // prefix that alone does not count as an introduction.
    struct Prefill {
        QString text;
        bool returning = false;
        QString namePrefix;
        bool operator==(const Prefill&) const = default;
    };
    // From the profile body (its "data" object when it has one, else the body itself); none when
    // it holds neither a name nor an introduction.
    static std::optional<Prefill> prefillFrom(const ordered_json& profile);
    // Whether "Continue" may run for this text, name prefix and number of selected platforms.
    static bool continueAllowed(const QString& text, const QString& namePrefix, int selectedCount);

    explicit OnboardingWelcomeViewModel(QObject* parent = nullptr);

    void setIntroduction(const QString& text);
    RecordListModel* platforms() { return &_platforms; }

    // The first read; the page calls it once it is shown, and again on "Try Again" after it failed.
    Q_INVOKABLE void start();
    // A tile pressed: a connected platform toggles its selection (the last selected one stays);
    // one not connected starts its browser connection, unless another one runs.
    Q_INVOKABLE void tapPlatform(const QString& id);
    // The user gave up on an account's browser (closed it): the tile reads "Connect" again, silently.
    Q_INVOKABLE void cancelConnecting() { OAuthConnectionService::cancelConnecting(); }
    Q_INVOKABLE void continueStep();
    // The app (or its window) went to the background, and came back: coming back after being
    // away reads the connections again.
    Q_INVOKABLE void leftForeground() { _away = true; }
    Q_INVOKABLE void returnedToForeground();

    QCoro::Task<bool> startTask();
    QCoro::Task<bool> refreshTask();
    QCoro::Task<bool> connectTask(QString id);
    QCoro::Task<bool> continueTask();

    // Where "Continue" goes; the app's router unless a test says otherwise.
    using Navigate = std::function<void(const QString& location)>;
    void setNavigate(Navigate navigate) { _navigate = std::move(navigate); }

signals:
    void introductionChanged();
    void prefillChanged();
    void shownChanged();
    void selectionChanged();
    void canContinueChanged();

private:
    // A browser connection's end: "success", "failed" or "cancelled", and the connections read
    // after a sign-in (none when that read failed, or none was made).
    struct Attempt {
        QString outcome;
        std::optional<QList<OAuthConnection>> connections;
    };
    void applyConnections(const QList<OAuthConnection>& connections);
    void select(const QString& id, bool on);
    QVariantMap rowOf(const QString& id) const;
    void showRows();
    void setShown();

    QString _introduction;
    bool _returning = false;
    QString _namePrefix;
    bool _shown = false;
    bool _away = false;
    QStringList _selected{QStringLiteral("twitter")};
    QStringList _connected;
    QHash<QString, QString> _errors;
    RecordListModel _platforms;
    Navigate _navigate;
};
