#pragma once
// "/unified-home/profile", "Set your priorities": the profile shown (the user's own, or for a
// member the leader the requests act for, read from the assistant's context of that leader), the
// six prompts, which sections the team's flags allow, a prompt saved one key at a time (put back
// when the save fails; none before the prompts were read) and the reload after the research
// context editor closes. A failed profile read is the page's error; failed prompts leave the
// profile shown under a notice with "Try Again". Reads and saves go
// through ProfileService (cached for two hours); the decisions preview is its own view model.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "models/session_context.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class LeaderProfileViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QString, name, changed)
    COMPUTED_PROPERTY(QString, initial, changed)
    READ_PROPERTY(QString, avatar, changed, text("avatar"))
    READ_PROPERTY(QString, introduction, changed, text("introduction"))
    READ_PROPERTY(QString, researchContext, changed, text("researchContext"))
    COMPUTED_PROPERTY(QString, researchPreview, changed)
    READ_PROPERTY(QVariantMap, prompts, changed, _prompts)
    // The prompts were read by the latest load: until then their editors stay shut.
    READ_PROPERTY(bool, promptsLoaded, changed, _promptsLoaded)
    COMPUTED_PROPERTY(bool, memberView, changed)
    COMPUTED_PROPERTY(QString, bannerText, changed)
    READ_PROPERTY(bool, showResearch, changed, allowed("research_view"))
    READ_PROPERTY(bool, showTrack, changed, allowed("social_media_view"))
    READ_PROPERTY(bool, showContent, changed, allowed("content_management"))
    READ_PROPERTY(bool, showDecisions, changed, allowed("mandates_view"))
    READ_PROPERTY(bool, showRelevance, changed, allowed("prompts_view"))
    // The relevance prompt is one of the AI prompts; the five content-creation prompts are how the
    // assistant writes content, which creating and editing content covers as well.
    READ_PROPERTY(bool, canEditPrompts, changed, allowed("prompts_management"))
    READ_PROPERTY(bool, canEditContentPrompts, changed, canEditPrompts() || allowed("content_management"))
    READ_PROPERTY(bool, canEditResearch, changed, allowed("research_management"))
    READ_PROPERTY(QString, homeRoute, changed, _deps.homeRoute ? _deps.homeRoute() : QStringLiteral("/unified-home"))
public:
    static inline const char* const promptKeys[] = {"relevancePrompt",      "tweetCreationPrompt", "linkedinPostCreationPrompt",
                                                    "posterCreationPrompt", "videoCreationPrompt", "memeCreationPrompt"};

    static inline const QString promptsFailedNotice = QStringLiteral("Couldn't load your prompts.");

    explicit LeaderProfileViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<QCoro::Task<std::optional<SessionContext>>()> sessionContext;
        std::function<std::optional<QString>()> currentLeaderId;  // the team the requests act for
        std::function<QString()> currentLeaderName;
        std::function<QString()> userId;
        std::function<bool(const QString&)> hasPermission;  // for a team member
        std::function<bool()> isTeamMember;
        std::function<QString()> homeRoute;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    Q_INVOKABLE bool canEditPrompt(const QString& key) const
    {
        return key == QLatin1String("relevancePrompt") ? canEditPrompts() : canEditContentPrompts();
    }
    const std::optional<ordered_json>& profile() const { return _profile; }
    // The membership whose leader the member view shows.
    std::optional<SessionTeamMembership> leader() const;

    Q_INVOKABLE void start() { auto task = startPage(); }
    // The editor gave back a new text for `key`.
    Q_INVOKABLE void savePrompt(const QString& key, const QString& text) { auto task = onSavePrompt(key, text); }
    // The research context editor closed, whatever it did.
    Q_INVOKABLE void researchClosed() { auto task = onResearchClosed(); }
    Q_INVOKABLE QString promptText(const QString& key) const { return _prompts.value(key).toString(); }
    // What the editor of `key` opens with: the words of a save that failed, else the stored text.
    Q_INVOKABLE QString editorText(const QString& key) const
    {
        return _unsavedPrompts.contains(key) ? _unsavedPrompts.value(key).toString() : promptText(key);
    }
    // The editor of `key` was left without saving: words kept from a failed save are dropped.
    Q_INVOKABLE void promptDiscarded(const QString& key) { _unsavedPrompts.remove(key); }

    QCoro::Task<void> startPage();
    QCoro::Task<void> fetchData();
    QCoro::Task<void> onSavePrompt(QString key, QString text);
    QCoro::Task<void> onResearchClosed();

signals:
    void changed();

private:
    bool allowed(const char* flag) const;
    QString text(const char* key) const;
    Dependencies _deps;
    std::optional<SessionContext> _session;
    std::optional<ordered_json> _profile;
    QVariantMap _prompts;
    // Per prompt key, the words of a save the service did not take.
    QVariantMap _unsavedPrompts;
    bool _promptsLoaded = false;
};
