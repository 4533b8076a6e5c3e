// The level meter's bars and the ring's animation clock.
#include "test_main.h"
#include "widgets/voice_waveform/voice_waveforms.h"

#include <QtTest/QtTest>

class TestWaveforms : public QObject {
    Q_OBJECT
private slots:
    void bars_data()
    {
        QTest::addColumn<QList<qreal>>("levels");
        QTest::addColumn<QList<qreal>>("heights");  // of bars 0, 30 and 31
        QTest::newRow("no levels: dots") << QList<qreal>{} << QList<qreal>{2, 2, 2};
        QTest::newRow("0.02 is half the height") << QList<qreal>{0.02} << QList<qreal>{2, 2, 12};
        QTest::newRow("0.08 and above fill it") << QList<qreal>{0.5, 0.08} << QList<qreal>{2, 24, 24};
        QList<qreal> forty(8, 0.08);
        forty += QList<qreal>(32, 0.0);
        QTest::newRow("40 levels: the last 32") << forty << QList<qreal>{2, 2, 2};
        QTest::newRow("negative or silent") << QList<qreal>{-1.0, 0.0} << QList<qreal>{2, 2, 2};
    }
    void bars()
    {
        QFETCH(QList<qreal>, levels);
        QFETCH(QList<qreal>, heights);
        const auto rects = waveform::barRects(levels, 289, 24);
        QCOMPARE(rects.size(), 32);
        QCOMPARE(rects[0].x(), 50.0);
        QCOMPARE(rects[31].x(), 50.0 + 186.0);
        QCOMPARE(rects[0].width(), 3.0);
        QCOMPARE(QList<qreal>({rects[0].height(), rects[30].height(), rects[31].height()}), heights);
        for (const auto& r : rects)
            QCOMPARE(r.center().y(), 12.0);
    }

    void pulse()
    {
        QCOMPARE(qRound(waveform::pulseScale(0.0) * 1000), 960);
        QCOMPARE(qRound(waveform::pulseScale(0.5) * 1000), 1020);
        QCOMPARE(qRound(waveform::pulseScale(1.0) * 1000), 960);
        const qreal quarter = waveform::pulseScale(0.3);
        QVERIFY(quarter > 0.96 && quarter < 1.02);
    }

    void rings()
    {
        const auto stars = waveform::ringStars(0.0, 500, 400);
        QCOMPARE(stars.size(), 960);
        const QPointF c(250, 200);
        auto radius = [&](int i) { return QLineF(c, stars[i].centre).length(); };
        QCOMPARE(qRound(radius(0)), 64);         // 0.16 of the smaller side
        QCOMPARE(qRound(radius(11 * 80)), 160);  // 0.4 of it
        QCOMPARE(stars[0].opacity, 0.3);
        QVERIFY(stars[5 * 80].opacity <= 0.8);
        // Neighbouring rings turn in opposite directions.
        const auto later = waveform::ringStars(0.1, 500, 400);
        const qreal a0 = std::atan2(later[0].centre.y() - 200, later[0].centre.x() - 250);
        const qreal a1 = std::atan2(later[80].centre.y() - 200, later[80].centre.x() - 250);
        QVERIFY(a0 > 0 && a1 < 0);
    }

    // The ring runs only while active and stays where it stopped.
    void ringRunsOnlyWhileActive()
    {
        ElegantWaveform ring;
        QTest::qWait(100);  // a spell of animation frames in which a ring at rest must not move
        QCOMPARE(ring.ringValue(), 0.0);
        ring.setActive(true);
        QTRY_VERIFY(ring.ringValue() > 0.01);
        ring.setActive(false);
        const qreal frozen = ring.ringValue();
        QTest::qWait(150);  // a spell of animation frames in which a stopped ring must not move
        QCOMPARE(ring.ringValue(), frozen);
    }
};

APP_TEST_CLASS(TestWaveforms)
#include "test_waveforms.moc"
