// The goal record and the proposed goal: reading the wire leniently where it is loose and
// strictly where a wrong type means a broken record, writing it back in the service's key order,
// and the labels the pages show.
#include "models/approvals/proposal_specs.h"
#include "models/goal/goal.h"
#include "models/strict_json.h"
#include "test_main.h"
#include "utils/app_clock.h"

namespace {
ordered_json j(const char* text) { return ordered_json::parse(text); }
}  // namespace

// Reading is checked largely through a round trip: the wire text goes into fromJson and the
// assertions look at what toJson writes, so a failure can come from either half.
class GoalModelsTest : public QObject {
    Q_OBJECT
private slots:
    // One key per row, with the rest of the goal left to its defaults. These are the lenient
    // cases: none of them may throw.
    void goalFromJson_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");  // the field as toJson writes it; "<absent>" when left out
        QTest::newRow("status in capitals") << R"({"status":"OFF-PACE"})"
                                            << "status"
                                            << "off_pace";
        // An unrecognised status word falls back to pending rather than failing; a status that is
        // not text at all is refused in goalWrongTypesFail.
        QTest::newRow("unknown status is pending") << R"({"status":"paused"})"
                                                   << "status"
                                                   << "pending";
        QTest::newRow("on-pace") << R"({"status":"on-pace"})"
                                 << "status"
                                 << "on_pace";
        QTest::newRow("missing horizon is ongoing") << R"({})"
                                                    << "horizonKind"
                                                    << "ongoing";
        QTest::newRow("target kind any case") << R"({"targetKind":"Qualitative"})"
                                              << "targetKind"
                                              << "qualitative";
        QTest::newRow("direction with dashes") << R"({"metricDirection":"lower-is-better"})"
                                               << "metricDirection"
                                               << "lower_is_better";
        // Ids and the entries of touches accept numbers and become text, 42 giving "42". The name
        // does not: a number there throws.
        QTest::newRow("numeric id") << R"({"id":42})"
                                    << "id"
                                    << "42";
        QTest::newRow("numeric touches") << R"({"touches":[1,2]})"
                                         << "touches"
                                         << R"(["1","2"])";
        QTest::newRow("missing touches written empty") << R"({})"
                                                       << "touches"
                                                       << "[]";
        QTest::newRow("empty start is absent") << R"({"horizonStart":""})"
                                               << "horizonStart"
                                               << "<absent>";
        // Text that is no date counts as no date, as do empty text and a number, so the key is
        // left out instead of being filled with a default. A missing updatedAt behaves differently
        // and becomes the current time.
        QTest::newRow("bad start is absent") << R"({"horizonStart":"soon"})"
                                             << "horizonStart"
                                             << "<absent>";
        QTest::newRow("numeric start is absent") << R"({"horizonStart":12})"
                                                 << "horizonStart"
                                                 << "<absent>";
        // The offset is applied before writing: 10:00 at +02:00 is 08:00 in UTC, written with a Z.
        QTest::newRow("utc date stays utc") << R"({"horizonEnd":"2026-06-30T10:00:00+02:00"})"
                                            << "horizonEnd"
                                            << "2026-06-30T08:00:00.000Z";
        // Without a zone the clock time must come back unchanged and without a Z, whatever zone
        // the machine is in.
        QTest::newRow("local date stays local") << R"({"horizonEnd":"2026-06-30T10:00:00"})"
                                                << "horizonEnd"
                                                << "2026-06-30T10:00:00.000";
        QTest::newRow("whole target as real") << R"({"targetValue":5})"
                                              << "targetValue"
                                              << "5.0";
        // Empty text and no value are kept apart for the unit: the first is written as "", the
        // second drops the key. The proposed goal treats an empty unit differently and leaves it
        // out.
        QTest::newRow("empty unit kept") << R"({"metricUnit":""})"
                                         << "metricUnit"
                                         << R"("")";
        QTest::newRow("absent unit left out") << R"({})"
                                              << "metricUnit"
                                              << "<absent>";
        // null reads as empty for name, whose key is written even so, but as absent for
        // anchorSubjectName, whose key is then dropped.
        QTest::newRow("null name is empty") << R"({"name":null})"
                                            << "name"
                                            << R"("")";
        QTest::newRow("absent subject name left out") << R"({"anchorSubjectName":null})"
                                                      << "anchorSubjectName"
                                                      << "<absent>";
    }
    void goalFromJson()
    {
        QFETCH(QString, wire);
        QFETCH(QString, field);
        QFETCH(QString, value);
        const ordered_json out = Goal::fromJson(ordered_json::parse(wire.toStdString())).toJson();
        const auto* f = Json::field(out, field.toStdString());
        // Left out means that the key itself is gone; a key written with null would fail here. The
        // return keeps f, which has nothing to point at, from being dereferenced below.
        if (value == QLatin1String("<absent>")) {
            QVERIFY2(!out.contains(field.toStdString()), out.dump().c_str());
            return;
        }
        QVERIFY2(f, out.dump().c_str());
        // Text fields are compared without their JSON quotes, so off_pace matches the string
        // "off_pace". An expected value that begins with a quote asks for the dumped form, which
        // is how empty text is written in a row; arrays and numbers are dumped too. front() needs
        // a non-empty value, so no row may leave the column blank.
        QCOMPARE(Json::qstr(f->is_string() && value.front() != QLatin1Char('"') ? f->get<std::string>() : f->dump()), value);
    }

    // Wrong types here fail the whole goal, in contrast to the loose rows above: "12" is not
    // converted to a target of 12, and a single text is not taken as a list of one.
    void goalWrongTypesFail_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::newRow("number for a name") << R"({"name":5})";
        QTest::newRow("text for a target") << R"({"targetValue":"12"})";
        QTest::newRow("touches not a list") << R"({"touches":"a"})";
        QTest::newRow("number for a unit") << R"({"metricUnit":3})";
        QTest::newRow("list for a status") << R"({"status":[]})";
    }
    void goalWrongTypesFail()
    {
        QFETCH(QString, wire);
        // Only ModelParseError passes. The parse sits inside the macro as well, but malformed JSON
        // would throw the library's own type and fail the row.
        QVERIFY_THROWS_EXCEPTION(ModelParseError, Goal::fromJson(ordered_json::parse(wire.toStdString())));
    }

    void goalKeyOrderAndDefaults()
    {
        const Goal g = Goal::fromJson(j(
            R"({"id":"g1","name":"Grow","status":"active","anchorSubjectName":"Acme","targetValue":3,"authoredAt":"2026-01-02T03:04:05.678Z"})"));
        const ordered_json out = g.toJson();
        // Iterating ordered_json follows insertion order, so keys lists them as toJson added them;
        // a plain json object would sort them by name.
        QStringList keys;
        for (auto it = out.begin(); it != out.end(); ++it)
            keys << Json::qstr(it.key());
        // The input gives neither userId, touches, metricName nor updatedAt, yet they are written,
        // while unset optional keys such as parentGoalId, metricUnit and horizonEnd are left out.
        QCOMPARE(keys, QStringList({"id", "userId", "anchorSubjectId", "anchorSubjectName", "touches", "name", "metricName",
                                    "metricDirection", "targetKind", "targetValue", "horizonKind", "status", "authoredAt",
                                    "updatedAt"}));
        QCOMPARE(Json::string(out, "authoredAt"), QStringLiteral("2026-01-02T03:04:05.678Z"));
        // A missing date is now, in local time, written without a zone.
        QVERIFY(!Json::string(out, "updatedAt").endsWith(QLatin1Char('Z')));
        // Reading and this check happen at different moments, so a difference of less than a
        // minute either way is allowed.
        QVERIFY(qAbs(g.updatedAt.secsTo(AppClock::now())) < 60);
    }

    void goalLabels_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("horizon");
        QTest::addColumn<QString>("target");
        // 23:30Z is already 6 March in zones east of UTC, but the label must keep 5 Mar. The unit
        // is trimmed, and 168 is shown without decimals.
        QTest::newRow("window with both dates, whole number, padded unit")
            << R"({"horizonKind":"window","horizonStart":"2026-03-05T23:30:00Z","horizonEnd":"2026-06-30","targetValue":168,"metricUnit":"  eggs "})"
            << "5 Mar 2026 → 30 Jun 2026"
            << "target 168 eggs";
        // Without an end the start date is dropped and the kind's own name is shown. A fraction
        // gets two decimals: 2.5 reads 2.50.
        QTest::newRow("window with a start only, fraction")
            << R"({"horizonKind":"window","horizonStart":"2026-03-05","targetValue":2.5})"
            << "Window"
            << "target 2.50";
        // A description of blanks counts as none and becomes a dash, though the "target outcome:"
        // prefix stays. A numeric target without a value differs: its whole label is the dash.
        QTest::newRow("qualitative blank")
            << R"({"targetKind":"qualitative","targetDescription":"  ","horizonKind":"lifespan_of_anchor"})"
            << "Lifespan of anchor"
            << "target outcome: —";
        QTest::newRow("qualitative") << R"({"targetKind":"qualitative","targetDescription":" Calm inbox "})"
                                     << "Ongoing"
                                     << "target outcome: Calm inbox";
        QTest::newRow("numeric without value") << R"({"targetKind":"numeric"})"
                                               << "Ongoing"
                                               << "—";
        QTest::newRow("big whole number, no grouping") << R"({"targetValue":250000})"
                                                       << "Ongoing"
                                                       << "target 250000";
    }
    void goalLabels()
    {
        QFETCH(QString, wire);
        QFETCH(QString, horizon);
        QFETCH(QString, target);
        const Goal g = Goal::fromJson(ordered_json::parse(wire.toStdString()));
        QCOMPARE(g.horizonLabel(), horizon);
        QCOMPARE(g.targetLabel(), target);
    }

    void statusLabelsAndTones()
    {
        // The lists below are matched by position, so a new status has to be added in the same
        // place in all three.
        const QList<GoalStatus> all{GoalStatus::pending, GoalStatus::active,   GoalStatus::offPace,
                                    GoalStatus::onPace,  GoalStatus::achieved, GoalStatus::abandoned};
        QStringList labels, tones;
        for (auto s : all) {
            labels << GoalStatuses::label(s);
            tones << GoalStatuses::tone(s);
            // The wire word of each status must read back to the same status. As unknown words
            // turn into pending, a word that fromWire does not know would otherwise change the
            // status without an error.
            QCOMPARE(GoalStatuses::fromWire(GoalStatuses::wire(s)), s);
        }
        QCOMPARE(labels, QStringList({"Pending", "Active", "Off pace", "On pace", "Achieved", "Abandoned"}));
        QCOMPARE(tones, QStringList({"neutral", "neutral", "warning", "success", "success", "critical"}));
    }

    // ---- the proposed goal

    void goalSpecRoundTrip_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("written");  // "" when the parse fails
        // The proposed goal writes its subject id, touches and metric name even when empty, and
        // derivation as {} even when it was not given.
        QTest::newRow("minimal: derivation always written")
            << R"({"name":"G"})"
            << R"({"name":"G","anchorSubjectId":"","touches":[],"metricName":"","metricDirection":"higher_is_better","targetKind":"numeric","horizonKind":"ongoing","derivation":{}})";
        // Looser than the goal in places: the number 3 is accepted for metricName and 5 for
        // anchorSubjectId, both as text. Empty metricUnit and targetDescription are dropped, and
        // the shuffled keys come out in the fixed order.
        QTest::newRow("empty unit and description left out, the rest in order")
            << R"({"updatesGoalId":"g9","derivation":{"a":1},"derivationRaw":"r","horizonEnd":"2026-06-30T00:00:00Z","horizonKind":"Window","targetDescription":"","targetValue":7,"targetKind":"numeric","metricDirection":"LOWER_IS_BETTER","metricUnit":"","metricName":3,"parentGoalId":"p","touches":[1],"anchorSubjectId":5,"name":"N"})"
            << R"({"name":"N","anchorSubjectId":"5","touches":["1"],"parentGoalId":"p","metricName":"3","metricDirection":"lower_is_better","targetKind":"numeric","targetValue":7.0,"horizonKind":"window","horizonEnd":"2026-06-30T00:00:00.000Z","derivationRaw":"r","derivation":{"a":1},"updatesGoalId":"g9"})";
        QTest::newRow("derivation not an object is absent")
            << R"({"name":"G","derivation":"x","horizonStart":5})"
            << R"({"name":"G","anchorSubjectId":"","touches":[],"metricName":"","metricDirection":"higher_is_better","targetKind":"numeric","horizonKind":"ongoing","derivation":{}})";
        QTest::newRow("text target fails") << R"({"targetValue":"5"})"
                                           << "";
        // The unit and the update id do not get the conversion to text that metricName and
        // anchorSubjectId get: a number there fails the spec.
        QTest::newRow("numeric unit fails") << R"({"metricUnit":5})"
                                            << "";
        QTest::newRow("numeric update id fails") << R"({"updatesGoalId":5})"
                                                 << "";
    }
    void goalSpecRoundTrip()
    {
        QFETCH(QString, wire);
        QFETCH(QString, written);
        const auto spec = GoalSpec::fromJson(ordered_json::parse(wire.toStdString()));
        // Failure is an empty optional here, not an exception as with Goal::fromJson.
        QCOMPARE(spec.has_value(), !written.isEmpty());
        if (spec)
            QCOMPARE(Json::qstr(spec->toJson().dump()), written);
    }

    void goalSpecCopyWithNeverClears()
    {
        const GoalSpec s = *GoalSpec::fromJson(j(R"({"name":"G","metricUnit":"kg","targetValue":3,"targetDescription":"d"})"));
        const GoalSpec same = s.copyWith({});
        QCOMPARE(Json::qstr(same.toJson().dump()), Json::qstr(s.toJson().dump()));
        GoalSpec::Changes c;
        c.metricUnit = QStringLiteral("t");
        c.targetKind = GoalTargetKind::qualitative;
        // An unset change means keep, so copyWith cannot empty a field. Switching the kind to
        // qualitative leaves the old targetValue of 3 in place.
        const GoalSpec changed = s.copyWith(c);
        QCOMPARE(changed.metricUnit.value_or(QString()), QStringLiteral("t"));
        QCOMPARE(changed.targetKind, GoalTargetKind::qualitative);
        QCOMPARE(changed.targetValue.value_or(0), 3.0);
        QCOMPARE(changed.targetDescription.value_or(QString()), QStringLiteral("d"));
    }

    void goalProposal_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("adapters");
        QTest::addColumn<QString>("reasoning");
        // Entries that are not objects are skipped, so the 3 and the "x" vanish. The empty object
        // still counts as a source adapter with no fields given, which makes one subject and two
        // adapters.
        QTest::newRow("full")
            << R"({"proposal":{"name":"Grow"},"ambiguities":[{"field":"x","question":"Which year?","suggestion":null},3],"prerequisites":{"subjects_to_create":[{"kind":"ORG","name":"Acme"},"x"],"source_adapters_to_discover":[{"intent":"news","stream_id":"s1"},{}]},"reasoning":"You asked","tree_id":"t"})"
            << true << "Grow" << QStringList{"Which year?"} << 1 << 2 << "You asked";
        // A proposal that is not an object is tolerated, unlike ambiguities or prerequisites of
        // the wrong type, which fail the whole parse.
        QTest::newRow("no proposal gives the empty spec") << R"({"proposal":"x"})" << true << "" << QStringList{} << 0 << 0 << "";
        QTest::newRow("ambiguities not a list") << R"({"ambiguities":{}})" << false << "" << QStringList{} << 0 << 0 << "";
        QTest::newRow("prerequisites not an object") << R"({"prerequisites":[]})" << false << "" << QStringList{} << 0 << 0 << "";
        QTest::newRow("subjects not a list")
            << R"({"prerequisites":{"subjects_to_create":"a"}})" << false << "" << QStringList{} << 0 << 0 << "";
        QTest::newRow("numeric reasoning") << R"({"reasoning":1})" << false << "" << QStringList{} << 0 << 0 << "";
        QTest::newRow("numeric tree id") << R"({"tree_id":1})" << false << "" << QStringList{} << 0 << 0 << "";
        // A wrong type deep inside a list entry fails the whole proposal; the entry is not merely
        // skipped.
        QTest::newRow("numeric stream id") << R"({"prerequisites":{"source_adapters_to_discover":[{"stream_id":2}]}})" << false
                                           << "" << QStringList{} << 0 << 0 << "";
        QTest::newRow("numeric suggestion") << R"({"ambiguities":[{"question":"q","suggestion":2}]})" << false << ""
                                            << QStringList{} << 0 << 0 << "";
        QTest::newRow("bad spec inside") << R"({"proposal":{"targetValue":"1"}})" << false << "" << QStringList{} << 0 << 0 << "";
    }
    void goalProposal()
    {
        QFETCH(QString, wire);
        QFETCH(bool, parses);
        QFETCH(QString, name);
        QFETCH(QStringList, questions);
        QFETCH(int, subjects);
        QFETCH(int, adapters);
        QFETCH(QString, reasoning);
        const auto p = GoalProposal::fromJson(ordered_json::parse(wire.toStdString()));
        QCOMPARE(p.has_value(), parses);
        // The remaining columns hold fillers in the rows that fail, so they are not compared.
        if (!p)
            return;
        QCOMPARE(p->proposal.name, name);
        QStringList got;
        for (const auto& a : p->ambiguities)
            got << a.question;
        QCOMPARE(got, questions);
        QCOMPARE(int(p->subjectsToCreate.size()), subjects);
        QCOMPARE(int(p->sourceAdaptersToDiscover.size()), adapters);
        QCOMPARE(p->hasPrerequisites(), subjects + adapters > 0);
        QCOMPARE(p->reasoning.value_or(QString()), reasoning);
    }
};

APP_TEST_CLASS(GoalModelsTest)
#include "test_goal_models.moc"
