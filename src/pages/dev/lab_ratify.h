#pragma once
// The onboarding lab's ratify step: the plan composed for each persona, laid out as the chat's
// strategy ratification card lays out a draft (what it tracks, how often it checks, what it does,
// which reports it writes, why it should work). Constants only: the personas' plans are read once
// from lab_ratify_plans.json, compiled in.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct RatifyAccount {
    QString platform;  // a provider key, "news", "business-app" or "unsupported"
    QString name;
};

struct AccountGroup {
    QString label;
    QList<RatifyAccount> accounts;
    std::optional<QString> note;
};

struct TopicGroup {
    QString label;
    QStringList topics;
    QString kind;  // "keyword", "keyword-intent" or "keyword-competitor": the chips' platform
};

struct RatifyAction {
    QString label;  // the cadence or trigger, upper case
    QString text;
};

enum class ReportKind { mentionsDossier, smAudit };

struct RatifyReport {
    ReportKind kind = ReportKind::mentionsDossier;
    QString tag;
};

struct RatifyConfig {
    QString ribbon;
    QString heroTitle;
    std::optional<QString> heroSubtitle;
    QString intro;
    QList<AccountGroup> accountGroups;
    std::optional<QString> whyAccounts;
    QList<TopicGroup> topicGroups;
    std::optional<QString> whyTopics;
    QString cadence;
    QList<RatifyAction> actions;
    QList<RatifyReport> reports;
    QString whyItWorks;
};

// The persona's plan, or the default one (a bare "GROWTH" plan) for an id outside the personas.
RatifyConfig ratifyConfigFor(const QString& personaId);

// A report row's title and description.
QString reportTitle(ReportKind kind);
QString reportDescription(ReportKind kind);

// The ribbon's caption, naming the running brand's product.
QString ratifyRibbonCaption();

// The platform keys a chip draws in its brand colour with the platform's icon.
bool isBrandedChipPlatform(const QString& platform);
