#pragma once
// The logic of the walker's in-place substep cards. Each is given the substep's descriptor (the map
// the walker hands its cards: moduleId, substepId, answerType, config), reads its configuration
// once, keeps the owner's input, and hands back one result (an opaque SubstepResult, so the keys go
// out in the order the card builds them) through `committed`, at most once per appearance: the
// walker replaces the card with its loading view while it commits.
#include "core/qml_properties.h"
#include "models/approvals/proposal_specs.h"
#include "models/onboarding/substep_contract.h"
#include "services/oauth_connection_service.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What every card shares: the descriptor, read once, and the one-result rule.
class SubstepCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the substep card models")
    WRITE_PROPERTY(QVariantMap, descriptor, setDescriptor, changed, _descriptor)
    READ_PROPERTY(QString, question, changed, _question)
    READ_PROPERTY(QString, rationale, changed, _rationale)
    // The configuration did not read (a value of the wrong type): the card cannot start.
    READ_PROPERTY(QString, configError, changed, _configError)
    READ_PROPERTY(bool, handedBack, changed, _handedBack)
public:
    using QObject::QObject;
    void setDescriptor(const QVariantMap& descriptor);
    SubstepDescriptor substep() const { return _substep; }

signals:
    void changed();
    // The card's answer: a SubstepResult.
    void committed(const QVariant& result);

protected:
    // Reads what the card shows from the configuration; throws ModelParseError on a wrong type.
    virtual void readConfig(const ordered_json& config) = 0;
    // Hands `outputs` back unless a result already went out; true when it went.
    bool handBack(ordered_json outputs);
    // The answer the card starts with (the descriptor's "answer": what the owner gave the step
    // last time, when its save failed), an empty object when none; read before readConfig().
    const ordered_json& offered() const { return _offered; }
    QString _question;
    QString _rationale;

private:
    QVariantMap _descriptor;
    SubstepDescriptor _substep;
    ordered_json _offered = ordered_json::object();
    QString _configError;
    bool _read = false;
    bool _handedBack = false;
};

class SingleSelectCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QStringList, options, changed, _options)
    // The options as the radio question takes them: {value, label}, both the option's text.
    COMPUTED_PROPERTY(QVariantList, optionItems, changed)
    READ_PROPERTY(QString, preselected, changed, _default)
public:
    using SubstepCardModel::SubstepCardModel;
    // The chosen option; nothing for a text that is no option.
    Q_INVOKABLE void submit(const QString& picked);

protected:
    void readConfig(const ordered_json& config) override;

private:
    QStringList _options;
    QString _default;
};

class TextEditCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, placeholder, changed, _placeholder)
    READ_PROPERTY(int, minLines, changed, _minLines)
    READ_PROPERTY(int, maxLines, changed, _maxLines)
    READ_PROPERTY(QString, draft, changed, _draft)
    // What the field starts with: the words offered back after a failed save, else the draft.
    READ_PROPERTY(QString, initialText, changed, _initialText)
public:
    using SubstepCardModel::SubstepCardModel;
    // Hands back the trimmed text; nothing for a blank one.
    Q_INVOKABLE void submit(const QString& text);
    // What `submit` would hand back for the text in the field, while that is words of the owner's
    // own (not blank, not the draft the step came with); null otherwise. Leaving asks about it.
    Q_INVOKABLE QVariant unsent(const QString& text) const;

protected:
    void readConfig(const ordered_json& config) override;

private:
    QString _placeholder = QStringLiteral("Tell us in your own words\u2026");
    int _minLines = 3;
    int _maxLines = 6;
    QString _draft;
    QString _initialText;
};

