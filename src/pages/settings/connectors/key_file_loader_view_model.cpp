#include "pages/settings/connectors/key_file_loader_view_model.h"

#include "services/user_feedback.h"

#include "pages/settings/connectors/connector_wizard_rules.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
KeyFileLoaderViewModel::ClipboardReader& keyLoaderClipboardReader()
{
    static KeyFileLoaderViewModel::ClipboardReader reader;
    return reader;
}

std::optional<QString> keyLoaderSystemClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return std::nullopt;
    const QString text = clipboard->text();
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}
}  // namespace

KeyFileLoaderViewModel::KeyFileLoaderViewModel(int stepCount, QObject* parent) : ConnectorWizardViewModel(stepCount, parent)
{
    connect(this, &KeyFileLoaderViewModel::keyChanged, this, &KeyFileLoaderViewModel::formChanged);
}

KeyFileLoaderViewModel::~KeyFileLoaderViewModel() { wipe(_key); }

KeyFileLoaderViewModel::ClipboardReader KeyFileLoaderViewModel::installClipboardReader(ClipboardReader reader)
{
    return std::exchange(keyLoaderClipboardReader(), std::move(reader));
}

QStringList KeyFileLoaderViewModel::nameFilters() const
{
    QStringList patterns;
    for (const QString& ext : extensions())
        patterns << QStringLiteral("*.") + ext;
    return {fileButtonLabel().mid(QStringLiteral("Choose ").size()) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
            QLatin1Char(')')};
}

void KeyFileLoaderViewModel::setKeyError(const QString& text)
{
    if (_keyError == text)
        return;
    _keyError = text;
    emit keyChanged();
}

void KeyFileLoaderViewModel::startLoading() { setKeyError({}); }

void KeyFileLoaderViewModel::refuseLoad(const QString& error)
{
    clearOnRejection();
    _keyError = error;
    emit keyChanged();
}

void KeyFileLoaderViewModel::pickKeyFile()
{
    startLoading();
    emit pickKeyFileRequested(dialogTitle(), nameFilters());
}

void KeyFileLoaderViewModel::keyFilePicked(const QUrl& file)
{
    if (!file.isLocalFile())
        return loadKeyBytes(file.fileName(), std::nullopt);
    QFile f(file.toLocalFile());
    if (!f.open(QIODevice::ReadOnly))
        return refuseLoad(QStringLiteral("Could not read the file: ") + f.errorString());
    if (f.size() > maxKeyFileBytes)
        return refuseLoad(QStringLiteral("Could not read the file: it is larger than a key file can be."));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return refuseLoad(QStringLiteral("Could not read the file: ") + f.errorString());
    loadKeyBytes(QFileInfo(f).fileName(), bytes);
    bytes.fill('\0');
}

void KeyFileLoaderViewModel::loadKeyBytes(const QString& name, const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return refuseLoad(QStringLiteral("Could not read the file. Try again or paste the contents."));
    // Malformed sequences become replacement characters; the validator then judges the text.
    QString text = QString::fromUtf8(*bytes).trimmed();
    if (!acceptKey(text)) {
        wipe(text);
        return refuseLoad(fileRejection());
    }
    takeKey(text, name);
}

void KeyFileLoaderViewModel::pasteKey()
{
    startLoading();
    const ClipboardReader& reader = keyLoaderClipboardReader();
    std::optional<QString> read = reader ? reader() : keyLoaderSystemClipboard();
    QString text = read ? read->trimmed() : QString();
    if (text.isEmpty())
        return setKeyError(QStringLiteral("Clipboard is empty."));
    if (!acceptKey(text)) {
        wipe(text);
        return refuseLoad(clipboardRejection());
    }
    takeKey(text, QStringLiteral("Pasted from clipboard"));
}

void KeyFileLoaderViewModel::takeKey(const QString& text, const QString& label)
{
    wipe(_key);
    _key = text;
    _label = label;
    emit keyChanged();
}

void KeyFileLoaderViewModel::clearKey()
{
    wipe(_key);
    _key.clear();
    _label.clear();
    forgetKey();
    emit keyChanged();
}

bool KeyFileLoaderViewModel::hasTypedInput() const { return _connectionId.isEmpty() ? hasFormInput() : hasSomethingToConnect(); }

QCoro::Task<bool> KeyFileLoaderViewModel::sendTyped()
{
    if (!_connectionId.isEmpty()) {
        // Shown first, so that what it lacks or a failed provisioning is read under its answer.
        go(lastStep);
        if (!lastStepAnswered()) {
            notifyUser(QStringLiteral("I can't connect this yet"), lastStepGap(), ToastVariant::warning);
            co_return false;
        }
        auto send = sendFromStep(
            lastStep, [this](const Alive&) { return awaitProvisioning(provisionRequest()); }, &ConnectorWizardRules::failureText);
        co_return co_await std::move(send);
    }
    // The leave question's Save on a form that cannot go out yet says why, rather than closing
    // the question on a page that stays as it was.
    if (!canAdvance()) {
        notifyUser(QStringLiteral("I can't check these yet"), formGap(), ToastVariant::warning);
        co_return false;
    }
    validate();
    co_return false;
}

void KeyFileLoaderViewModel::validate()
{
    if (!canAdvance())
        return;
    validateOn(validatingStep, &KeyFileLoaderViewModel::submit);
}

void KeyFileLoaderViewModel::submit()
{
    if (!canAdvance() || busy())
        return;
    const FailureText failure = submitFailure();
    run([this, failure](const Alive& alive) { return check(alive, failure); }, failure);
}

QCoro::Task<QString> KeyFileLoaderViewModel::check(Alive alive, FailureText failure)
{
    if (!_checkError.isEmpty()) {
        _checkError.clear();
        emit checkErrorChanged();
    }
    QString error;
    try {
        auto sent = runSubmit(alive);
        error = co_await std::move(sent);
    } catch (const std::exception& e) {
        error = failure(e);
    }
    if (alive && error != _checkError) {
        _checkError = error;
        emit checkErrorChanged();
    }
    co_return error;
}

void KeyFileLoaderViewModel::provision()
{
    if (_connectionId.isEmpty() || !lastStepAnswered() || busy())
        return;
    runSave([this](const Alive& alive) { return finishAfter(alive, provisionRequest()); }, &ConnectorWizardRules::failureText);
}

QCoro::Task<QString> KeyFileLoaderViewModel::awaitProvisioning(QCoro::Task<void> request)
{
    co_await std::move(request);
    co_return QString();
}
