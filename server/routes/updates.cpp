// Self-update: the release manifest and the installer it names. The manifest is public (no token),
// as the download host serves it; the installer's digest is computed from the bytes served, so the
// two always agree unless a test scripts another manifest.
#include "internal.h"
#include "service.h"

using namespace ls;

namespace {

// Each brand's release folder names its own installer.
std::string installerName(const std::string& brand) { return brand + "-setup.exe"; }

// A stand-in installer: fixed bytes of a believable size, the same on every start.
const std::string& installerBytes()
{
    static const std::string bytes = [] {
        std::string b = "MZ";
        b.reserve(512 * 1024);
        unsigned state = 2463534242u;
        while (b.size() < 512 * 1024) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            b.push_back(char(state & 0xFF));
        }
        return b;
    }();
    return bytes;
}

// The release the manifest announces: the newest record of "update_releases", else these values.
Json currentRelease()
{
    Json release{
        {"version", "1.1.0"}, {"minSupported", "1.0.0"}, {"notes", "Faster start-up, a clearer menu and the new update flow."}};
    auto all = store().all("update_releases", Scope{});
    if (!all.empty()) {
        const Json& latest = all.front();
        for (const char* key : {"version", "minSupported", "notes"})
            if (latest.contains(key)) release[key] = latest[key];
    }
    return release;
}

}  // namespace

LS_ROUTES(updates)
{
    for (const std::string brand : {"mendara", "quorvel"})
        routes.add(Role::api, "GET", "/" + brand + "/latest.json", [brand](Request& req, Response& res) {
            const std::string host = req.header("Host").empty() ? "127.0.0.1" : req.header("Host");
            Json manifest = currentRelease();
            manifest["platforms"] = {{"windows-x64",
                                      {{"url", "http://" + host + "/downloads/" + installerName(brand)},
                                       {"sha256", sha256Hex(installerBytes())},
                                       {"size", installerBytes().size()}}}};
            res.json(200, manifest);
        });

    routes.add(Role::api, "GET", "/downloads/:file", [](Request& req, Response& res) {
        const std::string file = req.param("file");
        if (file != installerName("mendara") && file != installerName("quorvel")) return res.error(404, "No such file");
        res.text(200, installerBytes(), "application/octet-stream");
    });
}
