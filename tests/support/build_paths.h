#pragma once
// This build's own paths for the tests and benches, each defined by the target that uses it
// (app_build_paths() in its CMakeLists.txt): a name used by a target that does not define it fails
// at link time.
namespace build_paths {
extern const char localServiceBin[];
extern const char appMainMendara[];
extern const char appMainQuorvel[];
extern const char bareQuickWindow[];
extern const char bareQuickWindowSteps[];
extern const char sessionKeyringScript[];
extern const char fontDir[];
extern const char documentSeedDir[];
extern const char xlsxFixtureDir[];
extern const char desktopScreenConfig[];
extern const char sourceDir[];
extern const char qtAudioModule[];
extern const char qtPdfModule[];
extern const char routeListing[];
}  // namespace build_paths
