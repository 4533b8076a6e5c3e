#pragma once
// The store-console wizards' key loader: a key file chosen in the platform's picker (the page
// opens it on pickKeyFileRequested and hands back the file) or the clipboard's text, checked by
// the wizard's validator before it replaces the key held. The key is held in memory only, never
// shown; the page sees its label ("the file's name", "Pasted from clipboard") and the loading
// error. The clipboard is read through a reader tests replace.
// Both stores then run the same flow: "Validate" shows the validating step and sends the key
// with the store's fields (the check), whose answer names the connection; the last step's
// answer (apps picked, the app confirmed) provisions it, and the wizard ends.
#include "core/qml_properties.h"
#include "pages/settings/connectors/connector_wizard_view_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class KeyFileLoaderViewModel : public ConnectorWizardViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the store-console wizards")
    READ_PROPERTY(QString, loadedLabel, keyChanged, _label)
    READ_PROPERTY(bool, hasKey, keyChanged, !_label.isEmpty())
    READ_PROPERTY(QString, keyError, keyChanged, _keyError)
    Q_PROPERTY(QString keyDetail READ keyDetail NOTIFY keyChanged)
    Q_PROPERTY(QString fileButtonLabel READ fileButtonLabel CONSTANT)
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    // The key and the store's fields are in and well formed: the check may go out.
    Q_PROPERTY(bool canAdvance READ canAdvance NOTIFY formChanged)
    // Why the last check failed, for the validating step (empty while it runs and once it passed).
    // A failed provisioning is the last step's own errorMessage and never reads as a failed check.
    READ_PROPERTY(QString, checkError, checkErrorChanged, _checkError)
public:
    ~KeyFileLoaderViewModel() override;

    virtual bool canAdvance() const = 0;
    // What keeps the check from going out, in the user's words; empty when nothing does.
    virtual QString formGap() const = 0;
    // "Validate": to the validating step, then the check once that step is drawn.
    Q_INVOKABLE void validate();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void provision();

    // A further line of the loaded-key box (none by default).
    virtual QString keyDetail() const { return {}; }
    virtual QString fileButtonLabel() const = 0;
    virtual QString dialogTitle() const = 0;
    virtual QStringList extensions() const = 0;
    QStringList nameFilters() const;

    // Clears the loading error and asks the page to open the picker.
    Q_INVOKABLE void pickKeyFile();
    // The picker's answer: a file (read here), or nothing when the user cancelled.
    Q_INVOKABLE void keyFilePicked(const QUrl& file);
    Q_INVOKABLE void keyFileCancelled() {}
    // A chosen file as the picker gives it: its name and its bytes (none: unavailable).
    void loadKeyBytes(const QString& name, const std::optional<QByteArray>& bytes);
    Q_INVOKABLE void pasteKey();
    Q_INVOKABLE void clearKey();

    const QString& keyText() const { return _key; }
    // The longest key file read.
    static constexpr qint64 maxKeyFileBytes = 4 * 1024 * 1024;

    using ClipboardReader = std::function<std::optional<QString>()>;
    static ClipboardReader installClipboardReader(ClipboardReader reader);

signals:
    void keyChanged();
    void checkErrorChanged();
    // The key or one of the store's fields changed.
    void formChanged();
    void pickKeyFileRequested(const QString& title, const QStringList& nameFilters);

protected:
    KeyFileLoaderViewModel(int stepCount, QObject* parent);
    // What else is cleared when a chosen file or the clipboard's text is refused (the store's own):
    // the key held stays loaded, but no longer passes for what the user meant to check. A
    // cancelled pick and an empty clipboard clear nothing.
    virtual void clearOnRejection() {}
    // Checks the text; true when it is a key of this wizard (and keeps what the check found).
    virtual bool acceptKey(const QString& text) = 0;
    virtual void forgetKey() {}
    virtual QString fileRejection() const = 0;
    virtual QString clipboardRejection() const = 0;
    void setKeyError(const QString& text);

    // Something typed or loaded and not checked yet, or a check passed and its connection not yet
    // provisioned: the last step is where the connector is made, so it is no done step.
    bool hasTypedInput() const final;
    bool onDoneStep() const final { return false; }
    // Whether the store's fields or key hold anything.
    virtual bool hasFormInput() const = 0;
    // The leave question's Save: before a check, the check goes out as "Validate" sends it and
    // what it finds is answered on the next step, so the page stays; after one, the last step is
    // answered as its own button does, and the page is left once the connector is made.
    QCoro::Task<bool> sendTyped() override;
    // The check: sends the key and the store's fields, keeps the connection it names and moves to
    // the last step.
    virtual QCoro::Task<QString> runSubmit(Alive alive) = 0;
    // The text a failed check shows.
    virtual FailureText submitFailure() const = 0;
    // The last step is answered: an app picked, the app confirmed.
    virtual bool lastStepAnswered() const = 0;
    // What the last step still needs, in the user's words.
    virtual QString lastStepGap() const = 0;
    // Whether the check found anything the last step can connect (a key that sees no app does not).
    virtual bool hasSomethingToConnect() const { return true; }
    // The provisioning request of what the last step answered.
    virtual QCoro::Task<void> provisionRequest() = 0;

    static constexpr int validatingStep = 3;
    static constexpr int lastStep = 4;
    // The connection the check made; empty until the check went through.
    QString _connectionId;

private:
    void startLoading();
    void refuseLoad(const QString& error);
    // One check: runSubmit, with its failure kept as the check's as well as shown.
    QCoro::Task<QString> check(Alive alive, FailureText failure);
    void takeKey(const QString& text, const QString& label);
    // The provisioning of the leave question's Save, which does not end the wizard as the last
    // step's button does: the page is left the way the user was going.
    static QCoro::Task<QString> awaitProvisioning(QCoro::Task<void> request);
    QString _key;
    QString _label;
    QString _keyError;
    QString _checkError;
};
