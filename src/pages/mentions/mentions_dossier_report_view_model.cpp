/*
 * Loads one dossier report and turns its JSON into the texts, pills, chips and rows the page
 * shows. start stores the id and calls fetch, which reads the report and leaves either a dossier
 * or an error text; view() then picks the one state to show from the loading flag, the error and
 * the dossier's status. The static functions hold the rules for reading the JSON and take a
 * missing or wrongly typed value as absent, so a partial report still shows. The getters compute
 * from _dossier on each call, and the changed signal makes the page read them again.
 */
#include "pages/mentions/mentions_dossier_report_view_model.h"

#include "services/external_link_opener.h"
#include "services/mentions_dossier_service.h"
#include "services/user_feedback.h"
#include "theme/logic/ui_logic.h"
#include "services/error_translator.h"

#include <algorithm>
#include <cmath>

namespace {
// What one read brought back, passed as a value so that a failure reaches the view model like a
// result. A read that threw leaves dossier empty and puts its text in error.
struct DossierRead {
    std::optional<ordered_json> dossier;
    QString error;
};

// Gives the object under key, or null when j is no object, the key is absent or it holds another
// kind of value. The pointer leads into j, so it must not be used after j is gone or changed.
const ordered_json* dossierMap(const ordered_json& j, const char* key)
{
    const auto* f = j.is_object() ? Json::field(j, key) : nullptr;
    return f && f->is_object() ? f : nullptr;
}

// A value that is not a string, such as a number, reads as empty text and is not converted.
QString dossierText(const ordered_json& j, const char* key)
{
    const auto* f = j.is_object() ? Json::field(j, key) : nullptr;
    return f && f->is_string() ? Json::qstr(f->get_ref<const std::string&>()) : QString();
}

int dossierRank(const ordered_json& mention)
{
    const QString s = dossierText(mention, "sentiment").toLower();
    if (s == u"negative")
        return 0;
    if (s == u"positive")
        return 1;
    if (s == u"neutral")
        return 2;
    return 3;
}
}  // namespace

MentionsDossierReportViewModel::MentionsDossierReportViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // The page starts in the "loading" view, so "noData" does not flash up before start has been
    // called.
    setLoading(true);
    // The opener is looked up when a link is opened, not here, so the one current at that time is
    // used.
    _deps.openExternal = [](const QUrl& url) { return ExternalLinkOpener::current().open(url); };
    // The view follows the kit's loading flag; nothing signals after an await, when the page (and
    // this view model) may be gone.
    connect(this, &AsyncViewModel::loadingChanged, this, &MentionsDossierReportViewModel::changed);
}

void MentionsDossierReportViewModel::setDependencies(Dependencies deps)
{
    // An empty function is ignored: openMention and fetchPdf call openExternal without testing it,
    // and calling an empty std::function throws.
    if (deps.openExternal)
        _deps.openExternal = std::move(deps.openExternal);
}

// Turns any JSON value into a whole count, with 0 for null, a missing value or one that is no
// number. A string "5" therefore counts as 0.
qint64 MentionsDossierReportViewModel::countOf(const ordered_json* value)
{
    if (!value || !value->is_number())
        return 0;
    // Integers are read as integers, since a double would lose digits beyond 2^53. An unsigned
    // value too big for qint64 is held at the largest one instead of wrapping to a negative.
    if (value->is_number_integer())
        return value->is_number_unsigned() ? qint64(std::min<unsigned long long>(value->get<unsigned long long>(), LLONG_MAX))
                                           : qint64(value->get<long long>());
    const double d = value->get<double>();
    // Casting a double that does not fit in qint64 is undefined, so such values, infinities and
    // NaN give 0 first; 9e18 lies just under the limit of about 9.22e18. What passes loses its
    // fraction: 3.7 gives 3 and -3.7 gives -3.
    if (!std::isfinite(d) || std::abs(d) > 9e18)
        return 0;
    return qint64(std::trunc(d));
}

QString MentionsDossierReportViewModel::statusOf(const ordered_json& dossier) { return dossierText(dossier, "status").toUpper(); }

