#pragma once
// The paging vocabulary of every list call: what a caller asks for (`PaginationParams`), what the
// server says about the page (`PaginationMeta`), and one page of records (`PaginatedResponse<T>`).
// `PaginatedResponse<T>::extractData` turns the backend's several list-reply shapes into the one
// shape that `fromJson` reads.
#include "models/json_reader.h"

#include <QHashFunctions>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeinfo>

struct PaginationParams {
    int page = 1;    // 1 for the first page
    int limit = 20;  // items per page

    PaginationParams(int page, int limit) : page(page), limit(limit) {}

    // {"page", "limit"} as decimal texts, in that order; callers append their own filters.
    QList<QPair<QString, QString>> toQueryParams() const;
    QString toString() const;
    bool operator==(const PaginationParams& other) const = default;
};
size_t qHash(const PaginationParams& params, size_t seed = 0) noexcept;

struct PaginationMeta {
    int page = 1;
    int limit = 0;
    int total = 0;
    int totalPages = 0;
    bool hasNext = false;
    bool hasPrevious = false;

    // "limit" is lenient (parsed from its text, else 0); a present "page", "total", "totalPages",
    // "hasMore", "hasNext" or "hasPrevious" of the wrong kind throws Json::FormatError.
    static PaginationMeta fromJson(const ordered_json& map);
    // The six keys; "hasNext", never "hasMore".
    ordered_json toJson() const;
    QString toString() const;
    bool operator==(const PaginationMeta& other) const = default;
};
size_t qHash(const PaginationMeta& meta, size_t seed = 0) noexcept;

namespace PaginationDetail {
// The normaliser behind PaginatedResponse<T>::extractData (it does not depend on T).
ordered_json extractData(const ordered_json& raw);
// The reply's "items" (a list or absent), "pagination" (a map or absent; the default built from
// the item count) and "metadata" (a map or absent), each checked for its kind.
struct Parts {
    const ordered_json* items = nullptr;
    ordered_json pagination;
    std::optional<ordered_json> metadata;
};
Parts split(const ordered_json& map);
QString typeName(const char* mangled);
}  // namespace PaginationDetail

template <typename T>
class PaginatedResponse {
public:
    using Parser = std::function<T(const ordered_json&)>;

    PaginatedResponse() = default;
    PaginatedResponse(QList<T> items, PaginationMeta pagination, std::optional<ordered_json> metadata = std::nullopt)
        : items(std::move(items)), pagination(pagination), metadata(std::move(metadata))
    {}

    QList<T> items;
    PaginationMeta pagination;
    std::optional<ordered_json> metadata;  // the reply's "metadata" object, passed through untouched

    bool isEmpty() const { return items.isEmpty(); }
    bool isNotEmpty() const { return !items.isEmpty(); }

    // Reads {"items", "pagination", "metadata"}; each item goes through `parser` in order and a
    // parser failure propagates, as does a value of the wrong kind (Json::FormatError).
    static PaginatedResponse fromJson(const ordered_json& map, const Parser& parser)
    {
        const PaginationDetail::Parts parts = PaginationDetail::split(map);
        PaginatedResponse out;
        if (parts.items)
            for (const auto& element : *parts.items)
                out.items.append(parser(element));
        out.pagination = PaginationMeta::fromJson(parts.pagination);
        out.metadata = parts.metadata;
        return out;
    }
    // With the record type's own `T::fromJson`.
    static PaginatedResponse fromJson(const ordered_json& map)
    {
        return fromJson(map, [](const ordered_json& j) { return T::fromJson(j); });
    }

    static ordered_json extractData(const ordered_json& raw) { return PaginationDetail::extractData(raw); }

    QString toString() const
    {
        return QStringLiteral("PaginatedResponse<") + PaginationDetail::typeName(typeid(T).name()) + QStringLiteral(">(items: ") +
               QString::number(items.size()) + QStringLiteral(", pagination: ") + pagination.toString() + QLatin1Char(')');
    }
};
