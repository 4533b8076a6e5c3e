#pragma once
// "/unified-home/profile", "Set your priorities": the profile shown (the user's own, or for a
// member the leader the requests act for, read from the assistant's context of that leader), the
// six prompts, which sections the team's flags allow, a prompt saved one key at a time (put back
// when the save fails) and the reload after the research context editor closes. Reads and saves go
// through ProfileService (cached for two hours); the decisions preview is its own view model.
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
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString introduction READ introduction NOTIFY changed)
    Q_PROPERTY(QString researchContext READ researchContext NOTIFY changed)
    Q_PROPERTY(QString researchPreview READ researchPreview NOTIFY changed)
    Q_PROPERTY(QVariantMap prompts READ prompts NOTIFY changed)
    Q_PROPERTY(bool memberView READ memberView NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(bool showResearch READ showResearch NOTIFY changed)
    Q_PROPERTY(bool showTrack READ showTrack NOTIFY changed)
    Q_PROPERTY(bool showContent READ showContent NOTIFY changed)
    Q_PROPERTY(bool showDecisions READ showDecisions NOTIFY changed)
    Q_PROPERTY(bool showRelevance READ showRelevance NOTIFY changed)
    Q_PROPERTY(bool canEditPrompts READ canEditPrompts NOTIFY changed)
    Q_PROPERTY(bool canEditContentPrompts READ canEditContentPrompts NOTIFY changed)
    Q_PROPERTY(bool canEditResearch READ canEditResearch NOTIFY changed)
    Q_PROPERTY(QString homeRoute READ homeRoute NOTIFY changed)
public:
    static inline const char* const promptKeys[] = {"relevancePrompt",      "tweetCreationPrompt", "linkedinPostCreationPrompt",
                                                    "posterCreationPrompt", "videoCreationPrompt", "memeCreationPrompt"};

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

    QString name() const;
    QString initial() const;
    QString avatar() const { return text("avatar"); }
    QString introduction() const { return text("introduction"); }
    QString researchContext() const { return text("researchContext"); }
    QString researchPreview() const;
    QVariantMap prompts() const { return _prompts; }
    bool memberView() const;
    QString bannerText() const;
    bool showResearch() const { return allowed("research_view"); }
    bool showTrack() const { return allowed("social_media_view"); }
    bool showContent() const { return allowed("content_management"); }
    bool showDecisions() const { return allowed("mandates_view"); }
    bool showRelevance() const { return allowed("prompts_view"); }
    // The relevance prompt is one of the AI prompts; the five content-creation prompts are how the
    // assistant writes content, which creating and editing content covers as well.
    bool canEditPrompts() const { return allowed("prompts_management"); }
    bool canEditContentPrompts() const { return canEditPrompts() || allowed("content_management"); }
    Q_INVOKABLE bool canEditPrompt(const QString& key) const
    {
        return key == QLatin1String("relevancePrompt") ? canEditPrompts() : canEditContentPrompts();
    }
    bool canEditResearch() const { return allowed("research_management"); }
    QString homeRoute() const { return _deps.homeRoute ? _deps.homeRoute() : QStringLiteral("/unified-home"); }
    const std::optional<ordered_json>& profile() const { return _profile; }
    // The membership whose leader the member view shows.
    std::optional<SessionTeamMembership> leader() const;

    Q_INVOKABLE void start() { auto task = startPage(); }
    // The editor gave back a new text for `key`.
    Q_INVOKABLE void savePrompt(const QString& key, const QString& text) { auto task = onSavePrompt(key, text); }
    // The research context editor closed, whatever it did.
    Q_INVOKABLE void researchClosed() { auto task = onResearchClosed(); }
    Q_INVOKABLE QString promptText(const QString& key) const { return _prompts.value(key).toString(); }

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
};
