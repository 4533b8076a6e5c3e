// The words the proposal cards show for what a proposal carries, and where a connect row leads:
// tables of the cases that differ.
#include "brand_scope.h"
#include "config/brand_config.h"
#include "models/approvals/payload_kind_registry.h"
#include "models/approvals/proposal_labels.h"
#include "test_main.h"
#include "view_models/approvals/approval_card_models.h"

// Pins down, row by row, the exact wording that ProposalLabels produces and the fields
// HitlInterruptCardModel puts in a card's entry. Qt Test runs each private slot as a test; where a
// slot has a twin ending in _data, that twin fills a table first and the slot runs once per row,
// reading its columns by name with QFETCH. The early tables call the label functions directly,
// while the last one sends a JSON payload through a whole card, so a failure there alone points at
// the card's wiring. Strings are compared exactly, including dashes, curly quotes and trailing
// spaces.
class ProposalLabelsTest : public QObject {
    Q_OBJECT
private slots:
    // A key splits at its dots into a pipeline and a layer. Layer2 and layer3 have words of their
    // own, another layer is shown lower-cased in brackets, and a key without a layer gets no
    // brackets.
    void boundTo_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("filter out") << "twitter.layer2"
                                    << "Twitter (filter out)";
        QTest::newRow("alerts, any case") << "LinkedIn.Layer3"
                                          << "LinkedIn (alerts)";
        QTest::newRow("bare pipeline") << "reddit"
                                       << "Reddit";
        QTest::newRow("other layer") << "Reddit.Layer9"
                                     << "Reddit (layer9)";
        QTest::newRow("youtube, trimmed") << "  youtube  "
                                          << "YouTube";
        // With nothing before the dot there is no pipeline to name, so the key comes back
        // unchanged instead of as a lone bracketed layer.
        QTest::newRow("no pipeline stays") << ".layer2"
                                           << ".layer2";
        // Only the first two parts count: "news" and "layer3" give "News (alerts)", and "extra" is
        // dropped.
        QTest::newRow("further parts ignored") << "news.layer3.extra"
                                               << "News (alerts)";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void boundTo()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(ProposalLabels::humanReadableBoundTo(key), label);
    }

    // The badge trims the rule's name and puts each addendum through the same wording as boundTo.
    // Commas separate the names except before the last, which takes "and" with no comma: a, b, c
    // reads "A, B and C".
    void extendBadge_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("addenda");
        QTest::addColumn<QString>("text");
        QTest::newRow("two channels") << "Launch watch" << QStringList({"twitter.layer2", "news"})
                                      << "I'm extending “Launch watch” — adding Twitter (filter out) and News.";
        QTest::newRow("three channels") << " Rule " << QStringList({"a", "b", "c"})
                                        << "I'm extending “Rule” — adding A, B and C.";
        QTest::newRow("none, no name") << "  " << QStringList() << "I'm extending this rule — adding a new channel.";
        // Blank addenda are dropped before the sentence is built, so a list of two blanks reads
        // the same as an empty list. An empty name likewise falls back to "this rule", without
        // quotation marks.
        QTest::newRow("only blanks") << "" << QStringList({" ", ""}) << "I'm extending this rule — adding a new channel.";
        QTest::newRow("one") << "R" << QStringList({"youtube"}) << "I'm extending “R” — adding YouTube.";
    }
    void extendBadge()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, addenda);
        QFETCH(QString, text);
        QCOMPARE(ProposalLabels::extendBadgeText(name, addenda), text);
    }

    // Each row checks two texts for the same cadence: the chip, which depends on the kind as well,
    // and the read-only text, which depends on the minutes alone. The largest unit that divides
    // evenly is used: days for multiples of 1440, then hours for multiples of 60, else minutes.
    void streamKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("cadence");  // -1: none
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("readOnly");
        QTest::newRow("1440") << "poll" << qint64(1440) << "Check every day"
                              << "Every day";
        QTest::newRow("2880") << "POLL" << qint64(2880) << "Check every 2 days"
                              << "Every 2 days";
        QTest::newRow("60") << "poll" << qint64(60) << "Check every hour"
                            << "Every hour";
        QTest::newRow("120") << "poll" << qint64(120) << "Check every 2 hours"
                             << "Every 2 hours";
        // 90 is more than an hour but not a multiple of 60, so it stays in minutes rather than
        // being rounded or split.
        QTest::newRow("90") << "poll" << qint64(90) << "Check every 90 min"
                            << "Every 90 min";
        // 1500 is over a day but not a multiple of 1440; it does divide by 60, giving 25 hours.
        QTest::newRow("1500") << "poll" << qint64(1500) << "Check every 25 hours"
                              << "Every 25 hours";
        QTest::newRow("poll, none") << "poll" << qint64(-1) << "Check on a cadence"
                                    << "Every hour (default)";
        // An unrecognised wire kind is treated as poll, so its chip is the same as in the row
        // above.
        QTest::newRow("unknown kind is poll") << "sometimes" << qint64(-1) << "Check on a cadence"
                                              << "Every hour (default)";
        // The chip for a webhook ignores the cadence, yet the read-only text still reports the 30
        // minutes, because readOnlyCadence is never told the kind.
        QTest::newRow("webhook, mixed case") << "WebHook" << qint64(30) << "Push when ready"
                                             << "Every 30 min";
        QTest::newRow("clock") << "clock" << qint64(-1) << "On schedule"
                               << "Every hour (default)";
        QTest::newRow("push") << "push" << qint64(-1) << "Stay connected"
                              << "Every hour (default)";
        QTest::newRow("manual") << "manual" << qint64(-1) << "When you upload"
                                << "Every hour (default)";
    }
    void streamKinds()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, cadence);
        QFETCH(QString, chip);
        QFETCH(QString, readOnly);
        // The table marks an absent cadence with a negative number; it has to become nullopt here,
        // or the label functions would receive -1 as a real number of minutes.
        const auto minutes = cadence < 0 ? std::nullopt : std::optional(cadence);
        QCOMPARE(ProposalLabels::describeWithCadence(InputStreamEnums::kindFromWire(kind), minutes), chip);
        QCOMPARE(ProposalLabels::readOnlyCadence(minutes), readOnly);
    }

    // Text typed by a user counts as a cadence only when, after trimming, it is a whole number of
    // at least 1. Zero, negatives, letters and blanks all come back as no value.
    void typedCadences_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("minutes");  // -1: none
        QTest::newRow("15") << " 15 " << qint64(15);
        QTest::newRow("1") << "1" << qint64(1);
        QTest::newRow("0") << "0" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("letters") << "often" << qint64(-1);
        QTest::newRow("blank") << "  " << qint64(-1);
    }
    void typedCadences()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, minutes);
        QCOMPARE(ProposalLabels::typedCadence(typed), minutes < 0 ? std::nullopt : std::optional(minutes));
    }

    // The default window names the assistant of the brand the app runs as.
    void aggregation_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("window");  // -1: none
        QTest::addColumn<QString>("text");
        QTest::newRow("default, Mendara") << "mendara"
                                          << "" << qint64(-1) << "Batched every 10 min (Nerio default).";
        // A window of 10 given explicitly equals the default, so it is still worded as the
        // default, with the brand's name. The capitals show that the wire mode is read without
        // regard to case.
        QTest::newRow("default, Quorvel") << "quorvel"
                                          << "AGGREGATED" << qint64(10) << "Batched every 10 min (Quorvel default).";
        // A window other than the default drops the bracketed note, so no brand name appears. The
        // missing mode is worded as batched.
        QTest::newRow("window 30") << "mendara"
                                   << "" << qint64(30) << "Batched every 30 min.";
        // Real time wins over the window: the 30 minutes given here leave no trace in the text.
        QTest::newRow("real time") << "quorvel"
                                   << "realtime" << qint64(30) << "Real-time — every event evaluated the moment it lands.";
    }
    void aggregation()
    {
        QFETCH(QString, brand);
        QFETCH(QString, mode);
        QFETCH(qint64, window);
        QFETCH(QString, text);
        // The scope is a named local so that it lives until the function returns and covers the
        // comparison below; an unnamed temporary would be destroyed at the end of this statement.
        BrandScope scope(brand);
        // An empty cell means that no mode was sent. It is passed on as nullopt instead of going
        // through webhookModeFromWire, which keeps "absent" apart from "sent but unrecognised".
        const auto m = mode.isEmpty() ? std::nullopt : std::optional(InputStreamEnums::webhookModeFromWire(mode));
        QCOMPARE(ProposalLabels::aggregationText(m, window < 0 ? std::nullopt : std::optional(window)), text);
    }

    // One table serves two functions, and the bool column picks which is called. Known wire names
    // match in any case and have fixed labels; unknown ones are split at underscores and each
    // piece gets a capital. The fallback for an empty name differs: "this vendor" for a provider,
    // "Source" for an adapter.
    void providerAndAdapterLabels_data()
    {
        QTest::addColumn<bool>("adapter");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("label");
        QTest::newRow("provider in capitals") << false << "META_ADS"
                                              << "Meta Ads";
        QTest::newRow("provider none") << false << ""
                                       << "this vendor";
        QTest::newRow("provider unknown") << false << "acme_crm"
                                          << "Acme Crm";
        QTest::newRow("provider rtsp") << false << "rtsp_camera"
                                       << "RTSP camera";
        QTest::newRow("adapter in capitals") << true << "OPERATOR_CSV"
                                             << "CSV upload";
        QTest::newRow("adapter unknown") << true << "shop_feed"
                                         << "Shop Feed";
        QTest::newRow("adapter none") << true << ""
                                      << "Source";
        // Only the first letter of each piece is raised and the rest is left alone, so "xML"
        // becomes "XML" and not "Xml".
        QTest::newRow("adapter keeps the rest of each piece") << true << "rss_xML"
                                                              << "Rss XML";
    }
    void providerAndAdapterLabels()
    {
        QFETCH(bool, adapter);
        QFETCH(QString, wire);
        QFETCH(QString, label);
        QCOMPARE(adapter ? ProposalLabels::adapterKindLabel(wire) : ProposalLabels::connectionProviderLabel(wire), label);
    }

    void candidates()
    {
        using C = SourceAdapterCandidate;
        // The highest confidence wins whatever its place in the list: 0.9 for "b" beats 0.4 for
        // "a", which comes first.
        QCOMPARE(ProposalLabels::preselectedCandidate({C{"a", "A", 0.4, true}, C{"b", "B", 0.9, true}, C{"c", "C", 0, false}}),
                 std::optional<QString>("b"));
        // On a tie the earlier candidate is kept, so the preselection follows the list's order.
        QCOMPARE(ProposalLabels::preselectedCandidate({C{"a", "A", 0.9, true}, C{"b", "B", 0.9, true}}),
                 std::optional<QString>("a"));
        // When the best candidate has an empty id, nothing is preselected; the choice does not
        // slide down to "b" at 0.1.
        QCOMPARE(ProposalLabels::preselectedCandidate({C{"", "A", 0.9, true}, C{"b", "B", 0.1, true}}), std::nullopt);
        QCOMPARE(ProposalLabels::preselectedCandidate({}), std::nullopt);
        QCOMPARE(ProposalLabels::confidencePercent(0.875), QStringLiteral("88%"));
        QCOMPARE(ProposalLabels::confidencePercent(0.9), QStringLiteral("90%"));
        // Halves round up: 0.005 is 0.5 percent and shows as 1%. Truncating, or rounding halves to
        // even, would show 0%.
        QCOMPARE(ProposalLabels::confidencePercent(0.005), QStringLiteral("1%"));
    }

    // Covers the subject line and the validity line. The subject shows the first eight characters
    // of the id followed by an ellipsis.
    void playbookTexts()
    {
        QCOMPARE(ProposalLabels::anchorText(QStringLiteral("3f2a9c1e-5b7d-4e21-9a0f-1c2d3e4f5a6b")),
                 QStringLiteral("Subject 3f2a9c1e…"));
        // An id shorter than eight characters is shown whole and still gets the ellipsis.
        QCOMPARE(ProposalLabels::anchorText(QStringLiteral("ab12c")), QStringLiteral("Subject ab12c…"));
        QCOMPARE(ProposalLabels::anchorText(QStringLiteral("  ")), QStringLiteral("Generic (applies broadly)"));
        QCOMPARE(ProposalLabels::validityText(std::nullopt), QStringLiteral("No sunset date set"));
        QCOMPARE(ProposalLabels::validityText(PlaybookValidity::fromJson(ordered_json::parse(R"({"until":"2026-03-07"})"))),
                 QStringLiteral("Until 7 Mar 2026"));
        // Half past eleven at night in UTC must stay 5 January; converting to the machine's zone
        // would show 6 January anywhere an hour or more east of UTC.
        QCOMPARE(ProposalLabels::validityText(
                     PlaybookValidity::fromJson(ordered_json::parse(R"({"from":"2026-01-05T23:30:00Z","until":"2026-03-07"})"))),
                 QStringLiteral("From 5 Jan 2026  ·  Until 7 Mar 2026"));
        // A day written with an offset is that day, and goes back out as the same instant.
        const auto offset = PlaybookValidity::fromJson(
            ordered_json::parse(R"({"from":"2027-01-10T00:00:00+05:30","until":"2027-01-20T23:00:00-05:00"})"));
        // Each day is read in the offset it was written with. Converted to UTC first, the same
        // values would show 9 January and 21 January.
        QCOMPARE(ProposalLabels::validityText(offset), QStringLiteral("From 10 Jan 2027  ·  Until 20 Jan 2027"));
        // Output is normalised to UTC with milliseconds: midnight at +05:30 is 18:30 the day
        // before, and 23:00 at -05:00 is 04:00 the day after. As the dumped text is compared, the
        // order of the keys matters too.
        QCOMPARE(offset.toJson().dump(),
                 std::string(R"({"from":"2027-01-09T18:30:00.000Z","until":"2027-01-21T04:00:00.000Z"})"));
    }

    // Aliases are split at commas, trimmed, and dropped when empty. A leading @ and spaces inside
    // a name are kept.
    void aliases()
    {
        QCOMPARE(ProposalLabels::splitAliases(QStringLiteral(" @acme , , Acme Inc, ")), QStringList({"@acme", "Acme Inc"}));
        QCOMPARE(ProposalLabels::splitAliases(QStringLiteral("   ")), QStringList());
    }

    // The connect row opens only web addresses in the browser, and an in-app route only for a
    // single-slash path; everything else goes to the accounts page.
    void connectTargets_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("external");
        QTest::addColumn<QString>("route");
        QTest::newRow("in-app path") << " /settings/connect/x "
                                     << ""
                                     << "/settings/connect/x";
        // A web address fills the external part, and the route still holds the accounts page, so
        // the route is never empty in this table.
        QTest::newRow("https") << "https://auth.example/start"
                               << "https://auth.example/start"
                               << "/settings/accounts";
        QTest::newRow("http") << "http://auth.example/start"
                              << "http://auth.example/start"
                              << "/settings/accounts";
        // Two leading slashes make a browser read what follows as a host, so this must not pass
        // for an in-app path even though it begins with a slash.
        QTest::newRow("two slashes") << "//evil.example/x"
                                     << ""
                                     << "/settings/accounts";
        // Guards against testing only for the prefix "http": the scheme has to be exactly http or
        // https.
        QTest::newRow("starts with http but another scheme") << "httpx://evil.example"
                                                             << ""
                                                             << "/settings/accounts";
        QTest::newRow("custom scheme") << "slack://open"
                                       << ""
                                       << "/settings/accounts";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << ""
                                    << "/settings/accounts";
        QTest::newRow("blank") << "  "
                               << ""
                               << "/settings/accounts";
    }
    void connectTargets()
    {
        QFETCH(QString, url);
        QFETCH(QString, external);
        QFETCH(QString, route);
        const auto target = ProposalLabels::connectTarget(url);
        QCOMPARE(target.externalUrl, external);
        QCOMPARE(target.route, route);
    }

    // What the cards read besides their fields: the words above, put into each card's entry.
    void cardTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The badge names the rule being extended, "Launch watch", and not the "R" in the
        // proposal's own spec.
        QTest::newRow("extend badge")
            << "mandate-proposal-v1"
            << R"({"spec":{"name":"R"},"disposition":"extend","extendsMandateName":"Launch watch","boundToAddenda":["twitter.layer2","news"]})"
            << "extendText"
            << "I'm extending “Launch watch” — adding Twitter (filter out) and News.";
        QTest::newRow("where") << "mandate-proposal-v1"
                               << R"({"spec":{"boundTo":["reddit","twitter.layer3"]}})"
                               << "boundToLabels"
                               << "Reddit|Twitter (alerts)";
        QTest::newRow("stream provider") << "input-stream-proposal-v1"
                                         << R"({"spec":{"provider":"meta_ads"}})"
                                         << "providerLabel"
                                         << "Meta Ads";
        // The 30-minute window keeps this row independent of the brand; the default window would
        // put a brand's name in the text, and this test sets no brand.
        QTest::newRow("stream bursts") << "input-stream-proposal-v1"
                                       << R"({"spec":{"kind":"WEBHOOK","aggregationWindowMinutes":30}})"
                                       << "aggregationText"
                                       << "Batched every 30 min.";
        QTest::newRow("connection route for //") << "connection-prerequisite-v1"
                                                 << R"({"oauthInitiateUrl":"//evil.example"})"
                                                 << "connectRoute"
                                                 << "/settings/accounts";
        QTest::newRow("connection no browser for httpx") << "connection-prerequisite-v1"
                                                         << R"({"oauthInitiateUrl":"httpx://a.example"})"
                                                         << "connectUrl"
                                                         << "";
        QTest::newRow("connection provider label") << "connection-prerequisite-v1"
                                                   << R"({"provider":"META_ADS"})"
                                                   << "providerLabel"
                                                   << "Meta Ads";
        QTest::newRow("adapter label") << "source-adapter-prerequisite-v1"
                                       << R"({"adapterKind":"erp_query"})"
                                       << "adapterLabel"
                                       << "ERP query";
        // Candidates keep the payload's order, so "b" stays second despite its higher confidence.
        // "C" has no confidence and so an empty percent, which leaves the trailing space after it.
        QTest::newRow("candidates in payload order with percents")
            << "source-adapter-prerequisite-v1"
            << R"({"candidates":[{"id":"a","label":"A","confidence":0.4},{"id":"b","label":"B","confidence":0.875},{"id":"c","label":"C"}]})"
            << "candidates"
            << "A 40%|B 88%|C ";
    }
    void cardTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Builds the message as it would arrive, with the payload nested under the metadata. A
        // malformed payload in the table makes parse throw, so the row never reaches the card.
        ordered_json meta{{"type", "interrupt"},
                          {"payloadKind", Json::sstr(kind)},
                          {"interruptId", "int-1"},
                          {"payload", ordered_json::parse(payload.toStdString())}};
        HitlInterruptCardModel card;
        card.setPayloadKind(kind);
        card.setMessage(
            Message::fromJson(ordered_json{{"id", "m"}, {"messageType", "interrupt"}, {"content", "?"}, {"metadata", meta}}));
        // If the card had no entries, value(0) would give an invalid variant and toMap an empty
        // map, so the lookup yields an empty string instead of reading past the end.
        const QVariantMap entry = card.entries().value(0).toMap();
        const QVariant v = entry.value(key);
        QString shown;
        // Flattens whatever the key holds into one string, so that a single text column can serve
        // every row. Only a QVariantList is joined; a QStringList has a different type id and
        // would go to the plain toString branch.
        if (v.typeId() == QMetaType::QVariantList) {
            QStringList parts;
            // A map is shown as its label, a space and its percent, while a plain item is shown as
            // itself. With bars between them, both the order and the number of items are checked.
            for (const auto& item : v.toList())
                parts << (item.typeId() == QMetaType::QVariantMap
                              ? item.toMap().value(QStringLiteral("label")).toString() + QLatin1Char(' ') +
                                    item.toMap().value(QStringLiteral("percent")).toString()
                              : item.toString());
            shown = parts.join(QLatin1Char('|'));
        } else {
            shown = v.toString();
        }
        QCOMPARE(shown, value);
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would not be compiled in.
APP_TEST_CLASS(ProposalLabelsTest)
#include "test_proposal_labels.moc"
