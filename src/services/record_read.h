#pragma once
// One record read by its path, as the repositories read a detail: the service's 404 (no such
// record, or not this account's) is an answer, none; any other failure is logged and thrown on.
#include "services/dio_client.h"
#include "utils/debug_print.h"

#include <optional>
#include <utility>

// `parse` makes the record of a good answer (none where the answer holds none); a failure is logged
// as `failed` followed by its own words.
template <class Parse>
auto readRecordOrNone(DioClient& client, QString path, RequestOptions options, Parse parse, QString failed)
    -> QCoro::Task<decltype(parse(std::declval<const DioResponse&>()))>
{
    try {
        const auto response = co_await client.get(path, std::move(options));
        co_return parse(response);
    } catch (const DioException& e) {
        if (e.statusCode() == 404)
            co_return std::nullopt;
        debugPrint(failed + e.message);
        throw;
    } catch (const std::exception& e) {
        debugPrint(failed + QString::fromUtf8(e.what()));
        throw;
    }
}
