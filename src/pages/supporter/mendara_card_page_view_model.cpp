/*
 * Holds one optional supporter card, filled either by loading it or by generating a new one. A
 * generation puts its answer in a shared holder, and reloadAfterAction() moves it from there into
 * _card, so showing the new card takes no second request. generate() and regenerate() run the same
 * call with the same outcome, the latter behind a question. Copying and downloading use the card
 * held at that moment.
 */
#include "pages/supporter/mendara_card_page_view_model.h"

#include "models/supporter/supporter_format.h"
#include "pages/supporter/supporter_card_rights.h"
#include "repositories/supporter_repository.h"
#include "services/platform_share.h"
#include "services/user_feedback.h"
#include "utils/app_clock.h"
#include "services/error_translator.h"

#include <QDir>
#include <stdexcept>

namespace {

// A generation the service answered without a card: its toast has no message.
class NoCardGenerated : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

MendaraCardPageViewModel::MendaraCardPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _canManage(SupporterCardRights::mayGenerate())
{
    // Set before load() is called, so the page starts in its loading state and not as a page
    // without a card.
    setLoading(true);
}

QString MendaraCardPageViewModel::cardName() const { return SupporterFormat::cardName(); }

QString MendaraCardPageViewModel::downloadPath(const QString& folder, qint64 msecs)
{
    // With a card name of "My Card", the folder "/tmp" and 5 milliseconds, the result is
    // "/tmp/my-card-5.png". The time keeps a later download from reusing an earlier file's name.
    const QString stem = SupporterFormat::cardName().toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    return folder + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(msecs) + QStringLiteral(".png");
}

void MendaraCardPageViewModel::load()
{
    AsyncViewModel::load(
        []() -> QCoro::Task<std::optional<SupporterCard>> {
            SupporterRepository repository;
            auto task = repository.getQuorvelCard();
            co_return co_await std::move(task);
        },
        [this](std::optional<SupporterCard> card) {
            _card = std::move(card);
            // Having no card yet is a normal answer that shows the empty state; only an exception
            // counts as a failed load.
            setEmpty(!_card);
            emit changed();
        },
        LoadFailure(loadFailedText));
}

AsyncViewModel::Call MendaraCardPageViewModel::_generateCall()
{
    // A new holder for each call keeps an earlier answer from being taken for this one. The
    // coroutine shares ownership, so it can still write its result if the view model is gone by
    // then.
    auto holder = std::make_shared<Generated>();
    _generated = holder;
    return [holder]() -> QCoro::Task<void> {
        SupporterRepository repository;
        auto task = repository.generateQuorvelCard();
        holder->card = co_await std::move(task);
        // Set before the check below, so an answer without a card is recorded as an answer. If the
        // request itself throws, this line is not reached and the flag stays false.
        holder->answered = true;
        if (!holder->card)
            throw NoCardGenerated("the service answered without a card");
    };
}

AsyncViewModel::Outcome MendaraCardPageViewModel::_generateOutcome() const
{
    Outcome outcome;
    outcome.successTitle = cardName() + QStringLiteral(" generated");
    outcome.failTitle = QStringLiteral("Failed to generate card");
    outcome.failTextOf = [](const std::exception& e) {
        // The empty text leaves the toast with its title only, as there is no error to explain
        // when the service answered without a card.
        return dynamic_cast<const NoCardGenerated*>(&e) ? QString() : friendlyErrorMessage(e);
    };
    outcome.reloadOnFailure = true;  // an answer without a card leaves the page without one
    return outcome;
}

QCoro::Task<void> MendaraCardPageViewModel::reloadAfterAction()
{
    // Three cases meet here. A new card replaces the old one, an answer without a card clears it,
    // and a request that failed without an answer leaves the present card in place.
    if (_generated->answered) {
        _card = _generated->card;
        setEmpty(!_card);
        emit changed();
    }
    co_return;
}

void MendaraCardPageViewModel::generate()
{
    // A second press while an action runs is ignored, so two generations cannot overlap and
    // replace each other's holder.
    if (!_canManage || busy())
        return;
    act(_generateCall(), _generateOutcome());
}

void MendaraCardPageViewModel::regenerate()
{
    if (!_canManage || busy() || !_card)
        return;
    // The call is built before the user answers, so _generated is already a new, unanswered holder
    // while the question is open. Declining leaves _card as it was.
    confirmThenAct({QStringLiteral("Regenerate your card"), QStringLiteral("Yes. Generate New."),
                    QStringLiteral("This will make your current QR code link invalid. People with the old link won't be "
                                   "able to join. Are you sure that you want to continue?"),
                    QStringLiteral("No. Cancel.")},
                   _generateCall(), _generateOutcome());
}

void MendaraCardPageViewModel::copyLink()
{
    if (!_card)
        return;
    PlatformShare::copyText(_card->supportLink);
    notifyUser(QStringLiteral("Support link copied"));
}

void MendaraCardPageViewModel::download()
{
    // Decoded first, but the checks below tell the cases apart: no card or an empty code has its
    // own message, and a code that cannot be decoded as an image gets another.
    const auto bytes = _card ? SupporterFormat::qrImageBytes(_card->qrCode) : std::nullopt;
    if (!_card || _card->qrCode.isEmpty()) {
        notifyUser(QStringLiteral("No QR code to download"), {}, ToastVariant::error);
        return;
    }
    if (!bytes) {
        notifyUser(QStringLiteral("Failed to download QR"), QStringLiteral("The QR code of this card is not a picture."),
                   ToastVariant::error);
        return;
    }
    const QString name = cardName();
    // The path carries the current time, and the name is reused in the title and text that go with
    // the picture.
    auto* job = ImageShareJob::create(this, {*bytes, downloadPath(QDir::tempPath(), AppClock::msecsSinceEpoch()),
                                             QStringLiteral("image/png"), QStringLiteral("My ") + name,
                                             QStringLiteral("Here is my ") + name + QStringLiteral(" QR code.")});
    // Success and unavailable have a message each, the second naming the saved file. Any other
    // result ends silently.
    connect(job, &ImageShareJob::finished, this, [](PlatformShare::Result result, const QString& path) {
        if (result == PlatformShare::Result::success)
            notifyUser(QStringLiteral("QR code shared"));
        else if (result == PlatformShare::Result::unavailable)
            notifyUser(QStringLiteral("Saved to ") + path, {}, ToastVariant::info);
    });
    connect(job, &ImageShareJob::failed, this, [](const QString& why) {
        // friendlyErrorMessage() takes an exception, so the job's text is wrapped in one.
        notifyUser(QStringLiteral("Failed to download QR"), friendlyErrorMessage(std::runtime_error(why.toStdString())),
                   ToastVariant::error);
    });
    // Begun only after both signals are connected, so a result that comes at once is not missed.
    job->begin();
}
