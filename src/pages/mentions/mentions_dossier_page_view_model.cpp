/*
 * Holds the typed fields of one dossier request, checks them, sends them and describes the draft
 * for the screen context. The field setters go through setField, which signals real changes only.
 * Both submit and the leave guard end in runSubmit, which validates, copies the fields into a
 * DossierRequest, hands the call to act and, on success, clears what was sent. The role is not
 * stored: isAdmin asks _deps.role each time, and the leave guard has nothing to ask while isAdmin
 * is false or a request runs.
 */
#include "pages/mentions/mentions_dossier_page_view_model.h"

#include "config/brand_config.h"
#include "models/json_fields.h"
#include "services/auth_service.h"
#include "services/mentions_dossier_service.h"
#include "services/service_locator.h"
#include "services/error_translator.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QRegularExpression>
#include <QUrl>

#include <array>
#include <cstddef>

namespace {
// Reads the current user at the moment of the call, so a sign-in or a change of account shows
// without anything to refresh here. Nobody signed in gives no role, which roleGetsForm turns down.
std::optional<QString> dossierSignedInRole()
{
    if (const auto& user = ServiceLocator::instance().authService().currentUser())
        return user->role;
    return std::nullopt;
}

}  // namespace

MentionsDossierPageViewModel::MentionsDossierPageViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _deps.role = dossierSignedInRole;
    // Only the signal is passed on: the bindings on isAdmin then read the role again through
    // _deps.role.
    connect(&ServiceLocator::instance().authService(), &AuthService::currentUserChanged, this,
            &MentionsDossierPageViewModel::roleChanged);
    // The rail, a menu or a sign-out with a request typed asks first, as every editor does; its
    // Save sends the request.
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to send your request before leaving?"),
        [this] { return runSubmit(); });
}

bool MentionsDossierPageViewModel::hasUnsavedChanges() const
{
    if (!isAdmin() || busy())
        return false;
    // One field with more than blanks in it is enough. These five start empty, so any text in them
    // was put there.
    for (const QString* typed : {&_subject, &_recipient, &_aliases, &_twitter, &_linkedin})
        if (!typed->trimmed().isEmpty())
            return true;
    // Regions and languages start filled, so they count only when they differ from their defaults.
    // Just the outer blanks are ignored: "IN,US" without the inner space differs from "IN, US" and
    // counts as an edit.
    return _regions.trimmed() != defaultRegions || _languages.trimmed() != defaultLanguages;
}

void MentionsDossierPageViewModel::setDependencies(Dependencies deps)
{
    // An empty function keeps the role source already in place. The signal goes out either way, so
    // isAdmin is read again.
    if (deps.role)
        _deps.role = std::move(deps.role);
    emit roleChanged();
}

QString MentionsDossierPageViewModel::defaultCopyAddress()
{
    // The mailbox sits on the brand's own web domain ("www.quorvel.app" -> "quorvel.app").
    QString domain = QUrl(BrandConfig::publicSiteUrl()).host();
    if (domain.startsWith(QLatin1String("www.")))
        domain.remove(0, 4);
    return QStringLiteral("dossiers@") + domain;
}

QString MentionsDossierPageViewModel::copyAddressSetting()
{
    // Trimmed before the test, so a variable holding only blanks counts as unset and the brand's
    // own address is used.
    const QByteArray set = qgetenv("APP_DOSSIER_COPY_ADDRESS").trimmed();
    return set.isEmpty() ? defaultCopyAddress() : QString::fromUtf8(set);
}

QStringList MentionsDossierPageViewModel::splitCsv(const QString& text)
{
    // For example "IN, ,US,in" gives "IN", "US" and "in": the blank piece goes, and "in" stays
    // beside "IN". Blank text gives an empty list.
    QStringList out;
    for (const auto& piece : text.split(QLatin1Char(',')))
        if (const QString t = piece.trimmed(); !t.isEmpty())
            out << t;
    return out;
}

