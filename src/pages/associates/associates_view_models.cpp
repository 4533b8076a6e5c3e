/*
 * Drives the associates page: one model holds the chosen tab and a short placeholder period, one
 * holds the user's single support card, and one holds a paged, filterable list of supporters. The
 * two tab models run their reads through the shared load handling, which tells a refusal apart
 * from other failures, and put replacing a card or removing a supporter behind a question. The
 * supporter list flows from fetched pages through a row filter to the view, so a search or status
 * change needs no new read.
 */
#include "pages/associates/associates_view_models.h"

#include "core/permission_utils.h"
#include "models/supporter/supporter_format.h"
#include "pages/supporter/supporter_card_rights.h"
#include "services/platform_share.h"
#include "services/supporter_service.h"
#include "services/user_feedback.h"
#include "utils/app_clock.h"

#include <stdexcept>

namespace {

// Lower case on purpose: rowOf stores this key in the row, and the row filter compares it with the
// lower-case key kept by setStatusFilter.
QString supporterStatusKey(SupporterStatus status) { return SupporterStatusExtension::apiValue(status).toLower(); }

}  // namespace

AssociatesPageViewModel::AssociatesPageViewModel(QObject* parent) : QObject(parent)
{
    // A single-shot timer has already stopped when it emits timeout, so whoever rereads on that
    // signal finds it inactive.
    _timer.setSingleShot(true);
    _timer.setInterval(placeholderMs);
    connect(&_timer, &QTimer::timeout, this, &AssociatesPageViewModel::changed);
    _timer.start();
}

void AssociatesPageViewModel::setTab(int tab)
{
    // Only tabs 0 and 1 exist; any other index leaves the current tab as it is.
    if (tab == _tab || tab < 0 || tab > 1)
        return;
    _tab = tab;
    emit changed();
}

void AssociatesPageViewModel::refresh()
{
    // Starting a running timer restarts it, so repeated refreshes extend the placeholder by a full
    // interval from the last one. Views are told now and again when it runs out.
    _timer.start();
    emit changed();
}

BotTabViewModel::BotTabViewModel(QObject* parent) : AsyncViewModel(parent), _canManage(SupporterCardRights::mayGenerate())
{
    // Loading is set before any read begins, so the view does not start out as if there were no
    // card.
    setLoading(true);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &BotTabViewModel::changed);
}

QString BotTabViewModel::cardName() const { return SupporterFormat::cardName(); }

// The common end of looking up and generating a card. Empty is derived from the stored member,
// because the argument has been moved from by then, and changed comes last so that readers see
// both values updated.
void BotTabViewModel::_apply(std::optional<SupporterCard> card)
{
    _card = std::move(card);
    setEmpty(!_card);
    emit changed();
}

void BotTabViewModel::checkExistingCard()
{
    // Cleared so that finding no card here reads as "none yet" rather than as a generation that
    // failed.
    _noCardGenerated = false;
    emit changed();
    load(
        []() -> QCoro::Task<std::optional<SupporterCard>> {
            // The service is a local of the coroutine, so it stays alive in its frame until the
            // awaited read ends.
            SupporterService service;
            auto task = service.getQuorvelCard();
            co_return co_await std::move(task);
        },
        [this](std::optional<SupporterCard> card) { _apply(std::move(card)); }, LoadFailure::orRefusal(defaultLoadFailure));
}

void BotTabViewModel::generateCard()
{
    // Checked here as well as in refreshCard, since this can be called without going through the
    // question.
    if (!_canManage)
        return;
    // The card view gives way to the loading card until the new card arrives; no card back is
    // the error card, whose "Try Again" looks for an existing card.
    _card.reset();
    _noCardGenerated = false;
    setEmpty(false);
    emit changed();
    load(
        []() -> QCoro::Task<std::optional<SupporterCard>> {
            SupporterService service;
            auto task = service.generateQuorvelCard();
            try {
                // A failure held by the task is rethrown at this await, which is why the await
                // sits inside the try.
                co_return co_await std::move(task);
            } catch (const std::exception& error) {
                // A refusal is told as one. Any other failure, the service out of reach too, is a
                // generation that brought no card: the error card, not the "Generate Card" offer
                // (the old card and its link are still live, and a press there would retire them
                // without the question), and no new card made unasked once the service is back.
                if (refusalText(error))
                    throw;
                // An empty result counts as a finished load, so it reaches the apply step below
                // and sets the error card there, instead of showing the load's failure text.
                co_return std::nullopt;
            }
        },
        [this](std::optional<SupporterCard> card) {
            // Must come before the move: a moved-from optional still reports that it holds a
            // value, so testing it afterwards would miss nothing but the failure itself. It also
            // has to be set before _apply emits changed.
            _noCardGenerated = !card;
            _apply(std::move(card));
        },
        LoadFailure::orRefusal(generateFailedText));
}

