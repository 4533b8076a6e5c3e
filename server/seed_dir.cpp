// The seed folder's absolute path, alone in its file: it is on this file's command line only, so
// every other source of the service compiles the same in any clone and hits the compiler cache. It
// includes nothing (declared again here, as in service.h), so compiling it again in each new folder
// costs next to nothing.
namespace ls {

const char* builtInSeedDir();
const char* builtInSeedDir() { return LOCAL_SERVICE_SEED_DIR; }

}  // namespace ls
