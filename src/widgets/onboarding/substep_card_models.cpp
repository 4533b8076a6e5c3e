#include "widgets/onboarding/substep_card_models.h"

#include "config/brand_config.h"
#include "models/attachment.h"
#include "models/json_variant.h"
#include "models/onboarding/walker_models.h"
#include "models/strict_json.h"
#include "services/file_upload_service.h"
#include "services/oauth_connection_service.h"
#include "utils/debug_print.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <cmath>

// ----- shared ---------------------------------------------------------------------------------

void SubstepCardModel::setDescriptor(const QVariantMap& descriptor)
{
    // The configuration is read once, when the card starts; a later descriptor changes nothing.
    if (_read)
        return;
    _read = true;
    _descriptor = descriptor;
    _substep.moduleId = descriptor.value(QStringLiteral("moduleId")).toString();
    _substep.substepId = descriptor.value(QStringLiteral("substepId")).toString();
    const ordered_json config = Json::fromVariant(descriptor.value(QStringLiteral("config")));
    _substep.config = config.is_object() ? config : ordered_json::object();
    if (const ordered_json answer = Json::fromVariant(descriptor.value(QStringLiteral("answer"))); answer.is_object())
        _offered = answer;
    try {
        _question = StrictJson::string(_substep.config, "question");
        _rationale = StrictJson::string(_substep.config, "rationale");
        readConfig(_substep.config);
    } catch (const std::exception& e) {
        _configError = QString::fromUtf8(e.what());
    }
    emit changed();
}

bool SubstepCardModel::handBack(ordered_json outputs)
{
    if (_handedBack)
        return false;
    _handedBack = true;
    emit changed();
    emit committed(QVariant::fromValue(SubstepResult{std::move(outputs)}));
    return true;
}

// ----- single select --------------------------------------------------------------------------

void SingleSelectCardModel::readConfig(const ordered_json& config)
{
    _options = WalkerJson::texts(config, "options");
    const QString preset = StrictJson::string(config, "default");
    // The pick of a save that failed comes back picked, while it is still one of the options.
    const auto* given = Json::field(offered(), "picked");
    const QString pick = given && given->is_string() ? Json::qstr(given->get_ref<const std::string&>()) : QString();
    _default = _options.contains(pick) ? pick : _options.contains(preset) ? preset : QString();
}

QVariantList SingleSelectCardModel::optionItems() const
{
    QVariantList out;
    for (const auto& o : _options)
        out << QVariantMap{{QStringLiteral("value"), o}, {QStringLiteral("label"), o}};
    return out;
}

void SingleSelectCardModel::submit(const QString& picked)
{
    if (!_options.contains(picked))
        return;
    ordered_json outputs = ordered_json::object();
    outputs["picked"] = Json::sstr(picked);
    handBack(std::move(outputs));
}

// ----- text -----------------------------------------------------------------------------------

void TextEditCardModel::readConfig(const ordered_json& config)
{
    _placeholder = StrictJson::string(config, "placeholder", _placeholder);
    _minLines = int(std::clamp<qint64>(StrictJson::optTruncated(config, "minLines").value_or(3), 1, 40));
    _maxLines = int(std::clamp<qint64>(StrictJson::optTruncated(config, "maxLines").value_or(6), _minLines, 80));
    _draft = StrictJson::string(config, "draft");
    const auto* words = Json::field(offered(), "text");
    _initialText = words && words->is_string() ? Json::qstr(words->get_ref<const std::string&>()) : QString();
    if (_initialText.trimmed().isEmpty())
        _initialText = _draft;
}

void TextEditCardModel::submit(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    ordered_json outputs = ordered_json::object();
    outputs["text"] = Json::sstr(trimmed);
    handBack(std::move(outputs));
}

QVariant TextEditCardModel::unsent(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == _draft.trimmed())
        return {};
    return QVariantMap{{QStringLiteral("text"), trimmed}};
}

// ----- file upload ----------------------------------------------------------------------------

