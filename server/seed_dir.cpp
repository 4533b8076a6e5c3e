// The seed folder's absolute path, alone in its file: it is on this file's command line only, so
// every other source of the service compiles the same in any clone and hits the compiler cache.
#include "service.h"

namespace ls {

const char* builtInSeedDir() { return LOCAL_SERVICE_SEED_DIR; }

}  // namespace ls
