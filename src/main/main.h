#pragma once

// The shared start-up sequence of every brand's entry point. The brand is fixed before this runs.
int appMain(int argc, char** argv);