// Works on the trimmed text, the same form runSubmit sends. The upper limit counts whole code
// points: 200 emoji outside the basic plane take 400 units in a QString and still pass.
QString MentionsDossierPageViewModel::subjectProblem(const QString& subject)
{
    const QString t = subject.trimmed();
    if (t.size() < 2)
        return QStringLiteral("Enter at least 2 characters");
    // Characters as the service counts them: a letter outside the basic plane is one, not two.
    if (t.toUcs4().size() > maxNameChars)
        return QStringLiteral("Enter at most %1 characters").arg(maxNameChars);
    return {};
}

QString MentionsDossierPageViewModel::recipientProblem(const QString& recipient)
{
    // A check of shape only: one "@", no blanks, and a dot after the "@" with at least one
    // character on each side. A domain without a dot is turned down. The expression is static, so
    // it is built once and not on each call.
    static const QRegularExpression email(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    const QString t = recipient.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Enter a recipient email");
    if (!email.match(t).hasMatch())
        return QStringLiteral("Enter a valid email address");
    return {};
}

bool MentionsDossierPageViewModel::roleGetsForm(const std::optional<QString>& role)
{
    // No role becomes the empty string, which matches neither name, so a signed-out user gets no
    // form.
    const QString upper = role.value_or(QString()).toUpper();
    return upper == u"ADMIN" || upper == u"DEBUG";
}

bool MentionsDossierPageViewModel::isAdmin() const { return roleGetsForm(_deps.role ? _deps.role() : std::nullopt); }

void MentionsDossierPageViewModel::setField(QString& field, const QString& value)
{
    // Writing the same text again stays silent, so a field bound both ways does not signal back
    // and forth.
    if (field == value)
        return;
    field = value;
    emit fieldsChanged();
}

void MentionsDossierPageViewModel::setPeriod(const QString& code)
{
    // An unknown code is dropped and the current period stays: "14d" leaves "7d" in place. A new
    // choice has to be added both here and in periods(), or picking it does nothing.
    if (code != u"1d" && code != u"7d" && code != u"30d")
        return;
    setField(_period, code);
}

QVariantList MentionsDossierPageViewModel::periods() const
{
    return {
        QVariantMap{{QStringLiteral("code"), QStringLiteral("1d")}, {QStringLiteral("label"), QStringLiteral("Last 24 hours")}},
        QVariantMap{{QStringLiteral("code"), QStringLiteral("7d")}, {QStringLiteral("label"), QStringLiteral("Last 7 days")}},
        QVariantMap{{QStringLiteral("code"), QStringLiteral("30d")}, {QStringLiteral("label"), QStringLiteral("Last 30 days")}}};
}

QString MentionsDossierPageViewModel::explainer() const
{
    return QStringLiteral("Admin tool. We'll search news and social platforms for the subject across the chosen regions and "
                          "languages, then email the PDF to the recipient (cc: ") +
           copyAddress() + QStringLiteral("). Manual dossiers stay outside the recipient’s dashboard.");
}

// Starts the request and drops its result, for a caller that has no use for it. The leave guard
// calls runSubmit itself because it needs the answer.
void MentionsDossierPageViewModel::submit() { runSubmit(); }

QCoro::Task<bool> MentionsDossierPageViewModel::runSubmit()
{
    // A second press while a request runs ends here, before the messages under the fields are
    // touched.
    if (busy())
        co_return false;
    // Both fields are checked before either can end the submission, so both messages show at once.
    // A field that is now valid gets an empty message, which removes the one from the last try.
    _subjectError = subjectProblem(_subject);
    _recipientError = recipientProblem(_recipient);
    emit validationChanged();
    if (!_subjectError.isEmpty() || !_recipientError.isEmpty())
        co_return false;
    // From here on the request is a copy: typing while it runs cannot change what is sent.
    DossierRequest request;
    request.subjectName = _subject.trimmed();
    request.recipientEmail = _recipient.trimmed();
    request.aliases = splitCsv(_aliases);
    // A blank handle is left unset instead of being sent as an empty string; the same holds for
    // the LinkedIn one below.
    if (const QString t = _twitter.trimmed(); !t.isEmpty())
        request.twitterHandle = t;
    if (const QString l = _linkedin.trimmed(); !l.isEmpty())
        request.linkedinHandle = l;
    request.regions = splitCsv(_regions);
    request.languages = splitCsv(_languages);
    request.period = _period;
    // Captures the request by value and not this view model, since the call may still be running
    // after the page has gone.
    auto call = [request]() -> QCoro::Task<void> {
        MentionsDossierService service;
        service.setOwnErrorToasts(true);  // the page's toast says it once
        auto task = service.requestDossier(request);
        co_await std::move(task);
    };
    // The success text names the address in the request, not the field, which may hold another one
    // by the time the answer comes.
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Dossier requested");
    outcome.successText = QStringLiteral("PDF will be emailed to ") + request.recipientEmail + QStringLiteral(" (cc: ") +
                          copyAddress() + QStringLiteral(").");
    outcome.failTitle = QStringLiteral("Failed to dispatch dossier");
    outcome.failTextOf = [](const std::exception& e) { return friendlyErrorMessage(e); };
    // Leaving while Send runs asks nothing (nothing typed is lost by leaving): a failure after the
    // page has gone is told all the same, or the request would be lost without a word.
    outcome.toldAfterGone = true;
    // The fields stay editable while the request runs: a success clears only a field that still
    // holds what was sent, so what was typed into one meanwhile (the next subject) is kept.
    const std::array<QString, 5> sent{_subject, _recipient, _aliases, _twitter, _linkedin};
    auto task = act(call, outcome, [this, sent] {
        // The order must match that of sent, as the two are paired by index. The comparison uses
        // the text as typed, blanks included, because sent was copied before any trimming.
        const std::array<QString*, 5> fields{&_subject, &_recipient, &_aliases, &_twitter, &_linkedin};
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (*fields[i] == sent[i])
                fields[i]->clear();
        emit fieldsChanged();
    });
    co_return co_await std::move(task);
}

// Describes the draft as it stands now, whether or not it would pass validation; nothing here
// changes the fields.
ScreenSnapshot MentionsDossierPageViewModel::buildScreenSnapshot() const
{
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("mentions.dossier");
    module.title = QStringLiteral("Mentions dossier request");
    module.itemCount = 1;
    const QString subject = _subject.trimmed();
    if (!subject.isEmpty())
        module.summary = QStringLiteral("Drafting a dossier on ") + subject;
    // Blank single values leave their key out, while period and the three lists are always
    // written, a list possibly empty. Lists go through splitCsv, so they read as they would be
    // sent.
    ordered_json e = ordered_json::object();
    e["period"] = Json::sstr(_period);
    if (!subject.isEmpty())
        e["subject"] = Json::sstr(subject);
    if (const QString r = _recipient.trimmed(); !r.isEmpty())
        e["recipient"] = Json::sstr(r);
    e["aliases"] = JsonFields::wireValue(splitCsv(_aliases));
    if (const QString t = _twitter.trimmed(); !t.isEmpty())
        e["twitter"] = Json::sstr(t);
    if (const QString l = _linkedin.trimmed(); !l.isEmpty())
        e["linkedin"] = Json::sstr(l);
    e["regions"] = JsonFields::wireValue(splitCsv(_regions));
    e["languages"] = JsonFields::wireValue(splitCsv(_languages));
    module.envelope = e;
    return ScreenSnapshot::takenNow(QStringLiteral("mentions.dossier"), {module});
}

void MentionsDossierPageViewModel::bindScreenContext(ScreenContextRegistrar* registrar)
{
    // Without a registrar there is nothing to bind. With one, the snapshot is built each time it
    // is asked for, so it shows the fields of that moment and not those at binding.
    if (!registrar)
        return;
    // The registrar is the page's, so it never outlives this view model's page.
    registrar->setBuildScreenSnapshot([this]() -> std::optional<ScreenSnapshot> { return buildScreenSnapshot(); });
}
