#pragma once
// The "Personalize" hub ("/profile"): the user's profile card, the prompt texts, the research
// context and the first decisions, loaded together (the profile and the prompts through the data
// cache, two hours). A prompt edited in its editor shows at once and is saved; a refused save
// puts the previous text back. Refresh forgets both cache entries and asks the competitors block
// to reload too.
#include "core/qml_properties.h"
#include "models/decision.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class PageBackGuard;

class ProfilePageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, hasProfile, dataChanged, _hasProfile)
    READ_PROPERTY(QString, name, dataChanged, text("name"))
    READ_PROPERTY(QString, email, dataChanged, text("email"))
    READ_PROPERTY(QString, avatar, dataChanged, text("avatar"))
    READ_PROPERTY(QString, introduction, dataChanged, text("introduction"))
    READ_PROPERTY(QString, researchContext, dataChanged, text("researchContext"))
    READ_PROPERTY(QVariantMap, prompts, dataChanged, _prompts)
    READ_PROPERTY(bool, promptsLoaded, dataChanged, _promptsLoaded)
    READ_PROPERTY(int, decisionCount, dataChanged, int(_decisions.size()))
    // The decisions were read by the latest load (otherwise their card says it could not load them).
    READ_PROPERTY(bool, decisionsLoaded, dataChanged, _decisionsLoaded)
    // Why they were not: a refusal's words (no retry: it would be refused again), else empty.
    READ_PROPERTY(QString, decisionsRefusal, dataChanged, _decisionsRefusal.value_or(QString()))
    Q_PROPERTY(QVariantList promptRows READ promptRows CONSTANT)
    Q_PROPERTY(QVariantList trackerRows READ trackerRows CONSTANT)
    CONSTANT_PROPERTY(bool, canEditPrompts, allowed("prompts_management"))
    CONSTANT_PROPERTY(bool, canViewPrompts, canEditPrompts() || allowed("prompts_view"))
    CONSTANT_PROPERTY(bool, canEditResearch, allowed("research_management"))
    CONSTANT_PROPERTY(bool, canViewResearch, canEditResearch() || allowed("research_view"))
    // "+ Add" is offered: adding a tracker takes the right to manage the tracked accounts.
    CONSTANT_PROPERTY(bool, canAddTrackers, allowed("social_media_management"))
public:
    // What the hub may do for the account it shows: a team member's flags; the own account may do all.
    struct Rights {
        std::function<bool(const QString& flag)> has;
    };
    explicit ProfilePageViewModel(QObject* parent = nullptr);
    void setRights(Rights rights) { _rights = std::move(rights); }

    static QVariantList promptRows();
    static QVariantList trackerRows();

    // The first load, and "Retry" (the caches are kept).
    Q_INVOKABLE void start() { auto task = fetchData(); }
    // "Refresh": both cache entries forgotten, the competitors block reloaded, then a load.
    Q_INVOKABLE void refresh() { auto task = refreshData(); }
    // The editor of `key` answered `text`: shown at once, then saved (also when unchanged).
    Q_INVOKABLE void promptEdited(const QString& key, const QString& text) { auto task = savePrompt(key, text); }
    // The research editor closed, however: the hub refreshes.
    Q_INVOKABLE void researchClosed() { refresh(); }
    // The tracker form closed with `added`: the hub loads again (caches kept) only when it added one.
    Q_INVOKABLE void trackerFormClosed(bool added)
    {
        if (added)
            start();
    }

    // A back request the hub receives (the back key, the mouse's back button): the page below
    // when there is one; at the root the user is asked whether to close the app.
    Q_INVOKABLE void handleBack();
    // What closing the app does once the user confirmed (a test records it instead).
    static void setQuitForTesting(std::function<void()> quit);

    Q_INVOKABLE QString promptText(const QString& key) const { return _prompts.value(key).toString(); }
    // What the editor of `key` opens with: the words of a save that failed, else the stored text.
    Q_INVOKABLE QString editorText(const QString& key) const
    {
        return _unsavedPrompts.contains(key) ? _unsavedPrompts.value(key).toString() : promptText(key);
    }
    // The editor of `key` was left without saving: words kept from a failed save are dropped.
    Q_INVOKABLE void promptDiscarded(const QString& key) { _unsavedPrompts.remove(key); }
    Q_INVOKABLE QString researchShown(bool expanded) const;
    Q_INVOKABLE QString relevanceShown() const;
    // The decision previews that show at this width, and the footer under them.
    Q_INVOKABLE QVariantList decisionPreviews(bool expanded) const;
    Q_INVOKABLE QString decisionFooter(bool expanded) const;

    // One load; `forgetCaches` first forgets the cached profile and prompts.
    QCoro::Task<bool> fetchData(bool forgetCaches = false);
    QCoro::Task<bool> refreshData();
    QCoro::Task<bool> savePrompt(QString key, QString text);

signals:
    void dataChanged();
    // Refresh asks the embedded competitors block to reload its list.
    void competitorsReloadRequested();

private:
    QString text(const char* key) const { return _profile.value(QLatin1String(key)).toString(); }
    bool allowed(const char* flag) const { return !_rights.has || _rights.has(QString::fromUtf8(flag)); }

    Rights _rights;
    QVariantMap _profile;
    bool _hasProfile = false;
    QVariantMap _prompts;
    // Per prompt key, the words of a save the service did not take.
    QVariantMap _unsavedPrompts;
    bool _promptsLoaded = false;
    QList<Decision> _decisions;
    bool _decisionsLoaded = false;
    std::optional<QString> _decisionsRefusal;
    PageBackGuard* _backGuard = nullptr;
};