QString MentionsDossierReportViewModel::completedDateOf(const ordered_json& dossier)
{
    // The whole text must parse as a date and time before its first ten characters are used, so a
    // broken value shows no date. A time late in the evening with an offset keeps the day written
    // in it, whatever the zone of this computer.
    const QString text = dossierText(dossier, "completedAt");
    if (!Json::parseDateTime(text))
        return {};
    // The calendar date the text itself gives, with no change of zone.
    const QDate day = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QStringList MentionsDossierReportViewModel::platformChipsOf(const ordered_json& dossier)
{
    const auto* byPlatform = dossierMap(dossier, "byPlatform");
    if (!byPlatform)
        return {};
    // The count is kept beside the finished text so that sorting goes by number: as text, "9"
    // would come before "12".
    QList<std::pair<double, QString>> chips;
    // Zero, negative and non-numeric entries get no chip. With news 12, blog 0 and forum 3 the
    // result is "news · 12" and "forum · 3".
    for (auto it = byPlatform->begin(); it != byPlatform->end(); ++it)
        if (it->is_number() && it->get<double>() > 0)
            chips.append({it->get<double>(), Json::qstr(it.key()) + QStringLiteral(" · ") + Json::qstr(it->dump())});
    // The larger count comes first, and the stable sort leaves platforms with equal counts in the
    // order the report lists them.
    std::stable_sort(chips.begin(), chips.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList out;
    for (const auto& c : chips)
        out << c.second;
    return out;
}

// Without a counters object there are no pills at all. With one there are always seven in a fixed
// order, and a counter or group that is missing shows as 0.
QVariantList MentionsDossierReportViewModel::pillsOf(const ordered_json& dossier)
{
    const auto* analysis = dossierMap(dossier, "aiAnalysis");
    const auto* counters = analysis ? dossierMap(*analysis, "counters") : nullptr;
    if (!counters)
        return {};
    static const ordered_json none = ordered_json::object();
    const auto* byType = dossierMap(*counters, "byType");
    const auto* bySentiment = dossierMap(*counters, "bySentiment");
    // Accepts a null map, so a report without byType or bySentiment needs no branch of its own:
    // the null goes on to countOf, which makes it 0.
    auto in = [](const ordered_json* map, const char* key) { return map ? Json::field(*map, key) : nullptr; };
    auto pill = [](const char* label, qint64 count, const char* tone, bool emphasised = false) {
        return QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("count"), count},
                           {QStringLiteral("tone"), QString::fromLatin1(tone)},
                           {QStringLiteral("emphasised"), emphasised}};
    };
    // Urgent is the one pill whose look depends on its count: red and emphasised from 1 up, plain
    // "tertiary" at 0.
    const qint64 urgent = countOf(Json::field(*counters, "urgent"));
    return {pill("Casual", countOf(in(byType, "casual")), "tertiary"),
            pill("Quoted", countOf(in(byType, "quoted")), "secondary"),
            pill("Featured", countOf(in(byType, "featured")), "secondary"),
            pill("Development", countOf(in(byType, "developmental")), "secondary"),
            pill("Positive", countOf(in(bySentiment, "positive")), "green"),
            pill("Negative", countOf(in(bySentiment, "negative")), "red"),
            urgent > 0 ? pill("Urgent", urgent, "red", true) : pill("Urgent", urgent, "tertiary")};
}

QList<ordered_json> MentionsDossierReportViewModel::mentionsOf(const ordered_json& dossier)
{
    // The enriched list wins when it has entries; an empty or missing one falls back to the
    // analysis's significant mentions. The pointer leads into the dossier and nothing is copied
    // until the loop below.
    const ordered_json* list = nullptr;
    if (const auto* enriched = dossier.is_object() ? Json::field(dossier, "enrichedMentions") : nullptr;
        enriched && enriched->is_array() && !enriched->empty())
        list = enriched;
    else if (const auto* analysis = dossierMap(dossier, "aiAnalysis"))
        if (const auto* significant = Json::field(*analysis, "significantMentions"); significant && significant->is_array())
            list = significant;
    QList<ordered_json> out;
    if (!list)
        return out;
    // Entries that are not objects are dropped here, so the code that builds the rows can take
    // each one as an object.
    for (const auto& m : *list)
        if (m.is_object())
            out << m;
    std::stable_sort(out.begin(), out.end(),
                     [](const ordered_json& a, const ordered_json& b) { return dossierRank(a) < dossierRank(b); });
    return out;
}

