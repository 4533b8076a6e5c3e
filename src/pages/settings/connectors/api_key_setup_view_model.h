#pragma once
// The API-key connectors (OpenAI, Azure OpenAI, Alohaa, Bolna, HeyGen) in three steps: where to
// make the key in the vendor's console, the key (and for Azure OpenAI the resource endpoint),
// done. The members differ only in their texts, the provider and purpose they send, and Azure
// OpenAI's endpoint; `member` (the connector key) picks one. The key is written in here and never
// read back.
#include "models/json_reader.h"
#include "pages/settings/connectors/connector_wizard_view_model.h"

#include <QVariantList>

class ApiKeySetupViewModel : public ConnectorWizardViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString member READ member WRITE setMember NOTIFY memberChanged)
    Q_PROPERTY(QString title READ title NOTIFY memberChanged)
    Q_PROPERTY(QString instructionsHeading READ instructionsHeading NOTIFY memberChanged)
    Q_PROPERTY(QString instructionsIntro READ instructionsIntro NOTIFY memberChanged)
    Q_PROPERTY(QVariantList instructions READ instructions NOTIFY memberChanged)
    Q_PROPERTY(QString storageNote READ storageNote NOTIFY memberChanged)
    Q_PROPERTY(QString formHeading READ formHeading NOTIFY memberChanged)
    Q_PROPERTY(QString formExplanation READ formExplanation NOTIFY memberChanged)
    Q_PROPERTY(QString keyHint READ keyHint NOTIFY memberChanged)
    Q_PROPERTY(bool needsEndpoint READ needsEndpoint NOTIFY memberChanged)
    Q_PROPERTY(QString endpointHint READ endpointHint CONSTANT)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY memberChanged)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY formChanged)
    Q_PROPERTY(QString doneHeading READ doneHeading NOTIFY memberChanged)
    Q_PROPERTY(QString doneSentence READ doneSentence NOTIFY memberChanged)
    Q_PROPERTY(QString endpoint READ endpoint WRITE setEndpoint NOTIFY formChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY formChanged)
public:
    explicit ApiKeySetupViewModel(QObject* parent = nullptr);
    ~ApiKeySetupViewModel() override;

    // One member of the family: what it sends and says.
    struct Member {
        QString key;       // "provider"
        QString purpose;   // "VOICE", "VIDEO_GEN", "IMAGE_GEN"
        QString fallback;  // the error shown for a refused reply without a message
        QString title;
        QString instructionsHeading;
        QString instructionsIntro;
        QList<QPair<QString, QString>> instructions;  // title, detail
        QString storageNote;
        QString formHeading;
        QString formExplanation;
        QString keyHint;
        bool needsEndpoint = false;
        QString doneHeading;
        QString doneSentence;
    };
    static const QList<Member>& members();
    static const Member* memberFor(const QString& key);
    static inline const QString exampleEndpoint = QStringLiteral("https://your-resource.openai.azure.com/");

    QString member() const { return _member ? _member->key : QString(); }
    void setMember(const QString& key);
    QString title() const { return _member ? _member->title : QString(); }
    QString instructionsHeading() const { return _member ? _member->instructionsHeading : QString(); }
    QString instructionsIntro() const { return _member ? _member->instructionsIntro : QString(); }
    QVariantList instructions() const;
    QString storageNote() const { return _member ? _member->storageNote : QString(); }
    QString formHeading() const { return _member ? _member->formHeading : QString(); }
    QString formExplanation() const { return _member ? _member->formExplanation : QString(); }
    QString keyHint() const { return _member ? _member->keyHint : QString(); }
    bool needsEndpoint() const { return _member && _member->needsEndpoint; }
    QString endpointHint() const { return exampleEndpoint; }
    QString saveLabel() const { return needsEndpoint() ? QStringLiteral("Save credentials") : QStringLiteral("Save key"); }
    QString primaryLabel() const { return busy() ? QStringLiteral("Saving…") : saveLabel(); }
    QString doneHeading() const { return _member ? _member->doneHeading : QString(); }
    QString doneSentence() const { return _member ? _member->doneSentence : QString(); }
    QString endpoint() const { return _endpoint; }
    void setEndpoint(const QString& value);
    Q_INVOKABLE void setApiKey(const QString& value);
    bool canSubmit() const;

    Q_INVOKABLE void submit();

    // The body of a save: provider, purpose, authType, credentials and (Azure OpenAI) config.
    static ordered_json saveBody(const Member& member, const QString& apiKey, const QString& endpoint);

signals:
    void memberChanged();
    void formChanged();

protected:
    bool hasTypedInput() const override;
    QCoro::Task<bool> sendTyped() override;

private:
    QCoro::Task<QString> runSubmit(Alive alive);
    const Member* _member = nullptr;
    QString _apiKey;
    QString _endpoint;
};
