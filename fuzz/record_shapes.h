#pragma once
// The shapes a record reader meets on the wire, for the record fuzz targets: the value itself,
// the value as the "data" of a success envelope, and pages of it (the value as a page, in a
// page envelope, and as the items of one when it is a list). A reader may refuse a shape (an
// exception or none); none may crash, read out of bounds or overflow.
#include "fuzz_input.h"
#include "models/json_reader.h"
#include "models/pagination/pagination_models.h"

#include <functional>

namespace RecordShapes {

using FuzzInput::attempt;

// {"status": "success", "data": value}
inline ordered_json envelope(const ordered_json& value) { return ordered_json{{"status", "success"}, {"data", value}}; }

// {"status": "success", "data": {"items": [...], "pagination": {...}}}: the value as the items
// when it is a list, else as the one item.
inline ordered_json page(const ordered_json& value)
{
    const ordered_json items = value.is_array() ? value : ordered_json::array({value});
    return envelope(
        ordered_json{{"items", items}, {"pagination", {{"page", 1}, {"limit", 20}, {"total", items.size()}, {"totalPages", 1}}}});
}

// Reads `value` with `read` as a record, as each element when it is a list, as an envelope's
// record, and as the items of each page shape.
template <typename T>
void asRecordEnvelopeAndPage(const ordered_json& value, const std::function<T(const ordered_json&)>& read)
{
    attempt([&] { (void)read(value); });
    if (value.is_array())
        for (const ordered_json& element : value)
            attempt([&] { (void)read(element); });
    const ordered_json inEnvelope = envelope(value);
    attempt([&] {
        if (const ordered_json* data = Json::field(inEnvelope, "data"))
            (void)read(*data);
    });
    for (const ordered_json& shape : {value, inEnvelope, page(value)})
        attempt([&] { (void)PaginatedResponse<T>::fromJson(PaginatedResponse<T>::extractData(shape), read).toString(); });
}

}  // namespace RecordShapes