// Joins type, platform and score, leaving out a type or score that is missing. With type "quoted",
// no platform and a score of 7.9 the line is "quoted · news · 7/10", as countOf cuts the fraction.
QString MentionsDossierReportViewModel::metaLineOf(const ordered_json& mention)
{
    QStringList parts;
    const auto* character = dossierMap(mention, "mentionCharacter");
    if (character) {
        if (const QString type = dossierText(*character, "type"); !type.isEmpty())
            parts << type;
    }
    const QString platform = dossierText(mention, "platform");
    parts << (platform.isEmpty() ? QStringLiteral("news") : platform);
    if (character)
        if (const auto* score = Json::field(*character, "relevanceScore"); score && score->is_number())
            parts << QString::number(countOf(score)) + QStringLiteral("/10");
    return parts.join(QStringLiteral(" · "));
}

// Does not look at the loading flag or the error, so the subject's name stays in the title during
// a reload and after one that failed.
QString MentionsDossierReportViewModel::title() const
{
    const QString name = _dossier ? dossierText(*_dossier, "subjectName") : QString();
    return name.isEmpty() ? QStringLiteral("Mentions Dossier") : QStringLiteral("Mentions of ") + name;
}

// The order of the tests matters. Loading hides an old error, and an error comes before the
// dossier because a failed reload keeps the earlier one stored. A status that is empty or unknown
// falls through to "dossier", so a report is shown unless its status says otherwise.
QString MentionsDossierReportViewModel::view() const
{
    if (loading())
        return QStringLiteral("loading");
    if (!_error.isEmpty())
        return QStringLiteral("error");
    if (!_dossier)
        return QStringLiteral("noData");
    const QString status = statusOf(*_dossier);
    if (status == u"PENDING" || status == u"PROCESSING")
        return QStringLiteral("pending");
    if (status == u"FAILED")
        return QStringLiteral("failed");
    return QStringLiteral("dossier");
}

QString MentionsDossierReportViewModel::statusHeading() const
{
    return _dossier ? QStringLiteral("Dossier ") + statusOf(*_dossier) : QString();
}

bool MentionsDossierReportViewModel::canDownloadPdf() const
{
    const auto* f = _dossier ? Json::field(*_dossier, "pdfFileName") : nullptr;
    return f != nullptr;
}

QString MentionsDossierReportViewModel::totalText() const
{
    return QString::number(_dossier ? countOf(Json::field(*_dossier, "totalMentions")) : 0);
}

// Only exactly 1 takes the singular; 0 reads "mentions".
QString MentionsDossierReportViewModel::totalLabel() const
{
    const qint64 n = _dossier ? countOf(Json::field(*_dossier, "totalMentions")) : 0;
    return n == 1 ? QStringLiteral("mention") : QStringLiteral("mentions");
}

QString MentionsDossierReportViewModel::executiveSummary() const
{
    const auto* analysis = _dossier ? dossierMap(*_dossier, "aiAnalysis") : nullptr;
    return analysis ? dossierText(*analysis, "executiveSummary") : QString();
}