void BotTabViewModel::refreshCard()
{
    // The question is only asked when there is a card to lose and no load is under way.
    if (!_canManage || loading() || !_card)
        return;
    // The confirmed action itself does nothing; the work is in the last callback, where
    // generateCard runs its own load with its own loading and error states.
    confirmThenAct(
        {QStringLiteral("Regenerate your card"), QStringLiteral("Yes. Generate New."),
         QStringLiteral("This will make your current QR code link invalid. People with the old link won't be "
                        "able to join. Are you sure that you want to continue?"),
         QStringLiteral("No. Cancel.")},
        []() -> QCoro::Task<void> { co_return; }, Outcome{}, [this] { generateCard(); });
}

void BotTabViewModel::copyLink()
{
    if (!_card)
        return;
    PlatformShare::copyText(_card->supportLink);
    notifyUser(QStringLiteral("Link copied"));
}

// Puts the link on the clipboard just as copyLink does; only the notice differs.
void BotTabViewModel::shareCard()
{
    if (!_card)
        return;
    PlatformShare::copyText(_card->supportLink);
    notifyUser(QStringLiteral("Support link copied"));
}

// The filter model is built on the rows of _pages, and members are initialised in declaration
// order, so _pages has to stay declared before _shown.
SupportersTabViewModel::SupportersTabViewModel(QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this)), _shown(new RecordFilterModel(_pages->rows(), this)),
      _clock(std::make_shared<std::function<QDateTime()>>([] { return AppClock::now(); })),
      _canManage(PermissionUtils::hasPermission(QStringLiteral("supporters_management")))
{
    _pages->setPageSize(20);
    // The fetcher captures the shared clock rather than the view model, so a function swapped in
    // behind the pointer applies to later pages.
    _pages->setFetcher([clock = _clock](int page, int limit) -> QCoro::Task<ListPage> {
        SupporterService service;
        auto task = service.getSupporters(page);
        const auto answer = co_await std::move(task);
        // Read once after the answer arrives, so all rows of a page count their age from the same
        // moment.
        const QDateTime now = (*clock)();
        co_return ListPage::of(page, limit, answer, [&now](const auto& s) { return rowOf(s, now); });
    });
    // A row must pass both tests. With status "pending" and search "ANN", a pending "Hannah" is
    // shown and a confirmed one is not. Only rows already fetched are searched.
    _shown->setRowFilter([this](const QVariantMap& row) {
        if (_status != QLatin1String("all") && row.value(QStringLiteral("supporterStatusKey")).toString() != _status)
            return false;
        if (_search.isEmpty())
            return true;
        const QString query = _search.toLower();
        return row.value(QStringLiteral("name")).toString().toLower().contains(query) ||
               row.value(QStringLiteral("email")).toString().toLower().contains(query);
    });
    // A refusal reads as one, with no "Try Again" that would be refused the same way.
    followList(_pages, LoadFailure::orRefusal(loadFailedPrefix));
    // Another failure's own text follows the prefix.
    connect(_pages, &PaginatedListController::stateChanged, this, [this] {
        if (_pages->hasError() && !refused())
            setError(loadFailedPrefix + _pages->errorText());
    });
    // Both signals are needed: a search can change the shown count while the loaded items stay the
    // same.
    connect(_shown, &RecordFilterModel::countChanged, this, &SupportersTabViewModel::changed);
    connect(_pages, &PaginatedListController::itemsChanged, this, &SupportersTabViewModel::changed);
}

QString SupportersTabViewModel::cardName() const { return SupporterFormat::cardName(); }

