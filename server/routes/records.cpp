// Single records of the app's own domains that answers link to, owner-scoped and served from the
// seed, so a link card in a transcript can fetch the record's live title and status. Team members
// are in identity.cpp.
#include "service.h"

#include <array>
#include <fstream>
#include <sstream>

using namespace ls;

namespace {
// The record kinds whose domain is not built yet, and only these: they are read here, one record
// at a time (the lists belong to their own pages). A domain that lands takes its line out of this
// list: the route table refuses a second "GET /tasks/:id" at start-up, naming this file's domain
// and the new one, so a generic reader never shadows a real domain.
struct GenericKind {
    const char* pattern;
    const char* collection;
};
// clang-format off
constexpr std::array<GenericKind, 0> kGenericKinds{};
// clang-format on
}  // namespace

LS_ROUTES(records)
{
    for (const auto& kind : kGenericKinds) {
        const std::string name = kind.collection;
        routes
            .add(Role::api, "GET", kind.pattern,
                 [name](Request& req, Response& res) {
                     const auto record = store().get(name, callerScope(req), req.param("id"));
                     if (!record) return res.error(404, "Record not found", "not_found");
                     res.success(publicRecord(*record));
                 })
            .auth();
    }

    // The pictures the demo conversation and the seeded social posts link to, the posts' short
    // video and the rota a broadcast request attaches, from a fixed list (no name from a request
    // reaches the file system). A broadcast's litter-pick pictures are two of the posts' own.
    routes.add(Role::api, "GET", "/demo-media/:name", [](Request& req, Response& res) {
        struct File {
            const char* file;
            const char* type;
        };
        static const std::map<std::string, File> files = {{"rally.png", {"rally.png", "image/png"}},
                                                          {"post-1.jpg", {"post-1.jpg", "image/jpeg"}},
                                                          {"post-2.jpg", {"post-2.jpg", "image/jpeg"}},
                                                          {"post-3.jpg", {"post-3.jpg", "image/jpeg"}},
                                                          {"post-4.jpg", {"post-4.jpg", "image/jpeg"}},
                                                          {"post-5.jpg", {"post-5.jpg", "image/jpeg"}},
                                                          {"post-6.jpg", {"post-6.jpg", "image/jpeg"}},
                                                          {"post-7.jpg", {"post-7.jpg", "image/jpeg"}},
                                                          {"post-8.jpg", {"post-8.jpg", "image/jpeg"}},
                                                          {"clip.mp4", {"clip.mp4", "video/mp4"}},
                                                          {"litter-pick-1.jpg", {"post-1.jpg", "image/jpeg"}},
                                                          {"litter-pick-2.jpg", {"post-4.jpg", "image/jpeg"}},
                                                          {"litter-pick.mp4", {"clip.mp4", "video/mp4"}},
                                                          {"volunteer-rota.pdf", {"volunteer-rota.pdf", "application/pdf"}}};
        const auto it = files.find(req.param("name"));
        if (it == files.end()) return res.error(404, "File not found", "not_found");
        std::ifstream in(std::string(builtInSeedDir()) + "/media/" + it->second.file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.text(200, bytes.str(), it->second.type);
    });
}
