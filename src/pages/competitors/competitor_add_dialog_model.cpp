#include "pages/competitors/competitor_add_dialog_model.h"

#include "core/permission_utils.h"
#include "pages/competitors/competitor_format.h"
#include "services/competitor_service.h"
#include "services/error_translator.h"
#include "services/user_feedback.h"

#include <vector>

CompetitorAddDialogModel::CompetitorAddDialogModel(QObject* parent)
    : AsyncViewModel(parent), _canManage(PermissionUtils::hasPermission(QStringLiteral("competitors_management")))
{
    _add = [](QString platform, QString handle, std::optional<QString> label) -> QCoro::Task<bool> {
        auto call = CompetitorService::postCompetitor(std::move(platform), std::move(handle), std::move(label));
        co_await std::move(call);
        co_return true;
    };
    // Nothing can be added while an add is on its way.
    connect(this, &AsyncViewModel::busyChanged, this, &CompetitorAddDialogModel::changed);
}

QVariantList CompetitorAddDialogModel::platforms() const
{
    QVariantList out;
    for (const auto& p : CompetitorFormat::platformSpecs())
        out << QVariantMap{{QStringLiteral("wire"), QString::fromLatin1(p.wire)},
                           {QStringLiteral("prefix"), QString::fromLatin1(p.prefix)},
                           {QStringLiteral("example"), QStringLiteral("e.g. ") + QString::fromUtf8(p.example)}};
    return out;
}

bool CompetitorAddDialogModel::canAdd() const
{
    if (busy() || !_canManage)
        return false;
    for (const auto& [platform, text] : _channels)
        if (!text.trimmed().isEmpty())
            return true;
    return false;
}

QString CompetitorAddDialogModel::editChannel(const QString& platform, const QString& text)
{
    _channels[platform] = CompetitorFormat::normalizeHandle(platform, text);
    // A "/" just typed at the end begins a path ("in/" of a LinkedIn handle, the "//" of a
    // profile URL typed out): the field keeps it for the next key; the handle sent never has it.
    QString& shown = _shown[platform];
    shown = text == shown + QLatin1Char('/') ? CompetitorFormat::typedHandle(platform, text) : _channels[platform];
    emit changed();
    return shown;
}

void CompetitorAddDialogModel::submit()
{
    if (!canAdd())
        return;
    QList<QPair<QString, QString>> pairs;
    for (const auto& spec : CompetitorFormat::platformSpecs()) {
        const QString wire = QString::fromLatin1(spec.wire);
        const auto it = _channels.find(wire);
        if (it != _channels.end() && !it->second.trimmed().isEmpty())
            pairs.append({wire, it->second.trimmed()});
    }
    const QString label = _label.trimmed();
    run(
        [this, pairs, label, add = _add](const Alive& alive) -> QCoro::Task<QString> {
            std::vector<QCoro::Task<bool>> calls;
            for (const auto& [platform, handle] : pairs)
                calls.push_back(add(platform, handle, label.isEmpty() ? std::nullopt : std::optional<QString>(label)));
            int ok = 0;
            // The service's words when it refused an add: a member it refuses, a field it refuses
            // as it stands (a label longer than it takes), or an account tracked already.
            std::optional<QString> refusal;
            for (auto& call : calls) {
                try {
                    ok += (co_await std::move(call)) ? 1 : 0;
                } catch (const std::exception& e) {
                    if (!refusal) {
                        const QString reason = refusalText(e).value_or(refusalReasonText(e));
                        if (!reason.isEmpty())
                            refusal = reason;
                    }
                }
            }
            // Closed meanwhile: the adds are done, nothing more is said.
            if (!alive)
                co_return QString();
            if (ok == 0) {
                notifyUser(QStringLiteral("Failed to add competitor"), refusal.value_or(QStringLiteral("Please try again.")),
                           ToastVariant::error);
                co_return QString();
            }
            const int failed = int(pairs.size()) - ok;
            notifyUser(CompetitorFormat::addedToast(ok, failed), refusal.value_or(QString()),
                       failed == 0 ? ToastVariant::success : ToastVariant::warning);
            emit added();
            co_return QString();
        },
        [](const std::exception&) { return QString(); });
}
