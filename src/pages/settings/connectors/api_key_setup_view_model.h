#pragma once
// The API-key connectors (OpenAI, Azure OpenAI, Alohaa, Bolna, HeyGen) in three steps: where to
// make the key in the vendor's console, the key (and for Azure OpenAI the resource endpoint),
// done. The members differ only in their texts, the provider and purpose they send, and Azure
// OpenAI's endpoint; `member` (the connector key) picks one. The key is written in here and never
// read back.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "pages/settings/connectors/connector_wizard_view_model.h"

#include <QVariantList>

class ApiKeySetupViewModel : public ConnectorWizardViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, member, setMember, memberChanged, _member ? _member->key : QString())
    READ_PROPERTY(QString, title, memberChanged, _member ? _member->title : QString())
    READ_PROPERTY(QString, instructionsHeading, memberChanged, _member ? _member->instructionsHeading : QString())
    READ_PROPERTY(QString, instructionsIntro, memberChanged, _member ? _member->instructionsIntro : QString())
    COMPUTED_PROPERTY(QVariantList, instructions, memberChanged)
    READ_PROPERTY(QString, storageNote, memberChanged, _member ? _member->storageNote : QString())
    READ_PROPERTY(QString, formHeading, memberChanged, _member ? _member->formHeading : QString())
    READ_PROPERTY(QString, formExplanation, memberChanged, _member ? _member->formExplanation : QString())
    READ_PROPERTY(QString, keyHint, memberChanged, _member ? _member->keyHint : QString())
    READ_PROPERTY(bool, needsEndpoint, memberChanged, _member && _member->needsEndpoint)
    CONSTANT_PROPERTY(QString, endpointHint, exampleEndpoint)
    READ_PROPERTY(QString, saveLabel, memberChanged,
                  needsEndpoint() ? QStringLiteral("Save credentials") : QStringLiteral("Save key"))
    READ_PROPERTY(QString, primaryLabel, formChanged, busy() ? QStringLiteral("Saving…") : saveLabel())
    READ_PROPERTY(QString, doneHeading, memberChanged, _member ? _member->doneHeading : QString())
    READ_PROPERTY(QString, doneSentence, memberChanged, _member ? _member->doneSentence : QString())
    VALUE_PROPERTY(QString, endpoint, setEndpoint, formChanged, _endpoint)
    COMPUTED_PROPERTY(bool, canSubmit, formChanged)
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

    void setMember(const QString& key);
    Q_INVOKABLE void setApiKey(const QString& value);
    // What keeps the form from being saved, in the user's words; empty when nothing does.
    QString formGap() const;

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
    static constexpr int formStep = 1;
    QCoro::Task<QString> runSubmit(Alive alive);
    const Member* _member = nullptr;
    QString _apiKey;
    QString _endpoint;
};
