#pragma once
// One section of the research page: a research substep, what its generation gave, and the text
// the owner edits. The text lives here from the page's start to its end, across a failed load and
// a retry. Each generation is one load of the kit, so an answer that comes after the page is gone
// is dropped.
#include "core/qml_properties.h"
#include "models/onboarding/pampering_hook.h"
#include "models/onboarding/walker_models.h"
#include "view_models/async_view_model.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ResearchSectionState : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the research page")
    CONSTANT_PROPERTY(QString, substepId, _entry.id)
    CONSTANT_PROPERTY(QString, title, _entry.title)
    CONSTANT_PROPERTY(QString, description, _entry.description.value_or(QString()))
    // "loading", "ready" or "error".
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    WRITE_PROPERTY(QString, text, setText, textChanged, _text)
    READ_PROPERTY(bool, confirmed, changed, _confirmed)
    // The walk holds this section's answer already (taken by a press that failed on a later one, or
    // answered before a step back): its text can no longer be sent, so it is shown read-only.
    READ_PROPERTY(bool, taken, changed, _taken)
    // "Looks right" is offered while the section is ready and its text is the generated one.
    COMPUTED_PROPERTY(bool, showLooksRight, changed)
public:
    enum class Status { loading, ready, error };

    // What one generation gives the page: the result and its hooks, parsed.
    struct Generated {
        SubstepGenerateResult result;
        QList<PamperingHook> hooks;
    };

    ResearchSectionState(ResearchSubstepEntry entry, QObject* parent = nullptr);

    const ResearchSubstepEntry& entry() const { return _entry; }
    Status status() const;
    QString statusName() const;
    static QString statusName(Status status);
    void setText(const QString& text);
    void setConfirmed(bool confirmed);
    void setTaken();
    const std::optional<SubstepGenerateResult>& result() const { return _result; }
    const std::optional<QString>& generatedText() const { return _generatedText; }

    // Generates the section: loading until the answer, then ready with its text, or error.
    void generate();

    // A section's text from its candidates: "- " and the label, one per line.
    static QString textOf(const QList<SubstepCandidate>& candidates);
    // The generation's answer read whole: a hook that does not parse fails the section.
    static Generated generatedFrom(SubstepGenerateResult result);

signals:
    void changed();
    void textChanged();
    // Ready with a new result (after the section shows it).
    void generated(const QList<PamperingHook>& hooks);
    // A generation ended, ready or failed.
    void settled();

private:
    QCoro::Task<void> generateTask();

    ResearchSubstepEntry _entry;
    QString _text;
    bool _confirmed = false;
    bool _taken = false;
    bool _started = false;
    std::optional<SubstepGenerateResult> _result;
    std::optional<QString> _generatedText;
};
