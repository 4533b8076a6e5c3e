#include "services/task_list_reading.h"

#include "models/json_nesting.h"
#include "models/strict_json.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <future>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace TaskListReading {

namespace {

// A list at least this long is read on more than one thread, each a run of at least this many
// rows: the window waits for the whole list, and parsing and making thousands of tasks one after
// another is most of that wait.
constexpr std::size_t kSplitRows = 500;
constexpr int kMostReaders = 4;

int readersFor(std::size_t rows)
{
    const auto threads = std::size_t(std::clamp(QThread::idealThreadCount(), 1, kMostReaders));
    return int(std::min(threads, rows / kSplitRows));
}

// The tasks of rows [from, to), in order; throws at the first row that cannot be shown.
QList<Task> readRange(const ordered_json& rows, std::size_t from, std::size_t to)
{
    QList<Task> tasks;
    tasks.reserve(qsizetype(to - from));
    for (std::size_t i = from; i < to; ++i) {
        const ordered_json& element = rows[i];
        if (!element.is_object())
            throw ModelParseError("a task of the list is not an object");
        tasks.append(Task::fromJson(element));
    }
    return tasks;
}

// Runs `part(0 .. parts-1)` at once, part 0 on this thread and each other on a thread of its own
// (not the pool's, which may be busy with the very work waiting here), and hands their results in
// order. The exception rethrown is the first part's in that order, as if they ran one after
// another.
template <typename Part>
auto inParts(int parts, Part part) -> std::vector<decltype(part(0))>
{
    using Result = decltype(part(0));
    // A part no thread could be started for runs here, in its turn.
    std::vector<std::optional<std::future<Result>>> others;
    for (int p = 1; p < parts; ++p) {
        try {
            others.push_back(std::async(std::launch::async, [&part, p] { return part(p); }));
        } catch (const std::system_error&) {
            others.push_back(std::nullopt);
        }
    }
    std::vector<Result> results;
    results.reserve(std::size_t(parts));
    std::exception_ptr failure;
    try {
        results.push_back(part(0));
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        try {
            Result r = others[i] ? others[i]->get() : part(int(i) + 1);
            if (!failure)
                results.push_back(std::move(r));
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    return results;
}

// Where the rows of an answer's "data" list stand in its text: the list's brackets and the commas
// between its rows. Found only for the plain shape, an object whose one "data" key (written
// without escapes) holds a list; any other text is read whole.
struct RowSpans {
    std::size_t open = 0;             // the list's "["
    std::size_t close = 0;            // its "]"
    std::vector<std::size_t> commas;  // between its rows
};

std::optional<RowSpans> rowSpansOf(std::string_view text)
{
    std::optional<RowSpans> found;
    int depth = 0;
    bool afterDataKey = false;  // the last text read at the top level was the key "data", then ':'
    bool keyPending = false;    // that text was "data", its ':' not yet read
    bool inData = false;
    int dataKeys = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i;
            bool escaped = false;
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') {
                    escaped = true;
                    ++i;
                }
            if (i >= n)
                return std::nullopt;
            if (depth == 1) {
                const std::string_view word = text.substr(start + 1, i - start - 1);
                // A key spelled with escapes might be "data" too: such a text is read whole.
                if (escaped)
                    return std::nullopt;
                keyPending = word == "data";
                afterDataKey = false;
            }
            continue;
        }
        switch (c) {
        case ':':
            if (depth == 1) {
                // A second "data" key: the parser keeps the last one's value; read such a text whole.
                if (keyPending && ++dataKeys > 1)
                    return std::nullopt;
                afterDataKey = keyPending;
                keyPending = false;
            }
            break;
        case '{':
        case '[':
            if (depth == 0 && c != '{')
                return std::nullopt;
            if (depth == 1 && afterDataKey) {
                if (c != '[')
                    return std::nullopt;
                found = RowSpans{i, 0, {}};
                inData = true;
            }
            afterDataKey = false;
            keyPending = false;
            ++depth;
            break;
        case '}':
        case ']':
            --depth;
            if (depth == 1 && inData) {
                if (c != ']')
                    return std::nullopt;
                found->close = i;
                inData = false;
            }
            if (depth < 0)
                return std::nullopt;
            break;
        case ',':
            if (depth == 2 && inData)
                found->commas.push_back(i);
            if (depth == 1) {
                afterDataKey = false;
                keyPending = false;
            }
            break;
        default:
            // A value that is no list or object after "data" ends its chance of being the list.
            if (depth == 1 && afterDataKey && c != ' ' && c != '\n' && c != '\r' && c != '\t')
                afterDataKey = false;
            break;
        }
    }
    if (!found || inData || depth != 0)
        return std::nullopt;
    return found;
}

