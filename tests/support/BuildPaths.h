#pragma once

// Where this build put the programs and where the checkout holds the scripts
// that the tests and benchmarks start. Each test or benchmark program gets its
// own generated source defining the names it uses (cmake/BuildPaths.cmake), so
// no compile carries a path that differs between clones.
namespace tavlo::build_paths {

// Every test and benchmark program.
extern const char* const kModuleFolder;  // the folder the optional modules lie in
// Every test program.
extern const char* const kGtkFixture;  // tests/support/gtk-window-fixture.py

// Programs the build makes.
extern const char* const kTavloProgram;
extern const char* const kHookProgram;
extern const char* const kDurableWritePeer;  // the hook benchmark's peer
extern const char* const kPdfTextProgram;
extern const char* const kSmallestTrayProgram;  // the start-up benchmark's peer
extern const char* const kRecordingChild;
extern const char* const kInputFixture;
extern const char* const kAccessibleFixture;
extern const char* const kFixtureWindow;
extern const char* const kLiveAppFixture;
extern const char* const kClipboardOwner;
extern const char* const kDragSource;
extern const char* const kModuleLoadRace;         // loads a module on a worker while GSettings starts
extern const char* const kReentrantModuleFolder;  // the folder of the module it loads

extern const char* const kBuildFolder;  // the build folder itself, for `cmake --install`

// Files in the checkout.
extern const char* const kLauncherGoldenFolder;
extern const char* const kSendNotification;
extern const char* const kStatusNotifierWatcher;  // a panel's watcher for python3-dbusmock
extern const char* const kXvfbWrapper;
extern const char* const kPulseWrapper;
extern const char* const kSystemBusWrapper;
extern const char* const kAccessibilityWrapper;
extern const char* const kAtSpiJudge;  // tests/support/atspi-judge.py, a pyatspi look at a program
extern const char* const kTestSupportFolder;       // tests/support, whose pyatspi helpers a script imports
extern const char* const kOpenEverySurfaceScript;  // bench/app/open-every-surface.py

}  // namespace tavlo::build_paths