// Picks one file, uploads it through the uploads route, and hands back the uploaded file's address
// as "filePath" (a local path means nothing to the service).
class FileUploadCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QStringList, acceptedFormats, changed, _formats)
    READ_PROPERTY(QString, acceptedFormatsText, changed, _formats.join(QStringLiteral(", ")))
    COMPUTED_PROPERTY(QStringList, nameFilters, changed)
    READ_PROPERTY(bool, hasFile, changed, _file.has_value())
    READ_PROPERTY(QString, fileName, changed, _file ? _file->fileName : QString())
    READ_PROPERTY(QString, sizeText, changed, _file ? humanSize(_file->size) : QString())
    READ_PROPERTY(bool, picking, changed, _picking)
    READ_PROPERTY(bool, uploading, changed, _uploading)
    READ_PROPERTY(QString, errorText, changed, _error)
    // The file offered back after a failed save while it is still the one chosen (it is on the
    // service already: Continue sends the same answer again), null otherwise. Leaving asks about it;
    // the file the service kept for a step stepped back to is not asked about.
    COMPUTED_PROPERTY(QVariant, unsent, changed)
public:
    using SubstepCardModel::SubstepCardModel;

    // "512 B", "1.5 KB", "2.5 MB".
    static QString humanSize(qint64 bytes);

    // The picker opens (nothing while one is open).
    Q_INVOKABLE bool beginPick();
    // The picker's answer: the chosen file; an empty one, or a cancel, drops a file picked before.
    Q_INVOKABLE void finishPick(const QUrl& fileUrl);
    Q_INVOKABLE void cancelPick() { finishPick(QUrl()); }
    Q_INVOKABLE void pickFailed();
    Q_INVOKABLE void clearPick();
    // Uploads the picked file, then hands back {fileName, filePath, size}.
    Q_INVOKABLE void submit();

protected:
    void readConfig(const ordered_json& config) override;

private:
    struct PickedFileHandle {
        QString fileName;
        QString filePath;
        qint64 size = 0;
    };
    QCoro::Task<void> uploadAndHandBack(PickedFileHandle file);
    QStringList _formats;
    std::optional<PickedFileHandle> _file;
    // The answer of the file offered back, uploaded already; a new pick drops it.
    std::optional<ordered_json> _sent;
    // Whether that file is the one the service kept for the step (its configuration's "uploaded").
    bool _keptByService = false;
    bool _picking = false;
    bool _uploading = false;
    QString _error;
};

// The key is held only here, in memory, and leaves only in the result.
class ApiKeyPasteCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QString, heading, changed)
    READ_PROPERTY(QString, placeholder, changed, _placeholder)
    READ_PROPERTY(bool, revealed, changed, _revealed)
    // The key the field starts with: the one offered back after a failed save, else none.
    READ_PROPERTY(QString, offeredKey, changed, _offeredKey)
public:
    using SubstepCardModel::SubstepCardModel;
    Q_INVOKABLE void toggleReveal();
    // The clipboard's trimmed text, or empty when it holds none (the field then stays as it is).
    Q_INVOKABLE QString clipboardKey() const;
    Q_INVOKABLE static bool canSave(const QString& text) { return !text.trimmed().isEmpty(); }
    Q_INVOKABLE void submit(const QString& text);
    // What `submit` would hand back for the key in the field while one is there, null otherwise:
    // leaving asks about a key pasted and not yet saved.
    Q_INVOKABLE static QVariant unsent(const QString& text);

protected:
    void readConfig(const ordered_json& config) override;

private:
    std::optional<QString> _providerLabel;
    QString _placeholder = QStringLiteral("Paste your API key");
    QString _offeredKey;
    bool _revealed = false;
};

// Connects through the connections register (x as "twitter", meta as "facebook") and offers the
// confirmation only once the connection succeeded.
class OauthSubstepCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, supported, changed, _row.has_value())
    READ_PROPERTY(QString, provider, changed, _provider)
    READ_PROPERTY(QString, label, changed, _row ? _row->label : QString())
    READ_PROPERTY(QString, brandColor, changed, _row ? _row->color : QString())
    READ_PROPERTY(QString, iconKey, changed, _row ? _row->connectionKey : QString())
    READ_PROPERTY(QString, iconAsset, changed, _row ? _row->icon : QString())
    COMPUTED_PROPERTY(QString, hint, changed)
    READ_PROPERTY(bool, launched, changed, _launched)
    READ_PROPERTY(bool, connecting, changed, _connecting)
    READ_PROPERTY(bool, connected, changed, _connected)
    READ_PROPERTY(QString, errorText, changed, _error)