void FileUploadCardModel::readConfig(const ordered_json& config)
{
    _formats.clear();
    if (const auto* formats = StrictJson::optList(config, "acceptedFormats"))
        for (const auto& f : *formats)
            _formats << StrictJson::stringOf(f, "acceptedFormats[]");
    // A file sent before shows as chosen; it has no local path, its answer holds its address: the
    // one offered back after a failed save, else the one the service kept for the step when the
    // walk stepped back to it.
    const auto sentFile = [this](const ordered_json& answer) {
        const auto* name = Json::field(answer, "fileName");
        const auto* address = Json::field(answer, "filePath");
        // The descriptor reaches the card through QML, where every number is a real: a size sent
        // as 60 comes back as 60.0.
        const auto* size = Json::field(answer, "size");
        const std::optional<qint64> bytes = size && size->is_number() ? Json::asInt(*size) : std::nullopt;
        if (!name || !name->is_string() || !address || !address->is_string() || !bytes || *bytes < 0)
            return false;
        _file = PickedFileHandle{Json::qstr(name->get_ref<const std::string&>()), QString(), *bytes};
        _sent = answer;
        (*_sent)["size"] = *bytes;
        return true;
    };
    if (sentFile(offered()))
        return;
    if (const auto* uploaded = StrictJson::optObject(config, "uploaded"))
        _keptByService = sentFile(*uploaded);
}

