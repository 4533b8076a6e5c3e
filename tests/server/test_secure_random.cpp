// The local service's tokens and ids cannot be foretold: a fresh service does not hand out the
// token another one did, and what the service handed out so far tells nothing of what comes next
// (a generator whose bits follow a linear recurrence, as a seeded Mersenne Twister's do, gives its
// next tokens away once enough of its earlier ones are seen).
#include "local_service_fixture.h"
#include "service.h"
#include "test_main.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace {

// A bit string packed in words, with reads of 64 bits from any position (zeros past the end).
struct Bits {
    std::vector<uint64_t> words;
    explicit Bits(size_t n) : words(n / 64 + 2, 0) {}
    void set(size_t i) { words[i / 64] |= uint64_t(1) << (i % 64); }
    uint64_t wordAt(size_t at) const
    {
        const size_t q = at / 64, r = at % 64;
        const uint64_t low = q < words.size() ? words[q] : 0;
        if (r == 0)
            return low;
        const uint64_t high = q + 1 < words.size() ? words[q + 1] : 0;
        return (low >> r) | (high << (64 - r));
    }
    // this ^= other shifted up by `shift` bits (what passes the end is dropped).
    void xorShifted(const Bits& other, size_t shift)
    {
        const size_t q = shift / 64, r = shift % 64;
        for (size_t i = words.size(); i-- > q;) {
            const size_t j = i - q;
            uint64_t v = other.words[j] << r;
            if (r != 0 && j > 0)
                v |= other.words[j - 1] >> (64 - r);
            words[i] ^= v;
        }
    }
};

// How many of the bits after the first `learned` the shortest linear recurrence of those first
// bits (Berlekamp-Massey over GF(2)) foretells right.
size_t foretoldBits(const std::vector<bool>& bits, size_t learned)
{
    const size_t n = bits.size();
    Bits reversed(n);  // bit j is bits[n - 1 - j], so a recurrence's window is one read
    for (size_t j = 0; j < n; ++j)
        if (bits[n - 1 - j])
            reversed.set(j);
    // bits[at] xor what the recurrence (taps c[1..length]) makes of the bits before it.
    const auto miss = [&](const Bits& c, size_t length, size_t at) {
        uint64_t sum = 0;
        for (size_t w = 0; w * 64 <= length; ++w) {
            uint64_t taps = c.words[w];
            const size_t kept = length + 1 - w * 64;
            if (kept < 64)
                taps &= (uint64_t(1) << kept) - 1;
            sum ^= taps & reversed.wordAt(n - 1 - at + 64 * w);
        }
        return (std::popcount(sum) & 1) != 0;
    };
    Bits c(n), b(n);
    c.set(0);
    b.set(0);
    size_t length = 0, shift = 1;
    for (size_t at = 0; at < learned; ++at) {
        if (!miss(c, length, at)) {
            ++shift;
        } else if (2 * length <= at) {
            Bits before = c;
            c.xorShifted(b, shift);
            length = at + 1 - length;
            b = std::move(before);
            shift = 1;
        } else {
            c.xorShifted(b, shift);
            ++shift;
        }
    }
    size_t right = 0;
    for (size_t at = learned; at < n; ++at)
        right += miss(c, length, at) ? 0 : 1;
    return right;
}

int hexDigit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

}  // namespace

class SecureRandomTest : public QObject {
    Q_OBJECT
private slots:
    // Two services started afresh hand out different first tokens: nothing fixed seeds them.
    void freshServicesHandOutTheirOwnTokens()
    {
        QString first[2];
        for (auto& token : first) {
            LocalServiceFixture service;
            QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
            token = service.issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara"));
            QCOMPARE(token.size(), 64);
        }
        QVERIFY(first[0] != first[1]);
    }

    // The lowest bit of every byte of 1,600 tokens, as they were handed out: the shortest linear
    // recurrence of the first 48,000 (longer than a Mersenne Twister's 19,937-bit state could
    // need) does not foretell the 3,200 after them. Each such bit of a seeded generator's tokens
    // would be foretold, every one.
    void earlierTokensDoNotForetellLaterOnes()
    {
        std::vector<bool> bits;
        for (int i = 0; i < 1600; ++i) {
            const std::string token = ls::randomToken(32);
            QCOMPARE(token.size(), size_t(64));
            for (size_t k = 0; k < token.size(); k += 2)
                bits.push_back((hexDigit(token[k + 1]) & 1) != 0);
        }
        const size_t learned = 48000;
        const size_t right = foretoldBits(bits, learned);
        QVERIFY2(right < bits.size() - learned,
                 qPrintable(QStringLiteral("%1 of %2 later bits foretold").arg(right).arg(bits.size() - learned)));
        // The ids have their version and variant and nothing else fixed.
        const std::string id = ls::newId();
        QCOMPARE(id.size(), size_t(36));
        QCOMPARE(id[14], '4');
        QVERIFY(std::string("89ab").find(id[19]) != std::string::npos);
    }
};

APP_TEST_CLASS(SecureRandomTest)
#include "test_secure_random.moc"
