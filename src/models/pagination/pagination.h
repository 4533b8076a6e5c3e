#pragma once
// Page and limit in; items with page, limit, total, totalPages, hasNext, hasPrevious out.
#include "models/json_reader.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

struct PaginationParams {
    int page = 1;
    int limit = 20;
    QList<QPair<QString, QString>> toQueryParams() const
    {
        return {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(limit)}};
    }
};

struct PaginationMeta {
    int page = 1;
    int limit = 20;
    int total = 0;
    int totalPages = 0;
    bool hasNext = false;
    bool hasPrevious = false;

    static PaginationMeta fromJson(const ordered_json& j)
    {
        PaginationMeta m;
        m.page = int(Json::integer(j, "page", 1));
        m.limit = int(Json::integer(j, "limit", 20));
        m.total = int(Json::integer(j, "total", 0));
        m.totalPages = int(Json::integer(j, "totalPages", 0));
        m.hasNext = Json::optBool(j, "hasMore").value_or(Json::boolean(j, "hasNext", false));
        m.hasPrevious = Json::optBool(j, "hasPrevious").value_or(m.page > 1);
        return m;
    }
};

template <typename T> struct PaginatedResponse {
    QList<T> items;
    PaginationMeta pagination;
    std::optional<ordered_json> metadata;

    static PaginatedResponse fromJson(const ordered_json& j, const std::function<T(const ordered_json&)>& readItem)
    {
        PaginatedResponse r;
        for (const auto& item : Json::list(j, "items"))
            r.items << readItem(item);
        if (const auto* p = Json::field(j, "pagination"); p && p->is_object()) {
            r.pagination = PaginationMeta::fromJson(*p);
        } else {
            r.pagination.page = 1;
            r.pagination.limit = 20;
            r.pagination.total = int(r.items.size());
            r.pagination.totalPages = 1;
        }
        if (const auto* m = Json::field(j, "metadata"); m && m->is_object())
            r.metadata = *m;
        return r;
    }
};
