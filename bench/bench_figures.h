#pragma once
// What the benchmarks share: figures over a run's samples, a scene's items found by name, a wait
// that keeps the event loop turning, and believable names for the rows they seed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// The sample at fraction `p` (0 to 1) of the sorted samples (a std::vector or a QList); 0 when
// there are none.
template <typename Samples>
double percentile(Samples v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, decltype(v.size())(p * double(v.size())))];
}

// The middle sample (of an even count, the upper of the two middle ones).
inline double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

// The first item under `root` (itself included) named `name`, depth first.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* hit = findItem(child, name))
            return hit;
    return nullptr;
}

// Turns the event loop until `done` or `limitMs` has passed; false when the limit ran out.
inline bool spinUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() >= limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Turns the event loop, `pollMs` at a time, until `done` or `limitMs` has passed.
inline void waitUntil(const std::function<bool()>& done, int limitMs = 30000, int pollMs = 20)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, pollMs);
}

// The i-th of 374 distinct first-and-last names, repeating after that.
inline QString personName(int i)
{
    static const char* const first[] = {"Amara", "Ben",   "Chloe", "Diego", "Elena", "Farah", "Gabriel", "Hana",
                                        "Ivan",  "Jonas", "Keiko", "Liam",  "Maya",  "Noah",  "Olivia",  "Pedro",
                                        "Quinn", "Rosa",  "Sami",  "Tariq", "Uma",   "Victor"};
    static const char* const last[] = {"Adeyemi", "Brooks",   "Castillo", "Dubois", "Eriksen",  "Fontaine",
                                       "Gupta",   "Haddad",   "Ito",      "Jensen", "Kowalski", "Larsen",
                                       "Moreau",  "Nakamura", "Okafor",   "Petrov", "Quist"};
    return QStringLiteral("%1 %2").arg(QLatin1String(first[i % 22]), QLatin1String(last[(i / 22) % 17]));
}

// The r-th search as a person types it: a first name and the start of a last name, each matching a
// few of the rows named by personName().
inline QString typedName(int r)
{
    const QString full = personName(r % 22 + 22 * ((r * 5) % 17));
    return full.left(full.indexOf(QLatin1Char(' ')) + 3);
}

}  // namespace bench
