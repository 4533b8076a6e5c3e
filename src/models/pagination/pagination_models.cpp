#include "models/pagination/pagination_models.h"

#include "models/strict_json.h"

#include <cmath>
#include <limits>
#include <typeinfo>
#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace {
QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

QList<QPair<QString, QString>> PaginationParams::toQueryParams() const
{
    return {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(limit)}};
}

QString PaginationParams::toString() const
{
    return QStringLiteral("PaginationParams(page: %1, limit: %2)").arg(page).arg(limit);
}

size_t qHash(const PaginationParams& params, size_t seed) noexcept { return qHashMulti(seed, params.page, params.limit); }

PaginationMeta PaginationMeta::fromJson(const ordered_json& map)
{
    PaginationMeta meta;
    // "limit" is the one lenient counter: an integer as it is, anything else parsed from its text.
    // A counter beyond what an int holds is a broken answer, never a number to wrap.
    constexpr qint64 maxCount = std::numeric_limits<int>::max();
    if (const auto* limit = Json::field(map, "limit")) {
        if (limit->is_number_integer()) {
            const auto n = Json::asInt(*limit);
            meta.limit = n && *n >= 0 && *n <= maxCount ? int(*n) : 0;
        } else {
            bool ok = false;
            const int parsed = Json::asString(*limit).value_or(QString()).toInt(&ok);
            meta.limit = ok ? parsed : 0;
        }
    }
    meta.page = int(StrictJson::optInteger(map, "page", 0, maxCount).value_or(1));
    meta.total = int(StrictJson::optInteger(map, "total", 0, maxCount).value_or(0));
    meta.totalPages = int(StrictJson::optInteger(map, "totalPages", 0, maxCount).value_or(0));
    // "hasMore" wins over "hasNext" whenever it is present, even when false.
    const auto hasMore = StrictJson::optBool(map, "hasMore");
    const auto hasNext = StrictJson::optBool(map, "hasNext");
    meta.hasNext = hasMore ? *hasMore : hasNext.value_or(false);
    meta.hasPrevious = StrictJson::optBool(map, "hasPrevious").value_or(meta.page > 1);
    return meta;
}

ordered_json PaginationMeta::toJson() const
{
    return ordered_json{{"page", page},       {"limit", limit},
                        {"total", total},     {"totalPages", totalPages},
                        {"hasNext", hasNext}, {"hasPrevious", hasPrevious}};
}

QString PaginationMeta::toString() const
{
    return QStringLiteral("PaginationMeta(page: %1/%2, items: %3, hasNext: %4)")
        .arg(page)
        .arg(totalPages)
        .arg(total)
        .arg(flag(hasNext));
}

size_t qHash(const PaginationMeta& m, size_t seed) noexcept
{
    return qHashMulti(seed, m.page, m.limit, m.total, m.totalPages, m.hasNext, m.hasPrevious);
}

namespace PaginationDetail {

ordered_json extractData(const ordered_json& raw)
{
    if (!raw.is_object())
        return ordered_json{{"items", ordered_json::array()}, {"pagination", ordered_json::object()}};

    // The standard envelope {"status", "data": {...}}; else the body itself.
    const auto dataIt = raw.find("data");
    const ordered_json& map = (dataIt != raw.end() && dataIt->is_object()) ? *dataIt : raw;

    const auto itemsIt = map.find("items");
    const auto paginationIt = map.find("pagination");
    const bool itemsIsList = itemsIt != map.end() && itemsIt->is_array();
    const bool paginationIsMap = paginationIt != map.end() && paginationIt->is_object();
    if (!itemsIsList || paginationIsMap)
        return map;

    // The flat form: counters beside the items. Counters are read leniently (numbers may arrive
    // as texts); a present but unreadable one takes its default.
    const ordered_json& items = *itemsIt;
    const qint64 count = qint64(items.size());
    // Clamped to what an int holds, so limit * page below cannot overflow.
    constexpr qint64 maxCount = std::numeric_limits<int>::max();
    const qint64 limit = Json::clampedInt(map, "limit", 20, 0, maxCount);
    const qint64 total = Json::clampedInt(map, "total", count, 0, maxCount);
    const qint64 page = Json::clampedInt(map, "page", 1, 0, maxCount);

    ordered_json pagination = ordered_json::object();
    if (const auto* p = Json::field(map, "page"))
        pagination["page"] = *p;
    else
        pagination["page"] = 1;
    pagination["limit"] = limit;
    pagination["total"] = total;
    if (const auto* tp = Json::field(map, "totalPages"))
        pagination["totalPages"] = *tp;
    else
        pagination["totalPages"] = limit < 1 ? 0 : qint64(std::ceil(double(total) / double(limit)));
    if (const auto* more = Json::field(map, "hasMore"))
        pagination["hasMore"] = *more;
    else if (const auto* next = Json::field(map, "hasNext"))
        pagination["hasMore"] = *next;
    else
        pagination["hasMore"] = limit * page < total;

    return ordered_json{{"items", items}, {"pagination", pagination}};
}

Parts split(const ordered_json& map)
{
    Parts parts;
    parts.items = StrictJson::optList(map, "items");
    if (const auto* pagination = StrictJson::optObject(map, "pagination")) {
        parts.pagination = *pagination;
    } else {
        const qint64 count = parts.items ? qint64(parts.items->size()) : 0;
        parts.pagination = ordered_json{{"page", 1}, {"limit", 20}, {"total", count}, {"totalPages", 1}};
    }
    if (const auto* metadata = StrictJson::optObject(map, "metadata"))
        parts.metadata = *metadata;
    return parts;
}

QString typeName(const char* mangled)
{
#if defined(__GNUG__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        const QString name = QString::fromLatin1(demangled);
        std::free(demangled);
        return name;
    }
#endif
    QString name = QString::fromLatin1(mangled);
    // MSVC spells "class X" / "struct X".
    name.remove(QStringLiteral("class ")).remove(QStringLiteral("struct "));
    return name;
}

}  // namespace PaginationDetail
