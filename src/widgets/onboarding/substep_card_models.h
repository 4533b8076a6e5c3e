#pragma once
// The logic of the walker's in-place substep cards. Each is given the substep's descriptor (the map
// the walker hands its cards: moduleId, substepId, answerType, config), reads its configuration
// once, keeps the owner's input, and hands back one result (an opaque SubstepResult, so the keys go
// out in the order the card builds them) through `committed`, at most once per appearance: the
// walker replaces the card with its loading view while it commits.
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
    Q_PROPERTY(QVariantMap descriptor READ descriptor WRITE setDescriptor NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString rationale READ rationale NOTIFY changed)
    // The configuration did not read (a value of the wrong type): the card cannot start.
    Q_PROPERTY(QString configError READ configError NOTIFY changed)
    Q_PROPERTY(bool handedBack READ handedBack NOTIFY changed)
public:
    using QObject::QObject;
    QVariantMap descriptor() const { return _descriptor; }
    void setDescriptor(const QVariantMap& descriptor);
    QString question() const { return _question; }
    QString rationale() const { return _rationale; }
    QString configError() const { return _configError; }
    bool handedBack() const { return _handedBack; }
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
    QString _question;
    QString _rationale;

private:
    QVariantMap _descriptor;
    SubstepDescriptor _substep;
    QString _configError;
    bool _read = false;
    bool _handedBack = false;
};

class SingleSelectCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    // The options as the radio question takes them: {value, label}, both the option's text.
    Q_PROPERTY(QVariantList optionItems READ optionItems NOTIFY changed)
    Q_PROPERTY(QString preselected READ preselected NOTIFY changed)
public:
    using SubstepCardModel::SubstepCardModel;
    QStringList options() const { return _options; }
    QVariantList optionItems() const;
    QString preselected() const { return _default; }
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
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(int minLines READ minLines NOTIFY changed)
    Q_PROPERTY(int maxLines READ maxLines NOTIFY changed)
    Q_PROPERTY(QString draft READ draft NOTIFY changed)
public:
    using SubstepCardModel::SubstepCardModel;
    QString placeholder() const { return _placeholder; }
    int minLines() const { return _minLines; }
    int maxLines() const { return _maxLines; }
    QString draft() const { return _draft; }
    // Hands back the trimmed text; nothing for a blank one.
    Q_INVOKABLE void submit(const QString& text);

protected:
    void readConfig(const ordered_json& config) override;

private:
    QString _placeholder = QStringLiteral("Tell us in your own words\u2026");
    int _minLines = 3;
    int _maxLines = 6;
    QString _draft;
};

// Picks one file, uploads it through the uploads route, and hands back the uploaded file's address
// as "filePath" (a local path means nothing to the service).
class FileUploadCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList acceptedFormats READ acceptedFormats NOTIFY changed)
    Q_PROPERTY(QString acceptedFormatsText READ acceptedFormatsText NOTIFY changed)
    Q_PROPERTY(QStringList nameFilters READ nameFilters NOTIFY changed)
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    Q_PROPERTY(bool picking READ picking NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    using SubstepCardModel::SubstepCardModel;
    QStringList acceptedFormats() const { return _formats; }
    QStringList nameFilters() const;
    QString acceptedFormatsText() const { return _formats.join(QStringLiteral(", ")); }
    bool hasFile() const { return _file.has_value(); }
    QString fileName() const { return _file ? _file->fileName : QString(); }
    QString sizeText() const { return _file ? humanSize(_file->size) : QString(); }
    bool picking() const { return _picking; }
    bool uploading() const { return _uploading; }
    QString errorText() const { return _error; }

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
    bool _picking = false;
    bool _uploading = false;
    QString _error;
};

// The key is held only here, in memory, and leaves only in the result.
class ApiKeyPasteCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
public:
    using SubstepCardModel::SubstepCardModel;
    QString heading() const;
    QString placeholder() const { return _placeholder; }
    bool revealed() const { return _revealed; }
    Q_INVOKABLE void toggleReveal();
    // The clipboard's trimmed text, or empty when it holds none (the field then stays as it is).
    Q_INVOKABLE QString clipboardKey() const;
    Q_INVOKABLE static bool canSave(const QString& text) { return !text.trimmed().isEmpty(); }
    Q_INVOKABLE void submit(const QString& text);

protected:
    void readConfig(const ordered_json& config) override;

private:
    std::optional<QString> _providerLabel;
    QString _placeholder = QStringLiteral("Paste your API key");
    bool _revealed = false;
};

// Connects through the connections register (x as "twitter", meta as "facebook") and offers the
// confirmation only once the connection succeeded.
class OauthSubstepCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool supported READ supported NOTIFY changed)
    Q_PROPERTY(QString provider READ provider NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString brandColor READ brandColor NOTIFY changed)
    Q_PROPERTY(QString iconKey READ iconKey NOTIFY changed)
    Q_PROPERTY(QString iconAsset READ iconAsset NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool launched READ launched NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    using SubstepCardModel::SubstepCardModel;
    bool supported() const { return _row.has_value(); }
    QString provider() const { return _provider; }
    QString label() const { return _row ? _row->label : QString(); }
    QString brandColor() const { return _row ? _row->color : QString(); }
    QString iconKey() const { return _row ? _row->connectionKey : QString(); }
    QString iconAsset() const { return _row ? _row->icon : QString(); }
    QString hint() const;
    bool launched() const { return _launched; }
    bool connecting() const { return _connecting; }
    bool connected() const { return _connected; }
    QString errorText() const { return _error; }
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
    Q_PROPERTY(QString reasoning READ reasoning NOTIFY changed)
    Q_PROPERTY(QString nameText READ nameText NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(QString descriptionText READ descriptionText NOTIFY changed)
    Q_PROPERTY(QString metricName READ metricName NOTIFY changed)
    Q_PROPERTY(QString metricUnit READ metricUnit NOTIFY changed)
    Q_PROPERTY(QString directionText READ directionText NOTIFY changed)
    Q_PROPERTY(QString targetKind READ targetKind NOTIFY changed)
    Q_PROPERTY(QString horizonKind READ horizonKind NOTIFY changed)
    Q_PROPERTY(QStringList ambiguities READ ambiguities NOTIFY changed)
    Q_PROPERTY(QStringList prerequisites READ prerequisites NOTIFY changed)
public:
    using SubstepCardModel::SubstepCardModel;
    QString reasoning() const { return _proposal.reasoning.value_or(QString()); }
    QString nameText() const { return _proposal.proposal.name; }
    QString valueText() const;
    QString descriptionText() const { return _proposal.proposal.targetDescription.value_or(QString()); }
    QString metricName() const;
    QString metricUnit() const { return _spec.metricUnit.value_or(QString()); }
    QString directionText() const;
    QString targetKind() const;   // "numeric" or "qualitative"
    QString horizonKind() const;  // "window", "ongoing" or "lifespanOfAnchor"
    QStringList ambiguities() const;
    QStringList prerequisites() const;
    Q_INVOKABLE void setTargetKind(const QString& kind);
    Q_INVOKABLE void setHorizonKind(const QString& kind);
    // "Save this goal" (true) or "Skip for now" (false) with the fields' texts; the first press
    // hands back, later ones are ignored.
    Q_INVOKABLE void submit(bool accepted, const QString& name, const QString& value, const QString& description);
    // The edited outputs for those texts (tests read them without a card).
    ordered_json outputsFor(bool accepted, const QString& name, const QString& value, const QString& description) const;

protected:
    void readConfig(const ordered_json& config) override;

private:
    GoalProposal _proposal;
    GoalSpec _spec;
};
