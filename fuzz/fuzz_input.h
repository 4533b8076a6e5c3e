#pragma once
// What the client's fuzz targets share: a reader tried with its refusal (an exception) allowed,
// the input read as JSON, the console kept quiet, and the input fed to a stream parser in chunks.
#include "models/json_reader.h"

#include <QByteArrayView>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace FuzzInput {

// Runs `read`; a refusal (an exception) is an answer, not a fault.
template <typename Read>
void attempt(Read&& read)
{
    try {
        read();
    } catch (const std::exception&) {
    }
}

// The input as JSON, discarded when it is none.
inline ordered_json json(const uint8_t* data, size_t size)
{
    return Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
}

// No console lines: one per input (or per refused value) would make the fuzzer crawl.
inline void quietConsole()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// What `parser` makes of the input after its first byte, fed to it in chunks and then finished:
// the first byte picks the chunk size (1 to 64), so that lines, frames and UTF-8 characters split
// anywhere. Nothing for an empty input.
template <typename Parser>
auto fedInChunks(Parser& parser, const uint8_t* data, size_t size)
{
    decltype(parser.finish()) out;
    if (size == 0)
        return out;
    const size_t chunk = 1 + data[0] % 64;
    for (size_t at = 1; at < size; at += chunk)
        out += parser.feed(QByteArrayView(reinterpret_cast<const char*>(data) + at, qsizetype(std::min(chunk, size - at))));
    out += parser.finish();
    return out;
}

}  // namespace FuzzInput
