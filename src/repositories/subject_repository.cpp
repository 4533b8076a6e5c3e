#include "repositories/subject_repository.h"

#include "services/dio_client.h"
#include "utils/debug_print.h"

namespace SubjectRepository {

std::optional<QList<Subject>> parseListResponse(const ordered_json& body)
{
    if (!body.is_object())
        return std::nullopt;
    const auto* data = Json::field(body, "data");
    if (!data)
        return std::nullopt;
    const ordered_json* list = nullptr;
    if (data->is_array()) {
        list = data;
    } else if (data->is_object()) {
        list = Json::field(*data, "items");
        if (!list)
            list = Json::field(*data, "subjects");
        if (!list)
            return std::nullopt;  // neither entry holds anything
        if (!list->is_array())
            throw Json::FormatError("the subjects entry is not a list");
    } else {
        return std::nullopt;
    }
    QList<Subject> out;
    for (const auto& e : *list) {
        if (!e.is_object())
            continue;
        auto s = Subject::fromJson(e);
        if (!s)
            throw Json::FormatError("a subject of the wrong shape");
        out << std::move(*s);
    }
    return out;
}

namespace {
QString subjectsPath(const char* base, const QString& id) { return QString::fromLatin1(base) + DioClient::encodePathSegment(id); }
}  // namespace

QCoro::Task<std::optional<SubjectList>> listSubjects()
{
    // Only a workspace without the watched-subjects route (404) or with nothing listed there reads
    // the operated subjects instead. Any other failure is the watched list failing: listing the
    // subjects the account runs in its place would offer to stop watching them, which deletes them.
    try {
        RequestOptions o;
        o.query = {{QStringLiteral("limit"), QStringLiteral("100")}};
        const DioResponse r = co_await DioClient::instance().get(QStringLiteral("/subjects"), o);
        if (auto list = parseListResponse(r.json()))
            co_return SubjectList{std::move(*list), Source::watched};
    } catch (const DioException& e) {
        if (e.statusCode() != 404) {
            debugPrint(QStringLiteral("[SubjectRepository] /subjects failed (") +
                       (e.response ? QString::number(e.statusCode()) : e.message) + QStringLiteral(")"));
            throw;
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[SubjectRepository] /subjects unexpected: ") + QString::fromUtf8(e.what()));
        throw;
    }
    try {
        const DioResponse r = co_await DioClient::instance().get(QStringLiteral("/user/operates-subjects"));
        auto list = parseListResponse(r.json());
        co_return SubjectList{list.value_or(QList<Subject>()), Source::operated};
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[SubjectRepository] operates fallback failed: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> stopWatching(QString id, Source source)
{
    if (id.isEmpty())
        co_return false;
    const bool watched = source == Source::watched;
    const QString path = subjectsPath(watched ? "/subjects/" : "/user/operates-subjects/", id);
    try {
        const DioResponse r = co_await DioClient::instance().del(path);
        co_return r.statusCode >= 200 && r.statusCode < 300;
    } catch (const DioException& e) {
        debugPrint(QStringLiteral("[SubjectRepository] DELETE ") + path + QStringLiteral(" failed: ") +
                   (e.response ? QString::number(e.statusCode()) : e.message));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[SubjectRepository] DELETE ") + path + QStringLiteral(" error: ") +
                   QString::fromUtf8(e.what()));
    }
    co_return false;
}

}  // namespace SubjectRepository
