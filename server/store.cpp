// The record store: JSON records per collection in SQLite, opaque tokens (their random bytes from
// secure_random.cpp), password hashes and the seed loader. Every statement is prepared with bound
// parameters.
#include "internal.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ls {

// ----- small helpers ------------------------------------------------------------------------

namespace {

// ----- SHA-256 and PBKDF2-HMAC-SHA256 (password hashes, token digests) ----------------------

struct Sha256 {
    // The running hash state; compress adds each 64-byte block into it, and finish writes it out
    // as the digest.
    std::array<uint32_t, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    unsigned char block[64];
    // Bytes waiting in block; below 64 whenever update returns, because a full block is compressed
    // at once.
    size_t used = 0;
    // Bytes given to update so far, from which finish derives the bit count that closes the
    // message.
    uint64_t length = 0;

    // n must lie between 1 and 31: with 0 the left shift would be by 32, which is undefined for a
    // 32-bit value.
    static uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
    // Mixes one 64-byte block into h. The block is expanded to 64 words, 64 rounds run on a copy
    // of the state, and the result is added to the state.
    void compress(const unsigned char* p)
    {
        static const uint32_t k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        uint32_t w[64];
        // The block's bytes form big-endian words whatever the machine's own byte order.
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(p[i * 4]) << 24 | uint32_t(p[i * 4 + 1]) << 16 | uint32_t(p[i * 4 + 2]) << 8 | p[i * 4 + 3];
        // Each later word is built from four earlier ones, 2, 7, 15 and 16 places back, so the
        // words must be filled in ascending order.
        for (int i = 16; i < 64; ++i) {
            uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The rounds work on copies because the old state is still needed for the additions at the
        // end.
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // The additions wrap modulo 2^32, as the algorithm requires; unsigned arithmetic gives
        // that by itself.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
        h[5] += f;
        h[6] += g;
        h[7] += hh;
    }
    // Takes data in pieces of any size: the digest depends on the bytes, not on how the calls
    // divide them.
    void update(const void* data, size_t n)
    {
        auto p = static_cast<const unsigned char*>(data);
        length += n;
        while (n > 0) {
            // With 60 bytes waiting and 10 given, 4 complete the block, which is compressed, and
            // the other 6 start the next one.
            size_t take = std::min(n, 64 - used);
            std::memcpy(block + used, p, take);
            used += take;
            p += take;
            n -= take;
            if (used == 64) {
                compress(block);
                used = 0;
            }
        }
    }
    // Pads the message, adds its length and returns the digest. The padding changes the state, so
    // an object serves one message only.
    std::array<unsigned char, 32> finish()
    {
        // Taken before padding, because the update calls below also raise length.
        uint64_t bits = length * 8;
        unsigned char pad = 0x80;
        // Padding is one 0x80 byte, zeros up to offset 56 and the 8-byte length. For 3 bytes that
        // is 1 + 52 + 8 more, one block in all; for 60 bytes the zeros run past the block's end
        // and a second block is filled.
        update(&pad, 1);
        unsigned char zero = 0;
        while (used != 56) update(&zero, 1);
        unsigned char len[8];
        // The bit count goes in with its highest byte first; these 8 bytes fill the block, so the
        // last compress runs inside update.
        for (int i = 0; i < 8; ++i) len[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        update(len, 8);
        std::array<unsigned char, 32> out;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j) out[i * 4 + j] = static_cast<unsigned char>(h[i] >> (24 - 8 * j));
        return out;
    }
};

// Keyed hash in two passes: the message is hashed after the key mixed with one pad, then that
// digest after the key mixed with the other.
std::array<unsigned char, 32> hmacSha256(const std::string& key, const unsigned char* msg, size_t n)
{
    unsigned char k[64] = {0};
    // A key of up to 64 bytes is used as it is, with zeros after it; only a longer one is replaced
    // by its 32-byte digest.
    if (key.size() > 64) {
        Sha256 s;
        s.update(key.data(), key.size());
        auto d = s.finish();
        std::memcpy(k, d.data(), 32);
    } else {
        std::memcpy(k, key.data(), key.size());
    }
    unsigned char ipad[64], opad[64];
    for (int i = 0; i < 64; ++i) {
        ipad[i] = k[i] ^ 0x36;
        opad[i] = k[i] ^ 0x5c;
    }
    Sha256 inner;
    inner.update(ipad, 64);
    inner.update(msg, n);
    auto id = inner.finish();
    Sha256 outer;
    outer.update(opad, 64);
    outer.update(id.data(), 32);
    return outer.finish();
}

// Derives a 32-byte key as hex. The salt is taken as the bytes of its text, so hashing and
// checking must both pass the stored string unchanged.
std::string pbkdf2(const std::string& givenPassword, const std::string& salt, int iterations)
{
    // HMAC keys longer than its block are their digest: taken once here rather than in each of
    // the iterations, so a long password costs what a short one does (and hashes the same).
    std::string password = givenPassword;
    if (password.size() > 64) {
        Sha256 s;
        s.update(password.data(), password.size());
        const auto d = s.finish();
        password.assign(reinterpret_cast<const char*>(d.data()), d.size());
    }
    // The four bytes are the block number 1, big-endian. One SHA-256 block is the whole 32-byte
    // output, so no further block is computed.
    std::string msg = salt + std::string("\0\0\0\1", 4);
    auto u = hmacSha256(password, reinterpret_cast<const unsigned char*>(msg.data()), msg.size());
    auto t = u;
    // The HMAC above is the first iteration, so 10000 iterations mean 9999 turns here. Each turn
    // hashes the previous result and folds it into t.
    for (int i = 1; i < iterations; ++i) {
        u = hmacSha256(password, u.data(), u.size());
        for (int j = 0; j < 32; ++j) t[j] ^= u[j];
    }
    return hexOf(t.data(), t.size());
}

// The count is not stored beside the hashes: changing it makes each password hash already in a
// database fail to verify.
constexpr int kPasswordIterations = 10000;

// The time taken depends on the length, not on where the first difference lies, because the loop
// does not stop early. Strings of different length are unequal at once.
bool constantTimeEquals(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// ----- SQLite ---------------------------------------------------------------------------------

class Statement {
public:
    // When preparing fails SQLite leaves the handle null, so throwing from here, which skips the
    // destructor, leaks no statement.
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite prepare failed: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    // The statement handle has one owner; a copy would finalize it twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as
    // digest(token) may be gone by the time step runs.
    Statement& bind(int i, const std::string& v)
    {
        sqlite3_bind_text(_stmt, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, long long v)
    {
        sqlite3_bind_int64(_stmt, i, v);
        return *this;
    }
    // True when a row is ready to read, false when the statement is finished. A write does its
    // work in this call too, so it must be stepped even though it yields no row; a broken
    // constraint arrives as an exception.
    bool step()
    {
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("SQLite step failed: ") + sqlite3_errmsg(sqlite3_db_handle(_stmt)));
    }
    std::string text(int col) const
    {
        // The text is fetched before its size, because fetching may convert the value and
        // sqlite3_column_bytes then measures the converted form. NULL reads as "".
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, col));
        return p ? std::string(p, size_t(sqlite3_column_bytes(_stmt, col))) : std::string();
    }
    long long integer(int col) const { return sqlite3_column_int64(_stmt, col); }
    // Makes a finished statement ready to run again, with its old parameters cleared, so one
    // prepared insert can serve many rows.
    Statement& reset()
    {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
        return *this;
    }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Stored records parsed so far (what requests cost; the test hooks show it).
long long g_recordsRead = 0;

Json readRecord(const std::string& text)
{
    // Counts whole records only; rows of record_items are parsed elsewhere and do not count.
    ++g_recordsRead;
    return parseJson(text, kMaxStoredNesting, nullptr, kMaxStoredKeys);
}

// A field name that may stand in a statement's text: letters, digits and "_", not starting with a digit.
bool isPlainName(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A record field as text, for equality filters: strings as they are, other values as JSON.
std::optional<std::string> fieldText(const Json& record, const std::string& path)
{
    // Follows a dotted path through nested objects: "address.city" on {"address":{"city":"Oslo"}}
    // gives "Oslo". A missing key, or a step into something that is not an object, gives nullopt.
    const Json* node = &record;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object() || !node->contains(key)) return std::nullopt;
        node = &(*node)[key];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (node->is_string()) return node->get<std::string>();
    // So a filter matches the number 5 as "5", true as "true" and a stored null as "null".
    return node->dump();
}

// A file that cannot be opened reads as empty text, with no error raised here.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The needle must already be in lower case, since only the value is lowered. Arrays match when an
// element does, at any depth; numbers, booleans and objects never match.
bool textMatches(const Json& value, const std::string& needle)
{
    if (value.is_string()) return lower(value.get<std::string>()).find(needle) != std::string::npos;
    if (value.is_array()) return std::any_of(value.begin(), value.end(), [&](const Json& v) { return textMatches(v, needle); });
    return false;
}

// Orders two field values: numbers numerically, everything else as text; absent first.
int compareValues(const Json* a, const Json* b)
{
    // Absent against present gives -1, present against absent 1, and two absent values 0.
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    if (a->is_number() && b->is_number()) {
        double x = a->get<double>(), y = b->get<double>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // As text "10" comes before "9", while the numbers 9 and 10 order as numbers; a number against
    // a string is compared by its JSON text.
    std::string x = a->is_string() ? a->get<std::string>() : a->dump();
    std::string y = b->is_string() ? b->get<std::string>() : b->dump();
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

// Arrays that grow long and are read a page at a time live in their own table, one row per item
// under an index on (collection, record, position): a page of a conversation's messages is read
// without the rest. The record's own JSON keeps an empty array in the field's place, so its key
// order is unchanged; reads that need the whole record fill it back in.
const char* itemField(const std::string& collection) { return collection == "conversations" ? "messages" : nullptr; }

// Keeps records as JSON text beside the columns needed to find them, with tokens in a table of
// their own. Reads filter by scope, where an empty brand or owner means no limit. Writes that
// touch both records and record_items run under a savepoint, so a record and its items do not
// drift apart.
class SqliteStore final : public Store {
public:
    // Both counts only grow, and every write or copy back grows one of them: their sum never recurs.
    std::optional<unsigned long long> writeGeneration() const override
    {
        // SQLite counts the rows changed since this connection opened, so generations can be
        // compared only while the same store stays open.
        return static_cast<unsigned long long>(sqlite3_total_changes64(_db)) + _restores;
    }

    // Runs the callback as one unit: its changes are all kept, or all undone when it throws. The
    // savepoints that insert and patch open nest inside this one.
    void inOneWrite(const std::function<void()>& writes) override
    {
        exec("SAVEPOINT one_write");
        try {
            writes();
        } catch (...) {
            try {
                // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after
                // it closes it.
                exec("ROLLBACK TO one_write");
                exec("RELEASE one_write");
            } catch (...) {
            }
            // Rethrows the callback's own exception; a failure of the rollback was swallowed above
            // so as not to replace it.
            throw;
        }
        exec("RELEASE one_write");
    }

    SqliteStore(const std::string& dbPath, std::string seedDir) : _seedDir(std::move(seedDir))
    {
        if (sqlite3_open(dbPath.c_str(), &_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + dbPath + ": " + sqlite3_errmsg(_db));
        // With a write-ahead log and NORMAL syncing, a power cut can lose the latest commits but
        // does not corrupt the database.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        // seq gives insertion order and, with AUTOINCREMENT, is never reused. An id is unique in
        // its collection across all brands and owners, so a lookup by id finds at most one row and
        // checks the scope afterwards.
        exec("CREATE TABLE IF NOT EXISTS records(seq INTEGER PRIMARY KEY AUTOINCREMENT, collection TEXT NOT NULL,"
             " id TEXT NOT NULL, brand TEXT NOT NULL DEFAULT '', owner TEXT NOT NULL DEFAULT '', data TEXT NOT NULL,"
             " UNIQUE(collection, id))");
        exec("CREATE INDEX IF NOT EXISTS records_scope ON records(collection, brand, owner)");
        // Without a rowid the rows lie in key order, so the items of one record are neighbours,
        // sorted by position. Nothing ties them to their record in the schema: code that deletes a
        // record must delete them too.
        exec("CREATE TABLE IF NOT EXISTS record_items(collection TEXT NOT NULL, record_id TEXT NOT NULL,"
             " position INTEGER NOT NULL, data TEXT NOT NULL, PRIMARY KEY(collection, record_id, position)) WITHOUT ROWID");
        // Tokens are kept as SHA-256 digests: the database never holds a usable token.
        exec("CREATE TABLE IF NOT EXISTS tokens(digest TEXT PRIMARY KEY, user_id TEXT NOT NULL, brand TEXT NOT NULL,"
             " kind TEXT NOT NULL, expires_at INTEGER NOT NULL, session TEXT NOT NULL DEFAULT '')");
        // A data folder written before tokens named their session: its tokens keep working, each
        // a session of its own.
        if (!hasColumn("tokens", "session")) exec("ALTER TABLE tokens ADD COLUMN session TEXT NOT NULL DEFAULT ''");
    }

    bool hasColumn(const char* table, const char* column)
    {
        Statement s(_db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
        s.bind(1, std::string(table)).bind(2, std::string(column));
        return s.step();
    }
    ~SqliteStore() override
    {
        // Closing a null handle does nothing, so it does not matter whether the copy was ever
        // made.
        sqlite3_close(_pristine);
        sqlite3_close(_db);
    }

    // The mark is written in the same transaction as the seed, so a load that failed halfway
    // leaves no mark and the next start loads again.
    bool seeded()
    {
        Statement s(_db, "SELECT value FROM meta WHERE key = 'seeded'");
        return s.step();
    }

    // Goes by the mark, not by the number of records: a seeded store whose records were all
    // deleted stays empty.
    void seedIfEmpty()
    {
        if (!seeded()) reseed();
    }

    void reseed() override
    {
        // The suites reset before nearly every case; reading and writing the seed again took about
        // 0.6 s of CPU each time, most of a suite's. The state a reseed gives on one day is copied
        // once (SQLite's backup, into memory) and copied back for the next reseed of that day: the
        // same records, issued tokens gone. Seed dates move by the day, so another day seeds again.
        for (ResetHook reset : resetHooks()) reset();
        // The day is read once, so the state and the day noted for it agree even when midnight
        // passes during the load.
        const int day = seedDayShift();
        if (_pristine && _pristineDay == day) {
            // The copy replaces the whole database, so records, item rows and tokens written since
            // are gone without any DELETE.
            copyDatabase(_pristine, _db);
            ++_restores;  // a copy back is no change SQLite counts
            // The copied mark holds the time of the first load, so it is set to the time of this
            // one.
            Statement s(_db, "UPDATE meta SET value = ? WHERE key = 'seeded'");
            s.bind(1, nowIso()).step();
            return;
        }
        // Deleting the old content and loading the new is one transaction: when the load throws,
        // the previous content is still there.
        exec("BEGIN");
        try {
            exec("DELETE FROM records");
            exec("DELETE FROM record_items");
            exec("DELETE FROM tokens");
            exec("DELETE FROM meta");
            loadSeed();
            Statement s(_db, "INSERT INTO meta(key, value) VALUES('seeded', ?)");
            s.bind(1, nowIso()).step();
            exec("COMMIT");
        } catch (...) {
            exec("ROLLBACK");
            throw;
        }
        // A failed open may still hand back a handle that has to be closed. The reseed itself has
        // succeeded by then; without a copy the next one simply loads the files again.
        if (!_pristine && sqlite3_open(":memory:", &_pristine) != SQLITE_OK) {
            sqlite3_close(_pristine);
            _pristine = nullptr;
            return;
        }
        // Taken after COMMIT, so it holds the finished seed with its mark and no tokens. On a
        // later day it overwrites the copy of the earlier one.
        copyDatabase(_db, _pristine);
        _pristineDay = day;
    }

    std::vector<std::pair<long long, Json>> rows(const std::string& collection, const Scope& scope)
    {
        // Four fixed statements: which scope fields constrain the query decides the text, never the request.
        static const char* sql[4] = {
            "SELECT seq, data FROM records WHERE collection = ?1 ORDER BY seq",
            "SELECT seq, data FROM records WHERE collection = ?1 AND brand = ?2 ORDER BY seq",
            "SELECT seq, data FROM records WHERE collection = ?1 AND owner = ?3 ORDER BY seq",
            "SELECT seq, data FROM records WHERE collection = ?1 AND brand = ?2 AND owner = ?3 ORDER BY seq"};
        // Brand adds 1 and owner adds 2: neither picks statement 0, brand alone 1, owner alone 2
        // and both 3.
        int which = (scope.brand.empty() ? 0 : 1) + (scope.owner.empty() ? 0 : 2);
        Statement s(_db, sql[which]);
        s.bind(1, collection);
        // The parameters are numbered, so ?3 is the owner even in the statement that has no ?2.
        if (!scope.brand.empty()) s.bind(2, scope.brand);
        if (!scope.owner.empty()) s.bind(3, scope.owner);
        std::vector<std::pair<long long, Json>> out;
        while (s.step()) out.emplace_back(s.integer(0), readRecord(s.text(1)));
        for (auto& row : out) attachItems(collection, row.second);
        return out;
    }

    // One index per field, shared by the collections that declare it: the collection leads it, so
    // a lookup reads the records of one collection whose field holds the value, and no more.
    void indexField(const std::string& /*collection*/, const std::string& field) override
    {
        if (!isPlainName(field)) throw std::invalid_argument("an indexed field is a plain name: " + field);
        // The expression must stay the same as the one in allWhere's statement, because SQLite
        // uses an index on an expression only when the query holds that expression.
        const std::string sql = "CREATE INDEX IF NOT EXISTS records_by_" + field +
                                " ON records(collection, json_extract(data, '$." + field + "'))";
        exec(sql.c_str());
    }

    // Finds records by one top-level field through the index of indexField; without such an index
    // the result is the same, only slower.
    std::vector<Json> allWhere(const std::string& collection, const Scope& scope, const std::string& field,
                               const std::string& value) override
    {
        // A dotted path is not a plain name and takes the base class's way, which reads all
        // records in scope.
        if (!isPlainName(field)) return Store::allWhere(collection, scope, field, value);
        // The field's name is checked above and never comes from a request; the values are bound.
        std::string sql = "SELECT data, brand, owner FROM records WHERE collection = ?1 AND json_extract(data, '$." + field +
                          "') = ?2 ORDER BY seq";
        Statement s(_db, sql.c_str());
        s.bind(1, collection).bind(2, value);
        std::vector<Json> out;
        while (s.step()) {
            // Scope is checked on the row's columns before its JSON is parsed, so records of other
            // brands or owners cost no parsing.
            if (!scope.brand.empty() && s.text(1) != scope.brand) continue;
            if (!scope.owner.empty() && s.text(2) != scope.owner) continue;
            Json record = readRecord(s.text(0));
            // json_extract reads a text field as it is; a number or a literal could also compare equal.
            if (text(record, field.c_str()) != value) continue;
            attachItems(collection, record);
            out.push_back(std::move(record));
        }
        return out;
    }

    // A search reads only the records whose stored text holds the needle: SQLite looks into each
    // record's text in place, and only the candidates are parsed (a search of 10,000 contacts
    // parsed all 10,000 of them twice before).
    std::vector<Json> allContaining(const std::string& collection, const Scope& scope, const std::vector<std::string>& fields,
                                    const std::string& needle) override
    {
        // The stored text is JSON, where a quote, a backslash or a control character stands
        // escaped: such a needle reads every record instead.
        const bool plainNeedle = std::none_of(
            needle.begin(), needle.end(), [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
        // An empty needle or a field name that is not plain also takes the full read; the caller
        // filters the result in either case.
        if (needle.empty() || !plainNeedle || fields.empty() || !std::all_of(fields.begin(), fields.end(), isPlainName))
            return Store::allContaining(collection, scope, fields, needle);
        // The statement's text is fixed but for which scope fields constrain it; the scope and the
        // needle are bound.
        std::string sql = "SELECT data FROM records WHERE collection = ?1";
        if (!scope.brand.empty()) sql += " AND brand = ?2";
        if (!scope.owner.empty()) sql += " AND owner = ?3";
        // One scan of each record's stored text, with no JSON read: a needle that only a key or
        // another field holds makes a candidate the caller then drops.
        sql += " AND instr(lower(data), ?4) > 0 ORDER BY seq";
        Statement s(_db, sql.c_str());
        s.bind(1, collection);
        if (!scope.brand.empty()) s.bind(2, scope.brand);
        if (!scope.owner.empty()) s.bind(3, scope.owner);
        // The needle has to arrive in lower case: the stored text is lowered for the comparison
        // and the needle is bound as given.
        s.bind(4, needle);
        std::vector<Json> out;
        while (s.step()) out.push_back(readRecord(s.text(0)));
        for (auto& record : out) attachItems(collection, record);
        return out;
    }

    // The rows come in the order SQLite finds them, not in the order of ids, and an id that is
    // missing or out of scope is left out without an error.
    std::vector<Json> getMany(const std::string& collection, const Scope& scope, const std::vector<std::string>& ids) override
    {
        std::vector<Json> out;
        byIds("data", collection, scope, ids, [&](const Statement& s) {
            Json record = readRecord(s.text(0));
            attachItems(collection, record);
            out.push_back(std::move(record));
        });
        return out;
    }

    // Reads only the id column, so no record is parsed to learn whether it exists.
    std::set<std::string> existing(const std::string& collection, const Scope& scope,
                                   const std::vector<std::string>& ids) override
    {
        std::set<std::string> out;
        byIds("id", collection, scope, ids, [&](const Statement& s) { out.insert(s.text(0)); });
        return out;
    }

    // Runs `row` on each record of `ids` in scope, with `column` ("data" or "id") first in the row;
    // the ids go a batch at a time, each bound.
    void byIds(const char* column, const std::string& collection, const Scope& scope, const std::vector<std::string>& ids,
               const std::function<void(const Statement&)>& row)
    {
        constexpr size_t kBatch = 256;
        // 600 ids go as statements of 256, 256 and 88. Each statement has as many placeholders as
        // its batch has ids, which keeps the parameter count bounded.
        for (size_t first = 0; first < ids.size(); first += kBatch) {
            const size_t n = std::min(kBatch, ids.size() - first);
            std::string sql = std::string("SELECT ") + column + ", brand, owner FROM records WHERE collection = ? AND id IN (?";
            for (size_t i = 1; i < n; ++i) sql += ",?";
            sql += ")";
            Statement s(_db, sql.c_str());
            s.bind(1, collection);
            // Parameter 1 is the collection, so the ids start at 2.
            for (size_t i = 0; i < n; ++i) s.bind(int(i + 2), ids[first + i]);
            while (s.step()) {
                if (!scope.brand.empty() && s.text(1) != scope.brand) continue;
                if (!scope.owner.empty() && s.text(2) != scope.owner) continue;
                row(s);
            }
        }
    }

    // Reads all records in scope, keeps those that pass the filters and the search, sorts them and
    // cuts out one page. The cost grows with the collection, not with the size of the page.
    Page list(const std::string& collection, const Scope& scope, const ListQuery& query) override
    {
        auto all = rows(collection, scope);
        std::string needle = lower(query.search);
        std::vector<std::pair<long long, Json>> hits;
        for (auto& row : all) {
            const Json& r = row.second;
            // All the equals conditions must hold, and so must all the anyOf ones, each of which
            // accepts any value from its list. A record without the field fails the condition.
            bool ok = std::all_of(query.equals.begin(), query.equals.end(), [&](const auto& kv) {
                auto text = fieldText(r, kv.first);
                return text && *text == kv.second;
            });
            ok = ok && std::all_of(query.anyOf.begin(), query.anyOf.end(), [&](const auto& kv) {
                     auto text = fieldText(r, kv.first);
                     return text && std::find(kv.second.begin(), kv.second.end(), *text) != kv.second.end();
                 });
            if (ok && !needle.empty()) {
                ok = false;
                if (query.searchFields.empty()) {
                    // With no fields named, only top-level strings are searched; a named field may
                    // also be an array, and textMatches then looks into it.
                    for (auto it = r.begin(); it != r.end() && !ok; ++it)
                        ok = it.value().is_string() && textMatches(it.value(), needle);
                } else {
                    for (const auto& f : query.searchFields)
                        if (r.contains(f) && textMatches(r[f], needle)) {
                            ok = true;
                            break;
                        }
                }
            }
            if (ok) hits.push_back(std::move(row));
        }
        const std::string& sf = query.sortField;
        // A time sorts by the instant it names (as compareTimeTexts orders them), each record's
        // read once: records without the field or with an empty text first, then times, then any
        // other value.
        std::vector<std::optional<long long>> moments(hits.size());
        // Ranks keep unlike values apart: 0 for an absent field or empty text, 1 for a time, 2 for
        // anything else. With no sort field all ranks stay 0 and insertion order alone decides.
        std::vector<int> ranks(hits.size(), 0);
        for (size_t i = 0; i < hits.size() && !sf.empty(); ++i) {
            const auto f = hits[i].second.find(sf);
            if (f == hits[i].second.end() || (f->is_string() && f->get_ref<const std::string&>().empty())) continue;
            if (f->is_string()) moments[i] = parseInstantMs(f->get_ref<const std::string&>());
            ranks[i] = moments[i] ? 1 : 2;
        }
        // The sort moves indexes rather than records, so moments and ranks stay lined up with
        // hits.
        std::vector<size_t> order(hits.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
            const auto& x = hits[i];
            const auto& y = hits[j];
            int c = 0;
            // Different ranks settle the order before any value is looked at; a time is compared
            // only with another time.
            if (ranks[i] != ranks[j]) {
                c = ranks[i] < ranks[j] ? -1 : 1;
            } else if (moments[i] && moments[j]) {
                c = *moments[i] < *moments[j] ? -1 : (*moments[i] > *moments[j] ? 1 : 0);
            } else if (!sf.empty()) {
                // Within rank 0 an absent field comes before an empty text; within rank 2 numbers
                // and other texts are ordered by compareValues.
                const Json* a = x.second.contains(sf) ? &x.second[sf] : nullptr;
                const Json* b = y.second.contains(sf) ? &y.second[sf] : nullptr;
                c = compareValues(a, b);
            }
            // seq breaks ties, so two different records never compare equal and the pages of one
            // sort do not overlap while the data stays the same.
            if (c == 0) c = x.first < y.first ? -1 : (x.first > y.first ? 1 : 0);
            // Descending reverses the tie-break as well: of two equal values, the one inserted
            // later comes first.
            return query.descending ? c > 0 : c < 0;
        });
        std::vector<Json> records;
        records.reserve(hits.size());
        // order holds each index once, so each record is moved out exactly once.
        for (size_t i : order) records.push_back(std::move(hits[i].second));
        Page page = Page::slice(std::move(records), query.page, query.limit);
        // Password fields are removed only here, after sorting and from the chosen page alone;
        // all, get and findOne return records with them still in place.
        for (auto& item : page.items) item = publicRecord(std::move(item));
        return page;
    }

    std::vector<Json> all(const std::string& collection, const Scope& scope) override
    {
        std::vector<Json> out;
        for (auto& row : rows(collection, scope)) out.push_back(std::move(row.second));
        return out;
    }

    // The record as stored: its kept-apart array is left empty unless `attach`.
    std::optional<Json> rawGet(const std::string& collection, const Scope& scope, const std::string& id, bool attach = true)
    {
        Statement s(_db, "SELECT data, brand, owner FROM records WHERE collection = ? AND id = ?");
        s.bind(1, collection).bind(2, id);
        if (!s.step()) return std::nullopt;
        // An id outside the scope looks the same to the caller as one that does not exist.
        if (!scope.brand.empty() && s.text(1) != scope.brand) return std::nullopt;
        if (!scope.owner.empty() && s.text(2) != scope.owner) return std::nullopt;
        Json record = readRecord(s.text(0));
        if (attach) attachItems(collection, record);
        return record;
    }

    // Returns the record with only a window of one array in it, and sets total to the full length.
    // For a kept-apart array only the rows of the window are read. When no record is found, total
    // is left untouched.
    std::optional<Json> getSlice(const std::string& collection, const Scope& scope, const std::string& id,
                                 const std::string& field, const ItemWindow& window, long long& total) override
    {
        const char* apart = itemField(collection);
        // Read without its items, so that the test below can tell an empty placeholder from an
        // array stored inline.
        auto record = rawGet(collection, scope, id, false);
        if (!record) return std::nullopt;
        // A record written before its array was kept apart still holds it inline.
        if (!apart || field != apart || !record->is_object() || !record->contains(field) || !(*record)[field].is_array() ||
            !(*record)[field].empty()) {
            attachItems(collection, *record);
            return Store::sliceInline(std::move(*record), field, window, total);
        }
        Statement count(_db, "SELECT count(*) FROM record_items WHERE collection = ? AND record_id = ?");
        count.bind(1, collection).bind(2, id);
        total = count.step() ? count.integer(0) : 0;
        // The window is asked for after the count because it may depend on the total, as a last
        // page does.
        auto [first, last] = window(total);
        // The start is clamped into 0..total and the end into start..total: with 120 items a
        // window of 100 to 150 becomes 100 to 120, and one that ends before it starts becomes
        // empty.
        first = std::clamp(first, 0LL, total);
        last = std::clamp(last, first, total);
        Statement items(_db,
                        "SELECT data FROM record_items WHERE collection = ? AND record_id = ? AND position >= ? AND position < ?"
                        " ORDER BY position");
        // Positions run from 0 without gaps, as writeItems leaves them, so a range of positions is
        // also a range of items.
        items.bind(1, collection).bind(2, id).bind(3, first).bind(4, last);
        Json& slice = (*record)[field];
        while (items.step()) slice.push_back(parseJson(items.text(0), kMaxStoredNesting, nullptr, kMaxStoredKeys));
        return record;
    }

    std::optional<Json> get(const std::string& collection, const Scope& scope, const std::string& id) override
    {
        return rawGet(collection, scope, id);
    }

    std::optional<Json> findOne(const std::string& collection, const Scope& scope, const std::string& field,
                                const std::string& value) override
    {
        // Rows come in insertion order, so the oldest match is the one returned. The path may be
        // dotted, as in list's filters.
        for (auto& row : rows(collection, scope)) {
            auto text = fieldText(row.second, field);
            if (text && *text == value) return std::move(row.second);
        }
        return std::nullopt;
    }

    Json insert(const std::string& collection, const Scope& scope, Json record) override
    {
        // Throws before anything is written: the steps below set fields by name, which needs an
        // object.
        if (!record.is_object()) throw std::invalid_argument("a record is a JSON object");
        // A missing, empty or non-text id is replaced by a new one; an id the caller gives is
        // kept, and if the collection already holds it the insert throws.
        if (!record.contains("id") || !record["id"].is_string() || record["id"].get<std::string>().empty())
            record["id"] = newId();
        std::string now = nowIso();
        if (!record.contains("createdAt")) record["createdAt"] = now;
        // A record given with a createdAt of its own, as seed records may be, takes that as its
        // updatedAt too.
        if (!record.contains("updatedAt")) record["updatedAt"] = record["createdAt"];
        const std::string id = record["id"].get<std::string>();
        // Opened before the first write, so a failure while writing the items also takes back the
        // record's row.
        Savepoint savepoint(*this);
        std::optional<Json> items = detachItems(collection, record);
        Statement s(_db, "INSERT INTO records(collection, id, brand, owner, data) VALUES(?, ?, ?, ?, ?)");
        // The scope goes into the brand and owner columns, not into the JSON. dump keeps non-ASCII
        // letters as they are, so a text search can find them, and replaces invalid UTF-8 instead
        // of throwing.
        s.bind(1, collection)
            .bind(2, id)
            .bind(3, scope.brand)
            .bind(4, scope.owner)
            .bind(5, record.dump(-1, ' ', false, Json::error_handler_t::replace));
        s.step();
        // The items are put back after writing, so the caller gets the whole record and not the
        // emptied one that was stored.
        if (items) {
            writeItems(collection, id, *items);
            record[itemField(collection)] = std::move(*items);
        }
        savepoint.commit();
        return record;
    }

    // Applies a JSON merge patch: a null in the changes removes the field, objects merge key by
    // key and arrays are replaced whole. Returns the full new record, or nullopt when none is in
    // scope.
    std::optional<Json> patch(const std::string& collection, const Scope& scope, const std::string& id,
                              const Json& changes) override
    {
        auto current = rawGet(collection, scope, id, false);
        if (!current) return std::nullopt;
        // Kept apart already (or empty): the rows stay as they are unless the patch names the array.
        const char* apart = itemField(collection);
        // Must be worked out before attachItems fills the array, since an empty array in the
        // stored JSON is the sign that the items live in their own table.
        const bool wasApart = apart && current->is_object() && current->contains(apart) && (*current)[apart].is_array() &&
                              (*current)[apart].empty();
        attachItems(collection, *current);
        Savepoint savepoint(*this);
        Json merged = *current;
        Json delta = changes;
        if (delta.is_object()) {
            // The id and the creation time cannot be patched: they are dropped from the changes
            // here and set again from the stored record after the merge.
            delta.erase("id");
            delta.erase("createdAt");
        }
        merged.merge_patch(delta);
        merged["id"] = (*current)["id"];
        if (current->contains("createdAt")) merged["createdAt"] = (*current)["createdAt"];
        merged["updatedAt"] = nowIso();
        std::optional<Json> items = detachItems(collection, merged);
        // The scope needs no place in this statement: rawGet has already found the record inside
        // it.
        Statement s(_db, "UPDATE records SET data = ? WHERE collection = ? AND id = ?");
        s.bind(1, merged.dump(-1, ' ', false, Json::error_handler_t::replace)).bind(2, collection).bind(3, id);
        s.step();
        // Item rows are written when the patch names the array, or when the record still held it
        // inline, which moves it to its own table. If the patch removed the array or made it
        // something else, items is empty and the old rows are cleared. Renaming a conversation
        // touches none of its message rows.
        if (apart && (!wasApart || (delta.is_object() && delta.contains(apart))))
            writeItems(collection, id, items ? *items : Json::array());
        if (items) merged[apart] = std::move(*items);
        savepoint.commit();
        return merged;
    }

    bool remove(const std::string& collection, const Scope& scope, const std::string& id) override
    {
        // Checks the scope, which the DELETE statements below leave out.
        if (!rawGet(collection, scope, id, false)) return false;
        Statement s(_db, "DELETE FROM records WHERE collection = ? AND id = ?");
        s.bind(1, collection).bind(2, id);
        s.step();
        // Read before the next statement runs, because sqlite3_changes reports on the latest one
        // and would then count item rows.
        const bool removed = sqlite3_changes(_db) > 0;
        Statement items(_db, "DELETE FROM record_items WHERE collection = ? AND record_id = ?");
        items.bind(1, collection).bind(2, id).step();
        return removed;
    }

    int removeWhere(const std::string& collection, const Scope& scope, const std::string& field,
                    const std::string& value) override
    {
        int n = 0;
        // The matches come from a list read in full beforehand, so deleting while going through it
        // disturbs no open query.
        for (auto& row : rows(collection, scope)) {
            auto text = fieldText(row.second, field);
            if (text && *text == value && row.second.contains("id") && row.second["id"].is_string())
                n += remove(collection, scope, row.second["id"].get<std::string>()) ? 1 : 0;
        }
        return n;
    }

    // Static, so that sha256Hex can use it without an open store.
    static std::string digest(const std::string& token)
    {
        Sha256 s;
        s.update(token.data(), token.size());
        auto d = s.finish();
        return hexOf(d.data(), d.size());
    }

    // Returns the token itself, which only the caller then has: the table gets its digest. Tokens
    // issued with the same session name belong together for revokeOtherSessionsOf.
    std::string issueToken(const std::string& userId, const std::string& brand, const std::string& kind, int ttlSeconds,
                           const std::string& session) override
    {
        std::string token = randomToken(32);
        Statement s(_db, "INSERT INTO tokens(digest, user_id, brand, kind, expires_at, session) VALUES(?, ?, ?, ?, ?, ?)");
        s.bind(1, digest(token)).bind(2, userId).bind(3, brand).bind(4, kind).bind(5, nowSeconds() + ttlSeconds);
        // A token issued without a session gets a random one, so it never counts as part of
        // another token's session.
        s.bind(6, session.empty() ? randomToken(16) : session);
        s.step();
        return token;
    }

    // Unknown, revoked and expired tokens all give nullopt, so the caller cannot tell them apart.
    std::optional<TokenInfo> lookupToken(const std::string& token) override
    {
        if (token.empty()) return std::nullopt;
        Statement s(_db, "SELECT user_id, brand, kind, expires_at, session FROM tokens WHERE digest = ?");
        s.bind(1, digest(token));
        if (!s.step()) return std::nullopt;
        TokenInfo info{token, s.text(0), s.text(1), s.text(2), s.integer(3), s.text(4)};
        // A token is refused from the second its expiry names; its row stays in the table.
        if (info.expiresAt <= nowSeconds()) return std::nullopt;
        return info;
    }

    void revokeToken(const std::string& token) override
    {
        Statement s(_db, "DELETE FROM tokens WHERE digest = ?");
        s.bind(1, digest(token)).step();
    }

    void revokeTokensOf(const std::string& brand, const std::string& userId) override
    {
        Statement s(_db, "DELETE FROM tokens WHERE brand = ? AND user_id = ?");
        s.bind(1, brand).bind(2, userId).step();
    }

    void revokeOtherSessionsOf(const std::string& brand, const std::string& userId, const std::string& keptToken) override
    {
        // A token from before sessions were named has none: only that token itself is kept.
        const auto kept = lookupToken(keptToken);
        Statement s(_db,
                    "DELETE FROM tokens WHERE brand = ?1 AND user_id = ?2 AND digest <> ?3 AND (session = '' OR session <> ?4)");
        s.bind(1, brand).bind(2, userId).bind(3, digest(keptToken)).bind(4, kept ? kept->session : std::string());
        s.step();
    }

    // Returns the user without password fields, or nullopt, which does not say whether the account
    // or the password was wrong.
    std::optional<Json> verifyPassword(const std::string& brand, const std::string& email, const std::string& password) override
    {
        for (auto& row : rows("users", Scope{brand, {}})) {
            Json& user = row.second;
            if (!user.contains("email") || !user["email"].is_string()) continue;
            // Addresses are compared without regard to case, and the first match within the brand
            // decides.
            if (lower(user["email"].get<std::string>()) != lower(email)) continue;
            // break rather than return, so that an account without a password reaches the same
            // work as an unknown address.
            if (!user.contains("passwordSalt") || !user.contains("passwordHash")) break;
            std::string hash = pbkdf2(password, user["passwordSalt"].get<std::string>(), kPasswordIterations);
            // A wrong password may return at once, because its key stretching has just been done.
            if (!constantTimeEquals(hash, user["passwordHash"].get<std::string>())) return std::nullopt;
            return publicRecord(std::move(user));
        }
        // No password to check (no such account, or one without a password of its own): the same
        // key stretching all the same, so how long a sign-in takes does not tell which addresses
        // have accounts.
        static const std::string kNoAccountSalt = "00000000000000000000000000000000";
        [[maybe_unused]] static volatile bool kept = false;  // the work must not be optimised away
        // Storing the result in a volatile makes it observable, so the computation above has to
        // take place.
        kept = constantTimeEquals(pbkdf2(password, kNoAccountSalt, kPasswordIterations), std::string(64, '0'));
        return std::nullopt;
    }

    // Sets a new salt and hash on the given object, so two users with the same password get
    // different hashes. It writes only into the JSON; saving it is left to the caller.
    static void hashInto(Json& user, const std::string& password)
    {
        std::string salt = randomToken(16);
        user["passwordSalt"] = salt;
        user["passwordHash"] = pbkdf2(password, salt, kPasswordIterations);
    }

    // Seed passwords are hashed once per process and per account: a reseed (each test's reset)
    // reuses the account's salt and hash instead of paying the key stretching again.
    void hashSeedPassword(Json& user, const std::string& password)
    {
        std::string key = user.value("id", std::string()) + '\n' + password;
        auto it = _seedHashes.find(key);
        if (it == _seedHashes.end()) {
            Json hashed = Json::object();
            hashInto(hashed, password);
            it = _seedHashes.emplace(key, std::move(hashed)).first;
        }
        user["passwordSalt"] = it->second["passwordSalt"];
        user["passwordHash"] = it->second["passwordHash"];
    }

    void setPassword(const std::string& brand, const std::string& userId, const std::string& password) override
    {
        Json changes = Json::object();
        hashInto(changes, password);
        // Going through patch keeps the user's other fields and moves updatedAt. An unknown user
        // changes nothing, and that is not reported.
        patch("users", Scope{brand, {}}, userId, changes);
    }

    // Gives, for each field, the JSON type names seen in the seed. The map is filled by loadSeed,
    // so it is empty until this process has loaded the seed.
    std::map<std::string, std::set<std::string>> seedTypes(const std::string& collection) override
    {
        auto it = _seedTypes.find(collection);
        return it == _seedTypes.end() ? std::map<std::string, std::set<std::string>>() : it->second;
    }

    // Inserts the records of each JSON file in the seed folder, then lets the generators add
    // theirs. It opens no transaction itself; reseed holds one around it.
    void loadSeed()
    {
        _seedTypes.clear();
        // Without a seed folder the generators do not run either, and the store is left without
        // records.
        if (_seedDir.empty() || !fs::is_directory(_seedDir)) {
            std::cerr << "[local_service] no seed folder at " << _seedDir << "\n";
            return;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(_seedDir))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory order is unspecified. Sorting fixes the order of insertion, and with it the
        // seq values that lists fall back on.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            Json doc = parseJson(readFile(file), kMaxStoredNesting, nullptr, kMaxStoredKeys);
            // A file that does not parse is reported and skipped; the other files still load.
            if (doc.is_discarded()) {
                std::cerr << "[local_service] seed file " << file.filename().string() << " is not valid JSON\n";
                continue;
            }
            // users.json fills "users" unless the file is an object that names its own collection.
            // An object without a records array adds nothing.
            std::string collection = file.stem().string();
            Json records = Json::array();
            if (doc.is_array()) {
                records = doc;
            } else if (doc.is_object()) {
                if (doc.contains("collection") && doc["collection"].is_string()) collection = doc["collection"];
                if (doc.contains("records") && doc["records"].is_array()) records = doc["records"];
            }
            for (Json record : records) {
                if (!record.is_object()) continue;
                Scope scope;
                // _brand and _owner carry the scope inside the seed file; they become columns and
                // are taken out of the record.
                if (record.contains("_brand") && record["_brand"].is_string()) scope.brand = record["_brand"];
                if (record.contains("_owner") && record["_owner"].is_string()) scope.owner = record["_owner"];
                record.erase("_brand");
                record.erase("_owner");
                // A seed password is a setting: only its salted hash is stored.
                if (record.contains("password")) {
                    if (record["password"].is_string()) hashSeedPassword(record, record["password"].get<std::string>());
                    record.erase("password");
                }
                // Written as on one fixed day: moved to the service's today, so the demo stays current.
                shiftSeedDates(record);
                // Types are noted after the password and the dates are handled, so they describe
                // the fields as stored. A null says nothing about a field's type and is left out.
                for (const auto& [key, value] : record.items())
                    if (!value.is_null()) _seedTypes[collection][key].insert(value.type_name());
                insert(collection, scope, std::move(record));
            }
        }
        // The generators come last, so they can read the records the files have just put in.
        for (SeedGenerator generate : seedGenerators()) generate(*this);
    }

private:
    // Nested writes (a reseed's transaction, a record and its item rows) commit or roll back together.
    class Savepoint {
    public:
        // On its own this savepoint acts as a transaction; inside an open one it only marks a
        // point to return to, and the outer commit still decides.
        explicit Savepoint(SqliteStore& store) : _store(store) { _store.exec("SAVEPOINT record_write"); }
        ~Savepoint()
        {
            if (_done) return;
            // The destructor often runs while another exception is passing, where a second one
            // would end the program.
            try {
                _store.exec("ROLLBACK TO record_write");
                _store.exec("RELEASE record_write");
            } catch (...) {
            }
        }
        void commit()
        {
            _store.exec("RELEASE record_write");
            // Set only after the release has worked, so a commit that throws is still rolled back
            // by the destructor.
            _done = true;
        }

    private:
        SqliteStore& _store;
        bool _done = false;
    };

    // Moves the kept-apart array out of the record, leaving an empty one in its place.
    static std::optional<Json> detachItems(const std::string& collection, Json& record)
    {
        const char* field = itemField(collection);
        // nullopt means that nothing was kept apart, which differs from an empty array: the caller
        // then writes the field as it stands.
        if (!field || !record.is_object() || !record.contains(field) || !record[field].is_array()) return std::nullopt;
        Json items = std::move(record[field]);
        record[field] = Json::array();
        return items;
    }

    void attachItems(const std::string& collection, Json& record)
    {
        const char* field = itemField(collection);
        // An array that already has entries was stored inline and is left alone; filling it from
        // the table as well would mix two sources.
        if (!field || !record.is_object() || !record.contains(field) || !record[field].is_array() || !record[field].empty() ||
            !record.contains("id") || !record["id"].is_string())
            return;
        Statement s(_db, "SELECT data FROM record_items WHERE collection = ? AND record_id = ? ORDER BY position");
        s.bind(1, collection).bind(2, record["id"].get<std::string>());
        Json& items = record[field];
        while (s.step()) items.push_back(parseJson(s.text(0), kMaxStoredNesting, nullptr, kMaxStoredKeys));
    }

    // Replaces all of a record's items. Callers hold a savepoint, so nobody is left with the old
    // rows cleared and the new ones half written.
    void writeItems(const std::string& collection, const std::string& id, const Json& items)
    {
        Statement clear(_db, "DELETE FROM record_items WHERE collection = ? AND record_id = ?");
        clear.bind(1, collection).bind(2, id).step();
        Statement add(_db, "INSERT INTO record_items(collection, record_id, position, data) VALUES(?, ?, ?, ?)");
        // Numbering starts again from 0 on each write, which gives the gapless positions that
        // getSlice counts on.
        long long position = 0;
        for (const auto& item : items) {
            add.reset().bind(1, collection).bind(2, id).bind(3, position++);
            add.bind(4, item.dump(-1, ' ', false, Json::error_handler_t::replace)).step();
        }
    }

    // For statements without parameters or results; a failure becomes an exception carrying
    // SQLite's message.
    void exec(const char* sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string message = err ? err : "unknown error";
            // The message was allocated by SQLite, so it is copied and freed before the throw.
            sqlite3_free(err);
            throw std::runtime_error(std::string("SQLite: ") + message);
        }
    }

    // Every page of `from` copied over `to`, in one step.
    static void copyDatabase(sqlite3* from, sqlite3* to)
    {
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        // Errors in setting up a backup are recorded on the destination's handle.
        if (!backup) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(to));
        const int stepped = sqlite3_backup_step(backup, -1);
        // Finishing comes before the check so that the backup object is released on failure too.
        sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errstr(stepped));
    }

    sqlite3* _db = nullptr;
    sqlite3* _pristine = nullptr;  // the seeded state of _pristineDay
    unsigned long long _restores = 0;
    int _pristineDay = 0;
    std::string _seedDir;
    // Kept across reseeds and lost with the store object; holds the salt and hash already worked
    // out for each seed password.
    std::map<std::string, Json> _seedHashes;
    std::map<std::string, std::map<std::string, std::set<std::string>>> _seedTypes;
};

// Null before openStore and after closeStore.
std::unique_ptr<SqliteStore> g_store;

}  // namespace

// ----- public helpers -------------------------------------------------------------------------

std::string percentEncode(const std::string& s)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte: a space becomes %20, and a two-byte letter such as é becomes %C3%A9. The
    // loop variable is unsigned so that bytes above 127 give valid indexes into the digits.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

Json publicRecord(Json record)
{
    // Only top-level fields are removed; a user nested inside another record keeps them.
    if (record.is_object()) {
        record.erase("passwordHash");
        record.erase("passwordSalt");
    }
    return record;
}

// The plain way: reads everything in scope and compares. The SQLite store falls back on it for
// field names it cannot put in a statement.
std::vector<Json> Store::allWhere(const std::string& collection, const Scope& scope, const std::string& field,
                                  const std::string& value)
{
    std::vector<Json> out;
    for (auto& r : all(collection, scope))
        if (text(r, field.c_str()) == value) out.push_back(std::move(r));
    return out;
}

// Returns everything in scope without filtering, so callers must test the matches themselves; an
// override may return fewer candidates but must not lose a match.
std::vector<Json> Store::allContaining(const std::string& collection, const Scope& scope,
                                       const std::vector<std::string>& /*fields*/, const std::string& /*needle*/)
{
    return all(collection, scope);
}

// One lookup for each id, in the order given, so an id listed twice comes back twice here.
std::vector<Json> Store::getMany(const std::string& collection, const Scope& scope, const std::vector<std::string>& ids)
{
    std::vector<Json> out;
    for (const auto& id : ids)
        if (auto r = get(collection, scope, id)) out.push_back(std::move(*r));
    return out;
}

std::set<std::string> Store::existing(const std::string& collection, const Scope& scope, const std::vector<std::string>& ids)
{
    std::set<std::string> out;
    for (const auto& r : getMany(collection, scope, ids)) out.insert(text(r, "id"));
    return out;
}

long long recordsRead() { return g_recordsRead; }

std::optional<Json> Store::getSlice(const std::string& collection, const Scope& scope, const std::string& id,
                                    const std::string& field, const ItemWindow& window, long long& total)
{
    auto record = get(collection, scope, id);
    if (!record) return std::nullopt;
    return sliceInline(std::move(*record), field, window, total);
}

// Takes the array out of the record and puts back only the window's part; total gets the full
// length.
std::optional<Json> Store::sliceInline(Json record, const std::string& field, const ItemWindow& window, long long& total)
{
    // A field that is absent or not an array counts as an empty one, so an object comes back with
    // an empty array there.
    Json all = record.is_object() && record.contains(field) && record[field].is_array() ? std::move(record[field])
                                                                                        : Json::array();
    total = static_cast<long long>(all.size());
    auto [first, last] = window(total);
    // With 10 items, a window of -3 to 4 becomes 0 to 4, and 8 to 20 becomes 8 to 10.
    first = std::clamp(first, 0LL, total);
    last = std::clamp(last, first, total);
    Json slice = Json::array();
    for (long long i = first; i < last; ++i) slice.push_back(std::move(all[size_t(i)]));
    record[field] = std::move(slice);
    return record;
}

// The reference holds until closeStore or another openStore; using the store before it is open
// throws.
Store& store()
{
    if (!g_store) throw std::logic_error("the store is not open");
    return *g_store;
}

namespace {
std::string g_dataDir;
}

const std::string& dataDirectory() { return g_dataDir; }

void openStore(const std::string& dataDir, const std::string& seedDir, bool reseed)
{
    // Creates missing parent folders too, and does nothing when the folder is there; SQLite would
    // not create it.
    fs::create_directories(dataDir);
    g_dataDir = dataDir;
    // The new store is fully open before the old one, if any, is destroyed, so a failed open
    // leaves the old one in place.
    g_store = std::make_unique<SqliteStore>((fs::path(dataDir) / "local_service.sqlite3").string(), seedDir);
    if (reseed)
        g_store->reseed();
    else
        g_store->seedIfEmpty();
}

// Closes the database; references obtained from store() dangle from here on.
void closeStore() { g_store.reset(); }

std::string sha256Hex(const std::string& data) { return SqliteStore::digest(data); }

}  // namespace ls