// The rows of the text's "data" list parsed in runs on several threads and made into tasks; none
// when the text is not of the plain shape, or a run does not read as the rows it should hold (the
// text then is read whole, which tells its error).
std::optional<Read> readSplit(const QByteArray& body)
{
    const std::string_view text(body.constData(), std::size_t(body.size()));
    // What the parser refuses whole is left to it.
    if (text.find('\0') != std::string_view::npos || !JsonNesting::within(text, Json::kMaxNesting))
        return std::nullopt;
    const std::optional<RowSpans> spans = rowSpansOf(text);
    if (!spans)
        return std::nullopt;
    const std::size_t rows = spans->commas.size() + 1;
    const int readers = readersFor(rows);
    if (readers < 2)
        return std::nullopt;
    // The answer around the list, the list emptied: it must read as JSON with a "data" list.
    const std::string rest = std::string(text.substr(0, spans->open + 1)) + std::string(text.substr(spans->close));
    const ordered_json envelope = Json::parse(rest);
    if (envelope.is_discarded())
        return std::nullopt;
    struct Run {
        bool parsed = false;
        ordered_json rows;
        QList<Task> tasks;
        std::exception_ptr failure;  // the first row of the run that cannot be shown
    };
    const std::size_t step = (rows + std::size_t(readers) - 1) / std::size_t(readers);
    // Row r's text starts after the list's "[" (r = 0) or after the comma before it.
    auto rowStart = [&](std::size_t r) { return r == 0 ? spans->open + 1 : spans->commas[r - 1] + 1; };
    auto rowsEnd = [&](std::size_t r) { return r >= rows ? spans->close : spans->commas[r - 1]; };
    std::vector<Run> runs = inParts(readers, [&](int p) -> Run {
        const std::size_t first = std::min(rows, std::size_t(p) * step);
        const std::size_t last = std::min(rows, first + step);
        Run run;
        if (first >= last) {
            run.parsed = true;
            run.rows = ordered_json::array();
            return run;
        }
        const std::size_t from = rowStart(first);
        const std::size_t to = rowsEnd(last);
        std::string part;
        part.reserve(to - from + 2);
        part += '[';
        part.append(text.substr(from, to - from));
        part += ']';
        run.rows = Json::parse(part);
        // A run that is no list of as many rows ("[1,,2]", a broken text) has the text read
        // whole instead, whatever the other runs found.
        run.parsed = !run.rows.is_discarded() && run.rows.is_array() && run.rows.size() == last - first;
        if (!run.parsed)
            return run;
        try {
            run.tasks = readRange(run.rows, 0, run.rows.size());
        } catch (...) {
            run.failure = std::current_exception();
        }
        return run;
    });
    for (const Run& run : runs)
        if (!run.parsed)
            return std::nullopt;
    for (const Run& run : runs)
        if (run.failure)
            std::rethrow_exception(run.failure);
    Read read;
    read.rows.get_ref<ordered_json::array_t&>().reserve(rows);
    read.tasks.reserve(qsizetype(rows));
    for (Run& run : runs) {
        for (ordered_json& row : run.rows)
            read.rows.push_back(std::move(row));
        read.tasks.append(std::move(run.tasks));
    }
    return read;
}

}  // namespace

Read readRows(ordered_json rows)
{
    if (!rows.is_array())
        throw ModelParseError("the task list is not a list");
    Read read;
    const std::size_t n = rows.size();
    const int readers = readersFor(n);
    if (readers < 2) {
        read.tasks = readRange(rows, 0, n);
    } else {
        const std::size_t step = (n + std::size_t(readers) - 1) / std::size_t(readers);
        const std::vector<QList<Task>> parts = inParts(readers, [&](int p) {
            const std::size_t from = std::min(n, std::size_t(p) * step);
            return readRange(rows, from, std::min(n, from + step));
        });
        read.tasks.reserve(qsizetype(n));
        for (const QList<Task>& part : parts)
            read.tasks.append(part);
    }
    read.rows = std::move(rows);
    return read;
}

Read readBodyInOrder(const QByteArray& body)
{
    ordered_json reply = Json::parse(body);
    if (!Json::field(reply, "data"))
        return Read{};
    ordered_json& data = reply["data"];  // the rows are moved on, not copied
    if (!data.is_array())
        throw ModelParseError("the task list's \"data\" is not a list");
    Read read;
    read.tasks = readRange(data, 0, data.size());
    read.rows = std::move(data);
    return read;
}

Read readBody(const QByteArray& body)
{
    if (std::optional<Read> split = readSplit(body))
        return std::move(*split);
    return readBodyInOrder(body);
}

}  // namespace TaskListReading