QVariantMap SupportersTabViewModel::rowOf(const EnrichedSupporter& s, const QDateTime& now)
{
    const QString status = SupporterStatusExtension::apiValue(s.status);
    // Red is the fallback for any status the branches below do not name.
    QString text = QStringLiteral("#E53E3E"), background = QStringLiteral("#FFE7E8");
    if (s.status == SupporterStatus::pending) {
        text = QStringLiteral("#CA5D00");
        background = QStringLiteral("#FFF4E1");
    } else if (s.status == SupporterStatus::confirmed) {
        text = QStringLiteral("#0F7B0F");
        background = QStringLiteral("#E1F5E1");
    } else if (s.status == SupporterStatus::declined) {
        text.clear();  // the theme's secondary text on its secondary surface
        background.clear();
    }
    const QStringList skills = s.skills.value_or(QStringList());
    // The row carries finished texts, so the view formats nothing. Without a subcategory the level
    // line ends in "(General)", without skills the skills line is empty, and a supporter never
    // confirmed counts as joined from the creation time.
    return {{QStringLiteral("id"), s.id},
            {QStringLiteral("name"), s.supporter.name},
            {QStringLiteral("email"), s.supporter.email},
            {QStringLiteral("initials"), SupporterFormat::initials(s.supporter.name)},
            {QStringLiteral("status"), status},
            {QStringLiteral("supporterStatusKey"), supporterStatusKey(s.status)},
            {QStringLiteral("statusText"), text},
            {QStringLiteral("statusBackground"), background},
            {QStringLiteral("levelLine"), QStringLiteral("Level: ") + SupporterFormat::levelLabel(s.supportLevel) +
                                              QStringLiteral(" (") + s.subcategory.value_or(QStringLiteral("General")) +
                                              QLatin1Char(')')},
            {QStringLiteral("skillsLine"),
             skills.isEmpty() ? QString() : QStringLiteral("Skills: ") + skills.join(QStringLiteral(", "))},
            {QStringLiteral("joinedLine"),
             QStringLiteral("Joined: ") + SupporterFormat::joinedAgo(s.confirmedAt.value_or(s.createdAt), now)}};
}

void SupportersTabViewModel::setSearch(const QString& text)
{
    if (text == _search)
        return;
    _search = text;
    // Refiltering comes before changed, so that readers of the signal find the new rows. The text
    // is kept as typed and lower-cased only when compared.
    _shown->refilter();
    emit changed();
}

void SupportersTabViewModel::setStatusFilter(const QString& filter)
{
    // "Pending" is accepted as "pending". A key outside the four, "declined" included, is ignored
    // and the current filter stays.
    const QString key = filter.toLower();
    if (key == _status || (key != QLatin1String("all") && key != QLatin1String("confirmed") && key != QLatin1String("pending") &&
                           key != QLatin1String("suspended")))
        return;
    _status = key;
    _shown->refilter();
    emit changed();
}

void SupportersTabViewModel::remove(const QString& id)
{
    // The name is read before the question is asked, because the success text still needs it once
    // the row may be gone.
    const QVariantMap row = _pages->rows()->record(id).toMap();
    const QString name = row.value(QStringLiteral("name")).toString();
    Outcome outcome;
    outcome.successTitle = name + QStringLiteral(" removed");
    outcome.failTitle = QStringLiteral("Failed to remove ") + name;
    outcome.deletesRecord = true;
    confirmThenActOnRow(
        {QStringLiteral("Remove Supporter"), QStringLiteral("Remove"),
         QStringLiteral("Are you sure you want to remove ") + name + QLatin1Char('?'), QStringLiteral("Cancel")},
        _pages->rows(), id,
        [id]() -> QCoro::Task<bool> {
            SupporterService service;
            auto task = service.terminateSupporter(id);
            co_return co_await std::move(task);
        },
        outcome);
}

// Finishes as soon as the reload has been asked for, without waiting for the new rows to arrive.
QCoro::Task<void> SupportersTabViewModel::reloadAfterAction()
{
    _pages->reload();
    co_return;
}

void SupportersTabViewModel::edit(const QString& id)
{
    const QString name = _pages->rows()->record(id).toMap().value(QStringLiteral("name")).toString();
    notifyUser(QStringLiteral("Edit ") + name + QStringLiteral(" coming soon"), {}, ToastVariant::info);
}