// Builds the rows anew on each call, with a value in every key, so the page need not test for
// missing ones. A sentiment outside the three known words gets the dot "other".
QVariantList MentionsDossierReportViewModel::mentions() const
{
    QVariantList out;
    if (!_dossier)
        return out;
    for (const auto& m : mentionsOf(*_dossier)) {
        const auto* character = dossierMap(m, "mentionCharacter");
        const QString sentiment = character ? dossierText(*character, "sentiment").toLower() : QString();
        const QString author = dossierText(m, "author");
        out << QVariantMap{{QStringLiteral("author"), author.isEmpty() ? QStringLiteral("Unknown") : author},
                           {QStringLiteral("meta"), metaLineOf(m)},
                           {QStringLiteral("content"), dossierText(m, "content")},
                           {QStringLiteral("rationale"), character ? dossierText(*character, "rationale") : QString()},
                           {QStringLiteral("dot"), sentiment == u"positive" || sentiment == u"negative" || sentiment == u"neutral"
                                                       ? sentiment
                                                       : QStringLiteral("other")},
                           {QStringLiteral("url"), dossierText(m, "url")}};
    }
    return out;
}

QString MentionsDossierReportViewModel::mentionsHeading() const
{
    // Counts the rows really listed, after mentionsOf has dropped what is no object. totalText
    // shows the report's own total, so the two numbers may differ.
    return QStringLiteral("All mentions (") + QString::number(_dossier ? mentionsOf(*_dossier).size() : 0) + QLatin1Char(')');
}

void MentionsDossierReportViewModel::start(const QString& reportId)
{
    // The id has to be stored before fetch, which takes its own copy of it at once.
    _reportId = reportId;
    emit changed();
    fetch();
}

void MentionsDossierReportViewModel::reload() { fetch(); }

QCoro::Task<void> MentionsDossierReportViewModel::fetch()
{
    const QString id = _reportId;
    // Holds the id by value and not this view model, so the read does not depend on the page
    // staying open. Exceptions are caught inside, which lets apply below handle success and
    // failure alike.
    auto read = [id]() -> QCoro::Task<DossierRead> {
        DossierRead out;
        try {
            MentionsDossierService service;
            service.setOwnErrorToasts(true);  // the error view says it
            auto task = service.getReport(id);
            out.dossier = co_await std::move(task);
        } catch (const DossierRefusal& e) {
            out.error = QString::fromUtf8(e.what());  // "Exception: " and the backend's message
        } catch (const std::exception& e) {
            out.error = friendlyErrorMessage(e);
        }
        co_return out;
    };
    // Loading shows the spinner (loadingChanged); the stored dossier stays for the title.
    auto apply = [this](DossierRead result) {
        // The error is replaced on each read, so a success clears the one before. The dossier is
        // replaced only when a new one came.
        _error = result.error;
        if (result.dossier)
            _dossier = std::move(result.dossier);
        emit changed();
    };
    auto task = load(std::move(read), std::move(apply));
    co_await std::move(task);
}

void MentionsDossierReportViewModel::openMention(const QString& url)
{
    // The address comes from the report's data, so anything but a web address is dropped before it
    // reaches the system's opener.
    if (url.isEmpty() || !UiRules::isWebUrl(url))
        return;
    _deps.openExternal(QUrl(url));
}

void MentionsDossierReportViewModel::downloadPdf() { fetchPdf(); }

QCoro::Task<void> MentionsDossierReportViewModel::fetchPdf()
{
    const QString id = _reportId;
    // The call returns no value, so the address travels through this shared slot. Both lambdas own
    // it, and it lives until the last of them is gone.
    auto link = std::make_shared<std::optional<QString>>();
    auto call = [id, link]() -> QCoro::Task<void> {
        MentionsDossierService service;
        service.setOwnErrorToasts(true);  // "Could not open PDF" says it
        auto task = service.getReportPdfUrl(id);
        *link = co_await std::move(task);
    };
    Outcome outcome;
    outcome.failTitle = QStringLiteral("Could not open PDF");
    outcome.failTextOf = [](const std::exception& e) { return friendlyErrorMessage(e); };
    auto task = act(call, outcome, [this, link] {
        // The call succeeded but brought no address: the report has no PDF yet. That is told apart
        // from a failed call, which uses the outcome's texts. Testing here also keeps the **link
        // below from reading an empty optional.
        if (!*link) {
            notifyUser(QStringLiteral("PDF not available yet"), {}, ToastVariant::error);
            return;
        }
        if (UiRules::isWebUrl(**link))
            _deps.openExternal(QUrl(**link));
    });
    co_await std::move(task);
}
