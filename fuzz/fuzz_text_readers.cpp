// The readers of free text from outside: dates in every form the app accepts (ISO, the platforms'
// lenient form, review and inbox dates), an answer's labelled content lines, pasted
// tab-separated cells, the sign-in callback on the command line, a route's help topic and the
// inbox filter; and the same bytes as the body of a linked record's request (the first byte picks
// the link kind). Each may refuse the text; none may crash, read out of bounds, overflow or hang.
#include "fuzz_input.h"
#include "models/content_item.h"
#include "models/entity_preview.h"
#include "models/help_content.h"
#include "models/json_reader.h"
#include "models/notification_type.h"
#include "models/snapshot_text.h"
#include "models/social_dm_message.h"
#include "services/oauth_callback_handoff.h"
#include "core/pending_action_format.h"
#include "view_models/chat/chat_view_tools.h"
#include "view_models/artifact_panel/csv_grid_model.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInput::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto kind = LinkKind(data[0] % (int(LinkKind::external) + 1));
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString text = QString::fromUtf8(bytes);
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 7), Qt::UTC);

    (void)Json::parseDateTime(text);
    (void)SocialMessages::parseLenientDateTime(text);
    (void)ContentItem::formatPublished(text);
    (void)PendingActionFormat::humanizeReviewDate(text, now);
    (void)PendingActionFormat::inboxDate(text, now);
    (void)SnapshotText::formatTimestamp(text, now);
    (void)ChatViewTools::formatResolvedDate(text);
    (void)NotificationTypes::fromString(text);
    (void)PendingActionFormat::parseFilter(text);
    (void)PendingActionFormat::humanizeClassification(text);
    (void)PendingActionFormat::suggestedActionChip(text);

    const ExtractedContentData extracted = ContentItem::extractContentFromText(text);
    const QVariantMap metadata = ContentItem::cardMetadata(extracted, {});
    (void)ContentItem::showsAsCard(extracted, metadata);
    (void)ContentItem::firstMeaningfulLine(text);
    (void)ContentItem::legacyTweetText(text);
    (void)ContentItem::facts(extracted.content, metadata, now, text);

    (void)CsvGridModel::parseTsv(text);
    (void)OAuthCallbackHandoff::callbackFromArguments({QStringLiteral("app"), text});
    (void)routeToHelpTopic(text);

    const ordered_json body = Json::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!body.is_discarded()) {
        try {
            (void)EntityPreview::describe(kind, body, 2026);
            (void)SnapshotText::previewItemTitles(body);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