public:
    using SubstepCardModel::SubstepCardModel;
    Q_INVOKABLE void launch();
    // The owner gave up on the browser (closed it, or will answer later): the waiting ends.
    Q_INVOKABLE void cancelConnecting();
    Q_INVOKABLE void confirm();

    struct ProviderRow {
        QString label;
        QString color;
        QString connectionKey;  // the key the connections register knows the provider by
        QString icon;
    };
    static std::optional<ProviderRow> providerRow(const QString& provider);

    // A browser sign-in's outcome: its status and message (a failure's text when it threw).
    struct ConnectOutcome {
        QString status;
        QString message;
        bool succeeded() const { return status == QLatin1String("success"); }
        // The user closed the browser flow: nothing to show for it.
        bool closed() const { return OAuthConnectionService::isCancellation(message); }
        // What the attempt leaves on a card: a connection made once stays made (a later "Open
        // again" given up keeps the confirmation); a failure other than a closed flow gives the
        // service's own word on what went wrong (a refused consent says why), else a plain one.
        void settle(bool& connected, bool& launched, QString& error) const;
    };
    static QCoro::Task<ConnectOutcome> connectOutcome(QString key);

protected:
    void readConfig(const ordered_json& config) override;

private:
    QCoro::Task<void> connectTask(QString key);
    QString _provider;
    std::optional<ProviderRow> _row;
    bool _launched = false;
    bool _connecting = false;
    bool _connected = false;
    QString _error;
};

// The onboarding's goal proposal: the owner adjusts name, target and horizon, then saves or skips.
class GoalProposalCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, reasoning, changed, _proposal.reasoning.value_or(QString()))
    READ_PROPERTY(QString, nameText, changed, _proposal.proposal.name)
    COMPUTED_PROPERTY(QString, valueText, changed)
    READ_PROPERTY(QString, descriptionText, changed, _proposal.proposal.targetDescription.value_or(QString()))
    COMPUTED_PROPERTY(QString, metricName, changed)
    READ_PROPERTY(QString, metricUnit, changed, _spec.metricUnit.value_or(QString()))
    COMPUTED_PROPERTY(QString, directionText, changed)
    Q_PROPERTY(QString targetKind READ targetKind NOTIFY changed)
    Q_PROPERTY(QString horizonKind READ horizonKind NOTIFY changed)
    COMPUTED_PROPERTY(QStringList, ambiguities, changed)
    COMPUTED_PROPERTY(QStringList, prerequisites, changed)
    // Why "Save this goal" did not save the numeric target as typed (it is not a number); empty
    // until then and again once the target is edited.
    READ_PROPERTY(QString, targetError, targetErrorChanged, _targetError)
public:
    using SubstepCardModel::SubstepCardModel;
    QString targetKind() const;   // "numeric" or "qualitative"
    QString horizonKind() const;  // "window", "ongoing" or "lifespanOfAnchor"
    Q_INVOKABLE void setTargetKind(const QString& kind);
    Q_INVOKABLE void setHorizonKind(const QString& kind);
    // "Save this goal" (true) or "Skip for now" (false) with the fields' texts; the first press
    // hands back, later ones are ignored. A save whose numeric target is not a number hands back
    // nothing and sets targetError instead.
    Q_INVOKABLE void submit(bool accepted, const QString& name, const QString& value, const QString& description);
    Q_INVOKABLE void clearTargetError();
    // The edited outputs for those texts (tests read them without a card).
    ordered_json outputsFor(bool accepted, const QString& name, const QString& value, const QString& description) const;
    // What "Save this goal" would hand back for the fields' texts while the owner changed the goal
    // from the one proposed (or came back to an answer whose save failed); null otherwise. Leaving
    // asks about it.
    Q_INVOKABLE QVariant unsent(const QString& name, const QString& value, const QString& description) const;

signals:
    void targetErrorChanged();

protected:
    void readConfig(const ordered_json& config) override;

private:
    QString _targetError;
    GoalProposal _proposal;
    GoalSpec _spec;
    // The fields as the proposal filled them, before any answer offered back.
    ordered_json _proposed;
    // The target field's text as the card started.
    QString _givenValue;
};