QStringList FileUploadCardModel::nameFilters() const
{
    if (_formats.isEmpty())
        return {};
    QStringList patterns;
    for (const auto& f : _formats)
        patterns << QStringLiteral("*.") + f;
    return {QStringLiteral("Accepted files (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

QString FileUploadCardModel::humanSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes >= 1048576)
        return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

bool FileUploadCardModel::beginPick()
{
    if (_picking || _uploading)
        return false;
    _picking = true;
    _error.clear();
    emit changed();
    return true;
}

void FileUploadCardModel::finishPick(const QUrl& url)
{
    _picking = false;
    _file.reset();
    _sent.reset();
    _keptByService = false;
    if (!url.isEmpty()) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
        const QFileInfo info(path);
        if (info.isFile())
            _file = PickedFileHandle{info.fileName(), info.absoluteFilePath(), info.size()};
    }
    emit changed();
}

void FileUploadCardModel::pickFailed()
{
    _picking = false;
    _error = QStringLiteral("Could not open the file picker. Try again.");
    emit changed();
}

// The file the service kept is no answer left unsent, as a text card's draft is none.
QVariant FileUploadCardModel::unsent() const { return _sent && !_keptByService ? Json::toVariant(*_sent) : QVariant(); }

void FileUploadCardModel::clearPick()
{
    _file.reset();
    _sent.reset();
    _keptByService = false;
    emit changed();
}

void FileUploadCardModel::submit()
{
    if (!_file || _uploading || handedBack())
        return;
    if (_sent) {
        handBack(*_sent);
        return;
    }
    uploadAndHandBack(*_file);
}

QCoro::Task<void> FileUploadCardModel::uploadAndHandBack(PickedFileHandle file)
{
    const QPointer<FileUploadCardModel> alive(this);
    _uploading = true;
    _error.clear();
    emit changed();
    const QString mime = QMimeDatabase().mimeTypeForFile(file.filePath).name();
    Attachment picked = Attachment::fromLocalFile(file.fileName, QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                  file.filePath, mime, file.size);
    const Attachment uploaded = co_await FileUploadService::instance().uploadFile(picked);
    if (!alive)
        co_return;
    _uploading = false;
    if (!uploaded.isUploaded()) {
        _error = uploaded.errorMessage.value_or(QStringLiteral("Could not upload the file. Try again."));
        emit changed();
        co_return;
    }
    ordered_json outputs = ordered_json::object();
    outputs["fileName"] = Json::sstr(file.fileName);
    outputs["filePath"] = Json::sstr(*uploaded.url);
    outputs["size"] = file.size;
    emit changed();
    handBack(std::move(outputs));
}

// ----- API key --------------------------------------------------------------------------------

void ApiKeyPasteCardModel::readConfig(const ordered_json& config)
{
    _providerLabel = StrictJson::optString(config, "providerLabel");
    _placeholder = StrictJson::string(config, "placeholder", _placeholder);
    const auto* key = Json::field(offered(), "apiKey");
    _offeredKey = key && key->is_string() ? Json::qstr(key->get_ref<const std::string&>()) : QString();
}

QString ApiKeyPasteCardModel::heading() const
{
    if (!_question.isEmpty())
        return _question;
    if (_providerLabel && !_providerLabel->isEmpty())
        return QStringLiteral("Connect ") + *_providerLabel;
    return {};
}

void ApiKeyPasteCardModel::toggleReveal()
{
    _revealed = !_revealed;
    emit changed();
}

QString ApiKeyPasteCardModel::clipboardKey() const
{
    const auto* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().trimmed() : QString();
}

void ApiKeyPasteCardModel::submit(const QString& text)
{
    const QString key = text.trimmed();
    if (key.isEmpty())
        return;
    ordered_json outputs = ordered_json::object();
    outputs["apiKey"] = Json::sstr(key);
    handBack(std::move(outputs));
}

QVariant ApiKeyPasteCardModel::unsent(const QString& text)
{
    const QString key = text.trimmed();
    if (key.isEmpty())
        return {};
    return QVariantMap{{QStringLiteral("apiKey"), key}};
}

// ----- OAuth ----------------------------------------------------------------------------------

std::optional<OauthSubstepCardModel::ProviderRow> OauthSubstepCardModel::providerRow(const QString& provider)
{
    const QString key = provider.toLower();
    if (key == QLatin1String("twitter") || key == QLatin1String("x"))
        return ProviderRow{QStringLiteral("X"), QStringLiteral("#000000"), QStringLiteral("twitter"),
                           QStringLiteral("assets/icons/x.svg")};
    if (key == QLatin1String("linkedin"))
        return ProviderRow{QStringLiteral("LinkedIn"), QStringLiteral("#0A66C2"), QStringLiteral("linkedin"),
                           QStringLiteral("assets/icons/linkedin.svg")};
    if (key == QLatin1String("meta"))
        return ProviderRow{QStringLiteral("Meta"), QStringLiteral("#0866FF"), QStringLiteral("facebook"),
                           QStringLiteral("assets/icons/facebook.svg")};
    return std::nullopt;
}

void OauthSubstepCardModel::readConfig(const ordered_json& config)
{
    _provider = StrictJson::string(config, "provider");
    _row = providerRow(_provider);
}

QString OauthSubstepCardModel::hint() const
{
    if (!_row)
        return {};
    // Each hint names only the buttons that show with it.
    if (_connecting)
        return QStringLiteral("Authorize in your browser, or tap Cancel to stop.");
    if (_launched)
        return QStringLiteral("Authorize in your browser, then tap \"I've connected\" below.");
    return QStringLiteral("Opens ") + _row->label + QStringLiteral(" in your browser to authorize ") + BrandConfig::appName() +
           QLatin1Char('.');
}

void OauthSubstepCardModel::launch()
{
    if (!_row || _connecting)
        return;
    connectTask(_row->connectionKey);
}

void OauthSubstepCardModel::cancelConnecting()
{
    if (_connecting)
        OAuthConnectionService::cancelConnecting();
}

QCoro::Task<void> OauthSubstepCardModel::connectTask(QString key)
{
    const QPointer<OauthSubstepCardModel> alive(this);
    // An earlier failure's message stays: a later attempt does not clear it.
    _connecting = true;
    emit changed();
    const ConnectOutcome outcome = co_await connectOutcome(key);
    if (!alive)
        co_return;
    _connecting = false;
    // Only a connection made offers "I've connected"; after a failure or a Cancel the tile reads
    // as it did before this attempt.
    outcome.settle(_connected, _launched, _error);
    emit changed();
}

void OauthSubstepCardModel::ConnectOutcome::settle(bool& connected, bool& launched, QString& error) const
{
    if (succeeded()) {
        connected = true;
        launched = true;
    } else if (!closed()) {
        error = message.trimmed().isEmpty() ? QStringLiteral("Couldn't connect. Try again.") : message;
    }
}

QCoro::Task<OauthSubstepCardModel::ConnectOutcome> OauthSubstepCardModel::connectOutcome(QString key)
{
    ConnectOutcome outcome;
    auto connecting = OAuthConnectionService::attempt(key);
    const OAuthConnectionService::Attempt attempt = co_await std::move(connecting);
    if (!attempt.failed()) {
        outcome.status = attempt.result.value(QStringLiteral("status"));
        outcome.message = attempt.message();
    } else {
        // A thrown failure's text is the client's own, not a word for the owner: only a
        // cancellation keeps it (to be told apart), the rest read as the card's messages.
        outcome.status = QStringLiteral("error");
        if (OAuthConnectionService::isCancellation(attempt.failure))
            outcome.message = attempt.failure;
        else if (attempt.failure.contains(QLatin1String("browser could not be opened")))
            outcome.message = QStringLiteral("Couldn't open your browser. Try again.");
        else
            outcome.message = QStringLiteral("Couldn't connect. Try again.");
    }
    co_return outcome;
}

void OauthSubstepCardModel::confirm()
{
    if (!_connected)
        return;
    ordered_json outputs = ordered_json::object();
    outputs["provider"] = Json::sstr(_provider);
    outputs["connected"] = true;
    handBack(std::move(outputs));
}

// ----- goal proposal --------------------------------------------------------------------------

namespace {
// A target typed with its digits grouped as people write them, by thousands ("1,500", "12 000") or
// by lakhs as in India ("1,50,000"), without the separators that the number reader refuses;
// anything else as typed ("1,5" is no grouping and stays what it is).
QString ungroupedDigits(const QString& typed)
{
    static const QRegularExpression grouped(
        QStringLiteral(R"(^[+-]?(\d{1,3}([, \x{00A0}\x{202F}]\d{3})+|\d{1,2}(,\d{2})+,\d{3})(\.\d+)?$)"));
    static const QRegularExpression separators(QStringLiteral(R"([, \x{00A0}\x{202F}])"));
    if (!grouped.match(typed).hasMatch())
        return typed;
    QString digits = typed;
    digits.remove(separators);
    return digits;
}

// The number a target field's text reads as, or none for a blank or for words that are no number.
std::optional<double> typedTarget(const QString& value)
{
    bool ok = false;
    const double parsed = ungroupedDigits(value.trimmed()).toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}
}  // namespace

void GoalProposalCardModel::readConfig(const ordered_json& config)
{
    const auto proposal = GoalProposal::fromJson(config);
    if (!proposal)
        throw ModelParseError("the goal proposal does not read");
    _proposal = *proposal;
    _spec = _proposal.proposal;
    _proposed = outputsFor(true, nameText(), valueText(), descriptionText());
    // A save that failed offers the goal as the owner left it: the fields and choices start there.
    if (const auto* given = Json::field(offered(), "goalSpec"); given && given->is_object())
        if (auto spec = GoalSpec::fromJson(*given))
            _proposal.proposal = *spec;
    _spec = _proposal.proposal;
    _givenValue = valueText();
}

QString GoalProposalCardModel::valueText() const
{
    const auto& value = _proposal.proposal.targetValue;
    if (!value)
        return {};
    // Written out in digits, in the shortest form that reads back as the same number: a whole
    // number without a decimal point (500, never "500.0"), and never an exponent ("1e+24"), however
    // large or small.
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

QString GoalProposalCardModel::metricName() const
{
    return _spec.metricName.isEmpty() ? QStringLiteral("\u2014") : _spec.metricName;
}

QString GoalProposalCardModel::directionText() const
{
    return _spec.metricDirection == GoalMetricDirection::lowerIsBetter ? QStringLiteral("lower is better")
                                                                       : QStringLiteral("higher is better");
}

QString GoalProposalCardModel::targetKind() const
{
    return _spec.targetKind == GoalTargetKind::qualitative ? QStringLiteral("qualitative") : QStringLiteral("numeric");
}

QString GoalProposalCardModel::horizonKind() const
{
    switch (_spec.horizonKind) {
    case GoalHorizonKind::window: return QStringLiteral("window");
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("lifespanOfAnchor");
    case GoalHorizonKind::ongoing: break;
    }
    return QStringLiteral("ongoing");
}

QStringList GoalProposalCardModel::ambiguities() const
{
    QStringList out;
    for (const auto& a : _proposal.ambiguities)
        out << a.question;
    return out;
}

QStringList GoalProposalCardModel::prerequisites() const
{
    QStringList out;
    for (const auto& s : _proposal.subjectsToCreate)
        out << QStringLiteral("Add ") + s.kind.toLower() + QStringLiteral(" \"") + s.name + QLatin1Char('"');
    for (const auto& a : _proposal.sourceAdaptersToDiscover)
        out << QStringLiteral("Connect a source for: ") + a.intent;
    return out;
}

void GoalProposalCardModel::setTargetKind(const QString& kind)
{
    _spec.targetKind = kind == QLatin1String("qualitative") ? GoalTargetKind::qualitative : GoalTargetKind::numeric;
    emit changed();
}

void GoalProposalCardModel::setHorizonKind(const QString& kind)
{
    _spec.horizonKind = kind == QLatin1String("window")             ? GoalHorizonKind::window
                        : kind == QLatin1String("lifespanOfAnchor") ? GoalHorizonKind::lifespanOfAnchor
                                                                    : GoalHorizonKind::ongoing;
    emit changed();
}

ordered_json GoalProposalCardModel::outputsFor(bool accepted, const QString& name, const QString& value,
                                               const QString& description) const
{
    GoalSpec spec = _spec;
    spec.name = name.trimmed();
    if (const auto parsed = typedTarget(value))
        spec.targetValue = *parsed;
    if (!description.trimmed().isEmpty())
        spec.targetDescription = description.trimmed();
    ordered_json outputs = ordered_json::object();
    outputs["goalSpec"] = spec.toJson();
    outputs["accepted"] = accepted;
    if (_proposal.treeId)
        outputs["treeId"] = Json::sstr(*_proposal.treeId);
    return outputs;
}

QVariant GoalProposalCardModel::unsent(const QString& name, const QString& value, const QString& description) const
{
    const ordered_json outputs = outputsFor(true, name, value, description);
    // A target typed over the one given is a change even where the outputs cannot show it (words
    // that are no number leave the proposal's own value in them).
    const bool targetRetyped = _spec.targetKind == GoalTargetKind::numeric && value.trimmed() != _givenValue;
    if (outputs == _proposed && !offered().contains("goalSpec") && !targetRetyped)
        return {};
    return Json::toVariant(outputs);
}

void GoalProposalCardModel::submit(bool accepted, const QString& name, const QString& value, const QString& description)
{
    // A target typed as words ("about 800") is not swapped for the proposal's own without a word:
    // the save waits, with the words left in the field, until the target is a number. A skip
    // saves no goal, so it goes on.
    if (accepted && !handedBack() && _spec.targetKind == GoalTargetKind::numeric && !value.trimmed().isEmpty() &&
        !typedTarget(value)) {
        _targetError = QStringLiteral("That target isn't a number. Type it in digits, like 168.");
        emit targetErrorChanged();
        return;
    }
    clearTargetError();
    // One answer per appearance: a second press while the walker commits the first is dropped.
    handBack(outputsFor(accepted, name, value, description));
}

void GoalProposalCardModel::clearTargetError()
{
    if (_targetError.isEmpty())
        return;
    _targetError.clear();
    emit targetErrorChanged();
}
