#include "widgets/mixins/screen_context_mixins.h"

#include "core/app_router.h"
#include "models/json_variant.h"
#include "models/strict_json.h"
#include "services/console_log_service.h"
#include "state/app_scope.h"

#include <QTimer>

ScreenContextMixin::ScreenContextMixin(QObject* parent) : QObject(parent) {}

ScreenContextMixin::~ScreenContextMixin() { dispose(); }

void ScreenContextMixin::setContext(ActiveScreenContext* context)
{
    if (context == _context)
        return;
    _context = context;
    emit contextChanged();
}

void ScreenContextMixin::componentComplete()
{
    QPointer<ScreenContextMixin> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || self->_disposed)
            return;
        AppRouter* router = AppScope::instance().router();
        self->registerNow(router ? std::optional<QString>(router->path()) : std::nullopt);
    });
}

void ScreenContextMixin::registerNow(const std::optional<QString>& route)
{
    if (_disposed || _kept)
        return;
    ActiveScreenContext* ctx = _context ? _context.data() : AppScope::instance().screenContext();
    if (!ctx)
        return;
    _kept = ctx;
    QPointer<ScreenContextMixin> self(this);
    _builder = makeScreenSnapshotBuilder(
        [self]() -> std::optional<ScreenSnapshot> { return self ? self->buildSnapshot() : std::nullopt; });
    ctx->setBuilder(_builder, route);
    emit registeredChanged();
}

void ScreenContextMixin::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    if (_kept)
        _kept->clearBuilder(_builder);
    _builder.reset();
}

// ---- detail pages ----

void SingleEntityScreenContext::setContextTitle(const QString& title)
{
    if (title == _title)
        return;
    _title = title;
    emit changed();
}

void SingleEntityScreenContext::setRecord(const QVariant& record)
{
    _record = record;
    emit changed();
}

QString SingleEntityScreenContext::defaultContextTitle(const QString& moduleId)
{
    QString kind = moduleId.section(QLatin1Char('.'), 0, 0);
    if (kind.endsWith(QLatin1String("ies")))
        kind = kind.left(kind.size() - 3) + QLatin1Char('y');
    else if (kind.endsWith(QLatin1Char('s')) && !kind.endsWith(QLatin1String("ss")))
        kind.chop(1);
    kind.replace(QLatin1Char('_'), QLatin1Char(' '));
    return QStringLiteral("This ") + kind;
}

ScreenSnapshot SingleEntityScreenContext::snapshotOf(const QString& moduleId, const QString& title, const ordered_json& envelope)
{
    ScreenSnapshotModule module;
    module.moduleId = moduleId;
    module.title = title;
    module.itemCount = 1;
    module.envelope = envelope.is_object() ? envelope : ordered_json::object();
    ScreenSnapshot s;
    s.source = moduleId;
    s.capturedAt = ScreenSnapshot::capturedNow();
    s.modules = {module};
    s.targetEntityId = Json::optString(module.envelope, "id");
    return s;
}

std::optional<ScreenSnapshot> SingleEntityScreenContext::buildSnapshot() const
{
    std::optional<ordered_json> envelope;
    if (_serialize) {
        if (!_serializer)
            return std::nullopt;
        envelope = _serialize();
    } else if (_record.isValid() && !_record.isNull())
        envelope = Json::fromVariant(_record);
    if (!envelope)
        return std::nullopt;
    return snapshotOf(_moduleId, contextTitle(), *envelope);
}

// ---- list pages ----

void ScreenContextRegistrar::setProvider(QObject* p)
{
    if (p == _provider)
        return;
    _provider = p;
    emit changed();
}

std::optional<ScreenSnapshot> ScreenContextRegistrar::buildSnapshot() const
{
    if (_build)
        return _build();
    if (!_provider)
        return std::nullopt;
    QVariant answer;
    if (!QMetaObject::invokeMethod(_provider.data(), "buildScreenSnapshot", Q_RETURN_ARG(QVariant, answer)))
        return std::nullopt;
    if (answer.canConvert<QJSValue>())
        answer = answer.value<QJSValue>().toVariant();
    const QVariantMap map = answer.toMap();
    if (map.isEmpty())
        return std::nullopt;
    try {
        return ScreenSnapshot::fromJson(Json::fromVariant(map));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ScreenContextRegistrar] snapshot dropped: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}
