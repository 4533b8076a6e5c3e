/*
 * Takes a supporter from a pasted link to a pledge. The entry page extracts a slug, looks up its
 * card and routes to the join page with the card's id; the join page loads that card by id, and
 * its pledge and office-bot registration do nothing until a card is there. Calls to the service
 * run as coroutines handed to the base class, with a callback for success. An answer that lacks
 * the expected result is thrown as JoinNotDone, so it ends up on the same failure path as a
 * network or service error.
 */
#include "pages/supporter/support_join_view_models.h"

#include "config/brand_config.h"
#include "models/supporter/supporter_format.h"
#include "repositories/supporter_repository.h"
#include "services/session_access.h"
#include "services/user_feedback.h"

#include <stdexcept>

namespace {

// A call the service answered without what it asked for.
class JoinNotDone : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isCardNotFound(const std::exception& e) { return SupporterRepository::failureStatus(e) == 404; }

// The service turned the pledge down for a reason of its own (a client error it answered, not a
// timeout, a request to slow down or a lapsed sign-in): pledging again would only be turned down
// again, so the page says why and offers no retry.
bool pledgeRefused(const std::exception& e)
{
    const int status = SupporterRepository::failureStatus(e);
    // So 403, 409 and 422 count as refusals, while 401, 408, 429 and 500 do not.
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

// Shared by the regular pledge and the office-bot registration. The arguments are taken by value
// because the coroutine outlives the call that started it.
QCoro::Task<void> confirmPledge(QString cardId, SupportLevel level, QString subcategory)
{
    ConfirmSupportRequest request;
    request.cardId = cardId;
    request.supportLevel = level;
    request.subcategory = subcategory;
    SupporterRepository repository;
    auto task = repository.confirmSupport(request);
    if (!co_await std::move(task))
        throw JoinNotDone("the pledge was not confirmed");
}

}  // namespace

void SupportUrlEntryViewModel::edited() { setError({}); }

QString SupportUrlEntryViewModel::linkHint() { return BrandConfig::publicWebHost() + QStringLiteral("/support/…"); }

void SupportUrlEntryViewModel::resolve(const QString& text)
{
    if (busy())
        return;
    const auto slug = SupporterFormat::extractSlug(text);
    if (!slug || slug->isEmpty()) {
        setError(noSlugText);
        return;
    }
    // Carries the card's id from the coroutine to the success callback, which are separate
    // lambdas; shared ownership keeps it alive for both.
    auto found = std::make_shared<QString>();
    Outcome outcome;
    outcome.failAsError = true;
    // JoinNotDone means the service answered but had no card for the slug, which reads as a wrong
    // link. A 404 gets the not-found text, and everything else the general one.
    outcome.failTextOf = [](const std::exception& e) {
        if (dynamic_cast<const JoinNotDone*>(&e))
            return wrongLinkText;
        return isCardNotFound(e) ? notFoundText : otherFailureText;
    };
    act(
        [slug = *slug, found]() -> QCoro::Task<void> {
            SupporterRepository repository;
            auto task = repository.getQuorvelCardBySlug(slug);
            const auto card = co_await std::move(task);
            if (!card)
                throw JoinNotDone("no card for the slug");
            *found = card->id;
        },
        outcome, [this, found] { emit pushRoute(SupporterRepository::joinPagePath(*found)); });
}

// Starts out as loading, so that the time before load() is called does not look like a finished
// load without a card.
SupportJoinViewModel::SupportJoinViewModel(QObject* parent) : AsyncViewModel(parent) { setLoading(true); }

// Both the card and its leader may be absent; the leader properties are then empty strings.
QString SupportJoinViewModel::leaderName() const { return _card && _card->leader ? _card->leader->name : QString(); }
QString SupportJoinViewModel::leaderInitial() const { return SupporterFormat::firstLetter(leaderName()); }
QString SupportJoinViewModel::leaderAvatar() const
{
    return _card && _card->leader ? _card->leader->avatarUrl.value_or(QString()) : QString();
}
QString SupportJoinViewModel::leaderIntroduction() const
{
    return _card && _card->leader ? _card->leader->introduction.value_or(QString()) : QString();
}

void SupportJoinViewModel::load()
{
    // The id is copied when the load starts, so cardId must be set beforehand; a later change does
    // not affect a load under way. Failures are rethrown with the page's own sentence as their
    // message.
    AsyncViewModel::load(
        [id = _cardId]() -> QCoro::Task<std::optional<SupporterCard>> {
            SupporterRepository repository;
            try {
                auto task = repository.getQuorvelCardById(id);
                co_return co_await std::move(task);
            } catch (const std::exception& e) {
                // The page names a missing card apart from other failures.
                throw JoinNotDone((isCardNotFound(e) ? notFoundText : loadFailedText).toStdString());
            }
        },
        [this](std::optional<SupporterCard> card) {
            _card = std::move(card);
            emit changed();
        },
        LoadFailure::ownMessage(loadFailedText));
}

void SupportJoinViewModel::pledge()
{
    // Nothing is sent without a loaded card or while another action runs, so a double tap pledges
    // once.
    if (!_card || busy())
        return;
    Outcome outcome;
    outcome.failAsError = true;
    outcome.failTextOf = [](const std::exception& e) {
        // An existing pledge is recognised by status 409 or by the wording of the message,
        // whatever its status. This is tested first because 409 also counts as a refusal and would
        // otherwise show the service's own words.
        const bool already = SupporterRepository::failureStatus(e) == 409 ||
                             SupporterRepository::failureMessage(e).contains(QLatin1String("already supporting"),
                                                                             Qt::CaseInsensitive);
        if (already)
            return alreadyText;
        // A 422 with a message shows that message; a 422 with a blank one, or a 500, shows
        // pledgeFailedText.
        const QString reason = pledgeRefused(e) ? SupporterRepository::failureMessage(e).trimmed() : QString();
        return reason.isEmpty() ? pledgeFailedText : reason;
    };
    outcome.refusedWhen = pledgeRefused;
    act([id = _cardId] { return confirmPledge(id, SupportLevel::regular, QStringLiteral("General Supporter")); }, outcome,
        [this] {
            // Set only by a pledge confirmed here: being told of an existing one leaves it false.
            _pledged = true;
            emit changed();
        });
}

void SupportJoinViewModel::registerOfficeBot()
{
    if (!_card || busy())
        return;
    Outcome outcome;
    outcome.failAsError = true;
    outcome.failText = upgradeFailedText;
    // One text covers both steps, the pledge and the reading of the session.
    outcome.failTextOf = [](const std::exception&) { return upgradeFailedText; };
    act(
        [id = _cardId]() -> QCoro::Task<void> {
            auto pledged = confirmPledge(id, SupportLevel::sensitive, QStringLiteral("Office"));
            co_await std::move(pledged);
            // The session is read only after the pledge is confirmed, so that it can reflect the
            // new support level before the home page opens.
            auto session = SessionAccess::fetchSessionContext();
            if (!co_await std::move(session))
                throw JoinNotDone("the session was not read again");
        },
        outcome,
        [this] {
            notifyUser(QStringLiteral("Upgraded to Office Bot"));
            emit goRoute(QStringLiteral("/supporter-home"));
        });
}

void SupportJoinViewModel::goHome()
{
    Outcome quiet;
    act(
        []() -> QCoro::Task<void> {
            auto session = SessionAccess::fetchSessionContext();
            // The answer is not looked at, unlike in registerOfficeBot: going home needs only that
            // the call ends without throwing.
            co_await std::move(session);
        },
        quiet, [this] { emit goRoute(QStringLiteral("/supporter-home")); });
}
