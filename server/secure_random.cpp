// The service's random tokens and ids. Bearer and refresh tokens, consent tokens, the signed
// links' secret and the stored uploads' ids are all that guards what they open, so every byte
// comes from the operating system's generator: a seeded generator's later output can be worked
// out from enough of what it handed out before.
#include "service.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <vector>

#if defined(__linux__)
#include <sys/random.h>
#else
#include <random>
#endif

namespace ls {

namespace {

// Fills `out` with `n` bytes from the operating system; throws when it has none to give.
void systemRandomBytes(unsigned char* out, size_t n)
{
#if defined(__linux__)
    size_t filled = 0;
    while (filled < n) {
        const ssize_t got = getrandom(out + filled, n - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the system's random source failed");
        }
        filled += size_t(got);
    }
#else
    // The system's generator on Windows (rand_s), as on every other platform the service builds on.
    static thread_local std::random_device device;
    for (size_t i = 0; i < n; i += 4) {
        const unsigned int word = device();
        for (size_t k = 0; k < 4 && i + k < n; ++k) out[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
#endif
}

}  // namespace

std::string hexOf(const unsigned char* data, size_t n)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

std::string randomToken(int bytes)
{
    std::vector<unsigned char> data(size_t(std::max(1, bytes)));
    systemRandomBytes(data.data(), data.size());
    return hexOf(data.data(), data.size());
}

std::string newId()
{
    unsigned char b[16];
    systemRandomBytes(b, sizeof b);
    b[6] = (b[6] & 0x0f) | 0x40;
    b[8] = (b[8] & 0x3f) | 0x80;
    const std::string hex = hexOf(b, 16);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

}  // namespace ls
